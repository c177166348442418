#pragma once
// The text layout of a layout box or merge-field frame: units, writing
// direction, inner margins and line geometry, then the default format of the
// frame's text. Held by the frame; a plain value record of 384 bytes.

#include <cstddef>
#include <cstdint>

#include "editor-control/attributes/format_attrs.h"

namespace mavo::ovmavo {

struct FrameTextLayoutRecord {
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

  bool operator==(const FrameTextLayoutRecord&) const = default;
};

static_assert(sizeof(FrameTextLayoutRecord) == 384);
static_assert(offsetof(FrameTextLayoutRecord, TextFlow) == 5);
static_assert(offsetof(FrameTextLayoutRecord, CharDot) == 6);
static_assert(offsetof(FrameTextLayoutRecord, TopMargin) == 8);
static_assert(offsetof(FrameTextLayoutRecord, RightMargin) == 20);
static_assert(offsetof(FrameTextLayoutRecord, AutoExpand) == 28);
static_assert(offsetof(FrameTextLayoutRecord, LineCount) == 30);
static_assert(offsetof(FrameTextLayoutRecord, ParaPairKind) == 32);
static_assert(offsetof(FrameTextLayoutRecord, ParaPairValue) == 36);
static_assert(offsetof(FrameTextLayoutRecord, ParaTopSpaceKind) == 40);
static_assert(offsetof(FrameTextLayoutRecord, LineLengthKind) == 52);
static_assert(offsetof(FrameTextLayoutRecord, LineLength) == 54);
static_assert(offsetof(FrameTextLayoutRecord, IndentKind) == 56);
static_assert(offsetof(FrameTextLayoutRecord, Alignment) == 76);
static_assert(offsetof(FrameTextLayoutRecord, TabKinds) == 78);
static_assert(offsetof(FrameTextLayoutRecord, TabPositions) == 112);
static_assert(offsetof(FrameTextLayoutRecord, TabPairKind) == 240);
static_assert(offsetof(FrameTextLayoutRecord, TabPairValue) == 244);
static_assert(offsetof(FrameTextLayoutRecord, CharSize) == 248);
static_assert(offsetof(FrameTextLayoutRecord, JapaneseFont) == 252);
static_assert(offsetof(FrameTextLayoutRecord, BasePosition) == 260);
static_assert(offsetof(FrameTextLayoutRecord, CharSpaceKind) == 264);
static_assert(offsetof(FrameTextLayoutRecord, CharSpace) == 268);
static_assert(offsetof(FrameTextLayoutRecord, CharHRatio) == 274);
static_assert(offsetof(FrameTextLayoutRecord, CharVRatio) == 276);
static_assert(offsetof(FrameTextLayoutRecord, SlantHAngle) == 278);
static_assert(offsetof(FrameTextLayoutRecord, SlantVAngle) == 280);
static_assert(offsetof(FrameTextLayoutRecord, OpenFaceEdge) == 288);
static_assert(offsetof(FrameTextLayoutRecord, RotateAngle) == 296);
static_assert(offsetof(FrameTextLayoutRecord, Shadow) == 298);
static_assert(offsetof(FrameTextLayoutRecord, ShadowColor) == 300);
static_assert(offsetof(FrameTextLayoutRecord, Reverse) == 304);
static_assert(offsetof(FrameTextLayoutRecord, UpperLine) == 305);
static_assert(offsetof(FrameTextLayoutRecord, UnderLine) == 312);
static_assert(offsetof(FrameTextLayoutRecord, StrikeThrough) == 320);
static_assert(offsetof(FrameTextLayoutRecord, Pattern) == 328);
static_assert(offsetof(FrameTextLayoutRecord, CharBorder) == 336);
static_assert(offsetof(FrameTextLayoutRecord, CharColor) == 344);
static_assert(offsetof(FrameTextLayoutRecord, DecoColor) == 348);
static_assert(offsetof(FrameTextLayoutRecord, Abhesion) == 360);
static_assert(offsetof(FrameTextLayoutRecord, Wordwrap) == 364);
static_assert(offsetof(FrameTextLayoutRecord, HyphnationMargin) == 368);
static_assert(offsetof(FrameTextLayoutRecord, JESpace) == 373);
static_assert(offsetof(FrameTextLayoutRecord, ForbiddenMode) == 375);
static_assert(offsetof(FrameTextLayoutRecord, HangingMode) == 376);
static_assert(offsetof(FrameTextLayoutRecord, PackingMode) == 377);
static_assert(offsetof(FrameTextLayoutRecord, ParenOverlap) == 379);
static_assert(offsetof(FrameTextLayoutRecord, ExtByte5) == 380);

}  // namespace mavo::ovmavo
