#pragma once
// The ruled-line row of one text line as a fragment's transfer object holds
// it while a copy or paste decides how a span meets the cells of a table:
// a flag word and a 40-byte position record per half column. Owned by the
// transfer object; the caller sizes it and fills the two arrays.

#include <cstdint>
#include <memory>

namespace mavo::ovmavo {

class CTextStore;

class CKeisenTransferData {
 public:
  static constexpr std::size_t kRecordSize = 40;

  CKeisenTransferData() = default;
  virtual ~CKeisenTransferData() = default;
  CKeisenTransferData(const CKeisenTransferData&) = delete;
  CKeisenTransferData& operator=(const CKeisenTransferData&) = delete;

  // Count 0 empties the row (the arrays are kept) and answers 0; any other
  // count gives zeroed arrays of that many positions and answers 1, or, when
  // memory runs out, an empty row and 0.
  [[nodiscard]] int Resize(std::int32_t count);
  [[nodiscard]] std::int32_t Count() const { return count_; }
  // Mask bit 1 asks for the upper (centre) half, bit 2 for the lower
  // (boundary) one; false outside the row.
  [[nodiscard]] bool HasVertical(std::int32_t position, int mask) const;
  [[nodiscard]] bool HasHorizontal(std::int32_t position, int mask) const;
  // The row record of the paragraph whose first unit is lineStart, sized to
  // its length; a line without one holds no positions. 0 when it cannot be read.
  [[nodiscard]] int Load(CTextStore& store, std::int32_t lineStart);
  // The arrays the caller fills; null while nothing was allocated.
  [[nodiscard]] std::uint16_t* Flags() { return flags_.get(); }
  [[nodiscard]] std::uint8_t* Records() { return records_.get(); }

 private:
  [[nodiscard]] bool Test(std::int32_t position, int mask, std::uint16_t first, std::uint16_t second) const;

  std::int32_t count_ = 0;
  std::int32_t allocated_ = 0;
  std::unique_ptr<std::uint16_t[]> flags_;
  std::unique_ptr<std::uint8_t[]> records_;
};

}  // namespace mavo::ovmavo
