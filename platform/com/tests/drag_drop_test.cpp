// Drop targets registered by window and the step-by-step drag loop: enter,
// over, leave and drop reach the target of the window under the pointer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/com/com_object.h"
#include "platform/com/data_source.h"
#include "platform/com/drag_drop.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"

namespace mavo::platform {
namespace {

// Writes each call with its name and point to a shared log, so one list shows the order of calls
// across several targets. The flag tells whether the registry or a lock still holds it.
class LoggingTarget final : public ComObject<IDropTarget> {
 public:
  // The caller owns the first reference; the tests release it after registering, which leaves the
  // registry as the holder.
  static LoggingTarget* Make(std::vector<std::string>* log, std::string name, bool* alive) {
    return new LoggingTarget(log, std::move(name), alive);
  }
  // The effect depends on the key state, copy for 8 and move otherwise, so a test can see from the
  // returned effect that the keys reached the target.
  HRESULT DragEnter(IDataObject* data, std::uint32_t keys, DropPoint p, std::uint32_t* effect) override {
    log_->push_back(name_ + " enter " + std::to_string(p.x) + "," + std::to_string(p.y) + (data ? "" : " null"));
    *effect = keys == 8 ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
    return S_OK;
  }
  HRESULT DragOver(std::uint32_t keys, DropPoint p, std::uint32_t* effect) override {
    log_->push_back(name_ + " over " + std::to_string(p.x) + "," + std::to_string(p.y));
    *effect = keys == 8 ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
    return S_OK;
  }
  HRESULT DragLeave() override {
    log_->push_back(name_ + " leave");
    return S_OK;
  }
  // Answers copy whatever the keys are, so a result of copy after a move with keys 0 must come
  // from the drop itself.
  HRESULT Drop(IDataObject*, std::uint32_t, DropPoint p, std::uint32_t* effect) override {
    log_->push_back(name_ + " drop " + std::to_string(p.x) + "," + std::to_string(p.y));
    *effect = DROPEFFECT_COPY;
    return S_OK;
  }

 private:
  LoggingTarget(std::vector<std::string>* log, std::string name, bool* alive)
      : log_(log), name_(std::move(name)), alive_(alive) {
    *alive_ = true;
  }
  ~LoggingTarget() override { *alive_ = false; }
  std::vector<std::string>* log_;
  std::string name_;
  bool* alive_;
};

// Offers no format: the loop only has to pass it on, and the targets log no more than whether it
// was null.
class PlainData final : public DataSource {
 public:
  PlainData() = default;
};

class DragDropTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWindowSystemForTests();
    RegisterWindowClass("DropHost", DefWindowProc);
    top_ = Make("DropHost", {0, 0, 400, 300}, HWND(), WS_VISIBLE);
    left_ = Make("DropHost", {0, 0, 200, 300}, top_, WS_CHILD | WS_VISIBLE);
    right_ = Make("DropHost", {200, 0, 400, 300}, top_, WS_CHILD | WS_VISIBLE);
    // Placed within right_, so it covers 210 to 300 across and 10 to 100 down on the screen. It
    // never gets a target of its own, which makes points over it test the search through the
    // parents.
    inner_ = Make("DropHost", {10, 10, 100, 100}, right_, WS_CHILD | WS_VISIBLE);
  }
  void TearDown() override {
    // The windows must be gone before the lookup below, which is made for its effect on the
    // registry and not for its result.
    ResetWindowSystemForTests();
    static_cast<void>(RegisteredDropTarget(top_));  // the targets of the windows gone are let go
  }
  static HWND Make(const char* cls, WindowRect r, HWND parent, std::uint32_t style) {
    CreateWindowParams p;
    p.className = cls;
    p.rect = r;
    p.parent = parent;
    p.style = style;
    return CreateWindow(p);
  }
  HWND top_, left_, right_, inner_;
};

TEST_F(DragDropTest, ATargetIsRegisteredOnceAndHeldUntilRevoked) {
  std::vector<std::string> log;
  bool alive = false;
  LoggingTarget* target = LoggingTarget::Make(&log, "a", &alive);
  EXPECT_EQ(RegisterDragDrop(HWND(), target), DRAGDROP_E_INVALIDHWND);
  EXPECT_EQ(RegisterDragDrop(left_, nullptr), E_INVALIDARG);
  ASSERT_EQ(RegisterDragDrop(left_, target), S_OK);
  // A refused second registration must not keep a reference either, or the target would outlive
  // the revoke and the unlock below.
  EXPECT_EQ(RegisterDragDrop(left_, target), DRAGDROP_E_ALREADYREGISTERED);
  // The lookup adds no reference for the caller to give back; the target still ends below without
  // one more Release.
  EXPECT_EQ(RegisteredDropTarget(left_), target);
  EXPECT_EQ(RegisteredDropTarget(right_), nullptr);
  target->Release();  // the registry's reference keeps it
  EXPECT_TRUE(alive);
  // An external lock holds it too; the last unlock with release lets go.
  ASSERT_EQ(CoLockObjectExternal(target, true, false), S_OK);
  EXPECT_EQ(ExternalLockCount(target), 1);
  // With the registry's reference gone, the external lock is all that keeps the target alive.
  ASSERT_EQ(RevokeDragDrop(left_), S_OK);
  EXPECT_EQ(RevokeDragDrop(left_), DRAGDROP_E_NOTREGISTERED);
  EXPECT_TRUE(alive);
  // The last argument asks that the final unlock let the object go, which ends the target here.
  ASSERT_EQ(CoLockObjectExternal(target, false, true), S_OK);
  EXPECT_EQ(ExternalLockCount(target), 0);
  EXPECT_FALSE(alive);
}

TEST_F(DragDropTest, TheLoopEntersLeavesAndDropsOnTheWindowUnderThePointer) {
  std::vector<std::string> log;
  bool aliveA = false, aliveB = false;
  LoggingTarget* a = LoggingTarget::Make(&log, "a", &aliveA);
  LoggingTarget* b = LoggingTarget::Make(&log, "b", &aliveB);
  ASSERT_EQ(RegisterDragDrop(left_, a), S_OK);
  ASSERT_EQ(RegisterDragDrop(right_, b), S_OK);
  a->Release();
  b->Release();
  PlainData* data = new PlainData();
  {
    DragLoop drag(data, DROPEFFECT_COPY | DROPEFFECT_MOVE);
    // The first move onto a target enters it and takes the effect from DragEnter; the log shows no
    // extra DragOver for the same point.
    EXPECT_EQ(drag.Move({50, 50}, 0), DROPEFFECT_MOVE);
    // Still the same target, so this one is DragOver, and the changed key state turns the effect
    // to copy.
    EXPECT_EQ(drag.Move({60, 50}, 8), DROPEFFECT_COPY);
    // Over a child without a target of its own: its registered parent takes it.
    EXPECT_EQ(drag.Move({250, 50}, 0), DROPEFFECT_MOVE);
    // The window reported is the one whose target was entered, not inner_, which lies directly
    // under the pointer.
    EXPECT_EQ(drag.CurrentWindow(), right_);
    // The target is already entered, so the drop goes straight to it: neither an over nor a leave
    // comes first.
    EXPECT_EQ(drag.Drop({260, 60}, 0), DROPEFFECT_COPY);
    EXPECT_FALSE(drag.CurrentWindow());
  }
  EXPECT_EQ(log, (std::vector<std::string>{"a enter 50,50", "a over 60,50", "a leave", "b enter 250,50",
                                           "b drop 260,60"}));
  // Off every target nothing is entered; a cancel leaves the target.
  log.clear();
  {
    DragLoop drag(data, DROPEFFECT_COPY);
    // The point lies outside the 400 by 300 top window, so there is no target to ask and the
    // effect is none.
    EXPECT_EQ(drag.Move({500, 500}, 0), DROPEFFECT_NONE);
    EXPECT_EQ(drag.Move({10, 10}, 0), DROPEFFECT_MOVE);
    // Leaves the entered target without a drop, so the log ends with a leave.
    drag.Cancel();
  }
  EXPECT_EQ(log, (std::vector<std::string>{"a enter 10,10", "a leave"}));
  data->Release();
  // A window destroyed without revoking lets its target go.
  DestroyWindow(left_);
  EXPECT_EQ(RegisteredDropTarget(left_), nullptr);
  EXPECT_FALSE(aliveA);
  ASSERT_EQ(RevokeDragDrop(right_), S_OK);
  EXPECT_FALSE(aliveB);
}

// The system's loop runs on the queued pointer messages: moves drag, the
// release drops; Escape or a dry queue cancels.
TEST_F(DragDropTest, TheModalLoopFollowsTheQueuedMouseMessages) {
  std::vector<std::string> log;
  bool alive = false;
  LoggingTarget* b = LoggingTarget::Make(&log, "b", &alive);
  ASSERT_EQ(RegisterDragDrop(right_, b), S_OK);
  b->Release();
  PlainData* data = new PlainData();
  // A value no drag returns, so the checks below show that the call wrote the effect.
  std::uint32_t effect = 99;
  EXPECT_EQ(DoDragDrop(nullptr, DROPEFFECT_COPY, &effect), E_INVALIDARG);
  // The loop runs until the queue is dry, so the whole gesture has to be posted before DoDragDrop
  // is called. Message points are relative to their window.
  PostMessage(left_, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(20, 20));   // no target
  PostMessage(right_, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 5));    // screen 205,5
  PostMessage(right_, WM_LBUTTONUP, 0, MAKELPARAM(150, 200));         // screen 350,200
  EXPECT_EQ(DoDragDrop(data, DROPEFFECT_COPY | DROPEFFECT_MOVE, &effect), DRAGDROP_S_DROP);
  EXPECT_EQ(effect, DROPEFFECT_COPY);
  // The move over left_ leaves no trace because only right_ has a target in this test. Window
  // point 5,5 becomes 205,5, as right_ starts at 200.
  EXPECT_EQ(log, (std::vector<std::string>{"b enter 205,5", "b drop 350,200"}));
  log.clear();
  PostMessage(right_, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 5));
  PostMessage(right_, WM_KEYDOWN, 0x1B, 0);
  EXPECT_EQ(DoDragDrop(data, DROPEFFECT_COPY, &effect), DRAGDROP_S_CANCEL);
  // A cancelled drag resets the effect to none, over the copy left by the drop before.
  EXPECT_EQ(effect, DROPEFFECT_NONE);
  EXPECT_EQ(log, (std::vector<std::string>{"b enter 205,5", "b leave"}));
  log.clear();
  PostMessage(right_, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 5));
  // Only the move was queued: with no release to follow, the loop cancels and leaves the target
  // instead of waiting.
  EXPECT_EQ(DoDragDrop(data, DROPEFFECT_COPY, &effect), DRAGDROP_S_CANCEL) << "the queue ran dry";
  EXPECT_EQ(log, (std::vector<std::string>{"b enter 205,5", "b leave"}));
  data->Release();
  ASSERT_EQ(RevokeDragDrop(right_), S_OK);
  EXPECT_FALSE(alive);
}

}  // namespace
}  // namespace mavo::platform
