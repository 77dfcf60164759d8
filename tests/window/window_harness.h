#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// Pieces for driving a real window under a private X server: the server, a program
// started under it, reading the window's pixels, and the player's keys and clicks.
namespace window_test {

using std::chrono::milliseconds;

// Polls `condition` every couple of milliseconds until it holds or `timeout` passes.
bool WaitUntil(const std::function<bool()>& condition, milliseconds timeout);

// A private X server on a display number it picks itself, for as long as this lives.
class XServer {
 public:
  XServer(int width, int height);
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;
  ~XServer();

  [[nodiscard]] const std::string& Display() const { return display_; }
  // Ends the server at once, as a crash or a lost connection would.
  void Kill();

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// Where a program's standard output goes.
enum class StandardOutput {
  Collected,   // a pipe the test reads
  BrokenPipe,  // a pipe whose reader has gone
  Full,        // /dev/full: every write fails
  Closed,      // no standard output at all
};

// A program run with its own environment: standard input is a pipe the test writes to
// or closes, standard output (unless told otherwise) and error are collected.
class Process {
 public:
  // `environment` entries "NAME=value" are set, entries "NAME" are removed.
  Process(const std::string& path, const std::vector<std::string>& environment,
          StandardOutput output = StandardOutput::Collected, const std::vector<std::string>& arguments = {});
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;
  ~Process();

  [[nodiscard]] pid_t Pid() const { return pid_; }
  void WriteInput(const std::string& text);
  void CloseInput();
  void Signal(int signal);
  // The exit code (128 + the signal's number if a signal ended it), or nothing if it
  // is still running after `timeout`.
  std::optional<int> WaitForExit(milliseconds timeout);
  [[nodiscard]] bool Running();
  // What it has written so far.
  const std::string& Output();
  const std::string& Errors();

 private:
  void Collect();

  pid_t pid_ = -1;
  int input_ = -1;
  int output_ = -1;
  int errors_ = -1;
  std::string outputText_;
  std::string errorText_;
  std::optional<int> exitCode_;
};

struct Colour {
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;
  friend bool operator==(const Colour&, const Colour&) = default;
};
void PrintTo(const Colour& colour, std::ostream* out);

// The game's colours as the window shows them.
inline constexpr Colour Black{0, 0, 0};
inline constexpr Colour White{255, 255, 255};
inline constexpr Colour LightRed{255, 85, 85};
inline constexpr Colour LightBlue{85, 85, 255};
inline constexpr Colour DarkGreen{0, 130, 0};
inline constexpr Colour Green{0, 170, 0};

struct Size {
  int width;
  int height;
  friend bool operator==(const Size&, const Size&) = default;
};

// A picture of part of a window.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<Colour> pixels;
  [[nodiscard]] Colour At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
  // Saves it as <build>/screens/<name>.png to be looked at.
  void Save(const std::string& name) const;
};

// A connection to the X server to look at windows as a player's screen shows them.
class XDisplay {
 public:
  using WindowId = unsigned long;

  explicit XDisplay(const std::string& display);
  XDisplay(const XDisplay&) = delete;
  XDisplay& operator=(const XDisplay&) = delete;
  ~XDisplay();

  // The viewable top-level window with this title, once there is one.
  std::optional<WindowId> WaitForWindow(const std::string& title, milliseconds timeout);
  std::optional<Size> WindowSize(WindowId window);
  // Pixels of the window's inside; nothing if the window is gone or the area is not
  // all inside it.
  std::optional<Image> Capture(WindowId window, int x, int y, int width, int height);
  // What the window manager's close button sends.
  void RequestClose(WindowId window);
  // Destroys the window, as another program on the display may.
  void DestroyWindow(WindowId window);
  // Presses and releases the key with this keysym name ("1", "Escape") in the window,
  // sent straight to it; returns once the server has it.
  void SendKey(WindowId window, const std::string& keysym);
  // Presses and releases the key as the keyboard does, through the server's test
  // extension, to whichever window has the focus; returns once the server has it.
  void TypeKey(const std::string& keysym);

 private:
  struct Connection;
  std::unique_ptr<Connection> connection_;
};

// Runs xdotool on the display, e.g. {"key", "--delay", "0", "Escape"}; its exit code.
int Xdotool(const std::string& display, const std::vector<std::string>& arguments);

// The game (the program at `path`) running in its window under a private X server of
// the given size. Ready once the first question is on the screen.
class TobbelSession {
 public:
  TobbelSession(const std::string& path, int desktopWidth, int desktopHeight);
  // Started with these arguments, and these changes to its environment (as Process takes them).
  TobbelSession(const std::string& path, int desktopWidth, int desktopHeight, const std::vector<std::string>& arguments,
                const std::vector<std::string>& environment);

  // The first question is on the screen: its first answer box shows light red.
  [[nodiscard]] bool WaitUntilReady();
  // The last moment the first question was seen not yet shown: it came after.
  [[nodiscard]] std::chrono::steady_clock::time_point NotReadyAt() const { return notReadyAt_; }

  // Where the screen sits in the window as it is now: whole pixels of `scale` window
  // pixels, centred.
  struct Placement {
    int scale;
    int left;
    int top;
  };
  std::optional<Placement> ScreenPlacement();
  // A screen pixel (0-639, 0-479) as the window shows it now.
  std::optional<Colour> ScreenColour(int x, int y);
  // The whole window.
  std::optional<Image> CaptureWindow();
  [[nodiscard]] std::optional<Size> WindowSize();
  // Moves the window to the desktop's corner and resizes it, as a player dragging its
  // edge would.
  void ResizeWindow(int width, int height);

  // Keys as xdotool names them: "Escape", "1", "KP_1", "ctrl+Pause".
  void PressKeys(const std::vector<std::string>& keys);
  // Moves the pointer to a screen pixel and clicks the left button there.
  void ClickScreen(int x, int y);
  void CloseWindow();
  void DestroyWindow();
  // A key sent straight to the window, without starting xdotool: for timing.
  void SendKey(const std::string& keysym) { display_->SendKey(window_, keysym); }
  void TypeKey(const std::string& keysym) { display_->TypeKey(keysym); }
  // Ends the X server under the running game; the session can look at nothing after it.
  void KillServer();

  Process& Game() { return *game_; }
  XServer& Server() { return server_; }
  std::optional<int> WaitForExit(milliseconds timeout = milliseconds(10'000)) { return game_->WaitForExit(timeout); }

 private:
  XServer server_;
  std::unique_ptr<XDisplay> display_;
  std::unique_ptr<Process> game_;
  XDisplay::WindowId window_ = 0;
  std::chrono::steady_clock::time_point notReadyAt_;
};

// Screen pixel at the centre of answer box `row` (1-6) of the question area.
inline constexpr int AnswerBoxX = 128;
inline int AnswerBoxY(int row) { return 24 * row + 158; }

}  // namespace window_test
