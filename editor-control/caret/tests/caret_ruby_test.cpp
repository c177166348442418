// The caret over a ruby: its base is one unit to step over, and the column
// where it starts tells the ruby and the element's own position.

#include <gtest/gtest.h>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/caret/tests/fake_caret_view.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/tests/edit_engine_fixture.h"
#include "editor-control/model/element_editor.h"

namespace mavo::ovmavo::testing {
namespace {

class CaretRubyTest : public EditEngineFixture {
 protected:
  static constexpr std::uint32_t kShownWithParts = 0x1 | 0x4;
  static constexpr std::uint16_t kRuby = 5;

  // "あ", 漢字 under かんじ, "い".
  void SetUp() override {
    EditEngineFixture::SetUp();
    Insert(u"あい\n");
    CElementEditor editor(mainText(), &model());
    ASSERT_GT(editor.InsertElement(1, kRuby, kShownWithParts, 0, nullptr, 0, 0, CElementEditor::kPartVisible, 2,
                                   u"漢字", nullptr, nullptr),
              0);
    ASSERT_GT(editor.InsertPart(1, 1, 0, 3, u"かんじ", nullptr, nullptr), 0);
    Build(u"");
    caret = engine->GetCaret();
    ASSERT_NE(caret, nullptr);
    caret->SetView(&view);
    view.pages = 1;
    ASSERT_EQ(caret->SetMode(1), 1);
  }

  FakeCaretView view;
  CEditCaret* caret = nullptr;
};

TEST_F(CaretRubyTest, TheCaretStepsOverARubyAsOneUnitAndReportsIt) {
  ASSERT_EQ(caret->SetLocation(1, 0, CEditCaret::kPlaceByMove), 1);
  // Column 1 is the base's first character, column 3 "い".
  EXPECT_EQ(caret->StepRight(), 1);
  EXPECT_EQ(caret->GetColumn(), 3) << "over both characters of the base";
  EXPECT_EQ(caret->StepLeft(), 1);
  EXPECT_EQ(caret->GetColumn(), 1) << "back to the ruby's start";
  EXPECT_EQ(caret->StepLeft(), 1);
  EXPECT_EQ(caret->GetColumn(), 0);

  CEditText text(engine);
  ASSERT_GE(text.SetLine(0), 0);
  const struct {
    std::int32_t column;
    std::int16_t kind;
  } cases[] = {{0, 0}, {1, kRuby}, {2, kRuby}, {3, 0}};
  for (const auto& c : cases) EXPECT_EQ(text.GetColumnElementKind(c.column), c.kind) << "column " << c.column;
  EXPECT_EQ(text.GetColumnPosition(1, 0, true), 1) << "the caret at the ruby stands before the element";
}

}  // namespace
}  // namespace mavo::ovmavo::testing
