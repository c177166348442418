#include "macro-library/files/new_window_open.h"

#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/editor_windows.h"
#include "macro-library/appshell/host_objects.h"
#include "macro-library/appshell/shell_services.h"
#include "macro-library/commandui/message_box.h"
#include "macro-library/commandui/range_units.h"
#include "macro-library/appshell/settings_values.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_recorder.h"
#include "macro-library/core/macro_services.h"
#include "macro-library/files/default_paths.h"
#include "macro-library/files/document_kinds.h"
#include "macro-library/files/document_load.h"
#include "macro-library/files/document_open_check.h"
#include "macro-library/files/document_values.h"
#include "macro-library/files/file_text.h"
#include "macro-library/files/installed_components.h"
#include "macro-library/files/load_services.h"
#include "macro-library/files/type_names.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroStringRef;
using automation::MacroValue;
using namespace platform;

namespace {

constexpr std::int32_t kRecordNewOpen = 1452;
constexpr std::int32_t kRecordInsertObjectFile = 891;
constexpr std::int32_t kPathKindUrl = 3;
constexpr std::int32_t kSystemReadOnly = 0x10;
constexpr std::int32_t kReadOnlyRequest = 7;
constexpr std::int32_t kFunctionModeDrag = 9;
constexpr std::int32_t kPurposeDrop = 4;
constexpr std::int32_t kPurposeOpen = 1;
constexpr std::int32_t kButtonSkip = 3;
constexpr std::int32_t kOtherKind = -36;
constexpr std::int32_t kLoadTypeAuto = 1;
constexpr std::int32_t kLoadTypeOwned = 8;
constexpr std::int32_t kLoadModeNew = 4;
constexpr char16_t kLoadList[] = u"MavoV8.0Load";
constexpr char16_t kOwnKind[] = u"Mavo";
constexpr std::int32_t kAutoLoadCodes[] = {0, 1, 50, 51, 60, 61, 70, 71};

void RecordMarker(std::int32_t marker) {
  MacroValue none;
  none.MakeArray();
  RecordMacroCommand(marker, none);
}

void RecordNewOpen(const MacroValueRecord& description, const std::u16string& path) {
  MacroValue array;
  array.MakeArray();
  PutElementText(array, 1, path);
  MacroValue type;
  if (ArrayElement(description, 3, type)) {
    MacroValue copy;
    MacroCopyValue(copy, type);
    PutElement(array, 3, copy);
  } else {
    PutElementLong(array, 3, 0);
  }
  MacroValue form, forced;
  form.SetBool(ElementAsLong(description, 4) != 0 ? 1 : 0);
  PutElement(array, 4, form);
  PutElementLong(array, 5, ElementAsLong(description, 5) != 0 ? 2 : 1);
  forced.SetBool(ElementAsLong(description, 6) != 0 ? 1 : 0);
  PutElement(array, 6, forced);
  RecordMacroCommand(kRecordNewOpen, array);
}

// [path, empty, 0, 0, 1, 0, 0, 0, empty]: a plain path's description.
void PathDescription(const std::u16string& path, MacroValue& description) {
  description.Reset();
  description.MakeArray();
  PutElementText(description, 1, path);
  PutElementText(description, 2, u"");
  const std::int32_t longs[] = {0, 0, 1, 0, 0, 0};
  for (std::int32_t i = 0; i < 6; ++i) PutElementLong(description, 3 + i, longs[i]);
  MacroValue none;
  PutElement(description, 9, none);
}

bool IsDecimalText(const std::u16string& text) {
  if (text.empty()) return false;
  const std::size_t start = text[0] == u'-' ? 1 : 0;
  if (start == text.size()) return false;
  for (std::size_t i = start; i < text.size(); ++i) {
    if (text[i] < u'0' || text[i] > u'9') return false;
  }
  return true;
}

// A recent-file entry as a load description. Settings that keep an entry's
// elements as texts give its numbers back as decimal texts: those are the
// numbers again, and a code set of "0" (a plain path's) is none.
void EntryDescription(const MacroValueRecord& entry, MacroValue& description) {
  description.Reset();
  MacroCopyValue(description, entry);
  for (std::int32_t i = 3; i <= 8; ++i) {
    MacroValue v;
    if (!ArrayElement(description, i, v) || v.Type() != kMacroString || !IsDecimalText(ValueText(v))) continue;
    PutElementLong(description, i, v.ToLong());
  }
  MacroValue codeSet;
  if (ArrayElement(description, 9, codeSet) && codeSet.Type() != kMacroEmpty &&
      (ValueText(codeSet).empty() || IsDecimalText(ValueText(codeSet)))) {
    MacroValue none;
    PutElement(description, 9, none);
  }
}

void CloseCurrentWindow() {
  MacroObjectRef window;
  static_cast<void>(CallMethodByName(TakeGlobalObject(kHostWindow, window), u"Close", nullptr));
}

void CloseFile(IUvraObject* file) {
  if (file) static_cast<void>(CallMethodByName(file, u"Close", nullptr));
}

// The path of the i-th dropped file: the collection's default member.
std::u16string DroppedPath(IUvraObject* files, std::int32_t i) {
  MacroValue path;
  CallDefaultMember(files, path, {MacroCallArg::Long(i)});
  return ValueText(path);
}

std::int32_t OpenPath(const std::u16string& path) {
  MacroValue given, ignored;
  SetText(given, path);
  return NewOpenDocument(given, ignored, false, false, kLoadModeDecide, false);
}

// A file dropped beside others is tested before it is opened; false stops
// the drop.
bool OpenEarlierDroppedFile(const std::u16string& path) {
  IUvraObject* shared = GetSharedDocumentFile();
  std::u16string scratch;
  const MacroValue none;
  // It shows its own messages; the kind test below decides.
  static_cast<void>(ManageDocumentFile(shared, path, kCheckBeforeLoad, scratch, none, nullptr, false));
  MacroValue kind;
  static_cast<void>(CallMethodByName(shared, u"CheckTargetFilekind", &kind,
                                     {MacroCallArg::Text(kLoadList), MacroCallArg::Text(kOwnKind)}));
  if (kind.ToLong() == kOtherKind && ShowErrorMessage(kMessageDroppedOtherKind, nullptr, 1, false) != kButtonSkip) {
    CloseFile(shared);
    return false;
  }
  CloseFile(shared);
  MacroValue value;
  SetText(value, path);
  if (CanLoadDocumentFile(value, kPurposeOpen) != 0) return OpenPath(path) == 0;
  return ShowErrorMessage(kMessageDroppedUnreadable, nullptr, 1, false) == kButtonSkip;
}

void InsertDroppedObject(IUvraObject* target, const std::u16string& path) {
  MacroObjectRef documentHolder, objectsHolder, setupHolder;
  IUvraObject* document = GetObjectProperty(target, u"Document", documentHolder);
  IUvraObject* objects = GetObjectProperty(document, u"OLEObjects", objectsHolder);
  // A text of one NUL unit, which a terminated text cannot carry.
  MacroStringRef nul;
  nul.Allocate(2);
  static_cast<void>(CallMethodByName(objects, u"AddFromFile", nullptr,
                                     {MacroCallArg::String(nul), MacroCallArg::Text(path.c_str()), MacroCallArg::Bool(false),
                                      MacroCallArg::Bool(false), MacroCallArg::String(nul), MacroCallArg::Long(0),
                                      MacroCallArg::String(nul)}));
  if (!IsMacroRecording()) return;
  MacroValue margin;
  static_cast<void>(GetPropertyByName(GetObjectProperty(document, u"FrameSetup", setupHolder), u"TextMargin", margin));
  MacroValue array;
  array.MakeArray();
  PutElementLong(array, 1, 2);
  PutElementText(array, 2, path);
  PutElementLong(array, 3, 2);
  PutElementLong(array, 4, 0);
  MacroValue real;
  real.SetDouble(margin.ToDouble());
  PutElement(array, 5, real);
  PutElementLong(array, 6, 1);
  PutElementLong(array, 7, 0);
  PutElementText(array, 8, u"");
  PutElementLong(array, 9, 1);
  PutElementText(array, 10, u"");
  RecordMacroCommand(kRecordInsertObjectFile, array);
}

void ReleaseOrClose(IUvraObject* owner, IUvraObject* file) {
  if (owner) {
    static_cast<void>(CallMethodByName(owner, u"Release", nullptr, {MacroCallArg::Object(file)}));
  } else {
    CloseFile(file);
  }
}

void DeleteTemporary(const std::u16string& path) {
  CallGlobalFunction(u"DeleteFile", nullptr, {MacroCallArg::Text(path.c_str())});
}

bool RunsAutoLoad(std::int32_t code) {
  for (std::int32_t c : kAutoLoadCodes) {
    if (c == code) return true;
  }
  return false;
}

std::int32_t LoadTemporary(IUvraObject* file, IUvraObject* owner, const std::u16string& path) {
  std::u16string password;
  if (file) {
    MacroValue answer;
    ManageDocumentPassword(file, answer, false);
    if (answer.Type() != kMacroString) {
      ReleaseOrClose(owner, file);
      DeleteTemporary(path);
      return kTemporaryOpenFailed;
    }
    password = ValueText(answer);
  }
  MacroObjectRef documentHolder;
  IUvraObject* document = TakeGlobalObject(kHostDocument, documentHolder);
  // A path's password is a text of one NUL unit, which a terminated text cannot carry.
  MacroStringRef nul;
  nul.Allocate(2);
  MacroValue loaded;
  // The editor takes the file by its path.
  static_cast<void>(CallMethodByName(
      document, u"Load", &loaded,
      {MacroCallArg::Text(path.c_str()), file ? MacroCallArg::Text(password.c_str()) : MacroCallArg::String(nul),
       MacroCallArg::Long(owner ? kLoadTypeOwned : kLoadTypeAuto), MacroCallArg::Empty(), MacroCallArg::Long(0),
       MacroCallArg::Long(0), MacroCallArg::Bool(false), MacroCallArg::Long(kLoadModeNew), MacroCallArg::Bool(false)}));
  password.assign(password.size(), u'\0');
  const std::int32_t result = loaded.ToLong();
  ReleaseOrClose(owner, file);
  CallShellService(ShellServices().changeTbxScreenMode);
  CallShellService(ShellServices().changeTbxScreenType);
  CallShellService(ShellServices().setTbxCtrlTableParaStyle);
  CallShellService(LoadServices().refreshPostcardToolBox, 2);
  CallShellService(LoadServices().showDocumentNameInToolBox);
  CallShellService(LoadServices().refreshHyperlinkButtons);
  MacroObjectRef freshHolder;
  if (RunsAutoLoad(DocumentTypeCode(GetTextProperty(TakeGlobalObject(kHostDocument, freshHolder), u"TYPE")))) {
    RunAutoMacro(kAutoLoad);
  }
  DeleteTemporary(path);
  return result;
}

// ---- By-name functions --------------------------------------------------------

void FilerNewOpen(MacroArgList& args, MacroValue& result) {
  MacroValue given, ignored;
  CopyArgumentValue(args, 0, given);
  const std::int32_t answer = NewOpenDocument(given, ignored, false, false, kLoadModeDecide, false);
  result.Reset();
  result.SetLong(answer);
}

void MavoFileNewOpen(MacroArgList& args, MacroValue&) {
  MacroValue given, ignored;
  CopyArgumentValue(args, 0, given);
  if (given.Type() == kMacroEmpty || (given.Type() == kMacroString && ValueText(given).empty())) {
    std::uint32_t error = 0;
    static_cast<void>(CreateEditorWindow(1, &error));
    return;
  }
  if (given.Type() != kMacroString) {
    MacroValue number;
    number.SetLong(given.ToLong());
    static_cast<void>(NewOpenDocument(number, ignored, false, false, kLoadModeDecide, false));
    return;
  }
  static_cast<void>(NewOpenDocument(given, ignored, false, false, kLoadModeDecide, false));
}

void FilerDropFiles(MacroArgList& args, MacroValue&) {
  if (GetFunctionMode() == kFunctionModeDrag) return;
  const std::int32_t count = args.GetArg(0)->ToLong();
  MacroObjectRef filesHolder, targetHolder, application;
  IUvraObject* files = ArgumentObject(*args.GetArg(1), filesHolder);
  static_cast<void>(args.GetArg(2)->ToLong());
  static_cast<void>(args.GetArg(3)->ToLong());
  MacroValue targetValue;
  CopyArgumentValue(args, 4, targetValue);
  IUvraObject* target = ArgumentObject(targetValue, targetHolder);
  static_cast<void>(PutPropertyByName(TakeGlobalObject(kHostApplication, application), u"Active", {MacroCallArg::Bool(true)}));
  if (target && count > 0) {
    const std::u16string first = DroppedPath(files, 1);
    MacroValue value;
    SetText(value, first);
    if (CanLoadDocumentFile(value, kPurposeDrop) == 0) {
      InsertDroppedObject(target, first);
      return;
    }
  }
  OpenDroppedFiles(files, count);
}

void FilerNewTempFileOpen(MacroArgList& args, MacroValue& result) {
  MacroValue file, owner;
  CopyArgumentValue(args, 0, file);
  CopyArgumentValue(args, 1, owner);
  const std::int32_t answer = OpenTemporaryFileAsNew(file, owner);
  result.Reset();
  result.SetLong(answer);
}

}  // namespace

std::u16string IntegerToText(std::int32_t value) {
  std::u16string digits;
  std::uint32_t n = value < 0 ? 0u : static_cast<std::uint32_t>(value);
  do {
    digits.insert(digits.begin(), static_cast<char16_t>(u'0' + n % 10));
    n /= 10;
  } while (n != 0);
  return digits;
}

std::int32_t ReuseEmptyWindow(std::int32_t kind, bool& created) {
  created = true;
  MacroObjectRef windowsHolder, windowHolder, documentHolder;
  if (GetLongProperty(TakeGlobalObject(kHostWindows, windowsHolder), u"Count") == 1) {
    IUvraObject* window = TakeGlobalObject(kHostWindow, windowHolder);
    IUvraObject* document = TakeGlobalObject(kHostDocument, documentHolder);
    if (GetBoolProperty(document, u"IsEmpty") && GetBoolProperty(document, u"xovIsNew") &&
        !GetBoolProperty(window, u"RunEmbedded") && !GetBoolProperty(document, u"xovKEB")) {
      created = false;
      return 1;
    }
  }
  std::uint32_t error = 0;
  return CreateEditorWindow(kind, &error);
}

std::int32_t NewOpenDocument(const MacroValueRecord& given, MacroValue& result, bool maximize, bool formFlag,
                             std::int32_t loadMode, bool direct) {
  result.Reset();
  const MacroValueRecord& value = ResolvedValue(given);
  MacroValue description;
  const std::uint32_t type = MacroTypeOf(value.tag);
  // 1.
  if (type == kMacroString) {
    PathDescription(ValueText(value), description);
  } else if (type == kMacroLong || type == kMacroShort || type == kMacroDouble) {
    MacroValue n, entry;
    n.CopyView(value);
    const std::u16string name = u"Path" + IntegerToText(n.ToLong());
    CallLibraryFunction(u"GETREGFILEHISTORY", entry, {MacroCallArg::Text(name.c_str())});
    MacroValue first;
    const std::u16string path = IsArrayValue(entry) ? (ArrayElement(entry, 1, first) ? ValueText(first) : u"")
                                                    : ValueText(entry);
    if (path.empty()) return 0;
    MacroValue pathKind;
    static_cast<void>(CallMethodByName(GetDocumentUtility(), u"CheckPathType", &pathKind, {MacroCallArg::Text(path.c_str())}));
    result.SetLong(pathKind.ToLong());
    if (pathKind.ToLong() == kPathKindUrl) direct = true;
    if (IsArrayValue(entry)) {
      EntryDescription(entry, description);
    } else {
      PathDescription(path, description);
    }
  } else {
    MacroCopyValue(description, value);
  }
  // 2.
  MacroValue first;
  static_cast<void>(ArrayElement(description, 1, first));
  MacroObjectRef fileHolder;
  IUvraObject* file = IsObjectValue(first) ? ArgumentObject(first, fileHolder) : nullptr;
  const std::u16string path = file ? GetTextProperty(file, u"FullName") : ValueText(first);
  if (!file && !direct) {
    IUvraObject* shared = GetSharedDocumentFile();
    std::u16string scratch;
    const MacroValue none;
    const std::int32_t checked = ManageDocumentFile(shared, path, kCheckBeforeLoad, scratch, none, nullptr, false);
    if (checked != 0) return checked;
    if (GetLongProperty(shared, u"xovFileSystemInfo") & kSystemReadOnly) PutElementLong(description, kReadOnlyRequest, 1);
    file = shared;
    MacroValue object;
    object.SetObject(shared, automation::kObjectAddRef);
    PutElement(description, 1, object);
  }
  // 3.
  if (direct) {
    PutElementText(description, 2, u"");
  } else {
    if (IsFileConverterDisabled(file)) {
      CloseFile(file);
      return 2;
    }
    MacroValue password;
    ManageDocumentPassword(file, password, false);
    if (password.Type() != kMacroString) return 1;
    PutElement(description, 2, password);
  }
  // 4.
  bool created = false;
  if (ReuseEmptyWindow(0, created) == 0) return -1;
  // 5.
  if (formFlag) PutElementLong(description, 4, 1);
  // 6.
  const bool recording = IsMacroRecording();
  if (recording) {
    RecordMarker(kRecordDiscardGroup);
    RecordMarker(kRecordKeepGroup);
    RecordMarker(kRecordBeginGroup);
    RecordNewOpen(description, path);
  }
  // 7.
  if (maximize) {
    MacroObjectRef window;
    static_cast<void>(PutPropertyByName(TakeGlobalObject(kHostWindow, window), u"WindowState", {MacroCallArg::Long(1)}));
  }
  // 8.
  std::int32_t answer = -1;
  try {
    answer = LoadDocument(description, nullptr, loadMode, direct, kHtmlReadTypeKeep);
  } catch (const MacroRuntimeError&) {
    if (created) CloseCurrentWindow();
    throw;
  }
  if (answer != 0) {
    if (recording) RecordMarker(kRecordDiscardGroup);
    if (created) CloseCurrentWindow();
  }
  return answer;
}

void OpenDroppedFiles(IUvraObject* files, std::int32_t count) {
  for (std::int32_t i = 1; i <= count; ++i) {
    const std::u16string path = DroppedPath(files, i);
    if (i == count) {
      static_cast<void>(OpenPath(path));
      return;
    }
    if (!OpenEarlierDroppedFile(path)) return;
  }
}

std::int32_t OpenTemporaryFileAsNew(const MacroValueRecord& fileValue, const MacroValueRecord& ownerValue) {
  MacroObjectRef fileHolder, ownerHolder;
  IUvraObject* file = IsObjectValue(fileValue) ? ArgumentObject(fileValue, fileHolder) : nullptr;
  IUvraObject* owner = IsObjectValue(ownerValue) ? ArgumentObject(ownerValue, ownerHolder) : nullptr;
  try {
    // 1.
    MacroObjectRef windowsHolder, documentHolder;
    const bool reuse = GetLongProperty(TakeGlobalObject(kHostWindows, windowsHolder), u"Count") == 1 &&
                       GetBoolProperty(TakeGlobalObject(kHostDocument, documentHolder), u"IsEmpty");
    std::uint32_t error = 0;
    if (!reuse && CreateEditorWindow(0, &error) == 0) {
      if (owner) {
        ReleaseOrClose(owner, file);
      } else {
        CloseFile(file);
      }
      return -1;
    }
    // 2-9.
    const std::u16string path = file ? GetTextProperty(file, u"FullName") : ValueText(fileValue);
    return LoadTemporary(file, owner, path);
  } catch (const MacroRuntimeError&) {
    MacroClearLastError();
    return kTemporaryOpenFailed;
  }
}

void BindNewWindowOpenFunctions() {
  static_cast<void>(BindLibraryFunction(u"FILERNEWOPEN", &FilerNewOpen));
  static_cast<void>(BindLibraryFunction(u"MAVOFILENEWOPEN", &MavoFileNewOpen));
  static_cast<void>(BindLibraryFunction(u"FILERDROPFILES", &FilerDropFiles));
  static_cast<void>(BindLibraryFunction(u"FILERNEWTEMPFILEOPEN", &FilerNewTempFileOpen));
}

}  // namespace mavo::mavolib
