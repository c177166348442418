/*
 * Decides step by step whether a window may close. QueryCloseWindow first passes the command
 * state, the printing objects and the macro applications, then takes one branch: embedded or
 * edit-tool document, unchanged document, or changed document, which goes through the save
 * question. A CloseCall carries the window, the document and the recording choices through the
 * helpers. gState is shared with macros: the quit type is set before the query and the result code
 * is read after it. Save helpers return 1 to go on, 0 to refuse and -1 to leave at once, past the
 * final check of the window's own QuitType.
 */
#include "macro-library/appshell/close_window.h"

#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/activation.h"
#include "macro-library/appshell/close_results.h"
#include "macro-library/appshell/host_objects.h"
#include "macro-library/appshell/shell_calls.h"
#include "macro-library/commandui/message_box.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_management.h"
#include "macro-library/core/macro_neighbours.h"
#include "macro-library/core/macro_recorder.h"
#include "macro-library/core/macro_services.h"
#include "macro-library/core/message_functions.h"
#include "macro-library/editcommands/postcard_report.h"
#include "macro-library/files/document_values.h"
#include "macro-library/files/file_dialog_state.h"
#include "macro-library/files/keb_dialup.h"
#include "macro-library/files/save_as_commands.h"
#include "macro-library/files/save_command.h"
#include "platform/com/result.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroStringRef;
using automation::MacroValue;

namespace {

constexpr char16_t kGrayoutStatus[] = u"GetGrayoutStatus";
constexpr char16_t kDocumentMember[] = u"Document";
constexpr char16_t kPrintingObjectCount[] = u"PrintingObjectCount";
constexpr char16_t kPrintingObjectDelete[] = u"PrintingObjectDelete";
constexpr char16_t kRunEmbedded[] = u"RunEmbedded";
constexpr char16_t kKeb[] = u"xovKEB";
constexpr char16_t kMakeBackFile[] = u"xovMakeBackFile";
constexpr char16_t kSave[] = u"Save";
constexpr char16_t kSaved[] = u"Saved";
constexpr char16_t kIsNew[] = u"xovIsNew";
constexpr char16_t kInformation[] = u"Information";
constexpr char16_t kEditable[] = u"Editable";
constexpr char16_t kSgmlMode[] = u"SGMLMode";
constexpr char16_t kWindowQuitType[] = u"QuitType";
constexpr char16_t kCount[] = u"Count";
constexpr char16_t kRecorderDialog[] = u"RECMACRO";
constexpr char16_t kControls[] = u"Controls";
constexpr char16_t kRecorderButton[] = u"CommandButton1";
constexpr char16_t kClick[] = u"Click";
constexpr char16_t kActive[] = u"Active";
constexpr char16_t kEngineInited[] = u"IsME_Inited";
constexpr char16_t kCountDocMacroApps[] = u"ME_CountDocMacApps";
constexpr char16_t kQueryCloseDocMacroApps[] = u"ME_QueryCloseDocMacApps";
constexpr char16_t kSaveDocMacroApps[] = u"ME_SaveDocMacApps";
constexpr char16_t kCountMacroApps[] = u"ME_CountMacApps";
constexpr char16_t kQueryCloseSysMacroApps[] = u"ME_QueryCloseSysMacApps";
constexpr char16_t kSaveMacroApps[] = u"ME_SaveMacApps";

constexpr std::int32_t kCommandClose = 12;
constexpr std::int32_t kMessagePrintingObjects = 0x1030A35;
constexpr std::int32_t kMessageRecordingClose = 0x1030995;
constexpr std::int32_t kRecordCloseSaving = 540;
constexpr std::int32_t kRecordCloseDiscarding = 543;
constexpr std::int32_t kSgmlSaveModeLow = 2;
constexpr std::int32_t kSgmlSaveModeHigh = 3;
constexpr std::uint32_t kMessageSaveChanges = 0x1030994;
constexpr std::uint32_t kMessageSaveNewDocument = 0x1030992;
constexpr char16_t kCaption[] = u"Caption";
constexpr char16_t kFileKey[] = u"File";
constexpr char16_t kSgml[] = u"SGML";
constexpr char16_t kSgmlClose[] = u"SGMLClose";
constexpr char16_t kSgmlSaveDialog[] = u"SgmlSave";
constexpr char16_t kSgmlProject[] = u"OVSGML";
constexpr char16_t kProjectKey[] = u"Project";
constexpr char16_t kHelpButtonKey[] = u"HelpButton";
constexpr char16_t kOpenDialog[] = u"OpenDialog";
constexpr char16_t kFileSaveDialog[] = u"filesave";
constexpr char16_t kDocumentSave[] = u"EXECUTEDOCUMENTSAVE";
constexpr char16_t kGetDialogData[] = u"GETDIALOGDATA";
constexpr char16_t kName[] = u"Name";
constexpr char16_t kClose[] = u"Close";
constexpr char16_t kUnicodeCodeSet[] = u"Unicode";
constexpr std::int32_t kUnicodeFormatCode = 0x8000;
constexpr std::int32_t kTextFormatCode = 10;

CloseState gState;

void RecordCode(std::int32_t code) { RecordGroupCode(code); }

// The one close being asked: whether it writes into the recording.
struct CloseCall {
  // window, document, flags and record are set when the call is built; recorderOpen is filled in
  // later, once the early refusals are past, and macrosRan when the close macros are reached.
  IUvraObject* window;
  IUvraObject* document;
  std::int32_t flags;
  std::int32_t record;
  bool recorderOpen = false;
  bool macrosRan = false;

  // Three conditions must hold: a recording runs, the caller wants the close in it, and the quit
  // type is not discard-all. With quit type 3 nothing is written, so NothingRecorded gives 1.
  [[nodiscard]] bool Records() const { return IsMacroRecording() && record != 0 && gState.quitType != kQuitDiscardAll; }
  void Record(std::int32_t code) const {
    if (Records()) RecordCode(code);
  }
  // Unlike Records, this looks at the recorder's dialog as it was when the query sampled it, and
  // does not depend on the quit type.
  [[nodiscard]] bool RecorderAsked() const { return recorderOpen && record != 0; }
  // 0 once something was recorded, else 1.
  [[nodiscard]] std::int32_t NothingRecorded() const { return Records() ? 0 : 1; }

  void RunCloseMacros() {
    // Set before avoidAutoMacro is looked at, so a suppressed run counts as done too; the QuitType
    // check at the end of QueryCloseWindow relies on this to avoid running the macros a second
    // time. Flags 3 runs both macros, AutoQuit first.
    macrosRan = true;
    if (gState.avoidAutoMacro != 0) return;
    if (flags & 1) RunAutoMacro(kAutoQuit);
    if (flags & 2) RunAutoMacro(kAutoExit);
  }
  // A close without saving: the macros, then the recorder's confirmation.
  std::int32_t CloseDiscarding() {
    RunCloseMacros();
    if (!RecorderAsked()) return 1;
    // The flag tells the confirmation whether a recorded group is open: 0 makes it write the keep
    // or discard code that ends the group, 1 makes it write nothing.
    const std::int32_t flag = NothingRecorded();
    Record(kRecordCloseDiscarding);
    return ConfirmCloseWhileRecording(kRecordCloseDiscarding, flag, 1) ? 1 : 0;
  }
};

// The save question of a changed document: a document whose report part
// says so is saved without asking; the others are asked by the window's
// caption, with no cancel button when the window itself must close.
std::int32_t AskSaveQuestion(IUvraObject* window, std::uint32_t message) {
  // A 0 here counts as the answer yes, so the caller goes straight to the save without a box.
  if (IsSaveQuestionNeeded(window) == 0) return kAnswerYes;
  MacroValue caption;
  static_cast<void>(GetPropertyByName(window, kCaption, caption));
  std::u16string name;
  MakeDisplayNameForMessage(caption, name);
  MacroValue placeholders;
  MakeInsertArray(placeholders, kFileKey, name);
  const std::int32_t buttons = GetLongProperty(window, kWindowQuitType) != 0 ? 2 : 1;
  return ShowErrorMessage(message, &placeholders, buttons, false);
}

void CallWithCaption(const char16_t* function, IUvraObject* window) {
  const std::u16string caption = GetTextProperty(window, kCaption);
  CallGlobalFunction(function, nullptr, {MacroCallArg::Text(caption.c_str())});
}

// An SGML document is written by its library, with a backup when the file
// options ask for one, and its window is told it closes.
std::int32_t SaveSgmlDocument(CloseCall& call) {
  MacroObjectRef documentHolder, sgmlHolder;
  IUvraObject* document = TakeGlobalObject(kHostDocument, documentHolder);
  // The backup choice is put on the document first, so that it is already in place when Save runs.
  PutBoolMember(document, kMakeBackFile, IsBackupOnSave() != 0);
  MacroValue answer;
  static_cast<void>(CallMethodByName(GetObjectProperty(document, kSgml, sgmlHolder), kSave, &answer));
  // Any answer but 0 refuses the close, and SGMLClose is then not called. The close macros have
  // not run on this path, so a window whose QuitType is 1 still goes on to CloseDiscarding after
  // the 0.
  if (answer.ToLong() != 0) {
    gState.docCloseResult = kCloseCancelled;
    return 0;
  }
  CallWithCaption(kSgmlClose, call.window);
  return 1;
}

// A document of no name is saved through the SGML save dialog, cancelled
// by any answer but 0.
std::int32_t SaveNewSgmlDocument(CloseCall& call) {
  MacroValue options, help;
  MakeInsertArray(options, kProjectKey, kSgmlProject);
  // The help button is switched off by key, next to the project name, in the one options array the
  // dialog receives.
  help.SetBool(0);
  automation::MacroArray::SetByKey(options, kHelpButtonKey, help);
  MacroValue answer;
  CallGlobalFunction(kOpenDialog, &answer, {MacroCallArg::Text(kSgmlSaveDialog), MacroCallArg::Array(&options)});
  if (answer.ToLong() != 0) {
    gState.docCloseResult = kCloseCancelled;
    return 0;
  }
  CallWithCaption(kSgmlClose, call.window);
  return 1;
}

// The plain save in place, after the close macros and the recorder's
// consent; -1 stops the close at once.
std::int32_t SaveInPlace(CloseCall& call) {
  // The macros come before the save, so changes they make to the document are still there to be
  // written. The recorder is asked in between: a refusal must stop the close while nothing has
  // been saved yet.
  call.RunCloseMacros();
  if (call.RecorderAsked()) {
    const std::int32_t flag = call.NothingRecorded();
    call.Record(kRecordCloseSaving);
    if (!ConfirmCloseWhileRecording(kRecordCloseSaving, flag, 0)) {
      gState.docCloseResult = kCloseCancelled;
      // Returned as -1 and not 0, so that the window's own QuitType cannot let the close through
      // after the recorder's refusal.
      return -1;
    }
  }
  MacroValue answer;
  CallLibraryFunction(kDocumentSave, answer, {MacroCallArg::Empty()});
  // EXECUTEDOCUMENTSAVE answers 0 on success, which is turned round here into 1, the window may
  // close.
  return answer.ToLong() == 0 ? 1 : 0;
}

bool IsTrue(const MacroValueRecord* v) { return v && static_cast<const MacroValue*>(v)->ToBool(); }

// The recorder's arguments of a close saved under a new name, from the save
// dialog's values.
void SaveAsRecordArguments(const MacroValueRecord* values, MacroValue& out) {
  out.MakeArray();
  // Gives null for a missing array as well as for a missing element, and put skips null, so absent
  // dialog values leave their positions unset.
  const auto at = [values](std::int32_t i) -> const MacroValueRecord* {
    return values ? platform::MacroArrayFindIndex(*values, i) : nullptr;
  };
  const auto put = [&out](std::int32_t i, const MacroValueRecord* v) {
    if (!v) return;
    MacroValue copy;
    platform::MacroCopyValue(copy, *v);
    PutElement(out, i, copy);
  };
  const auto putLong = [&out](std::int32_t i, std::int32_t n) { PutElementLong(out, i, n); };
  // A target that is an object is recorded as its Name text; another kind of value is copied as it
  // is.
  if (const MacroValueRecord* target = at(1); target && IsObjectValue(*target)) {
    PutElementText(out, 1, GetTextProperty(target->payload.object, kName));
  } else {
    put(1, target);
  }
  put(2, at(2));
  put(3, at(3));
  std::int32_t code = 0;
  if (const MacroValueRecord* type = at(5)) {
    const MacroValue& t = *static_cast<const MacroValue*>(type);
    // The file type may come as a name, which is looked up, or as a number, which is taken
    // directly. Without one the code stays 0.
    code = t.Type() == platform::kMacroString ? FormatCodeOfName(ValueText(t)) : t.ToLong();
  }
  std::u16string codeSet;
  // The Unicode type is recorded as plain text plus a code set: 0x8000 becomes code 10 with
  // "Unicode" in position 10, and the dialog's own code set in 13 is then not read. Type 11 keeps
  // its code and takes the code set from 13.
  if (code == kUnicodeFormatCode) {
    code = kTextFormatCode;
    codeSet = kUnicodeCodeSet;
  } else if (const MacroValueRecord* set = at(13)) {
    codeSet = ValueText(*set);
  }
  putLong(4, code);
  // Two different encodings of a yes or no: this position takes 2 or 1, the next one 1 or 0. A
  // missing value counts as no in both.
  putLong(5, IsTrue(at(6)) ? 2 : 1);
  putLong(6, IsTrue(at(7)) ? 1 : 0);
  const MacroValueRecord* item = at(8);
  // Position 7 is filled only from a value other than 0, while position 8 receives the same value
  // even when it is 0.
  if (item && static_cast<const MacroValue*>(item)->ToLong() != 0) put(7, item);
  put(8, item);
  put(9, at(9));
  // Only these four codes carry a code set; for others, or when the set is empty, position 10
  // stays unset.
  if ((code == 10 || code == 11 || code == 12 || code == 16) && !codeSet.empty()) PutElementText(out, 10, codeSet);
}

// A document of no name (or one that cannot be written in place) is saved
// through the save dialog; -1 stops the close at once.
std::int32_t SaveUnderNewName(CloseCall& call) {
  // The same title is used again below to ask GETDIALOGDATA for this dialog's values, so the two
  // must stay alike.
  SetFileDialogType(kSaveAsDialogTitle);
  MacroValue answer;
  CallGlobalFunction(kOpenDialog, &answer, {MacroCallArg::Text(kFileSaveDialog), MacroCallArg::Empty()});
  // Cancelled before the close macros run. The 0 therefore still reaches the QuitType check, where
  // a window with QuitType 1 continues with CloseDiscarding.
  if (answer.ToLong() != 0) {
    gState.docCloseResult = kCloseCancelled;
    return 0;
  }
  call.RunCloseMacros();
  MacroValue request, data;
  request.MakeArray();
  PutElementText(request, 1, kSaveAsDialogTitle);
  CallLibraryFunction(kGetDialogData, data, {MacroCallArg::Array(&request)});
  // Element 3 of the answer holds the dialog's values. They serve the recording and the clean-up
  // after a refusal; the save itself is given the whole answer.
  const MacroValueRecord* values = IsArrayValue(data) ? platform::MacroArrayFindIndex(data, 3) : nullptr;
  if (call.RecorderAsked()) {
    const std::int32_t flag = call.NothingRecorded();
    // Recorded with its arguments, unlike the in-place save, which writes the bare code, because
    // the new name and format are needed to repeat the save.
    if (call.Records()) {
      MacroValue arguments;
      SaveAsRecordArguments(values, arguments);
      RecordMacroCommand(kRecordCloseSaving, arguments);
    }
    if (!ConfirmCloseWhileRecording(kRecordCloseSaving, flag, 0)) {
      const MacroValueRecord* target = values ? platform::MacroArrayFindIndex(*values, 1) : nullptr;
      // When the dialog's target is an object and the recorder refuses, that object is told to
      // close, since the save that would have used it does not happen.
      if (target && IsObjectValue(*target)) {
        static_cast<void>(CallMethodByName(target->payload.object, kClose, nullptr));
      }
      gState.docCloseResult = kCloseCancelled;
      return -1;
    }
  }
  // Comes last, after the macros and the recorder's consent. An answer other than 0 is a failed
  // save and leaves at once with result code 2.
  if (SaveAsFromDialogData(data, 0) != 0) {
    gState.docCloseResult = kCloseSaveFailedOrModal;
    return -1;
  }
  return 1;
}

// What the answer to the save question does; -1 stops the close at once.
std::int32_t CloseByAnswer(CloseCall& call, std::int32_t answer, bool named) {
  if (answer == kAnswerCancel || answer == kAnswerNone) {
    gState.docCloseResult = kCloseCancelled;
    return 0;
  }
  if (answer == kAnswerNo) return call.CloseDiscarding();
  if (answer != kAnswerYes) return 0;
  const std::int32_t sgml = GetLongProperty(call.document, kSgmlMode);
  // SGML modes 2 and 3 go to the SGML library's save; other modes take the normal one. Together
  // with named this picks one of four: mode 2 with a name runs SaveSgmlDocument, mode 0 without
  // one runs SaveUnderNewName.
  const bool sgmlSave = sgml == kSgmlSaveModeLow || sgml == kSgmlSaveModeHigh;
  if (named) return sgmlSave ? SaveSgmlDocument(call) : SaveInPlace(call);
  return sgmlSave ? SaveNewSgmlDocument(call) : SaveUnderNewName(call);
}

std::int32_t SaveChangedDocument(CloseCall& call) {
  // Only quit types other than save-all and discard-all show the box; those two stand for the
  // answers yes and no.
  const std::int32_t answer = gState.quitType == kQuitSaveAll      ? kAnswerYes
                              : gState.quitType == kQuitDiscardAll ? kAnswerNo
                                                                   : AskSaveQuestion(call.window, kMessageSaveChanges);
  return CloseByAnswer(call, answer, true);
}

std::int32_t CloseNewOrLocked(CloseCall& call, bool isNew) {
  // Save-all never opens the save dialog: a document without a name or one that is not editable
  // stops the close instead. A document that is both reports 92, since isNew is looked at first.
  if (gState.quitType == kQuitSaveAll) {
    gState.docCloseResult = isNew ? kCloseNewDocument : kCloseNotEditable;
    return -1;
  }
  const std::int32_t answer =
      gState.quitType == kQuitDiscardAll ? kAnswerNo : AskSaveQuestion(call.window, kMessageSaveNewDocument);
  return CloseByAnswer(call, answer, false);
}

}  // namespace

CloseState& CloseQueryState() { return gState; }
void ResetCloseStateForTests() { gState = CloseState{}; }

bool IsCommandEnabled(std::int32_t command) {
  MacroObjectRef status;
  MacroValue free;
  static_cast<void>(CallMethodByName(TakeGlobalObject(kHostMavoStatus, status), kGrayoutStatus, &free,
                                     {MacroCallArg::Long(command), MacroCallArg::Long(3)}));
  return free.ToLong() != 0;
}

bool IsRecorderDialogOpen() {
  // Both the dialog collection and the lookup by name can come back empty or raise; each case is
  // answered as closed. The raised error is also cleared, so it does not stay behind as the last
  // error.
  try {
    MacroObjectRef dialogs, dialog;
    IUvraObject* all = TakeGlobalObject(kHostDialogs, dialogs);
    if (!all) return false;
    MacroValue found;
    CallDefaultMember(all, found, {MacroCallArg::Text(kRecorderDialog)});
    return TakeObject(found, dialog) != nullptr;
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    return false;
  }
}

bool ConfirmCloseWhileRecording(std::int32_t, std::int32_t nothingRecorded, std::int32_t mode) {
  // Holds the caller's mode while the box is shown and the recorder's button is clicked, so
  // ISAVOIDCURRENTDOC can answer during that time; it goes back to 0 at the end.
  gState.avoidCurrentDoc = mode;
  // With quit type 0 no box is shown and the caller's flag itself is compared with the answer
  // codes below.
  std::int32_t answer = nothingRecorded;
  switch (gState.quitType) {
    case kQuitAsk: answer = ShowLibraryMessage(kMessageRecordingClose); break;
    case kQuitSaveAll: answer = kAnswerYes; break;
    case kQuitDiscardAll: answer = kAnswerNo; break;
    default: break;
  }
  bool agreed = false;
  if (answer == kAnswerYes) {
    // Yes means finishing the recording: the recorder's button is clicked when its dialog is open.
    // The click alone proves nothing, so the dialog is looked up again and the close is agreed
    // only when it has gone.
    if (IsRecorderDialogOpen()) {
      MacroObjectRef dialogs, dialog, button;
      MacroValue found, control;
      CallDefaultMember(TakeGlobalObject(kHostDialogs, dialogs), found, {MacroCallArg::Text(kRecorderDialog)});
      if (GetPropertyByName(TakeObject(found, dialog), kControls, control, {MacroCallArg::Text(kRecorderButton)})) {
        static_cast<void>(CallMethodByName(TakeObject(control, button), kClick, nullptr));
      }
    }
    agreed = !IsRecorderDialogOpen();
    if (!agreed && nothingRecorded == 0) RecordCode(kRecordDiscardGroup);
  } else if (answer == kAnswerNo) {
    // No agrees to the close and keeps the recorded group. The other outcomes that refuse the
    // close write the discard code instead, so a refused close does not stay in the recording.
    if (nothingRecorded == 0) RecordCode(kRecordKeepGroup);
    agreed = true;
  } else if (nothingRecorded == 0) {
    RecordCode(kRecordDiscardGroup);
  }
  gState.avoidCurrentDoc = 0;
  return agreed;
}

void RecordGroupCode(std::int32_t code) {
  MacroValue none;
  none.MakeArray();
  RecordMacroCommand(code, none);
}

namespace {

// The applications asked (quit type 1) or saved (type 2); a document's are
// given the document, the system's nothing. The library stays loaded: the
// applications may be asked again.
bool AskMacroAppsToClose(IUvraObject* document, std::int32_t quitType, const char16_t* count, const char16_t* query,
                         const char16_t* save) {
  // Without a started macro engine there is nothing to ask and the close goes on. The same holds
  // when the count is 0, so the query and save functions run only with applications present.
  if (CallGlobalBool(kEngineInited)) {
    AcquireSystemLibrary(kSystemLibraryMacro);
    // For the system's applications document is null and the argument count 0, so the single array
    // element is not passed on.
    const std::uint32_t n = document ? 1 : 0;
    const MacroCallArg arg[1] = {MacroCallArg::Object(document)};
    MacroValue answer;
    CallGlobalFunctionV(MacroStringRef(count), &answer, n, arg);
    if (answer.ToLong() != 0) {
      if (quitType == kQuitAsk) {
        // The variable still holds the count from the call before and is emptied before it takes
        // the query's answer.
        answer.Reset();
        CallGlobalFunctionV(MacroStringRef(query), &answer, n, arg);
        if (!answer.ToBool()) {
          SetQueryResult(kAnswerYes);
          return false;
        }
      } else if (quitType == kQuitSaveAll) {
        // The save's answer is not asked for, so quit type 2 cannot be refused here. Quit types 0
        // and 3 neither ask nor save.
        CallGlobalFunctionV(MacroStringRef(save), nullptr, n, arg);
      }
    }
  }
  MacroObjectRef application;
  application.Attach(GetApplicationObject(), false);
  // Reached on each path except a refusal, also when the engine was never started.
  PutBoolMember(application.Get(), kActive, true);
  return true;
}

}  // namespace

bool AskDocumentMacroAppsToClose(IUvraObject* document, std::int32_t quitType) {
  return AskMacroAppsToClose(document, quitType, kCountDocMacroApps, kQueryCloseDocMacroApps, kSaveDocMacroApps);
}

bool AskSystemMacroAppsToClose(std::int32_t quitType) {
  return AskMacroAppsToClose(nullptr, quitType, kCountMacroApps, kQueryCloseSysMacroApps, kSaveMacroApps);
}

std::int32_t QueryCloseWindow(IUvraObject* window, std::int32_t flags, std::int32_t record) {
  // Cleared before the first check, so that a macro reading them after this query does not see an
  // earlier window's outcome. The quit type is left alone: it is the caller's input.
  gState.docCloseResult = kCloseNotStopped;
  gState.lastWindowClosing = 0;
  if (!IsCommandEnabled(kCommandClose)) {
    gState.docCloseResult = kCloseCommandDisabled;
    return 0;
  }
  MacroObjectRef documentHolder;
  CloseCall call{window, GetObjectProperty(window, kDocumentMember, documentHolder), flags, record};
  IUvraObject* document = call.document;
  if (GetLongProperty(document, kPrintingObjectCount) > 0) {
    // Save-all and discard-all delete the printing objects without a question; otherwise only a
    // yes does, and another answer ends the close as cancelled with the objects still there.
    if (gState.quitType != kQuitSaveAll && gState.quitType != kQuitDiscardAll &&
        ShowLibraryMessage(kMessagePrintingObjects) != kAnswerYes) {
      gState.docCloseResult = kCloseCancelled;
      return 0;
    }
    static_cast<void>(CallMethodByName(document, kPrintingObjectDelete, nullptr, {MacroCallArg::Long(2)}));
  }
  CancelFunctionModeForClose();
  if (!QueryCloseDocumentMacroApps(document, gState.quitType)) {
    gState.docCloseResult = kCloseCancelled;
    return 0;
  }
  // The group begins only after the refusals above, which return without ending one. From here on
  // the confirmation, or the embedded branch itself, writes the code that ends it.
  call.Record(kRecordBeginGroup);
  // Looked up once, before the close macros run; the helpers' RecorderAsked goes by this value.
  call.recorderOpen = IsRecorderDialogOpen();

  std::int32_t result = 0;
  const bool embedded = GetBoolProperty(window, kRunEmbedded);
  const bool keb = GetBoolProperty(document, kKeb);
  bool embeddedClose = false;
  if (embedded || keb) {
    // The edit tool's document takes precedence when both properties are set, so the embedded save
    // below does not run for it.
    if (keb) {
      // The edit tool's own close: it asks, saves or leaves the document.
      if (SaveKebDocument(window, gState.quitType) != 0) return 0;
    } else {
      // An embedded document is written without a backup file, so the switch has to be off before
      // Save.
      PutBoolMember(document, kMakeBackFile, false);
      static_cast<void>(CallMethodByName(document, kSave, nullptr));
    }
    embeddedClose = true;
  }
  if (embeddedClose) {
    result = 1;
    // Asked before the host closes anything: a count of 1 means that this window is the last one.
    if (HostWindowCount() == 1) gState.lastWindowClosing = 1;
    // No confirmation runs in this branch, so the closing code and the keep code are written here
    // directly.
    call.Record(kRecordCloseSaving);
    call.Record(kRecordKeepGroup);
  } else if (GetBoolProperty(document, kSaved)) {
    // Nothing needs saving, so the macros run straight away and only the recorder can still
    // refuse. Its refusal sets the cancelled code, unlike the one inside CloseDiscarding.
    call.RunCloseMacros();
    result = 1;
    if (call.RecorderAsked()) {
      const std::int32_t flag = call.NothingRecorded();
      call.Record(kRecordCloseDiscarding);
      result = ConfirmCloseWhileRecording(kRecordCloseDiscarding, flag, 1) ? 1 : 0;
      if (result == 0) gState.docCloseResult = kCloseCancelled;
    }
  } else {
    const bool isNew = GetBoolProperty(document, kIsNew);
    MacroObjectRef information;
    const bool editable = GetBoolProperty(GetObjectProperty(document, kInformation, information), kEditable);
    // Being new or not editable both rule out a save in place, so both go the way that ends in a
    // save dialog.
    result = isNew || !editable ? CloseNewOrLocked(call, isNew) : SaveChangedDocument(call);
    if (result < 0) return 0;
  }
  // The window's property, not gState.quitType. Value 1 can replace a refusal: when the user
  // cancels the save question no macros have run, so CloseDiscarding decides afresh and its 1 lets
  // the window close.
  if (GetLongProperty(window, kWindowQuitType) == 1) {
    // A close whose macros already ran is only let through: its group and
    // its confirmation are over.
    if (call.macrosRan) return 1;
    result = call.CloseDiscarding();
  }
  return result;
}

namespace {

void CanIClose(MacroArgList& args, MacroValue& result) {
  MacroObjectRef window;
  IUvraObject* w = ArgumentObject(*args.GetArg(0), window);
  // The result codes of the query are reduced to true or false; macros read the reason through
  // GETDOCCLOSERESULT.
  result.SetBool(QueryCloseWindow(w, args.GetArg(1)->ToLong(), args.GetArg(2)->ToBool() ? 1 : 0) != 0 ? 1 : 0);
}

void RecMacroOnClose(MacroArgList& args, MacroValue& result) {
  const MacroValue& first = *args.GetArg(0);
  // An empty value or empty text means that nothing was recorded: number 0 and flag 1. A first
  // argument such as 540 gives flag 0, so the confirmation writes its group codes.
  const bool empty = first.Type() == platform::kMacroEmpty ||
                     (first.Type() == platform::kMacroString && ValueText(first).empty());
  const std::int32_t number = empty ? 0 : args.GetArg(0)->ToLong();
  result.SetBool(ConfirmCloseWhileRecording(number, empty ? 1 : 0, args.GetArg(1)->ToBool() ? 1 : 0) ? 1 : 0);
}

void GetQuitType(MacroArgList&, MacroValue& result) { result.SetLong(gState.quitType); }
void SetQuitType(MacroArgList& args, MacroValue&) { gState.quitType = args.GetArg(0)->ToLong(); }
void GetDocCloseResult(MacroArgList&, MacroValue& result) { result.SetLong(gState.docCloseResult); }
void SetDocCloseResult(MacroArgList& args, MacroValue&) { gState.docCloseResult = args.GetArg(0)->ToLong(); }
void SetAvoidAutoMacro(MacroArgList& args, MacroValue&) { gState.avoidAutoMacro = args.GetArg(0)->ToBool() ? 1 : 0; }
void IsAvoidCurrentDoc(MacroArgList&, MacroValue& result) { result.SetBool(gState.avoidCurrentDoc != 0 ? 1 : 0); }

}  // namespace

void BindCloseWindowFunctions() {
  // These two slots hand the application queries to the neighbour table, beside the functions that
  // macros reach by name.
  MacroNeighbours().queryCloseDocumentMacroApps = &AskDocumentMacroAppsToClose;
  MacroNeighbours().queryCloseSystemMacroApps = &AskSystemMacroAppsToClose;
  static_cast<void>(BindLibraryFunction(u"CANICLOSE?", &CanIClose));
  static_cast<void>(BindLibraryFunction(u"RECMACROONCLOSE", &RecMacroOnClose));
  static_cast<void>(BindLibraryFunction(u"GETQUITTYPE", &GetQuitType));
  static_cast<void>(BindLibraryFunction(u"SETQUITTYPE", &SetQuitType));
  static_cast<void>(BindLibraryFunction(u"GETDOCCLOSERESULT", &GetDocCloseResult));
  static_cast<void>(BindLibraryFunction(u"SETDOCCLOSERESULT", &SetDocCloseResult));
  static_cast<void>(BindLibraryFunction(u"SETAVOIDAUTOMACRO", &SetAvoidAutoMacro));
  static_cast<void>(BindLibraryFunction(u"ISAVOIDCURRENTDOC", &IsAvoidCurrentDoc));
}

}  // namespace mavo::mavolib
