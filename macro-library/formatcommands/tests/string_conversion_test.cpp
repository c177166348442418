// The text utilities' answers that no script reaches: the conversion's work
// memory refused, and the line break moved around brackets as the message
// lines are cut.

#include <gtest/gtest.h>

#include <string>

#include "macro-library/formatcommands/line_break.h"
#include "macro-library/formatcommands/string_conversion.h"
#include "platform/memory/movable_block.h"

namespace mavo::mavolib {
namespace {

TEST(StringConversionMemory, AWorkBlockThatCannotBeHadGivesMinusOneAndAnEmptyText) {
  // Starts with text in it, so the test shows that the failing call empties it.
  std::u16string out = u"left over";
  platform::FailAllocationAfter(0);
  EXPECT_EQ(ConvertString(u"平成１２年", out, kConvertFullDigitsToKanji), -1);
  // Lifted before the second call, which shows that a refusal leaves nothing behind. Digits are
  // converted one by one, so １２ becomes 一二 and not 十二.
  platform::ClearAllocationFailure();
  EXPECT_EQ(out, u"");
  EXPECT_EQ(ConvertString(u"平成１２年", out, kConvertFullDigitsToKanji), 0);
  EXPECT_EQ(out, u"平成一二年");
}

// With four closing marks, a break at 1 and two steps, the break goes to 2, 3 and 4 and stops
// there, although another closing mark follows. In the last case it reaches 2, the text's length,
// and ends without reading a character there.
TEST(LineBreakAroundBrackets, TheBreakMovesBeforeOpeningAndOverClosingMarksAtMostStepsPlusOneTimes) {
  struct Case {
    const char* name;
    std::u16string text;
    std::int32_t at, steps, expected;
  };
  const Case cases[] = {
      {"before an opening bracket: one earlier", u"あいう「えお」か", 3, 2, 2},
      {"before a full stop: one later", u"あいう。えお", 3, 2, 4},
      {"closing bracket then full stop: two later", u"あいう」。えお", 3, 2, 5},
      {"a plain character stays", u"あいうえお", 3, 2, 3},
      {"three closing marks with two steps: three moves", u"あ」」」」い", 1, 2, 4},
      {"no steps: still one move", u"あ」」い", 1, 0, 2},
      {"two opening brackets: two earlier", u"あい（「う", 3, 2, 1},
      {"half-width closing kana mark", u"ｱｲ｣ｳ", 2, 2, 3},
      {"past the end ends the moves", u"あ。", 1, 2, 2},
  };
  for (const Case& c : cases) EXPECT_EQ(AdjustBreakForBrackets(c.text, c.at, c.steps), c.expected) << c.name;
}

}  // namespace
}  // namespace mavo::mavolib
