/*
 * Opens the desktop voice under SDL's dummy sound driver and then under a driver name SDL does not
 * know, and checks what it reports. The sink that Reports hands out gathers lines under a mutex,
 * and Lines copies them out under the same one. SDL takes the driver from the environment, so
 * setenv comes before each opening.
 */
#include "platform/window/voice/desktop_voice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace {

// What the voice reports, from its own thread or as it opens.
class Reports {
 public:
  // The function returned keeps a pointer to this object, so the Reports must outlive whatever
  // holds the sink.
  std::function<void(std::string_view)> Sink() {
    return [this](std::string_view line) {
      const std::scoped_lock lock(mutex_);
      lines_.emplace_back(line);
    };
  }
  std::vector<std::string> Lines() {
    const std::scoped_lock lock(mutex_);
    return lines_;
  }

 private:
  std::mutex mutex_;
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
    // No Stop follows this reading, so the voice is destroyed right after taking it. The block
    // closes before the lines are read, so a complaint made during destruction counts too.
    voice->Say(Question);
  }
  EXPECT_EQ(reports.Lines(), std::vector<std::string>{});
}

// Without a sound system there is no voice to ask, and one line says why.
TEST(DesktopVoice, SaysWhyItCannotSpeakInOneLine) {
  setenv("SDL_AUDIODRIVER", "tobbel-no-such-driver", 1);
  Reports reports;
  EXPECT_EQ(platform::OpenDesktopVoice(reports.Sink()), nullptr);
  const std::vector<std::string> lines = reports.Lines();
  ASSERT_EQ(lines.size(), 1U);
  EXPECT_EQ(lines.front().rfind("cannot read aloud: no sound (", 0), 0U) << lines.front();
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
