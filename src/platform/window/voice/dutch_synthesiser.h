#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace platform {

// eSpeak NG's Dutch voice, loaded from the system's library when reading aloud is first
// switched on, so that the program neither links nor loads it otherwise; it stays
// loaded to the end. The library keeps its state in globals: one synthesiser at a time,
// used from one thread. Opening it touches the process's locale for a moment: open it on
// the thread that runs the window library, while nothing else reads the locale.
class DutchSynthesiser {
 public:
  // Samples as they are made; false stops the synthesis.
  using Take = std::function<bool(std::span<const std::int16_t>)>;

  // Loads the library and its Dutch voice; nothing, and why not in `failure`, when that fails.
  static std::unique_ptr<DutchSynthesiser> Open(std::string& failure);
  DutchSynthesiser(const DutchSynthesiser&) = delete;
  DutchSynthesiser& operator=(const DutchSynthesiser&) = delete;

  // Mono 16-bit samples a second.
  [[nodiscard]] int SampleRate() const { return sampleRate_; }
  // Speaks `text` (UTF-8) into `take`, a few milliseconds of sound at a time, returning
  // when it is all said or `take` stopped it. The sound begins and ends with a pause.
  void Speak(const std::string& text, const Take& take);
  // How it says `text` (UTF-8), in eSpeak's phoneme letters: an apostrophe before the
  // stressed syllable of each word, words apart.
  std::string Phonemes(const std::string& text);

  // Its entry points, found once a process.
  struct Library;

 private:
  DutchSynthesiser(Library& library, int sampleRate);

  Library& library_;
  int sampleRate_;
};

// Where the sound in `samples` begins: a few milliseconds before the first sample that is
// not silence; their end when they are all silence.
std::size_t SoundStart(std::span<const std::int16_t> samples);
// Where it ends: as far after the last sample that is not silence; 0 when there is none.
std::size_t SoundEnd(std::span<const std::int16_t> samples);

}  // namespace platform
