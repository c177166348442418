#pragma once
// Fourteen small switches on the designated ranges, chosen by kind: chained
// and comment lines, closeness, division prohibition, the line length, and
// the release of a range's style format name or of single attributes. Each
// kind's frame settings, member and statement are one row of data.

#include <cstdint>
#include <string>

namespace mavo::mavolib {

inline constexpr std::int32_t kStyleOtherKindCount = 14;

// What each range's object gets.
enum class StyleOtherTarget : std::uint8_t { kParagraph, kCharStyle, kParagraphThenCharStyle };
enum class StyleOtherOperation : std::uint8_t { kSet, kRemove, kCancel };

struct StyleOtherKind {
  std::int32_t unit;
  // Argument 7 of the call that takes standing ranges (0: empty).
  std::int32_t takeCheck;
  bool jointCheck;
  // Each standing range asked IsExecutable(251); only those answering 0
  // are changed.
  bool perRange;
  // Arguments 7 and 12 of the designating call (0: empty; false: empty).
  std::int32_t designateCheck;
  bool designateFalse;
  StyleOtherTarget target;
  const char16_t* member;
  // The paragraph-then-character kind's second member.
  const char16_t* secondMember;
  StyleOtherOperation operation;
  // A cancel's argument count and the one argument that is true (1-based).
  std::int32_t cancelArguments, cancelSwitch;
  std::int32_t record;
  // The statement's element 1, or -1 for a statement of the empty value.
  std::int32_t recordValue;
};

// Indexed by kind - 1.
inline constexpr StyleOtherKind kStyleOtherKinds[kStyleOtherKindCount] = {
    {3, 0, true, false, 251, true, StyleOtherTarget::kParagraph, u"ChainedLine", nullptr, StyleOtherOperation::kSet, 0, 0, 568, 1},
    {3, 0, true, false, 251, true, StyleOtherTarget::kParagraph, u"ChainedLine", nullptr, StyleOtherOperation::kRemove, 0, 0, 568, 0},
    {1, 263, true, false, 251, true, StyleOtherTarget::kCharStyle, u"StyleFormatName", nullptr, StyleOtherOperation::kRemove, 0, 0, 658, -1},
    {3, 0, true, false, 251, true, StyleOtherTarget::kParagraph, u"StyleFormatName", nullptr, StyleOtherOperation::kRemove, 0, 0, 628, -1},
    {1, 263, true, true, 251, true, StyleOtherTarget::kCharStyle, u"Closeness", nullptr, StyleOtherOperation::kSet, 0, 0, 691, 1},
    {1, 263, true, true, 251, true, StyleOtherTarget::kCharStyle, u"Closeness", nullptr, StyleOtherOperation::kRemove, 0, 0, 691, 0},
    {1, 263, true, false, 251, true, StyleOtherTarget::kCharStyle, u"CancelCharAttribute", nullptr, StyleOtherOperation::kCancel, 25, 5, 1662, 0},
    {3, 0, true, false, 251, true, StyleOtherTarget::kParagraph, u"CancelParaAttribute", nullptr, StyleOtherOperation::kCancel, 12, 3, 722, 0},
    {3, 0, true, false, 251, true, StyleOtherTarget::kParagraphThenCharStyle, u"LineLength", u"CharSize", StyleOtherOperation::kRemove, 0, 0, 1698, 0},
    {1, 263, false, false, 263, false, StyleOtherTarget::kCharStyle, u"CancelCharAttribute", nullptr, StyleOtherOperation::kCancel, 25, 6, 1663, 0},
    {3, 0, false, false, 0, false, StyleOtherTarget::kParagraph, u"CommentLine", nullptr, StyleOtherOperation::kSet, 0, 0, 645, 1},
    {3, 0, false, false, 0, false, StyleOtherTarget::kParagraph, u"CommentLine", nullptr, StyleOtherOperation::kRemove, 0, 0, 645, 0},
    {1, 263, false, false, 263, false, StyleOtherTarget::kCharStyle, u"ProhibitDivide", nullptr, StyleOtherOperation::kSet, 0, 0, 668, 1},
    {1, 263, false, false, 263, false, StyleOtherTarget::kCharStyle, u"ProhibitDivide", nullptr, StyleOtherOperation::kRemove, 0, 0, 668, 0},
};

// SETSTYLESOTHER: the kind's switch on every designated range. A kind
// outside 1 to 14 designates in the character unit and changes nothing.
void SetStylesOther(const std::u16string& commandName, std::int32_t kind);

void BindOtherStyleSettingsFunctions();

}  // namespace mavo::mavolib
