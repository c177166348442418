#pragma once
// What the transfer meter shows and answers while the storage copies a file
// in before a load or out after a save: the amounts in decimal units, the
// percent done, and the status the copy's outcome becomes.

#include <cstdint>
#include <string>

namespace mavo::ovmavo {

namespace transfer_meter {
// States of the amounts record.
inline constexpr std::uint32_t kStateNothingYet = 0;
inline constexpr std::uint32_t kStateComplete = 15;
// Outcomes the storage reports, and the statuses they become.
inline constexpr std::int32_t kStoppedByLibrary = static_cast<std::int32_t>(0x800F0036);
inline constexpr std::int32_t kNoConnection = static_cast<std::int32_t>(0x800F0007);
inline constexpr std::int32_t kTransferRefused = static_cast<std::int32_t>(0x800F0035);
inline constexpr std::int32_t kTransferBroken = static_cast<std::int32_t>(0x800F0037);
inline constexpr int kStatusStopped = 37;
inline constexpr int kStatusNoConnection = 44;
inline constexpr int kStatusRefused = 43;
inline constexpr int kStatusBroken = 46;
inline constexpr int kStatusFailed = 45;
}  // namespace transfer_meter

// An amount as the meter shows it: below 1000 bytes as it is, else in
// thousands ("K") while that stays below 1000, else in millions ("M").
struct ShownAmount {
  std::uint32_t value = 0;
  std::u16string unit;
};
ShownAmount FormatByteCount(std::uint32_t high, std::uint32_t low);

// The storage's amounts record.
struct TransferAmounts {
  std::uint32_t state = 0;
  std::uint64_t total = 0;
  std::uint64_t copied = 0;
};
// 0 to 100; a total of 0 before the copy completes shows 0.
[[nodiscard]] std::uint32_t PercentOfTransfer(const TransferAmounts& amounts);

// The meter's amount line: "<copied><unit>ﾊﾞｲﾄ転送済み/<total><unit>ﾊﾞｲﾄ".
std::u16string MeterAmountText(std::uint64_t copied, std::uint64_t total);

// The status of a metered copy: 0 when it finished; when the user stopped it
// or the storage reported a failure, the status of the storage's code.
[[nodiscard]] int MeterOutcomeStatus(bool stoppedByUser, std::int32_t result);

}  // namespace mavo::ovmavo
