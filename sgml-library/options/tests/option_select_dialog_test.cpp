// Where the list-selection dialog puts its controls: blocks one under the
// other from the font's metrics, the buttons on one row, text blocks fitted
// to their texts up to seven lines.

#include <gtest/gtest.h>

#include "sgml-library/options/option_select_dialog.h"

namespace mavo::sgml {
namespace {

using platform::WindowRect;

SelectDialogLayoutInput Metrics(std::int32_t w, std::int32_t h) {
  SelectDialogLayoutInput in;
  in.charWidth = w;
  in.charHeight = h;
  in.client = {0, 0, 400, 300};
  in.nonClientHeight = 30;
  in.borderHeight = 2;
  return in;
}

// W 8, H 16: gap 8, buttons 80 x 22, text entry 20 high, margins 16.
TEST(OptionSelectDialogLayout, AListDialogStacksCaptionEntryListAndButtons) {
  SelectDialogLayoutInput in = Metrics(8, 16);
  in.caption = in.entry = in.list = true;
  const SelectDialogLayout l = LayoutControls(in);
  EXPECT_EQ(l.caption, (WindowRect{16, 16, 384, 32}));
  EXPECT_EQ(l.entry, (WindowRect{24, 40, 384, 60}));
  EXPECT_EQ(l.list, (WindowRect{24, 68, 384, 232}));
  EXPECT_EQ(l.cancel, (WindowRect{304, 240, 384, 262}));
  EXPECT_EQ(l.ok, (WindowRect{216, 240, 296, 262}));
  EXPECT_EQ(l.update, (WindowRect{16, 240, 96, 262}));
  EXPECT_EQ(l.windowHeight, 30 + 262 + 16);
}

// A content text of three lines is three lines high (with its border); one
// of twenty is seven; an empty one takes no room; without Cancel, OK takes
// its place.
TEST(OptionSelectDialogLayout, AContentTextIsFittedToAtMostSevenLines) {
  struct Case {
    std::int32_t textHeight;
    WindowRect content;
    std::int32_t buttonsAt;
  };
  const Case cases[] = {
      {48, {20, 16, 384, 66}, 74},
      {320, {20, 16, 384, 130}, 138},
      {0, {20, 16, 384, 16}, 24},
      {10, {20, 16, 384, 32}, 40},
  };
  for (const Case& c : cases) {
    SelectDialogLayoutInput in = Metrics(8, 16);
    in.content = true;
    in.ok = false;
    in.cancel = true;
    in.contentTextHeight = c.textHeight;
    const SelectDialogLayout l = LayoutControls(in);
    EXPECT_EQ(l.content, c.content) << c.textHeight;
    EXPECT_EQ(l.cancel.top, c.buttonsAt) << c.textHeight;
  }
  SelectDialogLayoutInput in = Metrics(8, 16);
  in.cancel = false;
  EXPECT_EQ(LayoutControls(in).ok, LayoutControls(in).cancel);
}

// On the older system the metrics grow by a fifth and by a half.
TEST(OptionSelectDialogLayout, TheOlderSystemsMetricsAreWidened) {
  SelectDialogLayoutInput in = Metrics(10, 16);
  in.newerWindows = false;
  in.check = true;
  const SelectDialogLayout l = LayoutControls(in);
  // W 12, H 24: margins 24, the box at left + W.
  EXPECT_EQ(l.check, (WindowRect{36, 24, 376, 48}));
  EXPECT_EQ(l.cancel, (WindowRect{256, 60, 376, 93}));
}

}  // namespace
}  // namespace mavo::sgml
