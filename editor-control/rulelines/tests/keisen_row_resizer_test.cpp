#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor-control/rulelines/keisen_row_resizer.h"
#include "editor-control/textstore/keisen_tags.h"
#include "editor-control/textstore/paragraphs/paragraph_records.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_window_cache.h"

// A line's ruled-line row brought to a new width: the stored row and the
// line's last cell follow it.
namespace mavo::ovmavo {
namespace {

struct Cell {
  std::uint16_t first;
  std::uint16_t last;
};

// Line 0 holds the cells of one row ("ab", "cd", ...) and ends with a line
// feed; line 1 is "xy" and the text's final unit follows.
class RowLines : public KeisenRowLines {
 public:
  bool GetLine(std::int32_t line, std::int32_t& start, bool& hasCells) const override {
    if (line != 0) return false;
    start = 0;
    hasCells = cells;
    return true;
  }
  std::int32_t GetCellCount(std::int32_t) const override { return static_cast<std::int32_t>(tags.size()); }
  std::int32_t GetCellTag(std::int32_t, std::int32_t i) const override {
    return i >= 0 && i < static_cast<std::int32_t>(tags.size()) ? tags[static_cast<std::size_t>(i)] : -1;
  }
  std::int32_t GetNextLineStart(std::int32_t) const override { return next; }
  void AdjustPositions(std::int32_t, std::int32_t position, std::int32_t delta) override {
    for (std::int32_t& t : tags) {
      if (t > position) t += delta;
    }
    if (next > position) next += delta;
    ++adjustments;
  }
  bool cells = true;
  std::vector<std::int32_t> tags;
  std::int32_t next = -1;
  int adjustments = 0;
};

class KeisenRowResizerTest : public ::testing::Test {
 protected:
  void SetUp() override { InitTextWindowCache(); }
  void TearDown() override {
    store.reset();
    DeleteTextWindowCache();
  }
  // The row's cells, its stored flag words (the last one given) and its text.
  void Build(const std::vector<Cell>& cells, std::int32_t stored, char16_t lastFlag = 0) {
    store = std::make_unique<CTextStore>(nullptr, 1, false);
    std::u16string text;
    for (std::size_t i = 0; i < cells.size(); ++i) text += std::u16string{char16_t(u'a' + 2 * i), char16_t(u'b' + 2 * i)};
    text += u"\nxy\n";
    text += char16_t{0xFFFF};
    ASSERT_EQ(store->InsertUnitsDefault(0, static_cast<std::int32_t>(text.size()), text.data()),
              static_cast<std::int32_t>(text.size()));
    CKeisenTags tags(store.get());
    for (std::size_t i = cells.size(); i-- > 0;) {
      ASSERT_GT(tags.InsertTag(static_cast<std::int32_t>(2 * i), cells[i].first, cells[i].last, 255, 0, nullptr, 0), 0);
    }
    std::u16string flags(static_cast<std::size_t>(stored), char16_t{0x1});
    if (stored > 0) flags.back() = lastFlag;
    ASSERT_EQ(SetParagraphText(*store, 0, flags.data(), nullptr, stored), 1);
    Rescan();
  }
  void Rescan() {
    lines.tags.clear();
    CKeisenTags tags(store.get());
    for (std::int32_t p = 0; p < store->Count(); ++p) {
      if (store->GetUnit(p) == u'x') {
        lines.next = p;
        break;
      }
      if (tags.IsTagAt(p)) lines.tags.push_back(p);
    }
  }
  std::vector<Cell> CellsNow() {
    Rescan();
    CKeisenTags tags(store.get());
    std::vector<Cell> out;
    for (std::int32_t t : lines.tags) out.push_back({tags.GetValue1(t), tags.GetValue2(t)});
    return out;
  }
  std::int32_t RowLength() { return GetParagraphText(*store, 0, nullptr, nullptr, 0); }
  std::u16string LineText() {
    std::u16string s;
    const std::int32_t from = lines.tags.empty() ? 0 : lines.tags.front();
    CKeisenTags tags(store.get());
    for (std::int32_t p = from; p < lines.next; ++p) {
      if (tags.IsTagAt(p)) {
        p += tags.GetTagLength(p) - 1;
        s += u'|';
        continue;
      }
      s += store->GetUnit(p);
    }
    return s;
  }
  int Resize(std::int32_t width) {
    CKeisenRowResizer resizer;
    EXPECT_EQ(resizer.SetTextAccess(store.get()), 1);
    EXPECT_EQ(resizer.SetFlow(&lines), 1);
    EXPECT_EQ(resizer.SetWidth(width), 1);
    static_cast<void>(resizer.PrepareLine(0));  // the layout does not look; ApplyWidth must cope
    return resizer.ApplyWidth();
  }

  std::unique_ptr<CTextStore> store;
  RowLines lines;
};

bool operator==(const Cell& a, const Cell& b) { return a.first == b.first && a.last == b.last; }

TEST_F(KeisenRowResizerTest, WideningMovesTheLastCellsEndOrAddsAnOpenCell) {
  // The last cell reaches the row's end: it follows it.
  Build({{0, 4}, {4, 8}}, 8);
  EXPECT_EQ(Resize(6), 1);
  EXPECT_EQ(CellsNow(), (std::vector<Cell>{{0, 4}, {4, 12}}));
  EXPECT_EQ(RowLength(), 12);
  std::vector<char16_t> flags(12);
  ASSERT_EQ(GetParagraphText(*store, 0, flags.data(), nullptr, 12), 12);
  EXPECT_EQ(flags[6], 0x1) << "the old positions stay";
  EXPECT_EQ(flags[8], 0) << "the new positions carry no lines";
  EXPECT_EQ(flags[11], 0);
  EXPECT_EQ(LineText(), u"|ab|cd\n");

  // The last cell ends short: a cell from the old end plus its room.
  Build({{0, 4}, {4, 6}}, 8, 0x20);
  EXPECT_EQ(Resize(6), 1);
  EXPECT_EQ(CellsNow(), (std::vector<Cell>{{0, 4}, {4, 6}, {9, 12}}));
  EXPECT_EQ(LineText(), u"|ab|cd|\n") << "in front of the line's last unit";
  CKeisenTags tags(store.get());
  EXPECT_EQ(tags.GetValue3(lines.tags.back()), 255);
  EXPECT_EQ(RowLength(), 12);

  // An empty cell tag counts as ending short.
  Build({{0, 0}}, 8, 0x10);
  EXPECT_EQ(Resize(5), 1);
  EXPECT_EQ(CellsNow(), (std::vector<Cell>{{0, 0}, {8, 10}}));
}

TEST_F(KeisenRowResizerTest, NarrowingCutsOrRemovesTheLastCell) {
  Build({{0, 4}, {4, 8}}, 8);
  EXPECT_EQ(Resize(3), 1);
  EXPECT_EQ(CellsNow(), (std::vector<Cell>{{0, 4}, {4, 6}}));
  EXPECT_EQ(RowLength(), 6);

  // Wholly beyond the new end: the tag and its text go, the line feed stays.
  Build({{0, 4}, {4, 8}}, 8);
  EXPECT_EQ(Resize(2), 1);
  EXPECT_EQ(CellsNow(), (std::vector<Cell>{{0, 4}}));
  EXPECT_EQ(LineText(), u"|ab\n");
  EXPECT_EQ(store->GetUnit(lines.next), u'x') << "the next line's positions moved with it";
  EXPECT_EQ(RowLength(), 4);

  // The only cell becomes the empty cell tag.
  Build({{4, 8}}, 8);
  EXPECT_EQ(Resize(2), 1);
  EXPECT_EQ(CellsNow(), (std::vector<Cell>{{0, 0}}));
  EXPECT_EQ(LineText(), u"|ab\n");
}

TEST_F(KeisenRowResizerTest, LinesThatNeedNothingOrCannotBeReadStayAsTheyAre) {
  const struct {
    const char* name;
    bool cells;
    std::int32_t stored;
    std::int32_t width;
  } cases[] = {
      {"same width", true, 8, 4},
      {"an odd row counts one position short", true, 9, 4},
      {"no cell list", false, 8, 6},
      {"a negative width", true, 8, -1},
  };
  for (const auto& c : cases) {
    Build({{0, 4}, {4, 8}}, c.stored);
    lines.cells = c.cells;
    const std::int32_t count = store->Count();
    EXPECT_EQ(Resize(c.width), 1) << c.name;
    EXPECT_EQ(store->Count(), count) << c.name;
    EXPECT_EQ(CellsNow(), (std::vector<Cell>{{0, 4}, {4, 8}})) << c.name;
    EXPECT_EQ(RowLength(), c.stored) << c.name;
  }
}

}  // namespace
}  // namespace mavo::ovmavo
