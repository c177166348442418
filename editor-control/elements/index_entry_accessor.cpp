/*
 * Keeps an index entry in two places that must agree: a record in the page-index link table, and
 * an element in the text whose payload carries that record's number. ApplyToRange goes piece by
 * piece through PrepareWrap, the same gate CheckRange uses, then adds the record, wraps the word,
 * and takes the record back if no element came of it. Cancelling goes the other way through
 * UnwrapEntries, for the pieces of a range or for one entry in the caret's cell. The optional
 * watcher hears of both changes, and the touched line is laid out again before the edit is
 * refreshed.
 */
#include "editor-control/elements/index_entry_accessor.h"

#include <algorithm>
#include <new>

#include "editor-control/attributes/page_index_link_table.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_location.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/range_checks.h"
#include "editor-control/editing/range_unit.h"
#include "editor-control/elements/caret_element.h"
#include "editor-control/editing/area_ref.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo {
namespace {

using namespace index_entry;
using caret_element::StoreOf;

constexpr std::int32_t kFootnoteArea = 3;
// The table is made on first use.
constexpr std::int32_t kMakeTable = 0;

// Units an index word may not hold: controls other than 4, and the commas
// that separate an index text file's fields.
bool IsRefusedUnit(char16_t u) {
  return (u < 0x20 && u != 4) || u == u',' || u == u'，' || u == u'、' || u == u'､';
}

CDocumentModel* ModelOf(CEditPublic* edit) { return edit ? edit->Host().GetDocumentModel() : nullptr; }

}  // namespace

CIndexEntryAccessor::CIndexEntryAccessor(WorkJournal& journal, CEditPublic& edit)
    : CElementAccessor(AccessorKind::kIndexEntry, journal, edit) {}

int CIndexEntryAccessor::Run(AccessorOperation op, void* record) {
  // Cancelling needs no record, so it is answered here before the base class sees the operation.
  if (op == AccessorOperation::kCancel) return CancelAtCaret();
  return CElementAccessor::Run(op, record);
}

int CIndexEntryAccessor::RunOnRange(AccessorOperation op, void* record, CRangeUnit& range) {
  switch (op) {
    case AccessorOperation::kInsert:
      return record ? ApplyToRange(range, *static_cast<const IndexEntryRecord*>(record)) : 0;
    case AccessorOperation::kCancel: return CancelInRange(range);
    case AccessorOperation::kTest: {
      if (!record) return 0;
      static_cast<AccessorTestRecord*>(record)->result = CheckRange(range);
      return 1;
    }
    default: return Run(op, record);
  }
}

// ---- The range check -------------------------------------------------------------------

std::int32_t CIndexEntryAccessor::PrepareWrap(CEditText& text, const CEditLocation& start, const CEditLocation& end,
                                              int unit, range_wrap::Span& span, std::u16string& word) {
  // The area is judged by the start of the piece alone.
  const std::int32_t area = start.GetArea(*Edit()).kind;
  // Qualified: the base class has refusals of the same names for a caret.
  if (area == kFootnoteArea || area == AreaRef::kExcluded) return index_entry::kInFootnote;
  if (area == AreaRef::kFrameText) return index_entry::kInFrameText;
  if (area == AreaRef::kPageDecoration) return index_entry::kInDecoration;
  // The result goes to a local span first and reaches the caller's span only after the last check,
  // so a refusal leaves that span as it was. The word is different: it may already have been
  // changed when a refusal comes back.
  range_wrap::Span piece;
  if (const std::int32_t code = range_wrap::Prepare(text, start, end, unit, kKind, true, piece)) return code;
  try {
    CElementEditor editor(StoreOf(text), nullptr);
    std::int32_t shownEnd = 0;
    word.clear();
    // A negative answer from the copy is reported with the same code as an end that can't be
    // resolved.
    if (editor.CopyDisplayText(piece.start, piece.end, word, shownEnd, true) < 0) return range_wrap::kUnresolvedEnd;
  } catch (const std::bad_alloc&) {
    return kNoMemory;
  }
  // The limit counts UTF-16 units, not characters: 64 units pass and 65 are refused, and a
  // character made of a surrogate pair counts as two.
  if (word.size() > kMostWordUnits) return kWordTooLong;
  if (std::any_of(word.begin(), word.end(), IsRefusedUnit)) return kBadCharacter;
  span = piece;
  return 0;
}

std::int32_t CIndexEntryAccessor::CheckRange(CRangeUnit& range) {
  CEditText text(Edit());
  for (const RangePiece& piece : RangePieces(range)) {
    range_wrap::Span span;
    std::u16string word;
    if (const std::int32_t code = PrepareWrap(text, piece.start, piece.end, range.GetUnit(), span, word)) return code;
  }
  return 0;
}

// ---- Setting ---------------------------------------------------------------------------

int CIndexEntryAccessor::ApplyToRange(CRangeUnit& range, const IndexEntryRecord& record) {
  // Without a model or a table there is nowhere to register an entry, so the text isn't touched at
  // all.
  CDocumentModel* model = ModelOf(Edit());
  CPageIndexLinkTable* table = model ? model->GetPageIndexLinks(kMakeTable) : nullptr;
  if (!table) return 0;
  const std::u16string reading = record.reading ? std::u16string(record.reading) : std::u16string();
  CEditText text(Edit());
  int result = 0;
  for (const RangePiece& piece : RangePieces(range, true)) {
    // The result starts anew for each piece, so the answer is that of the last one: if the first
    // piece is marked and the second refused, the method returns 0 and the first entry stays.
    result = 0;
    range_wrap::Span span;
    std::u16string word;
    if (PrepareWrap(text, piece.start, piece.end, range.GetUnit(), span, word) != 0) continue;
    // One reading serves all the pieces, so a reading of 66 units or more marks nothing.
    if (reading.size() > kMostReadingUnits) continue;
    // The elements of the text name entries of the document, whichever list is shown.
    const int shown = table->Lists().CurrentList();
    table->Lists().SetCurrentList(CPageIndexLinkTable::kDocumentSource);
    const std::int32_t number = table->NextEntryNumber();
    IndexEntry entry;
    entry.number = number;
    entry.word = word;
    entry.reading = reading;
    entry.parent = static_cast<std::int32_t>(record.parent);
    // Number 0 means that no number was to be had; the test comes first so that AddEntry isn't
    // called with it.
    const bool added = number != 0 && table->AddEntry(entry) != kNoIndexEntry;
    // The shown list is put back before the outcome is looked at, so that a failed addition
    // doesn't leave the document's list selected.
    table->Lists().SetCurrentList(shown);
    if (!added) continue;
    const std::uint16_t level = record.parent != 0 ? 2 : 1;
    // The 32-bit numbers are split into 16-bit units, low half first. Entry 70000 (0x11170) under
    // no parent gives 0x1170, 1, 1, 0, 0; with a parent the third unit, the level, is 2.
    const char16_t payload[kPayloadUnits] = {
        static_cast<char16_t>(number & 0xFFFF), static_cast<char16_t>((number >> 16) & 0xFFFF), level,
        static_cast<char16_t>(record.parent & 0xFFFF), static_cast<char16_t>((record.parent >> 16) & 0xFFFF)};
    std::int32_t from = span.start;
    std::int32_t length = span.end - span.start;
    range_wrap::IntoFirstPart(text, from, length);
    CElementEditor editor(StoreOf(text), nullptr);
    const std::int32_t grown =
        length > 0 ? text.WrapSpanWithSecondPart(from, length, kKind, kFlags, 0, payload, kPayloadUnits, 0, 1, 1, 0,
                                                 reading, false)
                   : 0;
    // A positive result isn't enough: an element of the right kind must really stand at the start.
    // Otherwise the record added above is taken out again, so that the table doesn't list an entry
    // the text lacks.
    if (grown <= 0 || !editor.IsElementAt(from) || editor.GetElementType(from) != kKind) {
      static_cast<void>(table->DeleteEntry(number));  // no element names it
      continue;
    }
    if (watcher_) watcher_->OnIndexEntryAdded(number);
    if (text.SetLine(span.line) == span.line) static_cast<void>(text.RelayoutLineSpan(span.line, span.line));  // always 1
    result = 1;
  }
  Edit()->RefreshAfterRelayout();
  return result;
}

// ---- Cancelling ------------------------------------------------------------------------

int CIndexEntryAccessor::UnwrapEntries(CEditText& text, std::int32_t from, std::int32_t to, std::int32_t line) {
  CTextStore* store = StoreOf(text);
  if (!store || from < 0) return 0;
  // With the model the unwrap takes the entry's record out of the table.
  CElementEditor editor(store, ModelOf(Edit()));
  int unwrapped = 0;
  // After a successful unwrap pos stays where it is, because the text behind has moved up and
  // another entry may now begin there. The end moves back with it: with to at 20 and 8 units
  // removed, the walk goes on to 12.
  for (std::int32_t pos = from; pos < to;) {
    if (!editor.IsElementAt(pos) || editor.GetElementType(pos) != kKind) {
      ++pos;
      continue;
    }
    const std::int32_t removed = text.UnwrapElement(pos, false);
    if (removed <= 0) {
      // Stepping on after a failed unwrap keeps the loop from trying the same element for ever.
      ++pos;
      continue;
    }
    if (watcher_) static_cast<void>(watcher_->Refresh());  // a list of another source stays
    to -= removed;
    ++unwrapped;
  }
  // The line is laid out once, after the last unwrap, and not at all when nothing was removed.
  if (unwrapped > 0 && text.SetLine(line) == line) static_cast<void>(text.RelayoutLineSpan(line, line));  // always 1
  return unwrapped;
}

int CIndexEntryAccessor::CancelInRange(CRangeUnit& range) {
  CEditText text(Edit());
  int result = 0;
  for (const RangePiece& piece : RangePieces(range, true)) {
    if (!text.SelectPart(piece.start.PartNumber()) || text.SetLine(piece.start.line) != piece.start.line) continue;
    // An entry whose header opens the start's cell goes too.
    std::int32_t from = text.GetColumnPosition(piece.start.column, 0, false);
    // When the column has no position to give, the piece's own start serves.
    if (from < 0) from = piece.start.position;
    const std::int32_t to = range_wrap::PieceEnd(text, piece.start, piece.end);
    if (UnwrapEntries(text, from, to, piece.start.line) > 0) result = 1;
  }
  if (result) Edit()->RefreshAfterRelayout();
  return result;
}

int CIndexEntryAccessor::CancelAtCaret() {
  CEditText* text = Text();
  const std::int32_t pos = text ? caret_element::FindInCell(*text, Place(), kKind, caret_element::CellWalk::kHeadersBack)
                                : -1;
  // The span of one unit limits the walk to the entry found: with pos 40 the end is 41, and
  // whatever the unwrap removes brings the end down to 40 or less, which stops the loop.
  if (pos < 0 || UnwrapEntries(*text, pos, pos + 1, Place().line) == 0) return 0;
  Edit()->RefreshAfterRelayout();
  return 1;
}

}  // namespace mavo::ovmavo
