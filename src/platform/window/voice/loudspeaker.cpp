#include "platform/window/voice/loudspeaker.h"

#include <SDL.h>
#include <dlfcn.h>

#include <string_view>
#include <utility>

namespace platform {

namespace {

// About 23 ms at eSpeak's 22,050 samples a second: what the device plays ahead.
constexpr Uint16 DeviceSamples = 512;

void IgnoreSoundSystemError(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/,
                            const char* /*format*/, ...) {}

// ALSA, which the window library loads for itself, writes every failure to find a sound
// card on the terminal; the program says why it cannot read aloud in its own one line.
void QuietenAlsa() {
  const char* driver = SDL_GetCurrentAudioDriver();
  if (driver == nullptr || std::string_view(driver) != "alsa") {
    return;
  }
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD);
  if (alsa == nullptr) {
    return;
  }
  using ErrorHandler = void(const char*, int, const char*, int, const char*, ...);
  using SetErrorHandler = int(ErrorHandler*);
  if (auto* setHandler = reinterpret_cast<SetErrorHandler*>(dlsym(alsa, "snd_lib_error_set_handler"))) {
    setHandler(IgnoreSoundSystemError);
  }
  dlclose(alsa);
}

}  // namespace

std::unique_ptr<Loudspeaker> Loudspeaker::Open(int sampleRate, std::string& failure) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    failure = std::string("no sound (") + SDL_GetError() + ")";
    return nullptr;
  }
  QuietenAlsa();
  return std::unique_ptr<Loudspeaker>(new Loudspeaker(sampleRate));
}

bool Loudspeaker::OpenDevice(std::string& failure) {
  SDL_AudioSpec wanted{};
  wanted.freq = sampleRate_;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = DeviceSamples;
  // The library converts to whatever the device takes.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (device_ == 0) {
    failure = std::string("no sound device (") + SDL_GetError() + ")";
    return false;
  }
  return true;
}

bool Loudspeaker::Play(std::span<const std::int16_t> samples, std::string& failure) {
  if (device_ == 0 && !OpenDevice(failure)) {
    return false;
  }
  if (SDL_QueueAudio(device_, samples.data(), static_cast<Uint32>(samples.size_bytes())) != 0) {
    failure = std::string("the sound device failed (") + SDL_GetError() + ")";
    return false;
  }
  // A device opens paused.
  SDL_PauseAudioDevice(device_, 0);
  if (std::optional<std::string> fault = Fault()) {
    failure = *std::move(fault);
    return false;
  }
  return true;
}

// The library stops a device whose writes fail; its queue still drains in time.
std::optional<std::string> Loudspeaker::Fault() const {
  if (device_ != 0 && SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_STOPPED) {
    return "the sound device stopped working";
  }
  return std::nullopt;
}

std::chrono::milliseconds Loudspeaker::Queued() const {
  if (device_ == 0) {
    return {};
  }
  const auto bytes = static_cast<long long>(SDL_GetQueuedAudioSize(device_));
  return std::chrono::milliseconds(bytes / 2 * 1000 / sampleRate_);
}

void Loudspeaker::Close() {
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);
    device_ = 0;
  }
}

}  // namespace platform
