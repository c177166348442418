#include "macro-library/appshell/app_state_properties.h"

#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/editor_windows.h"
#include "macro-library/appshell/full_screen.h"
#include "macro-library/appshell/host_objects.h"
#include "macro-library/appshell/key_modes.h"
#include "macro-library/appshell/settings_values.h"
#include "macro-library/appshell/shell_calls.h"
#include "macro-library/appshell/shell_services.h"
#include "macro-library/commandui/char_information.h"
#include "macro-library/commandui/function_key_bar.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_neighbours.h"
#include "macro-library/core/macro_services.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroStringRef;
using automation::MacroValue;
using platform::MacroRuntimeError;
using platform::MacroValueRecord;

namespace {

constexpr char16_t kGeneralFilesSetter[] = u"SETREGGENERALFILES";
constexpr char16_t kEditSetupSetter[] = u"SetRegEditSetup";
constexpr char16_t kName[] = u"Name";
constexpr char16_t kVisible[] = u"Visible";
constexpr char16_t kEnabled[] = u"Enabled";
constexpr char16_t kCaption[] = u"Caption";
constexpr char16_t kMacroFileKind[] = u"MACRO";
constexpr std::int32_t kNoSuchFile = 1;

std::int32_t gTolvFunctionMode = 0;
IUvraObject* gOwnerDraw = nullptr;
IUvraObject* gIconTable = nullptr;
IUvraObject* gBootError = nullptr;

// Never destroyed with the statics: the unload empties it while the runtime lives.
MacroValue& BarList() {
  alignas(MacroValue) static unsigned char storage[sizeof(MacroValue)];
  static MacroValue* list = new (storage) MacroValue;
  return *list;
}

void SetGeneralFilesText(const char16_t* kind, const MacroValueRecord& text) {
  MacroValue v, ignored;
  MacroStringRef s;
  static_cast<const MacroValue&>(text).ToString(s);
  v.SetString(s);
  CallLibrarySetting(kGeneralFilesSetter, kind, &v, ignored);
}

void AnswerKept(IUvraObject*& slot, const char16_t* progId, MacroValue& result) {
  if (!slot) slot = CreateEngineObject(progId);
  if (!slot) RaiseNotAvailable();
  result.SetObject(slot, automation::kObjectAddRef);
}

// ---- The general-operation and general-files pairs ------------------------

template <const char16_t* Name>
void GetOperationLong(MacroArgList&, MacroValue& result) { result.SetLong(GetGeneralOperationLong(Name)); }
template <const char16_t* Name>
void GetOperationBool(MacroArgList&, MacroValue& result) { result.SetBool(GetGeneralOperationLong(Name) != 0); }
template <const char16_t* Name>
void SetOperationLong(MacroArgList& args, MacroValue&) { SetGeneralOperationLong(Name, args.GetArg(0)->ToLong()); }
template <const char16_t* Name>
void SetOperationBool(MacroArgList& args, MacroValue&) { SetGeneralOperationLong(Name, args.GetArg(0)->ToBool() ? 1 : 0); }
template <const char16_t* Kind>
void GetFilesText(MacroArgList&, MacroValue& result) {
  MacroStringRef text;
  GetGeneralFilesText(Kind, text);
  result.SetString(text);
}
template <const char16_t* Kind>
void SetFilesText(MacroArgList& args, MacroValue&) { SetGeneralFilesText(Kind, *args.GetArg(0)); }

constexpr char16_t kRangeStartType[] = u"RangeStartType";
constexpr char16_t kExecutePointType[] = u"ExecutePointType";
constexpr char16_t kDisplayEscMenu[] = u"DisplayESCMenu";
constexpr char16_t kPageStyle[] = u"PageStyle";
constexpr char16_t kParagraphStyle[] = u"ParagraphStyle";
constexpr char16_t kAlbum[] = u"Album";
constexpr char16_t kCalculation[] = u"Calculation";
constexpr char16_t kMenu[] = u"Menu";
constexpr char16_t kToolBox[] = u"ToolBox";
constexpr char16_t kPrintStyle[] = u"PrintStyle";
constexpr char16_t kTableStyle[] = u"TableStyle";
constexpr char16_t kKey[] = u"Key";

// ---- The others --------------------------------------------------------------

void GetTolvFunctionModeFunction(MacroArgList&, MacroValue& result) { result.SetLong(gTolvFunctionMode); }
void SetTolvFunctionModeFunction(MacroArgList& args, MacroValue& result) {
  result.SetLong(SetTolvFunctionMode(args.GetArg(0)->ToLong()));
}

void GetOwnerDraw(MacroArgList&, MacroValue& result) { AnswerKept(gOwnerDraw, u"OV.OwnerDrawFunction", result); }
void GetIconTable(MacroArgList&, MacroValue& result) { AnswerKept(gIconTable, u"OV.IconTable.1", result); }

void GetBootError(MacroArgList&, MacroValue& result) {
  if (gBootError) result.SetObject(gBootError, automation::kObjectAddRef);
}

void GetEditSetup(MacroArgList& args, MacroValue& result) { LoadEditSetup(args, result); }

// The edit-setup member of that name on every window's document.
void PutEditSetupMember(const std::u16string& member, const MacroValueRecord& value) {
  MacroObjectRef windowsRef;
  ForEachHostItem(TakeGlobalObject(kHostWindows, windowsRef), [&](IUvraObject* window) {
    MacroObjectRef document, setup;
    IUvraObject* s = GetObjectProperty(GetObjectProperty(window, u"Document", document), u"EditSetup", setup);
    MacroValue copy;
    platform::MacroCopyValue(copy, ResolvedValue(value));
    static_cast<void>(PutPropertyByName(s, member.c_str(), {MacroCallArg::Reference(&copy)}));
    return true;
  });
}

void SetEditSetupForAll(MacroArgList& args, MacroValue&) {
  const std::u16string name = ValueText(*args.GetArg(0));
  const MacroValueRecord& values = ResolvedValue(*args.GetArg(1));
  try {
    if (!name.empty()) {
      PutEditSetupMember(name, values);
    } else {
      MacroValue keys, size;
      CallGlobalFunction(u"ArrayIndex", &keys, {MacroCallArg::Array(&values)});
      CallGlobalFunction(u"Size", &size, {MacroCallArg::Array(&values)});
      const std::int32_t n = size.ToLong();
      for (std::int16_t k = 0; k < n; ++k) {
        MacroValue key, element;
        static_cast<void>(GetArrayElement(keys, key, {MacroCallArg::Long(k)}));
        const std::u16string member = ValueText(key);
        const MacroValueRecord* v = FindSettingValue(values, member);
        if (v) PutEditSetupMember(member, *v);
      }
    }
  } catch (const MacroRuntimeError&) {
    platform::MacroClearLastError();
  }
  MacroArgList registry(2);
  platform::MacroCopyValue(*registry.Slot(0), *args.GetArg(0));
  platform::MacroCopyValue(*registry.Slot(1), values);
  MacroValue ignored;
  CallGlobalFunctionA("SetRegEditSetup", &registry, &ignored);
  static_cast<void>(kEditSetupSetter);
}

void GetDisplayCharInformation(MacroArgList&, MacroValue& result) { result.SetBool(IsCharInformationDisplayed()); }

void SetDisplayCharInformation(MacroArgList& args, MacroValue&) { SetCharInformationDisplay(args.GetArg(0)->ToBool()); }

void GetDisplayFunctionKey(MacroArgList&, MacroValue& result) { result.SetBool(FunctionKeyBarShown() != 0); }
void SetDisplayFunctionKey(MacroArgList& args, MacroValue&) {
  CallShellService(ShellServices().setDisplayFunctionKey, args.GetArg(0)->ToLong());
}

void GetKeyAssignment(MacroArgList&, MacroValue& result) {
  result.SetLong(CallShellService(ShellServices().keyAssignmentSetting));
}
void SetKeyAssignment(MacroArgList& args, MacroValue&) {
  CallShellService(ShellServices().applyKeyAssignment, args.GetArg(0)->ToLong());
}

void GetDisplayFullScreen(MacroArgList&, MacroValue& result) { result.SetBool(IsAppFullScreen()); }
void SetDisplayFullScreen(MacroArgList& args, MacroValue&) { SetFullScreen(args.GetArg(0)->ToBool()); }

void GetFullScreenBars(MacroArgList&, MacroValue& result) {
  if (BarList().Type() == platform::kMacroArray) platform::MacroCopyValue(result, BarList());
}

void SetAlbumFileName(MacroArgList& args, MacroValue&) {
  CallShellService(ShellServices().loadAlbum, ValueText(*args.GetArg(0)));
  SetGeneralFilesText(kAlbum, *args.GetArg(0));
}

void GetMacroFileName(MacroArgList&, MacroValue& result) {
  MacroStringRef path;
  GetMacroFilePath(path);
  result.SetString(path);
}

void SetMacroFileNameFunction(MacroArgList& args, MacroValue& result) {
  const std::u16string path = ValueText(*args.GetArg(0));
  result.SetLong(SetMacroFileName(path.c_str()));
}

void MavoMacroExecute(MacroArgList&, MacroValue&) {
  MacroValue request;
  request.MakeArray();
  const std::pair<const char16_t*, const char16_t*> items[] = {
      {u"TITLE", u"マクロを実行"},
      {u"FILENAME", u"*.mtx"},
      {u"FILTER", u"Macro file(*.mtx)|*.MTX|Text file(*.txt)|*.TXT|All files(*.*)|*.*||"}};
  for (const auto& [key, text] : items) {
    MacroValue v;
    MacroStringRef s(text);
    v.SetString(s);
    automation::MacroArray::SetByKey(request, key, v);
  }
  MacroValue answer;
  CallGlobalFunction(u"OpenFileDialog", &answer, {MacroCallArg::Array(&request)});
  std::u16string path;
  if (answer.Type() == platform::kMacroArray) ElementText(answer, u"FILENAME", path);
  if (path.empty()) return;
  CallGlobalFunction(u"Run", nullptr, {MacroCallArg::Text(path.c_str())});
}

}  // namespace

std::int32_t SetTolvFunctionMode(std::int32_t mode) {
  gTolvFunctionMode = mode;
  return mode;
}

std::int32_t GetTolvFunctionMode() { return gTolvFunctionMode; }

std::int32_t DisplayFunctionKeySetting() { return FunctionKeyBarShown(); }

void ClearFullScreenBarList() {
  BarList().Reset();
  BarList().MakeArray();
}

void ReleaseFullScreenBarList() { BarList().Reset(); }

const MacroValueRecord& FullScreenBarList() { return BarList(); }

void HideVisibleToolBars(std::int32_t flag) {
  CallShellService(ShellServices().refreshToolBoxControlState);
  ClearFullScreenBarList();
  MacroObjectRef application, toolBarsRef;
  application.Attach(GetApplicationObject(), false);
  IUvraObject* toolBars = GetObjectProperty(application.Get(), u"ToolBars", toolBarsRef);
  if (!toolBars) RaiseNotDone();
  std::int32_t next = 1;
  ForEachHostItem(toolBars, [&](IUvraObject* bar) {
    if (!GetBoolProperty(bar, kVisible)) return true;
    if (flag != 0) {
      PutBoolMember(bar, kVisible, false);
      PutBoolMember(bar, kEnabled, false);
    }
    MacroValue name;
    MacroStringRef text(GetTextProperty(bar, kName).c_str());
    name.SetString(text);
    automation::MacroArray::SetByIndex(BarList(), next++, name);
    return true;
  });
}

std::int32_t SetMacroFileName(const char16_t* path) {
  IUvraObject* document = CallShellService(ShellServices().ovDocumentObject);
  if (!document) RaiseNotAvailable();
  MacroValue opened;
  static_cast<void>(CallMethodByName(document, u"Open", &opened, {MacroCallArg::Text(path)}));
  static_cast<void>(CallMethodByName(document, u"Close", nullptr));
  if (opened.ToLong() == kNoSuchFile) CallShellService(ShellServices().saveNewMacroFile, std::u16string(path));
  if (const std::int32_t saved = SaveSystemMacroFile(0)) return saved;
  if (const std::int32_t loaded = CallShellService(ShellServices().loadMacroList, std::u16string(path))) return loaded;
  static_cast<void>(CallMethodByName(GetSystemMacros(), u"Load", nullptr, {MacroCallArg::Text(path)}));
  MacroValue text;
  MacroStringRef s(path);
  text.SetString(s);
  SetGeneralFilesText(kMacroFileKind, text);
  return 0;
}

void BindAppStateFunctions() {
  struct Row {
    const char16_t* name;
    LibraryFunction function;
  };
  const Row rows[] = {
      {u"GETTOLVFUNCTIONMODE", &GetTolvFunctionModeFunction},
      {u"SETTOLVFUNCTIONMODE", &SetTolvFunctionModeFunction},
      {u"GETOWNERDRAW", &GetOwnerDraw},
      {u"GETEDITSETUP", &GetEditSetup},
      {u"SETEDITSETUP", &SetEditSetupForAll},
      {u"GETRANGESTARTTYPE", &GetOperationLong<kRangeStartType>},
      {u"SETRANGESTARTTYPE", &SetOperationLong<kRangeStartType>},
      {u"GETEXECUTEPOINTTYPE", &GetOperationLong<kExecutePointType>},
      {u"SETEXECUTEPOINTTYPE", &SetOperationLong<kExecutePointType>},
      {u"GETKEYASSIGNMENT", &GetKeyAssignment},
      {u"SETKEYASSIGNMENT", &SetKeyAssignment},
      {u"GETDISPLAYESCMENU", &GetOperationBool<kDisplayEscMenu>},
      {u"SETDISPLAYESCMENU", &SetOperationBool<kDisplayEscMenu>},
      {u"GETDISPLAYCHARINFORMATION", &GetDisplayCharInformation},
      {u"SETDISPLAYCHARINFORMATION", &SetDisplayCharInformation},
      {u"GETDISPLAYFUNCTIONKEY", &GetDisplayFunctionKey},
      {u"SETDISPLAYFUNCTIONKEY", &SetDisplayFunctionKey},
      {u"GETDISPLAYFULLSCREEN", &GetDisplayFullScreen},
      {u"SETDISPLAYFULLSCREEN", &SetDisplayFullScreen},
      {u"GETFULLSCREENBARS", &GetFullScreenBars},
      {u"GETICONTABLE", &GetIconTable},
      {u"GETPAGESTYLEFILENAME", &GetFilesText<kPageStyle>},
      {u"SETPAGESTYLEFILENAME", &SetFilesText<kPageStyle>},
      {u"GETPARAGRAPHSTYLEFILENAME", &GetFilesText<kParagraphStyle>},
      {u"SETPARAGRAPHSTYLEFILENAME", &SetFilesText<kParagraphStyle>},
      {u"GETALBUMFILENAME", &GetFilesText<kAlbum>},
      {u"SETALBUMFILENAME", &SetAlbumFileName},
      {u"GETCALCULATIONFILENAME", &GetFilesText<kCalculation>},
      {u"SETCALCULATIONFILENAME", &SetFilesText<kCalculation>},
      {u"GETMENUFILENAME", &GetFilesText<kMenu>},
      {u"SETMENUFILENAME", &SetFilesText<kMenu>},
      {u"GETTOOLBOXFILENAME", &GetFilesText<kToolBox>},
      {u"SETTOOLBOXFILENAME", &SetFilesText<kToolBox>},
      {u"GETPRINTSTYLEFILENAME", &GetFilesText<kPrintStyle>},
      {u"SETPRINTSTYLEFILENAME", &SetFilesText<kPrintStyle>},
      {u"GETTABLESTYLEFILENAME", &GetFilesText<kTableStyle>},
      {u"SETTABLESTYLEFILENAME", &SetFilesText<kTableStyle>},
      {u"GETMACROFILENAME", &GetMacroFileName},
      {u"SETMACROFILENAME", &SetMacroFileNameFunction},
      {u"GETKEYTABLEFILENAME", &GetFilesText<kKey>},
      {u"SETKEYTABLEFILENAME", &SetFilesText<kKey>},
      {u"GETKEYFILENAME", &GetFilesText<kKey>},
      {u"SETKEYFILENAME", &SetFilesText<kKey>},
      {u"GETBOOTERROR", &GetBootError},
      {u"MAVOMACROEXECUTE", &MavoMacroExecute},
  };
  for (const Row& row : rows) static_cast<void>(BindLibraryFunction(row.name, row.function));
}

void CloseIconTable() {
  if (gIconTable) static_cast<void>(CallMethodByName(gIconTable, u"Close", nullptr));
}

void ReleaseAppStateObjects() {
  for (IUvraObject** slot : {&gOwnerDraw, &gIconTable, &gBootError}) {
    IUvraObject* held = *slot;
    *slot = nullptr;
    if (held) held->Release();
  }
  BarList().Reset();
}

}  // namespace mavo::mavolib
