#include "macro-library/editcommands/complete_startup.h"

#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/key_modes.h"
#include "macro-library/appshell/printer_objects.h"
#include "macro-library/appshell/shell_services.h"
#include "macro-library/appshell/startup.h"
#include "macro-library/appshell/wait_cursor.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/macro_call_values.h"

namespace mavo::mavolib {

using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

constexpr char16_t kStaticLibrary[] = u"Static";
constexpr char16_t kDialogsElement[] = u"Dialogs";

void Call(IUvraObject* object, const char16_t* member, MacroCallArgs args = {}) {
  if (object) static_cast<void>(CallMethodByName(object, member, nullptr, args));
}

// The system project's "Dialogs" element read into the host's dialogs.
void ReadDialogMacros() {
  MacroObjectRef projectsHolder, systemHolder, elementHolder, dialogsHolder, macrosHolder;
  IUvraObject* system = GetObjectProperty(TakeGlobalObject(u"Projects", projectsHolder), u"SystemCurrent", systemHolder);
  Call(system, u"LoadLibrary", {MacroCallArg::Text(kStaticLibrary)});
  IUvraObject* element = system ? GetObjectProperty(system, u"Elements", elementHolder, {MacroCallArg::Text(kDialogsElement)}) : nullptr;
  MacroValue got;
  if (element) static_cast<void>(CallMethodByName(element, u"Get", &got));
  MacroObjectRef gotHolder;
  IUvraObject* macros = GetObjectProperty(TakeGlobalObject(u"Dialogs", dialogsHolder), u"Macros", macrosHolder);
  Call(macros, u"ReadFrom", {MacroCallArg::Object(TakeObject(got, gotHolder))});
}

}  // namespace

void CompleteStartup() {
  MacroObjectRef application, workPlaceHolder;
  application.Attach(GetApplicationObject(), false);
  IUvraObject* app = application.Get();
  IUvraObject* workPlace = app ? GetObjectProperty(app, u"WorkPlace", workPlaceHolder) : nullptr;
  Call(workPlace, u"Dispel");
  SetKeyTableLoadForbidden(0);
  static_cast<void>(SetKeyMode(kNormalKeyMode));
  ReadDialogMacros();
  const bool interactive = app && !GetBoolProperty(app, u"RunEmbedded") && !GetBoolProperty(app, u"RunAutomation");
  if (interactive && !IsStationaryManagerModeOnce()) {
    MacroValue ignored;
    CallLibraryFunction(u"ENFORCERUN_TBXINITTIMER", ignored);
    CallLibraryFunction(u"MAVOAUTOLOADBACKUPFILE", ignored);
  }
  ReleaseStartupWaitCursor();
  if (workPlace) static_cast<void>(PutPropertyByName(workPlace, u"DialogIME", {MacroCallArg::Long(1)}));
  Call(app, u"Printer");
  Call(GetPaperInformationsObject(), u"AddFromFile");
  if (HostWindowCount() != 0) {
    MacroObjectRef window;
    Call(TakeGlobalObject(u"Window", window), u"xovStockPrinterInformation");
  }
}

void BindCompleteStartup() { ShellServices().completeStartup = &CompleteStartup; }

}  // namespace mavo::mavolib
