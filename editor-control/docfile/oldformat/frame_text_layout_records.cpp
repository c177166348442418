/*
 * Converts the text layout of frames and boxes between fixed records and FrameTextLayout, in both
 * directions. The layout block is addressed relative to a given offset, while merge-field
 * attributes, background colour and fit mode sit at fixed places in the record. Reading derives
 * missing counts from the frame's extent less its margins; writing checks the values first and
 * puts the fields afterwards. ReadMergeFieldAttributes replaces font ids in the layout by bold or
 * italic variants, so it belongs after ReadFrameTextLayout, which sets those ids. The functions
 * keep no state of their own.
 */
#include "editor-control/docfile/oldformat/frame_text_layout_records.h"

#include <cstdint>

#include "editor-control/attributes/attribute_group.h"
#include "editor-control/attributes/frame_text_layout_record.h"
#include "editor-control/docfile/oldformat/fixed_records.h"
#include "editor-control/docfile/oldformat/style_format_records.h"
#include "editor-control/textstore/font_table.h"

namespace mavo::ovmavo::oldformat {
namespace {

// Offsets within the block.
constexpr std::size_t kKindAt = 0;
// The bit constants are positions within the field at the given offset, so one offset can serve
// several values, as direction and size kind do at 32.
constexpr std::uint8_t kKindBit = 0;
constexpr std::uint8_t kOrientationBit = 4;
constexpr std::size_t kWidthAt = 2;
constexpr std::size_t kHeightAt = 4;
// Four 16-bit lengths, at 6, 8, 10 and 12 from the block's start.
constexpr std::size_t kMarginsAt = 6;
constexpr std::size_t kCharGridAt = 16;
constexpr std::size_t kLineGridAt = 28;
constexpr std::size_t kSizeBlockAt = 32;
constexpr std::uint8_t kDirectionBit = 0;
constexpr std::uint8_t kSizeKindBit = 1;
constexpr std::size_t kSizeAt = 34;
constexpr std::size_t kFontsAt = 40;
// The block's flag byte, whose four bits are a box's fit mode.
constexpr std::size_t kFitFlagsAt = 56;
constexpr std::uint8_t kFitModeBits = 4;

constexpr int kFramePaperKind = 7;
constexpr int kOwnSizeKind = 3;
constexpr std::int32_t kLeastCount = 2;
constexpr std::int32_t kMostCount = 255;
constexpr std::int32_t kFullRatio = 100;
constexpr std::uint8_t kCountMode = 0;
constexpr std::uint8_t kPitchMode = 1;
// Marks CharSpace or ParaPairValue as a plain length. With another kind the writer takes CharSpace
// in 1024ths of half the size and ParaPairValue in thousandths of the size.
constexpr std::uint8_t kLength = 1;
constexpr std::uint16_t kUnsetU16 = 0xFFFF;
// A pitch past any page is no pitch a record can hold.
constexpr std::int64_t kMostLength = 0xFFFFFF;
// Record margins 0-3 as top, bottom, left, right: across and down the page.
constexpr int kAcrossOrder[4] = {0, 1, 3, 2};
// Each entry is a MarginOf index. With text flow 1 the record's four margins are left, right, top,
// bottom; the table above gives top, bottom, right, left for the other flow.
constexpr int kDownOrder[4] = {2, 3, 0, 1};

constexpr std::int32_t kWhite = 0xFFFFFF;
struct Basic {
  std::int32_t colour;
  std::uint8_t code;
};
// Black and white both have code 0. A colour must match an entry exactly to count as basic.
constexpr Basic kBasicColours[] = {{0x000000, 0}, {kWhite, 0},     {0xFF0000, 1}, {0x0000FF, 2},
                                   {0xFF00FF, 3}, {0x00FF00, 4}, {0xFFFF00, 5}, {0x00FFFF, 6}};

// The product is formed in 64 bits so that it cannot overflow before the division, which rounds
// toward zero. The divisor must not be 0.
std::int32_t Scaled(std::int32_t value, std::int32_t by, std::int32_t over) {
  return static_cast<std::int32_t>(static_cast<std::int64_t>(value) * by / over);
}

struct Lengths {
  std::int32_t line = 0;
  std::int32_t column = 0;
};
// Text flow 1 swaps the two directions. A frame of 2000 by 3000 with margins of 100 has lines of
// 1800 and a column of 2800, or with flow 1 lines of 2800 and a column of 1800. Large margins can
// make either one 0 or negative, which callers have to handle.
Lengths LengthsOf(const FrameTextLayout& l, const FrameExtent& frame) {
  const std::int32_t across = frame.width - l.LeftMargin - l.RightMargin;
  const std::int32_t down = frame.height - l.TopMargin - l.BottomMargin;
  return l.TextFlow == 1 ? Lengths{down, across} : Lengths{across, down};
}

// Points into the given layout, so reader and writer share one margin order. The index must be 0
// to 3.
std::int32_t* MarginOf(FrameTextLayout& l, int which) {
  std::int32_t* margins[4] = {&l.TopMargin, &l.BottomMargin, &l.LeftMargin, &l.RightMargin};
  return margins[which];
}

// The merge-field record's attribute block and both records' colour record.
constexpr std::size_t kAttrsAt = 80;  // six 16-bit values
constexpr std::size_t kAttrFlagsAt = 92;  // bold, italic, border, carried
constexpr std::size_t kColourCodesAt = 94;
constexpr std::size_t kColourFlagAt = 102;
constexpr std::size_t kRgbAt = 108;
constexpr std::uint16_t kPatternBase = 100;
constexpr std::uint8_t kSecondFlagCode = 3;
// The record has a single bit for the border, so a set bit is read as this fixed value.
constexpr std::uint8_t kBorderValue = 20;
constexpr std::uint8_t kMostCode = 7;
constexpr std::int16_t kUnsetI16 = static_cast<std::int16_t>(0x8000);

std::uint8_t ByteOr0(std::uint8_t v) { return v == kUnsetByte ? 0 : v; }

// Rounds to the nearest quarter turn: 45 gives 0, 46 and 135 give 1, and 316 gives 0 again.
std::uint8_t QuadrantOf(std::int16_t angle) {
  if (angle >= 46 && angle <= 135) return 1;
  if (angle >= 136 && angle <= 225) return 2;
  if (angle >= 226 && angle <= 315) return 3;
  return 0;
}

// The pitch increment of a ratio over half the size.
std::int32_t IncrementOfRatio(std::int32_t ratio, std::int32_t size) { return Scaled(ratio, size, 2048); }

}  // namespace

// Black and white trade places between record and layout, and other colours pass unchanged.
// WriteFrameRgb makes the same exchange, so a colour survives both ways. Fewer than three bytes
// read as 0.
std::int32_t ReadFrameRgb(std::span<const std::uint8_t> rgb) {
  if (rgb.size() < 3) return 0;
  const std::int32_t colour = rgb[0] | (rgb[1] << 8) | (rgb[2] << 16);
  if (colour == 0) return kWhite;
  return colour == kWhite ? 0 : colour;
}

void WriteFrameRgb(std::int32_t colour, std::span<std::uint8_t> rgb) {
  if (rgb.size() < 3) return;
  // Bits above the 24 colour bits are dropped before the exchange, so they cannot hide a black or
  // white.
  std::int32_t stored = colour & kWhite;
  if (stored == 0) {
    stored = kWhite;
  } else if (stored == kWhite) {
    stored = 0;
  }
  rgb[0] = static_cast<std::uint8_t>(stored);
  rgb[1] = static_cast<std::uint8_t>(stored >> 8);
  rgb[2] = static_cast<std::uint8_t>(stored >> 16);
}

bool BasicColourCode(std::int32_t colour, std::uint8_t& code) {
  for (const Basic& b : kBasicColours) {
    if (b.colour == colour) {
      code = b.code;
      return true;
    }
  }
  return false;
}

// Answers 1 or kDamagedLayout. Fields are stored as they are read, so after a failure the layout
// may be partly filled.
int ReadFrameTextLayout(const FixedRecord& record, std::size_t at, const FrameExtent& frame,
                        const OldLayoutContext& context, FrameTextLayout& out) {
  out.LineLengthKind = kPitchMode;
  out.TextFlow = record.Value(at + kSizeBlockAt, kDirectionBit) != 0 ? 1 : 0;
  const std::int32_t size = ReadRecordCharSize(
      SizeOfKind(record.Value(at + kSizeBlockAt, kSizeKindBit), record.Value(at + kSizeAt), context.sizes));
  // Half the size is a divisor below, and a size under 2 would make it 0.
  if (size < 2) return kDamagedLayout;
  out.CharSize = size;
  const int (&order)[4] = out.TextFlow == 1 ? kDownOrder : kAcrossOrder;
  for (int i = 0; i < 4; ++i) {
    *MarginOf(out, order[i]) = ReadRecordLength(record.Value(at + kMarginsAt + 2 * static_cast<std::size_t>(i)));
  }
  // Must follow the text flow and the margins, since both lengths depend on them.
  const Lengths lengths = LengthsOf(out, frame);

  const std::int32_t count = record.Value(at + kCharGridAt);
  const std::int32_t pitch = ReadRecordLength(record.Value(at + kCharGridAt + 2));
  // A stored count takes precedence over the pitch, which is then not looked at.
  if (count != 0) {
    out.LineLengthKind = kCountMode;
    out.LineLength = static_cast<std::uint16_t>(count);
  } else if (lengths.line <= 0) {
    // No line yet: the pitch is kept as a ratio over half the size.
    out.LineLengthKind = kPitchMode;
    out.CharSpaceKind = 0;
    // With size 200 and pitch 125 this gives (125 - 100) * 1024 / 100 = 256, and IncrementOfRatio
    // turns 256 back into 25.
    out.CharSpace = Scaled(pitch - size / 2, 1024, size / 2);
  } else {
    if (pitch <= 0) return kDamagedLayout;
    out.LineLengthKind = kCountMode;
    // Characters that do not fit whole are dropped: a line of 1800 at pitch 125 holds 14.
    out.LineLength = static_cast<std::uint16_t>(lengths.line / pitch);
  }

  const std::int32_t lines = record.Value(at + kLineGridAt);
  // The record has the distance from line to line, the layout the gap between lines, which is
  // negative when lines overlap.
  const std::int32_t gap = ReadRecordLength(record.Value(at + kLineGridAt + 2)) - size;
  out.ParaPairKind = kLength;
  out.ParaPairValue = gap;
  if (lines != 0) {
    out.LineCount = static_cast<std::int16_t>(lines);
  } else {
    // The sum is the stored line pitch again; it is a divisor here, so it is tested when no line
    // count is given.
    if (gap + size <= 0) return kDamagedLayout;
    out.LineCount = static_cast<std::int16_t>(lengths.column / (gap + size));
  }

  std::uint16_t fonts[4] = {};
  ReadFontBlock(record, at + kFontsAt, context.fonts, fonts);
  out.JapaneseFont = fonts[0];
  out.KanaFont = fonts[1];
  out.RomanFont = fonts[2];
  out.NumericFont = fonts[3];
  return 1;
}

int WriteFrameTextLayout(const FrameTextLayout& l, const FrameExtent& frame, const OldLayoutContext& context,
                         FixedRecord& record, std::size_t at) {
  const std::int32_t h = l.CharHRatio == kUnsetU16 ? kFullRatio : l.CharHRatio;
  const std::int32_t v = l.CharVRatio == kUnsetU16 ? kFullRatio : l.CharVRatio;
  // The record has room for one size, so differing ratios cannot be expressed. Equal ones are
  // folded into the size: 200 at 50 percent is stored as 100.
  if (h != v) return kFrameRatiosDiffer;
  const std::int32_t size = Scaled(l.CharSize, h, kFullRatio);
  std::int32_t storedSize = 0;
  if (!WriteRecordCharSize(size, storedSize)) return kFrameSizeOutOfRange;
  const Lengths lengths = LengthsOf(l, frame);

  std::int32_t count = 0;
  std::int32_t pitch = 0;
  if (l.LineLengthKind == kCountMode) {
    count = l.LineLength;
    if (count <= 0) return kFrameCountOutOfRange;
    pitch = lengths.line / count;
  } else {
    const std::int32_t increment =
        l.CharSpace == kUnsetInt ? 0 : l.CharSpaceKind == kLength ? l.CharSpace : IncrementOfRatio(l.CharSpace, size);
    // Added in 64 bits so that an extreme character space is refused by the range test and does
    // not overflow.
    const std::int64_t wide = std::int64_t{size / 2} + increment;
    if (wide <= 0 || wide > kMostLength) return kDamagedLayout;
    pitch = static_cast<std::int32_t>(wide);
    count = lengths.line / pitch;
  }
  // Applies to both modes, so a count derived from the pitch must lie within 2 to 255 as well.
  if (count < kLeastCount || count > kMostCount) return kFrameCountOutOfRange;

  // An unset value means no gap. As a ratio, 500 with size 200 gives a gap of 100 and a line pitch
  // of 300.
  const std::int32_t gap = l.ParaPairValue == kUnsetInt ? 0
                           : l.ParaPairKind == kLength  ? l.ParaPairValue
                                                        : Scaled(size, l.ParaPairValue, 1000);
  const std::int64_t wideLine = std::int64_t{size} + gap;
  if (wideLine > kMostLength) return kDamagedLayout;
  const auto linePitch = static_cast<std::int32_t>(wideLine);
  std::int32_t lines = l.LineCount;
  // The layout's own line count is kept when positive; the division needs a positive pitch only
  // when the count has to be derived.
  if (lines <= 0) {
    if (linePitch <= 0) return kDamagedLayout;
    lines = lengths.column / linePitch;
  }

  // A font the table lacks refuses the block before anything is written.
  const std::uint16_t fonts[4] = {l.JapaneseFont, l.KanaFont, l.RomanFont, l.NumericFont};
  if (const int written = WriteFontBlock(fonts, context.fonts, record, at + kFontsAt); written != 1) return written;

  // Fields of the block's layout from here on.
  record.Put(at + kKindAt, kFramePaperKind, kKindBit);
  record.Put(at + kKindAt, 0, kOrientationBit);
  record.Put(at + kWidthAt, WriteRecordLength(frame.width));
  record.Put(at + kHeightAt, WriteRecordLength(frame.height));
  const int (&order)[4] = l.TextFlow == 1 ? kDownOrder : kAcrossOrder;
  // MarginOf needs a layout it may change, so the margins are taken from a copy.
  FrameTextLayout margins = l;
  for (int i = 0; i < 4; ++i) {
    record.Put(at + kMarginsAt + 2 * static_cast<std::size_t>(i),
                                      WriteRecordLength(*MarginOf(margins, order[i])));
  }
  record.Put(at + kCharGridAt, count);
  record.Put(at + kCharGridAt + 2, WriteRecordLength(pitch));
  record.Put(at + kLineGridAt, lines);
  record.Put(at + kLineGridAt + 2, WriteRecordLength(linePitch));
  record.Put(at + kSizeBlockAt, l.TextFlow == 1 ? 1 : 0, kDirectionBit);
  // The size kind is 3 whatever kind the block was read with, because the size now stands in the
  // block itself.
  record.Put(at + kSizeBlockAt, kOwnSizeKind, kSizeKindBit);
  record.Put(at + kSizeAt, storedSize);
  return 1;
}

void ReadMergeFieldAttributes(const FixedRecord& record, CFontTable* fonts, FrameTextLayout& out,
                              FrameFaceFlags& faces) {
  if (record.Id() != FixedLayoutId::kBoxRecordB) return;  // only merge-field records have the block
  out.UnderLine = static_cast<std::uint8_t>(record.Value(kAttrsAt));
  // One value carries two attributes: 1 and 2 are the shadow, 3 is reverse. With 3 the shadow
  // field keeps what it had.
  const std::int32_t second = record.Value(kAttrsAt + 2);
  if (second == 1 || second == 2) {
    out.Shadow = static_cast<std::uint16_t>(second);
  } else if (second == kSecondFlagCode) {
    out.Reverse = 1;
  } else {
    out.Shadow = 0;
  }
  out.StrikeThrough = static_cast<std::uint8_t>(record.Value(kAttrsAt + 4));
  const std::int32_t pattern = record.Value(kAttrsAt + 6);
  // Record value 5 becomes pattern 105, and 0 stays 0.
  out.Pattern = pattern == 0 ? 0 : static_cast<std::uint16_t>(kPatternBase + pattern);
  const std::int32_t quadrant = record.Value(kAttrsAt + 8);
  out.RotateAngle = static_cast<std::int16_t>(quadrant >= 0 && quadrant <= 3 ? 90 * quadrant : 0);
  faces.bold = record.Value(kAttrFlagsAt, 0) != 0;
  faces.italic = record.Value(kAttrFlagsAt, 1) != 0;
  if (record.Value(kAttrFlagsAt, 2) != 0) out.CharBorder = kBorderValue;
  out.ExtByte1 = static_cast<std::uint8_t>(record.Value(kAttrFlagsAt, 3));
  const auto codes = record.Raw(kColourCodesAt);
  const auto colourOf = [](std::uint8_t code) { return code > kMostCode ? 0 : StyleColourOfCode(code); };
  out.CharColor = record.Value(kColourFlagAt) == 0 ? colourOf(codes[0]) : ReadFrameRgb(record.Raw(kRgbAt));
  out.DecoColor = colourOf(codes[1]);
  // Without a font table the face flags are still reported, but the font ids stay as they were.
  if (!fonts || (!faces.bold && !faces.italic)) return;
  for (std::uint16_t* font : {&out.JapaneseFont, &out.KanaFont, &out.RomanFont, &out.NumericFont}) {
    if (*font == kNoFontId || *font == kSecondDefaultFontId || *font == kThirdDefaultFontId) continue;
    std::int16_t variant = 0;
    // The id changes only if a variant is found; otherwise the plain font remains.
    if (fonts->GetStyledFont(static_cast<std::int16_t>(*font), faces.bold ? 1 : 0, faces.italic ? 1 : 0, variant)) {
      *font = static_cast<std::uint16_t>(variant);
    }
  }
}

void WriteMergeFieldAttributes(const FrameTextLayout& l, const FrameFaceFlags& faces, FixedRecord& record) {
  if (record.Id() != FixedLayoutId::kBoxRecordB) return;
  // Fields of the merge-field layout.
  record.Put(kAttrsAt, ByteOr0(l.UnderLine));
  std::int32_t second = 0;
  // Shadow wins if both attributes are set. Either shadow value is written as 1.
  if (l.Shadow != kUnsetU16 && l.Shadow != 0) {
    second = 1;
  } else if (l.Reverse == 1) {
    second = kSecondFlagCode;
  }
  record.Put(kAttrsAt + 2, second);
  record.Put(kAttrsAt + 4, ByteOr0(l.StrikeThrough));
  std::int32_t pattern = 0;
  // Pattern 105 is stored as 5. Values from 1 to 100 have no number of their own in the record and
  // become 1.
  if (l.Pattern != kUnsetU16 && l.Pattern > kPatternBase) {
    pattern = l.Pattern - kPatternBase;
  } else if (l.Pattern != kUnsetU16 && l.Pattern >= 1) {
    pattern = 1;
  }
  record.Put(kAttrsAt + 6, pattern);
  record.Put(kAttrsAt + 8, l.RotateAngle == kUnsetI16 ? 0 : QuadrantOf(l.RotateAngle));
  record.Put(kAttrsAt + 10, 0);
  record.Put(kAttrFlagsAt, faces.bold ? 1 : 0, 0);
  record.Put(kAttrFlagsAt, faces.italic ? 1 : 0, 1);
  record.Put(kAttrFlagsAt, ByteOr0(l.CharBorder) != 0 ? 1 : 0, 2);
  record.Put(kAttrFlagsAt, ByteOr0(l.ExtByte1) != 0 ? 1 : 0, 3);
  auto codes = record.Raw(kColourCodesAt);
  std::uint8_t code = 0;
  // The flag at kColourFlagAt tells the reader which form holds: 0 for the code, anything else for
  // the RGB bytes, which a basic colour leaves untouched.
  if (BasicColourCode(l.CharColor, code)) {
    codes[0] = code;
    record.Put(kColourFlagAt, 0);
  } else {
    codes[0] = 0;
    record.Put(kColourFlagAt, 1);
    WriteFrameRgb(l.CharColor, record.Raw(kRgbAt));
  }
  codes[1] = StyleCodeOfColour(l.DecoColor);
}

// Uses the same three bytes that hold the character colour in a merge-field record, with the same
// exchange of black and white.
std::int32_t ReadBoxBackground(const FixedRecord& record) { return ReadFrameRgb(record.Raw(kRgbAt)); }

void WriteBoxBackground(std::int32_t colour, FixedRecord& record) { WriteFrameRgb(colour, record.Raw(kRgbAt)); }

std::uint8_t ReadBoxFitMode(const FixedRecord& record) {
  std::uint8_t mode = 0;
  for (std::uint8_t bit = 0; bit < kFitModeBits; ++bit) {
    // The shift binds before the or, so flags 0 and 2 give mode 5.
    if (record.Value(kBoxLayoutAt + kFitFlagsAt, bit) != 0) mode = static_cast<std::uint8_t>(mode | 1u << bit);
  }
  return mode;
}

void WriteBoxFitMode(std::uint8_t mode, FixedRecord& record) {
  for (std::uint8_t bit = 0; bit < kFitModeBits; ++bit) {
    // Bits of the mode above the lowest four are not stored.
    record.Put(kBoxLayoutAt + kFitFlagsAt, (mode >> bit) & 1, bit);
  }
}

// Brings character count and character space back into agreement after a change of frame, margins
// or size. The mode says which one is kept and which is recomputed; without a usable line or size
// nothing changes.
void ResyncFrameCharacters(FrameTextLayout& l, const FrameExtent& frame) {
  const std::int32_t line = LengthsOf(l, frame).line;
  const std::int32_t half = l.CharSize / 2;
  if (half <= 0 || line <= 0) return;
  if (l.LineLengthKind == kCountMode) {
    if (l.LineLength == 0) return;
    l.CharSpaceKind = 0;
    // A line of 1800 with 12 characters of size 200 gives 300 - 200 = 100, half of it 50, and 50 *
    // 1024 / 100 = 512. The line is doubled first so that less is lost to rounding.
    l.CharSpace = Scaled((Scaled(line, 2, l.LineLength) - l.CharSize) / 2, 1024, half);
    return;
  }
  if (l.CharSpace == kUnsetInt) return;
  // The reverse of the step above: (512 + 1024) * 200 / 2048 = 150, and 1800 / 150 gives 12 again.
  const std::int64_t pitch = (std::int64_t{l.CharSpace} + 1024) * l.CharSize / 2048;
  if (pitch <= 0) return;
  l.LineLength = static_cast<std::uint16_t>(line / pitch);
}

}  // namespace mavo::ovmavo::oldformat
