// The element operations that reach the document's link tables: relinking
// after a paste, computed results, their character style and the marks for
// refresh.

#include "editor-control/model/element_editor.h"

#include <algorithm>
#include <array>
#include <new>
#include <vector>

#include "editor-control/attributes/link_target.h"
#include "editor-control/attributes/page_index_link_table.h"
#include "editor-control/attributes/page_ref_link_table.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/model/field_result_formatter.h"
#include "editor-control/model/text_part_formats.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/model/document_model.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_owner.h"
#include "editor-control/textstore/undo_manager.h"

namespace mavo::ovmavo {
namespace {

// Passed to the table getters below. Each answer is tested for null before use, because a document
// may have no such table.
constexpr std::int32_t kExistingTable = 1;
// Payload units start this far from the element's first unit, so payload unit 2 is read at element
// + 10.
constexpr std::int32_t kPayloadOffset = 8;
constexpr std::uint16_t kNoStyle = 0xFFFF;
constexpr std::uint16_t kNoFootnoteNumber = 0xFFFF;
constexpr std::uint16_t kFollowsClockMask = 0xC;
constexpr std::uint16_t kFollowsClock = 0x4;
constexpr std::uint32_t kFieldsRefreshedState = 0x400;
constexpr std::int32_t kQuestionFirst = 16851802;
constexpr std::int32_t kQuestionSecond = 16849852;
constexpr std::int32_t kYesNoButtons = 1;
constexpr std::int32_t kAnswerYes = 5;

}  // namespace

// A missing payload or a failed read gives -1, so callers test for a negative id before they
// narrow it to the 16-bit link number of the tables.
std::int32_t CElementEditor::LinkId(std::int32_t pos) const {
  const std::int32_t n = GetElementPayloadLength(pos);
  if (n >= 2) return ReadElementId(pos);
  char16_t unit = 0;
  if (n < 1 || ReadUnits(pos + kPayloadOffset, &unit, 1) != 1) return -1;
  return unit;
}

std::int32_t CElementEditor::ElementAtOrBefore(std::int32_t pos) const {
  if (IsElementAt(pos)) return pos;
  // pos may be the first content unit of the first part: the header's
  // trailer then ends just before the part's open tag.
  const std::int32_t trailerEnd = pos - tag::kPartOpenLength - 1;
  // Below this bound a header of the smallest size ending at trailerEnd would have to start before
  // position 0.
  if (trailerEnd < tag::kElementHeaderMin - 1 || !store_) return -1;
  char16_t trailer[4];
  if (store_->ReadUnits(trailerEnd - 3, 4, trailer) != 4 || trailer[3] != tag::kTrailerEnd ||
      trailer[2] != tag::kElementKind) {
    return -1;
  }
  // The trailer repeats the header's length, low unit first, which allows walking backwards: a
  // header of 20 units whose last unit is at 49 starts at 49 + 1 - 20 = 30.
  const std::int32_t length = static_cast<std::int32_t>(trailer[0] | (static_cast<std::uint32_t>(trailer[1]) << 16));
  const std::int32_t element = trailerEnd + 1 - length;
  // Ordinary text may happen to hold the same units as a trailer. The candidate counts only if an
  // element really starts there, its header read forwards has the same length, and a part tag
  // follows it.
  if (length < tag::kElementHeaderMin || element < 0 || !IsElementAt(element) ||
      GetElementHeaderLength(element) != length || !IsPartTagAt(element + length)) {
    return -1;
  }
  return element;
}

// Registers link positions in text order. The two types differ in strictness: a numbering without
// table or record ends the call with 0, while a footnote mark without table or record is passed
// over and only a refused registration ends it. Elements registered before a 0 stay registered.
int CElementEditor::RelinkElements(std::int32_t start, std::int32_t end) {
  for (std::int32_t pos = std::max(start, 0); FindElementWithFlags(pos, end, tag::kComputedResult);) {
    const std::uint16_t type = GetElementType(pos);
    const std::int32_t id = LinkId(pos);
    if (type == element_type::kNumbering) {
      ModelNumberingLinks* t = model_ ? model_->NumberingLinks(kExistingTable) : nullptr;
      const auto link = static_cast<std::uint16_t>(id);
      if (!t || id < 0 || !t->HasNumbering(link)) return 0;
      if (!t->RegisterNumbering(link, pos)) return 0;
    } else if (type == element_type::kFootnoteMark) {
      ModelFootnoteLinks* t = model_ ? model_->FootnoteLinks(kExistingTable) : nullptr;
      const auto link = static_cast<std::uint16_t>(id);
      if (t && id >= 0 && t->HasFootnote(link) && !t->RegisterFootnote(link, pos)) return 0;
      TextStoreOwner* control = model_ ? model_->GetControl() : nullptr;
      if (control) control->OnFootnoteLinksChanged();
    }
    const std::int32_t header = GetElementHeaderLength(pos);
    if (header <= 0) break;
    // Moves past the header only, not the whole element, so that elements nested in its parts are
    // found as well.
    pos += header;
  }
  return 1;
}

void CElementEditor::VisitElementsOfType(std::uint16_t type, std::int32_t from, std::int32_t to,
                                         const std::function<bool(std::int32_t)>& visit) const {
  for (std::int32_t pos = std::max(from, 0); FindElementOfType(pos, to, type);) {
    // The header length is read again after visit returns, so a visitor has to leave the element
    // at pos standing. A length of 0 or less ends the walk, which would otherwise stay on the same
    // element.
    if ((to >= 0 && pos >= to) || !visit(pos)) return;
    const std::int32_t header = GetElementHeaderLength(pos);
    if (header <= 0) return;
    pos += header;
  }
}

// Belongs before the first refresh after a load: a reference whose target was not met here makes
// UpdateLinkText answer kReferenceUnmet, and ComputedText then deletes that element. Without a
// table nothing is visited and the answer is 0.
std::int32_t CElementEditor::ClearPageRefLoadedFlags() {
  CPageRefLinkTable* t = model_ ? model_->GetPageRefLinks(kExistingTable) : nullptr;
  std::int32_t met = 0;
  if (!t) return met;
  VisitElementsOfType(element_type::kPageRefTarget, 0, -1, [&](std::int32_t pos) {
    const std::int32_t id = LinkId(pos);
    if (id >= 0) {
      t->ClearLoadedFlag(static_cast<std::uint16_t>(id));
      ++met;
    }
    return true;
  });
  return met;
}

std::int32_t CElementEditor::FindPageRefTarget(std::int32_t from, std::int32_t to, std::uint16_t id) const {
  std::int32_t found = -1;
  // Besides empty ranges this stops a negative `to`, which VisitElementsOfType would take as the
  // end of the text.
  if (std::max(from, 0) >= to) return found;
  VisitElementsOfType(element_type::kPageRefTarget, from, to, [&](std::int32_t pos) {
    if (LinkId(pos) == id) found = pos;
    return found < 0;
  });
  return found;
}

std::int32_t CElementEditor::HighestLinkId(std::uint16_t type) const {
  std::int32_t highest = -1;
  VisitElementsOfType(type, 0, -1, [&](std::int32_t pos) {
    // LinkId gives -1 for an element without a readable id, which leaves the maximum as it was.
    highest = std::max(highest, LinkId(pos));
    return true;
  });
  return highest;
}

// Asks the table or formatter that belongs to the type. A positive answer is a length with the
// units in text, 0 means nothing to write unless emptyResult is set, and a negative one is an
// error or the size of a removal. Two branches change the text themselves, so after a negative
// answer the caller must not use positions it worked out earlier.
std::int32_t CElementEditor::ComputedText(std::uint16_t type, std::int32_t element, std::int32_t id,
                                          std::u16string& text, std::int32_t pageOffset, bool& emptyResult) {
  emptyResult = false;
  const auto link = static_cast<std::uint16_t>(id);
  switch (type) {
    case element_type::kNumbering:
    case element_type::kNumberingRef: {
      ModelNumberingLinks* t = model_ ? model_->NumberingLinks(kExistingTable) : nullptr;
      if (!t) return 0;
      if (type == element_type::kNumbering) return t->FormatNumbering(link, element, text);
      const std::int32_t length = t->FormatNumberingRef(link, element, text);
      // Only the orphaned answer leads to unwrapping; other negative answers pass through as
      // errors. If unwrapping answers 24, the result is -24, which RefreshFieldText reports as the
      // change of length.
      if (length != ModelNumberingLinks::kReferenceOrphaned) return length;
      // A loaded reference whose target never turned up keeps its text, as plain text.
      const std::int32_t removed = UnwrapElement(element);
      return removed > 0 ? -removed : 0;
    }
    case element_type::kPageRefTarget:
    case element_type::kPageRef: {
      CPageRefLinkTable* t = model_ ? model_->GetPageRefLinks(kExistingTable) : nullptr;
      if (!t) return 0;
      const std::int32_t length = t->UpdateLinkText(link, element, type, pageOffset, text);
      if (length != CPageRefLinkTable::kReferenceUnmet) return length;
      // A loaded reference whose target never turned up goes, with its link.
      const std::int32_t removed = DeleteElement(element);
      return removed > 0 ? -removed : 0;
    }
    case element_type::kFootnoteMark:
    case element_type::kFootnoteText: {
      ModelFootnoteLinks* t = model_ ? model_->FootnoteLinks(kExistingTable) : nullptr;
      return t ? t->FormatFootnoteMark(link, element, type, pageOffset, text) : 0;
    }
    case element_type::kPageNumberField: {
      // Only a laid-out page has a number to show.
      if (!formatter_ || !model_ || pageOffset < 0) return 0;
      constexpr std::int32_t kModeUnit = 2;
      char16_t mode = 0;
      // The mode is the third payload unit, so it is read when there are at least 3; a payload of
      // 2 units or fewer leaves the mode at 0.
      if (GetElementPayloadLength(element) > kModeUnit &&
          ReadUnits(element + kPayloadOffset + kModeUnit, &mode, 1) != 1) {
        return 0;
      }
      // The text's own refresh adds the page style's start number.
      const std::int32_t shown =
          formatter_->FormatPageNumber(*model_, pageOffset, static_cast<std::int16_t>(mode), true, text);
      if (shown <= 0) return shown;
      // A cleared format shows nothing rather than the last number.
      emptyResult = text.empty();
      return static_cast<std::int32_t>(text.size());
    }
    default: return 0;
  }
}

// Spreads one record over the new units and hands on to the overload below. Failing to allocate
// the list becomes a plain false, before any text is touched.
bool CElementEditor::ReplaceContent(std::int32_t open, const std::u16string& text, const CharAttr& record,
                                    std::int32_t& delta) {
  try {
    return ReplaceContent(open, text, std::vector<CharAttr>(text.size(), record), delta);
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool CElementEditor::ReplaceContent(std::int32_t open, const std::u16string& text, const std::vector<CharAttr>& records,
                                    std::int32_t& delta) {
  // PartEnd lies just past the close tag, so the old content is what stands between the two tags.
  // It is measured before the deletion, which would make `end` stale. Replacing 3 units by 5 gives
  // a delta of 2.
  const std::int32_t end = PartEnd(open);
  if (end < 0 || records.size() < text.size()) return false;
  const std::int32_t content = open + tag::kPartOpenLength;
  const std::int32_t old = end - tag::kPartCloseLength - content;
  const auto n = static_cast<std::int32_t>(text.size());
  if (!Delete(content, old) || !Insert(content, n, text.data(), records.data())) return false;
  delta = n - old;
  return true;
}

// Compares the records as well as the units, so a result with the same text but another style or
// font still counts as different and gets written. Unequal lengths are settled without reading the
// store.
bool CElementEditor::ContentIs(std::int32_t from, std::int32_t to, const std::u16string& text,
                               const std::vector<CharAttr>& records) const {
  if (to - from != static_cast<std::int32_t>(text.size()) || records.size() < text.size()) return false;
  std::u16string units(text.size(), u'\0');
  std::vector<CharAttr> current(text.size());
  const auto n = static_cast<std::int32_t>(text.size());
  return store_->ReadUnitsAndCharAttrs(from, n, units.data(), current.data()) == n && units == text &&
         std::equal(current.begin(), current.end(), records.begin());
}

std::vector<CharAttr> CElementEditor::PageRefRecords(std::int32_t element, const std::u16string& text,
                                                     const CharAttr& given) {
  // A false flag also covers a link that cannot be read, and then the look of the old text is
  // dropped for default records.
  if (!GetPageRefLinkFlag(element)) return std::vector<CharAttr>(text.size(), kDefaultCharAttr);
  CharAttr styled = given;
  CPageRefLinkTable* t = model_ ? model_->GetPageRefLinks(kExistingTable) : nullptr;
  const CStyleTable* styles = model_ ? model_->GetStyleTable() : nullptr;
  const CStyleEntry* style = t && styles ? styles->GetStyleFormatByName(t->FormatStyleName()) : nullptr;
  // Only the style key is replaced; the rest of the old record stays. When no style of that name
  // is found, the units keep the given record unchanged and no fonts are applied.
  if (style) styled.charStyleKey = style->key;
  std::vector<CharAttr> records(text.size(), styled);
  if (style) {
    const StyleFormatRecord& r = style->record;
    const std::uint16_t fonts[4] = {r.JapaneseFont, r.KanaFont, r.RomanFont, r.NumericFont};
    ApplyClassFonts(text.data(), records.data(), fonts, text.size());
  }
  return records;
}

// Checks that the element has a computed result and a whole first part, gets the new text from
// ComputedText, and writes it through ReplaceContent if text or records differ. `out` is reset
// first, so each early return reports no change.
int CElementEditor::RefreshFieldText(std::int32_t pos, FieldRefresh& out, std::int32_t pageOffset) {
  out = FieldRefresh{};
  const std::int32_t element = ElementAtOrBefore(pos);
  std::uint32_t flags = 0;
  if (element < 0 || !GetElementFlags(element, flags) || (flags & tag::kComputedResult) == 0) return 0;
  const std::uint16_t type = GetElementType(element);
  const std::int32_t id = LinkId(element);
  const std::int32_t open = GetFirstPartPos(element);
  if (open < 0 || !IsPartTagAt(open)) return 0;
  const std::int32_t end = PartEnd(open);
  if (end < 0) return 0;
  const std::int32_t content = open + tag::kPartOpenLength;
  const bool hasContent = end - tag::kPartCloseLength > content;

  // Here data flows the other way: the text in the element updates the table's entry, and the
  // document text is left alone.
  if (type == element_type::kIndexEntry) {
    std::u16string word;
    CPageIndexLinkTable* t = model_ ? model_->GetPageIndexLinks(kExistingTable) : nullptr;
    if (t && id >= 0 && GetPartText(element, static_cast<std::uint16_t>(GetPartId(open)), word) >= 0) {
      // An element whose number the table does not hold has nothing to refresh.
      static_cast<void>(t->UpdateEntryFromText(id, word, element));
    }
    return 0;
  }
  if (type == element_type::kNamedRange) return 0;
  // A page number comes from the layout and needs no link, so it may go on with a negative id; the
  // other types look up their table by it.
  if (id < 0 && type != element_type::kPageNumberField) return 0;

  // A reference made just now is no edit of the user's: its first text
  // leaves the undo history alone.
  std::array<std::uint8_t, CPageRefLinkTable::kLinkRecordSize> link{};
  // Read ahead of ComputedText, which updates this same table, so that the undo decision further
  // down rests on the link's state before the refresh.
  CPageRefLinkTable* refs = type == element_type::kPageRef && model_ ? model_->GetPageRefLinks(kExistingTable) : nullptr;
  const bool newReference = refs && refs->ReadLink(static_cast<std::uint16_t>(id), link) &&
                            link[CPageRefLinkTable::kNewLinkAt] != 0;

  std::u16string text;
  bool emptyResult = false;
  const std::int32_t length = ComputedText(type, element, id, text, pageOffset, emptyResult);
  // Returns before using open, content or end again: the element may have been deleted or
  // unwrapped, and they would point into other text.
  if (length < 0) {
    out.delta = length;
    return length;
  }
  if (length == 0 && !emptyResult) return 0;
  // Cuts the text to the answered length but never pads it: length 3 with 5 units keeps 3, and
  // length 5 with 3 units also keeps 3.
  text.resize(static_cast<std::size_t>(std::min<std::int32_t>(length, static_cast<std::int32_t>(text.size()))));
  // The new units take the look of the old result's first unit.
  CharAttr record = kDefaultCharAttr;
  // past the text the default record serves
  if (hasContent) static_cast<void>(store_->GetCharAttr(content, record));

  TextStoreOwner* control = model_ ? model_->GetControl() : nullptr;
  const bool counted = type == element_type::kPageNumberField && control;
  // The raised depth must come down again on each way out, so the early return below lowers it
  // itself. The catch keeps a failed allocation from leaving this function without reaching the
  // common decrement.
  if (counted) control->AdjustFieldUpdateDepth(1);
  std::int32_t delta = 0;
  bool replaced = false;
  try {
    const std::vector<CharAttr> records = type == element_type::kPageRef ? PageRefRecords(element, text, record)
                                                                         : std::vector<CharAttr>(text.size(), record);
    // Showing a line refreshes its results: the same result again writes nothing.
    if (ContentIs(content, end - tag::kPartCloseLength, text, records)) {
      if (counted) control->AdjustFieldUpdateDepth(-1);
      return 0;
    }
    replaced = ReplaceContent(open, text, records, delta);
  } catch (const std::bad_alloc&) {
    replaced = false;
  }
  if (counted) control->AdjustFieldUpdateDepth(-1);
  if (!replaced) return 0;
  // Steps recorded before the text changed length would replay at shifted places.
  if (type == element_type::kPageRef && delta != 0 && !newReference) {
    CUndoManager* log = control ? control->GetUndoManager() : nullptr;
    if (log && log->Mode() == CUndoManager::kRecording) log->KeepLastStep();
  }
  out.changed = 1;
  out.delta = delta;
  return 1;
}

// Unlike RefreshFieldText this wants pos at the element itself, and it needs no link id, since the
// value comes from the formatter. The payload tells the formatter what to show; failures answer 0,
// the same as no change of length.
std::int32_t CElementEditor::RefreshDateTimeField(std::int32_t pos) {
  if (!IsElementAt(pos) || !formatter_) return 0;
  const std::uint16_t type = GetElementType(pos);
  const std::int32_t n = GetElementPayloadLength(pos);
  std::u16string payload(static_cast<std::size_t>(std::max(n, 0)), u'\0');
  if (n > 0 && ReadUnits(pos + kPayloadOffset, payload.data(), n) != n) return 0;
  // Both masked bits count: 0x5 & 0xC is 0x4 and follows the clock, while 0xD & 0xC is 0xC and
  // does not. Dates and times that fail this test keep their text.
  const bool followsClock = (type == element_type::kDateField || type == element_type::kTimeField) && n >= 1 &&
                            (payload[0] & kFollowsClockMask) == kFollowsClock;
  if (!followsClock && type != element_type::kDocInfoField) return 0;
  const std::int32_t open = GetFirstPartPos(pos);
  if (open < 0 || !IsPartTagAt(open)) return 0;

  std::u16string text;
  if (type == element_type::kDocInfoField) {
    // The value is that of the item the field names: its name follows the payload.
    constexpr std::uint16_t kItemNamePart = 2;
    std::u16string item;
    if (GetPartText(pos, kItemNamePart, item) < 0) return 0;
    payload += item;
  }
  const std::int32_t length = formatter_->FormatField(type, payload, pos, text);
  if (length < 0) return 0;
  text.resize(static_cast<std::size_t>(std::min<std::int32_t>(length, static_cast<std::int32_t>(text.size()))));
  std::int32_t delta = 0;
  std::u16string current;
  // The same result again changes nothing and leaves no undo step.
  if (GetPartText(pos, static_cast<std::uint16_t>(GetPartId(open)), current) < 0 || current != text) {
    CharAttr record = kDefaultCharAttr;
    const std::int32_t content = open + tag::kPartOpenLength;
    // past the text the default record serves
    if (PartEnd(open) - tag::kPartCloseLength > content) static_cast<void>(store_->GetCharAttr(content, record));
    if (!ReplaceContent(open, text, record, delta)) return 0;
  }
  if (TextStoreOwner* control = model_ ? model_->GetControl() : nullptr) {
    // Reached also when the text was already right, since the flag records that a refresh took
    // place. It is joined to the flags present so that the others survive.
    control->SetDocumentStateFlags(control->GetDocumentStateFlags() | kFieldsRefreshedState);
  }
  return delta;
}

// Names the style that the link table of the type prescribes. An empty name stands for no style
// and covers a missing model, table or id as well as types that have no such style;
// GetElementCharStyle then skips the lookup.
std::u16string CElementEditor::FormatStyleName(std::uint16_t type, std::int32_t element, std::int32_t id) const {
  std::u16string name;
  if (!model_ || id < 0) return name;
  const auto link = static_cast<std::uint16_t>(id);
  switch (type) {
    case element_type::kNumbering:
      // no link leaves the name empty
      if (ModelNumberingLinks* t = model_->NumberingLinks(kExistingTable)) static_cast<void>(t->GetNumberingStyleName(link, name));
      break;
    case element_type::kNumberingRef:
      // no link leaves the name empty
      if (ModelNumberingLinks* t = model_->NumberingLinks(kExistingTable)) static_cast<void>(t->GetNumberingRefStyleName(link, name));
      break;
    case element_type::kPageRef:
      if (CPageRefLinkTable* t = model_->GetPageRefLinks(kExistingTable)) name = t->FormatStyleName();
      break;
    case element_type::kFootnoteText:
      // A footnote text whose first payload unit is 0xFFFF gets no style name. With another value
      // it shares the style of the footnote marks.
      if (store_->GetUnit(element + kPayloadOffset) == kNoFootnoteNumber) break;
      [[fallthrough]];
    case element_type::kFootnoteMark:
      if (ModelFootnoteLinks* t = model_->FootnoteLinks(kExistingTable)) name = t->StyleName();
      break;
    default: break;
  }
  return name;
}

std::uint16_t CElementEditor::GetElementCharStyle(std::int32_t pos, int& fromRecords) {
  fromRecords = 0;
  if (!IsElementAt(pos)) return kNoStyle;
  CharAttr record;
  const std::int32_t open = GetFirstPartPos(pos);
  // The sources are tried from the most specific: the first part's open tag, then the header's
  // first unit, and last the format of the link table. A record without a style does not end the
  // search, it passes it on to the next source.
  if (open >= 0 && IsPartTagAt(open) && store_->GetCharAttr(open, record) && record.charStyleKey != kNoStyle) {
    fromRecords = 1;
    return record.charStyleKey;
  }
  if (store_->GetCharAttr(pos, record) && record.charStyleKey != kNoStyle) {
    fromRecords = 1;
    return record.charStyleKey;
  }
  std::uint32_t flags = 0;
  // Styles from link tables apply to computed results only, so other elements end here without
  // one.
  if (!GetElementFlags(pos, flags) || (flags & tag::kComputedResult) == 0) return kNoStyle;
  const std::u16string name = FormatStyleName(GetElementType(pos), pos, LinkId(pos));
  const CStyleTable* styles = model_ && !name.empty() ? model_->GetStyleTable() : nullptr;
  const CStyleEntry* entry = styles ? styles->GetStyleFormatByName(name) : nullptr;
  return entry ? entry->key : kNoStyle;
}

// Any missing piece, be it element, table, id or link record, reads as false, which PageRefRecords
// treats as a broken pair.
bool CElementEditor::GetPageRefLinkFlag(std::int32_t pos) {
  if (!IsElementAt(pos) || !model_) return false;
  const std::int32_t id = LinkId(pos);
  CPageRefLinkTable* t = model_->GetPageRefLinks(kExistingTable);
  std::array<std::uint8_t, CPageRefLinkTable::kLinkRecordSize> record{};
  return t && id >= 0 && t->ReadLink(static_cast<std::uint16_t>(id), record) &&
         record[CPageRefLinkTable::kKeptFlagByte] != 0;
}

void CElementEditor::MarkLinksFromPosition(std::int32_t position) {
  if (!model_ || !store_) return;
  // A position has meaning only within one text, so the numbering and page-reference tables are
  // also told which text it belongs to. The footnote table is given the position alone.
  const LinkTarget text{store_->Number(), 0};
  if (ModelNumberingLinks* t = model_->NumberingLinks(kExistingTable)) t->MarkLinksFrom(position, text);
  if (CPageRefLinkTable* t = model_->GetPageRefLinks(kExistingTable)) t->MarkLinksFrom(position, text);
  if (ModelFootnoteLinks* t = model_->FootnoteLinks(kExistingTable)) t->MarkLinksFrom(position);
}

// Without a model or control no question can be put, and the answer counts as no. The same holds
// for InquireSecond.
bool CElementEditor::InquireFirst() {
  TextStoreOwner* control = model_ ? model_->GetControl() : nullptr;
  return control && control->InquireInstruction(kQuestionFirst, kYesNoButtons) == kAnswerYes;
}

bool CElementEditor::InquireSecond() {
  TextStoreOwner* control = model_ ? model_->GetControl() : nullptr;
  return control && control->InquireInstruction(kQuestionSecond, kYesNoButtons) == kAnswerYes;
}

}  // namespace mavo::ovmavo
