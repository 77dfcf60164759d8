/*
 * Runs TestMachine against a scripted player and checks the keyboard, clock, mouse, console and
 * break behaviour a program meets. Calls such as Key, Click and AtTick only queue steps; these
 * happen later, as the program polls or waits. Tests therefore queue first and then make the calls
 * that let the steps through, so the number and order of those calls matter.
 */
#include "platform/test_machine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console_break.h"
#include "support/machine_scope.h"

namespace {

using platform::MouseRegisters;
using platform::TestMachine;

// Reads keys the way the game does: poll until one is there, then take it.
std::vector<std::uint8_t> ReadKeys(TestMachine& machine, std::size_t count) {
  std::vector<std::uint8_t> codes;
  // With too few keys in the script this loop ends by exception, because ReadKey throws
  // ScriptExhausted.
  while (codes.size() < count) {
    codes.push_back(machine.ReadKey());
  }
  return codes;
}

TEST(KeyboardBuffer, KeepsEveryKeyOfAFloodInOrder) {
  TestMachine machine;
  std::string flood;
  for (int i = 0; i < 5000; ++i) {
    flood.push_back(static_cast<char>('0' + i % 10));
  }
  // Typed while the program is busy in a pause: the keys wait for it.
  machine.DuringPause().Type(flood).Type("x");
  // The first read returns at once. The second follows it directly and so waits for the next tick,
  // and that wait is the pause in which the flood is typed.
  machine.TickCount();
  machine.TickCount();
  const std::vector<std::uint8_t> codes = ReadKeys(machine, flood.size() + 1);
  for (std::size_t i = 0; i < flood.size(); ++i) {
    ASSERT_EQ(codes[i], static_cast<std::uint8_t>(flood[i])) << "key " << i;
  }
  EXPECT_EQ(codes.back(), 'x');
  EXPECT_EQ(machine.PendingKeys(), 0U);
}

TEST(KeyboardBuffer, ExtendedKeyArrivesAsZeroThenScanCode) {
  TestMachine machine;
  // The extended key takes two reads, a zero and then 0x48, so two keys make three codes.
  machine.Extended(platform::scan::Up).Key('5');
  EXPECT_EQ(ReadKeys(machine, 3), (std::vector<std::uint8_t>{0, 0x48, '5'}));
}

TEST(KeyboardBuffer, WaitingForInputTheScriptDoesNotGiveIsAnError) {
  TestMachine machine;
  EXPECT_THROW(machine.ReadKey(), platform::ScriptExhausted);
}

TEST(TickCount, AdvancesOnlyWhileTheProgramWaitsForIt) {
  TestMachine machine(TestMachine::Setup{.startTick = 100});
  EXPECT_EQ(machine.TickCount(), 100U);
  machine.KeyAvailable();  // something else between two reads: no wait
  EXPECT_EQ(machine.TickCount(), 100U);
  // The read before this one was also a clock read, so this one waits a tick, as does the next.
  // That makes the two elapsed ticks checked below.
  EXPECT_EQ(machine.TickCount(), 101U);
  EXPECT_EQ(machine.TickCount(), 102U);
  EXPECT_EQ(machine.ElapsedTicks(), 2U);
}

TEST(TickCount, RestartsAtZeroAfterADay) {
  // The last tick of a day is TicksPerDay - 1, so starting two short of the day's length puts the
  // restart at the third read.
  TestMachine machine(TestMachine::Setup{.startTick = platform::TicksPerDay - 2});
  std::vector<std::uint32_t> ticks;
  for (int i = 0; i < 4; ++i) {
    ticks.push_back(machine.TickCount());
  }
  EXPECT_EQ(ticks, (std::vector<std::uint32_t>{platform::TicksPerDay - 2, platform::TicksPerDay - 1, 0, 1}));
}

TEST(TickCount, ScriptStepsHappenAtTheirTick) {
  TestMachine machine;
  machine.AtTick(3).Key('a');
  // Three reads in a row make only two waits, which stops one tick short of the key. The fourth
  // read reaches tick 3.
  for (int i = 0; i < 3; ++i) {
    machine.TickCount();
  }
  EXPECT_EQ(machine.PendingKeys(), 0U);
  machine.TickCount();
  EXPECT_EQ(machine.PendingKeys(), 1U);
}

// The service number travels in ax and its argument in bx. The service changes the registers in
// place, and the caller gets the changed copy.
MouseRegisters Call(TestMachine& machine, std::uint16_t service, std::uint16_t bx = 0) {
  MouseRegisters registers{service, bx, 0, 0};
  machine.MouseService(registers);
  return registers;
}

TEST(MouseDriver, ResetReportsTheDriverAndHidesTheCursor) {
  TestMachine machine;
  const MouseRegisters reset = Call(machine, 0);
  EXPECT_NE(reset.ax, 0);
  EXPECT_EQ(reset.bx, 2);
  EXPECT_FALSE(machine.CursorVisible());
  Call(machine, 1);
  EXPECT_TRUE(machine.CursorVisible());
  Call(machine, 2);
  EXPECT_FALSE(machine.CursorVisible());
}

TEST(MouseDriver, WithoutADriverEveryRegisterComesBackUnchanged) {
  TestMachine machine(TestMachine::Setup{.mouse = false});
  const MouseRegisters reset = Call(machine, 0, 7);
  // The 0 here is the service number passed in, left as it was; a driver would have made it
  // nonzero. The 7 shows that bx is not written either.
  EXPECT_EQ(reset.ax, 0);
  EXPECT_EQ(reset.bx, 7);
}

TEST(MouseDriver, PressCountsPerButtonClearOnQuery) {
  TestMachine machine;
  machine.Click(10, 20).AtNextPoll().Click(30, 40, platform::MouseDriver::Right).AtNextPoll().Click(630, 470);
  Call(machine, 0);
  // Two idle polls in a row let the script's first step happen, then each poll one more.
  Call(machine, 5, 0);
  Call(machine, 5, 0);
  machine.KeyAvailable();
  machine.KeyAvailable();
  // Service 5 takes the button in bx, 0 for left and 1 for right. It returns the presses since the
  // last query in bx and the place of the latest one in cx and dx, so two left clicks report (630,
  // 470).
  const MouseRegisters left = Call(machine, 5, 0);
  EXPECT_EQ(left.bx, 2);
  EXPECT_EQ(left.cx, 630);
  EXPECT_EQ(left.dx, 470);
  const MouseRegisters right = Call(machine, 5, 1);
  EXPECT_EQ(right.bx, 1);
  EXPECT_EQ(right.cx, 30);
  EXPECT_EQ(right.dx, 40);
  EXPECT_EQ(Call(machine, 5, 0).bx, 0);
  EXPECT_EQ(Call(machine, 5, 1).bx, 0);
}

TEST(MouseDriver, PositionsAreScreenPixels) {
  TestMachine machine;
  machine.MoveMouse(-5, 900);
  // The queued move happens only once the program polls, so two idle polls come before the
  // position is read. It is then held to the screen: -5 becomes 0 and 900 becomes 479.
  Call(machine, 5, 0);
  Call(machine, 5, 0);
  const MouseRegisters position = Call(machine, 3);
  EXPECT_EQ(position.cx, 0);
  EXPECT_EQ(position.dx, 479);
}

TEST(Console, ClosedInputEndsTheLineRead) {
  TestMachine machine(TestMachine::Setup{.display = false, .standardInput = "abc"});
  // The input has no line end, so this read ends where the input does and the next finds nothing
  // at all. The test passes if both return.
  machine.ConsoleReadLine();
  machine.ConsoleReadLine();
  SUCCEED();
}

TEST(Console, ReadsALineFromTheKeyboardWhileGraphicsIsOn) {
  TestMachine machine;
  ASSERT_TRUE(machine.EnterGraphicsMode());
  // The carriage return ends the line read, and the c after it must stay in the buffer for
  // ReadKey.
  machine.Type("ab\rc");
  machine.ConsoleReadLine();
  EXPECT_EQ(machine.ReadKey(), 'c');
}

TEST(ConsoleBreak, EndsTheProgramAtTheNextKeyboardRead) {
  TestMachine machine;
  support::MachineScope scope(machine);
  // No key is queued, so the break itself must end the wait, with ProgramEnd rather than
  // ScriptExhausted.
  machine.Break();
  try {
    machine.ReadKey();
    FAIL() << "the break did not end the program";
  } catch (const platform::ProgramEnd& end) {
    EXPECT_EQ(end.exitCode, 255);
  }
}

}  // namespace
