#include "editor-control/views/pane_redraw_lock.h"

#include <gtest/gtest.h>

#include <memory>

#include "editor-control/shell/panes/tests/pane_fixture.h"
#include "editor-control/views/draft_sheet.h"
#include "editor-control/views/position_map.h"
#include "editor-control/views/ruler_gauge.h"
#include "editor-control/views/sheet_timer_table.h"
#include "editor-control/views/vant_sheet.h"
#include "editor-control/views/view_settings.h"
#include "platform/window/window_metrics.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/tile_windows.h"
#include "editor-control/views/view_settings_store.h"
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

// Settings read under the lock reach every pane once, when the change is
// shown; the lock's end finds nothing left to apply or drop.
TEST_F(PaneRedrawLockTest, RebuildGivesTheReadSettingsToEveryPaneOnce) {
  Tiles().SetPaneCountForTests(2);
  CViewSettingsStore& store = *control_->GetViewSettingsStore();
  std::vector<int> afterRebuild;
  {
    CPaneRedrawLock lock(&Tiles(), control_->Window(), control_->GetPaneRedrawHost());
    store.GetLoadTarget(2).draft.zoom = 150;
    EXPECT_TRUE(store.HasLoaded());
    lock.Rebuild();
    EXPECT_FALSE(store.HasLoaded());
    for (CTileChild* pane : Tiles().CollectPanes(0)) {
      EXPECT_EQ(pane->Settings().draft.zoom, 150);
      EXPECT_FALSE(pane->IsUpdateDeferred());
      afterRebuild.push_back(pane->PacketApplies());
    }
  }
  std::size_t i = 0;
  for (CTileChild* pane : Tiles().CollectPanes(0)) {
    EXPECT_EQ(pane->PacketApplies(), afterRebuild[i++]) << "the lock's end has nothing left to apply";
  }
  EXPECT_EQ(Tiles().Settings().draft.zoom, 150);
}

// A change abandoned under the lock shows nothing it read.
TEST_F(PaneRedrawLockTest, TheEndOfALockWithoutRebuildDropsWhatWasRead) {
  CViewSettingsStore& store = *control_->GetViewSettingsStore();
  const std::int32_t zoom = Tiles().PaneAt(0)->Settings().draft.zoom;
  {
    CPaneRedrawLock lock(&Tiles(), control_->Window(), control_->GetPaneRedrawHost());
    store.GetLoadTarget(2).draft.zoom = zoom + 50;
  }
  EXPECT_FALSE(store.HasLoaded());
  EXPECT_EQ(Tiles().PaneAt(0)->Settings().draft.zoom, zoom);
}

// At the lock's end the active pane is painted at once; the others wait for
// their turn.
TEST_F(PaneRedrawLockTest, TheActivePaneIsPaintedWhenTheLockEnds) {
  Tiles().SetPaneCountForTests(2);
  CTileChild* active = Tiles().ActivePane();
  ASSERT_NE(active, nullptr);
  { CPaneRedrawLock lock(&Tiles(), control_->Window(), control_->GetPaneRedrawHost()); }
  for (CTileChild* pane : Tiles().CollectPanes(0)) {
    CTileSheet* sheet = pane->GetSheet();
    ASSERT_NE(sheet, nullptr);
    platform::WindowRect dirty;
    EXPECT_EQ(platform::GetUpdateRect(sheet->Window(), dirty), pane != active) << (pane == active ? "active" : "other");
  }
}


// A refresh of every pane brings the draft sheets' zoom up to date (here the
// screen narrowed under them), lays the page sheets out again with every
// paper allowed afterwards, and repaints the rulers whole.
TEST_F(PaneRedrawLockTest, RefreshingEveryPaneRefitsDraftSheetsAndFreesThePageSheetsLimit) {
  Tiles().SetPaneCountForTests(2);
  CTileChild* draftPane = Tiles().PaneAt(1);
  ASSERT_NE(draftPane, nullptr);
  ViewSettings settings = draftPane->Settings();
  settings.SetScreenType(kScreenDraft);
  std::unique_ptr<CVantViewPacket> copy = draftPane->Packet().Clone();
  copy->SetViewSettings(settings);
  draftPane->ApplyViewPacket(*copy);
  auto* draft = dynamic_cast<CADraftSheet*>(draftPane->GetSheet());
  ASSERT_NE(draft, nullptr);
  auto* page = dynamic_cast<CVantSheet*>(Tiles().PaneAt(0)->GetSheet());
  ASSERT_NE(page, nullptr);
  ASSERT_NE(page->PositionMap(), nullptr);
  page->PositionMap()->SetPaperLimit(0);

  // The widest zoom a screen of 400 pixels allows, below any the base font asks.
  platform::SetSystemMetricForTests(kMetricScreenWidth, 400);
  platform::SetSystemMetricForTests(platform::SM_CXVSCROLL, 16);
  const std::int32_t capped = (400 - 16 - 37) * 1000 / AutoZoomReferenceWidth();
  ASSERT_NE(draft->AutoZoom(), capped);
  Tiles().RefreshAllPanes(0x7FFFFFFF, 0);
  EXPECT_EQ(draft->AutoZoom(), capped);
  EXPECT_EQ(page->PositionMap()->Parameters().paperLimit, 0x7FFFFFFF);
  platform::ResetMetricsForTests();
}

// The active pane painted at once when a lock ends leaves its sheet's timer
// nothing to paint again: a view painted alone ends the table, otherwise the
// entries stay with their paints cleared.
TEST_F(PaneRedrawLockTest, PaintingTheActivePaneAtOnceLeavesTheTimerNothingToPaint) {
  CTileSheet* sheet = Tiles().ActivePane()->GetSheet();
  ASSERT_NE(sheet, nullptr);
  ASSERT_NE(sheet->GetDeferredTable(), nullptr);
  { CPaneRedrawLock lock(&Tiles(), control_->Window(), control_->GetPaneRedrawHost()); }
  EXPECT_TRUE(sheet->GetDeferredTable()->Entries().empty());
  EXPECT_EQ(sheet->GetDeferredTable()->State(), kTimerIdle);

  {
    CPaneRedrawLock lock(&Tiles(), control_->Window(), control_->GetPaneRedrawHost());
    ASSERT_EQ(sheet->DeferRangeRedraw(nullptr), 1);
  }
  const auto& entries = sheet->GetDeferredTable()->Entries();
  ASSERT_EQ(entries.size(), 2u);
  for (const CSheetTimerEntry& e : entries) EXPECT_EQ(e.code, 0u) << "kind " << e.kind;
}

}  // namespace
}  // namespace mavo::ovmavo
