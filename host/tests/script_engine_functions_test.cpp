// The engine's small functions the editing commands call by name, the
// dialogs the clear and paste-times commands open, the paste-special
// dialog's choice, and the window's activation while a designation waits.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_designation_fixture.h"
#include "platform/com/clipboard.h"

namespace mavo::host {
namespace {

using testing::DesignationScriptTest;

class ScriptEngineFunctions : public DesignationScriptTest {
 protected:
  void SetUp() override {
    DesignationScriptTest::SetUp();
    static_cast<void>(platform::OleSetClipboard(nullptr));
  }
  void TearDown() override {
    static_cast<void>(platform::OleSetClipboard(nullptr));
    DesignationScriptTest::TearDown();
  }
};

TEST_F(ScriptEngineFunctions, TheEnginesTextObjectAndDateFunctionsAnswer) {
  const std::string out = RunEdit(R"LUA(
out(IsObject(Window), IsObject(1), IsObject(nil), IsBlank(nil), IsBlank(''), IsBlank(0))
out(Mid('あいうえお', 2, 3), Mid('あいうえお', 4), Mid('あいうえお', 6, 1), Mid('あいうえお', 0, 2))
-- Windows-31J bytes: a full-width character is two, one cut in half is left out.
out(LeftB('aあいb', 3), LeftB('aあいb', 4), LeftB('aあいb', 6), LeftB('aあいb', 0), LeftB('ｱｲｳ', 2))
SetThisDate('2026/12/29')
out(ThisDate(), GetErrorDialogOpened(), GetCurrentDirectory(0) ~= '')
SetThisDate()
out(ThisDate():match('^%d%d%d%d/%d%d/%d%d$') ~= nil)
local d = DialogsAdd('枠飾り')
out(IsObject(d), d.Name)
RESETRECORDMACRO(); SETRECORDMACROFLG(1)
RecrodMacro(1223)
SETRECORDMACROFLG(0)
out(record())
)LUA");
  EXPECT_EQ(out,
            "true\tfalse\tfalse\ttrue\tfalse\tfalse\n"
            "いうえ\tえお\t\t\n"
            "aあ\taあ\taあいb\t\tｱｲ\n"
            "2026/12/29\tfalse\ttrue\n"
            "true\n"
            "true\t枠飾り\n"
            "C1223()|\n");
}

// The clear dialog, confirmed, shows its new target in the status bar; the
// paste-times dialog opens, unless the range unit is block.
TEST_F(ScriptEngineFunctions, TheClearAndPasteTimesDialogsOpenThroughTheEngine) {
  const std::string out = RunEdit(R"LUA(
local opened = {}
function OpenDialog(name, second)
  opened[#opened + 1] = name
  if name == '消去' then
    local data = GETDIALOGDATA({'消去'})
    SETDIALOGDATA({'消去', {4}})
  end
  return 0
end
SETDIALOGDATA({'消去', {1}})
journal()
OPENCLEARDIALOG()
out(table.concat(opened, ','), (journal():match('StatusBar%.FUNC2_1%.Caption=([^|]*)')), GETDIALOGDATA({'消去'})[2][1])
SETRANGEUNIT(1); PASTETIMESFUNCTION()
SETRANGEUNIT(5); PASTETIMESFUNCTION()
OPENPASTETIMESDIALOG()
out(table.concat(opened, ','))
)LUA");
  EXPECT_EQ(out, "消去\t作図\t4\n消去,貼付回数,貼付回数\n");
}

// The paste-special dialog's choice: a text format pastes the text; an
// object format refused by the editor shows its message.
TEST_F(ScriptEngineFunctions, ThePasteSpecialChoiceGoesToTheEditorAsItsSevenArguments) {
  const std::string out = RunEdit(R"LUA(
doc.Edit:Insert('あいうえお')
at(1, 2); cur.OnSelectRange = 1; cur:Right(2); cur.OnSelectRange = 0
Ranges:Add(); Ranges:Copy(); Ranges:Release(2)
at(1, 6)
boxes()
EXECUTESELFORMPASTE({'形式を選択して貼り付け', {}, {1, false, nil, nil, nil, 13}})
out(text(), boxes())
EXECUTESELFORMPASTE({'形式を選択して貼り付け', {}, {2, true, 'icon.ico', 3, 'ラベル', 49999}})
out(text(), boxes() ~= '')
)LUA");
  // No object on the clipboard: the link as an icon pastes nothing.
  EXPECT_EQ(out, "あいうえおいう\t\nあいうえおいう\tfalse\n");
}

// The attribute dialogs' modal flag, the frame decoration's first value,
// and the stages a designation disables while it waits.
TEST_F(ScriptEngineFunctions, TheModalFlagTheFrameDecorationsValueAndTheDisabledStagesAnswer) {
  const std::string out = RunEdit(R"LUA(
doc.Edit:Insert('あいうえおかきくけこ')
out(XOVGETMODALFLAG()); XOVSETMODALFLAG(1); out(XOVGETMODALFLAG()); XOVSETMODALFLAG(false); out(XOVGETMODALFLAG())
SETDIALOGDATA({'枠飾り', {7, 8}})
out(GETFIRSTVALUEOFWKZR())
local function stages(s) if type(s) ~= 'table' then return tostring(s) end return table.concat(s, ',') end
function Look() out('during', stages(Cursor.DisableStage)); Start() end
at(1, 1); WorkPlace:QueueAnswer('Look', 'End')
journal()
out(PLURALRANGEQ(1, nil, 1, 0, 0, 0, nil, 0, 0, '段階13'), stages(Cursor.DisableStage),
    journal():find('GetDisableStage%(段階13%)') ~= nil)
)LUA");
  EXPECT_EQ(out, "false\ntrue\nfalse\n7\nduring\t1,3\n1\t\ttrue\n");
}

// Leaving the window while a range is waiting ends the editor's range
// mode; coming back puts it and the designation's unit back.
TEST_F(ScriptEngineFunctions, TheWindowsActivationSuspendsAndResumesAWaitingDesignation) {
  const std::string out = RunEdit(R"LUA(
doc.Edit:Insert('あいうえおかきくけこ')
function Away()
  EVENT_DEACTIVATE(Window)
  out('away', GETTOLVFUNCTIONMODE(), doc.RangeMode)
  doc.UnitRange = 1
  out('activate', err(EVENT_ACTIVATE, Window))
  out('back', GETTOLVFUNCTIONMODE(), doc.RangeMode, doc.UnitRange)
  Start()
end
at(1, 1); WorkPlace:QueueAnswer('Away', 'End')
out(PLURALRANGEQ(3, {1, 3}, 1))
)LUA");
  // The activation runs to its end, the frame setup's decoration step included.
  EXPECT_EQ(out, "away\t1\t0\nactivate\tok nil\nback\t4\t1\t3\n1\n");
}

}  // namespace
}  // namespace mavo::host
