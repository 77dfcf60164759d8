#include "platform/pc.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/console_break.h"
#include "platform/video_memory.h"
#include "speech/spoken_text.h"

namespace platform {

Pc::Pc(std::unique_ptr<Backend> backend)
    : backend_(std::move(backend)), devices_(backend_->HasMouse()), clock_(backend_->TimeOfDay(), backend_->Now()) {}

bool Pc::DetectDisplay() { return backend_->OpenDisplay(); }

bool Pc::EnterGraphicsMode() {
  if (!backend_->OpenDisplay() || !backend_->ShowScreen()) {
    return false;
  }
  ResetVideo(*video_);
  screenText_.Clear();
  graphicsMode_ = true;
  lastPresent_.reset();
  cursorShown_.reset();
  if (readingAloud_) {
    OpenVoiceOnce();
  }
  return true;
}

// The end of the program cuts off what is still being read.
void Pc::LeaveGraphicsMode() {
  if (voice_) {
    voice_->Stop();
  }
  screenText_.Clear();
  backend_->CloseScreen();
  graphicsMode_ = false;
}

void Pc::ReadAloud(bool on) {
  if (on == readingAloud_) {
    return;
  }
  readingAloud_ = on;
  if (!graphicsMode_) {
    return;
  }
  if (on) {
    OpenVoiceOnce();
    Say(screenText_.TakeAllLines());
  } else if (voice_) {
    voice_->Stop();
  }
}

void Pc::OpenVoiceOnce() {
  if (!std::exchange(voiceAsked_, true)) {
    voice_ = backend_->OpenVoice();
  }
}

void Pc::Say(const std::vector<std::string>& lines) {
  if (!readingAloud_ || !voice_) {
    return;
  }
  std::vector<std::string> spoken;
  for (const std::string& line : lines) {
    if (std::string text = speech::SpokenText(line); !text.empty()) {
      spoken.push_back(std::move(text));
    }
  }
  if (!spoken.empty()) {
    voice_->Say(std::move(spoken));
  }
}

void Pc::DoWhatTheInputAsks() {
  if (std::optional<Devices::Ending> ending = std::exchange(devices_.ending, std::nullopt)) {
    if (!ending->report.empty()) {
      backend_->Report(ending->report);
    }
    EndProgram(ending->exitCode);
  }
  if (std::exchange(devices_.readAloudToggled, false)) {
    ReadAloud(!readingAloud_);
  }
  if (std::exchange(devices_.redrawAsked, false)) {
    video_->NeedRedraw();
  }
}

bool Pc::TakeInput() {
  const bool arrived = backend_->TakeInput(devices_);
  DoWhatTheInputAsks();
  if (const std::optional<Clock::time_point> due = PresentDueAt()) {
    const Clock::time_point now = backend_->Now();
    if (*due <= now) {
      Present(now);
    }
  }
  return arrived;
}

std::optional<Pc::Clock::time_point> Pc::PresentDueAt() const {
  if (!graphicsMode_ || video_->changed.Empty()) {
    return std::nullopt;
  }
  if (!lastPresent_) {
    return Clock::time_point::min();
  }
  return *lastPresent_ + backend_->RefreshInterval();
}

void Pc::Present(Clock::time_point now) {
  backend_->Present(*video_, video_->TakeChanged());
  lastPresent_ = now;
}

void Pc::PresentNow() {
  if (PresentDueAt()) {
    Present(backend_->Now());
  }
}

bool Pc::SleepUntil(std::optional<Clock::time_point> until) {
  for (;;) {
    const Clock::time_point now = backend_->Now();
    std::optional<Clock::time_point> wakeUp = until;
    if (const std::optional<Clock::time_point> present = PresentDueAt()) {
      if (*present <= now) {
        Present(now);
        continue;
      }
      wakeUp = wakeUp ? std::min(*wakeUp, *present) : *present;
    }
    // Checked after the present: a sleep that ends late still shows the frame that fell
    // due in it, before the program draws over it.
    if (until && now >= *until) {
      return false;
    }
    const bool woken = backend_->Sleep(wakeUp, devices_);
    DoWhatTheInputAsks();
    if (woken) {
      return true;
    }
  }
}

// A program that begins to wait for the player has drawn what the player is to read.
bool Pc::SleepFor(WaitDetector::Wait wait) {
  if (wait != WaitDetector::Wait::None) {
    textPresenter_.Present(screenText_, devices_.lineAwaited, *backend_);
    if (readingAloud_ && voice_) {
      Say(screenText_.TakeNewLines());
    }
  }
  switch (wait) {
    case WaitDetector::Wait::None: return false;
    case WaitDetector::Wait::Input: return SleepUntil(std::nullopt);
    case WaitDetector::Wait::NextTick: return SleepUntil(clock_.NextTickAt(backend_->Now()));
  }
  return false;
}

// Input that arrives as a poll looks may be for the other device (a click while the
// keyboard is asked): the program looks at it next, so that poll never sleeps.
bool Pc::KeyAvailable() {
  EndOnConsoleBreak();
  const bool arrived = TakeInput();
  bool found = !devices_.keyboard.Empty();
  if (!found && !arrived && SleepFor(waits_.IdleInputPoll(video_->changeCount))) {
    found = !devices_.keyboard.Empty();
  }
  waits_.NoteInputPoll(found, video_->changeCount);
  EndOnConsoleBreak();
  return found;
}

std::uint8_t Pc::ReadKey() {
  while (!KeyAvailable()) {
  }
  return devices_.keyboard.Take();
}

std::uint32_t Pc::TickCount() {
  TakeInput();
  std::uint32_t tick = clock_.TickCountAt(backend_->Now());
  if (waits_.IdleTickRead(tick, video_->changeCount)) {
    SleepUntil(clock_.NextTickAt(backend_->Now()));
    tick = clock_.TickCountAt(backend_->Now());
  }
  waits_.NoteTickRead(tick, video_->changeCount);
  return tick;
}

void Pc::MouseService(MouseRegisters& registers) {
  const MouseRegisters asked = registers;
  const bool arrived = (asked.ax == 3 || asked.ax == 5) && TakeInput();
  devices_.mouse.Service(registers);
  if (asked.ax == 5) {
    bool found = registers.bx != 0;
    // Asked again after the sleep, so that a click that woke it is answered now.
    if (!found && !arrived && SleepFor(waits_.IdleInputPoll(video_->changeCount))) {
      registers = asked;
      devices_.mouse.Service(registers);
      found = registers.bx != 0;
    }
    waits_.NoteInputPoll(found, video_->changeCount);
  }
  ShowCursorAsTheDriverSays();
}

void Pc::ShowCursorAsTheDriverSays() {
  const bool visible = devices_.mouse.CursorVisible();
  if (graphicsMode_ && cursorShown_ != visible) {
    backend_->ShowCursor(visible);
    cursorShown_ = visible;
  }
}

void Pc::ConsoleWrite(std::string_view text) {
  if (const Backend::Failure failure = backend_->WriteConsole(text)) {
    backend_->Report("cannot write to the console: " + *failure);
    EndProgram(ConsoleErrorExitCode);
  }
}

// On the original PC the console read the keyboard itself: while graphics is on, a line
// is keys from the keyboard buffer up to Enter, keys typed earlier included.
void Pc::ConsoleReadLine() {
  if (graphicsMode_) {
    devices_.lineAwaited = true;
    while (ReadKey() != key::Enter) {
    }
    devices_.lineAwaited = false;
    return;
  }
  EndOnConsoleBreak();
  const Backend::Failure failure = backend_->ReadConsoleLine();
  EndOnConsoleBreak();
  if (failure) {
    backend_->Report("cannot read from the console: " + *failure);
    EndProgram(ConsoleErrorExitCode);
  }
}

void Pc::Randomize() { random_.Seed(backend_->RandomSeed()); }

int Pc::Random(int n) { return backend_->RandomInteger(random_, n); }

double Pc::RandomReal() { return backend_->RandomReal(random_); }

}  // namespace platform
