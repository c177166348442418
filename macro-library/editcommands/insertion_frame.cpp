/*
 * Carries the steps an element command goes through: open the host dialog, read its values, ask
 * for a point, judge the editor's answer and record the statement. Values travel as macro arrays
 * indexed from 1, and the dialog's values are element 2 of what the host answers. The point answer
 * steers the flow: 0 ends it, 1 takes one point, 2 takes a point and goes on. Only an answer
 * InsertionDone accepts should reach RecordElementStatement.
 */
#include "macro-library/editcommands/insertion_frame.h"

#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/key_modes.h"
#include "macro-library/commandui/range_units.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_recorder.h"
#include "macro-library/core/message_functions.h"
#include "macro-library/editcommands/designation_state.h"
#include "macro-library/editcommands/point_designation.h"

namespace mavo::mavolib {

using automation::MacroStringRef;
using automation::MacroValue;

std::int32_t OpenElementDialog(const char16_t* dialog) {
  return CallGlobalLong(u"OpenDialog", {MacroCallArg::Text(dialog), MacroCallArg::Empty()});
}

void StoreRepeatEntry(const std::u16string& command, const char16_t* member) {
  MacroValue entry, value;
  entry.MakeArray();
  // With a null member the value stays Empty but is still stored under the command's key, so the
  // entry exists either way.
  if (member) {
    value.MakeArray();
    MacroValue name;
    TextValue(name, member);
    automation::MacroArray::SetByIndex(value, 1, name);
  }
  automation::MacroArray::SetByKey(entry, command.c_str(), value);
  StoreRepeatCommand(entry);
}

void ElementDialogValues(const char16_t* dialog, MacroValue& values) {
  MacroValue request, name, data;
  request.MakeArray();
  TextValue(name, dialog);
  automation::MacroArray::SetByIndex(request, 1, name);
  CallGlobalFunction(u"GetDialogData", &data, {MacroCallArg::Array(&request)});
  // Emptied first, so that a dialog without stored data does not leave the caller's earlier values
  // in place.
  values.Reset();
  static_cast<void>(GetArrayElement(data, values, {MacroCallArg::Long(2)}));
}

std::int32_t DialogValueLong(const MacroValue& values, std::int32_t k) {
  MacroValue v;
  // A missing element reads as 0, the same as a stored 0; a caller that must tell them apart has
  // to look up the element itself.
  return GetArrayElement(values, v, {MacroCallArg::Long(k)}) ? v.ToLong() : 0;
}

double DialogValueDouble(const MacroValue& values, std::int32_t k) {
  MacroValue v;
  return GetArrayElement(values, v, {MacroCallArg::Long(k)}) ? v.ToDouble() : 0.0;
}

std::int32_t AskElementPoint(const std::u16string& guidance, std::int32_t pointType, std::int32_t bsKeyEnabled,
                             std::int32_t commandType, std::int32_t keyMode) {
  static_cast<void>(SetKeyMode(keyMode));
  PointRequest request;
  if (!guidance.empty()) request.message = guidance;
  request.pointType = pointType;
  request.bsKeyEnabled = bsKeyEnabled;
  // The request holds only a pointer to this value, so it has to live until RunPointDesignation
  // returns.
  MacroValue type;
  type.SetLong(commandType);
  request.commandType = commandType != 0 ? &type : nullptr;
  return RunPointDesignation(request);
}

IUvraObject* DocumentChild(const char16_t* name, automation::MacroObjectRef& holder) {
  automation::MacroObjectRef document;
  return GetObjectProperty(TakeGlobalObject(kHostDocument, document), name, holder);
}

void ForgetReferPoint() {
  automation::MacroObjectRef point;
  if (IUvraObject* p = DocumentChild(u"ReferPoint", point)) static_cast<void>(CallMethodByName(p, u"Delete", nullptr));
}

std::int32_t FindElementAtCaret(const char16_t* member, std::int32_t answer, automation::MacroObjectRef& element) {
  // Only answer 1 starts the search: 0 and 2 go straight back and leave element untouched.
  if (answer != 1) return answer;
  for (;;) {
    // The character is fetched afresh after each point: the one read
    // before describes the old place.
    automation::MacroObjectRef character;
    IUvraObject* c = DocumentChild(u"CurrentCharacter", character);
    // Drops what an earlier pass or the caller left in the holder, so a cancel cannot return with
    // an old element in it.
    element.Release();
    if (c && GetObjectProperty(c, member, element)) return answer;
    answer = AskElementPoint(u"", kPointTypeWait);
    if (answer == 0) return answer;
  }
}

std::int32_t FirstChangePoint() {
  if (Designation().shortcutSelected != 0) return 1;
  return AskElementPoint(u"", kPointTypeBySetting);
}

bool InsertionDone(const MacroValue& answer) {
  MacroValue view;
  view.CopyViewDeref(answer);
  // The type decides how the answer is read, since success is true for a truth value but 0 for a
  // number. So false is a refusal, while the number 0 means the element went in and 5 is shown as
  // message code 5.
  switch (view.Type()) {
    case platform::kMacroBool:
      if (view.ToBool()) return true;
      ShowLastErrorQuietly();
      return false;
    case platform::kMacroEmpty:
      // The editor has no such member here: nothing went in.
      return false;
    default:
      if (view.ToLong() == 0) return true;
      AlertMessageForCode(static_cast<std::uint32_t>(view.ToLong()), nullptr);
      return false;
  }
}

void ShowLastErrorQuietly() {
  try {
    static_cast<void>(ShowWindowLastError());
  } catch (const platform::MacroRuntimeError&) {
    // The window went with the failure: there is nothing to show.
  }
  // Runs whether or not the display raised, so no runtime error stays behind for the next call.
  platform::MacroClearLastError();
}

void RecordElementStatement(std::int32_t command, std::initializer_list<RecordedValue> values) {
  if (!IsMacroRecording()) return;
  MacroValue arguments;
  arguments.MakeArray();
  for (const RecordedValue& v : values) {
    // A skipped value does not move the later ones: with indexes 1, 2 and 3 and a null at 2, the
    // array holds elements 1 and 3.
    if (!v.value) continue;
    MacroValue copy;
    // The array gets its own copy, because the caller's value is const and stays with the caller.
    platform::MacroCopyValue(copy, *v.value);
    automation::MacroArray::SetByIndex(arguments, v.index, copy);
  }
  RecordMacroCommand(command, arguments);
}

void LongValue(MacroValue& out, std::int32_t v) {
  out.Reset();
  out.SetLong(v);
}

void DoubleValue(MacroValue& out, double v) {
  out.Reset();
  out.SetDouble(v);
}

void TextValue(MacroValue& out, const std::u16string& v) {
  out.Reset();
  const MacroStringRef ref(v.c_str());
  out.SetString(ref);
}

}  // namespace mavo::mavolib
