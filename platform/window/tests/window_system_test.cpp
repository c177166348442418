/*
 * Exercises the window system from creation to destruction: message order, the queue, timers,
 * keys, focus and capture, painting, geometry, enumeration and class registration. Tests make
 * windows with Make, act on them through the public calls and compare the recorded messages or the
 * resulting state with what is expected. Setting answer lets a test decide a message itself, while
 * nullopt falls through to the default procedure. Time stands still until AdvanceClockForTests
 * moves it. Creation leaves messages and a first paint behind, so many tests call PumpUntilIdle or
 * clear seen before the step they measure.
 */
#include "platform/window/window_system.h"

#include "platform/window/module_window_classes.h"
#include "platform/window/scroll_bar_control.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_clock.h"
#include "platform/window/window_messages.h"
#include "platform/window/tests/window_test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

namespace mavo::platform {
namespace {

using Kinds = std::vector<std::uint32_t>;

TEST_F(WindowTest, CreationSendsItsMessagesInOrderAndNotifiesAncestors) {
  HWND top = Make();
  HWND pane = Make(top, 7, {10, 20, 60, 40});
  // Drops what the creation of top and pane recorded, so that the notes counted below belong to
  // the sheet alone.
  seen.clear();
  HWND sheet = Make(pane, 404, {0, 0, 30, 10});
  ASSERT_TRUE(sheet);
  EXPECT_EQ(SeenKinds(sheet), (Kinds{WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE}));
  // Parent first, then grandparent, each told the child's id and handle.
  auto notes = Seen(WM_PARENTNOTIFY);
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0].hwnd, pane);
  EXPECT_EQ(notes[1].hwnd, top);
  // The low word carries the event and the high word the id of the child.
  EXPECT_EQ(notes[0].wParam, MAKEWPARAM(WM_CREATE, 404));
  EXPECT_EQ(HWND::FromParam(notes[0].lParam), sheet);
  EXPECT_EQ(Seen(WM_SIZE).back().lParam, MAKELPARAM(30, 10));
  EXPECT_EQ(GetParent(sheet), pane);
  EXPECT_TRUE(IsChild(top, sheet));
  EXPECT_FALSE(IsChild(sheet, top));
}

TEST_F(WindowTest, CreationRefusedByTheProcedureLeavesNoWindow) {
  for (std::uint32_t refuse : {WM_NCCREATE, WM_CREATE}) {
    answer = [refuse](HWND, std::uint32_t m, WPARAM, LPARAM) -> std::optional<LRESULT> {
      // The two messages refuse differently: WM_NCCREATE with 0, WM_CREATE with -1.
      if (m == refuse) return refuse == WM_CREATE ? -1 : 0;
      return std::nullopt;
    };
    seen.clear();
    EXPECT_FALSE(Make()) << refuse;
    ASSERT_FALSE(seen.empty());
    // The handle already exists while the creation messages run, so the first record yields it
    // even though the caller got a null one.
    HWND tried = seen.front().hwnd;
    EXPECT_FALSE(IsWindow(tried));
  }
  CreateWindowParams unknown;
  unknown.className = "NoSuchClass";
  EXPECT_FALSE(CreateWindow(unknown));
}

TEST_F(WindowTest, DestroyRunsParentFirstThenFinalNotesChildFirst) {
  HWND top = Make();
  HWND child = Make(top, 3);
  seen.clear();
  ASSERT_TRUE(DestroyWindow(top));
  std::vector<std::pair<HWND, std::uint32_t>> order;
  for (const auto& s : seen) order.emplace_back(s.hwnd, s.message);
  // WM_DESTROY travels down while the children still exist, and WM_NCDESTROY comes back up. The
  // list is exact, so it also shows that a child going down with its parent sends no
  // WM_PARENTNOTIFY.
  EXPECT_EQ(order, (std::vector<std::pair<HWND, std::uint32_t>>{
                       {top, WM_DESTROY}, {child, WM_DESTROY}, {child, WM_NCDESTROY}, {top, WM_NCDESTROY}}));
  EXPECT_FALSE(IsWindow(top));
  EXPECT_FALSE(IsWindow(child));
}

TEST_F(WindowTest, DestroyingAChildTellsItsAncestors) {
  HWND top = Make();
  HWND child = Make(top, 9);
  seen.clear();
  DestroyWindow(child);
  auto notes = Seen(WM_PARENTNOTIFY);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].wParam, MAKEWPARAM(WM_DESTROY, 9));
  // The parent hears it before the child is gone.
  EXPECT_EQ(seen.front().message, WM_PARENTNOTIFY);
}

TEST_F(WindowTest, HandleOfADestroyedWindowIsDetectedEverywhere) {
  HWND old = Make();
  SetFocus(old);
  SetCapture(old);
  // Leaves a timer, and below it a posted message, pending, so that the pump at the end can show
  // that neither outlives the window.
  SetTimer(old, 5, 100);
  PostMessage(old, WM_USER, 0, 0);
  DestroyWindow(old);

  EXPECT_FALSE(IsWindow(old));
  EXPECT_FALSE(DestroyWindow(old));
  EXPECT_EQ(SendMessage(old, WM_USER, 0, 0), 0);
  EXPECT_FALSE(PostMessage(old, WM_USER, 0, 0));
  EXPECT_EQ(SetTimer(old, 5, 100), 0u);
  EXPECT_FALSE(GetFocus());
  EXPECT_FALSE(GetCapture());
  WindowRect r;
  EXPECT_FALSE(GetWindowRect(old, r));
  // Its queued message and its timer went with it.
  AdvanceClockForTests(1000);
  // The clock has moved ten timer periods on, so a surviving timer or message would make this
  // count nonzero.
  EXPECT_EQ(PumpUntilIdle(), 0u);
  // A new window never gets the old handle back.
  EXPECT_NE(Make(), old);
}

TEST_F(WindowTest, AProcedureMayDestroyItsOwnWindow) {
  HWND w = Make();
  answer = [](HWND h, std::uint32_t m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_USER) {
      DestroyWindow(h);
      // The window is already gone here, yet the result still has to reach the sender.
      return 1;
    }
    return std::nullopt;
  };
  EXPECT_EQ(SendMessage(w, WM_USER, 0, 0), 1);
  EXPECT_FALSE(IsWindow(w));
}

TEST_F(WindowTest, PostedMessagesComeInOrderAndHonourFilters) {
  HWND a = Make();
  HWND b = Make();
  HWND aChild = Make(a, 1);
  PumpUntilIdle();  // the first paint of each window
  PostMessage(a, WM_USER + 1, 11, 0);
  PostMessage(b, WM_USER + 2, 22, 0);
  PostMessage(aChild, WM_USER + 3, 33, 0);

  MSG m;
  // PM_NOREMOVE leaves the message queued; it comes out later as the one with wParam 22.
  ASSERT_TRUE(PeekMessage(m, b, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(m.message, WM_USER + 2u);
  // A window filter admits the window's descendants.
  ASSERT_TRUE(PeekMessage(m, a, WM_USER + 3, WM_USER + 3, PM_REMOVE));
  EXPECT_EQ(m.hwnd, aChild);
  ASSERT_TRUE(PeekMessage(m, HWND(), 0, 0, PM_REMOVE));
  EXPECT_EQ(m.wParam, 11u);
  // The time stamp comes from the manual clock, which SetUp starts at 1000 and nothing here
  // advances.
  EXPECT_EQ(m.time, 1000u);
  ASSERT_TRUE(GetMessage(m, HWND(), 0, 0));
  EXPECT_EQ(m.wParam, 22u);
  EXPECT_FALSE(PeekMessage(m, HWND(), 0, 0, PM_NOREMOVE));

  PostQuitMessage(3);
  // GetMessage returns 0 for WM_QUIT, which is what ends a message loop; the exit code travels in
  // wParam.
  EXPECT_EQ(GetMessage(m, HWND(), 0, 0), 0);
  EXPECT_EQ(m.wParam, 3u);
}

TEST_F(WindowTest, PumpStopsAtQuitAndLeavesItPending) {
  HWND w = Make();
  PumpUntilIdle();
  PostMessage(w, WM_USER, 0, 0);
  // Quit is requested between the two posts, to show that it does not overtake a message posted
  // after it.
  PostQuitMessage(0);
  PostMessage(w, WM_USER + 1, 0, 0);
  EXPECT_EQ(PumpUntilIdle(), 2u);  // both posted messages come before the quit
  MSG m;
  // The pump stopped at the quit without consuming it, so an enclosing loop can still see it.
  ASSERT_TRUE(PeekMessage(m, HWND(), 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_QUIT);
}

TEST_F(WindowTest, PumpOffersEachMessageToPreTranslationFirst) {
  HWND w = Make();
  PumpUntilIdle();
  seen.clear();
  PostMessage(w, WM_USER, 1, 0);
  PostMessage(w, WM_USER, 2, 0);
  // A predicate that returns true has consumed the message: it still counts as taken, but it is
  // not dispatched, so the window sees just the second one.
  std::size_t taken = PumpUntilIdle([](const MSG& m) { return m.wParam == 1; });
  EXPECT_EQ(taken, 2u);
  ASSERT_EQ(Seen(WM_USER).size(), 1u);
  EXPECT_EQ(Seen(WM_USER)[0].wParam, 2u);
}

TEST_F(WindowTest, AnotherThreadPostsIntoTheWindowsThreadQueue) {
  HWND w = Make();
  PumpUntilIdle();
  // The handle is captured by value, since the thread runs alongside this function.
  std::thread worker([w] {
    PostMessage(w, WM_USER + 7, 42, 0);
    // The worker's own queue stays empty.
    MSG m;
    EXPECT_FALSE(PeekMessage(m, HWND(), 0, 0, PM_NOREMOVE));
  });
  MSG m;
  ASSERT_EQ(GetMessage(m, HWND(), 0, 0), 1);  // waits for the worker when needed
  // The join must come before worker is destroyed, because destroying a joinable std::thread
  // terminates the program.
  worker.join();
  EXPECT_EQ(m.message, WM_USER + 7u);
  EXPECT_EQ(m.wParam, 42u);
}

TEST_F(WindowTest, TimersFireOnceWhenDueWhateverTheDelay) {
  HWND w = Make();
  PumpUntilIdle();
  ASSERT_EQ(SetTimer(w, 15, 2000), 15u);
  seen.clear();
  // One millisecond short of the period, so nothing may fire yet; the next step of 1 reaches
  // exactly 2000.
  AdvanceClockForTests(1999);
  PumpUntilIdle();
  EXPECT_TRUE(Seen(WM_TIMER).empty());
  AdvanceClockForTests(1);
  PumpUntilIdle();
  ASSERT_EQ(Seen(WM_TIMER).size(), 1u);
  EXPECT_EQ(Seen(WM_TIMER)[0].wParam, 15u);
  AdvanceClockForTests(7000);  // three periods late: still one message
  PumpUntilIdle();
  EXPECT_EQ(Seen(WM_TIMER).size(), 2u);
  // Restarting replaces the period; killing stops it.
  SetTimer(w, 15, 0);
  // An elapse of 0 is raised to the minimum, so advancing by that much makes the timer due once.
  AdvanceClockForTests(kMinimumTimerElapse);
  PumpUntilIdle();
  EXPECT_EQ(Seen(WM_TIMER).size(), 3u);
  EXPECT_TRUE(KillTimer(w, 15));
  // The second kill finds no timer and reports that.
  EXPECT_FALSE(KillTimer(w, 15));
  AdvanceClockForTests(5000);
  PumpUntilIdle();
  EXPECT_EQ(Seen(WM_TIMER).size(), 3u);
}

TEST_F(WindowTest, TimerMessagesWaitBehindPostedOnes) {
  HWND w = Make();
  PumpUntilIdle();
  SetTimer(w, 1, 10);
  // The timer is due before the message is posted, so the order seen below comes from priority and
  // not from time.
  AdvanceClockForTests(10);
  PostMessage(w, WM_USER, 0, 0);
  MSG m;
  ASSERT_TRUE(PeekMessage(m, HWND(), 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_USER);
  ASSERT_TRUE(PeekMessage(m, HWND(), 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_TIMER);
}

// Runs TranslateMessage over single key messages and checks the character it queues. Ctrl with a
// letter gives the letter's place in the alphabet, so A gives 0x01 and Z, the 26th, gives 0x1A. A
// system key press gives WM_SYSCHAR instead of WM_CHAR, while key releases and keys without a
// character queue nothing.
TEST_F(WindowTest, TranslateQueuesTheCharacterOfATypingKey) {
  struct Case {
    int vk;
    bool shift, ctrl;
    std::uint32_t message;
    std::uint32_t wantMessage;
    char16_t want;  // 0: nothing queued
  };
  const Case cases[] = {
      {VK_A, false, false, WM_KEYDOWN, WM_CHAR, u'a'},
      {VK_A, true, false, WM_KEYDOWN, WM_CHAR, u'A'},
      {VK_A, false, true, WM_KEYDOWN, WM_CHAR, 0x01},
      {VK_Z, false, true, WM_KEYDOWN, WM_CHAR, 0x1A},
      {VK_5, false, false, WM_KEYDOWN, WM_CHAR, u'5'},
      {VK_ESCAPE, false, false, WM_KEYDOWN, WM_CHAR, 0x1B},
      {VK_RETURN, false, false, WM_KEYDOWN, WM_CHAR, u'\r'},
      {VK_X, false, false, WM_SYSKEYDOWN, WM_SYSCHAR, u'x'},
      {VK_F1, false, false, WM_KEYDOWN, 0, 0},
      {VK_LEFT, false, false, WM_KEYDOWN, 0, 0},
      {VK_A, false, false, WM_KEYUP, 0, 0},
  };
  HWND w = Make();
  PumpUntilIdle();
  for (const Case& c : cases) {
    // Key state outlasts a loop pass, so both modifiers are set for every case, to up as well as
    // to down.
    SetKeyStateForTests(VK_SHIFT, c.shift);
    SetKeyStateForTests(VK_CONTROL, c.ctrl);
    MSG key;
    key.hwnd = w;
    key.message = c.message;
    key.wParam = static_cast<WPARAM>(c.vk);
    EXPECT_EQ(TranslateMessage(key), c.want != 0) << c.vk;
    MSG m;
    if (c.want == 0) {
      // The queue must be empty too, since a stray character would be read by the next case.
      EXPECT_FALSE(PeekMessage(m, HWND(), 0, 0, PM_REMOVE)) << c.vk;
      continue;
    }
    ASSERT_TRUE(PeekMessage(m, HWND(), 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, c.wantMessage);
    EXPECT_EQ(m.wParam, static_cast<WPARAM>(c.want)) << c.vk;
  }
}

TEST_F(WindowTest, KeyStateKeepsDownAndToggleBits) {
  EXPECT_EQ(GetKeyState(VK_CAPITAL), 0);
  SetKeyStateForTests(VK_CAPITAL, true);
  // The down bit is the sign bit of the result, so a held key reads as negative; bit 0 is the
  // toggle.
  EXPECT_LT(GetKeyState(VK_CAPITAL), 0);
  EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 1);
  SetKeyStateForTests(VK_CAPITAL, true);  // held: no second toggle
  SetKeyStateForTests(VK_CAPITAL, false);
  // After the release just the toggle bit is left, which makes the whole value 1.
  EXPECT_EQ(GetKeyState(VK_CAPITAL), 1);
  SetKeyStateForTests(VK_CAPITAL, true);
  SetKeyStateForTests(VK_CAPITAL, false);
  // The second full press flips the toggle back to 0.
  EXPECT_EQ(GetKeyState(VK_CAPITAL), 0);
}

TEST_F(WindowTest, InjectedKeysGoToTheFocusWindow) {
  HWND a = Make();
  HWND b = Make();
  PumpUntilIdle();
  EXPECT_FALSE(InjectKeyEvent(VK_A, true));  // no focus yet
  // Marks A as up again, so that the first press below counts as new and not as a repeat.
  SetKeyStateForTests(VK_A, false);
  SetFocus(b);
  seen.clear();
  InjectKeyEvent(VK_A, true);
  InjectKeyEvent(VK_A, true);  // auto-repeat
  InjectKeyEvent(VK_A, false);
  // Alt stays down from here on, which is why the X after it arrives as a system key.
  InjectKeyEvent(VK_MENU, true);
  InjectKeyEvent(VK_X, true);
  PumpUntilIdle();
  std::vector<std::pair<std::uint32_t, std::uint32_t>> got;  // message, lParam bits 29-31
  for (const auto& s : seen) {
    EXPECT_EQ(s.hwnd, b);
    // The characters are made by translation inside the pump; they are left out here and checked
    // on their own below.
    if (s.message != WM_CHAR && s.message != WM_SYSCHAR) {
      // After the shift bit 0 is Alt, bit 1 says the key was already down and bit 2 marks a
      // release. So a repeat gives 2, a release 4 + 2 = 6, and a key pressed with Alt 1.
      got.emplace_back(s.message, static_cast<std::uint32_t>(s.lParam) >> 29);
    }
  }
  EXPECT_EQ(got, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{
                     {WM_KEYDOWN, 0}, {WM_KEYDOWN, 2}, {WM_KEYUP, 6}, {WM_SYSKEYDOWN, 1}, {WM_SYSKEYDOWN, 1}}));
  // Translation ran in the pump: 'a' twice and Alt+X as a system character.
  ASSERT_EQ(Seen(WM_CHAR).size(), 2u);
  ASSERT_EQ(Seen(WM_SYSCHAR).size(), 1u);
  EXPECT_EQ(Seen(WM_SYSCHAR)[0].wParam, static_cast<WPARAM>(u'x'));
  (void)a;
}

TEST_F(WindowTest, FocusAndCaptureChangesAreAnnounced) {
  HWND a = Make();
  HWND b = Make();
  seen.clear();
  // The return value is the window that had the focus before, and at first there is none.
  EXPECT_FALSE(SetFocus(a));
  EXPECT_EQ(SetFocus(b), a);
  EXPECT_EQ(GetFocus(), b);
  std::vector<std::pair<HWND, std::uint32_t>> order;
  for (const auto& s : seen) order.emplace_back(s.hwnd, s.message);
  EXPECT_EQ(order, (std::vector<std::pair<HWND, std::uint32_t>>{
                       {a, WM_SETFOCUS}, {a, WM_KILLFOCUS}, {b, WM_SETFOCUS}}));
  // WM_KILLFOCUS names the window that gains the focus, and WM_SETFOCUS the one that lost it.
  EXPECT_EQ(HWND::FromParam(static_cast<LPARAM>(Seen(WM_KILLFOCUS)[0].wParam)), b);
  // Index 1, because the first WM_SETFOCUS is the one a itself received.
  EXPECT_EQ(HWND::FromParam(static_cast<LPARAM>(Seen(WM_SETFOCUS)[1].wParam)), a);

  seen.clear();
  EXPECT_FALSE(SetCapture(a));
  EXPECT_EQ(SetCapture(b), a);
  EXPECT_TRUE(ReleaseCapture());
  EXPECT_FALSE(GetCapture());
  auto changed = Seen(WM_CAPTURECHANGED);
  ASSERT_EQ(changed.size(), 2u);
  EXPECT_EQ(changed[0].hwnd, a);
  // The loser is told who takes the capture; a plain release passes 0, as the last check shows.
  EXPECT_EQ(HWND::FromParam(changed[0].lParam), b);
  EXPECT_EQ(changed[1].hwnd, b);
  EXPECT_EQ(changed[1].lParam, 0);
}

TEST_F(WindowTest, PaintComesForInvalidVisibleWindowsUntilValidated) {
  HWND w = Make();
  // Style 0 leaves out WS_VISIBLE, so this window is not painted even when it is invalidated.
  HWND hidden = Make(HWND(), 0, {0, 0, 10, 10}, 0);
  PumpUntilIdle();
  EXPECT_EQ(Seen(WM_PAINT).size(), 1u);  // a new visible window is invalid; the default validates
  InvalidateRect(hidden, nullptr, false);
  WindowRect part{1, 2, 3, 4};
  InvalidateRect(w, &part, false);
  WindowRect more{5, 0, 8, 3};
  InvalidateRect(w, &more, true);
  WindowRect r;
  ASSERT_TRUE(GetUpdateRect(w, r));
  // The update area is one bounding rectangle: {1, 2, 3, 4} joined with {5, 0, 8, 3} gives {1, 0,
  // 8, 4}.
  EXPECT_EQ(r, (WindowRect{1, 0, 8, 4}));
  PumpUntilIdle();
  EXPECT_EQ(Seen(WM_PAINT).size(), 2u);
  EXPECT_FALSE(GetUpdateRect(w, r));

  // A procedure that paints through BeginPaint sees what was invalid.
  PaintInfo seenPaint;
  answer = [&](HWND h, std::uint32_t m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m != WM_PAINT) return std::nullopt;
    BeginPaint(h, seenPaint);
    // Returning 0 keeps the default procedure out, so the validation checked below is the work of
    // BeginPaint.
    return 0;
  };
  InvalidateRect(w, &part, true);
  // UpdateWindow delivers WM_PAINT at once, without a pump.
  EXPECT_TRUE(UpdateWindow(w));
  EXPECT_EQ(seenPaint.rcPaint, part);
  EXPECT_TRUE(seenPaint.erase);
  EXPECT_FALSE(GetUpdateRect(w, r));
}

TEST_F(WindowTest, RedrawOffKeepsTheWindowFromBeingInvalidated) {
  HWND w = Make();
  // Lets the first paint validate the window; otherwise its initial update area would still be
  // there below.
  PumpUntilIdle();
  SendMessage(w, WM_SETREDRAW, 0, 0);
  EXPECT_FALSE(IsRedrawEnabled(w));
  InvalidateRect(w, nullptr, true);
  WindowRect r;
  EXPECT_FALSE(GetUpdateRect(w, r));
  SendMessage(w, WM_SETREDRAW, 1, 0);
  EXPECT_TRUE(IsRedrawEnabled(w));
  // Invalidates afresh, since the earlier request made while redraw was off left no update area.
  InvalidateRect(w, nullptr, true);
  EXPECT_TRUE(GetUpdateRect(w, r));
}

TEST_F(WindowTest, GeometryAndHitTestingFollowParentsAndZOrder) {
  HWND top = Make(HWND(), 0, {100, 200, 500, 600});
  HWND pane = Make(top, 1, {10, 10, 210, 110});
  HWND ruler = Make(pane, 400, {0, 0, 200, 20});
  HWND sheet = Make(pane, 404, {0, 0, 200, 100});  // made later: above the ruler
  HWND hiddenBar = Make(pane, 401, {0, 90, 200, 100}, 0);

  WindowPoint p{5, 5};
  ASSERT_TRUE(ClientToScreen(sheet, p));
  // Client origins add up along the parents: 100 + 10 + 5 = 115 and 200 + 10 + 5 = 215.
  EXPECT_EQ(p, (WindowPoint{115, 215}));
  ASSERT_TRUE(ScreenToClient(ruler, p));
  EXPECT_EQ(p, (WindowPoint{5, 5}));
  WindowRect r;
  ASSERT_TRUE(GetWindowRect(sheet, r));
  EXPECT_EQ(r, (WindowRect{110, 210, 310, 310}));
  ASSERT_TRUE(GetClientRect(pane, r));
  EXPECT_EQ(r, (WindowRect{0, 0, 200, 100}));

  EXPECT_EQ(ChildWindowFromPoint(pane, {5, 5}), sheet);
  // The hidden bar was made last and lies on top; without CWP_SKIPINVISIBLE a hidden window is
  // still found.
  EXPECT_EQ(ChildWindowFromPoint(pane, {5, 95}), hiddenBar);
  EXPECT_EQ(ChildWindowFromPoint(pane, {5, 95}, CWP_SKIPINVISIBLE), sheet);
  // Inside the parent but over no child the parent itself is returned; a point outside it gives a
  // null handle.
  EXPECT_EQ(ChildWindowFromPoint(top, {300, 300}), top);
  EXPECT_FALSE(ChildWindowFromPoint(top, {-1, 0}));
  EXPECT_EQ(WindowFromPoint({115, 215}), sheet);
  EXPECT_FALSE(WindowFromPoint({0, 0}));

  // Bringing the ruler up puts it above the sheet.
  SetWindowPos(ruler, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(ChildWindowFromPoint(pane, {5, 5}), ruler);
}

TEST_F(WindowTest, WindowPositionChangesPassThroughTheProcedure) {
  HWND w = Make(HWND(), 0, {0, 0, 100, 50});
  answer = [](HWND, std::uint32_t m, WPARAM, LPARAM l) -> std::optional<LRESULT> {
    // The lParam points to the position about to be applied, so writing to it changes the move
    // itself.
    if (m == WM_WINDOWPOSCHANGING) reinterpret_cast<WindowPos*>(l)->cx = 240;  // a minimum width
    return std::nullopt;
  };
  seen.clear();
  ASSERT_TRUE(MoveWindow(w, 5, 6, 10, 20));
  EXPECT_EQ(SeenKinds(w), (Kinds{WM_WINDOWPOSCHANGING, WM_MOVE, WM_SIZE}));
  EXPECT_EQ(Seen(WM_SIZE)[0].lParam, MAKELPARAM(240, 20));
  WindowRect r;
  GetWindowRect(w, r);
  // The width of 10 asked for was replaced by 240, so the right edge is 5 + 240 = 245.
  EXPECT_EQ(r, (WindowRect{5, 6, 245, 26}));
  seen.clear();
  MoveWindow(w, 5, 6, 10, 20);  // corrected to the same place: nothing changes
  // WM_WINDOWPOSCHANGING is still sent, because the procedure's correction has to be known before
  // the positions can be compared.
  EXPECT_EQ(SeenKinds(w), (Kinds{WM_WINDOWPOSCHANGING}));
}

TEST_F(WindowTest, ShowAndHideFollowAncestors) {
  HWND top = Make(HWND(), 0, {0, 0, 10, 10}, 0);
  HWND child = Make(top, 1);
  // The child has WS_VISIBLE itself, but it counts as visible only while its ancestors are.
  EXPECT_FALSE(IsWindowVisible(child));
  // ShowWindow returns whether the window was visible before, not whether the call worked.
  EXPECT_FALSE(ShowWindow(top, SW_SHOW));
  EXPECT_TRUE(IsWindowVisible(child));
  EXPECT_TRUE(ShowWindow(top, SW_HIDE));
  EXPECT_FALSE(IsWindowVisible(top));
  ASSERT_EQ(Seen(WM_SHOWWINDOW).size(), 2u);
  EXPECT_EQ(Seen(WM_SHOWWINDOW)[1].wParam, 0u);
}

TEST_F(WindowTest, EnumerationWalksDepthFirstAndStopsOnRequest) {
  HWND top = Make();
  HWND first = Make(top, 1);
  HWND second = Make(top, 2);
  HWND inner = Make(first, 3);
  std::vector<HWND> got;
  EnumChildWindows(top, [&](HWND h) {
    got.push_back(h);
    return true;
  });
  // The second child was made later and so lies above the first; inner follows directly after its
  // parent.
  EXPECT_EQ(got, (std::vector<HWND>{second, first, inner}));  // topmost sibling first
  got.clear();
  EnumChildWindows(top, [&](HWND h) {
    got.push_back(h);
    return false;
  });
  EXPECT_EQ(got.size(), 1u);
  // A window destroyed during the walk is skipped.
  got.clear();
  EnumChildWindows(top, [&](HWND h) {
    got.push_back(h);
    // Destroying first takes its child inner along, so neither may be reported although the walk
    // had yet to reach them.
    if (h == second) DestroyWindow(first);
    return true;
  });
  EXPECT_EQ(got, (std::vector<HWND>{second}));
  EXPECT_EQ(GetDlgItem(top, 2), second);
  EXPECT_FALSE(GetDlgItem(top, 1));
  EXPECT_EQ(GetDlgCtrlID(second), 2);
}

// A module being unloaded takes away the classes it registered and no other:
// not the platform's own, not one whose window still stands.
TEST_F(WindowTest, AModuleTakesAwayOnlyItsOwnIdleClasses) {
  HWND parent = Make();
  // This class belongs to another module than the test, so the unregistering below must leave it
  // alone.
  ASSERT_TRUE(CreateScrollBarControl(0, {0, 0, 10, 100}, parent, 5));  // registered by the platform library
  ASSERT_TRUE(RegisterWindowClass("UnloadedOne", DefWindowProc));
  ASSERT_TRUE(RegisterWindowClass("UnloadedTwo", DefWindowProc));
  // Only the address matters: an object inside this program identifies the module whose classes
  // are to go.
  static const char kThisProgram = 0;
  // This program registered three classes, and the window parent keeps one of them in use, which
  // leaves two.
  EXPECT_EQ(UnregisterModuleWindowClasses(&kThisProgram), 2u);  // "Recorder" keeps its window
  CreateWindowParams params;
  params.className = "UnloadedOne";
  EXPECT_FALSE(CreateWindow(params));
  params.className = kScrollBarClassName;
  EXPECT_TRUE(CreateWindow(params));
  params.className = "Recorder";
  EXPECT_TRUE(CreateWindow(params));
  // Registered afresh, as a module loaded again does.
  EXPECT_TRUE(RegisterWindowClass("UnloadedOne", DefWindowProc));
  // A null address matches no module, so nothing is removed.
  EXPECT_EQ(UnregisterModuleWindowClasses(nullptr), 0u);
}

TEST_F(WindowTest, TitlesClassesAndSubclassing) {
  HWND w = Make();
  EXPECT_TRUE(SetWindowText(w, u"文書1"));
  EXPECT_EQ(GetWindowText(w), u"文書1");
  EXPECT_EQ(GetClassName(w), "Recorder");
  EXPECT_FALSE(RegisterWindowClass("recorder", DefWindowProc));  // names compare without case
  EXPECT_FALSE(UnregisterWindowClass("Recorder"));                // a window of it exists

  // The new procedure needs the old one, which is known only once SetWindowProc returns. The
  // shared holder lets the lambda be built first and see the value stored afterwards.
  auto old = std::make_shared<WindowProc>();
  *old = SetWindowProc(w, [old](HWND h, std::uint32_t m, WPARAM wp, LPARAM lp) -> LRESULT {
    if (m == WM_USER) return 77;
    return (*old)(h, m, wp, lp);
  });
  ASSERT_TRUE(*old);
  EXPECT_EQ(SendMessage(w, WM_USER, 0, 0), 77);
  seen.clear();
  SendMessage(w, WM_USER + 1, 0, 0);
  // The record is written by the class procedure, so one entry shows that the call went through
  // the old one.
  EXPECT_EQ(seen.size(), 1u);  // passed on to the class procedure
}

}  // namespace
}  // namespace mavo::platform
