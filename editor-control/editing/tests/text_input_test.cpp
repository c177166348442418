#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor-control/editing/deleted_text_buffer.h"
#include "editor-control/editing/edit_children.h"
#include "editor-control/editing/tests/edit_engine_fixture.h"
#include "editor-control/editing/text_input.h"
#include "editor-control/model/text_store_access.h"
#include "editor-control/textstore/char_attr.h"

namespace mavo::ovmavo {
namespace {

using testing::EditEngineFixture;

// ---- The buffer of deleted text ------------------------------------------------------

CharAttr Sized(std::uint16_t size) {
  CharAttr a;
  a.charSize = size;
  return a;
}

void Append(CDeletedTextBuffer& b, std::u16string_view units, std::int32_t direction, std::uint16_t size = 0) {
  std::vector<CharAttr> records(units.size(), Sized(size));
  b.Append(units.data(), records.data(), static_cast<std::int32_t>(units.size()), direction);
}

std::u16string Units(const CDeletedTextBuffer::Piece& p) { return {p.units.begin(), p.units.end()}; }

TEST(DeletedTextBufferTest, RebuildsTheTextAsItStoodFromForwardAndBackwardPieces) {
  constexpr auto F = CDeletedTextBuffer::kForward;
  constexpr auto B = CDeletedTextBuffer::kBackward;
  // "abcdef" with the caret before d: Delete twice, BackSpace twice.
  CDeletedTextBuffer b;
  Append(b, u"d", F, 4);
  Append(b, u"e", F, 5);
  Append(b, u"c", B, 3);
  Append(b, u"b", B, 2);
  EXPECT_EQ(b.Count(), 4);
  EXPECT_EQ(b.Capacity(), 64);
  EXPECT_EQ(b.LastDirection(), B);
  CDeletedTextBuffer::Piece all;
  ASSERT_TRUE(b.TakeAll(all));
  EXPECT_EQ(Units(all), u"bcde");
  ASSERT_EQ(all.records.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(all.records[i].charSize, i + 2) << "records travel with units";
  EXPECT_EQ(b.Count(), 4) << "rebuilding keeps the pieces";

  CDeletedTextBuffer::Piece last;
  ASSERT_TRUE(b.TakeLast(last));
  EXPECT_EQ(Units(last), u"b");
  EXPECT_EQ(b.Count(), 3);
  ASSERT_TRUE(b.TakeLast(last));
  ASSERT_TRUE(b.TakeLast(last));
  EXPECT_EQ(Units(last), u"e");
  EXPECT_EQ(b.LastDirection(), F);
  ASSERT_TRUE(b.TakeLast(last));
  EXPECT_FALSE(b.TakeLast(last)) << "empty";
  EXPECT_EQ(b.LastDirection(), -1);
}

TEST(DeletedTextBufferTest, APieceThatPassesTwoHundredUnitsEmptiesTheBuffer) {
  CDeletedTextBuffer b;
  for (int i = 0; i < 150; ++i) Append(b, u"x", CDeletedTextBuffer::kForward);
  EXPECT_EQ(b.Count(), 150);
  EXPECT_EQ(b.Capacity(), 192);
  for (int i = 0; i < 60; ++i) Append(b, u"y", CDeletedTextBuffer::kForward);
  EXPECT_EQ(b.Count(), 9) << "the 201st unit emptied it; what came after stays";
  CDeletedTextBuffer::Piece all;
  ASSERT_TRUE(b.TakeAll(all));
  EXPECT_EQ(Units(all), std::u16string(9, u'y'));
  Append(b, std::u16string(192, u'z'), CDeletedTextBuffer::kBackward);
  EXPECT_EQ(b.Count(), 0) << "a piece that does not fit is not kept";
}

// ---- Input at a column -------------------------------------------------------------------

class TextInputTest : public EditEngineFixture {
 protected:
  CTextInput& Input() { return *engine->GetTextInput(); }
  CEditCaret& Caret() { return *engine->GetCaret(); }
  void Place(std::int32_t column, std::int32_t line) { ASSERT_EQ(Caret().SetLocation(column, line, 0), 1); }
  CTextStoreAccess& Access() { return *Input().GetAccess(); }
  std::vector<char16_t> Record(std::int32_t position, std::uint16_t code) {
    char16_t words[4] = {};
    std::int32_t count = 0;
    if (!Access().ReadParagraphRecord(position, code, words, 4, count)) return {};
    return {words, words + count};
  }
};

TEST_F(TextInputTest, InputPastTheLineEndFillsWithSpaces) {
  Build(u"ab\ncd");
  CEditText text(engine);
  ASSERT_EQ(text.SetLine(0), 0);
  EXPECT_EQ(text.GetInputPosition(5, 0), 5);
  EXPECT_EQ(Text(), u"ab   \ncd") << "three spaces before the line feed";
  CharAttr record;
  ASSERT_TRUE(Access().GetCharAttr(3, record));
  EXPECT_EQ(record, kDefaultCharAttr);
  EXPECT_EQ(Caret().PendingPosition(), 5);
  ASSERT_EQ(text.SetLine(1), 1);
  EXPECT_EQ(text.GetInputPosition(1, 0), 7) << "inside the text nothing is added";
  EXPECT_EQ(text.GetInputPosition(-1, 0), -1);
  EXPECT_EQ(Text(), u"ab   \ncd");
}

TEST_F(TextInputTest, InputBelowTheTextAddsLineFeedsFirst) {
  Build(u"ab");
  CEditText text(engine);
  ASSERT_EQ(text.SetLine(3), 3) << "lines below the text exist on the page";
  EXPECT_EQ(text.GetInputPosition(2, 0), 7);
  EXPECT_EQ(Text(), u"ab\n\n\n  ");
  EXPECT_EQ(text.GetCurrentLine(), 3);
  EXPECT_EQ(Starts(), (std::vector<std::int32_t>{0, 3, 4, 5}));
}

TEST_F(TextInputTest, UnderRankDisplayEachNewParagraphTakesRankOne) {
  struct Case {
    std::int32_t rank;
    bool pickOut;
    bool rankRecord, contentsRecord;
  } cases[] = {{-1, false, false, false}, {1, false, true, false}, {-1, true, false, true}, {2, true, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rank * 10 + c.pickOut);
    TearDown();
    SetUp();
    host.rankLevel = c.rank;
    host.pickOutContents = c.pickOut;
    Build(u"ab");
    CEditText text(engine);
    ASSERT_EQ(text.SetLine(2), 2);
    ASSERT_GE(text.GetInputPosition(0, 0), 0);
    for (std::int32_t line : {1, 2}) {
      const std::int32_t start = text.Lines().LineStart(line);
      ASSERT_GE(start, 0);
      const std::vector<char16_t> rank = c.rankRecord ? std::vector<char16_t>{1, 0xFFFD} : std::vector<char16_t>{};
      const std::vector<char16_t> contents = c.contentsRecord ? std::vector<char16_t>{1} : std::vector<char16_t>{};
      EXPECT_EQ(Record(start, 80), rank);
      EXPECT_EQ(Record(start, 46), contents);
    }
  }
}

TEST_F(TextInputTest, RefusedInsertionsChangeNothing) {
  Build(u"ab");
  CEditText text(engine);
  ASSERT_EQ(text.SetLine(0), 0);
  const char16_t x = u'x';
  EXPECT_EQ(text.InsertUnits(0, 0, &x, nullptr, false), 0);
  EXPECT_EQ(text.GetError(), CEditText::kNoSuchPart);
  text.ClearError();
  EXPECT_EQ(text.InsertBreaks(0, 0, 4, 1, 0), 0);
  EXPECT_EQ(text.GetError(), CEditText::kNoSuchPart) << "break type 4 does not exist";
  EXPECT_EQ(text.InsertBreaks(-1, 0, 1, 1, 0), 0);
  EXPECT_EQ(text.GetError(), CEditText::kPositionNotFound);
  EXPECT_EQ(Text(), u"ab");
}

}  // namespace
}  // namespace mavo::ovmavo
