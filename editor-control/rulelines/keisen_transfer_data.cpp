/*
 * Keeps one line's flag words and position records in two parallel arrays and answers tests on
 * single positions. Load measures the paragraph, sizes both arrays through Resize and fills them
 * from a second read; the tests then look at the flag words alone. When Load fails the row is left
 * empty, so the tests answer false.
 */
#include "editor-control/rulelines/keisen_transfer_data.h"

#include <algorithm>
#include <new>
#include <vector>

#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/paragraphs/paragraph_records.h"

namespace mavo::ovmavo {
namespace {

constexpr std::uint16_t kUpperVertical = 0x0001;
constexpr std::uint16_t kLowerVertical = 0x0002;
constexpr std::uint16_t kCentreLine = 0x0004;
constexpr std::uint16_t kBoundaryLine = 0x0008;

}  // namespace

int CKeisenTransferData::Resize(std::int32_t count) {
  if (count <= 0) {
    count_ = 0;
    return 0;
  }
  // Any change of size reallocates, a smaller one too, so allocated_ is the exact length of both
  // arrays. Resize(80), Resize(0), Resize(80) reuses the same memory and zeroes it again.
  if (count != allocated_) {
    flags_.reset();
    records_.reset();
    allocated_ = 0;
    count_ = 0;
    const auto n = static_cast<std::size_t>(count);
    flags_.reset(new (std::nothrow) std::uint16_t[n]);
    records_.reset(new (std::nothrow) std::uint8_t[n * kRecordSize]);
    if (!flags_ || !records_) {
      flags_.reset();
      records_.reset();
      return 0;
    }
    allocated_ = count;
  }
  std::fill_n(flags_.get(), allocated_, std::uint16_t{0});
  std::fill_n(records_.get(), static_cast<std::size_t>(allocated_) * kRecordSize, std::uint8_t{0});
  count_ = count;
  return 1;
}

int CKeisenTransferData::Load(CTextStore& store, std::int32_t lineStart) {
  const std::int32_t length = GetParagraphText(store, lineStart, nullptr, nullptr, 0);
  if (length <= 0) {
    static_cast<void>(Resize(0));  // always 0: the row is empty
    return 1;
  }
  if (!Resize(length)) return 0;
  std::vector<char16_t> units;
  std::vector<CharAttr> attrs;
  try {
    units.resize(static_cast<std::size_t>(length));
    attrs.resize(static_cast<std::size_t>(length));
  } catch (const std::bad_alloc&) {
    static_cast<void>(Resize(0));  // always 0
    return 0;
  }
  // The second read must deliver exactly the measured length; any other answer discards the row
  // instead of leaving part of it zeroed.
  if (GetParagraphText(store, lineStart, units.data(), attrs.data(), length) != length) {
    static_cast<void>(Resize(0));  // always 0
    return 0;
  }
  std::copy(units.begin(), units.end(), flags_.get());
  EncodeCharAttrs(attrs.data(), attrs.size(), records_.get());
  return 1;
}

// Each mask bit selects its own flag and one hit is enough: with flags 0x0002, HasVertical is
// false for mask 1 and true for 2 and 3.
bool CKeisenTransferData::Test(std::int32_t position, int mask, std::uint16_t first, std::uint16_t second) const {
  if (position < 0 || position >= count_ || !flags_) return false;
  const std::uint16_t f = flags_[static_cast<std::size_t>(position)];
  return ((mask & 1) != 0 && (f & first) != 0) || ((mask & 2) != 0 && (f & second) != 0);
}

bool CKeisenTransferData::HasVertical(std::int32_t position, int mask) const {
  return Test(position, mask, kUpperVertical, kLowerVertical);
}

bool CKeisenTransferData::HasHorizontal(std::int32_t position, int mask) const {
  return Test(position, mask, kCentreLine, kBoundaryLine);
}

}  // namespace mavo::ovmavo
