// The field moves go from field to field over the lines of the text and
// pass other elements by.

#include <gtest/gtest.h>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/caret/tests/fake_caret_view.h"
#include "editor-control/editing/tests/edit_engine_fixture.h"
#include "editor-control/model/element_editor.h"

namespace mavo::ovmavo::testing {
namespace {

// Lays the text out and puts a caret with a one-page view on it.
class CaretFieldFixture : public EditEngineFixture {
 protected:
  struct Where {
    std::int32_t line, column;
    friend bool operator==(const Where&, const Where&) = default;
  };
  void StartCaret() {
    Build(u"");
    caret = engine->GetCaret();
    ASSERT_NE(caret, nullptr);
    caret->SetView(&view);
    view.pages = 1;
  }
  Where At() const { return {caret->GetLine(), caret->GetColumn()}; }

  FakeCaretView view;
  CEditCaret* caret = nullptr;
};

class CaretFieldJumpsTest : public CaretFieldFixture {
 protected:
  static constexpr std::uint32_t kShown = CElementEditor::kRunningText;
  // "ab" numeral field "cd", "ef" hyperlink "gh", "ij" date field "kl": each
  // element shows two characters.
  void SetUp() override {
    EditEngineFixture::SetUp();
    Insert(u"abcd\nefgh\nijkl\n");
    CElementEditor editor(mainText(), &model());
    // From the back, so that the earlier positions hold.
    ASSERT_GT(editor.InsertElement(12, element_type::kDateField, kShown, 0, nullptr, 0, 0, 1, 2, u"34", nullptr, nullptr), 0);
    ASSERT_GT(editor.InsertElement(7, 72, kShown, 0, nullptr, 0, 0, 1, 2, u"xy", nullptr, nullptr), 0);
    ASSERT_GT(editor.InsertElement(2, 50, kShown, 0, nullptr, 0, 0, 1, 2, u"12", nullptr, nullptr), 0);
    StartCaret();
  }
  // The header position of the field shown from a column of a line.
  std::int32_t FieldAt(Where w) {
    CEditText text(engine);
    if (text.SetLine(w.line) < 0) return -1;
    return text.GetColumnPosition(w.column, 0, true);
  }
};

TEST_F(CaretFieldJumpsTest, NextFieldGoesToEachFieldInTurnAndPassesOtherElements) {
  ASSERT_EQ(caret->SetLocation(0, 0, CEditCaret::kPlaceByMove), 1);
  ASSERT_EQ(caret->NextField(), 1);
  EXPECT_EQ(At(), (Where{0, 2})) << "the numeral field after \"ab\"";
  EXPECT_EQ(FieldAt(At()), 2) << "the caret stands on the field itself";
  // The hyperlink on line 1 is no field: the next stop is the date field.
  ASSERT_EQ(caret->NextField(), 1);
  EXPECT_EQ(At(), (Where{2, 2}));
  // Nothing after the last field: refused, the caret stays.
  caret->SetStatus(0);
  EXPECT_EQ(caret->NextField(), 0);
  EXPECT_EQ(caret->GetStatus(), CEditCaret::kStatusRefused);
  EXPECT_EQ(At(), (Where{2, 2}));
}

TEST_F(CaretFieldJumpsTest, PrevFieldGoesBackFromTheFieldTheCaretStandsOn) {
  const struct {
    Where from;
    int moved;
    Where to;
  } cases[] = {
      {{2, 2}, 1, {0, 2}},  // on the date field: the numeral field, over the hyperlink
      {{2, 5}, 1, {2, 2}},  // after it on its line
      {{1, 1}, 1, {0, 2}},  // plain text between them
      {{0, 2}, 0, {0, 2}},  // on the first field: none before it
      {{0, 1}, 0, {0, 1}},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(caret->SetLocation(c.from.column, c.from.line, CEditCaret::kPlaceByMove), 1);
    caret->SetStatus(0);
    EXPECT_EQ(caret->PrevField(), c.moved) << c.from.line << ", " << c.from.column;
    EXPECT_EQ(At(), c.to) << c.from.line << ", " << c.from.column;
    EXPECT_EQ(caret->GetStatus(), c.moved ? 0 : CEditCaret::kStatusRefused);
  }
}

TEST_F(CaretFieldJumpsTest, NextFieldFromTheLineEndGoesOnOnTheFollowingLines) {
  ASSERT_EQ(caret->SetLocation(4, 1, CEditCaret::kPlaceByMove), 1);  // past "ef", the link, "gh"
  ASSERT_EQ(caret->NextField(), 1);
  EXPECT_EQ(At(), (Where{2, 2}));
  // A column far past the line's text starts from the line's end.
  ASSERT_EQ(caret->SetLocation(0, 0, CEditCaret::kPlaceByMove), 1);
  ASSERT_EQ(caret->NextField(), 1);
  ASSERT_EQ(caret->SetLocation(6, 0, CEditCaret::kPlaceByMove), 1);
  ASSERT_EQ(caret->NextField(), 1);
  EXPECT_EQ(At(), (Where{2, 2})) << "the field the line ended after is behind";
}

// Fields stacked at one x: "ab" F "cd" / "ef" F "gh" / "i" / "mn" F "op" /
// "qrst", each field showing two characters.
class CaretFieldBelowTest : public CaretFieldFixture {
 protected:
  void SetUp() override {
    EditEngineFixture::SetUp();
    Insert(u"abcd\nefgh\ni\nmnop\nqrst\n");
    CElementEditor editor(mainText(), &model());
    for (std::int32_t at : {14, 7, 2}) {
      ASSERT_GT(editor.InsertElement(at, element_type::kDateField, CElementEditor::kRunningText, 0, nullptr, 0, 0, 1, 2,
                                     u"12", nullptr, nullptr),
                0);
    }
    StartCaret();
  }
};

TEST_F(CaretFieldBelowTest, MoveThirtyThreeGoesToTheFieldWrittenBelowTheCaretsField) {
  const struct {
    const char* name;
    Where from;
    int moved;
    Where to;
  } cases[] = {
      {"the field on the next line", {0, 2}, 1, {1, 2}},
      {"a line too short to reach the x is passed", {1, 2}, 1, {3, 2}},
      {"plain text below the field stops the search", {3, 2}, 0, {3, 2}},
      {"no field at the caret", {0, 1}, 0, {0, 1}},
      {"past the line's text", {2, 3}, 0, {2, 3}},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(caret->SetLocation(c.from.column, c.from.line, CEditCaret::kPlaceByMove), 1) << c.name;
    caret->SetStatus(0);
    EXPECT_EQ(caret->ExecuteMove(33, 0), c.moved) << c.name;
    EXPECT_EQ(At(), c.to) << c.name;
    EXPECT_EQ(caret->GetStatus(), c.moved ? 0 : CEditCaret::kStatusRefused) << c.name;
  }
}

}  // namespace
}  // namespace mavo::ovmavo::testing
