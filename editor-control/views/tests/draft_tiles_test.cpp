#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "editor-control/views/draft_columns.h"
#include "editor-control/views/draft_selection_bar.h"
#include "editor-control/views/draft_separators.h"
#include "editor-control/views/draft_sheet.h"
#include "editor-control/views/draft_view_host.h"
#include "editor-control/views/sheet_timer_table.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/vant_view_packet.h"
#include "editor-control/views/view_settings.h"
#include "platform/window/window_clock.h"
#include "platform/window/window_image.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_metrics.h"
#include "platform/window/window_system.h"
#include "platform/window/tests/test_frame.h"

namespace mavo::ovmavo {
namespace {

using platform::WindowPoint;
using platform::WindowRect;

// Uniform draft lines.
class Lines final : public DraftLineSource {
 public:
  int count = 200;
  std::int32_t extent = 500;
  bool GetLine(std::int32_t line, DraftLineFacts& out) override {
    if (line < 0 || line >= count) return false;
    out = {8000, extent, false, 0, 0};
    return true;
  }
};

// What the tiles asked of the control.
class FakeDraftHost final : public DraftViewHost {
 public:
  std::int32_t fontSize = 350;
  Lines lines;
  struct Macro {
    std::int32_t function;
    std::int16_t value;
  };
  std::vector<Macro> macros;
  struct Footnote {
    platform::HWND pane;
    std::int32_t state, oldHeight;
  };
  std::vector<Footnote> footnotes;
  std::int32_t mode = 1;
  std::int32_t scheme = 1;
  bool open = false;
  std::uint32_t selectMode = 0x1F;
  std::vector<std::int32_t> lineMoves;  // client y of each caret move
  std::vector<std::pair<const char*, std::int32_t>> calls;
  struct Event {
    std::int32_t id, a, b;
    friend bool operator==(const Event&, const Event&) = default;
  };
  std::vector<Event> events;

  std::int32_t DefaultFontSize() override { return fontSize; }
  DraftLineSource* DraftLines(bool) override { return &lines; }
  std::int32_t PageTextWidth() override { return 16000; }
  std::int32_t caretArea = -1;  // none
  bool CaretAreaExtent(std::int32_t& extent) override {
    extent = caretArea;
    return caretArea >= 0;
  }
  std::vector<DraftLinePlace> painted;
  std::int32_t widestPainted = 0;
  std::function<void(CGciCanvas&)> onPaint;
  std::int32_t PaintDraftLines(CGciCanvas& canvas, const ViewSettings&, const std::vector<DraftLinePlace>& lines,
                               const WindowRect&, bool) override {
    painted.insert(painted.end(), lines.begin(), lines.end());
    if (onPaint) onPaint(canvas);
    return widestPainted;
  }
  std::vector<DraftLinePlace> numbered;
  std::vector<DraftLinePlace> pitched;
  void PaintLineLabels(CGciCanvas&, const ViewSettings&, const std::vector<DraftLinePlace>& lines, const WindowRect&,
                       bool, bool pitch) override {
    (pitch ? pitched : numbered).insert((pitch ? pitched : numbered).end(), lines.begin(), lines.end());
  }
  void RecordMacro16(std::int32_t function, std::int16_t value) override { macros.push_back({function, value}); }
  void RecordFootnoteArea(platform::HWND pane, std::int32_t state, std::int32_t oldHeight) override {
    footnotes.push_back({pane, state, oldHeight});
  }
  int caretPreparations = 0;
  void PrepareCaret() override { ++caretPreparations; }
  bool CaretNoteLine(std::int32_t& line) override {
    line = noteLine;
    return noteLine >= 0;
  }
  std::int32_t noteLine = -1;
  std::int32_t EditMode() override { return mode; }
  std::int32_t SelectionScheme() override { return scheme; }
  bool HasOpenRange() override { return open; }
  std::uint32_t SelectMode() override { return selectMode; }
  bool MoveCaretToLine(platform::HWND, WindowPoint point) override {
    lineMoves.push_back(point.y);
    return true;
  }
  void SetRangeUnit(std::int32_t unit) override { calls.emplace_back("SetRangeUnit", unit); }
  void StartRange(std::int32_t unit) override {
    calls.emplace_back("StartRange", unit);
    open = true;
  }
  void ShowRangeDrag() override { calls.emplace_back("ShowRangeDrag", 0); }
  void CloseRangeIntoList() override { calls.emplace_back("CloseRangeIntoList", 0); }
  void CancelSelection() override { calls.emplace_back("CancelSelection", 0); }
  void StartRangeDrag(std::int32_t unit) override { calls.emplace_back("StartRangeDrag", unit); }
  bool EndRangeDrag(std::uint32_t) override { return true; }
  void FireEnterRangeMode(std::int32_t unit) override { events.push_back({20, unit, 0}); }
  void FireRangeUnitChanged(std::int32_t unit) override { events.push_back({21, unit, 0}); }
  void FireRangeStatusChanged(std::int32_t type, std::int32_t status) override { events.push_back({9, type, status}); }
};

platform::LPARAM Lp(std::int32_t x, std::int32_t y) {
  return static_cast<platform::LPARAM>((static_cast<std::uint32_t>(y & 0xFFFF) << 16) |
                                       static_cast<std::uint32_t>(x & 0xFFFF));
}

class DraftTilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ResetWindowSystemForTests();
    platform::ResetMetricsForTests();
    platform::UseManualClockForTests(1000);
    frame_ = platform::CreateTestFrame({0, 0, 1000, 800});
  }
  void TearDown() override {
    pane_.reset();
    platform::ResetMetricsForTests();
    platform::ResetWindowSystemForTests();
    platform::UseSystemClock();
  }
  void Open(const std::function<void(ViewSettings&)>& change = {}) {
    ViewSettings settings;
    settings.SetScreenType(kScreenDraft);
    settings.draft.draftFlags |= kDraftLineNumber | kDraftLinePitch;
    settings.draft.flags &= ~kShowVRuler;  // the selection bar in its place
    if (change) change(settings);
    CVantViewPacket packet;
    packet.SetViewSettings(settings);
    packet.SetDraftHost(&host_);
    pane_ = std::make_unique<CTileChild>();
    ASSERT_EQ(pane_->SetPacket(packet), 1);
    ASSERT_TRUE(pane_->Create({0, 0, 600, 500}, frame_));
  }
  template <class T>
  T* Tile(std::int32_t id) const {
    return dynamic_cast<T*>(CTilePane::FromWindow(platform::GetDlgItem(pane_->Window(), id)));
  }
  CADMain* Main() const { return Tile<CADMain>(kTileDraftSheet); }
  void ChangeSettings(const std::function<void(ViewSettings&)>& change) {
    ViewSettings settings = *pane_->Packet().Settings();
    change(settings);
    std::unique_ptr<CVantViewPacket> copy = pane_->Packet().Clone();
    copy->SetViewSettings(settings);
    pane_->ApplyViewPacket(*copy);
  }
  WindowRect RectInPane(std::int32_t id) const {
    WindowRect r;
    EXPECT_TRUE(platform::GetWindowRect(platform::GetDlgItem(pane_->Window(), id), r));
    WindowPoint a{r.left, r.top}, b{r.right, r.bottom};
    EXPECT_TRUE(platform::ScreenToClient(pane_->Window(), a));
    EXPECT_TRUE(platform::ScreenToClient(pane_->Window(), b));
    return {a.x, a.y, b.x, b.y};
  }

  platform::HWND frame_;
  FakeDraftHost host_;
  std::unique_ptr<CTileChild> pane_;
};

// ---- Sheets ------------------------------------------------------------------------------

TEST_F(DraftTilesTest, DraftPaneMakesTheDraftTileClasses) {
  Open([](ViewSettings& s) { s.draft.draftFlags |= kDraftFootnotePart; s.draft.footnoteHeight = 100; });
  EXPECT_NE(Main(), nullptr);
  EXPECT_NE(Tile<CADFootnote>(kTileFootnoteSheet), nullptr);
  EXPECT_NE(Tile<CADLineNo>(kTileLineNumber), nullptr);
  EXPECT_NE(Tile<CADLinePitch>(kTileLinePitch), nullptr);
  EXPECT_NE(Tile<CADLineNo>(kTileFootnoteLineNumber), nullptr);
  EXPECT_NE(Tile<CALineNoRulerTitle>(kTileLineNumberTitle), nullptr);
  EXPECT_NE(Tile<CALineFeedRulerTitle>(kTileLinePitchTitle), nullptr);
  EXPECT_NE(Tile<CADSpaceWnd>(kTileSpaceColumn), nullptr);
  EXPECT_NE(Tile<CAFnSeparater>(kTileFootnoteSeparator), nullptr);
  EXPECT_TRUE(Tile<CADLineNo>(kTileFootnoteLineNumber)->IsFootnoteTile());
  EXPECT_EQ(Tile<CADLineNo>(kTileFootnoteLineNumber)->GetTileKind(), kDraftKindFootnoteNumber);
  EXPECT_EQ(Tile<CADLinePitch>(kTileLinePitch)->GetTileKind(), kDraftKindPitch);
  EXPECT_EQ(Main()->LineUnit(), 350 + 50);
}

TEST_F(DraftTilesTest, AutomaticZoomIsCappedByTheScreenAndNeverDividesByZero) {
  ASSERT_EQ(AutoZoomReferenceWidth(), 605);
  platform::SetSystemMetricForTests(kMetricScreenWidth, 1024);
  platform::SetSystemMetricForTests(platform::SM_CXVSCROLL, 16);
  host_.fontSize = 100;  // a small default size wants a large zoom
  Open();
  EXPECT_EQ(Main()->AutoZoom(), (1024 - 16 - 37) * 1000 / 605);
  EXPECT_EQ(Main()->AutoZoom(), 1604);
  // A wider screen lifts the cap; the icon-title font then sets the zoom.
  platform::SetSystemMetricForTests(kMetricScreenWidth, 1920);
  host_.fontSize = 450;
  EXPECT_EQ(Main()->ComputeAutoZoom(), 1);
  // 17 pixels (12 + 2 + 2 + 1) of 0.01 mm over 450 units.
  EXPECT_NEAR(Main()->AutoZoom(), 17 * 2540 / 96 * 1000 / 450, 3);
  host_.fontSize = 0;
  EXPECT_EQ(Main()->ComputeAutoZoom(), 1);
  EXPECT_EQ(Main()->AutoZoom(), 1000);
}

TEST_F(DraftTilesTest, WheelZoomStepsByTwentyWithinTwentyFiveAndEightHundred) {
  struct Case {
    std::int32_t from;
    std::int32_t delta;
    int notches;
    std::int32_t to;
  } cases[] = {{30, 120, 2, 70}, {790, 120, 1, 800}, {800, 120, 1, 800}, {30, -120, 1, 25}, {100, -120, 1, 80}};
  for (const Case& c : cases) {
    Open([&](ViewSettings& s) { s.draft.zoom = c.from; s.draft.zoomCode = 2; });
    for (int i = 0; i < c.notches; ++i) Main()->OnMouseWheel(platform::MK_CONTROL, c.delta);
    const ViewSettings& s = *pane_->Packet().Settings();
    EXPECT_EQ(s.draft.zoom, c.to) << c.from << " " << c.delta;
    if (c.to != c.from) {
      EXPECT_EQ(s.draft.zoomCode, 0) << c.from;
    }
    std::int32_t scale[2];
    Main()->GetZoomScale(scale);
    EXPECT_EQ(scale[0], Main()->ZoomToScale(c.to * 10)) << c.from;
  }
}

TEST_F(DraftTilesTest, ZoomScaleKeepsOneLinePitchOnWholePixels) {
  Open([](ViewSettings& s) { s.draft.zoom = 100; });
  CADMain& sheet = *Main();
  const std::int32_t s = sheet.ZoomToScale(1000);
  // Ten line pitches at that scale cover ten times one pitch's pixels.
  std::int32_t saved[2];
  sheet.GetZoomScale(saved);
  const WindowPoint one = sheet.ToDeviceSize({0, sheet.LineUnit()});
  const WindowPoint ten = sheet.ToDeviceSize({0, sheet.LineUnit() * 10});
  EXPECT_EQ(saved[0], s);
  EXPECT_NEAR(ten.y, one.y * 10, 1);
}

TEST_F(DraftTilesTest, WheelNotchScrollsLineUnitsTimesLinesAndNotches) {
  platform::SetWheelScrollLinesForTests(3);
  Open();
  CADMain& sheet = *Main();
  const std::int32_t unit = 350 + 50;
  // One notch toward the user: (3 + 1 - 1) units down; two at once: (3 + 2 - 1).
  sheet.OnMouseWheel(0, -120);
  EXPECT_EQ(sheet.GetScrollPosition().y, sheet.ToDeviceSize({0, unit * 3}).y);
  sheet.OnMouseWheel(0, -240);
  EXPECT_EQ(sheet.GetScrollPosition().y,
            sheet.ToDeviceSize({0, unit * 3}).y + sheet.ToDeviceSize({0, unit * 4}).y);
  sheet.OnMouseWheel(0, 120);
  EXPECT_EQ(sheet.GetScrollPosition().y, sheet.ToDeviceSize({0, unit * 4}).y);
  // The columns follow vertically and stay at x 0.
  EXPECT_EQ(Tile<CADLineNo>(kTileLineNumber)->GetScrollPosition(), (WindowPoint{0, sheet.GetScrollPosition().y}));
  // A notch on a column scrolls its text sheet.
  Tile<CADLineNo>(kTileLineNumber)->OnMouseWheel(0, -120);
  EXPECT_EQ(sheet.GetScrollPosition().y,
            sheet.ToDeviceSize({0, unit * 4}).y + sheet.ToDeviceSize({0, unit * 3}).y);
  platform::SetWheelScrollLinesForTests(0);
  const WindowPoint before = sheet.GetScrollPosition();
  sheet.OnMouseWheel(0, -120);
  EXPECT_EQ(sheet.GetScrollPosition(), before);
}

TEST_F(DraftTilesTest, InvalidatedDocumentRectangleGrowsAroundItButAnOpenBottomStays) {
  Open();
  CADMain& sheet = *Main();
  platform::ValidateRect(sheet.Window(), nullptr);
  const WindowRect r{0, 1000, 5000, 2000};
  const WindowRect pixels = sheet.InvalidateDocRect(&r, kDraftKindMain, 0);
  EXPECT_EQ(pixels, platform::NormalizeRect(sheet.ToDeviceRect({0, 900, 5000, 2100})));
  const WindowRect open{0, 1000, 5000, kOpenDocBottom};
  const WindowRect openPixels = sheet.InvalidateDocRect(&open, kDraftKindMain, 0);
  EXPECT_EQ(openPixels.top, sheet.ToDevicePoint({0, 900}).y);
  EXPECT_EQ(openPixels.bottom, kOpenDocBottom);
  // Another tile's rectangle takes the whole window.
  WindowRect client;
  ASSERT_TRUE(platform::GetClientRect(sheet.Window(), client));
  EXPECT_EQ(sheet.InvalidateDocRect(&r, kDraftKindFootnote, 0), client);
}

TEST_F(DraftTilesTest, APaintReachesTheWindowWholeThroughTheSheetsBuffer) {
  Open();
  CADMain& sheet = *Main();
  platform::UpdateWindow(sheet.Window());
  platform::COLORREF before = 0;
  ASSERT_TRUE(platform::GetWindowPixel(sheet.Window(), {5, 2}, before));
  ASSERT_EQ(before, 0xFFFFFFu);
  // The first line painted black; while the painter draws the window keeps its pixels.
  std::vector<platform::COLORREF> during;
  host_.onPaint = [&](CGciCanvas& canvas) {
    const GciRect ink{0, 0, 8000, 500};
    static_cast<void>(canvas.FillRect(&ink, 0x000000, 0, 0, 1));  // the test reads the pixels below
    platform::COLORREF now = 0;
    EXPECT_TRUE(platform::GetWindowPixel(sheet.Window(), {5, 2}, now));
    during.push_back(now);
  };
  platform::InvalidateRect(sheet.Window(), nullptr, true);
  platform::UpdateWindow(sheet.Window());
  EXPECT_EQ(during, std::vector<platform::COLORREF>{0xFFFFFFu});
  platform::COLORREF after = 0;
  ASSERT_TRUE(platform::GetWindowPixel(sheet.Window(), {5, 2}, after));
  EXPECT_EQ(after, 0x000000u);
  // A paint's own buffer goes with it; the columns paint the same way.
  EXPECT_EQ(sheet.GetPaintBuffer(), nullptr);
  CADLineNo& numbers = *Tile<CADLineNo>(kTileLineNumber);
  platform::InvalidateRect(numbers.Window(), nullptr, true);
  platform::UpdateWindow(numbers.Window());
  EXPECT_EQ(numbers.GetPaintBuffer(), nullptr);
  EXPECT_FALSE(host_.numbered.empty());
}

TEST_F(DraftTilesTest, ASheetHoldsOnePaintBufferAtATime) {
  Open();
  CADMain& sheet = *Main();
  const WindowRect client{0, 0, 40, 30};
  CTileSheet::PaintBuffer* held = sheet.CreatePaintBuffer(true, client, true);
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(sheet.GetPaintBuffer(), held);
  EXPECT_TRUE(held->bitmapReady);
  EXPECT_TRUE(held->attached);
  EXPECT_EQ(sheet.CreatePaintBuffer(false, client, false), nullptr) << "one is held";
  // What the held buffer takes stays off the window until it is copied out.
  const GciRect ink{0, 0, 8000, 500};
  ASSERT_TRUE(sheet.Canvas()->FillRect(&ink, 0x0000FF, 0, 0, 1));
  platform::COLORREF pixel = 0;
  EXPECT_FALSE(platform::GetWindowPixel(sheet.Window(), {5, 2}, pixel) && pixel == 0x0000FFu);
  held->CopyOut({0, 0, 10, 10});
  ASSERT_TRUE(platform::GetWindowPixel(sheet.Window(), {5, 2}, pixel));
  EXPECT_EQ(pixel, 0x0000FFu);
  sheet.ReleasePaintBuffer();
  EXPECT_EQ(sheet.GetPaintBuffer(), nullptr);
  // Unprepared, it is the window itself.
  CTileSheet::PaintBuffer* direct = sheet.CreatePaintBuffer(false, client, false);
  ASSERT_NE(direct, nullptr);
  EXPECT_FALSE(direct->bitmapReady);
  EXPECT_FALSE(direct->attached);
  sheet.ReleasePaintBuffer();
}

TEST_F(DraftTilesTest, SuppressedPaintingPaintsNothingAndScrollsNoPixels) {
  Open();
  CADMain& sheet = *Main();
  platform::UpdateWindow(sheet.Window());
  const int painted = sheet.Paints();
  ChangeSettings([](ViewSettings& s) { s.draft.flags |= kPaintSuppressed; });
  platform::InvalidateRect(sheet.Window(), nullptr, true);
  platform::UpdateWindow(sheet.Window());
  EXPECT_EQ(sheet.Paints(), painted);
  platform::ValidateRect(sheet.Window(), nullptr);
  sheet.ScrollTo(0, 40, &sheet, 1);
  EXPECT_EQ(sheet.GetScrollPosition().y, 40);
  WindowRect update;
  EXPECT_FALSE(platform::GetUpdateRect(sheet.Window(), update));
  EXPECT_EQ(sheet.Paints(), painted);
  ChangeSettings([](ViewSettings& s) { s.draft.flags &= ~kPaintSuppressed; });
  sheet.ScrollTo(0, 80, &sheet, 1);
  EXPECT_GT(sheet.Paints(), painted);
}

TEST_F(DraftTilesTest, ScrollByPixelsMarksTheCurrentDeferredEntry) {
  Open();
  CADMain& sheet = *Main();
  CSheetTimerTable* table = sheet.GetDeferredTable();
  ASSERT_NE(table, nullptr);
  ASSERT_GE(table->Add(2, nullptr, 0), 0);
  ASSERT_TRUE(table->SetCode(0x101));
  sheet.ScrollByPixels(0, 30);
  EXPECT_NE(table->GetCode() & kScrolledByPixels, 0u);
  EXPECT_EQ(table->GetCode() & kScrollPending, 0u);
}

TEST_F(DraftTilesTest, ScrollIntoViewMovesByWholeStepsAndKeepsContextLines) {
  Open();
  CADMain& sheet = *Main();
  WindowRect w;
  ASSERT_TRUE(platform::GetClientRect(sheet.Window(), w));
  WindowPoint line, page;
  sheet.GetScrollSteps(line, page);
  const std::int32_t u = line.x;
  ASSERT_GT(u, 1);
  sheet.SetCaretFacts({false, false});
  // 25 pixels left of the window: whole steps, one more than fits.
  WindowPoint d = sheet.ComputeScrollToShow({-25, 10, -5, 30}, 1);
  EXPECT_EQ(d.x, ((-25) / u - 1) * u);
  d = sheet.ComputeScrollToShow({w.right - 5, 10, w.right + 7, 30}, 1);
  EXPECT_EQ(d.x, (7 / u + 1) * u);
  // Below the window by 10: to the bottom; with context three more line heights.
  d = sheet.ComputeScrollToShow({10, w.bottom - 10, 20, w.bottom + 10}, 1);
  EXPECT_EQ(d.y, 10);
  sheet.SetCaretFacts({false, true});
  d = sheet.ComputeScrollToShow({10, w.bottom - 10, 20, w.bottom + 10}, 1);
  EXPECT_EQ(d.y, 10 + 3 * 20);
  d = sheet.ComputeScrollToShow({10, -30, 20, -10}, 1);
  EXPECT_EQ(d.y, -30 - 3 * 20);
}

TEST_F(DraftTilesTest, ContentWidthIsTheCaretsAreaWithRoomForTheWidestLinePainted) {
  struct Case {
    std::int32_t caretArea;  // -1: the caret is in no area
    std::int32_t widest;
    std::int32_t width;
  } cases[] = {{-1, 0, 16000 + 500}, {8000, 0, 8000 + 500}, {8000, 9000, 9000 + 500}, {-1, 20000, 20000 + 500}};
  for (const Case& c : cases) {
    host_.caretArea = c.caretArea;
    host_.widestPainted = c.widest;
    Open();
    CADMain& sheet = *Main();
    platform::InvalidateRect(sheet.Window(), nullptr, true);
    platform::UpdateWindow(sheet.Window());
    EXPECT_EQ(sheet.GetContentWidth(), c.width) << c.caretArea << " " << c.widest;
    EXPECT_EQ(sheet.GetLineExtent(kPageStyleArea), std::max(16000, c.widest) + 500);
    std::int32_t min = 0, max = 0, page = 0, pos = 0;
    sheet.GetHScrollRange(min, max, page, pos);
    EXPECT_EQ(max, std::max(sheet.ToDeviceSize({c.width, 0}).x, page - 1)) << c.caretArea;
  }
}

TEST_F(DraftTilesTest, LinesAreFoundUnderAPointAndScrolledTo) {
  Open();
  CADMain& sheet = *Main();
  std::int32_t line = -1;
  // Lines of 500 units with no gap: line 3 spans 1500 to 2000.
  const WindowPoint at = sheet.ToDevicePoint({100, 1750});
  ASSERT_TRUE(sheet.LineFromPoint(at, line));
  EXPECT_EQ(line, 3);
  sheet.ScrollToLine(10, 0);
  EXPECT_EQ(sheet.GetScrollPosition().y, sheet.ToDeviceSize({0, 5000}).y);
  sheet.ScrollLine(true);
  EXPECT_EQ(sheet.GetScrollPosition().y, sheet.ToDeviceSize({0, 5500}).y);
}

// ---- Columns and titles ------------------------------------------------------------------------

TEST_F(DraftTilesTest, LabelCellComesFromTheIconTitleFont) {
  platform::SetIconTitleFontHeightForTests(-12);
  EXPECT_EQ(DraftLabelCell().width, 7);
  EXPECT_EQ(DraftLabelCell().height, 13);
  platform::SetIconTitleFontHeightForTests(16);
  EXPECT_EQ(DraftLabelCell().width, 9);
  EXPECT_EQ(DraftLabelCell().height, 17);
}

TEST_F(DraftTilesTest, TheTitleNextToTheRulerHasTheRulersStartRedrawn) {
  struct Case {
    std::uint32_t columns;
    std::int32_t asking;
  } cases[] = {{0, kTileSpaceTitle},
               {kDraftLineNumber, kTileLineNumberTitle},
               {kDraftLineNumber | kDraftLinePitch, kTileLinePitchTitle}};
  for (const Case& c : cases) {
    Open([&](ViewSettings& s) {
      s.draft.flags |= kShowHRuler;
      s.draft.draftFlags = (s.draft.draftFlags & ~(kDraftLineNumber | kDraftLinePitch)) | c.columns;
    });
    const platform::HWND ruler = platform::GetDlgItem(pane_->Window(), kTileHorizontalRuler);
    ASSERT_TRUE(ruler);
    WindowRect rulerClient;
    ASSERT_TRUE(platform::GetClientRect(ruler, rulerClient));
    for (std::int32_t id : {kTileSpaceTitle, kTileLineNumberTitle, kTileLinePitchTitle}) {
      const platform::HWND title = platform::GetDlgItem(pane_->Window(), id);
      if (!title) continue;
      platform::UpdateWindow(title);
      platform::ValidateRect(ruler, nullptr);
      platform::InvalidateRect(title, nullptr, true);
      platform::UpdateWindow(title);
      WindowRect pending;
      const bool asked = platform::GetUpdateRect(ruler, pending);
      EXPECT_EQ(asked, id == c.asking) << c.columns << " " << id;
      if (asked) {
        EXPECT_EQ(pending, (WindowRect{0, 0, 10, rulerClient.bottom}));
      }
    }
  }
}

TEST_F(DraftTilesTest, TitlesShowTheirTextsAtTheBoxHeightLessEight) {
  Open();
  struct Case {
    std::int32_t unit;
    const char16_t* title;
  } cases[] = {{0, u"mm"}, {1, u"inch"}, {2, u"P"}, {3, u""}};
  for (const Case& c : cases) {
    ChangeSettings([&](ViewSettings& s) { s.draft.linePitchUnit = c.unit; });
    auto* title = Tile<CALineFeedRulerTitle>(kTileLinePitchTitle);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->Title(), std::u16string(c.title)) << c.unit;
  }
  auto* number = Tile<CALineNoRulerTitle>(kTileLineNumberTitle);
  ASSERT_NE(number, nullptr);
  platform::MoveWindow(number->Window(), 0, 0, 40, 20);
  platform::InvalidateRect(number->Window(), nullptr, true);
  platform::UpdateWindow(number->Window());
  EXPECT_EQ(number->DrawnText(), u"Line");
  EXPECT_EQ(number->DrawnHeight(), 12);
}

// ---- Separators --------------------------------------------------------------------------------

class SeparatorTest : public DraftTilesTest {
 protected:
  // Drags the footnote separator from its middle to pane y.
  void DragFootnoteBarTo(std::int32_t y) {
    auto* bar = Tile<CAFnSeparater>(kTileFootnoteSeparator);
    ASSERT_NE(bar, nullptr);
    const WindowRect r = RectInPane(kTileFootnoteSeparator);
    const platform::HWND w = bar->Window();
    platform::SendMessage(w, platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, Lp(20, 1));
    ASSERT_NE(bar->Tracker(), nullptr);
    platform::SendMessage(w, platform::WM_MOUSEMOVE, platform::MK_LBUTTON, Lp(20, (y + r.top) / 2 - r.top));
    platform::SendMessage(w, platform::WM_LBUTTONUP, 0, Lp(20, y - r.top));
  }
};

TEST_F(SeparatorTest, FootnoteBarDropSetsTheHeightAndRecordsMacroAndUndo) {
  Open([](ViewSettings& s) { s.draft.draftFlags |= kDraftFootnotePart; s.draft.footnoteHeight = 150; });
  const WindowRect m = RectInPane(kTileDraftSheet);
  const WindowRect f = RectInPane(kTileFootnoteSheet);
  DragFootnoteBarTo(f.bottom - 100);
  const ViewSettings& s = *pane_->Packet().Settings();
  EXPECT_EQ(s.draft.footnoteHeight, 100);
  EXPECT_NE(s.draft.draftFlags & kDraftFootnotePart, 0u);
  ASSERT_EQ(host_.macros.size(), 1u);
  EXPECT_EQ(host_.macros[0].function, 907);
  EXPECT_EQ(host_.macros[0].value, 100 * 100 / (m.Height() + f.Height()));
  ASSERT_EQ(host_.footnotes.size(), 1u);
  EXPECT_EQ(host_.footnotes[0].pane, pane_->Window());
  EXPECT_EQ(host_.footnotes[0].state, 2);
  EXPECT_EQ(host_.footnotes[0].oldHeight, 150);
}

TEST_F(SeparatorTest, HundredOfFourHundredRecordsTwentyFive) {
  Open([](ViewSettings& s) { s.draft.draftFlags |= kDraftFootnotePart; s.draft.footnoteHeight = 100; });
  const WindowRect m = RectInPane(kTileDraftSheet);
  const WindowRect f = RectInPane(kTileFootnoteSheet);
  // Size the pane so the two sheets hold 300 and 100 pixels.
  const std::int32_t grow = 400 - (m.Height() + f.Height());
  WindowRect paneRect;
  ASSERT_TRUE(platform::GetClientRect(pane_->Window(), paneRect));
  platform::MoveWindow(pane_->Window(), 0, 0, paneRect.Width(), paneRect.Height() + grow);
  ASSERT_EQ(RectInPane(kTileDraftSheet).Height() + RectInPane(kTileFootnoteSheet).Height(), 400);
  DragFootnoteBarTo(RectInPane(kTileFootnoteSheet).bottom - 100);
  ASSERT_EQ(host_.macros.size(), 1u);
  EXPECT_EQ(host_.macros[0].value, 25);
}

TEST_F(SeparatorTest, DropNearTheFootnoteBottomHidesTheArea) {
  Open([](ViewSettings& s) { s.draft.draftFlags |= kDraftFootnotePart; s.draft.footnoteHeight = 120; });
  const WindowRect f = RectInPane(kTileFootnoteSheet);
  DragFootnoteBarTo(f.bottom - 5);
  const ViewSettings& s = *pane_->Packet().Settings();
  EXPECT_EQ(s.draft.footnoteHeight, 0);
  EXPECT_EQ(s.draft.draftFlags & kDraftFootnotePart, 0u);
  EXPECT_FALSE(platform::IsWindow(platform::GetDlgItem(pane_->Window(), kTileFootnoteSheet)));
  ASSERT_EQ(host_.footnotes.size(), 1u);
  EXPECT_EQ(host_.footnotes[0].state, 1);
  EXPECT_EQ(host_.footnotes[0].oldHeight, 120);
}

TEST_F(SeparatorTest, DropNearTheMainTopStopsSeventyBelowIt) {
  Open([](ViewSettings& s) { s.draft.draftFlags |= kDraftFootnotePart; s.draft.footnoteHeight = 100; });
  const WindowRect m = RectInPane(kTileDraftSheet);
  const WindowRect f = RectInPane(kTileFootnoteSheet);
  DragFootnoteBarTo(m.top + 60);
  EXPECT_EQ(pane_->Packet().Settings()->draft.footnoteHeight, f.bottom - (m.top + 70));
}

TEST_F(SeparatorTest, ColumnBarDragChangesNothing) {
  Open([](ViewSettings& s) { s.draft.draftFlags |= kDraftSideArea; s.draft.sideColumnWidth = 60; });
  auto* bar = Tile<CASnSeparater>(kTileSideSeparator);
  ASSERT_NE(bar, nullptr);
  const ViewSettings before = *pane_->Packet().Settings();
  platform::SendMessage(bar->Window(), platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, Lp(1, 20));
  ASSERT_NE(bar->Tracker(), nullptr);
  platform::SendMessage(bar->Window(), platform::WM_MOUSEMOVE, platform::MK_LBUTTON, Lp(40, 20));
  platform::SendMessage(bar->Window(), platform::WM_LBUTTONUP, 0, Lp(40, 20));
  EXPECT_EQ(bar->Tracker(), nullptr);
  EXPECT_EQ(pane_->Packet().Settings()->draft, before.draft);
  EXPECT_EQ(pane_->Packet().Settings()->common.screenType, before.common.screenType);
  EXPECT_TRUE(host_.macros.empty());
  EXPECT_TRUE(host_.footnotes.empty());
}

TEST_F(SeparatorTest, SeparatorPaintsGreyWithWhiteAndBlackEdges) {
  Open([](ViewSettings& s) { s.draft.draftFlags |= kDraftFootnotePart; s.draft.footnoteHeight = 100; });
  auto* bar = Tile<CAFnSeparater>(kTileFootnoteSeparator);
  ASSERT_NE(bar, nullptr);
  platform::InvalidateRect(bar->Window(), nullptr, true);
  platform::UpdateWindow(bar->Window());
  WindowRect c;
  ASSERT_TRUE(platform::GetClientRect(bar->Window(), c));
  ASSERT_GE(c.Height(), 3);
  const auto pixel = [&](std::int32_t y) {
    platform::COLORREF colour = 0x123456;
    EXPECT_TRUE(platform::GetWindowPixel(bar->Window(), {c.Width() / 2, y}, colour));
    return colour;
  };
  EXPECT_EQ(pixel(0), 0xFFFFFFu);
  EXPECT_EQ(pixel(c.bottom - 1), 0x000000u);
  if (c.Height() > 2) {
    EXPECT_EQ(pixel(1), 0xC0C0C0u);
  }
}

// ---- The selection bar -----------------------------------------------------------------------

TEST(DraftSelectionBarTest, ScrollIntervalsByDistance) {
  struct Case {
    std::int32_t distance;
    std::uint32_t interval;
  } cases[] = {{1, 200}, {3, 200}, {7, 200}, {8, 100}, {10, 100}, {15, 100}, {16, 50}, {20, 50}};
  for (const Case& c : cases) {
    EXPECT_EQ(CADSpaceWnd::IntervalFor(c.distance), c.interval) << c.distance;
  }
}

class SelectionBarTest : public DraftTilesTest {
 protected:
  CADSpaceWnd* Bar() const { return Tile<CADSpaceWnd>(kTileSpaceColumn); }
  void Press(std::uint32_t message, WindowPoint p, std::uint32_t keys = platform::MK_LBUTTON) {
    platform::SendMessage(Bar()->Window(), message, keys, Lp(p.x, p.y));
  }
};

TEST_F(SelectionBarTest, TripleClickUnderSchemeOneSelectsByUnitFour) {
  Open();
  ASSERT_NE(Bar(), nullptr);
  Press(platform::WM_LBUTTONDOWN, {5, 40});
  Press(platform::WM_LBUTTONUP, {5, 40}, 0);
  EXPECT_EQ(host_.calls.back(), (std::pair<const char*, std::int32_t>{"ShowRangeDrag", 0}));
  host_.open = false;
  host_.calls.clear();
  host_.events.clear();
  platform::AdvanceClockForTests(50);
  Press(platform::WM_LBUTTONDBLCLK, {5, 40});
  Press(platform::WM_LBUTTONUP, {5, 40}, 0);
  host_.open = false;
  host_.calls.clear();
  host_.events.clear();
  platform::AdvanceClockForTests(50);
  Press(platform::WM_LBUTTONDOWN, {5, 40});
  ASSERT_FALSE(host_.calls.empty());
  EXPECT_STREQ(host_.calls.front().first, "StartRange");
  EXPECT_EQ(host_.calls.front().second, 4);
  EXPECT_EQ(host_.events, (std::vector<FakeDraftHost::Event>{{21, 4, 0}}));
  EXPECT_TRUE(Bar()->IsCaptured());
}

TEST_F(SelectionBarTest, OtherSchemeEntersRangeModeWithLines) {
  host_.scheme = 0;
  Open();
  Press(platform::WM_LBUTTONDOWN, {5, 40});
  EXPECT_EQ(host_.events, (std::vector<FakeDraftHost::Event>{{20, 2, 0}}));
  EXPECT_TRUE(Bar()->IsCaptured());
  EXPECT_EQ(host_.lineMoves.size(), 1u);
}

TEST_F(SelectionBarTest, OtherModesOnlyRecordThePress) {
  host_.mode = 2;
  Open();
  Press(platform::WM_LBUTTONDOWN, {5, 40});
  EXPECT_EQ(Bar()->Tracker().State(), ClickCount::kPressed);
  EXPECT_TRUE(host_.calls.empty());
  EXPECT_TRUE(host_.events.empty());
  EXPECT_TRUE(host_.lineMoves.empty());
  EXPECT_FALSE(Bar()->IsCaptured());
}

TEST_F(SelectionBarTest, RightPressInRangeModeFiresByCapture) {
  host_.mode = 4;
  Open();
  Press(platform::WM_RBUTTONDOWN, {5, 40}, 0);
  EXPECT_EQ(host_.events, (std::vector<FakeDraftHost::Event>{{9, 2, 0}}));
  host_.events.clear();
  Press(platform::WM_LBUTTONDOWN, {5, 40});
  ASSERT_TRUE(Bar()->IsCaptured());
  host_.events.clear();
  Press(platform::WM_RBUTTONDOWN, {5, 40}, 0);
  EXPECT_EQ(host_.events, (std::vector<FakeDraftHost::Event>{{9, 2, 4}}));
  EXPECT_FALSE(Bar()->IsCaptured());
}

TEST_F(SelectionBarTest, DragOutsideTheStripScrollsFasterTheFartherOut) {
  Open();
  CADMain& sheet = *Main();
  sheet.ScrollTo(0, 200, &sheet, 1);
  Press(platform::WM_LBUTTONDOWN, {5, 40});
  WindowRect c;
  ASSERT_TRUE(platform::GetClientRect(Bar()->Window(), c));
  struct Case {
    WindowPoint at;
    std::uintptr_t timer;
    std::uint32_t interval;
  } cases[] = {{{5, c.bottom - 5 + 10 - 1}, kBarScrollDown, 100},
               {{5, c.top + 5 - 3}, kBarScrollUp, 200},
               {{5, c.bottom - 5 + 20 - 1}, kBarScrollDown, 50},
               {{5, 40}, 0, 0}};
  for (const Case& k : cases) {
    Press(platform::WM_MOUSEMOVE, k.at);
    EXPECT_EQ(Bar()->ScrollTimer(), k.timer) << k.at.y;
    EXPECT_EQ(Bar()->ScrollInterval(), k.interval) << k.at.y;
    EXPECT_EQ(sheet.DragScrollTimer(), k.timer) << k.at.y;
  }
}

}  // namespace
}  // namespace mavo::ovmavo
