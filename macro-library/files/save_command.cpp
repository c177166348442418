/*
 * Chooses how the active document is written and carries the choice out. SaveActiveDocument
 * gathers the state of window, document and options, then takes the first route that fits: in
 * place, the internet library, the save dialog, the current format, or in place after a check of
 * the target. The last two run that check on the shared document file, which is closed again
 * before the document itself is saved in place. A caller that wants no boxes passes an error-out,
 * cleared beforehand, and gets message numbers there.
 */
#include "macro-library/files/save_command.h"

#include <algorithm>
#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/close_window.h"
#include "macro-library/appshell/host_objects.h"
#include "macro-library/appshell/settings_values.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_neighbours.h"
#include "macro-library/core/macro_recorder.h"
#include "macro-library/core/message_functions.h"
#include "macro-library/core/object_errors.h"
#include "macro-library/files/default_paths.h"
#include "macro-library/files/document_kinds.h"
#include "macro-library/files/document_open_check.h"
#include "macro-library/files/document_values.h"
#include "macro-library/files/file_dialog_state.h"
#include "macro-library/files/file_text.h"
#include "macro-library/files/recent_files.h"
#include "macro-library/files/save_as.h"
#include "macro-library/files/save_as_commands.h"
#include "macro-library/files/type_names.h"
#include "platform/macro/macro_functions.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;
using namespace platform;

namespace {

constexpr std::int32_t kQuitSilently = 2;
constexpr std::int32_t kPathKindUrl = 3;
constexpr std::int32_t kUrlFileSystemBits = 0x30;
constexpr std::int32_t kInternetLibrary = 15;
constexpr char16_t kInternetSave[] = u"URLSV_DlgOpen";
constexpr std::int32_t kTypeWord = 20;
constexpr std::int32_t kTypeRtf = 15;
constexpr std::int32_t kTypeLink1 = 11;
constexpr std::int32_t kNewestOwnVersion = 8;
constexpr std::int32_t kOldestOwnVersion = 3;
constexpr std::int32_t kTemplateCodes[] = {1, 51, 61, 71};

// For a save in the current format these codes become type 1, and other codes become type 0.
bool IsTemplateCode(std::int32_t code) {
  for (std::int32_t c : kTemplateCodes) {
    if (c == code) return true;
  }
  return false;
}

// Options that are no array, as when the settings group is absent, and a missing name both read as
// false, so an option is off until it is set.
bool Option(const MacroValue& options, const char16_t* name) {
  const MacroValueRecord* v = options.Type() == kMacroArray ? FindSettingValue(options, name) : nullptr;
  if (!v) return false;
  MacroValue view;
  view.CopyView(*v);
  return view.ToBool();
}

// A result the save dialog gave, as the caller with an error-out hears it.
void ReportDialogResult(std::int32_t result, std::int32_t* errorOut) {
  // A result of 0 leaves the caller's variable as it was, so it must be cleared before the save,
  // as ExecuteDocumentSave does. The cancel result -1 is no message number and is replaced by one.
  if (!errorOut) return;
  if (result == kSaveCancelled) {
    *errorOut = static_cast<std::int32_t>(kMessageSaveDialogEnded);
  } else if (result != 0) {
    *errorOut = result;
  }
}

// Uses the element layout of a document save-as: 1 path, 2 title, 4 type. Elements 3 and 10 stay
// unset, while 7 and 9 are put in as empty values, 7 for type 11 alone.
void RecordAutoTitledSave(IUvraObject* info, const std::u16string& title, std::int32_t code) {
  MacroValue array, yes, no;
  array.MakeArray();
  yes.SetBool(1);
  no.SetBool(0);
  PutElementText(array, 1, GetTextProperty(info, u"FullName"));
  PutElementText(array, 2, title);
  PutElementLong(array, 4, code);
  PutElement(array, 5, yes);
  MacroValue no2, none, none2;
  no2.SetBool(0);
  PutElement(array, 6, no);
  if (code == kTypeLink1) PutElement(array, 7, none);
  PutElement(array, 8, no2);
  PutElement(array, 9, none2);
  RecordMacroCommand(kRecordDocumentSaveAs, array);
}

// The save-as worker with an automatic title: params 1 the file object, 2
// the title, 3 the options, 4 the keyword, 5 the type, 6 true, 7 to 11
// as given, 12 the backup choice, 13 as given.
std::int32_t SaveWithAutoTitle(IUvraObject* docFile, IUvraObject* info, std::int32_t code, bool backup,
                               const MacroValueRecord& third, bool asBools, std::int32_t* errorOut) {
  const std::u16string title = MakeAutoTitle();
  MacroValue params;
  params.MakeArray();
  MacroValue file;
  // The value takes a reference of its own, so releasing the array does not use up the one the
  // caller holds on docFile.
  file.SetObject(docFile, automation::kObjectAddRef);
  PutElement(params, 1, file);
  PutElementText(params, 2, title);
  MacroValue opt;
  MacroCopyValue(opt, third);
  PutElement(params, 3, opt);
  PutElementText(params, 4, GetTextProperty(info, u"Keyword"));
  PutElementLong(params, 5, code);
  MacroValue yes;
  yes.SetBool(1);
  PutElement(params, 6, yes);
  for (std::int32_t i = 7; i <= 11; ++i) {
    MacroValue v;
    // The save command gives longs; the current-format save truth values
    // where the save reads truth values.
    if (asBools && i != 8 && i != 10) {
      v.SetBool(0);
    } else {
      v.SetLong(0);
    }
    PutElement(params, i, v);
  }
  MacroValue back;
  back.SetBool(backup ? 1 : 0);
  PutElement(params, 12, back);
  MacroValue last;
  if (asBools) {
    last.SetBool(0);
  } else {
    last.SetLong(0);
  }
  PutElement(params, 13, last);
  if (IsMacroRecording()) RecordAutoTitledSave(info, title, code);
  const std::int32_t result = SaveDocumentAs(params);
  // A cancelled save is told by the return value alone, since -1 is no message number.
  if (errorOut && result != 0 && result != kSaveCancelled) *errorOut = result;
  return result;
}

// "URLSV_DlgOpen" of the internet library saves a document of a location
// that is no plain path; without that library the save is not available.
std::int32_t SaveToInternetLocation() {
  // Each way out of this function releases the library once: when the function is missing, when
  // the call raises, and after the answer. A new exit has to do the same.
  AcquireSystemLibrary(kInternetLibrary);
  if (!MacroFindGlobalFunction(kInternetSave)) {
    ReleaseSystemLibrary(kInternetLibrary);
    RaiseNotAvailable();
  }
  MacroValue answer;
  // The exception goes on to the caller; it is caught here just to release the library first.
  try {
    CallGlobalFunction(kInternetSave, &answer);
  } catch (...) {
    ReleaseSystemLibrary(kInternetLibrary);
    throw;
  }
  ReleaseSystemLibrary(kInternetLibrary);
  return answer.ToLong();
}

// ---- By-name functions --------------------------------------------------------

// The close result a refusal's message number gives the host.
std::int32_t CloseResultOfMessage(std::int32_t message) {
  // The mapping can itself raise. The runtime's last error is then cleared, so that this second
  // failure does not reach the host, and the general failure is given instead.
  try {
    return MapMessageToObjectError(message);
  } catch (const MacroRuntimeError&) {
    MacroClearLastError();
    return kObjectErrorFailed;
  }
}

void ExecuteDocumentSave(MacroArgList&, MacroValue& result) {
  std::int32_t answer = 0;
  // In a silent quit the warning mode is 0 during the save and is put back both after an answer
  // and after an exception; otherwise later work would run without its warnings.
  if (CloseQueryState().quitType == kQuitSilently) {
    const std::int32_t mode = GetXovWarningMode();
    SetXovWarningMode(0);
    std::int32_t error = 0;
    try {
      answer = SaveActiveDocument(&error);
    } catch (...) {
      SetXovWarningMode(mode);
      throw;
    }
    SetXovWarningMode(mode);
    // The close result is touched for a real error alone, so a successful save leaves the host's
    // earlier value standing.
    if (error != 0) CloseQueryState().docCloseResult = CloseResultOfMessage(error);
  } else {
    answer = SaveActiveDocument(nullptr);
  }
  result.Reset();
  result.SetLong(answer);
}

}  // namespace

void ReadFileOptions(MacroValue& out) {
  out.Reset();
  CallLibraryFunction(u"GETREGFILEOPTION", out, {MacroCallArg::Text(u"")});
}

std::int32_t IsBackupOnSave() {
  MacroValue options;
  // The settings are read anew at each call, so a changed option counts from the next save.
  ReadFileOptions(options);
  return Option(options, u"Backup") ? 1 : 0;
}

// The backup choice goes onto the document first because Save takes no arguments. The wait ends
// before the answer is reported, so a message box does not come up under it.
std::int32_t SaveDocumentInPlace(bool makeBackup, std::int32_t* errorOut, bool record) {
  MacroObjectRef cursor, documentHolder;
  cursor.Attach(BeginFileWait(1), false);
  IUvraObject* document = TakeGlobalObject(kHostDocument, documentHolder);
  static_cast<void>(PutPropertyByName(document, u"xovMakeBackFile", {MacroCallArg::Bool(makeBackup)}));
  MacroValue answer;
  static_cast<void>(CallMethodByName(document, u"Save", &answer));
  EndLoadWait(cursor);
  const std::int32_t code = ReportSaveResult(answer);
  // Unlike the dialog routes, this also stores 0, replacing what the variable held.
  if (errorOut) *errorOut = code;
  if (record && IsMacroRecording() && code == 0) {
    // The save-as command is recorded with an empty array: no path, title or type, which sets a
    // save in place apart from a save under a new name.
    MacroValue none;
    none.MakeArray();
    RecordMacroCommand(kRecordDocumentSaveAs, none);
  }
  return code;
}

// Derives the name the file would have in the wanted type and checks that target. Depending on the
// outcome it goes to the dialog, to a save with an automatic title, or to a save in place. Both
// dialogs are started with a record flag of 0, so they leave no recording.
std::int32_t SaveInCurrentFormat(const std::u16string& path, std::int32_t typeCode, bool backup, bool autoTitle,
                                 std::int32_t* errorOut) {
  MacroObjectRef documentHolder, infoHolder;
  IUvraObject* info = GetObjectProperty(TakeGlobalObject(kHostDocument, documentHolder), u"Information", infoHolder);
  // 1, 2.
  const std::u16string name = EngineFileName(path);
  // What precedes the name, separator included: for "/a/doc.old" the lengths are 10 and 7, so the
  // first 3 characters "/a/" are the folder. The min keeps the subtraction from wrapping should
  // the name be longer than the path.
  const std::u16string folder = path.substr(0, path.size() - std::min(path.size(), name.size()));
  const std::u16string newPath = folder + ReformNameBySaveType(name, typeCode);
  // 3.
  IUvraObject* shared = GetSharedDocumentFile();
  std::u16string scratch;
  MacroValue options;
  const std::int32_t checked = ManageDocumentFile(shared, newPath, kCheckSaveTarget, scratch, options, errorOut, false);
  // A message number from the check takes precedence over its result. The test relies on the
  // caller having cleared the variable, since an old number would end the save here.
  if (errorOut && *errorOut != 0) return *errorOut;
  // 4.
  if (checked < 0) return SaveAsThroughDialog(kSaveAsDialogTitle, 0);
  // 5.
  MacroValue same;
  // Compares the checked target with the document's own path. An answer of 0 means that the new
  // name belongs to another file, so the user is asked through the forced-save dialog rather than
  // the document being saved in place.
  static_cast<void>(CallMethodByName(info, u"xovIsSamePath", &same,
                                     {MacroCallArg::Long(GetLongProperty(shared, u"xovPathHandle"))}));
  if (same.ToLong() == 0) {
    static_cast<void>(CallMethodByName(shared, u"Close", nullptr));
    const std::int32_t result = SaveAsThroughDialog(kForcedSaveDialogTitle, 0);
    ReportDialogResult(result, errorOut);
    return result;
  }
  // An automatic title never replaces one the document has. The shared file is itself the target
  // object of this save, so it gets xovDocClose before it and Close after it.
  if (autoTitle && GetTextProperty(info, u"Title").empty()) {
    static_cast<void>(CallMethodByName(shared, u"xovDocClose", nullptr));
    const std::int32_t result = SaveWithAutoTitle(shared, info, typeCode, backup, options, true, errorOut);
    static_cast<void>(CallMethodByName(shared, u"Close", nullptr));
    return result;
  }
  static_cast<void>(CallMethodByName(shared, u"Close", nullptr));
  return SaveDocumentInPlace(backup, errorOut, true);
}

// The steps are ordered, and a later one relies on the earlier having returned: past step 6 the
// document is not new, is editable and has no URL path.
std::int32_t SaveActiveDocument(std::int32_t* errorOut) {
  // 1.
  MacroObjectRef windowsHolder, windowHolder, documentHolder, infoHolder;
  IUvraObject* windows = TakeGlobalObject(kHostWindows, windowsHolder);
  IUvraObject* window = TakeGlobalObject(kHostWindow, windowHolder);
  IUvraObject* document = TakeGlobalObject(kHostDocument, documentHolder);
  const bool embedded = GetBoolProperty(window, u"RunEmbedded");
  const bool keb = GetBoolProperty(document, u"xovKEB");
  if (GetLongProperty(windows, u"Count") <= 0) return kNoWindowToSave;
  // 2. Its container or the KEB component keeps the file: no backup of its own.
  if (embedded || keb) return SaveDocumentInPlace(false, errorOut, true);
  // 3.
  const bool isNew = GetLongProperty(document, u"xovIsNew") != 0;
  const std::u16string path = GetTextProperty(document, u"FullName");
  MacroValue options;
  ReadFileOptions(options);
  const bool backup = Option(options, u"Backup");
  const bool autoTitle = Option(options, u"AutoTitle");
  const bool originalSave = Option(options, u"OriginalSave");
  const std::int32_t code = DocumentTypeCode(GetTextProperty(document, u"TYPE"));
  const bool savedOnce = GetBoolProperty(document, u"xovSavedOnce");
  // 4.
  const bool isTemplate = IsTemplateCode(code);
  // For types 20 and 15 the savedOnce flag decides; other codes are looked up in the save-type
  // table.
  const bool native = code == kTypeWord || code == kTypeRtf ? savedOnce : IsSaveTypeCode(code);
  MacroValue kind;
  static_cast<void>(CallMethodByName(GetDocumentUtility(), u"CheckPathType", &kind, {MacroCallArg::Text(path.c_str())}));
  const std::int32_t pathKind = kind.ToLong();
  IUvraObject* info = GetObjectProperty(document, u"Information", infoHolder);
  // A URL goes to the internet library unless both bits of 0x30 are set: 0x10 alone is not enough,
  // while 0x30 passes on to step 6, where the save dialog takes it.
  const std::int32_t fsInfo = GetLongProperty(info, u"xovFileSystemInfo");
  // 5.
  if (pathKind == kPathKindUrl && (fsInfo & kUrlFileSystemBits) != kUrlFileSystemBits) return SaveToInternetLocation();
  // 6.
  const bool editable = GetBoolProperty(info, u"Editable");
  if (isNew || !editable || pathKind == kPathKindUrl) {
    // A caller with an error-out gets a refusal in place of the dialog when the document is not
    // editable. Without one the user may still save under a new name.
    if (errorOut && !editable) {
      *errorOut = static_cast<std::int32_t>(kMessageNotEditable);
      return kSaveCancelled;
    }
    const std::int32_t result = SaveAsThroughDialog(kSaveAsDialogTitle, 1);
    ReportDialogResult(result, errorOut);
    return result;
  }
  // 7.
  const bool olderOwn = IsMavoFileOfVersion(info, kNewestOwnVersion, false, kOldestOwnVersion) == 1;
  // With keepsType a native type stays as it is, even in an older version's file; without it an
  // older own file is converted as well. Type 20 with OriginalSave on but savedOnce false keeps
  // its type yet is not native, so it is converted; once savedOnce is true it goes on to step 8.
  const bool keepsType = originalSave || savedOnce;
  if ((keepsType && !native) || (!keepsType && (!native || olderOwn))) {
    return SaveInCurrentFormat(path, isTemplate ? 1 : 0, backup, autoTitle, errorOut);
  }
  // 8.
  IUvraObject* shared = GetSharedDocumentFile();
  std::u16string scratch;
  const MacroValue none;
  const std::int32_t checked = ManageDocumentFile(shared, path, kCheckSaveTarget, scratch, none, errorOut, false);
  if (errorOut && *errorOut != 0) return *errorOut;
  // This dialog and the one in step 6 pass a record flag of 1, so a save made through them can be
  // recorded.
  if (checked < 0) return SaveAsThroughDialog(kSaveAsDialogTitle, 1);
  // An older own file comes this far just when its type is kept, as step 7 has converted the
  // others. It stays in its type and gains the missing title.
  if (olderOwn && autoTitle && GetTextProperty(info, u"Title").empty()) {
    const std::int32_t result = SaveWithAutoTitle(shared, info, code, backup, none, false, errorOut);
    static_cast<void>(CallMethodByName(shared, u"Close", nullptr));
    return result;
  }
  // The shared file is closed before the document writes to the same path.
  static_cast<void>(CallMethodByName(shared, u"Close", nullptr));
  return SaveDocumentInPlace(backup, errorOut, true);
}

void BindSaveCommandFunctions() {
  static_cast<void>(BindLibraryFunction(u"EXECUTEDOCUMENTSAVE", &ExecuteDocumentSave));
}

}  // namespace mavo::mavolib
