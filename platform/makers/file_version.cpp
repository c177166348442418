/*
 * Answers a version for the automation library alone, from one atomic value the test functions can
 * change and set back.
 */
#include "platform/makers/file_version.h"

#include "platform/makers/maker_library.h"

#include <atomic>

namespace mavo::platform {
namespace {

// The OLE automation library: version 2.40, late enough for printing in the
// background.
constexpr std::string_view kOleAutomationLibrary = "oleaut32.dll";
// Major 2 in the high word, minor 0x28 = 40 in the low.
constexpr std::uint32_t kOleAutomationVersionMS = 0x00020028;
std::atomic<std::uint32_t> gOleAutomationVersion{kOleAutomationVersionMS};

}  // namespace

bool GetFileVersionMS(std::string_view fileName, std::uint32_t& out) {
  if (!SameLibraryName(fileName, kOleAutomationLibrary)) return false;
  out = gOleAutomationVersion;
  // A version of 0 is written to out but reported as missing.
  return out != 0;
}

void SetOleAutomationVersionForTests(std::uint32_t ms) { gOleAutomationVersion = ms; }
void ResetFileVersionsForTests() { gOleAutomationVersion = kOleAutomationVersionMS; }

}  // namespace mavo::platform
