#include <gtest/gtest.h>

#include <string>

#include "editor-control/attributes/page_ref_link_table.h"
#include "editor-control/editing/page_ref_target_lines.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/tests/laid_out_fixture.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/textstore/tests/tag_builders.h"

namespace mavo::ovmavo {
namespace {

using testing::Header;
using testing::operator+;
using testing::Part;
using testing::Units;

constexpr std::int32_t kFeed = 592;
constexpr std::uint32_t kComputed = 0x84;
constexpr std::uint32_t kHoldsComputed = CLayoutLine::kPresenceFlags[6];

class PageRefTargetLinesTest : public testing::LaidOutFixture {
 protected:
  // Pages of ten lines; `paragraphs` one-line paragraphs with the target of
  // link 2 at the start of paragraph `at`.
  void Build(int paragraphs, int at) {
    doc().PageMargins[0] = 1000;
    doc().PageMargins[1] = doc().PageHeight - 1000 - 10 * kFeed;
    InsertParagraphs(paragraphs);
    const Units target = Header(12, kComputed, {2}) + Part(0, Units{});
    targetPos = at * 6;
    ASSERT_EQ(mainText()->InsertUnitsDefault(targetPos, static_cast<std::int32_t>(target.size()), target.data()),
              static_cast<std::int32_t>(target.size()));
    CPageRefLinkTable* links = model().GetPageRefLinks(0);
    ASSERT_NE(links, nullptr);
    ASSERT_EQ(links->AddLink(2, 0), 1);
    ASSERT_EQ(links->AddLink(3, 0), 1);
    ASSERT_EQ(layout().FormatToPage(0, 0), 1);
  }
  std::int32_t targetPos = 0;
};

TEST_F(PageRefTargetLinesTest, ATargetBeyondTheLaidOutPagesIsFoundByLayingOutOnlyAsFarAsItStands) {
  Build(400, 150);
  CTextFlow* flow = layout().GetMainFlow();
  ASSERT_NE(flow, nullptr);
  ASSERT_LT(flow->GetLastPlacedLine(), 150);
  EXPECT_EQ(FindPageRefTargetPosition(layout(), model(), 2), targetPos);
  EXPECT_GE(flow->GetLastPlacedLine(), 150);
  EXPECT_LT(flow->GetLastPlacedLine(), 399) << "the rest of the text waits";
  // Only the line holding the target carries the flag its search reads; a
  // hidden element after a line feed still belongs to the line it closes.
  const std::int32_t holder = flow->FindLineOfPosition(0, targetPos, false);
  EXPECT_TRUE(holder == 149 || holder == 150) << holder;
  for (std::int32_t line = 0; line <= flow->GetLastPlacedLine(); ++line) {
    EXPECT_EQ(flow->GetLine(line)->Has(kHoldsComputed), line == holder) << line;
  }
  // Found again from its line at once.
  EXPECT_EQ(FindPageRefTargetPosition(layout(), model(), 2), targetPos);
}

TEST_F(PageRefTargetLinesTest, ALinkWithoutATargetOrWithoutARecordFindsNothing) {
  Build(30, 12);
  EXPECT_EQ(FindPageRefTargetPosition(layout(), model(), 3), -1);
  EXPECT_EQ(FindPageRefTargetPosition(layout(), model(), 9), -1);
  std::int32_t last = 0;
  EXPECT_EQ(layout().IsMainFlowComplete(last), 1) << "the whole text was searched";
}

}  // namespace
}  // namespace mavo::ovmavo
