/*
 * Carries out the macro members of a single range and of the range list, walks the list for
 * macros, and binds member names to methods in the tables at the end. A range object keeps only a
 * serial number: each call finds the range anew through Reach, so a range that has gone meanwhile
 * leaves the result empty instead of a dangling pointer. Most range members then fill a record and
 * pass it with an operation code to Run. The list object works on the engine's range list and
 * caret, and the enumerator finds its control by instance number at each step.
 */
#include "editor-control/shell/document/cursor/range_object.h"

#include <cmath>
#include <new>
#include <vector>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/caret/rect_unit.h"
#include "editor-control/clipboard/transfer_writer.h"
#include "editor-control/common/checked_math.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/range_list.h"
#include "editor-control/editing/range_operation.h"
#include "editor-control/editing/range_unit.h"
#include "editor-control/editing/standard_columns.h"
#include "editor-control/elements/element_records.h"
#include "editor-control/language/search_drivers.h"
#include "editor-control/shell/document/children/document_child_table.h"
#include "editor-control/shell/document/search/document_search_host.h"
#include "editor-control/shell/document/elements/field_arguments.h"
#include "editor-control/shell/document/ruled_cells/keisen_cell.h"
#include "editor-control/shell/document/frames/rectangle_unit_object.h"
#include "editor-control/shell/document/styles/style_objects.h"
#include "editor-control/shell/edit_hosts/edit_command_workers.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/styles/edit_style_engines.h"
#include "editor-control/styles/outline_rank.h"
#include "editor-control/styles/style_readers.h"
#include "editor-control/textstore/undo_manager.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/unknown_object.h"

namespace mavo::ovmavo {
namespace {

using namespace children;
using namespace field_args;
using platform::UvraEntry;

constexpr std::int32_t kRangeFunction = 4;
constexpr std::int32_t kGeneralFailure = 0x01010001;
constexpr std::int32_t kBlockNotConverted = 0x01011004;
constexpr std::int32_t kSeveralRuledRanges = 0x01010FA0;
// xovRangeStatusChanged when the list went empty, and after a revival or a reopening.
constexpr std::int32_t kEmptiedInRangeMode[2] = {2, 10};
// Each pair holds the two arguments of FireRangeStatusChanged in the order in which Fire passes
// them.
constexpr std::int32_t kEmptied[2] = {1, 0};
constexpr std::int32_t kRevived[2] = {2, 11};
// The release kinds of IRanges.Release.
constexpr std::int32_t kReleaseAll = 2;
constexpr std::int32_t kReleasePending = 12;
// The add kinds of IRanges.Add.
constexpr std::int32_t kAddPending = 2;
constexpr std::int32_t kAddKeepingEnd = 11;

bool RangeMode(CVantorControl& control) { return control.GetFunctionMode() == kRangeFunction; }

// Taking the array by reference to exactly two elements lets the compiler reject an event of
// another length.
void Fire(CVantorControl& control, const std::int32_t (&event)[2]) {
  control.FireRangeStatusChanged(event[0], event[1]);
}

// Clear's codes as the control's result codes.
std::int32_t ClearResult(std::int32_t code) {
  // Only 1 means success. A code without a case becomes the general failure, and that includes 0,
  // the value the caller starts from, so an operation that never writes its code is reported as
  // failed. For example, -95 answers 0x0101012E.
  switch (code) {
    case 1: return 0;
    case -97: return 0x01010130;
    case -95: return 0x0101012E;
    case -92:
    case -91: return 0x010100FB;
    case -90: return 0x010100FA;
    default: return kGeneralFailure;
  }
}

bool Given(const automation::MacroArgList& args, std::uint32_t i) { return !args.IsArgEmpty(i); }

}  // namespace

// ---- IRange ---------------------------------------------------------------------------

CRangeObject::CRangeObject(const CVantorControl& control, std::uint32_t serial)
    : CDocumentChild(&RangeClassInfo(), control), serial_(serial) {}

// The cell object was given a pointer to this range object and may be held elsewhere for longer,
// so it is detached before this object's reference to it is dropped.
CRangeObject::~CRangeObject() {
  if (keisenCell_) {
    keisenCell_->Detach();
    keisenCell_->ExternalRelease();
  }
}

// A null range or a failed allocation leaves the result as it was, so callers can pass on whatever
// a lookup gave them. The new object takes the serial and not the pointer, and it is not released
// here because the result takes it over.
void CRangeObject::Answer(Value& result, const CVantorControl& control, const CRangeUnit* range) {
  if (!range) return;
  auto* face = new (std::nothrow) CRangeObject(control, range->Serial());
  if (!face) return;
  result.SetObject(face->GetDispatch(), automation::kObjectHandOver);
}

namespace {

// A listed range, or the open one, by its serial; null when it is gone.
CRangeUnit* FindRange(CEditPublic* engine, std::uint32_t serial) {
  CEditRange* list = engine ? engine->GetRangeList() : nullptr;
  CRangeUnit* range = list ? list->FindBySerial(serial) : nullptr;
  // The caret's open range is tried only when the list does not know the serial. Without an
  // engine, or without a caret at this point, the answer is null.
  if (!range && engine && engine->GetCaret()) {
    CRangeUnit* open = engine->GetCaret()->GetOpenRange();
    if (open && open->Serial() == serial) range = open;
  }
  return range;
}

// What a range's style objects read: the range is found again at every
// read, so one that is gone reads nothing. The style objects make sure the
// control still exists before they ask.
StyleSpanOf SpanOfSerial(CVantorControl& control, std::uint32_t serial) {
  // The function keeps the control's address and a copy of the serial, never a range pointer. It
  // answers false both when the range is gone and when SpanOfRange gives no span.
  return [control = &control, serial](StyleSpan& out) {
    CRangeUnit* range = FindRange(control->GetEditPublic(), serial);
    return range != nullptr && SpanOfRange(*range, out);
  };
}

}  // namespace

// True guarantees both pointers, since FindRange finds nothing without an engine. On false the
// engine may be set while the range is null, and both stay untouched when the control cannot be
// resolved; callers therefore start them at null and use neither after a false.
bool CRangeObject::Reach(CEditPublic*& engine, CRangeUnit*& range) const {
  Context c;
  if (!Resolve(c)) return false;
  engine = c.control->GetEditPublic();
  range = FindRange(engine, serial_);
  return range != nullptr;
}

// The style object is made at the first read and kept in the holder, so later reads answer the
// same object and the kind counts only that first time. The range is still checked on every read:
// once it has gone, nothing is answered even though the holder is filled.
template <class StyleObject>
void CRangeObject::AnswerStyle(HeldObject& held, int kind, Value& result) {
  CEditPublic* engine = nullptr;
  CRangeUnit* range = nullptr;
  Context c;
  if (!Reach(engine, range) || !Resolve(c)) return;
  if (!held.Get()) {
    // The writes find the range again at every call, as the reads do.
    StyleRangeOf rangeOf = [control = c.control, serial = serial_]() {
      return FindRange(control->GetEditPublic(), serial);
    };
    held.Reset(new StyleObject(*c.control, kind, SpanOfSerial(*c.control, serial_), std::move(rangeOf)));
  }
  panes::SetObjectResult(result, *held.Get());
}

void CRangeObject::MemberGetCharStyle(Args&, Value& result) {
  AnswerStyle<CCharStyle>(charStyle_, CCharStyleReader::kOverRange, result);
}

// Unlike the style members this does not ask whether the range still exists. The cell object is
// handed out in any case and meets a null from its range function when it looks for a range that
// has gone.
void CRangeObject::MemberGetKeisenCell(Args&, Value& result) {
  Context c;
  if (!keisenCell_ && Resolve(c)) {
    cell_objects::CKeisenCell::RangeOf rangeOf = [control = c.control, serial = serial_]() {
      return FindRange(control->GetEditPublic(), serial);
    };
    // The cell gets this object's address, which is why the destructor has to detach it. A failed
    // allocation leaves the member null, so the next read tries again.
    keisenCell_ = new (std::nothrow) cell_objects::CKeisenCell(*c.control, this, std::move(rangeOf));
  }
  if (keisenCell_) panes::SetObjectResult(result, *keisenCell_);
}

// Takes the same steps as AnswerStyle, with paragraph_ as the holder: check the range, make the
// object once, answer it each time.
void CRangeObject::MemberGetParagraph(Args&, Value& result) {
  CEditPublic* engine = nullptr;
  CRangeUnit* range = nullptr;
  Context c;
  if (!Reach(engine, range) || !Resolve(c)) return;
  if (!paragraph_.Get()) {
    // The writes find the range again at every call, as the reads do.
    StyleRangeOf rangeOf = [control = c.control, serial = serial_]() {
      return FindRange(control->GetEditPublic(), serial);
    };
    paragraph_.Reset(new CParaStyleObject(*c.control, CParaStyle::kOverRange, SpanOfSerial(*c.control, serial_),
                                          std::move(rangeOf)));
  }
  panes::SetObjectResult(result, *paragraph_.Get());
}

// Two answers are kept apart: the return value says whether the range was found, and out carries
// what the operation returned. When the range is gone, out is not written and callers leave the
// result empty, so a macro can tell a missing range from a refused operation.
bool CRangeObject::Run(std::int32_t op, void* arg, std::int32_t& out) const {
  CEditPublic* engine = nullptr;
  CRangeUnit* range = nullptr;
  if (!Reach(engine, range)) return false;
  out = range->RunOperation(op, arg);
  return true;
}

// Has to be called before the operation, so that changes made earlier are not joined with it in
// one undo step. Without an undo manager it does nothing.
void CRangeObject::CloseUndoStep() const {
  Context c;
  if (Resolve(c) && c.control->GetUndoManager()) static_cast<void>(c.control->GetUndoManager()->EndStep());  // an empty step closes as well
}

// There are three outcomes: empty when the range is gone, otherwise true or false as the operation
// returned non-zero or zero.
void CRangeObject::RunAnswering(std::int32_t op, void* arg, Value& result) const {
  std::int32_t done = 0;
  if (Run(op, arg, done)) result.SetBool(done != 0);
}

// what: 0 page, 1 row, 2 column.
void CRangeObject::Ends(bool end, int what, Value& result) const {
  // The normalized ends are read, so the answer does not depend on the direction in which the
  // range was made.
  CEditPublic* engine = nullptr;
  CRangeUnit* range = nullptr;
  if (!Reach(engine, range)) return;
  const CEditLocation& at = end ? range->NormalizedEnd() : range->NormalizedStart();
  std::int32_t value = what == 0 ? at.page : what == 2 ? at.column : at.line;
  // In other parts the row keeps counting from the part's own first line; pages and columns are
  // not converted in any part.
  if (what == 1 && at.PartNumber() == 0) {
    // Main-text rows count from the page's first line.
    CEditText text(engine);
    const std::int32_t first = text.SelectPart(0) == 1 ? text.GetPageFirstLine(at.page) : -1;
    if (first >= 0) value = ClampedSub(value, first);
  }
  result.SetLong(ClampedAdd(value, 1));
}

void CRangeObject::MemberGetStartPage(Args&, Value& result) { Ends(false, 0, result); }
void CRangeObject::MemberGetStartRow(Args&, Value& result) { Ends(false, 1, result); }
void CRangeObject::MemberGetStartColumn(Args&, Value& result) { Ends(false, 2, result); }
void CRangeObject::MemberGetEndPage(Args&, Value& result) { Ends(true, 0, result); }
void CRangeObject::MemberGetEndRow(Args&, Value& result) { Ends(true, 1, result); }
void CRangeObject::MemberGetEndColumn(Args&, Value& result) { Ends(true, 2, result); }

// A unit without an external code leaves the result empty, which is why the table entry allows any
// type.
void CRangeObject::MemberGetUnit(Args&, Value& result) {
  CEditPublic* engine = nullptr;
  CRangeUnit* range = nullptr;
  if (!Reach(engine, range)) return;
  if (const auto unit = ExternalRangeUnit(range->GetUnit())) result.SetLong(*unit);
}

void CRangeObject::MemberRelease(Args&, Value& result) {
  CEditPublic* engine = nullptr;
  CRangeUnit* range = nullptr;
  if (!Reach(engine, range)) return;
  // The list is used below without a null check: a range that is not the caret's open one can only
  // have been found in the list, so the list exists once the open range has been turned away.
  CEditRange* list = engine->GetRangeList();
  CEditCaret* caret = engine->GetCaret();
  // The open range stays the caret's: only listed and kept ranges go.
  if (caret && caret->GetOpenRange() == range) {
    result.SetBool(false);
    return;
  }
  // The range may no longer exist after this call, so nothing below touches it.
  const bool listed = list->Discard(range);
  // An emptied list is announced in one of two ways. In range mode the event goes out in any case;
  // in other modes it goes out only when the caret has no open range, since a selection is still
  // there otherwise. The test of c.control covers a context that could not be resolved.
  if (list->Count() == 0) {
    Context c;
    if (Resolve(c) && RangeMode(*c.control)) {
      Fire(*c.control, kEmptiedInRangeMode);
    } else if (c.control && !(caret && caret->HasOpenRange())) {
      Fire(*c.control, kEmptied);
    }
  }
  result.SetBool(listed);
}

// The code is looked at only when the operation returned 0; success answers 0 whatever the code
// holds.
void CRangeObject::MemberCopy(Args&, Value& result) {
  std::int32_t code = 0, done = 0;
  if (Run(range_op::kCopy, &code, done)) result.SetLong(done ? 0 : MapTransferError(code, transfer::kCopyKind));
}

// The content comes as an object a macro hands on (to an album, to
// IEdit.InsertAlbumLeaf); Result, when given by reference, gets the code.
void CRangeObject::MemberGetLeafContent(Args& args, Value& result) {
  CEditPublic* engine = nullptr;
  CRangeUnit* range = nullptr;
  Context c;
  if (!Reach(engine, range) || !Resolve(c) || !CommandWorkersOf(*c.control)) return;
  platform::IUnknown* content = nullptr;
  const std::int32_t code = CommandWorkersOf(*c.control)->CreateRangeDataObject(*range, &content);
  // The raw record is inspected instead of a converted value, because only a variable passed by
  // reference can receive the code. An argument passed by value is ignored.
  const platform::MacroValueRecord* given = args.GetCount() > 0 ? args.GetArgNamed(0) : nullptr;
  if (given && platform::MacroTypeOf(given->tag) == platform::kMacroReference && given->payload.ref.target) {
    auto* target = static_cast<Value*>(given->payload.ref.target);
    // The variable's earlier content is cleared before the number is written over it.
    target->Clear();
    target->SetLong(MapTransferError(code, transfer::kLeafKind));
  }
  if (code != transfer::kDone || !content) {
    // Content that arrives together with a failure code is still released, so this path does not
    // leak it.
    if (content) content->Release();
    return;
  }
  platform::IUvraObject* object = platform::MacroObjectOfUnknown(content);
  // The released reference is the one CreateRangeDataObject gave. It has to go after the
  // conversion above, since dropping it first could destroy the object that is still to be asked
  // for its macro interface.
  content->Release();
  if (object) result.SetObject(object, automation::kObjectHandOver);
}

// The undo step is closed first so that undoing the cut does not take earlier edits with it. Copy
// has no such call.
void CRangeObject::MemberCut(Args&, Value& result) {
  CloseUndoStep();
  std::int32_t code = 0, done = 0;
  if (Run(range_op::kCut, &code, done)) result.SetLong(done ? 0 : MapTransferError(code, transfer::kCutKind));
}

// The target, 1 to 4, is added to the base code to choose the operation, so target 3 runs kClear +
// 3. The four codes after kClear must stay in target order.
void CRangeObject::MemberClear(Args& args, Value& result) {
  CEditPublic* engine = nullptr;
  CRangeUnit* range = nullptr;
  if (!Reach(engine, range)) return;
  const std::int32_t target = args.GetArgNamed(0)->ToLong();
  if (target < 1 || target > 4) {
    // No operation runs, yet the range is looked at again as after one.
    static_cast<void>(engine->GetRangeList()->DeleteMarkedRanges(range));  // always 1
    result.SetLong(kGeneralFailure);
    return;
  }
  std::int32_t code = 0;
  static_cast<void>(range->RunOperation(range_op::kClear + target, &code));  // the code tells the outcome
  // A refused unit is told to the user by a beep and to the macro by 0, the same answer as
  // success; the check has to come before ClearResult, which maps codes to answers.
  if (code == range_op::kUnitRefused) {
    Context c;
    if (Resolve(c)) c.control->Beep();
    result.SetLong(0);
    return;
  }
  result.SetLong(ClearResult(code));
}

void CRangeObject::MemberSetRuby(Args& args, Value& result) {
  // The record holds a plain pointer to the text, so the owner of the texts has to live until the
  // operation has returned. The other members that fill records from texts depend on the same
  // order.
  Texts texts;
  RubyRecord r;
  r.text = texts.Arg(args, 0);
  r.evenlySpacing = args.GetArgNamed(1)->ToBool() ? 1 : 0;
  r.position = Short(args, 2);
  RunAnswering(range_op::kSetRuby, &r, result);
}

// Serves operations that need no record and answer a boolean; the code is a template argument, so
// each table entry gets its own function.
template <std::int32_t Op>
void CRangeObject::MemberRunBool(Args&, Value& result) {
  RunAnswering(Op, nullptr, result);
}

// Differs from MemberRunBool in two ways: it closes the undo step first, and it answers the number
// 1 or 0 instead of a boolean, matching the long type of its table entries.
template <std::int32_t Op>
void CRangeObject::MemberRunBoolClosingStep(Args&, Value& result) {
  CloseUndoStep();
  std::int32_t done = 0;
  if (Run(Op, nullptr, done)) result.SetLong(done != 0 ? 1 : 0);
}

// Used for the entries declared without a result, so a missing range and a refused operation both
// pass silently.
template <std::int32_t Op>
void CRangeObject::MemberRunClosingStep(Args&, Value&) {
  CloseUndoStep();
  std::int32_t done = 0;
  static_cast<void>(Run(Op, nullptr, done));  // the member answers nothing
}

void CRangeObject::MemberSetCharacterField(Args& args, Value& result) {
  Texts texts;
  CharacterFieldRecord r = CharacterField(args, texts);
  RunAnswering(range_op::kSetCharacterField, &r, result);
}

void CRangeObject::MemberChangeCharacterField(Args& args, Value& result) {
  Texts texts;
  CharacterFieldRecord r = CharacterField(args, texts);
  RunAnswering(range_op::kChangeCharacterField, &r, result);
}

// The insert item comes last among these members' arguments.
template <std::int32_t Op, std::uint32_t Count, std::uint32_t Choices>
void CRangeObject::MemberNumberField(Args& args, Value& result) {
  Texts texts;
  // The last argument's index is 4 + Count: four leading arguments, then Count values. A Count of
  // 10 gives index 14, the last of the 15 arguments the numeral entry accepts, so Count and the
  // argument limit in the table have to change together.
  NumberFieldRecord r = NumberField(args, texts, Count, Choices, Layout{4 + Count, 4});
  RunAnswering(Op, &r, result);
}

// Page number and document information fields share this form, for setting as well as for
// changing; only the operation code differs.
template <std::int32_t Op>
void CRangeObject::MemberNamedField(Args& args, Value& result) {
  Texts texts;
  NamedFieldRecord r = NamedField(args, texts);
  RunAnswering(Op, &r, result);
}

// Reads the number behind the prefix, so "IndexEntry12" gives 1 * 10 + 2 = 12. A name without the
// prefix gives 0, and so does the bare prefix, which makes 0 the answer for no parent number.
std::uint32_t CRangeObject::IndexEntryParent(std::u16string_view name) {
  constexpr std::u16string_view kPrefix = u"IndexEntry";
  constexpr std::size_t kWorkUnits = 255;
  // Only the first 255 units count; anything longer is cut before the prefix is compared.
  name = name.substr(0, std::min(name.size(), kWorkUnits));
  if (name.substr(0, std::min(name.size(), kPrefix.size())) != kPrefix) return 0;
  std::uint32_t n = 0;
  // The sum is unsigned, so a very long run of digits wraps round modulo 2^32 instead of
  // overflowing a signed number.
  for (char16_t u : name.substr(kPrefix.size())) n = n * 10u + (static_cast<std::uint32_t>(u) - 48u);
  return n;
}

void CRangeObject::MemberSetIndexEntry(Args& args, Value& result) {
  const std::u16string reading = panes::ArgText(*args.GetArgNamed(0));
  IndexEntryRecord r;
  // An empty reading is passed as null and not as an empty text. The local string keeps the
  // characters alive until the operation has run.
  r.reading = reading.empty() ? nullptr : reading.c_str();
  // The temporary string lasts until the end of this statement, which is long enough because only
  // the parsed number is kept.
  r.parent = IndexEntryParent(panes::ArgText(*args.GetArgNamed(1)));
  RunAnswering(range_op::kSetIndexEntry, &r, result);
}

void CRangeObject::MemberConvertCode(Args& args, Value& result) {
  CEditPublic* engine = nullptr;
  CRangeUnit* range = nullptr;
  if (!Reach(engine, range)) return;
  RangeCodeConversionRecord r{Short(args, 0), Short(args, 1), Short(args, 2),
                              Short(args, 3), Short(args, 4), Short(args, 5)};
  // This test comes before the unit test on purpose of the answer: a request that asks for nothing
  // answers 0 even for a block, which would otherwise be refused with kBlockNotConverted.
  if (r.AllZero()) {
    result.SetLong(0);
    return;
  }
  if (range->GetUnit() == kUnitBlock) {
    result.SetLong(kBlockNotConverted);
    return;
  }
  // The sense turns round here: a non-zero return means converted, and the macro gets 0 for it.
  result.SetLong(range->RunOperation(range_op::kConvertCode, &r) != 0 ? 0 : kGeneralFailure);
}

void CRangeObject::MemberWholeLineSpacing(Args& args, Value& result) {
  RangeLineSpacingRecord r;
  // The spacing is carried in hundredths and cut toward zero: 1.5 becomes 150, and 1.239 becomes
  // 123. Clamping has to come before the cast, because converting a double outside the integer's
  // range is undefined; infinite and not-a-number input becomes 0.
  const double total = args.GetArgNamed(0)->ToDouble() * 100.0;
  r.totalTimes100 = std::isfinite(total) ? ClampToInt32(static_cast<std::int64_t>(std::trunc(
                                                std::clamp(total, -2147483648.0, 2147483647.0))))
                                          : 0;
  std::int32_t done = 0;
  // The answer is the result the operation left in the record; its return value is not reported.
  if (Run(range_op::kWholeLineSpacing, &r, done)) result.SetLong(r.result);
}

void CRangeObject::MemberChangePageStyle(Args& args, Value&) {
  RangePageStyleRecord r;
  r.styleId = Short(args, 0);
  std::int32_t done = 0;
  static_cast<void>(Run(range_op::kChangePageStyle, &r, done));  // declared without a result
}

// Arguments are copied by position, so the order here is the member's argument order. The macro
// gets the record's result, and done only satisfies Run.
void CRangeObject::MemberPrintOut(Args& args, Value& result) {
  RangePrintRecord r;
  r.copies = Long(args, 0);
  r.simplePrint = args.GetArgNamed(1)->ToBool() ? 1 : 0;
  r.fieldPrint = Short(args, 2);
  r.fillRangeMode = Short(args, 3);
  r.fromRecord = Long(args, 4);
  r.toRecord = Long(args, 5);
  r.printToFile = args.GetArgNamed(6)->ToBool() ? 1 : 0;
  std::int32_t done = 0;
  if (Run(range_op::kPrintOut, &r, done)) result.SetLong(r.result);
}

// The test runs without looking at the range again afterwards.
void CRangeObject::MemberIsExecutable(Args& args, Value& result) {
  CEditPublic* engine = nullptr;
  CRangeUnit* range = nullptr;
  if (!Reach(engine, range)) return;
  std::int32_t command = 0;
  std::vector<std::int32_t> extras;
  // The argument may carry further numbers beside the command; CheckCommand splits them. One it
  // cannot read answers 0 without asking the range.
  if (!CheckCommand(*args.GetArgNamed(0), command, extras)) {
    result.SetLong(0);
    return;
  }
  RangeCheckRecord r;
  r.command = static_cast<std::int16_t>(command);
  // The record points into the vector, which therefore has to outlive the call below; no extras
  // are passed as null with a count of 0.
  r.extras = extras.empty() ? nullptr : extras.data();
  // The count is a 16-bit field, so it is capped at 32767 before the cast, which could otherwise
  // turn it negative.
  r.extraCount = static_cast<std::int16_t>(std::min<std::size_t>(extras.size(), 0x7FFF));
  static_cast<void>(range->Execute(range_op::kIsExecutable, &r));  // the record's result is the answer
  result.SetLong(r.result);
}

// The caret's width designation takes the range; when evenly spacing cannot
// be set over it the designation is left again and nothing is handed out.
void CRangeObject::MemberCreateEvenlySpacingManager(Args&, Value& result) {
  constexpr std::int32_t kWidthDesignation = 13;
  constexpr std::int32_t kNormalMode = 1;
  constexpr std::int16_t kCheckEvenSpacing = 1;
  CEditPublic* engine = nullptr;
  CRangeUnit* range = nullptr;
  Context c;
  if (!Reach(engine, range) || !Resolve(c)) return;
  // The serial is what carries the range across the mode switch; the pointer that Reach gave must
  // not be used after it.
  const std::uint32_t serial = serial_;
  static_cast<void>(c.control->SetEditMode(kWidthDesignation));  // a refused switch leaves no unit below
  CEditCaret* caret = engine->GetCaret();
  // The caret's rectangle unit is asked for only after the switch, since the width designation is
  // what provides it. A null unit is the sign that the switch was refused.
  CRectUnit* manager = caret ? caret->GetRectUnit() : nullptr;
  range = FindRange(engine, serial);  // the switch may have closed the range being made
  RangeCheckRecord r;
  r.command = kCheckEvenSpacing;
  // The manager takes the range before the check runs, so every failure below has to leave the
  // mode again.
  if (manager && range) {
    static_cast<void>(manager->BeginWithRange(serial));  // always 1
    static_cast<void>(range->Execute(range_op::kIsExecutable, &r));  // the record's result is the answer
  }
  // The first two tests cover the case in which the check never ran; the record's result is read
  // only after them. A result of 0 means that even spacing can be set.
  if (!manager || !range || r.result != 0) {
    static_cast<void>(c.control->SetEditMode(kNormalMode));  // back in the text whatever the switch answers
    if (caret) caret->ShowCaret();
    return;
  }
  auto* object = new (std::nothrow) CRectangleUnitObject(*c.control);
  if (object) result.SetObject(object->GetDispatch(), automation::kObjectHandOver);
}

// When the range is gone or EndOf finds no location, the caret stays where it is.
void CRangeObject::MoveCaretTo(bool end, bool older) const {
  CEditPublic* engine = nullptr;
  CRangeUnit* range = nullptr;
  CEditLocation at;
  if (!Reach(engine, range) || !EndOf(*engine, *range, end, older, at)) return;
  // The caret needs no check here, because EndOf answers false without one.
  static_cast<void>(engine->GetCaret()->MoveToRangeLocation(at, end));  // the member answers nothing
}

void CRangeObject::MemberStartOfRange(Args&, Value&) { MoveCaretTo(false, false); }
void CRangeObject::MemberEndOfRange(Args&, Value&) { MoveCaretTo(true, false); }
// Differs from EndOfRange by the older flag, which changes the location only for ranges that are
// not blocks.
void CRangeObject::MemberXovEndOfRange(Args&, Value&) { MoveCaretTo(true, true); }

// Chooses the location for one end in three ways: a block's piece on the end's line, the caret's
// free range end for the older form, and otherwise the normalized end. On false, out must not be
// used.
bool CRangeObject::EndOf(CEditPublic& engine, CRangeUnit& range, bool end, bool older, CEditLocation& out) const {
  CEditCaret* caret = engine.GetCaret();
  if (!caret) return false;
  if (range.GetUnit() == CRangeUnit::kRectangle) {
    // A block's piece on its own first or last line.
    const std::int32_t line = (end ? range.NormalizedEnd() : range.NormalizedStart()).line;
    CEditLocation from, to;
    // A block covers separate pieces of its lines, so its corner alone does not say where the text
    // starts or stops on that line. A line without a piece gives no location.
    if (range.GetPieceOfLine(line, from, to, 0) == 0) return false;
    out = end ? to : from;
    return true;
  }
  // The flag counts only together with end, so asking for the older start gives the normalized
  // start.
  if (end && older) return caret->GetFreeRangeEnd(range, out) != 0;
  out = end ? range.NormalizedEnd() : range.NormalizedStart();
  return true;
}

// Half-width cells before the end's column, + 1; empty when the text has no such column.
void CRangeObject::StandardColumnOfEnd(bool end, Value& result) const {
  CEditPublic* engine = nullptr;
  CRangeUnit* range = nullptr;
  CEditLocation at;
  // The older form is always requested, so the column belongs to the same place that xovEndOfRange
  // moves the caret to. A negative column has no standard column and leaves the result empty.
  if (!Reach(engine, range) || !EndOf(*engine, *range, end, true, at) || at.column < 0) return;
  CEditText text(engine);
  if (text.SelectPart(at.PartNumber()) != 1) return;
  // The tab step is taken at the end's own part, line and page and not at the caret's, since the
  // width of the tabs before the column depends on it.
  const std::int32_t tabStep = engine->GetCaret()->TabStepAt(at.PartNumber(), at.line, at.page);
  const std::int32_t standard = ColumnToStandardColumn(text, at.column, at.line, tabStep);
  // A standard column of 4 answers 5, while a negative one leaves the result empty.
  if (standard >= 0) result.SetLong(ClampedAdd(standard, 1));
}

void CRangeObject::MemberGetXovStartColumn(Args&, Value& result) { StandardColumnOfEnd(false, result); }
void CRangeObject::MemberGetXovEndColumn(Args&, Value& result) { StandardColumnOfEnd(true, result); }

// The ranks are set on the paragraphs of the range's lines; 0 set, -1 refused.
template <bool Shift>
void CRangeObject::MemberRank(Args& args, Value& result) {
  CEditPublic* engine = nullptr;
  CRangeUnit* range = nullptr;
  Context c;
  if (!Reach(engine, range) || !Resolve(c)) return;
  // The step is closed before the ranks change, so the rank change can be undone apart from
  // earlier edits.
  CloseUndoStep();
  const std::int32_t value = args.GetArgNamed(0)->ToLong();
  // Only the lines and the part of the two ends are used: a range that touches part of a paragraph
  // still changes the paragraph's rank.
  const CEditLocation& low = range->NormalizedStart();
  const CEditLocation& high = range->NormalizedEnd();
  int done = 0;
  if (CControlCommandWorkers* workers = CommandWorkersOf(*c.control)) {
    CEditParagraph paragraphs(*workers, engine);
    // The same argument is an amount to shift by in one form and the rank to set in the other; the
    // template flag decides at compile time.
    done = Shift ? COutlineRank::ShiftRangeRanks(paragraphs, low.PartNumber(), low.line, high.line, value)
                 : COutlineRank::SetRangeRank(paragraphs, low.PartNumber(), low.line, high.line, value);
  }
  // The display is refreshed only after a change. Without command workers done stays 0, so the
  // macro gets -1.
  if (done != 0 && engine->GetCaret()) engine->GetCaret()->Redisplay();
  result.SetLong(done != 0 ? 0 : -1);
}

void CRangeObject::MemberOverlaySet(Args& args, Value&) {
  RangeOverlayRecord r;
  r.mode = Short(args, 0);
  std::int32_t done = 0;
  static_cast<void>(Run(range_op::kOverlaySet, &r, done));  // declared without a result
}

void CRangeObject::MemberSetCross(Args& args, Value& result) {
  RangeCrossRecord r;
  r.numeral = args.GetArgNamed(0)->ToBool() ? 1 : 0;
  r.alphabet = args.GetArgNamed(1)->ToBool() ? 1 : 0;
  r.japanese = args.GetArgNamed(2)->ToBool() ? 1 : 0;
  r.length = Long(args, 3);
  // The undo step is closed only after the arguments have been read, right before the operation.
  CloseUndoStep();
  std::int32_t done = 0;
  if (Run(range_op::kSetCross, &r, done)) result.SetLong(done != 0 ? 1 : 0);
}

void CRangeObject::MemberCancelCorrection(Args&, Value& result) {
  std::int32_t done = 0;
  // The operation's return value goes out as it is, not folded to 1 or 0 as in SetCross.
  if (Run(range_op::kCancelCorrection, nullptr, done)) result.SetLong(done);
}

void CRangeObject::MemberCorrectionDelete(Args&, Value& result) {
  std::int32_t done = 0;
  if (Run(range_op::kCorrectionDelete, nullptr, done)) result.SetLong(done);
}

void CRangeObject::MemberSetHyperlink(Args& args, Value& result) {
  Texts texts;
  HyperlinkRecord r;
  r.address = texts.Arg(args, 0);
  r.subAddress = texts.Arg(args, 1);
  RunAnswering(range_op::kSetHyperlink, &r, result);
}

void CRangeObject::MemberChangeHyperlink(Args& args, Value& result) {
  Texts texts;
  HyperlinkChangeRecord r;
  // The order ties three things together: entry i takes argument i and sets mask bit i. Reordering
  // one of them would send a text to the wrong part.
  const char16_t** parts[] = {&r.parts.caption, &r.parts.address, &r.parts.subAddress};
  for (std::uint32_t i = 0; i < 3; ++i) {
    // A left-out argument keeps its bit clear, so the operation can tell a part to leave alone
    // from one given as an empty text. With the caption left out and both addresses given, the
    // mask is 2 + 4 = 6.
    if (!Given(args, i)) continue;
    *parts[i] = texts.Arg(args, i);
    r.mask |= 1u << i;
  }
  RunAnswering(range_op::kChangeHyperlink, &r, result);
}

void CRangeObject::MemberSortLine(Args& args, Value& result) {
  RangeSortRecord r;
  r.sortType = Long(args, 0);
  r.sortOrder = Long(args, 1);
  std::int32_t done = 0;
  // As with the correction members, the raw return value is the answer; an empty result means that
  // the range is gone.
  if (Run(range_op::kSortLine, &r, done)) result.SetLong(done);
}

void CRangeObject::MemberNoEffect(Args&, Value&) {}

// ---- IRanges --------------------------------------------------------------------------

CRangesObject::CRangesObject(const CVantorControl& control) : CDocumentChild(&RangesClassInfo(), control) {}

// The file object writes the list's one range; a range gone answers nothing.
void CRangeObject::MemberSaveAs(Args& args, Value& result) {
  CEditPublic* engine = nullptr;
  CRangeUnit* range = nullptr;
  Context c;
  // The range found here is not passed on; looking it up only makes sure that it still exists. The
  // false in the call tells the document that a single range asked, where the list's SaveAs passes
  // true.
  if (!Reach(engine, range) || !Resolve(c)) return;
  c.document->SaveRangeAs(args, false, result);
}

// The driver is a template argument, so the search and replace members share this preparation and
// differ only in the function that gets the request.
template <auto Driver>
void CRangeObject::MemberSearch(Args& args, Value& result) {
  CEditPublic* engine = nullptr;
  CRangeUnit* range = nullptr;
  Context c;
  if (!Reach(engine, range) || !Resolve(c)) return;
  // Host and request live on the stack for this one call, so a driver must not keep pointers to
  // them.
  DocumentSearchHost host(*c.control, *c.document);
  SearchRequest request{c.control, range, &host};
  Driver(request, args, result);
}

void CRangesObject::MemberSaveAs(Args& args, Value& result) {
  Context c;
  if (Resolve(c)) c.document->SaveRangeAs(args, true, result);
}

// Answers an engine only when its range list and its caret both exist. The other list members
// depend on this and use both without checking them.
CEditPublic* CRangesObject::Engine() const {
  Context c;
  if (!Resolve(c)) return nullptr;
  CEditPublic* engine = c.control->GetEditPublic();
  return engine && engine->GetRangeList() && engine->GetCaret() ? engine : nullptr;
}

void CRangesObject::MemberNewEnum(Args&, Value& result) {
  Context c;
  if (!Resolve(c)) return;
  CEnumEditRange* walker = CEnumEditRange::Create(*c.control, 0);
  if (!walker) return;
  platform::MacroSetEnumeratorValue(result, walker);
  // The walker's creation reference is given up here, after the result has been set; leaving this
  // out would leak the walker.
  walker->Release();
}

void CRangesObject::MemberGetCount(Args&, Value& result) {
  if (CEditPublic* engine = Engine()) result.SetLong(engine->GetRangeList()->Count());
}

void CRangesObject::MemberItem(Args& args, Value& result) {
  CEditPublic* engine = Engine();
  if (!engine) return;
  const std::int32_t index = args.GetArgNamed(0)->ToLong();
  CEditRange* list = engine->GetRangeList();
  // Macros count from 1 and the list from 0, so item 1 reads place 0. An index outside 1 to Count
  // leaves the result empty and raises no error.
  if (index < 1 || index > list->Count()) return;
  Context c;
  if (Resolve(c)) CRangeObject::Answer(result, *c.control, list->GetRange(index - 1, true));
}

void CRangesObject::MemberAdd(Args& args, Value& result) {
  CEditPublic* engine = Engine();
  if (!engine) return;
  CEditRange* list = engine->GetRangeList();
  CEditCaret* caret = engine->GetCaret();
  const std::int32_t type = args.IsArgEmpty(0) ? 0 : args.GetArgNamed(0)->ToLong();
  CRangeUnit* added = nullptr;
  if (type == kAddPending) {
    // Whether a range was pended is told by the count growing; without this comparison an older
    // pending range could be answered as the new one.
    const std::int32_t before = list->PendingCount();
    caret->PendOpenRange();
    if (list->PendingCount() > before) added = list->LastPending();
  } else {
    // A range that absorbs listed ones leaves fewer in the list; the merged
    // range is still the one made.
    const int end = caret->EndRange(type == kAddKeepingEnd ? CEditCaret::kEndKeepEnd : 0);
    // Only an end code of 1 means that a range was made. In every other case added stays null and
    // the result stays empty.
    if (end == 1) added = list->LastRange();
  }
  Context c;
  if (Resolve(c)) CRangeObject::Answer(result, *c.control, added);
}

void CRangesObject::MemberRelease(Args& args, Value& result) {
  CEditPublic* engine = Engine();
  if (!engine) return;
  CEditCaret* caret = engine->GetCaret();
  // A missing argument reads as 0 and so takes the last branch, which gives up just the open
  // range.
  const std::int32_t kind = args.IsArgEmpty(0) ? 0 : args.GetArgNamed(0)->ToLong();
  if (kind == kReleaseAll) {
    caret->CancelRanges(false, 0);
  } else if (kind == kReleasePending) {
    // The pending ranges are taken out of the engine's list first, then dropped from the back one
    // by one. Each removes its display before it is popped, because it cannot be reached
    // afterwards.
    auto pending = engine->GetRangeList()->TakePending();
    while (!pending.empty()) {
      if (pending.back()) pending.back()->RemoveDisplay();
      pending.pop_back();
    }
  } else {
    // The open range goes; the listed ones stay.
    caret->ResetRangeState();
    static_cast<void>(caret->UpdateRangeCommands(1));  // always 1
  }
  caret->Redisplay();
  // The answer is true even when there was nothing to release; an empty result means that no
  // engine was found.
  result.SetBool(true);
}

void CRangesObject::MemberRevive(Args&, Value& result) {
  CEditPublic* engine = Engine();
  if (!engine) return;
  const bool revived = engine->GetRangeList()->Revive();
  Context c;
  // The event goes out only after a successful revival, while the result reports either outcome.
  if (revived && Resolve(c)) Fire(*c.control, kRevived);
  result.SetBool(revived);
}

void CRangesObject::MemberRestoreSelectRange(Args&, Value& result) {
  CEditPublic* engine = Engine();
  if (!engine) return;
  result.SetBool(engine->GetCaret()->ReopenLastRange() != 0);
}

void CRangesObject::MemberCopy(Args&, Value& result) {
  CEditPublic* engine = Engine();
  Context c;
  if (!engine || !Resolve(c)) return;
  // The top two flag bits are saved and put back so that copying does not alter them; the other
  // bits keep what the copy left. With 0x40000000 before and 0xC0000001 after, the flags end as
  // 0x40000001.
  const std::uint32_t modified = c.control->GetDocumentStateFlags() & 0xC0000000u;
  std::int32_t code = 0;
  const std::int32_t done = engine->GetRangeList()->RunOperation(range_op::kCopy, &code);
  c.control->SetDocumentStateFlags((c.control->GetDocumentStateFlags() & ~0xC0000000u) | modified);
  result.SetLong(done ? 0 : MapTransferError(code, transfer::kCopyKind));
}

void CRangesObject::MemberCut(Args&, Value& result) {
  CEditPublic* engine = Engine();
  Context c;
  if (!engine || !Resolve(c)) return;
  // Closed here directly, since CloseUndoStep belongs to the single range object.
  if (c.control->GetUndoManager()) static_cast<void>(c.control->GetUndoManager()->EndStep());  // an empty step closes as well
  std::int32_t code = 0;
  const std::int32_t done = engine->GetRangeList()->RunOperation(range_op::kCut, &code);
  result.SetLong(done ? 0 : MapTransferError(code, transfer::kCutKind));
}

void CRangesObject::MemberClear(Args& args, Value&) {
  CEditPublic* engine = Engine();
  if (!engine) return;
  CEditRange* list = engine->GetRangeList();
  const std::int32_t target = args.GetArgNamed(0)->ToLong();
  if (target >= 1 && target <= 4) {
    std::int32_t code = 0;
    static_cast<void>(list->RunOperation(range_op::kClear + target, &code));  // the member reports nothing
  } else if (list->Count() > 0) {
    static_cast<void>(list->DeleteMarkedRanges(nullptr));  // always 1
  }
}

void CRangesObject::MemberIsExecutable(Args& args, Value& result) {
  CEditPublic* engine = Engine();
  if (!engine) return;
  const std::int32_t command = args.GetArgNamed(0)->ToShort();
  const std::int32_t addType = args.IsArgEmpty(1) ? 0 : args.GetArgNamed(1)->ToLong();
  static constexpr std::int32_t kRuledLineCommands[] = {2, 3, 4, 250, 251, 254, 255, 258, 259, 260, 263, 450, 600, 700};
  // Commands outside this table answer 0 at once; the ranges are counted only for those in it.
  if (std::find(std::begin(kRuledLineCommands), std::end(kRuledLineCommands), command) ==
      std::end(kRuledLineCommands)) {
    result.SetLong(0);
    return;
  }
  CEditRange* list = engine->GetRangeList();
  // An add type of 1 looks at the listed ranges, any other at the pending ones, and a missing
  // argument counts as 0.
  const bool listed = addType == 1;
  const std::int32_t n = listed ? list->Count() : list->PendingCount();
  std::int32_t ruled = 0;
  for (std::int32_t i = 0; i < n; ++i) {
    const CRangeUnit* range = listed ? list->GetRange(i, false) : list->GetPending(i);
    if (range && (range->Flags() & CRangeUnit::kHasRuledLine) != 0) ++ruled;
  }
  // One range with ruled lines is accepted; from the second on the command is refused with
  // kSeveralRuledRanges.
  result.SetLong(ruled > 1 ? kSeveralRuledRanges : 0);
}

void CRangesObject::MemberGetLump(Args&, Value& result) {
  if (CEditPublic* engine = Engine()) result.SetShort(static_cast<std::int16_t>(engine->GetRangeList()->GetLock()));
}

void CRangesObject::MemberPutLump(Args& args, Value&) {
  if (CEditPublic* engine = Engine()) engine->GetRangeList()->PutLump(panes::LastArg(args).ToLong());
}

void CRangesObject::MemberDelete(Args&, Value& result) {
  CEditPublic* engine = Engine();
  Context c;
  if (!engine || !Resolve(c)) return;
  if (c.control->GetUndoManager()) static_cast<void>(c.control->GetUndoManager()->EndStep());  // an empty step closes as well
  std::int32_t code = 0;
  // The plain kClear code is used with no target added, and it goes through the engine instead of
  // the list. A failure is mapped as for a cut.
  const int done = engine->RunRangeListOperation(range_op::kClear, &code);
  result.SetLong(done ? 0 : MapTransferError(code, transfer::kCutKind));
}

void CRangesObject::MemberXovModifyRange(Args& args, Value& result) {
  CEditPublic* engine = Engine();
  if (!engine) return;
  const std::int32_t type = args.IsArgEmpty(0) ? 0 : args.GetArgNamed(0)->ToLong();
  if (type == 1) {
    static_cast<void>(engine->GetCaret()->ModifyRanges());  // always 1
  } else {
    // Types other than 1, a missing one included, remove ranges from the list instead of modifying
    // them.
    static_cast<void>(engine->GetRangeList()->RemoveRanges(1, nullptr));  // always 1
  }
  result.SetLong(0);
}

void CRangesObject::MemberXovHideReverseRange(Args&, Value& result) {
  CEditPublic* engine = Engine();
  if (!engine) return;
  CEditRange* list = engine->GetRangeList();
  // Only the display is hidden: the ranges stay in the list and the open one stays open. Pending
  // ranges are not visited.
  for (std::int32_t i = 0; i < list->Count(); ++i) list->GetRange(i, false)->HideDisplay();
  if (CRangeUnit* open = engine->GetCaret()->GetOpenRange()) open->HideDisplay();
  result.SetLong(0);
}

// ---- The enumerator --------------------------------------------------------------------

CEnumEditRange* CEnumEditRange::Create(const CVantorControl& control, std::int32_t index) {
  // Answers null when memory runs out, so callers check before they use it.
  return new (std::nothrow) CEnumEditRange(control, index);
}

CEnumEditRange::CEnumEditRange(const CVantorControl& control, std::int32_t index)
    : controlNumber_(control.InstanceNumber()), index_(index) {}

CEditPublic* CEnumEditRange::Engine() const {
  // Looked up at each call; a control that has gone gives null, and the enumerator then behaves as
  // one with no ranges left.
  CVantorControl* control = CVantorControl::FromInstanceNumber(controlNumber_);
  CEditPublic* engine = control ? control->GetEditPublic() : nullptr;
  return engine && engine->GetRangeList() ? engine : nullptr;
}

platform::HRESULT CEnumEditRange::QueryInterface(const platform::IID& iid, void** out) {
  if (!out) return platform::E_POINTER;
  if (iid == platform::IID_IUnknown || iid == platform::IID_IMacroEnum) {
    *out = static_cast<platform::IMacroEnum*>(this);
    AddRef();
    return platform::S_OK;
  }
  *out = nullptr;
  return platform::E_NOINTERFACE;
}

std::uint32_t CEnumEditRange::Release() {
  // The count is copied first, since refs_ is gone once the object has deleted itself.
  const std::uint32_t left = --refs_;
  if (left == 0) delete this;
  return left;
}

platform::HRESULT CEnumEditRange::Next(std::uint32_t count, platform::MacroValueRecord* values,
                                       std::uint32_t* fetched) {
  // The fetched count is zeroed before anything can fail, so callers never read a stale number.
  if (fetched) *fetched = 0;
  if (count == 0) return platform::S_OK;
  if (!values) return platform::E_POINTER;
  // All slots are made empty before the list is looked at, so those beyond the fetched ones hold
  // valid values as well.
  for (std::uint32_t i = 0; i < count; ++i) platform::MacroSetEmpty(values[i]);
  CEditPublic* engine = Engine();
  CVantorControl* control = CVantorControl::FromInstanceNumber(controlNumber_);
  if (!engine || !control) return platform::S_FALSE;
  CEditRange* list = engine->GetRangeList();
  const std::int32_t now = list->Count();
  // Ranges before the place went: step back by as many, never before the first.
  if (now < seen_) index_ = std::max(index_ - (seen_ - now), 0);
  // Has to be set after the comparison above, which needs the count of the previous call.
  seen_ = now;
  std::uint32_t n = 0;
  while (n < count && index_ < now) {
    CRangeUnit* range = list->GetRange(index_, true);
    if (!range) break;
    CRangeObject::Answer(static_cast<automation::MacroValue&>(values[n]), *control, range);
    ++index_;
    ++n;
  }
  if (fetched) *fetched = n;
  // Fewer ranges than asked for answers S_FALSE, the usual sign that the walk has ended, though
  // the slots up to n are filled.
  return n == count ? platform::S_OK : platform::S_FALSE;
}

platform::HRESULT CEnumEditRange::Skip(std::uint32_t count) {
  CEditPublic* engine = Engine();
  if (!engine) return platform::S_FALSE;
  CEditRange* list = engine->GetRangeList();
  std::uint32_t n = 0;
  // Moves on one range at a time and stops at the end, so the index never passes the list's count.
  // It leaves seen_ alone; only Next and Reset set it.
  while (n < count && index_ < list->Count() && list->GetRange(index_, true)) {
    ++index_;
    ++n;
  }
  return n == count ? platform::S_OK : platform::S_FALSE;
}

platform::HRESULT CEnumEditRange::Reset() {
  index_ = 0;
  // With seen_ at 0 the next call finds no shrinkage and starts at the first range, even if ranges
  // went since the last walk.
  seen_ = 0;
  return platform::S_OK;
}

platform::HRESULT CEnumEditRange::Clone(platform::IMacroEnum** out) {
  if (!out) return platform::E_POINTER;
  CVantorControl* control = CVantorControl::FromInstanceNumber(controlNumber_);
  *out = control ? Create(*control, index_) : nullptr;
  if (!*out) throw std::bad_alloc();  // the class library's memory exception
  return platform::S_OK;
}

platform::HRESULT CEnumEditRange::Count(std::uint32_t* out) {
  if (!out) return platform::E_POINTER;
  CEditPublic* engine = Engine();
  *out = engine ? static_cast<std::uint32_t>(engine->GetRangeList()->Count()) : 0;
  return platform::S_OK;
}

// ---- Member tables -----------------------------------------------------------------------

namespace {

using R = CRangeObject;
using S = CRangesObject;
constexpr std::uint32_t M = platform::kUvraKindMethod;
constexpr std::uint8_t kTypesEnum[] = {platform::kUvraTypeEnumerator};

// Names the class once, so that the entries below need only the method.
template <void (R::*F)(automation::MacroArgList&, automation::MacroValue&)>
inline constexpr platform::UvraMemberFn RFn = Fn<R, F>;

// Empty for IRange.Parent and the refer point's Application and Parent.
void EmptyMember(void*, platform::MacroArgFrame&, platform::MacroValueRecord&) {}
constexpr UvraEntry kEmpty{&EmptyMember, &kMin0, &kNoParams, kTypesAny};

constexpr UvraEntry kStartPage{RFn<&R::MemberGetStartPage>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kStartRow{RFn<&R::MemberGetStartRow>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kStartColumn{RFn<&R::MemberGetStartColumn>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kEndPage{RFn<&R::MemberGetEndPage>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kEndRow{RFn<&R::MemberGetEndRow>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kEndColumn{RFn<&R::MemberGetEndColumn>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kUnit{RFn<&R::MemberGetUnit>, &kMin0, &kNoParams, kTypesAny};
constexpr UvraEntry kRelease{RFn<&R::MemberRelease>, &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kCopy{RFn<&R::MemberCopy>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kCut{RFn<&R::MemberCut>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kGetLeafContent{RFn<&R::MemberGetLeafContent>, &kMin0, &kOptional<1>, kTypesAny};
constexpr UvraEntry kClear{RFn<&R::MemberClear>, &kMin0, &kOptional<1>, kTypesLong};
constexpr UvraEntry kGetString{RFn<&R::MemberGetString>, &kMin0, &kOptional<1>, kTypesAny};
constexpr UvraEntry kSetRuby{RFn<&R::MemberSetRuby>, &kMin0, &kOptional<3>, kTypesBool};
constexpr UvraEntry kCancelRuby{RFn<&R::MemberRunBool<range_op::kCancelRuby>>, &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kCancelSpacing{RFn<&R::MemberRunBool<range_op::kCancelEvenlySpacing>>, &kMin0, &kNoParams,
                                   kTypesBool};
constexpr UvraEntry kSetCharField{RFn<&R::MemberSetCharacterField>, &kMin0, &kOptional<5>, kTypesBool};
constexpr UvraEntry kSetNumeral{RFn<&R::MemberNumberField<range_op::kSetNumeralField, kNumeralShorts, kNumeralChoices>>,
                                &kMin0, &kOptional<15>, kTypesBool};
constexpr UvraEntry kSetDate{RFn<&R::MemberNumberField<range_op::kSetDateField, kDateShorts, kDateChoices>>, &kMin0,
                             &kOptional<14>, kTypesBool};
constexpr UvraEntry kSetTime{RFn<&R::MemberNumberField<range_op::kSetTimeField, kTimeShorts, kTimeChoices>>, &kMin0,
                             &kOptional<12>, kTypesBool};
constexpr UvraEntry kSetPageNumber{RFn<&R::MemberNamedField<range_op::kSetPageNumberField>>, &kMin0, &kOptional<4>,
                                   kTypesBool};
constexpr UvraEntry kSetDocInfo{RFn<&R::MemberNamedField<range_op::kSetDocumentInfoField>>, &kMin0, &kOptional<4>,
                                kTypesBool};
constexpr UvraEntry kChangeCharField{RFn<&R::MemberChangeCharacterField>, &kMin0, &kOptional<5>, kTypesBool};
// The change entries use the same templates and value counts as their set counterparts and differ
// in the operation code, so a change to the argument layout affects both.
constexpr UvraEntry kChangeNumeral{RFn<&R::MemberNumberField<172, kNumeralShorts, kNumeralChoices>>, &kMin0,
                                   &kOptional<15>, kTypesBool};
constexpr UvraEntry kChangeDate{RFn<&R::MemberNumberField<173, kDateShorts, kDateChoices>>, &kMin0, &kOptional<14>,
                                kTypesBool};
constexpr UvraEntry kChangeTime{RFn<&R::MemberNumberField<174, kTimeShorts, kTimeChoices>>, &kMin0, &kOptional<12>,
                                kTypesBool};
constexpr UvraEntry kChangePageNumber{RFn<&R::MemberNamedField<range_op::kChangePageNumberField>>, &kMin0,
                                      &kOptional<4>, kTypesBool};
constexpr UvraEntry kChangeDocInfo{RFn<&R::MemberNamedField<175>>, &kMin0, &kOptional<4>, kTypesBool};
constexpr UvraEntry kCancelField{RFn<&R::MemberRunBool<range_op::kCancelField>>, &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kSetIndexEntry{RFn<&R::MemberSetIndexEntry>, &kMin0, &kOptional<2>, kTypesBool};
constexpr UvraEntry kCancelIndexEntry{RFn<&R::MemberRunBool<range_op::kCancelIndexEntry>>, &kMin0, &kNoParams,
                                      kTypesBool};
// Shared by the rows SearchStyle and Debug: up to four arguments are accepted and nothing is
// answered.
constexpr UvraEntry kNoEffect{RFn<&R::MemberNoEffect>, &kMin0, &kOptional<4>, kTypesAny};
constexpr UvraEntry kConvertCode{RFn<&R::MemberConvertCode>, &kMin0, &kOptional<6>, kTypesLong};
constexpr UvraEntry kWholeLineSpacing{RFn<&R::MemberWholeLineSpacing>, &kMin0, &kOptional<1>, kTypesLong};
constexpr UvraEntry kChangePageStyle{RFn<&R::MemberChangePageStyle>, &kMin0, &kOptional<1>, kTypesNone};
constexpr UvraEntry kGetFirstField{RFn<&R::MemberGetFirstField>, &kMin0, &kNoParams, kTypesAny};
constexpr UvraEntry kPrintOut{RFn<&R::MemberPrintOut>, &kMin0, &kOptional<7>, kTypesLong};
constexpr UvraEntry kIsExecutable{RFn<&R::MemberIsExecutable>, &kMin0, &kOptional<1>, kTypesLong};
constexpr UvraEntry kCreateSpacingManager{RFn<&R::MemberCreateEvenlySpacingManager>, &kMin0, &kNoParams, kTypesAny};
constexpr UvraEntry kCharSizePlus{RFn<&R::MemberRunClosingStep<187>>, &kMin0, &kNoParams, kTypesNone};
constexpr UvraEntry kCharSizeMinus{RFn<&R::MemberRunClosingStep<188>>, &kMin0, &kNoParams, kTypesNone};
constexpr UvraEntry kCharSpacePlus{RFn<&R::MemberRunClosingStep<189>>, &kMin0, &kNoParams, kTypesNone};
constexpr UvraEntry kCharSpaceMinus{RFn<&R::MemberRunClosingStep<190>>, &kMin0, &kNoParams, kTypesNone};
constexpr UvraEntry kStartOfRange{RFn<&R::MemberStartOfRange>, &kMin0, &kNoParams, kTypesNone};
constexpr UvraEntry kEndOfRange{RFn<&R::MemberEndOfRange>, &kMin0, &kNoParams, kTypesNone};
constexpr UvraEntry kXovEndOfRange{RFn<&R::MemberXovEndOfRange>, &kMin0, &kNoParams, kTypesNone};
constexpr UvraEntry kXovStartColumn{RFn<&R::MemberGetXovStartColumn>, &kMin0, &kNoParams, kTypesAny};
constexpr UvraEntry kXovEndColumn{RFn<&R::MemberGetXovEndColumn>, &kMin0, &kNoParams, kTypesAny};
constexpr UvraEntry kRank{RFn<&R::MemberRank<false>>, &kMin0, &kOptional<1>, kTypesLong};
constexpr UvraEntry kRankShift{RFn<&R::MemberRank<true>>, &kMin0, &kOptional<1>, kTypesLong};
constexpr UvraEntry kOverlaySet{RFn<&R::MemberOverlaySet>, &kMin0, &kOptional<1>, kTypesNone};
constexpr UvraEntry kSetCross{RFn<&R::MemberSetCross>, &kMin0, &kOptional<4>, kTypesLong};
constexpr UvraEntry kCancelCross{RFn<&R::MemberRunBoolClosingStep<range_op::kCancelCross>>, &kMin0, &kNoParams,
                                 kTypesLong};
constexpr UvraEntry kCancelCorrection{RFn<&R::MemberCancelCorrection>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kCorrectionDelete{RFn<&R::MemberCorrectionDelete>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kSetHyperlink{RFn<&R::MemberSetHyperlink>, &kMin0, &kOptional<2>, kTypesBool};
constexpr UvraEntry kCancelHyperlink{RFn<&R::MemberRunBoolClosingStep<range_op::kCancelHyperlink>>, &kMin0,
                                     &kNoParams, kTypesLong};
constexpr UvraEntry kHasHyperlink{RFn<&R::MemberRunBool<range_op::kHasHyperlink>>, &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kGetHyperlink{RFn<&R::MemberGetHyperlink>, &kMin0, &kNoParams, kTypesAny};
constexpr UvraEntry kChangeHyperlink{RFn<&R::MemberChangeHyperlink>, &kMin0, &kOptional<3>, kTypesBool};
constexpr UvraEntry kKeisenCell{RFn<&R::MemberGetKeisenCell>, &kMin0, &kNoParams, kTypesObject};
constexpr UvraEntry kCharStyle{RFn<&R::MemberGetCharStyle>, &kMin0, &kNoParams, kTypesAny};
constexpr UvraEntry kParagraph{RFn<&R::MemberGetParagraph>, &kMin0, &kNoParams, kTypesAny};
constexpr UvraEntry kSortLine{RFn<&R::MemberSortLine>, &kMin0, &kOptional<2>, kTypesLong};
constexpr UvraEntry kSaveAs{RFn<&R::MemberSaveAs>, &kMin0, &kOptional<9>, kTypesAny};
constexpr UvraEntry kSearchString{RFn<&R::MemberSearch<&RangeSearchStringDriver>>, &kMin0, &kOptional<4>, kTypesAny};
constexpr UvraEntry kReplaceStringAll{RFn<&R::MemberSearch<&ReplaceStringAllDriver>>, &kMin0, &kOptional<4>,
                                      kTypesLong};
constexpr UvraEntry kReplaceStyleAll{RFn<&R::MemberSearch<&ReplaceStyleAllDriver>>, &kMin0, &kOptional<35>,
                                     kTypesLong};

// A row with M is a method, and nullptr fills the place of the put entry. The rows without it are
// read-only properties here, since none names a put entry.
constexpr Row kRangeRows[] = {
    {u"Application", &kApplication},
    {u"Parent", &kEmpty},
    {u"StartPage", &kStartPage},
    {u"StartRow", &kStartRow},
    {u"StartColumn", &kStartColumn},
    {u"EndPage", &kEndPage},
    {u"EndRow", &kEndRow},
    {u"EndColumn", &kEndColumn},
    {u"Unit", &kUnit},
    {u"Release", &kRelease, nullptr, M},
    {u"Copy", &kCopy, nullptr, M},
    {u"Cut", &kCut, nullptr, M},
    {u"Clear", &kClear, nullptr, M},
    {u"GetLeafContent", &kGetLeafContent, nullptr, M},
    {u"GetString", &kGetString, nullptr, M},
    {u"SetRuby", &kSetRuby, nullptr, M},
    {u"CancelRuby", &kCancelRuby, nullptr, M},
    {u"CancelEvenlySpacing", &kCancelSpacing, nullptr, M},
    {u"SetCharacterField", &kSetCharField, nullptr, M},
    {u"SetNumeralField", &kSetNumeral, nullptr, M},
    {u"SetDateField", &kSetDate, nullptr, M},
    {u"SetTimeField", &kSetTime, nullptr, M},
    {u"SetPageNumberField", &kSetPageNumber, nullptr, M},
    {u"SetDocumentInfoField", &kSetDocInfo, nullptr, M},
    {u"ChangeCharacterField", &kChangeCharField, nullptr, M},
    {u"ChangeNumeralField", &kChangeNumeral, nullptr, M},
    {u"ChangeDateField", &kChangeDate, nullptr, M},
    {u"ChangeTimeField", &kChangeTime, nullptr, M},
    {u"ChangePageNumberField", &kChangePageNumber, nullptr, M},
    {u"ChangeDocumentInfoField", &kChangeDocInfo, nullptr, M},
    {u"CancelField", &kCancelField, nullptr, M},
    {u"SetIndexEntry", &kSetIndexEntry, nullptr, M},
    {u"CancelIndexEntry", &kCancelIndexEntry, nullptr, M},
    {u"CreateEvenlySpacingManager", &kCreateSpacingManager, nullptr, M},
    {u"CharStyle", &kCharStyle},
    {u"Paragraph", &kParagraph},
    {u"SearchString", &kSearchString, nullptr, M},
    {u"SearchStyle", &kNoEffect, nullptr, M},
    {u"SaveAs", &kSaveAs, nullptr, M},
    {u"ConvertCode", &kConvertCode, nullptr, M},
    {u"WholeLineSpacing", &kWholeLineSpacing, nullptr, M},
    {u"ChangePageStyle", &kChangePageStyle, nullptr, M},
    {u"GetFirstField", &kGetFirstField, nullptr, M},
    {u"ReplaceStringAll", &kReplaceStringAll, nullptr, M},
    {u"ReplaceStyleAll", &kReplaceStyleAll, nullptr, M},
    {u"PrintOut", &kPrintOut, nullptr, M},
    {u"IsExecutable", &kIsExecutable, nullptr, M},
    {u"KeisenCell", &kKeisenCell},
    {u"CharSizePlus", &kCharSizePlus, nullptr, M},
    {u"CharSizeMinus", &kCharSizeMinus, nullptr, M},
    {u"CharSpacePlus", &kCharSpacePlus, nullptr, M},
    {u"CharSpaceMinus", &kCharSpaceMinus, nullptr, M},
    {u"StartOfRange", &kStartOfRange, nullptr, M},
    {u"EndOfRange", &kEndOfRange, nullptr, M},
    {u"Rank", &kRank, nullptr, M},
    {u"RankShift", &kRankShift, nullptr, M},
    {u"OverlaySet", &kOverlaySet, nullptr, M},
    {u"Debug", &kNoEffect, nullptr, M},
    {u"SetCross", &kSetCross, nullptr, M},
    {u"CancelCross", &kCancelCross, nullptr, M},
    {u"CancelCorrection", &kCancelCorrection, nullptr, M},
    {u"CorrectionDelete", &kCorrectionDelete, nullptr, M},
    {u"xovStartColumn", &kXovStartColumn},
    {u"xovEndColumn", &kXovEndColumn},
    {u"xovEndOfRange", &kXovEndOfRange, nullptr, M},
    {u"SetHyperlink", &kSetHyperlink, nullptr, M},
    {u"CancelHyperlink", &kCancelHyperlink, nullptr, M},
    {u"HasHyperlink", &kHasHyperlink, nullptr, M},
    {u"GetHyperlink", &kGetHyperlink, nullptr, M},
    {u"ChangeHyperlink", &kChangeHyperlink, nullptr, M},
    {u"SortLine", &kSortLine, nullptr, M},
};
constexpr platform::IID kRangeIid{0x5B7E2C41, 0x9D03, 0x4F6A, {0x8E, 0x21, 0x4C, 0x6D, 0x0A, 0x93, 0x17, 0xB5}};

template <void (S::*F)(automation::MacroArgList&, automation::MacroValue&)>
inline constexpr platform::UvraMemberFn SFn = Fn<S, F>;

constexpr UvraEntry kListEnum{SFn<&S::MemberNewEnum>, &kMin0, &kNoParams, kTypesEnum};
constexpr UvraEntry kListCount{SFn<&S::MemberGetCount>, &kMin0, &kNoParams, kTypesLong};
// The one entry here with a required argument; the list's other members supply a default or
// convert what is there.
constexpr UvraEntry kListItem{SFn<&S::MemberItem>, &kMin1, &kOneArg, kTypesAny};
constexpr UvraEntry kListAdd{SFn<&S::MemberAdd>, &kMin0, &kOptional<1>, kTypesAny};
constexpr UvraEntry kListRelease{SFn<&S::MemberRelease>, &kMin0, &kOptional<1>, kTypesBool};
constexpr UvraEntry kListRevive{SFn<&S::MemberRevive>, &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kListRestore{SFn<&S::MemberRestoreSelectRange>, &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kListCopy{SFn<&S::MemberCopy>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kListCut{SFn<&S::MemberCut>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kListClear{SFn<&S::MemberClear>, &kMin0, &kOptional<1>, kTypesAny};
constexpr UvraEntry kListIsExecutable{SFn<&S::MemberIsExecutable>, &kMin0, &kOptional<2>, kTypesLong};
constexpr UvraEntry kListGetLump{SFn<&S::MemberGetLump>, &kMin0, &kNoParams, kTypesShort};
constexpr UvraEntry kListPutLump{SFn<&S::MemberPutLump>, &kMin0, &kOneValue, kTypesPutShort};
constexpr UvraEntry kListDelete{SFn<&S::MemberDelete>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kListModify{SFn<&S::MemberXovModifyRange>, &kMin0, &kOptional<1>, kTypesLong};
constexpr UvraEntry kListHide{SFn<&S::MemberXovHideReverseRange>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kListSaveAs{SFn<&S::MemberSaveAs>, &kMin0, &kOptional<9>, kTypesAny};

// The row order matters: kRangesSpecials refers to rows by number, counting from 1, so _NewEnum is
// 3 and Item is 5. A row inserted before them requires those numbers to move as well.
constexpr Row kRangesRows[] = {
    {u"Application", &kApplication},
    {u"Parent", &kControl},
    {u"_NewEnum", &kListEnum, nullptr, M},
    {u"Count", &kListCount},
    {u"Item", &kListItem, nullptr, M},
    {u"Add", &kListAdd, nullptr, M},
    {u"Release", &kListRelease, nullptr, M},
    {u"Revive", &kListRevive, nullptr, M},
    {u"RestoreSelectRange", &kListRestore, nullptr, M},
    {u"Copy", &kListCopy, nullptr, M},
    {u"Cut", &kListCut, nullptr, M},
    {u"Clear", &kListClear, nullptr, M},
    {u"SaveAs", &kListSaveAs, nullptr, M},
    {u"IsExecutable", &kListIsExecutable, nullptr, M},
    {u"Lump", &kListGetLump, &kListPutLump},
    {u"Delete", &kListDelete, nullptr, M},
    {u"xovModifyRange", &kListModify, nullptr, M},
    {u"xovHideReverseRange", &kListHide, nullptr, M},
};
constexpr platform::IID kRangesIid{0xC14F3CCF, 0x065B, 0x4843, {0x8D, 0x6A, 0x9F, 0x62, 0x6A, 0xAF, 0xCF, 0xF6}};
// Item is the default member and _NewEnum the enumerator.
constexpr std::int32_t kRangesSpecials[platform::kUvraSpecialCount] = {-1, -1, 5, -1, 3, -1, -1};

}  // namespace

const platform::UvraClassInfo& RangeClassInfo() { return children::ClassTable<kRangeRows, kRangeIid>::info; }
// Uses MemberClass instead of ClassTable, because the list also has to pass its table of special
// members.
const platform::UvraClassInfo& RangesClassInfo() {
  return automation::MemberClass<kRangesRows, kRangesIid, kRangesSpecials>::info;
}

}  // namespace mavo::ovmavo
