/*
 * Inserts, cancels, tests, reads and changes hyperlinks, either at the attached caret place or
 * over a range of text. A hyperlink is an element with three parts: caption (0), address (1) and
 * sub-address (2); its address is also entered in the model's string link table. The making
 * operations check the place first, then edit the text store, register the address, and lay the
 * text out again from the first line touched. Caret operations use the text and place held by the
 * base accessor, while range operations open their own text object and treat the range piece by
 * piece.
 */
#include "editor-control/elements/hyperlink_accessor.h"

#include <algorithm>
#include <string>

#include "editor-control/attributes/string_link_table.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/range_checks.h"
#include "editor-control/editing/range_operation.h"
#include "editor-control/editing/range_unit.h"
#include "editor-control/elements/caret_element.h"
#include "editor-control/elements/element_nesting.h"
#include "editor-control/elements/tab_distance.h"
#include "editor-control/editing/area_ref.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo {
namespace hyperlink {

// Only the low four bits of the decoration are replaced, by 1, so other decoration survives:
// 0x0123 becomes 0x0121. The rest of the caption's record is carried over, apart from the two
// colours and the added flags.
CharAttr LinkLook(const CharAttr& caption) {
  CharAttr look = caption;
  constexpr std::uint16_t kUnderlineKind = 0x000F;
  look.decoration = static_cast<std::uint16_t>((look.decoration & ~kUnderlineKind) | 1);
  look.charColor = kLinkColour;
  look.decoColor = kLinkColour;
  look.flags |= kUnderlineSet | kExplicit;
  return look;
}

}  // namespace hyperlink

namespace {

using namespace hyperlink;
using caret_element::StoreOf;

constexpr std::int32_t kArea12 = 12;
// From an element's position to its first part's text, without the payload.
constexpr std::int32_t kFirstPartTextOffset = 19;
// Switch 16 of a character record's flag word.
constexpr std::uint32_t kSwitch16 = 0x00030000;

// A null string in a record counts as an empty one, so callers may leave out any of the texts.
std::u16string Owned(const char16_t* s) { return s ? std::u16string(s) : std::u16string(); }

}  // namespace

CHyperlinkAccessor::CHyperlinkAccessor(WorkJournal& journal, CEditPublic& edit)
    : CElementAccessor(AccessorKind::kHyperlink, journal, edit) {}

int CHyperlinkAccessor::Run(AccessorOperation op, void* record) {
  switch (op) {
    case AccessorOperation::kInsert: return record ? InsertAtCaret(*static_cast<const HyperlinkRecord*>(record)) : 0;
    case AccessorOperation::kCancel: return CancelAtCaret();
    case AccessorOperation::kTest:
      if (!record) return 0;
      // The return value 1 says only that the test ran. Its verdict is in the result field, where
      // 0 means a hyperlink may be made and any other value is the code of the obstacle.
      static_cast<AccessorTestRecord*>(record)->result = CheckCaret();
      return 1;
    case AccessorOperation::kRead: return record ? Read(*static_cast<HyperlinkValues*>(record)) : 0;
    case AccessorOperation::kChange: {
      if (!record) return 0;
      const auto& change = *static_cast<const HyperlinkValuesChange*>(record);
      return Write(change.values, change.mask);
    }
    default: return 0;
  }
}

int CHyperlinkAccessor::RunOnRange(AccessorOperation op, void* record, CRangeUnit& range) {
  switch (op) {
    case AccessorOperation::kInsert: return record ? ApplyToRange(range, *static_cast<const HyperlinkRecord*>(record)) : 0;
    case AccessorOperation::kCancel: return CancelInRange(range);
    case AccessorOperation::kTest:
      if (!record) return 0;
      static_cast<AccessorTestRecord*>(record)->result = CheckRange(range);
      return 1;
    case AccessorOperation::kHas: {
      std::int32_t line = -1;
      return FindInRange(range, line) >= 0 ? 1 : 0;
    }
    case AccessorOperation::kRead: {
      std::int32_t line = -1;
      const std::int32_t pos = record ? FindInRange(range, line) : -1;
      if (pos < 0) return 0;
      CEditText text(Edit());
      if (!text.SelectPart(range.NormalizedStart().PartNumber())) return 0;
      CElementEditor editor(StoreOf(text), nullptr);
      auto& out = *static_cast<RangeHyperlinkReadRecord*>(record);
      out = {};
      // Unlike Read at the caret, this does not consult the string link table, so an address
      // missing from that table can still be read.
      return editor.GetPartText(pos, 0, out.caption) >= 0 && editor.GetPartText(pos, 1, out.address) >= 0 &&
                     editor.GetPartText(pos, 2, out.subAddress) >= 0
                 ? 1
                 : 0;
    }
    case AccessorOperation::kChange: {
      std::int32_t line = -1;
      const std::int32_t pos = record ? FindInRange(range, line) : -1;
      CEditText text(Edit());
      if (pos < 0 || !text.SelectPart(range.NormalizedStart().PartNumber())) return 0;
      const auto& change = *static_cast<const HyperlinkChangeRecord*>(record);
      // The key is left at 0 because ReplaceParts uses only the three texts.
      HyperlinkValues values{Owned(change.parts.caption), Owned(change.parts.address), Owned(change.parts.subAddress), 0};
      if (!ReplaceParts(text, pos, values, change.mask)) return 0;
      if ((change.mask & 2) && !Register(change.parts.address)) return 0;
      Relayout(text, line);
      return 1;
    }
    // Operations without a range form go to Run, which works at the attached caret place and takes
    // no notice of the range.
    default: return Run(op, record);
  }
}

CStringLinkTable* CHyperlinkAccessor::Links() const {
  CDocumentModel* model = Edit() ? Edit()->Host().GetDocumentModel() : nullptr;
  return model ? model->GetStringLinks(0) : nullptr;
}

bool CHyperlinkAccessor::Register(const char16_t* address) {
  CStringLinkTable* links = Links();
  return links && links->FindOrAddString(CStringLinkTable::StringRecord{0, Owned(address)});
}

void CHyperlinkAccessor::Relayout(CEditText& text, std::int32_t line) {
  // The layout runs to the end of the text, so one call with the smallest changed line covers
  // every later change too. The view is refreshed even when the line cannot be selected.
  if (text.SetLine(line) == line) static_cast<void>(text.RelayoutLineSpan(line, CEditText::kToTextEnd));  // always 1
  Edit()->RefreshAfterRelayout();
}

// ---- Checks ----------------------------------------------------------------------------

std::int32_t CHyperlinkAccessor::CheckCaret() {
  // The area is judged before the base accessor's own check, so a caret in a page decoration or in
  // area 12 gets its specific code. The first obstacle found is the answer.
  CEditText* text = Text();
  if (!text) return kNoTarget;
  if (GetAreaKind() == AreaRef::kPageDecoration) return kCaretInDecoration;
  if (GetAreaKind() == kArea12) return kInArea12;
  if (const std::int32_t code = CheckInsertAt()) return code;
  // The elements whose text holds the caret must take a hyperlink.
  CTextStore* store = StoreOf(*text);
  const std::int32_t at = Place().position;
  if (!store || at < 0) return 0;
  const CTextElements elements(store);
  // Climbs from the innermost enclosing element outwards. With the caret at 50 inside an element
  // at 40 that itself lies in one at 10, the kinds at 40 and then 10 are checked. Requiring each
  // outer position to be smaller than the last guarantees that the loop ends.
  for (std::int32_t inner = at, outer = elements.FindEnclosingElement(at); outer >= 0 && outer < inner;
       inner = outer, outer = elements.FindEnclosingElement(outer)) {
    if (const std::int32_t code = element_nesting::CheckEnclosingKind(kKind, elements.GetElementType(outer))) {
      return code;
    }
  }
  return 0;
}

// Shared by the test and by ApplyToRange, so both refuse a piece for the same reasons. The area is
// taken from the piece's start alone. The span is to be used only after an answer of 0, since the
// early returns leave it unfilled.
std::int32_t CHyperlinkAccessor::CheckPiece(CEditText& text, const CEditLocation& start, const CEditLocation& end,
                                            int unit, range_wrap::Span& span) {
  if (!Edit()) return kNoTarget;
  const AreaRef area = start.GetArea(*Edit());
  if (area.kind == AreaRef::kPageDecoration) return kRangeInDecoration;
  if (area.kind == kArea12) return kInArea12;
  return range_wrap::Prepare(text, start, end, unit, kKind, true, span);
}

std::int32_t CHyperlinkAccessor::CheckRange(CRangeUnit& range) {
  CEditText text(Edit());
  for (const RangePiece& piece : RangePieces(range)) {
    range_wrap::Span span;
    // The first refused piece decides the answer for the whole range; a range without pieces gives
    // 0.
    if (const std::int32_t code = CheckPiece(text, piece.start, piece.end, range.GetUnit(), span)) return code;
  }
  return 0;
}

// ---- Making hyperlinks -----------------------------------------------------------------

bool CHyperlinkAccessor::Complete(CEditText& text, std::int32_t pos, const CharAttr& caption,
                                  const HyperlinkRecord& record) {
  // Expects an element that already has its caption at pos. The link look goes on the header
  // record, from which ReplaceParts later derives a plain caption record. The address must go in
  // before the sub-address, so that they become parts 1 and 2.
  CElementEditor editor(StoreOf(text), nullptr);
  if (!editor.SetElementCharAttrs(pos, LinkLook(caption), CElementEditor::kHeaderRecord)) return false;
  const std::u16string address = Owned(record.address);
  const std::u16string sub = Owned(record.subAddress);
  return text.InsertPart(pos, 1, 0, address, false) > 0 && text.InsertPart(pos, 2, 0, sub, false) > 0;
}

int CHyperlinkAccessor::InsertAtCaret(const HyperlinkRecord& record) {
  CEditText* text = Text();
  if (!text || CheckCaret() != 0) return 0;
  const CEditLocation& at = Place();
  const CharAttr caption = caret_element::InputRecord(Edit());
  if (text->SetLine(at.line) != at.line) return 0;
  std::int32_t position = text->FillToColumn(at.column, at.unitIndex, nullptr);
  CTextStore* store = StoreOf(*text);
  // The line is selected again after the fill, so the insertion below works on the caret's line
  // whatever the fill left current.
  if (position < 0 || !store || text->SetLine(at.line) != at.line) return 0;
  CElementEditor editor(store, nullptr);
  // At the start of an element's text the hyperlink goes before that element.
  if (at.unitIndex > 0) {
    // The unit before the caret is the element's visible start when the caret stands at the
    // beginning of its text. For an element at 100 with a payload of 4, the first part's text
    // begins at 100 + 4 + 19 = 123, so a caret position of 123 is moved back to 100. Without this
    // the new hyperlink would be nested inside that element.
    const std::int32_t before = text->GetColumnPosition(at.column, at.unitIndex - 1, false);
    if (before >= 0 && editor.IsElementAt(before) &&
        before + editor.GetElementPayloadLength(before) + kFirstPartTextOffset == position) {
      position = before;
    }
  }
  const std::u16string captionText = Owned(record.caption);
  const CEditText::NewElement link{.type = kKind, .flags = kFlags, .text = captionText, .record = &caption};
  if (text->InsertElement(position, link, false) <= 0) return 0;
  const bool done = Complete(*text, position, caption, record) && Register(record.address);
  // The element is in the text by now, so the lines are composed again even when completing or
  // registering it failed.
  Relayout(*text, at.line);
  return done ? 1 : 0;
}

int CHyperlinkAccessor::ApplyToRange(CRangeUnit& range, const HyperlinkRecord& record) {
  CEditText text(Edit());
  int result = 0;
  std::int32_t firstLine = -1;
  for (const RangePiece& piece : RangePieces(range, true)) {
    // The result starts over with each piece, so the answer speaks for the last piece walked.
    // Pieces wrapped before it stay wrapped and are laid out through firstLine.
    result = 0;
    range_wrap::Span span;
    if (CheckPiece(text, piece.start, piece.end, range.GetUnit(), span) != 0) continue;
    std::int32_t from = span.start;
    std::int32_t length = span.end - span.start;
    // Start and length may both be changed here, which is why the length is tested only
    // afterwards.
    range_wrap::IntoFirstPart(text, from, length);
    // Tabs in the caption become spaces of their width.
    std::int32_t growth = 0;
    if (length <= 0 || !tab_distance::ExpandTabs(*Edit(), text, from, length, growth)) continue;
    // The span must include what the expansion added: a length of 10 with a growth of 3 wraps 13
    // units. Otherwise the end of the caption would fall outside the hyperlink.
    length += growth;
    CElementEditor editor(StoreOf(text), nullptr);
    const std::int32_t grown = text.WrapSpan(from, length, kKind, kFlags, 0, nullptr, 0, 0, 1, false);
    // Complete addresses the new element by its position alone, so it is first confirmed that one
    // of this kind really starts there.
    if (grown <= 0 || !editor.IsElementAt(from) || editor.GetElementType(from) != kKind) continue;
    firstLine = firstLine < 0 ? span.line : std::min(firstLine, span.line);
    if (Complete(text, from, CharAttr{}, record)) result = 1;
  }
  // The address is the same for every piece, so it is registered once, after the wrapping.
  if (result == 1 && !Register(record.address)) result = 0;
  if (firstLine >= 0) Relayout(text, firstLine);
  return result;
}

// ---- Cancelling ------------------------------------------------------------------------

int CHyperlinkAccessor::CancelInRange(CRangeUnit& range) {
  CEditText text(Edit());
  // A negative line means that no hyperlink was unwrapped, and then nothing is laid out.
  // Cancelling does not take the address out of the string link table.
  const std::int32_t firstLine = range_wrap::UnwrapInRange(text, range, kKind);
  if (firstLine < 0) return 0;
  Relayout(text, firstLine);
  return 1;
}

int CHyperlinkAccessor::CancelAtCaret() {
  CEditText* text = Text();
  const std::int32_t pos =
      text ? caret_element::FindInCell(*text, Place(), kKind, caret_element::CellWalk::kHeadersBack) : -1;
  // The span handed over is one unit long, from the found element's position, so the unwrapping is
  // aimed at that hyperlink and not at the rest of the line.
  if (pos < 0 || range_wrap::Unwrap(*text, kKind, pos, pos + 1) == 0) return 0;
  Relayout(*text, Place().line);
  return 1;
}

// ---- Finding, reading and changing -----------------------------------------------------

std::int32_t CHyperlinkAccessor::FindInRange(CRangeUnit& range, std::int32_t& line) {
  // Each piece of the range must be covered by a hyperlink, and one uncovered piece makes the
  // answer -1. Different pieces may lie in different hyperlinks; the position and line returned
  // are those of the last piece. The line may already hold an earlier piece's value when -1 is
  // returned, so callers must test the position first.
  CEditText text(Edit());
  std::int32_t found = -1;
  const std::vector<RangePiece> pieces = RangePieces(range);
  if (pieces.empty()) return -1;
  for (const RangePiece& piece : pieces) {
    range_wrap::Span span;
    if (range_wrap::Prepare(text, piece.start, piece.end, range.GetUnit(), kKind, false, span) != 0) return -1;
    CTextStore* store = StoreOf(text);
    const CTextElements elements(store);
    // The hyperlink whose caption holds the piece's start, or the one starting there.
    std::int32_t link = -1;
    // The nearest hyperlink around the start is taken, even when elements of other kinds lie
    // between it and the text.
    for (std::int32_t inner = span.start, outer = elements.FindEnclosingElement(span.start); outer >= 0 && outer < inner;
         inner = outer, outer = elements.FindEnclosingElement(outer)) {
      if (elements.GetElementType(outer) == kKind) {
        link = outer;
        break;
      }
    }
    if (link < 0) {
      std::int32_t pos = span.start;
      // Without an enclosing hyperlink, one must begin exactly at the piece's start. For a piece
      // from 20 to 40, a hyperlink at 20 is accepted, while one at 22 leaves units uncovered and
      // is refused.
      if (!elements.FindElementOfType(pos, span.end, kKind) || pos != span.start) return -1;
      link = pos;
    }
    const std::int32_t linkEnd = elements.GetElementEnd(link);
    // The hyperlink must also reach the piece's end: for a piece ending at 40, one ending at 45
    // covers it and one ending at 35 does not.
    if (linkEnd < span.end) return -1;
    // A second hyperlink in the same piece leaves it covered by neither.
    std::int32_t next = linkEnd;
    if (next < span.end && elements.FindElementOfType(next, span.end, kKind)) return -1;
    found = link;
    line = span.line;
  }
  return found;
}

int CHyperlinkAccessor::Read(HyperlinkValues& out) {
  CEditText* text = Text();
  const std::int32_t pos =
      text ? caret_element::FindInCell(*text, Place(), kKind, caret_element::CellWalk::kHeadersBack) : -1;
  if (pos < 0) return 0;
  CElementEditor editor(StoreOf(*text), nullptr);
  if (editor.GetPartText(pos, 0, out.caption) < 0 || editor.GetPartText(pos, 1, out.address) < 0 ||
      editor.GetPartText(pos, 2, out.subAddress) < 0) {
    return 0;
  }
  CStringLinkTable* links = Links();
  CStringLinkTable::StringRecord key{0, out.address};
  // The key comes from the table, so reading at the caret succeeds only for a registered address.
  // The three texts are already in the output when this fails, and the return value must be
  // checked before using them.
  if (!links || !links->LookupString(key)) return 0;
  out.key = key.value;
  return 1;
}

// Each mask bit stands for one part: 1 the caption, 2 the address, 4 the sub-address, so a mask of
// 5 changes the caption and the sub-address. False when the mask names no part or when a
// replacement did not take place.
bool CHyperlinkAccessor::ReplaceParts(CEditText& text, std::int32_t pos, const HyperlinkValues& values,
                                      std::uint32_t mask) {
  CTextStore* store = StoreOf(text);
  if (!store) return false;
  CElementEditor editor(store, nullptr);
  bool changed = false;
  CEditText::PartTextChange replaced;
  if (mask & 1) {
    // The caption takes the header's record without the link look, keeping
    // the switch its first unit had.
    CharAttr record{};
    CharAttr first{};
    if (!store->GetCharAttr(pos, record)) return false;
    const std::int32_t open = editor.FindPart(pos, 0);
    const std::int32_t content = open >= 0 ? editor.GetPartContentStart(open) : -1;
    // The switch is read from the caption's own first unit, not from the header, because the two
    // can differ. It has to be fetched before the replacement removes that unit.
    if (content >= 0 && store->GetCharAttr(content, first) && (first.flags & kSwitch16) != 0) {
      record.flags |= (first.flags & kSwitch16) | kExplicit;
    }
    // These lines take back what LinkLook put on the header: both colours, the underline kind in
    // the low four bits, and the flag that goes with it.
    record.charColor = 0xFFFFFFFF;
    record.decoColor = 0xFFFFFFFF;
    record.decoration = static_cast<std::uint16_t>(record.decoration & ~0x000F);
    record.flags &= ~kUnderlineSet;
    static_cast<void>(text.ReplacePartText(pos, values.caption, replaced, 0, &record, false));  // read from replaced
    if (!replaced.replaced) return false;
    changed = true;
  }
  // The index is the part number. Slot 0 is null because the caption was handled above, and the
  // loop starts at 1, so it is never dereferenced.
  const std::u16string* parts[] = {nullptr, &values.address, &values.subAddress};
  for (std::uint16_t id = 1; id <= 2; ++id) {
    if ((mask & (1u << id)) == 0) continue;
    static_cast<void>(text.ReplacePartText(pos, *parts[id], replaced, id, nullptr, false));  // read from replaced
    if (!replaced.replaced) return false;
    changed = true;
  }
  return changed;
}

int CHyperlinkAccessor::Write(const HyperlinkValues& values, std::uint32_t mask) {
  CEditText* text = Text();
  const std::int32_t pos =
      text ? caret_element::FindInCell(*text, Place(), kKind, caret_element::CellWalk::kHeadersBack) : -1;
  if (pos < 0) return 0;
  const std::int32_t line = Place().line;
  if (!ReplaceParts(*text, pos, values, mask)) return 0;
  // Only a changed address needs registering; this lets Read find its key afterwards. The former
  // address is not removed from the table here.
  if ((mask & 2) && !Register(values.address.c_str())) return 0;
  Relayout(*text, line);
  return 1;
}

}  // namespace mavo::ovmavo
