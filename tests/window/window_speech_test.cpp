#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "sound_file.h"
#include "window_harness.h"

namespace {

using support::RightAnswers;
using window_test::BoxCleared;
using window_test::BoxShows;
using window_test::ClosingTextBegun;
using window_test::DiskAudioEnvironment;
using window_test::milliseconds;
using window_test::Scratch;
using window_test::ShownAfter;
using window_test::SoundFile;
using window_test::SpeechSampleRate;
using window_test::TobbelSession;
using window_test::WaitUntil;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// Each screen's reading opens the sound device anew (it cuts off the one before), so
// each is heard in an opening of its own, after the last moment the test saw the screen
// not yet shown. The player answers as soon as a question is heard, cutting its reading
// off with the next question. How soon each is heard, read_aloud_bench measures.
TEST(ReadAloudWindow, EveryScreenIsHeardAfterItsFrame) {
  SoundFile sound(Scratch("speech.raw"), SpeechSampleRate);
  TobbelSession session(TOBBEL_BINARY, 1024, 768,
                        {.arguments = {"--read-aloud"}, .environment = DiskAudioEnvironment(sound.Path())});
  ASSERT_TRUE(session.WaitUntilReady()) << session.Game().Errors();
  std::optional<Clock::time_point> frame = session.NotReadyAt();
  for (std::size_t screen = 0; screen <= RightAnswers().size(); ++screen) {
    const std::string name =
        screen < RightAnswers().size() ? "question " + std::to_string(screen + 1) : "closing screen";
    const std::optional<Clock::time_point> heard = sound.FirstSoundAfter(*frame, milliseconds(3'000));
    ASSERT_TRUE(heard) << name << " is never heard";
    if (screen == RightAnswers().size()) {
      break;
    }
    const int row = RightAnswers()[screen];
    session.PressKeys({std::to_string(row)});
    ASSERT_TRUE(WaitUntil([&] { return BoxShows(session, row, window_test::Green); }, milliseconds(3'000))) << name;
    frame = screen + 1 < RightAnswers().size()
                ? ShownAfter([&] { return BoxCleared(session, row); }, milliseconds(3'000))
                : ShownAfter([&] { return ClosingTextBegun(session); }, milliseconds(8'000));
    ASSERT_TRUE(frame) << "the screen after " << name;
  }
  session.PressKeys({"Return"});
  EXPECT_EQ(session.WaitForExit(), 0);
  EXPECT_EQ(session.Game().Errors().find("cannot read aloud"), std::string::npos) << session.Game().Errors();
}

// Off at the start; F2 reads the question on the screen at once and F2 again stops it,
// and the keys around them answer as ever.
TEST(ReadAloudWindow, F2ReadsTheScreenAndStopsIt) {
  SoundFile sound(Scratch("key.raw"), SpeechSampleRate);
  TobbelSession session(TOBBEL_BINARY, 1024, 768, {.environment = DiskAudioEnvironment(sound.Path())});
  ASSERT_TRUE(session.WaitUntilReady()) << session.Game().Errors();
  const Clock::time_point pressed = Clock::now();
  session.PressKeys({"F2"});
  ASSERT_TRUE(sound.FirstSoundAfter(pressed, milliseconds(3'000))) << "F2 reads the first question";
  session.PressKeys({"F2"});
  EXPECT_TRUE(sound.ClosedAfter(pressed, milliseconds(1'000))) << "F2 again stops the reading";
  session.PressKeys({"3", "F2", "2"});
  EXPECT_TRUE(WaitUntil([&] { return BoxShows(session, 2, window_test::Green); }, milliseconds(5'000)))
      << "the keys on either side of F2 answer the first two questions";
  session.PressKeys({"Escape"});
  EXPECT_EQ(session.WaitForExit(), 0);
  EXPECT_EQ(session.Game().Errors().find("cannot read aloud"), std::string::npos) << session.Game().Errors();
}

// Made for the test that needs it, in a scratch folder that goes with it.
using Environment = std::function<std::vector<std::string>(const fs::path& scratch)>;

struct Muteness {
  const char* name;
  Environment environment;
  const char* why;  // how the one line on the error output begins
};

void PrintTo(const Muteness& muteness, std::ostream* out) { *out << muteness.name; }

// Every piece the voice needs, missing in turn: the worlds a player may have.
class Mute : public testing::TestWithParam<Muteness> {};

TEST_P(Mute, TheGamePlaysAndSaysWhyInOneLine) {
  const fs::path scratch = Scratch(GetParam().name);
  fs::create_directories(scratch);
  {
    TobbelSession session(TOBBEL_BINARY, 1024, 768,
                          {.arguments = {"--read-aloud"}, .environment = GetParam().environment(scratch)});
    ASSERT_TRUE(session.WaitUntilReady()) << session.Game().Errors();
    session.PressKeys({"3"});
    EXPECT_TRUE(WaitUntil([&] { return BoxShows(session, 3, window_test::Green); }, milliseconds(3'000)));
    session.PressKeys({"F2", "F2", "Escape"});
    EXPECT_EQ(session.WaitForExit(), 0);
    const std::string& errors = session.Game().Errors();
    EXPECT_EQ(errors.rfind(std::string("tobbel: cannot read aloud: ") + GetParam().why, 0), 0U) << errors;
    EXPECT_EQ(errors.find('\n'), errors.size() - 1) << errors;
  }
  fs::remove_all(scratch);
}

// Voice data with the phonemes alone, no voices.
std::vector<std::string> WithoutVoices(const fs::path& scratch) {
  for (const char* part : {"phontab", "phondata", "phonindex", "intonations"}) {
    fs::create_symlink(fs::path(ESPEAK_DATA_DIR) / part, scratch / part);
  }
  return {"SDL_AUDIODRIVER=dummy", "ESPEAK_DATA_PATH=" + scratch.string()};
}

// A file of the library's name that is no library, found first.
std::vector<std::string> WithABrokenLibrary(const fs::path& scratch) {
  std::ofstream(scratch / "libespeak-ng.so.1") << "no library\n";
  return {"SDL_AUDIODRIVER=dummy", "LD_LIBRARY_PATH=" + scratch.string()};
}

INSTANTIATE_TEST_SUITE_P(
    Missing, Mute,
    testing::Values(
        Muteness{"NoSoundDevice",
                 [](const fs::path&) {
                   return std::vector<std::string>{"SDL_AUDIODRIVER=alsa", "AUDIODEV=tobbel-no-such-device"};
                 },
                 "no sound"},
        Muteness{"NoSoundSystem",
                 [](const fs::path&) { return std::vector<std::string>{"SDL_AUDIODRIVER=tobbel-no-such-driver"}; },
                 "no sound"},
        Muteness{"NoSpeechLibrary", WithABrokenLibrary, "eSpeak NG is not there"},
        Muteness{"NoVoiceData",
                 [](const fs::path& scratch) {
                   return std::vector<std::string>{"SDL_AUDIODRIVER=dummy", "ESPEAK_DATA_PATH=" + scratch.string()};
                 },
                 "eSpeak NG finds no voice data"},
        Muteness{"NoDutchVoice", WithoutVoices, "eSpeak NG has no Dutch voice"}),
    [](const testing::TestParamInfo<Muteness>& param) { return std::string(param.param.name); });

}  // namespace
