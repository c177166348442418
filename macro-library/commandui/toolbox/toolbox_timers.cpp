/*
 * Opens two search dialogs of the tool library, keeps one confirmation value for macros and native
 * callers, and holds the proofreading objects until they are let go. Each dialog call runs inside
 * a scoped hold, so the library stays acquired for as long as the macro function runs.
 * BindToolBoxTimerFunctions has to run before macros can ask for the value or the shell can reach
 * the dialogs through its slots.
 */
#include "macro-library/commandui/toolbox/toolbox_timers.h"

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/registry_layer.h"
#include "macro-library/appshell/shell_services.h"
#include "macro-library/commandui/system_libraries.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/library_names.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroValue;

namespace {

constexpr std::int32_t kToolLibrary = 14;
constexpr std::int32_t kReadFromRegistry = 1;
constexpr std::int32_t kConfirmAtLoad = 1;
constexpr char16_t kKelmoFlagsKey[] = u"\\Common\\Kelmo\\Flags";
constexpr char16_t kKelmoFlagsRepair[] = u"RepairKelmoFlagsRegKey";
constexpr char16_t kConfirm[] = u"Confirm";

// Shared by macros and native callers; it starts at 1 and keeps the last value set or read until
// the next one.
std::int32_t gKelmoConfirm = kConfirmAtLoad;

// The hold of the tool library is let go however the dialog ends.
class ToolLibraryHold {
 public:
  ToolLibraryHold() { AcquireSystemLibraryKind(kToolLibrary); }
  ~ToolLibraryHold() { ReleaseSystemLibraryKind(kToolLibrary); }
  // A copy would release the library a second time for a single acquire.
  ToolLibraryHold(const ToolLibraryHold&) = delete;
  ToolLibraryHold& operator=(const ToolLibraryHold&) = delete;
};

void KelmoConfirmFunction(MacroArgList& args, MacroValue& result) {
  const std::int32_t value = GetKelmoConfirm(args.GetArg(0)->ToLong());
  result.Reset();
  result.SetLong(value);
}

}  // namespace

void OpenSgmlSearchDialog(std::int32_t flag) {
  ToolLibraryHold hold;
  CallGlobalFunction(u"SGMLDlgSearch", nullptr, {MacroCallArg::Bool(flag != 0), MacroCallArg::Bool(true)});
}

void OpenSummarizeSearchDialog(std::int32_t flag1, std::int32_t flag2) {
  ToolLibraryHold hold;
  CallGlobalFunction(u"SummarizeDlgSearch", nullptr, {MacroCallArg::Bool(flag1 != 0), MacroCallArg::Bool(flag2 != 0)});
}

// Mode 1 overwrites the kept value, even one put there by SetKelmoConfirm; with another mode the
// registry is not touched.
std::int32_t GetKelmoConfirm(std::int32_t mode) {
  if (mode == kReadFromRegistry) {
    MacroValue flags;
    ReadRegistryArrayBin(kKelmoFlagsKey, automation::MacroStringRef(kKelmoFlagsRepair), flags);
    MacroValue confirm;
    static_cast<void>(GetArrayElement(flags, confirm, {MacroCallArg::Text(kConfirm)}));
    gKelmoConfirm = confirm.ToLong();
  }
  return gKelmoConfirm;
}

void SetKelmoConfirm(std::int32_t value) { gKelmoConfirm = value; }

ProofreadingObjects& HeldProofreadingObjects() {
  static ProofreadingObjects objects;
  return objects;
}

void ReleaseProofreadingObjects() {
  ProofreadingObjects& held = HeldProofreadingObjects();
  for (platform::IUvraObject*& reference : held.references) {
    // Slots are set to null after their release, so a second call skips them and releases nothing
    // twice.
    if (!reference) continue;
    reference->Release();
    reference = nullptr;
  }
  // Swapping with an empty vector gives the storage back; clear() would keep the capacity.
  std::vector<unsigned char>().swap(held.buffer);
}

void BindToolBoxTimerFunctions() {
  static_cast<void>(BindLibraryFunction(u"GETKELMOCONFIRM", &KelmoConfirmFunction));
  ShellServiceSlots& s = ShellServices();
  s.openSgmlSearchDialog = &OpenSgmlSearchDialog;
  s.openSummarizeSearchDialog = &OpenSummarizeSearchDialog;
}

void ResetToolBoxTimersForTests() {
  gKelmoConfirm = kConfirmAtLoad;
  ReleaseProofreadingObjects();
}

}  // namespace mavo::mavolib
