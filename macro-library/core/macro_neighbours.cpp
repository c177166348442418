/*
 * Forwards requests from the macro code through one process-wide table of function pointers. Each
 * wrapper tests its slot at the moment of the call, so a slot can be bound or replaced at any
 * time, but a wrapper without a fallback needs its slot bound before its first call. With a null
 * slot a wrapper raises an error, or does nothing or answers 0, or asks the host's objects by
 * name, depending on the service. The last two functions use no slot and work on host objects
 * directly.
 */
#include "macro-library/core/macro_neighbours.h"

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/macro_call_values.h"
#include "platform/com/result.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"

namespace mavo::mavolib {

using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

constexpr char16_t kStationaryManager[] = u"IsStationaryManager";
constexpr char16_t kMacroSiteProgId[] = u"OV.Macros.1";
constexpr char16_t kProjectOfMacro[] = u"Project";
constexpr char16_t kGetMacroFrame[] = u"GetMacroFrame";
constexpr char16_t kMainFrame[] = u"Main";
constexpr char16_t kCount[] = u"Count";
constexpr char16_t kItem[] = u"Item";
constexpr char16_t kCaption[] = u"Caption";

// Being noreturn, this lets each wrapper test for a null slot first and then call through it
// without an else branch.
[[noreturn]] void NotBuiltYet() { platform::MacroRaise(platform::E_NOTIMPL); }

// The command state's queue takes the identifiers as a macro argument list.
void QueueGrayoutIds(bool set, std::initializer_list<std::int32_t> ids) {
  if (!MacroNeighbours().queueGrayoutIds) NotBuiltYet();
  // The list is sized from ids and its slots count from 0, so two ids fill slots 0 and 1.
  automation::MacroArgList list(static_cast<std::uint16_t>(ids.size()));
  std::uint32_t i = 0;
  for (const std::int32_t id : ids) list.Slot(i++)->SetLong(id);
  MacroNeighbours().queueGrayoutIds(set, list);
}

}  // namespace

// A function-local static is constructed on first use, so code that binds slots during static
// initialization already finds the table. Binding is a plain assignment to a member of the
// returned reference.
MacroNeighbourSlots& MacroNeighbours() {
  static MacroNeighbourSlots slots;
  return slots;
}

std::int32_t ShowLibraryMessage(std::int32_t message) {
  if (!MacroNeighbours().showErrorMessage) NotBuiltYet();
  // Button set 1 with the no-close flag 0. The returned button id matters to callers that ask a
  // question, as RunDocumentAutoLoad does before it runs a macro.
  return MacroNeighbours().showErrorMessage(message, 1, 0);
}

std::int32_t GetLibraryWarningMode() {
  if (!MacroNeighbours().getWarningMode) NotBuiltYet();
  return MacroNeighbours().getWarningMode();
}

void SetLibraryWarningMode(std::int32_t mode) {
  if (!MacroNeighbours().setWarningMode) NotBuiltYet();
  static_cast<void>(MacroNeighbours().setWarningMode(mode));
}

void RunAutomaticMacro(IUvraObject* macros, const char16_t* name, std::int32_t grayId, std::int32_t kind) {
  if (!MacroNeighbours().runAutomaticMacro) NotBuiltYet();
  MacroNeighbours().runAutomaticMacro(macros, name, grayId, kind);
}

bool QueryCloseDocumentMacroApps(IUvraObject* document, std::int32_t quitType) {
  if (!MacroNeighbours().queryCloseDocumentMacroApps) NotBuiltYet();
  return MacroNeighbours().queryCloseDocumentMacroApps(document, quitType);
}

bool QueryCloseSystemMacroApps(std::int32_t quitType) {
  if (!MacroNeighbours().queryCloseSystemMacroApps) NotBuiltYet();
  return MacroNeighbours().queryCloseSystemMacroApps(quitType);
}

std::int32_t SaveSystemMacroFile(std::int32_t showFlag) {
  if (!MacroNeighbours().saveSystemMacroFile) NotBuiltYet();
  return MacroNeighbours().saveSystemMacroFile(showFlag);
}

void RunCommandWhenEnabled(const char16_t* command, std::int32_t mode) {
  if (!MacroNeighbours().runCommandIfEnabled) NotBuiltYet();
  MacroNeighbours().runCommandIfEnabled(command, mode);
}

void RestoreDialogData(platform::MacroValueRecord& dialog) {
  if (!MacroNeighbours().restoreDialogData) NotBuiltYet();
  MacroNeighbours().restoreDialogData(dialog);
}

void EnforceToolBoxInitTimer() {
  if (MacroNeighbours().enforceToolBoxInitTimer) MacroNeighbours().enforceToolBoxInitTimer();
}

std::int32_t InitComplete() { return MacroNeighbours().initComplete ? MacroNeighbours().initComplete() : 0; }

std::int32_t EditToolMode() { return MacroNeighbours().editToolMode ? MacroNeighbours().editToolMode() : 0; }

// A bound slot answers alone. Otherwise the host is asked, and a call that reports failure counts
// as false, so RunAutoMacro then goes on with its other checks.
bool IsStationaryManagerMode() {
  if (MacroNeighbours().isStationaryManagerMode) return MacroNeighbours().isStationaryManagerMode();
  MacroObjectRef application;
  IUvraObject* app = TakeGlobalObject(kHostApplication, application);
  MacroValue answer;
  if (!CallMethodByName(app, kStationaryManager, &answer)) return false;
  return answer.ToBool();
}

// On both paths the caller owns the reference; GetSystemMacros keeps it until ReleaseSystemMacros.
IUvraObject* CreateMacroSiteObject() {
  if (MacroNeighbours().createMacroSiteObject) return MacroNeighbours().createMacroSiteObject();
  return CreateEngineObject(kMacroSiteProgId);
}

void AcquireSystemLibrary(std::int32_t kind) {
  if (!MacroNeighbours().acquireSystemLibrary) NotBuiltYet();
  MacroNeighbours().acquireSystemLibrary(kind);
}

void ForgetSystemLibraryUses() {
  if (MacroNeighbours().forgetSystemLibraryUses) MacroNeighbours().forgetSystemLibraryUses();
}

void ReleaseSystemLibrary(std::int32_t kind) {
  if (!MacroNeighbours().releaseSystemLibrary) NotBuiltYet();
  MacroNeighbours().releaseSystemLibrary(kind);
}

void SetGrayoutQueueIds(std::initializer_list<std::int32_t> ids) { QueueGrayoutIds(true, ids); }

void ResetGrayoutQueueIds(std::initializer_list<std::int32_t> ids) { QueueGrayoutIds(false, ids); }

void PrepareMainMacroFrame(IUvraObject* macro) {
  MacroObjectRef project;
  // The frame is not used here, so the result is dropped; project holds the intermediate object
  // until the call is over.
  static_cast<void>(CallMethodByName(GetObjectProperty(macro, kProjectOfMacro, project), kGetMacroFrame, nullptr,
                                     {MacroCallArg::Text(kMainFrame)}));
}

IUvraObject* FindWindowByCaption(const std::u16string& caption) {
  MacroObjectRef windows;
  IUvraObject* all = TakeGlobalObject(kHostWindows, windows);
  const std::int32_t count = GetLongProperty(all, kCount);
  // Item counts from 1, and the count is read once before the loop. If a window goes away
  // meanwhile and Item raises for the missing index, the search ends with null.
  for (std::int32_t i = 1; i <= count; ++i) {
    MacroObjectRef window;
    IUvraObject* w = nullptr;
    try {
      MacroValue got;
      if (!CallMethodByName(all, kItem, &got, {MacroCallArg::Long(i)})) return nullptr;
      w = TakeObject(got, window);
    } catch (const platform::MacroRuntimeError&) {
      platform::MacroClearLastError();
      return nullptr;
    }
    // Caption is read outside the try block, so an error raised here reaches the caller. The
    // comparison is exact, including case.
    if (w && GetTextProperty(w, kCaption) == caption) {
      // The holder gives up its reference when this scope ends, so the caller's own reference is
      // taken before returning.
      w->AddRef();
      return w;
    }
  }
  return nullptr;
}

}  // namespace mavo::mavolib
