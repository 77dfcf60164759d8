#include "platform/window/voice/desktop_voice.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/window/voice/dutch_synthesiser.h"
#include "platform/window/voice/loudspeaker.h"

namespace platform {

namespace {

using std::chrono::milliseconds;

// What the device and the sound system still hold after the queue has run dry; the
// device closes only after it.
constexpr milliseconds Tail{200};
// How often a playing device is looked at for a failure.
constexpr milliseconds Checkup{100};
// The most the program's end waits for the voice to close its sound device: a device
// can hang (a pipe nobody reads, a sound server that never answers), and the program
// ends all the same.
constexpr milliseconds LongestFarewell{300};
std::atomic<bool> threadLeftBehind = false;

// The voice's thread and what it works with. The thread holds it for as long as it
// runs, which may be longer than the voice: a thread stuck in its sound device is left
// behind at the program's end.
class Speaking {
 public:
  Speaking(std::function<void(std::string_view)> report, std::unique_ptr<DutchSynthesiser> synthesiser,
           std::unique_ptr<Loudspeaker> speaker)
      : report_(std::move(report)), synthesiser_(std::move(synthesiser)), speaker_(std::move(speaker)) {}

  // The latest request wins; an older one not yet begun is never said.
  void Ask(std::vector<std::string> lines) {
    {
      const std::scoped_lock lock(mutex_);
      request_ = std::move(lines);
      ++generation_;
    }
    wake_.notify_all();
  }

  // True when the thread has finished within `patience`.
  bool Quit(milliseconds patience) {
    std::unique_lock lock(mutex_);
    quit_ = true;
    ++generation_;
    wake_.notify_all();
    return wake_.wait_for(lock, patience, [this] { return finished_; });
  }

  void Run() {
    std::unique_lock lock(mutex_);
    while (!quit_) {
      if (request_) {
        std::vector<std::string> lines = *std::exchange(request_, std::nullopt);
        const unsigned generation = generation_;
        lock.unlock();
        if (!mute_) {
          Read(lines, generation);
        }
        lock.lock();
      } else if (speaker_->IsOpen()) {
        // Once all is played and heard, the device closes: a silent voice costs nothing.
        // While it plays, it is looked at now and then: one that failed closes at once.
        const milliseconds left = speaker_->Queued();
        const bool playedOut = left == milliseconds{0};
        const bool asked = wake_.wait_for(lock, playedOut ? Tail : std::min(left, Checkup),
                                          [this] { return quit_ || request_.has_value(); });
        if (!asked && (playedOut || speaker_->Fault())) {
          // Closing waits for the device's thread: never while the game may be handing text over.
          lock.unlock();
          CloseSpeaker();
          lock.lock();
        }
      } else {
        wake_.wait(lock, [this] { return quit_ || request_.has_value(); });
      }
    }
    lock.unlock();
    speaker_.reset();
    // The window library keeps data for each thread that calls it (its last error),
    // which it gives back by itself only for the threads it starts.
    SDL_TLSCleanup();
    lock.lock();
    finished_ = true;
    wake_.notify_all();
  }

 private:
  // Says the lines, until a newer request comes. What was being said is cut off first,
  // all of it: a new reading opens the device anew. A device that cannot be opened, or
  // fails, leaves the voice silent from then on.
  void Read(const std::vector<std::string>& lines, unsigned generation) {
    CloseSpeaker();
    bool sounding = false;
    const DutchSynthesiser::Take take = [&](std::span<const std::int16_t> samples) {
      if (!sounding) {
        samples = samples.subspan(SoundStart(samples));
        sounding = !samples.empty();
      }
      if (!Current(generation)) {
        return false;
      }
      std::string failure;
      if (!samples.empty() && !speaker_->Play(samples, failure)) {
        Mute(failure);
        return false;
      }
      return true;
    };
    for (const std::string& line : lines) {
      if (!Current(generation) || mute_) {
        return;
      }
      synthesiser_->Speak(line, take);
    }
  }

  // A device that failed while it played says so as it closes.
  void CloseSpeaker() {
    if (const std::optional<std::string> fault = speaker_->Fault()) {
      Mute(*fault);
    }
    speaker_->Close();
  }

  // Says why once; the voice says nothing more.
  void Mute(const std::string& failure) {
    if (!std::exchange(mute_, true)) {
      report_("cannot read aloud: " + failure);
    }
  }

  bool Current(unsigned generation) {
    const std::scoped_lock lock(mutex_);
    return generation == generation_;
  }

  std::function<void(std::string_view)> report_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::optional<std::vector<std::string>> request_;
  unsigned generation_ = 0;
  bool quit_ = false;
  bool finished_ = false;
  // Only the voice's thread knows these.
  std::unique_ptr<DutchSynthesiser> synthesiser_;
  std::unique_ptr<Loudspeaker> speaker_;
  bool mute_ = false;
};

class DesktopVoice final : public speech::Voice {
 public:
  explicit DesktopVoice(std::shared_ptr<Speaking> speaking)
      : speaking_(std::move(speaking)), thread_([speaking = speaking_] { speaking->Run(); }) {}

  DesktopVoice(const DesktopVoice&) = delete;
  DesktopVoice& operator=(const DesktopVoice&) = delete;

  ~DesktopVoice() override {
    if (speaking_->Quit(LongestFarewell)) {
      thread_.join();
    } else {
      thread_.detach();
      threadLeftBehind = true;
    }
  }

  void Say(std::vector<std::string> lines) override { speaking_->Ask(std::move(lines)); }
  void Stop() override { speaking_->Ask({}); }

 private:
  std::shared_ptr<Speaking> speaking_;
  std::thread thread_;
};

}  // namespace

std::unique_ptr<speech::Voice> OpenDesktopVoice(const std::function<void(std::string_view)>& report) {
  std::string failure;
  std::unique_ptr<DutchSynthesiser> synthesiser = DutchSynthesiser::Open(failure);
  std::unique_ptr<Loudspeaker> speaker;
  if (synthesiser) {
    speaker = Loudspeaker::Open(synthesiser->SampleRate(), failure);
  }
  if (!speaker) {
    report("cannot read aloud: " + failure);
    return nullptr;
  }
  return std::make_unique<DesktopVoice>(std::make_shared<Speaking>(report, std::move(synthesiser), std::move(speaker)));
}

bool DesktopVoiceLeftBehind() { return threadLeftBehind; }

}  // namespace platform
