// Frames as a script reaches them: layout boxes added at the caret, the
// frame selection and the settings of the next frame.

#include <lauxlib.h>
#include <lua.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/tests/script_output_fixture.h"
#include "platform/com/module_loader.h"
#include "platform/com/tests/test_object_server.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/storage/tests/scratch_path.h"

namespace mavo::host {
namespace {

using namespace platform;
namespace to = platform::testobject;

class ScriptFrames : public testing::ScriptOutputTest {
 protected:
  std::string Run(const std::string& script) { return ScriptOutputTest::Run(script, "=frames"); }
};

TEST_F(ScriptFrames, BoxesAreAddedSelectedAndDeleted) {
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local boxes, sel = doc.LayoutBoxes, doc.FrameSelections\n"
      "local a = boxes:Add('first', 10, 10, 40, 20)\n"
      "local b = boxes:Add('second', 60, 10, 40, 20)\n"
      "out(a.Name, b.Name, a.ObjectType, boxes.Count)\n"
      "out(boxes:Add('first', 10, 40, 40, 20) == nil, boxes.Count)\n"
      "out(boxes:Item('second').FrameID == b.FrameID, boxes:Item(1).Name, boxes:Item(3) == nil)\n"
      "out(sel.Count, a.Selected)\n"
      "out(sel:SelectID(b.FrameID).Name, sel:SelectID(a.FrameID).Name, sel.Count)\n"
      "out(sel:Item(1).Name, sel:Item(2).Name, sel:Item(0) == nil, sel:Item(3) == nil, a.Selected)\n"
      "out(sel:Delete(), sel.Count, boxes.Count, a.Name == nil)\n"
      "out(sel:Delete() ~= 0)\n");
  EXPECT_EQ(out,
            "first\tsecond\t101\t2\n"
            "true\t2\n"
            "true\tfirst\ttrue\n"
            "0\tfalse\n"
            "second\tfirst\t2\n"
            "second\tfirst\ttrue\ttrue\ttrue\n"
            "0\t0\t0\ttrue\n"
            "true\n");
}

TEST_F(ScriptFrames, TheSetupReadsItsDefaultsAndConvertsWhatIsPut) {
  const std::string out = Run(
      "local s = Control.Document.FrameSetup\n"
      "out(s.Type, s.HAlign, s.VAlign, s.TextAlign, s.TextMargin, s.TextDir, s.MergeFieldIndex)\n"
      "s.Type = 4\n"
      "s.TextMargin = 2.345\n"
      "out(s.Type, s.TextMargin)\n"
      "s.Type = 3\n"
      "out(s.Type, s.xovFrameMakeMode)\n"
      "s:EnterMergeFieldMake(5)\n"
      "out(s.xovFrameMakeMode, s.MergeFieldIndex)\n");
  EXPECT_EQ(out,
            "2\t1\t1\t2\t2.0\t1\t1\n"
            "2\t2.34\n"
            "3\t0\n"
            "2\t5\n");
}

// A deleted box takes its laid-out text along: a box made after it (in the
// slot it left) is laid out from its own text, and an undo brings the first back.
TEST_F(ScriptFrames, ABoxMadeAfterADeletedOneIsLaidOutFromItsOwnText) {
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local boxes = doc.LayoutBoxes\n"
      "local sel = doc.FrameSelections\n"
      "local a = boxes:Add('a', 10, 10, 40, 20)\n"
      "local first = a.FrameID\n"
      "sel:SelectID(first)\n"
      "sel:Delete()\n"
      "out(boxes.Count)\n"
      "local b = boxes:Add('b', 10, 10, 40, 20)\n"
      "out(boxes.Count, b.FrameID == first, b.Name, b.Width)\n"
      "doc:Undo()\n"
      "doc:Undo()\n"
      "out(boxes.Count, boxes:Item('a') ~= nil)\n");
  EXPECT_EQ(out,
            "0\n"
            "1\ttrue\tb\t40.0\n"
            "1\ttrue\n");
}

TEST_F(ScriptFrames, ABoxReadsItsFrameValuesOneBasedAndEachPutIsOneUndoStep) {
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local boxes = doc.LayoutBoxes\n"
      "local a = boxes:Add('a', 10, 10, 40, 20)\n"
      "out(a.Type, a.TextAlign, a.Print, a.Name, a.HAlign, a.VAlign, a.PageFrameBasePosition)\n"
      "out(a.CharFrameBasePosition, a.TextAlignAsDecoration, a.Width, a.Height, a.TextMargin)\n"
      "a.Width = 55.555\n"
      "a.TextMargin = 1.5\n"
      "a.TextAlign = 5\n"
      "a.PageFrameBasePosition = 3\n"
      "a.Print = false\n"
      "a.TextAlignAsDecoration = true\n"
      "out(a.Width, a.TextMargin, a.TextAlign, a.PageFrameBasePosition, a.Print, a.TextAlignAsDecoration)\n"
      "a.Name = string.rep('x', 33)\n"
      "local long = a.Name\n"
      "a.Name = ''\n"
      "local empty = a.Name\n"
      "a.Name = string.rep('y', 32)\n"
      "out(long, empty, #a.Name)\n"
      "out(a.PrevLink == nil, a.NextLink == nil, a.HeadLink.FrameID == a.FrameID, a.TailLink.Name == a.Name)\n"
      "doc:Undo()\n"
      "out(a.Name)\n"
      "doc:Undo()\n"
      "out(a.TextAlignAsDecoration, a.PageFrameBasePosition)\n"
      "doc:Undo()\n"
      "doc:Undo()\n"
      "out(a.PageFrameBasePosition, a.TextAlign)\n"
      "doc:Undo()\n"
      "doc:Undo()\n"
      "out(a.TextMargin, a.Width, a.Name)\n"
      "local b = boxes:Add('b', 60, 10, 40, 20)\n"
      "b.Name = 'a'\n"
      "out(b.Name, boxes:Item('a').FrameID == a.FrameID)\n");
  EXPECT_EQ(out,
            "2\t2\ttrue\ta\t1\t1\t2\n"
            "0\tfalse\t40.0\t20.0\t2.0\n"
            "55.55\t1.5\t5\t3\tfalse\ttrue\n"
            "a\ta\t32\n"
            "true\ttrue\ttrue\ttrue\n"
            "a\n"
            "false\t3\n"
            "2\t2\n"
            "2.0\t40.0\ta\n"
            "b\ttrue\n");
}

TEST_F(ScriptFrames, ASavedDocumentBringsItsBoxesBackWithTheirValues) {
  const std::filesystem::path file = platform::testing::ScratchFile("mavo_frames_saved.omd");
  std::filesystem::remove(file);
  const std::string path = file.string();
  ASSERT_EQ(Run("local doc = Control.Document\n"
                "local boxes = doc.LayoutBoxes\n"
                "local a = boxes:Add('first', 10, 10, 40, 20)\n"
                "local gone = boxes:Add('gone', 20, 40, 10, 10)\n"
                "local b = boxes:Add('second', 60, 10, 30, 25)\n"
                "a.Print = false\n"
                "a.TextMargin = 1.5\n"
                "b.PageFrameBasePosition = 3\n"
                "local sel = doc.FrameSelections\n"
                "sel:SelectID(gone.FrameID)\n"
                "sel:Delete()\n"
                "out(boxes.Count, doc:SaveAs('" + path + "'))\n"),
            "2\t0\n");
  const std::string out = Run("local doc = Control.Document\n"
                              "out('load', doc:Load('" + path + "'))\n"
                              "local boxes = doc.LayoutBoxes\n"
                              "local a, b = boxes:Item('first'), boxes:Item('second')\n"
                              "out(boxes.Count, a.Name, a.Print, a.TextMargin, a.Width, a.Height)\n"
                              "out(b.Name, b.Print, b.PageFrameBasePosition, b.HOffset, b.Width)\n");
  std::filesystem::remove(file);
  EXPECT_EQ(out,
            "load\t0\n"
            "2\tfirst\tfalse\t1.5\t40.0\t20.0\n"
            "second\ttrue\t3\t60.0\t30.0\n");
}

// Saving again into the same file after every box was deleted leaves no
// box behind in it: the next load finds none.
TEST_F(ScriptFrames, BoxesDeletedBeforeASaveIntoTheSameFileStayDeleted) {
  const std::filesystem::path file = platform::testing::ScratchFile("mavo_frames_resaved.omd");
  std::filesystem::remove(file);
  const std::string path = file.string();
  ASSERT_EQ(Run("local doc = Control.Document\n"
                "local boxes = doc.LayoutBoxes\n"
                "local a = boxes:Add('first', 10, 10, 40, 20)\n"
                "out(boxes.Count, doc:SaveAs('" + path + "'))\n"
                "local sel = doc.FrameSelections\n"
                "sel:SelectID(a.FrameID)\n"
                "sel:Delete()\n"
                "doc.Edit:Insert('x')\n"
                "out(boxes.Count, doc:Save())\n"),
            "1\t0\n0\t0\n");
  const std::string out = Run("local doc = Control.Document\n"
                              "out('load', doc:Load('" + path + "'), doc.LayoutBoxes.Count)\n");
  std::filesystem::remove(file);
  EXPECT_EQ(out, "load\t0\t0\n");
}

TEST_F(ScriptFrames, AFrameOperationIsSteeredThroughItsUnitAndRefusesWhatItCannotDo) {
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local boxes, sel = doc.LayoutBoxes, doc.FrameSelections\n"
      "local function hex(n) return string.format('0x%08X', n) end\n"
      "local a = boxes:Add('a', 0, 0, 40, 20)\n"
      "out('none selected', sel:CreateMoveFrame() == nil, sel.xovFrameOperation == nil)\n"
      "sel:SelectID(a.FrameID)\n"
      "local u = sel:CreateMoveFrame()\n"
      "out('selected', u.ActiveCorner, sel.xovFrameOperation ~= nil)\n"
      "u.ActiveCorner = 5\n"
      "u.ActiveCorner = 9\n"
      "out('corner 9', u.ActiveCorner)\n"
      "u.ActiveCorner = 1\n"
      "out('corner 1', u.ActiveCorner)\n"
      "local h, v = a.HOffset, a.VOffset\n"
      "out('resize mode in a move', u:Reflect(3), hex(Control.LastError), a.HOffset == h, a.VOffset == v)\n"
      "out('steps', u:Up(0), u:Up(4), u:Down(2), u:Up(3))\n"
      "out('zoom a box', u:Zoom(50, 50))\n"
      // The steps taken before the move began are not the move's: it
      // begins and ends where the caret stands, and the frame stays.
      "out('move', u:Reflect(1), hex(Control.LastError), a.HOffset == h, a.VOffset == v, sel.Count)\n"
      "out('outside the operation', u:Reflect(1), hex(Control.LastError), sel.xovFrameOperation == nil)\n");
  EXPECT_EQ(out,
            "none selected\ttrue\ttrue\n"
            "selected\t1\ttrue\n"
            "corner 9\t5\n"
            "corner 1\t1\n"
            "resize mode in a move\tfalse\t0x0101140A\ttrue\ttrue\n"
            "steps\tfalse\tfalse\ttrue\ttrue\n"
            "zoom a box\tfalse\n"
            "move\ttrue\t0x00000000\ttrue\ttrue\t1\n"
            "outside the operation\tfalse\t0x0101140A\ttrue\n");
}

TEST_F(ScriptFrames, AFrameIsResizedAndMovedStepByStepAndByAnExplicitSize) {
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local boxes, sel = doc.LayoutBoxes, doc.FrameSelections\n"
      "local function hex(n) return string.format('0x%08X', n) end\n"
      "local a = boxes:Add('a', 0, 0, 40, 20)\n"
      "sel:SelectID(a.FrameID)\n"
      // The bottom-right corner follows two normal steps, which the
      // character grid of the page snaps (half lines of 5.92 mm: the box
      // stands at its line and makes no line taller).
      "local u = sel:CreateResizeFrame()\n"
      "u.ActiveCorner = 1\n"
      "out('resize', u:Start(), u:Start(), u:Right(2), u:Down(3))\n"
      "out('applied', u:Reflect(3), a.Width, a.Height, a.HOffset, a.VOffset, sel.xovFrameOperation == nil)\n"
      "u = sel:CreateResizeFrame()\n"
      "out('explicit', u:Resize(50.555, 25, false), a.Width, a.Height)\n"
      "u = sel:CreateMoveFrame()\n"
      "out('a size in a move', u:Resize(10, 10, false), hex(Control.LastError), a.Width, a.Height)\n"
      // The move starts from the frame's top-left corner; each step takes
      // one step of the page's grid.
      "u = sel:CreateMoveFrame()\n"
      "out('move', u:Start(), u:Down(2), u:Down(3), u:Right(2), u:Left(0))\n"
      "out('applied', u:Reflect(1), a.HOffset, a.VOffset, a.Width, a.Height, sel.Count)\n");
  EXPECT_EQ(out,
            "resize\ttrue\tfalse\ttrue\ttrue\n"
            "applied\ttrue\t40.7\t20.72\t0.0\t0.0\ttrue\n"
            "explicit\ttrue\t50.55\t25.0\n"
            "a size in a move\tfalse\t0x00000000\t50.55\t25.0\n"
            "move\ttrue\ttrue\ttrue\ttrue\tfalse\n"
            "applied\ttrue\t3.7\t2.96\t50.55\t25.0\t1\n");
}

// A box of 40 x 20 mm holding 'abcd', selected: what the resizing tests start from.
constexpr const char* kSelectedBoxWithText =
    "local doc = Control.Document\n"
    "local boxes, sel = doc.LayoutBoxes, doc.FrameSelections\n"
    "local a = boxes:Add('a', 0, 0, 40, 20)\n"
    "a:Activate()\n"
    "doc.Edit:Insert('abcd')\n"
    "a:Deactivate()\n"
    "sel:SelectID(a.FrameID)\n";

// A box is made smaller by its unit down to what its text needs: an explicit
// size below that gives the text's size.
TEST_F(ScriptFrames, ABoxIsMadeSmallerDownToWhatItsTextNeeds) {
  const std::string out = Run(std::string(kSelectedBoxWithText) +
      "local u = sel:CreateResizeFrame()\n"
      "out('smaller', u:Resize(30, 10, false), a.Width, a.Height)\n"
      "u = sel:CreateResizeFrame()\n"
      "out('below its text', u:Resize(1, 1, false), a.Width, a.Height)\n"
      "u = sel:CreateResizeFrame()\n"
      "out('larger', u:Resize(30, 10, false), a.Width, a.Height)\n"
      "local b = boxes:Add('b', 50, 0, 40, 20)\n"
      "sel:Release()\n"
      "sel:SelectID(b.FrameID)\n"
      "u = sel:CreateResizeFrame()\n"
      "out('empty', u:Resize(0, 0, false), b.Width, b.Height)\n"
      "b:Activate()\n"
      "doc.Edit:Insert('xy')\n"
      "out('typed', b.Width, b.Height)\n");
  // 'abcd' reaches 9.09 mm along its one line of 3.53 mm; an empty box is
  // not made a box of no width: it stays as it was and takes what is typed.
  EXPECT_EQ(out,
            "smaller\ttrue\t30.0\t10.0\n"
            "below its text\ttrue\t9.09\t3.53\n"
            "larger\ttrue\t30.0\t10.0\n"
            "empty\tfalse\t40.0\t20.0\n"
            "typed\t40.0\t20.0\n");
}

TEST_F(ScriptFrames, AMacroDrawsBoxesAtTheCaretWhileTheMakingModeLasts) {
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local s, boxes = doc.FrameSetup, doc.LayoutBoxes\n"
      "local function hex(n) return string.format('0x%08X', n) end\n"
      "out('not making', s:xovLayoutboxStart(), hex(Control.LastError), boxes.Count)\n"
      "s:EnterLayoutboxMake()\n"
      "out('start', s:xovLayoutboxStart(), s:xovLayoutboxStart(), s.xovFrameMakeMode)\n"
      "local b = s:xovLayoutboxEnd(true)\n"
      "out('made, still making', b ~= nil and b.Name ~= nil, boxes.Count, s.xovFrameMakeMode)\n"
      "out('again', s:xovLayoutboxStart(), s:xovLayoutboxEnd(false) ~= nil, boxes.Count, s.xovFrameMakeMode)\n"
      "out('ended', s:xovLayoutboxEnd(false) == nil, s:xovMergeFieldStart(), boxes.Count)\n");
  EXPECT_EQ(out,
            "not making\tfalse\t0x0101140A\t0\n"
            "start\ttrue\tfalse\t1\n"
            "made, still making\ttrue\t1\t1\n"
            "again\ttrue\ttrue\t2\t0\n"
            "ended\ttrue\tfalse\t2\n");
}

// A macro's object stands for its frame: another frame in the slot the first
// one left is not changed through it; an undo that brings the first back does.
TEST_F(ScriptFrames, AnObjectOfADeletedBoxNeitherReadsNorChangesTheBoxInItsSlot) {
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local boxes, sel = doc.LayoutBoxes, doc.FrameSelections\n"
      "local a = boxes:Add('a', 10, 10, 40, 20)\n"
      "local id = a.FrameID\n"
      "sel:SelectID(id)\n"
      "sel:Delete()\n"
      "local b = boxes:Add('b', 10, 10, 30, 20)\n"
      "out(b.FrameID == id, a.Name == nil, a.Width == nil, a.FrameID == nil, a.ObjectType)\n"
      "a.Width = 5\n"
      "a.Name = 'x'\n"
      "out(a:Delete(), boxes.Count, b.Width, b.Name)\n"
      "doc:Undo()\n"
      "doc:Undo()\n"
      "out(b.Name == nil, a.Name, a.Width)\n");
  EXPECT_EQ(out,
            "true\ttrue\ttrue\ttrue\t101\n"
            "false\t1\t30.0\tb\n"
            "true\ta\t40.0\n");
}

TEST_F(ScriptFrames, ABoxIsSelectedAloneOrBesideTheOthersAndTellsWhereItStands) {
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local boxes, sel = doc.LayoutBoxes, doc.FrameSelections\n"
      "local a = boxes:Add('a', 10, 10, 40, 20)\n"
      "local b = boxes:Add('b', 60, 10, 40, 20)\n"
      "local c = boxes:Add('c', 10, 40, 40, 20)\n"
      "a:Select()\n"
      "b:Select()\n"
      "out(sel.Count, a.Selected, b.Selected)\n"
      "c:Select(false)\n"
      "c:Select(true)\n"
      "out(sel.Count, sel:Item(1).Name, sel:Item(2).Name)\n"
      "a:Select(true)\n"
      "out(sel.Count, sel:Item(1).Name)\n"
      "b.Selected = true\n"
      "a.Selected = false\n"
      "a.Selected = false\n"
      "out(sel.Count, sel:Item(1).Name, a.Selected)\n"
      "a.Selected = true\n"
      "out(a.Location, a.Page, b.Left - a.Left, b.Top - a.Top)\n"
      "a.Type = 3\n"
      "out(a.Type, a.Location, a.Page)\n"
      "doc:Undo()\n"
      "out(a.Type)\n");
  EXPECT_EQ(out,
            "1\tfalse\ttrue\n"
            "2\tb\tc\n"
            "1\ta\n"
            "1\tb\tfalse\n"
            "1\t1\t50.0\t0.0\n"
            "3\t0\t1\n"
            "2\n");
}

TEST_F(ScriptFrames, BoxesAreLinkedSplitAndReleasedAndUndoTakesEachBack) {
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local boxes, sel = doc.LayoutBoxes, doc.FrameSelections\n"
      "local function hex(n) return string.format('0x%08X', n) end\n"
      "local a = boxes:Add('a', 10, 10, 40, 20)\n"
      "local b = boxes:Add('b', 60, 10, 40, 20)\n"
      "local c = boxes:Add('c', 10, 40, 40, 20)\n"
      "a:Select()\n"
      "out('one', hex(sel:Link()), hex(sel:IsExecutable(1)), a.NextLink == nil)\n"
      "b:Select(false)\n"
      "c:Select(false)\n"
      "out('three', sel:Link(), a.NextLink.Name, b.NextLink.Name, c.HeadLink.Name, a.TailLink.Name, c.PrevLink.Name)\n"
      "out('again', hex(sel:Link()), hex(a:IsSelectable(2)))\n"
      "sel:Release()\n"
      "c:Select()\n"
      "a:Select(false)\n"
      "out('c to a', hex(sel:Link()))\n"
      "out('split', b:SplitLink(), b.NextLink == nil, c.HeadLink.Name, a.TailLink.Name, c:SplitLink())\n"
      "out('release', a:ReleaseLink(), a.NextLink == nil, b.HeadLink.Name, a:ReleaseLink())\n"
      "doc:Undo()\n"
      "out('undo release', a.NextLink.Name, b.HeadLink.Name)\n"
      "doc:Undo()\n"
      "out('undo split', b.NextLink.Name, c.HeadLink.Name)\n"
      "doc:Undo()\n"
      "out('undo link', a.NextLink == nil, c.PrevLink == nil, c.HeadLink.Name)\n"
      "sel:Release()\n"
      "a:Select()\n"
      "b:Select(false)\n"
      "out('relink', sel:Link(), sel:SplitLink(), a.NextLink == nil)\n"
      "out('release check', hex(sel:ReleaseLink()))\n");
  EXPECT_EQ(out,
            "one\t0x010113D4\t0x010113D4\ttrue\n"
            "three\t0\tb\tc\ta\tc\tb\n"
            "again\t0x010113C0\t0x00000000\n"
            "c to a\t0x010113C0\n"
            "split\ttrue\ttrue\tc\tb\tfalse\n"
            "release\ttrue\ttrue\tb\tfalse\n"
            "undo release\tb\ta\n"
            "undo split\tc\ta\n"
            "undo link\ttrue\ttrue\tc\n"
            "relink\t0\t0\ttrue\n"
            "release check\t0x010113C1\n");
}

TEST_F(ScriptFrames, MergeFieldsAreCountedNamedLinkedAndShareTheirChainsIndex) {
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local boxes, fields, sel = doc.LayoutBoxes, doc.MergeFields, doc.FrameSelections\n"
      "local function hex(n) return string.format('0x%08X', n) end\n"
      "local box = boxes:Add('same', 10, 10, 40, 20)\n"
      "local f1 = fields:Add('f1', 10, 40, 40, 10)\n"
      "local f2 = fields:Add('same', 60, 40, 40, 10)\n"
      "local f3 = fields:Add('f3', 10, 60, 40, 10)\n"
      "out('items', fields.Count, boxes.Count, fields:Item(1).Name, f1.ObjectType, fields:Item(4) == nil)\n"
      "out('names', fields:Item('same').FrameID == f2.FrameID, boxes:Item('same').FrameID == box.FrameID)\n"
      "local seen = {}\n"
      "for f in fields:_NewEnum() do seen[#seen + 1] = f.Name end\n"
      "for b in boxes:_NewEnum() do seen[#seen + 1] = b.ObjectType end\n"
      "out('walked', table.concat(seen, ','))\n"
      "out('long name', fields:Add(string.rep('n', 33), 0, 0, 10, 10) == nil, fields.Count)\n"
      "f1.FieldIndex = 4\n"
      "f2.FieldIndex = 6\n"
      "box:Select()\n"
      "f1:Select(false)\n"
      "out('box and field', hex(sel:Link()))\n"
      "sel:Release()\n"
      "f1:Select()\n"
      "f2:Select(false)\n"
      "f3:Select(false)\n"
      "out('linked', sel:Link(), f1.NextLink.Name, f3.HeadLink.ObjectType, f2.FieldIndex, f3.FieldIndex)\n"
      "f3.FieldIndex = 9\n"
      "out('put on the third', f1.FieldIndex, f2.FieldIndex, f3.FieldIndex)\n"
      "doc:Undo()\n"
      "out('undone', f1.FieldIndex, f3.FieldIndex)\n"
      "out('linked, not converted', f1:ConvertToLayoutBox() == nil, f1.ObjectType, fields.Count)\n"
      "out('split', f1:SplitLink(), f2.HeadLink.Name, f3:SplitLink())\n"
      "out('release', f2:ReleaseLink(), f2.NextLink == nil, f3.PrevLink == nil, f2:ReleaseLink())\n"
      "local id = f1.FrameID\n"
      "local b1 = f1:ConvertToLayoutBox()\n"
      "out('converted', b1.ObjectType, b1.FrameID == id, f1.Name == nil, boxes.Count, fields.Count)\n");
  EXPECT_EQ(out,
            "items\t3\t1\tf1\t102\ttrue\n"
            "names\ttrue\ttrue\n"
            "walked\tf1,same,f3,101\n"
            "long name\ttrue\t3\n"
            "box and field\t0x010113D2\n"
            "linked\t0\tsame\t102\t4\t4\n"
            "put on the third\t9\t9\t9\n"
            "undone\t4\t4\n"
            "linked, not converted\ttrue\t102\t3\n"
            "split\ttrue\tsame\ttrue\n"
            "release\ttrue\ttrue\ttrue\ttrue\n"
            "converted\t101\ttrue\ttrue\t2\t2\n");
}

// The operation checks, each row a selection (by box) and a code.
TEST_F(ScriptFrames, TheOperationChecksAnswerByCodeKindAndPlace) {
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local boxes, fields, sel = doc.LayoutBoxes, doc.MergeFields, doc.FrameSelections\n"
      "local function hex(n) return string.format('0x%08X', n) end\n"
      "local line1 = boxes:Add('line1', 10, 10, 30, 20)\n"
      "local line2 = boxes:Add('line2', 60, 10, 30, 20)\n"
      "local page1 = boxes:Add('page1', 10, 40, 30, 20)\n"
      "local page2 = boxes:Add('page2', 60, 40, 30, 20)\n"
      "local text = boxes:Add('text', 10, 70, 30, 20)\n"
      "local field = fields:Add('field', 60, 70, 30, 20)\n"
      "page1.Type = 3\n"
      "page2.Type = 3\n"
      "text.Type = 1\n"
      "local rows = {\n"
      "  {'link one', {line1}, 1},\n"
      "  {'code 19 with two', {line1, line2}, 19},\n"
      "  {'page frames on one page', {page1, page2}, 16},\n"
      "  {'line frames together', {line1, line2}, 16},\n"
      "  {'line and page mixed', {line1, page1}, 16},\n"
      "  {'a frame in the text', {line1, text}, 25},\n"
      "  {'code 30', {line1}, 30},\n"
      "  {'code 0', {line1}, 0},\n"
      "  {'in the text to the back', {text}, 10},\n"
      "  {'a box and a field', {line1, field}, 1},\n"
      "  {'a field for code 21', {field}, 21},\n"
      "  {'a box for code 24', {line1}, 24},\n"
      "  {'not linked', {line1}, 2},\n"
      "}\n"
      "for _, r in ipairs(rows) do\n"
      "  sel:Release()\n"
      "  r[2][1]:Select()\n"
      "  for i = 2, #r[2] do r[2][i]:Select(false) end\n"
      "  out(r[1], hex(sel:IsExecutable(r[3])))\n"
      "end\n"
      "sel:Release()\n"
      "line1:Select()\n"
      "out('one box, code 28', hex(line2:IsSelectable(28)), hex(field:IsSelectable(28)))\n"
      "out('a link check with a frame not selected', hex(line2:IsSelectable(1)), sel.Count, line2.Selected)\n"
      "out('arrangement with one in the text', hex(text:IsSelectable(16)), sel.Count, text.Selected)\n"
      "out('anchor kind in the text', hex(text:IsSelectable(29)), hex(line2:IsSelectable(12)))\n");
  EXPECT_EQ(out,
            "link one\t0x010113D4\n"
            "code 19 with two\t0x010113BD\n"
            "page frames on one page\t0x00000000\n"
            "line frames together\t0x00000000\n"
            "line and page mixed\t0x010113BB\n"
            "a frame in the text\t0x010113BB\n"
            "code 30\t0x010113BD\n"
            "code 0\t0x010113BD\n"
            "in the text to the back\t0x010113CC\n"
            "a box and a field\t0x010113D2\n"
            "a field for code 21\t0x010113D0\n"
            "a box for code 24\t0x010113CF\n"
            "not linked\t0x010113C1\n"
            "one box, code 28\t0x010113CF\t0x010113D0\n"
            "a link check with a frame not selected\t0x00000000\t1\tfalse\n"
            "arrangement with one in the text\t0x010113BB\t1\tfalse\n"
            "anchor kind in the text\t0x010113D5\t0x00000000\n");
}

// The caret goes into the page head by JumpText (its page counted from 1)
// before the head was ever painted; a box standing in the head's text reads
// Location 10, while one anchored at a line is refused there.
TEST_F(ScriptFrames, ABoxInThePageHeadsTextTellsItStandsInTheHead) {
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local ed, cur, boxes = doc.Edit, doc.Cursor, doc.LayoutBoxes\n"
      "ed:Insert('body text')\n"
      "local pd = doc.PageDecoSetup\n"
      "pd:Get(); pd.Head.CenterText = 'HEAD'; pd.Head.Visible = 1\n"
      "out('reflect', pd:Reflect(), cur:GetText())\n"
      "out('into the head', cur:JumpText(10, 1), cur:GetText())\n"
      "out('at a line', boxes:Add('line', 10, 0, 20, 5) == nil, string.format('0x%08X', Control.LastError))\n"
      "doc.FrameSetup.Type = 1\n"
      "local h = boxes:Add('head', 10, 0, 20, 5)\n"
      "out('in the text', h.Type, h.Location, boxes.Count)\n"
      "out('back', cur:JumpText(1, 1), cur:GetText(), h.Location)\n");
  EXPECT_EQ(out,
            "reflect\t1\t1\n"
            "into the head\t0\t10\n"
            "at a line\ttrue\t0x0101138C\n"
            "in the text\t1\t10\t1\n"
            "back\t0\t1\t10\n");
}

// Whether a frame may take each anchor kind where it lies: what it has
// already, the page from the body, never the text for a linked box or one
// behind the text.
// Location names the text a box's anchor stands in: 1 the main text, 20
// the notes' text; a box fixed on the page gives 0. A width put is kept in
// hundredths of a millimetre, truncated.
TEST_F(ScriptFrames, ABoxTellsWhichTextItsAnchorStandsIn) {
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local ed, cur, boxes = doc.Edit, doc.Cursor, doc.LayoutBoxes\n"
      "ed:Insert('body text')\n"
      "local a = boxes:Add('body', 60, 80, 40, 20)\n"
      "a.Width = 10.009\n"
      "out('body', a.Type, a.Location, a.Width, a.Width * 1000)\n"
      "cur.Row = 1; cur.Column = 2; ed:InsertFootnote('', -1)\n"
      "cur.Row = 1; cur.Column = 2; cur:JumpFootnote(); ed:Insert('note')\n"
      "local n = boxes:Add('note', 10, 0, 20, 5)\n"
      "out('note', cur:GetText(), n.Type, n.Location)\n"
      "a.Type = 3\n"
      "out('page', a.Type, a.Location)\n");
  EXPECT_EQ(out,
            "body\t2\t1\t10.0\t10000.0\n"
            "note\t20\t2\t20\n"
            "page\t3\t0\n");
}

// A box reads the row and column of its anchor, counted from 1 as the
// cursor counts them: a box anchored at its line stands at the line's
// start, one placed in the text at its character.
TEST_F(ScriptFrames, ABoxReadsTheRowAndColumnOfItsAnchor) {
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local ed, cur, boxes = doc.Edit, doc.Cursor, doc.LayoutBoxes\n"
      "ed:Insert('first line\\nsecond line\\nthird')\n"
      "cur.Row = 2; cur.Column = 5\n"
      "local a = boxes:Add('a', 60, 80, 40, 20)\n"
      "out(a.Type, a.Row, a.Column)\n"
      "cur.Row = 3; cur.Column = 1\n"
      "local b = boxes:Add('b', 10, 120, 20, 10)\n"
      "out(b.Row, b.Column, a.Row)\n"
      "doc.FrameSetup.Type = 1\n"
      "cur.Row = 1; cur.Column = 4\n"
      "local c = boxes:Add('c', 10, 10, 5, 5)\n"
      "out(c.Type, c.Row, c.Column)\n");
  EXPECT_EQ(out, "2\t2\t1\n3\t1\t2\n1\t1\t4\n");
}

// Frames fixed on the page are arranged together only on one page: on two
// pages the selection and the frame check both answer 0x010113BB.
TEST_F(ScriptFrames, PageFramesOnTwoPagesAreNotArrangedTogether) {
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local ed, cur = doc.Edit, doc.Cursor\n"
      "local boxes, sel = doc.LayoutBoxes, doc.FrameSelections\n"
      "local function hex(n) return string.format('0x%08X', n) end\n"
      "ed:Insert('first')\n"
      "ed:InsertPageBreak()\n"
      "ed:Insert('second')\n"
      "cur:JumpStart()\n"
      "local a = boxes:Add('a', 10, 10, 30, 20)\n"
      "cur:JumpEnd()\n"
      "local b = boxes:Add('b', 10, 10, 30, 20)\n"
      "a.Type = 3\n"
      "b.Type = 3\n"
      "out('pages', a.Page, b.Page)\n"
      "a:Select()\n"
      "out('one asks for the other', hex(b:IsSelectable(16)), sel.Count, b.Selected)\n"
      "b:Select(false)\n"
      "out('both selected', hex(sel:IsExecutable(16)), hex(sel:IsExecutable(17)))\n");
  EXPECT_EQ(out,
            "pages\t1\t2\n"
            "one asks for the other\t0x010113BB\t1\tfalse\n"
            "both selected\t0x010113BB\t0x010113BB\n");
}

TEST_F(ScriptFrames, AFrameTellsWhichAnchorKindsItMayTakeWhereItLies) {
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local boxes = doc.LayoutBoxes\n"
      "doc.Edit:Insert('abc\\ndef\\nghi')\n"
      "local line = boxes:Add('line', 10, 10, 40, 20)\n"
      "local a = boxes:Add('a', 60, 10, 30, 20)\n"
      "local b = boxes:Add('b', 60, 40, 30, 20)\n"
      "local behind = boxes:Add('behind', 10, 60, 30, 20)\n"
      "a:Select()\n"
      "b:Select(false)\n"
      "doc.FrameSelections:Link()\n"
      "behind:SendBehindText()\n"
      "local rows = {\n"
      "  {'line box', line}, {'linked box', a}, {'behind the text', behind},\n"
      "}\n"
      "for _, r in ipairs(rows) do\n"
      "  out(r[1], r[2]:IsExecutable(1), r[2]:IsExecutable(2), r[2]:IsExecutable(3), r[2]:IsExecutable(0),\n"
      "      r[2]:IsExecutable(4))\n"
      "end\n"
      "line.Type = 3\n"
      "out('page box', line:IsExecutable(1), line:IsExecutable(2), line:IsExecutable(3), line.Type)\n");
  EXPECT_EQ(out,
            "line box\t0\t0\t0\t0\t0\n"
            "linked box\t1\t0\t0\t0\t0\n"
            "behind the text\t1\t0\t0\t0\t0\n"
            "page box\t0\t0\t0\t3\n");
}

// __SetAlignment sets the ten values as one undo step; a new anchor kind
// keeps the frame where it stands; a refused kind changes nothing.
TEST_F(ScriptFrames, SetAlignmentPlacesAFrameInOneStepAndKeepsItsPlaceAcrossAnchorKinds) {
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local boxes, sel = doc.LayoutBoxes, doc.FrameSelections\n"
      "doc.Edit:Insert('abc\\ndef\\nghi\\njkl')\n"
      "local a = boxes:Add('a', 10, 10, 40, 20)\n"
      "local function show(tag, f)\n"
      "  out(tag, f.Type, f.HAlign, f.VAlign, f.HOffset, f.VOffset, f.CharFrameBasePosition,\n"
      "      f.PageFrameBasePosition, f.TextAlign, f.TextAlignAsDecoration, f.TextMargin)\n"
      "end\n"
      "show('made', a)\n"
      "out('same kind', a:__SetAlignment(0, 3, 2, 5.555, 7, 1, 2, 3, true, 1.25))\n"
      "show('set', a)\n"
      "doc:Undo()\n"
      "show('undone', a)\n"
      "local left, top = a.Left, a.Top\n"
      "out('to the page', a:__SetAlignment(3, 2, 2, 99, 99, 0, 0, 0, false, 2))\n"
      "out('page', a.Type, a.Location, a.Left == left, a.Top == top, a.HOffset ~= 99)\n"
      "out('back to a line', a:__SetAlignment(2, 0, 0, 0, 0, 0, 0, 0, false, 2))\n"
      "out('line', a.Type, a.Location, a.Left == left, a.Top == top)\n"
      "doc:Undo()\n"
      "out('undo line', a.Type, a.Left == left, a.Top == top)\n"
      "doc:Undo()\n"
      "out('undo page', a.Type, a.HOffset, a.VOffset)\n"
      "local b = boxes:Add('b', 60, 10, 40, 20)\n"
      "a:Select()\n"
      "b:Select(false)\n"
      "sel:Link()\n"
      "out('linked into the text', a:__SetAlignment(1, 3, 0, 1, 1, 0, 0, 5, true, 3), a.Type, a.HAlign, a.TextAlign)\n"
      "out('two selected', string.format('0x%08X', sel:__SetAlignment(0, 3, 0, 1, 1, 0, 0, 0, false, 0)), a.HAlign)\n"
      "sel:Release()\n"
      "b:Select()\n"
      "out('the selection', sel:__SetAlignment(0, 3, 0, 4, 6, 0, 0, 0, false, 0), b.HAlign, b.HOffset, b.VOffset)\n");
  EXPECT_EQ(out,
            "made\t2\t1\t1\t10.0\t10.0\t0\t2\t2\tfalse\t2.0\n"
            "same kind\t0\n"
            "set\t2\t3\t1\t5.55\t7.0\t1\t2\t3\ttrue\t1.25\n"
            "undone\t2\t1\t1\t10.0\t10.0\t0\t2\t2\tfalse\t2.0\n"
            "to the page\t0\n"
            "page\t3\t0\ttrue\ttrue\ttrue\n"
            "back to a line\t0\n"
            "line\t2\t1\ttrue\ttrue\n"
            "undo line\t3\ttrue\ttrue\n"
            "undo page\t2\t10.0\t10.0\n"
            "linked into the text\t0\t2\t1\t2\n"
            "two selected\t0x010113BD\t1\n"
            "the selection\t0\t3\t4.0\t6.0\n");
}

// Each change of anchor kind by __SetAlignment, as a table: the frame is
// anchored anew where it stands (a frame moving into the text takes the
// column there), and one undo brings the old kind and place back.
TEST_F(ScriptFrames, SetAlignmentChangesEachAnchorKindInPlaceAndUndoTakesItBack) {
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local boxes = doc.LayoutBoxes\n"
      "doc.Edit:Insert('abc\\ndef')\n"
      "local rows = {{'line to text', 2, 1}, {'line to page', 2, 3}, {'page to line', 3, 2}, {'text to line', 1, 2}}\n"
      "for _, r in ipairs(rows) do\n"
      "  local b = boxes:Add(r[1], 5, 0, 10, 5)\n"
      "  if r[2] ~= 2 then b:__SetAlignment(r[2], 0, 0, 0, 0, 0, 0, 0, false, 0) end\n"
      "  local left, top = b.Left, b.Top\n"
      "  b:__SetAlignment(r[3], 0, 0, 0, 0, 0, 0, 0, false, 0)\n"
      "  local kept = b.Left == left and b.Top == top\n"
      "  out(r[1], b.Type, b.Location, b.Page, kept)\n"
      "  doc:Undo()\n"
      "  out('undone', b.Type, b.Left == left, b.Top == top)\n"
      "  b:Delete()\n"
      "end\n");
  EXPECT_EQ(out,
            "line to text\t1\t1\t1\tfalse\n"
            "undone\t2\ttrue\ttrue\n"
            "line to page\t3\t0\t1\ttrue\n"
            "undone\t2\ttrue\ttrue\n"
            "page to line\t2\t1\t1\ttrue\n"
            "undone\t3\ttrue\ttrue\n"
            "text to line\t2\t1\t1\ttrue\n"
            "undone\t1\ttrue\ttrue\n");
}

// The side of the anchor area with more room beside the frame.
TEST_F(ScriptFrames, AFrameTellsTheWiderSideOfItsArea) {
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local boxes = doc.LayoutBoxes\n"
      "local near = boxes:Add('near', 10, 10, 40, 20)\n"
      "local far = boxes:Add('far', 100, 40, 40, 20)\n"
      "local centred = boxes:Add('centred', 100, 70, 40, 20)\n"
      "local right = boxes:Add('right', 0, 100, 40, 20)\n"
      "centred.HAlign = 2\n"
      "right:__SetAlignment(0, 3, 0, 5, 100, 0, 0, 0, false, 2)\n"
      "out(near.xovWideSide, far.xovWideSide, centred.xovWideSide, right.xovWideSide)\n");
  EXPECT_EQ(out, "2\t1\t1\t1\n");
}

// The decoration as one array: thirteen lengths in millimetres, then the
// integers, the outline and the polygon's points; ChangeDecoration takes
// only the outline part its kind names. Each put is one undo step, and the
// saved document keeps the last.
TEST_F(ScriptFrames, ABoxsDecorationIsPutAsOneArrayUndoneAndSaved) {
  const std::filesystem::path file = platform::testing::ScratchFile("mavo_frames_decoration.omd");
  std::filesystem::remove(file);
  const std::string path = file.string();
  const std::string show =
      "local function show(tag, d)\n"
      "  out(tag, #d, d[1], d[5], d[13], d[14], d[16], d[18], d[19], d[22], d[23], d[27], d[28], d[30])\n"
      "  out(tag, table.concat(d, ',', 31))\n"
      "end\n";
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local a = doc.LayoutBoxes:Add('a', 10, 10, 40, 20)\n" + show +
      "local fresh = #a.Decoration\n"
      "local d = {}\n"
      "for i = 1, 13 do d[i] = i + 0.126 end\n"
      "for i = 14, 30 do d[i] = i end\n"
      "d[22] = 0\n"
      "for _, v in ipairs({2, 77, 5, 6, 7, 8, 3, 100, 200, 300, 10, 20, 30}) do d[#d + 1] = v end\n"
      "a.Decoration = d\n"
      "a.Decoration = 5\n"
      "show('put', a.Decoration)\n"
      "local c = {}\n"
      "for i = 1, 30 do c[i] = d[i] end\n"
      "for _, v in ipairs({1, 55, 9, 9, 9, 9, 1, 1, 1}) do c[#c + 1] = v end\n"
      "out('change', a:ChangeDecoration(c, true), a.TextAlignAsDecoration)\n"
      "show('changed', a.Decoration)\n"
      "doc:Undo()\n"
      "out('undone', table.concat(a.Decoration, ',', 31), a.TextAlignAsDecoration)\n"
      "doc:Undo()\n"
      "out('first undone', #a.Decoration == fresh, a.Decoration[31])\n"
      "doc:Redo()\n"
      "out('saved', doc:SaveAs('" + path + "'))\n");
  const std::string loaded = Run("local doc = Control.Document\n" + show +
                                 "out('load', doc:Load('" + path + "'))\n"
                                 "show('loaded', doc.LayoutBoxes:Item('a').Decoration)\n");
  std::filesystem::remove(file);
  EXPECT_EQ(out,
            "put\t43\t1.12\t5.12\t13.12\t14\t16\t18\t1\t0\t23\t1\t28\t30\n"
            "put\t2,77,5,6,7,8,3,100,200,300,10,20,30\n"
            "change\t0\ttrue\n"
            "changed\t43\t1.12\t5.12\t13.12\t14\t16\t18\t1\t0\t23\t1\t28\t30\n"
            "changed\t1,55,5,6,7,8,3,100,200,300,10,20,30\n"
            "undone\t2,77,5,6,7,8,3,100,200,300,10,20,30\tfalse\n"
            "first undone\ttrue\t0\n"
            "saved\t0\n");
  EXPECT_EQ(loaded,
            "load\t0\n"
            "loaded\t43\t1.12\t5.12\t13.12\t14\t16\t18\t1\t0\t23\t1\t28\t30\n"
            "loaded\t2,77,5,6,7,8,3,100,200,300,10,20,30\n");
}

// Activate puts the caret into the box's text, which the present position
// then names and which typing fills; Deactivate selects the box again.
TEST_F(ScriptFrames, AnActivatedBoxTakesTheCaretAndWhatIsTyped) {
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local boxes, fields = doc.LayoutBoxes, doc.MergeFields\n"
      "local function hex(n) return string.format('0x%08X', n) end\n"
      "local cur = doc.Cursor\n"
      "doc.Edit:Insert('abc')\n"
      "local a = boxes:Add('a', 10, 10, 40, 20)\n"
      "local f = fields:Add('f', 60, 10, 40, 20)\n"
      "local gone = boxes:Add('gone', 10, 40, 20, 20)\n"
      "gone:Delete()\n"
      "out('body', doc.Present.LayoutBox == nil, doc.Present.MergeField == nil, cur.Row, cur.Column)\n"
      "out('vanished', hex(gone:Activate()))\n"
      "out('activate', a:Activate(), doc.Present.LayoutBox.Name, doc.Present.MergeField == nil, cur.Row, cur.Column)\n"
      "doc.Edit:Insert('xy\\nz')\n"
      "out('typed', doc.Present.LayoutBox.FrameID == a.FrameID, cur.Row, cur.Column)\n"
      "a:Deactivate()\n"
      "out('deactivated', a.Selected, doc.FrameSelections.Count, doc.Present.LayoutBox == nil)\n"
      "out('again', a:Activate(), doc.Present.LayoutBox.Name, cur.Row, cur.Column)\n"
      "doc.Edit:Insert('w')\n"
      "out('typed', cur.Row, cur.Column)\n");
  EXPECT_EQ(out,
            "body\ttrue\ttrue\t1\t4\n"
            "vanished\t0x0101000A\n"
            "activate\t0\ta\ttrue\t1\t1\n"
            "typed\ttrue\t2\t2\n"
            "deactivated\ttrue\t1\ttrue\n"
            "again\t0\ta\t1\t1\n"
            "typed\t1\t2\n");
}

// Releasing the frames a Deactivate selected takes the control back to text
// editing: a paste of what was copied before goes into the text again (the
// whole line before the caret's line, which holds the two anchors).
TEST_F(ScriptFrames, ReleasingTheSelectionReturnsToTextWherePastingWorks) {
  const std::string out = Run(std::string(testing::kTextOf) +
      "local doc = Control.Document\n"
      "local boxes, sel = doc.LayoutBoxes, doc.FrameSelections\n"
      "local function hex(n) return string.format('0x%08X', n) end\n"
      "doc.Edit:Insert('abc')\n"
      "doc.Edit:SelectAll(1, false)\n"
      "local r = doc.Ranges:Add()\n"
      "out('copy', r:Copy())\n"
      "doc.Ranges:Release(2)\n"
      "local a = boxes:Add('a', 10, 10, 40, 20)\n"
      "local b = boxes:Add('b', 60, 10, 40, 20)\n"
      "a:Activate()\n"
      "doc.Edit:Insert('xy')\n"
      "a:Deactivate()\n"
      "sel:SelectID(b.FrameID)\n"
      "out('frames', Control.FunctionMode, sel.Count, hex(doc.Edit:Paste()))\n"
      "sel:Release()\n"
      "out('released', Control.FunctionMode, sel.Count, a.Selected, b.Selected)\n"
      "doc.Cursor:JumpEnd()\n"
      "out('paste', hex(doc.Edit:Paste()), text())\n"
      "out('boxes', boxes.Count, a:Activate(), doc.Present.LayoutBox.Name)\n"
      "sel:Release()\n"
      "out('nothing selected', Control.FunctionMode)\n");
  EXPECT_EQ(out,
            "copy\t0\n"
            "frames\t6\t2\t0x01010001\n"
            "released\t1\t0\tfalse\tfalse\n"
            "paste\t0x00000000\tabc/  abc\n"
            "boxes\t2\t0\ta\n"
            "nothing selected\t1\n");
}

// The draft screen lays out no box: Activate answers 0x010114B4 and the
// caret stays in the body until the page screen is back.
TEST_F(ScriptFrames, ABoxIsNotActivatedOnTheDraftScreen) {
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local pane = Control.Panes\n"
      "local function hex(n) return string.format('0x%08X', n) end\n"
      "local a = doc.LayoutBoxes:Add('a', 10, 10, 40, 20)\n"
      "local page = pane.ScreenType\n"
      "pane.ScreenType = 1\n"
      "out('draft', pane.ScreenType, hex(a:Activate()), doc.Present.LayoutBox == nil)\n"
      "pane.ScreenType = page\n"
      "out('page', hex(a:Activate()), doc.Present.LayoutBox.Name)\n");
  EXPECT_EQ(out,
            "draft\t1\t0x010114B4\ttrue\n"
            "page\t0x00000000\ta\n");
}

// CopyTo puts a copy, text and all, where it is told: inside the box's own
// area when the point lies there, else onto the page area under it; a place
// with no area leaves the last error 0x010113BD. Each copy is one undo step.
TEST_F(ScriptFrames, CopyToPutsACopyIntoTheAreaUnderThePoint) {
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local boxes = doc.LayoutBoxes\n"
      "local function hex(n) return string.format('0x%08X', n) end\n"
      "local a = boxes:Add('a', 10, 10, 40, 20)\n"
      "out('box', a.Type, a.Page, a.Location, a.Left, a.Top)\n"
      "local c = a:CopyTo(0, 60, 100)\n"
      "out('copy', boxes.Count, c.Type, c.Page, c.Location, c.Left, c.Top, c.Width, c.Height, c.FrameID ~= a.FrameID)\n"
      "out('none', a:CopyTo(7, 60, 100) == nil, hex(Control.LastError), boxes.Count)\n"
      "out('margin', a:CopyTo(0, 1, 1) == nil, hex(Control.LastError), boxes.Count)\n"
      "a.Type = 3\n"
      "local p = a:CopyTo(1, 80, 150)\n"
      "out('page', boxes.Count, p.Type, p.Page, p.Left, p.Top)\n"
      "doc:Undo()\n"
      "out('undone', boxes.Count, c.Left, p.Left == nil)\n");
  EXPECT_EQ(out,
            "box\t2\t1\t1\t40.0\t40.0\n"
            "copy\t2\t2\t1\t1\t60.0\t100.0\t40.0\t20.0\ttrue\n"
            "none\ttrue\t0x010113BD\t2\n"
            "margin\ttrue\t0x010113BD\t2\n"
            "page\t3\t3\t1\t80.0\t150.0\n"
            "undone\t2\t60.0\ttrue\n");
}

// CopyTo's page counts from 1 (0 the frame's own): a page frame copied to
// a point below the first page's only line stays on the page it was asked
// for, not on the page where the text goes on.
TEST_F(ScriptFrames, CopyToPutsAPageFrameOnThePageItNames) {
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local ed, cur = doc.Edit, doc.Cursor\n"
      "local boxes = doc.LayoutBoxes\n"
      "ed:Insert('first')\n"
      "ed:InsertPageBreak()\n"
      "ed:Insert('second')\n"
      "cur:JumpStart()\n"
      "local a = boxes:Add('a', 10, 10, 30, 20)\n"
      "a.Type = 3\n"
      "out('a', a.Page, a.Left, a.Top)\n"
      "for _, page in ipairs({1, 2, 0}) do\n"
      "  local c = a:CopyTo(page, 60, 100)\n"
      "  out(page, c.Type, c.Page, c.Left, c.Top, c.Width, c.Height)\n"
      "end\n"
      "out('count', boxes.Count, a.Page)\n");
  EXPECT_EQ(out,
            "a\t1\t10.0\t10.0\n"
            "1\t3\t1\t60.0\t100.0\t30.0\t20.0\n"
            "2\t3\t2\t60.0\t100.0\t30.0\t20.0\n"
            "0\t3\t1\t60.0\t100.0\t30.0\t20.0\n"
            "count\t4\t1\n");
}

// A box handed out as an album leaf goes back in at the caret through
// InsertAlbumLeaf as a new box of its size, one the caret can enter; a
// deleted box gives no leaf and the last error 0x0101000A.
TEST_F(ScriptFrames, ABoxAsAnAlbumLeafIsInsertedAgainAtTheCaret) {
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local boxes = doc.LayoutBoxes\n"
      "local function hex(n) return string.format('0x%08X', n) end\n"
      "local a = boxes:Add('a', 10, 10, 40, 20)\n"
      "a.Width = 33\n"
      "local leaf = a:GetLeafContent()\n"
      "out('leaf', type(leaf), boxes.Count)\n"
      "out('insert', doc.Edit:InsertAlbumLeaf(leaf), boxes.Count)\n"
      "local b = boxes:Item(2)\n"
      "out('copy', b and b.Width, b and b:Activate())\n"
      "out('text', doc.Cursor.Row, doc.Present.LayoutBox and doc.Present.LayoutBox.FrameID == b.FrameID)\n"
      "a:Delete()\n"
      "out('gone', a:GetLeafContent() == nil, hex(Control.LastError))\n");
  EXPECT_EQ(out,
            "leaf\tuserdata\t1\n"
            "insert\t0\t2\n"
            "copy\t33.0\t0\n"
            "text\t1\ttrue\n"
            "gone\ttrue\t0x0101000A\n");
}

// A single duplicate puts one copy where the unit was let go, unnamed while
// the box keeps its name; several go one step apart, each as far again from
// the box. Each duplicate is one undo step, and the copies are kept in the
// saved file.
TEST_F(ScriptFrames, DuplicatesAreMadeOneOrSeveralInOneStepEachAndKeptInTheFile) {
  const std::filesystem::path file = platform::testing::ScratchFile("mavo_frames_duplicated.omd");
  std::filesystem::remove(file);
  const std::string path = file.string();
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local boxes, sel = doc.LayoutBoxes, doc.FrameSelections\n"
      "local function hex(n) return string.format('0x%08X', n) end\n"
      "local function hundredths(x) return math.floor(x * 100 + 0.5) end\n"
      "local a = boxes:Add('a', 10, 10, 40, 20)\n"
      "sel:SelectID(a.FrameID)\n"
      "local h, v = a.HOffset, a.VOffset\n"
      "local u = sel:CreateDuplicateFrame(1, true)\n"
      "out('one', u:Start(), u:Right(2), u:Down(2), u:Reflect(2), hex(Control.LastError), boxes.Count)\n"
      "local c = boxes:Item(2)\n"
      "out('copy', a.HOffset == h, a.VOffset == v, c.HOffset > h, c.VOffset > v, c.Width, c.Height, a.Name, c.Name == '')\n"
      "sel:Release()\n"
      "sel:SelectID(a.FrameID)\n"
      "u = sel:CreateDuplicateFrame(3, false)\n"
      "out('three', u:Start(), u:Right(2), u:Reflect(2), hex(Control.LastError), boxes.Count)\n"
      "local x = {}\n"
      "for i = 3, 5 do x[#x + 1] = hundredths(boxes:Item(i).HOffset - h) end\n"
      "out('steps', x[1] > 0, x[2] == 2 * x[1], x[3] == 3 * x[1], boxes:Item(5).VOffset == v)\n"
      "doc:Undo()\n"
      "out('undone', boxes.Count)\n"
      "doc:Undo()\n"
      "out('undone', boxes.Count, a.HOffset == h)\n"
      "doc:Redo(); doc:Redo()\n"
      "out('redone', boxes.Count)\n"
      "out('saved', doc:SaveAs('" + path + "'))\n"
      "out('load', doc:Load('" + path + "'), doc.LayoutBoxes.Count)\n");
  std::filesystem::remove(file);
  EXPECT_EQ(out,
            "one\ttrue\ttrue\ttrue\ttrue\t0x00000000\t2\n"
            "copy\ttrue\ttrue\ttrue\ttrue\t40.0\t20.0\ta\ttrue\n"
            "three\ttrue\ttrue\ttrue\t0x00000000\t5\n"
            "steps\ttrue\ttrue\ttrue\ttrue\n"
            "undone\t2\n"
            "undone\t1\ttrue\n"
            "redone\t5\n"
            "saved\t0\n"
            "load\t0\t5\n");
}

// A 60 x 40 mm box 30 mm into the body of A4 text, 39 full lines of 40:
// lines beside it keep what its wrap kind leaves (its 2 mm margin on either
// side counted), and only a box standing in the text takes room on its
// anchor's line. Read: characters on rows 1, 5 (above the box), 6 and 12
// (beside it) and 13 (below), and where the text ends.
TEST_F(ScriptFrames, TextFlowsAroundABoxAsItsWrapKindSays) {
  const struct {
    int type;   // FrameSetup.Type: 1 in the text, 2 at the line, 3 on the page
    int wrap;   // FrameSetup.TextAlign: the wrap kind + 1
    const char* expected;
  } cases[] = {
      {2, 1, "41 40 15 15 40\t2,4"},  // the side with more room: after the box
      {2, 2, "41 40 22 22 40\t2,3"},  // both sides: 7 before, 15 after
      {2, 3, "41 40 7 7 40\t2,5"},    // before it only
      {2, 4, "41 40 15 15 40\t2,4"},  // after it only
      {2, 5, "41 40 40 40 40\t1,40"}, // runs through: the text ignores it
      {2, 6, "41 40 40 40 40\t2,7"},  // neither side: seven lines' height left empty
      // In the text: its anchor is 60 x 40 mm and takes that much of the
      // grid's line, no more.
      {1, 5, "25 40 40 40 40\t2,6"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "type " << c.type << " wrap " << c.wrap);
    const std::string out = Run(
        "local doc = Control.Document\n"
        "local ed, cur = doc.Edit, doc.Cursor\n"
        "ed:Insert(string.rep('\xE3\x81\x82', 1560))\n"
        "cur.Row = 1; cur.Column = 1\n"
        "doc.FrameSetup.Type = " + std::to_string(c.type) + "\n"
        "doc.FrameSetup.TextAlign = " + std::to_string(c.wrap) + "\n"
        "local box = doc.LayoutBoxes:Add('box', 30, 30, 60, 40)\n"
        "cur:JumpEnd()\n"
        "local ends = cur.Page .. ',' .. cur.Row\n"
        "local widths = {}\n"
        "for _, row in ipairs({1, 5, 6, 12, 13}) do\n"
        "  cur.Page = 1; cur.Row = row; cur.Column = 1; cur:EndOfLine()\n"
        "  widths[#widths + 1] = cur.Column - 1\n"
        "end\n"
        "out(box.TextAlign, table.concat(widths, ' '), ends)\n");
    EXPECT_EQ(out, std::to_string(c.wrap) + "\t" + c.expected + "\n");
  }
}

// Each operation starts from the frame as the last one left it: a box made
// smaller by its unit, then moved, is resized by the keys from its new
// corners, and the steps shrink it down to what its text needs.
TEST_F(ScriptFrames, KeyStepsResizeABoxFromWhereTheLastOperationLeftIt) {
  const std::string out = Run(std::string(kSelectedBoxWithText) +
      "local function show(what, ok) out(what, ok, a.Width, a.Height, a.HOffset, a.VOffset) end\n"
      // The bottom-left handle of a fresh unit: the top-right corner stays.
      "show('explicit', sel:CreateResizeFrame():Resize(30, 10, false))\n"
      "local u = sel:CreateResizeFrame()\n"
      "u.ActiveCorner = 1\n"
      "out('steps', u:Start(), u:Left(2), u:Up(3))\n"
      "show('bottom-right in', u:Reflect(3))\n"
      "u = sel:CreateMoveFrame()\n"
      "out('steps', u:Start(), u:Down(2), u:Right(2))\n"
      "show('moved', u:Reflect(1))\n"
      "u = sel:CreateResizeFrame()\n"
      "u.ActiveCorner = 5\n"
      "out('steps', u:Start(), u:Right(2), u:Down(3))\n"
      "show('top-left in', u:Reflect(3))\n"
      "u = sel:CreateResizeFrame()\n"
      "u.ActiveCorner = 1\n"
      "u:Start()\n"
      "for _ = 1, 8 do u:Left(2) u:Up(2) end\n"
      "show('down to its text', u:Reflect(3))\n");
  // The handle's corner is first placed on the page's character grid (cells
  // of 3.7 mm, quarter lines of 1.48 mm), and a step snaps to the grid of the
  // area it lands in: the box's own, which starts at its left edge. 'abcd'
  // needs 9.09 mm along one line of 3.53 mm.
  EXPECT_EQ(out,
            "explicit\ttrue\t30.0\t10.0\t10.0\t0.0\n"
            "steps\ttrue\ttrue\ttrue\n"
            "bottom-right in\ttrue\t22.2\t7.4\t10.0\t0.0\n"
            "steps\ttrue\ttrue\ttrue\n"
            "moved\ttrue\t22.2\t7.4\t13.7\t1.48\n"
            "steps\ttrue\ttrue\ttrue\n"
            "top-left in\ttrue\t18.5\t5.92\t17.4\t2.96\n"
            "down to its text\ttrue\t9.09\t3.53\t17.4\t2.96\n");
}

class ScriptObjectFrames : public ScriptFrames {
 protected:
  void SetUp() override {
    ScriptFrames::SetUp();
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/" + to::kModuleFileName), platform::S_OK);
  }
};

// An object's frame is made smaller as well as larger through its unit. The
// test server's object is 30 x 15 mm, at the start of the text column. From
// the bottom-left corner a zoom to twice its width would grow
// it to the left out of the column: refused, nothing changes. From the
// bottom-right corner, zoomed to 200% x 50% of its data size its frame is
// 60 x 7.5 mm and its picture is shown at that size; a plain resize after
// it changes the frame only, and below 2 mm an object is no smaller. Each
// call answers for itself, whatever an earlier one was refused with.
TEST_F(ScriptObjectFrames, AnObjectIsZoomedAndResizedSmallerThroughItsUnit) {
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local sel = doc.FrameSelections\n"
      "local function hex(n) return string.format('0x%08X', n) end\n"
      "local o = doc.OleObjects:Add('one', 'Mavo.TestObject.1')\n"
      "out('made', o.Width, o.Height, o.DataWidth, o.DataHeight, o.PresWidth, o.PresHeight)\n"
      "sel:SelectID(o.FrameID)\n"
      "local u = sel:CreateZoomFrame()\n"
      "u.ActiveCorner = 3\n"
      "out('leftwards', u.ActiveCorner, u:Zoom(200, 50), hex(Control.LastError), o.Width, o.Height)\n"
      "u = sel:CreateZoomFrame()\n"
      "u.ActiveCorner = 1\n"
      "out('zoomed', u:Zoom(200, 50), o.Width, o.Height, o.PresWidth, o.PresHeight)\n"
      "u = sel:CreateResizeFrame()\n"
      "u.ActiveCorner = 1\n"
      "out('resized', u:Resize(12, 4, false), o.Width, o.Height, o.PresWidth, o.PresHeight)\n"
      "u = sel:CreateResizeFrame()\n"
      "u.ActiveCorner = 1\n"
      "out('least', u:Resize(0.5, 1, false), o.Width, o.Height)\n");
  EXPECT_EQ(out,
            "made\t30.0\t15.0\t30.0\t15.0\t30.0\t15.0\n"
            "leftwards\t3\tfalse\t0x0101141E\t30.0\t15.0\n"
            "zoomed\ttrue\t60.0\t7.5\t60.0\t7.5\n"
            "resized\ttrue\t12.0\t4.0\t60.0\t7.5\n"
            "least\ttrue\t2.0\t2.0\n");
}

}  // namespace

}  // namespace mavo::host
