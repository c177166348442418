// The rulers of a live control's pane: the painted scale over the caret's
// page, the markers of the caret paragraph, and a drag with the mouse whose
// drop changes the paragraph.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>
#include <string>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/shell/layout_hosts/caret_view_host.h"
#include "editor-control/shell/layout_hosts/control_layout_hosts.h"
#include "editor-control/model/document_model.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/attributes/frame_text_layout_record.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/layout/layout_area.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/editing/edit_children.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/range_unit.h"
#include "editor-control/views/view_caret.h"
#include "editor-control/editing/column_command.h"
#include "editor-control/editing/edit_command.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/keisen_line_cells.h"
#include "editor-control/rulelines/keisen_grid.h"
#include "editor-control/shell/interfaces/control_events.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/shell/core/tests/control_text.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/shell/core/tests/control_window_fixture.h"
#include "editor-control/views/drag_tip.h"
#include "editor-control/views/draft_sheet.h"
#include "editor-control/views/ruler_document.h"
#include "editor-control/views/ruler_gauge.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/vant_sheet.h"
#include "editor-control/views/vant_view_packet.h"
#include "editor-control/views/view_settings.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/window/cursor_shape.h"
#include "platform/window/window_clock.h"
#include "platform/window/window_image.h"

namespace mavo::ovmavo {
namespace {

using platform::WindowPoint;

class RulerTest : public ControlWindowTest {
 protected:
  void SetUp() override {
    OpenControl(platform::WS_VISIBLE);
    FocusControl();
    testing::TypeAtCaret(*control_, u"あいうえおかきくけこ\nさしすせそ");
    // Back to the first paragraph, whose markers the rulers show.
    Press(platform::VK_UP);
    Pump();
    pane_ = control_->GetTileManager()->ActivePane();
    ASSERT_NE(pane_, nullptr);
    {
      // Read in millimetres below, not in the characters a user's missing setting gives.
      ViewSettings settings = *pane_->Packet().Settings();
      settings.image.rulerUnit = 0;
      std::unique_ptr<CVantViewPacket> next = pane_->Packet().Clone();
      ASSERT_TRUE(next);
      next->SetViewSettings(settings);
      pane_->ApplyViewPacket(*next);
    }
    ruler_ = dynamic_cast<CVantRulerGauge*>(pane_->GetRuler(0));
    ASSERT_NE(ruler_, nullptr);
    sheet_ = dynamic_cast<CVantSheet*>(pane_->GetSheet());
    ASSERT_NE(sheet_, nullptr);
    doc_ = pane_->Packet().GetRulerDocument();
    ASSERT_NE(doc_, nullptr);
    ruler_->Refresh();
    platform::UpdateWindow(ruler_->Window());
    ASSERT_TRUE(doc_->GetCaretFacts(facts_));
  }
  // The ruled-line maker for boxes, as a script asks the Edit object for it.
  void MakerByName(automation::MacroValue& maker) {
    automation::MacroValue edit, operation;
    ASSERT_EQ(platform::MacroGetProperty(*control_->GetDocument()->GetDispatch(), u"Edit", edit), platform::S_OK);
    ASSERT_EQ(edit.Type(), platform::kMacroObject);
    operation.SetLong(1);
    ASSERT_EQ(platform::MacroCallByName(*edit.payload.object, u"CreateKeisenMake", platform::kInvokeMethod, &operation,
                                        1, maker),
              platform::S_OK);
    ASSERT_EQ(maker.Type(), platform::kMacroObject);
  }
  // A box drawn as a script draws it, through the ruled-line maker by name:
  // columns 1 to 3 of lines 0 to 2 unless told, on the columns' middles or
  // their second halves (half 1); the control is back in text mode.
  void DrawBoxByScript(std::int32_t left = 1, std::int32_t right = 3, std::int32_t half = 0) {
    CEditCaret& caret = *control_->GetEditCaret();
    automation::MacroValue maker;
    ASSERT_NO_FATAL_FAILURE(MakerByName(maker));
    const auto call = [&](std::u16string_view member) {
      automation::MacroValue out;
      EXPECT_EQ(platform::MacroCallByName(*maker.payload.object, member, platform::kInvokeMethod, nullptr, 0, out),
                platform::S_OK);
      return out.ToLong();
    };
    // The grid caret on the column's half, as the ruled-line keys put it there.
    const auto place = [&](std::int32_t column, std::int32_t line) {
      ASSERT_EQ(caret.SetLocation(column, line, CEditCaret::kPlaceByMove), 1);
      if (half == 0) return;
      CEditLocation at = caret.GetLocation();
      at.halfCell = half;
      caret.SetGridLocation(at);
    };
    ASSERT_NO_FATAL_FAILURE(place(left, 0));
    EXPECT_EQ(call(u"SetStartPosition"), 0);
    ASSERT_NO_FATAL_FAILURE(place(right, 2));
    EXPECT_EQ(call(u"SetEndPosition"), 0);
    EXPECT_EQ(call(u"Draw"), 0);
    static_cast<void>(call(u"Delete"));
    ASSERT_EQ(control_->EditMode(), 1);
  }
  // A box added by script (left, top, width, height in millimetres), the
  // caret in its text; box keeps the script's object.
  void AddActiveBox(const std::array<std::int32_t, 4>& place, automation::MacroValue& box) {
    automation::MacroValue doc, boxes, r;
    doc.SetObject(control_->GetDocument()->GetDispatch(), automation::kObjectAddRef);
    ASSERT_EQ(platform::MacroGetProperty(*doc.payload.object, u"LayoutBoxes", boxes), platform::S_OK);
    std::vector<automation::MacroValue> args(5);
    args[0].SetString(automation::MacroStringRef(u"a"));
    for (std::size_t i = 0; i < 4; ++i) args[i + 1].SetLong(place[i]);
    ASSERT_EQ(platform::MacroCallByName(*boxes.payload.object, u"Add", platform::kInvokeMethod, args.data(), 5, box),
              platform::S_OK);
    ASSERT_EQ(box.Type(), platform::kMacroObject);
    ASSERT_EQ(platform::MacroCallByName(*box.payload.object, u"Activate", platform::kInvokeMethod, nullptr, 0, r),
              platform::S_OK);
  }
  // A 60 x 40 mm box added by script at offsets of 20 mm, the caret in its
  // text, and thirty characters typed there.
  void TypeInABox() {
    automation::MacroValue box;
    ASSERT_NO_FATAL_FAILURE(AddActiveBox({20, 20, 60, 40}, box));
    testing::TypeAtCaret(*control_, u"あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほ");
  }

  // The sheet shows the paper's margins, as a ruler's top edge needs to
  // move; the pane's rulers are made again.
  void ShowMarginArea(CVantRulerGauge*& vertical) {
    if ((Settings().GetImageSettings(2).displayWord2 & kShowMarginArea) != 0) return;
    EXPECT_TRUE(vertical->IsMarkerLocked(kMarkerStartEdge));
    ViewSettings settings = Settings();
    settings.GetImageSettings(2).displayWord2 |= kShowMarginArea;
    std::unique_ptr<CVantViewPacket> next = pane_->Packet().Clone();
    ASSERT_TRUE(next);
    next->SetViewSettings(settings);
    pane_->ApplyViewPacket(*next);
    vertical = dynamic_cast<CVantRulerGauge*>(pane_->GetRuler(1));
    sheet_ = dynamic_cast<CVantSheet*>(pane_->GetSheet());
    ASSERT_TRUE(vertical && sheet_);
    vertical->Refresh();
    platform::UpdateWindow(vertical->Window());
  }
  // The page y of a pixel of the ruler across the lines.
  std::int32_t PageY(CVantRulerGauge& vertical, std::int32_t rulerY) {
    WindowPoint p{0, rulerY};
    platform::ClientToScreen(vertical.Window(), p);
    platform::ScreenToClient(sheet_->Window(), p);
    return sheet_->ClientToPage({0, facts_.paper}, p.x, p.y).y;
  }
  // A drag down that ruler from one pixel to another, the pointer with it.
  void DragAlong(CVantRulerGauge& vertical, std::int32_t from, std::int32_t to, std::int32_t x = 10) {
    for (const auto& [message, at, keys] :
         {std::tuple{platform::WM_MOUSEMOVE, from, platform::WPARAM{0}},
          std::tuple{platform::WM_LBUTTONDOWN, from, platform::WPARAM{platform::MK_LBUTTON}},
          std::tuple{platform::WM_MOUSEMOVE, to, platform::WPARAM{platform::MK_LBUTTON}},
          std::tuple{platform::WM_LBUTTONUP, to, platform::WPARAM{0}}}) {
      WindowPoint screen{x, at};
      platform::ClientToScreen(vertical.Window(), screen);
      platform::SetCursorPos(screen);
      platform::PostMessage(vertical.Window(), message, keys, platform::MAKELPARAM(x, at));
      Pump();
    }
  }

  // The ruler pixel of a page x (the ruler and the sheet share their left edge in the pane).
  std::int32_t RulerX(std::int32_t pageX) {
    WindowPoint p = sheet_->PageToClient({0, facts_.paper}, pageX, 0);
    platform::ClientToScreen(sheet_->Window(), p);
    platform::ScreenToClient(ruler_->Window(), p);
    return p.x;
  }
  std::uint32_t Pixel(WindowPoint p) {
    std::uint32_t v = 0;
    EXPECT_TRUE(platform::GetWindowPixel(ruler_->Window(), p, v));
    return v;
  }
  void Mouse(std::uint32_t message, WindowPoint p, platform::WPARAM keys = 0) {
    platform::WindowPoint screen = p;
    platform::ClientToScreen(ruler_->Window(), screen);
    platform::SetCursorPos(screen);
    platform::PostMessage(ruler_->Window(), message, keys, platform::MAKELPARAM(p.x, p.y));
    Pump();
  }
  // A mouse message at a sheet point, to the window that holds the capture
  // (the sheet while none does), as the system delivers it.
  void SheetMouse(std::uint32_t message, WindowPoint inSheet, platform::WPARAM keys = 0) {
    const platform::HWND capture = platform::GetCapture();
    const platform::HWND target = capture ? capture : sheet_->Window();
    WindowPoint p = inSheet;
    platform::ClientToScreen(sheet_->Window(), p);
    platform::SetCursorPos(p);
    platform::ScreenToClient(target, p);
    platform::SendMessage(target, message, keys, platform::MAKELPARAM(p.x, p.y));
    Pump();
  }
  void Drag(WindowPoint from, WindowPoint to) {
    Mouse(platform::WM_MOUSEMOVE, from);
    Mouse(platform::WM_LBUTTONDOWN, from, platform::MK_LBUTTON);
    Mouse(platform::WM_MOUSEMOVE, {(from.x + to.x) / 2, to.y}, platform::MK_LBUTTON);
    Mouse(platform::WM_MOUSEMOVE, to, platform::MK_LBUTTON);
    Mouse(platform::WM_LBUTTONUP, to);
  }
  RulerIndents Indents() {
    RulerIndents out;
    EXPECT_TRUE(doc_->GetIndents(out));
    return out;
  }
  const ViewSettings& Settings() { return *pane_->Packet().Settings(); }
  // The pane at a zoom (percent), scrolled to its start; the rulers are made again.
  void ZoomTo(std::int32_t percent) {
    ViewSettings settings = Settings();
    settings.SetZoom(percent, 2);
    std::unique_ptr<CVantViewPacket> next = pane_->Packet().Clone();
    ASSERT_TRUE(next);
    next->SetViewSettings(settings);
    pane_->ApplyViewPacket(*next);
    ruler_ = dynamic_cast<CVantRulerGauge*>(pane_->GetRuler(0));
    ASSERT_NE(ruler_, nullptr);
    sheet_ = dynamic_cast<CVantSheet*>(pane_->GetSheet());
    ASSERT_NE(sheet_, nullptr);
    sheet_->SetScrollPosition(0, 0, nullptr);
    Pump();
    ruler_->Refresh();
    platform::UpdateWindow(ruler_->Window());
  }
  // The page x under a ruler pixel.
  std::int32_t PageX(std::int32_t rulerX) {
    WindowPoint p{rulerX, 0};
    platform::ClientToScreen(ruler_->Window(), p);
    platform::ScreenToClient(sheet_->Window(), p);
    return sheet_->ClientToPage({0, facts_.paper}, p.x, p.y).x;
  }
  // A value of the document's IPageSetup as a script reads it.
  double PageSetupValue(std::u16string_view name) {
    automation::MacroValue setup, value;
    EXPECT_EQ(platform::MacroGetProperty(*control_->GetDocument()->GetDispatch(), u"PageSetup", setup), platform::S_OK);
    if (setup.Type() != platform::kMacroObject || !setup.payload.object) return -1;
    EXPECT_EQ(platform::MacroGetProperty(*setup.payload.object, name, value), platform::S_OK);
    return value.ToDouble();
  }

  // The vertical lines of a line's ruled row, by row place; empty off a ruled line.
  std::vector<std::int32_t> Sides(std::int32_t line) {
    CEditText text(control_->GetEditPublic());
    return SidesIn(text, line);
  }
  // The same in a part's text (a box's).
  std::vector<std::int32_t> Sides(std::uint16_t part, std::int32_t line) {
    CEditText text(control_->GetEditPublic());
    if (text.SelectPart(part) != 1) return {};
    return SidesIn(text, line);
  }
  static std::vector<std::int32_t> SidesIn(CEditText& text, std::int32_t line) {
    std::vector<std::int32_t> out;
    if (!text.Lines().IsKeisenLine(line)) return out;
    CEditTextKeisenCells cells(text);
    CKeisenGrid row;
    EXPECT_EQ(row.LoadLine(cells, line), 1);
    EXPECT_EQ(row.ReadRow(), 1);
    for (std::int32_t x = 0; x < row.Count(); ++x) {
      if (row.HasVertical(x, 3)) out.push_back(x);
    }
    return out;
  }
  // A part's whole text; empty when it cannot be read.
  std::u16string PartText(std::uint16_t part) {
    CEditText text(control_->GetEditPublic());
    std::u16string out;
    if (text.SelectPart(part) != 1) return out;
    out.resize(static_cast<std::size_t>(std::max(text.GetTextLength(), 0)));
    if (text.ReadUnits(0, static_cast<std::int32_t>(out.size()), out.data()) != static_cast<std::int32_t>(out.size())) {
      out.clear();
    }
    return out;
  }

  // A ready-made table in a box whose text the box cannot place whole: a
  // 40 x 40 mm box near the page's left edge (its borders inside the ruler),
  // four lines typed there, form 1 of 30 lines of two columns drawn by name
  // under the first (verticals at 1, 11 and 21), the box then made 10 mm
  // high. The undo step is closed.
  struct BoxTable {
    automation::MacroValue box;
    std::uint16_t part = 0;
    std::int32_t placed = -1;    // the box's last placed line
    std::u16string before;       // the box's text as drawn
    std::int32_t unplaced = -1;  // where the rows the box cannot place begin in its text
    // The text of the rows the box cannot place, as many units from the end as there were.
    std::u16string RowsUnplaced(const std::u16string& now) const {
      const std::size_t n = before.size() - static_cast<std::size_t>(unplaced);
      return now.size() < n ? now : now.substr(now.size() - n);
    }
  };
  // Two cells in the box's own grid columns: the box's line is 7 of them.
  static constexpr std::array<std::int32_t, 3> kFormSides{1, 7, 13};
  void FormInALowBox(BoxTable& t) {
    automation::MacroValue r, none;
    ASSERT_NO_FATAL_FAILURE(AddActiveBox({2, 20, 40, 40}, t.box));
    testing::TypeAtCaret(*control_, u"あ\nい\nう\nえ");
    CEditCaret& caret = *control_->GetEditCaret();
    t.part = static_cast<std::uint16_t>(caret.GetPartNumber());
    ASSERT_NE(t.part, 0);
    ASSERT_EQ(caret.SetLocation(0, 0, CEditCaret::kPlaceByMove), 1);
    automation::MacroValue maker;
    ASSERT_NO_FATAL_FAILURE(MakerByName(maker));
    std::vector<automation::MacroValue> form(4);
    for (std::size_t i = 0; i < 4; ++i) form[i].SetLong(std::array<std::int32_t, 4>{1, 30, 2, 0}[i]);
    ASSERT_EQ(platform::MacroCallByName(*maker.payload.object, u"DrawRegularForm", platform::kInvokeMethod,
                                        form.data(), 4, r),
              platform::S_OK);
    ASSERT_TRUE(r.ToBool());
    ASSERT_EQ(platform::MacroCallByName(*maker.payload.object, u"Delete", platform::kInvokeMethod, nullptr, 0, none),
              platform::S_OK);
    automation::MacroValue height;
    height.SetLong(10);
    ASSERT_EQ(platform::MacroPutProperty(*t.box.payload.object, u"Height", height), platform::S_OK);
    Pump();
    ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
    CTextFlow* flow = control_->GetPartFlow(t.part);
    ASSERT_NE(flow, nullptr);
    t.placed = flow->GetLastPlacedLine();
    ASSERT_GT(t.placed, 2);
    ASSERT_LT(t.placed, 20) << "the box places only the table's first rows";
    const std::vector<std::int32_t> drawn(kFormSides.begin(), kFormSides.end());
    for (const std::int32_t line : {1, t.placed}) ASSERT_EQ(Sides(t.part, line), drawn) << line;
    t.before = PartText(t.part);
    CEditText text(control_->GetEditPublic());
    ASSERT_EQ(text.SelectPart(t.part), 1);
    ASSERT_EQ(text.SetLine(t.placed), t.placed);
    t.unplaced = text.GetLineStart() + text.GetLineLength();
    ASSERT_GT(t.unplaced, 0);
    ASSERT_LT(t.unplaced, static_cast<std::int32_t>(t.before.size()));
  }
  // Back in the body for the fixture's end.
  void LeaveBox(BoxTable& t) {
    automation::MacroValue none;
    static_cast<void>(platform::MacroCallByName(*t.box.payload.object, u"Deactivate", platform::kInvokeMethod, nullptr,
                                                0, none));  // a box already left stays left
  }
  // The shown border marker at a position.
  bool BorderAt(std::int32_t position, RulerMarker& out) {
    for (std::int32_t i = 0; i < ruler_->GetMarkerCount(kMarkerBorder); ++i) {
      if (ruler_->GetMarker(kMarkerBorder, i, out) && out.position == position) return true;
    }
    return false;
  }
  // The guidance events the host was sent, as "22:1" (wait) or "23:31" (operation).
  std::vector<std::string> Guidance() {
    std::vector<std::string> out;
    for (const auto& e : sink_.events) {
      if (e.dispid != kEventWaitGuidance && e.dispid != 23) continue;
      out.push_back(std::to_string(e.dispid) + ":" + (e.args.empty() ? "" : e.args[0].substr(3)));
    }
    sink_.events.clear();
    return out;
  }
  // Two boxes side by side over lines 0 to 2 (sides at row places 3, 7 and
  // 11), the caret in the middle row of the first; the borders at 9, 17 and 25.
  void TwoBoxesWithTheCaretInTheFirst() {
    testing::TypeAtEnd(*control_, u"\nたちつてとなにぬ");
    ASSERT_NO_FATAL_FAILURE(DrawBoxByScript(1, 3));
    ASSERT_NO_FATAL_FAILURE(DrawBoxByScript(3, 5));
    ASSERT_EQ(Sides(1), (std::vector<std::int32_t>{3, 7, 11}));
    ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
    ASSERT_EQ(control_->GetEditCaret()->SetLocation(2, 1, CEditCaret::kPlaceByMove), 1);
    ruler_->Refresh();
    platform::UpdateWindow(ruler_->Window());
  }

  // The caret in a box's middle row (line 1) and the ruler across the lines
  // read again; null without that ruler.
  CVantRulerGauge* AcrossRulerInTheMiddleRow() {
    EXPECT_EQ(control_->GetEditCaret()->SetLocation(2, 1, CEditCaret::kPlaceByMove), 1);
    auto* vertical = dynamic_cast<CVantRulerGauge*>(pane_->GetRuler(1));
    if (vertical) vertical->Refresh();
    return vertical;
  }

  CTileChild* pane_ = nullptr;
  CVantRulerGauge* ruler_ = nullptr;
  CVantSheet* sheet_ = nullptr;
  RulerDocument* doc_ = nullptr;
  RulerCaretFacts facts_;
};

TEST_F(RulerTest, TheScaleIsPaintedFromTheBodyStartInMillimetres) {
  // At 100 percent a millimetre is under 4 pixels and two are over: steps of 2 mm, middle and labels every 10.
  EXPECT_EQ(ruler_->Scale().MinorStep(), 2);
  EXPECT_EQ(ruler_->Scale().MiddleStep(), 10);
  EXPECT_EQ(ruler_->Scale().LabelStep(), 10);
  platform::WindowRect client;
  ASSERT_TRUE(platform::GetClientRect(ruler_->Window(), client));
  const std::int32_t zero = facts_.content.left;
  const std::uint32_t paper = Settings().GetPaperColor(2);
  const std::uint32_t ink = Settings().GetCharColor(2);
  const std::uint32_t shadow = 0x808080;
  const std::int32_t tickRow = client.bottom - 7;  // the two tick pixels: bottom - 7 and bottom - 6
  EXPECT_EQ(Pixel({RulerX(zero + 200), tickRow}), shadow) << "a minor tick 2 mm in";
  EXPECT_EQ(Pixel({RulerX(zero + 200), client.bottom - 6}), shadow);
  EXPECT_EQ(Pixel({RulerX(zero + 200), client.bottom - 8}), paper) << "two pixels high";
  EXPECT_EQ(Pixel({RulerX(zero + 300), tickRow}), paper) << "nothing between";
  EXPECT_EQ(Pixel({RulerX(zero + 1000), tickRow}), ink) << "a middle tick at 10 mm";
  EXPECT_EQ(Pixel({RulerX(zero + 100), tickRow}), paper) << "nothing between";
  // "10": the units digit's glyph at the tick, the tens 5 pixels left; glyph rows from y 7.
  const std::int32_t x = RulerX(zero + 1000);
  EXPECT_EQ(Pixel({x + 1, 7}), ink) << "the 0's top";
  EXPECT_EQ(Pixel({x, 7}), paper);
  EXPECT_EQ(Pixel({x, 8}), ink) << "the 0's left side";
  EXPECT_EQ(Pixel({x - 5 + 2, 7}), ink) << "the 1's top";
  EXPECT_EQ(Pixel({x - 5 + 1, 12}), ink) << "the 1's foot";
  // "40" the same way (the caret's mark stands near 20 mm).
  const std::int32_t x40 = RulerX(zero + 4000);
  EXPECT_EQ(Pixel({x40 + 1, 7}), ink) << "the 0 of 40";
  EXPECT_EQ(Pixel({x40 - 5 + 2, 7}), ink) << "the 4's top";
  EXPECT_EQ(Pixel({x40 - 5 + 1, 7}), paper);
  EXPECT_EQ(Pixel({x40 - 5, 10}), ink) << "the 4's bar";
  // The left margin counts leftwards from the body start, its ticks embossed on the face colour.
  const std::int32_t margin = RulerX(zero - 400);
  ASSERT_GE(margin, 1);
  EXPECT_EQ(Pixel({margin, tickRow}), shadow);
  EXPECT_EQ(Pixel({margin + 1, tickRow + 1}), 0xFFFFFFu) << "the highlight one pixel right and down";
  EXPECT_EQ(Pixel({margin + 3, tickRow}), 0xC0C0C0u);
  EXPECT_EQ(Pixel({RulerX(zero + 400) + 1, tickRow + 1}), paper) << "the text area is flat";
}

TEST_F(RulerTest, TheIndentMarkersStandAtTheLineHeadAndEndAndAnswerTheirAreaCode) {
  ASSERT_EQ(ruler_->GetMarkerCount(kMarkerHeadIndent), 1);
  ASSERT_EQ(ruler_->GetMarkerCount(kMarkerEndIndent), 1);
  RulerMarker head;
  ASSERT_TRUE(ruler_->GetMarker(kMarkerHeadIndent, 0, head));
  const std::int32_t x = RulerX(facts_.content.left);
  EXPECT_EQ(ruler_->GetMarkerPoint(head).x, x);
  EXPECT_EQ(ruler_->HitTestArea({x, 15}), CVantRulerGauge::kAreaIndent);
  EXPECT_EQ(ruler_->HitTestArea({x, 3}), CVantRulerGauge::kAreaIndent) << "the head shift's triangle";
  EXPECT_EQ(Pixel({x, 17}), 0u) << "the marker is painted";
  platform::WindowRect client;
  ASSERT_TRUE(platform::GetClientRect(ruler_->Window(), client));
  EXPECT_EQ(ruler_->HitTestArea({client.right - 5, 10}), CVantRulerGauge::kAreaButton);
  RulerDragState hit;
  EXPECT_EQ(ruler_->HitTest({client.right - 5, 10}, hit), kMarkerNone) << "nothing hits in the button";
  control_->SetMacroRecording(true);
  EXPECT_EQ(ruler_->GetMarkerCount(kMarkerHeadIndent), 0) << "no markers while a macro is recorded";
  EXPECT_EQ(ruler_->HitTestArea({x, 15}), CVantRulerGauge::kAreaHorizontal);
  control_->SetMacroRecording(false);
}

TEST_F(RulerTest, DraggingTheHeadIndentByItsBoxSetsTheIndentAndTheHeadShift) {
  const std::int32_t x = RulerX(facts_.content.left);
  // To 11 mm: the drop snaps down to the 2 mm step, 10 mm.
  Drag({x, 18}, {RulerX(facts_.content.left + 1100), 18});
  EXPECT_EQ(ruler_->DragKind(), 0);
  // The indents count from the line's head; the marker stands at 10 mm of the area.
  RulerLineFacts line;
  ASSERT_TRUE(doc_->GetLineFacts(line));
  const RulerIndents after = Indents();
  EXPECT_EQ(after.unit, 1);
  EXPECT_EQ(after.values[0], 1000 - line.head) << "head indent";
  EXPECT_EQ(after.values[2], 1000 - line.head) << "the head shift came along";
  RulerMarker head;
  ASSERT_TRUE(ruler_->GetMarker(kMarkerHeadIndent, 0, head));
  EXPECT_EQ(ruler_->GetMarkerPoint(head).x, RulerX(facts_.content.left + 1000)) << "the marker follows the document";
  // One undo step takes the drop back.
  {
    CUndoManager& log = *control_->GetUndoManager();
    ASSERT_EQ(log.Undo(), 1);
    EXPECT_EQ(Indents().values[0], 0);
    ASSERT_EQ(log.Redo(), 1);
    EXPECT_EQ(Indents().values[0], 1000 - line.head);
  }
  // The layout took it: the paragraph's text starts 10 mm in.
  CTextFlow* flow = control_->GetPartFlow(0);
  ASSERT_NE(flow, nullptr);
  const CLayoutLine* first = flow->GetLine(0);
  ASSERT_TRUE(first && !first->segments.empty());
  // (widened by the line's spacing ratio as every indent is).
  EXPECT_GE(first->segments.front().textLeft, 1000);
  EXPECT_LT(first->segments.front().textLeft, 1100);
}

TEST_F(RulerTest, DraggingTheTriangleMovesOnlyTheIndentUnderIt) {
  const std::int32_t x = RulerX(facts_.content.left);
  Drag({x, 13}, {RulerX(facts_.content.left + 1100), 13});
  RulerLineFacts line;
  ASSERT_TRUE(doc_->GetLineFacts(line));
  const RulerIndents after = Indents();
  EXPECT_EQ(after.values[0], 1000 - line.head);
  EXPECT_EQ(after.values[2], 0) << "the first line keeps its head";
}

TEST_F(RulerTest, ARightClickOrACancelDuringADragChangesNothing) {
  const std::int32_t x = RulerX(facts_.content.left);
  const RulerIndents before = Indents();
  Mouse(platform::WM_MOUSEMOVE, {x, 18});
  Mouse(platform::WM_LBUTTONDOWN, {x, 18}, platform::MK_LBUTTON);
  ASSERT_EQ(ruler_->DragKind(), kMarkerHeadIndent);
  ASSERT_TRUE(ruler_->Tracker() && ruler_->Tracker()->IsShown()) << "the line over the sheet";
  Mouse(platform::WM_MOUSEMOVE, {x + 40, 18}, platform::MK_LBUTTON);
  Mouse(platform::WM_RBUTTONDOWN, {x + 40, 18});
  EXPECT_EQ(ruler_->DragKind(), 0);
  Mouse(platform::WM_LBUTTONUP, {x + 40, 18});
  EXPECT_EQ(Indents().values[0], before.values[0]);

  // The control's cancel mode ends it the same way.
  Mouse(platform::WM_MOUSEMOVE, {x, 18});
  Mouse(platform::WM_LBUTTONDOWN, {x, 18}, platform::MK_LBUTTON);
  ASSERT_EQ(ruler_->DragKind(), kMarkerHeadIndent);
  EXPECT_TRUE(control_->GetTileManager()->CancelRulerDrags());
  EXPECT_FALSE(control_->GetTileManager()->CancelRulerDrags()) << "no drag left";
  Mouse(platform::WM_LBUTTONUP, {x + 40, 18});
  EXPECT_EQ(Indents().values[0], before.values[0]);
}

TEST_F(RulerTest, AClickInFreeRulerSpaceMakesATabStopAndDraggingItOffDeletesIt) {
  const std::int32_t x = RulerX(facts_.content.left + 2100);
  Drag({x, 16}, {x, 16});
  RulerTabs tabs;
  ASSERT_TRUE(doc_->GetTabs(tabs));
  ASSERT_EQ(tabs.count, 1);
  EXPECT_EQ(tabs.unit, 1);
  EXPECT_EQ(tabs.kinds[0], 0);
  EXPECT_EQ(tabs.positions[0], 2000) << "snapped to the 2 mm step";
  ASSERT_EQ(ruler_->GetMarkerCount(kMarkerTab), 1);
  RulerMarker stop;
  ASSERT_TRUE(ruler_->GetMarker(kMarkerTab, 0, stop));
  const WindowPoint at = ruler_->GetMarkerPoint(stop);
  EXPECT_EQ(ruler_->HitTestArea({at.x + 1, 12}), CVantRulerGauge::kAreaTab);
  // Dragged below the ruler and let go there: gone.
  Drag({at.x + 1, 12}, {at.x + 1, 60});
  ASSERT_TRUE(doc_->GetTabs(tabs));
  EXPECT_EQ(tabs.count, 0);
}

TEST_F(RulerTest, AnUnknownRulerUnitHangsNothingAndDrawsNoTicks) {
  ViewSettings settings = Settings();
  settings.Current().rulerUnit = 7;
  std::unique_ptr<CVantViewPacket> next = pane_->Packet().Clone();
  ASSERT_TRUE(next);
  next->SetViewSettings(settings);
  pane_->ApplyViewPacket(*next);
  EXPECT_EQ(ruler_->Scale().MinorStep(), 2) << "the ruler keeps its steps";
  // A ruler made for it has none: it draws no ticks and hangs nothing.
  pane_->RebuildTiles(1);
  sheet_ = dynamic_cast<CVantSheet*>(pane_->GetSheet());
  ASSERT_NE(sheet_, nullptr);
  ruler_ = dynamic_cast<CVantRulerGauge*>(pane_->GetRuler(0));
  ASSERT_NE(ruler_, nullptr);
  ruler_->Refresh();
  platform::InvalidateRect(ruler_->Window(), nullptr, true);
  platform::UpdateWindow(ruler_->Window());
  EXPECT_EQ(ruler_->Scale().MinorLength(), 0) << "a new ruler has no steps for it";
  platform::WindowRect client;
  ASSERT_TRUE(platform::GetClientRect(ruler_->Window(), client));
  EXPECT_EQ(Pixel({RulerX(facts_.content.left + 1000), client.bottom - 7}), Settings().GetPaperColor(2));
}

TEST_F(RulerTest, TheUnitButtonStepsTheUnitAroundFourUnits) {
  platform::WindowRect client;
  ASSERT_TRUE(platform::GetClientRect(ruler_->Window(), client));
  const platform::HWND button = platform::GetDlgItem(ruler_->Window(), CVantRulerGauge::kButtonId);
  ASSERT_TRUE(button);
  const std::int32_t first = Settings().Current().rulerUnit;
  std::int32_t seen[4] = {};
  for (int i = 0; i < 4; ++i) {
    platform::SendMessage(button, platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, platform::MAKELPARAM(5, 5));
    platform::PostMessage(button, platform::WM_LBUTTONUP, 0, platform::MAKELPARAM(5, 5));
    Pump();
    ruler_ = dynamic_cast<CVantRulerGauge*>(pane_->GetRuler(0));
    ASSERT_NE(ruler_, nullptr);
    seen[i] = Settings().Current().rulerUnit;
    EXPECT_EQ(ruler_->Scale().UnitMode(), seen[i]) << i;
  }
  EXPECT_EQ(seen[0], (first + 1) % 4);
  EXPECT_EQ(seen[3], first) << "four clicks come back";
}

TEST_F(RulerTest, AFreeClickMakesANewStopOnlyWhileThereAreFewerThan32) {
  const WindowPoint free{RulerX(facts_.content.left + 6000), 16};
  for (const auto& [stops, kind] : {std::pair{31, kMarkerTab}, std::pair{32, kMarkerNone}}) {
    RulerTabs tabs;
    tabs.unit = 1;
    tabs.count = stops;
    for (std::int32_t i = 0; i < stops; ++i) tabs.positions[i] = 100 * (i + 1);
    ASSERT_TRUE(doc_->ApplyTabs(tabs));
    ruler_->Refresh();
    RulerDragState hit;
    EXPECT_EQ(ruler_->HitTest(free, hit), kind) << stops;
    EXPECT_EQ(hit.index, -1) << stops;
  }
}

TEST_F(RulerTest, InCharacterUnitsAnIndentSnapsToWholeColumns) {
  ViewSettings settings = Settings();
  settings.Current().rulerUnit = kRulerUnitCharacter;
  std::unique_ptr<CVantViewPacket> next = pane_->Packet().Clone();
  ASSERT_TRUE(next);
  next->SetViewSettings(settings);
  pane_->ApplyViewPacket(*next);
  ASSERT_EQ(ruler_->Scale().UnitMode(), kRulerUnitCharacter);
  RulerLineFacts line;
  ASSERT_TRUE(doc_->GetLineFacts(line));
  ASSERT_GT(line.columnWidth, 0);
  EXPECT_EQ(ruler_->Scale().UnitLength(), line.columnWidth * 10) << "a character of the caret line";
  const std::int32_t x = RulerX(facts_.content.left);
  Drag({x, 18}, {RulerX(facts_.content.left + 3 * line.columnWidth + line.columnWidth / 3), 18});
  const RulerIndents after = Indents();
  EXPECT_EQ(after.unit, 0) << "columns";
  EXPECT_EQ(after.values[0], 3);
  EXPECT_EQ(after.values[2], 3);
}

TEST_F(RulerTest, DraggingPastTheEdgeAutoScrollsFasterTheFurtherOut) {
  const std::int32_t x = RulerX(facts_.content.left);
  Mouse(platform::WM_MOUSEMOVE, {x, 18});
  Mouse(platform::WM_LBUTTONDOWN, {x, 18}, platform::MK_LBUTTON);
  ASSERT_EQ(ruler_->DragKind(), kMarkerHeadIndent);
  const std::int32_t edge = ruler_->UsableClient().right - 5;
  struct Case {
    std::int32_t out;
    std::uint32_t interval;
  } cases[] = {{3, 200}, {7, 200}, {8, 100}, {15, 100}, {16, 50}, {40, 50}};
  for (const Case& c : cases) {
    Mouse(platform::WM_MOUSEMOVE, {edge + c.out, 18}, platform::MK_LBUTTON);
    EXPECT_EQ(ruler_->AutoScrollInterval(), c.interval) << c.out;
    EXPECT_EQ(ruler_->AutoScrollTimer(), 5u) << "right";
  }
  Mouse(platform::WM_MOUSEMOVE, {edge - 20, 18}, platform::MK_LBUTTON);
  EXPECT_EQ(ruler_->AutoScrollInterval(), 0u) << "back inside: stopped";
  Mouse(platform::WM_LBUTTONUP, {edge - 20, 18});
}

TEST_F(RulerTest, TheVerticalRulerCountsDownFromTheBodyTopAndShowsNoIndents) {
  auto* vertical = dynamic_cast<CVantRulerGauge*>(pane_->GetRuler(1));
  ASSERT_NE(vertical, nullptr);
  vertical->Refresh();
  platform::UpdateWindow(vertical->Window());
  ASSERT_TRUE(facts_.hasBody);
  const auto rulerY = [&](std::int32_t pageY) {
    WindowPoint p = sheet_->PageToClient({0, facts_.paper}, 0, pageY);
    platform::ClientToScreen(sheet_->Window(), p);
    platform::ScreenToClient(vertical->Window(), p);
    return p.y;
  };
  platform::WindowRect client;
  ASSERT_TRUE(platform::GetClientRect(vertical->Window(), client));
  const std::int32_t y = rulerY(facts_.body.top + 200);
  ASSERT_GE(y, 0);
  ASSERT_LT(y, client.bottom);
  std::uint32_t pixel = 0;
  // Ticks run from 6 pixels inside the right edge two pixels leftwards.
  ASSERT_TRUE(platform::GetWindowPixel(vertical->Window(), {client.right - 6, y}, pixel));
  EXPECT_EQ(pixel, 0x808080u);
  ASSERT_TRUE(platform::GetWindowPixel(vertical->Window(), {client.right - 8, y}, pixel));
  EXPECT_NE(pixel, 0x808080u);
  EXPECT_EQ(vertical->GetMarkerCount(kMarkerHeadIndent), 0) << "lines run across this ruler";
  EXPECT_EQ(vertical->HitTestArea({10, y}), CVantRulerGauge::kAreaVerticalImage);
}

TEST_F(RulerTest, TheCaretMarkAndTheMarkersFollowTheCaret) {
  // Where the caret stands on the first line; one column on.
  CTextFlow* flow = control_->GetPartFlow(0);
  ASSERT_NE(flow, nullptr);
  Press(platform::VK_RIGHT);
  Pump();
  const std::int32_t column = control_->GetEditCaret()->GetLocation().column;
  ASSERT_GT(column, 0);
  ASSERT_TRUE(doc_->GetCaretFacts(facts_));
  const std::int32_t caretX = RulerX(facts_.content.left + flow->ColumnToPosition(0, column));
  std::uint32_t pixel = 0;
  ASSERT_TRUE(platform::GetWindowPixel(ruler_->Window(), {caretX, 6}, pixel));
  EXPECT_EQ(pixel, Settings().GetPaperColor(2) ^ 0xFFFFFFu) << "a one-pixel mark, inverted";
  ASSERT_TRUE(platform::GetWindowPixel(ruler_->Window(), {caretX + 1, 6}, pixel));
  EXPECT_EQ(pixel, Settings().GetPaperColor(2));

  // The first paragraph indented; the caret's move to the second brings its markers.
  const std::int32_t x = RulerX(facts_.content.left);
  Drag({x, 18}, {RulerX(facts_.content.left + 1100), 18});
  RulerMarker head;
  ASSERT_TRUE(ruler_->GetMarker(kMarkerHeadIndent, 0, head));
  const std::int32_t indented = ruler_->GetMarkerPoint(head).x;
  EXPECT_GT(indented, x);
  Press(platform::VK_DOWN);
  Pump();
  ASSERT_TRUE(ruler_->GetMarker(kMarkerHeadIndent, 0, head));
  EXPECT_EQ(ruler_->GetMarkerPoint(head).x, x) << "the second paragraph has no indent";
  Press(platform::VK_UP);
  Pump();
  ASSERT_TRUE(ruler_->GetMarker(kMarkerHeadIndent, 0, head));
  EXPECT_EQ(ruler_->GetMarkerPoint(head).x, indented);
}

// A selection drawn with the mouse stays the caret's open range after the
// release, but it is no longer being made: the markers are still only while
// the pointer draws it, and a drop afterwards indents every paragraph of it.
TEST_F(RulerTest, AnIndentDroppedOverAFinishedSelectionIndentsEveryParagraphOfIt) {
  CEditCaret& caret = *control_->GetEditCaret();
  const auto cell = [&](std::int32_t line, std::int32_t column) {
    const CEditLocation keep = caret.GetLocation();
    EXPECT_EQ(caret.SetLocation(column, line, CEditCaret::kPlaceByMove), 1);
    const WindowPoint p = control_->GetViewCaret()->ClientPosition();
    EXPECT_EQ(caret.SetLocation(keep.column, keep.line, CEditCaret::kPlaceByMove), 1);
    return WindowPoint{p.x + 1, p.y + 4};
  };
  const auto send = [&](std::uint32_t message, std::uint32_t keys, WindowPoint p) {
    platform::SendMessage(sheet_->Window(), message, keys, platform::PointToLParam(p));
  };
  const WindowPoint from = cell(0, 2);
  const WindowPoint to = cell(1, 2);
  send(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, from);
  send(platform::WM_MOUSEMOVE, platform::MK_LBUTTON, to);
  ASSERT_TRUE(caret.HasOpenRange());
  EXPECT_TRUE(caret.IsMakingRange());
  EXPECT_TRUE(ruler_->IsMarkerLocked(kMarkerHeadIndent)) << "while the pointer draws the range";
  EXPECT_TRUE(ruler_->IsMarkerLocked(kMarkerTab));
  send(platform::WM_LBUTTONUP, 0, to);
  Pump();
  ASSERT_TRUE(caret.HasOpenRange()) << "the selection is still the caret's open range";
  EXPECT_FALSE(caret.IsMakingRange());
  EXPECT_FALSE(ruler_->IsMarkerLocked(kMarkerHeadIndent));
  EXPECT_FALSE(ruler_->IsMarkerLocked(kMarkerTab));

  ruler_->Refresh();
  platform::UpdateWindow(ruler_->Window());
  const std::int32_t x = RulerX(facts_.content.left);
  Drag({x, 18}, {RulerX(facts_.content.left + 1100), 18});
  CTextFlow* flow = control_->GetPartFlow(0);
  ASSERT_NE(flow, nullptr);
  const auto textLeft = [&](std::int32_t line) {
    const CLayoutLine* l = flow->GetLine(line);
    return l && !l->segments.empty() ? l->segments.front().textLeft : -1;
  };
  for (std::int32_t line : {0, 1}) {
    EXPECT_GE(textLeft(line), 1000) << "line " << line << " took the indent";
    EXPECT_LT(textLeft(line), 1100) << "line " << line;
  }
  EXPECT_TRUE(caret.HasOpenRange()) << "the selection outlives the drop";
  // One undo step takes both back.
  ASSERT_EQ(control_->GetUndoManager()->Undo(), 1);
  for (std::int32_t line : {0, 1}) EXPECT_LT(textLeft(line), 1000) << "line " << line;
}

TEST_F(RulerTest, TheHoverCursorNamesWhatADragWouldMove) {
  const std::int32_t x = RulerX(facts_.content.left);
  struct Case {
    WindowPoint at;
    std::int32_t cursor;
    const char* what;
  } cases[] = {
      {{x, 18}, 114, "the head indent's box drags both"},
      {{x, 13}, 110, "its triangle"},
      {{x, 3}, 112, "the head shift"},
      {{RulerX(facts_.content.left + 6000), 16}, 118, "a new tab stop"},
      {{RulerX(facts_.content.left + 6000), 5}, 32512, "above the stops' band: the arrow"},
  };
  for (const Case& c : cases) {
    Mouse(platform::WM_MOUSEMOVE, c.at);
    EXPECT_EQ(platform::GetCursorShape(), c.cursor) << c.what;
  }
  control_->SetMacroRecording(true);
  Mouse(platform::WM_MOUSEMOVE, {x, 18});
  EXPECT_EQ(platform::GetCursorShape(), 32512) << "a macro is recorded";
  control_->SetMacroRecording(false);
}

TEST_F(RulerTest, ARightClickWithoutADragAsksForTheRulersMenu) {
  sink_.events.clear();
  const WindowPoint at{RulerX(facts_.content.left + 6000), 10};
  Mouse(platform::WM_RBUTTONDOWN, at);
  ASSERT_EQ(sink_.events.size(), 1u);
  EXPECT_EQ(sink_.events[0].dispid, kEventShortcutMenuRequired);
  ASSERT_EQ(sink_.events[0].args.size(), 3u);
  WindowPoint screen = at;
  platform::ClientToScreen(ruler_->Window(), screen);
  EXPECT_EQ(sink_.events[0].args[0], "i4:20") << "the ruler along the caret's lines";
  EXPECT_EQ(sink_.events[0].args[1], "i4:" + std::to_string(screen.x));
  auto* vertical = dynamic_cast<CVantRulerGauge*>(pane_->GetRuler(1));
  ASSERT_NE(vertical, nullptr);
  sink_.events.clear();
  platform::PostMessage(vertical->Window(), platform::WM_RBUTTONDOWN, 0, platform::MAKELPARAM(10, 40));
  Pump();
  ASSERT_EQ(sink_.events.size(), 1u);
  EXPECT_EQ(sink_.events[0].args[0], "i4:21") << "the other ruler";
}

TEST_F(RulerTest, ASheetPaintDuringADragKeepsTheDragLine) {
  const std::int32_t x = RulerX(facts_.content.left);
  Mouse(platform::WM_MOUSEMOVE, {x, 18});
  Mouse(platform::WM_LBUTTONDOWN, {x, 18}, platform::MK_LBUTTON);
  Mouse(platform::WM_MOUSEMOVE, {x + 60, 18}, platform::MK_LBUTTON);
  ASSERT_TRUE(ruler_->Tracker() && ruler_->Tracker()->IsShown());
  const std::int32_t lineX = ruler_->Tracker()->Current().x;
  std::uint32_t before = 0;
  ASSERT_TRUE(platform::GetWindowPixel(sheet_->Window(), {lineX, 200}, before));
  platform::InvalidateRect(sheet_->Window(), nullptr, true);
  platform::UpdateWindow(sheet_->Window());
  EXPECT_TRUE(ruler_->Tracker()->IsShown()) << "taken off before the paint and put back after it";
  std::uint32_t after = 0;
  ASSERT_TRUE(platform::GetWindowPixel(sheet_->Window(), {lineX, 200}, after));
  EXPECT_EQ(after, before);
  Mouse(platform::WM_RBUTTONDOWN, {x + 60, 18});
  EXPECT_FALSE(ruler_->Tracker());
}

TEST_F(RulerTest, DraggingTheAreaStartEdgeSetsTheLeftMarginInOneUndoStep) {
  const double before = PageSetupValue(u"__LeftMargin");
  ASSERT_EQ(ruler_->GetMarkerCount(kMarkerStartEdge), 1);
  RulerMarker edge;
  ASSERT_TRUE(ruler_->GetMarker(kMarkerStartEdge, 0, edge));
  const std::int32_t x = ruler_->GetMarkerPoint(edge).x;
  ASSERT_EQ(x, RulerX(facts_.content.left)) << "the body's start";
  ASSERT_EQ(ruler_->HitTestArea({x - 4, 9}), CVantRulerGauge::kAreaHorizontal) << "edges have no area code";
  const std::int32_t to = x + 40;
  Drag({x - 4, 9}, {to, 9});
  // The drop lands where the pointer let go, not snapped.
  const std::int32_t expected = PageX(to);
  EXPECT_DOUBLE_EQ(PageSetupValue(u"__LeftMargin"), expected / 100.0);
  ASSERT_TRUE(doc_->GetCaretFacts(facts_));
  EXPECT_EQ(facts_.content.left, expected) << "laid out again";
  ASSERT_TRUE(ruler_->GetMarker(kMarkerStartEdge, 0, edge));
  EXPECT_EQ(ruler_->GetMarkerPoint(edge).x, RulerX(expected)) << "the edge follows";
  CUndoManager& log = *control_->GetUndoManager();
  ASSERT_EQ(log.Undo(), 1);
  EXPECT_DOUBLE_EQ(PageSetupValue(u"__LeftMargin"), before);
}

TEST_F(RulerTest, AnEdgeStopsWhereThePrintManagerLimitsItsMargin) {
  // At half size the whole page is on the ruler.
  ZoomTo(50);
  const double right = PageSetupValue(u"__RightMargin");
  RulerMarker edge;
  ASSERT_TRUE(ruler_->GetMarker(kMarkerStartEdge, 0, edge));
  const std::int32_t x = ruler_->GetMarkerPoint(edge).x;
  // Far past the right edge: the left margin leaves the text its 5 mm.
  Drag({x - 4, 9}, {ruler_->UsableClient().right - 10, 9});
  const double width = PageSetupValue(u"__PaperWidth");
  EXPECT_DOUBLE_EQ(PageSetupValue(u"__LeftMargin"), width - right - 5.0);
}

TEST_F(RulerTest, TheEndEdgeOfTheFirstOfThreeColumnsSetsTheirGap) {
  // Three columns from the caret's line, as the column command makes them.
  ColumnsCommandRecord columns;
  columns.type = 3;
  ASSERT_EQ(control_->GetEditPublic()->ExecuteCommand(edit_command::kInsertColumns, &columns), 1);
  ASSERT_EQ(columns.result, 0);
  Press(platform::VK_DOWN);
  Pump();
  ruler_->Refresh();
  platform::UpdateWindow(ruler_->Window());
  ASSERT_TRUE(doc_->GetCaretFacts(facts_));
  ASSERT_TRUE(facts_.hasBody);
  const std::int32_t e = facts_.body.right - facts_.body.left;
  ASSERT_LT(facts_.content.right - facts_.content.left, e / 2) << "a column of three";
  RulerMarker edge;
  ASSERT_TRUE(ruler_->GetMarker(kMarkerEndEdge, 0, edge));
  const std::int32_t x = ruler_->GetMarkerPoint(edge).x;
  const std::int32_t to = x - 30;
  Drag({x + 4, 9}, {to, 9});
  // The first column as wide as the drop: the gap is (e - 3 w) / 2.
  const std::int32_t w = PageX(to) - facts_.body.left;
  EXPECT_DOUBLE_EQ(PageSetupValue(u"__BlockColumnGap"), ((e - 3 * w) / 2) / 100.0);
  ASSERT_TRUE(doc_->GetCaretFacts(facts_));
  EXPECT_EQ(facts_.content.right - facts_.content.left, w) << "the columns were laid out again";
}

TEST_F(RulerTest, TheSheetScrollsOnTheRulersTimerAndTheRulerFollowsWithTheDrag) {
  const std::int32_t x = RulerX(facts_.content.left);
  Mouse(platform::WM_MOUSEMOVE, {x, 18});
  Mouse(platform::WM_LBUTTONDOWN, {x, 18}, platform::MK_LBUTTON);
  ASSERT_EQ(ruler_->DragKind(), kMarkerHeadIndent);
  const std::int32_t out = ruler_->UsableClient().right - 5 + 3;
  Mouse(platform::WM_MOUSEMOVE, {out, 18}, platform::MK_LBUTTON);
  ASSERT_EQ(sheet_->DragScrollTimer(), 5u) << "the ruler's timer runs on the sheet";
  EXPECT_EQ(sheet_->DragScrollInterval(), 200u);
  const WindowPoint before = sheet_->GetScrollPosition();
  RulerMarker head;
  ASSERT_TRUE(ruler_->GetMarker(kMarkerHeadIndent, 0, head));
  const std::int32_t markerBefore = ruler_->GetMarkerPoint(head).x;
  platform::PostMessage(sheet_->Window(), platform::WM_TIMER, 5, 0);
  Pump();
  const WindowPoint after = sheet_->GetScrollPosition();
  ASSERT_GT(after.x, before.x) << "one step to the right";
  EXPECT_EQ(ruler_->GetScrollPosition().x, after.x) << "the ruler scrolled with it";
  ASSERT_TRUE(ruler_->GetMarker(kMarkerHeadIndent, 0, head));
  EXPECT_EQ(ruler_->GetMarkerPoint(head).x, markerBefore - (after.x - before.x)) << "the scale moved under the drag";
  EXPECT_EQ(ruler_->DragKind(), kMarkerHeadIndent) << "the drag goes on";
  ASSERT_TRUE(ruler_->Tracker());
  EXPECT_TRUE(ruler_->Tracker()->IsShown()) << "the line is back over the sheet";
  // Back inside: the timer stops; the drop lands where the pointer is on the scrolled page.
  const std::int32_t inside = ruler_->UsableClient().right - 40;
  Mouse(platform::WM_MOUSEMOVE, {inside, 18}, platform::MK_LBUTTON);
  EXPECT_EQ(sheet_->DragScrollTimer(), 0u);
  Mouse(platform::WM_LBUTTONUP, {inside, 18});
  ASSERT_TRUE(doc_->GetCaretFacts(facts_));
  RulerLineFacts line;
  ASSERT_TRUE(doc_->GetLineFacts(line));
  const std::int32_t at = PageX(inside) - facts_.content.left;
  EXPECT_EQ(Indents().values[0], at / 200 * 200 - line.head) << "snapped to the 2 mm step";
}

TEST_F(RulerTest, TheTabAndIndentGridsTickTheirStopsAndTheDefaultsAfterThem) {
  RulerTabs tabs;
  tabs.unit = 1;
  tabs.count = 2;
  tabs.positions[0] = 1500;
  tabs.positions[1] = 2600;
  ASSERT_TRUE(doc_->ApplyTabs(tabs));
  // The document's indent grid: one position and a 10 mm width.
  CStyleTable* styles = control_->GetStyleTable();
  ASSERT_NE(styles, nullptr);
  auto page = std::make_unique<DocumentPageStyleRecord>();
  ASSERT_EQ(styles->GetDocumentPageStyle(*page), 1);
  page->DocTabKind = 1;
  page->DocTabCount = 1;
  page->DocTabPositions[0] = 700;
  page->DocTabPairKind = 1;
  page->DocTabPairValue = 1000;
  ASSERT_EQ(styles->SetDocumentPageStyle(*page), 1);
  ruler_->Refresh();
  platform::UpdateWindow(ruler_->Window());
  const RulerGrid& grid = ruler_->TabGrid();
  ASSERT_EQ(grid.count, 2);
  ASSERT_GT(grid.interval, 0);
  platform::WindowRect client;
  ASSERT_TRUE(platform::GetClientRect(ruler_->Window(), client));
  const std::uint32_t face = 0xC0C0C0;
  const std::int32_t left = facts_.content.left;
  // Tab grid: rows 2 and 3 under the top edge, grey.
  for (std::int32_t stop : {1500, 2600}) {
    EXPECT_EQ(Pixel({RulerX(left + stop), 2}), 0x808080u) << stop;
    EXPECT_EQ(Pixel({RulerX(left + stop), 3}), 0x808080u) << stop;
    EXPECT_EQ(Pixel({RulerX(left + stop) + 1, 2}), face) << "one pixel wide" << stop;
  }
  const std::int32_t w = grid.interval;
  const std::int32_t firstDefault = w * (2600 / w + 1);
  EXPECT_EQ(Pixel({RulerX(left + firstDefault), 2}), 0x808080u) << "the first default stop after the last";
  EXPECT_EQ(Pixel({RulerX(left + firstDefault + w), 2}), 0x808080u);
  EXPECT_EQ(Pixel({RulerX(left + firstDefault) + 3, 2}), face) << "nothing between";
  // Indent grid: rows 3 and 4 above the bottom edge, in the highlight colour.
  const std::uint32_t highlight = platform::GetSysColor(13);
  EXPECT_EQ(Pixel({RulerX(left + 700), client.bottom - 3}), highlight);
  EXPECT_EQ(Pixel({RulerX(left + 700), client.bottom - 4}), highlight);
  EXPECT_EQ(Pixel({RulerX(left + 2000), client.bottom - 3}), highlight) << "a default indent stop every 10 mm";
  EXPECT_NE(Pixel({RulerX(left + 1500), client.bottom - 3}), highlight);
  // The other ruler shows neither.
  auto* vertical = dynamic_cast<CVantRulerGauge*>(pane_->GetRuler(1));
  ASSERT_NE(vertical, nullptr);
  vertical->Refresh();
  EXPECT_EQ(vertical->TabGrid().count, 0);
}

TEST_F(RulerTest, ACaretLineInARuledRowShowsItsCellBordersAndNoIndents) {
  CTextFlow* flow = control_->GetPartFlow(0);
  ASSERT_NE(flow, nullptr);
  const std::int32_t lineIndex = control_->GetEditCaret()->GetLocation().line;
  CLayoutLine* line = flow->GetLine(lineIndex);
  ASSERT_NE(line, nullptr);
  // Two cells over half-width columns 0-4 and 4-10, as the composer lays a ruled row out.
  LineKeisenCell first, second;
  first.firstColumn = 0;
  first.lastColumn = 4;
  second.firstColumn = 4;
  second.lastColumn = 10;
  line->keisenCells = {first, second};
  ruler_->Refresh();
  platform::UpdateWindow(ruler_->Window());
  EXPECT_EQ(ruler_->GetMarkerCount(kMarkerHeadIndent), 0) << "no indents in a ruled row";
  EXPECT_EQ(ruler_->GetMarkerCount(kMarkerTab), 0) << "nor stops";
  ASSERT_EQ(ruler_->GetMarkerCount(kMarkerBorder), 3);
  const std::uint32_t ink = Settings().GetCharColor(2);
  const std::int32_t columns[] = {0, 4, 10};
  for (std::int32_t i = 0; i < 3; ++i) {
    RulerMarker border;
    ASSERT_TRUE(ruler_->GetMarker(kMarkerBorder, i, border));
    EXPECT_EQ(border.position, 2 * columns[i] + 1) << "half-column index plus one";
    const std::int32_t x = RulerX(facts_.content.left + flow->ColumnToPosition(lineIndex, columns[i]));
    EXPECT_EQ(ruler_->GetMarkerPoint(border).x, x) << i;
    EXPECT_EQ(Pixel({x, 6}), ink) << "the border's stem " << i;
    EXPECT_EQ(Pixel({x - 2, 12}), ink) << "its foot " << i;
    EXPECT_EQ(ruler_->HitTestArea({x, 6}), CVantRulerGauge::kAreaBorder) << i;
  }
  // The ruler across the lines shows the rows' horizontal lines: this row has none stored.
  auto* vertical = dynamic_cast<CVantRulerGauge*>(pane_->GetRuler(1));
  ASSERT_NE(vertical, nullptr);
  vertical->Refresh();
  EXPECT_EQ(vertical->GetMarkerCount(kMarkerBorder), 0);
}

// A box drawn as a script draws it, then a side of it dragged on the ruler
// along the caret's line.
TEST_F(RulerTest, DraggingACellBorderMovesTheTablesVerticalLineInOneUndoStep) {
  testing::TypeAtEnd(*control_, u"\nたちつてとなにぬ");
  CEditCaret& caret = *control_->GetEditCaret();
  // Columns 1 to 3 of lines 0 to 2: sides at 3 and 7.
  ASSERT_NO_FATAL_FAILURE(DrawBoxByScript());
  const auto sides = [&](std::int32_t line) {
    CEditText text(control_->GetEditPublic());
    std::vector<std::int32_t> out;
    if (!text.Lines().IsKeisenLine(line)) return out;
    CEditTextKeisenCells cells(text);
    CKeisenGrid row;
    EXPECT_EQ(row.LoadLine(cells, line), 1);
    EXPECT_EQ(row.ReadRow(), 1);
    for (std::int32_t x = 0; x < row.Count(); ++x) {
      if (row.HasVertical(x, 3)) out.push_back(x);
    }
    return out;
  };
  ASSERT_EQ(sides(1), (std::vector<std::int32_t>{3, 7}));
  ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
  const std::u16string before = testing::MainTextOf(*control_);

  // The caret in the middle row: its two sides are the ruler's borders.
  ASSERT_EQ(caret.SetLocation(2, 1, CEditCaret::kPlaceByMove), 1);
  ruler_->Refresh();
  platform::UpdateWindow(ruler_->Window());
  // The ruler numbers a border by the layout column of the cell after it:
  // the box's right side (x 7) opens the cell at half-width column 8.
  const auto borderAt = [&](std::int32_t position, RulerMarker& out) {
    for (std::int32_t i = 0; i < ruler_->GetMarkerCount(kMarkerBorder); ++i) {
      if (ruler_->GetMarker(kMarkerBorder, i, out) && out.position == position) return true;
    }
    return false;
  };
  RulerMarker right;
  std::vector<std::int32_t> shown;
  for (std::int32_t i = 0; i < ruler_->GetMarkerCount(kMarkerBorder); ++i) {
    if (ruler_->GetMarker(kMarkerBorder, i, right)) shown.push_back(right.position);
  }
  ASSERT_TRUE(borderAt(17, right)) << ::testing::PrintToString(shown);
  EXPECT_FALSE(ruler_->IsMarkerLocked(kMarkerBorder));
  const WindowPoint from = ruler_->GetMarkerPoint(right);
  RulerMarker target = right;
  target.position += 8;  // two full-width columns on: four half-width ones
  const WindowPoint to = ruler_->GetMarkerPoint(target);
  ASSERT_GT(to.x, from.x);
  Mouse(platform::WM_MOUSEMOVE, {from.x, 6});
  Mouse(platform::WM_LBUTTONDOWN, {from.x, 6}, platform::MK_LBUTTON);
  ASSERT_EQ(ruler_->DragKind(), kMarkerBorder);
  Mouse(platform::WM_MOUSEMOVE, {to.x + 1, 6}, platform::MK_LBUTTON);
  Mouse(platform::WM_LBUTTONUP, {to.x + 1, 6});
  EXPECT_EQ(ruler_->DragKind(), 0);
  // The whole side moves, in every line of the box.
  for (std::int32_t line = 0; line < 3; ++line) {
    const std::vector<std::int32_t> now = sides(line);
    ASSERT_FALSE(now.empty()) << line;
    EXPECT_EQ(now.front(), 3) << line;
    EXPECT_EQ(now.back(), 11) << line;
  }
  EXPECT_TRUE(borderAt(target.position, right)) << "the marker follows the row";
  EXPECT_FALSE(borderAt(17, right));
  ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
  ASSERT_EQ(control_->GetUndoManager()->Undo(), 1);
  EXPECT_EQ(testing::MainTextOf(*control_), before);
  EXPECT_EQ(sides(1), (std::vector<std::int32_t>{3, 7}));

  // A drop back where it started changes nothing.
  ASSERT_EQ(caret.SetLocation(2, 1, CEditCaret::kPlaceByMove), 1);
  ruler_->Refresh();
  ASSERT_TRUE(borderAt(17, right));
  const WindowPoint again = ruler_->GetMarkerPoint(right);
  Mouse(platform::WM_MOUSEMOVE, {again.x, 6});
  Mouse(platform::WM_LBUTTONDOWN, {again.x, 6}, platform::MK_LBUTTON);
  Mouse(platform::WM_LBUTTONUP, {again.x, 6});
  EXPECT_EQ(testing::MainTextOf(*control_), before);
  EXPECT_EQ(sides(1), (std::vector<std::int32_t>{3, 7}));
}

// A box drawn as a script draws it; its bottom side dragged down two lines
// on the ruler across the lines makes the rows above it taller.
TEST_F(RulerTest, DraggingARowBorderOnTheVerticalRulerPutsRowsInInOneUndoStep) {
  testing::TypeAtEnd(*control_, u"\nたちつてとなにぬ\nあ\nい\nう");
  // Columns 1 to 3 of lines 0 to 2: horizontal sides on the centres of lines 0 and 2.
  ASSERT_NO_FATAL_FAILURE(DrawBoxByScript());
  // The verticals and whether the line carries a horizontal line on its centre.
  const auto row = [&](std::int32_t line) {
    CEditText text(control_->GetEditPublic());
    std::pair<std::vector<std::int32_t>, bool> out{{}, false};
    if (!text.Lines().IsKeisenLine(line)) return out;
    CEditTextKeisenCells cells(text);
    CKeisenGrid grid;
    EXPECT_EQ(grid.LoadLine(cells, line), 1);
    EXPECT_EQ(grid.ReadRow(), 1);
    for (std::int32_t x = 0; x < grid.Count(); ++x) {
      if (grid.HasVertical(x, 3)) out.first.push_back(x);
      if (grid.HasHorizontal(x, 1)) out.second = true;
    }
    return out;
  };
  const std::vector<std::int32_t> sides{3, 7};
  ASSERT_EQ(row(2), std::make_pair(sides, true));
  ASSERT_EQ(row(3).first, std::vector<std::int32_t>{});
  ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
  const std::u16string before = testing::MainTextOf(*control_);
  const std::int32_t lastLine = control_->GetPartFlow(0)->GetLastLineIndex();

  CVantRulerGauge* vertical = AcrossRulerInTheMiddleRow();
  ASSERT_NE(vertical, nullptr);
  platform::UpdateWindow(vertical->Window());
  // One marker per horizontal side, on its line's centre.
  ASSERT_EQ(vertical->GetMarkerCount(kMarkerBorder), 2);
  RulerMarker top, bottom;
  ASSERT_TRUE(vertical->GetMarker(kMarkerBorder, 0, top));
  ASSERT_TRUE(vertical->GetMarker(kMarkerBorder, 1, bottom));
  EXPECT_EQ(std::make_pair(top.position, top.extra), std::make_pair(0, 0));
  EXPECT_EQ(std::make_pair(bottom.position, bottom.extra), std::make_pair(2, 0));
  const WindowPoint from = vertical->GetMarkerPoint(bottom);
  RulerMarker target = bottom;
  target.position = 4;
  const WindowPoint to = vertical->GetMarkerPoint(target);
  ASSERT_GT(to.y, from.y);
  EXPECT_GT(from.y, vertical->GetMarkerPoint(top).y);
  EXPECT_EQ(vertical->HitTestArea({6, from.y}), CVantRulerGauge::kAreaBorder);
  EXPECT_FALSE(vertical->IsMarkerLocked(kMarkerBorder));

  const auto mouse = [&](std::uint32_t message, WindowPoint p, platform::WPARAM keys = 0) {
    platform::WindowPoint screen = p;
    platform::ClientToScreen(vertical->Window(), screen);
    platform::SetCursorPos(screen);
    platform::PostMessage(vertical->Window(), message, keys, platform::MAKELPARAM(p.x, p.y));
    Pump();
  };
  mouse(platform::WM_MOUSEMOVE, {6, from.y});
  mouse(platform::WM_LBUTTONDOWN, {6, from.y}, platform::MK_LBUTTON);
  ASSERT_EQ(vertical->DragKind(), kMarkerBorder);
  mouse(platform::WM_MOUSEMOVE, {6, to.y + 1}, platform::MK_LBUTTON);
  ASSERT_NE(pane_->DragTip(), nullptr);
  EXPECT_EQ(pane_->DragTip()->Text(), u"2行") << "two lines down";
  EXPECT_EQ(pane_->Indicator(22), 4 + 1) << "the line item follows the border";
  mouse(platform::WM_LBUTTONUP, {6, to.y + 1});
  EXPECT_EQ(vertical->DragKind(), 0);
  EXPECT_EQ(pane_->DragTip(), nullptr);
  // Two lines went in under the bottom side, carrying the verticals on; the side stays.
  EXPECT_EQ(row(2), std::make_pair(sides, true));
  EXPECT_EQ(row(3), std::make_pair(sides, false));
  EXPECT_EQ(row(4), std::make_pair(sides, false));
  EXPECT_EQ(row(5).first, std::vector<std::int32_t>{}) << "the plain line after the table moved down";
  EXPECT_EQ(control_->GetPartFlow(0)->GetLastLineIndex(), lastLine + 2);
  ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
  ASSERT_EQ(control_->GetUndoManager()->Undo(), 1);
  EXPECT_EQ(testing::MainTextOf(*control_), before);
  EXPECT_EQ(row(3).first, std::vector<std::int32_t>{});
}

// The left side of two boxes dragged three columns on: the borders after it
// go along, the tip and the column item say where it is, the host is guided.
TEST_F(RulerTest, ABorderCarriesTheBordersAfterItAndTheTipCountsTheColumns) {
  ASSERT_NO_FATAL_FAILURE(TwoBoxesWithTheCaretInTheFirst());
  const std::u16string before = testing::MainTextOf(*control_);
  RulerMarker left, middle, right;
  ASSERT_TRUE(BorderAt(9, left));
  ASSERT_TRUE(BorderAt(17, middle));
  ASSERT_TRUE(BorderAt(25, right));
  RulerMarker target = left, carried = right;
  target.position += 6;  // three columns on, the same half
  carried.position += 6;
  const WindowPoint from = ruler_->GetMarkerPoint(left);
  const WindowPoint to = ruler_->GetMarkerPoint(target);
  const std::int32_t carriedX = ruler_->GetMarkerPoint(carried).x;
  const std::uint32_t plain = Pixel({carriedX, 6});
  Guidance();
  Mouse(platform::WM_MOUSEMOVE, {from.x, 6});
  Mouse(platform::WM_LBUTTONDOWN, {from.x, 6}, platform::MK_LBUTTON);
  ASSERT_EQ(ruler_->DragKind(), kMarkerBorder);
  EXPECT_EQ(ruler_->BorderDragStart(), 9 / 2 + 1) << "the column it stood on";
  EXPECT_EQ(Guidance(), (std::vector<std::string>{"23:31"})) << "the border drag's guidance";
  EXPECT_EQ(pane_->DragTip(), nullptr) << "no tip before it moves";
  Mouse(platform::WM_MOUSEMOVE, {to.x + 1, 6}, platform::MK_LBUTTON);
  ASSERT_NE(pane_->DragTip(), nullptr);
  EXPECT_EQ(pane_->DragTip()->Text(), u"3列");
  EXPECT_EQ(platform::GetWindowText(pane_->DragTip()->Window()), u"3列") << "the tip window shows it";
  EXPECT_EQ(pane_->Indicator(24), target.position / 2 + 1) << "the column item follows the border";
  EXPECT_NE(Pixel({carriedX, 6}), plain) << "the last border is drawn carried along";
  // Half a column further on snaps back to the same column: still three.
  Mouse(platform::WM_MOUSEMOVE, {to.x + 3, 6}, platform::MK_LBUTTON);
  EXPECT_EQ(pane_->DragTip()->Text(), u"3列");
  // One more: the box's cells are two of the line's columns wide, so the drop lands on a whole cell.
  target.position += 2;
  const WindowPoint drop = ruler_->GetMarkerPoint(target);
  Mouse(platform::WM_MOUSEMOVE, {drop.x + 1, 6}, platform::MK_LBUTTON);
  EXPECT_EQ(pane_->DragTip()->Text(), u"4列");
  Mouse(platform::WM_LBUTTONUP, {drop.x + 1, 6});
  EXPECT_EQ(ruler_->DragKind(), 0);
  EXPECT_EQ(pane_->DragTip(), nullptr) << "the tip goes with the drop";
  EXPECT_EQ(Guidance(), (std::vector<std::string>{"22:1", "22:0", "23:0"}));
  EXPECT_EQ(pane_->Indicator(24), control_->GetEditCaret()->GetLocation().column + 1) << "the caret's column again";
  for (std::int32_t line = 0; line < 3; ++line) {
    EXPECT_EQ(Sides(line), (std::vector<std::int32_t>{7, 11, 15})) << line;
  }
  ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
  ASSERT_EQ(control_->GetUndoManager()->Undo(), 1);
  EXPECT_EQ(testing::MainTextOf(*control_), before);
  EXPECT_EQ(Sides(1), (std::vector<std::int32_t>{3, 7, 11})) << "one undo step";
}

// Shift held at the press drags the border alone; letting it go and pressing
// it again during the drag switches at once.
TEST_F(RulerTest, ShiftMovesOneBorderAloneAndSwitchesDuringTheDrag) {
  ASSERT_NO_FATAL_FAILURE(TwoBoxesWithTheCaretInTheFirst());
  RulerMarker middle, right;
  ASSERT_TRUE(BorderAt(17, middle));
  ASSERT_TRUE(BorderAt(25, right));
  RulerMarker target = middle, carried = right;
  target.position += 4;  // a cell of the box on
  carried.position += 4;
  const WindowPoint from = ruler_->GetMarkerPoint(middle);
  const WindowPoint to = ruler_->GetMarkerPoint(target);
  const std::int32_t carriedX = ruler_->GetMarkerPoint(carried).x;
  const std::uint32_t plain = Pixel({carriedX, 6});
  const auto shiftKey = [&](bool down) {
    platform::SetKeyStateForTests(platform::VK_SHIFT, down);
    platform::SendMessage(hwnd_, down ? platform::WM_KEYDOWN : platform::WM_KEYUP, platform::VK_SHIFT, down ? 1 : 0);
    Pump();
  };
  Mouse(platform::WM_MOUSEMOVE, {from.x, 6}, platform::MK_SHIFT);
  Mouse(platform::WM_LBUTTONDOWN, {from.x, 6}, platform::MK_LBUTTON | platform::MK_SHIFT);
  platform::SetKeyStateForTests(platform::VK_SHIFT, true);
  ASSERT_EQ(ruler_->DragKind(), kMarkerBorder);
  Mouse(platform::WM_MOUSEMOVE, {to.x + 1, 6}, platform::MK_LBUTTON | platform::MK_SHIFT);
  EXPECT_EQ(pane_->DragTip()->Text(), u"2列");
  EXPECT_EQ(Pixel({carriedX, 6}), plain) << "with Shift the border after it stays";
  shiftKey(false);
  EXPECT_NE(Pixel({carriedX, 6}), plain) << "Shift let go: it is carried";
  shiftKey(true);
  EXPECT_EQ(Pixel({carriedX, 6}), plain) << "Shift again: alone";
  EXPECT_EQ(ruler_->DragKind(), kMarkerBorder) << "the drag goes on";
  Mouse(platform::WM_LBUTTONUP, {to.x + 1, 6}, platform::MK_SHIFT);
  platform::SetKeyStateForTests(platform::VK_SHIFT, false);
  // The middle side alone moved a column on; the boxes' outer sides stayed.
  for (std::int32_t line = 0; line < 3; ++line) {
    EXPECT_EQ(Sides(line), (std::vector<std::int32_t>{3, 9, 11})) << line;
  }
}

// A border drag that ends without a move of the document: dropped on its
// start column, a right click, the control's cancel. Nothing changes, the tip
// goes, and only a drag that was left tells the host the guidance is over.
TEST_F(RulerTest, ABorderDragEndedWithoutAMoveChangesNothing) {
  ASSERT_NO_FATAL_FAILURE(TwoBoxesWithTheCaretInTheFirst());
  const std::u16string before = testing::MainTextOf(*control_);
  RulerMarker middle;
  ASSERT_TRUE(BorderAt(17, middle));
  const WindowPoint from = ruler_->GetMarkerPoint(middle);
  RulerMarker away = middle;
  away.position += 4;
  const WindowPoint far = ruler_->GetMarkerPoint(away);
  enum class End { kBackAndDrop, kRightClick, kCancel };
  const struct Case {
    End end;
    std::vector<std::string> guidance;
  } cases[] = {
      {End::kBackAndDrop, {}},
      {End::kRightClick, {"23:0"}},
      {End::kCancel, {"23:0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.end));
    Mouse(platform::WM_MOUSEMOVE, {from.x, 6});
    Mouse(platform::WM_LBUTTONDOWN, {from.x, 6}, platform::MK_LBUTTON);
    ASSERT_EQ(ruler_->DragKind(), kMarkerBorder);
    Mouse(platform::WM_MOUSEMOVE, {far.x + 1, 6}, platform::MK_LBUTTON);
    ASSERT_NE(pane_->DragTip(), nullptr);
    EXPECT_EQ(pane_->DragTip()->Text(), u"2列");
    Guidance();
    switch (c.end) {
      case End::kBackAndDrop:
        Mouse(platform::WM_MOUSEMOVE, {from.x + 1, 6}, platform::MK_LBUTTON);
        EXPECT_EQ(pane_->DragTip(), nullptr) << "no distance, no tip";
        Mouse(platform::WM_LBUTTONUP, {from.x + 1, 6});
        break;
      case End::kRightClick:
        Mouse(platform::WM_RBUTTONDOWN, {far.x + 1, 6}, platform::MK_LBUTTON);
        Mouse(platform::WM_LBUTTONUP, {far.x + 1, 6});
        break;
      case End::kCancel:
        EXPECT_TRUE(control_->GetTileManager()->CancelRulerDrags());
        Mouse(platform::WM_LBUTTONUP, {far.x + 1, 6});
        break;
    }
    EXPECT_EQ(ruler_->DragKind(), 0);
    EXPECT_EQ(pane_->DragTip(), nullptr);
    EXPECT_EQ(Guidance(), c.guidance);
    EXPECT_EQ(pane_->Indicator(24), control_->GetEditCaret()->GetLocation().column + 1);
    EXPECT_EQ(testing::MainTextOf(*control_), before);
    EXPECT_EQ(Sides(1), (std::vector<std::int32_t>{3, 7, 11}));
  }
}

// The drag timer's pace on a scripted clock: the sheet takes its first step
// when the interval for the pointer's distance has passed, not before.
TEST_F(RulerTest, AutoScrollStepsComeAtTheIntervalOfThePointersDistance) {
  // From the time the control has seen so far, so no press reads as a second click.
  platform::UseManualClockForTests(platform::ClockMilliseconds() + 1000);
  const std::int32_t edge = ruler_->UsableClient().right - 5;
  const struct Case {
    std::int32_t out;
    std::uint64_t interval;
  } cases[] = {{7, 200}, {8, 100}, {15, 100}, {16, 50}};
  const WindowPoint home = sheet_->GetScrollPosition();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.out);
    // Back where the page's start shows, the ruler with the sheet.
    sheet_->SetScrollPosition(home.x, home.y, nullptr);
    ruler_->SetScrollPosition(home.x, home.y, sheet_);
    Pump();
    ruler_->Refresh();
    RulerMarker head;
    ASSERT_TRUE(ruler_->GetMarker(kMarkerHeadIndent, 0, head));
    const std::int32_t x = ruler_->GetMarkerPoint(head).x;
    Mouse(platform::WM_MOUSEMOVE, {x, 18});
    Mouse(platform::WM_LBUTTONDOWN, {x, 18}, platform::MK_LBUTTON);
    ASSERT_EQ(ruler_->DragKind(), kMarkerHeadIndent);
    Mouse(platform::WM_MOUSEMOVE, {edge + c.out, 18}, platform::MK_LBUTTON);
    const std::int32_t start = sheet_->GetScrollPosition().x;
    platform::AdvanceClockForTests(c.interval - 1);
    Pump();
    EXPECT_EQ(sheet_->GetScrollPosition().x, start) << "not yet";
    platform::AdvanceClockForTests(1);
    Pump();
    const std::int32_t first = sheet_->GetScrollPosition().x;
    EXPECT_GT(first, start) << "one step at the interval";
    platform::AdvanceClockForTests(c.interval);
    Pump();
    EXPECT_GT(sheet_->GetScrollPosition().x, first) << "and the next one interval later";
    Mouse(platform::WM_RBUTTONDOWN, {edge + c.out, 18}, platform::MK_LBUTTON);
    Mouse(platform::WM_LBUTTONUP, {edge + c.out, 18});
    ASSERT_EQ(ruler_->DragKind(), 0);
  }
}

TEST_F(RulerTest, TheDraftRulersMeasureTheCaretsAreaFromTheSheetsOrigin) {
  control_->GetTileManager()->ChangeEveryPane([](ViewSettings& s) {
    s.SetScreenType(kScreenDraft);
    s.draft.rulerUnit = 0;  // millimetres, as the image ruler above
  });
  Pump();
  pane_ = control_->GetTileManager()->ActivePane();
  ASSERT_NE(pane_, nullptr);
  auto* horizontal = dynamic_cast<CVantRulerGauge*>(pane_->GetRuler(0));
  auto* vertical = dynamic_cast<CVantRulerGauge*>(pane_->GetRuler(1));
  CTileSheet* draft = pane_->GetSheet();
  ASSERT_TRUE(horizontal && vertical && draft);
  ASSERT_FALSE(horizontal->IsPageImageRuler());
  horizontal->Refresh();
  vertical->Refresh();
  platform::UpdateWindow(horizontal->Window());
  platform::UpdateWindow(vertical->Window());
  const auto pixel = [](CVantRulerGauge* ruler, WindowPoint p) {
    std::uint32_t v = 0;
    EXPECT_TRUE(platform::GetWindowPixel(ruler->Window(), p, v));
    return v;
  };
  // The draft's x under the horizontal ruler: its lines start at the sheet's origin.
  const auto rulerX = [&](std::int32_t x) {
    WindowPoint p = draft->PageToClient({}, x, 0);
    platform::ClientToScreen(draft->Window(), p);
    platform::ScreenToClient(horizontal->Window(), p);
    return p.x;
  };
  platform::WindowRect client;
  ASSERT_TRUE(platform::GetClientRect(horizontal->Window(), client));
  const std::uint32_t back = Settings().GetBackColor(2);
  const std::uint32_t ink = Settings().GetCharColor(2);
  const std::int32_t tickRow = client.bottom - 7;
  EXPECT_EQ(horizontal->AreaSpanStart(), rulerX(0));
  EXPECT_EQ(pixel(horizontal, {rulerX(200), tickRow}), 0x808080u) << "a minor tick 2 mm from the area's start";
  EXPECT_EQ(pixel(horizontal, {rulerX(1000), tickRow}), ink) << "a middle tick at 10 mm";
  // Between two millimetre ticks, whatever the draft's zoom makes of the tick spacing.
  EXPECT_EQ(pixel(horizontal, {rulerX(250), tickRow}), back) << "the band in the screen's back colour";
  EXPECT_EQ(horizontal->GetMarkerCount(kMarkerStartEdge), 0) << "no area edges on the draft";
  ASSERT_EQ(horizontal->GetMarkerCount(kMarkerEndIndent), 1);
  RulerMarker end;
  ASSERT_TRUE(horizontal->GetMarker(kMarkerEndIndent, 0, end));
  RulerLineFacts line;
  ASSERT_TRUE(doc_->GetLineFacts(line));
  // (counted in columns when the paragraph keeps its indents so)
  const std::int32_t lineEnd =
      end.unitKind == kMarkerColumns ? doc_->ColumnToPosition(doc_->PositionToColumn(line.end)) : line.end;
  EXPECT_EQ(horizontal->GetMarkerPoint(end).x, rulerX(lineEnd)) << "the line's end in the draft";
  // The vertical draft ruler: a face strip of 21 pixels with its lines, then the back colour.
  ASSERT_TRUE(platform::GetClientRect(vertical->Window(), client));
  const struct {
    std::int32_t x;
    std::uint32_t colour;
  } columns[] = {{0, 0x808080}, {1, 0xFFFFFF}, {10, 0xC0C0C0}, {19, 0x000000}, {20, 0x808080}, {25, back}};
  for (const auto& c : columns) EXPECT_EQ(pixel(vertical, {c.x, client.bottom / 2}), c.colour) << c.x;
  EXPECT_EQ(vertical->HitTestArea({25, 30}), CVantRulerGauge::kAreaVerticalDraft);
}

TEST_F(RulerTest, AtHalfSizeLabelsComeEvery50MillimetresAndThreeDigitsSitRightOfTheTick) {
  ZoomTo(50);
  // A millimetre is under 2 pixels: 5 mm steps, labels every 50.
  EXPECT_EQ(ruler_->Scale().MinorStep(), 5);
  EXPECT_EQ(ruler_->Scale().LabelStep(), 50);
  const std::int32_t zero = facts_.content.left;
  const std::uint32_t ink = Settings().GetCharColor(2);
  const std::uint32_t paper = Settings().GetPaperColor(2);
  const std::int32_t x = RulerX(zero + 10000);
  ASSERT_LT(x + 8, ruler_->UsableClient().right);
  EXPECT_EQ(Pixel({x + 3 + 1, 7}), ink) << "the units 0, 3 pixels right of the tick";
  EXPECT_EQ(Pixel({x + 3, 8}), ink);
  EXPECT_EQ(Pixel({x + 3, 7}), paper);
  EXPECT_EQ(Pixel({x - 2 + 1, 7}), ink) << "the tens 0, 5 to the left";
  EXPECT_EQ(Pixel({x - 7 + 2, 7}), ink) << "the hundreds 1";
  EXPECT_EQ(Pixel({x - 7 + 1, 7}), paper);
}

TEST_F(RulerTest, AHeadersStartEdgeMovesItAndItsPairedEntryFromThePageTop) {
  CStyleTable& styles = *control_->GetDocumentModel()->GetStyleTable();
  // A header in slot 1, 10 mm from the page's top.
  PageDecorationEntry& header = styles.DocumentPageStyle().Decorations[1];
  header.OnFlag = 1;
  header.PlacementCode = 0;
  header.Distance = 1000;
  ASSERT_EQ(control_->GetLayoutManager()->ResetLayout(0), 1);
  AreaRef area;
  ASSERT_TRUE(CaretViewOf(*control_)->FindTextArea(10, 0, area));
  ASSERT_EQ(control_->GetEditCaret()->JumpToLocation(area, 0), 1);
  auto* vertical = dynamic_cast<CVantRulerGauge*>(pane_->GetRuler(1));
  ASSERT_NE(vertical, nullptr);
  ruler_->Refresh();
  vertical->Refresh();
  platform::UpdateWindow(vertical->Window());
  ASSERT_TRUE(doc_->GetCaretFacts(facts_));
  ASSERT_EQ(facts_.area.kind, AreaRef::kPageDecoration);
  ASSERT_EQ(facts_.content.top, 1000);
  EXPECT_EQ(ruler_->GetMarkerCount(kMarkerEndEdge), 0) << "a header's slot moves no edge along the top";
  EXPECT_EQ(vertical->GetMarkerCount(kMarkerEndEdge), 0);
  ASSERT_EQ(vertical->GetMarkerCount(kMarkerStartEdge), 1);
  ASSERT_NO_FATAL_FAILURE(ShowMarginArea(vertical));
  ASSERT_FALSE(vertical->IsMarkerLocked(kMarkerStartEdge));
  RulerMarker edge;
  ASSERT_TRUE(vertical->GetMarker(kMarkerStartEdge, 0, edge));
  const std::int32_t y = vertical->GetMarkerPoint(edge).y;
  ASSERT_GT(y, 4);
  const auto pageY = [&](std::int32_t rulerY) { return PageY(*vertical, rulerY); };
  DragAlong(*vertical, y - 4, y + 20);
  const std::int32_t expected = pageY(y + 20);
  const DocumentPageStyleRecord& now = styles.DocumentPageStyle();
  EXPECT_EQ(now.Decorations[1].Distance, expected) << "moved by the drop's offset";
  EXPECT_EQ(now.Decorations[2].Distance, expected) << "the even pages' header with it";
  ASSERT_TRUE(doc_->GetCaretFacts(facts_));
  EXPECT_EQ(facts_.content.top, expected) << "laid out again";
}

TEST_F(RulerTest, AStopOfAnotherKindMovedAlongTheRulerBecomesKindZero) {
  RulerTabs tabs;
  tabs.unit = 1;
  tabs.count = 2;
  tabs.kinds[0] = 2;
  tabs.positions[0] = 2000;
  tabs.kinds[1] = 1;
  tabs.positions[1] = 5000;
  ASSERT_TRUE(doc_->ApplyTabs(tabs));
  ruler_->Refresh();
  platform::UpdateWindow(ruler_->Window());
  RulerMarker stop;
  ASSERT_TRUE(ruler_->GetMarker(kMarkerTab, 0, stop));
  const std::int32_t x = ruler_->GetMarkerPoint(stop).x;
  // To 31 mm: snapped to 30, between the two; the other stop keeps its kind.
  Drag({x + 1, 12}, {RulerX(facts_.content.left + 3100) + 1, 12});
  ASSERT_TRUE(doc_->GetTabs(tabs));
  ASSERT_EQ(tabs.count, 2);
  EXPECT_EQ(tabs.positions[0], 3000);
  EXPECT_EQ(tabs.kinds[0], 0) << "the moved stop takes the ruler's kind";
  EXPECT_EQ(tabs.positions[1], 5000);
  EXPECT_EQ(tabs.kinds[1], 1);
}

TEST_F(RulerTest, APageControlLineShowsIndentsByItsSubtype) {
  CTextFlow* flow = control_->GetPartFlow(0);
  ASSERT_NE(flow, nullptr);
  CLayoutLine* line = flow->GetLine(control_->GetEditCaret()->GetLocation().line);
  ASSERT_NE(line, nullptr);
  line->flags |= CLayoutLine::kPageControl;
  for (const auto& [subtype, shown] : {std::pair{16, 0}, std::pair{17, 1}, std::pair{0, 0}, std::pair{97, 0},
                                       std::pair{98, 1}}) {
    line->SetPageControlSubtype(static_cast<std::uint16_t>(subtype));
    ruler_->Refresh();
    EXPECT_EQ(ruler_->GetMarkerCount(kMarkerHeadIndent), shown) << subtype;
    EXPECT_EQ(ruler_->GetMarkerCount(kMarkerEndShift), shown) << subtype;
  }
}

TEST_F(RulerTest, InTheRangeEditModeARightClickFirstTellsTheRangeStatus) {
  ASSERT_EQ(control_->SetEditMode(4), 1);
  sink_.events.clear();
  Mouse(platform::WM_RBUTTONDOWN, {RulerX(facts_.content.left + 6000), 10});
  ASSERT_FALSE(sink_.events.empty());
  EXPECT_EQ(sink_.events[0].dispid, kEventRangeStatusChanged);
  EXPECT_EQ(sink_.events[0].args, (std::vector<std::string>{"i4:2", "i4:0"}));
  ASSERT_EQ(control_->SetEditMode(1), 1);
  sink_.events.clear();
  Mouse(platform::WM_RBUTTONDOWN, {RulerX(facts_.content.left + 6000), 10});
  ASSERT_EQ(sink_.events.size(), 1u);
  EXPECT_EQ(sink_.events[0].dispid, kEventShortcutMenuRequired) << "only the menu in the text mode";
}

// The sheet hands the ruler a border drag the user began on the table's line
// in the page: the ruler finds the border under the point and drags it on.
TEST_F(RulerTest, ABorderDragBegunInTheSheetGoesOnOnTheRuler) {
  ASSERT_NO_FATAL_FAILURE(TwoBoxesWithTheCaretInTheFirst());
  RulerMarker middle;
  ASSERT_TRUE(BorderAt(17, middle));
  const WindowPoint at = ruler_->GetMarkerPoint(middle);
  // The same x in the sheet, somewhere down the page.
  WindowPoint inSheet{at.x, 0};
  platform::ClientToScreen(ruler_->Window(), inSheet);
  platform::ScreenToClient(sheet_->Window(), inSheet);
  inSheet.y = 40;
  EXPECT_FALSE(ruler_->BeginBorderDragFromSheet(0, {inSheet.x - 30, 40})) << "no border there";
  EXPECT_EQ(ruler_->DragKind(), 0);
  Guidance();
  ASSERT_TRUE(ruler_->BeginBorderDragFromSheet(0, inSheet));
  EXPECT_EQ(ruler_->DragKind(), kMarkerBorder);
  EXPECT_EQ(Guidance(), (std::vector<std::string>{"23:31"}));
  EXPECT_EQ(platform::GetCapture(), ruler_->Window()) << "the ruler takes the mouse";
  RulerMarker target = middle;
  target.position += 4;
  const WindowPoint to = ruler_->GetMarkerPoint(target);
  Mouse(platform::WM_MOUSEMOVE, {to.x + 1, 6}, platform::MK_LBUTTON);
  Mouse(platform::WM_LBUTTONUP, {to.x + 1, 6});
  EXPECT_EQ(Sides(1), (std::vector<std::int32_t>{3, 9, 13})) << "carried as from the ruler";
}

// A press on a cell border in the sheet itself: the caret goes there, the
// ruler along the lines takes the drag, and the drop moves the table's side
// in one undo step; a press beside the border is a plain click.
TEST_F(RulerTest, PressingACellBorderInTheSheetDragsItOnTheRulerAndTheDropIsOneUndoStep) {
  ASSERT_NO_FATAL_FAILURE(TwoBoxesWithTheCaretInTheFirst());
  CEditCaret& caret = *control_->GetEditCaret();
  RulerMarker middle;
  ASSERT_TRUE(BorderAt(17, middle));
  // The middle row's y in the sheet, then the caret away from the table.
  const WindowPoint caretAt = control_->GetViewCaret()->ClientPosition();
  WindowPoint onBorder = ruler_->GetMarkerPoint(middle);
  platform::ClientToScreen(ruler_->Window(), onBorder);
  platform::ScreenToClient(sheet_->Window(), onBorder);
  onBorder.y = caretAt.y + 4;
  ASSERT_EQ(caret.SetLocation(0, 3, CEditCaret::kPlaceByMove), 1);
  ASSERT_EQ(ruler_->GetMarkerCount(kMarkerBorder), 0) << "no row under the caret";
  const std::u16string before = testing::MainTextOf(*control_);
  CEditMouse& mouse = *control_->GetEditPublic()->GetMouse();

  // Beside the border: the caret goes to the cell and nothing is dragged.
  SheetMouse(platform::WM_MOUSEMOVE, {onBorder.x - 30, onBorder.y});
  SheetMouse(platform::WM_LBUTTONDOWN, {onBorder.x - 30, onBorder.y}, platform::MK_LBUTTON);
  EXPECT_EQ(ruler_->DragKind(), 0);
  EXPECT_EQ(platform::GetCapture(), sheet_->Window());
  EXPECT_EQ(caret.GetLocation().line, 1);
  SheetMouse(platform::WM_LBUTTONUP, {onBorder.x - 30, onBorder.y});
  EXPECT_EQ(platform::GetCapture(), platform::HWND{});
  platform::AdvanceClockForTests(1000);  // the next press is no double click

  ASSERT_EQ(caret.SetLocation(0, 3, CEditCaret::kPlaceByMove), 1);
  Guidance();
  SheetMouse(platform::WM_MOUSEMOVE, onBorder);
  SheetMouse(platform::WM_LBUTTONDOWN, onBorder, platform::MK_LBUTTON);
  EXPECT_EQ(caret.GetLocation().line, 1) << "the caret goes to the pressed row";
  ASSERT_EQ(ruler_->DragKind(), kMarkerBorder);
  EXPECT_EQ(platform::GetCapture(), ruler_->Window()) << "the ruler takes the mouse";
  EXPECT_FALSE(mouse.IsButtonDown(1)) << "the sheet's press is over";
  EXPECT_EQ(mouse.Button(1).state, 0);
  EXPECT_EQ(Guidance(), (std::vector<std::string>{"23:31"}));
  // Two half-width columns on, as the system sends moves: to the capture.
  RulerMarker target = middle;
  target.position += 4;
  WindowPoint to = ruler_->GetMarkerPoint(target);
  platform::ClientToScreen(ruler_->Window(), to);
  platform::ScreenToClient(sheet_->Window(), to);
  to = {to.x + 1, onBorder.y};
  SheetMouse(platform::WM_MOUSEMOVE, {(onBorder.x + to.x) / 2, to.y}, platform::MK_LBUTTON);
  SheetMouse(platform::WM_MOUSEMOVE, to, platform::MK_LBUTTON);
  SheetMouse(platform::WM_LBUTTONUP, to);
  EXPECT_EQ(ruler_->DragKind(), 0);
  EXPECT_EQ(platform::GetCapture(), platform::HWND{});
  EXPECT_EQ(Sides(1), (std::vector<std::int32_t>{3, 9, 13})) << "the border and the one after it moved";
  EXPECT_EQ(Sides(0), (std::vector<std::int32_t>{3, 9, 13}));
  EXPECT_EQ(Guidance(), (std::vector<std::string>{"22:1", "22:0", "23:0"}));
  ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
  ASSERT_EQ(control_->GetUndoManager()->Undo(), 1);
  EXPECT_EQ(testing::MainTextOf(*control_), before) << "one undo step takes it all back";
  EXPECT_EQ(Sides(1), (std::vector<std::int32_t>{3, 7, 11}));
}

// A press on a box's bottom side in the sheet goes to the ruler across the
// lines: dragged two lines down, rows go in above it in one undo step.
TEST_F(RulerTest, PressingARowBorderInTheSheetDragsItOnTheRulerAcrossTheLines) {
  testing::TypeAtEnd(*control_, u"\nたちつてとなにぬ\nあ\nい\nう");
  CEditCaret& caret = *control_->GetEditCaret();
  ASSERT_NO_FATAL_FAILURE(DrawBoxByScript());
  ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
  const std::u16string before = testing::MainTextOf(*control_);
  const std::int32_t lastLine = control_->GetPartFlow(0)->GetLastLineIndex();
  CVantRulerGauge* vertical = AcrossRulerInTheMiddleRow();
  ASSERT_NE(vertical, nullptr);
  RulerMarker bottom, target;
  ASSERT_EQ(vertical->GetMarkerCount(kMarkerBorder), 2);
  ASSERT_TRUE(vertical->GetMarker(kMarkerBorder, 1, bottom));
  target = bottom;
  target.position = 4;
  // Inside the box's cell, across from the bottom side and two lines below it.
  const WindowPoint inCell = control_->GetViewCaret()->ClientPosition();
  const auto inSheet = [&](WindowPoint onRuler) {
    platform::ClientToScreen(vertical->Window(), onRuler);
    platform::ScreenToClient(sheet_->Window(), onRuler);
    return WindowPoint{inCell.x + 2, onRuler.y};
  };
  const WindowPoint from = inSheet(vertical->GetMarkerPoint(bottom));
  const WindowPoint to = inSheet(vertical->GetMarkerPoint(target));
  ASSERT_EQ(caret.SetLocation(0, 5, CEditCaret::kPlaceByMove), 1);
  SheetMouse(platform::WM_MOUSEMOVE, from);
  SheetMouse(platform::WM_LBUTTONDOWN, from, platform::MK_LBUTTON);
  ASSERT_EQ(vertical->DragKind(), kMarkerBorder);
  EXPECT_EQ(platform::GetCapture(), vertical->Window());
  SheetMouse(platform::WM_MOUSEMOVE, {to.x, to.y + 1}, platform::MK_LBUTTON);
  SheetMouse(platform::WM_LBUTTONUP, {to.x, to.y + 1});
  EXPECT_EQ(vertical->DragKind(), 0);
  EXPECT_EQ(control_->GetPartFlow(0)->GetLastLineIndex(), lastLine + 2) << "two rows went in";
  ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
  ASSERT_EQ(control_->GetUndoManager()->Undo(), 1);
  EXPECT_EQ(testing::MainTextOf(*control_), before);
}

// A box over columns 1 to 12 of lines 0 to 2, wider than their text, so
// that nothing stands right of it, drawn on a column's middle (sides at 3
// and 25) or on its second half (4 and 26): its right side dragged on the
// ruler far past the row's end stops on the row's last place of its half,
// w - 1 for a middle, w - 2 for a second half (w the row's places), in
// every line of the box, and one undo takes it back.
TEST_F(RulerTest, ARightSideDraggedPastTheRowsEndStopsOnTheRowsLastPlaceOfItsHalf) {
  const struct {
    std::int32_t half;
    std::vector<std::int32_t> drawn;
    std::int32_t fromEnd;  // the stop, counted back from the row's end
  } cases[] = {{0, {3, 25}, 1}, {1, {4, 26}, 2}};
  testing::TypeAtEnd(*control_, u"\n");
  // The whole row and some paper past it on the ruler.
  ASSERT_NO_FATAL_FAILURE(ZoomTo(25));
  CEditCaret& caret = *control_->GetEditCaret();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.half);
    const std::u16string before = testing::MainTextOf(*control_);
    ASSERT_NO_FATAL_FAILURE(DrawBoxByScript(1, 12, c.half));
    ASSERT_EQ(Sides(1), c.drawn);
    std::int32_t w = 0;
    {
      CEditText text(control_->GetEditPublic());
      CEditTextKeisenCells cells(text);
      CKeisenGrid row;
      ASSERT_EQ(row.LoadLine(cells, 1), 1);
      ASSERT_EQ(row.ReadRow(), 1);
      w = row.Count();
    }
    ASSERT_GT(w, c.drawn.back() + 4);
    ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
    const std::u16string drawn = testing::MainTextOf(*control_);
    ASSERT_EQ(caret.SetLocation(2, 1, CEditCaret::kPlaceByMove), 1);
    ruler_->Refresh();
    platform::UpdateWindow(ruler_->Window());
    // The ruler numbers the side at x by the cell after it, 2 (x + 1) + 1.
    RulerMarker right;
    ASSERT_TRUE(BorderAt(2 * (c.drawn.back() + 1) + 1, right));
    RulerMarker past = right;
    past.position = 2 * (w + 4 + 1) + 1;  // two full-width columns past the row's end
    const WindowPoint from = ruler_->GetMarkerPoint(right);
    const WindowPoint to = ruler_->GetMarkerPoint(past);
    ASSERT_GT(to.x, from.x);
    platform::WindowRect client;
    ASSERT_TRUE(platform::GetClientRect(ruler_->Window(), client));
    ASSERT_LT(to.x, client.right);
    Mouse(platform::WM_MOUSEMOVE, {from.x, 6});
    Mouse(platform::WM_LBUTTONDOWN, {from.x, 6}, platform::MK_LBUTTON);
    ASSERT_EQ(ruler_->DragKind(), kMarkerBorder);
    Mouse(platform::WM_MOUSEMOVE, {to.x, 6}, platform::MK_LBUTTON);
    Mouse(platform::WM_LBUTTONUP, {to.x, 6});
    EXPECT_EQ(ruler_->DragKind(), 0);
    for (std::int32_t line = 0; line < 3; ++line) {
      EXPECT_EQ(Sides(line), (std::vector<std::int32_t>{c.drawn.front(), w - c.fromEnd})) << line;
    }
    ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
    ASSERT_EQ(control_->GetUndoManager()->Undo(), 1);
    EXPECT_EQ(testing::MainTextOf(*control_), drawn);
    ASSERT_EQ(control_->GetUndoManager()->Undo(), 1);
    ASSERT_EQ(testing::MainTextOf(*control_), before) << "the box goes for the next case";
  }
}

// Without the ruler along the lines the sheet drags a pressed border itself:
// the press keeps the mouse, the drop moves the side in one undo step with
// the wait guidance around it, and a drag past the first place the part
// lets the border go stops there.
TEST_F(RulerTest, WithoutTheRulerTheSheetDragsAPressedBorderWithinItsBounds) {
  ASSERT_NO_FATAL_FAILURE(TwoBoxesWithTheCaretInTheFirst());
  {
    ViewSettings settings = Settings();
    settings.SetDisplayHRuler(0, 2);
    std::unique_ptr<CVantViewPacket> next = pane_->Packet().Clone();
    ASSERT_TRUE(next);
    next->SetViewSettings(settings);
    pane_->ApplyViewPacket(*next);
  }
  Pump();
  ASSERT_EQ(pane_->GetRuler(0), nullptr) << "the horizontal ruler is gone";
  sheet_ = dynamic_cast<CVantSheet*>(pane_->GetSheet());
  ASSERT_NE(sheet_, nullptr);
  CEditCaret& caret = *control_->GetEditCaret();
  CTextFlow* flow = control_->GetPartFlow(0);
  ASSERT_NE(flow, nullptr);
  const WindowPoint caretAt = control_->GetViewCaret()->ClientPosition();
  ASSERT_TRUE(doc_->GetCaretFacts(facts_));
  // The sheet point of a border (half-column number) on the middle row.
  const auto onRow = [&](std::int32_t border) {
    const std::int32_t x = facts_.content.left + flow->ColumnToPosition(1, (border - 1) / 2);
    return WindowPoint{sheet_->PageToClient({0, facts_.paper}, x, 0).x, caretAt.y + 4};
  };
  std::int32_t first = 0, last = 0;
  ASSERT_TRUE(doc_->GetBorderRange(17, false, first, last));
  ASSERT_LT(first, 17) << "room to the left";
  const std::u16string before = testing::MainTextOf(*control_);
  CEditMouse& mouse = *control_->GetEditPublic()->GetMouse();
  const auto drag = [&](WindowPoint to, platform::WPARAM keysAtRelease = 0) {
    ASSERT_EQ(caret.SetLocation(0, 3, CEditCaret::kPlaceByMove), 1);
    const WindowPoint from = onRow(17);
    SheetMouse(platform::WM_MOUSEMOVE, from);
    SheetMouse(platform::WM_LBUTTONDOWN, from, platform::MK_LBUTTON);
    EXPECT_EQ(platform::GetCapture(), sheet_->Window()) << "the sheet keeps the mouse";
    EXPECT_TRUE(mouse.IsButtonDown(1));
    EXPECT_EQ(caret.GetLocation().line, 1);
    SheetMouse(platform::WM_MOUSEMOVE, {(from.x + to.x) / 2, to.y}, platform::MK_LBUTTON);
    SheetMouse(platform::WM_MOUSEMOVE, to, platform::MK_LBUTTON);
    EXPECT_FALSE(caret.HasOpenRange()) << "a border drag selects nothing";
    SheetMouse(platform::WM_LBUTTONUP, to, keysAtRelease);
    EXPECT_EQ(platform::GetCapture(), platform::HWND{});
    platform::AdvanceClockForTests(1000);
  };

  Guidance();
  ASSERT_NO_FATAL_FAILURE(drag(onRow(21)));
  EXPECT_EQ(Sides(1), (std::vector<std::int32_t>{3, 9, 13})) << "two half columns on, the next side along";
  EXPECT_EQ(Guidance(), (std::vector<std::string>{"22:1", "22:0"}));
  ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
  ASSERT_EQ(control_->GetUndoManager()->Undo(), 1);
  EXPECT_EQ(testing::MainTextOf(*control_), before) << "one undo step takes it all back";

  // Ctrl at the release copies: the side stays and another is drawn there.
  ASSERT_NO_FATAL_FAILURE(drag(onRow(21), platform::MK_CONTROL));
  EXPECT_EQ(Sides(1), (std::vector<std::int32_t>{3, 7, 9, 13})) << "the side at 7 stays";
  ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
  ASSERT_EQ(control_->GetUndoManager()->Undo(), 1);
  ASSERT_EQ(testing::MainTextOf(*control_), before);

  // Onto the first place the border may go, and past it: the same table.
  ASSERT_NO_FATAL_FAILURE(drag(onRow(first)));
  const std::vector<std::int32_t> atBound = Sides(1);
  ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
  ASSERT_EQ(control_->GetUndoManager()->Undo(), 1);
  ASSERT_EQ(testing::MainTextOf(*control_), before);
  ASSERT_NO_FATAL_FAILURE(drag({onRow(first).x - 20, caretAt.y + 4}));
  EXPECT_EQ(Sides(1), atBound) << "the drag stops at its bound";

  // A press beside a border starts no drag.
  ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
  ASSERT_EQ(control_->GetUndoManager()->Undo(), 1);
  Guidance();
  const WindowPoint beside{onRow(17).x - 12, caretAt.y + 4};
  SheetMouse(platform::WM_LBUTTONDOWN, beside, platform::MK_LBUTTON);
  SheetMouse(platform::WM_MOUSEMOVE, {beside.x + 20, beside.y}, platform::MK_LBUTTON);
  SheetMouse(platform::WM_LBUTTONUP, {beside.x + 20, beside.y});
  EXPECT_EQ(platform::GetCapture(), platform::HWND{});
  EXPECT_EQ(Sides(1), (std::vector<std::int32_t>{3, 7, 11}));
  EXPECT_TRUE(Guidance().empty());
}

// A page split into an upper and a lower half: a header pair whose entry
// says so counts its distance from the far side on the lower half only; the
// ruler's range for its edge turns round there, and a drag stops at it.
TEST_F(RulerTest, OnTheSecondHalfOfASplitPageAMarkedHeaderCountsFromTheFarSide) {
  CStyleTable& styles = *control_->GetDocumentModel()->GetStyleTable();
  DocumentPageStyleRecord& page = styles.DocumentPageStyle();
  page.PageByte3 = 2;  // halves one above the other
  PageDecorationEntry& header = page.Decorations[1];
  header.OnFlag = 1;
  header.PlacementCode = 0;
  header.Distance = 1000;
  page.Decorations[2] = header;
  std::u16string lines;
  for (int i = 0; i < 80; ++i) lines += u"\nあ";
  testing::TypeAtEnd(*control_, lines);
  CALayoutManager& layout = *control_->GetLayoutManager();
  ASSERT_EQ(layout.ResetLayout(0), 1);
  ASSERT_EQ(layout.FormatToExistingPage(1), 1) << "the text reaches the lower half";
  ASSERT_EQ(layout.IsSecondPage(0), 0);
  ASSERT_EQ(layout.IsSecondPage(1), 1);
  const auto rangeOn = [&](std::int32_t onPage) {
    AreaRef area;
    EXPECT_TRUE(CaretViewOf(*control_)->FindTextArea(10, onPage, area));
    EXPECT_EQ(control_->GetEditCaret()->JumpToLocation(area, onPage), 1);
    std::pair<std::int32_t, std::int32_t> range{0, 0};
    EXPECT_EQ(doc_->GetEdgeRange(kMarkerStartEdge, true, range.first, range.second), 1);
    return range;
  };
  ASSERT_TRUE(doc_->GetCaretFacts(facts_));
  const std::int32_t height = facts_.pageRect.bottom;
  const struct Case {
    std::uint8_t flag;
    std::int32_t page;
    bool far;
  } cases[] = {{0, 0, false}, {0, 1, false}, {1, 0, false}, {1, 1, true}};
  std::pair<std::int32_t, std::int32_t> near{0, 0};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.flag) + " page " + std::to_string(c.page));
    page.Decorations[1].DecoSwitch1 = c.flag;
    const auto got = rangeOn(c.page);
    if (c.flag == 0 && c.page == 0) near = got;
    ASSERT_LT(near.first, near.second);
    const auto expected = c.far ? std::make_pair(height - near.second, height - near.first) : near;
    EXPECT_EQ(got, expected);
  }
}

// On the draft screen the vertical ruler, right of its 21-pixel face strip,
// selects whole lines: the cursor says so, a press takes the line under it,
// a drag takes the lines down to the pointer, a double click the paragraph.
TEST_F(RulerTest, OnTheDraftTheVerticalRulerSelectsWholeLines) {
  // From the time the control has seen so far; clicks are told apart by it.
  platform::UseManualClockForTests(platform::ClockMilliseconds() + 1000);
  testing::TypeAtEnd(*control_, u"\nたちつてと\nなにぬねの");
  control_->GetTileManager()->ChangeEveryPane([](ViewSettings& s) {
    s.SetScreenType(kScreenDraft);
    s.draft.rulerUnit = 0;
  });
  Pump();
  pane_ = control_->GetTileManager()->ActivePane();
  ASSERT_NE(pane_, nullptr);
  auto* vertical = dynamic_cast<CVantRulerGauge*>(pane_->GetRuler(1));
  CTileSheet* draft = pane_->GetSheet();
  ASSERT_TRUE(vertical && draft);
  ASSERT_FALSE(vertical->IsPageImageRuler());
  CEditCaret& caret = *control_->GetEditCaret();
  // The ruler's y of a line: the middle of its band on the draft sheet beside it.
  auto* text = dynamic_cast<CADraftSheet*>(draft);
  ASSERT_NE(text, nullptr);
  const auto lineY = [&](std::int32_t line) {
    std::int32_t first = -1, last = -1;
    for (std::int32_t y = 0; y < 600; ++y) {
      std::int32_t at = -1;
      if (!text->LineAtClientY(y, at) || at != line) continue;
      if (first < 0) first = y;
      last = y;
    }
    WindowPoint p{0, (first + last) / 2};
    platform::ClientToScreen(draft->Window(), p);
    platform::ScreenToClient(vertical->Window(), p);
    return p.y;
  };
  const std::int32_t y1 = lineY(1), y2 = lineY(2), y0 = lineY(0);
  ASSERT_LT(y1, y2);
  const auto mouse = [&](std::uint32_t message, WindowPoint p, platform::WPARAM keys = 0) {
    WindowPoint screen = p;
    platform::ClientToScreen(vertical->Window(), screen);
    platform::SetCursorPos(screen);
    platform::PostMessage(vertical->Window(), message, keys, platform::MAKELPARAM(p.x, p.y));
    Pump();
  };
  mouse(platform::WM_MOUSEMOVE, {25, y1});
  EXPECT_EQ(platform::GetCursorShape(), 102) << "the line-selection cursor";
  mouse(platform::WM_MOUSEMOVE, {10, y1});
  EXPECT_EQ(platform::GetCursorShape(), 32512) << "over the face strip the arrow";
  mouse(platform::WM_LBUTTONDOWN, {25, y1}, platform::MK_LBUTTON);
  EXPECT_TRUE(vertical->IsSelectingLines());
  EXPECT_EQ(platform::GetCapture(), vertical->Window());
  ASSERT_TRUE(caret.HasRange());
  EXPECT_EQ(caret.RangeUnit(), 2) << "whole lines";
  mouse(platform::WM_MOUSEMOVE, {25, y2}, platform::MK_LBUTTON);
  mouse(platform::WM_LBUTTONUP, {25, y2});
  EXPECT_FALSE(vertical->IsSelectingLines());
  ASSERT_TRUE(caret.HasRange());
  const CRangeUnit* range = caret.GetOpenRange();
  ASSERT_NE(range, nullptr);
  EXPECT_EQ(std::min(range->NormalizedStart().line, range->NormalizedEnd().line), 1);
  EXPECT_GE(std::max(range->NormalizedStart().line, range->NormalizedEnd().line), 2) << "down to the pointer's line";
  // A plain press elsewhere starts again; a double click takes the paragraph.
  platform::AdvanceClockForTests(2000);
  mouse(platform::WM_LBUTTONDOWN, {25, y0}, platform::MK_LBUTTON);
  mouse(platform::WM_LBUTTONUP, {25, y0});
  mouse(platform::WM_LBUTTONDBLCLK, {25, y0}, platform::MK_LBUTTON);
  mouse(platform::WM_LBUTTONUP, {25, y0});
  ASSERT_TRUE(caret.HasRange());
  EXPECT_EQ(caret.RangeUnit(), 3) << "the paragraph";
  // A right click during a selection ends it and lets the mouse go.
  platform::AdvanceClockForTests(2000);
  mouse(platform::WM_LBUTTONDOWN, {25, y2}, platform::MK_LBUTTON);
  ASSERT_TRUE(vertical->IsSelectingLines());
  mouse(platform::WM_RBUTTONDOWN, {25, y2}, platform::MK_LBUTTON);
  EXPECT_FALSE(vertical->IsSelectingLines());
  EXPECT_NE(platform::GetCapture(), vertical->Window());
}

// Split in two, a press on the other pane's vertical ruler makes that pane
// the active one, the host told before and after, and selects its line; in
// the rectangle edit mode the panes stay as they are and nothing is selected.
TEST_F(RulerTest, LinesSelectedOnAnotherPanesRulerActivateThatPane) {
  platform::UseManualClockForTests(platform::ClockMilliseconds() + 1000);
  testing::TypeAtEnd(*control_, u"\nたちつてと");
  control_->GetTileManager()->ChangeEveryPane([](ViewSettings& s) {
    s.SetScreenType(kScreenDraft);
    s.draft.rulerUnit = 0;
  });
  Pump();
  CTileManager& tiles = *control_->GetTileManager();
  CTileChild* first = tiles.ActivePane();
  ASSERT_NE(first, nullptr);
  platform::WindowRect client;
  ASSERT_TRUE(platform::GetClientRect(hwnd_, client));
  CTileChild* second = tiles.SplitAtY(first, client.bottom / 2);
  ASSERT_NE(second, nullptr);
  Pump();
  if (tiles.ActivePane() != first) {
    ASSERT_EQ(tiles.ActivatePaneOf(first->Window()), 1);
  }
  ASSERT_EQ(tiles.ActivePane(), first);
  auto* vertical = dynamic_cast<CVantRulerGauge*>(second->GetRuler(1));
  auto* text = dynamic_cast<CADraftSheet*>(second->GetSheet());
  ASSERT_TRUE(vertical && text);
  std::int32_t y = -1;
  for (std::int32_t at = 0; at < 400 && y < 0; ++at) {
    std::int32_t line = -1;
    if (text->LineAtClientY(at, line) && line == 1) y = at + 2;
  }
  ASSERT_GE(y, 0);
  WindowPoint p{25, y};
  platform::ClientToScreen(text->Window(), p);
  platform::ScreenToClient(vertical->Window(), p);
  p.x = 25;
  const auto press = [&] {
    WindowPoint screen = p;
    platform::ClientToScreen(vertical->Window(), screen);
    platform::SetCursorPos(screen);
    platform::PostMessage(vertical->Window(), platform::WM_LBUTTONDOWN, platform::MK_LBUTTON,
                          platform::MAKELPARAM(p.x, p.y));
    platform::PostMessage(vertical->Window(), platform::WM_LBUTTONUP, 0, platform::MAKELPARAM(p.x, p.y));
    Pump();
    platform::AdvanceClockForTests(2000);
  };
  ASSERT_EQ(control_->SetEditMode(13), 1);
  sink_.events.clear();
  press();
  EXPECT_EQ(tiles.ActivePane(), first) << "the rectangle mode keeps the active pane";
  EXPECT_FALSE(control_->GetEditCaret()->HasRange());
  ASSERT_EQ(control_->SetEditMode(1), 1);
  sink_.events.clear();
  press();
  EXPECT_EQ(tiles.ActivePane(), second);
  std::vector<std::int32_t> panes;
  for (const auto& e : sink_.events) {
    if (e.dispid == kEventBeforeDeactivatePane || e.dispid == kEventActivatePane) panes.push_back(e.dispid);
  }
  EXPECT_EQ(panes, (std::vector<std::int32_t>{kEventBeforeDeactivatePane, kEventActivatePane}));
  ASSERT_TRUE(control_->GetEditCaret()->HasRange());
  EXPECT_EQ(control_->GetEditCaret()->GetLocation().line, 1);
}

}  // namespace
// In a box's text the area edges stand at the box's inner margins; dropping
// one sets that margin from the box's edge, the box's text is laid out
// inside it, and undo takes the drop back whole.
TEST_F(RulerTest, InABoxsTextTheEdgesStandAtItsInnerMarginsAndADropSetsOne) {
  ASSERT_NO_FATAL_FAILURE(TypeInABox());
  ASSERT_EQ(control_->GetEditCaret()->SetLocation(0, 0, CEditCaret::kPlaceByMove), 1);
  ruler_->Refresh();
  platform::UpdateWindow(ruler_->Window());
  ASSERT_TRUE(doc_->GetCaretFacts(facts_));
  ASSERT_EQ(facts_.area.kind, CLayoutArea::kFrameText);
  const std::int32_t frame = facts_.area.owner;
  const CLayoutArea* area = control_->GetLayoutManager()->FindFrameArea(frame);
  ASSERT_NE(area, nullptr);
  const AreaRect boxRect = area->GetAbsoluteRect();
  const auto lineLength = [&](std::int32_t line) {
    CEditText text(control_->GetEditPublic());
    EXPECT_EQ(text.SelectPart(static_cast<std::uint16_t>(control_->GetEditCaret()->GetPartNumber())), 1);
    EXPECT_GE(text.SetLine(line), 0);
    return text.GetLineLength();
  };
  const auto margins = [&] {
    const FrameTextLayout* layout = control_->GetDocumentFrameTable()->GetFrameSettings(frame);
    return layout ? std::vector<std::int32_t>{layout->LeftMargin, layout->RightMargin} : std::vector<std::int32_t>{};
  };
  ASSERT_EQ(margins(), (std::vector<std::int32_t>{0, 0}));
  const std::int32_t wide = lineLength(0);
  RulerMarker start, end;
  ASSERT_TRUE(ruler_->GetMarker(kMarkerStartEdge, 0, start));
  ASSERT_TRUE(ruler_->GetMarker(kMarkerEndEdge, 0, end));
  const std::int32_t x = ruler_->GetMarkerPoint(start).x;
  ASSERT_EQ(x, RulerX(boxRect.left)) << "no margin: the box's own edge";
  ASSERT_EQ(ruler_->GetMarkerPoint(end).x, RulerX(boxRect.right));

  Drag({x - 4, 9}, {x + 40, 9});
  const std::int32_t left = PageX(x + 40) - boxRect.left;
  ASSERT_GT(left, 0);
  EXPECT_EQ(margins(), (std::vector<std::int32_t>{left, 0}));
  ASSERT_TRUE(doc_->GetCaretFacts(facts_));
  EXPECT_EQ(facts_.content.left, boxRect.left + left) << "the text starts inside the margin";
  EXPECT_EQ(facts_.caret.x, boxRect.left + left) << "the caret at the line's head";
  ASSERT_TRUE(ruler_->GetMarker(kMarkerStartEdge, 0, start));
  EXPECT_EQ(ruler_->GetMarkerPoint(start).x, RulerX(boxRect.left + left)) << "the edge follows";
  const std::int32_t narrower = lineLength(0);
  EXPECT_LT(narrower, wide) << "fewer characters fit the narrower line";

  // The end edge counts its margin from the box's other side.
  ASSERT_TRUE(ruler_->GetMarker(kMarkerEndEdge, 0, end));
  const std::int32_t e = ruler_->GetMarkerPoint(end).x;
  ASSERT_EQ(e, RulerX(boxRect.right));
  Drag({e + 4, 9}, {e - 30, 9});
  const std::int32_t right = boxRect.right - PageX(e - 30);
  ASSERT_GT(right, 0);
  EXPECT_EQ(margins(), (std::vector<std::int32_t>{left, right}));
  ASSERT_TRUE(doc_->GetCaretFacts(facts_));
  EXPECT_EQ(facts_.content.right, boxRect.right - right);
  EXPECT_LT(lineLength(0), narrower);

  CUndoManager& log = *control_->GetUndoManager();
  ASSERT_EQ(log.Undo(), 1);
  EXPECT_EQ(margins(), (std::vector<std::int32_t>{left, 0}));
  ASSERT_EQ(log.Undo(), 1);
  EXPECT_EQ(margins(), (std::vector<std::int32_t>{0, 0}));
  EXPECT_EQ(lineLength(0), wide) << "laid out again over the whole box";
}

// The ruler across the lines shows a box's top and bottom margins: its start
// edge dropped lower sets the top margin, and the box's lines start below it.
TEST_F(RulerTest, InABoxsTextTheRulerAcrossTheLinesSetsTheTopMargin) {
  ASSERT_NO_FATAL_FAILURE(TypeInABox());
  ASSERT_EQ(control_->GetEditCaret()->SetLocation(0, 0, CEditCaret::kPlaceByMove), 1);
  auto* vertical = dynamic_cast<CVantRulerGauge*>(pane_->GetRuler(1));
  ASSERT_NE(vertical, nullptr);
  vertical->Refresh();
  platform::UpdateWindow(vertical->Window());
  ASSERT_TRUE(doc_->GetCaretFacts(facts_));
  ASSERT_EQ(facts_.area.kind, CLayoutArea::kFrameText);
  const std::int32_t frame = facts_.area.owner;
  const AreaRect boxRect = control_->GetLayoutManager()->FindFrameArea(frame)->GetAbsoluteRect();
  const std::int32_t firstTop = facts_.caret.y;
  ASSERT_NO_FATAL_FAILURE(ShowMarginArea(vertical));
  ASSERT_FALSE(vertical->IsMarkerLocked(kMarkerStartEdge));
  RulerMarker edge;
  ASSERT_TRUE(vertical->GetMarker(kMarkerStartEdge, 0, edge));
  const std::int32_t y = vertical->GetMarkerPoint(edge).y;
  const auto pageY = [&](std::int32_t rulerY) { return PageY(*vertical, rulerY); };
  ASSERT_NEAR(pageY(y), boxRect.top, 30) << "no margin: the box's own top, to the pixel";
  DragAlong(*vertical, y - 4, y + 20);
  const std::int32_t top = pageY(y + 20) - boxRect.top;
  ASSERT_GT(top, 0);
  const FrameTextLayout* layout = control_->GetDocumentFrameTable()->GetFrameSettings(frame);
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(layout->TopMargin, top);
  EXPECT_EQ(layout->BottomMargin, 0);
  ASSERT_TRUE(doc_->GetCaretFacts(facts_));
  EXPECT_EQ(facts_.content.top, boxRect.top + top);
  EXPECT_EQ(facts_.caret.y, firstTop + top) << "the first line starts below the margin";
}

}  // namespace mavo::ovmavo

namespace mavo::ovmavo {
namespace {

// A ready-made table in a box whose text the box cannot place whole (the box
// made lower after drawing): a cell border dragged on the ruler moves the
// vertical line only on the rows the box shows above its last placed line;
// the rows it cannot place, and that line's, keep theirs. One undo brings all back.
TEST_F(RulerTest, InABoxsTableABorderDragLeavesTheRowsTheBoxCannotPlace) {
  BoxTable t;
  ASSERT_NO_FATAL_FAILURE(FormInALowBox(t));
  CEditCaret& caret = *control_->GetEditCaret();
  const std::uint16_t part = t.part;
  const std::int32_t placed = t.placed;
  const std::vector<std::int32_t> drawn(kFormSides.begin(), kFormSides.end());
  const auto sides = [&](std::int32_t line) { return Sides(part, line); };
  const auto boxText = [&] { return PartText(part); };
  const auto rowsUnplaced = [&] { return t.RowsUnplaced(boxText()); };
  const std::u16string& before = t.before;
  const std::int32_t unplaced = t.unplaced;

  ASSERT_EQ(caret.SetLocation(1, 1, CEditCaret::kPlaceByMove), 1);
  ruler_->Refresh();
  platform::UpdateWindow(ruler_->Window());
  RulerMarker middle;
  ASSERT_TRUE(BorderAt(17, middle)) << "the middle line, x 7";
  RulerMarker target = middle;
  target.position -= 4;  // two half-width columns to the left
  const WindowPoint from = ruler_->GetMarkerPoint(middle);
  const WindowPoint to = ruler_->GetMarkerPoint(target);
  sink_.events.clear();
  Mouse(platform::WM_MOUSEMOVE, {from.x, 6});
  Mouse(platform::WM_LBUTTONDOWN, {from.x, 6}, platform::MK_LBUTTON);
  ASSERT_EQ(ruler_->DragKind(), kMarkerBorder);
  Mouse(platform::WM_MOUSEMOVE, {to.x + 1, 6}, platform::MK_LBUTTON);
  Mouse(platform::WM_LBUTTONUP, {to.x + 1, 6});
  const std::vector<std::int32_t> narrowed{1, 5, 11};
  for (std::int32_t line = 1; line < placed; ++line) EXPECT_EQ(sides(line), narrowed) << line;
  EXPECT_EQ(sides(placed), drawn) << "the last placed line";
  EXPECT_EQ(rowsUnplaced(), before.substr(unplaced)) << "the rows the box cannot place";
  ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
  ASSERT_EQ(control_->GetUndoManager()->Undo(), 1);
  EXPECT_EQ(boxText(), before);
  for (const std::int32_t line : {1, placed}) EXPECT_EQ(sides(line), drawn) << line;
  LeaveBox(t);
}

// The same table, its rows dragged on the ruler across the lines: the last
// placed line's border dragged up two lines takes the two rows above it out
// and gives their last border to the line above them; a border two lines
// above dragged down onto the last placed line puts two rows in under it.
// Every row the box shows stays a whole row of the table (a deletion that
// reached the last placed line used to leave that line's end behind as a
// line of its own, which broke the table), the rows the box cannot place go
// up or down whole, and one undo brings the table back.
TEST_F(RulerTest, InABoxsTableRowsDraggedOntoOrFromTheLastPlacedLineMoveTheRowsBelowWhole) {
  BoxTable t;
  ASSERT_NO_FATAL_FAILURE(FormInALowBox(t));
  const std::vector<std::int32_t> drawn(kFormSides.begin(), kFormSides.end());
  std::int32_t rowLength = 0;
  {
    CEditText text(control_->GetEditPublic());
    ASSERT_EQ(text.SelectPart(t.part), 1);
    ASSERT_EQ(text.SetLine(1), 1);
    rowLength = text.GetLineLength();
    ASSERT_GT(rowLength, 0);
  }
  const std::int32_t p = t.placed;
  const struct {
    const char* name;
    std::int32_t from;
    std::int32_t to;
    std::int32_t rows;                  // rows gained
    std::vector<std::int32_t> borders;  // lines whose lower boundary carries the table's horizontal
  } cases[] = {
      {"up from the last placed line", p, p - 2, -2, {0, 1, 2, 3, 4, 5, 6}},
      {"down onto the last placed line", p - 2, p, 2, {0, 1, 2, 3, 6}},
  };
  ASSERT_EQ(p, 6) << "the lines the cases name";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CVantRulerGauge* vertical = AcrossRulerInTheMiddleRow();
    ASSERT_NE(vertical, nullptr);
    platform::UpdateWindow(vertical->Window());
    const auto borders = [&] {
      std::vector<std::int32_t> out;
      RulerMarker m;
      for (std::int32_t i = 0; i < vertical->GetMarkerCount(kMarkerBorder); ++i) {
        if (vertical->GetMarker(kMarkerBorder, i, m) && m.extra == 1) out.push_back(m.position);
      }
      return out;
    };
    const auto marker = [&](std::int32_t line) {
      RulerMarker m;
      for (std::int32_t i = 0; i < vertical->GetMarkerCount(kMarkerBorder); ++i) {
        if (vertical->GetMarker(kMarkerBorder, i, m) && m.position == line && m.extra == 1) return m;
      }
      ADD_FAILURE() << "no border on line " << line;
      return m;
    };
    ASSERT_EQ(borders(), (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6}));
    const std::int32_t fromY = vertical->GetMarkerPoint(marker(c.from)).y;
    const std::int32_t toY = vertical->GetMarkerPoint(marker(c.to)).y;
    ASSERT_EQ(vertical->HitTestArea({6, fromY}), CVantRulerGauge::kAreaBorder);
    DragAlong(*vertical, fromY, toY + (c.rows > 0 ? 1 : -1), 6);
    EXPECT_EQ(vertical->DragKind(), 0);
    const std::u16string now = PartText(t.part);
    EXPECT_EQ(static_cast<std::int32_t>(now.size()),
              static_cast<std::int32_t>(t.before.size()) + c.rows * rowLength)
        << "whole rows went";
    EXPECT_EQ(t.RowsUnplaced(now), t.before.substr(static_cast<std::size_t>(t.unplaced)))
        << "the rows the box cannot place";
    for (std::int32_t line = 1; line <= p; ++line) EXPECT_EQ(Sides(t.part, line), drawn) << line;
    vertical->Refresh();
    EXPECT_EQ(borders(), c.borders);
    ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
    ASSERT_EQ(control_->GetUndoManager()->Undo(), 1);
    EXPECT_EQ(PartText(t.part), t.before);
  }
  LeaveBox(t);
}

}  // namespace
}  // namespace mavo::ovmavo
