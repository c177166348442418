// The document's undo members over the control's undo log.

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/views/ime_context.h"

namespace mavo::ovmavo {
namespace {

using automation::MacroArgList;
using automation::MacroValue;

const MacroValue& LastArg(MacroArgList& args) {
  return args.GetCount() > 0 ? *args.GetArg(args.GetCount() - 1) : MacroValue::SharedEmpty();
}

// A composition still open would be undone half-typed.
void CompleteComposition(CVantorControl& control) {
  if (CImeContext* ime = control.GetImeContext()) static_cast<void>(ime->CompleteComposition());  // none open is fine
}

}  // namespace

void CVantorDocument::MemberUndo(Args&, Value&) {
  CompleteComposition(control_);
  // a failed replay has already cleared the log; the member answers nothing
  static_cast<void>(control_.ReplayUndoStep(false));
}

void CVantorDocument::MemberRedo(Args&, Value&) {
  // a failed replay has already cleared the log; the member answers nothing
  static_cast<void>(control_.ReplayUndoStep(true));
}

void CVantorDocument::MemberUndoStorage(Args&, Value&) {
  // a boundary that cannot be written clears the log, and so ends the step too
  if (CUndoManager* log = control_.GetUndoManager()) static_cast<void>(log->EndStep());
}

void CVantorDocument::MemberUndoInternal(Args&, Value&) {
  CompleteComposition(control_);
  // a failed replay has already cleared the log; the member answers nothing
  if (CUndoManager* log = control_.GetUndoManager()) static_cast<void>(log->RollbackStep(true));
}

void CVantorDocument::MemberUndoClear(Args&, Value&) {
  if (CUndoManager* log = control_.GetUndoManager()) log->Clear();
}

void CVantorDocument::MemberGetUndoCount(Args&, Value& result) {
  CUndoManager* log = control_.GetUndoManager();
  result.SetLong(log ? static_cast<std::int32_t>(log->UndoCount()) : 0);
}

void CVantorDocument::MemberGetMaxUndoCount(Args&, Value& result) {
  CUndoManager* log = control_.GetUndoManager();
  result.SetLong(log ? static_cast<std::int32_t>(log->MaxUndoCount()) : 0);
}

void CVantorDocument::MemberPutMaxUndoCount(Args& args, Value&) {
  if (CUndoManager* log = control_.GetUndoManager()) {
    log->SetMaxUndoCount(static_cast<std::uint32_t>(LastArg(args).ToLong()));
  }
}

void CVantorDocument::MemberGetEnableUndoStorage(Args&, Value& result) {
  CUndoManager* log = control_.GetUndoManager();
  result.SetBool(log && log->IsEnabled());
}

void CVantorDocument::MemberPutEnableUndoStorage(Args& args, Value&) {
  if (CUndoManager* log = control_.GetUndoManager()) log->EnableUndoStorage(LastArg(args).ToBool());
}

// Steps inside a group merge into one; the outermost end closes it. The depth
// is the undo log's own, so other callers' groups count too.
void CVantorDocument::MemberGroupUndoStorage(Args& args, Value& result) {
  CUndoManager* log = control_.GetUndoManager();
  const bool begin = args.GetCount() > 0 && args.GetArg(0)->ToBool();
  if (!log) {
    result.SetLong(0);
    return;
  }
  result.SetLong(log->Group(begin));
}

}  // namespace mavo::ovmavo
