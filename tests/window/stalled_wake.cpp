// Preloaded into the game (LD_PRELOAD): the thread that takes a signal is held for a
// moment right after its first write, as a busy machine may hold it. Whatever that write
// wakes sees the program's state as the signal's thread had made it by then.
#include <dlfcn.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>
#include <utility>

namespace {

thread_local bool signalTaken = false;

template <typename Function>
Function* Next(const char* name) {
  return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int sigwait(const sigset_t* signals, int* signal) {
  static auto* const next = Next<int(const sigset_t*, int*)>("sigwait");
  const int result = next(signals, signal);
  signalTaken = result == 0;
  return result;
}

extern "C" ssize_t write(int descriptor, const void* data, size_t size) {
  static auto* const next = Next<ssize_t(int, const void*, size_t)>("write");
  const ssize_t written = next(descriptor, data, size);
  if (std::exchange(signalTaken, false)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  return written;
}
