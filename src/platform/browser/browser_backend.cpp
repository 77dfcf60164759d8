#include "platform/browser/browser_backend.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "platform/browser/page_imports.h"
#include "platform/browser/page_keys.h"
#include "platform/browser/page_lines.h"
#include "platform/browser/page_protocol.h"
#include "platform/browser/page_voice.h"
#include "platform/console_break.h"
#include "platform/machine.h"
#include "platform/mouse_driver.h"

namespace platform {

namespace {

using PageEvent = page_event::Kind;
static_assert(page_event::button::Left == MouseDriver::Left && page_event::button::Right == MouseDriver::Right);

// The page is not told its display's rate; every display shows at least this many frames a second.
constexpr int AssumedRefreshRate = 60;

void TakeKey(std::string_view code, std::string_view text, unsigned modifiers, Devices& devices) {
  const KeyMeaning meaning = MeaningOf(PageKeyPress(code, modifiers), KeyWorld::Page);
  if (PutCode(meaning, devices.keyboard)) {
    return;
  }
  switch (meaning.kind) {
    case KeyMeaning::Kind::Text: devices.Type(text); break;
    case KeyMeaning::Kind::ToggleFullScreen: PageToggleFullScreen(); break;
    case KeyMeaning::Kind::ConsoleBreak: RequestConsoleBreak(); break;
    default: break;
  }
}

}  // namespace

BrowserBackend::BrowserBackend() { PageListen(); }

BrowserBackend::~BrowserBackend() { PageStopListening(); }

bool BrowserBackend::OpenDisplay() { return PageOpenDisplay() != 0; }

bool BrowserBackend::ShowScreen() {
  PageShowScreen(1);
  return true;
}

void BrowserBackend::CloseScreen() { PageShowScreen(0); }

bool BrowserBackend::TakeEvent(Devices& devices) {
  std::array<int, page_event::Numbers> numbers{};
  std::array<char, page_event::CodeBytes> code{};
  std::array<char, page_event::TextBytes> text{};
  PageTakeEvent(numbers.data(), code.data(), text.data());
  const int pictureX = numbers[page_event::field::X];
  const int pictureY = numbers[page_event::field::Y];
  const int button = numbers[page_event::field::Button];
  const int modifiers = numbers[page_event::field::Modifiers];
  const int touch = numbers[page_event::field::Touch];
  const int x = scaler_.ScreenX(pictureX);
  const int y = scaler_.ScreenY(pictureY);
  switch (static_cast<PageEvent>(numbers[page_event::field::Kind])) {
    case PageEvent::None: return false;
    case PageEvent::Key: TakeKey(code.data(), text.data(), static_cast<unsigned>(modifiers), devices); break;
    case PageEvent::PointerMove:
      if (touch != 0) {
        devices.TouchMove(x, y);
      } else {
        devices.mouse.MoveTo(x, y);
      }
      break;
    case PageEvent::PointerDown:
      if (touch != 0) {
        devices.TouchDown(x, y);
      } else {
        devices.mouse.MoveTo(x, y);
        devices.mouse.Press(button);
      }
      break;
    case PageEvent::PointerUp:
      if (touch != 0) {
        devices.TouchUp(x, y);
      } else {
        devices.mouse.MoveTo(x, y);
        devices.mouse.Release(button);
      }
      break;
    case PageEvent::Resize: Resize(pictureX, pictureY, devices); break;
    case PageEvent::ToggleReadingAloud: devices.ToggleReadingAloud(); break;
  }
  return true;
}

// The canvas has as many pixels as its place on the page has device pixels, so that the
// browser shows it pixel for pixel: the screen in whole pixels where they fill it, in its
// shape with edges one device pixel soft where they would leave much of it black.
void BrowserBackend::Resize(int width, int height, Devices& devices) {
  PageResizeCanvas(width, height);
  width_ = width;
  scaler_.Place(width, height, ScreenFit::WholePixelsOrAspect);
  picture_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), OpaqueBlack);
  wholePicture_ = true;
  devices.NeedRedraw();
}

bool BrowserBackend::TakeInput(Devices& devices) {
  bool arrived = false;
  while (TakeEvent(devices)) {
    arrived = true;
  }
  return arrived;
}

bool BrowserBackend::Sleep(std::optional<Clock::time_point> deadline, Devices& devices) {
  double milliseconds = -1;
  if (deadline) {
    // Rounded up: waking a little late is harmless, waking early would spin.
    milliseconds = std::max(0.0, std::ceil(std::chrono::duration<double, std::milli>(*deadline - Now()).count()));
  }
  const bool woken = PageWait(milliseconds) != 0;
  TakeInput(devices);
  return woken;
}

Backend::Clock::duration BrowserBackend::RefreshInterval() {
  return std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(1)) / AssumedRefreshRate;
}

void BrowserBackend::Present(const VideoMemory& video, const ScreenBox& changed) {
  std::array<std::uint32_t, 16> colours = PresentedPalette(video);
  for (std::uint32_t& colour : colours) {
    // 0xAARRGGBB to the canvas's bytes in memory: red first.
    colour = (colour & 0xFF00FF00U) | ((colour >> 16) & 0xFFU) | ((colour & 0xFFU) << 16);
  }
  const ScreenBox drawn = scaler_.Draw(video, changed, colours, picture_.data(), width_);
  if (std::exchange(wholePicture_, false)) {
    PagePresent(picture_.data(), 0, 0, width_, static_cast<int>(picture_.size()) / width_);
  } else if (!drawn.Empty()) {
    PagePresent(picture_.data(), drawn.left, drawn.top, drawn.Width(), drawn.Height());
  }
}

std::chrono::microseconds BrowserBackend::TimeOfDay() {
  return std::chrono::microseconds(static_cast<std::int64_t>(PageTimeOfDay()));
}

void BrowserBackend::ShowCursor(bool visible) { PageShowCursor(visible ? 1 : 0); }

void BrowserBackend::PresentText(const std::vector<std::string>& lines, bool lineAwaited) {
  const std::string text = PageLines(lines);
  PageShowText(text.data(), static_cast<int>(text.size()), lineAwaited ? 1 : 0);
}

Backend::Failure BrowserBackend::WriteConsole(std::string_view text) {
  PageConsoleText(text.data(), static_cast<int>(text.size()));
  return std::nullopt;
}

Backend::Failure BrowserBackend::ReadConsoleLine() { return std::nullopt; }

void BrowserBackend::Report(std::string_view line) { PageReport(line.data(), static_cast<int>(line.size())); }

std::unique_ptr<speech::Voice> BrowserBackend::OpenVoice() { return std::make_unique<PageVoice>(); }

void ReportProgramEnd(int exitCode) { PageProgramEnd(exitCode); }

// Without exceptions the program cannot leave its calls: it stops in them, as a PC stops
// at its end, and the page makes a new program for a new game.
void EndProgram(int exitCode) { PageEndHere(exitCode); }

bool PageAsksToReadAloud() { return PageReadsAloudAtStart() != 0; }

}  // namespace platform
