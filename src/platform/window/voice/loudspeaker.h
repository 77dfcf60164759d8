#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace platform {

// Where the voice's sound goes: an audio device of the window library, playing 16-bit
// mono samples queued to it. The device is open only while there is sound to play: an
// open device, even paused, keeps a thread feeding the sound card silence. Closing it
// also drops at once what it and the sound system still hold. Made on the thread that
// runs the window library (it starts the library's audio), then used from one thread.
class Loudspeaker {
 public:
  // Starts the window library's audio; nothing, and why not in `failure`, when there is
  // none. Whether there is a device is found when it first plays. The audio stays up
  // to the end of the program, as the video does.
  static std::unique_ptr<Loudspeaker> Open(int sampleRate, std::string& failure);
  Loudspeaker(const Loudspeaker&) = delete;
  Loudspeaker& operator=(const Loudspeaker&) = delete;
  ~Loudspeaker() { Close(); }

  // Plays the samples after those queued, opening the device if it is closed; false,
  // and why in `failure`, when it cannot be opened or no longer plays.
  bool Play(std::span<const std::int16_t> samples, std::string& failure);
  // Why the open device no longer plays, when it has failed since it opened: its file
  // full, its sound card gone.
  [[nodiscard]] std::optional<std::string> Fault() const;
  // How long what is queued still plays.
  [[nodiscard]] std::chrono::milliseconds Queued() const;
  [[nodiscard]] bool IsOpen() const { return device_ != 0; }
  void Close();

 private:
  explicit Loudspeaker(int sampleRate) : sampleRate_(sampleRate) {}
  bool OpenDevice(std::string& failure);

  int sampleRate_;
  std::uint32_t device_ = 0;
};

}  // namespace platform
