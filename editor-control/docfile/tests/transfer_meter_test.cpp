/*
 * Checks the functions behind the transfer meter with tables of cases: the amounts shown, the
 * percentage and the status of an ended transfer. The rows sit around the points where a unit, a
 * clamp or a status changes, and the failure message carries values from the row to tell which one
 * broke.
 */
#include "editor-control/docfile/transfer_meter.h"

#include <gtest/gtest.h>

namespace mavo::ovmavo {
namespace {

TEST(TransferMeter, AmountsShowInDecimalThousands) {
  struct Case {
    std::uint64_t bytes;
    std::uint32_t value;
    std::u16string unit;
  } cases[] = {
      {0, 0, u""},
      {999, 999, u""},
      {1000, 1, u"K"},
      {999999, 999, u"K"},
      {1000000, 1, u"M"},
      {4294967295ULL, 4294, u"M"},
      // Above 4 GB the high half counts.
      {5000000000ULL, 5000, u"M"},
      {0x100000000ULL + 5, 4294, u"M"},
  };
  // Amounts are cut, not rounded: 999999 shows as 999 K. The count goes in as a high and a low
  // half, so 4294967301 is passed as 1 and 5 and must still show 4294 M.
  for (const Case& c : cases) {
    const ShownAmount shown =
        FormatByteCount(static_cast<std::uint32_t>(c.bytes >> 32), static_cast<std::uint32_t>(c.bytes));
    EXPECT_EQ(shown.value, c.value) << c.bytes;
    EXPECT_EQ(shown.unit, c.unit) << c.bytes;
  }
  EXPECT_EQ(MeterAmountText(1500, 2000000), u"1Kﾊﾞｲﾄ転送済み/2Mﾊﾞｲﾄ");
  EXPECT_EQ(MeterAmountText(12, 999), u"12ﾊﾞｲﾄ転送済み/999ﾊﾞｲﾄ");
}

TEST(TransferMeter, PercentStaysWithinItsRange) {
  struct Case {
    std::uint32_t state;
    std::uint64_t total;
    std::uint64_t copied;
    std::uint32_t percent;
  } cases[] = {
      {0, 100, 50, 0},
      {15, 0, 0, 100},  // complete: no division
      {15, 100, 10, 100},
      {1, 0, 10, 0},    // nothing to divide by
      {1, 200, 50, 25},
      {1, 100, 300, 100},
      {1, 10000000000ULL, 5000000000ULL, 50},
      {1, ~0ULL, ~0ULL / 2, 49},
  };
  // The last row would overflow 64 bits if copied were simply multiplied by 100; just under half
  // must give 49.
  for (const Case& c : cases) {
    EXPECT_EQ(PercentOfTransfer({c.state, c.total, c.copied}), c.percent) << c.state << " " << c.total;
  }
}

TEST(TransferMeter, OutcomesBecomeStatuses) {
  struct Case {
    bool stopped;
    std::int32_t result;
    int status;
  } cases[] = {
      {false, 0, 0},
      {true, 0, 37},  // stopped before the storage answered
      {true, static_cast<std::int32_t>(0x800F0036), 37},
      {false, static_cast<std::int32_t>(0x800F0007), 44},
      {false, static_cast<std::int32_t>(0x800F0035), 43},
      {false, static_cast<std::int32_t>(0x800F0037), 46},
      {false, static_cast<std::int32_t>(0x80030002), 45},
      {true, 5, 45},
  };
  // A stop turns result 0 into 37 but does not hide an unrelated result: stopped with 5 is still
  // 45.
  for (const Case& c : cases) {
    EXPECT_EQ(MeterOutcomeStatus(c.stopped, c.result), c.status) << std::hex << c.result;
  }
}

}  // namespace
}  // namespace mavo::ovmavo
