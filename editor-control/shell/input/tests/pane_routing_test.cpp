/*
 * Drives a control window with messages and direct calls and checks which pane, tile, library or
 * host hears of them. The fixture lays one pane out with six tiles at known rectangles, so
 * expected area codes and tile coordinates follow by subtraction from control points. Sent
 * messages are done when the call returns; posted ones need Pump() before anything is checked.
 * Tiles log their messages, the edit side its requests and sink_ the host's events, and these logs
 * pile up, so tests clear or drain one before the step they judge. Commands are logged with a
 * probe value taken while the command runs, which catches state that is gone again afterwards.
 */
#include "editor-control/converters/sgml_control.h"
#include "editor-control/converters/sgml_interfaces.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/rendering/control_palette.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/shell/commands/command_table.h"
#include "editor-control/shell/interfaces/control_events.h"
#include "editor-control/shell/interfaces/control_ids.h"
#include "editor-control/shell/panes/vantor_pane.h"
#include "editor-control/shell/core/tests/control_window_fixture.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/shell/objects/vantor_panes.h"
#include "editor-control/views/ime_context.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/ruler_gauge.h"
#include "editor-control/views/resize_bars.h"
#include "editor-control/views/bar_indicator.h"
#include "editor-control/views/tile_bars.h"
#include "editor-control/views/tile_windows.h"
#include "editor-control/views/view_caret.h"
#include "platform/com/class_registry.h"
#include "platform/com/module_loader.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/window/registered_messages.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_clock.h"
#include "platform/window/window_image.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"
#include "tests/modules/sgml_test_library/sgml_test_library.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace mavo::ovmavo {
namespace {

using namespace platform;
using automation::MacroArray;
using automation::MacroValue;

// The control in a frame at the screen's origin (so control client points
// are screen points), its one pane laid out with tiles:
//   corner 418 (0,0)-(20,20), horizontal ruler 400 (20,0)-(380,20),
//   vertical ruler 402 (0,20)-(20,280), page-image sheet 404 (20,20)-(380,280),
//   side bar 403 (380,0)-(400,280), bottom bar 401 (0,280)-(380,300).
class PaneRoutingTest : public ControlWindowTest {
 protected:
  void SetUp() override {
    OpenControl(WS_VISIBLE);
    // A fatal assertion inside OpenControl returns from that function only, so SetUp has to stop
    // by itself before it touches a control that may not be there.
    if (HasFatalFailure()) return;
    // Button() creates windows of this class by name, so the class must be registered before the
    // first test body runs.
    RegisterWindowClass("Button", &DefWindowProc);
    pane_ = Tiles().ActivePane()->Window();
    // The tiles of this fixture replace those the pane made for its settings.
    Tiles().ActivePane()->DestroyTiles();
    corner_ = CreateTileWindow(pane_, kTileRulerCorner, {0, 0, 20, 20});
    // The cast yields null if the kind number made a tile of another class; the assertion below
    // then stops the test before the pointer is used.
    ruler_ = dynamic_cast<CVantRulerGauge*>(CreateTileWindow(pane_, kTileHorizontalRuler, {20, 0, 380, 20}));
    vruler_ = dynamic_cast<CVantRulerGauge*>(CreateTileWindow(pane_, kTileVerticalRuler, {0, 20, 20, 280}));
    sheet_ = dynamic_cast<CTileSheet*>(CreateTileWindow(pane_, kTileImageSheet, {20, 20, 380, 280}));
    side_ = CreateTileWindow(pane_, kTileSideBar, {380, 0, 400, 280});
    bottom_ = dynamic_cast<CTileBottomRuler*>(CreateTileWindow(pane_, kTileBottomBar, {0, 280, 380, 300}));
    ASSERT_TRUE(corner_ && ruler_ && vruler_ && sheet_ && side_ && bottom_);
    FocusControl();
    // Drops notes taken during setup, because tests compare this vector as a whole.
    seenAtCommand_.clear();
  }
  // Each command also notes what probe_ sees then (the pane count unless set).
  void OnCommand(std::uint16_t id) override {
    // Both vectors grow by one entry per command, so index n in seenAtCommand_ belongs to index n
    // in commands_.
    commands_.push_back(id);
    seenAtCommand_.push_back(probe_ ? probe_() : Tiles().PaneCount());
  }
  CTileManager& Tiles() { return *control_->GetTileManager(); }
  CEditPublic& Edit() { return *control_->GetEditPublic(); }
  // Returns the edit requests logged so far and empties the log; the copy has to be taken before
  // the clear. Tests also call it just to drain the log, so that a later check sees new requests
  // only.
  std::vector<std::string> EditRequests() {
    auto r = Edit().Requests().Requests();
    Edit().Requests().ClearRequests();
    return r;
  }
  // The rectangle is in the parent's client coordinates, as the window is created with WS_CHILD.
  HWND Button(HWND parent, std::int32_t id, WindowRect rect) {
    CreateWindowParams p;
    p.className = "Button";
    p.style = WS_CHILD | WS_VISIBLE;
    p.parent = parent;
    p.id = id;
    p.rect = rect;
    return CreateWindow(p);
  }
  // The last WM_MOUSEMOVE a tile was sent, as {keys, x, y}; empty for none.
  static std::vector<std::int32_t> LastMouseMove(const CTilePane& tile) {
    // Walks from the newest message backwards, so the first match is the latest move whatever
    // other messages came after it.
    for (auto it = tile.Messages().rbegin(); it != tile.Messages().rend(); ++it) {
      if (it->message == WM_MOUSEMOVE) {
        // These macros sign-extend each 16-bit half, so a point left of or above the tile would
        // come out negative rather than as a large number.
        return {static_cast<std::int32_t>(it->wParam), GET_X_LPARAM(it->lParam), GET_Y_LPARAM(it->lParam)};
      }
    }
    return {};
  }

  HWND pane_;
  CTilePane* corner_ = nullptr;
  CVantRulerGauge* ruler_ = nullptr;
  CVantRulerGauge* vruler_ = nullptr;
  CTileSheet* sheet_ = nullptr;
  CTilePane* side_ = nullptr;
  CTileBottomRuler* bottom_ = nullptr;
  std::vector<int> seenAtCommand_;
  // Evaluated inside OnCommand, that is, while the control is still in the middle of its work. Set
  // it before sending the message whose commands are of interest.
  std::function<int()> probe_;
};

// Builds the message without queueing it, for handing straight to PreTranslateMessage. Window,
// message and key are the only fields given a value here.
MSG KeyDownFor(HWND window) {
  MSG m;
  m.hwnd = window;
  m.message = WM_KEYDOWN;
  m.wParam = VK_A;
  return m;
}

// ---- Area codes and the help hit-test ------------------------------------------

TEST_F(PaneRoutingTest, AreaCodesFollowTheTileUnderThePoint) {
  Button(ruler_->Window(), kTileFirstButton, {0, 0, 20, 20});         // control (20,0)-(40,20)
  sheet_->AddObject({200, 100, 250, 150});                            // control (220,120)-(270,170)
  // Status items from the bar's item start (x 31 with both menu buttons): 20 and 25, then 26.
  CTileChild* pane = Tiles().ActivePane();
  // Indicators already present would stand before the new ones; emptying the list first makes the
  // points at x 40, 60 and 80 meet items 20, 25 and 26.
  pane->ClearIndicators();
  for (std::int32_t id : {20, 25, 26}) pane->AppendIndicator(std::make_unique<CBarIndicator>(id, 20, 1));
  struct Case {
    WindowPoint point;
    std::int32_t area;
    const char* what;
  } cases[] = {
      {{5, 5}, 22, "corner"},
      {{25, 5}, 23, "horizontal ruler button"},
      {{200, 5}, 11, "horizontal ruler"},
      {{5, 100}, 12, "vertical ruler on the page image"},
      {{100, 100}, 1, "sheet"},
      {{230, 130}, 2, "object on the sheet"},
      {{40, 290}, 31, "bottom bar item 20"},
      {{60, 290}, 31, "item 25, joined with 20"},
      {{80, 290}, 32, "bottom bar item 26"},
      {{5, 290}, 24, "first menu button"},
      {{20, 290}, 25, "second menu button"},
      {{200, 290}, 14, "bottom bar's scroll bar"},
      {{390, 10}, 14, "side bar's scroll bar"},
      {{390, 100}, 14, "side bar's scroll bar lower down"},
      {{390, 290}, 0, "pane without a tile"},
      {{500, 100}, 0, "outside the control"},
  };
  // Child windows and objects win over the tile they lie on: (25,5) is (5,5) in the ruler, inside
  // its button, hence 23 and not 11; (230,130) is (210,110) on the sheet, inside the object, hence
  // 2 and not 1. The point (390,290) lies right of the bottom bar, which ends at x 380, and below
  // the side bar, which ends at y 280, so it meets the bare pane and gives 0.
  for (const Case& c : cases) EXPECT_EQ(control_->HitTestArea(c.point), c.area) << c.what;

  // Fixed codes by kind; a resize bar on top of the pane answers 52.
  struct Fixed {
    std::int32_t kind;
    std::int32_t area;
  } fixed[] = {{405, 1}, {411, 1}, {416, 1}, {417, 1}, {412, 51}, {421, 15}, {422, 16}, {419, 0}, {423, 0}};
  for (const Fixed& f : fixed) {
    // The small tile lies over the sheet, and the topmost tile alone decides: kinds 419 and 423
    // answer 0 although the sheet beneath would give 1. Destroying it at the end of each round
    // keeps the next kind from being covered.
    CTilePane* tile = CreateTileWindow(pane_, f.kind, {150, 150, 160, 160});
    EXPECT_EQ(control_->HitTestArea({155, 155}), f.area) << f.kind;
    DestroyWindow(tile->Window());
  }
  // The bar covers y 140 to 146 over the full width, so (100,143) would be plain sheet, code 1, if
  // the bar were not asked first.
  ASSERT_TRUE(Tiles().CreateResizeBar({0, 140, 400, 146}, 0));
  EXPECT_EQ(control_->HitTestArea({100, 143}), 52);
}

// The HelpContextID table is keyed by the area code written as a string. The hit test turns the
// point into an area and looks that up: (100,100) is the sheet, area 1, key "1", context 501;
// (5,5) is the corner, area 22, context 522. An area without an entry gives 0.
TEST_F(PaneRoutingTest, HelpHitTestAnswersTheContextOfTheArea) {
  MacroValue table;
  table.MakeArray();
  for (auto [key, context] : {std::pair{u"1", 501}, {u"22", 522}, {u"2", 502}}) {
    MacroValue v;
    v.SetLong(context);
    MacroArray::SetByKey(table, key, v);
  }
  ASSERT_EQ(MacroPutProperty(*control_->GetDispatch(), u"HelpContextID", table), S_OK);
  EXPECT_EQ(SendMessage(hwnd_, WM_HELPHITTEST, 0, MAKELPARAM(100, 100)), 501);
  EXPECT_EQ(SendMessage(hwnd_, WM_HELPHITTEST, 0, MAKELPARAM(5, 5)), 522);
  EXPECT_EQ(SendMessage(hwnd_, WM_HELPHITTEST, 0, MAKELPARAM(200, 5)), 0);  // 11 is not in the table
}

// ---- The panes collection ---------------------------------------------------------

TEST_F(PaneRoutingTest, PaneWindowsJoinAndLeaveThePanesCollection) {
  CVantorPanes& panes = *PanesOf(*control_);
  // Takes the number out of a pane name by skipping its first four characters. Copying the
  // remaining wide characters into a narrow string works because they are digits; stoi throws if
  // no digit follows.
  auto number = [](const CVantorPane* p) { return std::stoi(std::string(p->Name().begin() + 4, p->Name().end())); };
  ASSERT_EQ(panes.EntryCount(), 1u);
  // Later numbers are compared relative to this one, so the test does not depend on where the
  // count starts.
  const int first = number(panes.EntryAt(0));
  // Tiles inside a pane are no panes.
  CreateTileWindow(pane_, 405, {0, 0, 10, 10});
  EXPECT_EQ(panes.EntryCount(), 1u);

  // A pane window made by hand is known by its class alone.
  CreateWindowParams p;
  p.className = kTileChildClassName;
  p.style = WS_CHILD | WS_VISIBLE;
  p.parent = Tiles().Window();
  p.rect = {0, 0, 50, 50};
  const HWND extra = CreateWindow(p);
  ASSERT_EQ(panes.EntryCount(), 2u);
  EXPECT_EQ(panes.PaneOfWindow(extra), panes.EntryAt(1));
  EXPECT_EQ(number(panes.EntryAt(1)), first + 1);
  // Flags 17 and 18 are opposites here: 17 is set while there are two panes, 18 while there is
  // one. They must follow the collection in both directions, so they are checked again after the
  // destroy.
  EXPECT_EQ(control_->IsStatusFlagSet(17), 1);
  EXPECT_EQ(control_->IsStatusFlagSet(18), 0);

  DestroyWindow(extra);
  EXPECT_EQ(panes.EntryCount(), 1u);
  EXPECT_EQ(control_->IsStatusFlagSet(17), 0);
  EXPECT_EQ(control_->IsStatusFlagSet(18), 1);
  // The count goes on past panes that are gone.
  Tiles().SetPaneCountForTests(2);
  ASSERT_EQ(panes.EntryCount(), 2u);
  // Numbers are not reused. If the first pane is 1, the hand-made one took 2, and this one gets 3
  // although only two panes exist.
  EXPECT_EQ(number(panes.EntryAt(1)), first + 2);
  EXPECT_EQ(panes.PaneOfWindow(Tiles().PaneAt(1)->Window()), panes.EntryAt(1));

  // Destroying the control window takes every pane out.
  DestroyWindow(hwnd_);
  // The collection is read after the window is gone, so it has to outlive the window and hold no
  // entry for a destroyed pane.
  EXPECT_EQ(panes.EntryCount(), 0u);
}

// Pane window and collection entry stand or fall together: when the collection refuses a pane, its
// window must not stay behind, or the tile manager would count a pane that PaneOfWindow cannot
// find.
TEST_F(PaneRoutingTest, APaneThePanesCollectionCannotTakeIsNotMade) {
  CVantorPanes& panes = *PanesOf(*control_);
  ASSERT_EQ(panes.EntryCount(), 1u);
  ASSERT_EQ(Tiles().PaneCount(), 1);
  // The failure is used up by a single add, which is why the second SetPaneCountForTests below
  // succeeds without any reset.
  CVantorPanes::FailNextAddForTests();
  Tiles().SetPaneCountForTests(2);
  EXPECT_EQ(Tiles().PaneCount(), 1) << "the refused pane's window went again";
  EXPECT_EQ(panes.EntryCount(), 1u);
  EXPECT_EQ(control_->IsStatusFlagSet(17), 0) << "still one pane";
  for (int i = 0; i < Tiles().PaneCount(); ++i) {
    EXPECT_NE(panes.PaneOfWindow(Tiles().PaneAt(static_cast<std::size_t>(i))->Window()), nullptr);
  }
  // The next one is made and known.
  Tiles().SetPaneCountForTests(2);
  EXPECT_EQ(Tiles().PaneCount(), 2);
  EXPECT_EQ(panes.EntryCount(), 2u);
}

// ---- Mouse moves, drag feedback and keys ----------------------------------------------

TEST_F(PaneRoutingTest, MouseMoveGoesToTheTileUnderTheCursorWithShiftAndCtrl) {
  struct Case {
    WindowPoint cursor;
    bool shift, ctrl;
    CTilePane* tile;
    // Cursor position minus the tile's origin: (100,50) less the sheet's (20,20) is (80,30), and
    // (30,10) less the ruler's (20,0) is (10,10).
    std::vector<std::int32_t> move;  // keys, x, y in the tile
  } cases[] = {
      {{100, 50}, false, false, sheet_, {0, 80, 30}},
      {{100, 50}, true, false, sheet_, {MK_SHIFT, 80, 30}},
      {{100, 50}, false, true, sheet_, {MK_CONTROL, 80, 30}},
      {{30, 10}, true, true, ruler_, {MK_SHIFT | MK_CONTROL, 10, 10}},
  };
  for (const Case& c : cases) {
    // Both keys are set in each round, pressed or not, so no state is left over from the row
    // before.
    SetKeyStateForTests(VK_SHIFT, c.shift);
    SetKeyStateForTests(VK_CONTROL, c.ctrl);
    // Without this a round that sent nothing could pass on the move logged by an earlier round.
    c.tile->ClearMessages();
    SetCursorPos(c.cursor);
    // Takes no arguments: position and modifier keys come from the cursor and key state set just
    // before.
    control_->RouteMouseMove();
    EXPECT_EQ(LastMouseMove(*c.tile), c.move);
  }
  // Nothing under the cursor inside a pane: nobody is sent anything.
  sheet_->ClearMessages();
  // First a spot inside the pane that no tile covers, then one outside the 400 by 300 control.
  SetCursorPos({390, 290});
  control_->RouteMouseMove();
  SetCursorPos({600, 400});
  control_->RouteMouseMove();
  EXPECT_TRUE(LastMouseMove(*sheet_).empty());
}

TEST_F(PaneRoutingTest, ShiftAndCtrlUpdateTheDragFeedbackAndArrowsTellTheSheet) {
  SetCursorPos({100, 50});
  EditRequests();
  // The key state must change before the message goes out, because the resent move carries the
  // state and not the key of the message. On release the state is already up, so the move carries
  // 0.
  SetKeyStateForTests(VK_SHIFT, true);
  SendMessage(hwnd_, WM_KEYDOWN, VK_SHIFT, 1);
  EXPECT_EQ(LastMouseMove(*sheet_), (std::vector<std::int32_t>{MK_SHIFT, 80, 30}));
  SetKeyStateForTests(VK_SHIFT, false);
  SendMessage(hwnd_, WM_KEYUP, VK_SHIFT, 0);
  EXPECT_EQ(LastMouseMove(*sheet_), (std::vector<std::int32_t>{0, 80, 30}));
  // Other keys leave the feedback alone.
  SendMessage(hwnd_, WM_KEYDOWN, VK_A, 1);

  // In edit mode 10 Shift also goes to the frame editor.
  EXPECT_EQ(control_->SetEditMode(10), 1);
  EditRequests();
  SendMessage(hwnd_, WM_KEYDOWN, VK_SHIFT, 1);
  EXPECT_TRUE(EditRequests().empty()) << "no drawing control edits figures: the key goes nowhere else";

  for (std::uint16_t key : {VK_LEFT, VK_A, VK_DOWN}) SendMessage(hwnd_, WM_KEYUP, key, 0);
  // Three keys were let go but VK_A is missing: the sheet hears of arrow keys only, in the order
  // of their release.
  EXPECT_EQ(sheet_->ArrowKeysUp(), (std::vector<std::uint16_t>{VK_LEFT, VK_DOWN}));
}

TEST_F(PaneRoutingTest, CancelModeEndsEveryDragOfTheActivePane) {
  // Sets up a drag on the edit side, so that one WM_CANCELMODE has two things to end: this flag
  // and the sheet's own drag.
  Edit().SetFrameDragFlagForTests(true);
  EditRequests();
  PostMessage(hwnd_, WM_CANCELMODE, 0, 0);
  Pump();
  EXPECT_FALSE(Edit().FrameDragFlag());
  EXPECT_EQ(sheet_->DragCancels(), 1);
}

// ---- Right button -----------------------------------------------------------------------

TEST_F(PaneRoutingTest, RightButtonUpEndsTheFramesRightDragWhereverItIsLetGo) {
  sheet_->SetPages({{0, 0, 150, 240}, {170, 0, 320, 240}});
  // In sheet coordinates, 20 less each way, the first three are (40,30) on the first page,
  // (180,100) on the second, and (160,30) in the gap between x 150 and 170.
  const WindowPoint points[] = {{60, 50}, {200, 120}, {180, 50}, {200, 5}};  // pages, between them, the ruler
  for (const WindowPoint& p : points) {
    // Set anew for each point, since the release before it left the mode at 0.
    Edit().SetFrameControllerMode(4);
    PostMessage(hwnd_, WM_RBUTTONUP, 0, PointToLParam(p));
    Pump();
    EXPECT_EQ(Edit().FrameControllerMode(), 0) << p.x;
  }
}

TEST_F(PaneRoutingTest, RightButtonDownSelectsThenAsksForTheShortcutMenu) {
  auto* im = control_->GetImeContext();
  Edit().SetShortcutMenuKindForTests(3);
  EditRequests();
  PostMessage(hwnd_, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(60, 50));
  Pump();
  EXPECT_EQ(im->RightButtons(), 1);
  // The press first puts the caret on the empty text (the host hears of the
  // style there), then asks for the menu.
  ASSERT_FALSE(sink_.events.empty());
  // The press may raise other events too, so the menu request is counted by its id: exactly one,
  // and the check after this wants it last.
  EXPECT_EQ(std::count_if(sink_.events.begin(), sink_.events.end(),
                          [](const auto& e) { return e.dispid == kEventShortcutMenuRequired; }),
            1);
  EXPECT_EQ(sink_.events.back().dispid, kEventShortcutMenuRequired);
  // Menu kind 3 as set above, then the point in control coordinates: 60 and 50 as posted, not the
  // sheet's 40 and 30.
  EXPECT_EQ(sink_.events.back().args, (std::vector<std::string>{"i4:3", "i4:60", "i4:50"}));

}

TEST_F(PaneRoutingTest, RightDoubleClickActivatesThePaneUnlessItHoldsTheCaret) {
  // Two panes side by side, each with its sheet; the caret in the first.
  Tiles().SetPaneCountForTests(2);
  CTileChild* left = Tiles().PaneAt(0);
  CTileChild* right = Tiles().PaneAt(1);
  MoveWindow(left->Window(), 0, 0, 200, 300);
  MoveWindow(right->Window(), 200, 0, 200, 300);
  // Starts at y 20 in the right pane, which leaves a strip above it without a sheet. Control point
  // (250,100) is (50,100) in that pane and hits the sheet; (250,5) is (50,5) and falls in the
  // strip.
  auto* rightSheet = dynamic_cast<CTileSheet*>(CreateTileWindow(right->Window(), kTileImageSheet, {0, 20, 200, 280}));
  ASSERT_TRUE(rightSheet);
  control_->GetViewCaret()->AttachTo(CTileChild::FromWindow(pane_));
  Tiles().ActivatePane(left);

  EditRequests();
  PostMessage(hwnd_, WM_RBUTTONDBLCLK, MK_SHIFT, MAKELPARAM(250, 100));
  Pump();
  EXPECT_EQ(Tiles().ActivePane(), right);

  // The pane that holds the caret is not activated again. Its new size laid
  // its tiles out afresh: the sheet now starts at (21, 21).
  PostMessage(hwnd_, WM_RBUTTONDBLCLK, 0, MAKELPARAM(60, 100));
  Pump();
  EXPECT_EQ(Tiles().ActivePane(), right);
  // Off every sheet: only the frame controller's mode ends.
  Edit().SetFrameControllerMode(4);
  PostMessage(hwnd_, WM_RBUTTONDBLCLK, 0, MAKELPARAM(250, 5));
  Pump();
  EXPECT_EQ(Edit().FrameControllerMode(), 0);
  // Covers all three double clicks, as the log was last drained before the first of them.
  EXPECT_TRUE(EditRequests().empty());
}

// ---- Focus, composition undo -----------------------------------------------------------

TEST_F(PaneRoutingTest, FocusBringsTheSheetsBackToTheTopAndShowsTheCaretInItsPane) {
  // A tile made later lies over part of the sheet.
  CTilePane* over = CreateTileWindow(pane_, 407, {100, 100, 200, 200});
  // Makes sure the sheet really is covered at the start; otherwise the check after the focus
  // returns would prove nothing.
  ASSERT_EQ(ChildWindowFromPoint(pane_, {150, 150}), over->Window());
  sheet_->ClearMessages();
  SetFocus(frame_);
  EXPECT_EQ(sheet_->FocusLosses(), 1);
  SetFocus(hwnd_);
  EXPECT_EQ(ChildWindowFromPoint(pane_, {150, 150}), sheet_->Window());
  WindowRect r;
  GetWindowRect(sheet_->Window(), r);
  // Only the stacking order may change; position and size stay as SetUp gave them.
  EXPECT_EQ(r, (WindowRect{20, 20, 380, 280}));
  bool changing = false;
  // The sheet must also be told of the restacking through WM_WINDOWPOSCHANGING. Its log was
  // cleared before the focus moved, so a message from its creation cannot count.
  for (const auto& m : sheet_->Messages()) changing = changing || m.message == WM_WINDOWPOSCHANGING;
  EXPECT_TRUE(changing);
  EXPECT_FALSE(control_->GetViewCaret()->IsShown());  // no sheet holds it

  control_->GetViewCaret()->AttachTo(CTileChild::FromWindow(pane_));
  ASSERT_EQ(control_->GetViewCaret()->CreateCaretOfKind(CViewCaret::kVerticalBar, 0, 370), 1);
  // The caret is shown when focus arrives, so focus has to leave the control and come back after
  // the caret was attached and created.
  SetFocus(frame_);
  SetFocus(hwnd_);
  EXPECT_TRUE(control_->GetViewCaret()->IsShown());
}

TEST_F(PaneRoutingTest, CompositionUndoIsBracketedOnTheActiveSheet) {
  // Registering the same string again gives the same message number, which is how the test reaches
  // the number the control listens to.
  const std::uint32_t message = RegisterWindowMessage(kUndoResultStringName);
  probe_ = [this] { return sheet_->OpenCompositionUndos(); };
  EXPECT_EQ(SendMessage(hwnd_, message, 2, 0), 1);
  // A count of 2 in wParam led to two commands, and both ran while one undo bracket was open on
  // the sheet. The bracket is visible only through probe_, since it is closed again once the
  // message returns.
  EXPECT_EQ(seenAtCommand_, (std::vector<int>{1, 1}));
  EXPECT_EQ(sheet_->OpenCompositionUndos(), 0);
}

// ---- Size, paint, palette ------------------------------------------------------------------

TEST_F(PaneRoutingTest, TheTilesNeverGetLessThanTheMinimumArea) {
  struct Case {
    std::int32_t width, height;
    WindowRect tiles;  // in the control's client coordinates
  } cases[] = {
      {400, 300, {0, 0, 400, 300}},
      {240, 140, {0, 0, 240, 140}},
      {200, 300, {-40, 0, 200, 300}},
      {400, 100, {0, -40, 400, 100}},
      {10, 20, {-230, -120, 10, 20}},
  };
  for (const Case& c : cases) {
    MoveWindow(hwnd_, 0, 0, c.width, c.height);
    WindowRect r;
    GetWindowRect(Tiles().Window(), r);  // the control sits at the screen's origin
    EXPECT_EQ(r, c.tiles) << c.width << "x" << c.height;
  }
}

TEST_F(PaneRoutingTest, PaintingErasesWithTheWindowColourOnlyWhenAsked) {
  WindowRect client;
  GetClientRect(hwnd_, client);
  // A marker colour unlike the background: it survives a repaint without erasing and is gone after
  // one with erasing.
  FillWindowRect(hwnd_, client, 0x123456);
  InvalidateRect(hwnd_, nullptr, false);
  UpdateWindow(hwnd_);
  COLORREF pixel = 0;
  ASSERT_TRUE(GetWindowPixel(hwnd_, {10, 10}, pixel));
  EXPECT_EQ(pixel, 0x123456u);
  WindowRect update;
  // Painting must validate the window even when it draws nothing, or WM_PAINT would keep coming.
  EXPECT_FALSE(GetUpdateRect(hwnd_, update));

  InvalidateRect(hwnd_, nullptr, true);
  UpdateWindow(hwnd_);
  // The first and last pixel of the 400 by 300 client area, to show that the erase covers it from
  // corner to corner.
  for (WindowPoint p : {WindowPoint{0, 0}, WindowPoint{399, 299}}) {
    ASSERT_TRUE(GetWindowPixel(hwnd_, p, pixel));
    EXPECT_EQ(pixel, 0xFFFFFFu);
  }
  EXPECT_FALSE(GetUpdateRect(hwnd_, update));
}

TEST_F(PaneRoutingTest, RefreshingTheBottomBarsPaintsThemAtOnce) {
  // Works off paints still pending from setup, so that a WM_PAINT logged after the clear comes
  // from the refresh.
  Pump();
  bottom_->ClearMessages();
  ruler_->ClearMessages();
  Tiles().RefreshBottomBars();
  const auto painted = [](const CTilePane& tile) {
    const auto& m = tile.Messages();
    return std::any_of(m.begin(), m.end(), [](const CTilePane::Message& x) { return x.message == WM_PAINT; });
  };
  EXPECT_TRUE(painted(*bottom_)) << "painted within the call, not left to the queue";
  WindowRect update;
  EXPECT_FALSE(GetUpdateRect(bottom_->Window(), update));
  EXPECT_FALSE(painted(*ruler_)) << "only the bottom bars";
}

TEST_F(PaneRoutingTest, ThePaletteIsMadeOnceAndRealisedOnEveryQuery) {
  SendMessage(hwnd_, WM_QUERYNEWPALETTE, 0, 0);
  CControlPalette* palette = control_->GetPalette();
  SendMessage(hwnd_, WM_QUERYNEWPALETTE, 0, 0);
  EXPECT_EQ(control_->GetPalette(), palette);
  // One realisation for each of the two queries; WM_PALETTECHANGED afterwards adds none.
  EXPECT_EQ(palette->Realizations(), 2);
  SendMessage(hwnd_, WM_PALETTECHANGED, 0, 0);
  EXPECT_EQ(palette->Realizations(), 2);
}

// ---- The UI lock --------------------------------------------------------------------------

TEST_F(PaneRoutingTest, MovingTheWindowPostsAndDestroyingItSendsTheLocksEnd) {
  MoveWindow(hwnd_, 0, 0, 380, 300);
  Pump();
  EXPECT_TRUE(commands_.empty());  // no lock, no command

  // Starting a split is what takes the UI lock; the same move without it, just above, gave no
  // command.
  ASSERT_TRUE(PanesOf(*control_)->StartSplit(1, HWND()));
  ASSERT_TRUE(control_->HasUiLock());
  // Goes from 380 back to 400 wide, so the window's size really changes again.
  MoveWindow(hwnd_, 0, 0, 400, 300);
  EXPECT_TRUE(commands_.empty());  // posted, not sent
  Pump();
  EXPECT_EQ(commands_, (std::vector<std::uint16_t>{33040}));
  EXPECT_FALSE(control_->HasUiLock());  // the command ended the split

  ASSERT_TRUE(PanesOf(*control_)->StartSplit(1, HWND()));
  commands_.clear();
  seenAtCommand_.clear();
  DestroyWindow(hwnd_);
  // There is no Pump() before this check: the command has to be sent, as a posted one could no
  // longer reach a destroyed window.
  EXPECT_EQ(commands_, (std::vector<std::uint16_t>{33040}));
  // The default probe counts panes, so the 1 shows that the pane still existed while the command
  // ran, though none is left after the destroy.
  EXPECT_EQ(seenAtCommand_, (std::vector<int>{1}));  // before the panes go
  EXPECT_EQ(Tiles().PaneCount(), 0);
}

// ---- Ambient properties and the SGML library -----------------------------------------------

TEST_F(PaneRoutingTest, ADeadContainerInterfaceEndsTheFramesMode7) {
  // Both conditions are needed: the interface marked dead and a change of -710. With either one
  // missing, mode 7 stays.
  struct Case {
    bool dead;
    std::int32_t dispid;
    bool ends;
  } cases[] = {{true, -710, true}, {false, -710, false}, {true, -709, false}};
  for (const Case& c : cases) {
    control_->SetUserInterfaceDead(c.dead);
    Edit().SetFrameControllerMode(7);
    EditRequests();
    control_->OnAmbientPropertyChange(c.dispid);
    EXPECT_EQ(Edit().FrameControllerMode(), c.ends ? 0 : 7);
  }
}

TEST_F(PaneRoutingTest, MessagesOfOtherWindowsGoToTheSgmlLibrary) {
  TempSettingsHome home;
  const MSG key = KeyDownFor(frame_);
  EXPECT_FALSE(control_->PreTranslateMessage(key));  // no library attached
  // The library must be registered before the SGML property is read, because Library() is used
  // right after that read.
  ASSERT_EQ(tests::sgmltest::RegisterUnder(kSGMLLibraryProgId), S_OK);
  MacroValue sgml;
  ASSERT_EQ(MacroGetProperty(*control_->GetDocument()->GetDispatch(), u"SGML", sgml), S_OK);
  ASSERT_EQ(sgml.Type(), kMacroObject);
  tests::sgmltest::ISGMLLibraryProbe* library = nullptr;
  // QueryInterface hands out a reference of its own, given back by the Release() at the end of the
  // test.
  ASSERT_EQ(control_->GetSGMLControl()->Library()->QueryInterface(tests::sgmltest::ISGMLLibraryProbe::kIid,
                                                                  reinterpret_cast<void**>(&library)),
            S_OK);
  EXPECT_FALSE(control_->PreTranslateMessage(key));
  library->SetConsumesMessages(true);
  EXPECT_TRUE(control_->PreTranslateMessage(key));
  DocumentOf(*control_)->SetTranslateKeyEvent(false);
  EXPECT_FALSE(control_->PreTranslateMessage(key));
  // The control's own windows are never offered.
  DocumentOf(*control_)->SetTranslateKeyEvent(true);
  // what the library answers is its own; the check is what it was offered
  static_cast<void>(control_->PreTranslateMessage(KeyDownFor(sheet_->Window())));
  // Offered twice out of five calls: once while it declined and once while it consumed. The other
  // three were the call before it was attached, the one with key translation off, and the one for
  // the sheet's window.
  ASSERT_EQ(library->OfferedCount(), 2);
  EXPECT_EQ(library->Offered(0), WM_KEYDOWN);
  EXPECT_EQ(library->Offered(1), WM_KEYDOWN);
  library->Release();
}

// The container's display notifications: 11 and 13 redisplay the active pane
// and its first three tiles, 14 every pane with all its tiles, others nothing.
TEST_F(PaneRoutingTest, NotificationCodesRefreshTheRightWindows) {
  IOVMavoNotify* notify = nullptr;
  ASSERT_EQ(control_->QueryInterface(IOVMavoNotify::kIid, reinterpret_cast<void**>(&notify)), S_OK);
  const std::vector<HWND> tiles = {corner_->Window(), ruler_->Window(), vruler_->Window(), sheet_->Window(), side_->Window(),
                                   bottom_->Window()};
  // Empties the update regions of the pane and its six tiles, so that whatever is invalid after
  // Notify was made so by that code.
  auto validateAll = [&] {
    ValidateRect(pane_, nullptr);
    for (HWND t : tiles) ValidateRect(t, nullptr);
  };
  auto invalidTiles = [&] {
    int n = 0;
    WindowRect r;
    // GetUpdateRect answers true while a window still has something to paint. Nothing is pumped
    // between the notification and this count, so the regions are still there to be seen.
    for (HWND t : tiles) n += GetUpdateRect(t, r) ? 1 : 0;
    return n;
  };
  WindowRect r;
  struct Case {
    std::int32_t code;
    bool paneInvalid;
    int tilesInvalid;
  };
  for (const Case& c : {Case{11, true, 3}, Case{13, true, 3}, Case{14, true, 6}, Case{12, false, 0},
                        Case{0, false, 0}, Case{-1, false, 0}}) {
    SCOPED_TRACE(c.code);
    validateAll();
    // Codes that refresh nothing still answer S_OK, so the result does not tell a caller whether a
    // code was known.
    EXPECT_EQ(notify->Notify(c.code), S_OK);
    EXPECT_EQ(GetUpdateRect(pane_, r), c.paneInvalid);
    EXPECT_EQ(invalidTiles(), c.tilesInvalid);
  }
  EXPECT_EQ(notify->NotifyReserved1(), E_NOTIMPL);
  EXPECT_EQ(notify->NotifyReserved2(), E_NOTIMPL);
  notify->Release();
}

// DisapproveEditing disables the panes and their editing sheets, nothing
// else, and gives them back; the state bit follows.
TEST_F(PaneRoutingTest, DisapproveEditingDisablesPanesAndSheets) {
  IUvraObject& doc = *control_->GetDocument()->GetDispatch();
  auto put = [&](bool on) {
    MacroValue v;
    v.SetShort(on ? 1 : 0);
    return MacroPutProperty(doc, u"DisapproveEditing", v);
  };
  auto get = [&] {
    MacroValue r;
    // An EXPECT, because ASSERT macros return without a value and do not compile in a lambda that
    // returns one.
    EXPECT_EQ(MacroGetProperty(doc, u"DisapproveEditing", r), S_OK);
    return r.ToBool();
  };
  ASSERT_EQ(put(true), S_OK);
  EXPECT_TRUE(get());
  EXPECT_FALSE(IsWindowEnabled(pane_));
  EXPECT_FALSE(IsWindowEnabled(sheet_->Window()));
  // A window's enabled state is its own: the ruler reads as enabled although the pane that holds
  // it is disabled.
  EXPECT_TRUE(IsWindowEnabled(ruler_->Window()));
  EXPECT_TRUE(IsWindowEnabled(bottom_->Window()));
  EXPECT_TRUE(IsWindowEnabled(hwnd_));
  ASSERT_EQ(put(false), S_OK);
  EXPECT_FALSE(get());
  EXPECT_TRUE(IsWindowEnabled(pane_));
  EXPECT_TRUE(IsWindowEnabled(sheet_->Window()));
}

}  // namespace
}  // namespace mavo::ovmavo
