/*
 * Drives CImeContext through the platform layer's test hooks and checks what reaches the control,
 * the sheet and the host. Text goes in through ImeCompose and ImeCommit or as window messages; the
 * outcome is read back from the composition view, the caret, the context's state, the call log and
 * the host's counters. Fixture tests that need a sheet begin with MakePaneWithCaret, which also
 * attaches the context; the others call Attach themselves. The row geometry is also tested without
 * the fixture, on a small local sheet that has no window.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor-control/rendering/composition_view.h"
#include "editor-control/views/ime_context.h"
#include "editor-control/views/tests/fake_paper_layout.h"
#include "editor-control/views/tests/ime_test_host.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/vant_sheet.h"
#include "editor-control/views/vant_view_packet.h"
#include "editor-control/views/view_caret.h"
#include "editor-control/views/view_settings.h"
#include "platform/ime/ime_composition_window.h"
#include "platform/ime/ime_library.h"
#include "platform/window/tests/test_frame.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_metrics.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

using platform::HIMC;
using platform::ImeCall;
using platform::LPARAM;
using platform::WindowPoint;
using platform::WindowRect;
namespace ordinal = platform::ime_ordinal;

class ImeContextTest : public ::testing::Test {
 protected:
  // The window system, the metrics and the input method keep their state outside the fixture, so
  // they are reset first; a reset after CreateTestFrame would take the new windows with it. The
  // host and the context refer to each other: the context is built on the host, then the host gets
  // a raw pointer back.
  void SetUp() override {
    platform::ResetWindowSystemForTests();
    platform::ResetMetricsForTests();
    platform::ImeResetForTests();
    frame_ = platform::CreateTestFrame({0, 0, 1000, 800});
    testing::CreateImeTestWindow(host_, frame_);
    ime_ = std::make_unique<CImeContext>(host_);
    host_.context = ime_.get();
  }
  // The host's raw caret pointer is cleared before the caret goes. The pane was given a raw
  // pointer to layout_, which is not reset here and so outlives the pane. The windows are reset
  // last, once no object of the fixture that uses them is left.
  void TearDown() override {
    host_.caret = nullptr;
    ime_.reset();
    caret_.reset();
    pane_.reset();
    platform::ResetWindowSystemForTests();
    platform::ImeResetForTests();
  }
  // The handle is released at once because the tests just compare it; 0 means that the window has
  // no context.
  HIMC WindowContext() {
    const HIMC c = platform::ImeGetContext(host_.window);
    platform::ImeReleaseContext(host_.window, c);
    return c;
  }
  // Copies the matching calls in log order, so the result stays valid after ImeClearCallLog.
  // Without a clear, the log also holds the calls made while the fixture and the pane were set up.
  std::vector<ImeCall> CallsOf(int ord) const {
    std::vector<ImeCall> out;
    for (const ImeCall& call : platform::ImeCallLog()) {
      if (call.ordinal == ord) out.push_back(call);
    }
    return out;
  }
  // A page-image pane with the caret on its first paper, the context attached.
  void MakePaneWithCaret() {
    // The layout is a member because the packet takes a plain pointer to it, and it has to live as
    // long as the pane. A failed ASSERT in here leaves just this helper and the calling test runs
    // on, so the first failure reported is the one to look at.
    layout_ = std::make_unique<testing::FakePaperLayout>(2, platform::WindowRect{0, 0, 21000, 29700},
                                                         platform::WindowRect{2000, 3000, 19000, 26700});
    CVantViewPacket packet;
    ViewSettings settings;
    settings.SetScreenType(1);
    packet.SetViewSettings(settings);
    packet.SetLayout(layout_.get());
    packet.SetInputMethod(ime_.get());
    pane_ = std::make_unique<CTileChild>();
    ASSERT_EQ(pane_->SetPacket(packet), 1);
    ASSERT_TRUE(pane_->Create({0, 0, 600, 500}, frame_));
    sheet_ = dynamic_cast<CVantSheet*>(pane_->GetSheet());
    ASSERT_NE(sheet_, nullptr);
    caret_ = std::make_unique<CViewCaret>();
    caret_->AttachTo(pane_.get());
    ASSERT_EQ(caret_->CreateCaretOfKind(CViewCaret::kVerticalBar, 2, 400), 1);
    // The 400 is the caret's length in sheet units. Tests expect it back as the composition's
    // thickness whenever the input method names no size of its own.
    caret_->MoveTo(3000, 4000, 2, 400, nullptr);
    host_.caret = caret_.get();
    // Attached last, when the host already has the caret at which a composition will be shown.
    ime_->Attach();
  }
  // The client point in the second half of half-width character n (from 0) of the first row.
  WindowPoint PointOnCharacter(int n) {
    // Needs an open composition. With a thickness of 400 a half-width character takes 200, so
    // character 1 gives 200 + 150 = 350 units along and 100 down from the origin. For character 0
    // the 150 also lies inside a full-width character, which lets the kana tests use it.
    const CAWmesegBase* view = ime_->CompositionView();
    const WindowPoint origin = view->Origin();
    const std::int32_t half = view->Thickness() / 2;
    return sheet_->ToDevicePoint({origin.x + n * half + half * 3 / 4, origin.y + half / 2});
  }
  LPARAM At(WindowPoint p) { return platform::MAKELPARAM(p.x, p.y); }

  testing::ImeTestHost host_;
  platform::HWND frame_;
  std::unique_ptr<CImeContext> ime_;
  std::unique_ptr<testing::FakePaperLayout> layout_;
  std::unique_ptr<CTileChild> pane_;
  std::unique_ptr<CViewCaret> caret_;
  // Borrowed from pane_ and valid as long as the pane is.
  CVantSheet* sheet_ = nullptr;
};

TEST_F(ImeContextTest, AttachGivesTheWindowItsOwnOpenContextAndDetachGivesTheOldOneBack) {
  // The window gets a context before Attach, so that Detach has a former one to restore and the
  // test can tell it from the own one.
  const HIMC old = platform::ImeCreateContext();
  platform::ImeAssociateContext(host_.window, old);
  ime_->Attach();
  const HIMC own = ime_->OwnContext();
  ASSERT_NE(own, 0u);
  EXPECT_NE(own, old);
  EXPECT_EQ(WindowContext(), own);
  EXPECT_EQ(platform::ImeGetContextState(own).open, 1);
  const auto binds = CallsOf(ordinal::kBind);
  ASSERT_EQ(binds.size(), 1u);
  EXPECT_EQ(binds[0].args, (std::vector<std::int64_t>{host_.window.id(), 0, 0x700}));

  ime_->Detach();
  EXPECT_EQ(WindowContext(), old);
  // Detach destroys the context that Attach made, so the handle in own is dead from here on.
  EXPECT_FALSE(platform::ImeGetContextState(own).exists);
  EXPECT_EQ(CallsOf(ordinal::kUnbind).size(), 1u);

  // A context the host put on the window is not ours to take off.
  ime_ = std::make_unique<CImeContext>(host_);
  // The assignment above destroyed the former context object, so the host's raw pointer has to be
  // renewed before a message can reach it.
  host_.context = ime_.get();
  ime_->Attach();
  // Put on after Attach, so the window's current context is no longer the one Attach placed.
  // Detach has to notice this and leave the window as it is.
  const HIMC foreign = platform::ImeCreateContext();
  platform::ImeAssociateContext(host_.window, foreign);
  ime_->Detach();
  EXPECT_EQ(WindowContext(), foreign);
}

TEST_F(ImeContextTest, PushStateSavesTheOwnContextsModesAndNothingWhenAModeCannotBeRead) {
  ime_->Attach();
  const HIMC own = ime_->OwnContext();
  platform::ImeSetContextStateForTests(own, 1, 9, 2, 0);
  EXPECT_TRUE(ime_->PushState());
  ASSERT_EQ(ime_->SavedStates().size(), 1u);
  // The last three values are the conversion 9 and the modes 2 and 0 set above. In the entry saved
  // below, while the window has no context, those places hold -1, yet the own context's handle is
  // still recorded.
  EXPECT_EQ(ime_->SavedStates()[0], (ImeStateEntry{static_cast<std::int32_t>(own), 1, 1, -1, 9, 2, 0}));

  // Off: the window has no context, and that is what is saved.
  EXPECT_TRUE(ime_->SetInputMode(1));
  EXPECT_EQ(WindowContext(), 0u);
  EXPECT_TRUE(ime_->PushState());
  EXPECT_EQ(ime_->SavedStates().back(), (ImeStateEntry{static_cast<std::int32_t>(own), 0, 0, -1, -1, -1, -1}));

  // Back on; a mode that reads -1 saves nothing.
  EXPECT_TRUE(ime_->PopState());
  EXPECT_EQ(WindowContext(), 0u) << "the entry had no context";
  // The stack gives back the newest entry first. The pop before this one took the entry saved
  // while switched off; this one takes the entry saved at the start, and the window has its own
  // context again.
  EXPECT_TRUE(ime_->PopState());
  EXPECT_EQ(WindowContext(), own);
  EXPECT_EQ(platform::ImeGetContextState(own).conversion, 9);
  // Makes the read of one mode fail. PushState has to give up as a whole: the two pops emptied the
  // stack, and it must still be empty afterwards, with no half-filled entry on it.
  platform::ImeFailOrdinalForTests(ordinal::kGetInputModeB);
  EXPECT_FALSE(ime_->PushState());
  EXPECT_TRUE(ime_->SavedStates().empty());

  // Another component's context is left alone.
  platform::ImeAssociateContext(host_.window, platform::ImeCreateContext());
  EXPECT_FALSE(ime_->PushState());
  EXPECT_FALSE(ime_->SetInputMode(1));
}

TEST_F(ImeContextTest, SetInputModeOpensAndSetsTheModeItNames) {
  ime_->Attach();
  const HIMC own = ime_->OwnContext();
  struct Case {
    std::int32_t mode;
    bool answer;
    std::int32_t conversion, modeA, modeB;
  } cases[] = {
      {4, true, 3, 0, 0},
      {9, true, 7, 3, 0},
      {12, true, 7, 0, 1},
      {0, false, 7, 0, 0},
  };
  for (const Case& c : cases) {
    // The start values make untouched fields visible. Mode 4 replaces conversion 7 by 3, while
    // modes 9 and 12 keep the 7 and set modeA to 3 or modeB to 1. In all four cases neither mode
    // keeps its 5. Mode 0 answers false, yet the context is opened and both modes are cleared.
    platform::ImeSetContextStateForTests(own, 0, 7, 5, 5);
    EXPECT_EQ(ime_->SetInputMode(c.mode), c.answer) << c.mode;
    const platform::ImeContextState state = platform::ImeGetContextState(own);
    EXPECT_EQ(state.open, 1) << c.mode;
    EXPECT_EQ(state.conversion, c.conversion) << c.mode;
    EXPECT_EQ(state.modeA, c.modeA) << c.mode;
    EXPECT_EQ(state.modeB, c.modeB) << c.mode;
  }
  // Switched off, a mode switches it on again with the own context.
  EXPECT_TRUE(ime_->SetInputMode(1));
  // Mode 1 took the context off the window, so this call has to put the own one back before it can
  // set conversion 1.
  EXPECT_TRUE(ime_->SetInputMode(2));
  EXPECT_EQ(WindowContext(), own);
  EXPECT_EQ(platform::ImeGetContextState(own).conversion, 1);
  platform::ImeFailOrdinalForTests(ordinal::kOpen);
  EXPECT_FALSE(ime_->SetInputMode(3)) << "an input method that cannot open takes no mode";
}

TEST_F(ImeContextTest, PopStateOnAnEmptyStackGivesTheContextBackOnlyInEditModeOne) {
  ime_->Attach();
  const HIMC own = ime_->OwnContext();
  for (std::int32_t mode : {3, 1}) {
    host_.editMode = mode;
    // Takes the context off by hand, without an entry on the stack. PopState answers false in both
    // rounds; what differs is the window, which gets its own context back in edit mode 1 and stays
    // at 0 in edit mode 3.
    platform::ImeAssociateContext(host_.window, 0);
    EXPECT_FALSE(ime_->PopState());
    EXPECT_EQ(WindowContext(), mode == 1 ? own : 0u) << mode;
  }
}

TEST_F(ImeContextTest, ACompositionIsShownAtTheCaretAndTheCandidatesBesideIt) {
  MakePaneWithCaret();
  // Both values are read before composing, because showing the composition moves the caret.
  const std::uint32_t lock = caret_->ScrollLock();
  const WindowPoint caretAt = caret_->ClientPosition();
  ASSERT_TRUE(platform::ImeCompose(host_.window, u"へんかん", {0, 0, 1, 1}, 4));
  ASSERT_TRUE(ime_->HasComposition());
  const CAWmesegBase* view = ime_->CompositionView();
  EXPECT_EQ(view->GetSheet(), sheet_->Window());
  EXPECT_EQ(view->Text(), u"へんかん");
  // The attributes 0, 0, 1, 1 change at index 2, which is where the target clause begins.
  EXPECT_EQ(view->TargetClause(), 2);
  EXPECT_NE(dynamic_cast<const CAImageWmeseg*>(view), nullptr) << "the page-image screen";
  EXPECT_EQ(view->Thickness(), 400);
  EXPECT_EQ(host_.operations, 1);
  // The caret stands behind the fourth character, scroll lock as it was.
  EXPECT_EQ(caret_->ClientPosition(), sheet_->ToDevicePoint({view->Origin().x + 4 * 400, view->Origin().y}));
  EXPECT_NE(caret_->ClientPosition(), caretAt);
  EXPECT_EQ(caret_->ScrollLock(), lock);
  const platform::ImeContextState state = platform::ImeGetContextState(ime_->OwnContext());
  ASSERT_TRUE(state.candidatePlaced);
  EXPECT_EQ(state.candidate.style, platform::CFS_EXCLUDE);
  // The candidates belong at the target clause, 2 * 400 = 800 units along, not at the start of the
  // text. The sheet and the control are different windows with client areas of their own, so the
  // point goes through screen coordinates before it is compared.
  WindowPoint target = sheet_->ToDevicePoint({view->Origin().x + 2 * 400, view->Origin().y});
  ASSERT_TRUE(platform::ClientToScreen(sheet_->Window(), target));
  ASSERT_TRUE(platform::ScreenToClient(host_.window, target));
  EXPECT_EQ(state.candidate.current, target);

  // A second start only counts the operation.
  platform::SendMessage(host_.window, platform::WM_IME_STARTCOMPOSITION, 0, 0);
  EXPECT_EQ(ime_->CompositionView(), view);
  EXPECT_EQ(host_.operations, 2);
  platform::SendMessage(host_.window, platform::WM_IME_ENDCOMPOSITION, 0, 0);
  EXPECT_FALSE(ime_->HasComposition());
  EXPECT_EQ(host_.redisplays, 1);
}

TEST_F(ImeContextTest, AResultGoesToTheEngineAndACompletionWhileItIsInsertedDoesNothing) {
  MakePaneWithCaret();
  ASSERT_TRUE(platform::ImeCompose(host_.window, u"きしゃ", {1, 1, 1}, 3));
  ASSERT_TRUE(platform::ImeCommit(host_.window, u"記者", u"が"));
  EXPECT_EQ(host_.results, (std::vector<std::u16string>{u"記者"}));
  // The host asks for a completion while it takes the result and records the answer. 0 means that
  // the nested call did nothing; any other answer would mean that a composition was completed in
  // the middle of its own insertion.
  EXPECT_EQ(host_.completionsDuringInsert, (std::vector<int>{0}));
  ASSERT_TRUE(ime_->HasComposition()) << "what is left goes on composing";
  EXPECT_EQ(ime_->CompositionView()->Text(), u"が");
  EXPECT_FALSE(ime_->CompositionView()->IsUpdating());

  // A result that turns the writing direction gets a new view: one written
  // the new way, showing what is left to compose. (Its address says nothing:
  // the allocator may hand the old view's memory to the new one.)
  EXPECT_FALSE(ime_->CompositionView()->GetWritingDirection());
  // Turned before the commit, so that the context meets the new direction when it goes on with the
  // text that is left.
  host_.vertical = true;
  ASSERT_TRUE(platform::ImeCommit(host_.window, u"が", u"く"));
  ASSERT_TRUE(ime_->HasComposition());
  EXPECT_TRUE(ime_->CompositionView()->GetWritingDirection());
  EXPECT_EQ(ime_->CompositionView()->Text(), u"く");
  EXPECT_FALSE(ime_->CompositionView()->IsUpdating());

  // Completing finishes the text into the document and ends the operation.
  EXPECT_EQ(ime_->CompleteComposition(), 1);
  EXPECT_EQ(host_.results, (std::vector<std::u16string>{u"記者", u"が", u"く"}));
  EXPECT_FALSE(ime_->HasComposition());
  EXPECT_EQ(host_.operations, 0);
  EXPECT_EQ(ime_->CompleteComposition(), 0) << "nothing open";
}

TEST_F(ImeContextTest, ClicksOnTheCompositionGoToTheInputMethodWithTheirKeys) {
  MakePaneWithCaret();
  ASSERT_TRUE(platform::ImeCompose(host_.window, u"ABCD", {0, 0, 1, 1}, 4));
  struct Case {
    std::uint32_t message;
    platform::WPARAM keys;
    int character;  // from 0
    // The high byte carries the modifier keys: 3 for Control with Shift, 2 for Control alone, 1
    // for Shift alone. The low byte tells the action: 1, 2 and 3 are press, release and double
    // click of the left button, 17, 18 and 19 the same for the right one.
    std::int64_t code;
  } cases[] = {
      {platform::WM_LBUTTONDOWN, platform::MK_LBUTTON | platform::MK_CONTROL | platform::MK_SHIFT, 1, 0x301},
      {platform::WM_LBUTTONUP, 0, 1, 2},
      {platform::WM_LBUTTONDBLCLK, platform::MK_CONTROL, 0, 0x203},
      {platform::WM_MOUSEMOVE, platform::MK_RBUTTON | platform::MK_LBUTTON | platform::MK_SHIFT, 2, 0x114},
      {platform::WM_MOUSEMOVE, 0, 2, 0},
      {platform::WM_RBUTTONDOWN, platform::MK_RBUTTON, 3, 17},
      {platform::WM_RBUTTONUP, 0, 3, 18},
      {platform::WM_RBUTTONDBLCLK, 0, 3, 19},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so that the count of one below belongs to this message alone.
    platform::ImeClearCallLog();
    platform::SendMessage(sheet_->Window(), c.message, c.keys, At(PointOnCharacter(c.character)));
    const auto events = CallsOf(ordinal::kMouseEvent);
    ASSERT_EQ(events.size(), 1u) << c.message << " " << c.keys;
    // The input method counts characters from 1 and the table from 0: a click on character 1 is
    // reported as 2.
    EXPECT_EQ(events[0].args, (std::vector<std::int64_t>{c.code, c.character + 1, 1})) << c.message;
  }
  EXPECT_TRUE(ime_->HasComposition()) << "every event was taken";
  EXPECT_TRUE(host_.results.empty());
}

TEST_F(ImeContextTest, ALeftPressOutsideTheCompositionCompletesItARightPressDoesNot) {
  MakePaneWithCaret();
  ASSERT_TRUE(platform::ImeCompose(host_.window, u"かな", {0, 0}, 2));
  // A client point near the lower left corner of the pane, well away from the one short row at the
  // caret.
  const LPARAM outside = platform::MAKELPARAM(5, 480);
  platform::ImeClearCallLog();
  for (std::uint32_t message : {platform::WM_RBUTTONDOWN, platform::WM_RBUTTONUP, platform::WM_LBUTTONUP}) {
    platform::SendMessage(sheet_->Window(), message, 0, outside);
  }
  EXPECT_TRUE(ime_->HasComposition());
  EXPECT_TRUE(CallsOf(ordinal::kMouseEvent).empty());
  // Refused by the input method: the press completes the composition too.
  platform::ImeSetMouseAnswerForTests(1);
  platform::SendMessage(sheet_->Window(), platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, At(PointOnCharacter(0)));
  // One event shows that the press was offered to the input method first and not treated straight
  // away as a press outside the text.
  EXPECT_EQ(CallsOf(ordinal::kMouseEvent).size(), 1u);
  EXPECT_FALSE(ime_->HasComposition());
  EXPECT_EQ(host_.results, (std::vector<std::u16string>{u"かな"}));
}

TEST_F(ImeContextTest, ALongCompositionWrapsAtTheWindowEdgeAndIsHitOnItsSecondRow) {
  MakePaneWithCaret();
  // Forty characters of 400 need 16000 units, more than the window has to the right of the caret,
  // so at least one wrap is certain.
  const std::u16string text(40, u'あ');
  ASSERT_TRUE(platform::ImeCompose(host_.window, text, std::vector<std::uint8_t>(40, 0), 40));
  const CAWmesegBase* view = ime_->CompositionView();
  ASSERT_GE(view->Rows(), 2);
  // The first character of the second row: at the left edge of the window, one pitch down.
  platform::WindowRect pixels;
  ASSERT_TRUE(platform::GetClientRect(sheet_->Window(), pixels));
  const platform::WindowRect client = sheet_->ToSheetRect(pixels);
  // The first row begins at the caret and the later ones at the client's left edge, so its room is
  // counted from the origin, less the gap kept free at the edge. With 9000 units of room it would
  // hold 9000 / 400 = 22 characters, and the second row would begin with character 23.
  const std::int32_t perRow = (client.right - view->Origin().x - CAWmesegBase::kEdgeGap) / 400;
  std::int32_t character = 0, leading = 0;
  const WindowPoint onSecond = sheet_->ToDevicePoint({client.left + 50, view->Origin().y + view->RowPitch() + 50});
  ASSERT_EQ(view->HitTest(onSecond, character, leading, {32, 32}), 1);
  EXPECT_EQ(character, perRow + 1);
  EXPECT_EQ(leading, 1);
  // The height is that of the hit above and just x is off by one pixel, so the miss is due to the
  // window's edge and not to the row.
  EXPECT_EQ(view->HitTest({-1, onSecond.y}, character, leading, {32, 32}), 0) << "outside the window";
  // Below the rows nothing is hit.
  const WindowPoint below = sheet_->ToDevicePoint({client.left + 50, view->Origin().y + view->Rows() * 400 + 200});
  EXPECT_EQ(view->HitTest(below, character, leading, {32, 32}), 0);
}

TEST_F(ImeContextTest, NothingHappensWhileTheUserInterfaceIsDeadAndAlbumRequestsAskTheHost) {
  MakePaneWithCaret();
  host_.dead = true;
  // ImeCompose still answers true: the input method has done its part, and it is the control that
  // opens no composition and counts no operation.
  ASSERT_TRUE(platform::ImeCompose(host_.window, u"か", {0}, 1));
  EXPECT_FALSE(ime_->HasComposition());
  EXPECT_EQ(host_.operations, 0);
  host_.dead = false;
  ASSERT_TRUE(platform::ImeRequestAlbum(host_.window, u"地図"));
  EXPECT_EQ(host_.albumRequests, (std::vector<std::u16string>{u"地図"}));
  host_.flags.insert(63);
  // The request itself is delivered and answers true here too. The refusal shows in the host's
  // list, which stays at the one entry from before.
  ASSERT_TRUE(platform::ImeRequestAlbum(host_.window, u"表"));
  EXPECT_EQ(host_.albumRequests.size(), 1u) << "status flag 63 refuses the request";
}

}  // namespace

// The composition font: the input method's size held readable on the device,
// its ratios, and the baseline and pitch of each kind of sheet.
TEST_F(ImeContextTest, TheCompositionFontIsHeldBetweenNineAndFiftyDevicePixels) {
  MakePaneWithCaret();
  // Takes the difference of two converted points, so the sheet's own offset in the window drops
  // out and just the scale is left.
  const auto sheetUnits = [&](std::int32_t pixels) {
    return sheet_->ToSheetPoint({0, pixels}).y - sheet_->ToSheetPoint({0, 0}).y;
  };
  const auto pixels = [&](std::int32_t units) {
    const platform::WindowRect r = sheet_->ToDeviceRect({0, 0, units, units});
    return r.bottom - r.top;
  };
  // Pixel sizes are rounded on the way to sheet units and back. These two checks make sure that
  // the 7 and 51 pixel cases really lie beyond the limits after the rounding; otherwise the table
  // would prove nothing about them.
  ASSERT_LT(pixels(sheetUnits(7)), 8);
  ASSERT_GT(pixels(sheetUnits(51)), 50);
  // The metrics are a size and two percentages, for height and width. {400, 50, 200} gives 400 *
  // 50 / 100 = 200 high and 400 * 200 / 100 = 800 wide. Percentages of 0 leave the size as it is,
  // and a size of 0 takes the caret's 400.
  struct Case {
    const char* what;
    platform::ImeCompositionMetrics metrics;
    std::int32_t thickness, charWidth;
  } cases[] = {
      {"none of its own: the caret's", {0, 0, 0}, 400, 400},
      {"7 pixels: drawn at 9", {sheetUnits(7), 0, 0}, sheetUnits(9), sheetUnits(9)},
      {"51 pixels: drawn at 50", {sheetUnits(51), 0, 0}, sheetUnits(50), sheetUnits(50)},
      {"half as high, twice as wide", {400, 50, 200}, 200, 800},
  };
  for (const Case& c : cases) {
    platform::ImeSetCompositionMetricsForTests(ime_->OwnContext(), c.metrics);
    ASSERT_TRUE(platform::ImeCompose(host_.window, u"かa", {0, 0}, 2)) << c.what;
    const CAWmesegBase* view = ime_->CompositionView();
    ASSERT_NE(view, nullptr) << c.what;
    EXPECT_EQ(view->Thickness(), c.thickness) << c.what;
    EXPECT_EQ(view->CharWidth(), c.charWidth) << c.what;
    // Page image: the baseline 900/1024 down the row, no extra pitch.
    EXPECT_EQ(view->GetBaselineOffset(), c.thickness * 900 / 1024) << c.what;
    EXPECT_EQ(view->RowPitch(), c.thickness) << c.what;
    // A full-width character takes the width, a half-width one half of it.
    EXPECT_EQ(view->GetStart().x - view->Origin().x, c.charWidth + c.charWidth / 2) << c.what;
    ASSERT_EQ(platform::ImeCancelComposition(ime_->OwnContext()), 0);  // the next one starts afresh
  }
}

TEST(CompositionSheets, TheDraftAddsItsPitchToTheBaselineAndVerticalImageTextHasNone) {
  // A sheet of plain arithmetic, 10 units to the pixel, with its caret at 100, 100 and 300 long.
  // It has no window, which is why Begin answers 0 in this test while the sizes are still worked
  // out.
  struct Sheet final : CompositionSheet {
    bool vertical = false;
    platform::HWND Window() const override { return {}; }
    CGciCanvas* Canvas() const override { return nullptr; }
    WindowRect ClientRect() const override { return {0, 0, 10000, 10000}; }
    WindowPoint ToSheet(WindowPoint p) const override { return {p.x * 10, p.y * 10}; }
    WindowPoint ToClient(WindowPoint p) const override { return {p.x / 10, p.y / 10}; }
    WindowRect ToClientRect(const WindowRect& r) const override { return {r.left / 10, r.top / 10, r.right / 10, r.bottom / 10}; }
    CompositionCaret Caret() const override { return {{100, 100}, 300, vertical}; }
  };
  for (const bool vertical : {false, true}) {
    auto image = std::make_unique<Sheet>();
    // Has to be set before the move below, after which the view owns the sheet and image is null.
    image->vertical = vertical;
    CAImageWmeseg onImage(std::move(image));
    EXPECT_EQ(onImage.Begin(0), 0) << "no window";
    EXPECT_EQ(onImage.Thickness(), 300);
    EXPECT_EQ(onImage.GetExtraLinePitch(), 0);
    // 300 * 900 / 1024 rounds down to 263 in horizontal text; vertical text on the page image has
    // no baseline offset.
    EXPECT_EQ(onImage.GetBaselineOffset(), vertical ? 0 : 263) << vertical;
    auto draft = std::make_unique<Sheet>();
    CADraftWmeseg onDraft(std::move(draft));
    EXPECT_EQ(onDraft.Begin(0), 0);
    EXPECT_EQ(onDraft.GetExtraLinePitch(), 25);
    // The draft's extra pitch of 25 counts twice: it pushes the baseline down to 288 and widens
    // the row from 300 to 325.
    EXPECT_EQ(onDraft.GetBaselineOffset(), 25 + 263);
    EXPECT_EQ(onDraft.RowPitch(), 325);
  }
  // 300 a unit from 100: the 32nd ends at 9700; the 33rd would end at the
  // client edge, within 40 of it, and opens the next row at the area's start,
  // one pitch on: below in horizontal text, to the left in vertical text.
  const std::vector<std::int32_t> widths(40, 300);
  const std::u16string text(40, u'あ');
  for (const bool vertical : {false, true}) {
    auto image = std::make_unique<Sheet>();
    image->vertical = vertical;
    CAImageWmeseg view(std::move(image));
    static_cast<void>(view.Begin(0));  // no window: the geometry stands all the same
    view.UpdateArea();
    view.Update(nullptr, text, std::vector<std::uint8_t>(40, 0), widths.data(), 40, 0, 32, 0, 1);
    EXPECT_EQ(view.Rows(), 2) << vertical;
    const WindowPoint second = vertical ? WindowPoint{100 - 300, 0} : WindowPoint{0, 100 + 300};
    EXPECT_EQ(view.GetStart(), second) << vertical;
    // With the cursor one character earlier it stays on the first row, at 100 + 31 * 300 = 9400
    // along the text. The two updates together pin the wrap to a single character.
    view.Update(nullptr, text, std::vector<std::uint8_t>(40, 0), widths.data(), 40, 0, 31, 0, 1);
    const WindowPoint last = vertical ? WindowPoint{100, 100 + 31 * 300} : WindowPoint{100 + 31 * 300, 100};
    EXPECT_EQ(view.GetStart(), last) << vertical;
  }
}

TEST_F(ImeContextTest, TheCompositionTakesTheDocumentsFacesCutAtTheCommaAndTurnedWhenVertical) {
  MakePaneWithCaret();
  // The host's names carry a style after the comma. What comes after it must not reach the input
  // method, which would look for a face of that whole name.
  host_.halfFace = u"Times New Roman,標準";
  host_.fullFace = u"ＭＳ ゴシック,太字";
  host_.halfSet = 0;
  host_.fullSet = 128;
  struct Case {
    bool vertical;
    std::u16string half, full;
    // In tenths of a degree, as in a Windows logical font: 2700 is a turn by 270 degrees. The @
    // before the name asks for the face's glyphs for vertical writing, so both have to change
    // together.
    std::int32_t escapement;
  } cases[] = {
      {false, u"Times New Roman", u"ＭＳ ゴシック", 0},
      {true, u"@Times New Roman", u"@ＭＳ ゴシック", 2700},
  };
  for (const Case& c : cases) {
    host_.vertical = c.vertical;
    ASSERT_TRUE(platform::ImeCompose(host_.window, u"か", {0}, 1));
    const platform::ImeContextState state = platform::ImeGetContextState(ime_->OwnContext());
    EXPECT_EQ(state.halfFont.face, c.half);
    EXPECT_EQ(state.fullFont.face, c.full);
    EXPECT_EQ(state.halfFont.escapement, c.escapement);
    EXPECT_EQ(state.fullFont.escapement, c.escapement);
    EXPECT_EQ(state.halfFont.charSet, 0);
    EXPECT_EQ(state.fullFont.charSet, 128);
    ASSERT_EQ(platform::ImeCancelComposition(ime_->OwnContext()), 0);  // the next one starts afresh
  }
}

// The input method's own windows (its candidates, its status) are told the
// composition's start and a caret there 40 units along the text and a row
// across, turned with the writing; the candidates still go beside the rows.
TEST_F(ImeContextTest, TheInputMethodsWindowsAreToldTheCompositionsStartAndAFortyUnitCaret) {
  MakePaneWithCaret();
  const auto pixels = [&](std::int32_t units) {
    const platform::WindowRect r = sheet_->ToDeviceRect({0, 0, units, units});
    return r.right - r.left;
  };
  // If 40 and 400 units came to the same number of pixels, an area with its two sides swapped
  // would pass the checks below.
  ASSERT_NE(pixels(CAWmesegBase::kInputWindowExtent), pixels(400)) << "the extent tells from a row";
  for (const bool vertical : {false, true}) {
    SCOPED_TRACE(vertical ? "vertical" : "horizontal");
    host_.vertical = vertical;
    // Both rounds start from the same caret place, since showing a composition moves the caret
    // behind its text.
    caret_->MoveTo(3000, 4000, 2, 400, nullptr);
    ASSERT_TRUE(platform::ImeCompose(host_.window, u"かな", {0, 0}, 2));
    const CAWmesegBase* view = ime_->CompositionView();
    ASSERT_NE(view, nullptr);
    platform::ImeCompositionForm form;
    ASSERT_TRUE(platform::ImeGetCompositionWindowForTests(ime_->OwnContext(), form));
    // From the control's client area into the sheet's.
    WindowPoint at = form.current;
    ASSERT_TRUE(platform::ClientToScreen(host_.window, at));
    ASSERT_TRUE(platform::ScreenToClient(sheet_->Window(), at));
    EXPECT_EQ(at, sheet_->ToDevicePoint(view->Origin()));
    const platform::WindowRect area = form.area;
    EXPECT_EQ(area.left, form.current.x);
    EXPECT_EQ(area.top, form.current.y);
    // The long direction of the text is x in horizontal and y in vertical writing, so the sides of
    // the area change places with it.
    const std::int32_t along = vertical ? area.bottom - area.top : area.right - area.left;
    const std::int32_t across = vertical ? area.right - area.left : area.bottom - area.top;
    EXPECT_EQ(along, pixels(CAWmesegBase::kInputWindowExtent));
    EXPECT_EQ(across, pixels(view->Thickness()));
    // The point is the first character's corner.
    std::int32_t character = 0, leading = 0;
    // One pixel inwards on both axes lies in the first character in either direction of writing:
    // vertical rows advance to the left, but the origin is still the upper left corner of the
    // first one.
    ASSERT_EQ(view->HitTest({at.x + 1, at.y + 1}, character, leading, {1, 1}), 1);
    EXPECT_EQ(character, 1);
    EXPECT_TRUE(platform::ImeGetContextState(ime_->OwnContext()).candidatePlaced);
    ASSERT_EQ(platform::ImeCancelComposition(ime_->OwnContext()), 0);  // the next one starts afresh
  }
}

TEST_F(ImeContextTest, EachAttributeIsShownInTheInputMethodsColours) {
  MakePaneWithCaret();
  ASSERT_TRUE(platform::ImeCompose(host_.window, u"へんかん", {0, 1, 2, 3}, 4));
  const CAWmesegBase* view = ime_->CompositionView();
  std::vector<platform::ImeAttributeDisplay> table;
  ASSERT_EQ(platform::ImeGetDisplayAttributes(ime_->OwnContext(), table), 0);
  // The attribute's value is the index into this table, so the loop below may run just as far as
  // the table has entries.
  ASSERT_EQ(table.size(), 4u);
  for (std::uint8_t a = 0; a < 4; ++a) {
    EXPECT_EQ(view->DisplayOf(a).background, table[a].background);
    EXPECT_EQ(view->DisplayOf(a).text, table[a].text);
  }
  EXPECT_NE(view->DisplayOf(1).background, view->DisplayOf(0).background) << "the target clause stands out";
  // An attribute the input method does not describe shows as input.
  EXPECT_EQ(view->DisplayOf(9).background, table[0].background);
}

TEST_F(ImeContextTest, UpdatesWhileTheResultIsInsertedAreIgnoredAndAtMost128UnitsAreKept) {
  MakePaneWithCaret();
  ASSERT_TRUE(platform::ImeCompose(host_.window, u"かな", {0, 0}, 2));
  // The context hands out its view as const. The cast lets the test call Update directly, without
  // an input method that would bring its own text.
  CAWmesegBase* view = const_cast<CAWmesegBase*>(ime_->CompositionView());
  view->SetInserting(true);
  view->Update(nullptr, u"ちがう", {0, 0, 0}, nullptr, 3, 0, 3, 0, 1);
  EXPECT_EQ(view->Text(), u"かな");
  view->SetInserting(false);
  const std::u16string longText(200, u'a');
  // The cursor is given as 200 too, beyond the 128 units that are kept, so an update has to cope
  // with a cursor past the end of its text.
  view->Update(nullptr, longText, std::vector<std::uint8_t>(200, 0), nullptr, 200, 0, 200, 0, 1);
  EXPECT_EQ(view->Text().size(), 128u);
}

TEST_F(ImeContextTest, AShorterCompositionInvalidatesTheRowsItNoLongerCovers) {
  MakePaneWithCaret();
  const std::u16string text(40, u'あ');
  ASSERT_TRUE(platform::ImeCompose(host_.window, text, std::vector<std::uint8_t>(40, 0), 40));
  const CAWmesegBase* view = ime_->CompositionView();
  ASSERT_GE(view->Rows(), 2);
  // Worked out while the view still has two rows and kept in pixels, as the update area is read in
  // pixels further down.
  const platform::WindowRect second = sheet_->ToDeviceRect(
      {view->Origin().x, view->Origin().y + view->RowPitch(), view->Origin().x + 400, view->Origin().y + 2 * view->RowPitch()});
  // Empties the pending update area, so that what is found there later comes from the shorter
  // composition alone.
  ASSERT_TRUE(platform::ValidateRect(sheet_->Window(), nullptr));
  ASSERT_TRUE(platform::ImeCompose(host_.window, u"あ", {0}, 1));
  EXPECT_EQ(view->Rows(), 1);
  platform::WindowRect pending;
  ASSERT_TRUE(platform::GetUpdateRect(sheet_->Window(), pending));
  // One pixel of tolerance on both sides covers the rounding from sheet units to pixels.
  EXPECT_LE(pending.top, second.top + 1);
  EXPECT_GE(pending.bottom, second.bottom - 1);
}

// A composition font of another size than the caret's line: horizontal
// text sits on the line, its row ending where the caret ends; vertical text
// starts at the caret.
TEST_F(ImeContextTest, HorizontalCompositionRowsEndWhereTheCaretEnds) {
  MakePaneWithCaret();
  // Read before the first composition, which moves the caret; all cases are measured against this
  // one point.
  const WindowPoint caretTop = sheet_->ToSheetPoint(caret_->ClientPosition());
  const struct {
    const char* what;
    bool vertical;
    std::int32_t size;
    // Horizontal rows share the caret's lower end, so the distance is 400 less the size: 400 - 200
    // = 200 down, and 400 - 600 = -200, which is above the caret's top. Vertical text keeps the
    // caret's top whatever its size.
    std::int32_t down;  // below the caret's top
  } cases[] = {
      {"the caret's own size", false, 0, 0},
      {"half the caret's size", false, 200, 200},
      {"larger than the caret", false, 600, -200},
      {"vertical, half the size", true, 200, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    host_.vertical = c.vertical;
    caret_->MoveTo(3000, 4000, 2, 400, nullptr);
    platform::ImeSetCompositionMetricsForTests(ime_->OwnContext(), {c.size, 0, 0});
    ASSERT_TRUE(platform::ImeCompose(host_.window, u"か", {0}, 1));
    const CAWmesegBase* view = ime_->CompositionView();
    ASSERT_NE(view, nullptr);
    // Size 0 stands for the caret's own size, so there is no number of its own to compare with.
    if (c.size) {
      ASSERT_EQ(view->Thickness(), c.size);
    }
    EXPECT_EQ(view->Origin().x, caretTop.x);
    EXPECT_EQ(view->Origin().y, caretTop.y + c.down);
    ASSERT_EQ(platform::ImeCancelComposition(ime_->OwnContext()), 0);
  }
}

// An edit under an open composition: the composition leaves the sheet, is
// neither drawn nor hit meanwhile, and comes back at the caret, its text kept.
TEST_F(ImeContextTest, ASuspendedCompositionIsKeptAndShownAgainAtTheCaretAfterTheEdit) {
  MakePaneWithCaret();
  ASSERT_TRUE(platform::ImeCompose(host_.window, u"かな", {0, 0}, 2));
  const CAWmesegBase* view = ime_->CompositionView();
  const WindowPoint origin = view->Origin();
  // Empties the update area first, so that the area found after SuspendDisplay is the one the
  // hidden rows leave behind.
  ASSERT_TRUE(platform::ValidateRect(sheet_->Window(), nullptr));
  ime_->SuspendDisplay();
  EXPECT_TRUE(view->IsSuspended());
  platform::WindowRect pending;
  ASSERT_TRUE(platform::GetUpdateRect(sheet_->Window(), pending)) << "its rows are painted over";
  EXPECT_TRUE(pending.Contains(sheet_->ToDevicePoint({origin.x + 10, origin.y + 10})));
  std::int32_t character = 0, leading = 0;
  EXPECT_EQ(view->HitTest(PointOnCharacter(0), character, leading, {1, 1}), 0) << "not shown, not hit";

  // The edit moved the caret back a character's width.
  caret_->MoveTo(3000 - 400, 4000, 2, 400, nullptr);
  // Read before RefreshDisplay, which moves the caret behind the text again. The origin has to
  // match this point, and the caret then ends up 2 * 400 = 800 units past it.
  const WindowPoint caretNow = sheet_->ToSheetPoint(caret_->ClientPosition());
  ime_->RefreshDisplay();
  EXPECT_FALSE(view->IsSuspended());
  EXPECT_EQ(view->Text(), u"かな");
  EXPECT_EQ(view->Origin(), caretNow);
  EXPECT_EQ(view->HitTest(PointOnCharacter(0), character, leading, {1, 1}), 1);
  EXPECT_EQ(character, 1);
  // The caret stands behind the composition again, the candidates beside it.
  EXPECT_EQ(caret_->ClientPosition(), sheet_->ToDevicePoint({caretNow.x + 2 * 400, caretNow.y}));
}

}  // namespace mavo::ovmavo
