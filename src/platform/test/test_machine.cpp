#include "platform/test/test_machine.h"

#include <utility>

#include "platform/console_break.h"

namespace platform {

TestMachine::TestMachine() : TestMachine(Setup{}) {}

TestMachine::TestMachine(Setup setup) : TestMachine(new TestBackend(std::move(setup))) {}

// The backend comes as a raw pointer so that both the owner in Pc and backend_ can be given the
// same object. The base is initialised first, so Pc already holds it when the reference is bound.
TestMachine::TestMachine(TestBackend* backend) : Pc(std::unique_ptr<Backend>(backend)), backend_(*backend) {
  // The break request lives outside this object. Clearing it here and in the destructor keeps one
  // test's break from reaching the next.
  ClearConsoleBreak();
}

TestMachine::~TestMachine() { ClearConsoleBreak(); }

TestMachine& TestMachine::AtNextPoll() {
  nextMoment_ = Moment::NextPoll;
  return *this;
}

TestMachine& TestMachine::DuringPause() {
  nextMoment_ = Moment::Pause;
  return *this;
}

TestMachine& TestMachine::AtTick(std::uint32_t elapsedTicks) {
  nextMoment_ = Moment::Tick;
  nextTick_ = elapsedTicks;
  return *this;
}

TestMachine& TestMachine::Add(TestBackend::Action action) {
  backend_.AddStep(nextMoment_.value_or(Moment::InputWait), nextTick_, std::move(action));
  nextMoment_.reset();
  return *this;
}

TestMachine& TestMachine::Type(std::string_view codes) {
  // The step runs long after this call, when the caller's view may be gone, so it keeps its own
  // copy.
  return Add([text = std::string(codes)](Devices& devices) {
    for (const char c : text) {
      devices.keyboard.PutCharacter(static_cast<std::uint8_t>(c));
    }
  });
}

TestMachine& TestMachine::Key(std::uint8_t code) {
  return Add([code](Devices& devices) { devices.keyboard.PutCharacter(code); });
}

TestMachine& TestMachine::Extended(std::uint8_t scanCode) {
  return Add([scanCode](Devices& devices) { devices.keyboard.PutExtended(scanCode); });
}

TestMachine& TestMachine::MoveMouse(int x, int y) {
  return Add([x, y](Devices& devices) { devices.mouse.MoveTo(x, y); });
}

TestMachine& TestMachine::Click(int x, int y, int button) {
  return Add([x, y, button](Devices& devices) {
    // All three happen in one step, so the program cannot poll between press and release and see
    // the button held.
    devices.mouse.MoveTo(x, y);
    devices.mouse.Press(button);
    devices.mouse.Release(button);
  });
}

TestMachine& TestMachine::Tap(int x, int y) {
  return Add([x, y](Devices& devices) {
    devices.TouchDown(x, y);
    devices.TouchUp(x, y);
  });
}

TestMachine& TestMachine::Break() {
  return Add([](Devices& /*devices*/) { RequestConsoleBreak(); });
}

TestMachine& TestMachine::ToggleReadingAloud() {
  return Add([](Devices& devices) { devices.ToggleReadingAloud(); });
}

TestMachine& TestMachine::LosePicture() {
  return Add([](Devices& devices) { devices.NeedRedraw(); });
}

TestMachine& TestMachine::Do(std::function<void()> action) {
  return Add([action = std::move(action)](Devices& /*devices*/) { action(); });
}

std::uint32_t TestMachine::PixelColour(int x, int y) const { return EntryColour(Video(), Video().Row(y)[x]); }

std::uint8_t TestMachine::PixelIndex(int x, int y) const { return Video().Row(y)[x]; }

std::vector<std::uint32_t> TestMachine::ScreenColours() const { return platform::ScreenColours(Video()); }

}  // namespace platform
