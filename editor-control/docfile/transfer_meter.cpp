/*
 * Turns a transfer's raw numbers into the text the meter displays and the status a caller gets
 * back. Amounts are scaled in steps of 1000 and joined into one line, while the percent and the
 * status are worked out separately. Nothing is stored between calls, so no order of calls is
 * needed.
 */
#include "editor-control/docfile/transfer_meter.h"

namespace mavo::ovmavo {
namespace {

using namespace transfer_meter;

constexpr std::uint64_t kThousand = 1000;
constexpr std::uint32_t kWholePercent = 100;

std::u16string Digits(std::uint32_t value) {
  const std::string text = std::to_string(value);
  return std::u16string(text.begin(), text.end());
}

}  // namespace

ShownAmount FormatByteCount(std::uint32_t high, std::uint32_t low) {
  // The halves are joined before scaling: high 1 and low 0 make 4294967296 bytes, shown as 4294 M.
  const std::uint64_t bytes = (static_cast<std::uint64_t>(high) << 32) | low;
  if (bytes < kThousand) return {low, u""};
  // Division cuts off the rest: 1999 bytes show as 1 K, 999999 as 999 K.
  const std::uint64_t thousands = bytes / kThousand;
  if (thousands < kThousand) return {static_cast<std::uint32_t>(thousands), u"K"};
  // Millions of a 64-bit amount fit in 32 bits up to about 4 * 10^15 bytes.
  const std::uint64_t millions = thousands / kThousand;
  return {static_cast<std::uint32_t>(millions > UINT32_MAX ? UINT32_MAX : millions), u"M"};
}

std::uint32_t PercentOfTransfer(const TransferAmounts& amounts) {
  if (amounts.state == kStateNothingYet) return 0;
  if (amounts.state == kStateComplete) return kWholePercent;
  if (amounts.total == 0) return 0;
  // The product is taken in 128 bits because copied times 100 can overflow 64.
  const unsigned __int128 percent = static_cast<unsigned __int128>(amounts.copied) * kWholePercent / amounts.total;
  return percent > kWholePercent ? kWholePercent : static_cast<std::uint32_t>(percent);
}

std::u16string MeterAmountText(std::uint64_t copied, std::uint64_t total) {
  const ShownAmount c = FormatByteCount(static_cast<std::uint32_t>(copied >> 32), static_cast<std::uint32_t>(copied));
  const ShownAmount t = FormatByteCount(static_cast<std::uint32_t>(total >> 32), static_cast<std::uint32_t>(total));
  return Digits(c.value) + c.unit + u"ﾊﾞｲﾄ転送済み/" + Digits(t.value) + t.unit + u"ﾊﾞｲﾄ";
}

int MeterOutcomeStatus(bool stoppedByUser, std::int32_t result) {
  // A user stop with result 0 goes on to the switch and becomes 37.
  if (!stoppedByUser && result >= 0) return 0;
  switch (result) {
    case 0:
    case kStoppedByLibrary: return kStatusStopped;
    case kNoConnection: return kStatusNoConnection;
    case kTransferRefused: return kStatusRefused;
    case kTransferBroken: return kStatusBroken;
    default: return kStatusFailed;
  }
}

}  // namespace mavo::ovmavo
