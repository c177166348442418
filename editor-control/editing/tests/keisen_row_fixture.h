#pragma once
// A ruled row laid out in a text of the editing engine, for the tests of its
// cell tags and of fitting its text to cells.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/keisen_line_cells.h"
#include "editor-control/editing/tests/edit_engine_fixture.h"
#include "editor-control/rulelines/keisen_grid.h"
#include "editor-control/textstore/keisen_tags.h"
#include "editor-control/textstore/paragraphs/paragraph_records.h"

namespace mavo::ovmavo::testing {

struct CellSpec {
  int first;
  int end;  // negative: the row's count plus this
  std::u16string text;
  std::u16string tagText = u"";
  std::uint16_t value3 = 255;
  std::uint16_t flags = 0;
};

struct Tag {
  int first;
  int end;
  std::u16string text;  // the units up to the next tag or the row's end
  friend bool operator==(const Tag&, const Tag&) = default;
};

inline void PrintTo(const Tag& t, std::ostream* os) {
  *os << "{" << t.first << "," << t.end << ",\"" << std::string(t.text.begin(), t.text.end()) << "\"}";
}

class KeisenRowFixture : public EditEngineFixture {
 protected:
  // The row's count: two positions a column of the line.
  int RowCount() {
    if (count_ == 0) {
      Build(u"");
      count_ = 2 * flow->GetLineStyleValue(0);
      DropEngine();
    }
    return count_;
  }
  // Row lines of the cells, each ended by 14, then the text after them, laid
  // out with the log's step closed; the grid view on line 0.
  void BuildRows(const std::vector<std::vector<CellSpec>>& rows, const std::u16string& after) {
    const int count = RowCount();
    CKeisenTags tags(mainText());
    for (const std::vector<CellSpec>& cells : rows) {
      for (const CellSpec& c : cells) {
        const int end = c.end < 0 ? count + c.end + 1 : c.end;
        ASSERT_GT(tags.InsertTag(mainText()->Count() - 1, static_cast<std::uint16_t>(c.first),
                                 static_cast<std::uint16_t>(end), c.value3, c.flags,
                                 c.tagText.empty() ? nullptr : c.tagText.data(),
                                 static_cast<std::int32_t>(c.tagText.size())),
                  0);
        if (!c.text.empty()) Insert(c.text, mainText()->Count() - 1);
      }
      Insert(u"\x0E", mainText()->Count() - 1);
    }
    Insert(after, mainText()->Count() - 1);
    const std::u16string classes(static_cast<std::size_t>(count), char16_t{0x1});
    ASSERT_EQ(SetParagraphText(*mainText(), 0, classes.data(), nullptr, count), 1);
    Build(u"");
    ASSERT_EQ(owner.log.EndStep(), 1);
    text_ = std::make_unique<CEditText>(engine);
    lines_ = std::make_unique<CEditTextKeisenCells>(*text_);
    ASSERT_TRUE(text_->Lines().IsKeisenLine(0));
    ASSERT_EQ(grid_.PrepareLine(*lines_, 0, true), 1);
  }
  void BuildRow(const std::vector<CellSpec>& cells, const std::u16string& after = u"z") { BuildRows({cells}, after); }
  // A text of plain lines laid out, the grid view on line 0.
  void BuildPlain(const std::u16string& text) {
    const int count = RowCount();
    Build(text);
    ASSERT_EQ(owner.log.EndStep(), 1);
    text_ = std::make_unique<CEditText>(engine);
    lines_ = std::make_unique<CEditTextKeisenCells>(*text_);
    ASSERT_EQ(grid_.PrepareLine(*lines_, 0, true), 1);
    ASSERT_EQ(grid_.Count(), count);
  }
  // The tags of the text in order with the units after each, up to the
  // next tag or the row's end unit.
  std::vector<Tag> Tags() {
    const std::u16string all = Text();
    CKeisenTags tags(mainText());
    std::vector<Tag> out;
    for (std::int32_t p = 0; p < static_cast<std::int32_t>(all.size());) {
      if (!tags.IsTagAt(p)) {
        if (!out.empty() && all[static_cast<std::size_t>(p)] != 14) out.back().text += all[static_cast<std::size_t>(p)];
        if (all[static_cast<std::size_t>(p)] == 14) break;
        ++p;
        continue;
      }
      out.push_back({tags.GetValue1(p), tags.GetValue2(p), u""});
      p += tags.GetTagLength(p);
    }
    return out;
  }
  void UndoAndRedo(const std::u16string& before) {
    const std::u16string after = Text();
    ASSERT_EQ(owner.log.EndStep(), 1);
    ASSERT_EQ(owner.log.Undo(), 1);
    EXPECT_EQ(Text(), before);
    ASSERT_EQ(owner.log.Redo(), 1);
    EXPECT_EQ(Text(), after);
  }

  int count_ = 0;
  std::unique_ptr<CEditText> text_;
  std::unique_ptr<CEditTextKeisenCells> lines_;
  CKeisenGrid grid_;
};

}  // namespace mavo::ovmavo::testing
