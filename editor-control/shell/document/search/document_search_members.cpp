// The document's search, replace and select-list members: each binds a
// request to the control or its editing object and hands the arguments to
// the search subsystem.

#include "editor-control/editing/edit_public.h"
#include "editor-control/language/search_drivers.h"
#include "editor-control/model/select_list.h"
#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/shell/document/search/document_search_host.h"
#include "editor-control/shell/document/search/select_list_host.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/rank_display_state.h"
#include "editor-control/textstore/undo_manager.h"

#include <new>

namespace mavo::ovmavo {
namespace {

using automation::MacroArgList;
using automation::MacroStringRef;
using automation::MacroValue;

const MacroValue& Arg(MacroArgList& args, std::uint32_t i) {
  return i < args.GetCount() ? *args.GetArg(i) : MacroValue::SharedEmpty();
}

}  // namespace

void CVantorDocument::RunSearchDriver(void (*driver)(SearchRequest&, Args&, Value&), Args& args, Value& result) {
  DocumentSearchHost host(control_, *this);
  SearchRequest request{&control_, nullptr, &host};
  driver(request, args, result);
}

void CVantorDocument::MemberSearchString(Args& args, Value& result) {
  RunSearchDriver(&SearchStringDriver, args, result);
}
void CVantorDocument::MemberSearchStyle(Args& args, Value& result) { RunSearchDriver(&SearchStyleDriver, args, result); }
void CVantorDocument::MemberReplaceStringAll(Args& args, Value& result) {
  RunSearchDriver(&ReplaceStringAllDriver, args, result);
}
void CVantorDocument::MemberReplaceStyleAll(Args& args, Value& result) {
  RunSearchDriver(&ReplaceStyleAllDriver, args, result);
}
void CVantorDocument::MemberSelectStringAll(Args& args, Value& result) {
  RunSearchDriver(&SelectStringAllDriver, args, result);
}
void CVantorDocument::MemberSelectStyleAll(Args& args, Value& result) {
  RunSearchDriver(&SelectStyleAllDriver, args, result);
}

// String, Direction (read, no further effect), UseTovro, StartTDP: forward
// from StartTDP in the main text; answers the found flag or the failure code.
void CVantorDocument::MemberXovSearchString(Args& args, Value& result) {
  MacroStringRef text;
  Arg(args, 0).ToString(text);
  const bool useRules = Arg(args, 2).ToBool();
  const std::int32_t start = Arg(args, 3).ToLong();
  DocumentSearchHost host(control_, *this);
  SearchRequest request{&control_, nullptr, &host};
  SearchRunOutcome out;
  // the outcome's found value carries the failure code too
  static_cast<void>(SearchTextRun(request, std::u16string(text.GetText(), text.GetLength()), useRules,
                                  kSearchKindFromPosition, start, -1, out));
  result.SetLong(out.found);
}

// ---- Select list --------------------------------------------------------------

CSelectList* CVantorDocument::BoundSelectList() {
  CDocumentModel* model = control_.GetDocumentModel();
  CRankDisplayState* state = model ? model->GetRankDisplayState(1) : nullptr;
  CSelectList* list = state ? state->GetSelectList() : nullptr;
  if (list && !list->HasHost()) list->SetHost(MakeSelectListHost(control_, *this));
  return list;
}

namespace {

// The list's changes form undo steps of their own.
void EndUndoStep(CVantorControl& control) {
  // a boundary that cannot be written clears the log; the list's change goes on
  if (CUndoManager* log = control.GetUndoManager()) static_cast<void>(log->EndStep());
}

}  // namespace

void CVantorDocument::MemberSelectList(Args& args, Value& result) {
  CSelectList* list = BoundSelectList();
  if (!list) return;
  EndUndoStep(control_);
  list->SelectListBuild(args, result);
}

void CVantorDocument::MemberCancelSelectList(Args& args, Value& result) {
  CSelectList* list = BoundSelectList();
  if (!list) return;
  EndUndoStep(control_);
  list->SelectListCancel(args, result);
}

void CVantorDocument::MemberReplaySelectList(Args& args, Value& result) {
  CSelectList* list = BoundSelectList();
  if (!list) return;
  EndUndoStep(control_);
  list->SelectListReplay(args, result);
}

void CVantorDocument::MemberGetSearchString(Args& args, Value& result) {
  if (CSelectList* list = BoundSelectList()) list->SelectListGetString(args, result);
}

void CVantorDocument::MemberGetSelectListLevel(Args&, Value& result) {
  if (CSelectList* list = BoundSelectList()) result.SetShort(list->Level());
}

void CVantorDocument::MemberGetSelectListCount(Args&, Value& result) {
  if (CSelectList* list = BoundSelectList()) result.SetShort(list->Count());
}

}  // namespace mavo::ovmavo
