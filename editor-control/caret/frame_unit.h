#pragma once
// The caret's frame operation unit: it moves, resizes, zooms and duplicates
// the selected frames through an operation the frame controller hands out,
// fed with the caret's page point, and applies or drops it at the end. It is
// counted: a macro may keep the unit after the caret lets it go.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "editor-control/caret/caret_view.h"

namespace mavo::ovmavo {

class CEditPublic;
class CFrameController;
class CFrameOperation;
class FrameUnitOverlay;

class CFrameUnit {
 public:
  // States.
  static constexpr int kIdle = 0;
  static constexpr int kDrawing = 1;
  static constexpr int kPointerEdit = 2;
  static constexpr int kPointSelect = 3;
  static constexpr int kOperation = 4;
  // Operations.
  static constexpr int kNone = 0;
  static constexpr int kPending = 1;
  static constexpr int kMove = 2;
  static constexpr int kResize = 3;
  static constexpr int kZoom = 4;
  static constexpr int kDuplicate = 5;
  static constexpr int kDuplicateSeveral = 6;
  // Status flags that follow the state, the operation and the lock.
  static constexpr std::uint32_t kFlagPointSelect = 23;
  static constexpr std::uint32_t kFlagOperating = 26;
  static constexpr std::uint32_t kFlagLocked = 131;
  // An operation not in a state to act; never shown.
  static constexpr std::int32_t kNotNow = 0x1010001;
  // A duplicate that would leave the page's limits: the host may let it go on.
  static constexpr std::int32_t kDuplicateLeavesLimits = 0x1011400;

  CFrameUnit();
  explicit CFrameUnit(CEditPublic* owner);
  ~CFrameUnit();
  CFrameUnit(const CFrameUnit&) = delete;
  CFrameUnit& operator=(const CFrameUnit&) = delete;

  // Variant 1 frame operation, 2 frame selection.
  [[nodiscard]] bool Start(int variant);
  void Stop() { variant_ = 0; }
  [[nodiscard]] int GetVariant() const { return variant_; }
  // The frame that frame selection holds, as a box on its page; null when none is.
  struct SelectedFrame {
    std::int32_t page = -1;
    PageRect box;
  };
  [[nodiscard]] const SelectedFrame* GetSelectedFrame() const { return selected_ ? &*selected_ : nullptr; }
  void SelectFrame(std::int32_t page, PageRect box) { selected_ = SelectedFrame{page, box}; }

  // ---- Selecting frames and their outlines -------------------------------------------
  // Selects the frame for editing, beside the others with add; a selected
  // frame given with add is deselected instead. Whether any frame stays selected.
  bool SelectFrame(std::int32_t frame, bool add);
  void DeselectFrame(std::int32_t frame);
  [[nodiscard]] bool IsSelected(std::int32_t frame) const;
  [[nodiscard]] std::int32_t SelectedCount() const;
  // The outlines drawn again from the selected frames where they stand now.
  void ShowSelection();
  // Every outline and the overlay go.
  void DropFeedback();
  [[nodiscard]] int FeedbackItemCount() const { return static_cast<int>(items_.size()); }
  // The frame of the outline the operation acts on; -1 when the operation is 0 or none is current.
  [[nodiscard]] std::int32_t GetCurrentFrame() const;

  // ---- Handles ----------------------------------------------------------------------------
  // The handle bits 1-128 and their hit codes (4-11) and corner numbers (1-8); 0 for none.
  [[nodiscard]] static int HitCodeOfHandle(int bit);
  [[nodiscard]] static int HandleOfHitCode(int code);
  [[nodiscard]] static int CornerOfHandle(int bit);
  [[nodiscard]] static int HandleOfCorner(int corner);
  // The handle's point on the rectangle (left and top the smaller sides).
  [[nodiscard]] static PagePoint HandlePoint(const PageRect& rect, int bit);
  // The next handle on the screen: 0 clockwise, 1 the other way; any other
  // handle becomes 128.
  [[nodiscard]] static int NextHandle(int bit, int direction);
  [[nodiscard]] int GetActiveHandle() const { return activeHandle_; }
  // The feedback only; a running operation is not told.
  void SetActiveHandle(int bit);
  // Only while frames wait (state 2, operation 1) or a resize or zoom of
  // state 4 has not begun; 1 when it turned.
  int RotateActiveHandle(int direction);
  // The active handle's point on the operation rectangle.
  [[nodiscard]] PagePoint GetHandlePoint() const;
  // The operation rectangle: the anchor and moving corners.
  [[nodiscard]] PageRect OperationRect() const;

  // ---- State ------------------------------------------------------------------------------
  [[nodiscard]] int GetState() const { return state_; }
  void SetState(int state);
  [[nodiscard]] int GetOperation() const { return operation_; }
  void SetOperation(int operation);
  [[nodiscard]] bool IsActive() const { return active_; }
  // The two values a duplicate was created with, recorded with it.
  void SetDuplicateCounts(std::int32_t first, std::int32_t second) {
    duplicates_[0] = first;
    duplicates_[1] = second;
  }
  // State 4 clears the active flag and locks; 1.
  int Enter(int state);
  // The operation dropped, the lock released.
  void Leave();
  void SetLock(bool on);

  // ---- The operation ----------------------------------------------------------------------
  // The prepared operation (state 4) begun at the point: 1, or 0 when the
  // controller has none to give or it refuses the start.
  int Begin(PagePoint point, std::int32_t page, bool shift, bool ctrl, bool pressed);
  // The moving corner to the point; 0 when the rectangle did not change.
  int Track(PagePoint point, std::int32_t page, bool shift, bool ctrl);
  // Ends the operation at the moving corner (unless already ended) and
  // applies it; 1 when applied or cleanly dropped, 0 when nothing began.
  int Reflect(bool shift, bool ctrl, bool alreadyEnded);
  // The Enter key: ends the operation at the moving corner without applying
  // it; 1 done (a macro applies it), 2 back to tracking, 0 given up.
  int Confirm(bool shift, bool ctrl);
  // The running operation dropped; the frames stay where they are. 1.
  int Cancel();
  // Ends a drawing, or an unapplied resize or zoom begun by keys (not while
  // macros are recorded), without applying it; 1 when it ended one.
  int Finish();
  // The anchor corner of the operation rectangle.
  [[nodiscard]] PagePoint GetStartPoint() const { return anchor_; }
  // A point stepped off its page: on a horizontal page across the bottom to
  // the top of the next page and across the top to the bottom of the one
  // before (page 0 keeps y 0), otherwise x stays on the page; vertical pages
  // run the other way along x. size gives a page's width and height.
  struct PagePlace {
    PagePoint point;
    std::int32_t page = 0;
  };
  template <class SizeOf>
  [[nodiscard]] static PagePlace ClampPointToPage(PagePoint p, std::int32_t page, std::int32_t pageCount, bool vertical,
                                                  SizeOf size);
  // The running resize takes the size (page units); 0 or the tracker's
  // message, which becomes the pending one.
  [[nodiscard]] std::int32_t ResizeTo(std::int32_t width, std::int32_t height, bool symmetric);
  // The first rectangle the tracker follows; false without one.
  [[nodiscard]] bool TrackedRect(platform::WindowRect& out) const;
  [[nodiscard]] bool KeepsProportions() const;
  // The caret's point becomes the moving corner, for the tracker too.
  void SyncPoint(PagePoint point);
  // The host asked about a message with a button set; its answer. Unless
  // it answered 5 the message stays pending for the automation members.
  std::int32_t AskHost(std::int32_t message, std::int32_t buttons);
  // The message the controller left for the host; 0 none.
  [[nodiscard]] std::int32_t PendingMessage() const { return pending_; }
  void ClearPendingMessage() { pending_ = 0; }
  // The union of the selected frames' rectangles, page units of their page.
  [[nodiscard]] bool SelectionBounds(PageRect& out) const;

 private:
  [[nodiscard]] CFrameController* Controller() const;
  [[nodiscard]] FrameUnitOverlay* Overlay() const;
  [[nodiscard]] std::int32_t CaretPage() const;
  // A pointer press: the outline under the point moves or resizes its frames.
  int BeginPointerEdit(PagePoint point, std::int32_t page, bool shift, bool ctrl);
  // A refused begin: the host hears of it; true when the begin still holds.
  [[nodiscard]] bool BeginRefused(std::int32_t message);
  // Every outline takes its rectangle from the tracker.
  void RedrawFromTracker();
  [[nodiscard]] bool Acquire(int kind);
  int StartTracker(PagePoint point, std::int32_t page, bool shift, bool ctrl, bool pressed, int kind);
  [[nodiscard]] bool IsRecording() const;
  void Release();
  void RecordOperation(bool pressed);
  void SetFlag(std::uint32_t flag, bool on) const;
  [[nodiscard]] std::int32_t Settle(std::int32_t message);

  CEditPublic* owner_ = nullptr;
  int variant_ = 0;
  int state_ = kIdle;
  int operation_ = kNone;
  int activeHandle_ = 64;
  bool active_ = false;
  PagePoint anchor_;
  PagePoint moving_;
  std::int32_t page_ = 0;
  bool lastShift_ = false;
  bool lastCtrl_ = false;
  std::int32_t pending_ = 0;
  std::int32_t duplicates_[2] = {1, 1};
  std::unique_ptr<CFrameOperation> tracker_;
  std::optional<SelectedFrame> selected_;
  // The frame of each outline, in the overlay's order.
  std::vector<std::int32_t> items_;
  int current_ = -1;
  // Expires with the unit: a step that may end the unit looks at it after.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

template <class SizeOf>
CFrameUnit::PagePlace CFrameUnit::ClampPointToPage(PagePoint p, std::int32_t page, std::int32_t pageCount,
                                                   bool vertical, SizeOf size) {
  const auto clamp = [](std::int32_t v, std::int32_t high) { return v < 0 ? 0 : (v > high ? high : v); };
  const PagePoint extent = size(page);
  if (vertical) {
    p.y = clamp(p.y, extent.y - 1);
    if (p.x < 0 && page + 1 < pageCount) return {{size(page + 1).x - 1, p.y}, page + 1};
    if (p.x >= extent.x && page > 0) return {{0, p.y}, page - 1};
    p.x = clamp(p.x, extent.x - 1);
    return {p, page};
  }
  if (p.y < 0) {
    if (page == 0) return {{clamp(p.x, extent.x - 1), 0}, 0};
    return {{clamp(p.x, size(page - 1).x - 1), size(page - 1).y - 1}, page - 1};
  }
  if (p.y >= extent.y) {
    if (page + 1 < pageCount) return {{clamp(p.x, size(page + 1).x - 1), 0}, page + 1};
    p.y = extent.y - 1;
  }
  p.x = clamp(p.x, extent.x - 1);
  return {p, page};
}

}  // namespace mavo::ovmavo
