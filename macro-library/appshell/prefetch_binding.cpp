#include "macro-library/appshell/prefetch_binding.h"

#include <string>

#include "platform/com/program_library.h"
#include "platform/settings/registry_key.h"

namespace mavo::mavolib {

namespace {

constexpr std::uint32_t kStageOrdinal = 1;
constexpr std::uint32_t kHasResultOrdinal = 3;
// The switch's text is read into this many bytes, its terminator included.
constexpr std::uint32_t kSwitchBufferBytes = 10;

using StageEntry = std::int32_t (*)(std::int32_t);
using HasResultEntry = std::int32_t (*)();

struct Binding {
  bool switchRead = false;
  bool enabled = true;
  platform::ProgramLibrary* library = nullptr;
  StageEntry stage = nullptr;
  std::int32_t hasResult = 0;
  std::int32_t useCount = 0;
  std::string fileName{kPrefetchLibraryFileName};
};

Binding& State() {
  static Binding binding;
  return binding;
}

bool IsOff(std::string_view text) {
  if (text.size() != kPrefetchSwitchOff.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = (text[i] >= 'a' && text[i] <= 'z') ? char(text[i] - 0x20) : text[i];
    if (c != kPrefetchSwitchOff[i]) return false;
  }
  return true;
}

// A missing key, a value of another type or one too long for the buffer
// leaves prefetching on.
void ReadPrefetchSwitch(Binding& b) {
  b.switchRead = true;
  platform::RegistryKey key;
  if (platform::RegistryKey::Open(platform::RegistryRoot::LocalMachine, kPrefetchSwitchKey, key) !=
      platform::ERROR_SUCCESS) {
    return;
  }
  char buffer[kSwitchBufferBytes] = {};
  std::uint32_t size = sizeof buffer;
  platform::RegValueType type{};
  if (key.QueryValue("", &type, buffer, &size) != platform::ERROR_SUCCESS ||
      type != platform::RegValueType::String) {
    return;
  }
  const std::string_view text(buffer, size > 0 && buffer[size - 1] == '\0' ? size - 1 : size);
  b.enabled = !IsOff(text);
}

void Unload(Binding& b) {
  platform::FreeProgramLibrary(b.library);
  b.library = nullptr;
  b.stage = nullptr;
  b.useCount = 0;
}

}  // namespace

std::int32_t BindPrefetchLibrary() {
  Binding& b = State();
  if (!b.switchRead) ReadPrefetchSwitch(b);
  if (!b.enabled) return 0;
  ++b.useCount;
  if (b.library) return 1;
  // The program folder's file alone: a library of that name elsewhere on a
  // search path never runs.
  b.library = platform::LoadProgramLibrary(b.fileName);
  if (!b.library) return 0;  // the use stays counted; the next stage tries again
  b.stage = reinterpret_cast<StageEntry>(platform::FindLibraryOrdinal(b.library, kStageOrdinal));
  if (!b.stage) {
    Unload(b);
    b.enabled = false;  // off for the rest of the process
    return 0;
  }
  if (auto hasResult = reinterpret_cast<HasResultEntry>(platform::FindLibraryOrdinal(b.library, kHasResultOrdinal))) {
    b.hasResult = hasResult();
  }
  return 1;
}

std::int32_t ReportPrefetchStage(std::int32_t code) {
  if (BindPrefetchLibrary() == 0) return 1;
  const std::int32_t answer = State().stage(code);
  ReleasePrefetchLibrary(0);
  return State().hasResult != 0 ? answer : 1;
}

void ReleasePrefetchLibrary(std::int32_t force) {
  Binding& b = State();
  if (force == 0) {
    if (b.useCount == 0) return;
    if (b.useCount-- != 1) return;
  }
  if (!b.library) return;
  Unload(b);
}

PrefetchState PrefetchStateForTests() {
  const Binding& b = State();
  return {b.switchRead, b.enabled, b.library != nullptr, b.hasResult, b.useCount};
}

void ResetPrefetchForTests(std::string_view fileName) {
  Binding& b = State();
  if (b.library) Unload(b);
  b = Binding{};
  b.fileName = std::string(fileName);
}

}  // namespace mavo::mavolib
