// The pane commands as the menus run them on a live window: a split begun
// with the stored link mode, its direction, two panes linked without a
// prompt and every link released, the point prompt for more panes (the
// editing commands' designation, not built yet: said so), and the extra
// panes taken away by a document load.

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

// With three panes the user points at them, which is the editing commands'
// point designation: until it is built the command says "not done" and
// links nothing, and the pane may be jumped from again afterwards.
TEST_F(ScriptPaneCommands, ThreePanesAskForThePaneWhichIsNotDoneYetAndLinkNothing) {
  const std::string out = RunWindows(
      "local w = opened('報告.txt', string.rep('う', 30000), 0)\n"
      "Pane:Split(1):Determine(50)\n"
      "Pane:Split(0):Determine(50)\n"
      "recorder()\n"
      "out(Panes.Count, err(LINKSPLITPANE, '連動', 2), Panes:Item(1).LinkType, Pane.ForbidJumpPane, Keys.Mode)\n"
      "out(err(RELEASELINKSPLITPANE, '連動解除', 1), Pane.ForbidJumpPane)\n"
      "out(recorded())\n"
      "SETRECORDMACROFLG(0)\n");
  EXPECT_EQ(out,
            "3\t80004001\t0\tfalse\t704\n"
            "80004001\tfalse\n"
            "C329()\n");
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
