#include "macro-library/files/save_as.h"

#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/host_objects.h"
#include "macro-library/appshell/shell_services.h"
#include "macro-library/commandui/library_utilities.h"
#include "macro-library/commandui/message_box.h"
#include "macro-library/appshell/settings_values.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/kept_object.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/files/default_paths.h"
#include "macro-library/files/document_open_check.h"
#include "macro-library/files/document_values.h"
#include "macro-library/files/file_dialog_state.h"
#include "macro-library/files/file_text.h"
#include "macro-library/files/load_services.h"
#include "macro-library/files/recent_files.h"
#include "macro-library/files/type_names.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroArray;
using automation::MacroObjectRef;
using automation::MacroValue;
using namespace platform;

namespace {

constexpr char16_t kSaveList[] = u"MavoV8.0Save";
constexpr std::int32_t kYes = 5;
constexpr std::int32_t kExactMode = 1;
constexpr std::int32_t kCaseBlindMode = 2;
constexpr std::int32_t kNoPath = -2;
constexpr std::int32_t kNoSaveType = -1;
constexpr std::int32_t kNewestOlderCode = 49;
constexpr char16_t kVersion3[] = u"Ver.3";
constexpr char16_t kVersion7[] = u"Ver.7";
constexpr const char16_t* kVersion3Companions[] = {u"CTL", u"ATR", u"DRW"};

// A type of its own: ModuleState keeps one state per type.
struct SaveTypeTable {
  MacroValue entries;
  bool built = false;
};
SaveTypeTable& Table() { return ModuleState<SaveTypeTable>(); }

std::u16string VersionLabel(std::int32_t code) {
  switch (code) {
    case 30: return kVersion3;
    case 40: return u"Ver.4";
    case 50:
    case 51: return u"Ver.5";
    case 60:
    case 61: return u"Ver.6";
    case 70:
    case 71: return kVersion7;
    default: return {};
  }
}

// The text up to and including its last period (all of it without one).
std::u16string Stem(const std::u16string& path) {
  const std::size_t dot = path.rfind(u'.');
  return dot == std::u16string::npos ? path : path.substr(0, dot + 1);
}

std::int32_t EntryCode(const MacroValueRecord& entry) {
  MacroValue code;
  return ArrayElement(entry, 1, code) ? code.ToLong() : kNoSaveType;
}

void BuildSaveTypes(MacroValue& table) {
  table.Reset();
  table.MakeArray();
  IUvraObject* utility = GetDocumentUtility();
  MacroValue names;
  static_cast<void>(CallMethodByName(utility, u"GetStyleNameList", &names,
                                     {MacroCallArg::Long(1), MacroCallArg::Text(kSaveList)}));
  if (!IsArrayValue(names)) return;
  std::int32_t next = 0;
  MacroArrayVisit(names, [&](std::int32_t, std::u16string_view, const MacroValueRecord& element) {
    const std::u16string shown = ValueText(element);
    MacroValue type;
    static_cast<void>(CallMethodByName(utility, u"LookUpNameConvert", &type,
                                       {MacroCallArg::Text(shown.c_str()), MacroCallArg::Long(1), MacroCallArg::Text(kSaveList)}));
    const std::u16string typeName = ValueText(type);
    const std::int32_t code = DocumentTypeCode(typeName);
    if (code == kNoTypeCode) return;
    MacroValue suffixAnswer;
    static_cast<void>(CallMethodByName(utility, u"GetDefaultSuffix", &suffixAnswer,
                                       {MacroCallArg::Text(typeName.c_str()), MacroCallArg::Long(2), MacroCallArg::Text(kSaveList)}));
    MacroValue suffix;
    const bool hasSuffix =
        IsArrayValue(suffixAnswer) && GetArrayElement(suffixAnswer, suffix, {MacroCallArg::Text(u"RECOMMENDSUFFIX")});
    MacroValue entry;
    entry.MakeArray();
    PutElementLong(entry, 1, code);
    PutElementText(entry, 2, shown);
    PutElementText(entry, 3, hasSuffix ? ValueText(suffix) : std::u16string());
    PutElementText(entry, 4, typeName);
    PutElement(table, ++next, entry);
  });
}

// The description's element i, or the empty value.
void Element(const MacroValueRecord& description, std::int32_t i, MacroValue& out) {
  out.Reset();
  static_cast<void>(ArrayElement(description, i, out));
}

MacroCallArg TextOrEmpty(const MacroValue& v, std::u16string& keep) {
  if (v.Type() == kMacroEmpty) return MacroCallArg::Empty();
  keep = ValueText(v);
  return MacroCallArg::Text(keep.c_str());
}

// What the save writes: the type's name, or a code of no name as it is.
struct SaveTarget {
  std::u16string path;
  IUvraObject* file = nullptr;
  MacroObjectRef fileHolder;
  std::u16string typeName;
  std::int32_t typeCode = kNoTypeCode;
  bool typeIsName = false;
};

void ReadTarget(const MacroValueRecord& description, SaveTarget& t) {
  MacroValue first, type;
  Element(description, 1, first);
  t.file = IsObjectValue(first) ? ArgumentObject(first, t.fileHolder) : nullptr;
  t.path = t.file ? GetTextProperty(t.file, u"FullName") : ValueText(first);
  Element(description, 5, type);
  if (type.Type() == kMacroString) {
    t.typeName = ValueText(type);
    t.typeCode = DocumentTypeCode(t.typeName);
    t.typeIsName = true;
  } else if (type.Type() != kMacroEmpty) {
    t.typeCode = type.ToLong();
    if (auto name = DocumentTypeName(t.typeCode)) {
      t.typeName = *name;
      t.typeIsName = true;
    }
  }
}

void CloseFile(IUvraObject* file) {
  if (file) static_cast<void>(CallMethodByName(file, u"Close", nullptr));
}

// The editor's SaveAs (or SaveCopyAs) with the twelve arguments of the
// description; the editor takes the target by its path.
void CallEditorSave(IUvraObject* document, bool copy, const MacroValueRecord& description, const SaveTarget& t,
                    MacroValue& answer) {
  MacroValue title, password, keyword, fast, readOnly, link, visual, visualPage, extract, makeBack, codeSet;
  Element(description, 2, title);
  Element(description, 3, password);
  Element(description, 4, keyword);
  Element(description, 6, fast);
  Element(description, 7, readOnly);
  Element(description, 8, link);
  Element(description, 9, visual);
  Element(description, 10, visualPage);
  Element(description, 11, extract);
  Element(description, 12, makeBack);
  Element(description, 13, codeSet);
  std::u16string titleText, passwordText, keywordText;
  const std::u16string codeSetText = codeSet.Type() == kMacroString ? ValueText(codeSet) : std::u16string();
  static_cast<void>(PutPropertyByName(document, u"xovMakeBackFile", {MacroCallArg::Bool(makeBack.ToBool())}));
  const MacroCallArg type = t.typeIsName            ? MacroCallArg::Text(t.typeName.c_str())
                            : t.typeCode != kNoTypeCode ? MacroCallArg::Long(t.typeCode)
                                                      : MacroCallArg::Empty();
  static_cast<void>(CallMethodByName(
      document, copy ? u"SaveCopyAs" : u"SaveAs", &answer,
      {MacroCallArg::Text(t.path.c_str()), TextOrEmpty(title, titleText), TextOrEmpty(password, passwordText),
       TextOrEmpty(keyword, keywordText), type,
       codeSetText.empty() ? MacroCallArg::Empty() : MacroCallArg::Text(codeSetText.c_str()),
       MacroCallArg::Long(fast.ToLong()), MacroCallArg::Bool(readOnly.ToBool()), MacroCallArg::Long(link.ToLong()),
       MacroCallArg::Bool(visual.ToBool()), MacroCallArg::Long(visualPage.ToLong()), MacroCallArg::Bool(extract.ToBool())}));
}

// The saved KEB document handed to the edit-tool library when the window's
// edit information names a parameter.
void HandKebDocumentOn(IUvraObject* window, const MacroValueRecord& description, const std::u16string& path) {
  MacroValue info, param;
  static_cast<void>(GetPropertyByName(window, u"xovOvEditInfo", info));
  if (!IsArrayValue(info) || !GetArrayElement(info, param, {MacroCallArg::Text(u"EditParam")})) return;
  if (param.Type() != kMacroString || ValueText(param).empty()) return;
  MacroValue title;
  Element(description, 2, title);
  CallShellService(ShellServices().registerKebDocument, ValueText(param), ValueText(title), path);
}

// ---- By-name functions --------------------------------------------------------

void FilerSaveAs(MacroArgList& args, MacroValue& result) {
  MacroValue description;
  CopyArgumentValue(args, 0, description);
  const std::int32_t answer = SaveDocumentAs(description);
  result.Reset();
  result.SetLong(answer);
}

void FilerGetSaveTypeInfo(MacroArgList&, MacroValue& result) {
  result.Reset();
  MacroCopyValue(result, GetSaveTypeInfo());
}

void FilerIsCorrespondToSaveType(MacroArgList& args, MacroValue& result) {
  MacroValue value;
  CopyArgumentValue(args, 0, value);
  const bool yes = value.Type() == kMacroString ? IsSaveTypeName(ValueText(value)) : IsSaveTypeCode(value.ToLong());
  result.Reset();
  result.SetBool(yes ? 1 : 0);
}

void FilerGetExtType(MacroArgList& args, MacroValue& result) {
  const std::u16string path = ArgumentText(args, 0);
  const std::int32_t kind = args.GetArg(1)->ToLong();
  result.Reset();
  if (path.empty()) return result.SetLong(kNoPath);
  const std::int32_t code = SaveTypeOfExtension(path);
  if (kind == 1) return result.SetLong(code);
  if (kind == 2) SetResultText(result, DocumentTypeName(code).value_or(u""));
}

void FilerDeleteLowerVersion(MacroArgList& args, MacroValue&) {
  DeleteLowerVersion(ArgumentText(args, 0), ArgumentText(args, 1));
}

}  // namespace

const MacroValueRecord& GetSaveTypeInfo() {
  SaveTypeTable& t = Table();
  if (!t.built) {
    BuildSaveTypes(t.entries);
    t.built = true;
  }
  return t.entries;
}

void ForgetSaveTypeInfo() {
  SaveTypeTable& t = Table();
  t.entries.Reset();
  t.built = false;
}

bool IsSaveTypeCode(std::int32_t code) {
  bool found = false;
  MacroArrayVisit(GetSaveTypeInfo(), [&](std::int32_t, std::u16string_view, const MacroValueRecord& entry) {
    if (EntryCode(entry) == code) found = true;
  });
  return found;
}

bool IsSaveTypeName(const std::u16string& name) {
  const std::int32_t code = DocumentTypeCode(name);
  return code != kNoTypeCode && IsSaveTypeCode(code);
}

std::int32_t SaveTypeOfExtension(const std::u16string& path) {
  if (path.empty()) return kNoPath;
  const std::u16string ext = GetFileExtension(path);
  if (ext.empty()) return kNoSaveType;
  std::int32_t code = kNoSaveType;
  MacroArrayVisit(GetSaveTypeInfo(), [&](std::int32_t, std::u16string_view, const MacroValueRecord& entry) {
    MacroValue suffix;
    if (code == kNoSaveType && ArrayElement(entry, 3, suffix) && EngineExact(ValueText(suffix), ext, kExactMode)) {
      code = EntryCode(entry);
    }
  });
  return code;
}

bool HasSameStem(const std::u16string& a, const std::u16string& b) {
  return EngineExact(Stem(a), Stem(b), kCaseBlindMode);
}

std::int32_t RemoveOldFile(const std::u16string& base, const char16_t* extension) {
  const std::u16string file = extension ? base + extension : base;
  try {
    if (!IsExistingFile(file)) return 0;
    std::u16string backup = file;
    if (backup.size() >= 3) backup[backup.size() - 3] = u'$';
    if (backup != file && IsExistingFile(backup)) {
      CallGlobalFunction(u"DeleteFile", nullptr, {MacroCallArg::Text(backup.c_str())});
      CallGlobalFunction(u"MoveFile", nullptr, {MacroCallArg::Text(file.c_str()), MacroCallArg::Text(backup.c_str())});
    } else {
      CallGlobalFunction(u"DeleteFile", nullptr, {MacroCallArg::Text(file.c_str())});
    }
  } catch (const MacroRuntimeError&) {
    MacroClearLastError();
    return 0;
  }
  return 1;
}

void DeleteLowerVersion(const std::u16string& label, const std::u16string& oldPath) {
  const std::u16string shown = label == kVersion7 ? std::u16string(u"Mavo７") : label;
  MacroValue inserts;
  inserts.MakeArray();
  MacroValue a, b;
  SetText(a, u"Mavo８");
  SetText(b, shown);
  MacroArray::SetByKey(inserts, u"VERA", a);
  MacroArray::SetByKey(inserts, u"VERB", b);
  if (ShowErrorMessage(kMessageRemoveOlderVersion, &inserts, 1, false) != kYes) return;
  static_cast<void>(RemoveOldFile(oldPath, nullptr));
  if (label != kVersion3) return;
  const std::u16string base = Stem(oldPath);
  for (const char16_t* companion : kVersion3Companions) {
    if (RemoveOldFile(base, companion) == 0) break;
  }
}

std::int32_t ReportSaveResult(const MacroValueRecord& given) {
  const MacroValueRecord& answer = ResolvedValue(given);
  if (IsArrayValue(answer)) {
    MacroValue code, first, second;
    static_cast<void>(GetArrayElement(answer, code, {MacroCallArg::Text(u"ErrorCode")}));
    static_cast<void>(GetArrayElement(answer, first, {MacroCallArg::Text(u"SubResult1")}));
    static_cast<void>(GetArrayElement(answer, second, {MacroCallArg::Text(u"SubResult2")}));
    MacroValue inserts, page, line;
    inserts.MakeArray();
    SetText(page, ValueText(first));
    SetText(line, ValueText(second));
    MacroArray::SetByKey(inserts, u"PAGE", page);
    MacroArray::SetByKey(inserts, u"LINE", line);
    const std::int32_t number = code.ToLong();
    static_cast<void>(ShowErrorMessage(static_cast<std::uint32_t>(number), &inserts, 1, false));
    return number;
  }
  MacroValue view;
  view.CopyView(answer);
  const std::int32_t number = view.ToLong();
  if (number != 0) static_cast<void>(ShowErrorMessage(static_cast<std::uint32_t>(number), nullptr, 1, false));
  return number;
}

std::int32_t SaveDocumentAs(const MacroValueRecord& given) {
  const MacroValueRecord& description = ResolvedValue(given);
  MacroObjectRef windowHolder, documentHolder, infoHolder;
  IUvraObject* window = TakeGlobalObject(kHostWindow, windowHolder);
  IUvraObject* document = TakeGlobalObject(kHostDocument, documentHolder);
  // 1.
  const bool embedded = GetBoolProperty(window, u"RunEmbedded");
  const bool keb = GetBoolProperty(document, u"xovKEB");
  const bool own = !embedded && !keb;
  const std::int32_t code = DocumentTypeCode(GetTextProperty(document, u"TYPE"));
  std::u16string label = VersionLabel(code);
  bool editable = false;
  std::u16string currentFile;
  if (own) {
    IUvraObject* info = GetObjectProperty(document, u"Information", infoHolder);
    editable = GetBoolProperty(info, u"Editable");
    currentFile = GetTextProperty(info, u"FullName");
  }
  SaveTarget target;
  ReadTarget(description, target);
  // 2.
  if (code > kNewestOlderCode && (GetBoolProperty(document, u"xovIsNew") || !editable)) label.clear();
  if (own && !HasSameStem(currentFile, target.path)) label.clear();
  // 3.
  MacroValue readOnly;
  Element(description, 7, readOnly);
  if (readOnly.ToBool() && ShowErrorMessage(kMessageSaveReadOnly, nullptr, 1, false) != kYes) {
    CloseFile(target.file);
    return kSaveCancelled;
  }
  // 4, 5.
  MacroObjectRef cursor;
  cursor.Attach(BeginFileWait(1), false);
  MacroValue answer;
  CallEditorSave(document, !own, description, target, answer);
  EndLoadWait(cursor);
  // 6.
  MacroObjectRef freshHolder, freshInfoHolder;
  IUvraObject* fresh = TakeGlobalObject(kHostDocument, freshHolder);
  IUvraObject* freshInfo = own ? GetObjectProperty(fresh, u"Information", freshInfoHolder) : nullptr;
  const std::int32_t newCode = DocumentTypeCode(GetTextProperty(fresh, u"TYPE"));
  // 7.
  const std::int32_t result = ReportSaveResult(answer);
  bool offer = false;
  if (result == 0) {
    if (target.typeCode == kTypeMavoFootnote || !own) {
      MacroValue path;
      SetText(path, target.path);
      AddRecentFile(path);
    } else {
      const std::u16string savedPath = GetTextProperty(freshInfo, u"FullName");
      MacroValue saved;
      SetText(saved, savedPath);
      AddRecentFile(saved);
      // Written over its own old file, the document has no older file left
      // to remove: removing "it" would delete what was just saved.
      offer = (newCode == kTypeMavoV8 || newCode == kTypeMavoV8Template) && !label.empty() &&
              !EngineExact(savedPath, currentFile, kExactMode);
    }
    if (own) {
      SetDocumentWindowCaption(GetTextProperty(freshInfo, u"FullName"), false, true);
    } else if (keb && !embedded) {
      HandKebDocumentOn(window, description, target.path);
    }
  }
  // 8.
  if (offer) DeleteLowerVersion(label, currentFile);
  // 9.
  CallShellService(LoadServices().showDocumentNameInToolBox);
  CallShellService(LoadServices().refreshHyperlinkButtons);
  return result;
}

void BindSaveAsFunctions() {
  static_cast<void>(BindLibraryFunction(u"FILERSAVEAS", &FilerSaveAs));
  static_cast<void>(BindLibraryFunction(u"FILERGETSAVETYPEINFO", &FilerGetSaveTypeInfo));
  static_cast<void>(BindLibraryFunction(u"FILERISCORRESPONDTOSAVETYPE", &FilerIsCorrespondToSaveType));
  static_cast<void>(BindLibraryFunction(u"FILERGETEXTTYPE", &FilerGetExtType));
  static_cast<void>(BindLibraryFunction(u"FILERDELETELOWERVERSION", &FilerDeleteLowerVersion));
}

}  // namespace mavo::mavolib
