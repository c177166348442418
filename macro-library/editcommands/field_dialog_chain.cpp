/*
 * Opens one field dialog after another in a loop, steered by a mode that the dialogs' own macros
 * change while the loop runs. RunFieldDialogs wraps that loop in the window's modal and neutral
 * state and reduces the outcome to execute or cancelled. Parameters of an existing field, read at
 * the caret or from a range's description, go into the dialog-data store and point the mode at
 * that kind's dialog. The mode and its two switches are one shared state, so loading a field also
 * changes what a running chain opens next.
 */
#include "macro-library/editcommands/field_dialog_chain.h"

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/commandui/command_guidance.h"
#include "macro-library/commandui/dialogs/dialog_data.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/editcommands/editor_calls.h"
#include "macro-library/editcommands/field_kinds.h"
#include "macro-library/editcommands/insertion_frame.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

constexpr char16_t kPointGuidance[] = u"取得位置を指定してください";
constexpr char16_t kFieldKeyOfType[] = u"型";
// Position, counted from 1, of the merge flag in a kind dialog's values.
constexpr std::int32_t kSpecificationIndex = 3;

// The bound functions write this state while RunChainLoop is waiting in a dialog, which is why the
// loop rereads the mode at every step instead of keeping a copy.
FieldChainState gChain;

bool IsChainEnd(std::int32_t mode) { return mode == kFieldChainCancelled || mode == kFieldChainExecute; }

// The dialog the mode opens, or null for a mode no dialog has.
const char16_t* DialogOfMode(std::int32_t mode) {
  // Tested first because a designate mode also passes the test below. Modes 13 and 103 both lead
  // to index 3.
  if (mode >= kFieldChainDesignate) return FieldDialogOfIndex(mode - kFieldChainDesignate);
  if (mode >= kFieldChainKindDialog) return FieldDialogOfIndex(mode - kFieldChainKindDialog);
  return nullptr;
}

// The field at the designated position is taken over; other answers ask
// again, a cancel ends the designation with the mode as it is.
void DesignateField() {
  for (;;) {
    const std::int32_t answer = AskElementPoint(kPointGuidance, kPointTypeWait);
    // The mode is still 100 or more here, so the loop goes on to the dialog of that index: a
    // cancel at 103 opens dialog 3 with the data already stored.
    if (answer == 0) return;
    if (answer != 1) continue;
    // Read before the load, which replaces the mode with that of the field found: after a start at
    // 103, a field of kind 2 leaves 12. Only a start at exactly 100 goes on to execute without a
    // dialog.
    const std::int32_t mode = gChain.executionMode;
    if (LoadFieldParametersAtCursor() != 0) {
      if (mode == kFieldChainDesignate) gChain.executionMode = kFieldChainExecute;
      return;
    }
  }
}

void RunChainLoop() {
  for (;;) {
    if (gChain.executionMode >= kFieldChainDesignate) DesignateField();
    const char16_t* dialog = DialogOfMode(gChain.executionMode);
    if (dialog) {
      // The answer is not used: the mode left behind by the dialog's macros decides, and an
      // unchanged mode opens the same dialog again.
      static_cast<void>(OpenElementDialog(dialog));
    } else if (!IsChainEnd(gChain.executionMode)) {
      // No dialog of this system sets such a mode: the chain ends as
      // cancelled rather than going round without a dialog.
      gChain.executionMode = kFieldChainCancelled;
    }
    if (IsChainEnd(gChain.executionMode)) return;
  }
}

void PutNeutralMode(std::int32_t on) {
  MacroObjectRef window;
  static_cast<void>(PutPropertyByName(TakeGlobalObject(kHostWindow, window), u"NeutralMode", {MacroCallArg::Long(on)}));
}

void StoreKindChoice(std::int32_t kind) {
  MacroValue values, v;
  values.MakeArray();
  v.SetLong(kind);
  automation::MacroArray::SetByIndex(values, 1, v);
  StoreFieldDialogValues(kFieldKindDialog, values);
}

// Kind 4 gives mode 14, while kind 0 cancels the chain.
void EnterKind(std::int32_t kind) {
  StoreKindChoice(kind);
  gChain.executionMode = kind == 0 ? kFieldChainCancelled : kFieldChainKindDialog + kind;
}

// Runs the chain from the given state with the window's neutral mode left alone. RunFieldDialogs
// turns a macro error into a result of 1, so the line that puts the switch back is reached then
// too.
void OpenFieldKindDialog(std::int32_t kind, std::int32_t state) {
  StoreKindChoice(kind);
  gChain.executionMode = state;
  gChain.setsNeutralMode = 0;
  static_cast<void>(RunFieldDialogs());
  gChain.setsNeutralMode = 1;
}

// The macro receives true for a cancelled or failed chain and false for one to execute.
void OpenFieldDialog(MacroArgList&, MacroValue& result) { static_cast<void>(result.SetBool(RunFieldDialogs() != 0)); }
void GetFieldExecutionMode(MacroArgList&, MacroValue& result) { result.SetLong(gChain.executionMode); }
void SetFieldExecutionMode(MacroArgList& args, MacroValue&) { gChain.executionMode = ArgLongOr(args, 0); }
// Besides storing the data, finding a field moves the chain's mode through EnterKind.
void GetFieldParameterOnCursor(MacroArgList&, MacroValue& result) {
  static_cast<void>(result.SetBool(LoadFieldParametersAtCursor() != 0));
}
void GetFieldParameterForRange(MacroArgList& args, MacroValue& result) {
  MacroValue description;
  if (args.GetCount() > 0) description.CopyViewDeref(*args.GetArg(0));
  LoadFieldParametersFromRange(description);
  static_cast<void>(result.SetBool(true));
}
// One function per kind: OpenKindDialog<3> stores kind 3 and starts the chain at mode 13.
template <std::int32_t Kind>
void OpenKindDialog(MacroArgList&, MacroValue&) {
  OpenFieldKindDialog(Kind, kFieldChainKindDialog + Kind);
}
void GetSasikomiEnable(MacroArgList&, MacroValue& result) { result.SetLong(gChain.insertSpecificationEnabled); }
void SetSasikomiEnable(MacroArgList& args, MacroValue&) { gChain.insertSpecificationEnabled = ArgLongOr(args, 0); }
void GetSasikomiFlag(MacroArgList&, MacroValue& result) { result.SetLong(GetInsertSpecificationFlag()); }

}  // namespace

FieldChainState& FieldChain() { return gChain; }

void ResetFieldChainForTests() { gChain = FieldChainState{}; }

void StoreFieldDialogValues(const char16_t* dialog, MacroValueRecord& values) {
  MacroValue data, name, copy;
  data.MakeArray();
  TextValue(name, dialog);
  automation::MacroArray::SetByIndex(data, 1, name);
  MacroCopyValue(copy, values);
  automation::MacroArray::SetByIndex(data, 2, copy);
  StoreDialogData(data);
}

std::int32_t RunFieldDialogs() {
  MacroObjectRef window;
  // Read before any dialog opens and put back on both the normal and the failing path.
  const bool modal = GetBoolProperty(TakeGlobalObject(kHostWindow, window), u"Modal");
  try {
    CallGlobalFunction(u"ForbidChangeDocument", nullptr, {MacroCallArg::Bool(true)});
    if (gChain.setsNeutralMode == 1) PutNeutralMode(1);
    RunChainLoop();
    if (gChain.setsNeutralMode == 1) PutNeutralMode(0);
    SetWindowModal(modal);
  } catch (const platform::MacroRuntimeError&) {
    // The failure is reported only through the returned 1, so the runtime's error is not left set
    // for the calling macro.
    platform::MacroClearLastError();
    if (gChain.setsNeutralMode == 1) Quietly([] { PutNeutralMode(0); });
    Quietly([modal] { SetWindowModal(modal); });
    // A failed chain is a cancelled one: its callers would set or change
    // the field from whatever stale data the dialogs hold.
    return 1;
  }
  return gChain.executionMode == kFieldChainExecute ? 0 : 1;
}

std::int32_t LoadFieldParametersAtCursor() {
  MacroObjectRef character, field;
  IUvraObject* f = GetObjectProperty(DocumentChild(u"CurrentCharacter", character), u"Field", field);
  if (!f) return 0;
  // Stays 0 when the field has none of the listed parts, which EnterKind turns into a cancelled
  // mode.
  std::int32_t kind = 0;
  for (const FieldKind& k : FieldKinds()) {
    MacroObjectRef part;
    IUvraObject* p = GetObjectProperty(f, k.member, part);
    if (!p) continue;
    MacroValue values;
    values.MakeArray();
    // Values are numbered from 1 in the order of the kind's parameter table. An empty value still
    // takes its slot, so the later ones keep their positions.
    std::int32_t i = 1;
    for (const FieldParameter& parameter : k.parameters) {
      MacroValue v;
      static_cast<void>(GetPropertyByName(p, parameter.property, v));  // a member not found stays empty
      automation::MacroArray::SetByIndex(values, i++, v);
    }
    StoreFieldDialogValues(k.dialog, values);
    kind = k.kind;
    break;
  }
  EnterKind(kind);
  return 1;
}

void LoadFieldParametersFromRange(const MacroValueRecord& description) {
  const MacroValueRecord* type = platform::MacroTypeOf(description.tag) == platform::kMacroArray
                                     ? platform::MacroArrayFindKey(description, kFieldKeyOfType)
                                     : nullptr;
  // A range without a type is looked up with an empty text, and the kind that comes back then
  // decides which dialog is filled.
  const FieldKind& kind = FieldKindOfTypeText(type ? ValueText(*type) : std::u16string());
  MacroValue values;
  values.MakeArray();
  std::int32_t i = 1;
  for (const FieldParameter& parameter : kind.parameters) {
    MacroValue v;
    if (platform::MacroTypeOf(description.tag) == platform::kMacroArray) {
      if (const MacroValueRecord* e = platform::MacroArrayFindKey(description, parameter.key)) {
        MacroValue view;
        view.CopyViewDeref(*e);
        MacroCopyValue(v, view);
      }
    }
    automation::MacroArray::SetByIndex(values, i++, v);
  }
  StoreFieldDialogValues(kind.dialog, values);
  EnterKind(kind.kind);
}

std::int32_t StoredFieldKind() {
  MacroValue values;
  ElementDialogValues(kFieldKindDialog, values);
  return DialogValueLong(values, 1);
}

std::int32_t GetInsertSpecificationFlag() {
  const std::int32_t kind = StoredFieldKind();
  if (kind == kPageNumberFieldKind || kind == kDocumentInfoFieldKind) return 0;
  const FieldKind* k = FindFieldKind(kind);
  MacroValue values;
  // For a kind outside the table the kind dialog's own values are read at this position.
  ElementDialogValues(k ? k->dialog : kFieldKindDialog, values);
  return DialogValueLong(values, kSpecificationIndex);
}

void BindFieldDialogChainFunctions() {
  static_cast<void>(BindLibraryFunction(u"OPENFIELDDIALOG", &OpenFieldDialog));
  static_cast<void>(BindLibraryFunction(u"GETFIELDEXECUTIONMODE", &GetFieldExecutionMode));
  static_cast<void>(BindLibraryFunction(u"SETFIELDEXECUTIONMODE", &SetFieldExecutionMode));
  static_cast<void>(BindLibraryFunction(u"GETFIELDPARAMETERONCURSOR", &GetFieldParameterOnCursor));
  static_cast<void>(BindLibraryFunction(u"GETFIELDPARAMETERFORRANGE", &GetFieldParameterForRange));
  static_cast<void>(BindLibraryFunction(u"OPENCHARACTERFIELDDIALOG", &OpenKindDialog<1>));
  static_cast<void>(BindLibraryFunction(u"OPENNUMERALFIELDDIALOG", &OpenKindDialog<2>));
  static_cast<void>(BindLibraryFunction(u"OPENDATEFIELDDIALOG", &OpenKindDialog<3>));
  static_cast<void>(BindLibraryFunction(u"OPENTIMEFIELDDIALOG", &OpenKindDialog<4>));
  static_cast<void>(BindLibraryFunction(u"OPENPAGENUMBERFIELDDIALOG", &OpenKindDialog<5>));
  static_cast<void>(BindLibraryFunction(u"GETSASIKOMIENABLE", &GetSasikomiEnable));
  static_cast<void>(BindLibraryFunction(u"SETSASIKOMIENABLE", &SetSasikomiEnable));
  static_cast<void>(BindLibraryFunction(u"GETSASIKOMIFLAG", &GetSasikomiFlag));
}

}  // namespace mavo::mavolib
