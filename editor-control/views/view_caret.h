#pragma once
// The control's single keeper of the caret: where it stands in layout units,
// which pane owns it, its shape and whether it shows. It makes the system
// caret in the owner pane's editing sheet again whenever the pane, the zoom or
// the scroll position changes, keeps the caret's area in view, and draws a
// soft caret of its own while a drag is over a sheet. Owned by the control.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/window/window_types.h"

namespace mavo::ovmavo {

class CTileChild;
class CTileSheet;

// What the views' scroll rules ask of the caret engine about the caret.
struct CaretScrollFacts {
  bool present = false;          // there is a caret object
  bool vertical = false;         // its area is written vertically
  bool frameOrCellEdit = false;  // a frame or cell edit state holds it
  bool ruledLine = false;        // its line has ruled-line cells
  bool firstLine = false;        // it stands on the first line of its text part
  std::int32_t lineSpacing = 0;  // its line's spacing value, layout units
  std::int32_t page = -1;        // the page it stands on
};

// Implemented by the control over its caret engine.
class CaretScrollSource {
 public:
  virtual ~CaretScrollSource() = default;
  virtual CaretScrollFacts GetCaretScrollFacts() = 0;
};

// Fifteen values, in the order the holder keeps and saves them.
struct ViewCaretState {
  std::int32_t kind = 0;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t created = 0;
  std::int32_t shown = 0;
  std::int32_t requestedWidth = 0;
  std::int32_t requestedHeight = 0;
  std::int32_t unused = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t clientX = 0;
  std::int32_t clientY = 0;
  std::int32_t lastVerticalScroll = 0;  // 0 none, 1 forward, 2 backward
  std::int32_t lastHorizontalScroll = 0;
  std::int32_t caretPage = 0;
};

// A caret drawn by inverting a rectangle of a window, blinking on that
// window's timer.
class CSoftCaret {
 public:
  CSoftCaret() = default;
  ~CSoftCaret();
  CSoftCaret(const CSoftCaret&) = delete;
  CSoftCaret& operator=(const CSoftCaret&) = delete;

  void SetWindow(platform::HWND window);
  void SetPos(std::int32_t x, std::int32_t y);
  void SetSize(std::int32_t width, std::int32_t height);
  void Show();
  void Hide();
  // Blinks on the window's timer at the system's caret blink interval.
  void StartBlink(platform::HWND window, std::uintptr_t timerId);
  void Destroy();
  // Inverts the rectangle once more: the drawn state flips.
  void Toggle();

  [[nodiscard]] bool IsShown() const { return shown_ != 0; }
  [[nodiscard]] bool IsDrawn() const { return drawn_ != 0; }
  [[nodiscard]] bool IsBlinking() const { return timerActive_ != 0; }
  platform::HWND Window() const { return window_; }
  [[nodiscard]] platform::WindowRect Rect() const { return {x_, y_, x_ + width_, y_ + height_}; }

 private:
  void Erase() {
    if (drawn_) Toggle();
  }
  void Redraw() {
    if (shown_ && !drawn_) Toggle();
  }

  std::int32_t width_ = 2;
  std::int32_t height_ = 16;
  std::int32_t x_ = 0;
  std::int32_t y_ = 0;
  std::int32_t shown_ = 0;
  std::int32_t drawn_ = 0;
  platform::HWND window_;
  std::int32_t timerActive_ = 0;
  std::uintptr_t timerId_ = 0;
  platform::HWND timerWindow_;
};

class CViewCaret {
 public:
  // Caret kinds: a block of the asked size, a bar across horizontal lines (2
  // pixels wide), a bar across vertical lines (2 pixels high).
  static constexpr int kBlock = 0;
  static constexpr int kVerticalBar = 1;
  static constexpr int kHorizontalBar = 2;
  static constexpr std::int32_t kBarPixels = 2;
  // The soft caret blinks on this timer of the control window.
  static constexpr std::uintptr_t kBlinkTimer = 0xE00;
  // Scroll lock bits: no vertical, no horizontal scrolling to show the caret.
  static constexpr std::uint32_t kLockVertical = 0x1;
  static constexpr std::uint32_t kLockHorizontal = 0x2;
  static constexpr std::uint32_t kLockBoth = 0x3;

  CViewCaret();
  ~CViewCaret();
  CViewCaret(const CViewCaret&) = delete;
  CViewCaret& operator=(const CViewCaret&) = delete;

  // The owner pane's window; empty while no pane owns the caret.
  platform::HWND GetWindow() const { return owner_; }
  // The owner pane's editing sheet, or its child sheet of the id set; null without one.
  [[nodiscard]] CTileSheet* OwnerSheet() const;
  // The sheet of the owner pane the caret stands on: 0 its editing sheet,
  // else the pane's child of that id (the draft's notes have a sheet of their own).
  void SetSheetId(std::int32_t id) { sheetId_ = id; }
  [[nodiscard]] std::int32_t SheetId() const { return sheetId_; }
  const ViewCaretState* State() const { return state_.get(); }

  // 0 without an owner or an editing sheet; the caret starts hidden.
  [[nodiscard]] int CreateCaretOfKind(int kind, std::int32_t width, std::int32_t height);
  void Destroy();
  void Show();
  void Hide();
  [[nodiscard]] bool IsShown() const { return state_ && state_->shown != 0; }
  [[nodiscard]] bool IsCreated() const { return state_ && state_->created != 0; }
  [[nodiscard]] int Kind() const { return state_ ? state_->kind : kBlock; }
  [[nodiscard]] std::int32_t RequestedWidth() const { return state_ ? state_->requestedWidth : 0; }
  [[nodiscard]] std::int32_t RequestedHeight() const { return state_ ? state_->requestedHeight : 0; }
  [[nodiscard]] platform::WindowPoint ClientPosition() const {
    return state_ ? platform::WindowPoint{state_->clientX, state_->clientY} : platform::WindowPoint{};
  }

  // Places the caret at (x, y) of the sheet's current page and keeps the area
  // (from areaOrigin, else from the point) in view by scrolling the sheet.
  void MoveTo(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
              const platform::WindowPoint* areaOrigin);
  // The caret's place while its pane has not the focus: kept for the
  // readers of its position, never scrolled into view.
  void Place(std::int32_t x, std::int32_t y);
  // As MoveTo, but an area out of view is centred across the lines.
  void MoveToArea(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
  // After the sheet's mapping changed (zoom, scroll, resize).
  void Relocate();
  // The pane takes the caret over with its state.
  void AttachTo(CTileChild* pane);
  void Restore(const ViewCaretState& state);
  void RestoreOnFocus();
  // A copy kept by the holder until RemoveSavedState; null when memory ran out.
  const ViewCaretState* SaveState();
  void RemoveSavedState(const ViewCaretState* state);
  [[nodiscard]] std::size_t SavedStates() const { return saved_.size(); }
  // Screen coordinates of the caret; (0, 0) without an owner sheet.
  [[nodiscard]] platform::WindowPoint GetScreenPosition() const;

  // 0 when a soft caret is in use already or no pane owns the caret.
  [[nodiscard]] int UseSoftCaret(platform::HWND window);
  void UseSystemCaret();
  const CSoftCaret* SoftCaret() const { return soft_.get(); }
  // Timer 0xE00 of the control window.
  void BlinkSoftCaret();

  [[nodiscard]] std::uint32_t ScrollLock() const { return scrollLock_; }
  void SetScrollLock(std::uint32_t lock) { scrollLock_ = lock; }
  [[nodiscard]] std::int32_t SnapMode() const { return snapMode_; }
  void SetSnapMode(std::int32_t mode) { snapMode_ = mode; }
  // While set the system caret is neither shown nor hidden (edit mode 16).
  [[nodiscard]] bool IsSuppressed() const { return suppressed_ != 0; }
  void SetSuppressed(bool on) { suppressed_ = on ? 1 : 0; }
  // An inactive caret window draws no caret even with the focus elsewhere.
  [[nodiscard]] bool IsActive() const { return active_; }
  void SetActive(bool active) { active_ = active; }

  // The caret engine's answers for the scroll rules; may be null.
  CaretScrollSource* Facts() const { return facts_; }
  void SetFacts(CaretScrollSource* facts) { facts_ = facts; }

  // The system caret or the soft caret, in a sheet.
  void ShowCaretIn(CTileSheet& sheet);
  void HideCaretIn(CTileSheet& sheet);
  void SetCaretPosIn(CTileSheet& sheet, std::int32_t x, std::int32_t y);

 private:
  void Create(CTileSheet& sheet, std::int32_t width, std::int32_t height);
  // Scrolls the sheet so that the area (client pixels) comes into view.
  void ScrollToShow(CTileSheet& sheet, const platform::WindowRect& area);
  void CorrectAtPageEdge(CTileSheet& sheet, const platform::WindowRect& area, platform::WindowPoint& step);
  [[nodiscard]] bool SheetControlHasFocus(const CTileSheet& sheet) const;
  // Runs f with the scroll lock at 3.
  template <typename F>
  void WithoutScrolling(F f);

  std::unique_ptr<ViewCaretState> state_;
  platform::HWND owner_;
  std::vector<std::unique_ptr<ViewCaretState>> saved_;
  std::uint32_t scrollLock_ = 0;
  std::int32_t sheetId_ = 0;
  std::int32_t snapMode_ = 0;
  std::unique_ptr<CSoftCaret> soft_;
  std::int32_t suppressed_ = 0;
  bool active_ = false;
  CaretScrollSource* facts_ = nullptr;
};

}  // namespace mavo::ovmavo
