#pragma once
// The seven group layouts (A to G) that carry the shared attribute fields,
// for any record that holds them. Each layout is one visit over the fields in
// stream order, driven by the delta-group writer or reader, so that the two
// directions cannot drift apart.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <type_traits>

#include "editor-control/attributes/attribute_group.h"
#include "editor-control/attributes/format_attrs.h"
#include "editor-control/attributes/keyed_blob_list.h"

namespace mavo::ovmavo {

enum class FormatLayout : std::uint8_t { kA, kB, kC, kD, kE, kF, kG };

// Each record kind numbers the groups of layouts A to G its own way.
using FormatLayoutTags = std::array<std::uint16_t, 7>;

[[nodiscard]] inline std::optional<FormatLayout> FormatLayoutOfTag(std::uint16_t groupTag,
                                                                   const FormatLayoutTags& tags) {
  for (std::size_t i = 0; i < tags.size(); ++i) {
    if (tags[i] == groupTag) return static_cast<FormatLayout>(i);
  }
  return std::nullopt;
}

namespace layout_detail {

using W = ValueWidth;

// A and C: paragraph fields; C carries the indents and the tab pair value in
// 32 bits. The document page style reads A's two-byte values zero-extended.
template <class V, class R>
void VisitParagraph(V& v, R& r, const std::remove_const_t<R>& b, bool wide, bool zeroExtend = false) {
  const W narrow = zeroExtend ? W::k2Zero : W::k2Signed;
  const W indent = wide ? W::k4 : narrow;
  v.Flags();
  DeltaField(v, r.ParaPairKind, b.ParaPairKind, W::k1);
  DeltaField(v, r.ParaPairValue, b.ParaPairValue, narrow);
  DeltaField(v, r.ParaTopSpaceKind, b.ParaTopSpaceKind, W::k1);
  DeltaField(v, r.ParaTopSpace, b.ParaTopSpace, narrow);
  DeltaField(v, r.ParaBottomSpaceKind, b.ParaBottomSpaceKind, W::k1);
  DeltaField(v, r.ParaBottomSpace, b.ParaBottomSpace, narrow);
  DeltaField(v, r.LineLengthKind, b.LineLengthKind, W::k1);
  DeltaField(v, r.LineLength, b.LineLength, W::k2);
  v.Flags();
  DeltaField(v, r.IndentKind, b.IndentKind, W::k1);
  DeltaField(v, r.IndentHeadShiftPos, b.IndentHeadShiftPos, indent);
  DeltaField(v, r.IndentEndShiftPos, b.IndentEndShiftPos, indent);
  DeltaField(v, r.IndentHead, b.IndentHead, indent);
  DeltaField(v, r.IndentEnd, b.IndentEnd, indent);
  DeltaField(v, r.Alignment, b.Alignment, W::k1);
  DeltaField(v, r.Justification, b.Justification, W::k1);
  DeltaField(v, r.TabCount, b.TabCount, W::k1);
  v.Flags();
  DeltaField(v, r.TabPositionKind, b.TabPositionKind, W::k1);
  DeltaField(v, r.TabPairKind, b.TabPairKind, W::k1);
  DeltaField(v, r.TabPairValue, b.TabPairValue, wide ? W::k4 : W::k2Zero);
}

// A present switch of a tri-state pair: the field is set (not 255).
template <class V, class F>
void SetSwitch(V& v, F& field, Absent absent = Absent::kUnset) {
  v.Switch(field != kUnsetByte, field, field, absent);
}

// A value the first format version stored ten times finer: (v + 5) / 10 on reading.
template <class V, class F>
void TenthsField(V& v, F& field, const std::remove_const_t<F>& base, ValueWidth width, bool tenths) {
  if (!v.Bit(field != base)) return;
  v.Value(field, width);
  if constexpr (!V::kWriting) {
    if (tenths) field = static_cast<F>((field + 5) / 10);
  }
}

// Layout F's first flag byte: size, fonts and baseline.
template <class V, class R>
void VisitCharacterFonts(V& v, R& r, const std::remove_const_t<R>& b, bool tenths) {
  DeltaField(v, r.CharSize, b.CharSize, W::k4);
  DeltaField(v, r.JapaneseFont, b.JapaneseFont, W::k2);
  DeltaField(v, r.KanaFont, b.KanaFont, W::k2);
  DeltaField(v, r.RomanFont, b.RomanFont, W::k2);
  DeltaField(v, r.NumericFont, b.NumericFont, W::k2);
  DeltaField(v, r.BaseShiftKind, b.BaseShiftKind, W::k1);
  TenthsField(v, r.BaseShift, b.BaseShift, W::k2, tenths && r.BaseShiftKind == 0);
  DeltaField(v, r.BasePosition, b.BasePosition, W::k1);
}

// Layout F's second and third flag bytes and the lines of its fourth, up to
// the pattern; the first format version read spacing zero-extended and
// scales and angles ten times finer.
template <class V, class R>
void VisitCharacterLooks(V& v, R& r, const std::remove_const_t<R>& b, bool first) {
  v.Flags();
  DeltaField(v, r.CharSpaceKind, b.CharSpaceKind, W::k1);
  DeltaField(v, r.CharSpace, b.CharSpace, first ? W::k2Zero : W::k2Signed);
  TenthsField(v, r.CharHRatio, b.CharHRatio, W::k2, first);
  TenthsField(v, r.CharVRatio, b.CharVRatio, W::k2, first);
  TenthsField(v, r.SlantHAngle, b.SlantHAngle, W::k2, first);
  TenthsField(v, r.SlantVAngle, b.SlantVAngle, W::k2, first);
  DeltaField(v, r.BoldEdge, b.BoldEdge, W::k2Zero);
  DeltaField(v, r.OpenFaceEdge, b.OpenFaceEdge, W::k2Zero);
  v.Flags();
  DeltaField(v, r.OpenFacePattern, b.OpenFacePattern, W::k4);
  TenthsField(v, r.RotateAngle, b.RotateAngle, W::k2, first);
  DeltaField(v, r.Shadow, b.Shadow, W::k2);
  DeltaField(v, r.ShadowColor, b.ShadowColor, W::k4);
  DeltaField(v, r.CharColor, b.CharColor, W::k4);
  DeltaField(v, r.UpperLine, b.UpperLine, W::k1);
  DeltaField(v, r.UpperLineValue, b.UpperLineValue, W::k2Zero);
  DeltaField(v, r.UnderLine, b.UnderLine, W::k1);
  v.Flags();
  DeltaField(v, r.UnderLineValue, b.UnderLineValue, W::k2Zero);
  DeltaField(v, r.StrikeThrough, b.StrikeThrough, W::k1);
  DeltaField(v, r.StrikeThroughValue, b.StrikeThroughValue, W::k2Zero);
  DeltaField(v, r.CharBorder, b.CharBorder, W::k1);
  DeltaField(v, r.CharBorderValue, b.CharBorderValue, W::k2Zero);
}

// F: character fields. The pattern is written in 16 bits; a version-5 writer
// folds patterns up to 100 into 0, and readers of versions 0 and 1 take it
// from 32 bits.
template <class V, class R>
void VisitCharacter(V& v, R& r, const std::remove_const_t<R>& b, int version) {
  v.Pair();
  SetSwitch(v, r.CharSwitchA);
  SetSwitch(v, r.Reverse);
  v.Flags();
  VisitCharacterFonts(v, r, b, false);
  VisitCharacterLooks(v, r, b, false);
  if constexpr (V::kWriting) {
    std::uint16_t pattern = r.Pattern;
    if (version == 5 && pattern <= 100) pattern = 0;
    if (v.Bit(pattern != b.Pattern)) v.Value(pattern, W::k2);
  } else if (v.Bit(false)) {
    if (version == 0 || version == 1) {
      std::int32_t wide = 0;
      v.Value(wide, W::k4);
      r.Pattern = static_cast<std::uint16_t>(wide);
    } else {
      v.Value(r.Pattern, W::k2);
    }
  }
  DeltaField(v, r.PatternValue, b.PatternValue, W::k4);
  DeltaField(v, r.DecoColor, b.DecoColor, W::k4);
}

// The groups of layout G whose first switch carries Justification: the style
// format's reader sets LineEndType from Justification after the group, and the
// frame text layout keeps the form its stored records have.
inline constexpr std::uint16_t kStyleFormatTypesettingTag = 0x5005;
inline constexpr std::uint16_t kFrameTypesettingTag = 0x6005;
[[nodiscard]] constexpr bool WritesJustificationSwitch(std::uint16_t tag) {
  return tag == kStyleFormatTypesettingTag || tag == kFrameTypesettingTag;
}

// G: line-end and typesetting switches. The first switch is read into
// LineEndType. Page styles, their format parts and decorations write
// LineEndType there, so that both it and Justification (carried by layout A
// or C) come back as they were; the others write Justification. Wordwrap's
// byte is read into ExtByte1 as well.
template <class V, class R>
void VisitTypesetting(V& v, R& r, const std::remove_const_t<R>& b, bool lineEndSwitch) {
  std::uint8_t ignored = 0;
  v.Pair();
  const std::uint8_t& first = lineEndSwitch ? r.LineEndType : r.Justification;
  v.Switch(first != kUnsetByte, first, r.LineEndType, Absent::kUnset);
  v.Switch(r.Wordwrap != kUnsetByte, r.Wordwrap, ignored, Absent::kKeep);
  SetSwitch(v, r.ExtByte4);
  v.Pair();
  SetSwitch(v, r.Hyphnation);
  SetSwitch(v, r.Abhesion);
  SetSwitch(v, r.ExtByte2);
  SetSwitch(v, r.JESpace);
  SetSwitch(v, r.ExtByte3);
  v.Pair();
  SetSwitch(v, r.ForbiddenMode, Absent::kKeep);
  SetSwitch(v, r.HangingMode);
  v.Flags();
  DeltaField(v, r.ExtInt2, b.ExtInt2, W::k2Zero);
  DeltaField(v, r.ExtInt1, b.ExtInt1, W::k2Zero);
  DeltaField(v, r.HyphnationMargin, b.HyphnationMargin, W::k2Zero);
  if (v.Bit(r.Wordwrap != b.Wordwrap)) {
    v.Value(r.Wordwrap, W::k1);
    if constexpr (!V::kWriting) r.ExtByte1 = r.Wordwrap;
  }
  DeltaField(v, r.PackingMode, b.PackingMode, W::k1);
  DeltaField(v, r.ExtByte8, b.ExtByte8, W::k1);
  DeltaField(v, r.ExtByte7, b.ExtByte7, W::k1);
  DeltaField(v, r.ParenOverlap, b.ParenOverlap, W::k1);
  v.Flags();
  DeltaField(v, r.ExtByte5, b.ExtByte5, W::k1);
  DeltaField(v, r.ExtByte6, b.ExtByte6, W::k1);
}

// B, D and E carry the first TabCount entries, and only while tab stops are in use.
template <class R>
[[nodiscard]] bool CarriesTabs(const R& r) {
  return r.TabPositionKind != kUnsetByte && r.TabCount != 0;
}

template <class R>
[[nodiscard]] int EncodeTabArray(BigEndianWriter& out, const R& r, std::uint16_t tag, FormatLayout layout,
                   const CKeyedBlobList* tails, std::size_t& size) {
  size = 0;
  if (!CarriesTabs(r)) return 1;
  const std::size_t start = out.Position();
  out.Reserve(kGroupHeaderSize);
  const int count = UsedTabCount(r);
  for (int i = 0; i < count; ++i) {
    if (layout == FormatLayout::kE) {
      out.PutU8(r.TabKinds[i]);
    } else if (layout == FormatLayout::kD) {
      out.PutU32(static_cast<std::uint32_t>(r.TabPositions[i]));
    } else {
      out.PutU16(static_cast<std::uint16_t>(r.TabPositions[i]));
    }
  }
  auto tail = tails ? tails->Bytes(tag) : std::span<const std::uint8_t>();
  out.PutBytes(tail.data(), tail.size());
  const std::size_t length = out.Position() - start - kGroupHeaderSize;
  if (!out.Ok() || length > kMaxGroupPayload) return 0;
  out.PatchU16(start, tag);
  out.PatchU16(start + 2, static_cast<std::uint16_t>(length));
  size = out.Position() - start;
  return 1;
}

template <class R>
[[nodiscard]] int DecodeTabArray(std::span<const std::uint8_t> payload, R& r, std::uint16_t tag, FormatLayout layout,
                   std::unique_ptr<CKeyedBlobList>* tailSlot, std::size_t& consumed) {
  consumed = payload.size();
  const std::size_t width = layout == FormatLayout::kE ? 1 : layout == FormatLayout::kD ? 4 : 2;
  const std::size_t count = std::min<std::size_t>(payload.size() / width, kMaxTabStops);
  BigEndianReader in(payload);
  for (std::size_t i = 0; i < count; ++i) {
    std::uint8_t b = 0;
    std::uint16_t h = 0;
    std::uint32_t w = 0;
    if (layout == FormatLayout::kE) {
      static_cast<void>(in.GetU8(b));  // count comes from the payload's length
      r.TabKinds[i] = b;
    } else if (layout == FormatLayout::kD) {
      static_cast<void>(in.GetU32(w));  // count comes from the payload's length
      r.TabPositions[i] = static_cast<std::int32_t>(w);
    } else {
      static_cast<void>(in.GetU16(h));  // count comes from the payload's length
      r.TabPositions[i] = h;
    }
  }
  if (in.Remaining() == 0 || !tailSlot) return 1;
  std::uint32_t kept = 0;
  return KeepUnknownGroup(payload.subspan(in.Position()), *tailSlot, tag, kept);
}

}  // namespace layout_detail

// Writes the group of one layout under tag against the base, or nothing when
// it carries nothing; version matters to layout F only. 1, or 0 when the
// output is full.
template <class R>
[[nodiscard]] int EncodeFormatLayout(FormatLayout layout, BigEndianWriter& out, const R& base, const R& record,
                       std::uint16_t tag, const CKeyedBlobList* tails, std::size_t& size,
                       int version = kCurrentFormatVersion) {
  using namespace layout_detail;
  if (layout == FormatLayout::kB || layout == FormatLayout::kD || layout == FormatLayout::kE) {
    return EncodeTabArray(out, record, tag, layout, tails, size);
  }
  DeltaGroupWriter v(out, tag);
  if (layout == FormatLayout::kA || layout == FormatLayout::kC) {
    VisitParagraph(v, record, base, layout == FormatLayout::kC);
  } else if (layout == FormatLayout::kF) {
    VisitCharacter(v, record, base, version);
  } else {
    VisitTypesetting(v, record, base, !WritesJustificationSwitch(tag));
  }
  return v.Finish(tails, size);
}

// Reads one layout's payload into the record; fields the group does not carry
// keep their values. 1, or 0 when a value runs past the payload or a tail
// cannot be kept.
template <class R>
[[nodiscard]] int DecodeFormatLayout(FormatLayout layout, std::span<const std::uint8_t> payload, R& record, std::uint16_t tag,
                       std::unique_ptr<CKeyedBlobList>* tailSlot, std::size_t& consumed,
                       int version = kCurrentFormatVersion) {
  using namespace layout_detail;
  if (layout == FormatLayout::kB || layout == FormatLayout::kD || layout == FormatLayout::kE) {
    return DecodeTabArray(payload, record, tag, layout, tailSlot, consumed);
  }
  DeltaGroupReader v(payload, tag, version);
  if (layout == FormatLayout::kA || layout == FormatLayout::kC) {
    VisitParagraph(v, record, record, layout == FormatLayout::kC);
  } else if (layout == FormatLayout::kF) {
    VisitCharacter(v, record, record, version);
  } else {
    VisitTypesetting(v, record, record, !WritesJustificationSwitch(tag));
  }
  return v.Finish(tailSlot, consumed);
}

}  // namespace mavo::ovmavo
