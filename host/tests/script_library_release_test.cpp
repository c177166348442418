// The library's idle prefetch, as the memory-check timer drives it while
// the user is not working, and the release steps the library object's
// destruction takes, in their order and harmless when taken twice.

#include <dlfcn.h>
#include <lauxlib.h>
#include <lua.h>

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_window_commands_fixture.h"
#include "platform/com/tests/test_ordinal_library.h"

namespace mavo::host {
namespace {

using testing::WindowCommandsTest;
namespace ordinal = platform::testordinal;

// The prefetch library is the test library that records the stages it is
// asked and answers what the script sets.
class ScriptIdlePrefetch : public WindowCommandsTest {
 protected:
  void SetUp() override {
    WindowCommandsTest::SetUp();
    resetPrefetch_(ordinal::kBothFileName);
    stages_ = ::dlopen((platform::ProgramFolder() + "/" + ordinal::kBothFileName).c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(stages_, nullptr);
    auto record = reinterpret_cast<ordinal::RecordFn>(::dlsym(stages_, "Ordinal9"));
    ASSERT_NE(record, nullptr);
    record_ = record();
    *record_ = ordinal::Record{};
  }
  void TearDown() override {
    resetPrefetch_(mavolib::kPrefetchLibraryFileName);
    if (stages_) ::dlclose(stages_);
    WindowCommandsTest::TearDown();
  }
  // tick(): one memory-check tick, answering "countdown uses stages" after it;
  // answer(n): what the background stage answers from now on.
  std::string RunTicks(const std::string& body) {
    self_ = this;
    return RunWindows(
        "SetSystemMeasures(100, 0x1000000)\n"
        "local function tick()\n"
        "  Timers:Fire('MemoryCheckTimer')\n"
        "  return countdown() .. ' ' .. prefetchUses() .. ' ' .. stages()\n"
        "end\n"
        "local function ticks(n)\n"
        "  local t = {}\n"
        "  for i = 1, n do t[i] = tick() end\n"
        "  return table.concat(t, ',')\n"
        "end\n"
        "GETMEMORYCHECKTIMER()\n" +
            body,
        [](lua_State* L) {
          lua_register(L, "stages", &Stages);
          lua_register(L, "answerStage", &Answer);
        });
  }
  static int Stages(lua_State* L) {
    std::string shown;
    for (std::int32_t i = 0; i < self_->record_->calls && i < 64; ++i) {
      shown += (i ? "+" : "") + std::to_string(self_->record_->codes[i]);
    }
    lua_pushstring(L, shown.empty() ? "-" : shown.c_str());
    return 1;
  }
  static int Answer(lua_State* L) {
    self_->record_->answer = static_cast<std::int32_t>(luaL_checkinteger(L, 1));
    return 0;
  }

  void* stages_ = nullptr;
  ordinal::Record* record_ = nullptr;
  static inline ScriptIdlePrefetch* self_ = nullptr;
};

// With no window open: four idle ticks count down, the fifth binds the
// library and asks for stage 101; a done stage starts the count again and
// lets the library go. (The library's start holds one use and reported its
// stage 52.)
TEST_F(ScriptIdlePrefetch, EveryFifthIdleTickAsksForTheBackgroundStage) {
  const std::string out = RunTicks("out(ticks(10))\n");
  EXPECT_EQ(out,
            "3 1 52,2 1 52,1 1 52,0 1 52,4 1 52+101,3 1 52+101,2 1 52+101,1 1 52+101,0 1 52+101,"
            "4 1 52+101+101\n");
}

// A stage that is not done keeps the library bound and is asked again at
// each tick until it is.
TEST_F(ScriptIdlePrefetch, AStageNotDoneIsAskedAgainAtEachTick) {
  const std::string out = RunTicks(
      "answerStage(0)\n"
      "out(ticks(6))\n"
      "answerStage(1)\n"
      "out(ticks(2))\n");
  EXPECT_EQ(out,
            "3 1 52,2 1 52,1 1 52,0 1 52,-1 2 52+101,-1 2 52+101+101\n"
            "4 1 52+101+101+101,3 1 52+101+101+101\n");
}

// While the document has been idle under five seconds nothing changes; at
// five the count goes on; without a main window nothing happens at all.
TEST_F(ScriptIdlePrefetch, ABusyDocumentOrNoMainWindowChangesNothing) {
  const std::string out = RunTicks(
      "UseManualClock(1000000)\n"
      "local w = opened('報告.txt', '一行目\\n', 2)\n"
      "AdvanceClock(3000)\n"
      "out(Document.PassedTime, ticks(2))\n"
      "AdvanceClock(2000)\n"
      "out(Document.PassedTime, ticks(2))\n"
      "Application.hWnd = 0\n"
      "AdvanceClock(60000)\n"
      "out(ticks(2))\n");
  EXPECT_EQ(out, "3\t4 1 52,4 1 52\n5\t3 1 52,2 1 52\n2 1 52,2 1 52\n");
}

class ScriptLibraryRelease : public WindowCommandsTest {};

// The release steps stand in their order, every room's built. Taken twice they let go once: the drawing-settings object a
// macro kept is gone afterwards, and the second time does nothing.
TEST_F(ScriptLibraryRelease, TheReleaseStepsRunInTheirOrderAndTwiceIsHarmless) {
  const auto steps = releaseSteps_();
  ASSERT_EQ(steps.size(), 13u);
  std::string unbuilt;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(steps[i].step, static_cast<std::int32_t>(i + 1));
    if (!steps[i].release) unbuilt += std::to_string(steps[i].step) + " ";
  }
  EXPECT_EQ(unbuilt, "");
  const std::string kept = RunWindows(
      "local d = MacroEngine:CreateObject('OV.Macros.1')\n"
      "SETOVDRAW(d)\n"
      "out(GETOVDRAW() ~= nil)\n");
  EXPECT_EQ(kept, "true\n");
  runReleaseSteps_();
  runReleaseSteps_();
  const std::string after = RunWindows("out(GETOVDRAW())\n");
  EXPECT_EQ(after, "nil\n");
}

}  // namespace
}  // namespace mavo::host
