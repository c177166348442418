/*
 * Carries the editing commands' calls to the host's objects. An EditorObject value is turned into
 * a global name, the object is fetched afresh for each call and held only until that call returns,
 * and the member is then read, put or called by name. On top of this sit small helpers for cursor
 * stages, undo grouping, selection counting, recording and the answers of a designation. Two scope
 * classes change what the user sees on construction and put it back on destruction, so they must
 * live as long as the work they cover.
 */
#include "macro-library/editcommands/editor_calls.h"

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/wait_cursor.h"
#include "macro-library/commandui/status_bar.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_recorder.h"
#include "macro-library/editcommands/designation_state.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"

namespace mavo::mavolib {

using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

constexpr char16_t kRevolve[] = u"Revolve";

const char16_t* GlobalName(EditorObject object) {
  switch (object) {
    case EditorObject::kDocument: return kHostDocument;
    case EditorObject::kRanges: return u"Ranges";
    case EditorObject::kCursor: return u"Cursor";
    case EditorObject::kEdit: return u"Edit";
    case EditorObject::kWindow: return kHostWindow;
  }
  // Reached only by a value without a case above; a new enumerator needs its own case or its calls
  // go to the document.
  return kHostDocument;
}

// The caller supplies both references because the returned pointer is bare: they keep the
// application and its work place alive while the pointer is used.
IUvraObject* WorkPlace(MacroObjectRef& application, MacroObjectRef& place) {
  application.Attach(GetApplicationObject(), false);
  return GetObjectProperty(application.Get(), u"WorkPlace", place);
}

}  // namespace

// The emptiness test guards the read, so a missing argument gives the caller's default and is
// never converted.
std::int32_t ArgLongOr(automation::MacroArgList& args, std::uint32_t i, std::int32_t empty) {
  return args.IsArgEmpty(i) ? empty : args.GetArg(i)->ToLong();
}

std::u16string ArgTextOrEmpty(automation::MacroArgList& args, std::uint32_t i) {
  return args.IsArgEmpty(i) ? std::u16string() : ValueText(*args.GetArg(i));
}

// The status object turns the stage text into a value, which is then put on the cursor as an
// array. An empty text leaves the cursor untouched.
void DisableCursorStages(const std::u16string& stage) {
  if (stage.empty()) return;
  MacroObjectRef status;
  MacroValue value;
  static_cast<void>(CallMethodByName(TakeGlobalObject(kHostMavoStatus, status), u"GetDisableStage", &value,
                                     {MacroCallArg::Text(stage.c_str())}));
  EditorPut(EditorObject::kCursor, u"DisableStage", MacroCallArg::Array(&value));
}

// Undoes DisableCursorStages by putting an empty value. Pass the same text to both, since an empty
// one makes each of them do nothing.
void EnableCursorStages(const std::u16string& stage) {
  if (!stage.empty()) EditorPut(EditorObject::kCursor, u"DisableStage", MacroCallArg::Empty());
}

std::int32_t EditorLong(EditorObject object, const char16_t* member) {
  MacroObjectRef holder;
  return GetLongProperty(TakeGlobalObject(GlobalName(object), holder), member);
}

bool EditorBool(EditorObject object, const char16_t* member) {
  MacroObjectRef holder;
  return GetBoolProperty(TakeGlobalObject(GlobalName(object), holder), member);
}

void EditorPut(EditorObject object, const char16_t* member, MacroCallArg value) {
  MacroObjectRef holder;
  static_cast<void>(PutPropertyByName(TakeGlobalObject(GlobalName(object), holder), member, {value}));
}

void EditorCall(EditorObject object, const char16_t* method, MacroValueRecord* result, MacroCallArgs args) {
  MacroObjectRef holder;
  static_cast<void>(CallMethodByName(TakeGlobalObject(GlobalName(object), holder), method, result, args));
}

std::int32_t EditorCallLong(EditorObject object, const char16_t* method, MacroCallArgs args) {
  MacroValue answer;
  EditorCall(object, method, &answer, args);
  return answer.ToLong();
}

void ReleaseRanges() { EditorCall(EditorObject::kRanges, u"Release", nullptr, {MacroCallArg::Long(kReleaseDesignated)}); }

// Grouping is switched on and off by separate calls, so each on needs its off on every way out.
void GroupUndo(bool on) {
  EditorCall(EditorObject::kDocument, u"GroupUndoStorage", nullptr, {MacroCallArg::Long(on ? 1 : 0)});
}

// The cursor's own selection is not part of the Ranges count and is added here: two ranges plus a
// selecting cursor give 3, and a selecting cursor alone gives 1.
std::int32_t CountSelection() {
  const std::int32_t count = EditorLong(EditorObject::kRanges, u"Count");
  return EditorBool(EditorObject::kCursor, u"AsSelectRange") ? count + 1 : count;
}

void RecordWithLongs(std::int32_t command, std::initializer_list<std::int32_t> values) {
  // Leaves before the array is built, so callers may call this without asking first whether a
  // macro is being recorded.
  if (!IsMacroRecording()) return;
  MacroValue args;
  MakeLongArray(args, values);
  RecordMacroCommand(command, args);
}

std::int32_t WaitForAnswer() {
  MacroObjectRef application, place;
  return GetLongProperty(WorkPlace(application, place), kRevolve);
}

// Writes the same Revolve property that WaitForAnswer reads; a code such as kDesignationDone
// passes from one to the other this way.
void PutAnswer(std::int32_t answer) {
  MacroObjectRef application, place;
  static_cast<void>(PutPropertyByName(WorkPlace(application, place), kRevolve, {MacroCallArg::Long(answer)}));
}

BusyWork::BusyWork() {
  ShowBusyGuidance(1);
  cursor_ = CreateWaitCursor();
}

BusyWork::~BusyWork() {
  // The cursor may be null, and as a bare pointer it has to be released by hand.
  if (cursor_) cursor_->Release();
  // A destructor raises nothing: a status bar gone with the window shows
  // nothing either.
  Quietly([] { ShowGuidancePanel(); });
}

// With fewer than two ranges nothing is changed, and lumped_ tells the destructor to put nothing
// back. Redrawing is switched off first so that the lumping itself is not drawn.
LumpedRanges::LumpedRanges(std::int32_t count, std::int32_t lump) : lumped_(count >= 2) {
  if (!lumped_) return;
  EditorPut(EditorObject::kWindow, u"AutoRedraw", MacroCallArg::Bool(false));
  EditorPut(EditorObject::kRanges, u"Lump", MacroCallArg::Long(lump));
}

LumpedRanges::~LumpedRanges() {
  if (!lumped_) return;
  try {
    // The reverse of the constructor's order: lumping ends while redrawing is still off.
    EditorPut(EditorObject::kRanges, u"Lump", MacroCallArg::Long(0));
    // Redrawing is set to true whatever it was before the constructor ran, so an outer scope that
    // had switched it off finds it on again.
    EditorPut(EditorObject::kWindow, u"AutoRedraw", MacroCallArg::Bool(true));
  } catch (const platform::MacroRuntimeError&) {
    // The window went with the failure; nothing is left to put back.
  }
}

// Keeps an array command type as an array, so the host receives it in the form the caller gave.
MacroCallArg StoredCommandType() {
  const MacroValue& type = DesignationCommandType();
  return IsCommandTypeArray() ? MacroCallArg::Array(&type) : MacroCallArg::Long(type.ToLong());
}

std::int32_t CallPluralRange(MacroCallArgs args) { return CallGlobalLong(u"PluralRange?", args); }

void MakeLongArray(MacroValueRecord& out, std::initializer_list<std::int32_t> values) {
  // The cast is unchecked: out must really be a MacroValue, as it is in RecordWithLongs.
  MacroValue& array = static_cast<MacroValue&>(out);
  array.Reset();
  array.MakeArray();
  // Elements are numbered from 1, so the values 7 and 9 land at indexes 1 and 2. An empty list
  // leaves an array without elements.
  std::int32_t index = 1;
  for (const std::int32_t v : values) {
    MacroValue element;
    element.SetLong(v);
    automation::MacroArray::SetByIndex(array, index++, element);
  }
}

}  // namespace mavo::mavolib
