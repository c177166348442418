#pragma once
// The start-up prefetch library, bound while the macro system starts: loaded
// from the program folder by its file name alone, told each start-up stage,
// and unloaded when no stage needs it any more. An optimisation only: when
// the library, its stage entry or the machine-wide switch says no, every
// stage answers 1 and start-up goes on.

#include <cstdint>
#include <string_view>

namespace mavo::mavolib {

// Stage codes (one character's code each).
inline constexpr std::int32_t kPrefetchStageLibraryObject = 52;  // '4'
inline constexpr std::int32_t kPrefetchStageOperationReady = 53;  // '5'
inline constexpr std::int32_t kPrefetchStageNewWindow = 54;  // '6'
inline constexpr std::int32_t kPrefetchStageTimeout = 55;  // '7'
inline constexpr std::int32_t kPrefetchStageIdle = 101;  // 'e'

// The machine-wide switch: its default value "OFF" (any case) turns
// prefetching off for the process.
inline constexpr std::string_view kPrefetchSwitchKey = "SOFTWARE\\Orvane\\MAVO\\8.0\\USER\\SYSTEM\\PRELD_ON_MAVOLIB";
inline constexpr std::string_view kPrefetchSwitchOff = "OFF";
inline constexpr std::string_view kPrefetchLibraryFileName = "libmavofast.so";

// 1 when bound (one use opened), else 0.
[[nodiscard]] std::int32_t BindPrefetchLibrary();
// Reports one stage: 1, or the library's answer when it says it has one.
std::int32_t ReportPrefetchStage(std::int32_t code);
// Closes one use (force 0), or unloads at once.
void ReleasePrefetchLibrary(std::int32_t force);

// What the binding holds, for the tests.
struct PrefetchState {
  bool switchRead = false;
  bool enabled = true;
  bool bound = false;
  std::int32_t hasResult = 0;
  std::int32_t useCount = 0;
};
[[nodiscard]] PrefetchState PrefetchStateForTests();
// Forgets everything (the switch is read again) and binds file name instead.
void ResetPrefetchForTests(std::string_view fileName = kPrefetchLibraryFileName);

}  // namespace mavo::mavolib
