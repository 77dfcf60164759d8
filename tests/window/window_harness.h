#pragma once

#include <sys/types.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "support/game_facts.h"

// Pieces for driving a real window under a private X server: the server, a program
// started under it, reading the window's pixels, and the player's keys and clicks.
namespace window_test {

using std::chrono::milliseconds;

// Polls `condition` every couple of milliseconds until it holds or `timeout` passes.
bool WaitUntil(const std::function<bool()>& condition, milliseconds timeout);

// Waits until `shown` holds and gives the last moment it did not: what it waits for
// came after that.
std::optional<std::chrono::steady_clock::time_point> ShownAfter(const std::function<bool()>& shown,
                                                                milliseconds timeout);

double Milliseconds(std::chrono::steady_clock::duration duration);

// A path in the temporary folder for this process's `name`, a file or a folder of it.
std::filesystem::path Scratch(const std::string& name);

// The seed of a random run: TOBBEL_SOAK_SEED=<seed> plays a run again, else a new one.
// Printed as "<run> seed <seed>" and flushed at once, so that a run a sanitizer ends
// still names its seed.
unsigned SoakSeed(const std::string& run);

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

// Whether it is one of the three backgrounds the game picks from.
bool IsBackgroundColour(const std::optional<Colour>& colour);

struct Size {
  int width;
  int height;
  friend bool operator==(const Size&, const Size&) = default;
};
void PrintTo(const Size& size, std::ostream* out);

// A part of the screen: its top-left corner and its size.
struct Area {
  int x;
  int y;
  int width;
  int height;
  [[nodiscard]] bool Contains(const Area& other) const {
    return other.x >= x && other.y >= y && other.x + other.width <= x + width && other.y + other.height <= y + height;
  }
  friend bool operator==(const Area&, const Area&) = default;
};
void PrintTo(const Area& area, std::ostream* out);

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

  [[nodiscard]] WindowId Root() const;
  // The viewable window with this title, once there is one: a top-level window, or a
  // window manager's frame's child.
  std::optional<WindowId> WaitForWindow(const std::string& title, milliseconds timeout);
  std::optional<Size> WindowSize(WindowId window);
  // Where the window's inside is on the screen.
  std::optional<Area> WindowArea(WindowId window);
  // A property of 32-bit values (CARDINAL, WINDOW, ...), as many as it has.
  std::vector<long> Property(WindowId window, const std::string& name);
  // The smallest size the window asks its window manager to allow, if it asks.
  std::optional<Size> MinimumSize(WindowId window);
  // Pixels of the window's inside; nothing if the window is gone or the area is not
  // all inside it.
  std::optional<Image> Capture(WindowId window, int x, int y, int width, int height);
  // All of the window's inside, and one pixel of it.
  std::optional<Image> CaptureWindow(WindowId window);
  std::optional<Colour> PixelColour(WindowId window, int x, int y);
  // Whether a window manager tells a window that is not yet shown the frame it will
  // get, as it does once it has finished starting.
  bool AnswersFrameRequests(milliseconds timeout);
  // Whether a window manager puts a frame around a window that is shown, and says so.
  bool FramesShownWindows(milliseconds timeout);
  // What the window manager's close button sends.
  void RequestClose(WindowId window);
  // Asks the window manager to give a maximised window back its own size.
  void Unmaximize(WindowId window);
  // Destroys the window, as another program on the display may.
  void DestroyWindow(WindowId window);
  // Presses and releases the key as the keyboard does, through the server's test
  // extension, to whichever window has the focus; returns once the server has it.
  void TypeKey(const std::string& keysym);
  // Whether the pointer shows a cursor where it is now, or one the window under it hid.
  bool PointerShown();

 private:
  struct Connection;
  std::unique_ptr<Connection> connection_;
};

// Runs xdotool on the display, e.g. {"key", "--delay", "0", "Escape"}; its exit code.
int Xdotool(const std::string& display, const std::vector<std::string>& arguments);

// Presses the keys in turn, as xdotool names them ("Escape", "1", "KP_1", "ctrl+Pause"),
// to whichever window has the focus.
void PressKeys(const std::string& display, const std::vector<std::string>& keys);

// Presses the left button at (x, y), moves by (dx, dy) and lets go, in two steps with
// pauses as a hand moves: a window manager or compositor takes each step in its turn.
void DragMouse(const std::string& display, int x, int y, int dx, int dy);

// Gives the X server's keyboard another layout ("be", "fr"): what its keys type then, as
// the layout's own machines would.
bool LoadKeyboardLayout(const std::string& display, const std::string& layout);

// A window manager from the desktop's packages.
enum class WindowManager {
  Absent,   // a bare X server
  Openbox,  // frames and decorations only
  IceWm,    // with a taskbar along the bottom
  Mutter,   // GNOME's, compositing
  KWin,     // KDE's, compositing, with the Breeze frame: a title bar and no edges
};

class SessionBus;

// A window manager running on the X server for as long as this lives, with a home (and
// for a desktop's own manager, a session bus) of its own; ready once it has taken the
// screen (and its taskbar has left the usable area) and frames windows.
class WindowManagerProcess {
 public:
  WindowManagerProcess(WindowManager manager, const std::string& display);
  WindowManagerProcess(const WindowManagerProcess&) = delete;
  WindowManagerProcess& operator=(const WindowManagerProcess&) = delete;
  ~WindowManagerProcess();

 private:
  std::string home_;
  std::unique_ptr<SessionBus> session_;
  std::unique_ptr<Process> process_;
};

// How a game is started.
struct SessionSetup {
  WindowManager manager = WindowManager::Absent;
  std::vector<std::string> arguments;
  // Changes to the game's environment, as Process takes them.
  std::vector<std::string> environment;
};

// The game (the program at `path`) running in its window under a private X server of
// the given size. Ready once the first question is on the screen.
class TobbelSession {
 public:
  TobbelSession(const std::string& path, int desktopWidth, int desktopHeight, const SessionSetup& setup = {});

  // The first question is on the screen: its first answer box shows light red.
  [[nodiscard]] bool WaitUntilReady();
  // The last moment the first question was seen not yet shown: it came after.
  [[nodiscard]] std::chrono::steady_clock::time_point NotReadyAt() const { return notReadyAt_; }

  // Where the screen sits in the window as it is now, centred: in whole pixels of
  // `scale` window pixels where they fill nine tenths of the window's limiting side,
  // filling the window in its shape where they would not; after --fit or F10 as chosen;
  // in a window smaller than the screen, shrunk in its shape.
  struct Placement {
    int scale;
    int left;
    int top;
    int width;
    int height;
    // The window pixel in the middle of a screen pixel.
    [[nodiscard]] int WindowX(int x) const { return left + (2 * x + 1) * width / 1280; }
    [[nodiscard]] int WindowY(int y) const { return top + (2 * y + 1) * height / 960; }
  };
  std::optional<Placement> ScreenPlacement();
  // Presses F10, which switches from whole pixels to filling the window or back.
  void SwitchFit();
  // A screen pixel (0-639, 0-479) as the window shows it now.
  std::optional<Colour> ScreenColour(int x, int y);
  // The whole window.
  std::optional<Image> CaptureWindow() { return display_->CaptureWindow(window_); }
  [[nodiscard]] std::optional<Size> WindowSize();
  [[nodiscard]] std::optional<Area> WindowArea() { return display_->WindowArea(window_); }
  XDisplay& Desktop() { return *display_; }
  [[nodiscard]] XDisplay::WindowId Window() const { return window_; }
  // Moves the window to the desktop's corner and resizes it, as a player dragging its
  // edge would.
  void ResizeWindow(int width, int height);
  // The window made 640x480 and what it shows then, once redrawn: the screen itself.
  std::optional<Image> CaptureScreenAtScale1();

  // Keys as xdotool names them: "Escape", "1", "KP_1", "ctrl+Pause".
  void PressKeys(const std::vector<std::string>& keys) { window_test::PressKeys(server_.Display(), keys); }
  // Moves the pointer to a screen pixel and clicks the left button there.
  void ClickScreen(int x, int y);
  // Moves the pointer to a screen pixel; whether the game shows it there, as it does
  // while it waits for an answer.
  void PointAtScreen(int x, int y);
  bool PointerShown() { return display_->PointerShown(); }
  void CloseWindow();
  void DestroyWindow();
  void TypeKey(const std::string& keysym) { display_->TypeKey(keysym); }
  // Ends the X server under the running game; the session can look at nothing after it.
  void KillServer();

  Process& Game() { return *game_; }
  XServer& Server() { return server_; }
  std::optional<int> WaitForExit(milliseconds timeout = milliseconds(10'000)) { return game_->WaitForExit(timeout); }

 private:
  // Moves the pointer to a screen pixel, then runs the xdotool commands `then` there.
  void MovePointer(int x, int y, const std::vector<std::string>& then);

  XServer server_;
  std::unique_ptr<XDisplay> display_;
  std::unique_ptr<WindowManagerProcess> manager_;
  std::unique_ptr<Process> game_;
  XDisplay::WindowId window_ = 0;
  std::chrono::steady_clock::time_point notReadyAt_;
  // Filling the window in its shape, as chosen; nothing: as its size says.
  std::optional<bool> fitted_;
};

// Whether the window shows `screen` (a 640x480 picture of it) where `placement` puts it,
// black around it: a window pixel inside one screen pixel in that pixel's colour, one on
// an edge between the colours of the screen pixels it covers.
bool ShowsScreen(const Image& window, const TobbelSession::Placement& placement, const Image& screen);

// Waits until the window is this size, or has this area on the desktop, and shows
// `screen` as the session places it; saves what it last showed as `name`.
bool ShowsScreenAt(TobbelSession& session, const Size& size, const Image& screen, const std::string& name);
bool ShowsScreenAt(TobbelSession& session, const Area& area, const Image& screen, const std::string& name);

// The keys that answer the questions rightly, from question `first` (0-12) on.
std::vector<std::string> RightAnswerKeys(std::size_t first = 0);

// For the game in a window on X (TobbelSession) or on Wayland (WestonGame), as its
// ScreenColour reads it: whether answer box `row` shows `colour`.
template <typename Game>
bool BoxShows(Game& game, int row, const Colour& colour) {
  return game.ScreenColour(support::BoxCentreX, support::BoxCentreY(row)) == colour;
}

// The next question has cleared the box that turned green.
template <typename Game>
bool BoxCleared(Game& game, int row) {
  const std::optional<Colour> shown = game.ScreenColour(support::BoxCentreX, support::BoxCentreY(row));
  return shown && *shown != Green;
}

// "Het programma is afgelopen." in white from screen (120, 120) on.
template <typename Game>
bool ClosingTextsShown(Game& game) {
  for (int x = 120; x < 140; ++x) {
    for (int y = 122; y < 136; ++y) {
      if (game.ScreenColour(x, y) == White) {
        return true;
      }
    }
  }
  return false;
}

// A pixel of the "H" that begins that text shows white: one look, quick enough to time
// when the closing screen came.
template <typename Game>
bool ClosingTextBegun(Game& game) {
  return game.ScreenColour(122, 127) == White;
}

// A way a game is ended at its first question, and how the game then ends.
struct Ending {
  const char* name;
  std::function<void(TobbelSession&)> end;
  int exitCode;
  const char* report;  // what the game says on its error output, if anything
};
void PrintTo(const Ending& ending, std::ostream* out);

// Every way the player, the terminal or the desktop ends a game: keys, the close button,
// the break signals, the display or the window gone.
const std::vector<Ending>& Endings();

// Whether the process runs `program` by now and its main thread holds `signal` blocked
// (to take it on a thread of its own).
bool BlocksSignal(pid_t process, const std::string& program, int signal);
// Whether one of the process's threads waits in the kernel for a pipe's other end to
// be opened.
bool WaitsToOpenAPipe(pid_t process);
// Whether one of them waits in the kernel to write into a full pipe.
bool WaitsToWriteIntoAPipe(pid_t process);
// Each of the process's threads, a line each: its name and what it waits in.
std::string ThreadStates(pid_t process);

}  // namespace window_test
