#pragma once

#include "platform/machine.h"

namespace support {

// Installs a machine for the lifetime of a test and removes it afterwards.
class MachineScope {
 public:
  explicit MachineScope(platform::Machine& machine) { platform::InstallMachine(&machine); }
  MachineScope(const MachineScope&) = delete;
  MachineScope& operator=(const MachineScope&) = delete;
  ~MachineScope() { platform::InstallMachine(nullptr); }
};

}  // namespace support
