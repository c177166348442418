/*
 * Picks the postcard tool box to show from the status of the document's auto-layout areas, and
 * reports a printed postcard to the host. The status is read afresh on each request and no copy is
 * kept. The file also registers a document with an edit-tool library, answers whether a save
 * question is needed, and converts menu names. BindPostcardReportFunctions must run first: it
 * stores the closing routine and fills the two shell service slots through which other modules
 * reach these functions.
 */
#include "macro-library/editcommands/postcard_report.h"

#include "editor-control/automation/document_report_interface.h"
#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/shell_services.h"
#include "macro-library/commandui/menus/submenu_loading.h"
#include "macro-library/commandui/message_box.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_neighbours.h"
#include "macro-library/core/macro_text.h"
#include "macro-library/editcommands/editor_calls.h"
#include "macro-library/editcommands/frame_values.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

constexpr std::int32_t kPostcardLibrary = 15;
constexpr std::uint32_t kToolsNotReady = 0x01032348;
constexpr std::int32_t kMessageButtons = 1;
constexpr char16_t kBrimwaveProgId[] = u"OV.BrimwaveLibrary.1";
constexpr char16_t kEditParamHead[] = u"/OvEditParm/";
constexpr char16_t kPostcardProject[] = u"POSTCARD";
constexpr std::uint32_t kNoSaveQuestionFlag = 4;

// The statuses the postcard tools are asked for, and the two tool-box forms.
bool IsPostcardStatus(std::int32_t s) { return s >= 1 && s <= 47; }
// The two forms leave gaps: statuses 1-16 and 32 are postcard statuses that belong to neither
// form, so no tool box is shown for them.
bool IsFirstForm(std::int32_t s) { return s >= 17 && s <= 31; }
bool IsSecondForm(std::int32_t s) { return s >= 33 && s <= 47; }

// Null until BindPostcardReportFunctions runs; ENDPOSTCARDDOCUMENT raises while it is null.
void (*gClosePostcardDocument)() = nullptr;

// The caller supplies both holders because the returned pointer is borrowed: document and areas
// must outlive its use.
IUvraObject* AutoLayoutAreas(MacroObjectRef& document, MacroObjectRef& areas) {
  return GetObjectProperty(TakeGlobalObject(kHostDocument, document), u"AutoLayoutAreas", areas);
}

std::int32_t PostcardStatus() {
  MacroObjectRef document, areas;
  return GetLongProperty(AutoLayoutAreas(document, areas), u"Status");
}

// Forms 1 and 2 follow the status; form 0 is asked for when the tool box is found through the open
// project.
void DisplayToolBox(std::int32_t form) {
  CallGlobalFunction(u"PC_DisplayToolBox", nullptr, {MacroCallArg::Long(form)});
}

// Any object answered by OpenPCProjFile counts as an open project; the object itself is let go on
// return.
bool PostcardProjectOpen() {
  MacroValue project;
  CallGlobalFunction(u"OpenPCProjFile", &project);
  MacroObjectRef held;
  return TakeObject(project, held) != nullptr;
}

void ShowToolsForStatus(std::int32_t status) {
  // Acquired outside the try, so a raise from the acquire itself does not lead to a release. After
  // it, both ways out release the library once.
  AcquireSystemLibrary(kPostcardLibrary);
  try {
    // The project is opened only when the installer check has passed, because the second test is
    // skipped after a false first one.
    if (CallGlobalBool(u"GetPcardInstallerInfo") && PostcardProjectOpen()) {
      if (IsFirstForm(status)) DisplayToolBox(1);
      if (IsSecondForm(status)) DisplayToolBox(2);
    } else {
      static_cast<void>(ShowErrorMessage(kToolsNotReady, nullptr, kMessageButtons, false));
      MacroObjectRef document, areas;
      static_cast<void>(PutPropertyByName(AutoLayoutAreas(document, areas), u"StatusEnable", {MacroCallArg::Bool(false)}));
    }
  } catch (const platform::MacroRuntimeError&) {
    ReleaseSystemLibrary(kPostcardLibrary);
    throw;
  }
  ReleaseSystemLibrary(kPostcardLibrary);
}

// The postcard project's tool box, when the host has the project open.
void ShowProjectToolBox() {
  MacroObjectRef projectsHolder;
  IUvraObject* projects = TakeGlobalObject(kHostProjects, projectsHolder);
  // The count is read once and items are numbered from 1. The search ends at the first project
  // whose name equals POSTCARD exactly.
  const std::int32_t count = GetLongProperty(projects, u"Count");
  for (std::int32_t i = 1; i <= count; ++i) {
    MacroValue project;
    CallDefaultMember(projects, project, {MacroCallArg::Long(i)});
    MacroObjectRef held;
    if (GetTextProperty(TakeObject(project, held), u"NaMe") != kPostcardProject) continue;
    DisplayToolBox(0);
    return;
  }
}

void PostcardPrintedFunction(MacroArgList& args, MacroValue&) {
  // The host is told even when the macro gave no argument; the answer is then dropped.
  const bool printed = NotifyPostcardPrinted();
  if (args.GetCount() == 0) return;
  MacroValue answer;
  answer.SetBool(printed ? 1 : 0);
  WriteThroughReference(*args.GetArg(0), answer);
}

void EndPostcardDocumentFunction(MacroArgList&, MacroValue&) {
  // The closing routine comes with the file commands; without it the end is not done.
  if (!gClosePostcardDocument) RaiseShellServiceNotDone();
  gClosePostcardDocument();
}

void HanToZenFunction(MacroArgList& args, MacroValue& result) {
  SetUtf16Text(result, MenuNameToLibraryName(ArgTextOrEmpty(args, 0)));
}

}  // namespace

// The mode matters only outside statuses 1-47. Status 20 leads to form 1 in either mode; status 0
// searches the projects in mode 1 and does nothing in mode 2.
void ShowPostcardToolBox(std::int32_t mode) {
  const std::int32_t status = PostcardStatus();
  if (IsPostcardStatus(status)) {
    ShowToolsForStatus(status);
  } else if (mode == 1) {
    ShowProjectToolBox();
  }
}

bool NotifyPostcardPrinted() {
  if (!IsFirstForm(PostcardStatus())) return false;
  MacroValue flag;
  // The flag goes in as true by reference, so a handler that leaves it alone answers true.
  flag.SetBool(1);
  CallGlobalFunction(u"Event_xovPostCardPrinted", nullptr, {MacroCallArg::Reference(&flag)});
  return flag.ToBool();
}

void RegisterBrimwaveDocument(const std::u16string& param, const std::u16string& second, const std::u16string& file) {
  MacroValue made;
  CallGlobalFunction(u"CreateObject", &made, {MacroCallArg::Text(kBrimwaveProgId)});
  MacroObjectRef library;
  // A named local keeps the joined text alive while its c_str pointer is in the argument list.
  const std::u16string edit = kEditParamHead + param;
  static_cast<void>(CallMethodByName(TakeObject(made, library), u"BW_AddDocument", nullptr,
                                     {MacroCallArg::Text(edit.c_str()), MacroCallArg::Text(second.c_str()),
                                      MacroCallArg::Text(file.c_str())}));
}

std::int32_t IsSaveQuestionNeeded(IUvraObject* window) {
  MacroObjectRef document;
  IUvraObject* doc = GetObjectProperty(window, u"Document", document);
  if (!doc) return 1;
  void* part = nullptr;
  // The flags interface is tried first and decides alone when present. Flags 6 contain bit 4 and
  // give 0; flags 3 do not and give 1.
  if (platform::Succeeded(doc->QueryInterface(ovmavo::IDocumentReport::kFlagsIid, &part)) && part) {
    auto* report = static_cast<ovmavo::IDocumentReport*>(part);
    const std::uint32_t flags = report->GetReportFlags();
    report->Release();
    return (flags & kNoSaveQuestionFlag) != 0 ? 0 : 1;
  }
  // Cleared so that the test below sees the result of the second query, not a leftover of the
  // first.
  part = nullptr;
  if (platform::Succeeded(doc->QueryInterface(ovmavo::IDocumentReport::kIid, &part)) && part) {
    auto* report = static_cast<ovmavo::IDocumentReport*>(part);
    const std::int32_t enabled = report->IsReportEnabled();
    report->Release();
    return enabled;
  }
  return 1;
}

void BindPostcardReportFunctions(void (*closePostcardDocument)()) {
  // Binding again replaces the routine, and a null one makes ENDPOSTCARDDOCUMENT raise.
  gClosePostcardDocument = closePostcardDocument;
  static_cast<void>(BindLibraryFunction(u"ONXOVPOSTCARDPRINTED", &PostcardPrintedFunction));
  static_cast<void>(BindLibraryFunction(u"ENDPOSTCARDDOCUMENT", &EndPostcardDocumentFunction));
  static_cast<void>(BindLibraryFunction(u"HANTOZEN", &HanToZenFunction));
  ShellServiceSlots& s = ShellServices();
  s.checkPostcardToolBox = &ShowPostcardToolBox;
  s.registerKebDocument = &RegisterBrimwaveDocument;
}

}  // namespace mavo::mavolib
