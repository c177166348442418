/*
 * Answers macro functions from the shared designation state, most of them by a plain read or write
 * of one field. Two tests ask the editor whether a command may run, one on a numbered range and
 * one on the edit object; both pass the code they get to a common helper that can show it as a
 * message and hands it back. Two further functions translate between leader codes and positions in
 * a list. The table at the end ties each macro name to its function, and must be bound before
 * macros can call them.
 */
#include "macro-library/editcommands/designation_queries.h"

#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/commandui/message_box.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_recorder.h"
#include "macro-library/editcommands/designation_state.h"
#include "macro-library/editcommands/editor_calls.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroStringRef;
using automation::MacroValue;

namespace {

constexpr std::int32_t kButtonSetOwn = 1;
constexpr std::int32_t kButtonSetRange = 2;


// The field is a template argument, so each instance is an ordinary function whose address fits
// the binding table. The unnamed argument list means that whatever a macro passes is ignored.
template <std::int32_t DesignationState::*Field>
void ReadField(MacroArgList&, MacroValue& result) {
  result.SetLong(Designation().*Field);
}

// A missing argument stores 0, so calling a setter with nothing clears the field.
template <std::int32_t DesignationState::*Field>
void WriteField(MacroArgList& args, MacroValue&) {
  Designation().*Field = ArgLongOr(args, 0);
}

void CommandTypeFunction(MacroArgList&, MacroValue& result) {
  const MacroValue& type = DesignationCommandType();
  // An array command type is handed on whole, because a single number could not carry it. Any
  // other type is answered as a number.
  if (type.Type() == platform::kMacroArray) {
    result.Reset();
    platform::MacroCopyValue(result, type);
    return;
  }
  result.SetLong(type.ToLong());
}

void TextResult(MacroValue& result, const std::u16string& text) {
  const MacroStringRef ref(text.c_str());
  result.SetString(ref);
}

void PointMessageFunction(MacroArgList&, MacroValue& result) { TextResult(result, Designation().pointMessage); }

// Messages are numbered from 1 for macros but stored from 0: index 2 reads rangeMessages[1]. Any
// other index, including the 0 that a missing argument gives, answers an empty text instead of
// reading past the two entries.
void RangeMessageFunction(MacroArgList& args, MacroValue& result) {
  const std::int32_t index = ArgLongOr(args, 0);
  TextResult(result, index == 1 || index == 2 ? Designation().rangeMessages[index - 1] : std::u16string());
}

void RecordingForPointingFunction(MacroArgList&, MacroValue& result) {
  // This is a bitwise and with 0 or 1, so only the lowest bit of the stored flag counts: recording
  // with a flag of 1 gives 1, with a flag of 2 it gives 0.
  result.SetLong((IsMacroRecording() ? 1 : 0) & Designation().recordingForPointing);
}

// True also when the Ranges collection is empty but the cursor itself acts as a selected range,
// since CountSelection adds one for that.
void ExistRangeFunction(MacroArgList&, MacroValue& result) { result.SetBool(CountSelection() != 0); }

// Missing arguments count as 0, so a macro that leaves out the third one gets the code without a
// message.
void CheckRangeFunction(MacroArgList& args, MacroValue& result) {
  result.SetLong(CheckRangeForCommand(ArgLongOr(args, 0), ArgLongOr(args, 1), ArgLongOr(args, 2)));
}

void ShortcutSelectedFunction(MacroArgList& args, MacroValue&) {
  // The emptiness test comes first so that a missing argument is never read; it stores 0. Any true
  // value is stored as exactly 1.
  Designation().shortcutSelected = !args.IsArgEmpty(0) && args.GetArg(0)->ToBool() ? 1 : 0;
}

// Takes a list position and answers a leader code; the function below goes the other way, from
// code to position.
void LeaderKindFunction(MacroArgList& args, MacroValue& result) { result.SetLong(LeaderKindFromListIndex(ArgLongOr(args, 0))); }
void LeaderLineTypeFunction(MacroArgList& args, MacroValue& result) {
  result.SetLong(ListIndexFromLeaderKind(ArgLongOr(args, 0)));
}

// The code doubles as the message's number, with 0 meaning that there is nothing to report. It is
// returned whether or not it was shown, so callers can still act on it.
std::int32_t ShowCode(std::int32_t code, std::int32_t show, std::int32_t set) {
  if (code != 0 && show != 0) static_cast<void>(ShowErrorMessage(static_cast<std::uint32_t>(code), nullptr, set, false));
  return code;
}

}  // namespace

std::int32_t CheckRangeForCommand(std::int32_t command, std::int32_t rangeNumber, std::int32_t show) {
  MacroValue range;
  // Holds the range object taken out of the value, so that it stays alive during the IsExecutable
  // call.
  MacroObjectRef held;
  // The collection's default member is its Item.
  EditorCall(EditorObject::kRanges, u"Item", &range, {MacroCallArg::Long(rangeNumber)});
  MacroValue answer;
  static_cast<void>(CallMethodByName(TakeObject(range, held), u"IsExecutable", &answer, {MacroCallArg::Long(command)}));
  return ShowCode(answer.ToLong(), show, kButtonSetRange);
}

std::int32_t CheckEditForCommand(std::int32_t command, std::int32_t show) {
  return ShowCode(EditorCallLong(EditorObject::kEdit, u"IsExecutable", {MacroCallArg::Long(command)}), show, kButtonSetOwn);
}

// The list's order differs from the codes' order: positions 2 to 4 give 100 to 102, positions 5 to
// 19 give 1 to 15, and position 20 gives 200. Position 1 and anything outside the list give 0.
std::int32_t LeaderKindFromListIndex(std::int32_t index) {
  if (index >= 2 && index <= 4) return index + 98;
  if (index >= 5 && index <= 19) return index - 4;
  if (index == 20) return 200;
  return 0;
}

// Leads back to the position for each code the function above can produce: 102 gives 4, 15 gives
// 19, 200 gives 20, and 0 gives 1. A change to one function's ranges needs the matching change in
// the other.
std::int32_t ListIndexFromLeaderKind(std::int32_t kind) {
  if (kind >= 1 && kind <= 99) return kind + 4;
  if (kind >= 100 && kind <= 199) return kind - 98;
  if (kind == 200) return 20;
  return 1;
}

void BindDesignationQueryFunctions() {
  using S = DesignationState;
  struct Binding {
    const char16_t* name;
    LibraryFunction function;
  };
  // Fields listed with a GET name alone can be read but not set by macros through this table. The
  // function pointers need no captured state, because each one reaches the designation through
  // Designation().
  const Binding bindings[] = {
      {u"GETADVANCEDRANGE", &ReadField<&S::advancedRange>},
      {u"GETINVALIDATECONTINUATION", &ReadField<&S::invalidateContinuation>},
      {u"GETDELKEYENABLED", &ReadField<&S::delKeyEnabled>},
      {u"GETRANGESTARTPOINTFLAG", &ReadField<&S::rangeStartPointFlag>},
      {u"SETRANGESTARTPOINTFLAG", &WriteField<&S::rangeStartPointFlag>},
      {u"GETBSKEYENABLED", &ReadField<&S::bsKeyEnabled>},
      {u"GETCOMMANDTYPE", &CommandTypeFunction},
      {u"GETFORCEDRANGEMODE", &ReadField<&S::forcedRangeMode>},
      {u"GETNOUNDO", &ReadField<&S::noUndo>},
      {u"GETRANGECOUNT", &ReadField<&S::rangeCount>},
      {u"GETPOINTMESSAGE", &PointMessageFunction},
      {u"GETEXECUTEPOINTFLAG", &ReadField<&S::executePointFlag>},
      {u"SETEXECUTEPOINTFLAG", &WriteField<&S::executePointFlag>},
      {u"GETOUTOFDOCUMENT", &ReadField<&S::outOfDocumentAllowed>},
      {u"GETKEISENLINEENABLED", &ReadField<&S::keisenLineEnabled>},
      {u"ISRECORDINGFORPOINTING", &RecordingForPointingFunction},
      {u"GETRANGEMESSAGE", &RangeMessageFunction},
      {u"EXISTRANGE", &ExistRangeFunction},
      {u"CHECKRANGE", &CheckRangeFunction},
      {u"GETCOMMANDSTATUS", &ReadField<&S::commandStatus>},
      {u"SETCOMMANDSTATUS", &WriteField<&S::commandStatus>},
      {u"GETCURRENTRANGENUMBER", &ReadField<&S::currentRangeNumber>},
      {u"SETSHORTCUTSELECTED", &ShortcutSelectedFunction},
      {u"CONVERTLEADERKIND", &LeaderKindFunction},
      {u"CONVERTLEADERLINETYPE", &LeaderLineTypeFunction},
  };
  for (const Binding& b : bindings) static_cast<void>(BindLibraryFunction(b.name, b.function));
}

}  // namespace mavo::mavolib
