// Colour palettes, gradations and the parts settings as macros keep them:
// filled from the registry, changed through the host's objects, written back.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_settings_fixture.h"

namespace mavo::host {
namespace {

using testing::kUserCommon;
using testing::ScriptSettingsTest;

const std::string kPalettes = std::string(kUserCommon) + "\\ColorPalette";
const std::string kGradations = std::string(kUserCommon) + "\\Gradation";
const std::string kParts = std::string(kUserCommon) + "\\OVParts";

void PutPalettes(const char* current, int count) {
  ScriptSettingsTest::PutString(kPalettes, "Current", current);
  ScriptSettingsTest::PutDword(kPalettes, "Count", static_cast<std::uint32_t>(count));
  for (int i = 1; i <= count; ++i) {
    const std::string entry = kPalettes + "\\Palette" + std::to_string(i);
    ScriptSettingsTest::PutString(entry, "Name", "色" + std::to_string(i));
    ScriptSettingsTest::PutDword(entry, "Color1", static_cast<std::uint32_t>(i * 100));
  }
}

TEST_F(ScriptSettingsTest, TheCurrentPaletteIsLoadedOnceAndEveryPaletteGoesBackByItsTablesOrder) {
  PutPalettes("色2", 3);
  const std::string out = RunSettings(
      "INITCOLORPALETTE(); INITCOLORPALETTE()\n"
      "local p = GETCOLORPALETTE()\n"
      "out(p.Tables.Count, GETCURRENTPALETTE().Name, GETCURRENTPALETTE():GetColor(1))\n"
      "out(journal('CreateObject'))\n"
      "INITALLCOLORPALETTE()\n"
      "out(p.Tables.Count, GETPOSITION('色2'), GETPOSITION('色1'), GETPOSITION('色3'), GETPOSITION('無い') == nil)\n"
      "p.Tables:Item('色1'):SetColor(2, 4242)\n"
      "SETCURRENTPALETTE(p:GetTables('色3'))\n"
      "WRITECOLORPALETTE(); WRITECURRENTPALETTENAME(); WRITEPALETTECOUNT()\n"
      "out(GETPALETTECOUNT(), GETPALETTENAMEFROMNUMBER(1), GETPALETTENAMEFROMNUMBER(2))\n"
      "out(GETPALETTENAMEFROMNUMBER(9) == nil)\n");
  EXPECT_EQ(out,
            "1\t色2\t200\n"
            "MacroEngine.CreateObject OV.ColorPalette\n"
            "3\t1\t2\t3\ttrue\n"
            "3\t色2\t色1\n"
            "true\n");
  // The first table loaded (the current one) is written as entry 1.
  EXPECT_EQ(StoredValue(kPalettes + "\\Palette1", "Name"), "S:色2");
  EXPECT_EQ(StoredValue(kPalettes + "\\Palette1", "Color1"), "D:200");
  EXPECT_EQ(StoredValue(kPalettes + "\\Palette2", "Name"), "S:色1");
  EXPECT_EQ(StoredValue(kPalettes + "\\Palette2", "Color2"), "D:4242");
  EXPECT_EQ(StoredValue(kPalettes, "Current"), "S:色3");
  EXPECT_EQ(StoredValue(kPalettes, "Count"), "D:3");
}

// Entry 2 of 4 deleted: the later entries move down, the last one goes and
// the count follows; the palette object keeps its tables.
TEST_F(ScriptSettingsTest, DeletingThePaletteOfEntryTwoOfFourRenumbersTheRest) {
  PutPalettes("色1", 4);
  const std::string out = RunSettings(
      "INITALLCOLORPALETTE()\n"
      "DELETECOLORPALETTE('無い')\n"
      "out(GETPALETTECOUNT())\n"
      "DELETECOLORPALETTE('色2')\n"
      "out(GETPALETTECOUNT(), GETCOLORPALETTE().Tables.Count)\n"
      "out(GETPALETTENAMEFROMNUMBER(2), GETPALETTENAMEFROMNUMBER(3), GETPALETTENAMEFROMNUMBER(4) == nil)\n");
  EXPECT_EQ(out, "4\n3\t4\n色3\t色4\ttrue\n");
  EXPECT_EQ(StoredValue(kPalettes, "Count"), "D:3");
  EXPECT_EQ(StoredValue(kPalettes + "\\Palette1", "Color1"), "D:100");
  EXPECT_EQ(StoredValue(kPalettes + "\\Palette2", "Color1"), "D:300");
  EXPECT_EQ(StoredValue(kPalettes + "\\Palette3", "Name"), "S:色4");
  EXPECT_FALSE(Stored(kPalettes + "\\Palette4"));
}

// A stored type counts from 0, the object's from 1: the round trip keeps it.
TEST_F(ScriptSettingsTest, GradationsComeFromTheRegistryWithTheirTypeAndGoBackAsStored) {
  PutDword(kGradations, "Count", 2);
  const std::string first = kGradations + "\\Gradation1", second = kGradations + "\\Gradation2";
  for (const auto& [key, type] : {std::pair{first, 0}, std::pair{second, 3}}) {
    PutDword(key, "TYPE", static_cast<std::uint32_t>(type));
    PutDword(key, "PointX", 10);
    PutDword(key, "PointY", 20);
    PutDword(key, "Angle", 45);
  }
  const std::string out = RunSettings(
      "out(GETGRADATIONTABLE() == nil)\n"
      "WRITEGRADATION()\n"
      "INITGRADATION()\n"
      "local g = GETGRADATIONTABLE().Gradations\n"
      "out(g.Count, g:Item(1).GradationType, g:Item(2).GradationType, g:Item(1).CenterY, g:Item(2).SlantAngle)\n"
      "g:Add(5, -3, 7, 90)\n"
      "WRITEGRADATION()\n");
  EXPECT_EQ(out, "true\n2\t1\t4\t20\t45\n");
  EXPECT_EQ(StoredValue(kGradations, "Count"), "D:3");
  EXPECT_EQ(StoredValue(first, "TYPE"), "D:0");
  EXPECT_EQ(StoredValue(second, "TYPE"), "D:3");
  EXPECT_EQ(StoredValue(kGradations + "\\Gradation3", "TYPE"), "D:4");
  EXPECT_EQ(StoredValue(kGradations + "\\Gradation3", "PointX"), "D:-3");
  EXPECT_EQ(StoredValue(kGradations + "\\Gradation3", "Angle"), "D:90");
}

// "Current" names no entry: the last entry's table is added, and the current
// table is asked for by the stored name, which the palette object lacks.
TEST_F(ScriptSettingsTest, ACurrentNameOfNoEntryAddsTheLastEntrysTable) {
  PutPalettes("色9", 3);
  const std::string out = RunSettings(
      "out(err(INITCOLORPALETTE))\n"
      "local p = GETCOLORPALETTE()\n"
      "out(p.Tables.Count, p.Tables:Item(1).Name, p.Tables:Item(1):GetColor(1), GETCURRENTPALETTE() == nil)\n");
  EXPECT_EQ(out, "8002000B\n1\t色3\t300\ttrue\n");
}

// On a registry without the parts key its defaults are written and answered;
// the system defaults library leaves that key alone, so a plain read of it
// fails after its repair.
TEST_F(ScriptSettingsTest, ThePartsSettingsWriteTheirDefaultsOnAnEmptyRegistry) {
  EXPECT_EQ(RunSettings("out(err(GETREGISTRYPARTS, '', 0))\nout(journal('Lib_irgs', 'RepairRegDataS'))\n"),
            "80070002\nProjects.SystemCurrent.LoadLibrary Lib_irgs|RepairRegDataS \\Common\\OVParts|"
            "Projects.SystemCurrent.UnLoadLibrary Lib_irgs\n");
  EXPECT_FALSE(Stored(kParts));
  const std::string out = RunSettings(
      "local t = INITPARTSPROPERTY()\n"
      "out(t.DisplayMethod, t['\\\\File']['\\\\History'].Count, t['\\\\File']['\\\\History'].Visible)\n"
      "out(t['\\\\Filer'].SortTarget, t['\\\\Filer'].DirectoryListRatio, t['\\\\File'].CurrentPath == '')\n"
      "out(select(2, journal('RepairRegDataS'):gsub('Repair', '')))\n"
      "SETREGISTRYPARTS('DisplayMethod', 3)\n"
      "out(GETREGISTRYPARTS('', 0).DisplayMethod, INITPARTSPROPERTY().DisplayMethod)\n");
  EXPECT_EQ(out, "1\t5\t1\n更新日時\t30\ttrue\n1\n3\t3\n");
  EXPECT_EQ(StoredValue(kParts + "\\File\\History", "Count"), "D:5");
  EXPECT_EQ(StoredValue(kParts + "\\File\\History", "Path9"), "S:");
  EXPECT_EQ(StoredValue(kParts + "\\Filer", "SortOrder"), "D:2");
  EXPECT_EQ(StoredValue(kParts, "DisplayMethod"), "D:3");
}

TEST_F(ScriptSettingsTest, TheDrawingObjectSlotHoldsAnObjectAndAnythingElseEmptiesIt) {
  const std::string out = RunSettings(
      "out(GETOVDRAW() == nil)\n"
      "local d = MacroEngine:CreateObject('OV.GradationTable.1')\n"
      "SETOVDRAW(d)\n"
      "out(GETOVDRAW() == d)\n"
      "SETOVDRAW(5)\n"
      "out(GETOVDRAW() == nil)\n"
      // The file view's pop-up bar is made on the first ask; a bar of
      // another name only once the host has one.
      "out(GETPARTSPOPUPMBAROBJECT('PopupPartsFView').Menus.Count)\n"
      "out(err(GETPARTSPOPUPMBAROBJECT, 'PopupOther'))\n"
      "MenuBars:Add('PopupOther', 3)\n"
      "out(GETPARTSPOPUPMBAROBJECT('PopupOther').Name)\n");
  EXPECT_EQ(out, "true\ntrue\ntrue\n2\n8002000B\nPopupOther\n");
}

}  // namespace
}  // namespace mavo::host
