#include "platform/window/window_backend.h"

#include <SDL.h>
#include <poll.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "platform/console_break.h"
#include "platform/scaler/screen_scaler.h"
#include "platform/window/full_screen.h"
#include "platform/window/sdl_key_codes.h"
#include "platform/window/terminal_console.h"
#include "platform/window/terminal_signals.h"
#include "platform/window/voice/desktop_voice.h"
#include "platform/window/window_picture.h"
#include "platform/window/window_placement.h"
#include "platform/window/x11_display.h"
#include "platform/window/x11_window_manager.h"

namespace platform {

namespace {

constexpr int UnknownRefreshRate = 60;

// Set once the window library has started, and never cleared: it is never shut down.
// Until then a sleeping wait is woken by the break's pipe, and the library's own start
// must not be disturbed from another thread.
std::atomic<bool> windowLibraryStarted = false;

// Called from whichever thread requests a break: the signals' own thread too.
void PushWakeEvent() {
  if (windowLibraryStarted.load(std::memory_order_acquire)) {
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    SDL_PushEvent(&event);
  }
}

// The display's pixels in one of the desktop's units: more than one on a scaled Wayland
// desktop.
double PixelsPerUnit(SDL_Window* window) {
  int units = 0;
  int pixels = 0;
  int unused = 0;
  SDL_GetWindowSize(window, &units, &unused);
  SDL_GetWindowSizeInPixels(window, &pixels, &unused);
  return units > 0 && pixels > 0 ? static_cast<double>(pixels) / units : 1.0;
}

// Where the window opens, and the smallest it may be made (the whole screen in the
// display's own pixels). A hidden window of the same kind, gone again before the game's
// is made, tells the frame and the pixel density: moving a window that is not shown yet
// would make the window library wait for a move that the window manager never makes.
struct Opening {
  WindowPlace place;
  SDL_Point smallest;
  SDL_Rect usable;
  double pixelsPerUnit;
  // Whether the window manager told the frame, or it was guessed.
  bool frameTold;
};

Opening FindOpening(Uint32 flags, bool onX11) {
  const std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> probe(
      SDL_CreateWindow("Tobbel", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, ScreenWidth, ScreenHeight, flags),
      SDL_DestroyWindow);
  std::optional<FrameBorders> frame;
  double pixelsPerUnit = 1.0;
  int display = 0;
  if (probe) {
    if (onX11) {
      frame = X11FrameBorders(probe.get());
    }
    pixelsPerUnit = PixelsPerUnit(probe.get());
    display = std::max(SDL_GetWindowDisplayIndex(probe.get()), 0);
  }
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0) {
    SDL_GetDisplayBounds(display, &usable);
  }
  return {PlaceWindow(usable, frame.value_or(UnknownFrame), pixelsPerUnit), SmallestWindow(pixelsPerUnit), usable,
          pixelsPerUnit, frame.has_value()};
}

// A window opened by a guess at its frame goes where it would have opened had the window
// manager told the frame before, now that it tells it.
void PlaceByTheShownFrame(SDL_Window* window, const Opening& opening) {
  const std::optional<FrameBorders> frame = X11ShownFrameBorders(window);
  if (!frame) {
    return;
  }
  const WindowPlace place = PlaceWindow(opening.usable, *frame, opening.pixelsPerUnit);
  if (place.size.x != opening.place.size.x || place.size.y != opening.place.size.y) {
    SDL_SetWindowSize(window, place.size.x, place.size.y);
  }
  if (place.frame.x != opening.place.frame.x || place.frame.y != opening.place.frame.y) {
    // A shown window's position is its inside's, which the window library finds from the
    // frame it is told of among the events.
    SDL_PumpEvents();
    SDL_SetWindowPosition(window, place.frame.x + frame->left, place.frame.y + frame->top);
  }
}

// The window around the screen in black; the screen's own place is drawn over anyway.
void PaintMargins(const WindowPicture::Canvas& canvas, const ScreenScaler::Placement& screen, std::uint32_t black) {
  const int left = std::clamp(screen.left, 0, canvas.width);
  const int right = std::clamp(screen.left + screen.width, left, canvas.width);
  for (int y = 0; y < canvas.height; ++y) {
    std::uint32_t* row = canvas.pixels + static_cast<std::ptrdiff_t>(y) * canvas.pitch;
    if (y < screen.top || y >= screen.top + screen.height) {
      std::fill_n(row, canvas.width, black);
    } else {
      std::fill(row, row + left, black);
      std::fill(row + right, row + canvas.width, black);
    }
  }
}

// A termination or hang-up ends the game wherever it is, as closing the window does; an
// interrupt waits for the next keyboard read, as a console break does.
void TakeSignalledEnd(Devices& devices) {
  if (EndAskedBySignal()) {
    devices.End(ConsoleBreakExitCode);
  }
}

void SetIcon(SDL_Window* window, const WindowOptions& options) {
  const int pixels = options.iconSize * options.iconSize;
  if (options.icon.empty() || options.icon.size() != static_cast<std::size_t>(pixels)) {
    return;
  }
  // The surface only borrows the pixels, and the window library copies them.
  SDL_Surface* icon =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(options.icon.data()), options.iconSize,
                                         options.iconSize, 32, options.iconSize * 4, SDL_PIXELFORMAT_ARGB8888);
  if (icon != nullptr) {
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
  }
}

}  // namespace

struct WindowBackend::Window {
  struct Destroy {
    void operator()(SDL_Window* sdlWindow) const { SDL_DestroyWindow(sdlWindow); }
  };
  std::unique_ptr<SDL_Window, Destroy> window;
  // Before the window goes, its picture goes.
  std::unique_ptr<WindowPicture> picture;
  std::unique_ptr<FullScreen> fullScreen;
  Clock::duration refreshInterval{};
  ScreenFit fit = ScreenFit::WholePixelsOrAspect;
  ScreenScaler scaler;
  // The window's size in pixels and the fit the screen was placed for last, and the
  // window's size in the coordinates its events come in, which differ on a scaled desktop.
  SDL_Point pixels{0, 0};
  ScreenFit placedFit = ScreenFit::WholePixelsOrAspect;
  SDL_Point points{1, 1};
  // A key-down that gave a code makes the text event that follows it redundant; any other
  // key types what its text event says.
  bool dropNextText = false;
  // Where the window opened when its frame had to be guessed, to be mended once shown.
  std::optional<Opening> guessedOpening;

  void Take(const SDL_Event& event, Devices& devices);
  void TakeKeyDown(const SDL_Keysym& key, Devices& devices);
  void MovePointer(int x, int y, Devices& devices) const {
    devices.mouse.MoveTo(scaler.ScreenX(x * pixels.x / points.x), scaler.ScreenY(y * pixels.y / points.y));
  }
  // Places the screen anew when the window's size or the fit changed; true then, when the
  // whole window is to be drawn.
  bool Place(const WindowPicture::Canvas& canvas);
  // To the other of the two from what shows now; the player's choice then holds.
  void CycleFit(Devices& devices) {
    const ScreenFit shown = fit == ScreenFit::WholePixelsOrAspect ? scaler.Shown() : fit;
    fit = shown == ScreenFit::WholePixels ? ScreenFit::Aspect : ScreenFit::WholePixels;
    devices.NeedRedraw();
  }
};

void WindowBackend::Window::Take(const SDL_Event& event, Devices& devices) {
  switch (event.type) {
    case SDL_QUIT: devices.End(0); break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        // Closing the window ends the game at once, as Escape does.
        case SDL_WINDOWEVENT_CLOSE: devices.End(0); break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: devices.NeedRedraw(); break;
        default: break;
      }
      break;
    case SDL_KEYDOWN: TakeKeyDown(event.key.keysym, devices); break;
    case SDL_TEXTINPUT:
      if (!std::exchange(dropNextText, false)) {
        devices.Type(event.text.text);
      }
      break;
    case SDL_MOUSEMOTION: MovePointer(event.motion.x, event.motion.y, devices); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int button = event.button.button == SDL_BUTTON_LEFT    ? MouseDriver::Left
                         : event.button.button == SDL_BUTTON_RIGHT ? MouseDriver::Right
                                                                   : -1;
      if (button >= 0) {
        MovePointer(event.button.x, event.button.y, devices);
        if (event.button.state == SDL_PRESSED) {
          devices.mouse.Press(button);
        } else {
          devices.mouse.Release(button);
        }
      }
      break;
    }
    default:
      if (const char* report = WindowDestroyedByAnother(event, window.get())) {
        devices.End(DisplayLostExitCode, report);
      }
      break;
  }
}

bool WindowBackend::Window::Place(const WindowPicture::Canvas& canvas) {
  SDL_GetWindowSize(window.get(), &points.x, &points.y);
  if (canvas.width == pixels.x && canvas.height == pixels.y && fit == placedFit) {
    return false;
  }
  pixels = {canvas.width, canvas.height};
  placedFit = fit;
  scaler.Place(pixels.x, pixels.y, fit);
  return true;
}

void WindowBackend::Window::TakeKeyDown(const SDL_Keysym& key, Devices& devices) {
  const KeyMeaning meaning = MeaningOf(WindowKeyPress(key), KeyWorld::Desktop);
  dropNextText = PutCode(meaning, devices.keyboard);
  switch (meaning.kind) {
    case KeyMeaning::Kind::ToggleFullScreen: fullScreen->Toggle(); break;
    case KeyMeaning::Kind::CycleScreenFit: CycleFit(devices); break;
    case KeyMeaning::Kind::ToggleReadingAloud: devices.ToggleReadingAloud(); break;
    case KeyMeaning::Kind::ConsoleBreak: RequestConsoleBreak(); break;
    default: break;
  }
}

WindowBackend::WindowBackend(WindowOptions options) : options_(std::move(options)) {
  HoldClosedTerminalDescriptors();
  WatchTerminalSignals();
  WakeOnConsoleBreak(PushWakeEvent);
}

// The window goes, the video stays up: shutting SDL down can fail under load, and the
// process is about to end anyway.
WindowBackend::~WindowBackend() { WakeOnConsoleBreak(nullptr); }

bool WindowBackend::OpenDisplay() {
  if (window_) {
    return true;
  }
  // Without these the video would start on an invisible off-screen driver when there is
  // no display, and the terminal's signals would arrive as a window close. Wayland is
  // tried only where a compositor is named: its probe complains on the terminal otherwise.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, std::getenv("WAYLAND_DISPLAY") != nullptr ? "x11,wayland" : "x11");
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // A click that gives the window the focus answers too. The window library drops a click
  // that comes within moments of taking the focus, and it takes a focus change up only at
  // its next event, which for a waiting game may be that very click.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // Before the library connects: the display may fail while it starts.
  EndWhenTheX11DisplayFails();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    Report(std::string("cannot open a window: ") + SDL_GetError());
    return false;
  }
  windowLibraryStarted.store(true, std::memory_order_release);
  const bool onX11 = std::string_view(SDL_GetCurrentVideoDriver()) == "x11";
  if (onX11) {
    // The X server's own shared-memory images: a present then sends only what changed.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    WatchForTheWindowsDestruction();
  }
  SDL_DisplayMode desktop{};
  if (SDL_GetDesktopDisplayMode(0, &desktop) != 0 || desktop.w < ScreenWidth || desktop.h < ScreenHeight) {
    Report("cannot open a window: the desktop is smaller than 640x480");
    return false;
  }
  const Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  const Opening opening = FindOpening(flags, onX11);
  // On X the position named is the frame's, as the window managers place it.
  auto window = std::make_unique<Window>();
  window->window.reset(SDL_CreateWindow("Tobbel", opening.place.frame.x, opening.place.frame.y, opening.place.size.x,
                                        opening.place.size.y, flags));
  if (!window->window) {
    Report(std::string("cannot open a window: ") + SDL_GetError());
    return false;
  }
  SDL_Window* sdlWindow = window->window.get();
  SDL_SetWindowMinimumSize(sdlWindow, opening.smallest.x, opening.smallest.y);
  window->picture = std::make_unique<WindowPicture>(sdlWindow);
  window->fullScreen = std::make_unique<FullScreen>(sdlWindow, !onX11 || X11WindowManagerRuns(sdlWindow));
  SetIcon(sdlWindow, options_);
  window->fit = options_.fit;
  window->placedFit = options_.fit;
  if (onX11 && !opening.frameTold) {
    window->guessedOpening = opening;
  }
  window_ = std::move(window);
  return true;
}

bool WindowBackend::ShowScreen() {
  SDL_Window* window = window_->window.get();
  SDL_DisplayMode mode{};
  const int refreshRate =
      SDL_GetCurrentDisplayMode(std::max(SDL_GetWindowDisplayIndex(window), 0), &mode) == 0 && mode.refresh_rate > 0
          ? mode.refresh_rate
          : UnknownRefreshRate;
  window_->refreshInterval = std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(1)) / refreshRate;
  SDL_ShowWindow(window);
  if (std::string_view(SDL_GetCurrentVideoDriver()) == "wayland") {
    // Showing it gives a Wayland window the title bar's own smallest size, which a
    // player could shrink it to: the whole screen is asked for again before the first frame.
    int smallestWidth = 0;
    int smallestHeight = 0;
    SDL_GetWindowMinimumSize(window, &smallestWidth, &smallestHeight);
    SDL_SetWindowMinimumSize(window, smallestWidth, smallestHeight);
  }
  if (window_->guessedOpening) {
    PlaceByTheShownFrame(window, *std::exchange(window_->guessedOpening, std::nullopt));
  }
  SDL_RaiseWindow(window);
  SDL_StartTextInput();
  return true;
}

void WindowBackend::CloseScreen() { window_.reset(); }

bool WindowBackend::TakeInput(Devices& devices) {
  TakeSignalledEnd(devices);
  bool arrived = false;
  SDL_Event event;
  while (window_ && SDL_PollEvent(&event) != 0) {
    window_->Take(event, devices);
    arrived = true;
  }
  return arrived;
}

bool WindowBackend::Sleep(std::optional<Clock::time_point> deadline, Devices& devices) {
  int timeout = -1;
  if (deadline) {
    // Rounded up: waking a little late is harmless, waking early would spin.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - Now()).count();
    timeout = static_cast<int>(std::clamp<std::int64_t>(left, 0, std::numeric_limits<int>::max()));
  }
  if (!window_) {
    // Nothing but a break can come: wait for one.
    pollfd breakSignal{TerminalBreakDescriptor(), POLLIN, 0};
    const bool woken = poll(&breakSignal, 1, timeout) > 0;
    TakeSignalledEnd(devices);
    return woken;
  }
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, timeout) == 0) {
    return false;
  }
  window_->Take(event, devices);
  TakeInput(devices);
  return true;
}

Backend::Clock::duration WindowBackend::RefreshInterval() {
  return window_ ? window_->refreshInterval : Clock::duration{};
}

void WindowBackend::Present(const VideoMemory& video, const ScreenBox& changed) {
  const std::optional<WindowPicture::Canvas> canvas = window_ ? window_->picture->Open() : std::nullopt;
  if (!canvas) {
    return;
  }
  const bool wholeWindow = window_->Place(*canvas) || changed == WholeScreen;
  if (wholeWindow) {
    PaintMargins(*canvas, window_->scaler.Where(), SDL_MapRGB(canvas->format, 0, 0, 0));
  }
  std::array<std::uint32_t, 16> colours = PresentedPalette(video);
  for (std::uint32_t& colour : colours) {
    colour = SDL_MapRGB(canvas->format, static_cast<Uint8>(colour >> 16), static_cast<Uint8>(colour >> 8),
                        static_cast<Uint8>(colour));
  }
  const ScreenBox drawn =
      window_->scaler.Draw(video, wholeWindow ? WholeScreen : changed, colours, canvas->pixels, canvas->pitch);
  const SDL_Rect rectangle{drawn.left, drawn.top, drawn.Width(), drawn.Height()};
  window_->picture->Show(wholeWindow ? nullptr : &rectangle);
}

void WindowBackend::ShowCursor(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

Backend::Failure WindowBackend::WriteConsole(std::string_view text) { return WriteToTerminal(text); }

Backend::Failure WindowBackend::ReadConsoleLine() { return ReadTerminalLine(); }

void WindowBackend::Report(std::string_view line) { ReportToTerminal(line); }

std::unique_ptr<speech::Voice> WindowBackend::OpenVoice() {
  // The sound devices the audio finds are no input: they must not wake a waiting game.
  SDL_EventState(SDL_AUDIODEVICEADDED, SDL_IGNORE);
  SDL_EventState(SDL_AUDIODEVICEREMOVED, SDL_IGNORE);
  return OpenDesktopVoice(ReportToTerminal);
}

}  // namespace platform
