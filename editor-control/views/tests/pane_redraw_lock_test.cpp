#include "editor-control/views/pane_redraw_lock.h"

#include <gtest/gtest.h>

#include <memory>

#include "editor-control/shell/panes/tests/pane_fixture.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

class PaneRedrawLockTest : public testing::PaneFixture {
 protected:
  CTileManager& Tiles() { return *control_->GetTileManager(); }
  bool AllDeferred() {
    for (CTileChild* pane : Tiles().CollectPanes(0)) {
      if (!pane->IsUpdateDeferred()) return false;
    }
    return true;
  }
  bool NoneDeferred() {
    for (CTileChild* pane : Tiles().CollectPanes(0)) {
      if (pane->IsUpdateDeferred()) return false;
    }
    return true;
  }
  bool AllRedraw(bool on) {
    for (CTileChild* pane : Tiles().CollectPanes(0)) {
      if (platform::IsRedrawEnabled(pane->Window()) != on) return false;
    }
    return true;
  }
};

// Panes hold back what they are given while locked; an inner lock leaves the
// outer one's panes alone.
TEST_F(PaneRedrawLockTest, NestedLocksDeferEachPaneOnceAndRedrawAtTheEnd) {
  Tiles().SetPaneCountForTests(2);
  ASSERT_TRUE(platform::IsWindowVisible(control_->Window()));
  {
    CPaneRedrawLock outer(&Tiles(), control_->Window());
    EXPECT_EQ(Tiles().RegisteredRedrawLock(), &outer);
    EXPECT_TRUE(AllDeferred());
    EXPECT_TRUE(AllRedraw(false));
    {
      CPaneRedrawLock inner(&Tiles(), control_->Window());
      EXPECT_EQ(Tiles().RegisteredRedrawLock(), &outer);
    }
    EXPECT_EQ(Tiles().RegisteredRedrawLock(), nullptr) << "released by whichever lock ends";
    EXPECT_TRUE(AllDeferred()) << "the outer lock's panes stay held";
  }
  EXPECT_TRUE(NoneDeferred());
  EXPECT_TRUE(AllRedraw(true));
}

TEST_F(PaneRedrawLockTest, RebuildEndsTheDeferralBeforeTheLockGoes) {
  CPaneRedrawLock lock(&Tiles(), control_->Window());
  ASSERT_TRUE(AllDeferred());
  lock.Rebuild();
  EXPECT_TRUE(NoneDeferred());
  EXPECT_TRUE(AllRedraw(false)) << "still frozen until the lock goes";
}

TEST_F(PaneRedrawLockTest, AHiddenControlIsDeferredButNotFrozen) {
  platform::ShowWindow(control_->Window(), platform::SW_HIDE);
  {
    CPaneRedrawLock lock(&Tiles(), control_->Window());
    EXPECT_TRUE(AllDeferred());
    EXPECT_TRUE(AllRedraw(true));
  }
  EXPECT_TRUE(NoneDeferred());
}

}  // namespace
}  // namespace mavo::ovmavo
