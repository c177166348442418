#pragma once
// File-command scripts run as `mavo script` runs them, with the function
// library and the document utility registered, message boxes answered from
// the one queue and the shell's launcher the test's own.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/tests/script_settings_fixture.h"
#include "platform/com/module_loader.h"
#include "platform/shell/shell_execute.h"
#include "platform/storage/document_utility/document_utility.h"
#include "platform/window/message_box.h"

namespace mavo::host::testing {

// The maker's common keys below the current user.
inline constexpr char kFileListPath[] = "Software\\Orvane\\Common\\FileList";
inline constexpr char kUrlFileListPath[] = "Software\\Orvane\\Common\\URLFileList";

// keysOf(t): the keys of a table sorted, joined by ' '; boxes(): the
// captions the message boxes showed, joined by '|'.
inline constexpr char kFileHelpers[] =
    "local function keysOf(t)\n"
    "  if type(t) ~= 'table' then return tostring(t) end\n"
    "  local k = {} for key in pairs(t) do k[#k + 1] = tostring(key) end\n"
    "  table.sort(k) return table.concat(k, ' ')\n"
    "end\n"
    "local function boxes() return journal('MsgBox.Static1.Caption=') end\n";

// Writes down what it is asked to start; nothing runs.
class FilesTestLauncher final : public platform::ShellLauncher {
 public:
  std::string program = "viewer.desktop";
  std::vector<std::vector<std::string>> starts;
  bool Query(const std::vector<std::string>& argv, std::string& output) override {
    output = argv.size() > 2 && argv[2] == "filetype" ? "text/plain" : program;
    return true;
  }
  int Start(const std::vector<std::string>& argv, const std::string&) override {
    starts.push_back(argv);
    return 0;
  }
};

class ScriptFilesTest : public ScriptSettingsTest {
 protected:
  void SetUp() override {
    ScriptSettingsTest::SetUp();
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/" + platform::docutil::kModuleFileName),
              platform::S_OK);
    platform::ResetMessageBoxesForTests();
    platform::SetShellLauncher(&launcher_);
  }
  void TearDown() override {
    platform::SetShellLauncher(nullptr);
    platform::ResetMessageBoxesForTests();
    ScriptSettingsTest::TearDown();
  }
  std::string RunFiles(const std::string& body) { return RunSettings(std::string(kFileHelpers) + body); }

  FilesTestLauncher launcher_;
};

}  // namespace mavo::host::testing
