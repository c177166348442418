/*
 * Checks the conversion between old-format header or footer slots and decorations in both
 * directions. PlanHeader turns a HeaderBlock into a mode plus pieces and an alignment for two page
 * kinds, while FillHeaderSlots turns decoration parts into slots. WriteHeaderBlock and
 * ReadHeaderBlock carry a block through a page style record. Slot literals are ordered part, page,
 * text, where page 0 is the first kind, 1 the second and 2 both. The later tests cover field
 * letters in texts, their widths and the page number line mode.
 */
#include "editor-control/docfile/oldformat/header_footer_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor-control/docfile/oldformat/byte_cursor.h"
#include "editor-control/docfile/oldformat/fixed_records.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo::oldformat {
namespace {

// The list may hold at most the block's four slots, as the copy has no bound check. Slots past it
// keep their default state, which PlanHeader takes as unused.
HeaderBlock Block(std::vector<HeaderSlot> used) {
  HeaderBlock block;
  for (std::size_t i = 0; i < used.size(); ++i) block.slots[i] = used[i];
  return block;
}

DecorationPiece Part(const char* text) { return {false, text}; }
const DecorationPiece kLeader{true, {}};

TEST(OldHeaderFooter, AFooterOfOneSlotForAllPagesIsOneDecorationWithItsAlignment) {
  const HeaderPlan plan = PlanHeader(Block({{2, 2, "p"}}));
  EXPECT_EQ(plan.mode, 1);
  EXPECT_EQ(plan.value, 0);
  EXPECT_EQ(plan.kinds[0].pieces, (std::vector<DecorationPiece>{Part("p")}));
  EXPECT_EQ(plan.kinds[0].alignment, 2);
  EXPECT_TRUE(plan.kinds[1].pieces.empty());
  // No used slot: no decoration.
  const HeaderPlan none = PlanHeader(Block({{3, 0, "x"}}));
  // Part code 3 makes the slot unused although it carries the text x: the code decides, not the
  // text.
  EXPECT_EQ(none.mode, 0);
}

TEST(OldHeaderFooter, PartsAreJoinedByLeaders) {
  const struct {
    std::vector<HeaderSlot> slots;
    std::vector<DecorationPiece> pieces;
  } cases[] = {
      {{{0, 2, "a"}, {1, 2, "b"}, {2, 2, "c"}}, {Part("a"), kLeader, Part("b"), kLeader, Part("c")}},
      {{{0, 2, "a"}, {2, 2, "c"}}, {Part("a"), kLeader, Part("c")}},
      // The first slot of a part code wins.
      {{{2, 2, "c"}, {0, 2, "a"}, {2, 2, "z"}}, {Part("a"), kLeader, Part("c")}},
  };
  // In the second case the middle part is absent, yet a and c are joined by one leader, not two.
  // In the third, the pieces follow the part codes and not the slot order, and z drops out because
  // c already holds code 2.
  for (const auto& c : cases) {
    const HeaderPlan plan = PlanHeader(Block(c.slots));
    EXPECT_EQ(plan.mode, 1);
    EXPECT_EQ(plan.kinds[0].pieces, c.pieces);
  }
}

TEST(OldHeaderFooter, PageKindsSplitTheSlots) {
  // Odd pages: a lone second part; even pages: the first and the third.
  const HeaderPlan plan = PlanHeader(Block({{1, 0, "odd"}, {0, 1, "l"}, {2, 1, "r"}}));
  EXPECT_EQ(plan.mode, 2);
  EXPECT_EQ(plan.value, 3);
  // Outside the alignment form a lone second part stands between leaders.
  EXPECT_EQ(plan.kinds[0].pieces, (std::vector<DecorationPiece>{kLeader, Part("odd"), kLeader}));
  EXPECT_EQ(plan.kinds[1].pieces, (std::vector<DecorationPiece>{Part("l"), kLeader, Part("r")}));
  // A slot for all pages feeds both kinds; lone parts on both keep their alignments.
  const HeaderPlan mirrored = PlanHeader(Block({{0, 0, "n"}, {2, 1, "n"}}));
  EXPECT_EQ(mirrored.kinds[0].pieces, (std::vector<DecorationPiece>{Part("n")}));
  EXPECT_EQ(mirrored.kinds[0].alignment, 0);
  EXPECT_EQ(mirrored.kinds[1].alignment, 2);
  const HeaderPlan shared = PlanHeader(Block({{0, 2, "t"}, {2, 1, "e"}}));
  // Page code 2 puts t on both kinds, while e reaches the second alone. A lone first part gets no
  // leader after it, unlike the lone second part above.
  EXPECT_EQ(shared.kinds[0].pieces, (std::vector<DecorationPiece>{Part("t")}));
  EXPECT_EQ(shared.kinds[1].pieces, (std::vector<DecorationPiece>{Part("t"), kLeader, Part("e")}));
}

TEST(OldHeaderFooter, PartsTakeTheirPartCodes) {
  const struct {
    DecorationParts parts;
    std::vector<std::uint8_t> codes;
  } cases[] = {
      {{{"a"}, 2}, {2}},
      {{{"a"}, 255}, {0}},
      {{{"a"}, 1}, {1}},
      {{{"a", "b"}, 255}, {0, 2}},
      {{{"a", "b", "c"}, 255}, {0, 1, 2}},
  };
  // With 255 the codes follow from the number of parts: one takes 0, two take 0 and 2, three take
  // 0, 1 and 2. Otherwise the given value becomes the lone part's code.
  for (const auto& c : cases) {
    HeaderBlock block;
    FillHeaderSlots(c.parts, nullptr, false, block);
    for (std::size_t i = 0; i < c.codes.size(); ++i) {
      EXPECT_EQ(block.slots[i].part, c.codes[i]);
      EXPECT_EQ(block.slots[i].page, 2);
      EXPECT_EQ(block.slots[i].text, c.parts.parts[i]);
    }
    for (std::size_t i = c.codes.size(); i < 4; ++i) EXPECT_EQ(block.slots[i].part, kEmptyPart);
  }
}

TEST(OldHeaderFooter, MirroringRepeatsEachSlotForTheOtherPages) {
  HeaderBlock block;
  FillHeaderSlots({{"a", "b"}, 255}, nullptr, true, block);
  // A repeat goes to page 1 with its part code turned round as 2 - part: a moves from 0 to 2, b
  // from 2 to 0.
  const HeaderSlot expected[] = {{0, 0, "a"}, {2, 0, "b"}, {2, 1, "a"}, {0, 1, "b"}};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(block.slots[i], expected[i]) << i;
  // Three parts leave room for one repeat only.
  FillHeaderSlots({{"a", "b", "c"}, 255}, nullptr, true, block);
  EXPECT_EQ(block.slots[3], (HeaderSlot{2, 1, "a"}));
}

TEST(OldHeaderFooter, ASecondPageKindSharesEqualSlots) {
  HeaderBlock block;
  const DecorationParts odd{{"t", "n"}, 255};
  const DecorationParts even{{"t", "m"}, 255};
  FillHeaderSlots(odd, &even, false, block);
  // t has the same code and text in both kinds, so one slot with page 2 serves them. n and m share
  // code 2 but differ in text, so they take a slot each.
  const HeaderSlot expected[] = {{0, 2, "t"}, {2, 0, "n"}, {2, 1, "m"}, {}};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(block.slots[i], expected[i]) << i;
  // Mirrored, a lone part of the second kind takes the mirrored alignment.
  const DecorationParts lone{{"x"}, 0};
  FillHeaderSlots(lone, &lone, true, block);
  EXPECT_EQ(block.slots[0], (HeaderSlot{0, 0, "x"}));
  // Both kinds are the same object, but mirroring turns the second one's code from 0 to 2, so the
  // two slots differ and are not merged.
  EXPECT_EQ(block.slots[1], (HeaderSlot{2, 1, "x"}));
}

TEST(OldHeaderFooter, SlotTextsAreCutAtTheLastWholeCharacter) {
  const std::string kanji = platform::UnicodeToAnsi(u"頁");
  ASSERT_EQ(kanji.size(), 2u);
  const std::string ascii49(49, 'x');
  EXPECT_EQ(CutAtWholeCharacter(ascii49 + kanji, 50), ascii49);
  EXPECT_EQ(CutAtWholeCharacter(std::string(48, 'x') + kanji + "yy", 50), std::string(48, 'x') + kanji);
  EXPECT_EQ(CutAtWholeCharacter(std::string(60, 'x'), 50), std::string(50, 'x'));

  // Written into a page style slot and read back: the header's slots, the
  // distance in 1/40 mm.
  FixedRecord slot(FixedLayoutId::kPageStyleSlotV3);
  HeaderBlock block;
  // The block counts in 1/100 mm: 1250 is 12.5 mm, stored as 12.5 * 40 = 500.
  block.distance = 1250;
  block.slots[0] = {1, 2, ascii49 + kanji};
  WriteHeaderBlock(block, slot, kPageStyleHeaderAt);
  std::vector<std::uint8_t> bytes(GetFixedLayout(FixedLayoutId::kPageStyleSlotV3).size);
  ByteCursor out(bytes.data());
  ASSERT_EQ(EncodeSlot(out, slot), bytes.size());
  EXPECT_EQ(bytes[204] | (bytes[205] << 8), 500);
  EXPECT_EQ(bytes[206], 1 | (2 << 2));  // part 1, all pages
  EXPECT_EQ(bytes[208 + 49], 0);        // the cut character is not there
  HeaderBlock back;
  ReadHeaderBlock(slot, kPageStyleHeaderAt, back);
  EXPECT_EQ(back.distance, 1250);
  EXPECT_EQ(back.slots[0].text, ascii49);
  EXPECT_EQ(back.slots[1].part, kEmptyPart);

  // A text without its zero ends at its 51 bytes.
  auto raw = slot.Raw(kPageStyleFooterAt + 2 + 2);
  std::fill(raw.begin(), raw.end(), std::uint8_t{'q'});
  ReadHeaderBlock(slot, kPageStyleFooterAt, back);
  EXPECT_EQ(back.slots[0].text, std::string(51, 'q'));
  // A negative distance reads as its absolute value.
  ASSERT_TRUE(slot.SetValue(kPageStyleFooterAt, -40));
  ReadHeaderBlock(slot, kPageStyleFooterAt, back);
  EXPECT_EQ(back.distance, 100);
}

TEST(OldHeaderFooter, FieldLettersAreFoundInEitherWidthAndCase) {
  const std::vector<FoundField> found = FindFieldLetters(u"%P / ％ｐ %X %d％Ｔ%f%M%");
  ASSERT_EQ(found.size(), 6u);
  const FieldLetter letters[] = {FieldLetter::kPageNumber, FieldLetter::kPageNumber, FieldLetter::kDate,
                                 FieldLetter::kTime,       FieldLetter::kFileName,   FieldLetter::kHeading};
  // Positions are those of the percent sign, in UTF-16 units. The %X at 8 is passed over as no
  // known letter, and the last percent sign, at 19, has no letter after it.
  const std::size_t at[] = {0, 5, 11, 13, 15, 17};
  for (std::size_t i = 0; i < found.size(); ++i) {
    EXPECT_EQ(found[i].letter, letters[i]) << i;
    EXPECT_EQ(found[i].at, at[i]) << i;
  }
  EXPECT_TRUE(FindFieldLetters(u"100%").empty());
  EXPECT_TRUE(FindFieldLetters(u"%X%%").empty());

  EXPECT_EQ(FieldLetterText(FieldLetter::kDate), u"％Ｄ");
  EXPECT_EQ(FieldLetterText(FieldLetter::kTime), u"％Ｔ");
  EXPECT_EQ(FieldLetterText(FieldLetter::kPageNumber), u"％Ｐ");
  EXPECT_EQ(FieldLetterText(FieldLetter::kFileName), u"％Ｆ");
  EXPECT_EQ(FieldLetterText(FieldLetter::kHeading), u"％Ｍ");
}

TEST(OldHeaderFooter, FieldWidths) {
  EXPECT_EQ(FieldCharacters(FieldLetter::kDate, u""), 8);
  EXPECT_EQ(FieldCharacters(FieldLetter::kTime, u""), 5);
  EXPECT_EQ(FieldCharacters(FieldLetter::kPageNumber, u""), 1);
  EXPECT_EQ(FieldCharacters(FieldLetter::kFileName, u"ﾌｧｲﾙ名"), 6);  // four half-width bytes and one double
  EXPECT_EQ(FieldCharacters(FieldLetter::kHeading, u"見出し"), 6);
  EXPECT_EQ(FieldWidth(8, 200, 1000), 32);
  EXPECT_EQ(FieldWidth(8, 200, -1), -1);
  EXPECT_EQ(FieldWidth(8, 200, 0), -1);
  // Each result is half of 350, that is 175, plus an amount chosen by the flag. 0x200 adds 30 as
  // it stands, giving 205. 0x100 agrees with a share, 350 * 1024 / 2048 = 175, giving 350. Flag 0
  // uses 102 in place of the passed 999: 35700 / 2048 is 17 in whole numbers, giving 192.
  EXPECT_EQ(FieldPitch(350, 0x200, 30), 205);
  EXPECT_EQ(FieldPitch(350, 0x100, 1024), 350);
  EXPECT_EQ(FieldPitch(350, 0, 999), 175 + 350 * 102 / 2048);
}

TEST(OldHeaderFooter, PageNumberLineModes) {
  // The flag does not add a fixed step: it moves 0 from mode 1 to 2, but 1 from mode 0 to 3.
  EXPECT_EQ(PageNumberLineMode(0, true), 2);
  EXPECT_EQ(PageNumberLineMode(0, false), 1);
  EXPECT_EQ(PageNumberLineMode(1, true), 3);
  EXPECT_EQ(PageNumberLineMode(1, false), 0);
  EXPECT_EQ(PageNumberLineMode(2, true), 1);
}

}  // namespace
}  // namespace mavo::ovmavo::oldformat
