#include "platform/window/dutch_synthesiser.h"

#include <dlfcn.h>

#include <string>
#include <utility>

namespace platform {

namespace {

// The few entry points of eSpeak NG's documented interface that are used, with the
// values of its constants they need.
constexpr const char* LibraryName = "libespeak-ng.so.1";
constexpr int SynchronousOutput = 2;        // AUDIO_OUTPUT_SYNCHRONOUS: samples to the callback
constexpr int DoNotExitOnError = 0x8000;    // espeakINITIALIZE_DONT_EXIT
constexpr int Ok = 0;                       // EE_OK
constexpr int RateParameter = 1;            // espeakRATE, in words a minute
constexpr int PositionInCharacters = 1;     // POS_CHARACTER
constexpr unsigned Utf8Text = 1;            // espeakCHARS_UTF8
constexpr unsigned PauseAtTheEnd = 0x1000;  // espeakENDPAUSE
constexpr int ContinueSynthesis = 0;
constexpr int AbortSynthesis = 1;

// The events argument is not looked at.
using Callback = int(short* samples, int count, void* events);
using Initialize = int(int output, int bufferMilliseconds, const char* path, int options);
using SetSynthCallback = void(Callback* callback);
using SetVoiceByName = int(const char* name);
using SetParameter = int(int parameter, int value, int relative);
using Synth = int(const void* text, std::size_t size, unsigned position, int positionType, unsigned endPosition,
                  unsigned flags, unsigned* identifier, void* userData);
using Terminate = int();

// Sound comes in pieces this long; a short piece makes the first sound come soon.
constexpr int PieceMilliseconds = 20;
// A little slower than eSpeak's usual 175 words a minute, for young listeners.
constexpr int WordsPerMinute = 150;

// Where the callback hands the samples of the synthesis under way (one thread speaks).
const DutchSynthesiser::Take* currentTake = nullptr;

int TakeSamples(short* samples, int count, void* /*events*/) {
  if (samples == nullptr || count <= 0 || currentTake == nullptr) {
    return ContinueSynthesis;
  }
  const std::span<const std::int16_t> piece(samples, static_cast<std::size_t>(count));
  return (*currentTake)(piece) ? ContinueSynthesis : AbortSynthesis;
}

template <typename Function>
Function* Find(void* handle, const char* name, std::string& failure) {
  void* entry = dlsym(handle, name);
  if (entry == nullptr && failure.empty()) {
    failure = std::string(LibraryName) + " has no " + name;
  }
  return reinterpret_cast<Function*>(entry);
}

}  // namespace

struct DutchSynthesiser::Library {
  void* handle = nullptr;
  Initialize* initialize = nullptr;
  SetSynthCallback* setSynthCallback = nullptr;
  SetVoiceByName* setVoiceByName = nullptr;
  SetParameter* setParameter = nullptr;
  Synth* synth = nullptr;
  Terminate* terminate = nullptr;
  bool initialized = false;

  Library() = default;
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;
  ~Library() {
    if (initialized) {
      terminate();
    }
    if (handle != nullptr) {
      dlclose(handle);
    }
  }
};

std::unique_ptr<DutchSynthesiser> DutchSynthesiser::Open(std::string& failure) {
  auto library = std::make_unique<Library>();
  library->handle = dlopen(LibraryName, RTLD_NOW | RTLD_LOCAL);
  if (library->handle == nullptr) {
    failure = std::string("eSpeak NG is not there (") + dlerror() + ")";
    return nullptr;
  }
  failure.clear();
  library->initialize = Find<Initialize>(library->handle, "espeak_Initialize", failure);
  library->setSynthCallback = Find<SetSynthCallback>(library->handle, "espeak_SetSynthCallback", failure);
  library->setVoiceByName = Find<SetVoiceByName>(library->handle, "espeak_SetVoiceByName", failure);
  library->setParameter = Find<SetParameter>(library->handle, "espeak_SetParameter", failure);
  library->synth = Find<Synth>(library->handle, "espeak_Synth", failure);
  library->terminate = Find<Terminate>(library->handle, "espeak_Terminate", failure);
  if (!failure.empty()) {
    return nullptr;
  }
  const int sampleRate = library->initialize(SynchronousOutput, PieceMilliseconds, nullptr, DoNotExitOnError);
  if (sampleRate <= 0) {
    failure = "eSpeak NG finds no voice data (espeak-ng-data)";
    return nullptr;
  }
  library->initialized = true;
  if (library->setVoiceByName("nl") != Ok) {
    failure = "eSpeak NG has no Dutch voice";
    return nullptr;
  }
  library->setParameter(RateParameter, WordsPerMinute, 0);
  library->setSynthCallback(TakeSamples);
  return std::unique_ptr<DutchSynthesiser>(new DutchSynthesiser(std::move(library), sampleRate));
}

DutchSynthesiser::DutchSynthesiser(std::unique_ptr<Library> library, int sampleRate)
    : library_(std::move(library)), sampleRate_(sampleRate) {}

DutchSynthesiser::~DutchSynthesiser() = default;

void DutchSynthesiser::Speak(std::string_view text, const Take& take) {
  const std::string terminated(text);
  currentTake = &take;
  library_->synth(terminated.c_str(), terminated.size() + 1, 0, PositionInCharacters, 0, Utf8Text | PauseAtTheEnd,
                  nullptr, nullptr);
  currentTake = nullptr;
}

}  // namespace platform
