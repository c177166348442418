// Layout boxes and merge boxes as the frame dialogs make and change them:
// the frame setup filled from the stored dialog values, the box the user
// then draws found in the saved file, the change dialogs' values on the
// first selected frame and the statements recorded.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_element_commands_fixture.h"

namespace mavo::host {
namespace {

using testing::ElementScriptTest;

class ScriptFrameSetup : public ElementScriptTest {};

// setup(): the frame setup's values; draw(n): a box drawn from the caret
// n characters on in the making mode the command entered.
constexpr char kFrameHelpers[] = R"LUA(
function setup()
  local s = doc.FrameSetup
  return table.concat({s.Type, s.TextMargin, s.VAlign, s.HAlign, s.TextDir, s.xovFrameMakeMode}, ',')
end
function draw(n)
  local s = doc.FrameSetup
  local started = s:xovLayoutboxStart()
  for i = 1, n do cur:Right(1) end
  local box = s:xovLayoutboxEnd()
  return started, box ~= nil
end
)LUA";

struct LayoutBoxCase {
  const char* what;
  const char* common;  // the common frame dialog's values
  const char* box;     // the layout box dialog's data after its name
  const char* setup;   // the frame setup afterwards
  const char* record;
};

class ScriptLayoutBoxSetup : public ScriptFrameSetup, public ::testing::WithParamInterface<LayoutBoxCase> {};

// The vertical alignment is always 1 and the horizontal one the dialog's
// index plus 1; the recorded length is in tenths for unit 1, in
// thousandths for any other unit.
TEST_P(ScriptLayoutBoxSetup, TheDialogsValuesFillTheSetupAndLayoutBoxMakingStarts) {
  const LayoutBoxCase& c = GetParam();
  const std::string out = RunElements(std::string(kFrameHelpers) + "SETDIALOGDATA({'枠作成共通', " + c.common +
                                      "})\nSETDIALOGDATA({'挿入01', " + c.box + R"LUA(})
RESETRECORDMACRO(); SETRECORDMACROFLG(1)
LAYOUTBOXDATASET()
SETRECORDMACROFLG(0)
out(setup(), record())
)LUA");
  EXPECT_EQ(out, std::string(c.setup) + "\t" + c.record + "\n") << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptLayoutBoxSetup,
    ::testing::Values(
        LayoutBoxCase{"index 0, unit 1", "{3, 1.5, 9, 0}", "{2}, {7, 'box', 125, 1}", "3,1.5,1,1,2,1",
                      "C1682(box,0,7,12.5,1)|"},
        LayoutBoxCase{"index 2, unit 2", "{1, 0.25, 9, 2}", "{1}, {3, 'x', 1250, 2}", "1,0.25,1,3,1,1",
                      "C1682(x,0,3,1.25,2)|"}));

// The box the user draws in the mode the command entered is in the saved
// file with the setup's placement and alignment.
TEST_F(ScriptFrameSetup, ABoxDrawnAfterTheSetupIsInTheSavedFile) {
  const std::string out = RunElements(std::string(kFrameHelpers) + R"LUA(
doc.Edit:Insert(string.rep('あいうえおかきくけこ', 3000))
at(1, 3)
SETDIALOGDATA({'枠作成共通', {3, 1.5, 0, 1}})
SETDIALOGDATA({'挿入01', {2}, {7, 'box', 125, 1}})
LAYOUTBOXDATASET()
out(draw(4))
local file = FOLDER .. '/box.omd'
out(doc:SaveAs(file))
out(doc:Load(file))
local b = doc.LayoutBoxes:Item(1)
out(doc.LayoutBoxes.Count, b.Type, b.HAlign, b.VAlign, b.TextMargin)
)LUA");
  EXPECT_EQ(out, "true\ttrue\n0\n0\n1\t3\t2\t1\t1.5\n");
}

// The decoration dialog's values go into the setup with the common ones,
// and the box drawn then carries them (lengths in millimetres, the
// integers as given) in the saved file; without dialog values the setup
// keeps what it had and a new frame starts clear.
TEST_F(ScriptFrameSetup, TheDecorationDialogsValuesGoOnTheBoxDrawnAfterTheSetup) {
  const std::string out = RunElements(std::string(kFrameHelpers) + R"LUA(
doc.Edit:Insert(string.rep('あいうえおかきくけこ', 3000))
local clear = doc.FrameSetup.Decoration
out(#clear, clear[1], clear[5], clear[14])
local d = doc.FrameSetup.Decoration
d[1] = 2.5; d[5] = 1.25; d[14] = 3
SETDIALOGDATA({'枠飾り', {d}})
SETDIALOGDATA({'枠作成共通', {3, 1.5, 0, 1}})
SETDIALOGDATA({'挿入01', {2}, {7, 'box', 125, 1}})
at(1, 3)
LAYOUTBOXDATASET()
out(draw(4))
local file = FOLDER .. '/decorated.omd'
out(doc:SaveAs(file), doc:Load(file))
local e = doc.LayoutBoxes:Item(1).Decoration
out(doc.LayoutBoxes.Count, e[1], e[5], e[14], e[2])
)LUA");
  EXPECT_EQ(out, "37\t0.0\t0.0\t0\ntrue\ttrue\n0\t0\n1\t2.5\t1.25\t3\t0.0\n");
}

// A merge box takes the common values and the merge dialog's direction and
// field index, records 1683 and enters its own making mode; its change puts
// the field index on the first selected frame and records 581.
TEST_F(ScriptFrameSetup, AMergeBoxIsMadeFromBothDialogsAndItsChangeSetsTheFieldIndex) {
  const std::string out = RunElements(std::string(kFrameHelpers) + R"LUA(
doc.Edit:Insert('あいうえおかきくけこ')
at(1, 2)
RESETRECORDMACRO(); SETRECORDMACROFLG(1)
EXECUTEMAKEMERGEBOX({'枠作成共通', {2, 1.0, 0, 1}}, {'挿入05', {2, 3}, {4, 'm', 20, 1}})
out(setup(), doc.FrameSetup.MergeFieldIndex, record())
local s = doc.FrameSetup
local started = s:xovMergeFieldStart()
cur:Right(3)
local field = s:xovMergeFieldEnd()
out(started, field ~= nil and field.FieldIndex)
doc.FrameSelections:SelectID(field.FrameID)
EXECUTECHANGEMERGEBOX({'挿入05', {5, 9}})
SETRECORDMACROFLG(0)
out(field.FieldIndex, record())
doc.FrameSelections:Release()
EXECUTECHANGEMERGEBOX({'挿入05', {6}})
out(field.FieldIndex, record())
)LUA");
  EXPECT_EQ(out,
            "2,1.0,1,2,2,2\t3\tC1683(m,0,4,2,1)|\n"
            "true\t3\n"
            "5\tC581(5)|\n"
            "5\t\n");
}

struct ChangeCase {
  const char* what;
  const char* values;  // the fourteen elements of the alignment array
  const char* frame;   // type, alignments, margin and the along flag after it
  const char* record;
};

class ScriptLayoutBoxChange : public ScriptFrameSetup, public ::testing::WithParamInterface<ChangeCase> {};

// The statement exchanges placement types 1 and 3, writes the character
// base only for type 3 and the page base only for type 1, leaves out zero
// alignments and gives the three lengths in the unit of element 11 (the
// recorder writes the elements set, one after the other).
TEST_P(ScriptLayoutBoxChange, TheAlignmentArrayGoesToTheFirstSelectedBoxAndIsRecordedByType) {
  const ChangeCase& c = GetParam();
  const std::string out = RunElements(std::string(R"LUA(
local b = doc.LayoutBoxes:Add('b', 10, 10, 40, 20)
doc.FrameSelections:SelectID(b.FrameID)
RESETRECORDMACRO(); SETRECORDMACROFLG(1)
EXECUTECHANGELAYOUTBOX({)LUA") + c.values + R"LUA(})
SETRECORDMACROFLG(0)
out(table.concat({b.Type, b.HAlign, b.VAlign, b.TextMargin, tostring(b.TextAlignAsDecoration)}, ','), record())
)LUA");
  EXPECT_EQ(out, std::string(c.frame) + "\t" + c.record + "\n") << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptLayoutBoxChange,
    ::testing::Values(
        // The editor keeps this box's placement for type 1 (it rolls the
        // whole alignment back) but the along flag was put before it.
        ChangeCase{"type 1 records 3 with the character base", "1, 1, 1, 0, 0, 2, 1, 3, 1, 1.5, 1, 100, 200, 300",
                   "2,1,1,2.0,true", "C698(3,1,10,1,20,2,3,30,1,1)|"},
        ChangeCase{"type 3 records 1 with the page base", "3, 1, 1, 0, 0, 2, 1, 2, 0, 2.0, 2, 1000, 2000, 3000",
                   "3,1,1,2.0,false", "C698(1,1,1,1,2,1,2,3,0,2)|"},
        ChangeCase{"type 0 records no type and neither base", "0, 0, 0, 0, 0, 2, 2, 0, 0, 2.0, 1, 5, 5, 5",
                   "2,1,1,2.0,false", "C698(0.5,0.5,0.5,0,1)|"}));

}  // namespace
}  // namespace mavo::host
