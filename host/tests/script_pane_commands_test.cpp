// The pane commands as the menus run them on a live window: a split begun
// with the stored link mode, its direction, two panes linked without a
// prompt and every link released, the panes pointed at when there are more
// (the editing commands' point designation, its answers queued as the
// user's), and the extra panes taken away by a document load.

#include <dlfcn.h>

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_document_files_fixture.h"
#include "host/tests/script_window_commands_fixture.h"

namespace mavo::host {
namespace {

using testing::WindowCommandsTest;

class ScriptPaneCommands : public WindowCommandsTest {};

// Before any split there is no splitter and the direction commands do
// nothing; a split takes the link mode stored before it, a later mode
// leaves it; the split asks for the place with the splitting key mode.
TEST_F(ScriptPaneCommands, ASplitTakesTheLinkModeStoredBeforeItAndKeepsIt) {
  const std::string out = RunWindows(
      "local w = opened('報告.txt', string.rep('あ', 30000), 2)\n"
      "out(GETSPLITTER(), err(HORIZONTALSPLITPANE), err(VERTICALSPLITPANE))\n"
      "SETLINKMODE(2)\n"
      "journal()\n"
      "out(err(SPLITPANE, '上下に分割', 1))\n"
      "local s = GETSPLITTER()\n"
      "out(s.Link, Keys.Mode, (journal():match('Guidance%.Caption=[^|]*')))\n"
      "SETLINKMODE(1)\n"
      "VERTICALSPLITPANE()\n"
      "out(s.Link, s.Direction)\n"
      "HORIZONTALSPLITPANE()\n"
      "out(s.Direction, GETSPLITTER().Link)\n"
      "s:Determine(50)\n"
      "out(Panes.Count)\n");
  EXPECT_EQ(out,
            "nil\tok nil\tok nil\n"
            "ok nil\n"
            "2\t15\tGuidance.Caption=実行位置を指定してください\n"
            "2\t0\n"
            "1\t2\n"
            "2\n");
}

// Two panes link with the given mode and no prompt, whichever is current;
// mode 3 releases every link without counting the panes; both recorded.
TEST_F(ScriptPaneCommands, TwoPanesLinkWithoutAPromptAndModeThreeReleasesEveryLink) {
  const std::string out = RunWindows(
      "local w = opened('報告.txt', string.rep('い', 30000), 1)\n"
      "Pane:Split(1):Determine(50)\n"
      "recorder()\n"
      "for _, current in ipairs({1, 2}) do\n"
      "  SelectPane(current)\n"
      "  out(err(LINKSPLITPANE, '連動', 2), Panes:Item(1).LinkType, Panes:Item(2).LinkType)\n"
      "  out(err(RELEASELINKSPLITPANE, '連動解除', 3), Panes:Item(1).LinkType, Panes:Item(2).LinkType)\n"
      "end\n"
      "Panes:Item(2):Delete()\n"
      "out(Panes.Count, err(RELEASELINKSPLITPANE, '連動解除', 3), err(LINKSPLITPANE, '連動', 2))\n"
      "out(recorded())\n"
      "SETRECORDMACROFLG(0)\n");
  EXPECT_EQ(out,
            "ok nil\t2\t2\n"
            "ok nil\t0\t0\n"
            "ok nil\t2\t2\n"
            "ok nil\t0\t0\n"
            "1\tok nil\tok nil\n"
            "C327(1,2)|C327(0,3)|C327(1,2)|C327(0,3)|C327(0,3)\n");
}

// With three panes the user points at the two to link: pointing twice at
// the same pane asks again, a cancel links nothing; releasing one pane's
// link asks for the pane as well when the settings say a point is waited
// for. While recorded the pane may not be jumped from, and may again
// afterwards.
TEST_F(ScriptPaneCommands, ThreePanesAreLinkedAndReleasedAsTheUserPointsAtThem) {
  const std::string out = RunWindows(
      "local w = opened('報告.txt', string.rep('う', 30000), 0)\n"
      "Pane:Split(1):Determine(50)\n"
      "Pane:Split(0):Determine(50)\n"
      "local forbidden = {}\n"
      "local function at(n) forbidden[#forbidden + 1] = tostring(Pane.ForbidJumpPane); SelectPane(n) end\n"
      "function OnPane1() at(1); NOTICEPOINTSTATUSCHANGED(1) end\n"
      "function OnPane3() at(3); NOTICEPOINTSTATUSCHANGED(1) end\n"
      "function Cancelled() NOTICEPOINTSTATUSCHANGED(0) end\n"
      "local function types()\n"
      "  return Panes:Item(1).LinkType .. Panes:Item(2).LinkType .. Panes:Item(3).LinkType\n"
      "end\n"
      "local function mine(r) local t = {} for c in r:gmatch('C3[23]%d%([^)]*%)') do t[#t + 1] = c end return table.concat(t, '|') end\n"
      "recorder()\n"
      "WorkPlace:QueueAnswer('OnPane1', 'OnPane1', 'OnPane3')\n"
      "out(Panes.Count, err(LINKSPLITPANE, '連動', 2), types(), WorkPlace:PendingAnswers(), mine(recorded()))\n"
      "WorkPlace:QueueAnswer('OnPane1', 'Cancelled')\n"
      "out(err(LINKSPLITPANE, '連動', 1), types(), WorkPlace:PendingAnswers(), mine(recorded()))\n"
      "SETREGGENERALOPERATION('ExecutePointType', 1)\n"
      "WorkPlace:QueueAnswer('OnPane3')\n"
      "out(err(RELEASELINKSPLITPANE, '連動解除', 2), types(), WorkPlace:PendingAnswers(), mine(recorded()))\n"
      "WorkPlace:QueueAnswer('Cancelled')\n"
      "out(err(RELEASELINKSPLITPANE, '連動解除', 2), mine(recorded()), Pane.ForbidJumpPane)\n"
      "out(table.concat(forbidden, ' '))\n"
      "SETRECORDMACROFLG(0)\n");
  EXPECT_EQ(out,
            "3\tok nil\t202\t0\tC329()|C330()|C327(1,2)\n"
            "ok nil\t202\t0\tC329()|C330()\n"
            "ok nil\t000\t0\tC327(0,2)\n"
            "ok nil\t\tfalse\n"
            "true true true true true\n");
}

// The link dialog is the system project's dialog "連動01".
TEST_F(ScriptPaneCommands, TheLinkDialogOpensByItsName) {
  const std::string out = RunWindows(
      "local asked\n"
      "function OpenDialog(name, extra) asked = name .. '/' .. tostring(extra) end\n"
      "out(err(OPENPANELINKDIALOG), asked)\n");
  EXPECT_EQ(out, "ok nil\t連動01/nil\n");
}

// A document loaded into a window of several panes takes them away from the
// last down to the second first.
class ScriptPaneLoad : public testing::DocumentFilesTest {
 protected:
  void SetUp() override {
    DocumentFilesTest::SetUp();
    handle_ = ::dlopen((platform::ProgramFolder() + "/libmavolib.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle_, nullptr);
    auto* slots = reinterpret_cast<decltype(&mavolib::LoadServices)>(::dlsym(handle_, "_ZN4mavo7mavolib12LoadServicesEv"));
    auto* real = reinterpret_cast<std::int32_t (*)()>(::dlsym(handle_, "_ZN4mavo7mavolib16DeleteExtraPanesEv"));
    ASSERT_NE(slots, nullptr);
    ASSERT_NE(real, nullptr);
    slots().deleteExtraPanes = real;
  }
  void TearDown() override {
    DocumentFilesTest::TearDown();
    if (handle_) ::dlclose(handle_);
  }
  void* handle_ = nullptr;
};

TEST_F(ScriptPaneLoad, ALoadIntoAWindowOfThreePanesLeavesOne) {
  const std::string out = RunDocs(
      "FORBID_KEYTABLEFILELOAD(true)\n"
      "local F = FOLDER\n"
      "save(F .. '/次.omd', '次の文書')\n"
      "local w = Windows:New('OV.MavoCtrl.1')\n"
      "local panes = w.Panes\n"
      "panes:Item(1):Split(1):Determine(50)\n"
      "panes:Item(1):Split(0):Determine(50)\n"
      "local names = {}\n"
      "for i = 1, panes.Count do names[i] = panes:Item(i).Name end\n"
      "out(panes.Count)\n"
      "out(EXECUTEDOCUMENTLOAD({nil, nil, {F .. '/次.omd'}}, -1, false), panes.Count, panes:Item(1).Name == names[1],\n"
      "    text(), w.AutoRedraw)\n"
      "FORBID_KEYTABLEFILELOAD(false)\n");
  EXPECT_EQ(out, "3\n0\t1\ttrue\t次の文書\ttrue\n");
}

}  // namespace
}  // namespace mavo::host
