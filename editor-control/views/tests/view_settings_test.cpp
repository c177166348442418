/*
 * Pins down how the view settings object keeps its draft, page-image and print records and how
 * callers reach them. The tests change a fresh object through its setters or directly in its
 * records, then read back fields and getters. The screen type decides which record Current()
 * refers to, and a selector argument decides which records a setter touches. Colour getters add a
 * step, since a record's colour type may replace the stored colour by a system one.
 */
#include "editor-control/views/view_settings.h"

#include <gtest/gtest.h>

#include "platform/window/window_image.h"

namespace mavo::ovmavo {
namespace {

TEST(ViewSettingsTest, DefaultsOfEachRecord) {
  const ViewSettings s;
  EXPECT_EQ(s.ScreenType(), kScreenImage);
  EXPECT_EQ(&s.Current(), static_cast<const CScreenSettings*>(&s.image));
  EXPECT_EQ(s.draft.flags, 0x3FF81FFFu);
  EXPECT_EQ(s.draft.flags2, 0x42Fu);
  EXPECT_EQ(s.draft.draftFlags, 0x42u);
  // The page-image words differ from the draft's in one bit each: 0x400 is off in flags and 0x4 in
  // flags2.
  EXPECT_EQ(s.image.flags, 0x3FF81BFFu);
  EXPECT_EQ(s.image.flags2, 0x42Bu);
  EXPECT_EQ(s.image.backColor, 0xC0C0C0u);
  EXPECT_EQ(s.image.frames[kAtlasFrames].flags, 0x19u);
  EXPECT_EQ(s.image.frames[kOleFrames].flags, 0x1Du);
  EXPECT_EQ(s.image.frames[kOleFrames].kind, 1);
  EXPECT_EQ(s.image.frames[kInsertFrames].kind, 2);
  EXPECT_EQ(s.image.zoomCode, 2);
  EXPECT_EQ(s.image.displayWord, 0xA54u);

  EXPECT_EQ(s.print.flags, 0x2070184Fu);
  EXPECT_EQ(s.print.flags2, 0x42Du);
  EXPECT_EQ(s.print.displayWord, 0xA04u);
  EXPECT_EQ(s.print.displayWord2, 0x7u);
  EXPECT_EQ(s.print.zoomCode, 3);
  EXPECT_EQ(s.print.charColorType, 0);
  for (const FrameDisplay& f : s.print.frames) EXPECT_EQ(f.flags, 0x19u);

  const int ids[] = {s.grid.GetBlockId(), s.draft.GetBlockId(), s.image.GetBlockId(), s.common.GetBlockId(),
                     s.option.GetBlockId(), s.print.GetBlockId()};
  EXPECT_EQ(std::vector<int>(std::begin(ids), std::end(ids)), (std::vector<int>{0, 1, 2, 3, 4, 6}));
}

TEST(ViewSettingsTest, CopiesAimTheirCurrentRecordAtTheirOwnBlocks) {
  ViewSettings source;
  ViewSettings copy = source;
  copy.SetScreenType(kScreenDraft);
  EXPECT_EQ(&copy.Current(), static_cast<CScreenSettings*>(&copy.draft));
  EXPECT_EQ(&source.Current(), static_cast<CScreenSettings*>(&source.image));
  ViewSettings assigned;
  // A current record carried over as a plain pointer would still lead into the object copied from.
  // The next check catches that, because assigned has not had a screen type set on it yet.
  assigned = copy;
  EXPECT_EQ(&assigned.Current(), static_cast<CScreenSettings*>(&assigned.draft));
  assigned.SetScreenType(kScreenPrint);
  EXPECT_EQ(&assigned.Current(), static_cast<CScreenSettings*>(&assigned.print));
  assigned.SetScreenType(5);
  EXPECT_EQ(assigned.ScreenType(), kScreenPrint);
  EXPECT_EQ(&assigned.Current(), static_cast<CScreenSettings*>(&assigned.print));
}

// SetZoom follows the base rule, where a selector can name each of the three records.
// SetPaperColor follows the image-only rule, which has no draft: kSelectDraft reaches nothing, and
// kSelectCurrent with the draft shown falls to the page-image record.
TEST(ViewSettingsTest, SelectorsNameRecordsByTheBaseAndImageOnlyRules) {
  struct Case {
    std::int32_t screen, selector;
    bool draft, image, print;       // SetZoom (base rule)
    bool imgImage, imgPrint;        // SetPaperColor (image-only rule)
  } cases[] = {
      {kScreenImage, kSelectDraft, true, false, false, false, false},
      {kScreenImage, kSelectImage, false, true, false, true, false},
      {kScreenImage, kSelectCurrent, false, true, false, true, false},
      {kScreenDraft, kSelectCurrent, true, false, false, true, false},
      {kScreenPrint, kSelectCurrent, false, false, true, false, true},
      {kScreenImage, kSelectAll, true, true, true, true, true},
      {kScreenImage, kSelectPrint, false, false, true, false, true},
      {kScreenImage, 7, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    ViewSettings s;
    s.SetScreenType(c.screen);
    s.SetZoom(150, c.selector);
    s.SetPaperColor(0x123456, c.selector);
    EXPECT_EQ(s.draft.zoom == 150, c.draft) << c.screen << "/" << c.selector;
    EXPECT_EQ(s.image.zoom == 150, c.image) << c.screen << "/" << c.selector;
    EXPECT_EQ(s.print.zoom == 150, c.print) << c.screen << "/" << c.selector;
    EXPECT_EQ(s.image.paperColor == 0x123456u, c.imgImage) << c.screen << "/" << c.selector;
    EXPECT_EQ(s.print.paperColor == 0x123456u, c.imgPrint) << c.screen << "/" << c.selector;
  }
}

TEST(ViewSettingsTest, ColoursFollowTheirTypes) {
  ViewSettings s;
  s.SetCharColor(0x0000FF, kSelectAll);
  EXPECT_EQ(s.GetCharColor(kSelectImage), platform::GetSysColor(platform::COLOR_WINDOWTEXT));
  EXPECT_EQ(s.GetCharColor(kSelectPrint), 0x0000FFu);  // the print record prints the stored colour
  s.SetPaperColor(0x00FF00, kSelectImage);
  // Type 0 means the stored colour counts, so the 0xFF0000 set next can come back from
  // GetPaperColor once the draft is shown.
  s.SetBackColorType(0, kSelectDraft);
  s.SetBackColor(0xFF0000, kSelectDraft);
  EXPECT_EQ(s.GetPaperColor(kSelectCurrent), 0x00FF00u);
  EXPECT_EQ(s.GetPaperColor(kSelectDraft), s.GetBackColor(kSelectCurrent));  // the screen shown decides
  s.SetPaperColorType(1, kSelectImage);
  EXPECT_EQ(s.GetPaperColor(kSelectImage), platform::GetSysColor(platform::COLOR_WINDOW));
  s.SetScreenType(kScreenDraft);
  EXPECT_EQ(s.GetPaperColor(kSelectCurrent), 0xFF0000u);
  // An unknown selector answers 0, which is also black, so the result alone cannot tell the two
  // apart.
  EXPECT_EQ(s.GetPaperColor(9), 0u);

  s.SetBackOrPaperColor(0x111111, kSelectCurrent);  // the draft is shown: its back colour
  EXPECT_EQ(s.draft.backColor, 0x111111u);
  s.SetBackOrPaperColor(0x222222, kSelectAll);
  EXPECT_EQ(s.draft.backColor, 0x222222u);
  EXPECT_EQ(s.image.paperColor, 0x222222u);
}

TEST(ViewSettingsTest, FrameBlocksAndPrintScreenFlag) {
  ViewSettings s;
  // Neither the draft nor all records together name one set of frame blocks, so both answer null.
  EXPECT_EQ(s.GetFrameDisplay(kOleFrames, kSelectDraft), nullptr);
  EXPECT_EQ(s.GetFrameDisplay(kOleFrames, kSelectAll), nullptr);
  s.SetScreenType(kScreenDraft);
  EXPECT_EQ(s.GetFrameDisplay(kOleFrames, kSelectCurrent), &s.image.frames[kOleFrames]);

  s.SetPrintScreenFlag(true);
  EXPECT_NE(s.print.flags & kPrintScreenShown, 0u);
  // The default word 0xA04 holds these bits already, so setting the flag changes nothing. The
  // 0xFFFF stored below makes the clearing visible: without 0xA04 it is 0xF5FB.
  EXPECT_EQ(s.print.displayWord, 0xA04u | 0xA04u);
  s.print.displayWord = 0xFFFF;
  s.SetPrintScreenFlag(false);
  EXPECT_EQ(s.print.flags & kPrintScreenShown, 0u);
  EXPECT_EQ(s.print.displayWord, 0xF5FBu);

  s.SetMultiPageSuppressed(1, kSelectImage);
  s.SetMultiPageNumber(3, kSelectImage);
  EXPECT_FALSE(s.IsMultiPageSuppressed(kSelectImage));
  EXPECT_EQ(s.GetMultiPageNumber(kSelectImage), 3);
}

TEST(ViewSettingsTest, ResetGivesTheDefaultsAndThePrintRecordTakesThePageImageOnes) {
  ViewSettings s;
  // For the print record Reset() is no return to the constructed state: its zoom code goes from 3
  // to 2 and its flags become those of a new page-image record.
  s.print.Reset();
  EXPECT_EQ(s.print.flags, CImageScreenSettings().flags);
  EXPECT_EQ(s.print.zoomCode, 2);
  s.draft.zoom = 5;
  s.draft.rankDisplayLevel = 2;
  EXPECT_TRUE(s.IsOutlineFiltered());
  s.draft.Reset();
  EXPECT_EQ(s.draft.zoom, 100);
  EXPECT_FALSE(s.IsOutlineFiltered());
}

}  // namespace
}  // namespace mavo::ovmavo
