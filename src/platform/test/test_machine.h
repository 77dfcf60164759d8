#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/pc.h"
#include "platform/test/test_backend.h"

namespace platform {

// The PC in the world of a test. Its clock is virtual: it moves only while the program
// waits, so a game of animations runs in milliseconds and every tick can be counted.
// A script says what the player does and when; the screen can be read back. What it
// tells of the PC it learns from the test's world (what the PC presented, slept, wrote,
// said and drew at random) or from what the PC shows anyone (its video memory, its
// devices): it is the plain PC with that world.
class TestMachine final : public Pc {
 public:
  using Setup = TestBackend::Setup;
  using Moment = TestBackend::Moment;

  TestMachine();
  explicit TestMachine(Setup setup);
  ~TestMachine();

  // The script, in order; each step waits for its moment after the one before.
  // A moment set with At... applies to the next step only.
  TestMachine& AtNextPoll();
  TestMachine& DuringPause();
  TestMachine& AtTick(std::uint32_t elapsedTicks);
  TestMachine& Type(std::string_view codes);  // each byte one key code
  TestMachine& Key(std::uint8_t code);
  TestMachine& Extended(std::uint8_t scanCode);
  TestMachine& MoveMouse(int x, int y);
  TestMachine& Click(int x, int y, int button = MouseDriver::Left);
  // A finger touches the screen at (x, y) and lifts.
  TestMachine& Tap(int x, int y);
  TestMachine& Break();
  // The player switches reading aloud on or off, as F2 does in the window.
  TestMachine& ToggleReadingAloud();
  // The world loses its picture of the screen, as a window uncovered or resized does.
  TestMachine& LosePicture();
  TestMachine& Do(std::function<void()> action);

  // Called every time a frame is presented, to watch the screen as the player sees it.
  void OnPresent(std::function<void()> observer) { backend_.OnPresent(std::move(observer)); }

  // Random reals handed out before the generator's own, in order.
  void ForceRandomReals(std::vector<double> reals) { backend_.ForceRandomReals(std::move(reals)); }

  // What the program left behind.
  [[nodiscard]] const std::string& ConsoleOutput() const { return backend_.ConsoleOutput(); }
  [[nodiscard]] const std::vector<std::string>& Reports() const { return backend_.Reports(); }
  [[nodiscard]] std::uint32_t ElapsedTicks() const { return backend_.ElapsedTicks(); }
  [[nodiscard]] int RandomDraws() const { return backend_.RandomDraws(); }
  [[nodiscard]] bool InGraphicsMode() const { return backend_.ScreenShown(); }
  [[nodiscard]] bool CursorVisible() const { return InputDevices().mouse.CursorVisible(); }
  [[nodiscard]] int MouseServiceCalls() const { return InputDevices().mouse.ServiceCalls(); }
  [[nodiscard]] std::size_t PendingKeys() const { return InputDevices().keyboard.Size(); }
  [[nodiscard]] bool ScriptDone() const { return backend_.ScriptDone(); }
  [[nodiscard]] const std::vector<TestBackend::SleepRecord>& Sleeps() const { return backend_.Sleeps(); }
  [[nodiscard]] const std::vector<TestBackend::VoiceCommand>& VoiceCommands() const { return backend_.VoiceCommands(); }
  [[nodiscard]] const std::vector<TestBackend::TextRecord>& TextsPresented() const { return backend_.TextsPresented(); }
  // Frames presented so far; Present() shows what is drawn but not yet shown, if anything.
  [[nodiscard]] int FramesPresented() const { return backend_.FramesPresented(); }
  [[nodiscard]] const std::vector<PresentedFrame>& Frames() const { return backend_.Frames(); }
  void Present() { PresentNow(); }

  // The screen now, through the palette: 0xAARRGGBB of pixel (x, y).
  [[nodiscard]] std::uint32_t PixelColour(int x, int y) const;
  [[nodiscard]] std::uint8_t PixelIndex(int x, int y) const;
  [[nodiscard]] std::vector<std::uint32_t> ScreenColours() const;

 private:
  explicit TestMachine(TestBackend* backend);
  TestMachine& Add(TestBackend::Action action);

  TestBackend& backend_;
  std::optional<Moment> nextMoment_;
  std::uint32_t nextTick_ = 0;
};

}  // namespace platform
