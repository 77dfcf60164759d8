#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "sound_file.h"
#include "window_harness.h"

namespace {

using support::RightAnswers;
using window_test::BoxCleared;
using window_test::BoxShows;
using window_test::ClosingTextBegun;
using window_test::DiskAudioEnvironment;
using window_test::Ending;
using window_test::Milliseconds;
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

// The keys around a dead key, typed while the voice reads, each held for a moment as a
// hand holds it: the wrong first answer turns the head, the accented letter answers
// nothing, and the key after it answers the second question rightly.
TEST(ReadAloudWindow, ADeadKeyTypesAsWithoutIt) {
  const fs::path file = Scratch("dead-key.raw");
  {
    TobbelSession session(TOBBEL_BINARY, 1024, 768,
                          {.arguments = {"--read-aloud"}, .environment = DiskAudioEnvironment(file.string())});
    ASSERT_TRUE(session.WaitUntilReady()) << session.Game().Errors();
    for (const char* key : {"1", "dead_acute", "e"}) {
      window_test::Xdotool(session.Server().Display(), {"key", key});
      std::this_thread::sleep_for(milliseconds(300));
    }
    session.PressKeys({"2"});
    EXPECT_TRUE(WaitUntil([&] { return BoxShows(session, 2, window_test::Green); }, milliseconds(5'000)));
    std::this_thread::sleep_for(milliseconds(300));
    session.PressKeys({"1"});
    std::this_thread::sleep_for(milliseconds(300));
    session.PressKeys({"Escape"});
    EXPECT_EQ(session.WaitForExit(), 0) << session.Game().Errors();
    EXPECT_EQ(session.Game().Errors().find("cannot read aloud"), std::string::npos) << session.Game().Errors();
  }
  fs::remove(file);
}

// The lines the game itself wrote on its error output; the disk driver writes its own.
std::vector<std::string> GameReports(const std::string& errors) {
  std::vector<std::string> reports;
  std::istringstream lines(errors);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("tobbel: ", 0) == 0) {
      reports.push_back(line);
    }
  }
  return reports;
}

// A sound device that fails while the game plays (every write to /dev/full fails) is
// reported in one line, once, however many screens are read after it, and the game
// plays on in silence.
TEST(ReadAloudWindow, AFailingSoundDeviceIsReportedOnceAndTheGamePlaysOn) {
  TobbelSession session(TOBBEL_BINARY, 1024, 768,
                        {.arguments = {"--read-aloud"}, .environment = DiskAudioEnvironment("/dev/full")});
  ASSERT_TRUE(session.WaitUntilReady()) << session.Game().Errors();
  EXPECT_TRUE(WaitUntil([&] { return !GameReports(session.Game().Errors()).empty(); }, milliseconds(5'000)))
      << "the first reading finds the device failing";
  for (std::size_t question = 0; question < 4; ++question) {
    const int row = RightAnswers()[question];
    session.PressKeys({std::to_string(row)});
    ASSERT_TRUE(WaitUntil([&] { return BoxShows(session, row, window_test::Green); }, milliseconds(5'000)))
        << "question " << question + 1;
    ASSERT_TRUE(WaitUntil([&] { return BoxCleared(session, row); }, milliseconds(5'000)))
        << "the question after " << question + 1;
  }
  session.PressKeys({"Escape"});
  EXPECT_EQ(session.WaitForExit(), 0);
  EXPECT_EQ(GameReports(session.Game().Errors()),
            std::vector<std::string>{"tobbel: cannot read aloud: the sound device stopped working"})
      << session.Game().Errors();
}

// A sound device that hangs as it opens: the disk driver's file is a pipe nobody reads.
// The voice waits in it for ever; every ending ends the game all the same.
class HangingSoundDevice : public testing::TestWithParam<Ending> {};

TEST_P(HangingSoundDevice, NeverHoldsUpTheEnd) {
  const fs::path pipe = Scratch(std::string("hanging-") + GetParam().name);
  fs::remove(pipe);
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  {
    TobbelSession session(TOBBEL_BINARY, 1024, 768,
                          {.arguments = {"--read-aloud"}, .environment = DiskAudioEnvironment(pipe.string())});
    ASSERT_TRUE(session.WaitUntilReady()) << session.Game().Errors();
    ASSERT_TRUE(WaitUntil([&] { return window_test::WaitsToOpenAPipe(session.Game().Pid()); }, milliseconds(5'000)))
        << "the voice opens its device to read the first question";
    GetParam().end(session);
    const Clock::time_point ended = Clock::now();
    EXPECT_EQ(session.WaitForExit(milliseconds(5'000)), GetParam().exitCode) << session.Game().Errors();
    std::printf("%s: the game ended %.0f ms after\n", GetParam().name, Milliseconds(Clock::now() - ended));
    if (GetParam().report != nullptr) {
      EXPECT_NE(session.Game().Errors().find(std::string("tobbel: ") + GetParam().report), std::string::npos)
          << session.Game().Errors();
    }
  }
  fs::remove(pipe);
}

// The right answers from question `first` (0-12) on, typed at once, then Enter on the
// closing screen.
void AnswerAndEnter(TobbelSession& session, std::size_t first) {
  session.PressKeys(window_test::RightAnswerKeys(first));
  EXPECT_TRUE(WaitUntil([&] { return window_test::ClosingTextsShown(session); }, milliseconds(20'000)));
  session.PressKeys({"Return"});
}

std::string EndingName(const testing::TestParamInfo<Ending>& param) { return param.param.name; }

INSTANTIATE_TEST_SUITE_P(AtTheFirstQuestion, HangingSoundDevice, testing::ValuesIn(window_test::Endings()), EndingName);
INSTANTIATE_TEST_SUITE_P(AtTheEnd, HangingSoundDevice,
                         testing::Values(Ending{"EnterOnTheClosingScreen",
                                                [](TobbelSession& session) { AnswerAndEnter(session, 0); }, 0,
                                                nullptr}),
                         EndingName);

// A sound device that stops taking sound while it plays: the disk driver's file is a
// pipe whose reader never reads, so the device's thread waits in a write once the pipe is
// full, and closing the device would wait for it for ever.
TEST(ReadAloudWindow, ASoundDeviceThatStopsTakingSoundNeverHoldsUpTheEnd) {
  const fs::path pipe = Scratch("stuck.raw");
  fs::remove(pipe);
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  {
    TobbelSession session(TOBBEL_BINARY, 1024, 768,
                          {.arguments = {"--read-aloud"}, .environment = DiskAudioEnvironment(pipe.string())});
    ASSERT_TRUE(session.WaitUntilReady()) << session.Game().Errors();
    const int pipeSize = fcntl(reader, F_GETPIPE_SZ);
    ASSERT_TRUE(WaitUntil(
        [&] {
          int held = 0;
          return ioctl(reader, FIONREAD, &held) == 0 && held == pipeSize;
        },
        milliseconds(10'000)))
        << "the reading fills the pipe";
    session.PressKeys({"Escape"});
    const Clock::time_point ended = Clock::now();
    EXPECT_EQ(session.WaitForExit(milliseconds(5'000)), 0) << session.Game().Errors();
    std::printf("the game ended %.0f ms after Escape\n", Milliseconds(Clock::now() - ended));
  }
  close(reader);
  fs::remove(pipe);
}

// A sound device that stops taking sound in the middle of a game: reading aloud is
// switched on with F2, the disk driver's file is a pipe whose reader never reads, and once
// it is full the device's thread waits in its write for ever, the driver's buffered file
// in its hands. The answer after it makes the voice close the device to read the next
// screen, which waits for that thread for ever too. Every ending ends the game all the
// same, with its own exit code.
class StuckSoundDevice : public testing::TestWithParam<Ending> {};

TEST_P(StuckSoundDevice, NeverHoldsUpTheEnd) {
  const fs::path pipe = Scratch(std::string("stuck-") + GetParam().name);
  fs::remove(pipe);
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  {
    TobbelSession session(TOBBEL_BINARY, 1024, 768, {.environment = DiskAudioEnvironment(pipe.string())});
    ASSERT_TRUE(session.WaitUntilReady()) << session.Game().Errors();
    session.PressKeys({"F2"});
    ASSERT_TRUE(
        WaitUntil([&] { return window_test::WaitsToWriteIntoAPipe(session.Game().Pid()); }, milliseconds(10'000)))
        << "the reading fills the pipe";
    const int row = RightAnswers()[0];
    session.PressKeys({std::to_string(row)});
    ASSERT_TRUE(WaitUntil([&] { return BoxShows(session, row, window_test::Green); }, milliseconds(3'000)));
    ASSERT_TRUE(WaitUntil([&] { return BoxCleared(session, row); }, milliseconds(3'000))) << "the second question";
    GetParam().end(session);
    const Clock::time_point ended = Clock::now();
    EXPECT_EQ(session.WaitForExit(milliseconds(5'000)), GetParam().exitCode) << session.Game().Errors();
    std::printf("%s: the game ended %.0f ms after\n", GetParam().name, Milliseconds(Clock::now() - ended));
  }
  close(reader);
  fs::remove(pipe);
}

INSTANTIATE_TEST_SUITE_P(AtTheSecondQuestion, StuckSoundDevice, testing::ValuesIn(window_test::Endings()), EndingName);
INSTANTIATE_TEST_SUITE_P(AtTheEnd, StuckSoundDevice,
                         testing::Values(Ending{"EnterOnTheClosingScreen",
                                                [](TobbelSession& session) { AnswerAndEnter(session, 1); }, 0,
                                                nullptr}),
                         EndingName);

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
