// Frames as a script reaches them: layout boxes added at the caret, the
// frame selection and the settings of the next frame.

#include <lauxlib.h>
#include <lua.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/tests/script_output_fixture.h"
#include "platform/com/module_loader.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/storage/tests/scratch_path.h"

namespace mavo::host {
namespace {

using namespace platform;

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
      "out('fresh', u.ActiveCorner, sel.xovFrameOperation ~= nil)\n"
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
            "fresh\t3\ttrue\n"
            "corner 9\t3\n"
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
      // character grid of the page snaps.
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
            "applied\ttrue\t40.7\t22.24\t0.0\t0.0\ttrue\n"
            "explicit\ttrue\t50.55\t25.0\n"
            "a size in a move\tfalse\t0x00000000\t50.55\t25.0\n"
            "move\ttrue\ttrue\ttrue\ttrue\tfalse\n"
            "applied\ttrue\t3.7\t11.12\t50.55\t25.0\t1\n");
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

}  // namespace
}  // namespace mavo::host
