#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keyboard_buffer.h"
#include "quiz/game_fixture.h"

namespace {

using platform::TestMachine;
using support::AllRight;
using support::BoxWatcher;
using support::GreenRows;
using support::PlayGame;
using Lines = std::vector<std::string>;

// Expected as the last line of the first screen read, and again whenever the key switches reading
// on in mid-game. A later question that is read because its wait begins comes without it.
const std::string Instruction = "Kies het nummer van het antwoord of klik met de muis in het rode vakje";

// The expected reading of questions 1 to 4, with each answer's number spelled out as a word. Any
// other number gives no lines, which a comparison could not tell from a stop.
Lines Question(int number) {
  switch (number) {
    case 1:
      return {"Wie is je vader?", "één: Mijn vader leeft niet meer", "twee: Ik heb alleen een moeder",
              "drie: Mijn vader heet Geppetto"};
    case 2:
      return {"Waar ben jij van gemaakt?", "één: Van goud", "twee: Van pijnhout (au!)",
              "drie: Net als jij: van vlees en bloed"};
    case 3:
      return {"Wat is je engste avontuur geweest?", "één: Ik ben uit een vliegtuig gevallen",
              "twee: Ik ben opgegeten door de haai", "drie: Ik ben jou tegengekomen",
              "vier: Ik werd achterna gezeten door 'n wolf"};
    case 4:
      return {"Wanneer wordt je neus langer?", "één: Nooit, want ik jok nooit!", "twee: Als ik er aan trek",
              "drie: Als ik verkouden ben", "vier: Als ik jok"};
    default: return {};
  }
}

// Takes its lines by value, so the caller's list stays as it was and a temporary from Question can
// be passed directly.
Lines Plus(Lines lines, const std::string& line) {
  lines.push_back(line);
  return lines;
}

// What the voice has been told to say last, at each wait for the player: the game plays
// the right answers, each typed as its question waits.
std::vector<Lines> ReadAtEachWait(TestMachine& machine) {
  std::vector<Lines> read;
  const auto note = [&machine, &read] {
    read.push_back(machine.VoiceCommands().empty() ? Lines{} : machine.VoiceCommands().back().say);
  };
  EXPECT_EQ(support::PlayNotingEachWait(machine, note), 0);
  EXPECT_TRUE(machine.ScriptDone());
  return read;
}

std::vector<Lines> Said(const TestMachine& machine) {
  std::vector<Lines> said;
  for (const auto& command : machine.VoiceCommands()) {
    said.push_back(command.say);
  }
  return said;
}

struct Screen {
  const char* name;
  // Counts from 0 while Question counts from 1, so question 4 is found at wait 3.
  std::size_t wait;  // 0-12: the questions, 13: the closing screen
  Lines read;
};

TEST(ReadAloud, EachScreenIsReadTopToBottomAsItsWaitBegins) {
  TestMachine machine;
  machine.ReadAloud(true);
  const std::vector<Lines> read = ReadAtEachWait(machine);
  // Thirteen questions and the closing screen. It is an ASSERT because the loop below indexes up
  // to 13.
  ASSERT_EQ(read.size(), 14U);
  for (const Screen& screen :
       {Screen{"the first question, with the instruction line below it", 0, Plus(Question(1), Instruction)},
        Screen{"a later question, spaces collapsed and a word in capitals as a word", 1, Question(2)},
        Screen{"a comma without its space", 3, Question(4)},
        Screen{"a question with empty answer slots",
               5,
               {"Heb je weleens een draak ontmoet?", "één: ja! Eng!", "twee: Nee. Gelukkig niet"}},
        Screen{"the letter è",
               6,
               {"Vind jij het leuk op school?", "één: Nee", "twee: Soms",
                "drie: Ja: er zijn èchte jongens om mee te spelen", "vier: Ja, want mijn vriendinnetje zit naast me",
                "vijf: Alleen gymnastiek vind ik leuk"}},
        Screen{"six answers",
               7,
               {"Wie is je beste vriendje?", "één: Jij bent m'n beste vriendje", "twee: Bonestaak",
                "drie: Meneer Vuurvreter", "vier: Harlekijn", "vijf: Baas Kers", "zes: Ik heb geen vriendje"}},
        Screen{"the closing screen, without its credit line",
               13,
               {"Het programma is afgelopen.", "Tot de volgende keer!", "Druk op enter"}}}) {
    EXPECT_EQ(read[screen.wait], screen.read) << screen.name;
  }
}

TEST(ReadAloud, EachQuestionCutsOffTheOneBeforeAndTheEndStopsTheVoice) {
  TestMachine machine;
  machine.ReadAloud(true);
  ReadAtEachWait(machine);
  // One reading a screen, handed over as its wait began; nothing between, and the end
  // of the program stops what is still being read.
  const auto& commands = machine.VoiceCommands();
  // Fourteen readings and the final stop make 15; the indexing below relies on that number.
  ASSERT_EQ(commands.size(), 15U);
  EXPECT_EQ(commands[1].say, Question(2));
  EXPECT_EQ(commands[2].say, Question(3));
  EXPECT_EQ(commands.back().say, Lines{});
  // Stops before index 14, the final stop, so only readings are compared with the reading before
  // them.
  for (std::size_t i = 1; i < 14; ++i) {
    EXPECT_GT(commands[i].tick, commands[i - 1].tick) << "reading " << i << " comes after the animations before it";
  }
}

TEST(ReadAloud, AKeyThatChoosesNothingDoesNotReadTheQuestionAgain) {
  TestMachine machine;
  machine.ReadAloud(true);
  // The 9 and the extended Up key leave question 1 waiting and the 3 answers it. After the 2,
  // Escape leaves at question 3, so three readings and one stop are expected.
  machine.Key('9').Extended(platform::scan::Up).Key('3');
  machine.Key('2');
  machine.Key(platform::key::Escape);
  EXPECT_EQ(PlayGame(machine), 0);
  EXPECT_EQ(Said(machine), (std::vector<Lines>{Plus(Question(1), Instruction), Question(2), Question(3), Lines{}}));
}

TEST(ReadAloud, TheKeyReadsTheWholeScreenAtOnceAndStopsTheVoice) {
  TestMachine machine;
  // Off at first; on at the second question's wait; off and on again during the third's
  // nose growth; off at the fourth question's wait, once it has begun to read it.
  machine.Key('3');
  machine.ToggleReadingAloud().Key('2');
  machine.Key('1');
  machine.DuringPause().ToggleReadingAloud();
  machine.DuringPause().ToggleReadingAloud();
  machine.ToggleReadingAloud().Key('4');
  // The first four answers are already in the script, so this goes on from index 4, the fifth
  // question. Reading is off by then and adds no commands.
  for (std::size_t q = 4; q < AllRight().size(); ++q) {
    machine.Key(static_cast<std::uint8_t>(AllRight()[q]));
  }
  machine.Key(platform::key::Enter);
  ASSERT_EQ(PlayGame(machine), 0);
  // In order: switched on at question 2, question 3 as its wait begins, off, on again with
  // question 3 still on the screen, question 4, off, and the stop at the end of the program. That
  // last stop comes even though reading is already off.
  EXPECT_EQ(Said(machine), (std::vector<Lines>{Plus(Question(2), Instruction), Question(3), Lines{},
                                               Plus(Question(3), Instruction), Question(4), Lines{}, Lines{}}));
}

// Every frame as the player sees it, and the tick it came at.
struct Frame {
  std::uint32_t tick;
  // A hash of all the screen's colours, so a long game need not keep its full pictures.
  std::size_t picture;
  friend bool operator==(const Frame&, const Frame&) = default;
};

std::vector<Frame> PlayWatched(TestMachine& machine) {
  std::vector<Frame> frames;
  // The callback holds a reference to the local list, so the machine must present nothing more
  // once this function has returned.
  machine.OnPresent([&machine, &frames] {
    const std::vector<std::uint32_t> colours = machine.ScreenColours();
    const std::string_view bytes(reinterpret_cast<const char*>(colours.data()), colours.size() * sizeof(colours[0]));
    frames.push_back({machine.ElapsedTicks(), std::hash<std::string_view>{}(bytes)});
  });
  EXPECT_EQ(PlayGame(machine), 0);
  EXPECT_TRUE(machine.ScriptDone());
  EXPECT_EQ(machine.PendingKeys(), 0U);
  return frames;
}

// All answers typed while the first question is read, the reading key among them: not
// one frame, tick or key differs from the game without reading aloud.
TEST(ReadAloud, ChangesNoFrameNoTickAndNoKey) {
  TestMachine silent;
  silent.Type("32").AtNextPoll().Type("243").AtNextPoll().Type("23222231\r");
  const std::vector<Frame> silentFrames = PlayWatched(silent);

  TestMachine reading;
  reading.ReadAloud(true);
  // The same thirteen answers and Enter as in the silent game. Reading starts on, goes off and
  // comes on again between them.
  reading.Type("32").AtNextPoll().ToggleReadingAloud().AtNextPoll().Type("243");
  reading.AtNextPoll().ToggleReadingAloud().AtNextPoll().Type("23222231\r");
  EXPECT_TRUE(PlayWatched(reading) == silentFrames);
  EXPECT_EQ(reading.ElapsedTicks(), silent.ElapsedTicks());
  // Shows that the voice was really used; without it two silent games would pass the comparison.
  EXPECT_FALSE(reading.VoiceCommands().empty());
}

TEST(ReadAloud, WithoutAVoiceTheGamePlaysAndSaysWhyOnce) {
  TestMachine machine(TestMachine::Setup{.voice = false});
  machine.ReadAloud(true);
  BoxWatcher watcher(machine);
  // Reading is asked for at the start and switched twice at question 2, yet a single report is
  // expected below.
  machine.Key('3').ToggleReadingAloud().ToggleReadingAloud().Key('2');
  for (std::size_t q = 2; q < AllRight().size(); ++q) {
    machine.Key(static_cast<std::uint8_t>(AllRight()[q]));
  }
  machine.Key(platform::key::Enter);
  EXPECT_EQ(PlayGame(machine), 0);
  EXPECT_EQ(watcher.Events(), GreenRows(AllRight()));
  EXPECT_EQ(machine.Reports(), std::vector<std::string>{"cannot read aloud: there is no voice"});
}

TEST(ReadAloud, OffUnlessAskedForNoVoiceIsOpened) {
  TestMachine machine;
  for (const char answer : AllRight()) {
    machine.Key(static_cast<std::uint8_t>(answer));
  }
  machine.Key(platform::key::Enter);
  EXPECT_EQ(PlayGame(machine), 0);
  EXPECT_TRUE(machine.VoiceCommands().empty()) << "a voice opened is at least told to stop at the end";
  EXPECT_TRUE(machine.Reports().empty());
}

}  // namespace
