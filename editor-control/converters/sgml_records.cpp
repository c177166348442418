/*
 * Converts character, paragraph and page settings between the editor's records and fixed
 * little-endian byte blocks. Character and page settings go both ways, paragraph settings only
 * outward. The two page conversions walk one shared offset list, so an offset changed there
 * changes in both directions at once. Nothing is kept between calls, and the caller supplies the
 * storage on both sides.
 */
#include "editor-control/converters/sgml_records.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "editor-control/attributes/format_attrs.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/little_endian.h"
#include "editor-control/textstore/paragraphs/para_props.h"

namespace mavo::ovmavo {

// Under kOne the source index stays 0, so src needs only one record however large count is; dst
// needs count records either way.
void ToSGMLCharAttributes(const CharAttr* src, SGMLCharAttributes* dst, std::size_t count, SGMLCopy how) {
  for (std::size_t i = 0; i < count; ++i) EncodeCharAttr(src[how == SGMLCopy::kEach ? i : 0], dst[i].bytes);
}

void FromSGMLCharAttributes(const SGMLCharAttributes* src, CharAttr* dst, std::size_t count, SGMLCopy how) {
  // Must come before the kOne branch, which reads src[0] whatever the count.
  if (count == 0) return;
  if (how == SGMLCopy::kOne) {
    std::fill(dst, dst + count, DecodeCharAttr(src[0].bytes));
    return;
  }
  for (std::size_t i = 0; i < count; ++i) dst[i] = DecodeCharAttr(src[i].bytes);
}

// Unit 127 takes the key in bytes 24-25, unit 128 the one in bytes 0-1.
std::uint16_t FontChoiceFor(const std::uint8_t* fontChoice, char16_t unit) {
  return GetLE16(fontChoice + (unit > 127 ? kFontChoiceWide : kFontChoiceNarrow));
}

namespace {

// The kind of a 2-bit pair of the mask word, 0 when the record was absent.
bool KindSet(std::uint32_t mask, std::uint32_t lowBit) { return (mask & (lowBit | (lowBit << 1))) != 0; }

// Offsets are relative to the block's start and callers keep them inside it. Values are cut to the
// field's width, so a signed -1 cast to 16 bits is stored as FF FF.
class Writer {
 public:
  explicit Writer(std::uint8_t* p) : p_(p) {}
  void U8(std::size_t at, std::uint32_t v) { p_[at] = static_cast<std::uint8_t>(v); }
  void U16(std::size_t at, std::uint32_t v) { PutLE16(p_ + at, static_cast<std::uint16_t>(v)); }
  void U32(std::size_t at, std::uint32_t v) { PutLE32(p_ + at, v); }

 private:
  std::uint8_t* p_;
};

// The line-pitch setting of code 2, as the two bits the properties keep.
int PitchKind(const ParaProps& p) { return static_cast<int>(p.presentMask & 0x3); }

}  // namespace

void ToSGMLParagraphFormat(const ParaProps& p, SGMLParagraphFormat& out) {
  // Clearing first makes the fields skipped below, and bytes that no line writes such as 14 to 27,
  // come out as 0.
  std::memset(out.bytes, 0, sizeof out.bytes);
  Writer w(out.bytes);
  const std::uint32_t m = p.presentMask;
  w.U16(0, p.styleKey);
  w.U16(2, p.charSize);
  // The pitch kind is split over two places: kind 2 is this flag, kinds 1 and 3 share bit 0 of the
  // first mask, and kind 0 sets neither.
  w.U16(4, PitchKind(p) == 2 ? 1 : 0);
  for (int i = 0; i < 4; ++i) w.U16(6 + 2 * i, static_cast<std::uint16_t>(p.scriptFont[i]));
  w.U16(28, static_cast<std::uint16_t>(p.horzRatio));
  w.U16(30, static_cast<std::uint16_t>(p.vertRatio));
  w.U16(32, static_cast<std::uint16_t>(p.slantHAngle));
  w.U16(34, 0x8000);  // code 7 is not parsed
  w.U8(36, p.boldEdge);
  w.U8(37, p.openFaceEdge);
  w.U16(38, p.openFacePattern);
  w.U16(40, static_cast<std::uint16_t>(p.value11));
  w.U8(42, p.underLine);
  w.U8(43, p.overLine);
  w.U8(44, p.strikeThrough);
  w.U8(45, p.charBorder);
  w.U16(46, static_cast<std::uint16_t>(p.pattern));
  w.U16(48, static_cast<std::uint16_t>(p.shadow));
  w.U8(50, static_cast<std::uint8_t>(p.value19));
  w.U32(52, static_cast<std::uint32_t>(p.charColor));
  w.U32(56, static_cast<std::uint32_t>(p.decoColor));
  w.U32(60, static_cast<std::uint32_t>(p.shadowColor));
  w.U8(64, p.basePosition);
  // Written when either bit of its pair is set; otherwise the field stays 0 even if the properties
  // hold a value. Fields without such a test are copied as they stand.
  if (KindSet(m, para_mask::kBaseShiftOff)) w.U16(66, static_cast<std::uint16_t>(p.baseShift));
  w.U8(68, p.lineSpacingType);
  w.U8(69, p.lineSpacingType2);
  w.U16(70, static_cast<std::uint16_t>(p.lineSpacing));
  w.U16(72, static_cast<std::uint16_t>(p.lineSpacing2));
  if (KindSet(m, para_mask::kLineSpaceOff)) w.U32(76, static_cast<std::uint32_t>(p.lineSpace));
  if (KindSet(m, para_mask::kTopSpaceOff)) w.U32(80, static_cast<std::uint32_t>(p.paraTopSpace));
  if (KindSet(m, para_mask::kBottomSpaceOff)) w.U32(84, static_cast<std::uint32_t>(p.paraBottomSpace));
  w.U8(88, p.alignment);
  w.U8(89, p.lineEndType);
  if (KindSet(m, para_mask::kIndentOff)) {
    for (int i = 0; i < 4; ++i) w.U16(90 + 2 * i, static_cast<std::uint16_t>(p.indent[i]));
  }
  if (KindSet(m, para_mask::kTabsOff)) {
    // The clamped count is both stored and used as the loop bound, so the two agree. The layout
    // has room for 32 tabs: kinds fill 100-131 and positions 132-195, right up to the next field
    // at 196. Tab 5 has its kind at 105 and its position at 142.
    const int tabs = std::clamp<int>(p.tabCount, 0, kParaMaxTabs);
    w.U16(sgml_para::kTabCount, static_cast<std::uint16_t>(tabs));
    for (int i = 0; i < tabs; ++i) {
      w.U8(sgml_para::kTabKinds + static_cast<std::size_t>(i), p.tabKind[i]);
      w.U16(sgml_para::kTabPositions + 2 * static_cast<std::size_t>(i), static_cast<std::uint16_t>(p.tabPosition[i]));
    }
  }
  w.U16(196, static_cast<std::uint16_t>(p.value48));
  w.U16(198, static_cast<std::uint16_t>(p.value49));
  w.U8(200, p.value51);
  w.U16(202, p.value60);
  for (int i = 0; i < 3; ++i) w.U8(204 + static_cast<std::size_t>(i), p.value62[i]);
  w.U8(207, p.value63);
  w.U8(208, p.value64);
  w.U16(210, static_cast<std::uint16_t>(p.contentLine));
  // The pairs from bit 4 on are the properties' own presence pairs; bit 0 carries the pitch kinds 1 and 3.
  const int pitch = PitchKind(p);
  // Bits 1-3, 30 and 31 are dropped and bit 0 is rebuilt. A mask of 0x13 (pitch 3) gives 0x11;
  // 0x12 (pitch 2) gives 0x10, with the flag at offset 4 set instead.
  w.U32(sgml_para::kFirstMask, (m & 0x3FFFFFF0u) | ((pitch == 1 || pitch == 3) ? 1u : 0u));
  w.U32(sgml_para::kSecondMask, p.presentMask2 & 0xFFFu);
}

namespace {

// Each exchanged byte offset and the format field it carries. The library
// reads them by meaning: the size, the four class fonts, the scales, the
// base position, the spacing (flag, kind, value), characters per line, the
// line pitch (kind, value), then line filling, Latin spacing, hanging,
// line-break rules, word wrap, bracket overlap and its four modes.
template <class Visit>
void VisitPageStyleFields(Visit&& v, auto& f) {
  // The field's own type decides how many bytes go at its offset, so widening a field in the
  // record changes the exchanged layout. A field must end before the next offset, and the one at
  // 41 has only the block's last byte.
  v(0, f.CharSize);
  v(4, f.JapaneseFont);
  v(6, f.KanaFont);
  v(8, f.RomanFont);
  v(10, f.NumericFont);
  v(12, f.CharHRatio);
  v(14, f.CharVRatio);
  v(16, f.BasePosition);
  v(17, f.CharSwitchA);
  v(18, f.CharSpaceKind);
  v(20, f.CharSpace);
  v(24, f.LineLength);
  v(26, f.ParaPairKind);
  v(28, f.ParaPairValue);
  v(32, f.PackingMode);
  v(33, f.JESpace);
  v(34, f.HangingMode);
  v(35, f.ForbiddenMode);
  v(36, f.Wordwrap);
  v(37, f.ExtByte4);
  v(38, f.ParenOverlap);
  v(39, f.ExtByte5);
  v(40, f.ExtByte6);
  v(41, f.ExtByte7);
}

}  // namespace

void ToSGMLPageStyle(const PageFormatRecord& format, SGMLPageStyle& out) {
  std::memset(out.bytes, 0, sizeof out.bytes);
  VisitPageStyleFields(
      [&](std::size_t at, const auto& field) {
        using T = std::remove_cvref_t<decltype(field)>;
        // The width is chosen at compile time for each field; whatever is not 1 or 2 bytes wide
        // goes out as 4.
        if constexpr (sizeof(T) == 1) {
          out.bytes[at] = static_cast<std::uint8_t>(field);
        } else if constexpr (sizeof(T) == 2) {
          PutLE16(out.bytes + at, static_cast<std::uint16_t>(field));
        } else {
          PutLE32(out.bytes + at, static_cast<std::uint32_t>(field));
        }
      },
      format);
}

void FromSGMLPageStyle(const SGMLPageStyle& in, PageFormatRecord& format) {
  // The list takes the record by deduced reference: const when writing the block, mutable here, so
  // assigning to field changes format itself.
  VisitPageStyleFields(
      [&](std::size_t at, auto& field) {
        using T = std::remove_cvref_t<decltype(field)>;
        if constexpr (sizeof(T) == 1) {
          field = static_cast<T>(in.bytes[at]);
        } else if constexpr (sizeof(T) == 2) {
          // The cast back to the field's type restores the sign: bytes FF FF become -1 in a signed
          // 16-bit field.
          field = static_cast<T>(GetLE16(in.bytes + at));
        } else {
          field = static_cast<T>(GetLE32(in.bytes + at));
        }
      },
      format);
}

}  // namespace mavo::ovmavo
