// The draft view of the live control: its sheets zoom from the document's
// default size and by the wheel, its selection bar selects lines of the
// text, and a drag of the footnote bar is recorded for macros and undo.

#include <string>
#include <vector>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/shell/control_events.h"
#include "editor-control/shell/tests/control_text.h"
#include "editor-control/shell/tests/control_window_fixture.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/textstore/undo_types.h"
#include "editor-control/views/draft_selection_bar.h"
#include "editor-control/views/draft_separators.h"
#include "editor-control/views/draft_sheet.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/view_settings.h"

namespace mavo::ovmavo {
namespace {

platform::LPARAM Lp(std::int32_t x, std::int32_t y) {
  return static_cast<platform::LPARAM>((static_cast<std::uint32_t>(y & 0xFFFF) << 16) |
                                       static_cast<std::uint32_t>(x & 0xFFFF));
}

class DraftViewTest : public ControlWindowTest {
 protected:
  void SetUp() override {
    OpenControl(platform::WS_VISIBLE);
    FocusControl();
    testing::TypeAtCaret(*control_, u"first line\nsecond line\nthird line\nfourth line");
    control_->GetTileManager()->ChangeEveryPane([](ViewSettings& s) {
      s.SetScreenType(kScreenDraft);
      s.draft.flags &= ~kShowVRuler;
      s.draft.draftFlags |= kDraftFootnotePart;
      s.draft.footnoteHeight = 80;
      s.draft.zoom = 100;
    });
    Pump();
  }
  CTileChild& Pane() { return *control_->GetTileManager()->ActivePane(); }
  template <class T>
  T* Tile(std::int32_t id) {
    return dynamic_cast<T*>(CTilePane::FromWindow(platform::GetDlgItem(Pane().Window(), id)));
  }
  CEditCaret& Caret() { return *control_->GetEditPublic()->GetCaret(); }
  platform::WindowRect RectInPane(std::int32_t id) {
    platform::WindowRect r;
    EXPECT_TRUE(platform::GetWindowRect(platform::GetDlgItem(Pane().Window(), id), r));
    platform::WindowPoint a{r.left, r.top}, b{r.right, r.bottom};
    EXPECT_TRUE(platform::ScreenToClient(Pane().Window(), a));
    EXPECT_TRUE(platform::ScreenToClient(Pane().Window(), b));
    return {a.x, a.y, b.x, b.y};
  }
  std::vector<std::uint32_t> UndoTail(std::size_t words) {
    const auto bytes = control_->GetUndoManager()->UndoStreamData().Bytes();
    std::vector<std::uint32_t> out;
    for (std::size_t i = bytes.size() - words * 4; i < bytes.size(); i += 4) {
      out.push_back(bytes[i] | (bytes[i + 1] << 8) | (bytes[i + 2] << 16) | (std::uint32_t(bytes[i + 3]) << 24));
    }
    return out;
  }
};

TEST_F(DraftViewTest, SheetsZoomFromTheDocumentsDefaultSize) {
  auto* main = Tile<CADMain>(kTileDraftSheet);
  ASSERT_NE(main, nullptr);
  ASSERT_NE(Tile<CADFootnote>(kTileFootnoteSheet), nullptr);
  EXPECT_GT(main->BaseFontSize(), 0);
  EXPECT_EQ(main->LineUnit(), main->BaseFontSize() + 50);
  std::int32_t scale[2];
  main->GetZoomScale(scale);
  EXPECT_EQ(scale[0], main->ZoomToScale(1000));
  // The draft lines of the text are mapped one after another.
  std::int32_t line = -1;
  const std::int32_t extent = main->PositionMap()->GetTotalExtent();
  EXPECT_GT(extent, 0);
  ASSERT_TRUE(main->LineAtClientY(main->ToDevicePoint({0, extent / 8}).y, line));
  EXPECT_EQ(line, 0);
}

TEST_F(DraftViewTest, CtrlWheelOnTheControlZoomsTheDraftBySteps) {
  auto* main = Tile<CADMain>(kTileDraftSheet);
  ASSERT_NE(main, nullptr);
  platform::SendMessage(hwnd_, platform::WM_MOUSEWHEEL, static_cast<platform::WPARAM>((120u << 16) | platform::MK_CONTROL), 0);
  Pump();
  EXPECT_EQ(Pane().Settings().draft.zoom, 120);
  std::int32_t scale[2];
  main->GetZoomScale(scale);
  EXPECT_EQ(scale[0], main->ZoomToScale(1200));
}

TEST_F(DraftViewTest, SelectionBarPressPutsTheCaretOnTheLineBeside) {
  auto* bar = Tile<CADSpaceWnd>(kTileSpaceColumn);
  auto* main = Tile<CADMain>(kTileDraftSheet);
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(main, nullptr);
  ASSERT_EQ(Caret().SetLocation(0, 0, CEditCaret::kPlaceByMove), 1);
  // The middle of the third line, in the bar's client coordinates.
  std::int32_t top = 0;
  ASSERT_TRUE(main->PositionMap()->Forward(2, top, 0));
  DraftLineFacts facts;
  ASSERT_TRUE(main->PositionMap()->Layout()->GetLine(2, facts));
  platform::WindowPoint p = main->ToDevicePoint({0, top + facts.extent / 2});
  ASSERT_TRUE(platform::ClientToScreen(main->Window(), p));
  ASSERT_TRUE(platform::ScreenToClient(bar->Window(), p));
  sink_.events.clear();
  platform::SendMessage(bar->Window(), platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, Lp(5, p.y));
  EXPECT_EQ(Caret().GetLine(), 2);
  if (control_->KeyAssign() == 1) {
    EXPECT_TRUE(Caret().HasOpenRange());
  } else {
    ASSERT_FALSE(sink_.events.empty());
    EXPECT_EQ(sink_.events.back().dispid, kEventEnterRangeMode);
    EXPECT_EQ(sink_.events.back().args, (std::vector<std::string>{"i4:2"}));
  }
  platform::SendMessage(bar->Window(), platform::WM_LBUTTONUP, 0, Lp(5, p.y));
  EXPECT_FALSE(bar->IsCaptured());
}

TEST_F(DraftViewTest, FootnoteBarDragIsRecordedForMacrosAndUndo) {
  ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
  auto* bar = Tile<CAFnSeparater>(kTileFootnoteSeparator);
  ASSERT_NE(bar, nullptr);
  const platform::WindowRect m = RectInPane(kTileDraftSheet);
  const platform::WindowRect f = RectInPane(kTileFootnoteSheet);
  const platform::WindowRect r = RectInPane(kTileFootnoteSeparator);
  const std::int32_t oldHeight = Pane().Settings().draft.footnoteHeight;
  control_->SetMacroRecording(true);
  sink_.events.clear();
  const std::int32_t y = f.bottom - 60;
  platform::SendMessage(bar->Window(), platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, Lp(10, 1));
  platform::SendMessage(bar->Window(), platform::WM_LBUTTONUP, 0, Lp(10, y - r.top));
  control_->SetMacroRecording(false);
  EXPECT_EQ(Pane().Settings().draft.footnoteHeight, 60);
  ASSERT_FALSE(sink_.events.empty());
  EXPECT_EQ(sink_.events.back().dispid, kEventMacroRecord);
  // The function and its argument list.
  ASSERT_EQ(sink_.events.back().args.size(), 2u);
  EXPECT_EQ(sink_.events.back().args[0], "i4:907");
  EXPECT_GT(m.Height() + f.Height(), 0);
  const std::vector<std::uint32_t> tail = UndoTail(6);
  EXPECT_EQ(tail.back(), undo::kViewItemState);
  EXPECT_EQ(std::vector<std::uint32_t>(tail.begin(), tail.begin() + 3),
            (std::vector<std::uint32_t>{Pane().Window().id(), 2, static_cast<std::uint32_t>(oldHeight)}));
}

}  // namespace
}  // namespace mavo::ovmavo
