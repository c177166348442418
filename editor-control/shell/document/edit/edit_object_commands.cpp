// The Edit object's members that run a numbered edit command at the caret:
// each fills the command's record from its arguments, field by field, and
// answers the command's success or a result field of the record.

#include <array>
#include <deque>
#include <string>
#include <vector>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/automation/uvra_dispatch.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/editing/column_command.h"
#include "editor-control/editing/edit_command.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/line_stuff.h"
#include "editor-control/elements/element_records.h"
#include "editor-control/shell/document/elements/content_entries.h"
#include "editor-control/shell/document/cursor/edit_refer.h"
#include "editor-control/shell/document/edit/edit_object.h"
#include "editor-control/shell/document/elements/field_arguments.h"
#include "editor-control/shell/document/elements/index_setup.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/textstore/undo_manager.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::ovmavo {
namespace {

using automation::MacroArgList;
using automation::MacroValue;
using namespace edit_command;

using namespace field_args;

// The automation object behind an argument; null for any other value.
automation::CAutomationTarget* ObjectArg(const MacroValue& v) {
  if (v.Type() != platform::kMacroObject || !v.payload.object || v.payload.object == platform::MacroNothing()) {
    return nullptr;
  }
  if (!v.payload.object->IsDispatchHelper()) return nullptr;
  return static_cast<automation::CUvraDispatch*>(v.payload.object)->Owner();
}

}  // namespace

CEditPublic* CEditObject::Engine(Context& c) const {
  if (!Resolve(c)) return nullptr;
  return c.control->GetEditPublic();
}

void CEditObject::EndTypingStep(Context& c) const {
  c.control->CompleteComposition();
  if (CUndoManager* log = c.control->GetUndoManager()) {
    static_cast<void>(log->EndStep());  // a boundary that cannot be written clears the log: the command runs on
  }
}

bool CEditObject::Run(std::int32_t command, void* record) const {
  Context c;
  CEditPublic* engine = Engine(c);
  if (!engine) return false;
  // Questions change nothing and leave the step open; a paste ends it
  // itself, before it clears what it replaces.
  const bool question = command == kCheck || command == kHasContents || command == kGetColumns;
  if (!question && command != kPaste) EndTypingStep(c);
  return engine->ExecuteCommand(command, record) != 0;
}

void CEditObject::RunAnswering(std::int32_t command, void* record, Value& result) const {
  Context c;
  if (!Engine(c)) return;
  result.SetBool(Run(command, record));
}

void CEditObject::RunNumberField(Args& args, std::uint32_t count, std::uint32_t choices, std::int32_t command,
                                 Value& result) const {
  Texts texts;
  NumberFieldRecord r = NumberField(args, texts, count, choices);
  RunAnswering(command, &r, result);
}

void CEditObject::RunNamedField(Args& args, std::int32_t command, Value& result) const {
  Texts texts;
  NamedFieldRecord r = NamedField(args, texts);
  RunAnswering(command, &r, result);
}

// A call without an initial value counts the number: the macro recorder
// leaves the argument out exactly then, and a replay must number as the
// command did.
void CEditObject::MemberInsertNumbering(Args& args, Value& result) {
  NumberingRecord r;
  r.formatIndex = Index(args, 0);
  constexpr std::int16_t kCounted = -1;
  r.initialValue = args.IsArgEmpty(1) ? kCounted : Short(args, 1);
  Context c;
  if (!Engine(c)) return;
  static_cast<void>(Run(kInsertNumbering, &r));  // the record's result tells the outcome
  result.SetLong(r.result);
}

// The two style-sheet names are not read. As with a numbering, a call
// without an initial value numbers the note; taken as 0 it would fix the
// mark at "*0".
void CEditObject::MemberInsertFootnote(Args& args, Value& result) {
  Texts texts;
  FootnoteRecord r;
  r.format = texts.Arg(args, 0);
  constexpr std::int16_t kNumbered = -1;
  r.initialValue = args.IsArgEmpty(1) ? kNumbered : Short(args, 1);
  RunAnswering(kInsertFootnote, &r, result);
}

void CEditObject::MemberInsertLeader(Args& args, Value& result) {
  LeaderRecord r;
  r.kind = Short(args, 0);
  r.lineColor = Long(args, 1);
  r.position = Short(args, 2);
  RunAnswering(kInsertLeader, &r, result);
}

// The width goes in tenths for unit 1, else in hundredths.
void CEditObject::MemberInsertVariableSpace(Args& args, Value& result) {
  VariableSpaceRecord r;
  r.kind = Short(args, 0);
  r.lineColor = Long(args, 1);
  r.position = Short(args, 2);
  r.unit = Short(args, 4);
  const double width = args.GetArgNamed(3)->ToDouble() * (r.unit == 1 ? 10.0 : 100.0);
  MacroValue scaled;
  scaled.SetDouble(width);
  r.width = scaled.ToLong();
  RunAnswering(kInsertVariableSpace, &r, result);
}

void CEditObject::MemberInsertColumns(Args& args, Value& result) {
  ColumnsCommandRecord r;
  r.type = Index(args, 0);
  Context c;
  if (!Engine(c)) return;
  static_cast<void>(Run(kInsertColumns, &r));  // the record's result tells the outcome
  result.SetLong(r.result);
}

void CEditObject::MemberInsertColumnBreak(Args&, Value& result) {
  std::int32_t r = 0;
  Context c;
  if (!Engine(c)) return;
  static_cast<void>(Run(kInsertColumnBreak, &r));  // the record's result tells the outcome
  result.SetLong(r);
}

// Only the document's index entries may set the table up.
void CEditObject::MemberInsertIndexTable(Args& args, Value& result) {
  Context c;
  if (!Engine(c)) return;
  IndexTableSource* entries = nullptr;
  if (!args.IsArgEmpty(0)) {
    entries = dynamic_cast<CIndexEntries*>(ObjectArg(*args.GetArgNamed(0)));
    if (!entries) {
      result.SetBool(false);
      return;
    }
  }
  result.SetBool(Run(kInsertIndexTable, entries));
}

void CEditObject::MemberDeleteIndexTable(Args&, Value&) {
  static_cast<void>(Run(kDeleteIndexTable, nullptr));  // the member answers nothing
}

void CEditObject::MemberInsertTableOfContents(Args& args, Value& result) {
  ContentsCommandRecord r;
  Context c;
  if (!Engine(c)) return;
  if (!args.IsArgEmpty(0)) r.entries = dynamic_cast<CContentEntries*>(ObjectArg(*args.GetArgNamed(0)));
  static_cast<void>(Run(kInsertTableOfContents, &r));  // the record's result tells the outcome
  result.SetLong(r.result);
}

void CEditObject::MemberDeleteTableOfContents(Args&, Value&) {
  static_cast<void>(Run(kDeleteTableOfContents, nullptr));  // the member answers nothing
}

void CEditObject::MemberGetHasContents(Args&, Value& result) { RunAnswering(kHasContents, nullptr, result); }

// The place designated to be referred to; null when none was.
const CEditLocation* CEditObject::ReferPointPlace() const {
  Context c;
  if (!Resolve(c) || !c.document) return nullptr;
  const auto* refer = static_cast<const CEditRefer*>(c.document->FindReferPoint());
  return refer ? &refer->Location() : nullptr;
}

// The style sheet counts only when it is the one argument given.
void CEditObject::MemberInsertReferNumbering(Args& args, Value& result) {
  Texts texts;
  ReferNumberingRecord r;
  if (args.GetCount() == 1) r.styleSheet = texts.Arg(args, 0);
  r.point = ReferPointPlace();
  RunAnswering(kInsertReferNumbering, &r, result);
}

void CEditObject::MemberInsertReferPage(Args& args, Value& result) {
  Texts texts;
  ReferPageRecord r;
  if (args.GetCount() == 2) {
    r.format = texts.Arg(args, 0);
    r.styleSheet = texts.Arg(args, 1);
  }
  r.point = ReferPointPlace();
  RunAnswering(kInsertReferPage, &r, result);
}

void CEditObject::MemberChangeCharacterField(Args& args, Value& result) {
  Texts texts;
  CharacterFieldRecord r = CharacterField(args, texts);
  RunAnswering(kChangeCharacterField, &r, result);
}

void CEditObject::MemberChangeNumeralField(Args& args, Value& result) {
  RunNumberField(args, kNumeralShorts, kNumeralChoices, kChangeNumeralField, result);
}

void CEditObject::MemberChangeDateField(Args& args, Value& result) {
  RunNumberField(args, kDateShorts, kDateChoices, kChangeDateField, result);
}

void CEditObject::MemberChangeTimeField(Args& args, Value& result) {
  RunNumberField(args, kTimeShorts, kTimeChoices, kChangeTimeField, result);
}

void CEditObject::MemberChangeDocumentInfoField(Args& args, Value& result) {
  RunNamedField(args, kChangeDocumentInfoField, result);
}

void CEditObject::MemberChangePageNumberField(Args& args, Value& result) {
  RunNamedField(args, kChangePageNumberField, result);
}

void CEditObject::MemberCancelEvenlySpacing(Args&, Value& result) { RunAnswering(kCancelEvenlySpacing, nullptr, result); }
void CEditObject::MemberCancelRuby(Args&, Value& result) { RunAnswering(kCancelRuby, nullptr, result); }
void CEditObject::MemberCancelField(Args&, Value& result) { RunAnswering(kCancelField, nullptr, result); }
void CEditObject::MemberCancelIndexEntry(Args&, Value& result) { RunAnswering(kCancelIndexEntry, nullptr, result); }

// The value goes in as the runtime serialises it; a value without a form
// (an object, an array) cannot be kept and inserts nothing.
void CEditObject::MemberInsertMemoField(Args& args, Value& result) {
  Texts texts;
  MemoFieldRecord r;
  r.caption = texts.Arg(args, 0);
  r.kind = texts.Arg(args, 1);
  std::vector<std::uint8_t> value;
  if (!panes::SerialisedArg(*args.GetArgNamed(2), value)) return result.SetLong(0);
  r.length = static_cast<std::int32_t>(value.size());
  r.value = value.data();
  RunAnswering(kInsertMemoField, &r, result);
}

void CEditObject::MemberInsertDateField(Args& args, Value& result) {
  RunNumberField(args, kDateShorts, kDateChoices, kInsertDateField, result);
}

void CEditObject::MemberInsertTimeField(Args& args, Value& result) {
  RunNumberField(args, kTimeShorts, kTimeChoices, kInsertTimeField, result);
}

void CEditObject::MemberInsertDocumentInfoField(Args& args, Value& result) {
  RunNamedField(args, kInsertDocumentInfoField, result);
}

void CEditObject::MemberInsertPageNumberField(Args& args, Value& result) {
  RunNamedField(args, kInsertPageNumberField, result);
}

void CEditObject::MemberGetColumns(Args&, Value& result) {
  std::int16_t count = 0;
  Context c;
  if (!Engine(c)) return;
  static_cast<void>(Run(kGetColumns, &count));  // the count the command wrote stands
  result.SetLong(count);
}

void CEditObject::MemberOverlayChange(Args& args, Value& result) {
  OverlayRecord r;
  r.mode = Short(args, 0);
  Context c;
  if (!Engine(c)) return;
  static_cast<void>(Run(kOverlayChange, &r));  // the record's result tells the outcome
  result.SetLong(r.result);
}

void CEditObject::MemberInsertDocumentButton(Args& args, Value& result) {
  Texts texts;
  DocumentButtonRecord r;
  r.caption = texts.Arg(args, 0);
  r.width = Long(args, 1);
  r.tag = texts.Arg(args, 2);
  r.tagType = Long(args, 3);
  RunAnswering(kInsertDocumentButton, &r, result);
}

// A link without a caption runs nothing and answers nothing.
void CEditObject::MemberInsertHyperlink(Args& args, Value& result) {
  Texts texts;
  HyperlinkRecord r;
  r.caption = texts.Arg(args, 0);
  if (*r.caption == 0) return;
  r.address = texts.Arg(args, 1);
  r.subAddress = texts.Arg(args, 2);
  RunAnswering(kInsertHyperlink, &r, result);
}

void CEditObject::MemberCancelHyperlink(Args&, Value& result) { RunAnswering(kCancelHyperlink, nullptr, result); }

// A number is the check code; an array gives the code first, then its extra arguments.
void CEditObject::MemberIsExecutable(Args& args, Value& result) {
  Context c;
  if (!Engine(c)) return;
  CommandCheckRecord r;
  std::vector<std::int32_t> extras;
  std::int32_t command = 0;
  if (!CheckCommand(*args.GetArgNamed(0), command, extras)) {
    result.SetLong(0);
    return;
  }
  r.code = static_cast<std::uint16_t>(command);
  r.extras = extras.empty() ? nullptr : extras.data();
  r.extraCount = static_cast<std::uint32_t>(extras.size());
  static_cast<void>(Run(kCheck, &r));  // the record's result is the answer
  result.SetLong(r.result);
}

void CEditObject::MemberStuffLine(Args& args, Value& result) {
  Context c;
  CEditPublic* engine = Engine(c);
  if (!engine) return;
  const std::int32_t startType = args.GetArgNamed(0)->ToLong();
  engine->BeginEditOperation();
  CLineStuffer stuffer(*engine);
  const std::int32_t code = stuffer.Run(startType);
  engine->EndEditOperation();
  // True tells the macro the paragraph was not stuffed.
  result.SetBool(code != 0);
}

}  // namespace mavo::ovmavo
