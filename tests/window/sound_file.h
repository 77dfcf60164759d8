#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace window_test {

// eSpeak NG's rate, which the game asks the device for and the disk driver writes.
inline constexpr int SpeechSampleRate = 22'050;

// What a program needs in its environment to play into the file at `path` through the
// disk audio driver.
inline std::vector<std::string> DiskAudioEnvironment(const std::string& path) {
  return {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + path};
}

// The sound a program plays through the window library's disk audio driver
// (SDL_AUDIODRIVER=disk): 16-bit mono samples written to a file in step with the
// clock, from when the device opens. Each opening of the device makes the file anew;
// a thread notes when, and what each opening wrote.
class SoundFile {
 public:
  using Clock = std::chrono::steady_clock;

  SoundFile(std::string path, int sampleRate);
  SoundFile(const SoundFile&) = delete;
  SoundFile& operator=(const SoundFile&) = delete;
  ~SoundFile();

  [[nodiscard]] const std::string& Path() const { return path_; }
  // When the first sample that is not silence plays, in the first opening after
  // `after` that has one; nothing if none comes within `timeout`.
  std::optional<Clock::time_point> FirstSoundAfter(Clock::time_point after, std::chrono::milliseconds timeout);
  // When the device, opened after `after`, closed again; nothing if it does not within
  // `timeout`.
  std::optional<Clock::time_point> ClosedAfter(Clock::time_point after, std::chrono::milliseconds timeout);

 private:
  struct Opening {
    Clock::time_point at;
    std::vector<std::int16_t> samples;
    std::optional<Clock::time_point> closed;
  };
  void Watch();
  void ReadNew(std::size_t& offset);

  std::string path_;
  int sampleRate_;
  int reader_ = -1;
  int notify_ = -1;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Opening> openings_;
  bool stop_ = false;
  std::thread watcher_;
};

}  // namespace window_test
