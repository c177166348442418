// The sheet's cursor rules: what lies under the pointer and the edit mode
// choose the cursor, and a link under it gives the tip its text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor-control/views/sheet_mouse_host.h"
#include "editor-control/views/tile_windows.h"
#include "platform/window/cursor_shape.h"

namespace mavo::ovmavo {
namespace {

constexpr std::int32_t kArrow = platform::IDC_ARROW;
constexpr std::int32_t kBeam = platform::IDC_IBEAM;

TEST(SheetCursorTest, EachResizeHandleHasTheCursorOfItsDirection) {
  struct Case {
    std::int32_t handle, cursor;
  };
  for (const Case c : {Case{32, 103}, {64, 103}, {1, 104}, {4, 104}, {16, 105}, {128, 105}, {2, 106}, {8, 106},
                       {0, 0}, {3, 0}, {256, 0}}) {
    EXPECT_EQ(CTileSheet::ResizeCursor(c.handle), c.cursor) << c.handle;
  }
}

SheetCursorFacts Text(std::int32_t mode, std::int32_t kind) {
  SheetCursorFacts f;
  f.editMode = mode;
  f.areaKind = kind;
  return f;
}

TEST(SheetCursorTest, TheModeAndWhatLiesUnderThePointerChooseTheCursor) {
  struct Case {
    const char* what;
    SheetCursorFacts facts;
    std::int32_t cursor;
    std::u16string tip;
  };
  std::vector<Case> cases;
  cases.push_back({"text", Text(1, 2), kBeam, u""});
  {
    auto f = Text(1, 2);
    f.overSelection = true;
    cases.push_back({"selection that may be dragged", f, kArrow, u""});
    f.moveAllowed = false;
    cases.push_back({"selection that may not move", f, 109, u""});
  }
  {
    auto f = Text(9, 3);
    f.draggable = true;
    cases.push_back({"draggable point", f, 102, u""});
  }
  {
    auto f = Text(1, 9);
    f.areaHasBorder = true;
    f.areaSubKind = 2;
    cases.push_back({"table border 2", f, 120, u""});
    f.areaSubKind = 6;
    cases.push_back({"table border 6", f, 121, u""});
    f.areaHasBorder = false;
    cases.push_back({"table without border", f, kArrow, u""});
  }
  {
    auto f = Text(1, 2);
    f.boundary = 1;
    cases.push_back({"boundary 1", f, 285, u""});
    f.areaVertical = true;
    cases.push_back({"boundary 1 in vertical writing", f, 286, u""});
    f.draftScreen = true;
    cases.push_back({"boundary 1 on the draft screen", f, 285, u""});
  }
  {
    auto f = Text(4, 2);
    f.element = 72;
    f.linkText = u"a.htm#b";
    cases.push_back({"hyperlink", f, 288, u"a.htm#b"});
    f.element = 34;
    cases.push_back({"quote", f, 288, u""});
  }
  {
    auto f = Text(1, 0);
    cases.push_back({"object area", f, kArrow, u""});
    f.selectedObject = true;
    cases.push_back({"selected object", f, 102, u""});
  }
  {
    auto f = Text(1, 6);
    cases.push_back({"frame", f, 101, u""});
    f.moveAllowed = false;
    cases.push_back({"frame that may not move", f, kArrow, u""});
  }
  {
    auto f = Text(1, 4);
    f.objectMarked = true;
    cases.push_back({"marked frame text", f, 101, u""});
    f.objectMarked = false;
    cases.push_back({"frame text", f, kBeam, u""});
    f.frameLink = true;
    f.frameLinkText = u"x.htm";
    cases.push_back({"link of a frame", f, 288, u"x.htm"});
  }
  cases.push_back({"unknown kind", Text(1, 5), kArrow, u""});
  {
    auto f = Text(2, 2);
    cases.push_back({"ruled lines", f, 122, u""});
    f.frameInsertion = true;
    cases.push_back({"ruled lines inserting", f, 123, u""});
  }
  cases.push_back({"point mode", Text(5, 2), 107, u""});
  cases.push_back({"frame edit keeps the cursor", Text(10, 2), 0, u""});
  cases.push_back({"keyboard frames", Text(3, 2), kArrow, u""});
  {
    auto f = Text(13, 2);
    cases.push_back({"rectangle off a handle", f, kArrow, u""});
    f.handle = 64;
    cases.push_back({"rectangle on a handle", f, 103, u""});
  }
  {
    auto f = Text(6, 2);
    cases.push_back({"frame mode over text", f, kBeam, u""});
    f.handle = 2;
    cases.push_back({"frame mode on a handle", f, 106, u""});
    f.caretLocked = true;
    cases.push_back({"frame mode locked", f, 107, u""});
  }
  {
    auto f = Text(6, 4);
    f.frameOperation = true;
    cases.push_back({"frame operation over another frame's text", f, kArrow, u""});
    f.frameSelected = true;
    cases.push_back({"frame operation over its frame", f, 101, u""});
  }
  {
    auto f = Text(6, 8);
    f.frameOperation = true;
    cases.push_back({"frame operation over an unselected object", f, kArrow, u""});
    f.frameOperation = false;
    cases.push_back({"object without an operation", f, 101, u""});
  }
  for (const Case& c : cases) {
    std::u16string tip = u"old";
    EXPECT_EQ(CTileSheet::ChooseCursor(c.facts, tip), c.cursor) << c.what;
    EXPECT_EQ(tip, c.tip) << c.what;
  }
}

}  // namespace
}  // namespace mavo::ovmavo
