/*
 * Carries out what is chosen in the file dialogs: deleting the selected entries, opening the
 * picked documents, and converting files of other formats before opening them. Functions bound by
 * name unpack the macro's arguments and pass them to the work here, which reaches the view, its
 * dialog and the converter as host objects, by property and method name. A conversion takes two
 * calls: the first keeps the converter's name in a static and closes the dialog, the second
 * converts and clears the name. Deleting or opening several files stops at the first failure, and
 * what was done before it stays done.
 */
#include "macro-library/files/file_view_operations.h"

#include <string>
#include <vector>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/commandui/library_utilities.h"
#include "macro-library/commandui/message_box.h"
#include "macro-library/appshell/editor_windows.h"
#include "macro-library/appshell/settings_values.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/kept_object.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_recorder.h"
#include "macro-library/core/shared_helpers.h"
#include "macro-library/files/converter_menus.h"
#include "macro-library/files/document_load.h"
#include "macro-library/files/document_values.h"
#include "macro-library/files/file_dialog_state.h"
#include "macro-library/files/file_settings.h"
#include "macro-library/files/file_text.h"
#include "macro-library/files/load_commands.h"
#include "macro-library/files/new_window_open.h"
#include "macro-library/files/path_helpers.h"
#include "macro-library/files/type_names.h"
#include "platform/com/result.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/window/window_system.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;
using namespace platform;
using platform::HWND;

namespace {

constexpr char16_t kOpenDialog[] = u"開く";
constexpr int kOpenDialogEntry = 2;
constexpr char16_t kTextReadType[] = u"Text";
constexpr std::int16_t kReadAsText = 2;
constexpr std::int16_t kReadAsHtml = 1;

// The pending HTML load type, taken and cleared.
std::u16string TakeHtmlLoadType() {
  std::u16string type;
  GetHtmlLoadType(type);
  ClearHtmlLoadType();
  return type;
}

std::int32_t OpenOneDocument(const MacroValueRecord& description, std::int32_t loadMode, bool direct,
                             std::int16_t readType) {
  WindowLoad load;
  load.recordCommand = kRecordOpen;
  load.reuseEmptyWindow = true;
  load.flagsAsTruth = true;
  load.markRecordingWindow = true;
  load.loadMode = loadMode;
  load.direct = direct;
  load.htmlReadType = readType;
  return LoadIntoStartedWindow(description, nullptr, load);
}

// A marker carries no data, so it is recorded with an empty array as its arguments.
void RecordMarker(std::int32_t marker) {
  MacroValue none;
  none.MakeArray();
  RecordMacroCommand(marker, none);
}

constexpr std::uint32_t kAskDeleteFile = 0x010307E7;
constexpr std::uint32_t kAskDeleteFolder = 0x010307E8;
constexpr std::uint32_t kNothingToDelete = 0x010307E9;
constexpr std::uint32_t kAskDeleteSelection = 0x010307CC;
constexpr std::int32_t kAnswerYes = 5;
constexpr std::int32_t kMessageButtons = 1;
constexpr std::int32_t kStateNoFiles = 3;
constexpr std::int32_t kStateTypedName = 2;
// Dialogs that delete through their own method: the URL dialogs and the
// first file dialog of the help.
constexpr char16_t kUrlDialogMark[] = u"HtUR";
constexpr char16_t kHelpFileDialog[] = u"FileH01";
// "HtUR" alone has four characters, so a dialog's name must be longer than the mark itself before
// it counts as a URL dialog.
constexpr std::size_t kShortestOwnDeleter = 5;

// With a key, the name is turned into its display form and passed as the insert of that key,
// "FILE" or "FOLDER". With a null key the message goes out without inserts and the name is not
// used, as for the question about a whole selection. Any answer other than kAnswerYes counts as
// no.
bool Ask(std::uint32_t message, const char16_t* key, const std::u16string& name) {
  MacroValue inserts;
  if (key) {
    std::u16string shown;
    MacroValue text;
    SetText(text, name);
    MakeDisplayNameForMessage(text, shown);
    MakeInsertArray(inserts, key, shown);
  }
  return ShowErrorMessage(message, key ? &inserts : nullptr, kMessageButtons, false) == kAnswerYes;
}

// The view's Files object does the deleting and is given the bare name, without the folder. Its
// answer matters to the caller when several files go: a negative one ends the run.
std::int32_t DeleteFileOfView(IUvraObject* files, const std::u16string& name) {
  MacroValue answer;
  static_cast<void>(CallMethodByName(files, u"Delete", &answer, {MacroCallArg::Text(name.c_str())}));
  return answer.ToLong();
}

constexpr char kHostFrameClass[] = "ov:MAVO";
constexpr std::uint32_t kConversionFailed = 0x01030849;
constexpr std::uint32_t kConverterUnusable = 0x01030850;
constexpr std::uint32_t kConverterRefused = 0x01030854;
constexpr std::int32_t kErrorNotLoaded = -10;
constexpr std::int32_t kErrorNoConverter = -6;
constexpr std::int32_t kErrorRefused = -7;
constexpr std::int32_t kErrorQuiet = -1;
constexpr std::int32_t kFileWaitLoad = 1;
constexpr std::int32_t kOpenResultFlag = 0x8000;
constexpr std::int32_t kOpenResultLimit = 0xFFFF;

// The converter chosen in the other-formats submenu until the dialog has gone.
// A plain text holds no host object, so it may go with the statics.
std::u16string& PendingConverter() {
  static std::u16string converter;
  return converter;
}

// The host's frame window, else a window of the editor's (one made when
// there is none); false when none could be made.
bool ConverterOwner(std::int32_t& owner) {
  HWND frame;
  // The callback returns false at the first window of the frame's class, which ends the search,
  // and true to go on to the next window.
  platform::EnumWindows([&frame](HWND w) {
    if (platform::GetClassName(w) != kHostFrameClass) return true;
    frame = w;
    return false;
  });
  owner = static_cast<std::int32_t>(frame.id());
  if (frame) return true;
  MacroObjectRef windowsHolder;
  if (GetLongProperty(TakeGlobalObject(kHostWindows, windowsHolder), u"Count") != 0) return true;
  std::uint32_t error = 0;
  // With neither a frame nor an editor window open, one is created, and its handle is then read
  // through the host's window object. If that fails, the caller gives up the conversion without a
  // message of its own.
  if (!CreateEditorWindow(0, &error)) return false;
  MacroObjectRef windowHolder;
  owner = GetLongProperty(TakeGlobalObject(kHostWindow, windowHolder), u"WindowHandle");
  return true;
}

// The temporary-file open's code as the user hears of it.
void ReportConvertedOpen(std::int32_t code) {
  // The code can hold several results at once, which are peeled off in order. For 0x800C the
  // flag's message is shown and 12 is left; 12 lies in 10 to 15, so the notes message is shown and
  // 2 is left; 2 is in the quiet range and ends it. The upper limit keeps large message codes that
  // happen to contain the 0x8000 bit from being taken for flagged results.
  if ((code & kOpenResultFlag) && code < kOpenResultLimit) {
    static_cast<void>(ShowErrorMessage(kMessageResultFlag, nullptr, kMessageButtons, false));
    code &= ~kOpenResultFlag;
  }
  if (code >= 10 && code <= 15) {
    static_cast<void>(ShowErrorMessage(kMessageLoadedWithNotes, nullptr, kMessageButtons, false));
    code -= 10;
  }
  if (code == 0 || (code >= 1 && code <= 5) || code == kTemporaryOpenFailed) return;
  // What is left by now is itself the number of the message to show.
  static_cast<void>(ShowErrorMessage(static_cast<std::uint32_t>(code), nullptr, kMessageButtons, false));
}

void ConvertPendingFile() {
  std::u16string folder;
  GetCommonWorkDirectory(folder);
  IUvraObject* converter = GetExtConvertFileObject();
  std::int32_t owner = 0;
  if (!ConverterOwner(owner)) return;
  // The owner has to be set before the conversion is called, so that the converter already knows
  // its window when it starts.
  static_cast<void>(PutPropertyByName(converter, u"HwndOwner", {MacroCallArg::Long(owner)}));
  MacroValue converted;
  static_cast<void>(CallMethodByName(converter, u"ConvertFileToMavoFile", &converted,
                                     {MacroCallArg::Text(folder.c_str()), MacroCallArg::Text(PendingConverter().c_str())}));
  const std::u16string path = ValueText(converted);
  // An empty path means that nothing was converted, and the reason is then asked of the converter.
  // From -1 upwards the user hears nothing; -10 and -6 give the unusable message, -7 the refused
  // one, and any other negative code, such as -3, the general failure.
  if (path.empty()) {
    const std::int32_t error = GetLongProperty(converter, u"ErrorCode");
    if (error >= kErrorQuiet) return;
    const std::uint32_t message = error == kErrorNotLoaded || error == kErrorNoConverter ? kConverterUnusable
                                  : error == kErrorRefused                              ? kConverterRefused
                                                                                        : kConversionFailed;
    static_cast<void>(ShowErrorMessage(message, nullptr, kMessageButtons, false));
    return;
  }
  std::int32_t code = 0;
  {
    MacroObjectRef cursor;
    cursor.Attach(BeginFileWait(kFileWaitLoad), false);
    // Ends the wait on every way out of this block, also when the open throws. It is declared
    // after cursor and so destroyed before it, while the reference it holds is still good. The
    // result is reported after the block, when the wait is over.
    struct EndWait {
      MacroObjectRef& cursor;
      ~EndWait() { EndLoadWait(cursor); }
    } end{cursor};
    MacroValue file;
    SetText(file, path);
    code = OpenTemporaryFileAsNew(file, MacroValue::SharedEmpty());
  }
  ReportConvertedOpen(code);
}

void LoadOtherFormatFile(const std::u16string& converter) {
  // A converter's name means the choice has just been made: the dialog is cancelled and closed,
  // and the name is kept. An empty name is the later call that does the work; it does nothing when
  // no choice is pending, so a dialog left without one has no effect.
  if (!converter.empty()) {
    CallGlobalFunction(u"DialogCancel", nullptr);
    static_cast<void>(CallMethodByName(CurrentFileDialog(), u"Close", nullptr));
    PendingConverter() = converter;
    return;
  }
  if (PendingConverter().empty()) return;
  try {
    ConvertPendingFile();
  } catch (const MacroRuntimeError& e) {
    // Cleared before the rethrow below, so a failed conversion is not tried again by the next
    // call. The name cannot be cleared before ConvertPendingFile, which still reads it.
    PendingConverter().clear();
    // A step not built yet says so; anything else is the conversion's failure.
    if (e.code() == platform::E_NOTIMPL) throw;
    MacroClearLastError();
    static_cast<void>(ShowErrorMessage(kConversionFailed, nullptr, kMessageButtons, false));
    return;
  }
  PendingConverter().clear();
}

void FilerPupMenuOtherClickEvent(MacroArgList& args, MacroValue&) { LoadOtherFormatFile(ArgumentText(args, 0)); }

void ExecuteDocumentOpen(MacroArgList& args, MacroValue& result) {
  MacroValue data;
  CopyArgumentValue(args, 0, data);
  const std::int32_t answer = OpenDocumentsFromDialog(data, args.GetArg(1)->ToLong(), args.GetArg(2)->ToBool());
  // The result is touched after the open has returned, so an open that throws leaves it as it was.
  result.Reset();
  result.SetLong(answer);
}

void FilerDeleteFile(MacroArgList& args, MacroValue&) {
  MacroObjectRef view;
  view.FromValue(*args.GetArg(0));
  DeleteSelectedFiles(view.Get());
}

}  // namespace

void DeleteSelectedFiles(IUvraObject* view) {
  MacroObjectRef filesHolder, parentHolder, selectsHolder;
  IUvraObject* files = GetObjectProperty(view, u"Files", filesHolder);
  const std::int32_t count = GetLongProperty(files, u"Count");
  const std::u16string folder = GetTextProperty(view, u"Path");
  const std::int32_t state = GetLongProperty(view, u"State");
  if (count == 0 || state == kStateNoFiles) return;
  if (state == kStateTypedName) {
    MacroValue exists;
    // Path and file name are joined without adding a separator, so Path has to end in one already.
    // A typed name that does not exist ends the delete quietly.
    const std::u16string typed = folder + GetTextProperty(view, u"FILENAME");
    CallGlobalFunction(u"ExistFile", &exists, {MacroCallArg::Text(typed.c_str())});
    if (!exists.ToBool()) return;
  }
  IUvraObject* dialog = GetObjectProperty(view, u"Parent", parentHolder);
  const std::u16string dialogName = GetTextProperty(dialog, u"Name");
  if (dialogName.size() >= kShortestOwnDeleter &&
      (dialogName.find(kUrlDialogMark) != std::u16string::npos || EngineExact(dialogName, kHelpFileDialog, 1))) {
    static_cast<void>(CallMethodByName(dialog, u"DeleteFile", nullptr));
    return;
  }
  IUvraObject* selects = GetObjectProperty(view, u"Selects", selectsHolder);
  const std::int32_t n = GetLongProperty(selects, u"Count");
  // The names are collected before the first delete, so the loop below does not depend on how the
  // selection's numbering changes while files go.
  std::vector<std::u16string> names;
  for (std::int32_t i = 1; i <= n; ++i) {
    MacroValue item;
    CallDefaultMember(selects, item, {MacroCallArg::Long(i)});
    MacroObjectRef itemHolder;
    names.push_back(GetTextProperty(TakeObject(item, itemHolder), u"FILENAME"));
  }
  for (std::size_t k = 0; k < names.size(); ++k) {
    const std::u16string& name = names[k];
    // A single entry gets a question of its own, worded for a file or a folder; one that is
    // neither gets a message and no delete.
    if (k == 0 && names.size() == 1) {
      const std::u16string full = folder + name;
      bool yes = false;
      if (IsExistingFile(full)) {
        yes = Ask(kAskDeleteFile, u"FILE", name);
      } else if (IsExistingFolder(full)) {
        yes = Ask(kAskDeleteFolder, u"FOLDER", name);
      } else {
        static_cast<void>(ShowErrorMessage(kNothingToDelete, nullptr, kMessageButtons, false));
        break;
      }
      if (yes) static_cast<void>(DeleteFileOfView(files, name));
      break;
    }
    // Several entries share one question, asked before the first of them. A no leaves all of them,
    // while a negative answer from a later delete keeps the rest but does not bring back those
    // already gone.
    if (k == 0 && !Ask(kAskDeleteSelection, nullptr, name)) break;
    if (DeleteFileOfView(files, name) < 0) break;
  }
  static_cast<void>(CallMethodByName(view, u"SetFocus", nullptr));
}

std::int32_t OpenDocumentsFromDialog(const MacroValueRecord& data, std::int32_t loadMode, bool direct) {
  MacroValue description;
  // Element 3 of the data describes the open. In it, element 1 is either one path or an array of
  // paths, and element 3 is the load type, as a text or a number.
  static_cast<void>(ArrayElement(data, 3, description));
  std::int16_t readType = kHtmlReadTypeKeep;
  if (direct) {
    const std::u16string type = TakeHtmlLoadType();
    // An empty type leaves the reading mode as it is; "Text" gives 2 and any other text gives 1.
    if (!type.empty()) readType = type == kTextReadType ? kReadAsText : kReadAsHtml;
  }
  MacroValue first;
  static_cast<void>(ArrayElement(description, 1, first));
  std::int32_t result = 0;
  if (IsArrayValue(first)) {
    // The loop writes each path and its load type into a copy, so the description taken from the
    // dialog's data stays unchanged.
    MacroValue copy;
    MacroCopyValue(copy, description);
    const std::u16string pending = TakeHtmlLoadType();
    MacroValue typeValue;
    static_cast<void>(ArrayElement(copy, 3, typeValue));
    const std::int32_t noted =
        typeValue.Type() == kMacroString ? LoadTypeCode(ValueText(typeValue)) : typeValue.ToLong();
    const std::int32_t count = ArrayCount(first);
    for (std::int32_t i = 1; i <= count; ++i) {
      MacroValue pathValue;
      static_cast<void>(ArrayElement(first, i, pathValue));
      const std::u16string path = ValueText(pathValue);
      SetLoadTypeForTextFile(copy, path, pending);
      PutElementText(copy, 1, path);
      result = OpenOneDocument(copy, loadMode, direct, readType);
      // The noted type goes back after each open, so a type set for one text file does not carry
      // over to the next path.
      PutElementLong(copy, 3, noted);
      // If the second of three paths fails, the first stays open, the third is not tried and the
      // second's code is returned. An empty array opens nothing and returns 0.
      if (result != 0) break;
      if (IsMacroRecording()) {
        RecordMarker(kRecordKeepGroup);
        RecordMarker(kRecordBeginGroup);
      }
    }
  } else {
    result = OpenOneDocument(description, loadMode, direct, readType);
  }
  // The dialog's entry is dropped whether the open succeeded or returned an error code.
  ForgetDialogDataEntry(kOpenDialog, kOpenDialogEntry);
  return result;
}

void BindFileViewOperationFunctions() {
  static_cast<void>(BindLibraryFunction(u"EXECUTEDOCUMENTOPEN", &ExecuteDocumentOpen));
  static_cast<void>(BindLibraryFunction(u"FILERDELETEFILE", &FilerDeleteFile));
  static_cast<void>(BindLibraryFunction(u"FILERPUPMENUOTHERCLICKEVENT", &FilerPupMenuOtherClickEvent));
}

}  // namespace mavo::mavolib
