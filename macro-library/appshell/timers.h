#pragma once
// The library's periodic and deferred work on named timers of the host's
// Timers collection: the host fires a timer by calling EVENT_TIMER with it,
// and the dispatch runs the work of the timer's name (automatic backup, the
// tool-box start-up stages, the memory check, the macro timers of the system
// macros). The library never owns a system timer, and a handler's error never
// reaches the host.

#include <cstdint>

namespace mavo::platform {
class IUvraObject;
}

namespace mavo::mavolib {

inline constexpr char16_t kIntervalTimerName[] = u"IntervalTimer";
inline constexpr char16_t kTimeoutTimerName[] = u"TimeoutTimer";
inline constexpr char16_t kMemoryCheckTimerName[] = u"MemoryCheckTimer";
inline constexpr char16_t kTbxInitTimerName[] = u"TBXInitTimer";
inline constexpr char16_t kTimeoutPreLoadTimerName[] = u"OnTimeoutPreLoad";
inline constexpr char16_t kTbxqTimerName[] = u"TBXQ";

inline constexpr std::uint32_t kMessageLowResources = 0x1030962;
inline constexpr std::uint32_t kMessageLowMemory = 0x103000C;

// The named timer with a reference for the caller, made with that interval
// and enable state when the collection has none of the name.
[[nodiscard]] platform::IUvraObject* GetOrCreateTimer(const char16_t* name, std::int32_t interval, bool enable);
[[nodiscard]] platform::IUvraObject* GetMemoryCheckTimerObject();
[[nodiscard]] platform::IUvraObject* GetTimeoutTimerObject();

// Adds the tool-box start-up timer once (never with the start option "P").
void StartTbxInitTimer();
// The stage-1 work: 1 when done, 0 when it must be tried again.
[[nodiscard]] std::int32_t InitializeToolBoxDisplay();
void CheckMemoryOnTimer();

// The start-up's state other rooms read and set.
[[nodiscard]] std::int32_t InitCompleteFlag();
void SetStartOptionP(std::int32_t value);
// 1 when the command line carried "P" (print and quit).
[[nodiscard]] std::int32_t StartOptionP();

void BindTimerFunctions();

// What the timers hold, for the tests.
struct TimerState {
  std::int32_t tbxInitStage;
  std::int32_t tbxInitTimerStarted;
  std::int32_t toolBoxReady;
  std::int32_t keyTableReady;
  std::int32_t initComplete;
  std::int32_t startOptionP;
};
[[nodiscard]] TimerState TimerStateForTests();
void ResetTimersForTests();

}  // namespace mavo::mavolib
