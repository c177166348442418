/*
 * Makes, changes, cancels, reads and checks a document's fields, over the pieces of a range or at
 * the caret. Run and RunOnRange turn an untyped record into a FieldSetup and hand it to the method
 * for the operation. Those methods find text positions and keep the line layout in step, while
 * hooks such as Make, ResetPayload, ApplySetup and RenderResult supply what differs between kinds.
 * Length changes made by the hooks are reported through OnTextInserted before the line is laid out
 * again, and the view is refreshed at the end. fieldPage_, breakUnit_ and the swallowed flags
 * carry state between the steps.
 */
#include "editor-control/elements/fields/field_accessor.h"

#include "editor-control/elements/element_nesting.h"
#include "editor-control/elements/fields/value_field_payload.h"

#include <algorithm>
#include <new>
#include <vector>

#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/range_checks.h"
#include "editor-control/editing/range_operation.h"
#include "editor-control/editing/range_unit.h"
#include "editor-control/elements/caret_element.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/model/text_store_access.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_owner.h"

namespace mavo::ovmavo {
namespace field {

// Packs the two settings into bits, with assignment 0 and position 1 stored as no bit at all. Just
// these four bits are cleared first, so the other flags survive. A position other than 1 or 2 is
// stored as 3, so 7 reads back as 3.
std::uint16_t AlignmentFlags(std::uint16_t flags, std::int16_t assignment, std::int16_t position) {
  flags &= static_cast<std::uint16_t>(~(kAssignment1 | kAssignment2 | kPosition2 | kPosition3));
  if (assignment == 1) flags |= kAssignment1;
  if (assignment == 2) flags |= kAssignment2;
  if (position == 2) flags |= kPosition2;
  if (position != 1 && position != 2) flags |= kPosition3;
  return flags;
}

void ReadAlignment(std::uint16_t flags, std::int16_t& assignment, std::int16_t& position) {
  assignment = (flags & kAssignment1) ? 1 : (flags & kAssignment2) ? 2 : 0;
  position = (flags & kPosition2) ? 2 : (flags & kPosition3) ? 3 : 1;
}

}  // namespace field

namespace {

using namespace field;

constexpr std::int32_t kKeyWordPart = 1;
constexpr std::int32_t kItemPart = 2;
constexpr std::size_t kMostKeyWord = 128;
// Tests of the executability check: the range (mode 1) or the caret.
constexpr std::int32_t kRangeTest = 1;
// Walk flags of the range pieces that the field operations read.
constexpr char16_t kBreakUnits[] = {10, 11, 12, 13, 16, 18};
// What a field in the walk is passed over for.
constexpr std::int32_t kUnitRectangle = 5;
constexpr std::uint16_t kFootnoteMark = 14;
constexpr std::uint16_t kNote = 25;

bool IsBreakUnit(char16_t u) { return std::find(std::begin(kBreakUnits), std::end(kBreakUnits), u) != std::end(kBreakUnits); }

CTextStore* StoreOf(CEditText& text) { return text.GetAccess() ? text.GetAccess()->GetStore() : nullptr; }

// The field whose header is the last unit of the location's cell, wherever
// the caret stands in the cell: a field set over a range is one cell that
// the caret may stand before. -1 when the cell holds nothing or ends in no
// field of the kind (0: any field).
// Position when a field of the kind (0: any field) starts there, else -1.
std::int32_t FieldStartingAt(CEditText& text, std::int32_t position, std::uint16_t wanted) {
  CTextElements elements(StoreOf(text));
  if (position < 0 || !elements.IsElementAt(position)) return -1;
  const std::uint16_t kind = elements.GetElementType(position);
  return (wanted == 0 ? IsField(kind) : kind == wanted) ? position : -1;
}

std::int32_t FieldEndingCell(CEditText& text, const CEditLocation& at, std::uint16_t wanted) {
  // Columns are looked up on the current line, so the line is set first, and an answer other than
  // the line asked for ends the search. The same test guards column lookups further down.
  if (text.SetLine(at.line) != at.line) return -1;
  const std::int32_t n = text.GetColumnUnitCount(at.column);
  return n > 0 ? FieldStartingAt(text, text.GetColumnPosition(at.column, n - 1, false), wanted) : -1;
}

}  // namespace

CFieldAccessorBase::CFieldAccessorBase(AccessorKind accessor, std::uint16_t kind, WorkJournal& journal,
                                       CEditPublic& edit)
    : CElementAccessor(accessor, journal, edit), kind_(kind) {}

CFieldAccessorBase::~CFieldAccessorBase() = default;

CDocumentModel* CFieldAccessorBase::Model() const { return Edit() ? Edit()->Host().GetDocumentModel() : nullptr; }

void CFieldAccessorBase::MarkForRenewal() {
  constexpr std::uint32_t kFieldsToRenew = 0x400;
  if (!Edit()) return;
  EditEngineHost& host = Edit()->Host();
  host.PutDocumentFlags(host.GetDocumentFlags() | kFieldsToRenew);
}

// ---- Dispatch -------------------------------------------------------------------------

int CFieldAccessorBase::Run(AccessorOperation op, void* record) {
  // The record is untyped, and SetupFromRecord casts it by kind_, so the caller must pass the
  // struct that belongs to this kind. An accessor of kind 0 has no such struct and refuses to
  // insert or change. A test answers 1 for having run; whether a field may go in is in
  // test.result, where 0 means yes.
  switch (op) {
    case AccessorOperation::kInsert:
      return kind_ != 0 && record ? InsertAtCaret(SetupFromRecord(kind_, record)) : 0;
    case AccessorOperation::kChange:
      return kind_ != 0 && record ? ChangeInRange(nullptr, SetupFromRecord(kind_, record)) : 0;
    case AccessorOperation::kCancel: return Cancel(nullptr);
    case AccessorOperation::kTest: {
      if (!record) return 0;
      auto& test = *static_cast<AccessorTestRecord*>(record);
      test.result = CheckInsert(test.which, test.first != 0, nullptr);
      return 1;
    }
    default: return CElementAccessor::Run(op, record);
  }
}

int CFieldAccessorBase::RunOnRange(AccessorOperation op, void* record, CRangeUnit& range) {
  switch (op) {
    case AccessorOperation::kInsert:
      return kind_ != 0 && record ? ApplyToRange(range, SetupFromRecord(kind_, record)) : 0;
    case AccessorOperation::kChange:
      return kind_ != 0 && record ? ChangeInRange(&range, SetupFromRecord(kind_, record)) : 0;
    case AccessorOperation::kCancel: return Cancel(&range);
    case AccessorOperation::kRead: {
      if (!record) return 0;
      FieldInfo info;
      // The caller's record is written only after a field was read, so it stays as it was on
      // failure.
      if (!ReadFirstField(range, info)) return 0;
      auto& out = *static_cast<RangeFieldReadRecord*>(record);
      out.kind = info.kind;
      out.assignment = info.assignment;
      out.position = info.position;
      out.insertSpecification = info.insertSpecification;
      out.insertItem = info.insertItem;
      out.keyWord = info.keyWord;
      out.name = info.itemName;
      std::copy(info.values.begin(), info.values.end(), out.values);
      return 1;
    }
    case AccessorOperation::kTest: {
      if (!record) return 0;
      auto& test = *static_cast<AccessorTestRecord*>(record);
      test.result = CheckInsert(test.which, test.first != 0, &range);
      return 1;
    }
    default: return Run(op, record);
  }
}

// ---- Making fields over a range ---------------------------------------------------------

bool CFieldAccessorBase::OpenPiece(CEditText& text, const CEditLocation& start) {
  // Points the text at the piece's part and then at its line, in that order, and makes sure there
  // is a store. The callers skip or refuse a piece that fails, so the code after them can read
  // positions without testing again.
  return text.SelectPart(start.PartNumber()) && text.SetLine(start.line) == start.line && StoreOf(text);
}

void CFieldAccessorBase::Relayout(CEditText& text, std::int32_t line, std::int32_t lines) {
  if (text.SetLine(line) != line) return;
  static_cast<void>(text.RelayoutLineSpan(line, line + std::max(lines, 1) - 1));  // always 1
}

// Make runs once for the whole range, and each piece works on a copy because MakeOnPage may fill
// in what depends on the page. Pieces that cannot take a field are passed over: the answer is 1 as
// soon as one field was made, and the view is refreshed just once.
int CFieldAccessorBase::ApplyToRange(CRangeUnit& range, const FieldSetup& setup) {
  Making making;
  if (!Make(setup, making)) return 0;
  const std::uint16_t partFlags = AlignmentFlags(kShownPart, setup.assignment, setup.position);
  CEditText text(Edit());
  int done = 0;
  // From the last piece on: a piece made into a field leaves the places of those before it.
  for (const RangePiece& piece : RangePieces(range, true)) {
    Making onPage = making;
    // A piece whose page has nothing to show is passed over.
    if (!MakeOnPage(piece.start.page, onPage)) continue;
    if (ApplyToPiece(text, piece.start, piece.end, onPage, partFlags, setup)) ++done;
  }
  if (done == 0) return 0;
  if (RenewsAfterMaking(setup)) MarkForRenewal();
  if (swallowedFootnote_ && text.SelectPart(range.NormalizedStart().PartNumber())) {
    static_cast<void>(text.RelayoutLineSpan(0, CEditText::kToTextEnd));  // always 1
  }
  Edit()->RefreshAfterRelayout();
  return 1;
}

bool CFieldAccessorBase::InBlankArea(CEditText& text, const CEditLocation& at) {
  if (text.SetLine(at.line) != at.line || text.IsKeisenLine()) return false;
  // After the line's text: a column that is no grid filler and holds nothing.
  return !text.IsBlankColumn(at.column) && text.GetColumnUnitCount(at.column) == 0 &&
         at.column > text.GetLastColumn(true);
}

std::int32_t CFieldAccessorBase::Pitch(CEditText& text, std::int32_t line) { return text.Lines().GetCharPitch(line); }

std::int32_t CFieldAccessorBase::ColumnX(CEditText& text, std::int32_t line, std::int32_t column) {
  return text.Lines().ColumnX(line, column);
}

// Scans the span unit by unit and asks at most twice, first about footnotes, then about notes.
// Without a control there is no one to ask, which counts as a no, so the span is left alone. The
// swallowed flags are set only after both questions passed, and they add up over the pieces.
bool CFieldAccessorBase::AskBeforeSwallowing(CEditText& text, std::int32_t start, std::int32_t end) {
  CTextStore* store = StoreOf(text);
  CDocumentModel* model = Model();
  TextStoreOwner* owner = model ? model->GetControl() : nullptr;
  CTextElements elements(store);
  bool footnote = false, note = false;
  // Elements are entered: a mark inside another element counts too.
  for (std::int32_t pos = start; pos < end; ++pos) {
    if (!elements.IsElementAt(pos)) continue;
    const std::uint16_t type = elements.GetElementType(pos);
    footnote = footnote || type == kFootnoteMark;
    note = note || type == kNote;
  }
  const auto ask = [owner](std::int32_t message) { return owner && owner->InquireInstruction(message, kYesButtons) == kYes; };
  if (footnote && !ask(kAskFootnote)) return false;
  if (note && !ask(kAskNote)) return false;
  swallowedFootnote_ = swallowedFootnote_ || footnote;
  swallowedNote_ = swallowedNote_ || note;
  return true;
}

// A piece becomes a field in one of two ways: in the blank area after the text a new element is
// inserted, while over text the span is replaced by the element. Both then add the item and key
// word parts and lay the line out again. The answer is 1 for a finished field and 0 for a piece
// left out or not completed.
int CFieldAccessorBase::ApplyToPiece(CEditText& text, CEditLocation start, CEditLocation end, const Making& making,
                                     std::uint16_t partFlags, const FieldSetup& setup) {
  if (!OpenPiece(text, start) || start.line != end.line) return 0;
  // The cells of a ruled-line row are not cut into fields yet: their tags would go with the span.
  if (text.IsKeisenLine()) return 0;
  // breakUnit_ belongs to one piece; a value left from the previous piece would put a stray break
  // after this field.
  breakUnit_ = 0;
  const std::int32_t line = start.line;
  CElementEditor editor(StoreOf(text), Model());
  std::int32_t element = -1;
  const auto payloadLength = static_cast<std::int32_t>(making.payload.size());
  if (InBlankArea(text, start) && InBlankArea(text, end)) {
    // The field goes into the free columns after the text, one width unit a column.
    const std::int32_t count = end.column - start.column;
    // Widths are in tenths of a column: three free columns give 30, and a span under one column is
    // refused.
    if (count * 10 < 10 || text.SetLine(line) != line) return 0;
    const std::int32_t position = text.GetInputPosition(start.column, 0);
    if (position < 0 || text.SetLine(line) != line) return 0;
    const CEditText::NewElement field{.type = kind_,
                                      .flags = making.flags,
                                      .subtype = static_cast<std::uint16_t>(count * 10),
                                      .payload = making.payload.data(),
                                      .payloadLength = payloadLength,
                                      .partSubtype = partFlags,
                                      .text = making.result};
    if (text.InsertElement(position, field, false) <= 0) return 0;
    element = position;
  } else {
    if (start.column == end.column) return 0;
    if (end.position < 0) {
      if (text.SetLine(line) != line) return 0;
      end.position = text.FillToColumn(end.column, end.unitIndex, nullptr);
    }
    if (start.position < 0 || end.position <= start.position) return 0;
    // What the insertion check refuses is never swallowed: corrections, tags, elements a field may not enter.
    if (element_nesting::CheckEndsDepth(*StoreOf(text), start.position, end.position, false) != 0) return 0;
    constexpr std::uint32_t kBothChecks = 4;
    // The start may lie inside its cell, so the check runs from the earlier of the cell's start
    // and the piece's own start.
    const std::int32_t cellStart = text.GetColumnPosition(start.column, 0, false);
    element_nesting::WorkerFrameAnchors frames(text);
    if (element_nesting::CheckRangeContents(*StoreOf(text), kind_, cellStart < 0 ? start.position : std::min(cellStart, start.position),
                                            start.position, end.position, kBothChecks, &frames) != 0) {
      return 0;
    }
    // Asked after the content checks, so that nobody is questioned about a piece that they refuse.
    if (!AskBeforeSwallowing(text, start.position, end.position)) return 0;
    const std::int32_t pitch = Pitch(text, line);
    if (pitch <= 0) return 0;
    // The width in tenths of the character pitch: with a pitch of 200, columns 850 apart give 8500
    // / 200 = 42, which RoundWidth then settles. A zero pitch is ruled out above because it
    // divides here.
    const std::int32_t w = (ColumnX(text, line, end.column) - ColumnX(text, line, start.column)) * 10 / pitch;
    const std::int32_t width = RoundWidth(w);
    if (w < 0 || width < 10) return 0;
    std::int32_t length = end.position - start.position;
    // A break that ends the span goes with it and comes back after the field.
    if (const char16_t last = StoreOf(text)->GetUnit(end.position - 1); IsBreakUnit(last)) breakUnit_ = last;
    const CEditText::NewElement field{.type = kind_,
                                      .flags = making.flags,
                                      .subtype = static_cast<std::uint16_t>(width),
                                      .payload = making.payload.data(),
                                      .payloadLength = payloadLength,
                                      .partSubtype = partFlags,
                                      .text = {making.result.data(), making.result.size()}};
    static_cast<void>(text.ReplaceSpanByElement(start.position, length, field, false));  // the element tells
    if (!editor.IsElementAt(start.position) || editor.GetElementType(start.position) != kind_) return 0;
    element = start.position;
  }
  const std::int32_t item = AddItemParts(editor, element, setup);
  if (item > 0) static_cast<void>(text.OnTextInserted(element, line, item));  // ruled pieces follow on their own
  if (text.InsertPart(element, kKeyWordPart, 0, setup.keyWord, false) <= 0) return 0;
  if (breakUnit_ != 0) {
    // Read only now: the end moves with the parts added above, and the break must land behind the
    // whole element.
    const std::int32_t after = editor.GetElementEnd(element);
    if (after >= 0) static_cast<void>(text.InsertPlainUnits(after, 1, &breakUnit_, false));  // the field stays either way
  }
  Relayout(text, line, 1);
  return 1;
}

// These results can change on their own after the field is made: document info, and a date or time
// set to show the current value. The marker for that is in slot 8 of a date's values and slot 6 of
// a time's.
bool CFieldAccessorBase::RenewsAfterMaking(const FieldSetup& setup) const {
  if (kind_ == kDocumentInfo) return true;
  return (kind_ == kDate || kind_ == kTime) && setup.values[kind_ == kDate ? 8 : 6] == value_field::kCurrentValue;
}

// ---- Inserting at the caret ---------------------------------------------------------------

int CFieldAccessorBase::InsertAtCaret(const FieldSetup& setup) {
  if (kind_ < kDate || kind_ > kDocumentInfo) return 0;
  CEditText* text = Text();
  if (!text || CheckCaretInsert() != 0) return 0;
  Making making;
  if (!Make(setup, making)) return 0;
  making.flags = (making.flags & ~kCaretCleared) | kCaretSet;
  const CEditLocation& at = Place();
  if (!MakeOnPage(at.page, making)) return 0;
  if (text->SetLine(at.line) != at.line) return 0;
  // The unit just before the caret in its cell gives the place: unit index 3 asks for 2, while 0
  // and 1 both ask for 0.
  const std::int32_t position = text->GetInputPosition(at.column, at.unitIndex > 0 ? at.unitIndex - 1 : 0);
  if (position < 0 || text->SetLine(at.line) != at.line || !StoreOf(*text)) return 0;
  CElementEditor editor(StoreOf(*text), Model());
  const std::uint16_t partFlags = AlignmentFlags(kShownPart, setup.assignment, setup.position);
  // The field looks as typing there would.
  const CharAttr input = caret_element::InputRecord(Edit());
  const CEditText::NewElement field{.type = kind_,
                                    .flags = making.flags,
                                    .payload = making.payload.data(),
                                    .payloadLength = static_cast<std::int32_t>(making.payload.size()),
                                    .partSubtype = partFlags,
                                    .text = making.result,
                                    .record = &input};
  if (text->InsertElement(position, field, false) <= 0) return 0;
  const std::int32_t item = AddItemParts(editor, position, setup);
  if (item > 0) static_cast<void>(text->OnTextInserted(position, at.line, item));  // ruled pieces follow on their own
  const std::int32_t keyWord = text->InsertPart(position, kKeyWordPart, 0, setup.keyWord, false);
  // The line is laid out before the caret is placed, and the element's end is read after the key
  // word went in, since that part adds to its length.
  Relayout(*text, at.line, 1);
  // Typing goes on after the field.
  const std::int32_t after = editor.GetElementEnd(position);
  if (after > position) static_cast<void>(Edit()->PlaceCaretAtPosition(at.PartNumber(), after));  // the field stays either way
  Edit()->RefreshAfterRelayout();
  if (RenewsAfterMaking(setup)) MarkForRenewal();
  return keyWord > 0 ? 1 : 0;
}

// ---- Changing, cancelling and reading -------------------------------------------------------

std::int32_t CFieldAccessorBase::FieldBeforeCaret(CEditText& text, std::uint16_t wanted) {
  const CEditLocation& at = Place();
  if (text.SetLine(at.line) != at.line || at.unitIndex < 1) return -1;
  return FieldStartingAt(text, text.GetColumnPosition(at.column, at.unitIndex - 1, false), wanted);
}

std::int32_t CFieldAccessorBase::PieceTextStart(CEditText& text, const CEditLocation& start, const CEditLocation&) {
  if (text.SetLine(start.line) != start.line) return -1;
  // A field with nothing to show has no column of its own: the walk starts
  // right after what the column before the piece holds.
  if (start.column == 0) return text.GetLineStart();
  // A plain unit before the piece puts the start one unit further on, while an element there is
  // stepped over as a whole: a unit at 40 gives 41, and an element at 40 whose end is 52 gives 52.
  const std::int32_t before = text.GetColumnPosition(start.column - 1, 0, false);
  if (before >= 0) {
    CTextElements elements(StoreOf(text));
    return elements.IsElementAt(before) ? elements.GetElementEnd(before) : before + 1;
  }
  // Nothing stands in the column before, so the first column from the piece's start on that holds
  // text is taken; -1 tells the caller that the piece has no text to walk.
  const std::int32_t last = text.GetLastColumn(false);
  for (std::int32_t column = start.column; column <= last; ++column) {
    const std::int32_t position = text.GetColumnPosition(column, 0, false);
    if (position >= 0) return position;
  }
  return -1;
}

// Walks the span unit by unit, so fields inside other elements are met as well, and applies the
// setup to each field not inserted at the caret. The answer is the number of fields changed, not
// of units.
int CFieldAccessorBase::ChangeSpan(CEditText& text, std::int32_t start, std::int32_t end, const FieldSetup& setup) {
  CElementEditor editor(StoreOf(text), Model());
  int changed = 0;
  for (std::int32_t pos = start; pos >= 0 && pos < end;) {
    std::uint32_t flags = 0;
    if (!editor.IsElementAt(pos) || !IsField(editor.GetElementType(pos)) || !editor.GetElementFlags(pos, flags) ||
        (flags & kInsertedAtCaret) != 0) {
      ++pos;
      continue;
    }
    const std::uint16_t old = editor.GetElementType(pos);
    const std::int32_t line = text.Lines().FindLineOfPosition(pos, text.GetCurrentLine());
    std::int32_t g = 0;
    // A field of another kind is first turned into this one and then gets a new payload. One of
    // the same kind goes to ResetPayload only if it holds a merge target, or if the setup brings a
    // specification and the kind is not past kTime.
    if (old != kind_) {
      g = ConvertKind(editor, pos, old, setup);
      g += ResetPayload(editor, pos, setup);
    } else if (value_field::IsMergeTarget(ReadPayload(editor, pos)) || (setup.insertSpecification != 0 && kind_ <= kTime)) {
      g = ResetPayload(editor, pos, setup);
    }
    // Set before the hooks below run, so that a kind whose text depends on the page can read it;
    // -1 stands for a field on no known line.
    fieldPage_ = line >= 0 ? text.GetPageOfLine(line) : -1;
    const std::int32_t h = ApplySetup(editor, pos, setup);
    const std::int32_t r = RenderResult(editor, pos, setup);
    static_cast<void>(text.OnTextInserted(pos, line, g + h + r));  // ruled pieces follow on their own
    Relayout(text, line, 1);
    // The end of the span is a position too and moves with the text: three steps that add 4, 0 and
    // 3 units take an end of 100 to 107.
    end += g + h + r;
    ++changed;
    const std::int32_t after = editor.GetElementEnd(pos);
    // A changed field is left behind as a whole, and a missing end still moves on by one unit, so
    // the walk cannot stall.
    pos = after > pos ? after : pos + 1;
  }
  return changed;
}

// With a range, its pieces are handled from the last to the first; without one, the field whose
// header is the unit before the caret is changed, whatever its kind.
int CFieldAccessorBase::ChangeInRange(CRangeUnit* range, const FieldSetup& setup) {
  CEditText text(Edit());
  int changed = 0;
  if (range) {
    for (const RangePiece& piece : RangePieces(*range, true)) {
      if (!OpenPiece(text, piece.start)) continue;
      const std::int32_t from = PieceTextStart(text, piece.start, piece.end);
      if (from < 0) continue;
      // GetLineStart and GetLineLength speak of the line that PieceTextStart selected; the two
      // together stand in for an end that has no text position.
      changed += ChangeSpan(text, from, piece.end.position < 0 ? text.GetLineStart() + text.GetLineLength()
                                                               : piece.end.position, setup);
    }
  } else {
    if (!Text() || !OpenPiece(text, Place())) return 0;
    const std::int32_t field = FieldBeforeCaret(text, 0);
    if (field < 0) return 0;
    changed = ChangeSpan(text, field, field + 1, setup);
  }
  if (changed == 0) return 0;
  Edit()->RefreshAfterRelayout();
  return 1;
}

int CFieldAccessorBase::ReadFieldAtCaret(FieldInfo& info) {
  CEditText text(Edit());
  if (!Text() || !OpenPiece(text, Place())) return 0;
  const std::int32_t field = FieldEndingCell(text, Place(), kind_);
  if (field < 0) return 0;
  CElementEditor editor(StoreOf(text), Model());
  return ReadFieldAt(editor, field, info) ? 1 : 0;
}

// Just the members named in mask are taken from info. The answer is 1 as soon as the field was
// found, even when ChangeFieldAt reports no change in length, because a setting can change without
// moving any text.
int CFieldAccessorBase::ChangeFieldAtCaret(const FieldInfo& info, std::uint32_t mask) {
  CEditText text(Edit());
  if (!Text() || !OpenPiece(text, Place())) return 0;
  const std::int32_t field = FieldEndingCell(text, Place(), kind_);
  if (field < 0) return 0;
  CElementEditor editor(StoreOf(text), Model());
  const std::int32_t change = ChangeFieldAt(editor, field, info, mask);
  static_cast<void>(text.OnTextInserted(field, Place().line, change));  // ruled pieces follow on their own
  Relayout(text, Place().line, 1);
  Edit()->RefreshAfterRelayout();
  return 1;
}

// The width is the element's subtype, in tenths of a column as ApplyToPiece stores it. -1 stands
// for no field.
std::int32_t CFieldAccessorBase::FieldWidthAtCaret() {
  CEditText text(Edit());
  if (!Text() || !OpenPiece(text, Place())) return -1;
  const CEditLocation& at = Place();
  if (text.SetLine(at.line) != at.line) return -1;
  // Back from the cell's last unit over element headers, to the first field.
  CTextElements elements(StoreOf(text));
  // A unit that is no element header ends the search, so a field further left in the cell, before
  // plain text, is not reported.
  for (std::int32_t i = text.GetColumnUnitCount(at.column) - 1; i >= 0; --i) {
    const std::int32_t position = text.GetColumnPosition(at.column, i, false);
    if (position < 0 || !elements.IsElementAt(position)) return -1;
    if (IsField(elements.GetElementType(position))) return elements.GetElementSubtype(position);
  }
  return -1;
}

// Takes the field away and leaves its text, with blanks added where the box was wider so that what
// follows on the line keeps its place. Alignment, width and measured text length are read first,
// because unwrapping removes the tags that hold them.
int CFieldAccessorBase::CancelSpan(CEditText& text, std::int32_t start, std::int32_t end) {
  CElementEditor editor(StoreOf(text), Model());
  int cancelled = 0;
  for (std::int32_t pos = start; pos >= 0 && pos < end;) {
    if (!editor.IsElementAt(pos) || !IsField(editor.GetElementType(pos))) {
      ++pos;
      continue;
    }
    std::uint16_t partFlags = 0;
    std::int16_t assignment = 0, position = 1;
    if (editor.GetPartFlags(pos, 0, partFlags)) ReadAlignment(partFlags, assignment, position);
    const std::int32_t w = editor.GetElementSubtype(pos);
    // The part's length counts its opening and closing tags; without them it is the number of text
    // units left after unwrapping.
    const std::int32_t e = std::max(editor.GetPartLength(pos, 0) - tag::kPartOpenLength - tag::kPartCloseLength, 0);
    const std::int32_t line = text.Lines().FindLineOfPosition(pos, text.GetCurrentLine());
    if (line < 0 || text.SetLine(line) != line) {
      ++pos;
      continue;
    }
    const std::int32_t column = text.FindColumnOfPosition(pos, false, false);
    const std::int32_t t = column >= 0 ? text.Lines().MeasureText(line, column, e, assignment == 1) : 0;
    const std::int32_t p = Pitch(text, line);
    const std::int32_t removed = text.UnwrapElement(pos, false);
    if (removed <= 0 || p <= 0) {
      ++pos;
      continue;
    }
    end -= removed;
    ++cancelled;
    // A text wider than its box keeps its place without blanks.
    const std::int32_t o = std::max((w * p - t * 10) / (p * 10), 0);
    // A box of 80 with pitch 200 and a text 1000 wide leaves (16000 - 10000) / 2000 = 3 blanks.
    // Position 2 puts 1 before and 2 after the text, position 3 all 3 before, and position 1 or
    // assignment 1 all 3 after.
    std::int32_t before = 0;
    if (assignment != 1 && position == 2) before = o / 2;
    if (assignment != 1 && position == 3) before = o;
    const std::int32_t after = o - before;
    if (before > 0 && text.InsertSpaces(pos, before) == before) end += before;
    std::int32_t next = pos + before + e;
    if (after > 0 && text.InsertSpaces(next, after) == after) {
      end += after;
      next += after;
    }
    Relayout(text, line, 1);
    pos = next;
  }
  return cancelled;
}

// No kind is asked for: CancelSpan also takes fields inserted at the caret, where ChangeSpan
// passes them over.
int CFieldAccessorBase::Cancel(CRangeUnit* range) {
  CEditText text(Edit());
  int cancelled = 0;
  if (range) {
    for (const RangePiece& piece : RangePieces(*range, true)) {
      if (!OpenPiece(text, piece.start)) continue;
      const std::int32_t from = PieceTextStart(text, piece.start, piece.end);
      if (from < 0) continue;
      cancelled += CancelSpan(text, from, piece.end.position < 0 ? text.GetLineStart() + text.GetLineLength()
                                                                 : piece.end.position);
    }
  } else {
    if (!Text() || !OpenPiece(text, Place())) return 0;
    const std::int32_t field = FieldBeforeCaret(text, 0);
    if (field < 0) return 0;
    cancelled = CancelSpan(text, field, field + 1);
  }
  if (cancelled == 0) return 0;
  Edit()->RefreshAfterRelayout();
  return 1;
}

// Reads forward, unlike the changing methods, so the first field in text order decides. The walk
// ends there even if reading it fails.
int CFieldAccessorBase::ReadFirstField(CRangeUnit& range, FieldInfo& info) {
  CEditText text(Edit());
  for (const RangePiece& piece : RangePieces(range, false)) {
    if (!OpenPiece(text, piece.start)) continue;
    const std::int32_t from = PieceTextStart(text, piece.start, piece.end);
    const std::int32_t to = piece.end.position < 0 ? text.GetLineStart() + text.GetLineLength() : piece.end.position;
    CElementEditor editor(StoreOf(text), Model());
    for (std::int32_t pos = from; pos >= 0 && pos < to; ++pos) {
      std::uint32_t flags = 0;
      if (!editor.IsElementAt(pos) || !editor.GetElementFlags(pos, flags) || (flags & kInsertedAtCaret) != 0) continue;
      const std::uint16_t kind = editor.GetElementType(pos);
      if (!IsField(kind)) continue;
      // The payload is laid out by kind, so an accessor of the found field's own kind does the
      // reading, not this one.
      std::unique_ptr<CElementAccessor> reader = MakeFieldAccessor(FieldAccessorKind(kind), Journal(), *Edit());
      auto* field = dynamic_cast<CFieldAccessorBase*>(reader.get());
      info.kind = kind;
      return field && field->ReadFieldAt(editor, pos, info) ? 1 : 0;
    }
  }
  return 0;
}

// ---- Checks --------------------------------------------------------------------------------

std::int32_t CFieldAccessorBase::CheckInsert(int mode, bool mainTextOnly, CRangeUnit* range) {
  // 0 means that a field can go in; other values name the reason it can't. A range test without a
  // range has no target.
  if (mode == kRangeTest) return range ? CheckRangeInsert(*range, mainTextOnly) : kNoTarget;
  return CheckCaretInsert();
}

// The first piece that refuses decides the answer, and the pieces after it are not looked at.
// Empty pieces and pieces that cannot be opened are passed over, so a range made of nothing else
// answers 0.
std::int32_t CFieldAccessorBase::CheckRangeInsert(CRangeUnit& range, bool mainTextOnly) {
  CEditText text(Edit());
  const int unit = range.GetUnit();
  for (const RangePiece& piece : RangePieces(range, false)) {
    const CEditLocation& s = piece.start;
    const CEditLocation& e = piece.end;
    if (s.IsSame(e) && s.page == e.page) continue;
    if ((unit != 0 && unit != 1 && unit != kUnitRectangle) || s.line != e.line) return kRangeOfOtherUnit;
    if (!OpenPiece(text, s)) continue;
    // Qualified: the base class has refusals of the same names for a caret.
    if (text.IsPageStyleBorderLine()) return field::kOnBorderLine;
    const AreaRef startArea = s.GetArea(*Edit());
    if (startArea.kind == AreaRef::kFrameText || e.GetArea(*Edit()).kind == AreaRef::kFrameText) {
      return field::kInFrameText;
    }
    constexpr std::int32_t kMainText = 2;
    if (mainTextOnly && startArea.kind != kMainText) return kOutsideMainText;
    // A start in the blank area after the text needs no check; inside the text the end must resolve.
    if (s.column > text.GetLastColumn(true)) continue;
    if (e.position < 0 && e.column <= text.GetLastColumn(true)) return kUnresolvedEnd;
    const std::int32_t cellStart = text.GetColumnPosition(s.column, 0, false);
    const std::int32_t end = e.position < 0 ? text.GetLineStart() + text.GetLineLength() : e.position;
    constexpr std::uint32_t kBothChecks = 4;
    if (s.position < 0 || cellStart < 0) continue;
    std::int32_t wrapEnd = end;
    if (const std::int32_t code = element_nesting::CheckEndsDepth(*StoreOf(text), s.position, wrapEnd, false)) return code;
    element_nesting::WorkerFrameAnchors frames(text);
    // Tested as a character field whatever kind_ is, so the answer does not depend on the accessor
    // asked; ApplyToPiece repeats the test with the real kind.
    const std::int32_t code = element_nesting::CheckRangeContents(*StoreOf(text), kCharacter, std::min(cellStart, s.position),
                                                                  s.position, wrapEnd, kBothChecks, &frames);
    if (code != 0) return code;
  }
  return 0;
}

// At unit index 0 the caret stands at the start of its cell and goes straight to the general
// check. Further in, it must be right behind an element's header and the opening of its first
// part: for an element at 100 with a header of 12, at 112 plus kPartOpenLength.
std::int32_t CFieldAccessorBase::CheckCaretInsert() {
  if (!Text()) return kNoTarget;
  if (GetAreaKind() == AreaRef::kFrameText) return kCaretInFrameText;
  const CEditLocation& at = Place();
  if (at.unitIndex >= 1) {
    // Only at the very start of an element's text.
    CEditText& text = *Text();
    if (text.SetLine(at.line) != at.line) return kInsideElement;
    const std::int32_t element = text.GetColumnPosition(at.column, at.unitIndex - 1, false);
    CTextElements elements(StoreOf(text));
    if (element < 0 || !elements.IsElementAt(element) ||
        at.position != element + elements.GetElementHeaderLength(element) + tag::kPartOpenLength) {
      return kInsideElement;
    }
  }
  return CheckInsertAt();
}

// ---- The slots every kind shares --------------------------------------------------------------

std::u16string CFieldAccessorBase::ReadPayload(CElementEditor& editor, std::int32_t position) {
  // A short read counts as no payload, so callers see either the full payload or an empty string
  // and must test the size before indexing.
  const std::int32_t n = editor.GetElementPayloadLength(position);
  if (n <= 0) return {};
  std::u16string payload(static_cast<std::size_t>(n), u'\0');
  if (editor.ReadElementPayload(position, payload.data(), n) != n) return {};
  return payload;
}

// Answers the change in the store's length, which callers need to keep positions right: 12 units
// over an old 10 give 2. A refused write gives 0.
std::int32_t CFieldAccessorBase::WritePayload(CElementEditor& editor, std::int32_t position,
                                              const std::u16string& payload) {
  const std::int32_t old = editor.GetElementPayloadLength(position);
  const auto n = static_cast<std::int32_t>(payload.size());
  if (!editor.SetElementPayload(position, payload.data(), n)) return 0;
  return n - old;
}

// A merge field shows its text between percent signs, so name becomes %name%. The answer is the
// change in length, or 0 when the text could not be set.
std::int32_t CFieldAccessorBase::ReplaceResult(CElementEditor& editor, std::int32_t position, std::u16string text,
                                               bool merge) {
  if (merge) text = u"%" + text + u"%";
  CharAttr record = kDefaultCharAttr;
  if (Edit() && (Edit()->SummarizerFlags() & 512) != 0) CharAttrRef(record).SetSwitch16(1);
  std::int32_t delta = 0;
  return editor.SetPartText(position, text, delta, 0, &record) ? delta : 0;
}

// Fills in what the kinds share: alignment, the merge setting and the key word. Bit 0 of the first
// payload unit marks a merge field, and the second unit then holds the item; -1 means no item.
// False is given only when no field stands at the position.
bool CFieldAccessorBase::ReadHead(CElementEditor& editor, std::int32_t position, FieldInfo& info) {
  if (!editor.IsElementAt(position) || !IsField(editor.GetElementType(position))) return false;
  info.kind = editor.GetElementType(position);
  std::uint16_t flags = 0;
  if (editor.GetPartFlags(position, 0, flags)) ReadAlignment(flags, info.assignment, info.position);
  const std::u16string payload = ReadPayload(editor, position);
  const bool merge = !payload.empty() && (payload[0] & 1) != 0;
  info.insertSpecification = merge ? 1 : 0;
  info.insertItem = merge && payload.size() > 1 ? static_cast<std::int16_t>(payload[1]) : std::int16_t{-1};
  std::u16string keyWord;
  if (editor.GetPartText(position, kKeyWordPart, keyWord) < 0) keyWord.clear();
  info.keyWord = keyWord.substr(0, kMostKeyWord);
  return true;
}

// The payload is changed only in the caller's string, which the caller still has to write to the
// store; alignment and key word go to the store at once. changed is set but never cleared, so the
// caller starts it at false. The answer covers the key word's change in length alone.
std::int32_t CFieldAccessorBase::ChangeHead(CElementEditor& editor, std::int32_t position, const FieldInfo& info,
                                            std::uint32_t mask, std::u16string& payload, bool& changed) {
  std::uint16_t flags = 0;
  if (!editor.GetPartFlags(position, 0, flags)) return 0;
  std::int16_t assignment = 0, place = 1;
  ReadAlignment(flags, assignment, place);
  if (mask & kMaskAssignment) assignment = info.assignment;
  if (mask & kMaskPosition) place = info.position;
  const std::uint16_t newFlags = AlignmentFlags(flags, assignment, place);
  if (newFlags != flags) {
    if (!editor.SetPartFlags(position, 0, newFlags)) return 0;
    changed = true;
  }
  if (payload.size() < 2) payload.resize(2, 0);
  if (mask & kMaskSpecification) {
    payload[0] = static_cast<char16_t>((payload[0] & ~1u) | (info.insertSpecification != 0 ? 1u : 0u));
    changed = true;
  }
  if (mask & kMaskItem) {
    payload[1] = static_cast<char16_t>(info.insertItem);
    changed = true;
  }
  if (!(mask & kMaskKeyWord)) return 0;
  const std::u16string keyWord = info.keyWord.substr(0, kMostKeyWord);
  // The old length is taken before the part is replaced; a part that isn't there counts as 0. An
  // old length of 6 and 9 inserted units give 3.
  const std::int32_t before = editor.GetPartLength(position, kKeyWordPart);
  const std::int32_t inserted =
      editor.ReplacePart(position, kKeyWordPart, 0, static_cast<std::int32_t>(keyWord.size()), keyWord.data(), nullptr,
                         nullptr);
  changed = true;
  return inserted > 0 ? inserted - std::max(before, 0) : 0;
}

// The defaults from here on make a kind's hooks optional. This one refuses, so an accessor without
// its own Make creates no field and converts none.
bool CFieldAccessorBase::Make(const FieldSetup&, Making&) { return false; }

// Make comes first: if it refuses, the old field is left untouched here. The payload is still that
// of the old kind afterwards, which is why ChangeSpan calls ResetPayload right after.
std::int32_t CFieldAccessorBase::ConvertKind(CElementEditor& editor, std::int32_t position, std::uint16_t oldKind,
                                             const FieldSetup& setup) {
  Making making;
  if (!Make(setup, making)) return 0;
  std::int32_t change = 0;
  constexpr std::uint16_t kDocumentInfo = 54;
  if (oldKind == kDocumentInfo) change -= std::max(editor.DeletePart(position, kItemPart), 0);
  // The kind unit is written in place; the store records it for undo.
  if (!editor.SetElementType(position, kind_)) return change;
  constexpr std::uint32_t kRangeWidthBit = 0x10;
  static_cast<void>(editor.SetElementFlags(position, making.flags & ~(kind_ == kCharacter ? 0u : kRangeWidthBit)));  // the header is there
  return change;
}

std::int32_t CFieldAccessorBase::ResetPayload(CElementEditor&, std::int32_t, const FieldSetup&) { return 0; }
std::int32_t CFieldAccessorBase::ApplySetup(CElementEditor&, std::int32_t, const FieldSetup&) { return 0; }
std::int32_t CFieldAccessorBase::RenderResult(CElementEditor&, std::int32_t, const FieldSetup&) { return 0; }
std::int32_t CFieldAccessorBase::ChangeFieldAt(CElementEditor&, std::int32_t, const FieldInfo&, std::uint32_t) {
  return 0;
}
bool CFieldAccessorBase::ReadFieldAt(CElementEditor& editor, std::int32_t position, FieldInfo& info) {
  return ReadHead(editor, position, info);
}
int CFieldAccessorBase::SetFieldValue(CElementEditor&, std::int32_t, std::u16string_view) { return 0; }

// Sets the value of the field at a given position, without caret or range. The field's kind must
// match kind_ exactly. The change in length is taken from the element's length before and after,
// since SetFieldValue's own answer is passed on as the result.
int CFieldAccessorBase::ApplyFieldText(std::uint16_t part, std::int32_t position, std::u16string_view value) {
  if (!Edit() || position < 0) return 0;
  CEditText text(Edit());
  if (!text.SelectPart(part) || !StoreOf(text)) return 0;
  CElementEditor editor(StoreOf(text), Model());
  if (!editor.IsElementAt(position) || editor.GetElementType(position) != kind_) return 0;
  const std::int32_t line = text.Lines().FindLineOfPosition(position, 0);
  const std::int32_t before = editor.GetElementLength(position);
  fieldPage_ = line >= 0 ? text.GetPageOfLine(line) : -1;
  const int done = SetFieldValue(editor, position, value);
  const std::int32_t change = editor.GetElementLength(position) - before;
  if (line >= 0) {
    static_cast<void>(text.OnTextInserted(position, line, change));  // ruled pieces follow on their own
    Relayout(text, line, 1);
    Edit()->RefreshAfterRelayout();
  }
  return done;
}
bool CFieldAccessorBase::MakeOnPage(std::int32_t, Making&) { return true; }
std::int32_t CFieldAccessorBase::AddItemParts(CElementEditor&, std::int32_t, const FieldSetup&) { return 0; }

AccessorKind FieldAccessorKind(std::uint16_t kind) {
  switch (kind) {
    case kCharacter: return AccessorKind::kCharacterField;
    case kNumeral: return AccessorKind::kNumeralField;
    case kDate: return AccessorKind::kDateField;
    case kTime: return AccessorKind::kTimeField;
    case kPageNumber: return AccessorKind::kPageNumberField;
    case kDocumentInfo: return AccessorKind::kDocumentInfoField;
    default: return AccessorKind::kField;
  }
}

// ---- Records ---------------------------------------------------------------------------------

FieldSetup SetupFromRecord(std::uint16_t kind, const void* record) {
  // The kind alone decides how the record is read, as nothing in the record is tested against it.
  // Page number and document info use a short named record, a character field its own, and other
  // kinds a number record that holds the character record as common.
  FieldSetup setup;
  if (!record) return setup;
  if (kind == kPageNumber || kind == kDocumentInfo) {
    const auto& named = *static_cast<const NamedFieldRecord*>(record);
    if (named.head.keyword) setup.keyWord = std::u16string(named.head.keyword).substr(0, kMostKeyWord);
    setup.assignment = named.head.assignment;
    setup.position = named.head.position;
    if (kind == kDocumentInfo && named.name) setup.itemName = named.name;
    return setup;
  }
  const auto* character = kind == kCharacter ? static_cast<const CharacterFieldRecord*>(record)
                                             : &static_cast<const NumberFieldRecord*>(record)->common;
  if (character->head.keyword) setup.keyWord = character->head.keyword;
  setup.keyWord = setup.keyWord.substr(0, kMostKeyWord);
  setup.assignment = character->head.assignment;
  setup.position = character->head.position;
  setup.insertSpecification = character->insertSpecification;
  setup.insertItem = character->insertSpecification != 0 ? character->insertItem : std::int16_t{-1};
  if (kind != kCharacter) {
    const auto& numbers = *static_cast<const NumberFieldRecord*>(record);
    // The count is kept within the 10 slots copied at most: 12 gives 10 and -1 gives 0.
    const auto count = static_cast<std::size_t>(std::clamp<std::int32_t>(numbers.count, 0, 10));
    std::copy_n(numbers.values.begin(), count, setup.values.begin());
  }
  return setup;
}

}  // namespace mavo::ovmavo
