#include "platform/window_machine.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <thread>
#include <utility>

#include "platform/code_page_437.h"
#include "platform/console_break.h"
#include "platform/sdl_key_codes.h"
#include "platform/terminal_console.h"
#include "platform/window_presenter.h"

namespace platform {

namespace {

using Clock = TickClock::Clock;

}  // namespace

struct WindowMachine::EventHandler {
  static void Take(WindowMachine& machine, const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT: EndProgram(0);
      case SDL_WINDOWEVENT: TakeWindowEvent(machine, event.window); break;
      case SDL_KEYDOWN: TakeKeyDown(machine, event.key.keysym); break;
      case SDL_TEXTINPUT:
        if (!std::exchange(machine.dropNextText_, false)) {
          for (const std::uint8_t code : CodePage437FromUtf8(event.text.text)) {
            machine.keyboard_.PutCharacter(code);
          }
        }
        break;
      case SDL_MOUSEMOTION:
        // The renderer has already mapped the position to screen pixels; outside the
        // letterboxed screen it is clamped to the nearest edge.
        machine.mouse_.MoveTo(event.motion.x, event.motion.y);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: TakeButton(machine, event.button); break;
      default: break;
    }
  }

  static void TakeWindowEvent(WindowMachine& machine, const SDL_WindowEvent& event) {
    switch (event.event) {
      case SDL_WINDOWEVENT_CLOSE:
        // Closing the window ends the game at once, as Escape does.
        EndProgram(0);
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_SIZE_CHANGED: machine.window_->Redraw(); break;
      default: break;
    }
  }

  static void TakeKeyDown(WindowMachine& machine, const SDL_Keysym& key) {
    const KeyDownAction action = KeyDownActionFor(key);
    machine.dropNextText_ = false;
    switch (action.kind) {
      case KeyDownAction::Kind::Character:
        machine.keyboard_.PutCharacter(action.code);
        machine.dropNextText_ = true;
        break;
      case KeyDownAction::Kind::Extended:
        machine.keyboard_.PutExtended(action.code);
        machine.dropNextText_ = true;
        break;
      case KeyDownAction::Kind::ToggleFullScreen: machine.window_->ToggleFullScreen(); break;
      case KeyDownAction::Kind::ConsoleBreak: RequestConsoleBreak(); break;
      case KeyDownAction::Kind::None: break;
    }
  }

  static void TakeButton(WindowMachine& machine, const SDL_MouseButtonEvent& event) {
    int button = 0;
    if (event.button == SDL_BUTTON_LEFT) {
      button = MouseDriver::Left;
    } else if (event.button == SDL_BUTTON_RIGHT) {
      button = MouseDriver::Right;
    } else {
      return;
    }
    machine.mouse_.MoveTo(event.x, event.y);
    if (event.state == SDL_PRESSED) {
      machine.mouse_.Press(button);
    } else {
      machine.mouse_.Release(button);
    }
  }
};

// A desktop always has a pointer (an X server always has its core pointer), so the
// mouse driver is always there.
WindowMachine::WindowMachine() : clock_(LocalTimeOfDay(), Clock::now()), mouse_(true) { WatchConsoleBreak(); }

WindowMachine::~WindowMachine() = default;

bool WindowMachine::DetectDisplay() {
  if (window_) {
    return true;
  }
  // Without these the video would start on an invisible off-screen driver when there is
  // no display, and the terminal's interrupt would arrive as a window close. Wayland is
  // tried only where a compositor is named: its probe complains on the terminal otherwise.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, std::getenv("WAYLAND_DISPLAY") != nullptr ? "x11,wayland" : "x11");
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    return false;
  }
  window_ = WindowPresenter::Open();
  if (!window_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  return true;
}

bool WindowMachine::EnterGraphicsMode() {
  if (!window_ && !DetectDisplay()) {
    return false;
  }
  ResetVideo();
  window_->Show();
  SDL_StartTextInput();
  graphicsMode_ = true;
  return true;
}

// The window goes, the video stays up: shutting SDL down can fail under load, and the
// process is about to end anyway.
void WindowMachine::LeaveGraphicsMode() {
  window_.reset();
  graphicsMode_ = false;
}

void WindowMachine::TakeEvents() {
  SDL_Event event;
  while (window_ && SDL_PollEvent(&event) != 0) {
    EventHandler::Take(*this, event);
  }
  if (window_) {
    window_->PresentIfDue(Clock::now());
  }
}

bool WindowMachine::SleepUntil(Clock::time_point until) {
  if (!window_) {
    std::this_thread::sleep_until(until);
    return false;
  }
  for (;;) {
    const Clock::time_point now = Clock::now();
    if (now >= until) {
      return false;
    }
    Clock::time_point wakeUp = until;
    if (const std::optional<Clock::time_point> present = window_->PendingPresentAt()) {
      if (*present <= now) {
        window_->PresentIfDue(now);
        continue;
      }
      wakeUp = std::min(wakeUp, *present);
    }
    // Rounded up: waking a little late is harmless, waking early would spin.
    const auto timeout = std::chrono::ceil<std::chrono::milliseconds>(wakeUp - now);
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>(timeout.count())) != 0) {
      EventHandler::Take(*this, event);
      TakeEvents();
      return true;
    }
  }
}

bool WindowMachine::SleepUntilNextTick() { return SleepUntil(clock_.NextTickAt(Clock::now())); }

bool WindowMachine::StillWaiting(Poll kind) const {
  return lastPoll_ == kind && !lastPollFound_ && Video().changeCount == changeCountAtLastPoll_;
}

void WindowMachine::NotePoll(Poll kind, bool found) {
  lastPoll_ = kind;
  lastPollFound_ = found;
  changeCountAtLastPoll_ = Video().changeCount;
}

bool WindowMachine::KeyAvailable() {
  EndOnConsoleBreak();
  TakeEvents();
  bool found = !keyboard_.Empty();
  if (!found && StillWaiting(Poll::Input)) {
    SleepUntilNextTick();
    found = !keyboard_.Empty();
  }
  NotePoll(Poll::Input, found);
  EndOnConsoleBreak();
  return found;
}

std::uint8_t WindowMachine::ReadKey() {
  while (!KeyAvailable()) {
  }
  return keyboard_.Take();
}

// The first read of a pause never sleeps, so the pause starts on time; reads that keep
// finding the same count sleep to the next tick.
std::uint32_t WindowMachine::TickCount() {
  TakeEvents();
  std::uint32_t tick = clock_.TickCountAt(Clock::now());
  if (tick == lastTick_ && StillWaiting(Poll::Tick)) {
    SleepUntilNextTick();
    tick = clock_.TickCountAt(Clock::now());
  }
  NotePoll(Poll::Tick, tick != lastTick_);
  lastTick_ = tick;
  return tick;
}

void WindowMachine::MouseService(MouseRegisters& registers) {
  const MouseRegisters asked = registers;
  const bool readsInput = asked.ax == 3 || asked.ax == 5;
  if (readsInput) {
    TakeEvents();
  }
  mouse_.Service(registers);
  if (asked.ax == 5) {
    bool found = registers.bx != 0;
    // Asked again after the sleep, so a click that woke it is answered now.
    if (!found && StillWaiting(Poll::Input) && SleepUntilNextTick()) {
      registers = asked;
      mouse_.Service(registers);
      found = registers.bx != 0;
    }
    NotePoll(Poll::Input, found);
  } else {
    lastPoll_ = Poll::None;
  }
  if (window_) {
    window_->ShowCursor(mouse_.CursorVisible());
  }
}

void WindowMachine::ConsoleWrite(std::string_view text) { WriteToTerminal(text); }

// On the original PC the console read the keyboard itself: while the window is open,
// a line is keys from the keyboard buffer up to Enter, keys typed earlier included.
void WindowMachine::ConsoleReadLine() {
  if (graphicsMode_) {
    while (ReadKey() != key::Enter) {
    }
    return;
  }
  EndOnConsoleBreak();
  ReadTerminalLine();
}

void WindowMachine::Randomize() { random_.Seed(static_cast<std::uint64_t>(LocalTimeOfDay().count())); }

int WindowMachine::Random(int n) { return random_.Below(n); }

double WindowMachine::RandomReal() { return random_.Real(); }

}  // namespace platform
