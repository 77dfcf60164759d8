#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>

#include "dummy_window.h"
#include "platform/machine.h"
#include "platform/pc.h"
#include "platform/video_memory.h"
#include "platform/window/window_backend.h"
#include "support/mouse_service.h"
#include "support/synthetic_input.h"

namespace {

namespace synthetic = platform::synthetic;
using platform::MouseDriver;
using platform::MouseRegisters;
using support::CallMouse;
using WindowMachineTest = support::DummyWindowTest;

TEST_F(WindowMachineTest, MouseFollowsThePointerWithinTheScreen) {
  synthetic::MouseMove(321, 123);
  MouseRegisters position = CallMouse(machine, 3);
  EXPECT_EQ(position.cx, 321);
  EXPECT_EQ(position.dx, 123);
  synthetic::MouseMove(900, -40);
  position = CallMouse(machine, 3);
  EXPECT_EQ(position.cx, 639);
  EXPECT_EQ(position.dx, 0);
}

TEST_F(WindowMachineTest, MouseCountsPressesOfEachButtonWhereTheyHappened) {
  synthetic::MouseButton(MouseDriver::Left, true, 128, 182);
  synthetic::MouseButton(MouseDriver::Left, false, 130, 184);
  synthetic::MouseButton(MouseDriver::Right, true, 10, 20);
  const MouseRegisters left = CallMouse(machine, 5, 0);
  EXPECT_EQ(left.ax, 2) << "only the right button is down";
  EXPECT_EQ(left.bx, 1);
  EXPECT_EQ(left.cx, 128);
  EXPECT_EQ(left.dx, 182);
  const MouseRegisters right = CallMouse(machine, 5, 1);
  EXPECT_EQ(right.bx, 1);
  EXPECT_EQ(right.cx, 10);
  EXPECT_EQ(CallMouse(machine, 5, 0).bx, 0) << "a press is counted once";
}

TEST_F(WindowMachineTest, ClosingTheWindowEndsTheProgramWithZero) {
  synthetic::WindowClose();
  try {
    machine.TickCount();
    FAIL() << "the program went on after the window was closed";
  } catch (const platform::ProgramEnd& end) {
    EXPECT_EQ(end.exitCode, 0);
  }
}

TEST_F(WindowMachineTest, ConsoleLineIsReadFromTheKeyboardBufferUpToEnter) {
  for (const char* text : {"n", "e", "e"}) {
    synthetic::KeyDown("N");
    synthetic::Text(text);
  }
  synthetic::KeyDown("Return");
  synthetic::KeyDown("A");
  synthetic::Text("a");
  machine.ConsoleReadLine();
  EXPECT_EQ(TakeKeys(), std::vector<std::uint8_t>{'a'});
}

// A waiting game polls in a tight loop; the machine sleeps inside its polls, so each
// tick costs only a few of them however fast the game asks.
TEST_F(WindowMachineTest, PauseReadsTheClockOnlyAFewTimesATick) {
  const std::uint32_t start = machine.TickCount();
  int reads = 1;
  while (machine.TickCount() - start < 4) {
    ++reads;
  }
  EXPECT_LE(reads, 16);
}

// The player takes a while to answer: the wait sleeps in its poll until the key comes,
// so its polls do not add up with the time it waits.
TEST_F(WindowMachineTest, AnswerWaitSleepsUntilAKeyArrives) {
  std::atomic<bool> sent = false;
  std::thread player([&sent] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    synthetic::KeyDown("3");
    synthetic::Text("3");
    sent = true;
  });
  int polls = 0;
  while (!machine.KeyAvailable() && CallMouse(machine, 5, 0).bx == 0) {
    ++polls;
  }
  player.join();
  EXPECT_TRUE(sent);
  EXPECT_EQ(machine.ReadKey(), '3');
  EXPECT_LE(polls, 2) << "however long the player takes, the wait sleeps in its poll until the key";
}

TEST_F(WindowMachineTest, DrawingBetweenClockReadsIsNeverHeldUp) {
  // Each read after a change of the screen returns at once: a frame drawn every read
  // sees the clock as it is, with no tick skipped by a sleep.
  const std::uint32_t start = machine.TickCount();
  int reads = 0;
  while (machine.TickCount() == start && reads < 1'000'000) {
    machine.Video().MarkChanged({0, 0, 0, 0});
    ++reads;
  }
  EXPECT_GT(reads, 2) << "reads after drawing slept";
}

}  // namespace
