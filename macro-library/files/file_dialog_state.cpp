#include "macro-library/files/file_dialog_state.h"

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/settings_values.h"
#include "macro-library/appshell/text_fitting.h"
#include "macro-library/appshell/wait_cursor.h"
#include "macro-library/commandui/status_bar.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/kept_object.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/files/default_paths.h"
#include "macro-library/files/file_settings.h"
#include "macro-library/files/file_text.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/storage/document_utility/document_utility.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroArray;
using automation::MacroObjectRef;
using automation::MacroValue;
using namespace platform;

namespace {

constexpr std::int32_t kDisplayNameLimit = 40;
constexpr char16_t kEllipsis[] = u"...";
constexpr char16_t kQuote = u'\'';
// A folder entry of the host's file view in these states is an ordinary one.
constexpr std::int32_t kOrdinaryStates[] = {1, 2, 4};
// A drive root ("X:/") and shorter counts as a system path.
constexpr std::size_t kSystemPathLength = 4;

constexpr std::int32_t kWaitLoading = 1;
constexpr std::int32_t kWaitAutoLoading = 2;

struct DialogState {
  std::u16string type;
  KeptObject current;
  KeptObject parent;
  std::int32_t menuBarFlag = 0;
  MacroValue globals;
};

// Never destroyed with the statics: the shutdown step empties it.
DialogState& State() { return ModuleState<DialogState>(); }

// The value an argument names: a reference followed.
void ArgumentView(const MacroArgList& args, std::uint32_t i, MacroValue& out) {
  out.CopyViewDeref(ResolvedValue(*args.GetArg(i)));
}

void HoldDialog(KeptObject& kept, const MacroArgList& args) {
  MacroValue view;
  ArgumentView(args, 0, view);
  MacroObjectRef holder;
  IUvraObject* object = TakeObject(view, holder);
  if (object) {
    kept.Hold(object);
  } else {
    kept.Reset();
  }
}

void SetBoolResult(MacroValue& result, bool value) {
  result.Reset();
  result.SetBool(value ? 1 : 0);
}

void ShowFileWaitGuidance(std::int32_t kind) {
  if (kind == kWaitLoading) ShowGuidanceText(u"しばらくお待ちください");
  if (kind == kWaitAutoLoading) ShowGuidanceText(u"自動読込を実行しています");
}
void ClearFileWaitGuidance(std::int32_t kind) {
  if (kind == kWaitLoading || kind == kWaitAutoLoading) ClearGuidance();
}

std::int32_t EngineLong(const char16_t* function, MacroCallArgs args) {
  MacroValue answer;
  CallGlobalFunction(function, &answer, args);
  return answer.ToLong();
}

std::u16string EngineText(const char16_t* function, MacroCallArgs args) {
  MacroValue answer;
  CallGlobalFunction(function, &answer, args);
  return ValueText(answer);
}

// ---- By name ------------------------------------------------------------------------

void FilerSetDialogType(MacroArgList& args, MacroValue&) { SetFileDialogType(ArgumentText(args, 0)); }

void FilerGetDialogType(MacroArgList&, MacroValue& result) {
  std::u16string type;
  GetFileDialogType(type);
  SetResultText(result, type);
}

void FilerSetCurrentDlg(MacroArgList& args, MacroValue&) { HoldDialog(State().current, args); }

void FilerGetCurrentDlg(MacroArgList&, MacroValue& result) {
  IUvraObject* held = State().current.Get();
  result.Reset();
  result.SetObject(held ? held : MacroNothing(), automation::kObjectAddRef);
}

void FilerSetParentDObject(MacroArgList& args, MacroValue&) { HoldDialog(State().parent, args); }

void FilerGetParentDObject(MacroArgList&, MacroValue& result) {
  result.Reset();
  if (IUvraObject* held = State().parent.Get()) result.SetObject(held, automation::kObjectAddRef);
}

void FilerGetLoadDialogOption(MacroArgList& args, MacroValue& result) {
  std::u16string first, second;
  const bool set = GetLoadDialogOption(first, second);
  if (set) {
    MacroValue a, b;
    SetText(a, first);
    SetText(b, second);
    args.CopyArg(0, a);
    args.CopyArg(1, b);
  }
  SetBoolResult(result, set);
}

void FilerIsRemovableDisk(MacroArgList& args, MacroValue& result) {
  const std::u16string path = ArgumentText(args, 0);
  MacroValue type;
  static_cast<void>(CallMethodByName(GetDocumentUtility(), u"DriveType", &type, {MacroCallArg::Text(path.c_str())}));
  const std::int32_t drive = type.ToLong();
  SetBoolResult(result, drive == docutil::kDriveRemovable || drive == docutil::kDriveOptical);
}

void IsSystemPath(MacroArgList& args, MacroValue& result) {
  MacroValue view;
  ArgumentView(args, 0, view);
  MacroObjectRef holder;
  if (IUvraObject* entry = TakeObject(view, holder)) {
    MacroValue state;
    static_cast<void>(GetPropertyByName(entry, u"State", state));
    const std::int32_t s = state.Type() == kMacroEmpty ? 0 : state.ToLong();
    bool ordinary = false;
    for (std::int32_t o : kOrdinaryStates) ordinary = ordinary || s == o;
    SetBoolResult(result, !ordinary);
    return;
  }
  SetBoolResult(result, ValueText(view).size() < kSystemPathLength);
}

void SetFdlgMBarFlag(MacroArgList& args, MacroValue&) { State().menuBarFlag = args.GetArg(0)->ToLong(); }

void GetFdlgMBarFlag(MacroArgList&, MacroValue& result) {
  result.Reset();
  result.SetLong(State().menuBarFlag);
}

void FilerGetShortenedFullName(MacroArgList& args, MacroValue& result) {
  std::u16string shortened;
  GetShortenedFullName(shortened, ArgumentText(args, 0), args.GetArg(1)->ToLong());
  SetResultText(result, shortened);
}

void FilerSetGlobal(MacroArgList& args, MacroValue&) {
  SetFilerGlobal(*args.GetArg(0), *args.GetArg(1));
}

void FilerGetGlobal(MacroArgList& args, MacroValue& result) {
  MacroValue found;
  GetFilerGlobal(*args.GetArg(0), found);
  result.Reset();
  MacroCopyValue(result, found);
}

void FilerGetPtCountFromLast(MacroArgList& args, MacroValue& result) {
  const std::int32_t dots = CountTrailingDots(ArgumentText(args, 0));
  result.Reset();
  result.SetLong(dots);
}

void FilerGetDispNameByUsedMsg(MacroArgList& args, MacroValue& result) {
  std::u16string shown;
  MakeDisplayNameForMessage(*args.GetArg(0), shown);
  SetResultText(result, shown);
}

void FilerExecuteMenuScript(MacroArgList& args, MacroValue&) { static_cast<void>(args.GetArg(0)->ToLong()); }

}  // namespace

void SetFileDialogType(const std::u16string& type) { State().type = type; }

void GetFileDialogType(std::u16string& out) { out = State().type; }

void SetFilerGlobal(const MacroValueRecord& key, const MacroValueRecord& value) {
  MacroValue& globals = State().globals;
  if (globals.Type() != kMacroArray) {
    globals.Reset();
    globals.MakeArray();
  }
  MacroValue k;
  k.CopyViewDeref(ResolvedValue(key));
  MacroValue stored;
  MacroCopyValue(stored, ResolvedValue(value));
  if (k.Type() == kMacroString) {
    const std::u16string text = ValueText(k);
    MacroArray::SetByKey(globals, text.c_str(), stored);
  } else {
    MacroArray::SetByIndex(globals, k.ToLong(), stored);
  }
}

void GetFilerGlobal(const MacroValueRecord& key, MacroValue& out) {
  out.Reset();
  MacroValue& globals = State().globals;
  if (globals.Type() != kMacroArray) {
    globals.Reset();
    globals.MakeArray();
    return;
  }
  MacroValue k;
  k.CopyViewDeref(ResolvedValue(key));
  const MacroValueRecord* found = k.Type() == kMacroString
                                      ? MacroArrayFindKey(globals, ValueText(k))
                                      : MacroArrayFindIndex(globals, k.ToLong());
  if (found) out.CopyView(*found);
}

std::int32_t CountTrailingDots(const std::u16string& text) {
  std::int32_t dots = 0;
  for (auto it = text.rbegin(); it != text.rend() && *it == u'.'; ++it) ++dots;
  return dots;
}

void MakeDisplayNameForMessage(const MacroValueRecord& name, std::u16string& out) {
  out = ValueText(name);
  if (EngineLong(u"LenC", {MacroCallArg::Text(out.c_str())}) > kDisplayNameLimit) {
    out = EngineText(u"LeftC", {MacroCallArg::Text(out.c_str()), MacroCallArg::Long(kDisplayNameLimit)}) + kEllipsis;
  }
  out = kQuote + out + kQuote;
  for (std::size_t p = out.find(u'&'); p != std::u16string::npos; p = out.find(u'&', p + 2)) {
    out = EngineText(u"Replace", {MacroCallArg::Text(out.c_str()), MacroCallArg::Long(static_cast<std::int32_t>(p) + 1),
                                  MacroCallArg::Long(1), MacroCallArg::Text(u"&&")});
  }
}

void GetShortenedFullName(std::u16string& out, const std::u16string& path, std::int32_t width) {
  FitText(out, path, kFitPathByFolders, width, true);
}

IUvraObject* BeginFileWait(std::int32_t kind) {
  try {
    ShowFileWaitGuidance(kind);
    return CreateWaitCursor();
  } catch (const MacroRuntimeError&) {
    MacroClearLastError();
    return nullptr;
  }
}

void EndFileWait(const MacroValueRecord&, std::int32_t kind) { ClearFileWaitGuidance(kind); }

IUvraObject* CurrentFileDialog() { return State().current.Get(); }

void ReleaseFileDialogState() {
  DialogState& s = State();
  s.current.Reset();
  s.parent.Reset();
  s.globals.Reset();
  std::u16string().swap(s.type);
}

void BindFileDialogStateFunctions() {
  static_cast<void>(BindLibraryFunction(u"FILERSETDIALOGTYPE", &FilerSetDialogType));
  static_cast<void>(BindLibraryFunction(u"FILERGETDIALOGTYPE", &FilerGetDialogType));
  static_cast<void>(BindLibraryFunction(u"FILERSETCURRENTDLG", &FilerSetCurrentDlg));
  static_cast<void>(BindLibraryFunction(u"FILERGETCURRENTDLG", &FilerGetCurrentDlg));
  static_cast<void>(BindLibraryFunction(u"FILERSETPARENTDOBJECT", &FilerSetParentDObject));
  static_cast<void>(BindLibraryFunction(u"FILERGETPARENTDOBJECT", &FilerGetParentDObject));
  static_cast<void>(BindLibraryFunction(u"FILERGETLOADDIALOGOPTION", &FilerGetLoadDialogOption));
  static_cast<void>(BindLibraryFunction(u"FILERISREMOVABLEDISK", &FilerIsRemovableDisk));
  static_cast<void>(BindLibraryFunction(u"ISSYSTEMPATH", &IsSystemPath));
  static_cast<void>(BindLibraryFunction(u"SETFDLGMBARFLAG", &SetFdlgMBarFlag));
  static_cast<void>(BindLibraryFunction(u"GETFDLGMBARFLAG", &GetFdlgMBarFlag));
  static_cast<void>(BindLibraryFunction(u"FILERGETSHORTENEDFULLNAME", &FilerGetShortenedFullName));
  static_cast<void>(BindLibraryFunction(u"FILERSETGLOBAL", &FilerSetGlobal));
  static_cast<void>(BindLibraryFunction(u"FILERGETGLOBAL", &FilerGetGlobal));
  static_cast<void>(BindLibraryFunction(u"FILERGETPTCOUNTFROMLAST", &FilerGetPtCountFromLast));
  static_cast<void>(BindLibraryFunction(u"FILERGETDISPNAMEBYUSEDMSG", &FilerGetDispNameByUsedMsg));
  static_cast<void>(BindLibraryFunction(u"FILEREXECUTEMENUSCRIPT", &FilerExecuteMenuScript));
}

}  // namespace mavo::mavolib
