#pragma once
// The text layout of a layout box or merge-field frame: units, writing
// direction, inner margins and line geometry, then the default format of the
// frame's text. Held by the frame; a plain value record of 384 bytes.

#include <cstddef>
#include <cstdint>

#include "editor-control/attributes/format_attrs.h"

namespace mavo::ovmavo {

struct FrameTextLayout {
  std::uint8_t TabUnit;
  std::uint8_t MarginUnit;
  std::uint8_t CharSizeUnit;
  std::uint8_t FrameUnit4;  // carried unchanged
  std::uint8_t InterCharUnit;
  std::uint8_t TextFlow;  // 0 horizontal, 1 vertical
  std::uint8_t CharDot;
  std::int32_t TopMargin;
  std::int32_t BottomMargin;
  std::int32_t LeftMargin;
  std::int32_t RightMargin;
  std::int32_t Spare;
  std::uint8_t AutoExpand;
  std::int16_t LineCount;
  MAVO_FORMAT_ATTRS_CORE(MAVO_DECLARE_FIELD)
  MAVO_FORMAT_ATTRS_TAIL(MAVO_DECLARE_FIELD)

  bool operator==(const FrameTextLayout&) const = default;
};

static_assert(sizeof(FrameTextLayout) == 384);
static_assert(offsetof(FrameTextLayout, TextFlow) == 5);
static_assert(offsetof(FrameTextLayout, CharDot) == 6);
static_assert(offsetof(FrameTextLayout, TopMargin) == 8);
static_assert(offsetof(FrameTextLayout, RightMargin) == 20);
static_assert(offsetof(FrameTextLayout, AutoExpand) == 28);
static_assert(offsetof(FrameTextLayout, LineCount) == 30);
static_assert(offsetof(FrameTextLayout, ParaPairKind) == 32);
static_assert(offsetof(FrameTextLayout, ParaPairValue) == 36);
static_assert(offsetof(FrameTextLayout, ParaTopSpaceKind) == 40);
static_assert(offsetof(FrameTextLayout, LineLengthKind) == 52);
static_assert(offsetof(FrameTextLayout, LineLength) == 54);
static_assert(offsetof(FrameTextLayout, IndentKind) == 56);
static_assert(offsetof(FrameTextLayout, Alignment) == 76);
static_assert(offsetof(FrameTextLayout, TabKinds) == 78);
static_assert(offsetof(FrameTextLayout, TabPositions) == 112);
static_assert(offsetof(FrameTextLayout, TabPairKind) == 240);
static_assert(offsetof(FrameTextLayout, TabPairValue) == 244);
static_assert(offsetof(FrameTextLayout, CharSize) == 248);
static_assert(offsetof(FrameTextLayout, JapaneseFont) == 252);
static_assert(offsetof(FrameTextLayout, BasePosition) == 260);
static_assert(offsetof(FrameTextLayout, CharSpaceKind) == 264);
static_assert(offsetof(FrameTextLayout, CharSpace) == 268);
static_assert(offsetof(FrameTextLayout, CharHRatio) == 274);
static_assert(offsetof(FrameTextLayout, CharVRatio) == 276);
static_assert(offsetof(FrameTextLayout, SlantHAngle) == 278);
static_assert(offsetof(FrameTextLayout, SlantVAngle) == 280);
static_assert(offsetof(FrameTextLayout, OpenFaceEdge) == 288);
static_assert(offsetof(FrameTextLayout, RotateAngle) == 296);
static_assert(offsetof(FrameTextLayout, Shadow) == 298);
static_assert(offsetof(FrameTextLayout, ShadowColor) == 300);
static_assert(offsetof(FrameTextLayout, Reverse) == 304);
static_assert(offsetof(FrameTextLayout, UpperLine) == 305);
static_assert(offsetof(FrameTextLayout, UnderLine) == 312);
static_assert(offsetof(FrameTextLayout, StrikeThrough) == 320);
static_assert(offsetof(FrameTextLayout, Pattern) == 328);
static_assert(offsetof(FrameTextLayout, CharBorder) == 336);
static_assert(offsetof(FrameTextLayout, CharColor) == 344);
static_assert(offsetof(FrameTextLayout, DecoColor) == 348);
static_assert(offsetof(FrameTextLayout, Abhesion) == 360);
static_assert(offsetof(FrameTextLayout, Wordwrap) == 364);
static_assert(offsetof(FrameTextLayout, HyphnationMargin) == 368);
static_assert(offsetof(FrameTextLayout, JESpace) == 373);
static_assert(offsetof(FrameTextLayout, ForbiddenMode) == 375);
static_assert(offsetof(FrameTextLayout, HangingMode) == 376);
static_assert(offsetof(FrameTextLayout, PackingMode) == 377);
static_assert(offsetof(FrameTextLayout, ParenOverlap) == 379);
static_assert(offsetof(FrameTextLayout, ExtByte5) == 380);

}  // namespace mavo::ovmavo
