// The arrow keys on the control's message queue once the page is set to
// vertical writing: lines run down the page and stand right to left, so the
// keys move the caret as the page turns.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "editor-control/views/tile_bars.h"
#include "platform/window/scroll_bar_control.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/shell/layout_hosts/caret_view_host.h"
#include "editor-control/shell/core/tests/control_text.h"
#include "editor-control/shell/core/tests/control_window_fixture.h"
#include "editor-control/shell/core/tests/page_text_flow.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/window/system_caret.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/vant_sheet.h"
#include "editor-control/views/view_caret.h"
#include "platform/settings/tests/temp_settings_home.h"

namespace mavo::ovmavo {
namespace {

using automation::MacroValue;

class VerticalKeysTest : public ControlWindowTest {
 protected:
  void SetUp() override {
    OpenControl();
    FocusControl();
  }
  void SetTextFlow(std::uint8_t flow) { testing::SetPageTextFlow(*control_, flow); }
  void Chars(std::u16string_view text) {
    for (char16_t c : text) {
      platform::PostMessage(hwnd_, platform::WM_CHAR, c, 1);
      Pump();
    }
  }
  CEditCaret& Caret() { return *control_->GetEditPublic()->GetCaret(); }
  // Lines typed through the queue, each ended by Enter.
  void TypeLines(int count, std::u16string_view line) {
    for (int i = 0; i < count; ++i) {
      Chars(line);
      Press(platform::VK_RETURN);
    }
  }
  CTileChild& ActivePane() { return *control_->GetTileManager()->ActivePane(); }
  CVantSheet* PageSheet() { return dynamic_cast<CVantSheet*>(ActivePane().GetSheet()); }
  std::int32_t CallDoc(std::u16string_view name, const std::u16string& arg) {
    automation::MacroStringRef text;
    text.SetFromText(arg.c_str());
    MacroValue value, result;
    value.SetString(text);
    EXPECT_EQ(platform::MacroCallByName(*control_->GetDocument()->GetDispatch(), name, platform::kInvokeMethod, &value,
                                        1, result),
              platform::S_OK);
    return result.ToLong();
  }
  // The pages stand right to left on the sheet, and the scroll position is one of that plane's.
  void ExpectRightToLeftPlane() {
    CVantSheet* sheet = PageSheet();
    ASSERT_NE(sheet, nullptr);
    CControlCaretPane pane(*control_, ActivePane());
    EXPECT_TRUE(sheet->IsRightToLeft());
    EXPECT_TRUE(pane.IsHorizontalPageFlow());
    const PageRect client = pane.ClientRect();
    EXPECT_LE(sheet->GetScrollPosition().x, -(client.right - client.left)) << "x positions of the plane are negative";
  }
  // PageDown scrolls the pane towards the next pages and the caret comes along inside it.
  void ExpectPageDownKeepsTheCaretInThePane() {
    CVantSheet* sheet = PageSheet();
    ASSERT_NE(sheet, nullptr);
    CControlCaretPane pane(*control_, ActivePane());
    const PageRect client = pane.ClientRect();
    ASSERT_EQ(Caret().SetLocation(0, 0, CEditCaret::kPlaceByMove), 1);
    ASSERT_TRUE(client.Contains(Caret().PointInPane(pane))) << "the caret starts in view";
    const std::int32_t before = sheet->GetScrollPosition().x;
    Press(platform::VK_NEXT);
    EXPECT_LT(sheet->GetScrollPosition().x, before) << "the next pages lie to the left";
    EXPECT_GT(Caret().GetLine(), 0) << "the caret follows the text into view";
    EXPECT_TRUE(client.Contains(Caret().PointInPane(pane)));
  }
  // The system caret once the caret stands at a column of a line.
  platform::WindowRect CaretAt(std::int32_t column, std::int32_t line) {
    EXPECT_EQ(Caret().SetLocation(column, line, CEditCaret::kPlaceByMove), 1);
    platform::SystemCaretInfo info;
    EXPECT_TRUE(platform::GetSystemCaret(info));
    EXPECT_TRUE(info.shown);
    EXPECT_EQ(info.owner, control_->GetViewCaret()->OwnerSheet()->Window()) << "the sheet that holds the caret owns it";
    return info.rect;
  }
};

TEST_F(VerticalKeysTest, ArrowsMoveAlongAndAcrossTheTurnedLines) {
  ASSERT_NO_FATAL_FAILURE(SetTextFlow(1));
  Chars(u"あいう");
  platform::PostMessage(hwnd_, platform::WM_KEYDOWN, platform::VK_RETURN, 1);
  Pump();
  Chars(u"えおか");
  ASSERT_EQ(testing::MainTextOf(*control_), u"あいう\nえおか");
  ASSERT_TRUE(Caret().IsVerticalWriting()) << "the caret stands in a vertical area";
  const struct {
    const char* name;
    std::int32_t fromLine;
    std::uint16_t key;
    std::int32_t line;
    std::int32_t column;
  } cases[] = {
      {"up goes back along the line", 1, platform::VK_UP, 1, 0},
      {"down goes on along the line", 1, platform::VK_DOWN, 1, 2},
      {"right goes to the line before, which stands to the right", 1, platform::VK_RIGHT, 0, 1},
      {"left goes to the next line, to the left", 0, platform::VK_LEFT, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Caret().SetLocation(1, c.fromLine, CEditCaret::kPlaceByMove), 1);
    Press(c.key);
    EXPECT_EQ(Caret().GetLine(), c.line);
    EXPECT_EQ(Caret().GetColumn(), c.column);
  }
  // Shift with an arrow opens a range the same turned way.
  ASSERT_EQ(Caret().SetLocation(1, 1, CEditCaret::kPlaceByMove), 1);
  Press(platform::VK_DOWN, kShiftStateShift);
  EXPECT_TRUE(Caret().HasOpenRange());
  EXPECT_EQ(Caret().GetLine(), 1);
  EXPECT_EQ(Caret().GetColumn(), 2);
  Press(platform::VK_RIGHT, kShiftStateShift);
  EXPECT_EQ(Caret().GetLine(), 0);
}

TEST_F(VerticalKeysTest, BackInHorizontalWritingTheArrowsMoveAsOnAPlainPage) {
  ASSERT_NO_FATAL_FAILURE(SetTextFlow(1));
  ASSERT_NO_FATAL_FAILURE(SetTextFlow(0));
  ASSERT_FALSE(Caret().IsVerticalWriting());
  Chars(u"あいう");
  platform::PostMessage(hwnd_, platform::WM_KEYDOWN, platform::VK_RETURN, 1);
  Pump();
  Chars(u"えおか");
  ASSERT_EQ(Caret().SetLocation(1, 1, CEditCaret::kPlaceByMove), 1);
  Press(platform::VK_UP);
  EXPECT_EQ(Caret().GetLine(), 0);
  EXPECT_EQ(Caret().GetColumn(), 1);
  Press(platform::VK_RIGHT);
  EXPECT_EQ(Caret().GetLine(), 0);
  EXPECT_EQ(Caret().GetColumn(), 2);
}

TEST_F(VerticalKeysTest, TheCaretStandsAcrossTheLineItIsOn) {
  Chars(u"あいう");
  platform::PostMessage(hwnd_, platform::WM_KEYDOWN, platform::VK_RETURN, 1);
  Pump();
  Chars(u"えおか");
  // Horizontal lines: a bar two pixels wide as high as the characters, moving
  // right along the line and down to the next line.
  const platform::WindowRect h = CaretAt(0, 0);
  EXPECT_EQ(h.Width(), 2);
  EXPECT_GT(h.Height(), 4);
  const platform::WindowRect hAlong = CaretAt(1, 0);
  EXPECT_GT(hAlong.left, h.left);
  EXPECT_EQ(hAlong.top, h.top);
  const platform::WindowRect hNext = CaretAt(0, 1);
  EXPECT_EQ(hNext.left, h.left);
  EXPECT_GT(hNext.top, h.bottom - 1);

  // Vertical lines: the bar turns, two pixels high and as wide as the
  // characters, moving down along the line and left to the next line.
  ASSERT_NO_FATAL_FAILURE(SetTextFlow(1));
  const platform::WindowRect v = CaretAt(0, 0);
  EXPECT_EQ(v.Height(), 2);
  EXPECT_EQ(v.Width(), h.Height()) << "the same characters, turned";
  const platform::WindowRect vAlong = CaretAt(1, 0);
  EXPECT_EQ(vAlong.left, v.left);
  EXPECT_GT(vAlong.top, v.top);
  // The grid's 80 half columns lie along 24700 here, along 15000 across the page.
  EXPECT_GT(vAlong.top - v.top, hAlong.left - h.left) << "one character along the longer line's grid";
  const platform::WindowRect vNext = CaretAt(0, 1);
  EXPECT_LT(vNext.right, v.left + 1) << "the next line stands to the left";
  EXPECT_EQ(vNext.top, v.top);

  // Back to horizontal writing the caret stands upright again.
  // (The sheet's plane was set up again for each direction: the place may move, the shape may not.)
  ASSERT_NO_FATAL_FAILURE(SetTextFlow(0));
  const platform::WindowRect back = CaretAt(0, 0);
  EXPECT_EQ(back.Width(), h.Width());
  EXPECT_EQ(back.Height(), h.Height());
}

TEST_F(VerticalKeysTest, AVerticalDocumentLoadedIntoANewControlLaysItsPagesRightToLeft) {
  platform::TempSettingsHome home;
  const std::string name = (std::filesystem::path(home.folder()) / "vertical.omd").string();
  const std::u16string path(name.begin(), name.end());
  ASSERT_NO_FATAL_FAILURE(SetTextFlow(1));
  TypeLines(60, u"縦書き");
  ASSERT_EQ(CallDoc(u"SaveAs", path), 0);
  // A new control, which starts with a top-to-bottom plane, opens the file.
  control_->Release();
  control_ = nullptr;
  OpenControl();
  FocusControl();
  ASSERT_NE(PageSheet(), nullptr);
  ASSERT_FALSE(PageSheet()->IsRightToLeft());
  ASSERT_EQ(CallDoc(u"Load", path), 0);
  ASSERT_TRUE(Caret().IsVerticalWriting());
  ExpectRightToLeftPlane();
  ExpectPageDownKeepsTheCaretInThePane();
}

TEST_F(VerticalKeysTest, ReflectTurnsTheOpenDocumentsPlaneBothWays) {
  TypeLines(60, u"縦書き");
  CVantSheet* sheet = PageSheet();
  ASSERT_NE(sheet, nullptr);
  ASSERT_FALSE(sheet->IsRightToLeft());
  ASSERT_NO_FATAL_FAILURE(SetTextFlow(1));
  ExpectRightToLeftPlane();
  ExpectPageDownKeepsTheCaretInThePane();
  // The bars made their scroll bars again for the turned plane.
  const auto bottomBar = [&] {
    return dynamic_cast<CTileBottomRuler*>(CTilePane::FromWindow(platform::GetDlgItem(ActivePane().Window(), kTileBottomBar)));
  };
  ASSERT_NE(bottomBar(), nullptr);
  EXPECT_TRUE(bottomBar()->IsRightToLeft());
  EXPECT_EQ(platform::ScrollBarStyle(bottomBar()->ScrollBar()) & platform::kScrollBarOwnerStyle, 0u);
  ASSERT_NO_FATAL_FAILURE(SetTextFlow(0));
  EXPECT_FALSE(bottomBar()->IsRightToLeft());
  EXPECT_NE(platform::ScrollBarStyle(bottomBar()->ScrollBar()) & platform::kScrollBarOwnerStyle, 0u);
  EXPECT_FALSE(PageSheet()->IsRightToLeft());
  EXPECT_GE(PageSheet()->GetScrollPosition().x, 0) << "clamped into the top-to-bottom plane";
  CControlCaretPane pane(*control_, ActivePane());
  EXPECT_FALSE(pane.IsHorizontalPageFlow());
}

TEST_F(VerticalKeysTest, AlongTheLineKeysCrossFromPageToPage) {
  TypeLines(80, u"line");
  CALayoutManager& layout = *control_->GetLayoutManager();
  struct Case {
    const char* name;
    std::uint8_t flow;
    std::uint16_t back;     // along the line towards its start
    std::uint16_t forward;  // along the line towards its end
  } cases[] = {
      {"horizontal writing: Left and Right", 0, platform::VK_LEFT, platform::VK_RIGHT},
      {"vertical writing: Up and Down", 1, platform::VK_UP, platform::VK_DOWN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(SetTextFlow(c.flow));
    ASSERT_GE(layout.FormatToExistingPage(1), 1);
    const std::int32_t first = layout.GetFirstLineOfPage(1);
    ASSERT_GT(first, 0);
    ASSERT_EQ(Caret().SetLocation(0, first, CEditCaret::kPlaceByMove), 1);
    ASSERT_EQ(Caret().GetLocation().page, 1);
    Press(c.back);
    EXPECT_EQ(Caret().GetLine(), first - 1);
    EXPECT_EQ(Caret().GetColumn(), 4) << "after the line's last character";
    EXPECT_EQ(Caret().GetLocation().page, 0);
    Press(c.forward);
    EXPECT_EQ(Caret().GetLine(), first);
    EXPECT_EQ(Caret().GetColumn(), 0);
    EXPECT_EQ(Caret().GetLocation().page, 1);
  }
}

TEST_F(VerticalKeysTest, APageDownOntoAShortLineLeavesTheCaretInItsText) {
  Chars(u"abcdefghijklmnopqrstuvwxy");
  Press(platform::VK_RETURN);
  TypeLines(80, u"abc");
  CVantSheet* sheet = PageSheet();
  ASSERT_NE(sheet, nullptr);
  sheet->ScrollTo(0, 0, nullptr, 1);
  ASSERT_EQ(Caret().SetLocation(20, 0, CEditCaret::kPlaceByMove), 1);
  Press(platform::VK_NEXT);
  const std::int32_t line = Caret().GetLine();
  ASSERT_GT(line, 0) << "the caret came along";
  EXPECT_LE(Caret().GetColumn(), 3);
  const std::u16string before = testing::MainTextOf(*control_);
  Chars(u"Z");
  const std::u16string after = testing::MainTextOf(*control_);
  EXPECT_EQ(after.size(), before.size() + 1) << "no spaces before the typed character";
  EXPECT_EQ(after.find(u' '), std::u16string::npos);
}

}  // namespace
}  // namespace mavo::ovmavo
