/*
 * Lets the user point at a place in the document and turns the outcome into an answer code for the
 * calling command. RunPointDesignation copies the request into the shared designation state,
 * switches point mode on and repeats the prompt until it answers something other than ask again.
 * The prompt waits, and NoticePointStatus ends that wait by putting an answer. SuspendPointMode
 * and ResumePointMode switch the mode off and on again and rely on the same shared state.
 */
#include "macro-library/editcommands/point_designation.h"

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/app_state_properties.h"
#include "macro-library/appshell/operation_count.h"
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
#include "macro-library/editcommands/range_designation.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

constexpr std::int32_t kScreenAnswerMode = 402;
constexpr std::int32_t kChartFunctionMode = 11;
constexpr std::int32_t kPointId = 205;
constexpr std::int32_t kRecordPointStart = 1123;
constexpr std::int32_t kRecordPoint = 1122;
constexpr std::int32_t kRecordCancel = 22;
constexpr std::int32_t kAnswerRetry = 2;
constexpr std::int32_t kButtonSetRetry = 1;
// A message of exactly this text keeps the prompt from showing guidance; it still waits for the
// answer.
constexpr char16_t kNoGuidance[] = u"#.";

bool RecordsPointing() { return Designation().recordingForPointing == 1 && IsMacroRecording(); }

void PutCursorType(std::int32_t type) {
  MacroObjectRef document, cursor;
  IUvraObject* d = TakeGlobalObject(kHostDocument, document);
  static_cast<void>(PutPropertyByName(GetObjectProperty(d, u"Cursor", cursor), u"Type", {MacroCallArg::Long(type)}));
}

std::int32_t DocumentCursorType() {
  MacroObjectRef document, cursor;
  return GetLongProperty(GetObjectProperty(TakeGlobalObject(kHostDocument, document), u"Cursor", cursor), u"Type");
}


// Takes message, point type, back-key value, command type, cursor stage to disable, and recording.
// Recording is 1 when left out, so pointing is recorded unless the caller says otherwise, and an
// empty message is replaced by the standard text.
void PointFunction(MacroArgList& args, MacroValue& result) {
  PointRequest request;
  if (!args.IsArgEmpty(0)) request.message = ValueText(*args.GetArg(0));
  if (request.message.empty()) request.message = u"実行位置を指定してください";
  request.pointType = args.IsArgEmpty(1) ? 0 : args.GetArg(1)->ToLong();
  request.bsKeyEnabled = args.IsArgEmpty(2) ? 0 : args.GetArg(2)->ToLong();
  request.commandType = args.IsArgEmpty(3) ? nullptr : &Dereferenced(*args.GetArg(3));
  if (!args.IsArgEmpty(4)) request.disableStage = ValueText(*args.GetArg(4));
  request.recordingForPointing = args.IsArgEmpty(5) ? 1 : args.GetArg(5)->ToLong();
  result.SetLong(RunPointDesignation(request));
}

void PointStartFunction(MacroArgList&, MacroValue& result) { result.SetLong(PromptPointStart()); }
void CheckPointErrorFunction(MacroArgList&, MacroValue& result) { result.SetLong(CheckPointExecutable()); }
void NoticePointFunction(MacroArgList& args, MacroValue&) {
  NoticePointStatus(args.IsArgEmpty(0) ? 0 : args.GetArg(0)->ToLong());
}

}  // namespace

// The state is filled before the prompt runs, because the prompt takes no arguments and reads
// everything from there. Runtime errors go on to the caller after the clean-up, so a caller needs
// a handler of its own.
std::int32_t RunPointDesignation(const PointRequest& request) {
  DesignationState& s = Designation();
  s.pointMessage = request.message;
  s.bsKeyEnabled = request.bsKeyEnabled;
  MacroValue& type = DesignationCommandType();
  type.Reset();
  // The shared value is set on every run, to 0 when no command type is given, so that the check
  // never sees the type of an earlier designation.
  if (request.commandType && request.commandType->tag != platform::kTagEmpty) {
    platform::MacroCopyValue(type, *request.commandType);
  } else {
    type.SetLong(0);
  }
  DisableCursorStages(request.disableStage);
  s.recordingForPointing = request.recordingForPointing;
  // Type 1 waits for the user, 2 takes the current place without asking, and any other value
  // follows the general setting. Even with 2, a retry in the prompt raises the flag to 1, so the
  // next round waits.
  if (request.pointType == 1) {
    s.executePointFlag = 1;
  } else if (request.pointType == 2) {
    s.executePointFlag = 0;
  } else {
    s.executePointFlag = GetGeneralOperationSetting(u"ExecutePointType") == 1 ? 1 : 0;
  }
  BeginOperation();
  std::int32_t answer = kDesignationCancelled;
  try {
    static_cast<void>(SetTolvFunctionMode(kPointDesignationMode));
    EditorPut(EditorObject::kDocument, u"PointMode", MacroCallArg::Long(1));
    // ResumePointMode puts this cursor type back, so it has to be read before the prompt gives
    // anyone a chance to suspend point mode.
    s.savedCursorType = DocumentCursorType();
    do {
      // Goes through the global name bound to PromptPointStart, so the functions must be bound
      // before a designation runs.
      answer = CallGlobalLong(u"PointStart?");
    } while (answer == kDesignationAskAgain);
    if (answer == kDesignationCancelled) SetQueryResult(1);
    static_cast<void>(SetTolvFunctionMode(kIdleFunctionMode));
    // In chart function mode the document stays in point mode after a finished designation; the
    // error path below switches it off in every case.
    if (GetFunctionMode() != kChartFunctionMode) EditorPut(EditorObject::kDocument, u"PointMode", MacroCallArg::Long(0));
  } catch (const platform::MacroRuntimeError&) {
    // The application leaves point mode as a finished designation does, so
    // that later commands are not refused; the error goes on.
    Quietly([] { static_cast<void>(SetTolvFunctionMode(kIdleFunctionMode)); });
    Quietly([] { EditorPut(EditorObject::kDocument, u"PointMode", MacroCallArg::Long(0)); });
    Quietly([] { EndOperation(); });
    Quietly([] { ResetGrayoutQueueIds({kPointId}); });
    Quietly([] { ClearGuidance(); });
    Quietly([&] { EnableCursorStages(request.disableStage); });
    throw;
  }
  EndOperation();
  ResetGrayoutQueueIds({kPointId});
  EnableCursorStages(request.disableStage);
  return answer;
}

// Runs one round: wait for the user if the flag is 1, then check that the command can run at that
// place. Before asking again it sets the flag to 1, otherwise the next round would test the same
// place without letting the user move.
std::int32_t PromptPointStart() {
  DesignationState& s = Designation();
  if (RecordsPointing()) RecordWithLongs(kRecordPointStart);
  std::int32_t answer = kDesignationDone;
  if (s.executePointFlag == 1) {
    SetGrayoutQueueIds({kPointId});
    if (s.pointMessage != kNoGuidance) ShowGuidanceText(s.pointMessage);
    answer = WaitForAnswer();
    ClearGuidance();
  }
  // Back starts a new round only while bsKeyEnabled is 0. With any other value it is returned
  // further down, and the calling command deals with it.
  if (answer == kDesignationBack && s.bsKeyEnabled == 0) {
    s.executePointFlag = 1;
    return kDesignationAskAgain;
  }
  if (answer == kDesignationCancelled) {
    if (RecordsPointing()) RecordWithLongs(kRecordCancel);
    return answer;
  }
  if (answer != kDesignationDone && answer != kDesignationContinued) return answer;
  if (RecordsPointing()) RecordWithLongs(kRecordPoint);
  if (!CommandTypeWantsCheck()) return answer;
  const std::int32_t check = CheckPointExecutable();
  if (check == kDesignationAskAgain) {
    s.executePointFlag = 1;
    return kDesignationAskAgain;
  }
  // Stopped is handed on as cancelled, so RunPointDesignation treats a refused command like a
  // cancelled prompt. A passed check keeps the user's own answer, done or continued.
  return check == kDesignationStopped ? kDesignationCancelled : answer;
}

// Returns 0 when the stored command can run. Otherwise the error is shown, and retry gives ask
// again while any other reply gives stopped.
std::int32_t CheckPointExecutable() {
  const std::int32_t code = EditorCallLong(EditorObject::kEdit, u"IsExecutable", {StoredCommandType()});
  if (code == 0) return 0;
  if (ShowErrorMessage(static_cast<std::uint32_t>(code), nullptr, kButtonSetRetry, false) == kAnswerRetry) {
    return kDesignationAskAgain;
  }
  return kDesignationStopped;
}

// Supplies the answer that WaitForAnswer is waiting for. In screen answer mode the kind itself is
// the answer; in point mode it is translated first, and in other modes the notice is ignored.
void NoticePointStatus(std::int32_t kind) {
  const std::int32_t mode = GetTolvFunctionMode();
  if (mode == kScreenAnswerMode) {
    PutAnswer(kind);
    return;
  }
  if (mode != kPointDesignationMode) return;
  switch (kind) {
    case 0: PutAnswer(kDesignationCancelled); return;
    case 1: PutAnswer(kDesignationDone); return;
    case 2: PutAnswer(kDesignationContinued); return;
    case 3:
      // While pointing is being recorded, back gives no answer and the wait simply goes on.
      if (!RecordsPointing()) PutAnswer(kDesignationBack);
      return;
    // Records a command without putting an answer, so the designation stays open.
    case 20: RecordPositionedCommand(); return;
    default: return;
  }
}

void XovtlPointQQ(MacroArgList& args, MacroValue& result) { PointFunction(args, result); }

void UpdatePointDesignation(std::int32_t kind) { NoticeRangeStatus(kind); }

// Meant for use within a running designation, as the cursor type it puts back is the one
// RunPointDesignation saved.
void ResumePointMode() {
  static_cast<void>(SetTolvFunctionMode(kPointDesignationMode));
  PutCursorType(Designation().savedCursorType);
  EditorPut(EditorObject::kDocument, u"PointMode", MacroCallArg::Long(1));
}

// Switches only the two modes; the operation count, the grayout queue and the cursor stages stay
// as they are, so that ResumePointMode can carry on with the same designation.
void SuspendPointMode() {
  static_cast<void>(SetTolvFunctionMode(kIdleFunctionMode));
  EditorPut(EditorObject::kDocument, u"PointMode", MacroCallArg::Long(0));
}

void BindPointDesignationFunctions() {
  static_cast<void>(BindLibraryFunction(u"XOVTLPOINTQQ", &PointFunction));
  static_cast<void>(BindLibraryFunction(u"POINTSTART?", &PointStartFunction));
  static_cast<void>(BindLibraryFunction(u"CHECKPOINTERROR", &CheckPointErrorFunction));
  static_cast<void>(BindLibraryFunction(u"NOTICEPOINTSTATUSCHANGED", &NoticePointFunction));
}

}  // namespace mavo::mavolib
