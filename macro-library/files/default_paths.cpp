/*
 * Keeps the default file folder in one process-wide string, filled on first request and rewritten
 * by refresh and set calls. The fixed-folder option decides both where that folder is read from
 * and where a new one is stored: the registry file options when it is on, the common file-dialog
 * data otherwise. Separate handlers open a path through the shell, register the folder of a
 * dialog's file view and test whether another window may open. The settings array is converted by
 * two mirrored functions that share the layout constants and the source table, so a change to one
 * layout must be made in both directions. Macros reach these handlers after
 * BindDefaultPathFunctions has run.
 */
#include "macro-library/files/default_paths.h"

#include <string_view>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/editor_windows.h"
#include "macro-library/appshell/host_objects.h"
#include "macro-library/appshell/settings_groups.h"
#include "macro-library/appshell/settings_values.h"
#include "macro-library/commandui/dialogs/dialog_data.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/kept_object.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/files/file_text.h"
#include "macro-library/files/folder_lists.h"
#include "platform/com/dispatch_errors.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/shell/shell_execute.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroStringRef;
using automation::MacroValue;
using namespace platform;

namespace {

constexpr char16_t kDocumentUtilityProgId[] = u"OV.DocumentUtility.1";
constexpr char16_t kFixedFolder[] = u"FixedFolder";
constexpr char16_t kFixedFolderName[] = u"FixedFolderName";
constexpr char16_t kMyHomeFolder[] = u"DocumentMyhome";
// Dialog names whose file view lists internet folders.
constexpr char16_t kUrlDialogMark[] = u"HtUR";
constexpr char16_t kUrlOpenDialog[] = u"FileH01";
constexpr std::size_t kUrlDialogMinLength = 5;
constexpr char16_t kFileViewControl[] = u"FileView";

// An empty string means the folder has not been found yet, and callers get a reference, so an
// assignment through it changes the value for the whole library.
std::u16string& DefaultFilePath() {
  static std::u16string path;
  return path;
}

KeptObject& DocumentUtility() { return ModuleState<KeptObject>(); }

// The last folder the file dialogs used lives in the dialog data "File共通"
// (element 2, item 1), kept by the dialog-data persistence across runs.
constexpr char16_t kCommonFileDialog[] = u"File共通";

// The request is an array whose element 1 is the dialog name. It is copied into caller first
// because data is also the argument the restored settings are read from afterwards.
void RestoreCommonFileDialogData(MacroValue& data) {
  data.Reset();
  data.MakeArray();
  SetArrayElement(data, MacroCallArg::Text(kCommonFileDialog), {MacroCallArg::Long(1)});
  MacroValue caller;
  MacroCopyValue(caller, data);
  RestoreDialogData(caller, data);
}
void StoreCommonFileDialogData(MacroValue& data) { StoreDialogData(data); }

// Sources are tried in order: the fixed folder, then element [2][1] of the common dialog data,
// then the DocumentMyhome setup folder. When a fixed folder is set but its name is empty, the
// dialog data is skipped and the setup folder is used at once.
void RefreshDefaultFilePath() {
  std::u16string path;
  // The local path is handed in so that the name is filled by the same call that tests the option;
  // it stays empty when the answer is 0.
  if (!IsFixedFolder(&path)) {
    MacroValue data;
    RestoreCommonFileDialogData(data);
    MacroValue folder;
    if (GetArrayElement(data, folder, {MacroCallArg::Long(2), MacroCallArg::Long(1)})) path = ValueText(folder);
  }
  if (path.empty()) {
    const MacroStringRef name(kMyHomeFolder);
    GetCommonSetupFolder(name, path);
  }
  DefaultFilePath() = path;
}

void MavoRefreshAplDefaultFilePath(MacroArgList&, MacroValue&) { RefreshDefaultFilePath(); }

void MavoGetAplDefaultFilePath(MacroArgList&, MacroValue& result) {
  // A folder that still cannot be found leaves the string empty, so the next call searches again.
  if (DefaultFilePath().empty()) RefreshDefaultFilePath();
  SetResultText(result, DefaultFilePath());
}

// The new path takes effect in memory first and is then written to exactly one store, the one
// RefreshDefaultFilePath would read it back from.
void MavoSetAplDefaultFilePath(MacroArgList& args, MacroValue&) {
  const std::u16string path = ArgumentText(args, 0);
  DefaultFilePath() = path;
  if (IsFixedFolder(nullptr)) {
    CallGlobalFunction(u"SETREGFILEOPTION", nullptr,
                       {MacroCallArg::Text(kFixedFolderName), MacroCallArg::Text(path.c_str())});
    return;
  }
  MacroValue data;
  // The stored data is loaded before one element is changed, so that storing the array again keeps
  // the dialog's other settings.
  RestoreCommonFileDialogData(data);
  SetArrayElement(data, MacroCallArg::Text(path.c_str()), {MacroCallArg::Long(2), MacroCallArg::Long(1)});
  StoreCommonFileDialogData(data);
}

void SearchFolderPath(MacroArgList& args, MacroValue& result) {
  MacroStringRef name;
  args.GetArg(0)->ToString(name);
  std::u16string folder;
  GetCommonSetupFolder(name, folder);
  SetResultText(result, folder);
}

void GetOvDocUtility(MacroArgList&, MacroValue& result) {
  IUvraObject* utility = GetDocumentUtility();
  result.Reset();
  result.SetObject(utility, automation::kObjectAddRef);
}

void MavoShellExecute(MacroArgList& args, MacroValue& result) {
  const std::int32_t answer = ShellExecutePath(ArgumentText(args, 0));
  result.Reset();
  result.SetLong(answer);
}

// The mark is matched by exact case anywhere in the name. The length of 5 means that a name made
// of the four-letter mark alone does not count, while one with a further character, before or
// after it, does.
bool ListsInternetFolders(const std::u16string& name) {
  if (name.size() >= kUrlDialogMinLength && name.find(kUrlDialogMark) != std::u16string::npos) return true;
  const MacroStringRef text(name.c_str());
  return text.CompareText(kUrlOpenDialog, 1) == 0;
}

// The dialog's Name picks the list, and its FileView control is what gets registered. A first
// argument that holds no object raises a type mismatch before any property is read; after that the
// macro gets 0 whatever the registration did.
void MavoRegistFolder(MacroArgList& args, MacroValue& result) {
  MacroObjectRef dialogHolder;
  IUvraObject* dialog = TakeObject(*args.GetArg(0), dialogHolder);
  if (!dialog) MacroRaise(DISP_E_TYPEMISMATCH);
  MacroValue name;
  static_cast<void>(GetPropertyByName(dialog, u"Name", name));
  const std::int32_t kind = ListsInternetFolders(ValueText(name)) ? kUrlFolderList : kFolderList;
  MacroValue view;
  static_cast<void>(GetPropertyByName(dialog, u"Controls", view, {MacroCallArg::Text(kFileViewControl)}));
  // The holder is declared outside the call so that it lives until the registration has returned.
  MacroObjectRef viewHolder;
  RegisterFolderInList(kind, TakeObject(view, viewHolder));
  result.Reset();
  result.SetLong(0);
}

// ---- The file-dialog settings array -------------------------------------------------

constexpr std::int32_t kFlatCount = 28;
// The flat array is 1-based: 10 elements from A, 6 from B, one fixed zero at 17 and 11 from the
// array nested in B, which makes 28. These numbers and the table below must change together.
constexpr std::int32_t kLeadingCount = 10;  // flat 1..10 from A
constexpr std::int32_t kSecondCount = 6;    // flat 11..16 from B
constexpr std::int32_t kNested = 9;         // B[9] holds the rest
constexpr std::int32_t kZeroElement = 17;
constexpr std::int32_t kNestedFirst = 18;
// Flat elements 18..28 and the elements of B[9] they come from (0: always -1).
constexpr std::int32_t kNestedSource[] = {1, 2, 3, 4, 0, 0, 5, 6, 7, 0, 8};
constexpr std::int32_t kAbsent = -1;

// Null comes back for a null array, for a value that is no array and for a missing element, so
// calls can be chained without checks between them: At(At(&stored, 2), 1) is null when element 2
// is absent. References are resolved on the way in and out.
const MacroValueRecord* At(const MacroValueRecord* array, std::int32_t i) {
  if (!array) return nullptr;
  const MacroValueRecord& a = ResolvedValue(*array);
  if (MacroTypeOf(a.tag) != kMacroArray) return nullptr;
  const MacroValueRecord* e = MacroArrayFindIndex(a, i);
  return e ? &ResolvedValue(*e) : nullptr;
}

// A null value stores an empty element, so the index exists afterwards. The source is copied
// before the slot is looked up, and the slot's old content is reset before the copy moves in.
void Put(MacroValueRecord& array, std::int32_t i, const MacroValueRecord* value) {
  MacroValue copy;
  if (value) MacroCopyValue(copy, *value);
  MacroValueRecord* slot = MacroArraySlotByIndex(array, i);
  MacroResetValue(*slot);
  MacroMoveValue(*slot, copy);
}

void PutLong(MacroValueRecord& array, std::int32_t i, std::int32_t n) {
  MacroValue v;
  v.SetLong(n);
  Put(array, i, &v);
}

bool IsArray(const MacroValueRecord* v) { return v && MacroTypeOf(v->tag) == kMacroArray; }

// Kinds 1 and 2 keep A at [2][2] and B at [2][1]; kinds 3 and 4 at [4] and [3].
void StoredToFlat(const MacroValueRecord& stored, bool nestedPair, MacroValue& flat) {
  // Either pointer may be null when the stored array is incomplete; the loops below then write
  // empty elements instead of stopping.
  const MacroValueRecord* a = nestedPair ? At(At(&stored, 2), 2) : At(&stored, 4);
  const MacroValueRecord* b = nestedPair ? At(At(&stored, 2), 1) : At(&stored, 3);
  flat.MakeArray();
  for (std::int32_t i = 1; i <= kLeadingCount; ++i) Put(flat, i, At(a, i));
  for (std::int32_t i = 1; i <= kSecondCount; ++i) Put(flat, kLeadingCount + i, At(b, i));
  // Element 17 has no stored source, and FlatToStored does not write it back.
  PutLong(flat, kZeroElement, 0);
  const MacroValueRecord* nested = At(b, kNested);
  // The table index is i - 18: flat 24 gives index 6 and takes nested element 5, while flat 22
  // gives index 4, whose source 0 yields -1. If B[9] is no array, all of 18 to 28 become -1.
  for (std::int32_t i = kNestedFirst; i <= kFlatCount; ++i) {
    const std::int32_t source = kNestedSource[i - kNestedFirst];
    if (IsArray(nested) && source != 0) {
      Put(flat, i, At(nested, source));
    } else {
      PutLong(flat, i, kAbsent);
    }
  }
}

void FlatToStored(const MacroValueRecord& flat, bool nestedPair, MacroValue& stored) {
  MacroValue a, b;
  a.MakeArray();
  b.MakeArray();
  for (std::int32_t i = 1; i <= kLeadingCount; ++i) Put(a, i, At(&flat, i));
  for (std::int32_t i = 1; i <= kSecondCount; ++i) Put(b, i, At(&flat, kLeadingCount + i));
  // Elements 7 and 8 of B have no place in the flat layout, so they are created empty and whatever
  // they held before a round trip is not carried over.
  Put(b, kSecondCount + 1, nullptr);
  Put(b, kSecondCount + 2, nullptr);
  const MacroValueRecord* first = At(&flat, kNestedFirst);
  MacroValue firstValue;
  if (first) firstValue.CopyView(*first);
  // A negative element 18 is how StoredToFlat marks a missing nested array, so B[9] goes back as
  // empty. If element 18 does not exist at all, the nested array is still built, with empty
  // entries for the missing values.
  if (first && firstValue.ToLong() < 0) {
    Put(b, kNested, nullptr);
  } else {
    MacroValue nested;
    nested.MakeArray();
    for (std::int32_t i = kNestedFirst; i <= kFlatCount; ++i) {
      const std::int32_t source = kNestedSource[i - kNestedFirst];
      // Flat 22, 23 and 27 have source 0 and are dropped; the other eight fill nested elements 1
      // to 8.
      if (source != 0) Put(nested, source, At(&flat, i));
    }
    Put(b, kNested, &nested);
  }
  stored.MakeArray();
  // B goes before A in both layouts: as elements 1 and 2 of the pair at [2], or directly at [3]
  // and [4]. The indexes must match those StoredToFlat reads.
  if (nestedPair) {
    MacroValue pair;
    pair.MakeArray();
    Put(pair, 1, &b);
    Put(pair, 2, &a);
    Put(stored, 2, &pair);
  } else {
    Put(stored, 3, &b);
    Put(stored, 4, &a);
  }
}

// Odd kinds turn stored into flat and even kinds turn flat into stored; 1 and 2 use the nested
// pair, 3 and 4 the direct elements. Another kind gives an empty array rather than an error.
void MavoConvertFileDialogRegArray(MacroArgList& args, MacroValue& result) {
  MacroValue given;
  CopyArgumentValue(args, 0, given);
  const std::int32_t kind = args.GetArg(1)->ToLong();
  MacroValue converted;
  switch (kind) {
    case 1:
    case 3:
      StoredToFlat(given, kind == 1, converted);
      break;
    case 2:
    case 4:
      FlatToStored(given, kind == 2, converted);
      break;
    default:
      converted.MakeArray();
  }
  result.Reset();
  MacroMoveValue(result, converted);
}

// The number is read as the callers give it and not used: the check is the
// editor windows' own, which shows its refusal.
void DocumentMaxCheck(MacroArgList& args, MacroValue& result) {
  static_cast<void>(args.GetArg(0)->ToShort());
  const bool may = CanOpenAnotherWindow(nullptr) != 0;
  result.Reset();
  result.SetBool(may ? 1 : 0);
}

}  // namespace

// The folder string is written only when the answer is 1, so a caller's text survives an answer of
// 0. An option value that is empty gives an empty folder, which callers must expect along with the
// 1.
std::int32_t IsFixedFolder(std::u16string* folder) {
  MacroValue fixed;
  CallGlobalFunction(u"GETREGFILEOPTION", &fixed, {MacroCallArg::Text(kFixedFolder)});
  if (!fixed.ToBool()) return 0;
  if (folder) {
    MacroValue name;
    CallGlobalFunction(u"GETREGFILEOPTION", &name, {MacroCallArg::Text(kFixedFolderName)});
    *folder = name.Type() == kMacroEmpty ? std::u16string() : ValueText(name);
  }
  return 1;
}

IUvraObject* GetDocumentUtility() { return KeptEngineObject(DocumentUtility(), kDocumentUtilityProgId); }

// The path is split by the SplitPath macro function, and the file is started with drive plus
// directory as its folder. If the split gives no array, all three parts stay empty and the shell's
// answer decides the result.
std::int32_t ShellExecutePath(const std::u16string& path) {
  MacroValue parts;
  CallGlobalFunction(u"SplitPath", &parts, {MacroCallArg::Text(path.c_str())});
  std::u16string file, drive, directory;
  if (parts.Type() == kMacroArray) {
    ElementText(parts, u"FILE", file);
    ElementText(parts, u"DRIVE", drive);
    ElementText(parts, u"DIRECTORY", directory);
  }
  const int answer = platform::ShellExecute(file, drive + directory);
  // The shell reports success with values above 32, so 33 gives kShellDone, while 32 and below are
  // error codes sorted by the switch; codes without a case of their own become -255.
  if (answer > 32) return kShellDone;
  switch (answer) {
    case kShellOutOfResources:
    case kShellNotEnoughMemory:
      return kShellOutOfMemory;
    case kShellFileNotFound:
      return kShellFileMissing;
    case kShellPathNotFound:
      return kShellFolderMissing;
    case kShellNoAssociation:
      return kShellNoProgram;
    default:
      return kShellOtherFailure;
  }
}

void ReleaseDocumentUtility() { DocumentUtility().Reset(); }

// Swapping with a temporary gives the buffer back as well as emptying the text, and the empty text
// makes the next get call search for the folder again.
void ForgetDefaultFilePath() { std::u16string().swap(DefaultFilePath()); }

void BindDefaultPathFunctions() {
  static_cast<void>(BindLibraryFunction(u"MAVO_REFRESHAPLDEFAULTFILEPATH", &MavoRefreshAplDefaultFilePath));
  static_cast<void>(BindLibraryFunction(u"MAVO_GETAPLDEFAULTFILEPATH", &MavoGetAplDefaultFilePath));
  static_cast<void>(BindLibraryFunction(u"MAVO_SETAPLDEFAULTFILEPATH", &MavoSetAplDefaultFilePath));
  static_cast<void>(BindLibraryFunction(u"SEARCHFOLDERPATH", &SearchFolderPath));
  static_cast<void>(BindLibraryFunction(u"GETOVDOCUTILITY", &GetOvDocUtility));
  static_cast<void>(BindLibraryFunction(u"MAVO_SHELLEXECUTE", &MavoShellExecute));
  static_cast<void>(BindLibraryFunction(u"MAVO_REGISTFOLDER", &MavoRegistFolder));
  static_cast<void>(BindLibraryFunction(u"MAVO_CONVERTFILEDIALOGREGARRAY", &MavoConvertFileDialogRegArray));
  static_cast<void>(BindLibraryFunction(u"DOCUMENTMAXCHECK", &DocumentMaxCheck));
}

}  // namespace mavo::mavolib
