#include "platform/makers/file_version.h"

#include "platform/makers/maker_library.h"

namespace mavo::platform {
namespace {

// The OLE automation library: version 2.40, late enough for printing in the
// background.
constexpr std::string_view kOleAutomationLibrary = "oleaut32.dll";
constexpr std::uint32_t kOleAutomationVersionMS = 0x00020028;

}  // namespace

bool GetFileVersionMS(std::string_view fileName, std::uint32_t& out) {
  if (!SameLibraryName(fileName, kOleAutomationLibrary)) return false;
  out = kOleAutomationVersionMS;
  return true;
}

}  // namespace mavo::platform
