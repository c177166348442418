/*
 * Reads, inserts, replaces and deletes tags that sit inside a text as runs of units: two marker
 * units, a length in two halves, three values, a flag word, an optional counted text and a trailer
 * that repeats the length. Tags are found by position alone, so CheckedLength tests a tag afresh
 * before its fields are used. A successful insert or delete shifts everything behind it, and
 * callers must adjust the positions they hold. The batch state is a single pair of values shared
 * by all objects.
 */
#include "editor-control/textstore/keisen_tags.h"

#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"

#include <array>
#include <vector>

namespace mavo::ovmavo {
namespace {

constexpr std::int32_t kTextLengthOffset = 8;
constexpr std::int32_t kTextOffset = 9;
constexpr std::int32_t kMaxText = 0xFFFE;  // 0xFFFF answers "no tag"

char16_t Low(std::uint32_t v) { return static_cast<char16_t>(v & 0xFFFF); }
char16_t High(std::uint32_t v) { return static_cast<char16_t>(v >> 16); }

std::uint16_t batchState = 0;
std::int32_t batchPosition = -1;

}  // namespace

// All conditions must hold: a space with a character style, a font of its own or one of the masked
// flag bits is not a blank.
bool IsCellBlank(char16_t unit, const CharAttr& record) {
  constexpr std::uint32_t kFormattingSwitches = 0x030000FC;
  const bool blank = unit == 5 || unit == 9 || unit == 0x20 || unit == 0x3000;
  return blank && CharAttrRef::HasNoCharStyle(record) && record.fontId == 0xFFFF &&
         (record.flags & kFormattingSwitches) == 0;
}

void CKeisenTags::SetBatchMode(std::uint16_t state, std::int32_t position) {
  batchState = state;
  batchPosition = position;
}

std::uint16_t CKeisenTags::GetBatchState() { return batchState; }

std::int32_t CKeisenTags::GetBatchPosition() { return batchPosition; }

// Each call overwrites the one before, so only the newest position survives; with state 0 the
// position given to SetBatchMode stays.
void CKeisenTags::RememberBatchPiece(std::int32_t position) {
  if (batchState != 0) batchPosition = position;
}

void CKeisenTags::Init(CTextStore* store) {
  store_ = store;
  pos_ = -1;
}

bool CKeisenTags::IsTagAt(std::int32_t pos) const {
  return store_ && pos >= 0 && pos + 1 < store_->Count() - 1 && store_->GetUnit(pos) == tag::kOpen &&
         store_->GetUnit(pos + 1) == tag::kRuledLineKind;
}

std::int32_t CKeisenTags::CheckedLength(std::int32_t pos) const {
  if (!IsTagAt(pos)) return -1;
  const std::uint32_t length = store_->GetUnit(pos + 2) | (static_cast<std::uint32_t>(store_->GetUnit(pos + 3)) << 16);
  // The comparison is unsigned, so a damaged length such as 0xFFFFFFFF fails the upper bound
  // instead of turning negative. The store's last unit is never part of a tag: with Count() 40 and
  // pos 10, at most 29 units fit.
  if (length < static_cast<std::uint32_t>(kBareLength) ||
      length > static_cast<std::uint32_t>(store_->Count() - 1 - pos)) {
    return -1;
  }
  const auto l = static_cast<std::int32_t>(length);
  // The count unit is not among the 12 bare units, hence the extra 1: a text of 5 needs a length
  // of at least 18.
  if ((store_->GetUnit(pos + 7) & kHasText) != 0 && store_->GetUnit(pos + kTextLengthOffset) + kBareLength + 1 > l) {
    return -1;  // a text that would run past the tag
  }
  return l;
}

std::uint16_t CKeisenTags::Field(std::int32_t pos, int offset, std::uint16_t none) const {
  return CheckedLength(pos) < 0 ? none : store_->GetUnit(pos + offset);
}

bool CKeisenTags::SetField(std::int32_t pos, int offset, std::uint16_t v) {
  if (CheckedLength(pos) < 0) return false;
  const char16_t unit = v;
  return store_->WriteUnits(pos + offset, 1, &unit) == 1;
}

std::uint16_t CKeisenTags::GetTextLength(std::int32_t pos) const {
  if (CheckedLength(pos) < 0) return kNoTag;
  return (GetFlags(pos) & kHasText) != 0 ? store_->GetUnit(pos + kTextLengthOffset) : 0;
}

std::int32_t CKeisenTags::ReadText(std::int32_t pos, char16_t* dst, std::int32_t capacity) const {
  const std::uint16_t t = GetTextLength(pos);
  // A stored count of 0xFFFF looks like kNoTag, so the tag is checked again to tell the two apart.
  if (t == kNoTag && CheckedLength(pos) < 0) return kNoTag;
  if (t == 0) return 0;
  if (!dst || t > capacity) return kNoTag;
  return store_->ReadUnits(pos + kTextOffset, t, dst) == t ? t : kNoTag;
}

std::int32_t CKeisenTags::GetTagLength(std::int32_t pos) const { return CheckedLength(pos); }

bool CKeisenTags::ReadTag(std::int32_t pos, KeisenTagInfo& out, CharAttr* record) const {
  if (CheckedLength(pos) < 0) return false;
  // Both checks come before the first write to out, so a failure leaves out as it was.
  if (record && !store_->GetCharAttr(pos, *record)) return false;
  out.value1 = store_->GetUnit(pos + 4);
  out.value2 = store_->GetUnit(pos + 5);
  out.value3 = store_->GetUnit(pos + 6);
  out.flags = store_->GetUnit(pos + 7);
  out.textLength = GetTextLength(pos);
  return true;
}

std::int32_t CKeisenTags::ReadCharAttrs(std::int32_t pos, CharAttr* dst, std::int32_t n) const {
  return store_ && dst ? store_->ReadCharAttrs(pos, n, dst) : 0;
}

std::int32_t CKeisenTags::InsertTag(std::int32_t pos, std::uint16_t value1, std::uint16_t value2,
                                    std::uint16_t value3, std::uint16_t flags, const char16_t* text, std::int32_t t,
                                    const CharAttr* record) {
  if (!store_ || t > kMaxText) return 0;
  const bool withText = text != nullptr && t > 0;
  // Eight head units, the count, the text and four trailer units: a text of 3 gives 16. The
  // longest text, 0xFFFE, gives 0x1000B, which is why the length takes two units, here 0x000B and
  // 1.
  const std::int32_t length = withText ? t + kBareLength + 1 : kBareLength;
  const auto l = static_cast<std::uint32_t>(length);
  std::vector<char16_t> units{tag::kOpen, tag::kRuledLineKind, Low(l), High(l), value1, value2, value3,
                              static_cast<char16_t>(withText ? (flags | kHasText) : (flags & ~kHasText))};
  if (withText) {
    units.push_back(static_cast<char16_t>(t));
    units.insert(units.end(), text, text + t);
  }
  units.insert(units.end(), {Low(l), High(l), tag::kRuledLineKind, tag::kTrailerEnd});
  if (!record) return store_->InsertUnitsDefault(pos, length, units.data()) == length ? length : 0;
  // Only unit 0 takes the given record, so it goes in alone and the rest follows with the store's
  // default.
  if (store_->InsertUnits(pos, 1, units.data(), record) != 1) return 0;
  if (store_->InsertUnitsDefault(pos + 1, length - 1, units.data() + 1) != length - 1) {
    static_cast<void>(store_->DeleteUnits(pos, 1));  // takes back the unit just inserted
    return 0;
  }
  return length;
}

bool CKeisenTags::ReplaceTag(std::int32_t pos, const char16_t* text, std::int32_t t, const CharAttr* record,
                             std::int32_t& delta) {
  const std::int32_t old = CheckedLength(pos);
  KeisenTagInfo info;
  CharAttr kept;
  if (old < 0 || !ReadTag(pos, info, &kept)) return false;
  // The new tag goes in behind the old one first, so a failure leaves the old tag whole.
  const std::int32_t inserted =
      InsertTag(pos + old, info.value1, info.value2, info.value3, info.flags, text, t, record ? record : &kept);
  if (inserted == 0) return false;
  // Deleting the old tag moves the new one down to pos. Going from a text of 3 to one of 5 makes
  // delta 18 - 16 = 2.
  if (store_->DeleteUnits(pos, old) != old) {
    static_cast<void>(store_->DeleteUnits(pos + old, inserted));  // takes back the units just inserted
    return false;
  }
  delta = inserted - old;
  return true;
}

std::int32_t CKeisenTags::CopyTagWithoutText(std::int32_t source, std::int32_t pos, std::uint16_t value1,
                                             std::uint16_t value2, std::uint16_t flags) {
  const std::int32_t length = CheckedLength(source);
  if (length < 0 || pos < 0 || pos > store_->Count() - 1) return 0;
  // A bare tag is short enough to be copied without taking memory.
  std::array<char16_t, kBareLength> units{};
  std::array<CharAttr, kBareLength> records{};
  // The head and values, then the trailer: a text between them stays behind.
  if (store_->ReadUnits(source, 8, units.data()) != 8 || store_->ReadCharAttrs(source, 8, records.data()) != 8 ||
      store_->ReadUnits(source + length - 4, 4, units.data() + 8) != 4 ||
      store_->ReadCharAttrs(source + length - 4, 4, records.data() + 8) != 4) {
    return 0;
  }
  const auto l = static_cast<std::uint32_t>(kBareLength);
  // Both copies of the length must say 12 now that the text is gone; unit 6, which holds value 3,
  // and the last two trailer units stay as read.
  units[2] = Low(l);
  units[3] = High(l);
  units[4] = value1;
  units[5] = value2;
  units[7] = static_cast<char16_t>(flags & ~kHasText);
  units[8] = Low(l);
  units[9] = High(l);
  // Everything was read before this point, so pos may lie before or behind the source; at or
  // before it, the source tag moves up by 12.
  return store_->InsertUnits(pos, kBareLength, units.data(), records.data()) == kBareLength ? kBareLength : 0;
}

std::int32_t CKeisenTags::DeleteTag(std::int32_t pos) {
  if (!IsTagAt(pos)) return 1;
  const std::int32_t length = CheckedLength(pos);
  // A head with a damaged length is left in place, since the number of units to remove is unknown.
  return length < 0 ? 0 : store_->DeleteUnits(pos, length);
}

}  // namespace mavo::ovmavo
