// The text of a page-number field: the document's format with the page's
// number in place of every "?", kanji digits and "頁" where the page asks for
// them, one blank for a page numbered 0 or less.

#include <gtest/gtest.h>

#include <string>

#include "editor-control/elements/fields/page_number_text.h"

namespace mavo::ovmavo {
namespace {

TEST(PageNumberTextTest, TheNumberTakesThePlaceOfEachQuestionMark) {
  const struct Case {
    std::u16string format;
    std::int32_t number;
    bool kanji;
    std::u16string text;
  } cases[] = {
      {u"- ? -", 1, false, u"- 1 -"},
      {u"- ? -", 12, false, u"- 12 -"},
      {u"?", 305, false, u"305"},
      {u"第?頁(?)", 7, false, u"第7頁(7)"},
      {u"no mark", 3, false, u"no mark"},
      {u"- ? -", 0, false, u" "},
      {u"- ? -", -4, false, u" "},
      {u"- ? -", 12, true, u"一二頁"},
      {u"- ? -", 0, true, u" "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(ComposePageNumberText(c.format, c.number, c.kanji), c.text);
  }
}

}  // namespace
}  // namespace mavo::ovmavo
