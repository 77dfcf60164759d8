#include "platform/pc.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/console_break.h"
#include "platform/devices.h"
#include "platform/machine.h"
#include "platform/test/test_machine.h"
#include "platform/video_memory.h"
#include "support/mouse_service.h"

namespace {

using platform::MouseRegisters;
using platform::TestMachine;
using support::CallMouse;
using Clock = platform::Backend::Clock;

// Reads keys the way the game does: poll until one is there, then take it.
std::vector<std::uint8_t> ReadKeys(TestMachine& machine, std::size_t count) {
  std::vector<std::uint8_t> codes;
  while (codes.size() < count) {
    codes.push_back(machine.ReadKey());
  }
  return codes;
}

std::vector<std::uint32_t> ReadTicks(TestMachine& machine, int count) {
  std::vector<std::uint32_t> ticks;
  for (int i = 0; i < count; ++i) {
    ticks.push_back(machine.TickCount());
  }
  return ticks;
}

// When `ticks` ticks have passed since a test machine started at tick `startTick`.
Clock::time_point TickTime(std::uint32_t startTick, std::uint32_t ticks) {
  return Clock::time_point{} +
         (platform::StartOfTick(std::int64_t{startTick} + ticks) - platform::StartOfTick(startTick));
}

TEST(KeyboardBuffer, KeepsEveryKeyOfAFloodInOrder) {
  TestMachine machine;
  std::string flood;
  for (int i = 0; i < 5000; ++i) {
    flood.push_back(static_cast<char>('0' + i % 10));
  }
  // Typed while the program is busy in a pause: the keys wait for it.
  machine.DuringPause().Type(flood).Type("x");
  ReadTicks(machine, 3);
  const std::vector<std::uint8_t> codes = ReadKeys(machine, flood.size() + 1);
  for (std::size_t i = 0; i < flood.size(); ++i) {
    ASSERT_EQ(codes[i], static_cast<std::uint8_t>(flood[i])) << "key " << i;
  }
  EXPECT_EQ(codes.back(), 'x');
  EXPECT_EQ(machine.PendingKeys(), 0U);
}

TEST(KeyboardBuffer, ExtendedKeyArrivesAsZeroThenScanCode) {
  TestMachine machine;
  machine.Extended(platform::scan::Up).Key('5');
  EXPECT_EQ(ReadKeys(machine, 3), (std::vector<std::uint8_t>{0, 0x48, '5'}));
}

TEST(KeyboardBuffer, WaitingForInputTheScriptDoesNotGiveIsAnError) {
  TestMachine machine;
  EXPECT_THROW(machine.ReadKey(), platform::ScriptExhausted);
}

// A pause polls the clock in a loop. A read that follows a read of the same tick, with
// nothing drawn between them, sleeps to the next tick; the one after a new tick does
// not, so that a pause that starts then starts on time.
TEST(TickCount, AdvancesOnlyWhileTheProgramWaitsForIt) {
  TestMachine machine(TestMachine::Setup{.startTick = 100});
  EXPECT_EQ(ReadTicks(machine, 7), (std::vector<std::uint32_t>{100, 100, 101, 101, 102, 102, 103}));
  machine.Video().MarkChanged({0, 0, 0, 0});
  EXPECT_EQ(machine.TickCount(), 103U) << "drawn since the last read: no wait";
  EXPECT_EQ(machine.ElapsedTicks(), 3U);
}

TEST(TickCount, RestartsAtZeroAfterADay) {
  TestMachine machine(TestMachine::Setup{.startTick = platform::TicksPerDay - 2});
  EXPECT_EQ(ReadTicks(machine, 7),
            (std::vector<std::uint32_t>{platform::TicksPerDay - 2, platform::TicksPerDay - 2, platform::TicksPerDay - 1,
                                        platform::TicksPerDay - 1, 0, 0, 1}));
}

TEST(TickCount, ScriptStepsHappenAtTheirTick) {
  TestMachine machine;
  machine.AtTick(3).Key('a');
  while (machine.TickCount() < 3) {
    EXPECT_EQ(machine.PendingKeys(), 0U) << "tick " << machine.ElapsedTicks();
  }
  EXPECT_EQ(machine.PendingKeys(), 1U);
}

TEST(Waits, AnInputWaitSleepsUntilInputWithoutADeadline) {
  TestMachine machine;
  std::optional<Clock::time_point> deadline = Clock::time_point{};
  // The player's step comes inside the sleep of the wait.
  machine.Do([&] { deadline = machine.Sleeps().back().until; }).Key('1');
  EXPECT_EQ(machine.ReadKey(), '1');
  EXPECT_EQ(deadline, std::nullopt);
  EXPECT_EQ(machine.ElapsedTicks(), 0U) << "no tick woke it";
}

TEST(Waits, InputThatArrivesAsAPollLooksIsNotSleptOver) {
  TestMachine machine;
  // The keyboard poll takes in a click and finds no key; the mouse poll after it must
  // still get to see the click, with nothing more from the player.
  machine.Do([] {}).AtNextPoll().Click(130, 180);
  int polls = 0;
  while (!machine.KeyAvailable() && CallMouse(machine, 5).bx == 0) {
    ++polls;
  }
  EXPECT_EQ(polls, 1);
}

TEST(Waits, AnInputWaitThatAlsoReadsTheClockSleepsToTheNextTick) {
  TestMachine machine;
  machine.AtTick(2).Key('1');
  while (!machine.KeyAvailable()) {
    machine.TickCount();
  }
  EXPECT_EQ(machine.ElapsedTicks(), 2U);
  for (const auto& sleep : machine.Sleeps()) {
    ASSERT_TRUE(sleep.until);
  }
}

TEST(Waits, APauseSleepsToEachTickAndNoFurther) {
  constexpr std::uint32_t start = 1000;
  TestMachine machine(TestMachine::Setup{.startTick = start});
  const std::uint32_t first = machine.TickCount();
  while (machine.TickCount() - first < 4) {
  }
  const auto& sleeps = machine.Sleeps();
  ASSERT_EQ(sleeps.size(), 4U);
  for (std::uint32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(sleeps[i].until, TickTime(start, i + 1)) << "sleep " << i;
  }
}

TEST(Waits, APresentHappensAtMostOnceADisplayRefresh) {
  TestMachine machine(TestMachine::Setup{.refreshRate = 50, .keepFrames = true});
  ASSERT_TRUE(machine.EnterGraphicsMode());
  for (int frame = 0; frame < 10; ++frame) {
    machine.Video().Row(0)[frame] = 15;
    machine.Video().MarkChanged({frame, 0, frame, 0});
    machine.TickCount();
  }
  EXPECT_EQ(machine.FramesPresented(), 1) << "no time passed: the first frame only";
  // Waiting for the clock lets the held frame out once the refresh has passed.
  ReadTicks(machine, 3);
  ASSERT_EQ(machine.FramesPresented(), 2);
  EXPECT_EQ(machine.Frames()[1].at - machine.Frames()[0].at, std::chrono::milliseconds(20));
  EXPECT_EQ(machine.PixelIndex(9, 0), 15);
}

// A world that lost its picture says so through its devices: the next present hands it
// the whole screen again, though nothing was drawn.
TEST(Waits, APictureLostIsPresentedWholeAgainWithoutCountingAsDrawing) {
  TestMachine machine(TestMachine::Setup{.keepFrames = true});
  ASSERT_TRUE(machine.EnterGraphicsMode());
  machine.TickCount();
  machine.Video().Row(0)[0] = 2;
  machine.Video().MarkChanged({0, 0, 0, 0});
  ReadTicks(machine, 3);
  const std::uint64_t drawn = machine.Video().changeCount;
  machine.AtNextPoll().LosePicture();
  ReadTicks(machine, 3);
  std::vector<platform::ScreenBox> presented;
  for (const platform::PresentedFrame& frame : machine.Frames()) {
    presented.push_back(frame.changed);
  }
  EXPECT_EQ(presented, (std::vector<platform::ScreenBox>{platform::WholeScreen, {0, 0, 0, 0}, platform::WholeScreen}));
  EXPECT_EQ(machine.Video().changeCount, drawn);
}

TEST(Waits, ASleepThatEndsLateStillShowsTheFrameThatFellDueInIt) {
  // Timed sleeps end 40 ms late: the sleep for a frame due in 20 ms ends past the next tick.
  TestMachine machine(TestMachine::Setup{.refreshRate = 50, .lateWakeUp = std::chrono::milliseconds(40)});
  ASSERT_TRUE(machine.EnterGraphicsMode());
  machine.TickCount();
  ASSERT_EQ(machine.FramesPresented(), 1) << "the first frame at once";
  std::vector<std::uint8_t> shown;
  machine.OnPresent([&shown, &machine] { shown.push_back(machine.PixelIndex(0, 0)); });
  // Drawn right after a frame, then a pause; the program would draw over it next.
  machine.Video().Row(0)[0] = 2;
  machine.Video().MarkChanged({0, 0, 0, 0});
  const std::uint32_t tick = machine.TickCount();
  while (machine.TickCount() == tick) {
  }
  EXPECT_EQ(shown, std::vector<std::uint8_t>{2});
}

TEST(Waits, ABreakWakesASleepingWait) {
  TestMachine machine;
  machine.Break().Key('1');
  try {
    machine.ReadKey();
    FAIL() << "the break did not end the program";
  } catch (const platform::ProgramEnd& end) {
    EXPECT_EQ(end.exitCode, 255);
  }
  EXPECT_FALSE(machine.ScriptDone()) << "no more input was needed to see the break";
}

TEST(MouseDriver, ResetReportsTheDriverAndHidesTheCursor) {
  TestMachine machine;
  const MouseRegisters reset = CallMouse(machine, 0);
  EXPECT_NE(reset.ax, 0);
  EXPECT_EQ(reset.bx, 2);
  EXPECT_FALSE(machine.CursorVisible());
  CallMouse(machine, 1);
  EXPECT_TRUE(machine.CursorVisible());
  CallMouse(machine, 2);
  EXPECT_FALSE(machine.CursorVisible());
}

TEST(MouseDriver, WithoutADriverEveryRegisterComesBackUnchanged) {
  TestMachine machine(TestMachine::Setup{.mouse = false});
  const MouseRegisters reset = CallMouse(machine, 0, 7);
  EXPECT_EQ(reset.ax, 0);
  EXPECT_EQ(reset.bx, 7);
}

TEST(MouseDriver, PressCountsPerButtonClearOnQuery) {
  TestMachine machine;
  machine.Click(10, 20).Click(30, 40, platform::MouseDriver::Right).Click(630, 470);
  CallMouse(machine, 0);
  // Each wait lets the player make the next click.
  while (!machine.ScriptDone()) {
    machine.KeyAvailable();
  }
  const MouseRegisters left = CallMouse(machine, 5, 0);
  EXPECT_EQ(left.bx, 2);
  EXPECT_EQ(left.cx, 630);
  EXPECT_EQ(left.dx, 470);
  const MouseRegisters right = CallMouse(machine, 5, 1);
  EXPECT_EQ(right.bx, 1);
  EXPECT_EQ(right.cx, 30);
  EXPECT_EQ(right.dx, 40);
  // Asking again finds nothing, and waits: the player does nothing meanwhile.
  machine.Do([] {});
  EXPECT_EQ(CallMouse(machine, 5, 0).bx, 0);
  EXPECT_EQ(CallMouse(machine, 5, 1).bx, 0);
}

TEST(MouseDriver, PositionsAreScreenPixels) {
  TestMachine machine;
  machine.MoveMouse(-5, 900);
  CallMouse(machine, 5, 0);
  CallMouse(machine, 5, 0);
  const MouseRegisters position = CallMouse(machine, 3);
  EXPECT_EQ(position.cx, 0);
  EXPECT_EQ(position.dx, 479);
}

TEST(Console, ALineReadTakesTheTerminalUpToItsLineEndOrItsEnd) {
  TestMachine machine(TestMachine::Setup{.display = false, .standardInput = "ab\ncd"});
  platform::MachineScope scope(machine);
  machine.ConsoleReadLine();
  machine.ConsoleReadLine();
  machine.ConsoleReadLine();
  EXPECT_TRUE(machine.Reports().empty()) << "the end of input ends a read as Enter would";
}

TEST(Console, ReadsALineFromTheKeyboardWhileGraphicsIsOn) {
  TestMachine machine;
  ASSERT_TRUE(machine.EnterGraphicsMode());
  machine.Type("ab\rc");
  machine.ConsoleReadLine();
  EXPECT_EQ(machine.ReadKey(), 'c');
}

struct ConsoleFailure {
  const char* name;
  TestMachine::Setup setup;
  const char* report;
};

class ConsoleErrors : public testing::TestWithParam<ConsoleFailure> {};

TEST_P(ConsoleErrors, EndTheProgramAtOnceWithAReport) {
  TestMachine machine(GetParam().setup);
  platform::MachineScope scope(machine);
  try {
    machine.ConsoleWrite("Druk op ENTER om te stoppen");
    machine.ConsoleReadLine();
    FAIL() << "the program went on";
  } catch (const platform::ProgramEnd& end) {
    EXPECT_EQ(end.exitCode, platform::ConsoleErrorExitCode);
  }
  EXPECT_EQ(machine.Reports(), std::vector<std::string>{GetParam().report});
}

INSTANTIATE_TEST_SUITE_P(Failures, ConsoleErrors,
                         testing::Values(ConsoleFailure{"Write",
                                                        {.display = false, .consoleWriteFailure = "Broken pipe"},
                                                        "cannot write to the console: Broken pipe"},
                                         ConsoleFailure{"Read",
                                                        {.display = false, .consoleReadFailure = "Bad file descriptor"},
                                                        "cannot read from the console: Bad file descriptor"}),
                         [](const testing::TestParamInfo<ConsoleFailure>& param) {
                           return std::string(param.param.name);
                         });

TEST(ConsoleBreak, EndsTheProgramAtTheNextKeyboardRead) {
  TestMachine machine;
  platform::MachineScope scope(machine);
  machine.DuringPause().Break();
  ReadTicks(machine, 3);
  try {
    machine.ReadKey();
    FAIL() << "the break did not end the program";
  } catch (const platform::ProgramEnd& end) {
    EXPECT_EQ(end.exitCode, 255);
  }
}

TEST(MachineScope, InstallsTheMachineWhileItLastsAndTheOneBeforeItAfter) {
  TestMachine outer;
  TestMachine inner;
  const platform::MachineScope outerScope(outer);
  EXPECT_EQ(&platform::Video(), &outer.Video());
  {
    const platform::MachineScope innerScope(inner);
    EXPECT_EQ(&platform::Video(), &inner.Video());
  }
  EXPECT_EQ(&platform::Video(), &outer.Video());
}

// A finger presses where the program said its rows are: here two rows 10 high from y 50,
// x 20 to 80, pressed at x 30, 4 below a row's top.
TEST(Touch, PressesInTheRowItLandsOnAsTheProgramLaidThemOut) {
  platform::Devices devices(true);
  devices.TouchDown(70, 65);
  EXPECT_EQ(devices.mouse.X(), 70) << "before the program tells its rows, where it lands";
  EXPECT_EQ(devices.mouse.Y(), 65);
  devices.TouchUp(70, 65);
  devices.touchTargets =
      platform::TouchTargets{.rows = {20, 50, 80, 69}, .rowHeight = 10, .pressX = 30, .pressBelowRowTop = 4};
  for (const auto& [x, y, pressX, pressY] : std::vector<std::array<int, 4>>{
           {70, 65, 30, 64},
           {20, 50, 30, 54},
           {80, 59, 30, 54},
           {19, 55, 19, 55},
           {50, 70, 50, 70},
           {50, 49, 50, 49},
       }) {
    devices.TouchDown(x, y);
    EXPECT_EQ(devices.mouse.X(), pressX) << x << "," << y;
    EXPECT_EQ(devices.mouse.Y(), pressY) << x << "," << y;
    devices.TouchUp(x, y);
  }
}

}  // namespace
