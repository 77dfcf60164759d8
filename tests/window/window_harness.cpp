#include "window_harness.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iomanip>
#include <map>
#include <random>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <utility>

#include "session_bus.h"
#include "tools/png_file.h"

namespace window_test {

namespace {

using Clock = std::chrono::steady_clock;

// A client message about `window` of the type named `type`, with up to five 32-bit fields.
XEvent ClientMessageEvent(::Display* display, Window window, const char* type,
                          std::initializer_list<long> fields = {}) {
  // Fields that are not given go out as 0, because the event starts zeroed.
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, type, False);
  event.xclient.format = 32;
  std::copy(fields.begin(), fields.end(), std::begin(event.xclient.data.l));
  return event;
}

// Asks Spawn to leave a standard descriptor closed.
constexpr int ClosedDescriptor = -2;

// fork and exec with the given descriptors as standard input, output and error (-1:
// /dev/null, ClosedDescriptor: closed) and `keep` left open in the child; the child's pid.
pid_t Spawn(const std::vector<std::string>& command, const std::vector<std::string>& environment, int in, int out,
            int err, int keep = -1) {
  // Both pointer arrays are built before the fork: another thread may hold the allocator's lock at
  // that moment, and a child that allocated memory could then hang. The pointers borrow the
  // callers' strings, which outlive the call.
  std::vector<char*> argv;
  argv.reserve(command.size() + 1);
  for (const std::string& word : command) {
    argv.push_back(const_cast<char*>(word.c_str()));
  }
  argv.push_back(nullptr);
  std::vector<char*> envp;
  envp.reserve(environment.size() + 1);
  for (const std::string& entry : environment) {
    envp.push_back(const_cast<char*>(entry.c_str()));
  }
  envp.push_back(nullptr);

  const pid_t pid = fork();
  // The parent leaves here, also with -1 when the fork failed; what follows runs in the child.
  if (pid != 0) {
    return pid;
  }
  const int null = open("/dev/null", O_RDWR);
  // Both negative marks lead to /dev/null at first. ClosedDescriptor has its own meaning for
  // standard output alone; given as input or error it acts like -1.
  dup2(in >= 0 ? in : null, STDIN_FILENO);
  dup2(out >= 0 ? out : null, STDOUT_FILENO);
  dup2(err >= 0 ? err : null, STDERR_FILENO);
  if (out == ClosedDescriptor) {
    close(STDOUT_FILENO);
  }
  // Drops what the child inherited from the test. A stray copy of a pipe's write end would keep
  // its reader from ever seeing the end of the file. `keep` is spared for Xvfb, which reports its
  // display number there.
  for (int fd = 3; fd < 1024; ++fd) {
    if (fd != keep) {
      close(fd);
    }
  }
  execvpe(argv[0], argv.data(), envp.data());
  // _exit skips the exit handlers and buffered output that the child copied from the test program.
  // 127 is the shell's code for a command that could not be started.
  _exit(127);
}

// This process's environment with the changes applied: "NAME=value" sets, "NAME" removes.
std::vector<std::string> Environment(const std::vector<std::string>& changes) {
  // Keyed by name with the whole entry as value, so a change replaces a variable instead of adding
  // a second one. Changes apply in order: "A=1" followed by "A" leaves A unset.
  std::map<std::string, std::string> variables;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    const std::size_t equals = text.find('=');
    variables[text.substr(0, equals)] = text;
  }
  for (const std::string& change : changes) {
    const std::size_t equals = change.find('=');
    if (equals == std::string::npos) {
      variables.erase(change);
    } else {
      variables[change.substr(0, equals)] = change;
    }
  }
  std::vector<std::string> result;
  result.reserve(variables.size());
  for (const auto& [name, entry] : variables) {
    result.push_back(entry);
  }
  return result;
}

// Death by a signal becomes 128 plus its number, as shells report it: SIGKILL, number 9, gives
// 137. The status must be that of a child that has ended.
int ExitCodeOf(int status) { return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status); }

// Runs a helper program to its end, its error output the test's; its exit code.
int Run(const std::vector<std::string>& command, const std::vector<std::string>& environment) {
  const pid_t pid = Spawn(command, Environment(environment), -1, -1, STDERR_FILENO);
  int status = 0;
  // A signal that arrives in the test can interrupt waitpid, so the wait is taken up again.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return ExitCodeOf(status);
}

// Stops at the end of the file, where read gives 0, and at -1, which a non-blocking pipe gives
// when it is empty for now. On a blocking descriptor this would wait until the writers have closed
// it.
void ReadAvailable(int fd, std::string& into) {
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof(buffer));
    if (got <= 0) {
      return;
    }
    into.append(buffer, static_cast<std::size_t>(got));
  }
}

// Counts the zero bits below the mask's lowest set bit, which is how far a masked pixel moves
// right to become a plain number: 0xFF0000 gives 16, 0xFF gives 0. An empty mask gives 0 instead
// of looping for ever.
int ShiftOf(unsigned long mask) {
  int shift = 0;
  while (mask != 0 && (mask & 1UL) == 0) {
    mask >>= 1U;
    ++shift;
  }
  return shift;
}

// An X error (a window gone, an area outside it) is an answer for the test, not a reason
// for Xlib to end the test program.
int lastXError = 0;
// Keeps just the latest error code, so whoever wants to judge a request clears lastXError before
// it. Xlib ignores the value returned here.
int RecordXError(::Display* /*display*/, XErrorEvent* error) {
  lastXError = error->error_code;
  return 0;
}

}  // namespace

// The condition is tried before the clock is read, so it runs at least once even with a timeout of
// zero, and once more after a sleep that passes the deadline.
bool WaitUntil(const std::function<bool()>& condition, milliseconds timeout) {
  const Clock::time_point end = Clock::now() + timeout;
  for (;;) {
    if (condition()) {
      return true;
    }
    if (Clock::now() >= end) {
      return false;
    }
    std::this_thread::sleep_for(milliseconds(2));
  }
}

// Returns the start of the last look that failed, a lower bound for the moment of appearance. If
// looks begin at 10, 12 and 14 ms and the third succeeds, the answer is 12. When the first look
// succeeds it is the time of the call.
std::optional<Clock::time_point> ShownAfter(const std::function<bool()>& shown, milliseconds timeout) {
  Clock::time_point notYet = Clock::now();
  const Clock::time_point end = notYet + timeout;
  for (;;) {
    // Read before the look, not after: the thing may appear while a failing look is still under
    // way, and a later time would then be too late.
    const Clock::time_point looked = Clock::now();
    if (shown()) {
      return notYet;
    }
    if (looked > end) {
      return std::nullopt;
    }
    notYet = looked;
    std::this_thread::sleep_for(milliseconds(1));
  }
}

double Milliseconds(Clock::duration duration) { return std::chrono::duration<double, std::milli>(duration).count(); }

// The process id keeps test programs that run at the same time apart; within one process the same
// name gives the same path.
std::filesystem::path Scratch(const std::string& name) {
  return std::filesystem::temp_directory_path() / ("tobbel-" + std::to_string(getpid()) + "-" + name);
}

unsigned SoakSeed(const std::string& run) {
  const char* setting = std::getenv("TOBBEL_SOAK_SEED");
  const unsigned seed =
      setting != nullptr ? static_cast<unsigned>(std::stoul(setting)) : static_cast<unsigned>(std::random_device{}());
  std::printf("%s seed %u\n", run.c_str(), seed);
  std::fflush(stdout);
  return seed;
}

namespace {

// Appends one field of an X authority file: its length, big-endian, then its bytes.
void AppendAuthorityField(std::string& file, const std::string& bytes) {
  // Two bytes of length allow at most 65535 bytes. The 18 characters of MIT-MAGIC-COOKIE-1 are
  // announced as 0x00 0x12.
  file.push_back(static_cast<char>(bytes.size() >> 8U));
  file.push_back(static_cast<char>(bytes.size() & 0xFFU));
  file += bytes;
}

// The one cookie this process's servers admit, named in XAUTHORITY for every program
// the process starts. A killed server's display number is taken by the next server that
// starts, often another test's: a program that connects only after the kill must be
// refused there, as it would find no display.
class ProcessAuthority {
 public:
  ProcessAuthority() : path_(Scratch("xauthority").string()) {
    std::random_device random;
    std::string cookie;
    for (int i = 0; i < 16; ++i) {
      // MIT-MAGIC-COOKIE-1 uses a key of 128 bits, hence sixteen random bytes.
      cookie.push_back(static_cast<char>(random() & 0xFFU));
    }
    std::string file = "\xFF\xFF";  // for any address and any display number
    AppendAuthorityField(file, "");
    AppendAuthorityField(file, "");
    AppendAuthorityField(file, "MIT-MAGIC-COOKIE-1");
    AppendAuthorityField(file, cookie);
    // The unnamed stream closes at the end of this statement, so the file is complete before a
    // program is pointed to it.
    std::ofstream(path_, std::ios::binary) << file;
    // Reaches child programs through Environment, which copies this process's variables, and Xlib
    // in this process, which reads it when it connects.
    setenv("XAUTHORITY", path_.c_str(), 1);
  }
  // A copy would remove the file a second time, or while the other object still stands for it.
  ProcessAuthority(const ProcessAuthority&) = delete;
  ProcessAuthority& operator=(const ProcessAuthority&) = delete;
  ~ProcessAuthority() { std::filesystem::remove(path_); }

  [[nodiscard]] const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// Made at the first call, before the first server starts, and kept until the process ends, so the
// servers share one cookie and one file.
const std::string& ProcessAuthorityFile() {
  static const ProcessAuthority authority;
  return authority.Path();
}

}  // namespace

XServer::XServer(int width, int height) {
  int ready[2];
  if (pipe(ready) != 0) {
    throw std::runtime_error("no pipe for the X server");
  }
  // The server writes its display number to the pipe once it takes connections.
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  // The pipe's write end has to survive the exec under its own number, so it is passed as `keep`
  // and the pipe is made without close-on-exec.
  pid_ = Spawn({"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0", screen, "-nolisten", "tcp", "-auth",
                ProcessAuthorityFile()},
               Environment({}), -1, -1, -1, ready[1]);
  // With this copy open, a server that dies at the start would not bring the end of the file, and
  // the loop below would sit out its whole limit.
  close(ready[1]);
  std::string number;
  pollfd wait{ready[0], POLLIN, 0};
  // Reads byte by byte up to the newline. The 20 seconds are a limit on silence: they start afresh
  // after each byte.
  while (number.find('\n') == std::string::npos && poll(&wait, 1, 20'000) > 0) {
    char c = 0;
    if (read(ready[0], &c, 1) != 1) {
      break;
    }
    number.push_back(c);
  }
  close(ready[0]);
  if (number.find('\n') == std::string::npos) {
    throw std::runtime_error("Xvfb did not start (is the xvfb package installed?)");
  }
  // Takes off the newline that ended the loop: "7" and a newline become display ":7".
  number.pop_back();
  display_ = ":" + number;
}

// Asks the server to shut down in order, then reaps it so that no zombie stays. After Kill there
// is nothing left to do.
XServer::~XServer() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
}

// SIGKILL gives the server no time to take leave of its clients, so to them the display vanishes.
// The pid is then forgotten, since the system may give the number to another process that the
// destructor would hit.
void XServer::Kill() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
}

Process::Process(const std::string& path, const std::vector<std::string>& environment, StandardOutput output,
                 const std::vector<std::string>& arguments) {
  int in[2];
  int out[2];
  int err[2];
  // Close-on-exec keeps these ends out of programs started elsewhere in the test. The copies that
  // dup2 makes in Spawn lack the flag, so the program itself keeps its three streams.
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) {
    throw std::runtime_error("no pipes for the program");
  }
  int childOutput = out[1];
  // With no reader left before the program starts, its writes to standard output fail as on a
  // broken pipe. For Full, /dev/full refuses each write as a full disk would. In both cases the
  // program meets a real error from the system.
  if (output == StandardOutput::BrokenPipe) {
    close(out[0]);
    out[0] = -1;
  } else if (output == StandardOutput::Full) {
    childOutput = open("/dev/full", O_WRONLY | O_CLOEXEC);
  } else if (output == StandardOutput::Closed) {
    childOutput = ClosedDescriptor;
  }
  std::vector<std::string> command = {path};
  command.insert(command.end(), arguments.begin(), arguments.end());
  pid_ = Spawn(command, Environment(environment), in[0], childOutput, err[1]);
  // The child's ends are closed here so that the pipes tell the truth: reading reaches the end of
  // the file once the program is gone, and writing to it then fails.
  close(in[0]);
  close(out[1]);
  close(err[1]);
  // Applies to the descriptor of /dev/full alone; otherwise childOutput is out[1], closed above,
  // or a negative mark.
  if (childOutput != out[1] && childOutput >= 0) {
    close(childOutput);
  }
  input_ = in[1];
  output_ = out[0];
  errors_ = err[0];
  if (output_ >= 0) {
    // Non-blocking, so Collect can take what there is and return while the program still runs.
    fcntl(output_, F_SETFL, O_NONBLOCK);
  }
  fcntl(errors_, F_SETFL, O_NONBLOCK);
  // A test that writes to a program that has ended gets an error, not SIGPIPE.
  std::signal(SIGPIPE, SIG_IGN);
}

// A known exit code means the child has been reaped and its number may belong to another process,
// so the kill is for a child whose end has not been seen.
Process::~Process() {
  if (!exitCode_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  for (const int fd : {input_, output_, errors_}) {
    if (fd >= 0) {
      close(fd);
    }
  }
}

// Does nothing after CloseInput. As SIGPIPE is ignored, writing to a program that has ended merely
// fails, and that failure is dropped.
void Process::WriteInput(const std::string& text) {
  if (input_ >= 0) {
    const ssize_t written = write(input_, text.data(), text.size());
    (void)written;
  }
}

// Closing this end is what gives the program the end of its standard input; the -1 turns a second
// call into nothing.
void Process::CloseInput() {
  if (input_ >= 0) {
    close(input_);
    input_ = -1;
  }
}

void Process::Signal(int signal) {
  if (!exitCode_) {
    kill(pid_, signal);
  }
}

// Output is collected in each round, because a program that fills a pipe nobody empties blocks in
// its write and would never end. The last Collect fetches what was written between the final read
// and the exit. An empty result means the time ran out and the program still runs.
std::optional<int> Process::WaitForExit(milliseconds timeout) {
  WaitUntil(
      [this] {
        Collect();
        return !Running();
      },
      timeout);
  Collect();
  return exitCode_;
}

// More than a question: the call that finds the program ended also reaps it and stores its exit
// code, which a second waitpid could not get again. Signal and the destructor rely on the stored
// code.
bool Process::Running() {
  if (!exitCode_) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      exitCode_ = ExitCodeOf(status);
    }
  }
  return !exitCode_;
}

// With a broken pipe the test has no read end for standard output, and output_ is -1.
void Process::Collect() {
  if (output_ >= 0) {
    ReadAvailable(output_, outputText_);
  }
  ReadAvailable(errors_, errorText_);
}

// Holds the text since the program's start, not since the last call.
const std::string& Process::Output() {
  Collect();
  return outputText_;
}

const std::string& Process::Errors() {
  Collect();
  return errorText_;
}

// A colour that could not be read is empty and equals none of the three, so it does not count as
// background.
bool IsBackgroundColour(const std::optional<Colour>& colour) {
  return colour == LightBlue || colour == LightRed || colour == DarkGreen;
}

void PrintTo(const Colour& colour, std::ostream* out) {
  *out << "rgb(" << int{colour.red} << ", " << int{colour.green} << ", " << int{colour.blue} << ")";
}

void PrintTo(const Size& size, std::ostream* out) { *out << size.width << "x" << size.height; }

void PrintTo(const Area& area, std::ostream* out) {
  *out << area.width << "x" << area.height << "+" << area.x << "+" << area.y;
}

void Image::Save(const std::string& name) const {
  std::filesystem::create_directories(TOBBEL_SCREEN_DIR);
  std::vector<std::uint32_t> argb;
  argb.reserve(pixels.size());
  for (const Colour& c : pixels) {
    // Packs alpha, red, green and blue from the top byte down, fully opaque: 255, 85, 85 becomes
    // 0xFFFF5555.
    argb.push_back(0xFF000000U | (std::uint32_t{c.red} << 16) | (std::uint32_t{c.green} << 8) | c.blue);
  }
  tools::WritePng(std::string(TOBBEL_SCREEN_DIR) + "/" + name + ".png", width, height, argb);
}

struct XDisplay::Connection {
  ::Display* display = nullptr;
};

XDisplay::XDisplay(const std::string& display) : connection_(std::make_unique<Connection>()) {
  // The handler holds for the whole process and is set before connecting, since Xlib's own would
  // end the test at the first error. It covers failed requests, not a lost connection, which Xlib
  // treats separately; hence the order in KillServer.
  XSetErrorHandler(RecordXError);
  connection_->display = XOpenDisplay(display.c_str());
  if (connection_->display == nullptr) {
    throw std::runtime_error("cannot connect to X display " + display);
  }
}

XDisplay::~XDisplay() { XCloseDisplay(connection_->display); }

XDisplay::WindowId XDisplay::Root() const { return DefaultRootWindow(connection_->display); }

namespace {

// The title as the desktop's conventions give it (_NET_WM_NAME), which some programs
// give alone.
std::string WindowName(::Display* display, Window window) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long left = 0;
  unsigned char* data = nullptr;
  std::string name;
  // The limit of 256 counts units of four bytes, so up to 1024 bytes of the title are read.
  if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), 0, 256, False,
                         XInternAtom(display, "UTF8_STRING", False), &type, &format, &count, &left, &data) == Success &&
      format == 8 && data != nullptr) {
    name.assign(reinterpret_cast<const char*>(data), count);
  }
  // Xlib may have allocated data even when the checks above turned it down, so it is freed on its
  // own condition.
  if (data != nullptr) {
    XFree(data);
  }
  return name;
}

// The viewable window with this title at or below `window`, searched `depth` levels down.
std::optional<Window> FindWindow(::Display* display, Window window, const std::string& title, int depth) {
  XWindowAttributes attributes{};
  char* name = nullptr;
  // A window that is not viewable ends this branch, as nothing inside it can be viewable either.
  // One that vanished since its parent was asked fails here too.
  if (XGetWindowAttributes(display, window, &attributes) == 0 || attributes.map_state != IsViewable) {
    return std::nullopt;
  }
  if (XFetchName(display, window, &name) != 0 && name != nullptr) {
    const bool found = title == name;
    XFree(name);
    if (found) {
      return window;
    }
  }
  if (WindowName(display, window) == title) {
    return window;
  }
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  std::optional<Window> found;
  // Depth counts down as the search descends: started at the root with 3, it looks at windows up
  // to three levels below. The first match ends the loop, but the list must still be freed.
  if (depth > 0 && XQueryTree(display, window, &root, &parent, &children, &count) != 0) {
    for (unsigned int i = 0; i < count && !found; ++i) {
      found = FindWindow(display, children[i], title, depth - 1);
    }
    XFree(children);
  }
  return found;
}

}  // namespace

std::optional<XDisplay::WindowId> XDisplay::WaitForWindow(const std::string& title, milliseconds timeout) {
  ::Display* display = connection_->display;
  std::optional<WindowId> found;
  WaitUntil(
      [&] {
        // Top-level windows, and the windows inside a window manager's frames.
        lastXError = 0;
        // Searches the whole tree anew each time, because a window manager may put the window into
        // a frame between two looks.
        found = FindWindow(display, DefaultRootWindow(display), title, 3);
        return found.has_value();
      },
      timeout);
  return found;
}

std::optional<Area> XDisplay::WindowArea(WindowId window) {
  ::Display* display = connection_->display;
  const std::optional<Size> size = WindowSize(window);
  int x = 0;
  int y = 0;
  Window child = 0;
  // A window's own position is relative to its parent, which may be a manager's frame, so its
  // corner is translated into coordinates of the root window.
  if (!size || XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child) == 0) {
    return std::nullopt;
  }
  return Area{x, y, size->width, size->height};
}

// Reads properties of 32-bit items. A missing property, another format and a vanished window all
// give an empty list, so callers check the number of values before using them.
std::vector<long> XDisplay::Property(WindowId window, const std::string& name) {
  ::Display* display = connection_->display;
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long left = 0;
  unsigned char* data = nullptr;
  std::vector<long> values;
  lastXError = 0;
  if (XGetWindowProperty(display, window, XInternAtom(display, name.c_str(), False), 0, 1L << 20, False,
                         AnyPropertyType, &type, &format, &count, &left, &data) == Success &&
      format == 32 && data != nullptr && lastXError == 0) {
    // Xlib hands over 32-bit items as longs, which take eight bytes each on 64-bit Linux, so the
    // data must be read as long and not as a 32-bit type.
    const auto* longs = reinterpret_cast<const long*>(data);
    values.assign(longs, longs + count);
  }
  if (data != nullptr) {
    XFree(data);
  }
  return values;
}

std::optional<Size> XDisplay::MinimumSize(WindowId window) {
  XSizeHints hints{};
  long supplied = 0;
  // The minimum fields mean something only when PMinSize is set; other hints may be present
  // without it.
  if (XGetWMNormalHints(connection_->display, window, &hints, &supplied) == 0 || (hints.flags & PMinSize) == 0) {
    return std::nullopt;
  }
  return Size{hints.min_width, hints.min_height};
}

std::optional<Size> XDisplay::WindowSize(WindowId window) {
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(connection_->display, window, &attributes) == 0) {
    return std::nullopt;
  }
  return Size{attributes.width, attributes.height};
}

std::optional<Image> XDisplay::Capture(WindowId window, int x, int y, int width, int height) {
  ::Display* display = connection_->display;
  const std::optional<Size> size = WindowSize(window);
  // Asking for pixels outside the window is an X error, so the area is checked first: in a window
  // 640 wide, x 639 with width 1 passes and x 640 does not. The window can still shrink before the
  // capture, which the check after XGetImage catches.
  if (!size || x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > size->width || y + height > size->height) {
    return std::nullopt;
  }
  lastXError = 0;
  XImage* picture = XGetImage(display, window, x, y, static_cast<unsigned int>(width),
                              static_cast<unsigned int>(height), AllPlanes, ZPixmap);
  if (picture == nullptr || lastXError != 0) {
    return std::nullopt;
  }
  // The masks tell where the server keeps each channel. With a green mask of 0xFF00 the shift is
  // 8, and pixel 0x55FF55 yields green 0xFF.
  const int redShift = ShiftOf(picture->red_mask);
  const int greenShift = ShiftOf(picture->green_mask);
  const int blueShift = ShiftOf(picture->blue_mask);
  Image image{width, height, {}};
  image.pixels.reserve(static_cast<std::size_t>(width * height));
  // Row by row from the top, so the pixel at column, row gets index row * width + column.
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      const unsigned long pixel = XGetPixel(picture, column, row);
      image.pixels.push_back({static_cast<std::uint8_t>((pixel & picture->red_mask) >> redShift),
                              static_cast<std::uint8_t>((pixel & picture->green_mask) >> greenShift),
                              static_cast<std::uint8_t>((pixel & picture->blue_mask) >> blueShift)});
    }
  }
  XDestroyImage(picture);
  return image;
}

std::optional<Image> XDisplay::CaptureWindow(WindowId window) {
  const std::optional<Size> size = WindowSize(window);
  if (!size) {
    return std::nullopt;
  }
  return Capture(window, 0, 0, size->width, size->height);
}

// Each call is a capture of its own, so colours read one after another may come from different
// moments; CaptureWindow gives pixels that belong together.
std::optional<Colour> XDisplay::PixelColour(WindowId window, int x, int y) {
  const std::optional<Image> pixel = Capture(window, x, y, 1, 1);
  if (!pixel) {
    return std::nullopt;
  }
  return pixel->pixels.front();
}

bool XDisplay::AnswersFrameRequests(milliseconds timeout) {
  ::Display* display = connection_->display;
  // The probe is never mapped: a manager that supports this request answers it before a window is
  // shown, by setting four frame widths on it.
  const Window probe = XCreateSimpleWindow(display, Root(), 0, 0, 64, 64, 0, 0, 0);
  XEvent event = ClientMessageEvent(display, probe, "_NET_REQUEST_FRAME_EXTENTS");
  // A request that comes while the manager is still starting is lost, so it is asked again.
  const bool answered = WaitUntil(
      [&] {
        // Sent to the root window with the masks a window manager listens on, since the manager
        // and not the server has to answer.
        XSendEvent(display, Root(), False, SubstructureNotifyMask | SubstructureRedirectMask, &event);
        XFlush(display);
        // Each request has 100 ms to be answered before the next goes out, so a timeout of 15
        // seconds allows about 150 attempts.
        return WaitUntil([&] { return Property(probe, "_NET_FRAME_EXTENTS").size() == 4; }, milliseconds(100));
      },
      timeout);
  DestroyWindow(probe);
  return answered;
}

bool XDisplay::FramesShownWindows(milliseconds timeout) {
  ::Display* display = connection_->display;
  const Window probe = XCreateSimpleWindow(display, Root(), 0, 0, 64, 64, 0, 0, 0);
  XMapWindow(display, probe);
  XFlush(display);
  // Waits for the same four numbers as AnswersFrameRequests, but without asking: mapping the probe
  // must make the manager set them.
  const bool framed = WaitUntil([&] { return Property(probe, "_NET_FRAME_EXTENTS").size() == 4; }, timeout);
  DestroyWindow(probe);
  return framed;
}

// Asks as a window's close button does: the program receives a message and decides itself how to
// end. DestroyWindow, by contrast, takes the window away without asking.
void XDisplay::RequestClose(WindowId window) {
  ::Display* display = connection_->display;
  XEvent event = ClientMessageEvent(display, window, "WM_PROTOCOLS",
                                    {static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False)), CurrentTime});
  // An event sent with an empty mask goes to the client that created the window, which is the
  // game.
  XSendEvent(display, window, False, NoEventMask, &event);
  XFlush(display);
}

void XDisplay::Unmaximize(WindowId window) {
  ::Display* display = connection_->display;
  // Removes both maximised states, as asked for by the user's tools (the last field).
  XEvent event =
      ClientMessageEvent(display, window, "_NET_WM_STATE",
                         {0, static_cast<long>(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False)),
                          static_cast<long>(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False)), 1});
  // The manager, not the window, changes these states, so the message goes to the root. The sync
  // waits for the server alone; the manager may act later, and without a manager nothing happens.
  XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XSync(display, False);
}

// X lets any client destroy another's window. The sync makes sure the server has carried it out
// before the call returns.
void XDisplay::DestroyWindow(WindowId window) {
  XDestroyWindow(connection_->display, window);
  XSync(connection_->display, False);
}

// Press and release go in through XTest, so the server treats them as those of a real keyboard.
// The current layout turns the name into a key, and no modifier is held: "A" presses the same key
// as "a".
void XDisplay::TypeKey(const std::string& keysym) {
  ::Display* display = connection_->display;
  const KeyCode code = XKeysymToKeycode(display, XStringToKeysym(keysym.c_str()));
  XTestFakeKeyEvent(display, code, True, CurrentTime);
  XTestFakeKeyEvent(display, code, False, CurrentTime);
  XSync(display, False);
}

bool XDisplay::PointerShown() {
  XFixesCursorImage* cursor = XFixesGetCursorImage(connection_->display);
  if (cursor == nullptr) {
    return false;
  }
  // Each pixel carries its opacity in bits 24 to 31: 0xFF000000 counts as shown, 0x00FFFFFF as
  // hidden.
  const std::size_t count = static_cast<std::size_t>(cursor->width) * cursor->height;
  // A hidden pointer is a cursor without one opaque pixel.
  const bool shown =
      std::any_of(cursor->pixels, cursor->pixels + count, [](unsigned long pixel) { return (pixel >> 24U) != 0; });
  XFree(cursor);
  return shown;
}

// Returns after xdotool has ended, so calls made one after another send their input in that order.
int Xdotool(const std::string& display, const std::vector<std::string>& arguments) {
  std::vector<std::string> command = {"xdotool"};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return Run(command, {"DISPLAY=" + display});
}

void PressKeys(const std::string& display, const std::vector<std::string>& keys) {
  // All keys go out in one run without a pause, so they can arrive faster than the game answers
  // them.
  std::vector<std::string> arguments = {"key", "--delay", "0"};
  arguments.insert(arguments.end(), keys.begin(), keys.end());
  Xdotool(display, arguments);
}

// Moves in two steps with pauses of 50 ms, so that press, motion and release arrive as separate
// events. From 100, 100 by 40, 20 the pointer passes 120, 110 and lets go at 140, 120.
void DragMouse(const std::string& display, int x, int y, int dx, int dy) {
  const auto at = [](int position) { return std::to_string(position); };
  Xdotool(display, {"mousemove", at(x),      at(y),       "sleep",        "0.05",         "mousedown", "1",
                    "sleep",     "0.05",     "mousemove", at(x + dx / 2), at(y + dy / 2), "sleep",     "0.05",
                    "mousemove", at(x + dx), at(y + dy),  "sleep",        "0.05",         "mouseup",   "1"});
}

bool LoadKeyboardLayout(const std::string& display, const std::string& layout) {
  // setxkbmap alone reports success but leaves a virtual server's keymap as it was;
  // the keymap it makes, compiled into the server, takes.
  const std::string command =
      "setxkbmap -display " + display + " -print -layout " + layout + " | xkbcomp -w0 - " + display + " >/dev/null";
  // A pipeline's exit code is that of its last command, so the result tells whether xkbcomp
  // succeeded.
  return Run({"sh", "-c", command}, {}) == 0;
}

WindowManagerProcess::WindowManagerProcess(WindowManager manager, const std::string& display) {
  // Without a manager the home, bus and process members stay empty, which the destructor allows
  // for.
  if (manager == WindowManager::Absent) {
    return;
  }
  // A fresh home keeps the user's own window manager settings out of the tests. mkdtemp writes the
  // final name over the X's in place.
  std::string home = (std::filesystem::temp_directory_path() / "tobbel-wm-XXXXXX").string();
  if (mkdtemp(home.data()) == nullptr) {
    throw std::runtime_error("no home for the window manager");
  }
  home_ = home;
  std::vector<std::string> environment = {"DISPLAY=" + display, "HOME=" + home_};
  const bool desktops = manager == WindowManager::Mutter || manager == WindowManager::KWin;
  if (desktops) {
    // The bus has to run before the manager starts, since its address is passed on in the
    // manager's environment.
    session_ = std::make_unique<SessionBus>();
    const std::vector<std::string> session = session_->Environment();
    environment.insert(environment.end(), session.begin(), session.end());
  }
  const auto command = [&]() -> std::pair<std::string, std::vector<std::string>> {
    switch (manager) {
      case WindowManager::Openbox: return {"openbox", {}};
      case WindowManager::IceWm: return {"icewm", {}};
      case WindowManager::Mutter: return {"mutter", {"--x11", "--replace"}};
      case WindowManager::KWin: return {"kwin_x11", {"--replace"}};
      case WindowManager::Absent: break;
    }
    return {};
  }();
  process_ = std::make_unique<Process>(command.first, environment, StandardOutput::Collected, command.second);
  XDisplay desktop(display);
  const bool ready = WaitUntil(
      [&] {
        // A manager that follows the desktop conventions announces itself with this property,
        // which holds a single window id.
        const std::vector<long> check = desktop.Property(desktop.Root(), "_NET_SUPPORTING_WM_CHECK");
        if (check.size() != 1) {
          return false;
        }
        if (manager != WindowManager::IceWm) {
          return true;
        }
        // The work area lists x, y, width and height. IceWM counts as ready once the height is
        // less than the screen's, its taskbar having taken its room: on a screen 768 high, 740
        // passes and 768 does not.
        const std::vector<long> workArea = desktop.Property(desktop.Root(), "_NET_WORKAREA");
        const std::optional<Size> screen = desktop.WindowSize(desktop.Root());
        return workArea.size() >= 4 && screen && workArea[3] < screen->height;
      },
      milliseconds(15'000));
  // A manager names itself some time before it handles requests, longer than the game
  // waits for its frame on a busy machine. KWin tells the frame only of a window it shows.
  const bool frames = ready && (manager == WindowManager::KWin ? desktop.FramesShownWindows(milliseconds(15'000))
                                                               : desktop.AnswersFrameRequests(milliseconds(15'000)));
  // A manager can name itself and still end during the waits, so its process is checked last. The
  // error carries what it wrote before that.
  if (!frames || !process_->Running()) {
    throw std::runtime_error("the window manager did not start (is it installed?): " + process_->Errors());
  }
}

WindowManagerProcess::~WindowManagerProcess() {
  // The manager goes first, while its bus still answers, and the home last, when the manager no
  // longer writes there. Errors in removing it are dropped, as a destructor must not throw.
  process_.reset();
  session_.reset();
  if (!home_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(home_, ignored);
  }
}

// fitted_ is true when --fit is among the arguments and otherwise empty, meaning no choice yet;
// ScreenPlacement then decides by the window's size.
TobbelSession::TobbelSession(const std::string& path, int desktopWidth, int desktopHeight, const SessionSetup& setup)
    : server_(desktopWidth, desktopHeight),
      display_(std::make_unique<XDisplay>(server_.Display())),
      manager_(std::make_unique<WindowManagerProcess>(setup.manager, server_.Display())),
      fitted_(std::ranges::find(setup.arguments, "--fit") != setup.arguments.end() ? std::optional<bool>(true)
                                                                                   : std::nullopt) {
  // The two bare names are removed, so that the game opens its window on this server and not on
  // the desktop where the tests run. The setup's own changes come later and can override these.
  std::vector<std::string> changes = {"DISPLAY=" + server_.Display(), "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
  changes.insert(changes.end(), setup.environment.begin(), setup.environment.end());
  game_ = std::make_unique<Process>(path, changes, StandardOutput::Collected, setup.arguments);
}

bool TobbelSession::WaitUntilReady() {
  // Ends up as the start of the last look that did not find the first question, a lower bound for
  // when the game became ready.
  notReadyAt_ = Clock::now();
  const std::optional<XDisplay::WindowId> window = display_->WaitForWindow("Tobbel", milliseconds(15'000));
  if (!window) {
    return false;
  }
  window_ = *window;
  // The window exists before the quiz is drawn in it, so readiness is the red background of the
  // first answer box. window_ must be set by now, because ScreenColour reads from it.
  return WaitUntil(
      [this] {
        const Clock::time_point looked = Clock::now();
        const bool ready = ScreenColour(support::BoxCentreX, support::BoxCentreY(1)) == LightRed;
        if (!ready) {
          notReadyAt_ = looked;
        }
        return ready;
      },
      milliseconds(15'000));
}

std::optional<TobbelSession::Placement> TobbelSession::ScreenPlacement() {
  const std::optional<Size> size = display_->WindowSize(window_);
  if (!size) {
    return std::nullopt;
  }
  const int scale = std::max(1, std::min(size->width / 640, size->height / 480));
  const bool wide = size->width * 480 > size->height * 640;
  const bool wholePixelsFill = wide ? scale * 4800 >= size->height * 9 : scale * 6400 >= size->width * 9;
  int width = 0;
  int height = 0;
  // Smaller than the screen, only its shape fits.
  const bool shrunk = size->width < 640 || size->height < 480;
  if (!shrunk && !fitted_.value_or(!wholePixelsFill)) {
    width = 640 * scale;
    height = 480 * scale;
  } else if (!wide) {
    width = size->width;
    height = (size->width * 480 + 320) / 640;
  } else {
    height = size->height;
    width = (size->height * 640 + 240) / 480;
  }
  return Placement{width / 640, (size->width - width) / 2, (size->height - height) / 2, width, height};
}

void TobbelSession::SwitchFit() {
  // From what the window shows, when the player has not chosen yet.
  const std::optional<Placement> placement = ScreenPlacement();
  const bool wholePixels =
      placement && placement->width == 640 * placement->scale && placement->height == 480 * placement->scale;
  PressKeys({"F10"});
  // The first press turns to the opposite of what was shown, later ones flip the stored choice.
  // F10 must therefore be pressed through this method, or ScreenPlacement goes out of step with
  // the game.
  fitted_ = fitted_ ? !*fitted_ : wholePixels;
}

// Takes a position on the 640x480 screen, whatever the window's size. The result is empty when the
// window is gone or the point lies outside it.
std::optional<Colour> TobbelSession::ScreenColour(int x, int y) {
  const std::optional<Placement> placement = ScreenPlacement();
  if (!placement) {
    return std::nullopt;
  }
  return display_->PixelColour(window_, placement->WindowX(x), placement->WindowY(y));
}

std::optional<Size> TobbelSession::WindowSize() { return display_->WindowSize(window_); }

void TobbelSession::ResizeWindow(int width, int height) {
  // A window manager keeps a maximised window's size (GNOME maximises a window that opens
  // nearly as large as the desktop).
  display_->Unmaximize(window_);
  // To the top-left corner first, so the whole window stays on the screen to be read.
  Xdotool(server_.Display(), {"windowmove", std::to_string(window_), "0", "0"});
  // Returns without waiting for the new size, so callers poll WindowSize before they judge the
  // picture.
  Xdotool(server_.Display(), {"windowsize", std::to_string(window_), std::to_string(width), std::to_string(height)});
}

std::optional<Image> TobbelSession::CaptureScreenAtScale1() {
  ResizeWindow(640, 480);
  std::optional<Image> screen;
  WaitUntil(
      [&] {
        // At this size the screen leaves no margins, so black in either corner means the window
        // has not been redrawn since the change. The box colour adds that the first question
        // stands.
        screen = WindowSize() == Size{640, 480} ? CaptureWindow() : std::nullopt;
        return screen && ScreenColour(support::BoxCentreX, support::BoxCentreY(1)) == LightRed &&
               !(screen->At(0, 0) == Black) && !(screen->At(639, 479) == Black);
      },
      milliseconds(5'000));
  return screen && screen->width == 640 && screen->height == 480 ? screen : std::nullopt;
}

// Move and click share one xdotool run, so no other step of the test comes between them.
void TobbelSession::ClickScreen(int x, int y) { MovePointer(x, y, {"click", "--delay", "0", "1"}); }

void TobbelSession::PointAtScreen(int x, int y) { MovePointer(x, y, {}); }

void TobbelSession::MovePointer(int x, int y, const std::vector<std::string>& then) {
  // Worked out from the window as it is at this moment; after a resize the new size must have
  // arrived first, or the pointer lands beside its target.
  const std::optional<Placement> placement = ScreenPlacement();
  if (!placement) {
    return;
  }
  // Without --sync: it would hang when the pointer is already there.
  std::vector<std::string> arguments = {"mousemove", "--window", std::to_string(window_),
                                        std::to_string(placement->WindowX(x)), std::to_string(placement->WindowY(y))};
  arguments.insert(arguments.end(), then.begin(), then.end());
  Xdotool(server_.Display(), arguments);
}

void TobbelSession::CloseWindow() { display_->RequestClose(window_); }

void TobbelSession::DestroyWindow() { display_->DestroyWindow(window_); }

void TobbelSession::KillServer() {
  // Our own connection closes first, because Xlib ends the whole process when it finds its server
  // gone. Methods that look at the window must not be called afterwards, as there is no display_
  // left.
  display_.reset();
  server_.Kill();
}

// Checks the window pixel by pixel: margins must be black, a pixel within one screen pixel must
// match it exactly, and one across an edge must lie between the colours it covers. How much of
// each colour goes into the mixture is not checked.
bool ShowsScreen(const Image& window, const TobbelSession::Placement& placement, const Image& screen) {
  const TobbelSession::Placement& p = placement;
  // A window smaller than the picture has negative margins and is turned down here, before At
  // could be asked for pixels outside.
  if (screen.width != 640 || screen.height != 480 || p.left < 0 || p.top < 0 || p.left + p.width > window.width ||
      p.top + p.height > window.height) {
    return false;
  }
  const auto channels = [](const Colour& c) { return std::array<int, 3>{c.red, c.green, c.blue}; };
  for (int y = 0; y < window.height; ++y) {
    for (int x = 0; x < window.width; ++x) {
      const Colour shown = window.At(x, y);
      const int px = x - p.left;
      const int py = y - p.top;
      if (px < 0 || py < 0 || px >= p.width || py >= p.height) {
        if (!(shown == Black)) {
          return false;
        }
        continue;
      }
      // The screen pixels this window pixel covers: one, or two or four on edges.
      const int firstX = px * 640 / p.width;
      // The -1 leaves out a screen pixel that starts exactly at the right edge. With a picture
      // 1280 wide, pixel 1 ends at 1279 / 1280 = 0 and stays within screen pixel 0. At 1024 wide,
      // pixel 1 runs from 640 / 1024 = 0 to 1279 / 1024 = 1 and covers two.
      const int lastX = ((px + 1) * 640 - 1) / p.width;
      const int firstY = py * 480 / p.height;
      const int lastY = ((py + 1) * 480 - 1) / p.height;
      if (firstX == lastX && firstY == lastY) {
        if (!(shown == screen.At(firstX, firstY))) {
          return false;
        }
        continue;
      }
      // The bounds start reversed, so the first covered pixel sets both.
      std::array<int, 3> low{255, 255, 255};
      std::array<int, 3> high{0, 0, 0};
      for (int sy = firstY; sy <= lastY; ++sy) {
        for (int sx = firstX; sx <= lastX; ++sx) {
          const std::array<int, 3> covered = channels(screen.At(sx, sy));
          for (std::size_t c = 0; c < 3; ++c) {
            low[c] = std::min(low[c], covered[c]);
            high[c] = std::max(high[c], covered[c]);
          }
        }
      }
      const std::array<int, 3> mixed = channels(shown);
      for (std::size_t c = 0; c < 3; ++c) {
        // One step of tolerance on either side allows for rounding in the scaling. Between two
        // equal colours this still demands that colour, give or take 1.
        if (mixed[c] < low[c] - 1 || mixed[c] > high[c] + 1) {
          return false;
        }
      }
    }
  }
  return true;
}

namespace {

// ShowsScreenAt's wait, with what else must hold of the window.
bool ShowsScreenWhen(TobbelSession& session, const Image& screen, const std::string& name,
                     const std::function<bool()>& placed) {
  // Outlives the rounds, so that the last capture can be saved.
  std::optional<Image> window;
  const bool shown = WaitUntil(
      [&] {
        // Placed first: a window that changes between the look and the capture would be
        // judged by the picture of what it was.
        if (!placed()) {
          return false;
        }
        const std::optional<TobbelSession::Placement> placement = session.ScreenPlacement();
        window = session.CaptureWindow();
        return placement && window && ShowsScreen(*window, *placement, screen);
      },
      milliseconds(5'000));
  // Saved after a failure as well, which leaves a picture of what the window showed instead. If
  // the window never had the wanted placement, there is none.
  if (window) {
    window->Save(name);
  }
  return shown;
}

}  // namespace

// Looks at the window's size alone, wherever it stands on the desktop; the overload with an Area
// demands the position too.
bool ShowsScreenAt(TobbelSession& session, const Size& size, const Image& screen, const std::string& name) {
  return ShowsScreenWhen(session, screen, name, [&] { return session.WindowSize() == size; });
}

bool ShowsScreenAt(TobbelSession& session, const Area& area, const Image& screen, const std::string& name) {
  return ShowsScreenWhen(session, screen, name, [&] { return session.WindowArea() == area; });
}

std::vector<std::string> RightAnswerKeys(std::size_t first) {
  std::vector<std::string> keys;
  for (const char digit : support::RightAnswerDigits(first)) {
    // Makes a string of one character, the form in which xdotool takes a digit key.
    keys.emplace_back(1, digit);
  }
  return keys;
}

void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.name; }

// Built once and kept, so references to its entries stay valid. The player's own ways out expect
// 0, a break or signal 255, and the loss of display or window 1 with a message. A game killed
// outright by SIGINT would give 130 in ExitCodeOf, so 255 means that it handled the signal itself.
const std::vector<Ending>& Endings() {
  static const std::vector<Ending> endings = {
      {"Escape", [](TobbelSession& s) { s.PressKeys({"Escape"}); }, 0, nullptr},
      {"WindowClosed", [](TobbelSession& s) { s.CloseWindow(); }, 0, nullptr},
      {"CtrlBreak", [](TobbelSession& s) { s.PressKeys({"ctrl+Pause"}); }, 255, nullptr},
      {"Interrupt", [](TobbelSession& s) { s.Game().Signal(SIGINT); }, 255, nullptr},
      {"Terminate", [](TobbelSession& s) { s.Game().Signal(SIGTERM); }, 255, nullptr},
      {"HangUp", [](TobbelSession& s) { s.Game().Signal(SIGHUP); }, 255, nullptr},
      {"DisplayGone", [](TobbelSession& s) { s.KillServer(); }, 1, "lost the connection to the display"},
      {"WindowDestroyed", [](TobbelSession& s) { s.DestroyWindow(); }, 1,
       "the window was destroyed by another program"},
  };
  return endings;
}

bool BlocksSignal(pid_t process, const std::string& program, int signal) {
  // Between its fork and its exec the process may block every signal for a moment.
  const std::filesystem::path proc = "/proc/" + std::to_string(process);
  std::error_code error;
  const std::filesystem::path running = std::filesystem::read_symlink(proc / "exe", error);
  // Until the exec the link still names the program that forked, whose mask says nothing about the
  // game. The error is tested again at the end because canonical may set it after the first test.
  if (error || running != std::filesystem::canonical(program, error) || error) {
    return false;
  }
  std::ifstream status(proc / "status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("SigBlk:", 0) == 0) {
      std::istringstream mask(line.substr(7));
      unsigned long long blocked = 0;
      mask >> std::hex >> blocked;
      // The mask is hexadecimal, with signal n at bit n - 1: SIGTERM, number 15, is bit 14, so
      // 4000 means that it alone is blocked.
      return (blocked >> (signal - 1) & 1U) != 0;
    }
  }
  return false;
}

namespace {

// Hands `look` each of the process's threads: its name and the kernel function it waits in.
void LookAtThreads(pid_t process, const std::function<void(const std::string&, const std::string&)>& look) {
  std::error_code error;
  for (const auto& thread : std::filesystem::directory_iterator("/proc/" + std::to_string(process) + "/task", error)) {
    std::string name;
    std::string waitsIn;
    std::ifstream(thread.path() / "comm") >> name;
    std::ifstream(thread.path() / "wchan") >> waitsIn;
    look(name, waitsIn);
  }
}

// Whether one of the process's threads waits in a kernel function that `where` accepts.
bool AThreadWaitsIn(pid_t process, const std::function<bool(const std::string&)>& where) {
  bool found = false;
  LookAtThreads(process,
                [&](const std::string& /*name*/, const std::string& waitsIn) { found = found || where(waitsIn); });
  return found;
}

}  // namespace

std::string ThreadStates(pid_t process) {
  std::string states;
  LookAtThreads(process, [&](const std::string& name, const std::string& waitsIn) {
    states.append(name).append(" in ").append(waitsIn).append("\n");
  });
  return states;
}

bool WaitsToOpenAPipe(pid_t process) {
  return AThreadWaitsIn(process, [](const std::string& waitsIn) { return waitsIn == "wait_for_partner"; });
}

bool WaitsToWriteIntoAPipe(pid_t process) {
  // The kernel's pipe_write, named anon_pipe_write in some.
  return AThreadWaitsIn(process, [](const std::string& waitsIn) { return waitsIn.ends_with("pipe_write"); });
}

}  // namespace window_test
