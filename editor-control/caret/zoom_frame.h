#pragma once
// The zoom rectangle of edit mode 12: the user points at the part of the page
// to be shown, a rectangle dragged from a first click or one of fixed size
// following the pointer, and the pane zooms so that it fills the view.

#include <cstdint>

#include "editor-control/caret/caret_view.h"

namespace mavo::ovmavo {

// The pane being zoomed and the control around it, as the zoom frame asks
// for them.
class ZoomFramePane {
 public:
  virtual ~ZoomFramePane() = default;
  // Whether the window that holds the caret is still this pane's.
  [[nodiscard]] virtual bool HoldsCaret() = 0;
  [[nodiscard]] virtual bool IsDraft() = 0;
  // The sheet's client size in pixels, as the sheet corrects it.
  virtual void ClientSize(std::int32_t& width, std::int32_t& height) = 0;
  // The zoom of the screen shown, and its special-zoom setting (the draft
  // value on the draft screen).
  [[nodiscard]] virtual std::int32_t Zoom() = 0;
  virtual void SetZoom(std::int32_t zoom) = 0;
  [[nodiscard]] virtual std::int32_t SpecialZoom() = 0;
  virtual void SetSpecialZoom(std::int32_t value) = 0;
  // The pane's zoom bar shows the zoom again.
  virtual void RefreshZoomBar() = 0;
  // The sheet shows the rectangle (page units of the paper); 0 when it cannot.
  virtual int ZoomToRect(std::int32_t paper, const PageRect& rect) = 0;
  // The caret's page point and paper (0 on the draft screen).
  virtual void CaretPoint(PagePoint& point, std::int32_t& paper) = 0;
  // The caret placed at the point of the paper.
  virtual void PlaceCaret(std::int32_t paper, PagePoint point) = 0;
  virtual void RedisplayCaret() = 0;
  // The overlay box: made (false when it cannot be), given its corners,
  // shown, hidden, dropped.
  [[nodiscard]] virtual bool MakeBox() = 0;
  virtual void SetBox(PagePoint first, std::int32_t firstPaper, PagePoint second, std::int32_t secondPaper) = 0;
  virtual void ShowBox(bool shown) = 0;
  virtual void DropBox() = 0;
  virtual void SetStatusFlag(std::uint32_t n, bool on) = 0;
  virtual void FireGuidance(std::int32_t mode) = 0;
  virtual void FirePointStatusChanged(std::int32_t status) = 0;
};

class CZoomFrame {
 public:
  static constexpr int kIdle = 0;
  static constexpr int kWaiting = 1;
  static constexpr int kDragging = 2;
  static constexpr int kFixed = 3;
  static constexpr std::uint32_t kFlagZoomFrame = 129;

  CZoomFrame() = default;
  CZoomFrame(const CZoomFrame&) = delete;
  CZoomFrame& operator=(const CZoomFrame&) = delete;
  ~CZoomFrame();

  // Starts on the pane: pointMode 1 waits for the first click; otherwise the
  // box of fixed size is rect on the paper (both required). 1, or 0.
  int Begin(ZoomFramePane* pane, int pointMode, const std::int32_t* paper, const PageRect* rect);
  // After every move of the caret's page point.
  void Track();
  // The pointer button released: the first click fixes the first corner,
  // the next one zooms.
  void End();
  // The pane goes back to the zoom it had.
  void Cancel();
  // 1 when the change is allowed (the same state always is), else 0.
  int SetState(int state);

  [[nodiscard]] int State() const { return state_; }
  [[nodiscard]] PagePoint First() const { return first_; }
  [[nodiscard]] PagePoint Second() const { return second_; }
  [[nodiscard]] std::int32_t MinWidth() const { return minWidth_; }
  [[nodiscard]] std::int32_t MinHeight() const { return minHeight_; }
  [[nodiscard]] std::int32_t MaxWidth() const { return maxWidth_; }
  [[nodiscard]] std::int32_t MaxHeight() const { return maxHeight_; }
  [[nodiscard]] bool HasBox() const { return box_; }
  // The rectangle the last End zoomed to.
  [[nodiscard]] const PageRect& Zoomed() const { return zoomed_; }

 private:
  // False (and the tool cancelled) when the caret left the pane.
  [[nodiscard]] bool PaneStillHeld();
  void TrackAt(PagePoint caret, std::int32_t paper);

  ZoomFramePane* pane_ = nullptr;
  bool box_ = false;
  int state_ = kIdle;
  PagePoint first_;
  std::int32_t firstPaper_ = 0;
  PagePoint second_;
  std::int32_t secondPaper_ = 0;
  std::int32_t minWidth_ = 0;
  std::int32_t minHeight_ = 0;
  std::int32_t savedZoom_ = 0;
  std::int32_t savedSpecial_ = 0;
  bool draft_ = false;
  std::int32_t maxWidth_ = 0;
  std::int32_t maxHeight_ = 0;
  PageRect zoomed_;
};

}  // namespace mavo::ovmavo
