#include "macro-library/editcommands/field_commands.h"

#include <string>
#include <vector>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/key_modes.h"
#include "macro-library/commandui/command_guidance.h"
#include "macro-library/commandui/message_box.h"
#include "macro-library/commandui/toolbox/screen_controls.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_recorder.h"
#include "macro-library/core/message_functions.h"
#include "macro-library/editcommands/designation_queries.h"
#include "macro-library/editcommands/designation_state.h"
#include "macro-library/editcommands/editor_calls.h"
#include "macro-library/editcommands/field_dialog_chain.h"
#include "macro-library/editcommands/field_kinds.h"
#include "macro-library/editcommands/insertion_frame.h"
#include "macro-library/editcommands/named_dialog_data.h"
#include "macro-library/editcommands/selection_restore.h"
#include "macro-library/editcommands/width_designation.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

constexpr std::int32_t kFieldCommandType = 3;
constexpr std::int32_t kCancelFieldCommandType = 260;
constexpr std::int32_t kSetFieldKeyMode = 536;
constexpr std::int32_t kChangeFieldKeyMode = 706;
constexpr std::int32_t kCancelFieldKeyMode = 529;
constexpr std::int32_t kErrorButtons = 2;
constexpr std::int32_t kRecordCancel = 1047;
constexpr std::int32_t kRecordSwitchMode = 1064;
constexpr std::int32_t kRecordRenew = 1085;
constexpr char16_t kRepeatMember[] = u"SetField";
constexpr std::int32_t kFieldItemIndex = 4;
constexpr char16_t kFieldWidthKind[] = u"ﾌｨｰﾙﾄﾞ";

void ShowRefusal(std::int32_t code) {
  if (code != 0) static_cast<void>(ShowErrorMessage(static_cast<std::uint32_t>(code), nullptr, kErrorButtons, false));
}

// Range i of Ranges into holder, or null.
IUvraObject* RangeItem(std::int32_t i, MacroObjectRef& holder) {
  MacroValue item;
  EditorCall(EditorObject::kRanges, u"Item", &item, {MacroCallArg::Long(i)});
  return TakeObject(item, holder);
}

// The values of one setter call, in the editor's order, with the texts they
// point at kept alive.
struct SetterCall {
  std::vector<std::u16string> texts;
  std::vector<MacroCallArg> args;
  MacroValue record;
  std::int32_t recorded = 0;
};

void AddRecorded(SetterCall& call, const MacroCallArg& arg) {
  MacroValue v;
  CallArgToValue(v, arg);
  automation::MacroArray::SetByIndex(call.record, ++call.recorded, v);
}

void BuildSetterCall(const FieldKind& kind, std::int32_t mode, SetterCall& call) {
  MacroValue values;
  ElementDialogValues(kind.dialog, values);
  const auto count = static_cast<std::int32_t>(kind.parameters.size());
  // The range's methods take the merge item last; the edit object's take it
  // where the dialog has it, right after the merge flag: handed the range's
  // order, every value after the flag would land one place off.
  const bool itemLast = kind.itemLast && (mode == kFieldSetOnRange || mode == kFieldChangeOnRange);
  std::vector<std::int32_t> order;
  for (std::int32_t i = 1; i <= count; ++i) {
    if (!(itemLast && i == kFieldItemIndex)) order.push_back(i);
  }
  if (itemLast) order.push_back(kFieldItemIndex);
  call.texts.reserve(static_cast<std::size_t>(count) + 1);
  call.texts.emplace_back(kind.keyword);
  call.args.push_back(MacroCallArg::Text(call.texts.back().c_str()));
  for (std::int32_t i : order) {
    if (kind.parameters[static_cast<std::size_t>(i - 1)].text) {
      MacroValue v;
      static_cast<void>(GetArrayElement(values, v, {MacroCallArg::Long(i)}));
      call.texts.push_back(ValueText(v));
      call.args.push_back(MacroCallArg::Text(call.texts.back().c_str()));
    } else {
      call.args.push_back(MacroCallArg::Long(DialogValueLong(values, i)));
    }
  }
  call.record.MakeArray();
  if (mode == kFieldSetOnRange || mode == kFieldChangeOnRange) AddRecorded(call, MacroCallArg::Long(mode + 1));
  const std::size_t first = 1;
  if (kind.kind == kDocumentInfoFieldKind) {
    // The item's name first, then the two positions.
    AddRecorded(call, call.args[3]);
    AddRecorded(call, call.args[1]);
    AddRecorded(call, call.args[2]);
    return;
  }
  for (std::size_t i = first; i < call.args.size(); ++i) AddRecorded(call, call.args[i]);
  if (kind.kind == kPageNumberFieldKind) {
    MacroObjectRef document, setup;
    const std::u16string decoration = GetTextProperty(
        GetObjectProperty(TakeGlobalObject(kHostDocument, document), u"PageSetup", setup), u"PageNumberDecoration");
    MacroValue v;
    TextValue(v, decoration);
    automation::MacroArray::SetByIndex(call.record, ++call.recorded, v);
  }
}

void RunFieldSetter(const FieldKind& kind, std::int32_t mode) {
  const bool onRange = mode == kFieldSetOnRange || mode == kFieldChangeOnRange;
  MacroObjectRef holder;
  IUvraObject* target = nullptr;
  if (onRange) {
    // Called directly with no range there is nothing to set the field on.
    if (EditorLong(EditorObject::kRanges, u"Count") < 1) return;
    target = RangeItem(1, holder);
  } else {
    target = TakeGlobalObject(u"Edit", holder);
  }
  if (!target) return;
  SetterCall call;
  // Recorded only when recording, but built before the call: the page
  // number's decoration is the document's at the time of the statement.
  BuildSetterCall(kind, mode, call);
  const char16_t* method = mode == kFieldSetOnRange ? kind.setMethod : kind.changeMethod;
  MacroValue ignored;  // the method's answer is not used
  static_cast<void>(CallMethodByNameV(target, method, &ignored, static_cast<std::uint32_t>(call.args.size()),
                                      call.args.data()));
  if (IsMacroRecording()) RecordMacroCommand(onRange ? kind.recordSetOrChange : kind.recordAtCaret, call.record);
}

template <std::int32_t Kind>
void SetKindField(MacroArgList& args, MacroValue&) {
  RunFieldSetter(*FindFieldKind(Kind), ArgLongOr(args, 0));
}

void ReleaseWorkPlace() {
  MacroObjectRef application, place;
  application.Attach(GetApplicationObject(), false);
  static_cast<void>(CallMethodByName(GetObjectProperty(application.Get(), u"WorkPlace", place), u"Dispel", nullptr));
}

// {3, the merge flag}: the field command's type for the executability test.
void FieldCommandType(MacroValue& type) { MakeLongArray(type, {kFieldCommandType, GetInsertSpecificationFlag()}); }

std::int32_t CursorTextFlag() { return EditorCallLong(EditorObject::kCursor, u"GetText") == 1 ? 1 : 0; }

void SetFieldOnDesignation(std::int32_t undoOpened) {
  MacroValue ignored;  // asked as the command always asks it; the answer is not used
  ReadNamedDialogData(kFieldKindDialog, ignored);
  static_cast<void>(SetKeyMode(kSetFieldKeyMode));
  MacroValue units, type;
  MakeLongArray(units, {kBlockUnit});
  FieldCommandType(type);
  const std::int32_t answer =
      CallPluralRange({MacroCallArg::Long(kBlockUnit), MacroCallArg::Reference(&units), MacroCallArg::Empty(),
                       MacroCallArg::Empty(), MacroCallArg::Long(1), MacroCallArg::Empty(),
                       MacroCallArg::Reference(&type), MacroCallArg::Empty(), MacroCallArg::Long(undoOpened)});
  if (answer == kDesignationDone) {
    std::int32_t refusal = 0;
    if (Designation().advancedRange != 0) {
      MacroObjectRef range;
      MacroValue again, code;
      FieldCommandType(again);
      static_cast<void>(CallMethodByName(RangeItem(1, range), u"IsExecutable", &code, {MacroCallArg::Reference(&again)}));
      refusal = code.ToLong();
      ShowRefusal(refusal);
    }
    if (refusal == 0) {
      ApplyFieldDialogData(kFieldSetOnRange);
      ReleaseRanges();
    }
  }
  RestoreRangesAfterCommand(1);
  static_cast<void>(SetKeyMode(kNormalKeyMode));
}

void SetFieldCommand(const std::u16string& name, std::int32_t direct) {
  MacroObjectRef window;
  IUvraObject* w = TakeGlobalObject(kHostWindow, window);
  bool neutral = false;
  bool undoOpened = false;
  try {
    GetCommandGuidance(name.c_str());
    static_cast<void>(SetStopClearHelpId(1));
    std::int32_t outcome = 0;
    if (direct == 0) {
      if (EditorLong(EditorObject::kRanges, u"Count") != 0) {
        outcome = CheckRangeForCommand(kFieldCommandType, 1, 1);
      } else if (EditorBool(EditorObject::kCursor, u"AsSelectRange")) {
        undoOpened = true;
        GroupUndo(true);
        EditorCall(EditorObject::kRanges, u"Add", nullptr, {MacroCallArg::Empty()});
        outcome = CheckRangeForCommand(kFieldCommandType, 1, 1);
      }
      if (outcome == 0) {
        FieldChain().insertSpecificationEnabled =
            EditorLong(EditorObject::kRanges, u"Count") <= 0 || CursorTextFlag() == 1 ? 1 : 0;
        FieldChain().executionMode = kFieldChainKindDialog;
        outcome = RunFieldDialogs();
      }
    }
    if (w) {
      static_cast<void>(PutPropertyByName(w, u"NeutralMode", {MacroCallArg::Long(1)}));
      neutral = true;
    }
    if (outcome == 0) {
      StoreRepeatEntry(name, kRepeatMember);
      SetFieldOnDesignation(undoOpened ? 1 : 0);
    } else {
      StoreRepeatEntry(name, nullptr);
    }
    if (undoOpened) GroupUndo(false);
    static_cast<void>(SetStopClearHelpId(0));
    RefreshStatusAfterCommand();
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    if (undoOpened) Quietly([] { GroupUndo(false); });
    Quietly([] {
      static_cast<void>(SetStopClearHelpId(0));
      RefreshStatusAfterCommand();
    });
  }
  if (w && neutral) Quietly([w] { static_cast<void>(PutPropertyByName(w, u"NeutralMode", {MacroCallArg::Long(0)})); });
}

void ChangeFieldAtCursor() {
  try {
    GroupUndo(true);
    MacroObjectRef character, field;
    if (GetObjectProperty(DocumentChild(u"CurrentCharacter", character), u"Field", field)) {
      const std::int32_t column = EditorLong(EditorObject::kCursor, u"Column");
      const std::int32_t row = EditorLong(EditorObject::kCursor, u"Row");
      const std::int32_t page = EditorLong(EditorObject::kCursor, u"Page");
      FieldChain().insertSpecificationEnabled = CursorTextFlag();
      static_cast<void>(LoadFieldParametersAtCursor());
      if (RunFieldDialogs() == 0) {
        // The dialogs may have moved the caret (a field designated): the
        // change is for the field the command started at.
        if (EditorLong(EditorObject::kCursor, u"Column") != column || EditorLong(EditorObject::kCursor, u"Row") != row ||
            EditorLong(EditorObject::kCursor, u"Page") != page) {
          EditorCall(EditorObject::kCursor, u"Jump", nullptr,
                     {MacroCallArg::Long(page), MacroCallArg::Long(row), MacroCallArg::Long(column)});
        }
        ApplyFieldDialogData(kFieldChangeAtCaret);
      }
    }
    GroupUndo(false);
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    Quietly([] { GroupUndo(false); });
    ShowLastErrorQuietly();
  }
}

void ChangeFieldCommand(const std::u16string& name) {
  try {
    GetCommandGuidance(name.c_str());
    const bool shortcut = Designation().shortcutSelected != 0;
    std::int32_t answer = kDesignationNoRange;
    bool advanced = false;
    if (!shortcut) {
      static_cast<void>(SetKeyMode(kChangeFieldKeyMode));
      MacroValue units;
      MakeLongArray(units, {kBlockUnit});
      answer = CallPluralRange({MacroCallArg::Long(kBlockUnit), MacroCallArg::Reference(&units), MacroCallArg::Empty(),
                                MacroCallArg::Empty(), MacroCallArg::Long(1)});
      advanced = Designation().advancedRange != 0;
    }
    if (answer == kDesignationDone) {
      MacroObjectRef range;
      MacroValue field;
      static_cast<void>(CallMethodByName(RangeItem(1, range), u"GetFirstField", &field));
      if (field.Type() == platform::kMacroArray) {
        CallGlobalFunction(u"GetFieldParameterForRange", nullptr, {MacroCallArg::Array(&field)});
        FieldChain().insertSpecificationEnabled = CursorTextFlag();
        if (RunFieldDialogs() == 0) ApplyFieldDialogData(kFieldChangeOnRange);
      }
    } else if (answer == kDesignationNoRange) {
      ChangeFieldAtCursor();
    }
    if (shortcut) {
      static_cast<void>(SetKeyMode(kNormalKeyMode));
    } else {
      RestoreRangesAfterCommand(1);
      if (advanced) static_cast<void>(SetKeyMode(kNormalKeyMode));
    }
    RefreshStatusAfterCommand();
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    static_cast<void>(ShowWindowLastError());
    Quietly([] {
      static_cast<void>(SetKeyMode(kNormalKeyMode));
      RefreshStatusAfterCommand();
    });
  }
}

bool CaretHasField() {
  MacroObjectRef character, field;
  return GetObjectProperty(DocumentChild(u"CurrentCharacter", character), u"Field", field) != nullptr;
}

void ChangeFieldWidthCommand(const std::u16string& name) {
  try {
    GetCommandGuidance(name.c_str());
    ReleaseRanges();
    static_cast<void>(SetStopClearHelpId(1));
    const bool shortcut = Designation().shortcutSelected != 0;
    std::int32_t answer = kDesignationDone;
    if (!shortcut) answer = AskElementPoint(u"", kPointTypeBySetting);
    // The character at the caret is asked afresh after each designation.
    if (answer == kDesignationDone) {
      while (answer != kDesignationCancelled && !CaretHasField()) answer = AskElementPoint(u"", kPointTypeWait);
    }
    if (answer == kDesignationDone) ChangeWidthCommand(kFieldWidthKind);
    if (shortcut) static_cast<void>(SetKeyMode(kNormalKeyMode));
    static_cast<void>(SetStopClearHelpId(0));
    RefreshStatusAfterCommand();
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    Quietly([] { static_cast<void>(SetStopClearHelpId(0)); });
    static_cast<void>(ShowWindowLastError());
    Quietly([] { RefreshStatusAfterCommand(); });
  }
}

void CancelFieldAtCursor() {
  try {
    EditorCall(EditorObject::kEdit, u"CancelField", nullptr);
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    ShowLastErrorQuietly();
  }
}

void CancelFieldCommand(const std::u16string& name) {
  try {
    GetCommandGuidance(name.c_str());
    static_cast<void>(SetKeyMode(kCancelFieldKeyMode));
    MacroValue units;
    MakeLongArray(units, {1, 2, 3, 4, 5});
    const std::int32_t answer = CallPluralRange(
        {MacroCallArg::Long(kBlockUnit), MacroCallArg::Reference(&units), MacroCallArg::Empty(), MacroCallArg::Empty(),
         MacroCallArg::Long(2), MacroCallArg::Empty(), MacroCallArg::Long(kCancelFieldCommandType),
         MacroCallArg::Empty(), MacroCallArg::Empty(), MacroCallArg::Empty(), MacroCallArg::Empty(),
         MacroCallArg::Bool(false)});
    const bool advanced = Designation().advancedRange != 0;
    bool cancelled = false;
    if (answer == kDesignationDone) {
      const std::int32_t refusal =
          advanced ? EditorCallLong(EditorObject::kRanges, u"IsExecutable", {MacroCallArg::Long(kCancelFieldCommandType)})
                   : 0;
      if (refusal != 0) {
        ShowRefusal(refusal);
      } else {
        // The editor lets a range go once its field is cancelled: from the
        // last down, the ranges still to do keep their numbers.
        const std::int32_t count = EditorLong(EditorObject::kRanges, u"Count");
        for (std::int32_t i = count; i >= 1; --i) {
          MacroObjectRef range;
          static_cast<void>(CallMethodByName(RangeItem(i, range), u"CancelField", nullptr));
        }
        cancelled = true;
      }
    } else if (answer == kDesignationNoRange) {
      CancelFieldAtCursor();
      cancelled = true;
    }
    RestoreRangesAfterCommand(1);
    ReleaseRanges();
    if (advanced) static_cast<void>(SetKeyMode(kNormalKeyMode));
    RefreshStatusAfterCommand();
    // A replayed macro must not cancel what the user never cancelled.
    if (cancelled) RecordWithLongs(kRecordCancel);
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    static_cast<void>(ShowWindowLastError());
    Quietly([] { RefreshStatusAfterCommand(); });
  }
}

void SwitchFieldMode(const std::u16string& name, std::int32_t updateToolBox) {
  try {
    GetCommandGuidance(name.c_str());
    const bool on = EditorBool(EditorObject::kDocument, u"FieldMode");
    EditorPut(EditorObject::kDocument, u"FieldMode", MacroCallArg::Bool(!on));
    RefreshStatusAfterCommand();
    if (updateToolBox != 0) {
      ChangeTbxScreenMode();
      ChangeTbxScreenType();
    }
    RecordWithLongs(kRecordSwitchMode, {on ? 0 : 1});
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    static_cast<void>(ShowWindowLastError());
    Quietly([] { RefreshStatusAfterCommand(); });
  }
}

void RenewFieldCommand(const std::u16string& name) {
  try {
    GetCommandGuidance(name.c_str());
    GroupUndo(true);
    EditorCall(EditorObject::kDocument, u"RenewField", nullptr);
    GroupUndo(false);
    RefreshStatusAfterCommand();
    RecordWithLongs(kRecordRenew);
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    Quietly([] { GroupUndo(false); });
    static_cast<void>(ShowWindowLastError());
    Quietly([] { RefreshStatusAfterCommand(); });
  }
}

void SetField(MacroArgList& args, MacroValue&) { SetFieldCommand(ArgTextOrEmpty(args, 0), ArgLongOr(args, 1)); }
void ChangeField(MacroArgList& args, MacroValue&) { ChangeFieldCommand(ArgTextOrEmpty(args, 0)); }
void ChangeFieldWidth(MacroArgList& args, MacroValue&) { ChangeFieldWidthCommand(ArgTextOrEmpty(args, 0)); }
void CancelField(MacroArgList& args, MacroValue&) { CancelFieldCommand(ArgTextOrEmpty(args, 0)); }
void SwitchFieldModeFunction(MacroArgList& args, MacroValue&) {
  SwitchFieldMode(ArgTextOrEmpty(args, 0), ArgLongOr(args, 1));
}
void RenewField(MacroArgList& args, MacroValue&) { RenewFieldCommand(ArgTextOrEmpty(args, 0)); }
void SetFieldSub(MacroArgList& args, MacroValue&) {
  try {
    ApplyFieldDialogData(ArgLongOr(args, 0));
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    static_cast<void>(ShowWindowLastError());
  }
}
void GetFirstField(MacroArgList&, MacroValue& result) {
  result.Reset();
  result.SetObject(nullptr, 0);
}

}  // namespace

void ApplyFieldDialogData(std::int32_t mode) {
  ReleaseWorkPlace();
  const FieldKind* kind = FindFieldKind(StoredFieldKind());
  if (kind) RunFieldSetter(*kind, mode);
}

void BindFieldCommandFunctions() {
  static_cast<void>(BindLibraryFunction(u"SETFIELD", &SetField));
  static_cast<void>(BindLibraryFunction(u"CHANGEFIELD", &ChangeField));
  static_cast<void>(BindLibraryFunction(u"CHANGEFIELDWIDTH", &ChangeFieldWidth));
  static_cast<void>(BindLibraryFunction(u"CANCELFIELD", &CancelField));
  static_cast<void>(BindLibraryFunction(u"SWITCHFIELDMODE", &SwitchFieldModeFunction));
  static_cast<void>(BindLibraryFunction(u"RENEWFIELD", &RenewField));
  static_cast<void>(BindLibraryFunction(u"SETFIELDSUB", &SetFieldSub));
  static_cast<void>(BindLibraryFunction(u"SETCHARACTERFIELD", &SetKindField<1>));
  static_cast<void>(BindLibraryFunction(u"SETNUMERALFIELD", &SetKindField<2>));
  static_cast<void>(BindLibraryFunction(u"SETDATEFIELD", &SetKindField<3>));
  static_cast<void>(BindLibraryFunction(u"SETTIMEFIELD", &SetKindField<4>));
  static_cast<void>(BindLibraryFunction(u"SETPAGENUMBERFIELD", &SetKindField<5>));
  static_cast<void>(BindLibraryFunction(u"GETFIRSTFIELD", &GetFirstField));
}

}  // namespace mavo::mavolib
