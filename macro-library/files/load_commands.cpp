#include "macro-library/files/load_commands.h"

#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/editor_windows.h"
#include "macro-library/appshell/host_objects.h"
#include "macro-library/appshell/settings_values.h"
#include "macro-library/appshell/shell_services.h"
#include "macro-library/commandui/message_box.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_recorder.h"
#include "macro-library/core/message_functions.h"
#include "macro-library/core/shared_helpers.h"
#include "macro-library/files/document_load.h"
#include "macro-library/files/document_open_check.h"
#include "macro-library/files/document_values.h"
#include "macro-library/files/file_dialog_state.h"
#include "macro-library/files/file_text.h"
#include "macro-library/files/load_services.h"
#include "macro-library/files/type_names.h"
#include "platform/com/dispatch_errors.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroStringRef;
using automation::MacroValue;
using namespace platform;

namespace {

constexpr std::uint32_t kMessageLoadOver = 0x010307D9;
constexpr std::int32_t kButtonYes = 5;
constexpr char16_t kStartupLoadDialog[] = u"起動読込";
constexpr int kStartupLoadEntry = 2;
constexpr char16_t kThrough[] = u"Through";
constexpr char16_t kTextLoadType[] = u"Text";

// The file's own kind when a dialog handed it in: text and HTML files load
// as what they are when the type says "automatic".
std::int32_t DetectedKind(IUvraObject* file) {
  if (!file) return 0;
  MacroStringRef type(GetTextProperty(file, u"TYPE").c_str());
  if (type.CompareText(u"TEXT", 1) == 0) return kTypeText;
  if (type.CompareText(u"HTML", 1) == 0) return kTypeHtml;
  return 0;
}

std::int32_t LoadTypeOf(const MacroValueRecord& value) {
  MacroValue v;
  v.CopyViewDeref(value);
  if (v.Type() == kMacroString) return LoadTypeCode(ValueText(v));
  return v.ToLong();
}

std::int32_t ElementLong(const MacroValueRecord& array, std::int32_t i) {
  MacroValue v;
  return ArrayElement(array, i, v) ? v.ToLong() : 0;
}

bool RecordsCodeSet(std::int32_t type, const std::u16string& codeSet) {
  if (type != kTypeText && type != kTypeHtml) return false;
  const MacroStringRef s(codeSet.c_str());
  return !codeSet.empty() && s.CompareText(kThrough, 1) != 0;
}

// What a load of params records: 1 the path, 3 the type (automatic
// replaced by the detected kind), 4 to 6 the options (Form and Forced as
// truth values when asked), 7 the code set.
void RecordLoad(std::int32_t command, const MacroValueRecord& params, const std::u16string& path, std::int32_t kind,
                bool flagsAsTruth = false) {
  MacroValue array;
  array.MakeArray();
  PutElementText(array, 1, path);
  MacroValue typeValue;
  std::int32_t type = 0;
  if (ArrayElement(params, 3, typeValue)) type = LoadTypeOf(typeValue);
  if (type == 0 && (kind == kTypeText || kind == kTypeHtml)) type = kind;
  PutElementLong(array, 3, type);
  const auto putFlag = [&](std::int32_t i) {
    if (!flagsAsTruth) return PutElementLong(array, i, ElementLong(params, i));
    MacroValue b;
    static_cast<void>(b.SetBool(ElementLong(params, i) != 0 ? 1 : 0));
    PutElement(array, i, b);
  };
  putFlag(4);
  MacroValue fifth;
  PutElementLong(array, 5, ArrayElement(params, 5, fifth) && fifth.ToBool() ? 2 : 1);
  putFlag(6);
  MacroValue codeSet;
  std::u16string set;
  if (ArrayElement(params, 9, codeSet) && codeSet.Type() == kMacroString) set = ValueText(codeSet);
  if (RecordsCodeSet(type, set)) PutElementText(array, 7, set);
  RecordMacroCommand(command, array);
}

void RecordMarker(std::int32_t marker) {
  MacroValue none;
  none.MakeArray();
  RecordMacroCommand(marker, none);
}

void CloseFile(IUvraObject* file) {
  if (file) static_cast<void>(CallMethodByName(file, u"Close", nullptr));
}

void CloseCurrentWindow() {
  MacroObjectRef window;
  static_cast<void>(CallMethodByName(TakeGlobalObject(kHostWindow, window), u"Close", nullptr));
}

// The macro applications bound to the document, asked whether it may go;
// without the engine's applications there are none.
bool DocumentMacroAppsAgree(IUvraObject* document) {
  bool inited = false;
  std::int32_t count = 0;
  try {
    inited = CallGlobalBool(u"IsME_Inited");
    if (inited) count = CallGlobalLong(u"ME_CountDocMacApps", {MacroCallArg::Object(document)});
  } catch (const MacroRuntimeError&) {
    MacroClearLastError();
    return true;
  }
  if (!inited || count == 0) return true;
  if (!CallGlobalBool(u"ME_QueryCloseDocMacApps", {MacroCallArg::Object(document)})) return false;
  CallGlobalFunction(u"ME_CloseDocMacApps", nullptr, {MacroCallArg::Object(document)});
  MacroObjectRef application;
  static_cast<void>(PutPropertyByName(TakeGlobalObject(kHostApplication, application), u"Active", {MacroCallArg::Bool(true)}));
  return true;
}

std::int32_t LoadIntoCurrentWindow(const MacroValueRecord& params, IUvraObject* file, std::int32_t flags, bool usePending,
                                   std::int16_t htmlKind) {
  MacroObjectRef windowsHolder;
  const std::int32_t count = GetLongProperty(TakeGlobalObject(kHostWindows, windowsHolder), u"Count");
  std::u16string path;
  std::int32_t kind = 0;
  if (file) {
    path = GetTextProperty(file, u"FullName");
    kind = DetectedKind(file);
  } else {
    MacroValue first;
    if (ArrayElement(params, 1, first)) path = ValueText(first);
  }
  bool made = false;
  if (count > 0) {
    MacroObjectRef windowHolder, documentHolder, panesHolder;
    IUvraObject* window = TakeGlobalObject(kHostWindow, windowHolder);
    IUvraObject* document = TakeGlobalObject(kHostDocument, documentHolder);
    if (!DocumentMacroAppsAgree(document)) {
      CloseFile(file);
      return 0;
    }
    if (!GetBoolProperty(document, u"Saved") || GetBoolProperty(window, u"RunEmbedded") ||
        GetBoolProperty(document, u"xovKEB")) {
      if (ShowErrorMessage(kMessageLoadOver, nullptr, 1, false) != kButtonYes) {
        CloseFile(file);
        return 0;
      }
    }
    // The current window's panes (the document has none of its own).
    if (GetLongProperty(TakeGlobalObject(u"Panes", panesHolder), u"Count") > 1) {
      const std::int32_t refused = CallShellService(LoadServices().deleteExtraPanes);
      if (refused != 0) AlertMessageForCode(static_cast<std::uint32_t>(refused), nullptr);
    }
  } else {
    std::uint32_t error = 0;
    if (!CreateEditorWindow(0, &error)) return -1;
    made = true;
  }
  std::int32_t result = -1;
  try {
    result = LoadDocument(params, nullptr, flags, usePending, htmlKind);
    CallShellService(LoadServices().jumpToStoredText, result);
  } catch (const MacroRuntimeError&) {
    if (made) CloseCurrentWindow();
    throw;
  }
  MacroObjectRef documentHolder;
  const std::int32_t type = DocumentTypeCode(GetTextProperty(TakeGlobalObject(kHostDocument, documentHolder), u"Type"));
  if (result == 0) {
    if (type >= kTypeText && type <= kTypeMavoFootnote) {
      MacroObjectRef windowHolder;
      ApplyWindowSettings(TakeGlobalObject(kHostWindow, windowHolder));
      CharacterInformationFlags all;
      all.fill(1);
      CallShellService(ShellServices().showCharacterInformation, all);
    }
    if (IsMacroRecording()) RecordLoad(kRecordLoad, params, path, kind);
  } else if (made) {
    CloseCurrentWindow();
  }
  return result;
}

std::int32_t LoadFormatFrom(const std::u16string& givenPath, IUvraObject* file, const std::u16string& password) {
  std::u16string path = givenPath;
  if (file) {
    path = GetTextProperty(file, u"FullName");
    static_cast<void>(CallMethodByName(file, u"xovDocClose", nullptr));
  }
  MacroObjectRef cursor, documentHolder;
  cursor.Attach(BeginFileWait(1), false);
  MacroValue answer;
  // The editor takes the file by its path.
  static_cast<void>(CallMethodByName(TakeGlobalObject(kHostDocument, documentHolder), u"LoadFormat", &answer,
                                     {MacroCallArg::Text(path.c_str()), MacroCallArg::Text(password.c_str())}));
  EndLoadWait(cursor);
  const std::int32_t result = TranslateLoadResult(answer.ToLong());
  CloseFile(file);
  if (result != 0) {
    static_cast<void>(ShowErrorMessage(static_cast<std::uint32_t>(result), nullptr, 1, false));
  } else if (IsMacroRecording()) {
    MacroValue array;
    array.MakeArray();
    PutElementText(array, 1, path);
    RecordMacroCommand(kRecordLoadFormat, array);
  }
  CallShellService(ShellServices().changeTbxScreenMode);
  CallShellService(ShellServices().changeTbxScreenType);
  return result;
}

std::int32_t InsertFileFrom(IUvraObject* file, const std::u16string& password, std::int32_t loadType,
                            const std::u16string& codeSet) {
  MacroObjectRef cursor, documentHolder, editHolder;
  cursor.Attach(BeginFileWait(1), false);
  const std::u16string path = GetTextProperty(file, u"FullName");
  const std::int32_t kind = DetectedKind(file);
  static_cast<void>(CallMethodByName(file, u"xovDocClose", nullptr));
  ClearHtmlLoadType();
  IUvraObject* edit = GetObjectProperty(TakeGlobalObject(kHostDocument, documentHolder), u"Edit", editHolder);
  MacroValue answer;
  // The editor takes the file by its path.
  static_cast<void>(CallMethodByName(edit, u"InsertFile", &answer,
                                     {MacroCallArg::Text(path.c_str()), MacroCallArg::Text(password.c_str()),
                                      MacroCallArg::Long(loadType),
                                      codeSet.empty() ? MacroCallArg::Empty() : MacroCallArg::Text(codeSet.c_str())}));
  EndLoadWait(cursor);
  const std::int32_t result = TranslateLoadResult(answer.ToLong());
  CallShellService(LoadServices().jumpToStoredText, result);
  CloseFile(file);
  if (result != 0) {
    static_cast<void>(ShowErrorMessage(static_cast<std::uint32_t>(result), nullptr, 1, false));
  } else if (IsMacroRecording()) {
    MacroValue array;
    array.MakeArray();
    PutElementText(array, 1, path);
    const std::int32_t type = loadType == 0 && (kind == kTypeText || kind == kTypeHtml) ? kind : loadType;
    PutElementLong(array, 3, type);
    if (RecordsCodeSet(type, codeSet)) PutElementText(array, 4, codeSet);
    RecordMacroCommand(kRecordInsertFile, array);
  }
  return result;
}

// Element 3 of the dialog data.
bool DataParams(const MacroValueRecord& data, MacroValue& params) { return ArrayElement(data, 3, params) && IsArrayValue(params); }

// ---- By-name functions --------------------------------------------------------

void ExecuteDocumentLoad(MacroArgList& args, MacroValue& result) {
  MacroValue data;
  CopyArgumentValue(args, 0, data);
  const std::int32_t answer = LoadDocumentIntoWindow(data, args.GetArg(1)->ToLong(), args.GetArg(2)->ToBool());
  result.Reset();
  result.SetLong(answer);
}

void ExecuteDocumentKidouLoad(MacroArgList& args, MacroValue& result) {
  MacroValue data;
  CopyArgumentValue(args, 0, data);
  MacroValue params;
  static_cast<void>(DataParams(data, params));
  MacroValue files;
  static_cast<void>(ArrayElement(params, 1, files));
  std::int32_t answer = 0;
  if (IsArrayValue(files)) {
    MacroValue work;
    MacroCopyValue(work, params);
    std::u16string pending;
    GetHtmlLoadType(pending);
    ClearHtmlLoadType();
    MacroValue type;
    MacroValue typeCopy;
    if (ArrayElement(work, 3, type)) MacroCopyValue(typeCopy, type);
    for (std::int32_t i = 1, n = ArrayCount(files); i <= n; ++i) {
      MacroValue one;
      static_cast<void>(ArrayElement(files, i, one));
      const std::u16string path = ValueText(one);
      SetLoadTypeForTextFile(work, path, pending);
      PutElementText(work, 1, path);
      answer = LoadInNewWindow(work, nullptr);
      MacroValue back;
      MacroCopyValue(back, typeCopy);
      PutElement(work, 3, back);
      if (answer != 0) break;
      if (IsMacroRecording()) {
        RecordMarker(kRecordKeepGroup);
        RecordMarker(kRecordBeginGroup);
      }
    }
  } else {
    answer = LoadInNewWindow(params, nullptr);
  }
  ForgetDialogDataEntry(kStartupLoadDialog, kStartupLoadEntry);
  result.Reset();
  result.SetLong(answer);
}

void ExecuteDocumentLoadFormat(MacroArgList& args, MacroValue& result) {
  MacroValue data;
  CopyArgumentValue(args, 0, data);
  MacroValue params, first, password;
  static_cast<void>(DataParams(data, params));
  static_cast<void>(ArrayElement(params, 1, first));
  static_cast<void>(ArrayElement(params, 2, password));
  MacroObjectRef holder;
  IUvraObject* file = IsObjectValue(first) ? ArgumentObject(first, holder) : nullptr;
  const std::int32_t answer = LoadFormatFrom(file ? std::u16string() : ValueText(first), file, ValueText(password));
  result.Reset();
  result.SetLong(answer);
}

void ExecuteDocumentInsertFile(MacroArgList& args, MacroValue& result) {
  MacroValue data;
  CopyArgumentValue(args, 0, data);
  MacroValue params, first, password, type, codeSet;
  static_cast<void>(DataParams(data, params));
  static_cast<void>(ArrayElement(params, 1, first));
  static_cast<void>(ArrayElement(params, 2, password));
  static_cast<void>(ArrayElement(params, 3, type));
  static_cast<void>(ArrayElement(params, 4, codeSet));
  MacroObjectRef holder;
  IUvraObject* file = IsObjectValue(first) ? ArgumentObject(first, holder) : nullptr;
  std::int32_t answer = -1;
  if (!file) {
    file = GetSharedDocumentFile();
    MacroValue checked;
    CallLibraryFunction(u"FILERMANAGEOVDOCUMENT", checked,
                        {MacroCallArg::Object(file), MacroCallArg::Text(ValueText(first).c_str()),
                         MacroCallArg::Long(kCheckBeforeLoad)});
    if (checked.ToLong() != 0) file = nullptr;
  }
  if (file) answer = InsertFileFrom(file, ValueText(password), LoadTypeOf(type), ValueText(codeSet));
  result.Reset();
  result.SetLong(answer);
}

}  // namespace

std::int32_t LoadDocumentIntoWindow(const MacroValueRecord& data, std::int32_t flags, bool usePending) {
  std::int16_t htmlKind = -1;
  if (usePending) {
    std::u16string pending;
    GetHtmlLoadType(pending);
    ClearHtmlLoadType();
    if (!pending.empty()) htmlKind = pending == kTextLoadType ? 2 : 1;
  }
  MacroValue params, first;
  static_cast<void>(DataParams(data, params));
  static_cast<void>(ArrayElement(params, 1, first));
  MacroObjectRef holder;
  IUvraObject* file = IsObjectValue(first) ? ArgumentObject(first, holder) : nullptr;
  // The pending type goes where a direct load's is read: the file view takes it so.
  return LoadIntoCurrentWindow(params, file, flags, usePending, htmlKind);
}

std::int32_t LoadInNewWindow(const MacroValueRecord& params, std::int32_t* errorOut) {
  WindowLoad load;
  load.recordCommand = kRecordStartupLoad;
  return LoadIntoStartedWindow(params, errorOut, load);
}

namespace {

// The one window whose empty, new document a load may take over.
bool ReusableWindow() {
  MacroObjectRef windowsHolder, windowHolder, documentHolder;
  if (GetLongProperty(TakeGlobalObject(kHostWindows, windowsHolder), u"Count") != 1) return false;
  IUvraObject* window = TakeGlobalObject(kHostWindow, windowHolder);
  IUvraObject* document = TakeGlobalObject(kHostDocument, documentHolder);
  return GetBoolProperty(document, u"IsEmpty") && GetBoolProperty(document, u"xovIsNew") &&
         !GetBoolProperty(window, u"RunEmbedded") && !GetBoolProperty(document, u"xovKEB");
}

}  // namespace

std::int32_t LoadIntoStartedWindow(const MacroValueRecord& params, std::int32_t* errorOut, const WindowLoad& load) {
  const bool made = !(load.reuseEmptyWindow && ReusableWindow());
  std::uint32_t error = 0;
  if (made && !CreateEditorWindow(0, &error)) {
    if (errorOut) *errorOut = static_cast<std::int32_t>(kMessageTooManyWindows);
    return -1;
  }
  if (IsMacroRecording()) {
    MacroValue first;
    static_cast<void>(ArrayElement(params, 1, first));
    MacroObjectRef holder;
    IUvraObject* file = IsObjectValue(first) ? ArgumentObject(first, holder) : nullptr;
    const std::u16string path = file ? GetTextProperty(file, u"FullName") : ValueText(first);
    if (load.markRecordingWindow) {
      MacroObjectRef windowHolder;
      static_cast<void>(PutPropertyByName(TakeGlobalObject(kHostWindow, windowHolder), u"MacroRecording",
                                          {MacroCallArg::Bool(true)}));
    }
    RecordMarker(kRecordDiscardGroup);
    RecordMarker(kRecordKeepGroup);
    RecordMarker(kRecordBeginGroup);
    RecordLoad(load.recordCommand, params, path, DetectedKind(file), load.flagsAsTruth);
  }
  std::int32_t result = -1;
  try {
    result = LoadDocument(params, errorOut, load.loadMode, load.direct, load.htmlReadType);
    CallShellService(LoadServices().jumpToStoredText, result);
  } catch (const MacroRuntimeError&) {
    if (made) CloseCurrentWindow();
    throw;
  }
  if (result != 0) {
    if (IsMacroRecording()) RecordMarker(kRecordDiscardGroup);
    if (made) CloseCurrentWindow();
  }
  return result;
}

std::int32_t OpenEditToolDocument(const std::u16string& path, bool& made) {
  made = !ReusableWindow();
  std::uint32_t error = 0;
  if (made && !CreateEditorWindow(0, &error)) return -1;
  MacroValue spec;
  spec.SetString(automation::MacroStringRef(path.c_str()));
  return LoadDocument(spec, nullptr, -1, false, -1);
}

std::int32_t TranslateLoadResult(std::int32_t code) {
  if ((code & kResultFlagBit) && code < 0xFFFF) {
    static_cast<void>(ShowErrorMessage(kMessageResultFlag, nullptr, 1, false));
    code &= ~kResultFlagBit;
  }
  if (code == 10) {
    static_cast<void>(ShowErrorMessage(kMessageLoadedWithNotes, nullptr, 1, false));
    return 0;
  }
  return code >= 1 && code <= 19 ? 0 : code;
}

void SetLoadTypeForTextFile(MacroValue& params, const std::u16string& path, const std::u16string& pending) {
  if (pending != kTextLoadType) return;
  IUvraObject* file = GetSharedDocumentFile();
  MacroValue status;
  static_cast<void>(CallMethodByName(file, u"Open", &status, {MacroCallArg::Text(path.c_str())}));
  if (status.ToLong() == 0 && IsHtmlSourceFile(file)) PutElementText(params, 3, pending);
  CloseFile(file);
}

void BindLoadCommandFunctions() {
  static_cast<void>(BindLibraryFunction(u"EXECUTEDOCUMENTLOAD", &ExecuteDocumentLoad));
  static_cast<void>(BindLibraryFunction(u"EXECUTEDOCUMENTKIDOULOAD", &ExecuteDocumentKidouLoad));
  static_cast<void>(BindLibraryFunction(u"EXECUTEDOCUMENTLOADFORMAT", &ExecuteDocumentLoadFormat));
  static_cast<void>(BindLibraryFunction(u"EXECUTEDOCUMENTINSERTFILE", &ExecuteDocumentInsertFile));
}

}  // namespace mavo::mavolib
