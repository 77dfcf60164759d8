#include "platform/window/voice/desktop_voice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace {

// What the voice reports, from its own thread.
class Reports {
 public:
  std::function<void(std::string_view)> Sink() {
    return [this](std::string_view line) {
      const std::scoped_lock lock(mutex_);
      lines_.emplace_back(line);
      arrived_.notify_all();
    };
  }
  std::vector<std::string> WaitForOne() {
    std::unique_lock lock(mutex_);
    arrived_.wait_for(lock, std::chrono::seconds(10), [this] { return !lines_.empty(); });
    return lines_;
  }
  std::vector<std::string> Lines() {
    const std::scoped_lock lock(mutex_);
    return lines_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::vector<std::string> lines_;
};

const std::vector<std::string> Question = {"Wie is je vader?", "één: Mijn vader leeft niet meer",
                                           "twee: Ik heb alleen een moeder", "drie: Mijn vader heet Geppetto"};

TEST(DesktopVoice, TakesReadingsFasterThanItSaysThemAndStopsWhenItGoes) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Reports reports;
  {
    const std::unique_ptr<speech::Voice> voice = platform::OpenDesktopVoice(reports.Sink());
    for (int i = 0; i < 200; ++i) {
      voice->Say(Question);
      if (i % 3 == 0) {
        voice->Stop();
      }
    }
    voice->Say(Question);
  }
  EXPECT_EQ(reports.Lines(), std::vector<std::string>{});
}

TEST(DesktopVoice, SaysWhyItCannotSpeakOnceHoweverOftenItIsAsked) {
  setenv("SDL_AUDIODRIVER", "tobbel-no-such-driver", 1);
  Reports reports;
  {
    const std::unique_ptr<speech::Voice> voice = platform::OpenDesktopVoice(reports.Sink());
    for (int i = 0; i < 20; ++i) {
      voice->Say(Question);
    }
    const std::vector<std::string> lines = reports.WaitForOne();
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_EQ(lines.front().rfind("cannot read aloud: no sound (", 0), 0U) << lines.front();
    voice->Say(Question);
  }
  EXPECT_EQ(reports.Lines().size(), 1U);
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
