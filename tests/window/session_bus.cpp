#include "session_bus.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace window_test {

SessionBus::SessionBus() {
  std::string directory = (std::filesystem::temp_directory_path() / "tobbel-session-XXXXXX").string();
  if (mkdtemp(directory.data()) == nullptr) {
    throw std::runtime_error("no runtime folder for the session");
  }
  runtimeDirectory_ = directory;
  chmod(runtimeDirectory_.c_str(), 0700);
  // A bus that starts no services: those a desktop asks for (KWin's shortcut daemon, say)
  // would come up without the test's display, fail slowly and outlive the bus.
  const std::string config = runtimeDirectory_ + "/bus.conf";
  std::ofstream(config)
      << "<busconfig><type>session</type><listen>unix:path=" << runtimeDirectory_
      << "/bus</listen><policy context=\"default\"><allow send_destination=\"*\"/><allow receive_sender=\"*\"/>"
         "<allow own=\"*\"/></policy></busconfig>\n";
  daemon_ =
      std::make_unique<Process>("dbus-daemon", std::vector<std::string>{}, StandardOutput::Collected,
                                std::vector<std::string>{"--config-file=" + config, "--nofork", "--print-address"});
  // It prints its address once it takes connections.
  if (!WaitUntil([&] { return daemon_->Output().find('\n') != std::string::npos; }, milliseconds(10'000))) {
    const std::string errors = daemon_->Errors();
    daemon_.reset();
    std::filesystem::remove_all(runtimeDirectory_);
    throw std::runtime_error("the session bus did not start (is the dbus-daemon package installed?): " + errors);
  }
  address_ = daemon_->Output().substr(0, daemon_->Output().find('\n'));
}

SessionBus::~SessionBus() {
  daemon_.reset();
  std::error_code ignored;
  std::filesystem::remove_all(runtimeDirectory_, ignored);
}

std::vector<std::string> SessionBus::Environment() const {
  return {"XDG_RUNTIME_DIR=" + runtimeDirectory_, "DBUS_SESSION_BUS_ADDRESS=" + address_};
}

}  // namespace window_test
