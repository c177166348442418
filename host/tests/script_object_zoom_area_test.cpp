// An embedded object fitted into a rectangle by a script: its frame keeps
// its proportions, scaled by the smaller of the two ratios and centred in
// the rectangle along the other side, its picture scaled with it; undo
// brings frame and picture back, and the saved file keeps what it became.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/tests/embedded_item_list.h"
#include "host/tests/page_setup_arguments.h"
#include "host/tests/script_output_fixture.h"
#include "platform/com/module_loader.h"
#include "platform/com/tests/test_object_server.h"
#include "platform/memory/byte_order.h"

namespace mavo::host {
namespace {

namespace to = platform::testobject;
using testing::ItemList;

class ScriptObjectZoomArea : public testing::ScriptOutputTest {
 protected:
  void SetUp() override {
    ScriptOutputTest::SetUp();
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/" + to::kModuleFileName), platform::S_OK);
  }
  std::string Run(const std::string& script) { return ScriptOutputTest::Run(script, "=zoomarea"); }
};

// show(what, ...): the object's anchor kind, place and size on the page and
// its picture's size, in millimetres, then what the call answered.
constexpr char kShow[] =
    "local doc = Control.Document\n"
    "local o = doc.OleObjects:Add('one', 'Mavo.TestObject.1')\n"
    "local function show(what, ...)\n"
    "  out(what, o.Type, o.Left, o.Top, o.Width, o.Height, o.PresWidth, o.PresHeight, ...)\n"
    "end\n";

// The test server's object is 30 x 15 mm. Made a page frame, it may stand
// anywhere on its page: fitted into a square twice its width it doubles and
// stands centred across the square's height; into a tall rectangle it halves
// its width and stands centred down it; into a wide one of its own height it
// keeps its size and stands centred along it. The rectangle it has already
// changes nothing. Each fit is one undo step that brings the frame and the
// picture back together, and redo goes forward again.
TEST_F(ScriptObjectZoomArea, APageFrameIsFittedIntoRectanglesKeepingItsProportionsAndUndoTakesEachBack) {
  const std::string path = Folder() + "/fitted.omd";
  const std::string out = Run(std::string(kShow) +
                              "o.Type = 3\n"
                              "local L, T = o.Left, o.Top\n"
                              "show('page')\n"
                              "show('square', o:ZoomArea(L + 10, T + 20, 60, 60))\n"
                              "show('tall', o:ZoomArea(L, T, 30, 60))\n"
                              "show('wide', o:ZoomArea(L + 5, T + 5, 90, 15))\n"
                              "show('same', o:ZoomArea(o.Left, o.Top, o.Width, o.Height))\n"
                              "doc:Undo(); show('undo')\n"
                              "doc:Undo(); show('undo')\n"
                              "doc:Undo(); show('undo')\n"
                              "doc:Redo(); show('redo')\n"
                              "out('saved', doc:SaveAs('" + path + "'))\n");
  EXPECT_EQ(out,
            "page\t3\t0.0\t0.0\t30.0\t15.0\t30.0\t15.0\n"
            "square\t3\t10.0\t35.0\t60.0\t30.0\t60.0\t30.0\t0\n"
            "tall\t3\t0.0\t22.5\t30.0\t15.0\t30.0\t15.0\t0\n"
            "wide\t3\t35.0\t5.0\t30.0\t15.0\t30.0\t15.0\t0\n"
            "same\t3\t35.0\t5.0\t30.0\t15.0\t30.0\t15.0\t0\n"
            "undo\t3\t0.0\t22.5\t30.0\t15.0\t30.0\t15.0\n"
            "undo\t3\t10.0\t35.0\t60.0\t30.0\t60.0\t30.0\n"
            "undo\t3\t0.0\t0.0\t30.0\t15.0\t30.0\t15.0\n"
            "redo\t3\t10.0\t35.0\t60.0\t30.0\t60.0\t30.0\n"
            "saved\t0\n");
  // The file keeps the fitted frame and its picture's size.
  const std::vector<std::uint8_t> saved = ItemList(path);
  ASSERT_GT(saved.size(), 16u + 46u);
  const std::size_t frame = 16 + 46 + platform::GetLe32(&saved[16 + 42]);
  ASSERT_GT(saved.size(), frame + 16);
  EXPECT_EQ(platform::GetLe32(&saved[frame + 4]), 6000u);
  EXPECT_EQ(platform::GetLe32(&saved[frame + 8]), 3000u);
  EXPECT_EQ(platform::GetLe32(&saved[frame + 12]), 0u);
  EXPECT_EQ(platform::GetLe32(&saved[frame + 16]), 0u);
  EXPECT_EQ(Run("local doc = Control.Document\n"
                "out(doc:Load('" + path + "'))\n"
                "local o = doc.OleObjects:Item(1)\n"
                "out(o.Type, o.Left, o.Top, o.Width, o.Height, o.PresWidth, o.PresHeight, o.DataWidth)\n"),
            "0\n3\t10.0\t35.0\t60.0\t30.0\t60.0\t30.0\t30.0\n");
}

// A frame in the text or at a line takes the size and stands where its
// anchor puts it; a rectangle larger than the text column leaves it as it
// was, whatever its anchor kind, while a page frame may outgrow the column.
// Each millimetre value is taken in hundredths, truncated on its own:
// 45.678 x 100 mm scales the 30 x 15 frame by 4567 / 3000 to 45.67 x 22.83.
TEST_F(ScriptObjectZoomArea, EachAnchorKindTakesTheFittedSizeAndARectangleLargerThanTheColumnOnlyAPageFrame) {
  const std::string out = Run(std::string(kShow) +
                              "for _, kind in ipairs({1, 2, 3}) do\n"
                              "  o.Type = kind\n"
                              "  local L, T = o.Left, o.Top\n"
                              "  show('too large', o:ZoomArea(L, T, 400, 400))\n"
                              "  if kind == 3 then doc:Undo() end\n"
                              "  show('fitted', o:ZoomArea(L, T, 45.678, 100))\n"
                              "  doc:Undo()\n"
                              "  show('undone')\n"
                              "end\n"
                              "show('truncated', o:ZoomArea(40.019, 50.999, 45.678, 100))\n"
                              "o:Delete()\n"
                              "out('deleted', o:ZoomArea(10, 10, 60, 60), doc.OleObjects.Count)\n");
  EXPECT_EQ(out,
            "too large\t1\t30.0\t30.0\t30.0\t15.0\t30.0\t15.0\t0\n"
            "fitted\t1\t30.0\t30.0\t45.67\t22.83\t45.67\t22.83\t0\n"
            "undone\t1\t30.0\t30.0\t30.0\t15.0\t30.0\t15.0\n"
            "too large\t2\t30.0\t30.0\t30.0\t15.0\t30.0\t15.0\t0\n"
            "fitted\t2\t30.0\t68.58\t45.67\t22.83\t45.67\t22.83\t0\n"
            "undone\t2\t30.0\t30.0\t30.0\t15.0\t30.0\t15.0\n"
            // 400 x 200, centred down the 400 mm square, kept on its 297 mm page.
            "too large\t3\t0.0\t97.0\t400.0\t200.0\t400.0\t200.0\t0\n"
            "fitted\t3\t0.0\t38.58\t45.67\t22.83\t45.67\t22.83\t0\n"
            "undone\t3\t0.0\t0.0\t30.0\t15.0\t30.0\t15.0\n"
            "truncated\t3\t40.01\t89.57\t45.67\t22.83\t45.67\t22.83\t0\n"
            "deleted\t0\t0\n");
}

// Every change of the picture's size or offset inside its frame is its own
// undo step, taken back with the frame, also after an earlier undo: a put of
// each presentation value, and a zoom by percentages that scales frame and
// picture together (from a picture of 12.5 x 40 mm, 200% x 50% of the
// 30 x 15 data is 60 x 7.5: the frame becomes 144 x 2.81, its picture
// 60 x 7.49, each truncated).
TEST_F(ScriptObjectZoomArea, EachPresentationChangeIsUndoneWithItsFrame) {
  const std::string out = Run(std::string(kShow) +
                              "local function off() return o.PresHoffset .. ',' .. o.PresVoffset end\n"
                              "local steps = {\n"
                              "  {'width', function() o.PresWidth = 12.5 end},\n"
                              "  {'height', function() o.PresHeight = 40 end},\n"
                              "  {'offsets', function() o.PresHoffset = -1.5 end},\n"
                              "  {'zoom', function() o:Zoom(200, 50) end},\n"
                              "}\n"
                              "for _, s in ipairs(steps) do s[2](); show(s[1], off()) end\n"
                              "for i = #steps, 1, -1 do doc:Undo(); show('undo', off()) end\n"
                              "o.PresVoffset = 2; show('again', off())\n"
                              "doc:Undo(); show('undo', off())\n");
  EXPECT_EQ(out,
            "width\t2\t30.0\t30.0\t30.0\t15.0\t12.5\t15.0\t0.0,0.0\n"
            "height\t2\t30.0\t30.0\t30.0\t15.0\t12.5\t40.0\t0.0,0.0\n"
            "offsets\t2\t30.0\t30.0\t30.0\t15.0\t12.5\t40.0\t-1.5,0.0\n"
            "zoom\t2\t30.0\t30.0\t144.0\t2.81\t60.0\t7.49\t-1.5,0.0\n"
            "undo\t2\t30.0\t30.0\t30.0\t15.0\t12.5\t40.0\t-1.5,0.0\n"
            "undo\t2\t30.0\t30.0\t30.0\t15.0\t12.5\t40.0\t0.0,0.0\n"
            "undo\t2\t30.0\t30.0\t30.0\t15.0\t12.5\t15.0\t0.0,0.0\n"
            "undo\t2\t30.0\t30.0\t30.0\t15.0\t30.0\t15.0\t0.0,0.0\n"
            "again\t2\t30.0\t30.0\t30.0\t15.0\t30.0\t15.0\t0.0,2.0\n"
            "undo\t2\t30.0\t30.0\t30.0\t15.0\t30.0\t15.0\t0.0,0.0\n");
}

// On a vertical page the rectangle is the page's as well: a line frame at
// the start of the first line (the page's right) and a page frame are
// fitted as on a page across.
TEST_F(ScriptObjectZoomArea, AFrameOnAVerticalPageIsFittedAsOnAPageAcross) {
  const std::string out = Run(std::string(testing::kPageSetupArguments) +
                              "local doc = Control.Document\n"
                              "local s = doc.PageSetup; s:__Initialize(); local v = values(s)\n"
                              "v[5] = 2\n"
                              "s:__SetDocumentStyle(table.unpack(v, 1, #NAMES)); s:Reflect(); s:__End()\n"
                              "out('flow', doc.PageSetup.__TextFlow)\n"
                              "doc.Edit:Insert('縦の頁')\n"
                              "local o = doc.OleObjects:Add('one', 'Mavo.TestObject.1')\n"
                              "local function show(what, ...)\n"
                              "  out(what, o.Type, o.Left, o.Top, o.Width, o.Height, o.PresWidth, o.PresHeight, ...)\n"
                              "end\n"
                              "for _, kind in ipairs({2, 3}) do\n"
                              "  o.Type = kind\n"
                              "  local L, T = o.Left, o.Top\n"
                              "  show('placed')\n"
                              "  show('fitted', o:ZoomArea(L - 30, T + 10, 60, 60))\n"
                              "  doc:Undo(); show('undone')\n"
                              "end\n");
  EXPECT_EQ(out,
            "flow\t2\n"
            "placed\t2\t150.01\t30.0\t30.0\t15.0\t30.0\t15.0\n"
            "fitted\t2\t120.01\t55.0\t60.0\t30.0\t60.0\t30.0\t0\n"
            "undone\t2\t150.01\t30.0\t30.0\t15.0\t30.0\t15.0\n"
            "placed\t3\t0.0\t0.0\t30.0\t15.0\t30.0\t15.0\n"
            // 30 mm left of the page's edge: the page frame is kept on its page.
            "fitted\t3\t0.0\t25.0\t60.0\t30.0\t60.0\t30.0\t0\n"
            "undone\t3\t0.0\t0.0\t30.0\t15.0\t30.0\t15.0\n");
}

}  // namespace
}  // namespace mavo::host
