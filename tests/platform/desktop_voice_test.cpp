#include "platform/window/voice/desktop_voice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window/voice/dutch_synthesiser.h"
#include "speech/spoken_text.h"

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

// How the voice says a line's spoken form, in eSpeak's phoneme letters: an apostrophe
// before each stressed syllable.
struct Pronunciation {
  const char* what;
  std::string screen;  // code page 437
  std::string said;    // what the phonemes hold
};

TEST(DesktopVoice, SaysTheGamesNameAndVersionAsADutchReaderDoes) {
  std::string failure;
  const std::unique_ptr<platform::DutchSynthesiser> voice = platform::DutchSynthesiser::Open(failure);
  ASSERT_NE(voice, nullptr) << failure;
  for (const Pronunciation& pronunciation : {
           Pronunciation{"the name stressed on its first syllable", "Tobbel", "t'Ob"},
           Pronunciation{"the version part by part", "Tobbel 1.0 - gemaakt", "'e:n p'8nt n'8l"},
       }) {
    const std::string phonemes = voice->Phonemes(speech::SpokenText(pronunciation.screen));
    EXPECT_NE(phonemes.find(pronunciation.said), std::string::npos) << pronunciation.what << ": " << phonemes;
  }
}

}  // namespace
