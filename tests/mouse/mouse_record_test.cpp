#include "mouse/mouse_record.h"

#include <gtest/gtest.h>

#include "platform/machine.h"
#include "platform/test/test_machine.h"
#include "platform/video_memory.h"

namespace {

using mouse::MouseMaxX;
using mouse::MouseState;
using platform::TestMachine;

class MouseRecordTest : public testing::Test {
 protected:
  // MouseState and MouseMaxX are globals that outlive a test, so both are zeroed before MouseInit;
  // otherwise one test's reset would show in the next.
  explicit MouseRecordTest(bool driver = true) : machine_(TestMachine::Setup{.mouse = driver}), scope_(machine_) {
    MouseState = {};
    MouseMaxX = 0;
    MouseState.MouseInit();
  }

  // The script's steps marked AtNextPoll happen at the next keyboard poll. Something is
  // drawn first, so that a poll that finds no key is not taken for a wait.
  void Deliver() {
    machine_.Video().MarkChanged({0, 0, 0, 0});
    machine_.KeyAvailable();
  }

  TestMachine machine_;
  platform::MachineScope scope_;
};

class NoDriverTest : public MouseRecordTest {
 protected:
  NoDriverTest() : MouseRecordTest(false) {}
};

TEST_F(NoDriverTest, OnlyTheResetCallsTheDriverAndNothingChanges) {
  MouseState.RegBX = 0x1234;
  MouseState.MouseReset(false);
  EXPECT_FALSE(MouseState.Present);
  // Without a driver RegBX keeps its value, and the count is its low byte: 0x1234 gives 0x34.
  EXPECT_EQ(MouseState.ButtonCount, 0x34) << "every reset writes the button count";
  EXPECT_EQ(MouseMaxX, 0);
  MouseState.X = 11;
  MouseState.Y = 12;
  MouseState.PressX = 13;
  MouseState.PressY = 14;
  const int calls = machine_.MouseServiceCalls();
  MouseState.MouseShow();
  MouseState.MouseHide();
  MouseState.MousePosition();
  EXPECT_FALSE(MouseState.MousePressed(mouse::LeftButton));
  EXPECT_EQ(MouseState.MousePressCount(mouse::BothButtons), 0);
  EXPECT_EQ(machine_.MouseServiceCalls(), calls);
  EXPECT_EQ(MouseState.X, 11);
  EXPECT_EQ(MouseState.Y, 12);
  EXPECT_EQ(MouseState.PressX, 13);
  EXPECT_EQ(MouseState.PressY, 14);
}

TEST_F(MouseRecordTest, ShowAndHideStayPaired) {
  MouseState.MouseReset(false);
  ASSERT_TRUE(MouseState.Present);
  EXPECT_EQ(MouseMaxX, 639);
  int calls = machine_.MouseServiceCalls();
  MouseState.MouseHide();
  EXPECT_EQ(machine_.MouseServiceCalls(), calls) << "a reset leaves the cursor hidden";
  MouseState.MouseShow();
  MouseState.MouseShow();
  EXPECT_EQ(machine_.MouseServiceCalls(), calls + 1);
  EXPECT_TRUE(machine_.CursorVisible());
  MouseState.MouseHide();
  EXPECT_FALSE(machine_.CursorVisible());
  calls = machine_.MouseServiceCalls();
  MouseState.MouseReset(false);
  MouseState.MouseHide();
  // The one extra call is the reset itself, which already leaves the cursor hidden.
  EXPECT_EQ(machine_.MouseServiceCalls(), calls + 1);
}

TEST_F(MouseRecordTest, BothButtonsAskRightThenLeftAndClearTheCounts) {
  MouseState.MouseReset(false);
  machine_.AtNextPoll().Click(300, 200, platform::MouseDriver::Right);
  machine_.AtNextPoll().Click(10, 20);
  machine_.AtNextPoll().Click(30, 40);
  Deliver();
  Deliver();
  Deliver();
  // One right click and two left clicks make 3. The left button is asked last, so its latest
  // press, (30, 40), replaces the right button's (300, 200).
  EXPECT_EQ(MouseState.MousePressCount(mouse::BothButtons), 3);
  EXPECT_EQ(MouseState.PressX, 30);
  EXPECT_EQ(MouseState.PressY, 40);
  // Asking again finds nothing, and waits: the player does nothing meanwhile.
  machine_.Do([] {});
  EXPECT_EQ(MouseState.MousePressCount(mouse::BothButtons), 0);
}

TEST_F(MouseRecordTest, TextModeCountsCellsFromOne) {
  MouseState.MouseReset(true);
  EXPECT_EQ(MouseMaxX, 0) << "a text-mode reset leaves the graphics width alone";
  machine_.AtNextPoll().MoveMouse(0, 0);
  Deliver();
  MouseState.MousePosition();
  EXPECT_EQ(MouseState.X, 1);
  EXPECT_EQ(MouseState.Y, 1);
  machine_.AtNextPoll().Click(639, 199);
  Deliver();
  MouseState.MousePosition();
  // Cells are eight units wide and high: 639 / 8 + 1 is 80 and 199 / 8 + 1 is 25, in whole
  // numbers.
  EXPECT_EQ(MouseState.X, 80);
  EXPECT_EQ(MouseState.Y, 25);
  EXPECT_TRUE(MouseState.MousePressed(mouse::LeftButton));
  EXPECT_EQ(MouseState.PressX, 80);
  EXPECT_EQ(MouseState.PressY, 25);
}

TEST_F(MouseRecordTest, A320PixelScreenHalvesThePositionButNotThePress) {
  MouseState.MouseReset(false);
  // This has to follow the reset, which sets the value to 639.
  MouseMaxX = 319;
  machine_.AtNextPoll().Click(300, 150);
  Deliver();
  MouseState.MousePosition();
  EXPECT_EQ(MouseState.X, 150);
  EXPECT_EQ(MouseState.Y, 150);
  EXPECT_EQ(MouseState.MousePressCount(mouse::LeftButton), 1);
  EXPECT_EQ(MouseState.PressX, 300);
  EXPECT_EQ(MouseState.PressY, 150);
}

}  // namespace
