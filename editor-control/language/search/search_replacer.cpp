/*
 * CSrhReplacer exchanges one match for new text in a part's store, either plainly or with
 * correction marks. After Init, CheckTarget tells whether the match may be replaced, and Replace
 * does the work without asking again; Update sets the next match. change_ holds the growth of the
 * store from the latest replacement. CSrhElementGuard judges a match against element bounds
 * collected beforehand, which Shift must keep in step with changes to the store.
 */
#include "editor-control/language/search/search_replacer.h"

#include "editor-control/editing/correction_marks.h"
#include "editor-control/editing/edit_children.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/text_store_access.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"

#include <algorithm>
#include <new>

namespace mavo::ovmavo {
namespace {

constexpr char16_t kLineFeed = 10;
constexpr char16_t kParagraphBreakLast = 14;
constexpr char16_t kBreak16 = 16;
constexpr char16_t kBreak18 = 18;
constexpr char16_t kRuledLineUnit = 14;

constexpr std::uint32_t kElementEditable = 0x200;
constexpr std::uint32_t kElementLocked = 0x1000000;
constexpr std::uint16_t kTypeCorrectionRefusedA = 7;
constexpr std::uint16_t kTypeCorrectionRefusedB = 49;
constexpr std::uint16_t kTypeCorrectionInsert = 65;
constexpr std::uint16_t kTypeCorrectionDelete = 66;
constexpr std::int32_t kPartIdUnit = 4;
constexpr std::int32_t kPartContentTail = 6;  // the close tag's five units and one
constexpr std::int32_t kCollectBlock = 1003;

// Units 10 to 14, 16 and 18 count as breaks, so 13 does and 15 does not.
bool IsBreakUnit(char16_t u) { return (u >= kLineFeed && u <= kParagraphBreakLast) || u == kBreak16 || u == kBreak18; }
bool IsTagUnit(char16_t u) { return u >= tag::kOpen && u <= tag::kTrailerEnd; }

bool RefusedType(std::uint16_t type) { return type == 50 || type == 51 || type == 52; }

bool IsCorrectionType(std::uint16_t type) { return type == kTypeCorrectionInsert || type == kTypeCorrectionDelete; }

}  // namespace

CSrhReplacer::CSrhReplacer() = default;
CSrhReplacer::~CSrhReplacer() = default;

// False when there is no edit object, the part cannot be selected or it gives no store; the other
// calls depend on that store.
bool CSrhReplacer::Init(const InitRecord& r) {
  edit_ = r.edit;
  part_ = r.part;
  relayout_ = r.relayout;
  correction_ = r.correctionMode;
  Update(r.start, r.end, r.text);
  if (!edit_) return false;
  try {
    part_text_ = std::make_unique<CEditText>(edit_);
  } catch (const std::bad_alloc&) {
    return false;
  }
  if (part_text_->SelectPart(part_) != 1 || !part_text_->GetAccess()) return false;
  store_ = part_text_->GetAccess()->GetStore();
  return store_ != nullptr;
}

void CSrhReplacer::Update(std::int32_t start, std::int32_t end, std::u16string text) {
  start_ = start;
  end_ = end;
  text_ = std::move(text);
  // Reset so that the value never carries over from the previous match.
  change_ = 0;
}

int CSrhReplacer::CheckTarget() {
  // The store's last unit cannot belong to a match: with 100 units the highest usable end is 98.
  if (!store_ || start_ < 0 || end_ >= store_->Count() - 1) return kUnusable;
  // The tag test leaves out both ends, the break test below includes them: for a match from 10 to
  // 13, the first looks at 11 and 12, the second at 10 to 13.
  for (std::int32_t p = start_ + 1; p < end_; ++p) {
    if (IsTagUnit(store_->GetUnit(p))) return kTagInside;
  }
  for (std::int32_t p = start_; p <= end_; ++p) {
    if (IsBreakUnit(store_->GetUnit(p))) return kBreakInside;
  }
  CEditText& text = *part_text_;
  // The element is consulted only when the start lies on a line and in a column that has units;
  // otherwise the match is replaceable.
  if (text.SetLineOfPosition(start_) < 0) return kReplaceable;
  const std::int32_t column = text.FindColumnOfPosition(start_, true, false);
  if (column < 0 || text.GetColumnUnitCount(column) == 0) return kReplaceable;
  return ElementAllows() ? kReplaceable : kElementRefuses;
}

// The element that holds the start decides; none found refuses.
bool CSrhReplacer::ElementAllows() {
  CTextElements elements(store_);
  const std::int32_t at = elements.IsElementAt(start_) ? start_ : elements.FindEnclosingElement(start_);
  if (at < 0) return false;
  const std::uint16_t type = elements.GetElementType(at);
  if (RefusedType(type) || IsCorrectionType(type)) return false;
  if (correction_ && (type == kTypeCorrectionRefusedA || type == kTypeCorrectionRefusedB)) return false;
  std::uint32_t flags = 0;
  if (!elements.GetElementFlags(at, flags)) return false;
  // The editable bit must be set and the locked bit clear: 0x200 passes, 0x1000200 does not. Flags
  // that cannot be read have already refused above.
  return (flags & kElementEditable) != 0 && (flags & kElementLocked) == 0;
}

bool CSrhReplacer::BuildRecords(std::vector<CharAttr>& records) {
  CharAttr first = kDefaultCharAttr;
  // A failed read may have touched the record, so the default is put back. Without an input style,
  // copies of this record serve for the whole text.
  if (!store_->GetCharAttr(start_, first)) first = kDefaultCharAttr;
  records.assign(text_.size(), first);
  CEditSetup* setup = edit_->GetSetup();
  const CInputStyle* style = setup ? setup->GetInputStyle() : nullptr;
  if (!style) return true;
  CDocumentModel* model = edit_->Host().GetDocumentModel();
  const CFontTable* fonts = model ? model->GetFontTable() : nullptr;
  // The replacement takes the attributes of the match's first unit.
  style->BuildRecordsForText(fonts, edit_->HoldsInputStyle(), first, text_.data(), text_.size(), records.data());
  return true;
}

// The new text goes in behind the match before the match is removed, so a failed insertion leaves
// the old text standing and start_ and end_ stay valid for the removal. A match from 10 to 12
// replaced plainly by five units puts them at 13 to 17; the removal moves them to 10 to 14, and
// change_ is 2.
int CSrhReplacer::Replace() {
  change_ = 0;
  // an empty match is a fault of the search: nothing is changed for it
  if (!store_ || end_ < start_) return kNotReplaced;
  std::vector<CharAttr> records;
  try {
    if (!BuildRecords(records)) return kNotReplaced;
  } catch (const std::bad_alloc&) {
    return kNotReplaced;
  }
  CEditText& text = *part_text_;
  const std::int32_t before = store_->Count();
  const std::int32_t matched = end_ - start_ + 1;
  const std::int32_t firstLine = text.SetLineOfPosition(start_);
  const auto count = static_cast<std::int32_t>(text_.size());
  CCorrectionMarks marks(text);
  if (count > 0) {
    std::int32_t inserted = 0;
    if (correction_) {
      static_cast<void>(marks.ApplyLook(records.data(), count, correction::kInsertionLook));  // none without settings
      inserted = marks.InsertCorrectedUnits(end_ + 1, count, text_.data(), records.data(), false);
    } else {
      inserted = text.InsertUnits(end_ + 1, count, text_.data(), records.data(), false);
    }
    if (inserted <= 0) return kNotReplaced;
  }
  const std::int32_t removed = correction_ ? marks.MarkDeleted(start_, matched, false)
                                           : text.DeletePlainUnits(start_, matched, false);
  // Measured on the store instead of computed from the lengths, and set before the removal is
  // judged, so an insertion whose removal failed is still reported.
  change_ = store_->Count() - before;
  if (removed <= 0) return kNotReplaced;
  if (relayout_ && firstLine >= 0 && text.SetLine(firstLine) == firstLine) {
    // end_ + change_ is the last new unit, 14 in a replacement of 10 to 12 by five units. Removing
    // those three without new text gives 9, so start_ is the lower limit.
    const std::int32_t lastLine = text.SetLineOfPosition(std::max(start_, end_ + change_));
    // The lookup of the last line moved the current line, so the first is selected again before
    // the layout. A last line not found, or above the first, falls back to the first.
    if (text.SetLine(firstLine) == firstLine) {
      static_cast<void>(text.RelayoutLineSpan(firstLine, lastLine < firstLine ? firstLine : lastLine + 1));  // always 1
    }
  }
  return kReplaced;
}

// ---- Element guard ----------------------------------------------------------------

bool CSrhElementGuard::Collect(CTextStore& store, std::int32_t start, std::int32_t end) {
  records_.clear();
  CTextElements elements(&store);
  bool unit14 = false;
  const std::int32_t last = std::min(end, store.Count() - 2);
  std::int32_t p = std::max(start, 0);
  while (p <= last) {
    const std::int32_t blockEnd = std::min(last, p + kCollectBlock - 1);
    while (p <= blockEnd) {
      const char16_t u = store.GetUnit(p);
      if (u == kRuledLineUnit) unit14 = true;
      if (u == tag::kPartClose) {
        p += tag::kPartCloseLength;
        continue;
      }
      if (u != tag::kOpen) {
        ++p;
        continue;
      }
      if (elements.IsPartTagAt(p)) {
        const std::int32_t length = elements.GetPartLength(p);
        // The part is passed over whole, including elements nested in it. A length that cannot be
        // found still advances by one, so the scan ends.
        p += length > 0 ? length : 1;
        continue;
      }
      if (!elements.IsElementAt(p)) {
        char16_t head[tag::kTagHeadUnits] = {};
        int kind = -1;
        std::int32_t length = 1;
        if (store.ReadUnits(p, tag::kTagHeadUnits, head) != tag::kTagHeadUnits ||
            !GetTagKindAndLength(head, tag::kTagHeadUnits, kind, length) || length < 1) {
          length = 1;
        }
        p += length;
        continue;
      }
      const std::uint16_t type = elements.GetElementType(p);
      std::uint32_t flags = 0;
      const bool read = elements.GetElementFlags(p, flags);
      const bool editable = read && !RefusedType(type) && (flags & kElementEditable) && !(flags & kElementLocked);
      const std::int32_t header = elements.GetElementHeaderLength(p);
      const std::int32_t partOpen = p + (header > 0 ? header : 1);
      if (header > 0 && elements.IsPartTagAt(partOpen) && store.GetUnit(partOpen + kPartIdUnit) == 0) {
        const std::int32_t partLength = elements.GetPartLength(partOpen);
        if (partLength > 0) {
          // A part that opens at 40 with length 30 ends at 69. Its close tag takes 65 to 69, so
          // the last content unit is 64, and both bounds are inclusive.
          records_.push_back({partOpen + tag::kPartOpenLength, partOpen + partLength - kPartContentTail,
                              editable ? 1 : -1});
        }
      }
      // Continues at the first part, which the part branch above then skips.
      p = partOpen;
    }
  }
  return unit14;
}

// Looks at every unit between the limits, including those in parts that Collect jumps over.
bool CSrhElementGuard::HasUnit14(CTextStore& store, std::int32_t start, std::int32_t end) {
  const std::int32_t last = std::min(end, store.Count() - 2);
  for (std::int32_t p = std::max(start, 0); p <= last; ++p) {
    if (store.GetUnit(p) == kRuledLineUnit) return true;
  }
  return false;
}

// For a record from 20 to 30, a match from 25 to 35 crosses its edge and 15 to 35 encloses it, so
// both are refused; 22 to 24 is allowed when the flag is positive. A match outside every record is
// allowed.
int CSrhElementGuard::Check(std::int32_t start, std::int32_t end) const {
  for (const Record& r : records_) {
    const bool startIn = start >= r.start && start <= r.end;
    const bool endIn = end >= r.start && end <= r.end;
    if (startIn != endIn) return kRefused;
    if (start < r.start && r.end < end) return kRefused;
    if (startIn && endIn && r.flag < 0) return kRefused;
  }
  return kAllowed;
}

// Needed after a change to the store, as Check compares plain positions. With delta 3, a record
// from 20 to 30 becomes 20 to 33 for position 25, and 23 to 33 for position 10.
void CSrhElementGuard::Shift(std::int32_t position, std::int32_t delta) {
  for (Record& r : records_) {
    if (r.start >= position) r.start += delta;
    if (r.end >= position) r.end += delta;
  }
}

// Looks outwards through the elements that enclose the start, then at those that open inside the
// range. False also when there is no store.
bool HasCorrectionElement(CEditText& text, std::int32_t start, std::int32_t end) {
  CTextStoreAccess* access = text.GetAccess();
  CTextStore* store = access ? access->GetStore() : nullptr;
  if (!store) return false;
  CTextElements elements(store);
  for (std::int32_t at = elements.FindEnclosingElement(start); at >= 0;) {
    if (IsCorrectionType(elements.GetElementType(at))) return true;
    const std::int32_t outer = elements.FindEnclosingElement(at);
    // The next element must open before the current one; anything else ends the walk, so it cannot
    // circle.
    at = outer < at ? outer : -1;
  }
  const std::int32_t last = std::min(end, store->Count() - 2);
  for (std::int32_t p = std::max(start, 0); p <= last; ++p) {
    if (store->GetUnit(p) == tag::kOpen && elements.IsElementAt(p) && IsCorrectionType(elements.GetElementType(p))) {
      return true;
    }
  }
  return false;
}

}  // namespace mavo::ovmavo
