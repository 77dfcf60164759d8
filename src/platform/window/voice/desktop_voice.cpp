#include "platform/window/voice/desktop_voice.h"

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
// eSpeak begins each text with a pause; a reading starts with its first sound, a few
// milliseconds before it (about -54 dB and below is silence).
constexpr int SilenceLevel = 64;
constexpr std::size_t LeadInSamples = 110;

// Where the samples stop being silence, less the lead-in; their end if they never do.
std::size_t SoundStart(std::span<const std::int16_t> samples) {
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (samples[i] > SilenceLevel || samples[i] < -SilenceLevel) {
      return i > LeadInSamples ? i - LeadInSamples : 0;
    }
  }
  return samples.size();
}

class DesktopVoice final : public speech::Voice {
 public:
  explicit DesktopVoice(std::function<void(std::string_view)> report)
      : report_(std::move(report)), thread_([this] { Run(); }) {}

  DesktopVoice(const DesktopVoice&) = delete;
  DesktopVoice& operator=(const DesktopVoice&) = delete;

  ~DesktopVoice() override {
    {
      const std::scoped_lock lock(mutex_);
      quit_ = true;
      ++generation_;
    }
    wake_.notify_one();
    thread_.join();
  }

  void Say(std::vector<std::string> lines) override { Ask(std::move(lines)); }
  void Stop() override { Ask({}); }

 private:
  // The latest request wins; an older one not yet begun is never said.
  void Ask(std::vector<std::string> lines) {
    {
      const std::scoped_lock lock(mutex_);
      request_ = std::move(lines);
      ++generation_;
    }
    wake_.notify_one();
  }

  void Run() {
    std::string failure;
    std::unique_ptr<DutchSynthesiser> synthesiser = DutchSynthesiser::Open(failure);
    std::unique_ptr<Loudspeaker> speaker;
    if (synthesiser) {
      speaker = Loudspeaker::Open(synthesiser->SampleRate(), failure);
    }
    if (!speaker) {
      Mute(failure);
    }
    std::unique_lock lock(mutex_);
    while (!quit_) {
      if (request_) {
        std::vector<std::string> lines = *std::exchange(request_, std::nullopt);
        const unsigned generation = generation_;
        lock.unlock();
        if (speaker && !mute_) {
          Read(lines, generation, *synthesiser, *speaker);
        }
        lock.lock();
      } else if (speaker && speaker->IsOpen()) {
        // Once all is played and heard, the device closes: a silent voice costs nothing.
        const milliseconds left = speaker->Queued();
        const bool playedOut = left == milliseconds{0};
        if (!wake_.wait_for(lock, playedOut ? Tail : left, [this] { return quit_ || request_.has_value(); }) &&
            playedOut) {
          // Closing waits for the device's thread: never while the game may be handing text over.
          lock.unlock();
          speaker->Close();
          lock.lock();
        }
      } else {
        wake_.wait(lock, [this] { return quit_ || request_.has_value(); });
      }
    }
  }

  // Says the lines, until a newer request comes. What was being said is cut off first,
  // all of it: a new reading opens the device anew. A device that cannot be opened
  // leaves the voice silent from then on.
  void Read(const std::vector<std::string>& lines, unsigned generation, DutchSynthesiser& synthesiser,
            Loudspeaker& speaker) {
    speaker.Close();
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
      if (!samples.empty() && !speaker.Play(samples, failure)) {
        Mute(failure);
        return false;
      }
      return true;
    };
    for (const std::string& line : lines) {
      if (!Current(generation) || mute_) {
        return;
      }
      synthesiser.Speak(line, take);
    }
  }

  // Says why once; the voice says nothing more.
  void Mute(const std::string& failure) {
    report_("cannot read aloud: " + failure);
    mute_ = true;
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
  // Only the voice's thread knows it.
  bool mute_ = false;
  // Last, so that it starts with everything above in place.
  std::thread thread_;
};

}  // namespace

std::unique_ptr<speech::Voice> OpenDesktopVoice(std::function<void(std::string_view)> report) {
  return std::make_unique<DesktopVoice>(std::move(report));
}

}  // namespace platform
