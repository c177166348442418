#pragma once
// The chooser that opens at an option field: a popup menu with a check mark
// on the current entry, or a drop-down list window of its own, placed under
// or over the field and run in a modal loop of its own. One is embedded in
// the option producer and emptied at each use.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/window/window_types.h"

namespace mavo::sgml {

struct PopupEntry {
  std::u16string label;
  std::optional<std::u16string> value;
  std::int32_t data = 0;
};

// What the placement measures of the screen and the font.
struct PopupListMetrics {
  platform::WindowRect screen;
  std::int32_t borderWidth = 1;
  std::int32_t borderHeight = 1;
  std::int32_t scrollBarWidth = 16;
  std::int32_t fontHeight = 12;
};

struct PopupListPlacement {
  platform::WindowRect rect;  // screen coordinates
  std::int32_t lineHeight = 16;
  std::int32_t visibleLines = 0;
  bool above = false;
  bool shown = false;
};

// Where the list of entries goes for a field rectangle (a point when it has
// no width); widest answers the widest label's extent, at most its limit.
PopupListPlacement PlaceList(const platform::WindowRect& field, std::int32_t entries, std::int32_t maxLines,
                             std::int32_t extraSpacing, const PopupListMetrics& metrics,
                             const std::function<std::int32_t(std::int32_t limit)>& widest);

class COptionPopupList {
 public:
  COptionPopupList();
  ~COptionPopupList();
  COptionPopupList(const COptionPopupList&) = delete;
  COptionPopupList& operator=(const COptionPopupList&) = delete;

  void Clear();
  // The new entry's number, -1 when memory runs out.
  std::int32_t AddEntry(const std::optional<std::u16string>& label, const std::optional<std::u16string>& value,
                        std::int32_t data);
  std::int32_t SetCurrent(std::int32_t n);
  std::int32_t current() const { return current_; }
  std::int32_t GetEntryData(std::int32_t n) const { return entries_[static_cast<std::size_t>(n)].data; }
  std::optional<std::u16string> GetEntryLabel(std::int32_t n) const;
  std::int32_t GetEntryCount() const { return static_cast<std::int32_t>(entries_.size()); }
  std::int32_t FindEntryByLabel(std::u16string_view text, std::int32_t first, bool ignoreCase) const;
  std::int32_t FindEntryByValue(std::u16string_view text, std::int32_t first, bool ignoreCase) const;
  // The chosen entry's number, or -1.
  std::int32_t ShowMenu(platform::WindowPoint point);
  // The accepted entry's number, or -1.
  std::int32_t RunList(const platform::WindowRect& field);

  // The list window while it exists (input for it is queued to it).
  platform::HWND window() const { return window_; }
  std::int32_t top() const { return top_; }
  std::int32_t visibleLines() const { return visibleLines_; }
  std::int32_t lineHeight() const { return lineHeight_; }
  bool scrollBarShown() const;
  bool shownAbove() const { return (stateFlags_ & kShownAbove) != 0; }
  void SetMetricsForTests(std::optional<PopupListMetrics> metrics) { metricsForTests_ = metrics; }
  // The menu's items as the last ShowMenu made them, and its checked item.
  const std::vector<std::u16string>& menuItems() const { return menuItems_; }
  std::int32_t menuChecked() const { return menuChecked_; }

 private:
  static constexpr std::uint8_t kLeftDown = 0x1, kRightDown = 0x2, kMoved = 0x4, kShownAbove = 0x8;
  bool EnsureWindow(const platform::WindowRect* field);
  bool Place(const platform::WindowRect& field);
  PopupListMetrics Metrics() const;
  platform::LRESULT Procedure(platform::HWND hwnd, std::uint32_t message, platform::WPARAM w, platform::LPARAM l);
  void OnKey(platform::WPARAM key);
  void Paint();
  void OnCommand(std::uint32_t id);
  std::int32_t EntryAt(std::int32_t y) const;
  void MoveTo(std::int32_t n);
  std::int32_t Select(std::int32_t n);
  void ScrollBy(std::int32_t d);
  void ScrollHorizontally(std::int32_t direction);
  void DropHighlight();
  void AutoScrollStep();
  void UpdateScrollBar();
  std::int32_t WidestEntry(std::int32_t limit) const;
  void RedrawLine(std::int32_t n);

  std::vector<PopupEntry> entries_;
  platform::HWND window_;
  platform::HWND scrollBar_;
  std::uint16_t menuMode_ = 0;
  std::int32_t top_ = 0;
  std::int32_t menuEndId_ = 0;
  std::int32_t current_ = -1;
  std::int16_t extraSpacing_ = 2;
  std::int16_t hOffset_ = 0;
  std::int16_t lineHeight_ = 16;
  std::int16_t visibleLines_ = 0;
  std::int16_t maxLines_ = 10;
  std::uint8_t endFlags_ = 0;
  std::uint8_t stateFlags_ = 0;
  std::uint32_t lastScrollTick_ = 0;
  std::int32_t widestText_ = 0;
  std::optional<PopupListMetrics> metricsForTests_;
  std::vector<std::u16string> menuItems_;
  std::int32_t menuChecked_ = -1;
};

}  // namespace mavo::sgml
