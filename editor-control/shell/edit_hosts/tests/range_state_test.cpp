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
#include "editor-control/editing/range_list.h"
#include "editor-control/editing/range_unit.h"
#include "editor-control/shell/core/tests/control_text.h"
#include "editor-control/shell/interfaces/control_events.h"
#include "editor-control/shell/core/tests/control_window_fixture.h"
#include "editor-control/shell/document/members/vantor_document.h"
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
  // A member of one of the document's objects by name, as a script calls it.
  void Call(std::u16string_view object, std::u16string_view member, std::initializer_list<std::int32_t> longs,
            automation::MacroValue& r) {
    automation::MacroValue& child = held_.emplace_back();
    ASSERT_EQ(platform::MacroGetProperty(*control_->GetDocument()->GetDispatch(), object, child), platform::S_OK);
    std::vector<automation::MacroValue> args(longs.size());
    std::size_t i = 0;
    for (const std::int32_t n : longs) args[i++].SetLong(n);
    ASSERT_EQ(platform::MacroCallByName(*child.payload.object, member, platform::kInvokeMethod, args.data(),
                                        static_cast<std::uint32_t>(args.size()), r),
              platform::S_OK);
  }
  void CallEdit(std::u16string_view member, std::initializer_list<std::int32_t> longs = {}) {
    automation::MacroValue r;
    Call(u"Edit", member, longs, r);
  }
  std::vector<std::string> RangeEvents() const {
    std::vector<std::string> out;
    for (const auto& e : sink_.events) {
      if (e.dispid == kEventRangeStatusChanged && e.args.size() >= 2) out.push_back(e.args[0] + "," + e.args[1]);
    }
    return out;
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

// A command run by name while a range is being made lists that range for its
// run and opens it again afterwards, over the same letters (event 9, type 1,
// status 51). After every command but the check the list drops what the
// change broke and tells so (event 9, status 2): a listed block, which is
// never tracked, goes then, and only then.
TEST_F(RangeStateTest, ACommandListsTheRangeBeingMadeForItsRunAndDropsWhatItBrokeUnlessItOnlyChecks) {
  testing::TypeAtCaret(*control_, u"abcdefghij\nklmnopqrst");
  CEditRange& list = *control_->GetEditPublic()->GetRangeList();
  const std::string reopened = "i4:1,i4:51", dropped = "i4:1,i4:2";
  struct Case {
    const char* name;
    std::u16string_view member;
    std::initializer_list<std::int32_t> args;
    bool checkOnly;
  };
  const Case cases[] = {
      {"the check", u"IsExecutable", {7}, true},
      {"a leader at the caret", u"InsertLeader", {1, 0, 0}, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ASSERT_EQ(Caret().SetLocation(2, 0, CEditCaret::kPlaceByMove), 1);
    for (int i = 0; i < 3; ++i) Press(platform::VK_RIGHT, kShiftStateShift);
    ASSERT_TRUE(Caret().HasOpenRange());
    const std::int32_t from = Caret().GetOpenRange()->NormalizedStart().position;
    const std::u16string before = testing::MainTextOf(*control_);
    sink_.events.clear();
    CallEdit(k.member, k.args);
    const std::vector<std::string> told =
        k.checkOnly ? std::vector<std::string>{reopened} : std::vector<std::string>{dropped, reopened};
    EXPECT_EQ(RangeEvents(), told);
    const std::u16string after = testing::MainTextOf(*control_);
    if (k.checkOnly) {
      EXPECT_EQ(after, before);
    } else {
      // The leader stands at the caret, after the range's letters.
      ASSERT_GT(after.size(), before.size());
      EXPECT_EQ(after.substr(0, 5), before.substr(0, 5));
      EXPECT_EQ(after.substr(after.size() - (before.size() - 5)), before.substr(5));
    }
    ASSERT_TRUE(Caret().HasOpenRange()) << "the range being made is open again";
    EXPECT_EQ(Caret().GetOpenRange()->NormalizedStart().position, from);
    EXPECT_EQ(Caret().GetOpenRange()->NormalizedEnd().position, from + 3) << "over the same letters";
    EXPECT_EQ(list.Count(), 0) << "taken out of the list again";
    Caret().CancelRanges(false, CEditCaret::kCancelQuiet);

    // A block over the second line's first letters in the list.
    ASSERT_EQ(Caret().SetLocation(1, 1, CEditCaret::kPlaceByMove), 1);
    ASSERT_EQ(Caret().StartRange(kUnitCharacter), 1);
    ASSERT_EQ(Caret().SetLocation(3, 1, CEditCaret::kPlaceByMove), 1);
    ASSERT_EQ(Caret().SetRangeUnit(kUnitBlock), 1);
    ASSERT_EQ(Caret().EndRange(0), 1);
    ASSERT_EQ(list.Count(), 1);
    ASSERT_EQ(Caret().SetLocation(0, 0, CEditCaret::kPlaceByMove), 1);
    CallEdit(k.member, k.args);
    EXPECT_EQ(list.Count(), k.checkOnly ? 1 : 0) << "the block stays listed only for the check";
    Caret().CancelRanges(false, CEditCaret::kCancelQuiet);
    ASSERT_EQ(list.Count(), 0);
  }
}

// The ranges' object by name takes the last listed range back as the range
// being made and tells the host (type 1, status 51); with nothing listed it
// cancels the ranges and answers false.
TEST_F(RangeStateTest, RestoringTheSelectRangeByNameReopensTheLastListedRangeAndAnEmptyListCancels) {
  testing::TypeAtCaret(*control_, u"abcdefghij\nklmnopqrst");
  CEditRange& list = *control_->GetEditPublic()->GetRangeList();
  const struct {
    std::int32_t line, from, to;
  } ranges[] = {{0, 1, 3}, {1, 2, 5}};
  for (const auto& r : ranges) {
    ASSERT_EQ(Caret().SetLocation(r.from, r.line, CEditCaret::kPlaceByMove), 1);
    for (std::int32_t i = r.from; i < r.to; ++i) Press(platform::VK_RIGHT, kShiftStateShift);
    ASSERT_EQ(Caret().EndRange(0), 1);
  }
  ASSERT_EQ(list.Count(), 2);
  ASSERT_FALSE(Caret().HasOpenRange());
  sink_.events.clear();
  automation::MacroValue answer;
  Call(u"Ranges", u"RestoreSelectRange", {}, answer);
  EXPECT_TRUE(answer.ToBool());
  EXPECT_EQ(RangeEvents(), std::vector<std::string>{"i4:1,i4:51"});
  ASSERT_TRUE(Caret().HasOpenRange());
  EXPECT_EQ(Caret().GetOpenRange()->NormalizedStart().position, 13) << "the second line's range, the last";
  EXPECT_EQ(Caret().GetOpenRange()->NormalizedEnd().position, 16);
  EXPECT_EQ(list.Count(), 1) << "taken out of the list";

  Call(u"Ranges", u"RestoreSelectRange", {}, answer);
  EXPECT_FALSE(answer.ToBool()) << "a range is being made";

  Caret().CancelRanges(false, CEditCaret::kCancelQuiet);
  ASSERT_EQ(list.Count(), 0);
  sink_.events.clear();
  Call(u"Ranges", u"RestoreSelectRange", {}, answer);
  EXPECT_FALSE(answer.ToBool());
  EXPECT_FALSE(Caret().HasRange());
  EXPECT_TRUE(RangeEvents().empty());
}

}  // namespace
}  // namespace mavo::ovmavo
