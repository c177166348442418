#pragma once
// The blank strip at the left of a draft text sheet (416 main, 417
// footnote): clicks select whole lines and paragraphs of the sheet beside
// it, a drag extends the selection line by line and scrolls the sheet while
// the pointer is above or below the strip. Belongs to its window.

#include <cstdint>

#include "editor-control/editing/click_tracker.h"
#include "editor-control/views/tile_windows.h"

namespace mavo::ovmavo {

class DraftViewHost;

inline constexpr std::int32_t kSelectionBarCursor = 102;
// The strip's client area shrunk by this at top and bottom before a drag scrolls.
inline constexpr std::int32_t kSelectionBarInset = 5;
// Edit modes the strip answers: text editing and range mode.
inline constexpr std::int32_t kEditModeText = 1;
inline constexpr std::int32_t kEditModeRange = 4;
// Selection units.
inline constexpr std::int32_t kBarUnitLine = 2;
inline constexpr std::int32_t kBarUnitParagraph = 3;
inline constexpr std::int32_t kBarUnitAll = 4;
// The select-mode bits that start a range on a press in range mode.
inline constexpr std::uint32_t kSelectModeStarts = 0x1C;
// Directions, also the ids of the sheet's scroll timers.
inline constexpr std::uintptr_t kBarScrollUp = 2;
inline constexpr std::uintptr_t kBarScrollDown = 3;

class CADSpaceWnd final : public CTilePane {
 public:
  explicit CADSpaceWnd(std::int32_t kind) : CTilePane(kind) {}
  ~CADSpaceWnd() override;
  void OnSettingsChanged(const CVantViewPacket& old) override;
  // The strip scrolls with its sheet; while its drag scrolls the sheet the
  // selection follows to the line brought in at the edge.
  void SetScrollPosition(std::int32_t x, std::int32_t y, CTilePane* source) override;

  // The interval of a drag this far outside the strip: 200, 100 or 50 ms.
  [[nodiscard]] static std::uint32_t IntervalFor(std::int32_t distance);
  [[nodiscard]] std::uintptr_t ScrollTimer() const { return timer_; }
  [[nodiscard]] std::uint32_t ScrollInterval() const { return interval_; }
  [[nodiscard]] bool IsCaptured() const { return captured_; }
  const ClickTracker& Tracker() const { return tracker_; }

 protected:
  [[nodiscard]] bool OnMessage(std::uint32_t message, platform::WPARAM wParam, platform::LPARAM lParam,
                               platform::LRESULT& result) override;

 private:
  DraftViewHost* Host() const;
  platform::HWND Sheet() const;
  void OnLeftDown(std::uint32_t keys, platform::WindowPoint point);
  void OnDoubleClick(std::uint32_t keys, platform::WindowPoint point);
  void OnMove(std::uint32_t keys, platform::WindowPoint point);
  void OnLeftUp(std::uint32_t keys, platform::WindowPoint point);
  void OnRightDown();
  // The caret to the line under a strip point (as a point of the sheet).
  [[nodiscard]] bool MoveCaret(DraftViewHost& host, platform::WindowPoint point);
  // Starts, keeps or stops the scroll timer for a captured move; true when the move is taken.
  [[nodiscard]] bool AutoScroll(platform::WindowPoint point);
  void StopAutoScroll();
  void FollowAutoScroll();
  void Capture();
  void Release();
  void Paint();

  ClickTracker tracker_;
  bool captured_ = false;
  std::uintptr_t timer_ = 0;
  std::uint32_t interval_ = 0;
  // The caret's own scrolling into view moves the sheet again meanwhile.
  bool following_ = false;
};

}  // namespace mavo::ovmavo
