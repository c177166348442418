// The arrow keys on the control's message queue once the page is set to
// vertical writing: lines run down the page and stand right to left, so the
// keys move the caret as the page turns.

#include <cstdint>
#include <string>
#include <vector>

#include "editor-control/automation/macro_value.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/shell/tests/control_text.h"
#include "editor-control/shell/tests/control_window_fixture.h"
#include "editor-control/shell/vantor_document.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/window/system_caret.h"
#include "editor-control/views/view_caret.h"

namespace mavo::ovmavo {
namespace {

using automation::MacroValue;

// Where the text flow byte stands in the stored page setup record.
constexpr std::size_t kTextFlowAt = 3900;

class VerticalKeysTest : public ControlWindowTest {
 protected:
  void SetUp() override {
    OpenControl();
    FocusControl();
  }
  // As a host sets it: the stored record with its text flow byte changed, then Reflect.
  void SetTextFlow(std::uint8_t flow) {
    MacroValue setupValue;
    ASSERT_EQ(platform::MacroGetProperty(*control_->GetDocument()->GetDispatch(), u"PageSetup", setupValue),
              platform::S_OK);
    ASSERT_EQ(setupValue.Type(), platform::kMacroObject);
    platform::IUvraObject& setup = *setupValue.payload.object;
    MacroValue image;
    ASSERT_EQ(platform::MacroGetProperty(setup, u"RegRecordStyle", image), platform::S_OK);
    ASSERT_EQ(image.Type(), platform::kMacroDataBlock);
    const auto bytes = platform::MacroDataBlockBytes(image.payload.data.block);
    std::vector<std::uint8_t> changed(bytes.begin(), bytes.end());
    ASSERT_GT(changed.size(), kTextFlowAt);
    changed[kTextFlowAt] = flow;
    MacroValue put;
    put.tag = platform::kTagDataBlockOwned;
    put.payload.data.block = platform::MacroNewDataBlock(changed);
    ASSERT_EQ(platform::MacroPutProperty(setup, u"RegRecordStyle", put), platform::S_OK);
    // Reading a value takes the stored record into the copy that Reflect applies.
    MacroValue got;
    ASSERT_EQ(platform::MacroGetProperty(setup, u"__TextFlow", got), platform::S_OK);
    ASSERT_EQ(got.ToLong(), flow + 1);
    MacroValue result;
    ASSERT_EQ(platform::MacroCallByName(setup, u"Reflect", platform::kInvokeMethod, nullptr, 0, result),
              platform::S_OK);
    ASSERT_EQ(result.ToLong(), 0);
  }
  void Chars(std::u16string_view text) {
    for (char16_t c : text) {
      platform::PostMessage(hwnd_, platform::WM_CHAR, c, 1);
      Pump();
    }
  }
  CEditCaret& Caret() { return *control_->GetEditPublic()->GetCaret(); }
  // The system caret once the caret stands at a column of a line.
  platform::WindowRect CaretAt(std::int32_t column, std::int32_t line) {
    EXPECT_EQ(Caret().SetLocation(column, line, CEditCaret::kPlaceByMove), 1);
    platform::SystemCaretInfo info;
    EXPECT_TRUE(platform::GetSystemCaret(info));
    EXPECT_TRUE(info.shown);
    EXPECT_EQ(info.owner, control_->GetViewCaret()->GetWindow()) << "the sheet that holds the caret owns it";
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
  ASSERT_NO_FATAL_FAILURE(SetTextFlow(0));
  EXPECT_EQ(CaretAt(0, 0), h);
}

}  // namespace
}  // namespace mavo::ovmavo
