#include "macro-library/commandui/window_setup.h"

#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/editor_windows.h"
#include "macro-library/appshell/host_event_services.h"
#include "macro-library/appshell/shell_calls.h"
#include "macro-library/appshell/shell_services.h"
#include "macro-library/appshell/timers.h"
#include "macro-library/commandui/char_information.h"
#include "macro-library/commandui/command_state.h"
#include "macro-library/commandui/status_bar.h"
#include "macro-library/commandui/system_macro_elements.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_services.h"
#include "platform/com/result.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

constexpr char16_t kMainMenuBar[] = u"ﾒｲﾝﾒﾆｭｰ";
constexpr char16_t kWindowElement[] = u"Window";
constexpr char16_t kOfDocument[] = u"の";
constexpr std::int32_t kStartupGrayId = 193;
constexpr std::int32_t kWaitOn = 1;
constexpr std::int32_t kWaitOff = 0;
constexpr std::int32_t kNormalState = 1;
// The summarizer's states in which its search panes are open.
constexpr std::int32_t kSummarizerShown = 1;
constexpr std::int32_t kSummarizerListed = 2;

void ActivateMainMenuBar() {
  MacroObjectRef application, bars, bar;
  application.Attach(GetApplicationObject(), false);
  MacroValue found;
  CallDefaultMember(GetObjectProperty(application.Get(), kHostMenuBars, bars), found,
                    {MacroCallArg::Text(kMainMenuBar)});
  static_cast<void>(CallMethodByName(TakeObject(found, bar), u"Activate", nullptr));
}

// An error of the embedded document's panes is its own: the set-up goes on.
// A pane whose room is not built yet is "not done", which is said.
template <typename Step>
void OpenPaneGuarded(Step step) {
  try {
    step();
  } catch (const platform::MacroRuntimeError& e) {
    if (e.code() == platform::E_NOTIMPL) throw;
    platform::MacroClearLastError();
  }
}

void SetUpEmbedded(IUvraObject* window, const std::u16string& name) {
  const HostContainerNames names = HostContainerNamesStored();
  MacroObjectRef status;
  static_cast<void>(CallMethodByName(TakeGlobalObject(kHostMavoStatus, status), u"SetHostNames", nullptr,
                                     {MacroCallArg::Text(names.application.c_str()),
                                      MacroCallArg::Text(names.object.c_str())}));
  // Built from the stored name, which stays as ONSETHOSTNAMES gave it: the
  // next embedded window gets the container's name, not this one's caption.
  const std::u16string caption = names.object + kOfDocument + name;
  static_cast<void>(PutPropertyByName(window, u"Caption", {MacroCallArg::Text(caption.c_str())}));
  PutLongMember(window, u"WindowState", kNormalState);
  OpenPaneGuarded([] {
    MacroObjectRef document;
    if (GetLongProperty(TakeGlobalObject(kHostDocument, document), u"SGMLMode") != 0) {
      CallShellService(ShellServices().openSgmlSearchDialog, 1);
    }
  });
  OpenPaneGuarded([] {
    MacroObjectRef document, summarizer;
    IUvraObject* d = TakeGlobalObject(kHostDocument, document);
    const std::int32_t state = GetLongProperty(GetObjectProperty(d, u"SummarizerInterface", summarizer), u"Status");
    if (state == kSummarizerShown || state == kSummarizerListed) {
      CallShellService(ShellServices().openSummarizeSearchDialog, 0, 0);
      CallShellService(ShellServices().openSummarizeSearchDialog, 1, 1);
    }
  });
}

}  // namespace

void SetUpLoadedWindow(IUvraObject* window) {
  SetWaitGuidance(kWaitOn);
  ActivateMainMenuBar();
  ReadSystemMacrosInto(window, kWindowElement);
  if (!EstablishHostSession(window)) return;
  SetHostSessionEstablished(1);
  MacroObjectRef document;
  const std::u16string name = GetTextProperty(GetObjectProperty(window, kHostDocument, document), u"Name");
  MacroValue embedded;
  static_cast<void>(CallMethodByName(window, u"RunEmbedded", &embedded));
  if (embedded.ToBool()) {
    SetUpEmbedded(window, name);
  } else {
    static_cast<void>(PutPropertyByName(window, u"Caption", {MacroCallArg::Text(name.c_str())}));
  }
  MacroArgList ids(1);
  ids.Slot(0)->SetLong(kStartupGrayId);
  ResetGrayoutQueueIds(ids);
  ApplyWindowSettings(window);
  PutBoolMember(window, u"CanAutoMacro", AutoMacroOff() == 0);
  PutBoolMember(window, u"DispAutoLoadMsg", AutoLoadMessageOff() == 0);
  ShowInsertModeDisplay();
  ShowCharacterSummary(1, 1, 1);
  CharacterInformationFlags all{};
  all.fill(1);
  ShowCharacterInformation(all);
  StartTbxInitTimer();
  SetWaitGuidance(kWaitOff);
}

void BindWindowSetupFunctions() { HostEventServices().loadEditorWindow = &SetUpLoadedWindow; }

}  // namespace mavo::mavolib
