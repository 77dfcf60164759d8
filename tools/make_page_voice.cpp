// Renders the web page's voice: every line the game can say (found by playing it on the
// test machine), said by the desktop's eSpeak NG Dutch voice and compressed as MP3, which
// the Web Audio of every browser decodes (Safari decodes no Ogg, and Opus only in other
// containers and only lately):
//
//   make_page_voice <folder>   writes voice.json and the parts it names into the folder,
//                              and removes the parts of an earlier voice from it
//
// The voice is in parts, one for each reading the game first says (a screen's lines), so
// that the page fetches the part it needs first. Each part is named after its contents, so
// that an index always names the bytes it was written with. voice.json:
//   {"sampleRate": R, "parts": ["voice-<hash>.mp3", …],
//    "lines": [{"text": …, "part": p, "at": …, "bytes": …, "before": …, "after": …}, …]}
// A line is `bytes` bytes of part p from `at` on, one MP3 stream of its sound alone, with
// the silence the voice says before and after that sound (left out) in samples at R a
// second. The same sources always give the same bytes.

#include <lame/lame.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/window/voice/dutch_synthesiser.h"
#include "tools/json_string.h"
#include "tools/spoken_lines.h"

namespace {

namespace fs = std::filesystem;

// A voice needs little: mono at 16,000 samples a second (MPEG-2, which every MP3 decoder
// knows), about 16 kb/s, which keeps what the voice says up to 5.5 kHz.
constexpr int StoredRate = 16'000;
constexpr int MeanKilobitsPerSecond = 16;
constexpr int BestQuality = 0;

struct Clip {
  std::vector<std::uint8_t> mp3;
  std::size_t before = 0;
  std::size_t after = 0;
};

bool Failed(const std::string& what) {
  std::fprintf(stderr, "make_page_voice: %s\n", what.c_str());
  return false;
}

// The sound of `samples`, as one MP3 stream whose first frame says how long the encoder's
// delay and padding are, so that a decoder gives back these samples and no more.
bool Encode(std::span<const std::int16_t> samples, int sampleRate, std::vector<std::uint8_t>& mp3) {
  const std::unique_ptr<lame_global_flags, int (*)(lame_global_flags*)> encoder(lame_init(), lame_close);
  if (!encoder) {
    return Failed("cannot start the MP3 encoder");
  }
  lame_set_num_channels(encoder.get(), 1);
  lame_set_mode(encoder.get(), MONO);
  lame_set_in_samplerate(encoder.get(), sampleRate);
  lame_set_out_samplerate(encoder.get(), StoredRate);
  lame_set_VBR(encoder.get(), vbr_abr);
  lame_set_VBR_mean_bitrate_kbps(encoder.get(), MeanKilobitsPerSecond);
  lame_set_quality(encoder.get(), BestQuality);
  lame_set_bWriteVbrTag(encoder.get(), 1);
  lame_set_write_id3tag_automatic(encoder.get(), 0);
  if (lame_init_params(encoder.get()) < 0) {
    return Failed("the MP3 encoder refuses its settings");
  }
  // As much room as the encoder asks for.
  std::vector<std::uint8_t> room(samples.size() * 5 / 4 + 7200);
  std::vector<short> pcm(samples.begin(), samples.end());
  const int encoded = lame_encode_buffer(encoder.get(), pcm.data(), pcm.data(), static_cast<int>(pcm.size()),
                                         room.data(), static_cast<int>(room.size()));
  const int flushed =
      encoded < 0 ? -1
                  : lame_encode_flush(encoder.get(), room.data() + encoded, static_cast<int>(room.size()) - encoded);
  if (flushed < 0) {
    return Failed("the MP3 encoder failed");
  }
  mp3.assign(room.begin(), room.begin() + encoded + flushed);
  // The first frame was kept for this, and is written now that the stream is known.
  const std::size_t first = lame_get_lametag_frame(encoder.get(), mp3.data(), mp3.size());
  if (first == 0 || first > mp3.size()) {
    return Failed("the MP3 encoder gives no first frame");
  }
  return true;
}

bool Render(platform::DutchSynthesiser& voice, const std::string& line, Clip& clip) {
  std::vector<std::int16_t> samples;
  voice.Speak(line, [&samples](std::span<const std::int16_t> piece) {
    samples.insert(samples.end(), piece.begin(), piece.end());
    return true;
  });
  const std::size_t start = platform::SoundStart(samples);
  const std::size_t end = platform::SoundEnd(samples);
  if (start >= end) {
    return Failed("the voice says nothing for \"" + line + "\"");
  }
  clip.before = start;
  clip.after = samples.size() - end;
  return Encode(std::span(samples).subspan(start, end - start), voice.SampleRate(), clip.mp3);
}

// 64-bit FNV-1a: enough to tell one version of a part from another.
std::string ContentName(const std::vector<std::uint8_t>& bytes) {
  std::uint64_t hash = 0xcbf29ce484222325U;
  for (const std::uint8_t byte : bytes) {
    hash = (hash ^ byte) * 0x100000001b3U;
  }
  char name[32];
  std::snprintf(name, sizeof name, "voice-%016" PRIx64 ".mp3", hash);
  return name;
}

bool Write(const fs::path& path, std::span<const std::uint8_t> bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return file.flush() ? true : Failed("cannot write " + path.string());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_page_voice <folder>\n");
    return 2;
  }
  std::string failure;
  const std::unique_ptr<platform::DutchSynthesiser> voice = platform::DutchSynthesiser::Open(failure);
  if (!voice) {
    Failed("cannot speak: " + failure);
    return 1;
  }
  const fs::path folder = argv[1];
  std::error_code error;
  fs::create_directories(folder, error);
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("voice-") && name.ends_with(".mp3")) {
      fs::remove(entry.path(), error);
    }
  }
  if (error) {
    Failed("cannot make " + folder.string() + " ready: " + error.message());
    return 1;
  }
  std::string parts;
  std::string lines;
  std::size_t part = 0;
  for (const std::vector<std::string>& reading : tools::EverySpokenLine()) {
    std::vector<std::uint8_t> bytes;
    for (const std::string& line : reading) {
      Clip clip;
      if (!Render(*voice, line, clip)) {
        return 1;
      }
      lines += std::string(lines.empty() ? "\n" : ",\n") + "{\"text\": " + tools::JsonString(line) +
               ", \"part\": " + std::to_string(part) + ", \"at\": " + std::to_string(bytes.size()) +
               ", \"bytes\": " + std::to_string(clip.mp3.size()) + ", \"before\": " + std::to_string(clip.before) +
               ", \"after\": " + std::to_string(clip.after) + "}";
      bytes.insert(bytes.end(), clip.mp3.begin(), clip.mp3.end());
    }
    const std::string name = ContentName(bytes);
    if (!Write(folder / name, bytes)) {
      return 1;
    }
    parts += std::string(parts.empty() ? "" : ", ") + tools::JsonString(name);
    ++part;
  }
  const std::string index = "{\"sampleRate\": " + std::to_string(voice->SampleRate()) + ",\n\"parts\": [" + parts +
                            "],\n\"lines\": [" + lines + "\n]}\n";
  return Write(folder / "voice.json", std::span(reinterpret_cast<const std::uint8_t*>(index.data()), index.size())) ? 0
                                                                                                                    : 1;
}
