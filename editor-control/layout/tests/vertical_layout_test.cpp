#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/line_composer.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/layout/tests/laid_out_fixture.h"

namespace mavo::ovmavo {
namespace {

class VerticalLayoutTest : public testing::LaidOutFixture {
 protected:
  CLayoutArea* Body(std::int32_t page) { return layout().FindAreaOnPageByKind(page, CLayoutArea::kBody, 0); }
};

TEST_F(VerticalLayoutTest, Explore) {
  doc().PageByte6 = getenv("H") ? 0 : 1;
  std::u16string text;
  for (int i = 0; i < 60; ++i) { for (int j = 0; j < 150; ++j) text += u"あ"; text += u"\n"; }
  Insert(text);
  ASSERT_EQ(layout().FormatToPage(0, 0), 1);
  AreaRect body;
  ASSERT_TRUE(layout().GetBodyRect(0, body));
  std::printf("body %d %d %d %d\n", body.left, body.top, body.right, body.bottom);
  CLayoutArea* b = Body(0);
  b->GetFrontList().ForEach([&](CLayoutArea* a) {
    const AreaRect r = a->GetRect();
    std::printf("child kind %d rect %d %d %d %d vert %d\n", a->Kind(), r.left, r.top, r.right, r.bottom, a->IsVerticalArea());
  });
  CTextFlow* flow = layout().GetMainFlow();
  for (int i = 0; i < 6; ++i) {
    const CLayoutLine* l = flow->GetLine(i);
    std::printf("line %d start %d end %d top %d height %d colw %d\n", i, l->StartPosition(), l->endPosition, l->top, l->height, l->columnWidth);
  }
  std::printf("last line of page 0: %d\n", layout().GetLastLineOfPage(0));
}

}  // namespace
}  // namespace mavo::ovmavo
