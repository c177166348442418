// Select-all as a macro makes it: the whole text wherever the view stands,
// after the pane scrolled back a page or more.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/run_mavo.h"
#include "platform/com/module_loader.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "tests/support/test_source_dir.h"

namespace mavo::host {
namespace {

// Runs a select-all macro in a separate mavo process and checks its exit code and printed lines.
// The library must be registered before the process starts, and unused libraries are freed
// afterwards. Page counts and the output folder reach the macro as environment variables, so one
// Lua file serves all the cases.
class ScriptSelectAll : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/libovmavo.so"), platform::S_OK);
  }
  void TearDown() override { platform::FreeUnusedLibraries(); }
  platform::TempSettingsHome home_;
};

TEST_F(ScriptSelectAll, TakesTheWholeTextAfterTheViewScrolledBack) {
  struct Case {
    const char* pages;
    const char* back;
  } cases[] = {
      {"2", "0"},
      {"2", "1"},
      {"5", "2"},
      {"5", "9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pages) + " pages, " + c.back + " back");
    const testing::RunResult r = testing::RunIn(
        mavo::TestSourceDir() + "/host/tests/data",
        std::string("PAGES=") + c.pages + " BACK=" + c.back + " OUT=" + testing::Quoted(home_.folder()) + " " +
            testing::Quoted(platform::ProgramFolder() + "/mavo") + " script select_all_after_scroll.lua");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // One output is expected for every case, even when 9 back is asked for with 5 pages.
    EXPECT_EQ(r.output, "moved back\ttrue\nwhole\ttrue\ndelete\t0\nsave\t0\tload\t0\nleft\t\"\"\n");
  }
}

}  // namespace
}  // namespace mavo::host
