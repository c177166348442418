/*
 * Reads, inserts and deletes a tagged run of units: an eight-unit head with kind, length and
 * values, the payload, then a four-unit trailer repeating length and kind. Bind checks the head in
 * the text and caches position, length and header, which the payload read and the deletion then
 * rely on. Inserting ends by binding to the new tag, while deleting it or detaching the store ends
 * the binding.
 */
#include "editor-control/textstore/page_control_tags.h"

#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo {
namespace {

constexpr std::int32_t kHeadUnits = 8;  // units before the payload
constexpr std::int32_t kBareLength = 12;
constexpr char16_t kLineEnd = 10;

char16_t Low(std::uint32_t v) { return static_cast<char16_t>(v & 0xFFFF); }
char16_t High(std::uint32_t v) { return static_cast<char16_t>(v >> 16); }

}  // namespace

bool CPageControlTags::Bind(CTextStore* store, std::int32_t pos) {
  store_ = store;
  pos_ = -1;
  char16_t u[kHeadUnits];
  if (!store_ || pos < 0 || store_->ReadUnits(pos, kHeadUnits, u) != kHeadUnits || u[0] != tag::kOpen ||
      u[1] != tag::kPageControlKind) {
    return false;
  }
  const std::uint32_t length = u[2] | (static_cast<std::uint32_t>(u[3]) << 16);
  // The tag must leave at least one unit after it: with 20 units in the store and pos 5, the
  // longest accepted length is 14, covering units 5 to 18.
  if (length < static_cast<std::uint32_t>(kBareLength) ||
      length > static_cast<std::uint32_t>(store_->Count() - 1 - pos)) {
    return false;
  }
  pos_ = pos;
  length_ = static_cast<std::int32_t>(length);
  header_.subtype = u[4];
  header_.value32 = u[5] | (static_cast<std::uint32_t>(u[6]) << 16);
  header_.value16 = u[7];
  header_.payloadLength = length_ - kBareLength;
  return true;
}

bool CPageControlTags::ReadPayload(std::int32_t offset, std::int32_t n, char16_t* dst) const {
  // The sum is taken in 64 bits so that a large offset and n cannot wrap past the range check.
  if (!IsBound() || !store_ || offset < 0 || n < 0 ||
      static_cast<std::int64_t>(offset) + n > static_cast<std::int64_t>(header_.payloadLength)) {
    return false;
  }
  if (n == 0) return true;
  return dst && store_->ReadUnits(pos_ + kHeadUnits + offset, n, dst) == n;
}

bool CPageControlTags::InsertTag(std::int32_t pos, std::uint16_t subtype, std::uint32_t value32,
                                 std::uint16_t value16, const char16_t* payload, std::int32_t n,
                                 std::int32_t& length) {
  if (!store_) return false;
  if (n < 1) n = 0;
  if (n > 0x7FFFFFFF - kBareLength || (n > 0 && !payload)) return false;
  const auto l = static_cast<std::uint32_t>(n + kBareLength);
  const char16_t units[kBareLength] = {tag::kOpen, tag::kPageControlKind, Low(l), High(l), subtype, Low(value32),
                                       High(value32), value16, Low(l), High(l), tag::kPageControlKind,
                                       tag::kTrailerEnd};
  if (store_->InsertUnitsDefault(pos, kBareLength, units) != kBareLength) return false;
  // The payload goes between head and trailer, pushing the trailer back: for n = 3 the length is
  // 15, the payload takes pos + 8 to pos + 10 and the trailer starts at pos + 11.
  if (n > 0 && store_->InsertUnitsDefault(pos + kHeadUnits, n, payload) != n) {
    static_cast<void>(store_->DeleteUnits(pos, kBareLength));  // takes back the tag just inserted
    return false;
  }
  length = static_cast<std::int32_t>(l);
  return Bind(store_, pos);
}

bool CPageControlTags::DeleteTag(std::int32_t& length) {
  length = 0;
  if (!IsBound() || !Bind(store_, pos_)) return false;  // the text may have changed since
  length = store_->DeleteUnits(pos_, length_);
  // The binding ends whatever the count removed; only a full removal answers true.
  pos_ = -1;
  return length == length_;
}

CTextStore* CPageControlTags::DetachStore() {
  CTextStore* store = store_;
  store_ = nullptr;
  pos_ = -1;
  return store;
}

bool CPageControlTags::InsertPageBreakTag(std::int32_t pos, CTextStore* store, std::uint32_t value) {
  if (!store) return false;
  const std::uint16_t subtype = value == 0 ? kSingleColumn : kColumnCount;
  // The length field says 12, not 13, because the line end stands after the tag and is not part of
  // it.
  const char16_t units[kPageBreakUnits] = {tag::kOpen, tag::kPageControlKind, kBareLength, 0, subtype, Low(value),
                                           High(value), 0, kBareLength, 0, tag::kPageControlKind, tag::kTrailerEnd,
                                           kLineEnd};
  return store->InsertUnitsDefault(pos, kPageBreakUnits, units) == kPageBreakUnits;
}

}  // namespace mavo::ovmavo
