/*
 * Starts, switches, shows and ends the ruled-line drawing mode. Its state lives in a drawing or a
 * modify object held by the window, with the last operation kept in KeisenState(). StartKeisenDraw
 * creates or reuses the drawing object and fills it and the caret from the stored dialog values;
 * SaveKeisenDialogDefaults writes them back, so the settings in use carry over to the next start.
 * Buttons, status controls and key guidance are redrawn from the object, so its properties have to
 * be set before those functions run. EndKeisenMode deletes the objects and clears the display.
 */
#include "macro-library/editcommands/keisen/keisen_mode.h"

#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "macro-library/appshell/activation.h"
#include "macro-library/appshell/key_modes.h"
#include "macro-library/commandui/command_run.h"
#include "macro-library/commandui/function_key_bar.h"
#include "macro-library/commandui/status_bar.h"
#include "macro-library/commandui/toolbox_control_table.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_recorder.h"
#include "macro-library/core/message_functions.h"
#include "macro-library/editcommands/keisen/keisen_access.h"
#include "macro-library/editcommands/keisen/keisen_tables.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

constexpr std::int32_t kRecordCancelMode = 22;
constexpr std::int32_t kRecordJumpRight = 391;
constexpr std::int32_t kRecordJumpLeft = 389;
// Compared with the State property of the drawing object, whereas the next constant is compared
// with the status argument of UpdateKeisenGuidance. The two scales differ: State 1 is passed on as
// status 2.
constexpr std::int32_t kStateIdle = 1;
constexpr std::int32_t kStateDrawing = 2;
// Used as the ExecMode when there is no drawing object. It differs from 1, so no delete hint is
// shown and tests for ExecMode 1 fail before the null object is read.
constexpr std::int32_t kNoDrawingObject = 100;
constexpr char16_t kDetailGuidance[] = u"KeisenDetailSet";
constexpr char16_t kDeleteHint[] = u"DEL:消去";

// An operation without a table row counts as not allowed, and so does any answer but 1 from the
// status object.
bool OperationAllowed(std::int32_t operation) {
  const KeisenOperationRow* row = FindKeisenOperation(operation);
  if (!row) return false;
  MacroObjectRef status;
  MacroValue answer;
  static_cast<void>(CallMethodByName(TakeGlobalObject(kHostMavoStatus, status), u"GetGrayoutStatus", &answer,
                                     {MacroCallArg::Text(row->name), MacroCallArg::Long(1)}));
  return answer.ToLong() == 1;
}

void RunOperationCommand(std::int32_t operation) {
  if (const KeisenOperationRow* row = FindKeisenOperation(operation)) RunCommandIfEnabled(row->name, 1);
}

void SetToolValue(std::int32_t id, std::int32_t value) { SetToolBoxControlValue(id, value, nullptr); }

// A background-coloured line replaces the display of style and colour. For operation 5 only the
// parts flagged for change are shown: both, the style with an empty colour, the colour alone, or
// blanks when neither is to change.
void LineDisplay(IUvraObject* make, std::int32_t operation) {
  const std::int32_t colour = ObjectLong(make, u"LineColor");
  if (ObjectBool(make, u"LineBackColor")) {
    SetStatusControlText(u"FUNC2_1", u"背景色");
    return;
  }
  const std::int32_t style = ObjectLong(make, u"LineStyle");
  if (operation != 5) {
    CallGlobalFunction(u"DisplayMode2", nullptr,
                       {MacroCallArg::Text(u"LINE"), MacroCallArg::Long(style), MacroCallArg::Long(colour)});
    return;
  }
  const bool colourChanged = ObjectBool(make, u"ChangeLineColor");
  if (ObjectBool(make, u"ChangeLineStyle")) {
    CallGlobalFunction(u"DisplayMode2", nullptr,
                       {MacroCallArg::Text(u"LINE"), MacroCallArg::Long(style),
                        colourChanged ? MacroCallArg::Long(colour) : MacroCallArg::Empty()});
  } else if (colourChanged) {
    CallGlobalFunction(u"DisplayMode2", nullptr,
                       {MacroCallArg::Text(u"FUNC2_COL"), MacroCallArg::Text(u"色"), MacroCallArg::Long(colour)});
  } else {
    SetStatusControlText(u"FUNC2_1", u"    ");
  }
}

std::u16string ShapeMarker(IUvraObject* make, std::int32_t operation) {
  switch (operation) {
    case 1: return ObjectBool(make, u"RoundCorner") ? u"面取" : u"";
    case 3: return ObjectBool(make, u"BraceType") ? u"｛ " : u"";
    case 4: {
      const bool start = ObjectBool(make, u"StartArrow");
      const bool end = ObjectBool(make, u"EndArrow");
      if (start && end) return u"←→";
      if (start) return u"←─";
      if (end) return u"─→";
      return u"";
    }
    // The marker needs both flags: a change that turns round corners off shows nothing.
    case 5:
      return ObjectBool(make, u"ChangeRoundCorner") && ObjectBool(make, u"RoundCorner") ? u"面取" : u"";
    default: return u"";
  }
}

// ---- Library functions ----------------------------------------------------------

void KeisenDrawFunction(MacroArgList& args, MacroValue&) {
  const std::int32_t operation = ArgLongOr(args, 0);
  RunKeisenGuarded([&] { StartKeisenDraw(operation); }, [] {});
}

void SwitchKeisenModeFunction(MacroArgList&, MacroValue&) { SwitchKeisenMode(); }

void KeisenEndFunction(MacroArgList&, MacroValue&) { CancelKeisenMode(); }

void KeisenStatusChangedFunction(MacroArgList& args, MacroValue&) {
  UpdateKeisenGuidance(ArgLongOr(args, 0), ArgLongOr(args, 1));
}

void JumpRightKeisenFunction(MacroArgList&, MacroValue&) {
  EditorCall(EditorObject::kCursor, u"RightKeisen", nullptr, {MacroCallArg::Long(1)});
  RecordKeisenStatement(kRecordJumpRight, {{1, 0}});
}

void JumpLeftKeisenFunction(MacroArgList&, MacroValue&) {
  EditorCall(EditorObject::kCursor, u"LeftKeisen", nullptr, {MacroCallArg::Long(1)});
  RecordKeisenStatement(kRecordJumpLeft, {{1, 0}});
}

}  // namespace

// Also switches the operation: a drawing object already there is kept, given the new Operation and
// refilled from the stored settings.
void StartKeisenDraw(std::int32_t operation) {
  const KeisenOperationRow* row = FindKeisenOperation(operation);
  if (!row) return;
  if (KeisenModifyExists()) DeleteWindowKeisenObject(kKeisenModifyObject);
  MacroObjectRef make;
  {
    // The hold ends with this block, before the tool buttons are redrawn; make is declared outside
    // it because the rest of the function still uses the object.
    KeisenStatusHold hold;
    if (KeisenMakeExists()) {
      WindowKeisenObject(kKeisenMakeObject, make);
    } else {
      MacroValue made;
      EditorCall(EditorObject::kEdit, u"CreateKeisenMake", &made, {MacroCallArg::Long(operation)});
      TakeObject(made, make);
      AssignWindowKeisenObject(kKeisenMakeObject, make.Get());
      SetToolValue(kKeisenModeToolId, 1);
    }
  }
  IUvraObject* m = make.Get();
  PutObjectLong(m, u"Operation", operation);
  // Reads Operation back through the window's object, so it has to follow both the assignment to
  // the window and the put above.
  UpdateKeisenToolButtons();
  KeisenState().lastOperation = operation;
  static_cast<void>(SetKeyMode(row->keyMode));

  const KeisenDialogData details(kKeisenMakeDialog);
  const KeisenDialogData change(kKeisenChangeDialog);
  PutStoredLong(m, u"LineStyle", details, kDialogValues, 1);
  PutStoredLong(m, u"LineColor", details, kDialogValues, 2);
  // Operations 3 and 4 start without a background colour whatever is stored, and the save below
  // then writes that false to the stored values.
  if (operation == 3 || operation == 4) {
    PutObjectBool(m, u"LineBackColor", false);
  } else {
    PutStoredBool(m, u"LineBackColor", details, kDialogValues, 3);
  }
  PutStoredBool(m, u"RoundCorner", details, kDialogExtra, 1);
  PutStoredLong(m, u"BraceType", details, kDialogExtra, 2);
  PutStoredBool(m, u"StartArrow", details, kDialogExtra, 3);
  PutStoredBool(m, u"EndArrow", details, kDialogExtra, 4);
  // A start puts ExecMode to 1 whatever the dialog stored, so a 2 chosen there lasts only until
  // the next start.
  PutObjectLong(m, u"ExecMode", 1);
  PutStoredLong(m, u"ChangeRange", change, kDialogExtra, 5);

  MacroObjectRef cursor;
  IUvraObject* c = TakeGlobalObject(u"Cursor", cursor);
  PutStoredLong(c, u"KeisenLinePosition", details, kDialogValues, 4);
  PutStoredLong(c, u"KeisenColumnPosition", details, kDialogValues, 5);
  // Parameter 1 is 2 for column position 1 and 1 for any other, as in KeisenDetailSet; line
  // position 3 with column position 1 gives 2 and 3.
  RecordKeisenStatement(row->recordId,
                        {{1, details.Long(kDialogValues, 5) == 1 ? 2 : 1}, {2, details.Long(kDialogValues, 4)}});
  SaveKeisenDialogDefaults(1);
  ShowKeisenMakeStatus(operation);
}

// With either object present the mode is cancelled; otherwise the last operation is resumed, or
// operation 1 when that one is not allowed. The start goes through the named command, not straight
// to StartKeisenDraw, so it happens only if the command is enabled.
void SwitchKeisenMode() {
  const bool make = KeisenMakeExists();
  const bool modify = KeisenModifyExists();
  if (make || modify) {
    CancelKeisenMode();
    return;
  }
  KeisenCommandState& s = KeisenState();
  std::int32_t operation = EffectiveKeisenOperation(s.lastOperation);
  if (!OperationAllowed(operation)) {
    operation = 1;
    s.lastOperation = 1;
  }
  RunOperationCommand(operation);
}

void CancelKeisenMode() {
  CancelDocumentMode();
  if (IsMacroRecording()) RecordMacroCommand(kRecordCancelMode, MacroValue::SharedEmpty());
}

// Each object is deleted through the window's reference before that reference is cleared, because
// afterwards it could not be reached this way. The references are cleared even when the editor
// reports no object, so no old one lingers.
void EndKeisenMode() {
  EditorPut(EditorObject::kCursor, u"xovV6Mode", MacroCallArg::Long(0));
  MacroObjectRef window, document, edit;
  GetObjectProperty(TakeGlobalObject(kHostWindow, window), u"Document", document);
  IUvraObject* e = GetObjectProperty(document.Get(), u"Edit", edit);
  if (GetBoolProperty(e, u"KeisenMakeExist")) {
    MacroObjectRef make;
    static_cast<void>(CallMethodByName(WindowKeisenObject(kKeisenMakeObject, make), u"Delete", nullptr));
  }
  AssignWindowKeisenObject(kKeisenMakeObject, nullptr);
  if (GetBoolProperty(e, u"KeisenModifyExist")) {
    MacroObjectRef modify;
    static_cast<void>(CallMethodByName(WindowKeisenObject(kKeisenModifyObject, modify), u"Delete", nullptr));
  }
  AssignWindowKeisenObject(kKeisenModifyObject, nullptr);
  SetToolValue(kKeisenModeToolId, 0);
  for (const KeisenOperationRow& row : kKeisenOperations) SetToolValue(row.toolId, 0);
  for (const std::int32_t id : kKeisenModifyToolIds) SetToolValue(id, 0);
  HideKeisenStatusControls();
}

void NextKeisenOperation() {
  // The drawing object is read only where there is one.
  if (!KeisenMakeExists()) return;
  MacroObjectRef make;
  std::int32_t operation = ObjectLong(WindowKeisenObject(kKeisenMakeObject, make), u"Operation");
  // One round of the five; none allowed ends with the beep.
  for (std::size_t step = 0; step < kKeisenOperations.size(); ++step) {
    operation = operation >= 5 || operation < 1 ? 1 : operation + 1;
    if (OperationAllowed(operation)) {
      RunOperationCommand(operation);
      return;
    }
  }
  BeepDefault();
}

// Clears the operation and modify buttons first, so that none stays set from an earlier operation.
// The mode button is left as it is unless a drawing object exists; EndKeisenMode is what clears
// it.
void UpdateKeisenToolButtons() {
  for (const KeisenOperationRow& row : kKeisenOperations) SetToolValue(row.toolId, 0);
  for (const std::int32_t id : kKeisenModifyToolIds) SetToolValue(id, 0);
  if (KeisenMakeExists()) {
    MacroObjectRef make;
    SetToolValue(kKeisenModeToolId, 1);
    if (const KeisenOperationRow* row =
            FindKeisenOperation(ObjectLong(WindowKeisenObject(kKeisenMakeObject, make), u"Operation"))) {
      SetToolValue(row->toolId, 1);
    }
    return;
  }
  if (!KeisenModifyExists()) return;
  MacroObjectRef modify;
  IUvraObject* m = WindowKeisenObject(kKeisenModifyObject, modify);
  const std::int32_t operation = ObjectLong(m, u"Operation");
  const std::int32_t exec = ObjectLong(m, u"ExecMode");
  // Keeps the index below within 0 to 3, two buttons per operation: operation 2 with ExecMode 1
  // gives (2 - 1) * 2 + 1 - 1 = 2.
  if ((operation != 1 && operation != 2) || (exec != 1 && exec != 2)) return;
  SetToolValue(kKeisenModifyToolIds[static_cast<std::size_t>((operation - 1) * 2 + exec - 1)], 1);
}

void ShowKeisenMakeStatus(std::int32_t operation) {
  // Removes items of the previous operation that the new one does not set. It also empties the
  // guidance text, so that text has to be stored after this call.
  HideKeisenStatusControls();
  if (!KeisenMakeExists()) return;
  MacroObjectRef make;
  IUvraObject* m = WindowKeisenObject(kKeisenMakeObject, make);
  SetKeisenStatusText(1, operation);
  const std::int32_t exec = ObjectLong(m, u"ExecMode");
  if (exec == 1) SetKeisenStatusText(2, operation == 5 ? 3 : 1);
  if (exec == 2) SetKeisenStatusText(2, 2);
  SetKeisenStatusText(3, EditorLong(EditorObject::kCursor, u"KeisenLinePosition"));
  SetKeisenStatusText(4, EditorLong(EditorObject::kCursor, u"KeisenColumnPosition"));
  if (operation == 5) SetKeisenStatusText(5, ObjectLong(m, u"ChangeRange"));
  StoreGuidanceText(kDetailGuidance);
  LineDisplay(m, operation);
  const std::u16string marker = ShapeMarker(m, operation);
  if (!marker.empty()) SetStatusControlText(u"FUNC2_2", marker);
  UpdateKeisenGuidance(ObjectLong(m, u"State") == kStateIdle ? 2 : 1, operation);
}

void HideKeisenStatusControls() {
  StoreGuidanceText(u"");
  for (const char16_t* name : kKeisenHiddenControls) static_cast<void>(HideStatusBarControlChecked(name));
}

void UpdateKeisenGuidance(std::int32_t status, std::int32_t operation) {
  // Operations 8 and 9 are handled whatever the status. For the others, a status outside 0 to 2
  // leaves guidance and caption as they are.
  if (operation == 8) {
    SetKeisenKeyGuidance(1, 8);
    HideFunctionKeyBar();
    return;
  }
  if (operation == 9) {
    HideFunctionKeyBar();
    return;
  }
  if (status == 1) {
    SetKeisenKeyGuidance(1, operation);
    SetKeisenF9Caption(0);
  } else if (status == 0 || status == kStateDrawing) {
    SetKeisenKeyGuidance(0, operation);
    SetKeisenF9Caption(1);
  }
}

void SetKeisenKeyGuidance(std::int32_t inProgress, std::int32_t operation) {
  MacroObjectRef make;
  IUvraObject* m = KeisenMakeExists() ? WindowKeisenObject(kKeisenMakeObject, make) : nullptr;
  const std::int32_t exec = m ? ObjectLong(m, u"ExecMode") : kNoDrawingObject;
  const std::u16string deleteHint = exec == 1 ? kDeleteHint : u"";
  // For operation 4 the CTRL hint follows the start arrow while nothing is in progress and the end
  // arrow during drawing, and it goes once that arrow is on.
  if (inProgress != 1) {
    if (operation != 4) return SetRightStatusText(u" ");
    // The arrows are read only where there is a drawing object.
    if (m) SetRightStatusText(ObjectBool(m, u"StartArrow") ? u"" : u"CTRL:矢印");
    return;
  }
  switch (operation) {
    case 1: {
      // With ExecMode 1 and RoundCorner off the text comes to "CTRL:面取 TAB:中罫 DEL:消去"; with
      // RoundCorner on the first part goes, and any other ExecMode leaves just the TAB part.
      std::u16string text = u" TAB:中罫 " + deleteHint;
      if (exec == 1 && !ObjectBool(m, u"RoundCorner")) text = u"CTRL:面取" + text;
      return SetRightStatusText(text);
    }
    case 2:
    case 5: return SetRightStatusText(deleteHint);
    case 3: return SetRightStatusText(u"TAB:ﾌﾞﾚｽ " + deleteHint);
    case 4:
      if (!m) return;
      return SetRightStatusText((ObjectBool(m, u"EndArrow") ? u"" : u"CTRL:矢印") + std::u16string(u" ") + deleteHint);
    case 8: return SetRightStatusText(u"ESC:中止 ");
    default: return;
  }
}

void SetKeisenF9Caption(std::int32_t flag) { SetKeisenFunctionKeyCaption(9, flag != 0 ? u"列位置" : u""); }

// Mode 1 saves the drawing object's settings as well as the caret positions; any other mode saves
// the positions alone. ExecMode is not among them, and StartKeisenDraw does not read it from
// storage either.
void SaveKeisenDialogDefaults(std::int32_t mode) {
  KeisenDialogData details(kKeisenMakeDialog);
  details.SetLong(kDialogValues, 4, EditorLong(EditorObject::kCursor, u"KeisenLinePosition"));
  details.SetLong(kDialogValues, 5, EditorLong(EditorObject::kCursor, u"KeisenColumnPosition"));
  // The object's settings are read only where there is one.
  if (mode == 1 && KeisenMakeExists()) {
    MacroObjectRef make;
    IUvraObject* m = WindowKeisenObject(kKeisenMakeObject, make);
    // The list and element numbers must match those StartKeisenDraw and ApplyKeisenMakeDialog
    // read, or one setting would come back as another.
    const auto copy = [&](std::int32_t list, std::int32_t element, const char16_t* member) {
      MacroValue value;
      static_cast<void>(GetPropertyByName(m, member, value));
      details.Set(list, element, value);
    };
    copy(kDialogValues, 1, u"LineStyle");
    copy(kDialogValues, 2, u"LineColor");
    copy(kDialogValues, 3, u"LineBackColor");
    copy(kDialogExtra, 1, u"RoundCorner");
    copy(kDialogExtra, 2, u"BraceType");
    copy(kDialogExtra, 3, u"StartArrow");
    copy(kDialogExtra, 4, u"EndArrow");
    // ChangeRange belongs to the other dialog's values, so those are opened, changed in this one
    // element and stored separately.
    KeisenDialogData change(kKeisenChangeDialog);
    MacroValue range;
    static_cast<void>(GetPropertyByName(m, u"ChangeRange", range));
    change.Set(kDialogExtra, 5, range);
    change.Store();
  }
  details.Store();

}

void BindKeisenModeFunctions() {
  static_cast<void>(BindLibraryFunction(u"KEISENDRAW", &KeisenDrawFunction));
  static_cast<void>(BindLibraryFunction(u"SWITCHKEISENMODE", &SwitchKeisenModeFunction));
  static_cast<void>(BindLibraryFunction(u"XOVTLKEISENEND", &KeisenEndFunction));
  static_cast<void>(BindLibraryFunction(u"KEISENSTATUSCHANGED", &KeisenStatusChangedFunction));
  static_cast<void>(BindLibraryFunction(u"JUMPRIGHTKEISEN", &JumpRightKeisenFunction));
  static_cast<void>(BindLibraryFunction(u"JUMPLEFTKEISEN", &JumpLeftKeisenFunction));
}

}  // namespace mavo::mavolib
