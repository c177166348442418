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

}  // namespace
}  // namespace mavo::ovmavo
