// The elements a text part's position lies in, followed as the position
// moves, the attribute overrides they and a caller put over the paragraph,
// and the character style bound inside them.

#include <algorithm>
#include <vector>

#include "editor-control/attributes/style_format_record.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/model/text_part.h"
#include "editor-control/model/text_part_levels.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo {
namespace {

constexpr std::int32_t kWalkWindow = 256;
constexpr std::int32_t kMarkedElementType = 72;
constexpr std::uint32_t kMarkedElementColor = 0x00FF0000;

// Units of the store read in windows of at most 256, no further than the
// walk needs (a short step forward reads a few units only).
class UnitWindow {
 public:
  UnitWindow(CTextStore* store, std::int32_t end) : store_(store), end_(end) {}

  // The units from pos on, with how many are there; null past the text.
  const char16_t* At(std::int32_t pos, std::int32_t need, std::int32_t& available) {
    if (pos < start_ || pos + need > start_ + count_) {
      const std::int32_t wanted = std::clamp(end_ - pos, need, kWalkWindow);
      count_ = store_->ReadUnits(pos, wanted, units_);
      start_ = pos;
    }
    available = start_ + count_ - pos;
    return available > 0 ? units_ + (pos - start_) : nullptr;
  }
  bool IsPartOpenAt(std::int32_t pos) {
    std::int32_t available = 0;
    const char16_t* u = At(pos, 2, available);
    return u && available >= 2 && u[0] == tag::kOpen && u[1] == tag::kPartOpenKind;
  }

 private:
  CTextStore* store_;
  std::int32_t end_;
  std::int32_t start_ = 0;
  std::int32_t count_ = 0;
  char16_t units_[kWalkWindow];  // read only where filled (count_ units from start_)
};

}  // namespace

void CTextPart::ClearElementState() {
  entered_.clear();
  scanPos_ = 0;
  formatValid_ &= ~kCharLevelBits;
  NoteCharStateChange();
}

CTextPart::EnteredElement CTextPart::MakeEnteredElement(std::int32_t elementPos) const {
  EnteredElement e;
  e.pos = elementPos;
  CTextElements elements(store_);
  e.type = elements.GetElementType(elementPos);
  if (e.type == kMarkedElementType) {
    CharAttrRef(e.override).SetUnderline(1);
    e.override.charColor = kMarkedElementColor;
    e.override.decoColor = kMarkedElementColor;
    e.hasOverride = true;
    return e;
  }
  CharAttr first;
  if (store_->GetCharAttr(elementPos, first) && !CharAttrRef::IsDefault(first)) {
    e.override = first;
    e.hasOverride = true;
  }
  return e;
}

void CTextPart::EnterElement(std::int32_t elementPos) {
  if (!store_) return;
  EnteredElement e = MakeEnteredElement(elementPos);
  e.partPos = CTextElements(store_).GetFirstPartPos(elementPos);
  entered_.push_back(e);
  formatValid_ &= ~kCharLevelBits;
  NoteCharStateChange();
}

void CTextPart::EnterNestedElements(std::int32_t pos, int depth) {
  ClearElementState();
  if (depth < 1 || !store_ || pos < 0) {
    // Left until the position moves on.
    syncedPos_ = pos_;
    scanPos_ = pos_ < 0 ? 0 : pos_;
    syncedStyleKey_ = charStyleKey_;
    return;
  }
  const CTextElements elements(store_);
  // Innermost first, each with the position its part must hold.
  std::vector<std::pair<std::int32_t, std::int32_t>> found;
  for (std::int32_t inner = pos; static_cast<int>(found.size()) < depth;) {
    const std::int32_t e = elements.FindEnclosingElement(inner);
    if (e < 0 || e >= inner) break;
    found.emplace_back(e, inner);
    inner = e;
  }
  for (auto it = found.rbegin(); it != found.rend(); ++it) {
    EnterElement(it->first);
    // The part that holds the next inner position.
    std::int32_t part = elements.GetFirstPartPos(it->first);
    while (elements.IsPartTagAt(part)) {
      const std::int32_t length = elements.GetPartLength(part);
      if (length <= 0 || it->second < part + length) break;
      part += length;
    }
    entered_.back().partPos = part;
  }
  SetPosition(pos);
  if (pos_ != pos) return;
  syncedPos_ = scanPos_ = pos;
  BindCharacterStyle();
  syncedStyleKey_ = charStyleKey_;
}

void CTextPart::SetCallerOverride(const CharAttr* attr) {
  hasCallerOverride_ = attr != nullptr;
  callerOverride_ = attr ? *attr : kDefaultCharAttr;
  formatValid_ &= ~kCharLevelBits;
  NoteCharStateChange();
}

// Going forward, a header followed directly by its first part enters the
// element, and a part close tag not followed by the next part leaves it.
// A tag that reaches past `to` is not crossed yet: the walk stops at its start.
void CTextPart::WalkElementBoundaries(std::int32_t from, std::int32_t to) {
  // Called for every character: plain units read ahead cross nothing, and a
  // walk with nothing to cross reads nothing.
  for (const ReadRun* run = FindReadRun(from); run && from < to; ++from) {
    if (from >= run->pos + run->count) run = FindReadRun(from);
    if (!run) break;
    const char16_t unit = run->units[from - run->pos];
    if (unit == tag::kOpen || unit == tag::kPartClose) break;
  }
  if (from >= to) {
    scanPos_ = from;
    return;
  }
  // Enough beyond `to` to see a part open tag after a close tag.
  UnitWindow window(store_, to + tag::kPartOpenLength);
  std::int32_t p = from;
  while (p < to) {
    std::int32_t available = 0;
    const char16_t* u = window.At(p, tag::kTagHeadUnits, available);
    if (!u) break;
    if (u[0] == tag::kOpen) {
      int kind = -1;
      std::int32_t length = 0;
      if (!GetTagKindAndLength(u, static_cast<std::size_t>(available), kind, length) || length < 1) break;
      if (p + length > to) break;
      if (kind == tag::kElementKind && window.IsPartOpenAt(p + length)) {
        EnterElement(p);
        entered_.back().partPos = p + length;
        p += length + tag::kPartOpenLength;
        continue;
      }
      p += length;
      continue;
    }
    if (u[0] == tag::kPartClose) {
      if (p + tag::kPartCloseLength > to) break;
      const std::int32_t next = p + tag::kPartCloseLength;
      if (window.IsPartOpenAt(next)) {
        if (!entered_.empty()) entered_.back().partPos = next;
        p = next + tag::kPartOpenLength;
        continue;
      }
      if (!entered_.empty()) {
        entered_.pop_back();
        formatValid_ &= ~kCharLevelBits;
        NoteCharStateChange();
      }
      p = next;
      continue;
    }
    ++p;
  }
  // Past `to` when the last tag crossed reaches beyond it: the walk goes on
  // from the tag's end, never from inside it.
  scanPos_ = p;
}

void CTextPart::BindCharacterStyle() {
  if (entered_.empty() || entered_.back().partPos < 0) return;
  PartFontSet fonts;
  std::uint16_t key = 0xFFFF;
  if (CTextElements(store_).ReadPartFontSet(entered_.back().partPos, fonts)) key = fonts.charStyleKey;
  if (key == kNoCharStyle) key = 0xFFFF;
  if (key == charStyleKey_) return;
  charStyleKey_ = key;
  formatValid_ &= ~kCharLevelBits;
  NoteCharStateChange();
  const CStyleEntry* style = key == 0xFFFF || !styles_ ? nullptr : styles_->FindStyleFormatByKey(key);
  charStyle_ = style ? &style->record : nullptr;
}

void CTextPart::SyncCharacterWalk() {
  if (pos_ < 0 || !store_) {
    if (syncedPos_ >= 0) ClearElementState();
    syncedPos_ = -1;
    return;
  }
  // A reset part binds the unit's own style again at the same position.
  if (pos_ == syncedPos_ && charStyleKey_ == syncedStyleKey_) return;
  // Backward, the nesting is found again from the start of the text.
  if (pos_ < scanPos_) {
    ClearElementState();
  }
  WalkElementBoundaries(scanPos_, pos_);
  syncedPos_ = pos_;
  BindCharacterStyle();
  syncedStyleKey_ = charStyleKey_;
}

int CTextPart::GetElementDepth() {
  SyncCharacter();
  return static_cast<int>(entered_.size());
}

std::int32_t CTextPart::GetElementType() {
  SyncCharacter();
  return entered_.empty() ? -1 : entered_.back().type;
}

std::int32_t CTextPart::GetElementPos() {
  SyncCharacter();
  return entered_.empty() ? -1 : entered_.back().pos;
}

std::uint16_t CTextPart::GetStateBits() {
  SyncCharacter();
  std::uint16_t bits = 0;
  if (pageStyle_) bits |= kStatePageStyle;
  if (IsAreaPart() || id_.kind == TextId::kSubText) bits |= kStateArea;
  if (paraStyle_) bits |= kStateParaStyle;
  if (hasParaRecord_) bits |= kStateParaRecord;
  if (charStyle_) bits |= kStateCharStyle;
  if (hasDirect_) bits |= kStateDirect;
  if (hasCallerOverride_) bits |= kStateCallerOverride;
  if (std::any_of(entered_.begin(), entered_.end(), [](const EnteredElement& e) { return e.hasOverride; })) {
    bits |= kStateElementOverrides;
  }
  return bits;
}

std::uint16_t CTextPart::GetElementAttributes(std::int32_t pos) {
  constexpr std::uint16_t kLayoutBits = 0x2 | 0x4 | 0x8 | 0x10;
  CTextElements* elements = GetElements();
  std::uint16_t flags = 0;
  if (!elements || !elements->IsElementAt(pos) || !elements->GetPartFlags(pos, -1, flags)) return 0;
  return flags & kLayoutBits;
}

bool CTextPart::GetElementWidth(std::int32_t pos, std::int32_t& width) {
  constexpr std::uint16_t kVariableSpace = 9;
  constexpr std::int32_t kVariableSpaceLinkUnits = 5;
  constexpr std::int32_t kIdUnits = 2;
  CTextElements* elements = GetElements();
  constexpr std::uint16_t kInsertionMark = 65;
  constexpr std::uint16_t kDeletionMark = 66;
  constexpr std::uint16_t kLeader = 21;
  constexpr std::uint16_t kDocumentButton = 34;
  constexpr std::uint16_t kMemoField = 70;
  constexpr std::uint16_t kIndexEntry = 17;
  if (!elements || !elements->IsElementAt(pos)) return false;
  // Correction marks and leaders carry their look, not a width: a mark's
  // text sets it, a leader takes the room its line leaves. A button's
  // payload holds its tag and a memo field's its kind name and value, whose
  // units read as a width would push the element past the line; an index
  // entry's level read so would cut its text after the first character.
  const std::uint16_t type = elements->GetElementType(pos);
  if (type == kInsertionMark || type == kDeletionMark || type == kLeader || type == kDocumentButton ||
      type == kMemoField || type == kIndexEntry) {
    return false;
  }
  const std::int32_t skip = type == kVariableSpace ? kVariableSpaceLinkUnits : kIdUnits;
  const std::int32_t n = elements->GetElementPayloadLength(pos);
  if (n < skip + 2) return false;
  std::vector<char16_t> payload(static_cast<std::size_t>(n));
  if (elements->ReadElementPayload(pos, payload.data(), n) != n) return false;
  const auto at = static_cast<std::size_t>(skip);
  width = static_cast<std::int32_t>(payload[at] | (static_cast<std::uint32_t>(payload[at + 1]) << 16));
  return true;
}

}  // namespace mavo::ovmavo
