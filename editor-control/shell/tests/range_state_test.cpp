// The range being made on the live control after an operation changed its
// text: the command state that says whether it spans lines follows what the
// operation did to it.

#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

#include "editor-control/automation/macro_value.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/range_unit.h"
#include "editor-control/shell/tests/control_text.h"
#include "editor-control/shell/tests/control_window_fixture.h"
#include "editor-control/shell/vantor_document.h"
#include "platform/macro/macro_dispatch.h"

namespace mavo::ovmavo {
namespace {

// The control's status flag of a range over several lines.
constexpr std::uint32_t kFlagRangeSpansLines = 34;

class RangeStateTest : public ControlWindowTest {
 protected:
  void SetUp() override {
    OpenControl();
    FocusControl();
  }
  CEditCaret& Caret() { return *control_->GetEditPublic()->GetCaret(); }
  // An IEdit member by name, as a script calls it.
  void CallEdit(std::u16string_view member) {
    automation::MacroValue& edit = held_.emplace_back();
    ASSERT_EQ(platform::MacroGetProperty(*control_->GetDocument()->GetDispatch(), u"Edit", edit), platform::S_OK);
    automation::MacroValue r;
    ASSERT_EQ(platform::MacroCallByName(*edit.payload.object, member, platform::kInvokeMethod, nullptr, 0, r),
              platform::S_OK);
  }
  bool SpansLines() { return control_->HasStatusFlag(kFlagRangeSpansLines); }

  std::deque<automation::MacroValue> held_;
};

// Ten letters selected by keys before the last letter of a line lie on that
// line; indents narrow the paragraph until the last of them go down to the
// next line, and taking the indents back brings them up again. The range
// stays the range being made over the same letters, and the control's
// several-lines state follows at each step.
TEST_F(RangeStateTest, IndentsThatWrapTheRangeBeingMadeSetItsSeveralLinesStateAndTakingThemBackClearsIt) {
  std::u16string text;
  for (int i = 0; i < 30; ++i) text += u"abcdefghij";
  Chars(text);
  ASSERT_EQ(Caret().SetLocation(0, 0, CEditCaret::kPlaceByMove), 1);
  Press(platform::VK_END);
  const std::int32_t end = Caret().GetColumn();
  ASSERT_GT(end, 20);
  ASSERT_EQ(Caret().GetLine(), 0) << "the line's end, not the text's";
  ASSERT_EQ(Caret().SetLocation(end - 11, 0, CEditCaret::kPlaceByMove), 1);
  for (int i = 0; i < 10; ++i) Press(platform::VK_RIGHT, kShiftStateShift);
  ASSERT_TRUE(Caret().HasOpenRange());
  ASSERT_EQ(Caret().GetOpenRange()->NormalizedStart().line, 0);
  ASSERT_EQ(Caret().GetOpenRange()->NormalizedEnd().line, 0);
  ASSERT_FALSE(SpansLines());
  const std::int32_t start = Caret().GetOpenRange()->NormalizedStart().position;
  const std::u16string letters = text.substr(static_cast<std::size_t>(start), 10);

  // One step of the operation; whether the range spans lines afterwards.
  const auto step = [&](std::u16string_view member) {
    CallEdit(member);
    EXPECT_TRUE(Caret().HasOpenRange()) << "the operation gives the range back";
    const CRangeUnit* range = Caret().GetOpenRange();
    if (!range) return false;
    // The indent stands in a record ahead of the paragraph's letters.
    const std::int32_t from = range->NormalizedStart().position;
    EXPECT_EQ(range->NormalizedEnd().position - from, 10);
    EXPECT_EQ(testing::MainTextOf(*control_).substr(static_cast<std::size_t>(from), 10), letters) << "the same letters";
    const bool spans = range->NormalizedEnd().line != range->NormalizedStart().line;
    EXPECT_EQ(SpansLines(), spans);
    return spans;
  };
  int indents = 0;
  bool spans = false;
  while (!spans && indents < 8) {
    spans = step(u"IndentPlus");
    ++indents;
  }
  ASSERT_TRUE(spans) << "the indents wrap the range";
  while (indents-- > 0) spans = step(u"IndentMinus");
  EXPECT_FALSE(spans);
  EXPECT_FALSE(SpansLines());
}

}  // namespace
}  // namespace mavo::ovmavo
