/*
 * Lets the user set an element's width by designating it in the text, then applies and records the
 * result. DesignateWidthRange makes the editor's manager for the kind, publishes it in one shared
 * state and waits; meanwhile the mouse, the width key's dialog and the by-name functions read and
 * change that state. When the wait ends, rectangleUi decides: 1 applies and records the width,
 * anything else drops it. RecordWidthCommand needs the manager still in place, unless explicit
 * width information was set, so the manager is deleted after recording.
 */
#include "macro-library/editcommands/width_designation.h"

#include <cmath>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/app_state_properties.h"
#include "macro-library/commandui/status_bar.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_neighbours.h"
#include "macro-library/core/macro_recorder.h"
#include "macro-library/core/message_functions.h"
#include "macro-library/editcommands/designation_state.h"
#include "macro-library/editcommands/editor_calls.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

constexpr std::int32_t kWidthDesignationMode = 13;
constexpr std::int32_t kWidthKeyMode = 615;
constexpr std::int32_t kWidthCommandId = 137;
// This and the next are the mode values in the recorded statement; SETRECTINFO's mode is compared
// with this one too.
constexpr std::int32_t kRelativeWidth = 101;
constexpr std::int32_t kAbsoluteWidth = 1;
constexpr char16_t kWidthGuidance[] = u"割付範囲を指定してください";
constexpr char16_t kSizeDialog[] = u"Size変更";
constexpr char16_t kFieldDialog[] = u"Field10";

// One row per element kind: the text macros name it by, its number, the editor method that makes
// its manager, and the id its statement is recorded under.
struct WidthKind {
  const char16_t* text;
  std::int32_t kind;
  const char16_t* creator;
  // What the width key calls while the designation waits.
  const char16_t* keyFunction;
  std::int32_t record;
};
constexpr WidthKind kKinds[] = {
    {u"均等割付", kWidthEvenlySpacing, u"CreateEvenlySpacingManager", u"SetEvenlySpacingWidth", 559},
    {u"ｽﾍﾟｰｽ", kWidthVariableSpace, u"CreateVariableSpaceManager", u"SetSpaceWidth", 1023},
    {u"ﾌｨｰﾙﾄﾞ", kWidthField, u"CreateFieldManager", u"SetFieldWidth", 1062},
};

// Exact comparison, so a full-width spelling of a half-width kana name is not found and gives
// null.
const WidthKind* KindOfText(const std::u16string& text) {
  for (const WidthKind& k : kKinds) {
    if (text == k.text) return &k;
  }
  return nullptr;
}

const WidthKind* KindOfNumber(std::int32_t kind) {
  for (const WidthKind& k : kKinds) {
    if (kind == k.kind) return &k;
  }
  return nullptr;
}

// The manager is held with a reference of its own, so that what
// GETRECTOBJECT hands out is never a freed object; it is let go as soon as
// the designation deletes the manager.
struct WidthState {
  platform::IUvraObject* manager = nullptr;
  std::int32_t command = 0;
  std::int32_t width = 0;
  // While this is 0, RecordWidthCommand asks the manager for the width; any other value makes it
  // use this mode and infoWidth instead.
  std::int32_t infoMode = 0;
  double infoWidth = 0.0;
  // The relative width the designation started from; relative changes are recorded as the
  // difference from it.
  double standard = 0.0;
};

WidthState& State() {
  static WidthState state;
  return state;
}

double Tenths(double value) { return std::trunc(value * 10.0) * 0.1; }

// Uses the macro runtime's own Round with no decimals, so its rule for halves applies and not that
// of the C++ library.
double RoundWhole(double value) {
  MacroValue rounded;
  CallGlobalFunction(u"Round", &rounded, {MacroCallArg::Double(value), MacroCallArg::Long(0)});
  return rounded.ToDouble();
}

// A number is any of the runtime's numeric type codes, a reference followed.
bool IsNumber(const MacroValue& value) {
  MacroValue view;
  view.CopyViewDeref(value);
  const std::uint32_t type = view.Type();
  return type >= platform::kMacroByte && type <= 9;
}

// Without a manager the value is left empty rather than raising.
void ManagerValue(const char16_t* member, MacroValue& out) {
  out.Reset();
  if (platform::IUvraObject* manager = State().manager) static_cast<void>(GetPropertyByName(manager, member, out));
}

void AssignWidthKey(std::int32_t mode, const char16_t* function) {
  CallGlobalFunction(u"SetKeyTableAssignEx", nullptr, {MacroCallArg::Long(mode), MacroCallArg::Text(function)});
}

void DispelInput() {
  MacroObjectRef application, place;
  application.Attach(GetApplicationObject(), false);
  if (IUvraObject* p = GetObjectProperty(application.Get(), u"WorkPlace", place)) {
    static_cast<void>(CallMethodByName(p, u"Dispel", nullptr));
  }
}

// Opened by the width key while a designation waits. It clears rectangleUi first, so the width is
// applied only if something sets it to 1 afterwards, for instance through SETRECTUI.
void OpenWidthDialog(const char16_t* dialog) {
  Designation().rectangleUi = 0;
  MacroValue width;
  ManagerValue(u"Width", width);
  State().width = width.ToLong();
  // Just a result of 0 puts an answer for the waiting designation here.
  if (CallGlobalLong(u"OpenDialog", {MacroCallArg::Text(dialog), MacroCallArg::Empty()}) == 0) PutAnswer(0);
}

// ---- The by-name functions ----------------------------------------------------

void ChangeRectFunction(MacroArgList& args, MacroValue&) { ChangeWidthCommand(ArgTextOrEmpty(args, 0)); }
void ChangeRectSubFunction(MacroArgList& args, MacroValue&) { DesignateWidthRange(ArgTextOrEmpty(args, 0)); }
void OpenRectSizeDialogFunction(MacroArgList& args, MacroValue&) { OpenWidthDialog(ArgTextOrEmpty(args, 0).c_str()); }
void SizeDialogFunction(MacroArgList&, MacroValue&) { OpenWidthDialog(kSizeDialog); }
void FieldDialogFunction(MacroArgList&, MacroValue&) { OpenWidthDialog(kFieldDialog); }
void SetStdRectSizeFunction(MacroArgList& args, MacroValue&) { State().standard = ArgLongOr(args, 0); }
void GetStdRectSizeFunction(MacroArgList&, MacroValue& result) { result.SetDouble(State().standard); }
void FieldMacroRecordFunction(MacroArgList& args, MacroValue&) { RecordWidthCommand(ArgLongOr(args, 0)); }

// Hands out the manager with a reference added for the caller, or the runtime's Nothing object
// when no designation holds one.
void GetRectObjectFunction(MacroArgList&, MacroValue& result) {
  platform::IUvraObject* manager = State().manager;
  result.SetObject(manager ? manager : platform::MacroNothing(), automation::kObjectAddRef);
}

void SetRectObjectFunction(MacroArgList& args, MacroValue&) {
  MacroObjectRef object;
  // The local holder lets go on return; the manager survives because SetWidthManager adds a
  // reference of its own.
  SetWidthManager(ArgumentObject(*args.GetArg(0), object));
}

void GetRectCommandFunction(MacroArgList&, MacroValue& result) { result.SetLong(State().command); }
void SetRectCommandFunction(MacroArgList& args, MacroValue&) { State().command = ArgLongOr(args, 0); }
void SetRectWidthFunction(MacroArgList& args, MacroValue&) { State().width = ArgLongOr(args, 0); }
void GetRectUiFunction(MacroArgList&, MacroValue& result) { result.SetLong(Designation().rectangleUi); }
void SetRectUiFunction(MacroArgList& args, MacroValue&) { Designation().rectangleUi = ArgLongOr(args, 0); }

// Gives an empty value while no information is set, otherwise an array of mode and width, the
// order SETRECTINFO reads them back in.
void GetRectInfoFunction(MacroArgList&, MacroValue& result) {
  const WidthState& s = State();
  result.Reset();
  if (s.infoMode == 0) return;
  result.MakeArray();
  MacroValue mode, width;
  mode.SetLong(s.infoMode);
  width.SetDouble(s.infoWidth);
  automation::MacroArray::SetByIndex(result, platform::kMacroArrayLowerBound, mode);
  automation::MacroArray::SetByIndex(result, platform::kMacroArrayLowerBound + 1, width);
}

// Clears the old information before checking the argument, so a call without an array of at least
// two elements acts as a reset. An array of 101 and 150 sets mode 101 and width 150.
void SetRectInfoFunction(MacroArgList& args, MacroValue&) {
  WidthState& s = State();
  s.infoMode = 0;
  s.infoWidth = 0.0;
  if (args.GetCount() != 1) return;
  MacroValue array;
  array.CopyViewDeref(*args.GetArg(0));
  if (array.Type() != platform::kMacroArray || platform::MacroArrayCount(array) < 2) return;
  MacroValue mode, width;
  // Elements are taken by position, so the array's own keys don't matter.
  mode.CopyViewDeref(automation::MacroArray::InOrder(array, 0));
  width.CopyViewDeref(automation::MacroArray::InOrder(array, 1));
  s.infoMode = mode.ToLong();
  s.infoWidth = width.ToDouble();
}

}  // namespace

void ChangeWidthCommand(const std::u16string& kind) {
  try {
    GroupUndo(true);
    SetGrayoutQueueIds({kWidthCommandId});
    DesignateWidthRange(kind);
    ResetGrayoutQueueIds({kWidthCommandId});
    GroupUndo(false);
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    // Each step is wrapped separately, so that a failure in ungreying the command can't keep the
    // undo group open.
    Quietly([] { ResetGrayoutQueueIds({kWidthCommandId}); });
    Quietly([] { GroupUndo(false); });
    static_cast<void>(ShowWindowLastError());
    platform::MacroClearLastError();
  }
}

void DesignateWidthRange(const std::u16string& text) {
  WidthState& s = State();
  DispelInput();
  // Information left from an earlier designation would otherwise be recorded in place of this
  // one's width.
  s.infoMode = 0;
  s.infoWidth = 0.0;
  const WidthKind* kind = KindOfText(text);
  // An unknown text ends here, with pending input dispelled and the information cleared but no
  // manager made.
  if (!kind) return;
  MacroValue made;
  EditorCall(EditorObject::kEdit, kind->creator, &made);
  MacroObjectRef manager;
  if (!TakeObject(made, manager)) {
    // The editor refused the designation here: nothing to wait for.
    SetQueryResult(1);
    return;
  }
  bool deleted = false;
  const auto deleteManager = [&] {
    // Set before the call, so that when Delete itself raises, the handler below does not call it a
    // second time.
    deleted = true;
    static_cast<void>(CallMethodByName(manager.Get(), u"Delete", nullptr));
  };
  AssignWidthKey(kWidthKeyMode, kind->keyFunction);
  try {
    s.command = kind->kind;
    MacroValue relative;
    static_cast<void>(GetPropertyByName(manager.Get(), u"RelWidth", relative));
    // Taken before the wait, since the user's dragging may change RelWidth and the difference is
    // measured from this value.
    s.standard = relative.ToDouble();
    static_cast<void>(SetTolvFunctionMode(kWidthDesignationMode));
    ShowGuidanceText(kWidthGuidance);
    // Cleared before waiting, so a 1 left from an earlier designation can't pass for a
    // confirmation.
    Designation().rectangleUi = 0;
    SetWidthManager(manager.Get());
    static_cast<void>(WaitForAnswer());
    if (Designation().rectangleUi == 1) {
      // The order matters: the width is applied, then read from the manager for recording, and
      // only then is the manager deleted.
      static_cast<void>(CallMethodByName(manager.Get(), u"Reflect", nullptr));
      if (IsMacroRecording()) RecordWidthCommand(kind->kind);
      deleteManager();
      if (kind->kind == kWidthEvenlySpacing) ReleaseRanges();
    } else {
      deleteManager();
      SetQueryResult(1);
    }
    // Drops the shared reference; the local holder keeps its own until the function returns.
    SetWidthManager(nullptr);
    static_cast<void>(SetTolvFunctionMode(kIdleFunctionMode));
    ClearGuidance();
    AssignWidthKey(1, u"");
  } catch (const platform::MacroRuntimeError&) {
    // A raise during the wait must not leave function mode 13 and a live
    // manager behind: later notices and commands would misread the mode.
    if (!deleted) Quietly(deleteManager);
    SetWidthManager(nullptr);
    Quietly([] { static_cast<void>(SetTolvFunctionMode(kIdleFunctionMode)); });
    Quietly([] { ClearGuidance(); });
    Quietly([] { AssignWidthKey(1, u""); });
    // Passed on so that ChangeWidthCommand can close the undo group and show the error; through
    // CHANGERECTSUB it reaches the calling macro.
    throw;
  }
}

// Builds the arguments width, mode and, except for fields, form. Form 2 marks a relative width
// given as a difference from the standard, form 1 a width recorded as it is.
void RecordWidthCommand(std::int32_t kind) {
  const WidthKind* k = KindOfNumber(kind);
  if (!k) return;
  const WidthState& s = State();
  const double standard = Tenths(s.standard);
  double width = 0.0;
  std::int32_t mode = kAbsoluteWidth;
  std::int32_t form = 1;
  if (s.infoMode == 0) {
    MacroValue relative, absolute;
    ManagerValue(u"RelWidth", relative);
    const bool number = IsNumber(relative);
    if (kind == kWidthField) {
      if (number) {
        width = Tenths(relative.ToDouble());
      } else {
        ManagerValue(u"AbsWidth", absolute);
        width = Tenths(absolute.ToDouble());
      }
      // Form 0 leaves the third argument out; a field's mode stays kAbsoluteWidth even if the
      // width came from RelWidth.
      form = 0;
    } else if (number) {
      // With standard 100 and RelWidth 120.5 the difference 20.5 is scaled to 205, rounded to a
      // whole number and recorded as 20.5, mode 101, form 2.
      width = RoundWhole((Tenths(relative.ToDouble()) - standard) * 10.0) * 0.1;
      mode = kRelativeWidth;
      form = 2;
    } else {
      ManagerValue(u"AbsWidth", absolute);
      width = Tenths(absolute.ToDouble());
    }
  } else {
    mode = s.infoMode;
    width = s.infoWidth;
    if (kind == kWidthField) {
      mode = kAbsoluteWidth;
      // With infoWidth 150 and standard 100 this records 50 with form 2; a standard of 0 offers
      // nothing to compare with, so 150 is recorded unchanged with form 1.
      form = 0;
    } else if (mode == kRelativeWidth && standard != 0.0) {
      width = RoundWhole((width - standard) * 10.0) * 0.1;
      form = 2;
    }
  }
  MacroValue arguments, w, m, f;
  arguments.MakeArray();
  w.SetDouble(width);
  m.SetLong(mode);
  automation::MacroArray::SetByIndex(arguments, 1, w);
  automation::MacroArray::SetByIndex(arguments, 2, m);
  if (form != 0) {
    f.SetLong(form);
    automation::MacroArray::SetByIndex(arguments, 3, f);
  }
  RecordMacroCommand(k->record, arguments);
}

platform::IUvraObject* WidthManager() { return State().manager; }

void SetWidthManager(platform::IUvraObject* manager) {
  WidthState& s = State();
  // The new reference is taken before the old one is released, so setting the same manager again
  // can't free it in between.
  if (manager) manager->AddRef();
  platform::IUvraObject* old = s.manager;
  s.manager = manager;
  // Released last, when the state already holds the new pointer, so code run by the release
  // doesn't find the old one.
  if (old) old->Release();
}

void SetWidthCommand(std::int32_t kind) { State().command = kind; }

void ResetWidthDesignationForTests() {
  // Must come before the assignment, which would overwrite the manager pointer without releasing
  // it.
  ReleaseWidthDesignationObjects();
  State() = WidthState{};
}

void ReleaseWidthDesignationObjects() { SetWidthManager(nullptr); }

void BindWidthDesignationFunctions() {
  struct Binding {
    const char16_t* name;
    LibraryFunction function;
  };
  // The keyFunction names of kKinds appear here in capitals: evenly spacing and variable space
  // share the size dialog, a field has its own.
  const Binding bindings[] = {
      {u"CHANGERECT", &ChangeRectFunction},
      {u"CHANGERECTSUB", &ChangeRectSubFunction},
      {u"OPENRECTSIZEDIALOG", &OpenRectSizeDialogFunction},
      {u"SETEVENLYSPACINGWIDTH", &SizeDialogFunction},
      {u"SETSPACEWIDTH", &SizeDialogFunction},
      {u"SETFIELDWIDTH", &FieldDialogFunction},
      {u"SETSTDRECTSIZE", &SetStdRectSizeFunction},
      {u"GETSTDRECTSIZE", &GetStdRectSizeFunction},
      {u"FIELDMACRORECORD", &FieldMacroRecordFunction},
      {u"GETRECTOBJECT", &GetRectObjectFunction},
      {u"SETRECTOBJECT", &SetRectObjectFunction},
      {u"GETRECTCOMMAND", &GetRectCommandFunction},
      {u"SETRECTCOMMAND", &SetRectCommandFunction},
      {u"SETRECTWIDTH", &SetRectWidthFunction},
      {u"GETRECTUI", &GetRectUiFunction},
      {u"SETRECTUI", &SetRectUiFunction},
      {u"GETRECTINFO", &GetRectInfoFunction},
      {u"SETRECTINFO", &SetRectInfoFunction},
  };
  for (const Binding& b : bindings) static_cast<void>(BindLibraryFunction(b.name, b.function));
}

}  // namespace mavo::mavolib
