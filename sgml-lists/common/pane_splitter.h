#pragma once
// CPaneSplitter: the 6-pixel bar between two side-by-side panes of an owner
// window, with which the user drags their boundary. The owner makes it as
// its child "div", places it on its own resizing and tells it the two panes.

#include <cstdint>
#include <optional>

#include "platform/window/window_types.h"

namespace mavo::tagls {

inline constexpr std::int32_t kSplitterBarWidth = 6;
// The class library's horizontal split-bar cursor.
inline constexpr std::int32_t kSplitBarCursor = 30980;

class CPaneSplitter {
 public:
  CPaneSplitter() = default;
  CPaneSplitter(const CPaneSplitter&) = delete;
  CPaneSplitter& operator=(const CPaneSplitter&) = delete;

  // The bar as the child of id in owner; null when it cannot be made.
  platform::HWND Create(platform::HWND owner, std::int32_t id, const platform::WindowRect& rect);
  // The owner and its two panes; set before the first mouse message.
  void SetOwner(platform::HWND owner, platform::HWND left, platform::HWND right);
  [[nodiscard]] platform::HWND Window() const { return window_; }

 private:
  platform::LRESULT Procedure(platform::HWND hwnd, std::uint32_t message, platform::WPARAM w, platform::LPARAM l);
  void Drag(platform::HWND hwnd, platform::LPARAM point);
  void Paint(platform::HWND hwnd);
  void RestoreCursor();

  platform::HWND window_;
  platform::HWND owner_;
  platform::HWND left_;
  platform::HWND right_;
  std::optional<std::int32_t> savedCursor_;  // set while a drag is under way
};

}  // namespace mavo::tagls
