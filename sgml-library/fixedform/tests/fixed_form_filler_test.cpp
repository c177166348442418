// The filler's text helpers: a value put into an entry's name in the
// structure text's own escapes, the line ends a cell keeps, and the pointer
// lists of an import.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "sgml-library/fixedform/fixed_form_filler.h"
#include "sgml-library/fixedform/structure_info.h"

namespace mavo::sgml {
namespace {

TEST(FixedFormFillerText, AValueGoesIntoTheEntrysNameEscaped) {
  struct Case {
    const char16_t* entry;
    const char16_t* value;
    const char16_t* rewritten;
  };
  const Case cases[] = {
      // A cell name keeps its number up to the dot.
      {u"3:[#+5.old]:=:0:0", u"a]b", u"3:[#+5.a\\]b]:=:0:0"},
      // A fixed text keeps its two marks; an escaped old name goes whole.
      {u"2:[**o\\]ld]:=:0:0:::", u"新", u"2:[**新]:=:0:0:::"},
      // The structure text's escapes, not SGML's.
      {u"2:[**x]:=:0:0", u"\"a\\b\" & <c>", u"2:[**\\\"a\\\\b\\\" & <c>]:=:0:0"},
      {u"2:[**x]:=:0:0", u"", u"2:[**]:=:0:0"},
  };
  for (const Case& c : cases) {
    const std::u16string s = u" 0:[doc]:+:101:0 " + std::u16string(c.entry) + u" 1:[z]:+:101:0";
    const std::size_t from = 17, to = from + std::u16string(c.entry).size();
    EXPECT_EQ(RewriteEntryValue(s, from, to, c.value), c.rewritten);
    // What it writes reads back with the value as the name's tail.
    std::u16string rewritten = RewriteEntryValue(s, from, to, c.value);
    std::size_t pos = 0;
    StructureEntry entry;
    ASSERT_GT(ParseStructureEntry(rewritten, &pos, &entry, nullptr, nullptr), 0);
    EXPECT_EQ(entry.name.substr(entry.name.size() - std::u16string(c.value).size()), c.value);
  }
}

// A CR LF pair is one line feed: a value saved and loaded again keeps its
// line breaks instead of doubling them.
TEST(FixedFormFillerText, LineEndsBecomeOneLineFeedEach) {
  EXPECT_EQ(NormalizeCellText(u"a\r\nb\rc\nd\r\n\r\ne"), u"a\nb\nc\nd\n\ne");
  EXPECT_EQ(NormalizeCellText(u"a\tb\x1C" u"c"), u"a b c");
  std::u16string many;
  for (int i = 0; i < 20000; ++i) many += u"行\r\n";
  const std::u16string once = NormalizeCellText(many);
  EXPECT_EQ(once.size(), 40000u);
  EXPECT_EQ(NormalizeCellText(once), once);
}

TEST(FixedFormFillerText, PointerListsAreMadeOnTheirFirstItem) {
  std::unique_ptr<PointerList> list;
  EXPECT_EQ(GetListCount(list.get()), -1);
  EXPECT_EQ(GetListItem(list.get(), 0), nullptr);
  int items[12] = {};
  for (int& item : items) ASSERT_TRUE(AppendListItem(&list, &item));
  EXPECT_EQ(GetListCount(list.get()), 12);
  EXPECT_EQ(GetListItem(list.get(), 11), &items[11]);
  EXPECT_EQ(GetListItem(list.get(), 12), nullptr);
  EXPECT_EQ(GetListItem(list.get(), -1), nullptr);
  EXPECT_FALSE(AppendListItem(nullptr, &items[0]));
}

}  // namespace
}  // namespace mavo::sgml
