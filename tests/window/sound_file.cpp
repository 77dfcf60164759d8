/*
 * Records what a program plays into a file, and when. A background thread waits for inotify events
 * on the file, starts a new record at each opening, appends the samples written since and marks
 * the closing. The two queries block on a condition variable until a record made after a given
 * time answers them, or the timeout passes. The records and the stop flag are shared between
 * threads under one mutex.
 */
#include "sound_file.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace window_test {

namespace {

// Below this a sample is silence (about -54 dB).
constexpr int SilenceLevel = 64;

}  // namespace

SoundFile::SoundFile(std::string path, int sampleRate) : path_(std::move(path)), sampleRate_(sampleRate) {
  // The file is there and open for reading before the watch starts, so that every
  // opening the watch sees is the program's.
  const int create = open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  close(create);
  reader_ = open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  notify_ = inotify_init1(IN_CLOEXEC);
  if (reader_ < 0 || notify_ < 0 ||
      inotify_add_watch(notify_, path_.c_str(), IN_OPEN | IN_MODIFY | IN_CLOSE_WRITE) < 0) {
    throw std::runtime_error("cannot watch " + path_);
  }
  // Started last, since the thread uses both descriptors as soon as it runs.
  watcher_ = std::thread([this] { Watch(); });
}

SoundFile::~SoundFile() {
  {
    const std::scoped_lock lock(mutex_);
    stop_ = true;
  }
  // The thread must have ended before the descriptors it polls and reads are closed. It sees the
  // flag at the top of its loop, which an idle poll reaches again after 20 ms.
  watcher_.join();
  close(notify_);
  close(reader_);
  std::filesystem::remove(path_);
}

void SoundFile::Watch() {
  std::size_t offset = 0;
  std::array<char, 4096> events{};
  for (;;) {
    {
      const std::scoped_lock lock(mutex_);
      if (stop_) {
        return;
      }
    }
    pollfd ready{notify_, POLLIN, 0};
    if (poll(&ready, 1, 20) <= 0) {
      continue;
    }
    // Events read in one batch share this time.
    const Clock::time_point now = Clock::now();
    const ssize_t got = read(notify_, events.data(), events.size());
    for (ssize_t at = 0; at < got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(events.data() + at);
      if ((event->mask & IN_OPEN) != 0) {
        const std::scoped_lock lock(mutex_);
        openings_.push_back({now, {}, std::nullopt});
        // A new opening writes the file from its start again, so reading starts there too.
        offset = 0;
      } else if ((event->mask & (IN_MODIFY | IN_CLOSE_WRITE)) != 0) {
        // A closing reads as well, so the last samples are in the record before it is marked
        // closed.
        ReadNew(offset);
      }
      if ((event->mask & IN_CLOSE_WRITE) != 0) {
        const std::scoped_lock lock(mutex_);
        if (!openings_.empty()) {
          openings_.back().closed = now;
        }
      }
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
    changed_.notify_all();
  }
}

// The events come in order, so what is read after an opening is that opening's.
void SoundFile::ReadNew(std::size_t& offset) {
  std::array<std::int16_t, 4096> samples{};
  for (;;) {
    // Reads at an explicit offset, which Watch keeps between calls, up to the file's present end.
    const ssize_t got = pread(reader_, samples.data(), sizeof(samples), static_cast<off_t>(offset));
    if (got <= 0) {
      return;
    }
    offset += static_cast<std::size_t>(got);
    const std::scoped_lock lock(mutex_);
    if (!openings_.empty()) {
      auto& into = openings_.back().samples;
      // Bytes to 16-bit samples: a full read of 8192 bytes adds 4096.
      into.insert(into.end(), samples.begin(), samples.begin() + got / 2);
    }
  }
}

std::optional<SoundFile::Clock::time_point> SoundFile::FirstSoundAfter(Clock::time_point after,
                                                                       std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  std::optional<Clock::time_point> heard;
  // The condition is checked before the first wait too, so sound already recorded is found at
  // once.
  changed_.wait_for(lock, timeout, [&] {
    for (const Opening& opening : openings_) {
      if (opening.at <= after) {
        continue;
      }
      for (std::size_t i = 0; i < opening.samples.size(); ++i) {
        if (std::abs(opening.samples[i]) > SilenceLevel) {
          // A sample's place gives its time: at 22050 samples a second, sample 11025 plays 0.5 s
          // after the opening.
          heard = opening.at + std::chrono::duration_cast<Clock::duration>(
                                   std::chrono::duration<double>(static_cast<double>(i) / sampleRate_));
          return true;
        }
      }
    }
    return false;
  });
  return heard;
}

std::optional<SoundFile::Clock::time_point> SoundFile::ClosedAfter(Clock::time_point after,
                                                                   std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  std::optional<Clock::time_point> closed;
  changed_.wait_for(lock, timeout, [&] {
    for (const Opening& opening : openings_) {
      // An opening that is still open is passed over, and one from before `after` does not count
      // even if it closes later.
      if (opening.at > after && opening.closed) {
        closed = opening.closed;
        return true;
      }
    }
    return false;
  });
  return closed;
}

}  // namespace window_test
