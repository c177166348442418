#include "macro-library/core/macro_execution.h"

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_neighbours.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_error_classes.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroStringRef;
using automation::MacroValue;

namespace {

constexpr char16_t kMacroFunctionProgId[] = u"OV.MAVOMACRO.1";
constexpr char16_t kOldStyleProgId[] = u"OV.PROldStyleFunction.1";
constexpr char16_t kAppFunctionProgId[] = u"OV.AppStandardFunction.1";

// The names the project knows its libraries by.
constexpr char16_t kMacroFunctionLibrary[] = u"mavomac";
constexpr char16_t kTdLibrary[] = u"ovtdlib";
constexpr char16_t kOldStyleLibrary[] = u"ovprstddll";
constexpr char16_t kAppFunctionLibrary[] = u"OVAppFnc";

constexpr char16_t kOldStyleMode[] = u"GetcRunMac";
constexpr char16_t kEngineInited[] = u"IsME_Inited";
constexpr char16_t kEngineInit[] = u"ME_Init";
constexpr char16_t kEngineMarkInited[] = u"ME_Inited";
constexpr char16_t kCountMacroApps[] = u"ME_CountMacApps";
constexpr char16_t kTdLibraryObject[] = u"GetOvtdlibObject";
constexpr char16_t kOldStyleLibraryLoad[] = u"GetOvprstdLibrary";
constexpr char16_t kPushProject[] = u"AddProjObjToStack";
constexpr char16_t kPopProject[] = u"RemoveProjObjFromStack";
constexpr char16_t kSetMacroEffect[] = u"MAVO_SetMacroEffect";

constexpr char16_t kMacroInitialize[] = u"TM7_Initialize";
constexpr char16_t kMacroTerminate[] = u"TM7_Terminal";
constexpr char16_t kOldStyleInitialize[] = u"STD_Initialize";
constexpr char16_t kOldStyleTerminate[] = u"STD_Terminal";

constexpr char16_t kProjectOfMacro[] = u"Project";
constexpr char16_t kLoadObject[] = u"LoadObject";
constexpr char16_t kUnLoadLibrary[] = u"UnLoadLibrary";
constexpr char16_t kDefinedObjectList[] = u"DefinedObjectList";
constexpr char16_t kModified[] = u"Modified";
constexpr char16_t kRun[] = u"Run";
constexpr char16_t kElements[] = u"Elements";
constexpr char16_t kAdd[] = u"Add";
constexpr char16_t kType[] = u"TYPE";
constexpr char16_t kScript[] = u"Script";
constexpr char16_t kStartMacro[] = u"StartMacro";
constexpr char16_t kExecute[] = u"Execute";
constexpr char16_t kMainElement[] = u"Main";
constexpr std::int32_t kMainElementType = 2;

constexpr char16_t kDebugProjectValid[] = u"DebugProjectValid";
constexpr char16_t kDebugProject[] = u"DebugProject";
constexpr char16_t kName[] = u"Name";
constexpr char16_t kDebugProjectName[] = u"OVMACDBG";
constexpr char16_t kDebuggerDialog[] = u"DBG_Main";
constexpr char16_t kCurrentProject[] = u"CurrentProject";

constexpr std::int32_t kOldStyleOn = 1;

// One kept object per ProgID; the library object's destruction releases it.
struct SharedObject {
  const char16_t* progId;
  IUvraObject* object = nullptr;  // one reference
};
SharedObject gMacroFunction{kMacroFunctionProgId};
SharedObject gOldStyle{kOldStyleProgId};
SharedObject gAppFunction{kAppFunctionProgId};

IUvraObject* Shared(SharedObject& shared) {
  if (!shared.object) shared.object = CreateEngineObject(shared.progId);
  return shared.object;
}

bool OldStyleMode() { return CallGlobalLong(kOldStyleMode) == kOldStyleOn; }

void Call(IUvraObject* object, const char16_t* name, MacroCallArgs args = {}) {
  static_cast<void>(CallMethodByName(object, name, nullptr, args));
}

IUvraObject* ProjectOf(IUvraObject* macro, MacroObjectRef& holder) {
  return GetObjectProperty(macro, kProjectOfMacro, holder);
}

// The defined-object list: two rows of three texts, indexed from 1.
void MakeDefinedObjectList(MacroValue& list) {
  static constexpr const char16_t* kRows[2][3] = {
      {u"Documents", u"Application", u"Documents"},
      {u"Document", u"Application", u"Documents.Current"},
  };
  list.MakeArray();
  for (std::int32_t row = 0; row < 2; ++row) {
    for (std::int32_t column = 0; column < 3; ++column) {
      SetArrayElement(list, MacroCallArg::Text(kRows[row][column]),
                      {MacroCallArg::Long(row + 1), MacroCallArg::Long(column + 1)});
    }
  }
}

// The debugger, when it is the host's debug project, follows the project.
void PointDebuggerAt(IUvraObject* project) {
  MacroObjectRef projects;
  IUvraObject* all = TakeGlobalObject(kHostProjects, projects);
  if (!GetBoolProperty(all, kDebugProjectValid)) return;
  MacroObjectRef debugProject;
  if (GetTextProperty(GetObjectProperty(all, kDebugProject, debugProject), kName) != kDebugProjectName) return;
  MacroObjectRef dialogs, dialog;
  MacroValue found;
  CallDefaultMember(TakeGlobalObject(kHostDebugDialogs, dialogs), found, {MacroCallArg::Text(kDebuggerDialog)});
  static_cast<void>(PutPropertyRefByName(TakeObject(found, dialog), kCurrentProject, {MacroCallArg::Object(project)}));
}

// The run of a macro or a project between its preparation and its end:
// run() is the macro's Run or the project's Execute, end() its end.
template <typename RunStep, typename EndStep>
void RunPrepared(RunStep run, EndStep end) {
  IUvraObject* oldStyle = nullptr;
  if (OldStyleMode()) {
    oldStyle = GetOldStyleFunctionObject();
    Call(oldStyle, kOldStyleInitialize);
  }
  platform::MacroClearLastError();
  EnforceToolBoxInitTimer();
  try {
    run();
  } catch (const platform::MacroEffect& effect) {
    CallGlobalFunction(kSetMacroEffect, nullptr, {MacroCallArg::Long(effect.code())});
    platform::MacroClearLastError();
  } catch (...) {
    if (oldStyle) Call(oldStyle, kOldStyleTerminate);
    end();
    throw;
  }
  if (oldStyle) Call(oldStyle, kOldStyleTerminate);
  end();
}

IUvraObject* ObjectArgument(const MacroArgList& args, std::uint32_t i) {
  return platform::MacroToObject(*args.GetArgNamed(i), true);
}

// ---- By-name functions --------------------------------------------------

void MavoRunMac(MacroArgList& args, MacroValue&) { RunMacroObject(ObjectArgument(args, 0), args.GetArg(1)->ToLong()); }

void MavoRunProject(MacroArgList& args, MacroValue&) {
  MacroStringRef script;
  args.GetArg(1)->ToString(script);
  RunProject(ObjectArgument(args, 0), script);
}

void MavoPreMac(MacroArgList& args, MacroValue&) { PrepareMacro(ObjectArgument(args, 0)); }
void MavoPreProj(MacroArgList& args, MacroValue&) { PrepareProject(ObjectArgument(args, 0)); }
void MavoSetDefinedObjectList(MacroArgList& args, MacroValue&) { SetDefinedObjectList(ObjectArgument(args, 0)); }
void MavoEndMac(MacroArgList& args, MacroValue&) { EndMacro(ObjectArgument(args, 0)); }
void MavoEndProj(MacroArgList& args, MacroValue&) { EndProject(ObjectArgument(args, 0)); }

void AnswerObject(IUvraObject* object, MacroValue& result) {
  result.Reset();
  if (object) result.SetObject(object, automation::kObjectAddRef);
}

void GetMavoMacroFunction(MacroArgList&, MacroValue& result) { AnswerObject(GetMacroFunctionObject(), result); }
void GetOvPrStdObject(MacroArgList&, MacroValue& result) { AnswerObject(GetOldStyleFunctionObject(), result); }
void GetOvAppFncObject(MacroArgList&, MacroValue& result) { AnswerObject(GetAppFunctionObject(), result); }

void IsMeExist(MacroArgList&, MacroValue& result) {
  bool exists = false;
  if (CallGlobalBool(kEngineInited)) {
    AcquireSystemLibrary(kSystemLibraryMacro);
    exists = CallGlobalLong(kCountMacroApps) != 0;
    ReleaseSystemLibrary(kSystemLibraryMacro);
  }
  result.SetBool(exists ? 1 : 0);
}

void IsMeFreeDoc(MacroArgList& args, MacroValue& result) {
  MacroObjectRef document;
  IUvraObject* doc = TakeObject(*args.GetArg(0), document);
  result.SetBool(QueryCloseDocumentMacroApps(doc, args.GetArg(1)->ToLong()) ? 1 : 0);
}

void IsMeCloseApp(MacroArgList& args, MacroValue& result) {
  result.SetBool(QueryCloseSystemMacroApps(args.GetArg(0)->ToLong()) ? 1 : 0);
}

}  // namespace

IUvraObject* GetMacroFunctionObject() { return Shared(gMacroFunction); }
IUvraObject* GetOldStyleFunctionObject() { return Shared(gOldStyle); }
IUvraObject* GetAppFunctionObject() { return Shared(gAppFunction); }
IUvraObject* CachedMacroFunctionObject() { return gMacroFunction.object; }
IUvraObject* CachedOldStyleFunctionObject() { return gOldStyle.object; }

void ReleaseSharedFunctionObjects() {
  for (SharedObject* shared : {&gMacroFunction, &gOldStyle, &gAppFunction}) {
    IUvraObject* object = shared->object;
    shared->object = nullptr;
    if (object) object->Release();
  }
}

void PrepareMacro(IUvraObject* macro) {
  // The use is kept: once a macro ran, the library stays loaded.
  AcquireSystemLibrary(kSystemLibraryMacro);
  if (!CallGlobalBool(kEngineInited)) {
    CallGlobalFunction(kEngineInit, nullptr);
    CallGlobalFunction(kEngineMarkInited, nullptr);
  }
  MacroObjectRef project;
  PrepareProject(ProjectOf(macro, project));
}

void PrepareProject(IUvraObject* project) {
  IUvraObject* functions = GetMacroFunctionObject();
  IUvraObject* oldStyle = nullptr;
  if (OldStyleMode()) {
    oldStyle = GetOldStyleFunctionObject();
    Call(functions, kMacroInitialize, {MacroCallArg::Object(oldStyle)});
  }
  Call(project, kLoadObject, {MacroCallArg::Text(kMacroFunctionLibrary), MacroCallArg::Object(functions)});
  {
    MacroValue td;
    CallGlobalFunction(kTdLibraryObject, &td);
    MacroObjectRef library;
    Call(project, kLoadObject, {MacroCallArg::Text(kTdLibrary), MacroCallArg::Object(TakeObject(td, library))});
  }
  if (!oldStyle) oldStyle = GetOldStyleFunctionObject();
  Call(project, kLoadObject, {MacroCallArg::Text(kOldStyleLibrary), MacroCallArg::Object(oldStyle)});
  CallGlobalFunction(kOldStyleLibraryLoad, nullptr);
  Call(project, kLoadObject, {MacroCallArg::Text(kAppFunctionLibrary), MacroCallArg::Object(GetAppFunctionObject())});
  SetDefinedObjectList(project);
  CallGlobalFunction(kPushProject, nullptr, {MacroCallArg::Object(project)});
  PointDebuggerAt(project);
}

void SetDefinedObjectList(IUvraObject* project) {
  const bool modified = GetBoolProperty(project, kModified);
  MacroValue list;
  MakeDefinedObjectList(list);
  static_cast<void>(PutPropertyByName(project, kDefinedObjectList, {MacroCallArg::Array(&list)}));
  static_cast<void>(PutPropertyByName(project, kModified, {MacroCallArg::Bool(modified)}));
}

void EndProject(IUvraObject* project) {
  Call(project, kUnLoadLibrary, {MacroCallArg::Text(kAppFunctionLibrary)});
  Call(project, kUnLoadLibrary, {MacroCallArg::Text(kOldStyleLibrary)});
  if (OldStyleMode()) Call(GetMacroFunctionObject(), kMacroTerminate);
  Call(project, kUnLoadLibrary, {MacroCallArg::Text(kMacroFunctionLibrary)});
  Call(project, kUnLoadLibrary, {MacroCallArg::Text(kTdLibrary)});
  CallGlobalFunction(kPopProject, nullptr);
}

void EndMacro(IUvraObject* macro) {
  MacroObjectRef project;
  EndProject(ProjectOf(macro, project));
}

void RunMacroObject(IUvraObject* macro, std::int32_t debugFlag) {
  PrepareMacro(macro);
  const std::int32_t flag = debugFlag != 0 ? kRunFlagDebug : kRunFlagNormal;
  RunPrepared([&] { Call(macro, kRun, {MacroCallArg::Empty(), MacroCallArg::Long(flag)}); },
              [&] { EndMacro(macro); });
}

void RunProject(IUvraObject* project, const MacroStringRef& script) {
  PrepareProject(project);
  MacroObjectRef elements, element;
  MacroValue added;
  static_cast<void>(CallMethodByName(GetObjectProperty(project, kElements, elements), kAdd, &added,
                                     {MacroCallArg::Text(kMainElement)}));
  IUvraObject* main = TakeObject(added, element);
  static_cast<void>(PutPropertyByName(main, kType, {MacroCallArg::Long(kMainElementType)}));
  static_cast<void>(PutPropertyByName(main, kScript, {MacroCallArg::String(script)}));
  static_cast<void>(PutPropertyByName(project, kStartMacro, {MacroCallArg::Text(kMainElement)}));
  RunPrepared([&] { Call(project, kExecute, {MacroCallArg::Long(kRunFlagNormal)}); }, [&] { EndProject(project); });
}

void BindMacroExecutionFunctions() {
  static_cast<void>(BindLibraryFunction(u"MAVO_RUNMAC", &MavoRunMac));
  static_cast<void>(BindLibraryFunction(u"MAVO_RUNPROJECT", &MavoRunProject));
  static_cast<void>(BindLibraryFunction(u"MAVO_PREMAC", &MavoPreMac));
  static_cast<void>(BindLibraryFunction(u"MAVO_PREPROJ", &MavoPreProj));
  static_cast<void>(BindLibraryFunction(u"MAVO_SETDEFINEDOBJECTLIST", &MavoSetDefinedObjectList));
  static_cast<void>(BindLibraryFunction(u"MAVO_ENDMAC", &MavoEndMac));
  static_cast<void>(BindLibraryFunction(u"MAVO_ENDPROJ", &MavoEndProj));
  static_cast<void>(BindLibraryFunction(u"GETMAVOMACROFUNCTION", &GetMavoMacroFunction));
  static_cast<void>(BindLibraryFunction(u"GETOVPRSTDOBJECT", &GetOvPrStdObject));
  static_cast<void>(BindLibraryFunction(u"GETOVAPPFNCOBJECT", &GetOvAppFncObject));
  static_cast<void>(BindLibraryFunction(u"ISME_EXIST", &IsMeExist));
  static_cast<void>(BindLibraryFunction(u"ISME_FREEDOC", &IsMeFreeDoc));
  static_cast<void>(BindLibraryFunction(u"ISME_CLOSEAPP", &IsMeCloseApp));
}

}  // namespace mavo::mavolib
