#pragma once
// The transfer's own failure: one negative transfer code, raised inside a
// transfer and caught by value at the entry point that started it, which
// cleans up and answers the code. It never leaves an entry point.

#include <cstdint>

namespace mavo::ovmavo {

namespace transfer {
// Codes of the copy side; MapTransferError turns them into result codes.
inline constexpr std::int32_t kDone = 1;
inline constexpr std::int32_t kBadPageControl = -1;
inline constexpr std::int32_t kWriteFailure = -3;
inline constexpr std::int32_t kMemory = -7;
inline constexpr std::int32_t kNothingToExport = -9;
inline constexpr std::int32_t kNotConvertible = -26;
inline constexpr std::int32_t kInconsistent = -90;
inline constexpr std::int32_t kSplitsElement = -91;
inline constexpr std::int32_t kNotTransferable = -92;
inline constexpr std::int32_t kNothing = -98;
inline constexpr std::int32_t kCorrectionUnits = -99;
}  // namespace transfer

class CpErrorCode {
 public:
  explicit CpErrorCode(std::int32_t code) : code_(code) {}
  [[nodiscard]] std::int32_t Code() const { return code_; }

 private:
  std::int32_t code_;
};

}  // namespace mavo::ovmavo
