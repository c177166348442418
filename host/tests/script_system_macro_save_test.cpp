// The user's macro file saved from the system macro collection by name: a
// collection with changes is written to the configured file, an unchanged
// or read-only one is not written again, and a file that cannot be written
// answers its message number, shown only when asked.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/tests/macro_script_fixture.h"
#include "platform/window/message_box.h"

namespace mavo::host {
namespace {

using testing::MacroScriptTest;

class ScriptSystemMacroSave : public MacroScriptTest {
 protected:
  void SetUp() override {
    MacroScriptTest::SetUp();
    platform::ResetMessageBoxesForTests();
  }
  void TearDown() override {
    platform::ResetMessageBoxesForTests();
    MacroScriptTest::TearDown();
  }
};

constexpr char kConfigure[] =
    "local function configure(path)\n"
    "  Registry:OVRegSetString('\\\\MAVO\\\\8.0\\\\USER\\\\System\\\\General\\\\File', 'MACRO', path)\n"
    "end\n";

TEST_F(ScriptSystemMacroSave, AChangedCollectionIsWrittenToTheConfiguredFileOnceAndAFailureAnswersItsMessage) {
  const std::string file = Folder() + "/利用者 マクロ.omf";
  const std::string out = RunMacros(std::string(kConfigure) +
                                    "configure(FOLDER .. '/利用者 マクロ.omf')\n"
                                    "local macros = GETSYSTEMMACROS()\n"
                                    "macros:Add('挨拶').Script = 'out(\"こんにちは\")'\n"
                                    "local function saves() return (select(2, journal():gsub('Macros%.SaveAs', ''))) end\n"
                                    "journal()\n"
                                    "out(MAVO_SAVESYSTEMMACRO(false), macros.Saved, saves())\n"
                                    "out(MAVO_SAVESYSTEMMACRO(false), saves())\n"
                                    "macros.Saved = 0; macros.ReadOnly = true\n"
                                    "out(MAVO_SAVESYSTEMMACRO(true), saves())\n"
                                    "macros.ReadOnly = false\n"
                                    "configure(FOLDER .. '/無い/フォルダ/m.omf')\n"
                                    "out(MAVO_SAVESYSTEMMACRO(false), saves())\n"
                                    "out(MAVO_SAVESYSTEMMACRO(true), saves())\n");
  EXPECT_EQ(out, "0\t1\t1\n0\t0\n0\t0\n16983042\t1\n16983042\t1\n");
  EXPECT_TRUE(std::filesystem::is_regular_file(file));
  const auto boxes = platform::TakeMessageBoxLog();
  ASSERT_EQ(boxes.size(), 1u) << "shown only when asked";
  EXPECT_EQ(boxes[0].text, u"システムマクロファイルを保存できませんでした。");
}

}  // namespace
}  // namespace mavo::host
