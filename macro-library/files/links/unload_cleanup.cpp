#include "macro-library/files/links/unload_cleanup.h"

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/activation.h"
#include "macro-library/appshell/close_window.h"
#include "macro-library/appshell/key_modes.h"
#include "macro-library/appshell/shell_calls.h"
#include "macro-library/commandui/char_information.h"
#include "macro-library/commandui/command_guidance.h"
#include "macro-library/commandui/status_bar.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_neighbours.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

constexpr char16_t kCursor[] = u"Cursor";
constexpr char16_t kV6Mode[] = u"xovV6Mode";
constexpr std::int32_t kNoDocumentGrayId = 193;
constexpr std::int32_t kKeyModeNoDocument = 707;
constexpr std::int32_t kSystemLibrarySummarize = 14;
constexpr std::int32_t kSystemLibraryTool3 = 15;
constexpr std::int32_t kPreLoadInterval = 500;
constexpr char16_t kNoDocumentMenu[] = u"NoMDIChildMenu";
constexpr char16_t kPreLoadTimer[] = u"OnTimeoutPreLoad";
constexpr const char16_t* kDrawingGadgets[] = {u"ZudozuKei_4", u"ZudozuKei_3", u"ZudozuKei_2", u"ZudozuKei_1",
                                               u"Zudozu"};
// The automatic-layout status ranges of the two postcard kinds.
constexpr std::int32_t kPostcardLow = 16, kPostcardMiddle = 32, kPostcardHigh = 48;

std::int32_t gSavedV6Mode = 0;

// The postcard kind of a layout status: 1 for 17..31, 2 for 33..47, else 0.
std::int32_t PostcardKind(std::int32_t status) {
  if (status > kPostcardLow && status < kPostcardMiddle) return 1;
  if (status > kPostcardMiddle && status < kPostcardHigh) return 2;
  return 0;
}

std::int32_t LayoutStatus(IUvraObject* document) {
  MacroObjectRef areas;
  return GetLongProperty(GetObjectProperty(document, u"AutoLayoutAreas", areas), u"Status");
}

bool HasPostcardProject() {
  MacroObjectRef projects, project;
  MacroValue found;
  CallDefaultMember(TakeGlobalObject(kHostProjects, projects), found, {MacroCallArg::Text(u"POSTCARD")});
  return TakeObject(found, project) != nullptr;
}

void CountOtherPostcards(bool& kind1, bool& kind2) {
  MacroObjectRef windows, active;
  IUvraObject* current = TakeGlobalObject(kHostWindow, active);
  ForEachHostItem(TakeGlobalObject(kHostWindows, windows), [&](IUvraObject* window) {
    if (window == current) return true;
    MacroObjectRef document;
    const std::int32_t kind = PostcardKind(LayoutStatus(GetObjectProperty(window, u"Document", document)));
    kind1 = kind1 || kind == 1;
    kind2 = kind2 || kind == 2;
    return true;
  });
}

void ClosePostcardToolsWhileLoaded() {
  if (!CallGlobalBool(u"GetPcardInstallerInfo")) return;
  MacroObjectRef document;
  const std::int32_t status = LayoutStatus(TakeGlobalObject(kHostDocument, document));
  const std::int32_t kind = PostcardKind(status);
  bool other1 = false, other2 = false;
  try {
    if (kind != 0 && HasPostcardProject()) CountOtherPostcards(other1, other2);
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
  }
  if (!other1 && kind == 1) CallGlobalFunction(u"PC_CloseToolBox", nullptr, {MacroCallArg::Long(1)});
  if (!other2 && kind == 2) CallGlobalFunction(u"PC_CloseToolBox", nullptr, {MacroCallArg::Long(2)});
  if (!other1 && !other2) CallGlobalFunction(u"ClosePCProjFile", nullptr);
}

// A step on a host object that is not there is skipped; the clean-up goes on.
template <typename Step>
void Skippable(Step step) {
  try {
    step();
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
  }
}

// The no-document state after the last window.
void EnterNoDocumentState() {
  CallGlobalFunction(u"APLIB_HLinkCheckGrayout", nullptr);
  ShowDocumentNameText(std::u16string());
  SetGrayoutQueueIds({kNoDocumentGrayId});
  MacroObjectRef application, bars, bar;
  MacroValue found;
  IUvraObject* menus = GetObjectProperty(TakeGlobalObject(kHostApplication, application), u"MenuBars", bars);
  Skippable([&] {
    if (menus) CallDefaultMember(menus, found, {MacroCallArg::Text(kNoDocumentMenu)});
    static_cast<void>(CallMethodByName(TakeObject(found, bar), u"Activate", nullptr));
  });
  static_cast<void>(SetKeyMode(kKeyModeNoDocument));
  Skippable([] { HideInputModeControl(); });
  for (const char16_t* name : kDrawingGadgets) static_cast<void>(HideStatusBarControlChecked(name));
  Skippable([] { ClearMenuHelp(); });
  AcquireSystemLibrary(kSystemLibrarySummarize);
  try {
    CallGlobalFunction(u"SummarizeDlgClose", nullptr);
  } catch (...) {
    ReleaseSystemLibrary(kSystemLibrarySummarize);
    throw;
  }
  ReleaseSystemLibrary(kSystemLibrarySummarize);
  MacroObjectRef timers, timer;
  MacroValue added;
  static_cast<void>(CallMethodByName(TakeGlobalObject(kHostTimers, timers), u"Add", &added,
                                     {MacroCallArg::Text(kPreLoadTimer)}));
  IUvraObject* t = TakeObject(added, timer);
  PutLongMember(t, u"Interval", kPreLoadInterval);
  PutBoolMember(t, u"Enable", true);
}

void OnUnloadDocument(MacroArgList& args, MacroValue&) {
  MacroObjectRef holder;
  UnloadDocumentWindow(ObjectOfEventArgument(*args.GetArg(0), holder));
}

}  // namespace

void UnloadDocumentWindow(IUvraObject* window) {
  if (!window) return;
  MacroObjectRef document;
  const std::int32_t context = GetLongProperty(window, u"xovBrowseContext");
  IUvraObject* d = GetObjectProperty(window, u"Document", document);
  const std::u16string name = GetTextProperty(d, u"FullName");
  const std::u16string comment = GetTextProperty(d, u"Comment");
  if (CallGlobalBool(u"APLIB_HLinkIsCurrent", {MacroCallArg::Long(context), MacroCallArg::Text(name.c_str()),
                                               MacroCallArg::Empty(), MacroCallArg::Text(comment.c_str())})) {
    CallGlobalFunction(u"APLIB_HLinkDeleteBrowseContext", nullptr, {MacroCallArg::Long(context)});
  }
  PutLongMember(window, u"xovBrowseContext", 0);
  const bool keb = GetBoolProperty(d, u"xovKEB");
  static_cast<void>(CallMethodByName(d, u"Close", nullptr));
  if (keb) {
    MacroValue info, exec;
    if (GetPropertyByName(window, u"xovOvEditInfo", info) &&
        GetArrayElement(info, exec, {MacroCallArg::Text(u"ExecFullName")}) != 0) {
      CallGlobalFunction(u"APLIB_KebInformCloseDocument", nullptr, {MacroCallArg::Text(ValueText(exec).c_str())});
    }
  }
  const std::int32_t count = HostWindowCount();
  if (count == 1) EnterNoDocumentState();
  static_cast<void>(HideStatusBarControlChecked(u"Bef_Range1"));
  static_cast<void>(HideStatusBarControlChecked(u"Bef_Range2"));
  ClosePostcardToolsIfUnused();
  if (count == 1 && CloseQueryState().lastWindowClosing != 0) {
    CloseQueryState().forceQuit = 1;
    MacroObjectRef application;
    static_cast<void>(CallMethodByName(TakeGlobalObject(kHostApplication, application), u"Quit", nullptr));
  }
}

void ClosePostcardToolsIfUnused() {
  AcquireSystemLibrary(kSystemLibraryTool3);
  try {
    ClosePostcardToolsWhileLoaded();
  } catch (...) {
    ReleaseSystemLibrary(kSystemLibraryTool3);
    throw;
  }
  ReleaseSystemLibrary(kSystemLibraryTool3);
}

void ClearCursorV6Mode() {
  MacroObjectRef cursor;
  static_cast<void>(PutPropertyByName(TakeGlobalObject(kCursor, cursor), kV6Mode, {MacroCallArg::Long(0)}));
}

void SaveCursorV6Mode() {
  MacroObjectRef cursor;
  const std::int32_t mode = GetLongProperty(TakeGlobalObject(kCursor, cursor), kV6Mode);
  gSavedV6Mode = mode < 0 || mode > 2 ? 0 : mode;
}

void RestoreCursorV6Mode() {
  MacroObjectRef cursor;
  static_cast<void>(PutPropertyByName(TakeGlobalObject(kCursor, cursor), kV6Mode, {MacroCallArg::Long(gSavedV6Mode)}));
}

std::int32_t SavedCursorV6Mode() { return gSavedV6Mode; }

void ResetSavedCursorV6ModeForTests() { gSavedV6Mode = 0; }

void BindUnloadCleanupFunctions() { static_cast<void>(BindLibraryFunction(u"ONUNLOADDOC", &OnUnloadDocument)); }

}  // namespace mavo::mavolib
