#include "editor-control/docfile/oldformat/style_format_records.h"

#include <algorithm>
#include <cstdint>

#include "editor-control/attributes/attribute_group.h"
#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_format_record.h"
#include "editor-control/attributes/style_record_defaults.h"
#include "editor-control/docfile/oldformat/fixed_records.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo::oldformat {
namespace {

// Fields of the decoded slot.
constexpr std::size_t kUseAt = 0;
constexpr std::size_t kNameAt = 6;
constexpr std::size_t kNameRoom = 33;  // the 34th byte ends the name
constexpr std::size_t kLineKindAt = 40;
constexpr std::size_t kLineValueAt = 42;
constexpr std::size_t kIndentsAt = 44;
constexpr std::size_t kSwitchesAt = 48;  // switch A, the carried bit, the alignment
constexpr std::uint8_t kSwitchABit = 0;
constexpr std::uint8_t kCarriedBit = 1;
constexpr std::uint8_t kAlignmentBit = 2;
constexpr std::size_t kCharBlockAt = 50;
constexpr std::uint8_t kPresentBit = 0;
constexpr std::uint8_t kSizeKindBit = 1;
constexpr std::size_t kCountAt = 51;
constexpr std::size_t kSizeAt = 52;
constexpr std::size_t kAttrsAt = 56;      // a0-a7
constexpr std::size_t kAttrFlagsAt = 64;  // a8-a11
constexpr std::size_t kFontsAt = 72;
constexpr std::size_t kTailAt = 88;  // the carried byte and switch B

constexpr std::int32_t kOwnSizeKind = 3;
constexpr std::int32_t kLeastCount = 6;
constexpr std::int32_t kMostCount = 255;
constexpr std::int32_t kFullRatio = 100;
constexpr std::uint8_t kFormatKind = 2;
constexpr std::uint8_t kCountMode = 0;
constexpr std::uint8_t kPitchMode = 1;
constexpr std::uint8_t kLengthUnit = 1;
constexpr std::uint16_t kUnsetU16 = 0xFFFF;
constexpr std::int16_t kUnsetI16 = static_cast<std::int16_t>(0x8000);
constexpr std::uint16_t kUnsetCount = 0x8000;
// The model's line spacing of per-mille document line pitches, and the
// record kind of a length it is written as.
constexpr std::uint8_t kPitchPerMille = 9;
constexpr std::int32_t kLengthLineKind = 7;
// Record line-spacing kinds 1-7 and the model's kinds.
constexpr std::uint8_t kModelLineKinds[] = {6, 5, 2, 3, 4, 1, 8};

// The switch word's bit pairs (on, given) per script, four scripts.
constexpr std::int32_t kFamily4 = 0xCCCC;
constexpr std::int32_t kFamily1 = 0x3333;
constexpr std::int32_t kFirst4 = 0xC;
constexpr std::int32_t kFirst1 = 0x3;
// Slant angles the emphasis byte stands for.
constexpr std::int16_t kEmphasisH = 20;
constexpr std::int16_t kEmphasisV = 16;
constexpr std::uint16_t kSecondFlagCode = 3;
constexpr std::uint16_t kPatternBase = 100;

bool Unset(std::uint8_t v) { return v == kUnsetByte; }
bool Unset(std::int32_t v) { return v == kUnsetInt; }

std::uint8_t ByteOr0(std::uint8_t v) { return Unset(v) ? 0 : v; }

std::int32_t Scaled(std::int32_t value, std::int32_t by, std::int32_t over) {
  return static_cast<std::int32_t>(static_cast<std::int64_t>(value) * by / over);
}

// The record kind and value of the model's line spacing.
void LineSpacingOut(const StyleFormatRecord& f, const OldStyleDocument& d, std::int32_t& kind, std::int32_t& value) {
  kind = 0;
  value = 0;
  if (f.LineSpacingType == 0) {
    value = Unset(f.LineSpacing) ? 0 : WriteRecordLength(f.LineSpacing);
    return;
  }
  if (Unset(f.LineSpacing)) return;
  if (f.LineSpacingType == kPitchPerMille) {
    kind = kLengthLineKind;
    value = WriteRecordLength(Scaled(d.linePitch, f.LineSpacing, 1000));
    return;
  }
  for (std::size_t i = 0; i < std::size(kModelLineKinds); ++i) {
    if (kModelLineKinds[i] == f.LineSpacingType) {
      kind = static_cast<std::int32_t>(i + 1);
      value = WriteRecordLength(f.LineSpacing);
      return;
    }
  }
}

std::uint8_t AngleCode(std::int16_t angle) {
  if (angle >= 46 && angle <= 135) return 1;
  if (angle >= 136 && angle <= 225) return 2;
  if (angle >= 226 && angle <= 315) return 3;
  return 0;
}

std::int32_t IncrementOf(std::uint8_t kind, std::int32_t value, std::int32_t size) {
  return kind == kLengthUnit ? value : Scaled(value, size, 1024);
}

}  // namespace

std::int32_t StyleColourOfCode(std::uint8_t code) {
  // Blue, red and green by the code's bits 0, 1 and 2; all three is black.
  if (code == 0 || code >= 7) return 0;
  std::int32_t colour = 0;
  if (code & 1) colour |= 0xFF0000;
  if (code & 2) colour |= 0x0000FF;
  if (code & 4) colour |= 0x00FF00;
  return colour;
}

std::uint8_t StyleCodeOfColour(std::int32_t colour) {
  const auto c = static_cast<std::uint32_t>(colour);
  std::uint8_t code = 0;
  if (c & 0x800000) code |= 1;
  if (c & 0x000080) code |= 2;
  if (c & 0x008000) code |= 4;
  return code == 7 ? 0 : code;  // white
}

OldStyleDocument StyleDocumentOf(const DocumentPageStyleRecord& document, const OldLayoutContext& layout) {
  OldStyleDocument d;
  d.layout = layout;
  const DocumentLines lines = DocumentLinesOf(document);
  d.textLength = lines.lineLength;
  d.linePitch = lines.linePitch;
  d.charSize = document.CharSize;
  d.charSpaceKind = document.CharSpaceKind;
  d.charSpace = document.CharSpace;
  d.lineLength = document.LineLength;
  d.alignment = document.Alignment;
  d.indentKind = document.IndentKind;
  d.indents[0] = document.IndentHead;
  d.indents[1] = document.IndentEnd;
  d.indents[2] = document.IndentHeadShiftPos;
  d.indents[3] = document.IndentEndShiftPos;
  return d;
}

void ConvertOldStyleFormat(const FixedRecord& slot, const OldLayoutContext& context, StyleFormatRecord& out,
                           std::u16string& name) {
  const auto raw = slot.Raw(kNameAt);
  const auto zero = std::find(raw.begin(), raw.end(), std::uint8_t{0});
  name = platform::AnsiToUnicode(std::string(raw.begin(), zero));
  static_cast<void>(InitStyleFormatRecord(out));  // answers -1 for every unset record
  out.Type = kFormatKind;

  if (slot.Value(kCharBlockAt, kPresentBit) != 0) {
    const int kind = slot.Value(kCharBlockAt, kSizeKindBit);
    out.CharSize = ReadRecordCharSize(SizeOfKind(kind, slot.Value(kSizeAt), context.sizes));
    out.LineLengthKind = kCountMode;
    out.LineLength = static_cast<std::uint16_t>(slot.Value(kCountAt));
  }

  const std::int32_t lineKind = slot.Value(kLineKindAt);
  if (lineKind >= 1 && lineKind <= static_cast<std::int32_t>(std::size(kModelLineKinds))) {
    out.LineSpacingType = kModelLineKinds[lineKind - 1];
    out.LineSpacing = ReadRecordLength(slot.Value(kLineValueAt));
  }

  const auto b = slot.Raw(kIndentsAt);
  out.IndentKind = 0;
  out.IndentHead = b[1];
  out.IndentEnd = b[3];
  out.IndentHeadShiftPos = b[1] + b[0];
  out.IndentEndShiftPos = b[3] - b[2];

  out.CharSwitchA = static_cast<std::uint8_t>(slot.Value(kSwitchesAt, kSwitchABit));
  out.ProhibitDivide = static_cast<std::uint8_t>(slot.Value(kSwitchesAt, kCarriedBit));
  out.Alignment = static_cast<std::uint8_t>(slot.Value(kSwitchesAt, kAlignmentBit));
  const auto tail = slot.Raw(kTailAt);
  out.CharAdjustment = tail[0];
  out.CharSwitchB = tail[1];

  const auto a = slot.Raw(kAttrsAt);
  out.UnderLine = a[0];
  if (a[1] == 1 || a[1] == 2) {
    out.Shadow = a[1];
  } else if (a[1] == kSecondFlagCode) {
    out.Reverse = 1;
  } else {
    out.Shadow = 0;
  }
  out.StrikeThrough = a[2];
  out.Pattern = a[3] == 0 ? 0 : static_cast<std::uint16_t>(kPatternBase + a[3]);
  out.CharColor = StyleColourOfCode(a[4]);
  out.DecoColor = StyleColourOfCode(a[5]);
  if (a[6] != 0) out.RotateAngle = static_cast<std::int16_t>(90 * a[6]);
  std::int32_t switches = 0;
  if (slot.Value(kAttrFlagsAt, 0) != 0) switches |= kFamily4;
  if (slot.Value(kAttrFlagsAt, 1) != 0) switches |= kFamily1;
  out.ExtInt2 = switches;
  if (slot.Value(kAttrFlagsAt, 2) != 0) {
    out.SlantHAngle = kEmphasisH;
    out.SlantVAngle = kEmphasisV;
  }
  out.ExtByte1 = static_cast<std::uint8_t>(slot.Value(kAttrFlagsAt, 3));

  std::uint16_t fonts[4] = {};
  ReadFontBlock(slot, kFontsAt, context.fonts, fonts);
  out.JapaneseFont = fonts[0];
  out.KanaFont = fonts[1];
  out.RomanFont = fonts[2];
  out.NumericFont = fonts[3];
}

int MakeOldStyleFormatRecord(const StyleFormatRecord& f, const std::string& storedName, const OldStyleDocument& d,
                             FixedRecord& slot) {
  // The character block and its checks come first: a refused format leaves
  // the slot as it was.
  const bool hasBlock = !(Unset(f.CharSpaceKind) && Unset(f.CharSize) && f.CharHRatio == kUnsetU16);
  std::int32_t storedSize = 0;
  std::int32_t count = 0;
  if (hasBlock) {
    const std::int32_t h = f.CharHRatio == kUnsetU16 ? kFullRatio : f.CharHRatio;
    const std::int32_t v = f.CharVRatio == kUnsetU16 ? kFullRatio : f.CharVRatio;
    if (h != v) return kStyleFormatRatiosDiffer;
    const std::int32_t size = Scaled(Unset(f.CharSize) ? d.charSize : f.CharSize, h, kFullRatio);
    if (!WriteRecordCharSize(size, storedSize)) return kStyleFormatSizeOutOfRange;
    if (f.LineLengthKind == kPitchMode) {
      const std::uint8_t kind = Unset(f.CharSpaceKind) ? d.charSpaceKind : f.CharSpaceKind;
      const std::int32_t value = Unset(f.CharSpace) ? d.charSpace : f.CharSpace;
      const std::int64_t pitch = std::int64_t{IncrementOf(kind, value, size) / 2} + size / 2;
      if (pitch <= 0) return kDamagedLayout;
      count = static_cast<std::int32_t>(d.textLength / pitch);
    } else {
      count = f.LineLength == kUnsetCount ? d.lineLength : f.LineLength;
    }
    if (count < kLeastCount || count > kMostCount) return kStyleFormatCountOutOfRange;
  }
  std::uint8_t indentKind = f.IndentKind;
  std::int32_t i[4] = {f.IndentHead, f.IndentEnd, f.IndentHeadShiftPos, f.IndentEndShiftPos};
  if (Unset(indentKind)) {
    indentKind = d.indentKind;
    std::copy(std::begin(d.indents), std::end(d.indents), std::begin(i));
  }
  if (indentKind == kLengthUnit) {
    const std::int32_t size = Unset(f.CharSize) ? d.charSize : f.CharSize;
    const std::int64_t pitch = std::int64_t{size / 2} + IncrementOf(d.charSpaceKind, d.charSpace, d.charSize);
    if (pitch <= 0) return kDamagedLayout;
    for (std::int32_t& value : i) value = static_cast<std::int32_t>(value / pitch);
  }
  const std::uint16_t fonts[4] = {f.JapaneseFont, f.KanaFont, f.RomanFont, f.NumericFont};
  FixedRecord made(FixedLayoutId::kStyleSlot);
  if (const int written = WriteFontBlock(fonts, d.layout.fonts, made, kFontsAt); written != 1) return written;

  // Fields of the layout from here on.
  made.Put(kUseAt, 1, 0);
  auto name = made.Raw(kNameAt);
  std::copy_n(storedName.begin(), std::min(storedName.size(), kNameRoom), name.begin());

  std::int32_t lineKind = 0;
  std::int32_t lineValue = 0;
  LineSpacingOut(f, d, lineKind, lineValue);
  made.Put(kLineKindAt, lineKind);
  made.Put(kLineValueAt, lineValue);

  auto b = made.Raw(kIndentsAt);
  b[0] = static_cast<std::uint8_t>(i[2] - i[0]);
  b[1] = static_cast<std::uint8_t>(i[0]);
  b[2] = static_cast<std::uint8_t>(i[1] - i[3]);
  b[3] = static_cast<std::uint8_t>(i[1]);

  made.Put(kSwitchesAt, f.CharSwitchA == 1 ? 1 : 0, kSwitchABit);
  made.Put(kSwitchesAt, ByteOr0(f.ProhibitDivide) != 0 ? 1 : 0, kCarriedBit);
  made.Put(kSwitchesAt, Unset(f.Alignment) ? d.alignment : f.Alignment, kAlignmentBit);
  auto tail = made.Raw(kTailAt);
  tail[0] = ByteOr0(f.CharAdjustment);
  tail[1] = f.CharSwitchB == 1 ? 1 : 0;

  if (hasBlock) {
    made.Put(kCharBlockAt, 1, kPresentBit);
    made.Put(kCharBlockAt, kOwnSizeKind, kSizeKindBit);
    made.Put(kCountAt, count);
    made.Put(kSizeAt, storedSize);
  }

  auto a = made.Raw(kAttrsAt);
  a[0] = ByteOr0(f.UnderLine);
  std::uint8_t shadow = 0;
  if (f.Shadow != kUnsetU16) shadow = f.Shadow <= 2 ? static_cast<std::uint8_t>(f.Shadow) : 1;
  if (shadow == 0 && f.Reverse == 1) shadow = kSecondFlagCode;
  a[1] = shadow;
  a[2] = ByteOr0(f.StrikeThrough);
  std::uint8_t pattern = 0;
  if (f.Pattern != kUnsetU16 && f.Pattern > kPatternBase) {
    pattern = static_cast<std::uint8_t>(f.Pattern - kPatternBase);
  } else if (f.Pattern != kUnsetU16 && f.Pattern >= 1) {
    pattern = 1;
  }
  a[3] = pattern;
  a[4] = StyleCodeOfColour(f.CharColor);
  a[5] = StyleCodeOfColour(f.DecoColor);
  a[6] = f.RotateAngle == kUnsetI16 ? 0 : AngleCode(f.RotateAngle);
  a[7] = 0;
  const bool switches = !Unset(f.ExtInt2);
  made.Put(kAttrFlagsAt, switches && (f.ExtInt2 & kFirst4) == kFirst4 ? 1 : 0, 0);
  made.Put(kAttrFlagsAt, switches && (f.ExtInt2 & kFirst1) == kFirst1 ? 1 : 0, 1);
  const bool emphasis = f.SlantHAngle != kUnsetI16 && f.SlantVAngle != kUnsetI16 && f.SlantHAngle != 0 &&
                        f.SlantVAngle != 0;
  made.Put(kAttrFlagsAt, emphasis ? 1 : 0, 2);
  made.Put(kAttrFlagsAt, ByteOr0(f.ExtByte1) != 0 ? 1 : 0, 3);
  slot = std::move(made);
  return 1;
}

}  // namespace mavo::ovmavo::oldformat
