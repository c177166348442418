#include <gtest/gtest.h>

#include "editor-control/layout/layout_manager.h"
#include "editor-control/model/tests/text_part_fixture.h"
#include "platform/fonts/text_library.h"

// Notes stacked at the end edge of the body under their separator.
namespace mavo::ovmavo {
namespace {

constexpr std::int32_t kDepth = 300;

class NoteAreasTest : public testing::TextPartFixture {
 protected:
  void SetUp() override {
    TextPartFixture::SetUp();
    platform::TexSetMetric(platform::TexMetric::kFixedGrid);
    layout().Attach(&model());
    doc().PageFlag4 = 1;
    doc().FootnotePosition = 1;
    doc().PageValue1 = kDepth;
  }
  void TearDown() override {
    layout().Attach(nullptr);
    platform::TexSetMetric(platform::TexMetric::kOutline);
    TextPartFixture::TearDown();
  }
  CALayoutManager& layout() { return owner.layout; }
  void LayOut(bool vertical) {
    doc().PageByte6 = vertical ? 1 : 0;
    ASSERT_EQ(layout().FormatToPage(0, 0), 1);
    ASSERT_TRUE(layout().GetBodyRect(0, body));
    ASSERT_EQ(layout().ReadPageStyle(0).vertical, vertical);
  }
  // A note of the extent across the stacking direction, off the page.
  CLayoutArea* Note(std::int32_t id, std::int32_t extent, bool vertical) {
    CLayoutArea* n = layout().GetPage(0)->areas->Append(MakeArea(CLayoutArea::kNote), nullptr);
    n->SetAreaRef(AreaRef{CLayoutArea::kNote, id, 0, 0, 0});
    n->SetRect(vertical ? AreaRect{-9000, body.top, -9000 + extent, body.bottom}
                        : AreaRect{body.left, -9000, body.right, -9000 + extent});
    return n;
  }
  CLayoutArea* Body() { return layout().FindAreaOnPageByKind(0, CLayoutArea::kBody, 0); }
  CLayoutArea* Separator() { return layout().FindAreaOnPage(0, AreaRef{CLayoutArea::kNoteSeparator, 0, 0, 0, 0}); }
  AreaRect body;
};

TEST_F(NoteAreasTest, NotesAreAtThePageFootOnlyWhenSwitchedOnThere) {
  EXPECT_EQ(layout().GetNoteSettings().placement, 1);
  EXPECT_EQ(layout().GetNoteSettings().separatorDepth, kDepth);
  doc().PageFlag4 = 0;
  EXPECT_EQ(layout().GetNoteSettings().placement, 0) << "notes off";
  layout().SetNoteSpill(1, 1);
  EXPECT_EQ(layout().GetNoteSettings().spillMode, 1);
  EXPECT_EQ(layout().GetNoteSettings().reservation, 1);
}

TEST_F(NoteAreasTest, TheSeparatorIsTheBodyCutToItsDepthAtTheEndEdge) {
  LayOut(false);
  CLayoutArea* s = layout().MakeNoteSeparator(0, 0);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->GetRect(), (AreaRect{body.left, body.bottom - kDepth, body.right, body.bottom}));
  EXPECT_EQ(s->GetRuleOrientation(), 0);
  EXPECT_EQ(layout().GetPage(0)->areas->Before(s), Body()) << "next to the body";
  EXPECT_EQ(layout().MakeNoteSeparator(0, 0), s) << "one per page";
}

TEST_F(NoteAreasTest, AVerticalSeparatorStandsAtTheBodysLeft) {
  LayOut(true);
  CLayoutArea* s = layout().MakeNoteSeparator(0, 0);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->GetRect(), (AreaRect{body.left, body.top, body.left + kDepth, body.bottom}));
  EXPECT_EQ(s->GetRuleOrientation(), 1);
}

TEST_F(NoteAreasTest, NotesPileUpFromTheBottomUnderTheSeparatorAndTheBodyShrinks) {
  LayOut(false);
  CLayoutArea* a = Note(1, 1000, false);
  CLayoutArea* b = Note(2, 600, false);
  ASSERT_NE(layout().MakeNoteSeparator(0, 0), nullptr);
  EXPECT_EQ(layout().StackPageNotes(0), 1000 + 600 + kDepth);
  EXPECT_EQ(a->GetRect(), (AreaRect{body.left, body.bottom - 1000, body.right, body.bottom}));
  EXPECT_EQ(b->GetRect(), (AreaRect{body.left, body.bottom - 1600, body.right, body.bottom - 1000}));
  EXPECT_EQ(Separator()->GetRect(),
            (AreaRect{body.left, body.bottom - 1600 - kDepth, body.right, body.bottom - 1600}));
  EXPECT_EQ(Body()->GetRect(), (AreaRect{body.left, body.top, body.right, body.bottom - 1600 - kDepth}));
}

TEST_F(NoteAreasTest, InVerticalWritingTheBodysLeftMovesRight) {
  LayOut(true);
  CLayoutArea* a = Note(1, 800, true);
  ASSERT_NE(layout().MakeNoteSeparator(0, 0), nullptr);
  EXPECT_EQ(layout().StackPageNotes(0), 800 + kDepth);
  EXPECT_EQ(a->GetRect(), (AreaRect{body.left, body.top, body.left + 800, body.bottom}));
  EXPECT_EQ(Separator()->GetRect().left, body.left + 800);
  EXPECT_EQ(Body()->GetRect(), (AreaRect{body.left + 800 + kDepth, body.top, body.right, body.bottom}));
}

TEST_F(NoteAreasTest, NotesNoLargerThanTheSlackShowNoSeparatorAndKeepTheBody) {
  LayOut(false);
  const struct {
    std::int32_t extent;
    bool separatorStays;
  } cases[] = {{0, false}, {51, false}, {52, true}};
  for (const auto& c : cases) {
    CLayoutArea* n = Note(1, c.extent, false);
    ASSERT_NE(layout().MakeNoteSeparator(0, 0), nullptr);
    const std::int32_t total = layout().StackPageNotes(0);
    EXPECT_EQ(Separator() != nullptr, c.separatorStays) << c.extent;
    EXPECT_EQ(total, c.separatorStays ? c.extent + kDepth : 0) << c.extent;
    EXPECT_EQ(Body()->GetRect().bottom, body.bottom - total) << c.extent;
    layout().GetPage(0)->areas->Delete(n);
  }
  // The page's only note removed: the separator goes with it.
  EXPECT_EQ(layout().StackPageNotes(0), 0);
  EXPECT_EQ(Separator(), nullptr);
  EXPECT_EQ(Body()->GetRect(), body);
}

}  // namespace
}  // namespace mavo::ovmavo
