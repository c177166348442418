// `mavo script` as a user runs it: the built program, a checked-in script that
// drives the test module's class by name, and the output it prints.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/tests/run_mavo.h"
#include "platform/com/module_loader.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "tests/modules/uvra_test_module/uvra_test_module.h"
#include "tests/support/test_source_dir.h"

namespace mavo::host {
namespace {

using testing::RunMavo;
using testing::RunResult;

std::string DataFolder() {
  return mavo::TestSourceDir() + "/host/tests/data";
}

class ScriptCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string module = platform::ProgramFolder() + "/" + tests::uvratest::kModuleFileName;
    ASSERT_EQ(platform::RegisterServer(module), platform::S_OK);
    platform::FreeUnusedLibraries();
  }
  void TearDown() override { platform::FreeUnusedLibraries(); }
  // A script that names the editor control, run once the control's module is registered.
  static RunResult RunControlScript(const std::string& file) {
    EXPECT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/libovmavo.so"), platform::S_OK);
    return RunMavo(DataFolder(), "script " + file);
  }
  platform::TempSettingsHome home_;
};

TEST_F(ScriptCommand, DrivesTheTestClassByName) {
  const RunResult r = RunMavo(DataFolder(), "script uvra_test.lua");
  EXPECT_EQ(r.exitCode, 1);  // the last error is not caught
  EXPECT_EQ(r.output,
            "name\tTest\tscale\t1\n"
            "name\t\u65E5\u672C\u8A9E text\t14\n"
            "scale\t42\tinteger\n"
            "name\t7.5\n"
            "add\t12\t5\t9\n"
            "add\t12\t20\n"
            "add\t7\tkept\n"
            "child\t31\ttrue\tfalse\n"
            "live\t2\n"
            "types\t1\t2\t5\t7\t7\t14\t16\t19\t22\n"
            "echo\ta\t2\tfalse\t2\n"
            "echo\tnil\t-2147483648\t\ttrue\n"
            "items\tone\ttwo\t3\t2\n"
            "enum\talpha 2 3.5\n"
            "unknown\t0x80020006\tNope\t0\n"
            "unknown put\t0x80020006\tNope\t0\n"
            "missing\t0x8002000F\tAdd\t0\n"
            "wrong type\t0x80020005\tAdd\t2\n"
            "overflow\t0x8002000A\tScale\t1\n"
            "range\t0x80070057\tScale\t1\n"
            "too big\t0x8002000A\tAdd\t1\n"
            "read-only\t0x80020003\tItems\t0\n"
            "no value\t0x80020005\tEcho\t1\n"
            "no form\t0x80070057\tEcho\t1\n"
            "not created\t0x800401F3\tCreateObject: Mavo.Nothing.1\t0\n"
            "control\t0x800401F3\tControl\t0\n"
            "scale\t42\n"
            "closed\t0x80004003\tValue\t0\n"
            "message\tuvra_test.lua:75: Nope: unknown name (0x80020006)\n"
            "mavo: uvra_test.lua:78: Add: argument 2: type mismatch (0x80020005)\n");
}

TEST_F(ScriptCommand, ControlAnswersItsMembersAndRefusesOtherNames) {
  const RunResult r = RunControlScript("control.lua");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.output,
            "false\tcontrol.lua:1: Visible: unknown name (0x80020006)\n"
            "false\tcontrol.lua:2: Visible: unknown name (0x80020006)\n"
            "last error\t0\n"
            "recording\ttrue\n"
            "session\t0\n");
}

TEST_F(ScriptCommand, ControlMembersWorkByNameFromAScript) {
  const RunResult r = RunControlScript("control_members.lua");
  EXPECT_EQ(r.exitCode, 0);
  // The script gives the control a window, so its engine starts in edit mode 1.
  EXPECT_EQ(r.output,
            "assign\t1\n"
            "assign\t2\n"
            "mode\t1\n"
            "neutral\t1\t0\n"
            "back\t1\n"
            "quit\t5\n"
            "rured\tfalse\tfalse\n"
            // The paper colour with and without its type argument. A fresh control takes the
            // user's missing setting, colour type 1 (the system colour), until a type 0 makes
            // the stored colour show.
            "colour\t16777215\t16777215\t1\t16777215\n"
            "stored\t16777215\t1\n"
            "typed\t255\t0\n"
            "assigned\t65280\t0\n"
            "error\tfalse\t0x80070057\tBackColor\t1\n"  // type out of its range
            "error\tfalse\t0x8002000E\tBackColor\t0\n"
            "error\tfalse\t0x80020003\tParent\t0\n"     // read-only
            "error\tfalse\t0x80020006\tSetNothing\t0\n"
            "error\tfalse\t0x80020006\tGetRedraw\t0\n"  // a method, not a property
            "merge\t/data/list.csv\n");
}

TEST_F(ScriptCommand, ClearedDocumentAndEdgeArgumentsFromAScript) {
  const RunResult r = RunControlScript("control_document.lua");
  EXPECT_EQ(r.exitCode, 0);
  // Cleared, the document has no file: the save has nowhere to write.
  EXPECT_EQ(r.output,
            "saveas\t0\ttrue\n"
            "clear\ttrue\t\ttrue\n"
            "save refused\ttrue\n"
            "load\t0\ttrue\n"
            "clear\ttrue\t\n"
            "screen\t2\n"
            "scrolled\n");
}

TEST_F(ScriptCommand, NumbersAtAndPastTheEndsOfALongAreTakenOrRefused) {
  const RunResult r = RunControlScript("control_extremes.lua");
  EXPECT_EQ(r.exitCode, 0);
  // 1e308 and NaN fit no Long: the overflow error, naming the argument where
  // the member's record declares it and none where the member reads it. A
  // missing item is Nothing, not an error.
  EXPECT_EQ(r.output,
            "ScreenType\tmin\tok\t\n"
            "ScreenType\tmax\tok\t\n"
            "ScreenType\thuge\t0x8002000A\t0\n"
            "ScreenType\tnan\t0x8002000A\t0\n"
            "MultiPageNumber\tmin\tok\t\n"
            "MultiPageNumber\tmax\tok\t\n"
            "MultiPageNumber\thuge\t0x8002000A\t0\n"
            "MultiPageNumber\tnan\t0x8002000A\t0\n"
            "Item\tmin\tok\t\n"
            "Item\tmax\tok\t\n"
            "Item\thuge\tok\t\n"
            "Item\tnan\tok\t\n"
            "V7HScroll\tmin\tok\t\n"
            "V7HScroll\tmax\tok\t\n"
            "V7HScroll\thuge\t0x8002000A\t1\n"
            "V7HScroll\tnan\t0x8002000A\t1\n"
            "FootnoteArea\tmin\tok\t\n"
            "FootnoteArea\tmax\tok\t\n"
            "FootnoteArea\thuge\t0x8002000A\t0\n"
            "FootnoteArea\tnan\t0x8002000A\t0\n"
            "KeyAssign\tmin\t0x8002000A\t1\n"  // a Short
            "KeyAssign\tmax\t0x8002000A\t1\n"
            "KeyAssign\thuge\t0x8002000A\t1\n"
            "KeyAssign\tnan\t0x8002000A\t1\n"
            "MaxUndoCount\tmin\tok\t\n"
            "MaxUndoCount\tmax\tok\t\n"
            "MaxUndoCount\thuge\t0x8002000A\t0\n"
            "MaxUndoCount\tnan\t0x8002000A\t0\n"
            "screen\t2\tcount\t1\n");
}

TEST_F(ScriptCommand, ArraysWithoutTheirElementsAndAnEmptyFileNameAreRefused) {
  const RunResult r = RunControlScript("control_bad_arguments.lua");
  EXPECT_EQ(r.exitCode, 0);
  // The empty name writes nothing: the file keeps what the first save wrote.
  EXPECT_EQ(r.output,
            "IsExecutable\tfalse\tIsExecutable: argument 1: invalid argument (0x80070057)\n"
            "IsExecutable\tfalse\tIsExecutable: argument 1: invalid argument (0x80070057)\n"
            "WriteCalculateExpression\tfalse\tWriteCalculateExpression: argument 1: invalid argument (0x80070057)\n"
            "WriteCalculateExpression\tfalse\tWriteCalculateExpression: argument 1: invalid argument (0x80070057)\n"
            "IsExecutable\t0\n"
            "saveas\t0\n"
            "saveas empty\t0x01010867 0x01010867\ttrue\n"
            "file kept\ttrue\n");
}

// 450 recorded edits (typing, deletes, page breaks, scrolls, undo and redo)
// from an empty document; one undo once asked the layout for a line past the
// text and never came back.
TEST_F(ScriptCommand, UndoingEveryRecordedEditGivesTheEmptyStartAndRedoingGivesTheEditedText) {
  ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/libovmavo.so"), platform::S_OK);
  const RunResult r = testing::RunIn(DataFolder(), "OPS=undo/recorded_edits.lua " +
                                                       testing::Quoted(platform::ProgramFolder() + "/mavo") +
                                                       " script undo_replay.lua");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.output, "undone\t0\ttrue\nredone\ttrue\ttrue\n");
}

// Recorded edits of an older program name the typing members "GetBackSpace"
// and the like, which the edit object does not offer: the script meets a
// clear error naming the member, once caught and once ending it, and the
// document goes on working between.
TEST_F(ScriptCommand, AMemberTheEditObjectDoesNotOfferIsAScriptError) {
  const RunResult r = RunControlScript("old_member_names.lua");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.output,
            "false\told_member_names.lua:7: GetBackSpace: unknown name (0x80020006)\n"
            "after\ttrue\n"
            "mavo: old_member_names.lua:10: GetBackSpace: unknown name (0x80020006)\n");
}

// A few seeds here; `make edit-property` runs many.
TEST_F(ScriptCommand, RandomEditsUndoToTheirStartRedoToTheEditedTextAndSurviveASave) {
  ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/libovmavo.so"), platform::S_OK);
  for (const char* seed : {"1", "2", "3"}) {
    const RunResult r = testing::RunIn(DataFolder(), std::string("SEED=") + seed + " OUT=" + testing::Quoted(home_.folder()) +
                                                         " " + testing::Quoted(platform::ProgramFolder() + "/mavo") +
                                                         " script edit_property.lua");
    EXPECT_EQ(r.exitCode, 0) << seed;
    EXPECT_EQ(r.output,
              "round 1 undo true redo true save 0 load 0 reload true pages true\n"
              "round 2 undo true redo true save 0 load 0 reload true pages true\n"
              "ok\n")
        << seed;
  }
}

// Long rounds, where returns and page breaks undone and redone by turns
// once left the pages of the text's end behind the text (seeds 51, 52 and
// 56 in their second and third rounds); some rounds load their saved file
// back with its layout cache.
TEST_F(ScriptCommand, LongRoundsOfRandomEditsKeepThePagesOfTheTextThroughUndoAndRedo) {
  ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/libovmavo.so"), platform::S_OK);
  const struct {
    const char* seed;
    int rounds;
    int steps;
    bool fast;
  } cases[] = {{"5", 4, 150, false},  {"23", 4, 150, false}, {"51", 4, 150, false}, {"52", 4, 150, false},
               {"56", 4, 150, false}, {"7", 3, 400, false},  {"23", 3, 400, false}, {"51", 4, 150, true},
               {"9", 3, 400, true}};
  for (const auto& c : cases) {
    const std::string which = std::string(c.seed) + " " + std::to_string(c.rounds) + "x" + std::to_string(c.steps) +
                              (c.fast ? " with the cache" : "");
    const RunResult r = testing::RunIn(DataFolder(), std::string(c.fast ? "FAST=1 " : "") + "SEED=" + c.seed +
                                                         " ROUNDS=" + std::to_string(c.rounds) +
                                                         " STEPS=" + std::to_string(c.steps) +
                                                         " OUT=" + testing::Quoted(home_.folder()) + " " +
                                                         testing::Quoted(platform::ProgramFolder() + "/mavo") +
                                                         " script edit_property.lua");
    EXPECT_EQ(r.exitCode, 0) << which;
    std::string expected;
    for (int round = 1; round <= c.rounds; ++round) {
      expected += "round " + std::to_string(round) + " undo true redo true save 0 load 0 reload true pages true\n";
    }
    EXPECT_EQ(r.output, expected + "ok\n") << which;
  }
}

TEST_F(ScriptCommand, MissingFileAndMissingArgument) {
  RunResult r = RunMavo(DataFolder(), "script no_such_file.lua");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.output.rfind("mavo: cannot open no_such_file.lua", 0), 0u) << r.output;
  r = RunMavo(DataFolder(), "script");
  EXPECT_EQ(r.exitCode, 2);
}

TEST_F(ScriptCommand, InfoShowsTheEngineTheSessionFlagsAndTheEvents) {
  ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/libovmavo.so"), platform::S_OK);
  const RunResult r = RunMavo(DataFolder(), "info");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.output.find("session: established (control 1)\n"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("engine:  the objects the control made: CMeasureContext CUndoManager CDocumentModel CVantViewPacket CVantorDocument CVantorPanes "
                          "CDocumentLock CTileManager CViewCaret CALayoutManager CEditPublic COverlayOwner "
                          "CImeContext\n"),
            std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("flags:   the session flags set once the window exists: 8 18 25 28 38 39 59 64\n"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("events:  1 raised to the host (dispatch id, name, arguments)\n  2 xovFunctionIn(1)\n"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("released: module unloaded: yes\n"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace mavo::host
