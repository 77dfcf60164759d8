#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/devices.h"
#include "platform/random_generator.h"
#include "platform/tick_clock.h"
#include "platform/video_memory.h"
#include "speech/voice.h"

namespace platform {

// What differs between the worlds the PC can stand in (a desktop window, a scripted
// test, a browser page): everything else about the PC is the same in all of them.
//
// What a backend keeps to, whatever its world:
// - Its only door into the PC is what it is handed. Input goes into the `Devices` given
//   to TakeInput and Sleep: keys (code page 437 codes, 0 and a scan code for a key
//   without a character, or typed text in UTF-8 through Devices::Type), the mouse in
//   screen pixels 0-639 x 0-479 whatever its picture's size, the program's end, reading
//   aloud switched, and a whole redraw asked for when its picture lost what it showed.
//   The video memory it is handed in Present it only reads. It keeps no pointer to the PC.
//   The one exception is a console break, which may arrive in a signal handler: it goes
//   to RequestConsoleBreak (console_break.h), and a backend that sleeps registers a
//   wake-up there with WakeOnConsoleBreak.
// - The PC calls it from one thread, the program's. Only Sleep (and reading a console
//   line) waits; everything else returns at once. Sleep blocks, never spins, until its
//   deadline, input or a wake-up: the PC decides how long a wait may last.
// - Presenting is the PC's to time (at most once a RefreshInterval): a backend shows the
//   changed box it is given, through the palette as it is then, keeps what it showed
//   before, and never changes the screen's part of its picture between presents; what
//   lies around the screen (a window's margins) is its own.
// - The console is the world's own text terminal, what the PC uses with graphics off;
//   its calls tell a failure by what they return and never end the program themselves.
// - OpenVoice may give nothing when its world cannot speak, having said why by Report;
//   a voice it gives says its lines beside the program, never making it wait, and goes
//   before the backend does.
class Backend {
 public:
  using Clock = std::chrono::steady_clock;

  Backend() = default;
  Backend(const Backend&) = delete;
  Backend& operator=(const Backend&) = delete;
  virtual ~Backend() = default;

  // Whether there is a mouse for the driver to report.
  [[nodiscard]] virtual bool HasMouse() const = 0;

  // The display: whether it can show 640x480 in 16 colours (opening it if need be),
  // showing the screen once the graphics mode is on (false if that fails after all),
  // and going back to the text console.
  virtual bool OpenDisplay() = 0;
  virtual bool ShowScreen() = 0;
  virtual void CloseScreen() = 0;

  // Puts the input that has arrived into the devices, without waiting; true when there
  // was any.
  virtual bool TakeInput(Devices& devices) = 0;
  // Waits until `deadline` or until input arrives, whichever comes first; with no
  // deadline, until input arrives. The input is put into the devices. True when input
  // (or a wake-up) ended the wait.
  virtual bool Sleep(std::optional<Clock::time_point> deadline, Devices& devices) = 0;

  // The real world's clocks, unless a world keeps time of its own.
  [[nodiscard]] virtual Clock::time_point Now() { return Clock::now(); }
  // Local time since midnight, now: the timer tick count starts from it.
  [[nodiscard]] virtual std::chrono::microseconds TimeOfDay() { return LocalTimeOfDay(); }
  // What the run time seeds its random generator from.
  [[nodiscard]] virtual std::uint64_t RandomSeed() { return static_cast<std::uint64_t>(TimeOfDay().count()); }
  // The run time's random numbers, each drawn from `generator` unless the world deals it
  // itself (a test, the chances it chose).
  [[nodiscard]] virtual int RandomInteger(RandomGenerator& generator, int n) { return generator.Integer(n); }
  [[nodiscard]] virtual double RandomReal(RandomGenerator& generator) { return generator.Real(); }

  // The shortest time between two presents: one display refresh.
  [[nodiscard]] virtual Clock::duration RefreshInterval() = 0;
  // Shows the screen anew where `changed` says, through the palette as it is now.
  virtual void Present(const VideoMemory& video, const ScreenBox& changed) = 0;
  virtual void ShowCursor(bool visible) = 0;
  // The screen's text as the player is to read it when the program begins to wait (its
  // lines top to bottom, in UTF-8), and whether the program awaits a line then (where a
  // touch is Enter), for a world that offers the text beside the picture: a page's
  // screen reader. Told again only when it changed. A world without such a place has
  // nothing to do with it.
  virtual void PresentText(const std::vector<std::string>& /*lines*/, bool /*lineAwaited*/) {}

  // The text console when graphics is off: writing text, and waiting for a line ending
  // at Enter or for the end of input. Each gives nothing when it worked, and why not
  // when it failed.
  using Failure = std::optional<std::string>;
  virtual Failure WriteConsole(std::string_view text) = 0;
  virtual Failure ReadConsoleLine() = 0;
  // One line about how the program ends, for whoever looks after it (the terminal's
  // error output).
  virtual void Report(std::string_view line) = 0;

  // The voice that reads the screen aloud, asked for once, when reading aloud is first
  // switched on with the screen shown. A voice that turns out unable to speak, or none,
  // has reported why in one line.
  virtual std::unique_ptr<speech::Voice> OpenVoice() = 0;
};

}  // namespace platform
