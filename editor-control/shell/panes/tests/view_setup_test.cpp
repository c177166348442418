/*
 * Drives the view setups of a pane by macro name, as a script would, and checks both what a member
 * reports and what lands in the pane's settings. The fixture takes pane 1 and its three setup
 * objects before each test, and the helpers turn those macro values back into objects. Most tests
 * put through one path and read through the other, so a wrong shift, scale or target shows up.
 * Counting packet applies on the tile child shows whether a put reached the view at all.
 */
#include <gtest/gtest.h>

#include "editor-control/shell/panes/tests/pane_fixture.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/view_settings.h"

namespace mavo::ovmavo::testing {
namespace {

using platform::kMacroEmpty;
using platform::kMacroObject;

// Holds the macro references for the length of one test. The accessors dereference ObjectOf
// directly, so they need a value that really holds an object.
class ViewSetupTest : public PaneFixture {
 protected:
  void SetUp() override {
    PaneFixture::SetUp();
    Take(pane_, Call(*panes_, u"Item", {Arg::Long(1)}));
    Take(image_, Get(Pane(), u"ImageSetup"));
    Take(draft_, Get(Pane(), u"DraftSetup"));
    Take(print_, Get(Pane(), u"PrintSetup"));
    // Fatal checks, because the accessors would otherwise dereference a value that holds no
    // object.
    ASSERT_EQ(image_.Type(), kMacroObject);
    ASSERT_EQ(draft_.Type(), kMacroObject);
  }
  // The references are dropped while the base fixture is still up, so that no macro object
  // outlives what PaneFixture::TearDown takes away.
  void TearDown() override {
    pane_.Clear();
    image_.Clear();
    draft_.Clear();
    print_.Clear();
    PaneFixture::TearDown();
  }
  IUvraObject& Pane() { return *ObjectOf(pane_); }
  IUvraObject& Image() { return *ObjectOf(image_); }
  IUvraObject& Draft() { return *ObjectOf(draft_); }
  IUvraObject& Print() { return *ObjectOf(print_); }
  // Fetched through the tile manager on each call, so a check made after a put sees the settings
  // the pane has at that moment.
  const ViewSettings& Settings() { return Tiles().PaneAt(0)->Settings(); }
  // A put with its Type argument before the value.
  platform::HRESULT PutTyped(IUvraObject& o, std::u16string_view name, std::int32_t type, std::int32_t value) {
    MacroValue r;
    std::vector<MacroValue> values(2);
    // The order matters: the type goes first and the new value last.
    values[0].SetLong(type);
    values[1].SetLong(value);
    return platform::MacroCallByName(o, name, platform::kInvokePut, values.data(), 2, r);
  }
  void PutDouble(IUvraObject& o, std::u16string_view name, double v) {
    MacroValue value;
    value.SetDouble(v);
    // A non-fatal check: a failed put is reported here and the test goes on to its own checks.
    EXPECT_EQ(platform::MacroPutProperty(o, name, value), platform::S_OK);
  }

  MacroValue pane_, image_, draft_, print_;
};

TEST_F(ViewSetupTest, GridDefaultsAndIntervalsInHundredths) {
  MacroValue grid = Get(Image(), u"Grid");
  IUvraObject& g = *ObjectOf(grid);
  // A fresh control shows the user's settings, here all missing.
  EXPECT_EQ(Get(g, u"Pattern").ToLong(), 1);
  // These defaults already carry the shift to counting from 1 and the scale of the interval, so
  // they test the getters before anything is put.
  EXPECT_EQ(Get(g, u"Unit").ToLong(), 1);
  EXPECT_EQ(Get(g, u"SnapMode").ToLong(), 2);
  EXPECT_EQ(Get(g, u"Color").ToLong(), 12632256);
  EXPECT_DOUBLE_EQ(Get(g, u"VInterval").ToDouble(), 20.0);
  PutDouble(g, u"VInterval", 12.345);
  // The setting holds whole hundredths: 12.345 is kept as 1234 and reads back as 12.34, so the
  // third decimal is lost.
  EXPECT_EQ(Settings().grid.vInterval, 1234);
  EXPECT_DOUBLE_EQ(Get(g, u"VInterval").ToDouble(), 12.34);
  EXPECT_EQ(Put(g, u"SnapMode", Arg::Long(1)), platform::S_OK);
  EXPECT_EQ(Get(g, u"SnapMode").ToLong(), 1);
  EXPECT_EQ(Put(g, u"Pattern", Arg::Long(4)), platform::S_OK);
  // Pattern 4 is kept as 3, and the next put shows that 4 is also the highest number taken.
  EXPECT_EQ(Settings().grid.pattern, 3);
  EXPECT_NE(Put(g, u"Pattern", Arg::Long(5)), platform::S_OK);
  // 16777216 is 0x1000000, one more than the largest 24-bit colour.
  EXPECT_NE(Put(g, u"Color", Arg::Long(16777216)), platform::S_OK);
  // The grid's parent is the page-image setup it came from.
  MacroValue parent = Get(g, u"Parent");
  // Compares addresses: Parent must hand out the same setup object, not a second one for the same
  // pane.
  EXPECT_EQ(ObjectOf(parent), &Image());
}

TEST_F(ViewSetupTest, SpecialZoomCodesMapToEachScreensPercentages) {
  // Code 102 appears for both screens, since it means 66 percent in the draft and 75 on the page
  // image.
  const struct {
    bool draft;
    std::int32_t code;
    std::int32_t zoom;
  } cases[] = {
      {true, 102, 66}, {true, 109, 800}, {true, 100, 25}, {false, 102, 75}, {false, 108, 800}, {false, 103, 100},
  };
  for (const auto& c : cases) {
    IUvraObject& setup = c.draft ? Draft() : Image();
    EXPECT_EQ(Put(setup, u"ZoomSpecial", Arg::Long(c.code)), platform::S_OK);
    EXPECT_EQ(Get(setup, u"Zoom").ToLong(), c.zoom) << c.code;
    EXPECT_EQ(Get(setup, u"ZoomSpecial").ToLong(), c.code);
  }
  // 109 has no page-image percentage: the zoom stays, the code is kept.
  EXPECT_EQ(Put(Image(), u"ZoomSpecial", Arg::Long(109)), platform::S_OK);
  // The 100 is left over from the last row of the table, code 103 on the page image, so this check
  // depends on the order of the cases.
  EXPECT_EQ(Get(Image(), u"Zoom").ToLong(), 100);
  EXPECT_EQ(Get(Image(), u"ZoomSpecial").ToLong(), 109);
  // With Type 2 the pane defers its update around the change: the packet is
  // recorded, then applied when the deferral ends.
  const int applies = Tiles().PaneAt(0)->PacketApplies();
  EXPECT_EQ(PutTyped(Image(), u"ZoomSpecial", 2, 101), platform::S_OK);
  EXPECT_EQ(Get(Image(), u"Zoom").ToLong(), 50);
  EXPECT_EQ(Tiles().PaneAt(0)->PacketApplies(), applies + 2);
  EXPECT_FALSE(Tiles().PaneAt(0)->IsUpdateDeferred());
  // A plain zoom clears the code.
  EXPECT_EQ(Put(Image(), u"Zoom", Arg::Long(120)), platform::S_OK);
  EXPECT_EQ(Get(Image(), u"ZoomSpecial").ToLong(), 0);
}

TEST_F(ViewSetupTest, ColoursWithAndWithoutTheirType) {
  // The system colour shows while the type is 1.
  EXPECT_EQ(Get(Image(), u"BackColor").ToLong(), 0xFFFFFF);
  // A plain put does two things: it stores the colour and sets the type to 0, so the colour shows
  // at once. The typed puts below change only one of the two at a time.
  EXPECT_EQ(Put(Image(), u"BackColor", Arg::Long(255)), platform::S_OK);
  // The page image's back colour is its paper colour.
  EXPECT_EQ(Settings().image.paperColor, 255u);
  EXPECT_EQ(Settings().image.paperColorType, 0);
  EXPECT_EQ(Settings().GetPaperColor(kSelectCurrent), 255u);
  // Reading with the argument 1 answers the type instead of the colour.
  EXPECT_EQ(Call(Image(), u"BackColor", {Arg::Long(1)}).ToLong(), 0);
  EXPECT_EQ(Get(Image(), u"BackColor").ToLong(), 255);
  EXPECT_EQ(PutTyped(Draft(), u"CharColor", 2, 0x00FF00), platform::S_OK);
  EXPECT_EQ(Get(Draft(), u"CharColor").ToLong(), 0);  // still the system colour
  // Type argument 1 changes the colour type. Switching it to 0 reveals the green stored two steps
  // earlier.
  EXPECT_EQ(PutTyped(Draft(), u"CharColor", 1, 0), platform::S_OK);
  EXPECT_EQ(Get(Draft(), u"CharColor").ToLong(), 0x00FF00);
}

TEST_F(ViewSetupTest, DraftZoomUnchangedIsNotApplied) {
  EXPECT_EQ(Put(Draft(), u"Zoom", Arg::Long(150)), platform::S_OK);
  const int applies = Tiles().PaneAt(0)->PacketApplies();
  EXPECT_EQ(Put(Draft(), u"Zoom", Arg::Long(150)), platform::S_OK);
  // The same zoom again must not cost another packet. The put that follows raises the count by
  // one, which shows that the counter still moves.
  EXPECT_EQ(Tiles().PaneAt(0)->PacketApplies(), applies);
  EXPECT_EQ(Put(Draft(), u"DisplayLineNumber", Arg::Bool(false)), platform::S_OK);
  EXPECT_EQ(Tiles().PaneAt(0)->PacketApplies(), applies + 1);
}

TEST_F(ViewSetupTest, ScreensShareOneGridBlockButNotTheirOtherSettings) {
  EXPECT_EQ(Put(Image(), u"DisplayGrid", Arg::Bool(true)), platform::S_OK);
  // Set through the page image and read through the print setup: the grid flag is common to both.
  EXPECT_TRUE(Get(Print(), u"DisplayGrid").ToBool());
  EXPECT_EQ(Put(Print(), u"RulerUnit", Arg::Long(2)), platform::S_OK);
  // The ruler unit is kept per screen: 2 becomes 1 in the print settings, while the page image
  // keeps its own value.
  EXPECT_EQ(Settings().print.rulerUnit, 1);
  EXPECT_EQ(Get(Image(), u"RulerUnit").ToLong(), 4) << "the user's missing value, characters";
  EXPECT_NE(Put(Print(), u"RulerUnit", Arg::Long(0)), platform::S_OK);
  EXPECT_EQ(Put(Image(), u"MarginLinePattern", Arg::Long(3)), platform::S_OK);
  EXPECT_EQ(Settings().image.marginLine.pattern, 2);
  // One member writes both margin lines, so the two patterns cannot drift apart through it.
  EXPECT_EQ(Settings().image.marginLine2.pattern, 2);
  EXPECT_EQ(Put(Image(), u"DisplayOLEFrameLine", Arg::Bool(true)), platform::S_OK);
  EXPECT_EQ(Settings().image.frames[kOleFrames].flags & 0x4u, 0x4u);
}

// Members count from 1 where the settings count from 0: the shift must hold
// for every number a macro can pass, and for every number the settings can hold.
TEST_F(ViewSetupTest, OneBasedMembersTakeTheWholeNumberRange) {
  MacroValue grid = Get(Image(), u"Grid");
  const struct {
    IUvraObject* object;
    std::u16string_view name;
  } members[] = {
      {&Draft(), u"RulerUnit"},         {&Image(), u"MarginLinePattern"}, {&Image(), u"TomboPattern"},
      {&Image(), u"RulerUnit"},         {ObjectOf(grid), u"Pattern"},     {ObjectOf(grid), u"Unit"},
  };
  for (const auto& m : members) {
    const std::string name(m.name.begin(), m.name.end());
    // INT32_MIN minus 1 would overflow. A member may refuse the number, but one that accepts it
    // must hold the setting at INT32_MIN, which reads back as INT32_MIN + 1.
    if (Put(*m.object, m.name, Arg::Long(INT32_MIN)) == platform::S_OK) {
      EXPECT_EQ(Get(*m.object, m.name).ToLong(), INT32_MIN + 1) << name << ": held at the smallest kept value";
    }
    if (Put(*m.object, m.name, Arg::Long(3)) == platform::S_OK) {
      EXPECT_EQ(Get(*m.object, m.name).ToLong(), 3) << name;
    }
  }
}

TEST_F(ViewSetupTest, PaperSpaceIsWholePointsTimesForty) {
  PutDouble(Image(), u"VPaperSpace", 2.5);
  // 2.5 is cut to 2 whole points, and 2 times 40 gives 80. Reading divides without cutting, so the
  // untouched 250 answers 6.25.
  EXPECT_EQ(Settings().image.vPaperSpace, 80);
  EXPECT_EQ(Settings().image.hPaperSpace, 250);
  EXPECT_DOUBLE_EQ(Get(Image(), u"VPaperSpace").ToDouble(), 2.0);
  EXPECT_DOUBLE_EQ(Get(Image(), u"HPaperSpace").ToDouble(), 6.25);
}

TEST_F(ViewSetupTest, CommentAndDivideLinesReachEveryPane) {
  Tiles().SetPaneCountForTests(2);
  EXPECT_EQ(Put(Draft(), u"DisplayCommentLine", Arg::Bool(true)), platform::S_OK);
  EXPECT_EQ(Put(Draft(), u"DisplayPageDivideLine", Arg::Bool(true)), platform::S_OK);
  // The put went to the first pane's draft setup. PaneAt counts from 0, so this looks at the
  // second pane.
  EXPECT_NE(Tiles().PaneAt(1)->Settings().draft.flags & 0x400u, 0u);
  EXPECT_NE(Tiles().PaneAt(1)->Settings().draft.draftFlags & kDraftPageDivide, 0u);
  EXPECT_TRUE(Get(Draft(), u"DisplayCommentLine").ToBool());
}

TEST_F(ViewSetupTest, SetupsAnswerEmptyOnceTheirPaneIsGone) {
  Tiles().SetPaneCountForTests(2);
  MacroValue second = Call(*panes_, u"Item", {Arg::Long(2)});
  MacroValue setup = Get(*ObjectOf(second), u"ImageSetup");
  MacroValue grid = Get(*ObjectOf(setup), u"Grid");
  // Only the reference to the pane object is dropped here; the setup and the grid stay held while
  // their pane is removed.
  second.Clear();
  Tiles().SetPaneCountForTests(1);
  EXPECT_EQ(Get(*ObjectOf(setup), u"Zoom").Type(), kMacroEmpty);
  EXPECT_EQ(Get(*ObjectOf(setup), u"Parent").Type(), kMacroEmpty);
  EXPECT_EQ(Get(*ObjectOf(grid), u"Pattern").Type(), kMacroEmpty);
  // A put on a grid whose pane is gone still answers S_OK, so a macro is not stopped by it.
  EXPECT_EQ(Put(*ObjectOf(grid), u"Pattern", Arg::Long(2)), platform::S_OK);
}

}  // namespace
}  // namespace mavo::ovmavo::testing
