#pragma once
// The value types that cross the window system: message parameters, checked
// handles, points, rectangles and the queued message record.

#include <cstdint>

namespace mavo::platform {

using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

// An opaque id into one of the window system's tables. Ids are never reused in
// a process, so a handle whose object is gone is detected, never followed.
template <typename Tag>
class CheckedHandle {
 public:
  constexpr CheckedHandle() = default;
  constexpr explicit CheckedHandle(std::uint32_t id) : id_(id) {}

  [[nodiscard]] constexpr std::uint32_t id() const { return id_; }
  constexpr explicit operator bool() const { return id_ != 0; }
  friend constexpr bool operator==(CheckedHandle, CheckedHandle) = default;

  // Handles travel in message parameters as their id.
  constexpr LPARAM ToParam() const { return static_cast<LPARAM>(id_); }
  static constexpr CheckedHandle FromParam(LPARAM value) {
    if (value <= 0 || static_cast<std::uint64_t>(value) > 0xFFFFFFFFu) return CheckedHandle();
    return CheckedHandle(static_cast<std::uint32_t>(value));
  }

 private:
  std::uint32_t id_ = 0;
};

struct WindowTag;
struct AcceleratorTag;
using HWND = CheckedHandle<WindowTag>;
using HACCEL = CheckedHandle<AcceleratorTag>;

struct WindowPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const WindowPoint&, const WindowPoint&) = default;
};

// Right and bottom are outside the rectangle.
struct WindowRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;

  [[nodiscard]] std::int32_t Width() const { return right - left; }
  [[nodiscard]] std::int32_t Height() const { return bottom - top; }
  [[nodiscard]] bool IsEmpty() const { return right <= left || bottom <= top; }
  [[nodiscard]] bool Contains(WindowPoint p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

struct MSG {
  HWND hwnd;
  std::uint32_t message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  std::uint32_t time = 0;  // the clock's milliseconds when the message was queued
  WindowPoint pt;          // the cursor position then
};

[[nodiscard]] constexpr std::uint16_t LOWORD(std::uintptr_t v) { return static_cast<std::uint16_t>(v & 0xFFFF); }
[[nodiscard]] constexpr std::uint16_t HIWORD(std::uintptr_t v) { return static_cast<std::uint16_t>((v >> 16) & 0xFFFF); }
constexpr WPARAM MAKEWPARAM(std::uint16_t low, std::uint16_t high) {
  return static_cast<WPARAM>(low) | (static_cast<WPARAM>(high) << 16);
}
constexpr LPARAM MAKELPARAM(std::uint16_t low, std::uint16_t high) {
  return static_cast<LPARAM>(static_cast<std::uint32_t>(low) | (static_cast<std::uint32_t>(high) << 16));
}
// Signed coordinates packed into a message parameter.
[[nodiscard]] constexpr std::int32_t GET_X_LPARAM(LPARAM v) { return static_cast<std::int16_t>(LOWORD(static_cast<std::uintptr_t>(v))); }
[[nodiscard]] constexpr std::int32_t GET_Y_LPARAM(LPARAM v) { return static_cast<std::int16_t>(HIWORD(static_cast<std::uintptr_t>(v))); }
constexpr LPARAM PointToLParam(WindowPoint p) {
  return MAKELPARAM(static_cast<std::uint16_t>(p.x), static_cast<std::uint16_t>(p.y));
}

}  // namespace mavo::platform
