#include "editor-control/views/active_pane_view.h"

#include <gtest/gtest.h>

#include "editor-control/shell/panes/tests/pane_fixture.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/view_settings.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

class ActivePaneViewTest : public testing::PaneFixture {};

TEST_F(ActivePaneViewTest, ClosingTheFootnoteAreaKeepsTheOtherSettingsOfTheActivePane) {
  ASSERT_NE(Tiles().ActivePane(), nullptr);
  ViewSettings settings = *Tiles().ActivePaneSettings();
  settings.draft.footnoteHeight = 120;
  settings.draft.draftFlags |= kDraftFootnotePart;
  settings.draft.rankDisplayLevel = 3;
  Tiles().ApplyPaneSettings(settings);

  CActivePaneView view(Tiles());
  EXPECT_EQ(view.RankDisplayLevel(), 3);
  view.CloseFootnoteArea();
  const ViewSettings* after = Tiles().ActivePaneSettings();
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->draft.footnoteHeight, 0);
  EXPECT_EQ(after->draft.draftFlags & kDraftFootnotePart, 0u);
  EXPECT_EQ(after->draft.rankDisplayLevel, 3);

  const platform::HWND pane = Tiles().ActivePane()->Window();
  platform::WindowRect dirty{};
  platform::ValidateRect(pane, nullptr);
  ASSERT_FALSE(platform::GetUpdateRect(pane, dirty));
  view.RefreshActivePane();
  EXPECT_TRUE(platform::GetUpdateRect(pane, dirty)) << "the pane is drawn again";
}

}  // namespace
}  // namespace mavo::ovmavo
