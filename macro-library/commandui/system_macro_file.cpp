/*
 * Saves the system macro collection through its own SaveAs method and turns a raised save error
 * into a message number for the caller.
 */
#include "macro-library/commandui/system_macro_file.h"

#include "editor-control/automation/macro_string_ref.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_neighbours.h"
#include "macro-library/core/macro_services.h"
#include "platform/com/result.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

namespace {

constexpr std::int32_t kMessageSaveFailed = 0x1032402;
constexpr std::int32_t kMessageWriteProtected = 0x1032406;
// The storage's answer for a write-protected disk, and the system's.
constexpr platform::HRESULT kWriteProtected = platform::MakeResult(0x80030013);
// Both codes end in 0x13 and differ in the facility, 3 for storage and 7 for Win32, so both have
// to be compared.
constexpr platform::HRESULT kSystemWriteProtected = platform::MakeResult(0x80070013);

}  // namespace

std::int32_t SaveSystemMacroFileOf(std::int32_t showFlag) {
  // A collection that was never made has nothing to save and counts as success.
  IUvraObject* macros = GetSystemMacrosIfMade();
  if (!macros) return 0;
  if (GetBoolProperty(macros, u"ReadOnly") || GetBoolProperty(macros, u"Saved")) return 0;
  automation::MacroStringRef file;
  GetMacroFilePath(file);
  std::int32_t failed = 0;
  // Only the save is guarded; an error raised while reading the properties or the path goes on to
  // the caller.
  try {
    static_cast<void>(CallMethodByName(macros, u"SaveAs", nullptr, {MacroCallArg::String(file)}));
  } catch (const platform::MacroRuntimeError& e) {
    // The failure leaves as the return value, so the runtime's last error must not stay set behind
    // it.
    platform::MacroClearLastError();
    failed = e.code() == kWriteProtected || e.code() == kSystemWriteProtected ? kMessageWriteProtected : kMessageSaveFailed;
  }
  if (failed != 0 && showFlag != 0) static_cast<void>(ShowLibraryMessage(failed));
  return failed;
}

void BindSystemMacroFileSave() { MacroNeighbours().saveSystemMacroFile = &SaveSystemMacroFileOf; }

}  // namespace mavo::mavolib
