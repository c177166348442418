#pragma once
// The edit modes and range events both mouse buttons of the edit view act on.

#include <cstdint>

namespace mavo::ovmavo::mouse_modes {

inline constexpr int kLeftButton = 1;
inline constexpr int kRightButton = 2;

inline constexpr std::int32_t kModeText = 1;
inline constexpr std::int32_t kModeRuledLines = 2;
inline constexpr std::int32_t kModeFrameKeys = 3;
inline constexpr std::int32_t kModeRange = 4;
inline constexpr std::int32_t kModePoint = 5;
inline constexpr std::int32_t kModeFrames = 6;
inline constexpr std::int32_t kModeTextNoFrames = 9;
inline constexpr std::int32_t kModeFrameEdit = 10;
inline constexpr std::int32_t kModeDocumentOperation = 11;
inline constexpr std::int32_t kModeCaretOperation = 12;
inline constexpr std::int32_t kModeRectangle = 13;
inline constexpr std::int32_t kModeFieldEdit = 14;
inline constexpr std::int32_t kModeSplit = 15;
inline constexpr std::int32_t kModeObjects = 16;

// xovRangeStatusChanged: its types and statuses.
inline constexpr std::int32_t kTextRange = 1;
inline constexpr std::int32_t kModeRangeType = 2;
inline constexpr std::int32_t kRangeCancelled = 0;
inline constexpr std::int32_t kRangeOpened = 1;
inline constexpr std::int32_t kRangeDragOpen = 6;

// The record of a point picked on a page by the pointer: millimetres and the 1-based page.
inline constexpr std::int32_t kMacroFramePoint = 1673;

}  // namespace mavo::ovmavo::mouse_modes
