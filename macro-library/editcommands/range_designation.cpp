/*
 * Runs range designation from the by-name call to its answer. RunPluralRangeDesignation fills the
 * shared DesignationState, puts the editor into range mode and repeats RunOneRangeDesignation
 * while the answer is kDesignationContinued. Each round goes through a start prompt and an end
 * prompt, which wait for an answer; the notice and key functions put that answer, and only while
 * the function mode is the matching one. The prompts, checks and unit rules read the options and
 * the range count from the shared state, so they rely on the setup having run first.
 */
#include "macro-library/editcommands/range_designation.h"

#include <algorithm>
#include <array>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/app_state_properties.h"
#include "macro-library/appshell/operation_count.h"
#include "macro-library/commandui/command_guidance.h"
#include "macro-library/commandui/command_run.h"
#include "macro-library/commandui/message_box.h"
#include "macro-library/commandui/range_units.h"
#include "macro-library/commandui/status_bar.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_neighbours.h"
#include "macro-library/core/macro_recorder.h"
#include "macro-library/core/message_functions.h"
#include "macro-library/editcommands/designation_state.h"
#include "macro-library/editcommands/editor_calls.h"
#include "macro-library/editcommands/function_modes.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroStringRef;
using automation::MacroValue;

namespace {

constexpr std::int32_t kWidthDesignationMode = 13;
constexpr std::int32_t kChartFunctionMode = 11;
constexpr std::int32_t kStartPointId = 203;
constexpr std::int32_t kEndPointId = 204;
constexpr std::int32_t kRecordRangeUnit = 1699;
constexpr std::int32_t kRecordStartPoint = 1137;
constexpr std::int32_t kRecordEndPoint = 1135;
constexpr std::int32_t kRecordCancel = 22;
constexpr std::int32_t kRecordChangeUnit = 1133;
// Given to the Add of the current selection in place of an empty argument when the command type is
// the single number kKeepEndCommand.
constexpr std::int32_t kAddKeepingEnd = 11;
constexpr std::int32_t kKeepEndCommand = 263;
constexpr std::int32_t kAddPending = 2;
// Values of the editor's RangeState as the loops read them: 1 while a start point is still to be
// set, 2 while the end point is awaited. PromptRangeStart also tests for 0.
constexpr std::int32_t kStartPending = 1;
constexpr std::int32_t kEndPending = 2;
constexpr std::int32_t kAnswerRetry = 2;
constexpr std::int32_t kButtonSetRetry = 1;
constexpr std::int32_t kPositionedCommand = 3;
constexpr char16_t kDelGuidance[] = u"DEL:解除";

struct UnitName {
  std::int32_t unit;
  const char16_t* name;
};
// Names are compared exactly, so the page entry matches only in its half-width spelling; a
// full-width one falls to unit 1 like any unknown name.
constexpr std::array<UnitName, 8> kUnitNames{{{1, u"文字"},
                                              {2, u"行"},
                                              {3, u"段落"},
                                              {4, u"ﾍﾟｰｼﾞ"},
                                              {5, u"ﾌﾞﾛｯｸ"},
                                              {6, u"単語"},
                                              {10, u"罫線行"},
                                              {11, u"罫線段落"}}};

// RunOneRangeDesignation hands an answer in this range back unchanged, from either prompt, which
// also ends the loop over the ranges.
bool IsKeyAnswer(std::int32_t a) { return a >= kDesignationFirstKey && a <= kDesignationLastKey; }
// Keys from 306 up finish the range as kDesignationDone does. A lower key leaves PromptRangeEnd
// before any Add, so it yields no range.
bool IsCompletingKey(std::int32_t a) { return a >= 306 && a <= kDesignationLastKey; }

// Null and an empty list are different requests: null puts an empty value, which is how a finished
// designation clears the property, while an empty list puts an array without elements.
void PutEnabledUnits(const std::vector<std::int32_t>* units) {
  if (!units) {
    EditorPut(EditorObject::kDocument, u"EnableUnitRange", MacroCallArg::Empty());
    return;
  }
  MacroValue array;
  array.MakeArray();
  std::int32_t index = platform::kMacroArrayLowerBound;
  for (const std::int32_t u : *units) {
    MacroValue element;
    element.SetLong(u);
    automation::MacroArray::SetByIndex(array, index++, element);
  }
  EditorPut(EditorObject::kDocument, u"EnableUnitRange", MacroCallArg::Array(&array));
}

// Way out when a runtime error breaks the designation. Unlike the normal end it turns the range
// mode off in the chart function mode too. The cursor stages are left to the caller, which holds
// the stage name. Each step has a Quietly of its own, so none shares its error handling with the
// next.
void PutBackAfterRangeRaise() {
  Quietly([] { static_cast<void>(SetTolvFunctionMode(kIdleFunctionMode)); });
  Quietly([] { EditorPut(EditorObject::kDocument, u"RangeMode", MacroCallArg::Long(0)); });
  Quietly([] { PutEnabledUnits(nullptr); });
  Quietly([] { EndOperation(); });
  Quietly([] { ResetGrayoutQueueIds({kStartPointId, kEndPointId}); });
  Quietly([] { SetWindowModal(false); });
}

// Steps the editor back once and reads the state it landed in, so the caller learns whether a
// start or an end point is now awaited.
std::int32_t BackRangeState() {
  EditorCall(EditorObject::kDocument, u"BackRange", nullptr, {MacroCallArg::Empty()});
  return EditorLong(EditorObject::kDocument, u"RangeState");
}

bool OutsideDocumentRefused() {
  return Designation().outOfDocumentAllowed == 0 && EditorBool(EditorObject::kCursor, u"OutOfDocument");
}

// ---- The by-name functions ----------------------------------------------------

void PluralRangeFunction(MacroArgList& args, MacroValue& result) {
  PluralRangeRequest request;
  request.unit = ArgLongOr(args, 0, 1);
  if (!args.IsArgEmpty(1)) {
    const platform::MacroValueRecord& units = Dereferenced(*args.GetArg(1));
    // The defaults 1 to 6 are dropped as soon as the argument is given. If it is not an array the
    // list stays empty, and RunPluralRangeDesignation then settles on unit 1.
    request.allowedUnits.clear();
    if (platform::MacroTypeOf(units.tag) == platform::kMacroArray) {
      platform::MacroArrayVisit(units, [&](std::int32_t, std::u16string_view key, const platform::MacroValueRecord& e) {
        // Only elements without a text key count as units; keyed ones are passed over.
        if (key.empty()) request.allowedUnits.push_back(static_cast<const MacroValue&>(e).ToLong());
      });
    }
  }
  request.startType = ArgLongOr(args, 2, 0);
  request.releaseFirst = ArgLongOr(args, 3, 0);
  request.invalidateContinuation = ArgLongOr(args, 4, 0);
  request.delKeyEnabled = ArgLongOr(args, 5, 0);
  // Points into the caller's argument without copying; RunPluralRangeDesignation copies the value
  // into the shared state before it starts to wait.
  request.commandType = args.IsArgEmpty(6) ? nullptr : &Dereferenced(*args.GetArg(6));
  request.forcedRangeMode = ArgLongOr(args, 7, 0);
  request.noUndo = ArgLongOr(args, 8, 0);
  request.disableStage = ArgTextOrEmpty(args, 9);
  request.outOfDocumentAllowed = ArgLongOr(args, 10, 1);
  request.keisenLineEnabled = ArgLongOr(args, 11, 1);
  std::u16string start = u"始点を指定してください", end = u"終点を指定してください";
  if (!args.IsArgEmpty(12)) {
    const platform::MacroValueRecord& texts = Dereferenced(*args.GetArg(12));
    if (platform::MacroTypeOf(texts.tag) == platform::kMacroArray) {
      // The start text is the element at the array's own lower bound and the end text the one
      // after it. A missing element gives an empty text, whereas an argument that is no array
      // keeps both default texts.
      const std::int32_t base = platform::MacroArrayLowerBound(texts);
      const platform::MacroValueRecord* first = platform::MacroArrayFindIndex(texts, base);
      const platform::MacroValueRecord* second = platform::MacroArrayFindIndex(texts, base + 1);
      start = first ? ValueText(*first) : u"";
      end = second ? ValueText(*second) : u"";
    }
  }
  SetRangeMessages(start, end);
  result.SetLong(RunPluralRangeDesignation(request));
}

void OneRangeFunction(MacroArgList&, MacroValue& result) { result.SetLong(RunOneRangeDesignation()); }
void RangeStartFunction(MacroArgList&, MacroValue& result) { result.SetLong(PromptRangeStart()); }
void RangeEndFunction(MacroArgList&, MacroValue& result) { result.SetLong(PromptRangeEnd()); }

void CheckRangeErrorFunction(MacroArgList& args, MacroValue& result) {
  MacroObjectRef range;
  result.SetLong(CheckRangeExecutable(ArgumentObject(*args.GetArg(0), range)));
}

void NoticeRangeFunction(MacroArgList& args, MacroValue&) { NoticeRangeStatus(ArgLongOr(args, 0, 0)); }
void NoticeRectFunction(MacroArgList& args, MacroValue&) { NoticeRectStatus(ArgLongOr(args, 0, 0)); }
void PressForRangeFunction(MacroArgList& args, MacroValue&) { PressKeyForRange(ArgLongOr(args, 0, 0)); }

// The answer is a template parameter because these by-name functions take no argument: each bound
// key gets an instance of its own.
template <std::int32_t Answer>
void PressKeyFunction(MacroArgList&, MacroValue&) {
  PressKeyForRange(Answer);
}

void NextUnitFunction(MacroArgList&, MacroValue& result) { result.SetLong(NextAllowedRangeUnit()); }

void ChangeUnitFunction(MacroArgList& args, MacroValue& result) {
  // Tested here as well as in ChangeRangeUnit, so that outside range designation the argument is
  // not even read.
  if (GetTolvFunctionMode() != kRangeDesignationMode) {
    result.SetLong(0);
    return;
  }
  const platform::MacroValueRecord* unit = &Dereferenced(*args.GetArg(0));
  const bool named = platform::MacroTypeOf(unit->tag) == platform::kMacroString;
  result.SetLong(ChangeRangeUnit(named ? RangeUnitOfName(ValueText(*unit)) : static_cast<const MacroValue*>(unit)->ToLong()));
}

void PositionRecordFunction(MacroArgList&, MacroValue&) { RecordPositionedCommand(); }

}  // namespace

void SetRangeMessages(const std::u16string& start, const std::u16string& end) {
  Designation().rangeMessages[0] = start;
  Designation().rangeMessages[1] = end;
}

// Sets up the shared state, takes ranges that already exist if it may, and otherwise asks for
// range after range. An undo group opened here is still open on return, which undoGroupOpen
// records.
std::int32_t RunPluralRangeDesignation(const PluralRangeRequest& request) {
  DesignationState& s = Designation();
  std::int32_t unit = request.unit;
  s.allowedUnits = request.allowedUnits;
  s.rangeUnit = unit;
  static_cast<void>(SetRangeUnit(unit));
  PutEnabledUnits(&s.allowedUnits);
  // A unit outside the allowed list gives way to the first allowed one: unit 1 with the list {2,
  // 3} becomes 2. With an empty list it becomes 1.
  if (std::find(s.allowedUnits.begin(), s.allowedUnits.end(), unit) == s.allowedUnits.end()) {
    unit = s.allowedUnits.empty() ? 1 : s.allowedUnits.front();
    s.rangeUnit = unit;
    static_cast<void>(SetRangeUnit(unit));
  }
  // Makes the next RunOneRangeDesignation record the unit once, if a macro is being recorded.
  s.recordUnitPending = 1;
  s.invalidateContinuation = request.invalidateContinuation;
  s.delKeyEnabled = request.delKeyEnabled;
  MacroValue& type = DesignationCommandType();
  type.Reset();
  if (request.commandType && request.commandType->tag != platform::kTagEmpty) {
    platform::MacroCopyValue(type, *request.commandType);
  } else {
    type.SetLong(0);
  }
  s.forcedRangeMode = request.forcedRangeMode;
  s.noUndo = request.noUndo;
  s.outOfDocumentAllowed = request.outOfDocumentAllowed;
  s.keisenLineEnabled = request.keisenLineEnabled;
  // 1 waits for the user to set the start point, 2 starts the first range at once from where the
  // cursor is, and any other value follows the user's RangeStartType setting.
  if (request.startType == 1) {
    s.rangeStartPointFlag = 1;
  } else if (request.startType == 2) {
    s.rangeStartPointFlag = 0;
  } else {
    s.rangeStartPointFlag = GetGeneralOperationSetting(u"RangeStartType") == 1 ? 1 : 0;
  }
  if (s.noUndo == 0) {
    GroupUndo(true);
    s.undoGroupOpen = 1;
  }
  s.selectionAdded = 0;
  // Either the existing ranges are dropped, or a current selection becomes a range by itself and
  // can make the prompts below unnecessary.
  if (request.releaseFirst != 0) {
    ReleaseRanges();
  } else if (EditorBool(EditorObject::kCursor, u"AsSelectRange")) {
    s.selectionAdded = 1;
    // The array test has to come first, since only a single command type can be compared as a
    // number.
    const bool keepEnd = !IsCommandTypeArray() && type.ToLong() == kKeepEndCommand;
    EditorCall(EditorObject::kRanges, u"Add", nullptr,
               {keepEnd ? MacroCallArg::Long(kAddKeepingEnd) : MacroCallArg::Empty()});
  }
  EditorPut(EditorObject::kDocument, u"UnitRange", MacroCallArg::Long(unit));
  // Ranges exist already, so the command can run on them without asking: the type and the enabled
  // units are cleared and the answer is done. A nonzero forcedRangeMode goes on to the prompts all
  // the same.
  if (EditorLong(EditorObject::kRanges, u"Count") != 0) {
    s.advancedRange = 1;
    if (s.forcedRangeMode == 0) {
      type.Reset();
      type.SetLong(0);
      PutEnabledUnits(nullptr);
      return kDesignationDone;
    }
  }
  ShowRangeUnit(unit);
  s.advancedRange = 0;
  std::int32_t answer = kDesignationCancelled;
  BeginOperation();
  try {
    // Inside the try, so that an error in any later step still reaches the handler that enables
    // the stages again.
    DisableCursorStages(request.disableStage);
    static_cast<void>(SetTolvFunctionMode(kRangeDesignationMode));
    EditorPut(EditorObject::kDocument, u"RangeMode", MacroCallArg::Long(1));
    // The editor starts its range mode in a unit of its own: the
    // designation's unit is put again.
    EditorPut(EditorObject::kDocument, u"UnitRange", MacroCallArg::Long(unit));
    // Read before the loop because RunOneRangeDesignation changes the modal state; it takes the
    // state off before the first range only if it was 0 here.
    s.savedWindowModal = EditorLong(EditorObject::kWindow, u"Modal");
    s.rangeCount = 0;
    do {
      answer = RunOneRangeDesignation();
      // Counts the ranges finished so far, so during the second range it is 1. Checks meant for
      // later ranges test for a count above 0.
      ++s.rangeCount;
    } while (answer == kDesignationContinued);
    static_cast<void>(SetTolvFunctionMode(kIdleFunctionMode));
    // In the chart function mode the editor's range mode and the enabled units stay as they are
    // after the designation.
    if (GetFunctionMode() != kChartFunctionMode) {
      EditorPut(EditorObject::kDocument, u"RangeMode", MacroCallArg::Long(0));
      PutEnabledUnits(nullptr);
    }
  } catch (const platform::MacroRuntimeError&) {
    PutBackAfterRangeRaise();
    Quietly([&] { EnableCursorStages(request.disableStage); });
    throw;
  }
  EndOperation();
  ClearGuidance();
  if (s.delKeyEnabled != 0) HideRightStatusControl();
  if (answer == kDesignationCancelled) {
    SetQueryResult(1);
    ReleaseRanges();
  } else if (answer == kDesignationDone && EditorLong(EditorObject::kRanges, u"Count") == 0) {
    answer = kDesignationNoRange;
  }
  ResetGrayoutQueueIds({kStartPointId, kEndPointId});
  SetWindowModal(false);
  EnableCursorStages(request.disableStage);
  return answer;
}

// Asks for one start and one end point. The outer loop repeats only when the user steps back from
// the end to the start; each other way out returns an answer.
std::int32_t RunOneRangeDesignation() {
  DesignationState& s = Designation();
  const bool recording = IsMacroRecording();
  if (recording && s.recordUnitPending == 1) {
    RecordWithLongs(kRecordRangeUnit, {s.rangeUnit});
    s.recordUnitPending = 0;
  }
  for (;;) {
    if (s.rangeCount == 0 && s.savedWindowModal == 0) SetWindowModal(false);
    for (;;) {
      const std::int32_t a = CallGlobalLong(u"RangeStart?");
      if (a == kDesignationCancelled) {
        RecordWithLongs(kRecordCancel);
        return kDesignationCancelled;
      }
      if (IsKeyAnswer(a)) return a;
      if (a == kDesignationBack) {
        // Stepping back from a start point can reopen the end of the previous range. The count
        // then drops, for example from 1 to 0, and the code goes straight to the end prompt; the
        // caller's increment makes it 1 again. While recording, the editor is not stepped back and
        // the start is simply asked again.
        if (!IsMacroRecording() && BackRangeState() == kEndPending) {
          --s.rangeCount;
          break;
        }
        continue;
      }
      RecordWithLongs(kRecordStartPoint);
      break;
    }
    // Only while no range has been added yet; later rounds leave the modal state alone.
    if (EditorLong(EditorObject::kRanges, u"Count") == 0) SetWindowModal(true);
    if (s.delKeyEnabled != 0) SetRightStatusText(kDelGuidance);
    bool backToStart = false;
    std::int32_t answer = kDesignationCancelled;
    for (;;) {
      answer = CallGlobalLong(u"RangeEnd?");
      // A stop counts as a cancel from here on, so callers see a single answer for both.
      if (answer == kDesignationCancelled || answer == kDesignationStopped) {
        RecordWithLongs(kRecordCancel);
        return kDesignationCancelled;
      }
      if (answer == kDesignationBack) {
        if (IsMacroRecording()) continue;
        if (BackRangeState() == kStartPending) {
          backToStart = true;
          break;
        }
        continue;
      }
      if (answer == kDesignationDelete) {
        // With 1 the DEL key adds a range and with 2 it releases them all. Both end the
        // designation, since the answer is not kDesignationContinued.
        if (s.delKeyEnabled == 1) {
          EditorCall(EditorObject::kRanges, u"Add", nullptr, {MacroCallArg::Empty()});
        } else if (s.delKeyEnabled == 2) {
          ReleaseRanges();
        }
        RecordWithLongs(kRecordEndPoint, {1, 0});
        return kDesignationDelete;
      }
      if (answer == kDesignationAskAgain) continue;
      if (IsKeyAnswer(answer)) {
        RecordWithLongs(kRecordEndPoint, {1, 1});
        return answer;
      }
      // The first number tells a finished designation from a continued one: done records 1, 1 and
      // continued records 2, 1.
      RecordWithLongs(kRecordEndPoint, {answer == kDesignationDone ? 1 : 2, 1});
      break;
    }
    // The returns inside the loop skip this; RunPluralRangeDesignation hides the text after its
    // own loop.
    if (s.delKeyEnabled != 0) HideRightStatusControl();
    if (!backToStart) return answer;
  }
}

// Starts a range and answers kDesignationDone once the editor has taken the start point. A
// continued answer also comes back as done, because continuation has a meaning only at the end
// point.
std::int32_t PromptRangeStart() {
  DesignationState& s = Designation();
  ResetGrayoutQueueIds({kEndPointId});
  SetGrayoutQueueIds({kStartPointId});
  std::int32_t answer = kDesignationDone;
  for (;;) {
    if (s.rangeStartPointFlag == 1) {
      ShowGuidanceText(s.rangeMessages[0]);
      answer = WaitForAnswer();
    } else {
      answer = kDesignationDone;
    }
    // Before the first range the undo group is closed and opened again, so that the group in use
    // begins after the wait.
    if (s.noUndo == 0 && s.rangeCount == 0) {
      GroupUndo(false);
      GroupUndo(true);
    }
    if (answer != kDesignationDone && answer != kDesignationContinued) break;
    if (OutsideDocumentRefused()) {
      // Without this a start taken straight from the cursor would be refused again and again, as
      // nothing would wait for the user to move it.
      s.rangeStartPointFlag = 1;
      continue;
    }
    answer = kDesignationDone;
    EditorCall(EditorObject::kDocument, u"StartRange", nullptr);
    const std::int32_t state = EditorLong(EditorObject::kDocument, u"RangeState");
    // The editor still wants a start point, so the prompt is repeated, now with a real wait.
    if (state == kStartPending) {
      s.rangeStartPointFlag = 1;
      continue;
    }
    if (state == 0 && s.forcedRangeMode != 0) answer = kDesignationCancelled;
    break;
  }
  // Only the first range may start without asking; each later one waits for its start point.
  s.rangeStartPointFlag = 1;
  return answer;
}

// Waits for the end point, adds the range provisionally, checks it, and completes it only if the
// check lets it through.
std::int32_t PromptRangeEnd() {
  DesignationState& s = Designation();
  ResetGrayoutQueueIds({kStartPointId});
  SetGrayoutQueueIds({kEndPointId});
  ShowGuidanceText(s.rangeMessages[1]);
  std::int32_t answer = WaitForAnswer();
  // Refuses to go on to another range: 1 does so for every unit, 2 only while the block unit is
  // set. The end point is then asked for again.
  if (answer == kDesignationContinued &&
      (s.invalidateContinuation == 1 ||
       (s.invalidateContinuation == 2 && EditorLong(EditorObject::kDocument, u"UnitRange") == kBlockUnit))) {
    answer = kDesignationAskAgain;
  }
  if (answer != kDesignationDone && answer != kDesignationContinued && !IsCompletingKey(answer)) return answer;
  if (OutsideDocumentRefused()) return kDesignationAskAgain;
  MacroValue range;
  // Added as pending first because the check needs the range object that this call returns.
  EditorCall(EditorObject::kRanges, u"Add", &range, {MacroCallArg::Long(kAddPending)});
  const bool test = CommandTypeWantsCheck() || (s.rangeCount > 0 && s.keisenLineEnabled == 0);
  const std::int32_t check = [&] {
    if (!test) return 0;
    MacroObjectRef object;
    return CheckRangeExecutable(TakeObject(range, object));
  }();
  // After a retry CheckRangeExecutable has already stepped the editor back, so asking for the end
  // again is enough.
  if (check != 0) return check == kDesignationStopped ? kDesignationCancelled : kDesignationAskAgain;
  // A continued answer skips the closing Add and leaves the pending one in place for the next
  // range.
  if (answer != kDesignationContinued) EditorCall(EditorObject::kRanges, u"Add", nullptr);
  return answer;
}

std::int32_t CheckRangeExecutable(IUvraObject* range) {
  const DesignationState& s = Designation();
  MacroValue& type = DesignationCommandType();
  std::int32_t code = 0;
  // For a range after the first, with keisenLineEnabled at 0 and one positive command number, the
  // collection as a whole is asked first. A nonzero code from it skips the question to the single
  // range.
  if (s.rangeCount > 0 && s.keisenLineEnabled == 0 && !IsCommandTypeArray() && type.ToLong() > 0) {
    code = EditorCallLong(EditorObject::kRanges, u"IsExecutable", {MacroCallArg::Long(type.ToLong()), MacroCallArg::Long(2)});
  }
  if (code == 0) {
    MacroValue answer;
    static_cast<void>(CallMethodByName(range, u"IsExecutable", &answer, {StoredCommandType()}));
    code = answer.ToLong();
    if (code == 0) return 0;
  }
  // Any reply other than retry stops the designation; PromptRangeEnd turns that into a cancel.
  if (ShowErrorMessage(static_cast<std::uint32_t>(code), nullptr, kButtonSetRetry, false) == kAnswerRetry) {
    EditorCall(EditorObject::kDocument, u"BackRange", nullptr, {MacroCallArg::Empty()});
    return kDesignationAskAgain;
  }
  return kDesignationStopped;
}

// Translates the editor's range events into answers for the waiting prompt. Outside range
// designation they are dropped, so a late event cannot answer some other wait.
void NoticeRangeStatus(std::int32_t kind) {
  if (GetTolvFunctionMode() != kRangeDesignationMode) return;
  switch (kind) {
    case 0:
    case 7: PutAnswer(kDesignationCancelled); return;
    case 1:
    case 2:
    case 6:
    case 8:
    case 51: PutAnswer(kDesignationDone); return;
    case 3: PutAnswer(kDesignationContinued); return;
    case 4:
      // Stepping back is not offered while a macro is recorded, in line with the loops of
      // RunOneRangeDesignation.
      if (!IsMacroRecording()) PutAnswer(kDesignationBack);
      return;
    case 5:
      // DEL counts only while an end point is awaited and only for setting 1; otherwise the event
      // is ignored.
      if (Designation().delKeyEnabled == 1 && EditorLong(EditorObject::kDocument, u"RangeState") == kEndPending) {
        PutAnswer(kDesignationDelete);
      }
      return;
    case 20: RecordPositionedCommand(); return;
    default: return;
  }
}

void NoticeRectStatus(std::int32_t kind) {
  if (GetTolvFunctionMode() != kWidthDesignationMode) return;
  if (kind == 0) {
    PutAnswer(kDesignationCancelled);
  } else if (kind == 1) {
    // Set before the answer is put, so that the flag is already there when the waiting code goes
    // on.
    Designation().rectangleUi = 1;
    PutAnswer(kDesignationDone);
  }
}

void PressKeyForRange(std::int32_t answer) {
  if (GetTolvFunctionMode() == kRangeDesignationMode) PutAnswer(answer);
}

void RecordPositionedCommand() {
  const std::int32_t id = GetCurrentCommandId();
  // A negative id means there is no command to record.
  if (id < 0 || !IsMacroRecording()) return;
  RecordWithLongs(kRecordDiscardGroup);
  MacroObjectRef status;
  MacroValue number;
  static_cast<void>(CallMethodByName(TakeGlobalObject(kHostMavoStatus, status), u"GetMacroFuncNo", &number,
                                     {MacroCallArg::Long(id), MacroCallArg::Long(kPositionedCommand)}));
  // A number of 0 adds no command to the recording.
  if (number.ToLong() != 0) RecordWithLongs(number.ToLong());
}

// Steps through the allowed units in list order and wraps at the end: with {1, 2, 3}, 2 gives 3
// and 3 gives 1. Passing 0 starts from the editor's current unit. A unit not in the list comes
// back unchanged, and outside range designation the answer is 1.
std::int32_t NextRangeUnit(std::int32_t unit) {
  if (GetTolvFunctionMode() != kRangeDesignationMode) return 1;
  if (unit == 0) unit = EditorLong(EditorObject::kDocument, u"UnitRange");
  const std::vector<std::int32_t>& units = Designation().allowedUnits;
  if (units.size() <= 1) return unit;
  const auto at = std::find(units.begin(), units.end(), unit);
  if (at == units.end()) return unit;
  return std::next(at) == units.end() ? units.front() : *std::next(at);
}

// Only the block rule is tested, not membership of allowedUnits: with invalidateContinuation at 2
// the block unit is closed once one range is finished.
bool IsUnitAllowedNow(std::int32_t unit) {
  const DesignationState& s = Designation();
  return !(unit == kBlockUnit && s.rangeCount > 0 && s.invalidateContinuation == 2);
}

// Skips units closed at the moment. With the list {3, kBlockUnit, 6}, the current unit 3 and the
// block unit closed, the first step gives kBlockUnit and the second 6, which is the answer.
std::int32_t NextAllowedRangeUnit() {
  const std::int32_t first = NextRangeUnit(0);
  std::int32_t unit = first;
  // One cycle at most: with no unit allowed the search ends on the unit it
  // started from.
  for (std::size_t steps = 0; !IsUnitAllowedNow(unit) && steps <= Designation().allowedUnits.size(); ++steps) {
    unit = NextRangeUnit(unit);
  }
  return IsUnitAllowedNow(unit) ? unit : first;
}

std::int32_t RangeUnitOfName(const std::u16string& name) {
  for (const UnitName& u : kUnitNames) {
    if (name == u.name) return u.unit;
  }
  return 1;
}

std::int32_t ChangeRangeUnit(std::int32_t unit) {
  if (GetTolvFunctionMode() != kRangeDesignationMode) return 0;
  if (IsUnitAllowedNow(unit)) {
    EditorPut(EditorObject::kDocument, u"UnitRange", MacroCallArg::Long(unit));
  } else {
    unit = 0;
  }
  // A refused unit is recorded too, as 0, the same value the caller gets.
  RecordWithLongs(kRecordChangeUnit, {unit});
  return unit;
}

// A unit of -1 means that the name decides; with any other value the name is ignored.
std::int32_t ApplyUnitRangeByName(std::int32_t unit, const std::u16string& name) {
  if (GetTolvFunctionMode() != kRangeDesignationMode) return 0;
  return ChangeRangeUnit(unit == -1 ? RangeUnitOfName(name) : unit);
}

// Counterpart of SuspendRangeMode: takes up the range mode again with the unit kept in the shared
// state.
void ResumeRangeMode() {
  static_cast<void>(SetTolvFunctionMode(kRangeDesignationMode));
  EditorPut(EditorObject::kDocument, u"UnitRange", MacroCallArg::Long(Designation().rangeUnit));
  EditorPut(EditorObject::kDocument, u"RangeMode", MacroCallArg::Long(1));
  // As at the designation's start: the editor's range mode starts in a unit
  // of its own.
  EditorPut(EditorObject::kDocument, u"UnitRange", MacroCallArg::Long(Designation().rangeUnit));
}

// With the function mode idle, the notice and key functions put no answers until ResumeRangeMode
// is called.
void SuspendRangeMode() {
  static_cast<void>(SetTolvFunctionMode(kIdleFunctionMode));
  EditorPut(EditorObject::kDocument, u"RangeMode", MacroCallArg::Long(0));
}

// RunOneRangeDesignation reaches both prompts by name, so a designation depends on the start and
// end bindings here and not only on the functions themselves.
void BindRangeDesignationFunctions() {
  static_cast<void>(BindLibraryFunction(u"PLURALRANGEQ", &PluralRangeFunction));
  static_cast<void>(BindLibraryFunction(u"ONERANGEQ", &OneRangeFunction));
  static_cast<void>(BindLibraryFunction(u"RANGESTART?", &RangeStartFunction));
  static_cast<void>(BindLibraryFunction(u"RANGEEND?", &RangeEndFunction));
  static_cast<void>(BindLibraryFunction(u"CHECKRANGEERROR", &CheckRangeErrorFunction));
  static_cast<void>(BindLibraryFunction(u"NOTICERANGESTATUSCHANGED", &NoticeRangeFunction));
  static_cast<void>(BindLibraryFunction(u"NOTICERECTSTATUSCHANGED", &NoticeRectFunction));
  static_cast<void>(BindLibraryFunction(u"FUNCTIONPRESSFORRANGE", &PressForRangeFunction));
  static_cast<void>(BindLibraryFunction(u"FUNCTIONF7PRESSFORRANGE", &PressKeyFunction<kDesignationKeyF7>));
  static_cast<void>(BindLibraryFunction(u"FUNCTIONF8PRESSFORRANGE", &PressKeyFunction<kDesignationKeyF8>));
  static_cast<void>(BindLibraryFunction(u"FUNCTIONF10PRESSFORRANGE", &PressKeyFunction<kDesignationKeyF10>));
  static_cast<void>(BindLibraryFunction(u"GETNEXTRANGEUNIT", &NextUnitFunction));
  static_cast<void>(BindLibraryFunction(u"CHANGERANGEUNIT", &ChangeUnitFunction));
  static_cast<void>(BindLibraryFunction(u"POS_RECORDFUNC", &PositionRecordFunction));
}

}  // namespace mavo::mavolib
