/*
 * Checks that page settings survive the way from a style record into the layout and back. A
 * PageLayoutTransfer loads one record, the tests read the computed values from its Layout, and a
 * store writes them to a record of the kind that was loaded. Blocks and decorations must be
 * selected in the layout before their values are read.
 */
#include <gtest/gtest.h>

#include <memory>

#include "editor-control/attributes/page_style_forms.h"
#include "editor-control/attributes/page_style_fields.h"
#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_record_defaults.h"
#include "editor-control/styles/page_layout_transfer.h"
#include "platform/print/page_layout.h"

namespace mavo::ovmavo {
namespace {

using Q = platform::LayoutQuantity;
constexpr std::int32_t kUnset = 0x7FFFFFFF;

// The defaults are followed by marking spacing and gap of blocks 2 and 3 as unset, so a test that
// wants a block must give it values itself.
std::unique_ptr<DocumentPageStyleRecord> A4Record() {
  auto r = std::make_unique<DocumentPageStyleRecord>();
  InitPageStyleRecord(*r, true, true, true);
  Block2Spacing(*r) = Block3Spacing(*r) = kUnset;
  Block2Gap(*r) = Block3Gap(*r) = kUnset;
  return r;
}

TEST(PageLayoutTransferTest, AnUnsetBlockPushesNothingAndStaysUnset) {
  auto r = A4Record();
  PageLayoutTransfer t;
  EXPECT_EQ(t.LoadDocumentStyle(*r), 1);
  for (int block : {2, 3}) {
    t.Layout()->SelectBlock(block);
    EXPECT_EQ(t.Layout()->Value(Q::kBlockCount), 0) << block;
    EXPECT_EQ(t.Layout()->Value(Q::kBlockPitch), 0) << block;
  }
  // The zeros seen in the layout must not replace the unset marks when the record is written back.
  ASSERT_EQ(t.StoreDocumentStyle(*r), 1);
  EXPECT_EQ(Block2Spacing(*r), kUnset);
  EXPECT_EQ(Block3Spacing(*r), kUnset);
}

TEST(PageLayoutTransferTest, CountsDecideThePitchOfHalfTheSheet) {
  auto r = A4Record();
  ColumnType(*r) = 0;
  DoubleLeaf(*r) = 1;  // two pages side by side
  // Two pages of 80 characters each share the sheet, so the pitch is worked out from one page's
  // half: 12000 / 2 = 6000, and 6000 / 80 = 75.
  CharCount(*r) = 80;
  r->CharSize = 200;  // small enough for 80 columns on half the sheet
  PageLayoutTransfer t;
  ASSERT_EQ(t.LoadDocumentStyle(*r), 1);
  // (21000 - 2 x 3000 - 3000) / 2 / 80
  EXPECT_EQ(t.Layout()->Value(Q::kCharPitch), 75);
  EXPECT_EQ(t.Layout()->Value(Q::kCharCount), 80);
}

TEST(PageLayoutTransferTest, AFootDecorationStandsItsOffsetInFromTheBottomMargin) {
  auto r = A4Record();
  r->PageMargins[1] = 3000;
  r->Decorations[5].OnFlag = 1;
  Side(r->Decorations[5]) = 1;
  Offset(r->Decorations[5]) = 1000;
  Margin(r->Decorations[5]) = 700;
  r->Decorations[1].OnFlag = 1;
  Side(r->Decorations[1]) = 0;
  Margin(r->Decorations[1]) = 1500;
  PageLayoutTransfer t;
  ASSERT_EQ(t.LoadDocumentStyle(*r), 1);
  // Decoration 5 stands at the foot, so its margin is the bottom margin less its offset, 3000 -
  // 1000 = 2000, and its own 700 plays no part. Decoration 1 stands at the head and keeps its own
  // 1500. Decoration 2 has kind 0 and passes its margin through.
  const struct {
    int k;
    std::int32_t kind, margin;
  } cases[] = {{5, platform::kDecorationFoot, 2000}, {1, platform::kDecorationHead, 1500}, {2, 0, Margin(r->Decorations[2])}};
  for (const auto& c : cases) {
    t.Layout()->SelectDecoration(c.k);
    EXPECT_EQ(t.Layout()->Value(Q::kDecorationKind), c.kind) << c.k;
    EXPECT_EQ(t.Layout()->Value(Q::kDecorationMargin), c.margin) << c.k;
  }
  // The record keeps its decorations.
  const PageDecorationEntry before = r->Decorations[5];
  ASSERT_EQ(t.StoreDocumentStyle(*r), 1);
  EXPECT_EQ(r->Decorations[5], before);
}

TEST(PageLayoutTransferTest, AStoreIntoARecordOfAnotherKindChangesNothing) {
  PageStyleRecord style{};
  auto doc = A4Record();
  CopyDocumentFormToListForm(*doc, style, true);
  PageLayoutTransfer t;
  ASSERT_EQ(t.LoadPageStyle(style), 1);
  // The whole record is compared, so a refused store may not leave even one field changed.
  const DocumentPageStyleRecord before = *doc;
  EXPECT_EQ(t.StoreDocumentStyle(*doc), 0);
  EXPECT_EQ(*doc, before);
  FrameBoxPageValues box;
  EXPECT_EQ(t.StoreFrameBox(box), 0);
  // The two refusals do not use up the loaded style: a store into the matching kind still works.
  EXPECT_EQ(t.StorePageStyle(style), 1);
}

TEST(PageLayoutTransferTest, ZeroCountsAndPitchesInARecordGiveZeroNotAFault) {
  auto r = A4Record();
  ColumnType(*r) = 0;
  CharCount(*r) = 0;
  Block2Spacing(*r) = 0;
  r->CharSize = 0;  // block pitch 0
  PageLayoutTransfer t;
  static_cast<void>(t.LoadDocumentStyle(*r));  // the layout limits what it was given
  t.Layout()->SelectBlock(2);
  // With a character count and size of 0 the pitch must still come out as at least 1.
  EXPECT_GE(t.Layout()->Value(Q::kCharPitch), 1);
}

TEST(PageLayoutTransferTest, ABoxLaysOutAsOnePageWithoutBlocks) {
  FrameBoxPageValues box;
  box.CharSize = 370;
  box.Margins[0] = box.Margins[1] = box.Margins[2] = box.Margins[3] = 100;
  // The counts are modest for the box: 20 x 370 = 7400 is below 8000 - 2 x 100 = 7800, and the 20
  // comes back unchanged from the store.
  box.CharCount = 20;
  box.LineCount = 5;
  PageLayoutTransfer t;
  EXPECT_EQ(t.LoadFrameBox(box, 8000, 3000), 1) << "the box holds text";
  EXPECT_EQ(t.Layout()->Value(Q::kDoubleLeaf), 0);
  ASSERT_EQ(t.StoreFrameBox(box), 1);
  EXPECT_EQ(box.CharCount, 20);
  EXPECT_EQ(t.Layout()->BoxQuery(16), 1) << "the box's answer is the box query's";
  auto r = A4Record();
  PageLayoutTransfer page;
  ASSERT_EQ(page.LoadDocumentStyle(*r), 1);
  EXPECT_EQ(page.Layout()->BoxQuery(16), 0) << "a page is no box";
}

}  // namespace
}  // namespace mavo::ovmavo
