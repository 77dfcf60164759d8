#include "platform/window/voice/dutch_synthesiser.h"

#include <dlfcn.h>

#include <algorithm>
#include <clocale>
#include <string>
#include <utility>

namespace platform {

namespace {

// The few entry points of eSpeak NG's documented interface that are used, with the
// values of its constants they need. Its newer functions answer with a status where the
// older ones would write their complaints on the terminal themselves.
constexpr const char* LibraryName = "libespeak-ng.so.1";
constexpr int Ok = 0;                       // ENS_OK
constexpr int SynchronousOutput = 1;        // ENOUTPUT_MODE_SYNCHRONOUS: samples to the callback
constexpr int RateParameter = 1;            // espeakRATE, in words a minute
constexpr int PositionInCharacters = 1;     // POS_CHARACTER
constexpr unsigned Utf8Text = 1;            // espeakCHARS_UTF8
constexpr unsigned PauseAtTheEnd = 0x1000;  // espeakENDPAUSE
constexpr int ContinueSynthesis = 0;
constexpr int AbortSynthesis = 1;

// The events argument is not looked at; the error context is the library's own.
using Callback = int(short* samples, int count, void* events);
using InitializePath = void(const char* path);
using Initialize = int(void** context);
using ClearErrorContext = void(void** context);
using GetStatusCodeMessage = void(int status, char* buffer, std::size_t length);
using InitializeOutput = int(int mode, int bufferMilliseconds, const char* device);
using GetSampleRate = int();
using SetSynthCallback = void(Callback* callback);
using SetVoiceByName = int(const char* name);
using SetParameter = int(int parameter, int value, int relative);
using Synthesize = int(const void* text, std::size_t size, unsigned position, int positionType, unsigned endPosition,
                       unsigned flags, unsigned* identifier, void* userData);
// Gives one clause's phonemes at a time and moves `text` on, to nothing at the end.
using TextToPhonemes = const char*(const void** text, int textMode, int phonemeMode);
constexpr int Utf8TextMode = 1;  // espeakCHARS_UTF8
constexpr int PhonemeLetters = 0;

// Sound comes in pieces this long; a short piece makes the first sound come soon.
constexpr int PieceMilliseconds = 20;
// A little slower than eSpeak's usual 175 words a minute, for young listeners.
constexpr int WordsPerMinute = 150;

// eSpeak begins each text with a pause; a sound starts a few milliseconds before its first
// sample that is not silence (about -54 dB and below is silence).
constexpr int SilenceLevel = 64;
constexpr std::size_t LeadInSamples = 110;

bool Silent(std::int16_t sample) { return sample <= SilenceLevel && sample >= -SilenceLevel; }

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
  InitializePath* initializePath = nullptr;
  Initialize* initialize = nullptr;
  ClearErrorContext* clearErrorContext = nullptr;
  GetStatusCodeMessage* getStatusCodeMessage = nullptr;
  InitializeOutput* initializeOutput = nullptr;
  GetSampleRate* getSampleRate = nullptr;
  SetSynthCallback* setSynthCallback = nullptr;
  SetVoiceByName* setVoiceByName = nullptr;
  SetParameter* setParameter = nullptr;
  Synthesize* synthesize = nullptr;
  TextToPhonemes* textToPhonemes = nullptr;

  // What a status other than Ok means, in the library's words.
  [[nodiscard]] std::string Message(int status) const {
    std::string message(256, '\0');
    getStatusCodeMessage(status, message.data(), message.size());
    message.resize(message.find('\0'));
    return message;
  }
};

namespace {

struct Loaded {
  std::unique_ptr<DutchSynthesiser::Library> library;
  std::string failure;
};

// Loads and starts the library. It is never terminated, and never unloaded: it cannot
// be started again once terminated (it hangs), and its globals keep blocks of their own.
Loaded Load() {
  auto library = std::make_unique<DutchSynthesiser::Library>();
  void* handle = dlopen(LibraryName, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = dlerror();
    return {nullptr, std::string("eSpeak NG is not there (") + (why != nullptr ? why : LibraryName) + ")"};
  }
  std::string failure;
  library->initializePath = Find<InitializePath>(handle, "espeak_ng_InitializePath", failure);
  library->initialize = Find<Initialize>(handle, "espeak_ng_Initialize", failure);
  library->clearErrorContext = Find<ClearErrorContext>(handle, "espeak_ng_ClearErrorContext", failure);
  library->getStatusCodeMessage = Find<GetStatusCodeMessage>(handle, "espeak_ng_GetStatusCodeMessage", failure);
  library->initializeOutput = Find<InitializeOutput>(handle, "espeak_ng_InitializeOutput", failure);
  library->getSampleRate = Find<GetSampleRate>(handle, "espeak_ng_GetSampleRate", failure);
  library->setSynthCallback = Find<SetSynthCallback>(handle, "espeak_SetSynthCallback", failure);
  library->setVoiceByName = Find<SetVoiceByName>(handle, "espeak_ng_SetVoiceByName", failure);
  library->setParameter = Find<SetParameter>(handle, "espeak_ng_SetParameter", failure);
  library->synthesize = Find<Synthesize>(handle, "espeak_ng_Synthesize", failure);
  library->textToPhonemes = Find<TextToPhonemes>(handle, "espeak_TextToPhonemes", failure);
  if (!failure.empty()) {
    return {nullptr, failure};
  }
  // Where the system keeps the voices (or where ESPEAK_DATA_PATH says).
  library->initializePath(nullptr);
  // Its start sets the process's character classes to UTF-8 for its own use and leaves
  // them so. The window library set its keyboard up under the locale as it was, and
  // reads past the end of a string under another (at a dead key); the voices speak the
  // same without.
  const std::string locale = std::setlocale(LC_ALL, nullptr);
  void* context = nullptr;
  const int initialized = library->initialize(&context);
  std::setlocale(LC_ALL, locale.c_str());
  library->clearErrorContext(&context);
  if (initialized != Ok) {
    return {nullptr, "eSpeak NG finds no voice data (" + library->Message(initialized) + ")"};
  }
  const int output = library->initializeOutput(SynchronousOutput, PieceMilliseconds, nullptr);
  if (output != Ok) {
    return {nullptr, "eSpeak NG cannot make sound (" + library->Message(output) + ")"};
  }
  library->setSynthCallback(TakeSamples);
  return {std::move(library), {}};
}

}  // namespace

std::unique_ptr<DutchSynthesiser> DutchSynthesiser::Open(std::string& failure) {
  // Never destroyed: a voice whose sound device hangs may still be speaking as the
  // program ends.
  static const Loaded& loaded = *new Loaded(Load());
  if (!loaded.library) {
    failure = loaded.failure;
    return nullptr;
  }
  Library& library = *loaded.library;
  if (library.setVoiceByName("nl") != Ok) {
    failure = "eSpeak NG has no Dutch voice";
    return nullptr;
  }
  library.setParameter(RateParameter, WordsPerMinute, 0);
  return std::unique_ptr<DutchSynthesiser>(new DutchSynthesiser(library, library.getSampleRate()));
}

DutchSynthesiser::DutchSynthesiser(Library& library, int sampleRate) : library_(library), sampleRate_(sampleRate) {}

void DutchSynthesiser::Speak(const std::string& text, const Take& take) {
  currentTake = &take;
  library_.synthesize(text.c_str(), text.size() + 1, 0, PositionInCharacters, 0, Utf8Text | PauseAtTheEnd, nullptr,
                      nullptr);
  currentTake = nullptr;
}

std::string DutchSynthesiser::Phonemes(const std::string& text) {
  std::string phonemes;
  const void* rest = text.c_str();
  while (rest != nullptr) {
    const char* clause = library_.textToPhonemes(&rest, Utf8TextMode, PhonemeLetters);
    if (clause != nullptr && *clause != '\0') {
      phonemes += (phonemes.empty() ? "" : " ") + std::string(clause);
    }
  }
  return phonemes;
}

std::size_t SoundStart(std::span<const std::int16_t> samples) {
  const auto first = std::find_if_not(samples.begin(), samples.end(), Silent);
  const auto at = static_cast<std::size_t>(first - samples.begin());
  if (first == samples.end()) {
    return samples.size();
  }
  return at > LeadInSamples ? at - LeadInSamples : 0;
}

std::size_t SoundEnd(std::span<const std::int16_t> samples) {
  const auto last = std::find_if_not(samples.rbegin(), samples.rend(), Silent);
  const auto after = static_cast<std::size_t>(samples.rend() - last);
  if (last == samples.rend()) {
    return 0;
  }
  return std::min(after + LeadInSamples, samples.size());
}

}  // namespace platform
