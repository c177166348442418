#include "editor-control/shell/view_hosts/control_print_host.h"

#include <gtest/gtest.h>

namespace mavo::ovmavo {
namespace {

// A print paints by the panes' print screen, at full size and without the
// paper's own display; a simplified print reduces frames to outlines.
TEST(PrintViewSettings, StartFromThePanesPrintScreen) {
  ViewSettings shown;
  shown.SetScreenType(kScreenImage);
  shown.SetZoom(250, kSelectPrint);
  shown.SetDisplayFlag(kShowReturnMark, 1, kSelectPrint);
  shown.SetPrintScreenFlag(true);
  shown.option.option = 7;

  for (const bool simple : {false, true}) {
    const ViewSettings v = PrintViewSettings(&shown, simple);
    EXPECT_EQ(v.ScreenType(), kScreenPrint) << simple;
    EXPECT_EQ(&v.Current(), static_cast<const CScreenSettings*>(&v.print)) << simple;
    EXPECT_EQ(v.Current().zoom, 100) << simple;
    EXPECT_EQ(v.common.printScreenFlag, 0) << simple;
    // The paper and its shadow are the screen's; the pane's own choices stay.
    EXPECT_EQ(v.print.displayWord & 0x204u, 0u) << simple;
    EXPECT_NE(v.Current().flags & kShowReturnMark, 0u) << simple;
    EXPECT_EQ(v.option.option, 7) << simple;
    EXPECT_EQ((v.Current().flags & kShowKeisenAsPrint) != 0, simple);
    for (const FrameBlock block : {kOleFrames, kLayoutFrames, kAtlasFrames}) {
      const FrameDisplay& frame = v.print.frames[block];
      const FrameDisplay& before = shown.print.frames[block];
      if (simple) {
        EXPECT_EQ(frame.flags, (before.flags & ~0x1Bu) | 0x4u) << block;
        EXPECT_EQ(frame.lineColor, 0u) << block;
      } else {
        EXPECT_EQ(frame.flags, before.flags) << block;
        EXPECT_EQ(frame.lineColor, before.lineColor) << block;
      }
    }
    // Merge fields keep their frames either way.
    EXPECT_EQ(v.print.frames[kInsertFrames].flags, shown.print.frames[kInsertFrames].flags);
  }
  // Without panes the print screen's defaults, which show no edit marks.
  const ViewSettings plain = PrintViewSettings(nullptr, false);
  EXPECT_EQ(plain.Current().flags & (kShowReturnMark | kShowTabMark | kShowSpaceMark), 0u);
}

}  // namespace
}  // namespace mavo::ovmavo
