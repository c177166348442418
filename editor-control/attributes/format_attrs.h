#pragma once
// The character and paragraph attribute fields that style formats, page
// styles, their format parts and decoration entries, frame text layouts and
// the document page style share. The fields are spelt once here and placed
// by each record, because the fixed byte layouts of the page-style records
// put them at different offsets (a decoration entry starts them at 23).

#include <array>
#include <cstddef>
#include <cstdint>

namespace mavo::ovmavo {

inline constexpr int kMaxTabStops = 32;
using TabKindArray = std::array<std::uint8_t, kMaxTabStops>;
using TabPositionArray = std::array<std::int32_t, kMaxTabStops>;

}  // namespace mavo::ovmavo

// ParaPairKind .. HyphnationMargin, 340 bytes in natural alignment, as
// X(type, name) entries.
#define MAVO_FORMAT_ATTRS_CORE(X)                  \
  X(std::uint8_t, ParaPairKind)                    \
  X(std::int32_t, ParaPairValue)                   \
  X(std::uint8_t, ParaTopSpaceKind)                \
  X(std::uint8_t, ParaBottomSpaceKind)             \
  X(std::int32_t, ParaTopSpace)                    \
  X(std::int32_t, ParaBottomSpace)                 \
  X(std::uint8_t, LineLengthKind)                  \
  X(std::uint16_t, LineLength)                     \
  X(std::uint8_t, IndentKind)                      \
  X(std::int32_t, IndentHead)                      \
  X(std::int32_t, IndentEnd)                       \
  X(std::int32_t, IndentHeadShiftPos)              \
  X(std::int32_t, IndentEndShiftPos)               \
  X(std::uint8_t, Alignment)                       \
  X(std::uint8_t, LineEndType)                     \
  X(mavo::ovmavo::TabKindArray, TabKinds)          \
  X(std::uint8_t, TabCount)                        \
  X(std::uint8_t, TabPositionKind)                 \
  X(mavo::ovmavo::TabPositionArray, TabPositions)  \
  X(std::uint8_t, TabPairKind)                     \
  X(std::int32_t, TabPairValue)                    \
  X(std::int32_t, CharSize)                        \
  X(std::uint16_t, JapaneseFont)                   \
  X(std::uint16_t, KanaFont)                       \
  X(std::uint16_t, RomanFont)                      \
  X(std::uint16_t, NumericFont)                    \
  X(std::uint8_t, BasePosition)                    \
  X(std::uint8_t, BaseShiftKind)                   \
  X(std::int16_t, BaseShift)                       \
  X(std::uint8_t, CharSpaceKind)                   \
  X(std::int32_t, CharSpace)                       \
  X(std::uint8_t, CharSwitchA)                     \
  X(std::uint16_t, CharHRatio)                     \
  X(std::uint16_t, CharVRatio)                     \
  X(std::int16_t, SlantHAngle)                     \
  X(std::int16_t, SlantVAngle)                     \
  X(std::int32_t, BoldEdge)                        \
  X(std::int32_t, OpenFaceEdge)                    \
  X(std::int32_t, OpenFacePattern)                 \
  X(std::int16_t, RotateAngle)                     \
  X(std::uint16_t, Shadow)                         \
  X(std::int32_t, ShadowColor)                     \
  X(std::uint8_t, Reverse)                         \
  X(std::uint8_t, UpperLine)                       \
  X(std::int32_t, UpperLineValue)                  \
  X(std::uint8_t, UnderLine)                       \
  X(std::int32_t, UnderLineValue)                  \
  X(std::uint8_t, StrikeThrough)                   \
  X(std::int32_t, StrikeThroughValue)              \
  X(std::uint16_t, Pattern)                        \
  X(std::int32_t, PatternValue)                    \
  X(std::uint8_t, CharBorder)                      \
  X(std::int32_t, CharBorderValue)                 \
  X(std::int32_t, CharColor)                       \
  X(std::int32_t, DecoColor)                       \
  X(std::int32_t, ExtInt1)                         \
  X(std::int32_t, ExtInt2)                         \
  X(std::uint8_t, Abhesion)                        \
  X(std::uint8_t, ExtByte1)                        \
  X(std::uint8_t, Hyphnation)                      \
  X(std::uint8_t, Justification)                   \
  X(std::uint8_t, Wordwrap)                        \
  X(std::int32_t, HyphnationMargin)

// The twelve bytes after HyphnationMargin.
#define MAVO_FORMAT_ATTRS_TAIL(X)  \
  X(std::uint8_t, ExtByte2)        \
  X(std::uint8_t, JESpace)         \
  X(std::uint8_t, ExtByte3)        \
  X(std::uint8_t, ForbiddenMode)   \
  X(std::uint8_t, HangingMode)     \
  X(std::uint8_t, PackingMode)     \
  X(std::uint8_t, ExtByte4)        \
  X(std::uint8_t, ParenOverlap)    \
  X(std::uint8_t, ExtByte5)        \
  X(std::uint8_t, ExtByte6)        \
  X(std::uint8_t, ExtByte7)        \
  X(std::uint8_t, ExtByte8)

#define MAVO_DECLARE_FIELD(type, name) type name;
#define MAVO_COPY_FIELD(type, name) dst.name = src.name;

namespace mavo::ovmavo {

// The format part of a page style and the format of each decoration entry:
// the attribute fields without the line-spacing and style-only ones.
struct PageFormatRecord {
  MAVO_FORMAT_ATTRS_CORE(MAVO_DECLARE_FIELD)
  MAVO_FORMAT_ATTRS_TAIL(MAVO_DECLARE_FIELD)

  bool operator==(const PageFormatRecord&) const = default;
};

static_assert(sizeof(PageFormatRecord) == 352);
static_assert(offsetof(PageFormatRecord, ParaPairValue) == 4);
static_assert(offsetof(PageFormatRecord, TabPositions) == 80);
static_assert(offsetof(PageFormatRecord, JapaneseFont) == 220);
static_assert(offsetof(PageFormatRecord, HyphnationMargin) == 336);
static_assert(offsetof(PageFormatRecord, ExtByte2) == 340);
static_assert(offsetof(PageFormatRecord, ExtByte8) == 351);

// Field-by-field copies between any two records that hold the fields.
template <class D, class S>
void CopyFormatCore(D& dst, const S& src) {
  MAVO_FORMAT_ATTRS_CORE(MAVO_COPY_FIELD)
}
template <class D, class S>
void CopyFormatTail(D& dst, const S& src) {
  MAVO_FORMAT_ATTRS_TAIL(MAVO_COPY_FIELD)
}
template <class D, class S>
void CopyFormatAttrs(D& dst, const S& src) {
  CopyFormatCore(dst, src);
  CopyFormatTail(dst, src);
}

// The number of tab entries that count: the tab count, at most 32.
template <class R>
[[nodiscard]] int UsedTabCount(const R& record) {
  return record.TabCount > kMaxTabStops ? kMaxTabStops : record.TabCount;
}

}  // namespace mavo::ovmavo
