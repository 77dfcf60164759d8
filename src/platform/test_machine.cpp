/*
 * Runs a program against virtual keyboard, mouse, clock and screen, with a queue of script steps
 * standing for the player. The program's own calls drive everything: each key poll, mouse press
 * query or tick read may present a frame, run a step or move the clock. Waiting is recognised by
 * repeated polls of one kind with an unchanged video change count, so lastPoll_ and
 * changeCountAtLastPoll_ have to be kept up by every polling method. Only the front step can run,
 * so a step whose moment has not come holds back those behind it.
 */
#include "platform/test_machine.h"

#include <utility>

#include "platform/console_break.h"

namespace platform {

namespace {
constexpr std::int64_t ClockUnitsPerTick = 1000;
}

TestMachine::TestMachine() : TestMachine(Setup{}) {}

// mouse_ reads setup_ and not the parameter, which has been moved from by then. This relies on
// setup_ being declared before mouse_.
TestMachine::TestMachine(Setup setup) : setup_(std::move(setup)), mouse_(setup_.mouse) {
  ClearConsoleBreak();
  // Video memory is shared and not part of this object, so its count may already be above zero.
  // Starting from the present value keeps old drawing from passing for new.
  changeCountAtLastPoll_ = Video().changeCount;
  presentedChangeCount_ = Video().changeCount;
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

TestMachine& TestMachine::Add(std::function<void()> action) {
  script_.push_back({nextMoment_.value_or(Moment::InputWait), nextTick_, std::move(action)});
  nextMoment_.reset();
  return *this;
}

TestMachine& TestMachine::Type(std::string_view codes) {
  return Add([this, text = std::string(codes)] {
    for (const char c : text) {
      keyboard_.PutCharacter(static_cast<std::uint8_t>(c));
    }
  });
}

TestMachine& TestMachine::Key(std::uint8_t code) {
  return Add([this, code] { keyboard_.PutCharacter(code); });
}

TestMachine& TestMachine::Extended(std::uint8_t scanCode) {
  return Add([this, scanCode] { keyboard_.PutExtended(scanCode); });
}

TestMachine& TestMachine::MoveMouse(int x, int y) {
  return Add([this, x, y] { mouse_.MoveTo(x, y); });
}

TestMachine& TestMachine::Click(int x, int y, int button) {
  return Add([this, x, y, button] {
    mouse_.MoveTo(x, y);
    mouse_.Press(button);
    mouse_.Release(button);
  });
}

TestMachine& TestMachine::Break() {
  return Add([] { RequestConsoleBreak(); });
}

TestMachine& TestMachine::Do(std::function<void()> action) { return Add(std::move(action)); }

void TestMachine::ForceRandomReals(std::vector<double> reals) { forcedReals_.assign(reals.begin(), reals.end()); }

std::uint32_t TestMachine::ElapsedTicks() const { return static_cast<std::uint32_t>(clock_ / ClockUnitsPerTick); }

void TestMachine::Present() {
  if (Video().changeCount != presentedChangeCount_) {
    PresentFrame();
  }
}

void TestMachine::PresentFrame() {
  // The count is noted before the observer is called, so an observer that calls Present() does not
  // present the same frame again without end.
  presentedChangeCount_ = Video().changeCount;
  ++framesPresented_;
  if (setup_.keepFrames) {
    frames_.push_back({ElapsedTicks(), ScreenColours()});
  }
  if (presentObserver_) {
    presentObserver_();
  }
}

void TestMachine::PresentIfChanged() {
  if (graphicsMode_) {
    Present();
  }
}

std::uint32_t TestMachine::PixelColour(int x, int y) {
  const VideoMemory& video = Video();
  return EntryColour(video, video.Row(y)[x]);
}

std::uint8_t TestMachine::PixelIndex(int x, int y) { return Video().Row(y)[x]; }

std::vector<std::uint32_t> TestMachine::ScreenColours() {
  const VideoMemory& video = Video();
  const std::array<std::uint32_t, 16> palette = PresentedPalette(video);
  std::vector<std::uint32_t> colours(video.pixels.size());
  for (std::size_t i = 0; i < colours.size(); ++i) {
    // The mask keeps the index inside the 16 colours: a pixel of 17 shows entry 1.
    colours[i] = palette[video.pixels[i] & 15];
  }
  return colours;
}

void TestMachine::RunDueSteps(Moment moment) {
  if (!script_.empty() && script_.front().moment == moment) {
    // The step leaves the queue before it runs, so an action that polls or adds steps does not
    // meet itself at the front.
    const std::function<void()> action = std::move(script_.front().action);
    script_.pop_front();
    action();
  }
}

void TestMachine::RunTickSteps() {
  while (!script_.empty() && script_.front().moment == Moment::Tick && script_.front().tick <= ElapsedTicks()) {
    RunDueSteps(Moment::Tick);
  }
}

void TestMachine::AdvanceToNextTick() {
  // Moves on by a full tick even from an exact boundary: 3000 becomes 4000.
  clock_ = (clock_ / ClockUnitsPerTick + 1) * ClockUnitsPerTick;
  RunTickSteps();
}

// Called after an input poll. Two empty polls in a row with nothing drawn between them
// mean the program is waiting for the player: that is when the script's next step comes.
void TestMachine::InputPoll(bool found) {
  const std::uint64_t changeCount = Video().changeCount;
  if (found) {
    unansweredWaits_ = 0;
  }
  // A found key, new drawing or another kind of call breaks the run of empty polls. An empty poll
  // after a tick read therefore counts as 1, and only a second one with nothing drawn makes 2, a
  // wait.
  if (found || changeCount != changeCountAtLastPoll_ || lastPoll_ != Poll::Input) {
    idleInputPolls_ = found ? 0 : 1;
  } else {
    ++idleInputPolls_;
  }
  lastPoll_ = Poll::Input;
  changeCountAtLastPoll_ = changeCount;
  if (idleInputPolls_ < 2) {
    return;
  }
  // Each further wait needs two more empty polls, so a program polling an empty script is stopped
  // at its 1001st unanswered wait, after 2002 such polls.
  idleInputPolls_ = 0;
  if (script_.empty()) {
    // A program left waiting would wait for ever; give up after a generous number of polls.
    if (++unansweredWaits_ > 1000) {
      throw ScriptExhausted("the program waits for input that the script does not give");
    }
    return;
  }
  unansweredWaits_ = 0;
  switch (script_.front().moment) {
    case Moment::Tick:
      // Jumps straight to the step's tick, but never back: at clock 7000 a step for tick 12 sets
      // 12000, while one for tick 5 leaves 7000 and is run at once as overdue. The product is
      // taken in 64 bits because a large tick times 1000 would not fit in 32.
      clock_ = std::max<std::int64_t>(clock_, std::int64_t{script_.front().tick} * ClockUnitsPerTick);
      RunTickSteps();
      break;
    case Moment::Pause:
      // Meant for a pause that never came before this wait: the player acts now.
      RunDueSteps(Moment::Pause);
      break;
    // A NextPoll step at the front does not match here and stays for the next poll.
    default: RunDueSteps(Moment::InputWait); break;
  }
}

bool TestMachine::DetectDisplay() { return setup_.display; }

bool TestMachine::EnterGraphicsMode() {
  if (!setup_.graphicsModeStarts) {
    return false;
  }
  ResetVideo();
  graphicsMode_ = true;
  // Makes the counts differ on purpose, so the blank screen is presented at the next poll even if
  // nothing is drawn.
  presentedChangeCount_ = Video().changeCount - 1;
  return true;
}

void TestMachine::LeaveGraphicsMode() {
  // Has to come before the flag is cleared, since PresentIfChanged does nothing outside graphics
  // mode and the last drawing would go unseen.
  PresentIfChanged();
  graphicsMode_ = false;
}

bool TestMachine::KeyAvailable() {
  EndOnConsoleBreak();
  PresentIfChanged();
  RunDueSteps(Moment::NextPoll);
  const bool found = !keyboard_.Empty();
  InputPoll(found);
  // The steps run above may have requested a break, so it is looked for again.
  EndOnConsoleBreak();
  // The buffer is asked afresh because InputPoll may just have run the step that types the awaited
  // key.
  return !keyboard_.Empty();
}

std::uint8_t TestMachine::ReadKey() {
  while (!KeyAvailable()) {
  }
  return keyboard_.Take();
}

std::uint32_t TestMachine::TickCount() {
  PresentIfChanged();
  const std::uint64_t changeCount = Video().changeCount;
  // The first read only reports the time. A second one straight after it moves the clock by one
  // tick, so a loop waiting for the count to change ends on its next read.
  if (lastPoll_ == Poll::Tick && changeCount == changeCountAtLastPoll_) {
    // Asked again with nothing done in between: the program waits for the clock.
    RunDueSteps(Moment::Pause);
    AdvanceToNextTick();
  }
  lastPoll_ = Poll::Tick;
  // Read again, as the steps just run may have drawn something.
  changeCountAtLastPoll_ = Video().changeCount;
  // The sum is made in 64 bits so that it cannot wrap before the remainder takes it past midnight
  // to 0.
  return static_cast<std::uint32_t>((std::uint64_t{setup_.startTick} + ElapsedTicks()) % TicksPerDay);
}

void TestMachine::MouseService(MouseRegisters& registers) {
  ++mouseServiceCalls_;
  // Only this query counts as looking for input. Any other mouse call sets Poll::None below, which
  // restarts the count of empty polls.
  const bool pressQuery = registers.ax == 5;
  if (pressQuery) {
    PresentIfChanged();
    RunDueSteps(Moment::NextPoll);
  }
  mouse_.Service(registers);
  if (pressQuery) {
    InputPoll(setup_.mouse && registers.bx != 0);
  } else {
    lastPoll_ = Poll::None;
  }
}

void TestMachine::ConsoleWrite(std::string_view text) { consoleOutput_.append(text); }

void TestMachine::ConsoleReadLine() {
  // In graphics mode the line comes from the keyboard, and its keys are taken and dropped up to
  // Enter. Otherwise standardInput is consumed through the next newline, and at its end the call
  // returns at once.
  if (graphicsMode_) {
    while (ReadKey() != key::Enter) {
    }
    return;
  }
  EndOnConsoleBreak();
  const std::string& input = setup_.standardInput;
  while (standardInputRead_ < input.size()) {
    if (input[standardInputRead_++] == '\n') {
      return;
    }
  }
}

// The seed comes from the setup and not from a real clock, so a run can be repeated.
void TestMachine::Randomize() { random_.Seed(setup_.timeOfDay); }

int TestMachine::Random(int n) {
  ++randomDraws_;
  return random_.Below(n);
}

double TestMachine::RandomReal() {
  ++randomDraws_;
  if (!forcedReals_.empty()) {
    const double real = forcedReals_.front();
    forcedReals_.pop_front();
    return real;
  }
  return random_.Real();
}

}  // namespace platform
