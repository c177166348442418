// Window-wide view settings changed through the Panes object: every pane and
// the manager's own settings take the value, a pane that holds it already is
// left alone, and the screen status follows.

#include <gtest/gtest.h>

#include <vector>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/shell/panes/tests/pane_fixture.h"
#include "editor-control/shell/core/tests/control_text.h"
#include "editor-control/shell/view_hosts/view_setting_runners.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/view_setting_command.h"
#include "editor-control/shell/factory/shell_control_parts.h"

namespace mavo::ovmavo::testing {
namespace {

constexpr std::uint32_t kFlagPrintFiltered = 61;
constexpr std::uint32_t kFlagRankShown = 54;
constexpr std::int32_t kModePrintFiltered = 16;

class ViewSettingCommandsTest : public PaneFixture {
 protected:
  std::vector<const ViewSettings*> Everyone() {
    std::vector<const ViewSettings*> all{&Tiles().Settings()};
    for (std::size_t i = 0; Tiles().PaneAt(i); ++i) all.push_back(&Tiles().PaneAt(i)->Settings());
    return all;
  }
  std::vector<int> Applies() {
    std::vector<int> out;
    for (std::size_t i = 0; Tiles().PaneAt(i); ++i) out.push_back(Tiles().PaneAt(i)->PacketApplies());
    return out;
  }
};

TEST_F(ViewSettingCommandsTest, AValueEveryPaneHoldsMakesNoCopyAndNoPacket) {
  Tiles().SetPaneCountForTests(2);
  ASSERT_EQ(Put(*panes_, u"MultiPageNumber", Arg::Long(3)), platform::S_OK);
  for (const ViewSettings* s : Everyone()) EXPECT_EQ(s->image.multiPageNumber, 3);
  const std::vector<int> before = Applies();
  ASSERT_EQ(Put(*panes_, u"MultiPageNumber", Arg::Long(3)), platform::S_OK);
  EXPECT_EQ(Applies(), before);
  CMultiPageCommand again(Tiles(), 3, kSelectCurrent);
  again.Run();
  EXPECT_EQ(again.CopiesMade(), 0);
  CMultiPageCommand changed(Tiles(), 4, kSelectCurrent);
  changed.Run();
  EXPECT_EQ(changed.CopiesMade(), 3) << "the manager's settings and both panes";
}

TEST_F(ViewSettingCommandsTest, ThePrintScreenSetsThePrintScreenFlagOfEveryPane) {
  Tiles().SetPaneCountForTests(2);
  ASSERT_EQ(Put(*panes_, u"ScreenType", Arg::Long(3)), platform::S_OK);
  for (const ViewSettings* s : Everyone()) {
    EXPECT_EQ(s->ScreenType(), kScreenPrint);
    EXPECT_EQ(s->common.printScreenFlag, 1);
    EXPECT_NE(s->print.flags & kPrintScreenShown, 0u);
  }
  ASSERT_EQ(Put(*panes_, u"ScreenType", Arg::Long(2)), platform::S_OK);
  for (const ViewSettings* s : Everyone()) {
    EXPECT_EQ(s->ScreenType(), kScreenImage);
    EXPECT_EQ(s->common.printScreenFlag, 0);
    EXPECT_EQ(s->print.flags & kPrintScreenShown, 0u);
  }
}

// The rank filter re-evaluates the shown lines even when the level stays:
// the status it keeps comes back.
TEST_F(ViewSettingCommandsTest, TheRankFilterRefreshesEvenAnUnchangedLevel) {
  ASSERT_EQ(Put(*panes_, u"ScreenType", Arg::Long(1)), platform::S_OK);  // the draft
  ASSERT_EQ(Put(*panes_, u"RankDisplay", Arg::Long(2)), platform::S_OK);
  ASSERT_EQ(control_->IsStatusFlagSet(kFlagRankShown), 1);
  control_->ClearStatusFlag(kFlagRankShown);
  ASSERT_EQ(Put(*panes_, u"RankDisplay", Arg::Long(2)), platform::S_OK);
  EXPECT_EQ(control_->IsStatusFlagSet(kFlagRankShown), 1);
  ASSERT_EQ(Put(*panes_, u"RankDisplay", Arg::Long(0)), platform::S_OK);
  EXPECT_EQ(control_->IsStatusFlagSet(kFlagRankShown), 0);
}

// The filtered print screen reads from the first line in its own edit mode;
// without a filter the print screen is edited as usual.
TEST_F(ViewSettingCommandsTest, TheFilteredPrintScreenStartsOnTheFirstLine) {
  TypeAtCaret(*control_, u"一\n二\n三");
  CEditCaret* caret = control_->GetEditCaret();
  ASSERT_NE(caret, nullptr);
  ASSERT_GT(caret->GetLocation().line, 0);
  SetPickOutContents(*control_, 1, 0);
  SetScreenType(*control_, kScreenPrint);
  EXPECT_EQ(control_->EditMode(), kModePrintFiltered);
  EXPECT_EQ(control_->IsStatusFlagSet(kFlagPrintFiltered), 1);
  EXPECT_EQ(caret->GetLocation().line, 0);
  SetPickOutContents(*control_, -1, 1);
  EXPECT_EQ(control_->EditMode(), 1);
  EXPECT_EQ(control_->IsStatusFlagSet(kFlagPrintFiltered), 0);
}

// The redraw of every pane goes into the undo step, also before any pane exists.
TEST(RefreshAllPanesTest, RecordsTheRedrawWithoutPanes) {
  platform::ResetWindowSystemForTests();
  CVantorControl* control = NewVantorControl();
  control->CreateEngine();
  ASSERT_NE(control->GetTileManager(), nullptr);
  EXPECT_EQ(control->GetTileManager()->PaneCount(), 0);
  CUndoManager& undo = *control->GetUndoManager();
  ASSERT_EQ(undo.EndStep(), 1);
  const std::uint32_t before = undo.UndoStreamData().Size();
  RefreshAllPanes(*control, 0x7FFFFFFF);
  EXPECT_EQ(undo.UndoStreamData().Size(), before + 4);
  control->Release();
  platform::ResetWindowSystemForTests();
}

}  // namespace
}  // namespace mavo::ovmavo::testing
