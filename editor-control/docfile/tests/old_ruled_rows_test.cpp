// Ruled-line rows of older bodies: the cells of a row line load into the
// paragraph's row record and cell tags of a live control's document and save
// back to the same bytes; vertical sides of line item 2; the cell packing
// and its corners.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "editor-control/docfile/oldformat/char_conversions.h"
#include "editor-control/docfile/oldformat/old_ruled_rows.h"
#include "editor-control/docfile/tests/old_body_fixture.h"
#include "editor-control/textstore/keisen_tags.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/paragraphs/paragraph_records.h"

namespace mavo::ovmavo {
namespace {

using oldformat::RuledRowArrays;
using oldformat::RuledRowEntry;

Bytes LineRecord(std::initializer_list<Bytes> items) {
  Bytes body = Cat(items);
  Bytes out = {0x1F, 0, static_cast<std::uint8_t>(body.size() + 4), 0};
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

// A side's kind and colour code at bit `at` of a cell word.
constexpr std::uint32_t Side(unsigned kind, unsigned code, int at) { return (kind | (code << 4)) << at; }

struct Row {
  std::vector<std::uint16_t> flags;
  std::vector<CharAttr> attrs;
};

Row RowOf(CTextStore& store, std::int32_t pos) {
  Row row;
  const std::int32_t n = GetParagraphText(store, pos, nullptr, nullptr, 0);
  if (n <= 0) return row;
  std::vector<char16_t> units(static_cast<std::size_t>(n));
  row.attrs.resize(static_cast<std::size_t>(n));
  EXPECT_EQ(GetParagraphText(store, pos, units.data(), row.attrs.data(), n), n);
  row.flags.assign(units.begin(), units.end());
  return row;
}

// The side record of a half as the row's arrays hold it.
RuledRowArrays ArraysOf(const Row& row) {
  RuledRowArrays a;
  a.Allocate(static_cast<std::int32_t>(row.flags.size() / 2));
  for (std::size_t i = 0; i < row.flags.size(); ++i) {
    a.flags[i] = row.flags[i];
    EncodeCharAttr(row.attrs[i], a.records[i].data());
  }
  return a;
}

struct CellTagSeen {
  std::uint16_t first, end, flags;
  std::u16string text;
  friend bool operator==(const CellTagSeen&, const CellTagSeen&) = default;
};

// The cell tags of the text with the plain units after each, to the row's end unit.
std::vector<CellTagSeen> CellTagsOf(CTextStore& store) {
  std::vector<CellTagSeen> out;
  CKeisenTags tags(&store);
  for (std::int32_t pos = 0; pos < store.Count();) {
    if (tags.IsTagAt(pos)) {
      KeisenTagInfo info;
      EXPECT_TRUE(tags.ReadTag(pos, info));
      out.push_back({info.value1, info.value2, info.flags, u""});
      pos += tags.GetTagLength(pos);
      continue;
    }
    char16_t head[4] = {};
    const std::int32_t got = store.ReadUnits(pos, 4, head);
    const char16_t unit = head[0];
    int kind = 0;
    std::int32_t length = 0;
    // Other tags (the paragraph's block) are stepped over whole.
    if (unit == 28 && got == 4 && GetTagKindAndLength(head, 4, kind, length) && length > 0) {
      pos += length;
      continue;
    }
    if (unit == 14) {
      out.push_back({0xFFFF, 0xFFFF, 0, u"(row end)"});
    } else if (!out.empty() && unit >= 0x20 && unit != 0xFFFF) {
      out.back().text.push_back(unit);
    }
    ++pos;
  }
  return out;
}

class OldRuledRowsTest : public OldBodyTest {
 protected:
  // The main text saved alone: its bytes and their decoration words.
  static Bytes SaveWithWords(Editor& e, std::vector<std::uint32_t>& words, int& result) {
    CRecordCodec codec(&Model(e));
    codec.SetOperation(CRecordCodec::kMainDocument, nullptr, 4, 0, CRecordCodec::kSave);
    oldformat::COldBodySaver saver(codec, Model(e));
    result = saver.SaveArea(0);
    const oldformat::OldBodyHolder& holder = codec.BodyHolder(0);
    Bytes out(static_cast<std::size_t>(holder.length));
    out.resize(codec.ReadHolderBytes(0, 0, out.size(), out.data()));
    words.assign(out.size(), 0);
    words.resize(codec.ReadHolderDecorations(0, 0, words.size(), words.data()));
    return out;
  }
};

// A half-width row: a cell with sides C and D, two characters, a cell with
// C and D again, the row's end. Cell words carry bits 15 and 23 as the
// half-width form writes them.
TEST_F(OldRuledRowsTest, AHalfWidthRowLoadsIntoItsRowRecordAndCellTagsAndSavesToTheSameBytes) {
  const std::uint32_t x = Side(1, 2, 24) | Side(3, 5, 16) | 0x808000;
  const Bytes body = Cat({LineRecord({{1, 1, 1}}), {0xFD, 0x2C, 'a', 'b', 0xFD, 0x2C, 0xFE, 0x46}});
  std::vector<std::uint32_t> words(body.size(), 0);
  for (const std::size_t i : {7u, 8u, 11u, 12u}) words[i] = x;
  Editor e(frame_);
  ASSERT_EQ(Load(e, body, words), 1);

  const Row row = RowOf(e.Main(), 0);
  ASSERT_EQ(row.flags.size(), 8u) << "four grid positions, two halves each";
  // Side C begins the line (no D before it), the text after the D cell ends it.
  const std::vector<std::uint16_t> flags = {0x54, 0x94, 0, 0, 0, 0, 0x54, 0x14};
  EXPECT_EQ(row.flags, flags);
  const RuledRowArrays a = ArraysOf(row);
  EXPECT_EQ(a.Kind(0, 2), 1u);
  EXPECT_EQ(a.Colour(0, 2), oldformat::ColourOfCode(2));
  EXPECT_EQ(a.Kind(1, 2), 3u);
  EXPECT_EQ(a.Colour(1, 2), oldformat::ColourOfCode(5));
  EXPECT_EQ(a.NoneMark(1, 2), 0);

  const std::vector<CellTagSeen> cells = {{2, 6, 4, u"ab"}, {0xFFFF, 0xFFFF, 0, u"(row end)"}};
  EXPECT_EQ(CellTagsOf(e.Main()), cells);

  int result = 0;
  std::vector<std::uint32_t> savedWords;
  EXPECT_EQ(SaveWithWords(e, savedWords, result), body);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(savedWords, words) << "each cell's word with bits 15 and 23";
}

// A cell side marked as having no colour is stored with colour code 7,
// except in the version-5 layout (file type 3), which stores 0 in its place:
// saved by the control and opened again, the side keeps its mark from the
// version-6 layout and comes back in colour 0 from the version-5 one.
TEST_F(OldRuledRowsTest, ASideWithoutColourKeepsItsMarkInEveryLayoutButVersionFive) {
  const std::uint32_t x = Side(1, 2, 24) | Side(3, 7, 16) | 0x808000;
  const Bytes body = Cat({LineRecord({{1, 1, 1}}), {0xFD, 0x2C, 'a', 'b', 0xFD, 0x2C, 0xFE, 0x46}});
  std::vector<std::uint32_t> words(body.size(), 0);
  for (const std::size_t i : {7u, 8u, 11u, 12u}) words[i] = x;
  const struct {
    const char* what;
    int type;
    std::uint8_t noneMark;
    std::uint32_t colour;
  } cases[] = {
      {"version 6", 4, 1, 0},
      {"version 5", 3, 0, oldformat::ColourOfCode(0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Editor e(frame_);
    ASSERT_EQ(Load(e, body, words), 1);
    ASSERT_EQ(ArraysOf(RowOf(e.Main(), 0)).NoneMark(1, 2), 1);
    std::shared_ptr<Storage> root;
    ASSERT_EQ(CreateMemoryCompoundFile(kStorageMode, &root), S_OK);
    ASSERT_EQ(e.Control().SaveRecordFormat(*root, c.type, 0), 1);
    Editor back(frame_);
    ASSERT_EQ(back.Control().LoadRecordFormat(*root, c.type == 3 ? 3 : 4, 0), 1);
    const Row row = RowOf(back.Main(), 0);
    ASSERT_EQ(row.flags.size(), 8u);
    const RuledRowArrays a = ArraysOf(row);
    EXPECT_EQ(a.Kind(1, 2), 3u);
    EXPECT_EQ(a.NoneMark(1, 2), c.noneMark);
    EXPECT_EQ(a.Colour(1, 2), c.colour);
    EXPECT_EQ(a.Colour(0, 2), oldformat::ColourOfCode(2)) << "a coloured side keeps its colour";
  }
}

// A full-width row: its cells take two grid positions each, its end is 0xFE 'E'.
TEST_F(OldRuledRowsTest, AFullWidthRowKeepsItsCellsTextAndWordsBothWays) {
  const std::uint32_t x = Side(2, 1, 24) | Side(2, 1, 16) | Side(1, 3, 8) | 0x8000;
  const Bytes body = Cat({LineRecord({{1, 1, 1}}), {0xFD, 0x8E, 'c', 'd', 0xFD, 0x8E, 0xFE, 0x45}});
  std::vector<std::uint32_t> words(body.size(), 0);
  for (const std::size_t i : {7u, 8u, 11u, 12u}) words[i] = x;
  Editor e(frame_);
  ASSERT_EQ(Load(e, body, words), 1);
  const Row row = RowOf(e.Main(), 0);
  const std::vector<std::uint16_t> flags = {0x64, 0x64, 0xA5, 0xA4, 0, 0, 0, 0, 0x64, 0x64, 0x25, 0x24};
  EXPECT_EQ(row.flags, flags);
  EXPECT_EQ(ArraysOf(row).Kind(2, 0), 1u) << "side A on the third half";
  const std::vector<CellTagSeen> cells = {{4, 8, 4, u"cd"}, {0xFFFF, 0xFFFF, 0, u"(row end)"}};
  EXPECT_EQ(CellTagsOf(e.Main()), cells);
  int result = 0;
  std::vector<std::uint32_t> savedWords;
  EXPECT_EQ(SaveWithWords(e, savedWords, result), body);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(savedWords, words);
}

// A cell's text carrying a shading level gives the level and its colour to
// the cell's tag, and loses the level itself; a document whose switches keep
// shading in the text leaves it there.
TEST_F(OldRuledRowsTest, ACellTextsShadingGoesToItsCellTag) {
  const struct {
    const char* what;
    std::uint32_t textWord;
    bool keptInText;
    std::uint32_t tagColour;
    std::uint8_t tagPattern;
    std::uint8_t textPattern;
    std::uint32_t textColour;
  } cases[] = {
      {"level and colour", (3u << 28) | (2u << 19), false, oldformat::ColourOfCode(2), 103, 0xFF, 0xFFFFFFFF},
      {"the text's own colour stays", (3u << 28) | (2u << 19) | (1u << 16), false, oldformat::ColourOfCode(2), 103,
       0xFF, oldformat::ColourOfCode(2)},
      {"no level, no shading", 2u << 19, false, 0xFFFFFFFF, 0xFF, 0xFF, oldformat::ColourOfCode(2)},
      {"kept in the text", (3u << 28) | (2u << 19), true, 0xFFFFFFFF, 0xFF, 103, oldformat::ColourOfCode(2)},
  };
  const std::uint32_t x = Side(1, 0, 24) | Side(1, 0, 16) | 0x808000;
  const Bytes body = Cat({LineRecord({{1, 1, 1}}), {0xFD, 0x2C, 'a', 'b', 0xFD, 0x2C, 0xFE, 0x46}});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::uint32_t> words(body.size(), 0);
    for (const std::size_t i : {7u, 8u, 11u, 12u}) words[i] = x;
    words[9] = words[10] = c.textWord;
    Editor e(frame_);
    CRecordCodec codec(&Model(e));
    codec.SetOperation(CRecordCodec::kMainDocument, nullptr, 4, 0, CRecordCodec::kLoad);
    ASSERT_TRUE(codec.Held().Set(0x3081, oldformat::FixedRecord(oldformat::FixedLayoutId::kLineBreakSets3081)));
    if (c.keptInText) {
      oldformat::FixedRecord switches(oldformat::FixedLayoutId::kSettings3069);
      std::uint8_t bytes[16] = {};
      bytes[8] = 1;
      ASSERT_EQ(switches.Decode(bytes, sizeof bytes), sizeof bytes);
      ASSERT_TRUE(codec.Held().Set(0x3069, switches));
    }
    PutBody(codec, 0, body, words);
    oldformat::COldLineComposer lines;
    ASSERT_EQ(oldformat::LoadOldFormatBody(codec, Model(e), lines), 1);
    CTextStore& store = e.Main();
    CKeisenTags tags(&store);
    std::int32_t tag = 0;
    while (tag < store.Count() && !tags.IsTagAt(tag)) ++tag;
    ASSERT_LT(tag, store.Count());
    CharAttr look;
    ASSERT_TRUE(store.GetCharAttr(tag, look));
    EXPECT_EQ(look.decoColor, c.tagColour);
    EXPECT_EQ(look.pattern, c.tagPattern);
    CharAttr letter;
    ASSERT_TRUE(store.GetCharAttr(tag + tags.GetTagLength(tag), letter));
    EXPECT_EQ(letter.pattern, c.textPattern);
    EXPECT_EQ(letter.decoColor, c.textColour);
  }
}

// A row's cell text ending in a line feed saves its letters; letters after
// the line feed inside the same cell have no place in the older row, and
// the save refuses rather than dropping them.
TEST_F(OldRuledRowsTest, LettersAfterALineFeedInACellStopTheSave) {
  const struct {
    const char* what;
    std::u16string text;
    int result;
  } cases[] = {
      {"a line feed closing the cell", u"ab\n", 1},
      {"letters after it", u"ab\ncd", -160},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Editor e(frame_);
    const std::u16string units = c.text + u"\x0E";
    Insert(e, 0, units);
    CKeisenTags tags(&e.Main());
    ASSERT_EQ(tags.InsertTag(0, 0, 8, 255, 4, nullptr, 0), 12);
    RuledRowArrays a;
    a.Allocate(4);
    a.flags[7] = 0x14;  // a cell on the row's last position
    std::vector<char16_t> flags(a.flags.begin(), a.flags.end());
    std::vector<CharAttr> attrs;
    for (const auto& r : a.records) attrs.push_back(DecodeCharAttr(r.data()));
    std::int32_t delta = 0;
    ASSERT_EQ(SetParagraphRecord(e.Main(), 0, 144, 8, flags.data(), attrs.data(), delta), 1);
    int result = 0;
    const Bytes saved = Save(e, 0, result);
    EXPECT_EQ(result, c.result);
    if (c.result == 1) {
      EXPECT_EQ(saved, Cat({LineRecord({{1, 1, 1}}), {'a', 'b', ' ', 0xFD, 0x24, 0xFE, 0x46}}));
    }
  }
}

TEST_F(OldRuledRowsTest, ARowWithoutTextBetweenItsCellsHasOneEmptyCellTag) {
  const std::uint32_t x = Side(1, 0, 24) | Side(1, 0, 16) | 0x808000;
  const Bytes body = Cat({LineRecord({{1, 1, 1}}), {0xFD, 0x2C, 0xFD, 0x2C, 0xFE, 0x46}});
  std::vector<std::uint32_t> words(body.size(), 0);
  for (const std::size_t i : {7u, 8u, 9u, 10u}) words[i] = x;
  Editor e(frame_);
  ASSERT_EQ(Load(e, body, words), 1);
  const std::vector<CellTagSeen> cells = {{0, 0, 4, u""}, {0xFFFF, 0xFFFF, 0, u"(row end)"}};
  EXPECT_EQ(CellTagsOf(e.Main()), cells);
  EXPECT_EQ(RowOf(e.Main(), 0).flags.size(), 4u);
  int result = 0;
  EXPECT_EQ(Save(e, 0, result), body);
  EXPECT_EQ(result, 1);
}

// Each side of a cell goes to its half, slot and flag bits; a side whose own
// kind is 0 takes the other bits' look.
TEST(OldRuledRowCells, EachSideOfACellGoesToItsHalfAndSlot) {
  const struct {
    const char* what;
    std::uint8_t side;
    std::uint32_t word;
    std::int32_t half;
    int slot;
    std::uint16_t flags;
    unsigned kind;
    std::uint32_t colour;
  } cases[] = {
      {"half-width B", 0x21, Side(2, 3, 0), 3, 1, 0x12, 2, oldformat::ColourOfCode(3)},
      {"half-width B from bits 24", 0x21, Side(4, 1, 24), 3, 1, 0x12, 4, oldformat::ColourOfCode(1)},
      {"half-width A", 0x22, Side(5, 6, 8), 3, 0, 0x11, 5, oldformat::ColourOfCode(6)},
      {"half-width C", 0x28, Side(1, 4, 24), 2, 2, 0x14, 1, oldformat::ColourOfCode(4)},
      {"half-width C without its kind: bits 8 and 0x200", 0x28, Side(6, 2, 8), 2, 2, 0x214, 6,
       oldformat::ColourOfCode(2)},
      {"half-width D", 0x24, Side(3, 3, 16), 3, 2, 0x14, 3, oldformat::ColourOfCode(3)},
      {"full-width B: third half", 0x81, Side(2, 1, 0), 4, 1, 0x22, 2, oldformat::ColourOfCode(1)},
      {"full-width A without its kind: 0x100", 0x82, Side(2, 1, 16), 4, 0, 0x121, 2, oldformat::ColourOfCode(1)},
      {"full-width C on the first two halves", 0x88, Side(1, 1, 24), 3, 2, 0x24, 1, oldformat::ColourOfCode(1)},
      {"full-width D on the last two halves", 0x84, Side(1, 1, 16), 5, 2, 0x24, 1, oldformat::ColourOfCode(1)},
      {"colour code 7 is none", 0x24, Side(3, 7, 16), 3, 2, 0x14, 3, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RuledRowArrays a;
    a.Allocate(4);
    oldformat::DecodeRuledCell(a, 1, c.side, c.word);
    EXPECT_EQ(a.flags[static_cast<std::size_t>(c.half)], c.flags);
    EXPECT_EQ(a.Kind(c.half, c.slot), c.kind);
    EXPECT_EQ(a.Colour(c.half, c.slot), c.colour);
  }
  // The colour marked as none.
  RuledRowArrays a;
  a.Allocate(2);
  oldformat::DecodeRuledCell(a, 0, 0x24, Side(3, 7, 16));
  EXPECT_EQ(a.NoneMark(1, 2), 1);
  // A cell the row does not reach changes nothing.
  oldformat::DecodeRuledCell(a, 2, 0x24, Side(3, 1, 16));
  oldformat::DecodeRuledCell(a, 1, 0x84, Side(3, 1, 16));
  EXPECT_EQ(a.flags, (std::vector<std::uint16_t>{0, 0x14, 0, 0}));
}

TEST(OldRuledRowCells, CornerBitsMarkTheHalfAndTheCornerSetOfTheSidesThatMeet) {
  RuledRowArrays a;
  a.Allocate(2);
  oldformat::DecodeRuledCell(a, 0, 0x2E, Side(1, 0, 24) | Side(1, 0, 16) | Side(1, 0, 8) | 0x80);
  EXPECT_EQ(a.flags[0] & 0x200, 0x200);
  EXPECT_EQ(a.Corner(0, 1), 1) << "side A meets side C";
  EXPECT_EQ(a.flags[1] & 0x100, 0x100);
  EXPECT_EQ(a.Corner(1, 0), 1);
  RuledRowArrays b;
  b.Allocate(2);
  oldformat::DecodeRuledCell(b, 0, 0x25, Side(1, 0, 16) | Side(1, 0, 0) | 0x80);
  EXPECT_EQ(b.Corner(1, 0), 2) << "side B meets side D";
  EXPECT_EQ(b.flags[0], 0);
}

TEST(OldRuledRowCells, HorizontalLinesBeginAtACellWithCAndEndAfterACellWithD) {
  const auto cell = [](std::int32_t column, std::uint8_t side) {
    return RuledRowEntry{column, side, Side(1, 0, 24) | Side(1, 0, 16), column, false};
  };
  const auto text = [](std::int32_t at) { return RuledRowEntry{at, 0, 0, -1, false}; };
  // C+D, C+D, D only, then a cell without C after a D cell, then text after a D cell.
  const std::vector<RuledRowEntry> entries = {cell(0, 0x2C), cell(1, 0x2C), cell(2, 0x24), cell(3, 0x21),
                                              cell(4, 0x24), text(9), RuledRowEntry{10, 0x46, 0, 5, true}};
  RuledRowArrays a;
  a.Allocate(5);
  oldformat::ReadRuledRowCells(entries, a);
  EXPECT_EQ(a.flags[0], 0x54) << "the first cell with C begins the line";
  EXPECT_EQ(a.flags[2], 0x14) << "a C after a D goes on";
  EXPECT_EQ(a.flags[7] & 0x80, 0x80) << "the cell lacking C after a D cell ends it";
  EXPECT_EQ(a.flags[9] & 0x80, 0x80) << "text after a D cell ends it at that cell";
  // A cell at or past the row's width is never used to index the row.
  RuledRowArrays narrow;
  narrow.Allocate(2);
  oldformat::ReadRuledRowCells(std::vector<RuledRowEntry>{cell(1, 0x84), cell(7, 0x2C), cell(60000, 0x2C)}, narrow);
  EXPECT_EQ(narrow.flags, (std::vector<std::uint16_t>(4, 0)));
}

TEST_F(OldRuledRowsTest, LineItemTwoGivesARowOfOneCellWithItsSidesOrNothing) {
  const struct {
    const char* what;
    Bytes item;
    std::vector<std::uint32_t> itemWords;
    std::vector<std::uint16_t> flags;
  } cases[] = {
      {"no byte with bits 2 or 3", {2, 3, 0x20, 0x20, 0x21}, {0, 0, 0}, {}},
      {"C at position 1, D at position 2", {2, 3, 0x20, 0x28, 0x24}, {0, Side(2, 1, 24), Side(3, 2, 16)},
       {0, 0, 0x28, 0, 0, 0x28}},
      {"a byte past the line's width is passed over", {2, 5, 0x28, 0x20, 0x20, 0x28, 0x28},
       {Side(1, 0, 24), 0, 0, Side(1, 0, 24), Side(1, 0, 24)}, {0x28, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Bytes record = LineRecord({{1, 1, 4}, c.item});
    const Bytes body = Cat({record, {'x', 'y', 'z', 0xFE, 0x41}});
    std::vector<std::uint32_t> words(body.size(), 0);
    // The item's side bytes follow its type and count, after item 1.
    std::copy(c.itemWords.begin(), c.itemWords.end(), words.begin() + 9);
    Editor e(frame_);
    ASSERT_EQ(Load(e, body, words), 1);
    const Row row = RowOf(e.Main(), 0);
    EXPECT_EQ(row.flags, c.flags);
    if (c.flags.empty()) {
      EXPECT_TRUE(CellTagsOf(e.Main()).empty()) << "the text stays text";
      continue;
    }
    const RuledRowArrays a = ArraysOf(row);
    for (std::size_t h = 0; h < c.flags.size(); ++h) {
      if (c.flags[h] == 0) continue;
      const std::uint32_t w = c.itemWords[h / 2];
      const int at = h % 2 == 0 ? 24 : 16;
      EXPECT_EQ(a.Kind(static_cast<std::int32_t>(h), 3), (w >> at) & 0xF);
      EXPECT_EQ(a.Colour(static_cast<std::int32_t>(h), 3), oldformat::ColourOfCode((w >> (at + 4)) & 7));
    }
    // The line becomes a row of one cell holding its text; saved, it is a
    // full-width row of blank cells with the text in them, the same item 2
    // and its words, and the ruled flag saying it has vertical sides.
    const std::vector<CellTagSeen> cells = {{0, 6, 4, u"xyz"}, {0xFFFF, 0xFFFF, 0, u"(row end)"}};
    EXPECT_EQ(CellTagsOf(e.Main()), cells);
    int result = 0;
    std::vector<std::uint32_t> savedWords;
    const Bytes saved = SaveWithWords(e, savedWords, result);
    ASSERT_EQ(result, 1);
    if (c.item.size() == 5) {
      EXPECT_EQ(saved, Cat({LineRecord({{1, 1, 5}, c.item}), {'x', 'y', 'z', 0xFE, 0x45}}));
      ASSERT_GE(savedWords.size(), 12u);
      EXPECT_EQ(std::vector<std::uint32_t>(savedWords.begin() + 9, savedWords.begin() + 12), c.itemWords);
    }
  }
}

// Item 2 written from a paragraph's row record: each position from its own
// two halves, the first giving side C, the second side D.
TEST_F(OldRuledRowsTest, ItemTwoIsWrittenFromTheRowRecordsSides) {
  const struct {
    const char* what;
    std::vector<std::uint16_t> flags;
    Bytes sides;
    std::vector<std::uint32_t> words;
  } cases[] = {
      {"sides on their own halves", {0x48, 0x48, 0x48, 0x48}, {0x2C, 0x2C},
       {Side(1, 2, 24) | Side(2, 3, 16), Side(3, 4, 24) | Side(4, 5, 16)}},
      {"a side standing alone keeps its half", {0x18, 0x08, 0x08, 0}, {0x2C, 0x28},
       {Side(1, 2, 24) | Side(2, 3, 16), Side(3, 4, 24)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Editor e(frame_);
    Insert(e, 0, u"xy\n");
    RuledRowArrays a;
    a.Allocate(2);
    a.SetSide(0, 3, 1, 2);
    a.SetSide(1, 3, 2, 3);
    a.SetSide(2, 3, 3, 4);
    a.SetSide(3, 3, 4, 5);
    std::vector<char16_t> units(c.flags.begin(), c.flags.end());
    std::vector<CharAttr> attrs;
    for (const auto& r : a.records) attrs.push_back(DecodeCharAttr(r.data()));
    std::int32_t delta = 0;
    ASSERT_EQ(SetParagraphRecord(e.Main(), 0, 144, 4, units.data(), attrs.data(), delta), 1);
    int result = 0;
    std::vector<std::uint32_t> words;
    const Bytes saved = SaveWithWords(e, words, result);
    ASSERT_EQ(result, 1);
    const Bytes expected = Cat({LineRecord({{1, 1, 4}, Cat({{2, 2}, c.sides})}), {'x', 'y', 0xFE, 0x41}});
    EXPECT_EQ(saved, expected);
    ASSERT_EQ(words.size(), saved.size());
    EXPECT_EQ(std::vector<std::uint32_t>(words.begin() + 9, words.begin() + 11), c.words);
  }
}

TEST(OldRuledRowCells, APackedCellStoresEachSideAndTrimsItsCorners) {
  RuledRowArrays a;
  a.Allocate(1);
  a.SetSide(0, 2, 1, 7);  // C with the colour marked as none
  a.SetSide(1, 2, 2, 3);  // D
  a.SetSide(1, 0, 4, 1);  // A
  a.SetSide(1, 1, 5, 6);  // B
  const struct {
    const char* what;
    std::uint16_t f1, f2;
    int fileType;
    std::uint8_t side;
    std::uint32_t word;
  } cases[] = {
      {"no side", 0, 0, 4, 0, 0},
      {"C's code 7 stays 7", 0x14, 0, 4, 0x08, Side(1, 7, 24)},
      {"C's code 7 is 0 under file type 3", 0x14, 0, 3, 0x08, Side(1, 0, 24)},
      {"all four sides", 0x14, 0x17, 4, 0x0F, Side(1, 7, 24) | Side(2, 3, 16) | Side(4, 1, 8) | Side(5, 6, 0)},
      {"A and C meet at a corner: C's bits go", 0x214, 0x11, 4, 0x0A, Side(4, 1, 8) | 0x80},
      {"B and D meet at a corner: D's bits go", 0, 0x116, 4, 0x05, Side(5, 6, 0) | 0x80},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto packed = oldformat::PackRuledCell(c.f1, c.f2, a.records[0], a.records[1], c.fileType);
    if (c.side == 0) {
      EXPECT_FALSE(packed.has_value());
      continue;
    }
    ASSERT_TRUE(packed.has_value());
    EXPECT_EQ(packed->side, c.side);
    EXPECT_EQ(packed->word, c.word);
  }
}

TEST(OldRuledRowCells, ABlankRowIsNineBytes) {
  EXPECT_EQ(oldformat::BlankRows(1), (Bytes{0x1F, 0x00, 0x07, 0x00, 0x01, 0x01, 0x03, 0xFE, 0x47}));
  EXPECT_EQ(oldformat::BlankRows(2).size(), 18u);
  EXPECT_TRUE(oldformat::BlankRows(0).empty());
}

}  // namespace
}  // namespace mavo::ovmavo
