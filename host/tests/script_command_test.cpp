// `mavo script` as a user runs it: the built program, a checked-in script that
// drives the test module's class by name, and the output it prints.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/com/module_loader.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "tests/modules/uvra_test_module/uvra_test_module.h"

namespace mavo::host {
namespace {

struct RunResult {
  int exitCode = -1;
  std::string output;  // standard output, then standard error
};

std::string Quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

RunResult RunMavo(const std::string& arguments) {
  RunResult r;
  const std::string command = Quoted(platform::ProgramFolder() + "/mavo") + " " + arguments + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return r;
  char buf[4096];
  std::size_t n = 0;
  while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) r.output.append(buf, n);
  const int status = ::pclose(pipe);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

std::string DataFile(const char* name) {
  const char* root = std::getenv("MAVO_TEST_SOURCE_DIR");
  return std::string(root ? root : ".") + "/host/tests/data/" + name;
}

class ScriptCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string module = platform::ProgramFolder() + "/" + tests::uvratest::kModuleFileName;
    ASSERT_EQ(platform::RegisterServer(module), platform::S_OK);
    platform::FreeUnusedLibraries();
  }
  platform::TempSettingsHome home_;
};

TEST_F(ScriptCommand, DrivesTheTestClassByName) {
  const RunResult r = RunMavo("script " + Quoted(DataFile("uvra_test.lua")));
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.output, "");
}

}  // namespace
}  // namespace mavo::host
