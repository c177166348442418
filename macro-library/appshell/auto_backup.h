#pragma once
// Automatic backup: while documents are open, every changed document gets a
// backup file once the active document has been left idle for the set time.
// The interval timer wakes every backup interval and arms the timeout timer
// for when the idle time will have passed; the timeout run asks each changed
// document, in window order, to write its backup.

#include <cstdint>

namespace mavo::platform {
class IUvraObject;
}

namespace mavo::mavolib {

inline constexpr std::uint32_t kMessageConfirmAutoBackup = 0x103086A;
inline constexpr std::int32_t kGuidanceAutoBackup = 5001;

// The "IntervalTimer" with a reference for the caller (made disabled).
[[nodiscard]] platform::IUvraObject* GetIntervalTimerObject();
// Arms the interval timer from the settings: the given one, or the
// accessor's when null. Nothing changes while automatic backup is off.
void ArmAutoBackupInterval(platform::IUvraObject* timer);
void CheckAutoBackupOnInterval();
void RunAutoBackupOnTimeout();
[[nodiscard]] bool IsBackupDeferred();

void BindAutoBackupFunctions();

}  // namespace mavo::mavolib
