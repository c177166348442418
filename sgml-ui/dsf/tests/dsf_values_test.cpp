// The DSF editor's value texts: numbers against their divisor, typed and
// shown, and the document type's name, keyword and identifier.

#include <gtest/gtest.h>

#include <string>

#include "platform/text/codepage.h"
#include "sgml-ui/dsf/dsf_dialogs.h"
#include "sgml-ui/dsf/dsf_values.h"

namespace mavo::sgml {
namespace {

TEST(DsfValues, NumbersAreShownByTheirDivisor) {
  struct Case {
    std::int32_t value, divisor;
    const char* shown;
  };
  // The divisor sets the decimals: one for 10, two for 100, three for 1000, none for 0 or 1. Zeros
  // are filled in, so -3 over 100 is -0.03, and the sign must survive a whole part of zero: -5
  // over 10 is -0.5, although -5 / 10 is 0 in integers.
  const Case cases[] = {
      {105, 10, "10.5"}, {5000, 10, "500.0"}, {-10, 10, "-1.0"}, {-5, 10, "-0.5"}, {7, 0, "7"},
      {-7, 1, "-7"},     {123, 100, "1.23"},  {-3, 100, "-0.03"}, {1234, 1000, "1.234"}, {5, 7, "0.7"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::Utf16ToUtf8(FormatDsfNumber(c.value, c.divisor)), c.shown) << c.value << "/" << c.divisor;
  }
}

TEST(DsfValues, TypedNumbersAreScaledAndClamped) {
  struct Case {
    const char16_t* typed;
    std::int32_t divisor, minimum, maximum, stored;
  };
  // The number is scaled first and clamped after: 999 by 10 is 9990, stored as 5000. Digits beyond
  // the divisor are cut, not rounded, so 1.25 by 10 is 12. Reading stops at the first character
  // that does not fit: 12pt gives 120, and 1.2.3 by 100 gives 120. No text counts as zero and is
  // raised to the minimum of 30, and too many digits end at the maximum.
  const Case cases[] = {
      {u"10.5", 10, 30, 5000, 105},  {u"999", 10, 30, 5000, 5000}, {u"-1", 10, -1000, 1000, -10},
      {u"-0.5", 10, -1000, 1000, -5}, {u"  12pt", 10, 0, 1000, 120}, {u"1.25", 10, 0, 1000, 12},
      {u"", 10, 30, 5000, 30},        {u"x", 0, -5, 5, 0},           {u"99999999999999999999", 10, 0, 1000, 1000},
      {u"1.2.3", 100, 0, 1000, 120},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseDsfNumber(c.typed, c.divisor, c.minimum, c.maximum), c.stored) << platform::Utf16ToUtf8(c.typed);
  }
}

TEST(DsfValues, ADocumentTypeSplitsIntoThreeAndComposesWithItsKeyword) {
  struct Case {
    const char16_t* text;
    const char* split;  // name|kind|identifier, or "-"
    const char* composed;
  };
  // Kind 0 is PUBLIC, 1 is SYSTEM and 9 any other keyword, which splits but cannot be composed
  // again. The keyword may be in either case and the identifier in double, single or no quotes;
  // composing gives capitals and double quotes. Without an identifier there is no split at all.
  const Case cases[] = {
      {u"book PUBLIC \"-//M//DTD b//JA\"", "book|0|-//M//DTD b//JA", "book PUBLIC \"-//M//DTD b//JA\""},
      {u"book system 'b.dtd'", "book|1|b.dtd", "book SYSTEM \"b.dtd\""},
      {u"  book  SYSTEM  b.dtd", "book|1|b.dtd", "book SYSTEM \"b.dtd\""},
      {u"book OTHER x", "book|9|x", "-"},
      {u"book SYSTEM", "-", "-"},
      {u"", "-", "-"},
  };
  for (const Case& c : cases) {
    const auto d = SplitDsfDoctype(c.text);
    const std::string split = d ? platform::Utf16ToUtf8(d->name + u"|" + d->kind + u"|" + d->identifier) : "-";
    EXPECT_EQ(split, c.split) << platform::Utf16ToUtf8(c.text);
    const auto composed = d ? ComposeDsfDoctype(*d) : std::nullopt;
    EXPECT_EQ(composed ? platform::Utf16ToUtf8(*composed) : "-", c.composed);
  }
}

TEST(DsfValues, TheDialogTableHoldsTheEditorAndItsThreeSubDialogs) {
  // The count must hold before the lookups: together they show that the table has these four
  // dialogs and no others.
  ASSERT_EQ(DsfDialogTemplates().size(), 4u);
  for (std::int32_t id : {kDsfEditDialog, kTemplateEditDialog, kTagInputDialog, kCharReplaceDialog}) {
    EXPECT_EQ(DsfDialog(id).id, id);
  }
}

}  // namespace
}  // namespace mavo::sgml
