#pragma once
// Scripts that run, debug and manage macros through the function library,
// as `mavo script` runs them: the library and the macro object's module
// registered, a system macro file written by the script itself (SaveAs), and
// the host's journal read back line by line.

#include <dlfcn.h>

#include <string>

#include "host/tests/script_output_fixture.h"
#include "platform/com/module_loader.h"
#include "platform/macro/macros_object/macros_object.h"
#include "platform/storage/document_utility/document_utility.h"
#include "platform/window/window_system.h"

namespace mavo::host::testing {

// err(f, ...): the error code f raised as hex, or "ok" and its first result.
// journal(): the host journal's lines since the last call, joined by '|'.
// site(macros): a macro site holding those macros {name = script}, saved as
// macros.omf in the folder, loaded, and answered.
inline constexpr char kMacroScriptHelpers[] =
    "local function err(f, ...)\n"
    "  local ok, e = pcall(f, ...)\n"
    "  if ok then return 'ok ' .. tostring(e) end\n"
    "  return type(e) == 'table' and string.format('%08X', e.code) or tostring(e)\n"
    "end\n"
    "local seen = 0\n"
    "local function journal()\n"
    "  local lines = {}\n"
    "  for line in HostJournal():gmatch('[^\\n]+') do lines[#lines + 1] = line end\n"
    "  local t = {}\n"
    "  for i = seen + 1, #lines do t[#t + 1] = lines[i] end\n"
    "  seen = #lines\n"
    "  return table.concat(t, '|')\n"
    "end\n"
    "local function site(macros, file)\n"
    "  local s = CreateObject('OV.Macros.1')\n"
    "  for _, name in ipairs(macros) do s:Add(name).Script = macros[name] end\n"
    "  s:SaveAs(file or (FOLDER .. '/macros.omf'))\n"
    "  return s\n"
    "end\n";

class MacroScriptTest : public ScriptOutputTest {
 protected:
  void SetUp() override {
    ScriptOutputTest::SetUp();
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/libmavolib.so"), platform::S_OK);
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/" + platform::macros::kModuleFileName),
              platform::S_OK);
    // The document-file object the automatic macros open their files through.
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/" + platform::docutil::kModuleFileName),
              platform::S_OK);
    // The library stays loaded between the cases of a process: a tool-box
    // stage an earlier case left pending would hold up these macros' runs.
    if (void* library = ::dlopen((platform::ProgramFolder() + "/libmavolib.so").c_str(), RTLD_NOW | RTLD_LOCAL)) {
      if (auto* reset = reinterpret_cast<void (*)()>(::dlsym(library, "_ZN4mavo7mavolib19ResetTimersForTestsEv"))) reset();
      ::dlclose(library);
    }
  }
  void TearDown() override {
    platform::ResetKeyStateForTests();
    ScriptOutputTest::TearDown();
  }
  std::string RunMacros(const std::string& body) {
    return Run("FOLDER = '" + Folder() + "'\n" + std::string(kMacroScriptHelpers) + body, "macros");
  }
};

}  // namespace mavo::host::testing
