#pragma once

#include <string>
#include <vector>

namespace speech {

// A voice that reads aloud beside the program: it is handed what to say and says it on
// its own, so that the program never waits for it.
class Voice {
 public:
  Voice() = default;
  Voice(const Voice&) = delete;
  Voice& operator=(const Voice&) = delete;
  virtual ~Voice() = default;

  // Says these lines (UTF-8, written as they are to be said), one after the other, from
  // now on, cutting off whatever it was still saying.
  virtual void Say(std::vector<std::string> lines) = 0;
  // Stops saying anything.
  virtual void Stop() = 0;
};

}  // namespace speech
