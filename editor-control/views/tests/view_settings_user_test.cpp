// The user's preferred view settings read from the settings sections, with
// the default of each missing value and of each section that is not there.

#include <gtest/gtest.h>

#include <string>

#include "editor-control/views/view_settings.h"
#include "platform/settings/registry_key.h"
#include "platform/settings/tests/temp_settings_home.h"

namespace mavo::ovmavo {
namespace {

using platform::RegistryKey;
using platform::RegistryRoot;

constexpr const char* kSectionRoot = "Software\\Orvane\\Mavo\\8.0\\USER\\System\\";

// gtest builds a new fixture object for each test, so home_ is constructed anew each time. Within
// one test, stored values stay until they are overwritten or deleted.
class ViewSettingsUserTest : public ::testing::Test {
 protected:
  RegistryKey Section(const std::string& name) {
    RegistryKey key;
    EXPECT_EQ(RegistryKey::Create(RegistryRoot::CurrentUser, kSectionRoot + name, key), platform::ERROR_SUCCESS);
    return key;
  }
  void Dword(const std::string& section, const char* name, std::uint32_t v) {
    ASSERT_EQ(Section(section).SetDword(name, v), platform::ERROR_SUCCESS);
  }
  static ViewSettings Read() {
    // The read starts from a constructed object, so a field that ReadUserSettings() leaves alone
    // keeps its constructed value.
    ViewSettings s;
    s.ReadUserSettings();
    return s;
  }

  platform::TempSettingsHome home_;
};

// Nothing stored: the missing column, which differs from a constructed record.
TEST_F(ViewSettingsUserTest, NothingStoredGivesTheMissingColumn) {
  const ViewSettings s = Read();
  EXPECT_EQ(s.ScreenType(), kScreenImage);
  for (const CScreenSettings* r : {static_cast<const CScreenSettings*>(&s.draft), static_cast<const CScreenSettings*>(&s.image),
                                   static_cast<const CScreenSettings*>(&s.print)}) {
    EXPECT_EQ(r->rulerUnit, 3);
    EXPECT_EQ(r->flags & kShowTabMark, 0u);
    EXPECT_NE(r->flags & kShowCharAttribute, 0u);
    EXPECT_EQ(r->flags & kShowKeisenAsPrint, 0u);
    EXPECT_EQ(r->keisenWidthRate, 100);
  }
  EXPECT_EQ(s.draft.flags & kShowSpaceMark, 0u);
  EXPECT_EQ(s.image.flags & kShowSpaceMark, 0u);
  // Both codes mean 100%. The draft has a 66% step that the page image lacks, so its codes from
  // 75% on are one higher.
  EXPECT_EQ(s.draft.zoomCode, 104);
  EXPECT_EQ(s.image.zoomCode, 103);
  EXPECT_EQ(s.print.zoomCode, 5);
  EXPECT_EQ(s.draft.pickOutContents, -1);
  EXPECT_EQ(s.draft.draftFlags & (kDraftPageDivide | kDraftLineNumber | kDraftLinePitch), 0u);
  EXPECT_NE(s.draft.draftFlags & kDraftFigureMark, 0u);
  EXPECT_EQ(s.image.paperColorType, 1);
  EXPECT_EQ(s.image.displayWord & (kShowMarginLine | kShowTombo | kShowMarginLine2 | kShowTombo2), 0u);
  EXPECT_EQ(s.grid.pattern, 0);
  EXPECT_EQ(s.grid.hInterval, 2000);
  EXPECT_EQ(s.grid.lcHInterval, 2);
  EXPECT_EQ(s.grid.lcVInterval, 1);
  EXPECT_EQ(s.grid.lcHSnapDivide, 1);
  EXPECT_EQ(s.grid.adjustMargin, 1);
  // The missing values are a set of their own, not the constructed ones: the print zoom code, for
  // example, is 5 here and 3 in a new object.
  EXPECT_FALSE(s.Equals(ViewSettings()));
}

TEST_F(ViewSettingsUserTest, OnlyTheThreeScreensAreTaken) {
  struct Case {
    std::uint32_t stored;
    std::int32_t screen;
  } cases[] = {{1, kScreenDraft}, {2, kScreenImage}, {3, kScreenPrint}, {4, kScreenImage}, {0, kScreenImage}};
  for (const Case& c : cases) {
    Dword("Pane\\Common", "ScreenType", c.stored);
    const ViewSettings s = Read();
    EXPECT_EQ(s.ScreenType(), c.screen) << c.stored;
    // GetScreenSettings() takes a selector, not a screen code. The draft and page-image codes pass
    // unchanged, while print has to be translated. Comparing addresses also shows that the object
    // returned by Read() refers to its own record.
    EXPECT_EQ(&s.Current(), &s.GetScreenSettings(c.screen == kScreenPrint ? kSelectPrint : c.screen)) << c.stored;
  }
}

// A code the record knows is kept and fixes the zoom, whatever Zoom holds; an unknown one becomes
// 0, and the stored Zoom of 80 counts. Code 102 shows that the records have their own scales: 66
// for the draft, 75 for the page image. Draft code 110 is accepted too and gives 100.
TEST_F(ViewSettingsUserTest, ZoomCodesNameTheirZoomAndZeroTakesZoom) {
  struct Case {
    const char* section;
    std::uint32_t code;
    std::int32_t wantCode;
    std::int32_t wantZoom;
  } cases[] = {
      {"Pane\\Draft", 3, 0, 80},      {"Pane\\Draft", 0, 0, 80},     {"Pane\\Draft", 110, 110, 100},
      {"Pane\\Draft", 102, 102, 66},  {"Pane\\Image", 102, 102, 75}, {"Pane\\Image", 9, 0, 80},
      {"Pane\\Image", 108, 108, 800}, {"Pane\\Print", 100, 100, 25},
  };
  for (const Case& c : cases) {
    Dword(c.section, "ZoomSpecial", c.code);
    Dword(c.section, "Zoom", 80);
    const ViewSettings s = Read();
    const std::string section = c.section;
    const CScreenSettings& r = section == "Pane\\Draft"   ? static_cast<const CScreenSettings&>(s.draft)
                               : section == "Pane\\Image" ? static_cast<const CScreenSettings&>(s.image)
                                                          : static_cast<const CScreenSettings&>(s.print);
    const std::int32_t code = section == "Pane\\Draft" ? s.draft.zoomCode : section == "Pane\\Image" ? s.image.zoomCode : s.print.zoomCode;
    EXPECT_EQ(code, c.wantCode) << c.section << " " << c.code;
    EXPECT_EQ(r.zoom, c.wantZoom) << c.section << " " << c.code;
    ASSERT_TRUE(Section(c.section).DeleteValue("ZoomSpecial") == platform::ERROR_SUCCESS);
  }
}

// The text is read as a real, multiplied by 100 and cut: 20.009 gives 2000.9 and so 2000, and
// 12.345 gives 1234.5 and so 1234. Rounding would make them 2001 and 1235.
TEST_F(ViewSettingsUserTest, GridIntervalsAreRealsInHundredthsTruncated) {
  ASSERT_EQ(Section("Pane\\Grid").SetString("HInterval", "20.009"), platform::ERROR_SUCCESS);
  ASSERT_EQ(Section("Pane\\Grid").SetString("VInterval", "12.345"), platform::ERROR_SUCCESS);
  Dword("Pane\\Grid", "Pattern", 2);
  Dword("Pane\\Grid", "SnapMode", 2);
  const ViewSettings s = Read();
  EXPECT_EQ(s.grid.hInterval, 2000);
  EXPECT_EQ(s.grid.vInterval, 1234);
  EXPECT_EQ(s.grid.pattern, 1);
  EXPECT_EQ(s.grid.snapMode, 0) << "only 1 turns snapping on";
}

TEST_F(ViewSettingsUserTest, MarksAndColoursFollowTheirValues) {
  Dword("Pane\\Common", "TabSpace", 1);
  Dword("Pane\\Common", "KeisenType", 5);
  Dword("Pane\\Common", "ReturnMark", 0);
  Dword("Pane\\Draft", "BackColorType", 0);
  Dword("Pane\\Image", "BackColorType", 0);
  Dword("Pane\\Image", "MarginLine", 1);
  Dword("Pane\\Image", "MarginLineColor", 0x123456);
  Dword("General\\Operation", "SetKeisenWidthRate", 1);
  Dword("General\\Operation", "KeisenWidthRate", 150);
  const ViewSettings s = Read();
  // TabSpace 1 turns on marks that are off with nothing stored, in the draft and page-image
  // records but not in print.
  EXPECT_NE(s.draft.flags & kShowSpaceMark, 0u);
  EXPECT_NE(s.image.flags & kShowTabMark, 0u);
  EXPECT_EQ(s.print.flags & kShowTabMark, 0u) << "the print record keeps its own marks";
  EXPECT_EQ(s.image.flags & kShowKeisenAsPrint, 0u) << "only 1 and 2 change the ruled lines";
  // ReturnMark 0 takes three marks away together: return, page feed and line break.
  EXPECT_EQ(s.draft.flags & (kShowReturnMark | kShowPageFeed | kShowLineBreakMark), 0u);
  EXPECT_EQ(s.draft.backColor, ViewSettings().draft.backColor) << "no stored colour: the constructed one";
  // The page image has no stored colour either, yet it takes white with type 0, where the draft
  // keeps its constructed colour.
  EXPECT_EQ(s.image.paperColor, 0xFFFFFFu);
  EXPECT_EQ(s.image.paperColorType, 0);
  EXPECT_EQ(s.image.displayWord & (kShowMarginLine | kShowMarginLine2 | kShowTombo | kShowTombo2),
            kShowMarginLine | kShowMarginLine2 | kShowTombo | kShowTombo2);
  EXPECT_EQ(s.image.tombo2.color, 0x123456u);
  EXPECT_EQ(s.draft.keisenWidthRate, 150);
  EXPECT_EQ(s.print.keisenWidthRate, 150);
}

// A section that is not there answers nothing, not the values of the
// section read before it.
TEST_F(ViewSettingsUserTest, AMissingSectionDoesNotReadTheSectionBefore) {
  // The draft section does not exist in this test. If its reading went on with the Common key,
  // HRuler 0, zoom code 101 and unit 2 would turn up in the draft record instead of a shown ruler,
  // 104 and 3.
  Dword("Pane\\Common", "HRuler", 0);
  Dword("Pane\\Common", "ZoomSpecial", 101);
  Dword("Pane\\Common", "RulerUnit", 2);
  const ViewSettings s = Read();
  EXPECT_NE(s.draft.flags & kShowHRuler, 0u);
  EXPECT_EQ(s.draft.zoomCode, 104);
  EXPECT_EQ(s.draft.rulerUnit, 3);
}

}  // namespace
}  // namespace mavo::ovmavo
