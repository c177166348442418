#pragma once
// The formatting state the RTF reader keeps while it reads: one record of
// 32-bit fields per kind of property (fields named by the keyword tables),
// and the lists that come with a paragraph. Saved whole per group.

#include <array>
#include <cstdint>

#include "editor-control/converters/rtf_keyword_data.h"

namespace mavo::ovmavo {

struct RtfBorder {
  std::int32_t side = 0;
  std::int32_t style = 0;
  std::int32_t width = 0;
  std::int32_t spacing = 0;
  std::int32_t colour = 0;
};

struct RtfTab {
  std::int32_t kind = 0;
  std::int32_t leader = 0;
  std::int32_t position = 0;
  std::int32_t bar = 0;
};

inline constexpr int kRtfBorderCount = 10;
inline constexpr int kRtfTabCount = 32;
inline constexpr int kRtfTabAdvances = 30;
inline constexpr int kRtfFramePositionFields = 14;

struct RtfCharProps {
  std::array<std::int32_t, rtf::kChFieldCount> v{};
  RtfBorder border;
  std::int32_t charStyle = 0;
  std::int32_t& operator[](int field) { return v[static_cast<std::size_t>(field)]; }
  std::int32_t operator[](int field) const { return v[static_cast<std::size_t>(field)]; }
};

struct RtfAssocProps {
  std::array<std::int32_t, rtf::kAchFieldCount> v{};
  std::int32_t& operator[](int field) { return v[static_cast<std::size_t>(field)]; }
  std::int32_t operator[](int field) const { return v[static_cast<std::size_t>(field)]; }
};

struct RtfParaProps {
  std::array<std::int32_t, rtf::kPaFieldCount> v{};
  std::int32_t paraStyle = 0;
  std::int32_t inTable = 0;
  std::int32_t& operator[](int field) { return v[static_cast<std::size_t>(field)]; }
  std::int32_t operator[](int field) const { return v[static_cast<std::size_t>(field)]; }
};

struct RtfSectProps {
  std::array<std::int32_t, rtf::kSeFieldCount> v{};
  std::int32_t& operator[](int field) { return v[static_cast<std::size_t>(field)]; }
  std::int32_t operator[](int field) const { return v[static_cast<std::size_t>(field)]; }
};

struct RtfDocProps {
  std::array<std::int32_t, rtf::kDocFieldCount> v{};
  std::int32_t& operator[](int field) { return v[static_cast<std::size_t>(field)]; }
  std::int32_t operator[](int field) const { return v[static_cast<std::size_t>(field)]; }
};

using RtfBorders = std::array<RtfBorder, kRtfBorderCount>;
using RtfTabs = std::array<RtfTab, kRtfTabCount>;
using RtfFramePosition = std::array<std::int32_t, kRtfFramePositionFields>;

// What a group saves and its closing brace brings back.
struct RtfGroupState {
  RtfCharProps chars;
  RtfParaProps para;
  RtfAssocProps assoc;
  RtfSectProps sect;
  std::int32_t destination = 0;
  RtfBorders borders{};
  RtfTabs tabs{};
  RtfFramePosition framePosition{};
};

// Twips to hundredths of a millimetre, truncated.
[[nodiscard]] constexpr std::int32_t TwipsToHmm(std::int64_t twips) {
  return static_cast<std::int32_t>((twips * 2540 + 36) / 1440);
}

}  // namespace mavo::ovmavo
