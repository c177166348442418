// Pasted units in the document's numbering: the ids a fragment's records,
// paragraph records and page-style changes carry, each case beside what
// must stay as it was.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "editor-control/clipboard/reader_support.h"
#include "editor-control/clipboard/transfer_error.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/text_elements.h"

namespace mavo::ovmavo {
namespace {

constexpr char16_t kEnd = 0xFFFF;

// A paragraph record holding a style (group 0), four fonts (group 3) and a
// style link (group 80), in its stored layout.
std::u16string ParagraphRecord(char16_t style, char16_t font, char16_t linkedStyle) {
  std::u16string groups = {0, 1, style, 3, 4, font, font, 0x8002, 0xFFFF, 80, 2, 4, linkedStyle, kEnd, 0};
  const auto length = static_cast<char16_t>(4 + groups.size() + 4);
  return std::u16string{tag::kOpen, 16, length, 0} + groups + std::u16string{length, 0, 16, tag::kTrailerEnd};
}

// A page-style change to a style (12 units, no payload).
std::u16string PageStyleChange(char16_t style, char16_t subtype = 16) {
  return {tag::kOpen, 32, 12, 0, subtype, style, 0, 0, 0, 0, 0, 0};
}

TEST(PastedIds, RecordsParagraphRecordsAndPageStyleChangesTakeTheDocumentsIds) {
  PastedIdMaps maps;
  maps.fonts.Add(5, 50);
  ASSERT_TRUE(maps.styles.Add(7, 70));
  ASSERT_TRUE(maps.styles.Add(8, 80));
  ASSERT_TRUE(maps.pageStyles.Add(2, 20));
  maps.styles.Sort();

  const std::u16string record = ParagraphRecord(7, 5, 8);
  std::u16string units = u"ab" + record + PageStyleChange(2) + PageStyleChange(9) + PageStyleChange(2, 0) + u"c";
  std::vector<CharAttr> records(units.size());
  records[0].charStyleKey = 7;
  records[0].fontId = 5;
  records[1].charStyleKey = kNoCharStyle;
  records[1].fontId = 0x8001;
  records.back().charStyleKey = 99;  // a style the fragment did not list
  RemapPastedIds(units, records, maps);

  struct Case {
    const char* what;
    std::uint16_t got;
    std::uint16_t expected;
  };
  const std::size_t p = 2;  // the paragraph record
  const std::size_t change = p + record.size();
  const Case cases[] = {
      {"a record's style", records[0].charStyleKey, 70},
      {"a record's font", records[0].fontId, 50},
      {"no style stays no style", records[1].charStyleKey, kNoCharStyle},
      {"a font with the top bit set stays", records[1].fontId, 0x8001},
      {"an unlisted style is none", records.back().charStyleKey, 0xFFFF},
      {"the paragraph's style", units[p + 6], 70},
      {"the paragraph's first font", units[p + 9], 50},
      {"its fourth font too", units[p + 10], 50},
      {"its top-bit font stays", units[p + 11], 0x8002},
      {"no font stays", units[p + 12], 0xFFFF},
      {"the linked rank stays", units[p + 15], 4},
      {"the linked style", units[p + 16], 80},
      {"a change's page style", units[change + 5], 20},
      {"a change to an unlisted page style goes to the document's own", units[change + 12 + 5], 0},
      {"another control tag keeps its value", units[change + 24 + 5], 2},
      {"the text", units.back(), u'c'},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
  EXPECT_EQ(units.size(), records.size());
}

// A paragraph of the older generation whose style is a rank there is linked
// to the document's rank; one whose style is no rank keeps its mapped style.
// The control tags of pasted lines by where they go: what stays (each tag
// shown as <subtype>), or the code the paste is refused with.
TEST(PastedControlTags, OnlyTheBodyTakesThemAndEachSubtypeByItsRule) {
  const auto tag = [](char16_t subtype, char16_t value = 0) { return PageStyleChange(value, subtype) + u"\n"; };
  const auto shown = [](const std::u16string& units) {
    std::u16string out;
    for (std::size_t i = 0; i < units.size();) {
      if (units[i] == tag::kOpen && i + 4 < units.size()) {
        out += u"<" + std::u16string(1, static_cast<char16_t>(u'A' + units[i + 4] % 26)) + u">";
        i += 12;
      } else {
        out += units[i++];
      }
    }
    return out;
  };
  ControlTagTarget body;
  body.pageStyle = 3;
  body.groupingFile = [](std::uint16_t fragmentId, std::uint16_t& id) {
    id = static_cast<std::uint16_t>(fragmentId + 100);
    return fragmentId == 9 ? 0 : 1;
  };
  ControlTagTarget frame = body;
  frame.body = false;
  ControlTagTarget noGroupingTable = body;
  noGroupingTable.groupingFile = nullptr;
  ControlTagTarget overlay = body;
  overlay.groupPaper = true;
  struct Case {
    const char* name;
    std::u16string units;
    const ControlTagTarget& target;
    std::u16string kept;  // empty: refused
    std::int32_t refused = 0;
  };
  // Subtype 0 shows as <A>, 1 <B>, 16 <Q>, 34 <I>, 80 <C>, 81 <D>.
  const Case cases[] = {
      {"columns and marks in the body", u"a\n" + tag(0, 1) + tag(1) + tag(80) + tag(81) + u"b\n", body,
       u"a\n<A>\n<B>\n<C>\n<D>\nb\n"},
      {"none in a frame's text", u"a\n" + tag(0, 1) + tag(16, 5) + tag(48) + tag(49) + tag(34, 4) + u"b\n", frame,
       u"a\nb\n"},
      {"not even a sub-document's start and end", u"a\n" + tag(32) + tag(33) + u"b\n", frame, u"a\nb\n"},
      {"marks on a marked range's paper", u"a\n" + tag(80) + tag(81) + u"b\n", overlay, u"a\nb\n"},
      {"a style change on a marked range's paper", u"a\n" + tag(16, 5) + u"b\n", overlay, u"", -109},
      {"a sub-document's start", u"a\n" + tag(32) + u"b\n", body, u"", -7},
      {"a sub-document's end", u"a\n" + tag(33) + u"b\n", body, u"", -7},
      {"a subtype of no rule", u"a\n" + tag(5) + u"b\n", body, u"a\nb\n"},
      {"a style change ending the lines", u"a\n" + tag(16, 5), body, u"a\n"},
      {"a style change opening the lines", tag(16, 5) + u"a\n", body, u"<Q>\na\n"},
      {"sub-documents by the document's numbers", u"a\n" + tag(34, 4) + tag(34, 9) + u"b\n", body,
       u"a\n<I>\nb\n"},
      {"a sub-document without a table", u"a\n" + tag(34, 4) + u"b\n", noGroupingTable, u"", -7},
  };
  for (const Case& c : cases) {
    std::u16string units = c.units;
    std::vector<CharAttr> records(units.size());
    try {
      static_cast<void>(FitPastedControlTags(units, records, c.target));  // the lines after: the live tests
      EXPECT_EQ(c.refused, 0) << c.name;
      EXPECT_EQ(shown(units), c.kept) << c.name;
      EXPECT_EQ(records.size(), units.size()) << c.name;
    } catch (const CpErrorCode& e) {
      EXPECT_EQ(e.Code(), c.refused) << c.name;
    }
  }
  std::u16string units = u"a\n" + tag(34, 4) + u"b\n";
  std::vector<CharAttr> records(units.size());
  static_cast<void>(FitPastedControlTags(units, records, body));  // the case above says it stays
  EXPECT_EQ(units[2 + 5], 104) << "the document's number";
}

TEST(PastedIds, AnOlderParagraphNamingARankIsLinkedToTheDocumentsRank) {
  PastedIdMaps maps;
  ASSERT_TRUE(maps.styles.Add(7, 70));
  ASSERT_TRUE(maps.styles.Add(6, 60));
  std::vector<std::uint16_t> asked;
  maps.olderRank = [&](std::uint16_t key, std::pair<int, std::uint16_t>& rank) {
    asked.push_back(key);
    if (key != 7) return false;
    rank = {3, 65531};
    return true;
  };
  // Without a link group the link is made; with one it is overwritten.
  const std::u16string withoutLink = {tag::kOpen, 16, 13, 0, 0, 1, 7, kEnd, 0, 13, 0, 16, tag::kTrailerEnd};
  const std::u16string withLink = ParagraphRecord(7, 0xFFFF, 6);
  const std::u16string other = ParagraphRecord(6, 0xFFFF, 6);
  std::u16string units = withoutLink + u"a" + withLink + u"b" + other;
  std::vector<CharAttr> records(units.size());
  RemapPastedIds(units, records, maps);
  ASSERT_EQ(units.size(), records.size());
  EXPECT_EQ(asked, (std::vector<std::uint16_t>{7, 7, 6}));

  const std::u16string linked = {tag::kOpen, 16, 14, 0, 80, 2, 3, 65531, kEnd, 0, 14, 0, 16, tag::kTrailerEnd};
  std::u16string overwritten = ParagraphRecord(7, 0xFFFF, 6).substr(7);  // without its head and group 0
  overwritten = std::u16string{tag::kOpen, 16, 20, 0} + overwritten;
  overwritten[12] = 3;
  overwritten[13] = 65531;
  overwritten[16] = 20;
  std::u16string kept = other;
  kept[6] = 60;
  kept[16] = 60;
  EXPECT_EQ(units, linked + u"a" + overwritten + u"b" + kept);
}

}  // namespace
}  // namespace mavo::ovmavo
