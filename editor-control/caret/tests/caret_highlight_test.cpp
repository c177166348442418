// The highlight switched by IEdit.Hilight: from the caret to the end of the
// note or correction mark its column ends with.

#include <gtest/gtest.h>

#include "editor-control/caret/caret_edit_services.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/caret/tests/fake_caret_view.h"
#include "editor-control/editing/correction_marks.h"
#include "editor-control/editing/reverse_region.h"
#include "editor-control/editing/tests/edit_engine_fixture.h"
#include "editor-control/model/element_editor.h"

namespace mavo::ovmavo::testing {
namespace {

// Line 0: "ab" insertion mark "cd", line 1: "ef" date field "gh", line 2:
// "ij" note "kl", line 3: "mn" deletion mark "op"; each element shows two
// characters.
class CaretHighlightTest : public EditEngineFixture {
 protected:
  void SetUp() override {
    EditEngineFixture::SetUp();
    Insert(u"abcd\nefgh\nijkl\nmnop\n");
    CElementEditor editor(mainText(), &model());
    constexpr std::uint32_t kShown = CElementEditor::kRunningText;
    // From the back, so that the earlier positions hold.
    const struct {
      std::int32_t at;
      std::uint16_t type;
    } elements[] = {{17, correction::kDeletionMark},
                    {12, element_type::kNote},
                    {7, element_type::kDateField},
                    {2, correction::kInsertionMark}};
    for (const auto& e : elements) {
      ASSERT_GT(editor.InsertElement(e.at, e.type, kShown, 0, nullptr, 0, 0, 1, 2, u"XY", nullptr, nullptr), 0);
    }
    Build(u"");
    caret = engine->GetCaret();
    ASSERT_NE(caret, nullptr);
    caret->SetView(&view);
    view.pages = 1;
  }
  int HighlightAt(std::int32_t column, std::int32_t line) {
    EXPECT_EQ(caret->SetLocation(column, line, CEditCaret::kPlaceByMove), 1);
    return caret_services::SwitchHighlight(*caret, true);
  }
  // The run rectangle of columns [from, to) of a line, measured apart.
  ReverseRecord RunOf(std::int32_t line, std::int32_t from, std::int32_t to) {
    CReverseRegion region(engine);
    CEditLocation low, high;
    low.line = high.line = line;
    low.column = from;
    high.column = to;
    EXPECT_EQ(region.Compute(CReverseRegion::kRuns, low, high), 1);
    EXPECT_EQ(region.Rects().GetCount(), 1);
    return region.Rects().GetCount() > 0 ? region.Rects()[0] : ReverseRecord{};
  }
  RecordingFeedback* Shown() {
    for (auto& f : host.feedbacks) {
      if (f->shown) return f.get();
    }
    return nullptr;
  }

  FakeCaretView view;
  CEditCaret* caret = nullptr;
};

TEST_F(CaretHighlightTest, OnlyNotesAndCorrectionMarksAtTheCaretAreHighlighted) {
  const struct {
    const char* name;
    std::int32_t line, column;
    int answer;
  } cases[] = {
      {"insertion mark", 0, 2, 1},   {"inside the mark", 0, 3, 1}, {"note", 2, 2, 1},
      {"deletion mark", 3, 2, 1},    {"plain text", 0, 0, -2},    {"after the mark", 0, 4, -2},
      {"a date field is none", 1, 2, -2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HighlightAt(c.column, c.line), c.answer) << c.name;
    EXPECT_EQ(caret->GetHighlight() != nullptr, c.answer == 1) << c.name;
    EXPECT_EQ(caret_services::SwitchHighlight(*caret, false), c.answer == 1 ? 2 : 0) << c.name;
  }
}

TEST_F(CaretHighlightTest, TheRegionRunsFromTheCaretToTheMarksEndAndIsRedoneFromTheCaret) {
  ASSERT_EQ(HighlightAt(2, 0), 1);
  const CReverseRegion* region = caret->GetHighlight();
  ASSERT_NE(region, nullptr);
  ASSERT_EQ(region->Rects().GetCount(), 1);
  const ReverseRecord whole = RunOf(0, 2, 4);
  EXPECT_EQ(region->Rects()[0].left, whole.left);
  EXPECT_EQ(region->Rects()[0].right, whole.right);
  EXPECT_LT(RunOf(0, 2, 3).right, whole.right) << "the run covers both shown characters";
  RecordingFeedback* shown = Shown();
  ASSERT_NE(shown, nullptr);
  ASSERT_EQ(shown->rects.size(), 1u);
  EXPECT_EQ(shown->rects[0].right, whole.right);

  // A second switch keeps the region and highlights again from where the caret now stands.
  ASSERT_EQ(HighlightAt(3, 0), 1);
  EXPECT_EQ(caret->GetHighlight(), region);
  ASSERT_EQ(region->Rects().GetCount(), 1);
  const ReverseRecord rest = RunOf(0, 3, 4);
  EXPECT_EQ(region->Rects()[0].left, rest.left);
  EXPECT_GT(region->Rects()[0].left, whole.left);
  EXPECT_EQ(region->Rects()[0].right, rest.right);

  // Off takes it from the screen and deletes it; off again finds none.
  EXPECT_EQ(caret_services::SwitchHighlight(*caret, false), 2);
  EXPECT_EQ(caret->GetHighlight(), nullptr);
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_EQ(caret_services::SwitchHighlight(*caret, false), 0);
  // Away from any mark a standing highlight is left as it is.
  ASSERT_EQ(HighlightAt(2, 2), 1);
  EXPECT_EQ(HighlightAt(0, 0), -2);
  EXPECT_NE(caret->GetHighlight(), nullptr);
}

}  // namespace
}  // namespace mavo::ovmavo::testing
