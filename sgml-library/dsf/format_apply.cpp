/*
 * Lays compiled records over the host's attributes, copying just the fields that are set.
 * Character formats are first merged over one another in a target record, which also fills the
 * font slots, and are then written onto the host's default attributes in one call. Paragraph
 * formats go out as a series of separate items, while page formats are written straight into a
 * style the caller holds. The host structures are treated as byte arrays with little-endian fields
 * at fixed offsets.
 */
#include "sgml-library/dsf/format_apply.h"

#include <cstring>

#include "editor-control/converters/sgml_interfaces.h"
#include "editor-control/converters/sgml_records.h"
#include "platform/memory/byte_order.h"

namespace mavo::sgml {

using ovmavo::SGMLCharAttributes;
using ovmavo::SGMLPageStyle;
using platform::GetLe16;
using platform::GetLe32;
using platform::PutLe16;
using platform::PutLe32;

namespace {

// These must equal the initial values of the format records, or untouched fields would be taken as
// given.
constexpr std::uint8_t kUnset8 = 255;
constexpr std::int16_t kUnset16 = -1;
constexpr std::int16_t kUnsetShift = 0x7FFF;
constexpr std::int16_t kUnsetIndent = 0x7FFF;
constexpr std::int32_t kUnset32 = 0x7FFFFFFF;

// The attribute record's fields.
constexpr std::size_t kSize = 2, kRotation = 6, kScaleX = 8, kScaleY = 9, kFill = 15, kDecorations = 16,
                      kShadow = 18, kSpacing = 20, kShift = 22, kColour = 24, kDecorationColour = 28,
                      kShadowColour = 32, kFlags = 36;
constexpr std::uint32_t kChanged = 0x80000000u;
// Each on/off choice has two bits, one per state, so both are cleared before one is set; the shift
// and spacing modes below work alike.
constexpr std::uint32_t kReverseBits = 0xC, kReverseOn = 8, kReverseOff = 4;
constexpr std::uint32_t kShiftBits = 0x3000, kShiftGiven = 0x2000, kShiftPoints = 0x1000;
constexpr std::uint32_t kSpacingBits = 0x300, kSpacingGiven = 0x200, kSpacingUnits = 0x100;
constexpr std::uint32_t kDotBits = 0x3000000, kDotsFirst = 0x1000000, kDotsSecond = 0x2000000;

// The page style's fields.
constexpr std::size_t kPageSize = 0, kPageFonts = 4, kPageScaleX = 12, kPageScaleY = 14, kPageBase = 16,
                      kPageMetrics = 17, kPageSpacingMode = 18, kPageSpacing = 20, kPageChars = 24,
                      kPageLineMode = 26, kPageLineSpacing = 28, kPageFilling = 32, kPageWesternClose = 33,
                      kPageHanging = 34, kPageBinding = 35, kPageWordWrap = 36, kPageBrackets = 37,
                      kPageBracketSettings = 38;
constexpr std::uint8_t kBracketSettings[] = {2, 2, 2, 3};

// Paragraph items.
constexpr std::uint16_t kItemSize = 1, kItemGrid = 2, kItemBase = 23, kItemLineFeed = 32, kItemAbove = 34,
                        kItemBelow = 35, kItemAlignment = 36, kItemFilling = 37, kItemIndents = 38,
                        kItemJoining = 44;
// Modes 0 to 7 are sent without a width and 8 and 9 with one; any other mode is sent as all zeros.
constexpr std::uint8_t kLastPlainLineFeed = 7;
constexpr std::uint8_t kLineFeedByWidth[] = {8, 9};

template <class T>
void Take(T& target, T source, T unset) {
  if (source != unset) target = source;
}

void Put8(SGMLCharAttributes& a, std::size_t at, std::uint8_t v) { a.bytes[at] = v; }
// Keeps the low 16 bits, so a negative shift such as -50 is stored as 0xFFCE.
void Put16(SGMLCharAttributes& a, std::size_t at, std::int32_t v) { PutLe16(a.bytes + at, static_cast<std::uint16_t>(v)); }
void Put32(SGMLCharAttributes& a, std::size_t at, std::int32_t v) { PutLe32(a.bytes + at, static_cast<std::uint32_t>(v)); }

// Takes at most eight values, the size of the buffer; the longest list sent here has five. The
// host's status is dropped, and only the count it reports as inserted comes back.
std::int32_t Send(ovmavo::ISGMLHost& host, std::int32_t position, std::uint16_t item,
                  std::initializer_list<std::int32_t> values) {
  char16_t units[8] = {};
  std::int32_t n = 0;
  for (std::int32_t v : values) units[n++] = static_cast<char16_t>(v & 0xFFFF);
  std::int32_t inserted = 0;
  static_cast<void>(host.SetParagraphRecord(position, item, n, units, &inserted));
  return inserted;
}

// Space above or below: the high half (the "lines" mark) and the low half in tenths.
void SendSpace(ovmavo::ISGMLHost& host, std::int32_t position, std::uint16_t item, std::int32_t s, std::int32_t* sum) {
  // 0x80000002 is sent as 0x8000 and 20; without the mark, 2 is sent as 0 and 20.
  const auto u = static_cast<std::uint32_t>(s);
  const auto high = static_cast<std::int16_t>(u >> 16);
  const auto low = static_cast<std::int16_t>((u & 0xFFFF) * 10);
  *sum += Send(host, position, item, {high, low});
}

}  // namespace

// Each of the four slots is 12 bytes long: the first four say "unchanged" and the rest are zero.
void ResetFontChoice(SGMLFontChoiceSlots& fonts) {
  std::memset(fonts.bytes, 0, sizeof fonts.bytes);
  for (std::size_t slot = 0; slot < 4; ++slot) PutLe32(fonts.bytes + slot * 12, kFontUnchanged);
}

// Set fields of s replace those of t, and unset ones let t show through. Calling it from the outer
// element to the inner gives inheritance.
void MergeCharFormat(DSFCharFormat& t, const DSFCharFormat& s) {
  Take(t.scaleX, s.scaleX, kUnset8);
  Take(t.scaleY, s.scaleY, kUnset8);
  Take(t.fill, s.fill, kUnset8);
  Take(t.underline, s.underline, kUnset8);
  Take(t.overline, s.overline, kUnset8);
  Take(t.strikeout, s.strikeout, kUnset8);
  Take(t.box, s.box, kUnset8);
  Take(t.reverse, s.reverse, kUnset8);
  Take(t.shadow, s.shadow, kUnset8);
  Take(t.spacingMode, s.spacingMode, kUnset8);
  Take(t.emphasisDots, s.emphasisDots, kUnset8);
  Take(t.size, s.size, kUnset16);
  // The two copies travel as a pair, decided by the first, as the compiler writes both with the
  // same number.
  if (s.japaneseFont[0] != kUnset16) {
    t.japaneseFont[0] = s.japaneseFont[0];
    t.japaneseFont[1] = s.japaneseFont[1];
  }
  if (s.westernFont[0] != kUnset16) {
    t.westernFont[0] = s.westernFont[0];
    t.westernFont[1] = s.westernFont[1];
  }
  Take(t.rotation, s.rotation, kUnset16);
  Take(t.spacing, s.spacing, kUnset16);
  Take(t.baselineShift, s.baselineShift, kUnsetShift);
  Take(t.shiftMode, s.shiftMode, kUnset8);
  Take(t.colour, s.colour, -1);
  Take(t.decorationColour, s.decorationColour, -1);
  Take(t.shadowColour, s.shadowColour, -1);
}

// The slots are filled from the merged target, not from this element alone, so an inherited font
// is kept. A font still unset goes in as 65535. Without a character record neither the target nor
// the slots change.
void ElementCharFormat(const DSFElementFormat* element, DSFCharFormat& target, SGMLFontChoiceSlots& fonts) {
  if (!element || !element->character) return;
  MergeCharFormat(target, *element->character);
  const auto japanese = static_cast<std::uint16_t>(target.japaneseFont[0]);
  const auto western = static_cast<std::uint16_t>(target.westernFont[0]);
  PutLe32(fonts.bytes + 0, japanese);
  PutLe32(fonts.bytes + 12, japanese);
  PutLe32(fonts.bytes + 24, western);
  PutLe32(fonts.bytes + 36, western);
}

// Starts from the host's default attributes rather than those already at the position, so fields
// the record leaves unset take the default. The host's own result is returned.
std::int32_t ApplyCharFormat(ovmavo::ISGMLHost& host, std::int32_t position, std::int32_t count,
                             const DSFCharFormat& r, const SGMLFontChoiceSlots& fonts) {
  SGMLCharAttributes a{};
  host.GetDefaultCharAttributes(&a);
  // Kept in a local while the steps below change bits, and stored once at the end.
  std::uint32_t flags = GetLe32(a.bytes + kFlags);
  if (r.scaleX != kUnset8) Put8(a, kScaleX, r.scaleX);
  if (r.scaleY != kUnset8) Put8(a, kScaleY, r.scaleY);
  if (r.fill != kUnset8) Put8(a, kFill, r.fill);
  if (r.size != kUnset16) {
    std::int32_t size = r.size;
    if (size == 0) {
      // A size of 0 stands for the page's own character size.
      SGMLPageStyle page{};
      // If the page style can't be had, the size stays 0 and is written as such.
      if (host.GetCurrentPageStyle(&page) == 0) size = GetLe16(page.bytes + kPageSize);
    }
    Put16(a, kSize, size);
  }
  if (r.rotation != kUnset16) Put16(a, kRotation, r.rotation);
  if (r.shadow != kUnset8) Put16(a, kShadow, r.shadow);
  if (r.spacing != kUnset16) Put16(a, kSpacing, r.spacing);
  if (r.baselineShift != kUnsetShift) Put16(a, kShift, r.baselineShift);
  if (r.colour != -1) Put32(a, kColour, r.colour);
  if (r.shadowColour != -1) Put32(a, kShadowColour, r.shadowColour);
  std::uint16_t lines = GetLe16(a.bytes + kDecorations);
  // The order fixes the bits: entry i uses four bits of the decoration word from bit 4 * i, and
  // flag 0x10 << i.
  const std::uint8_t decorations[] = {r.underline, r.overline, r.strikeout, r.box};
  for (std::uint32_t i = 0; i < 4; ++i) {
    if (decorations[i] == kUnset8) continue;
    const std::uint32_t shift = 4 * i;
    // Only this decoration's four bits are replaced. An overline of 3 has i = 1, so it puts 0x30
    // into the word and 0x20 into the flags.
    lines = static_cast<std::uint16_t>((lines & ~(0xFu << shift)) | ((decorations[i] & 0xFu) << shift));
    flags |= (0x10u << i) | kChanged;
  }
  PutLe16(a.bytes + kDecorations, lines);
  if (r.reverse != kUnset8) flags = (flags & ~kReverseBits) | (r.reverse ? kReverseOn : kReverseOff) | kChanged;
  if (r.shiftMode != kUnset8) flags = (flags & ~kShiftBits) | (r.shiftMode ? kShiftGiven : kShiftPoints) | kChanged;
  if (r.spacingMode != kUnset8) {
    flags = (flags & ~kSpacingBits) | (r.spacingMode ? kSpacingGiven : kSpacingUnits) | kChanged;
  }
  if (r.emphasisDots != kUnset8) {
    // Style 1 sets the second dot bit, 2 sets both, and any other value, 0 included, sets the
    // first alone.
    if (r.emphasisDots == 1) {
      flags = (flags & ~kDotBits) | kDotsSecond;
    } else if (r.emphasisDots == 2) {
      flags |= kDotBits;
    } else {
      flags = (flags & ~kDotBits) | kDotsFirst;
    }
    flags |= kChanged;
  }
  if (r.decorationColour != -1) {
    Put32(a, kDecorationColour, r.decorationColour);
    flags |= kChanged;
  }
  PutLe32(a.bytes + kFlags, flags);
  return host.SetCharAttributes(position, count, &a, fonts.bytes, 1, 0);
}

// Sends one host call per item, all at the same position. The inserted counts are added to
// *inserted, which may be null and is not reset, so a caller can total several calls. The result
// is 0 even when the host refuses an item.
std::int32_t ApplyParagraphFormat(ovmavo::ISGMLHost& host, std::int32_t position, const DSFElementFormat* element,
                                  std::int32_t* inserted) {
  if (!element || !element->paragraph) return 0;
  const DSFParagraphFormat& p = *element->paragraph;
  std::int32_t sum = 0;
  if (p.size != kUnset16) {
    sum += Send(host, position, kItemSize, {p.size});
    // The size comes with a grid item starting with 1. If characters per line is set too, its grid
    // item starting with 0 follows and is the later of the two.
    sum += Send(host, position, kItemGrid, {1, 0, 0});
  }
  // The record holds the number as written in the file, and the host gets it one lower: 1 is sent
  // as 0.
  if (p.basePosition != kUnset8) sum += Send(host, position, kItemBase, {p.basePosition - 1});
  // The division is made here for paragraphs, but at compile time for pages: 200 goes out as 40
  // either way.
  if (p.charsPerLine != kUnset16) sum += Send(host, position, kItemGrid, {0, p.charsPerLine / 5, 0});
  if (p.lineFeedMode != kUnset8) {
    const std::uint8_t m = p.lineFeedMode;
    if (m <= kLastPlainLineFeed) {
      sum += Send(host, position, kItemLineFeed, {m, 0, m, 0});
    } else if (m == kLineFeedByWidth[0] || m == kLineFeedByWidth[1]) {
      // Only these two modes read the width, sent in tenths of its stored unit: 3 becomes 30.
      const std::int32_t w = p.lineFeedWidth * 10;
      sum += Send(host, position, kItemLineFeed, {m, w, m, w});
    } else {
      sum += Send(host, position, kItemLineFeed, {0, 0, 0, 0});
    }
  }
  if (p.spaceAbove != kUnset32) SendSpace(host, position, kItemAbove, p.spaceAbove, &sum);
  if (p.spaceBelow != kUnset32) SendSpace(host, position, kItemBelow, p.spaceBelow, &sum);
  if (p.alignment != kUnset8) sum += Send(host, position, kItemAlignment, {p.alignment});
  if (p.lineFilling != kUnset8) sum += Send(host, position, kItemFilling, {p.lineFilling});
  if (p.indentMode != kUnset8) {
    // Mode 1 counts in tenths, so an indent of 2 is sent as 20; in mode 0 it is sent as 2.
    const std::int32_t k = p.indentMode == 1 ? 10 : 1;
    // an indent left unset stays the host's unset mark
    auto indent = [&](int i) { return p.indents[i] == kUnsetIndent ? kUnsetIndent : p.indents[i] * k; };
    sum += Send(host, position, kItemIndents, {p.indentMode == 1 ? 1 : 0, indent(0), indent(1), indent(2), indent(3)});
  }
  if (p.lineJoining != kUnset8) sum += Send(host, position, kItemJoining, {p.lineJoining ? 1 : 0});
  if (inserted) *inserted += sum;
  return 0;
}

// Changes the caller's style in place and doesn't contact the host. Bytes without a set field keep
// what the caller had there.
void MergePageFormat(const DSFElementFormat* element, SGMLPageStyle& style) {
  if (!element || !element->page) return;
  const DSFPageFormat& p = *element->page;
  std::uint8_t* b = style.bytes;
  if (p.size != kUnset16) PutLe16(b + kPageSize, static_cast<std::uint16_t>(p.size));
  const std::int16_t fonts[] = {p.japaneseFont[0], p.japaneseFont[1], p.westernFont[0], p.westernFont[1]};
  for (std::size_t i = 0; i < 4; ++i) {
    // Each font is tested on its own here, unlike the pairs in MergeCharFormat.
    if (fonts[i] != kUnset16) PutLe16(b + kPageFonts + 2 * i, static_cast<std::uint16_t>(fonts[i]));
  }
  if (p.scaleX != kUnset8) PutLe16(b + kPageScaleX, p.scaleX);
  if (p.scaleY != kUnset8) PutLe16(b + kPageScaleY, p.scaleY);
  if (p.basePosition != kUnset8) b[kPageBase] = p.basePosition;
  if (p.charSpacing != kUnset32) {
    // A given spacing implies metrics mode 1, but the record's own mode is written further down
    // and must stay after this. With 1025 followed by 1033 the spacing is stored and the mode
    // still ends as 0.
    b[kPageMetrics] = 1;
    if (p.spacingMode != kUnset8) b[kPageSpacingMode] = p.spacingMode;
    PutLe32(b + kPageSpacing, static_cast<std::uint32_t>(p.charSpacing));
  }
  if (p.charsPerLine != kUnset16) PutLe16(b + kPageChars, static_cast<std::uint16_t>(p.charsPerLine));
  if (p.metricsMode != kUnset8) b[kPageMetrics] = p.metricsMode;
  if (p.lineSpacingMode != kUnset8) b[kPageLineMode] = p.lineSpacingMode;
  if (p.lineSpacing != kUnset16) PutLe32(b + kPageLineSpacing, static_cast<std::uint32_t>(p.lineSpacing));
  if (p.lineFilling != kUnset8) b[kPageFilling] = p.lineFilling;
  if (p.westernClose != kUnset8) b[kPageWesternClose] = p.westernClose;
  if (p.hanging != kUnset8) b[kPageHanging] = p.hanging;
  if (p.binding != kUnset8) b[kPageBinding] = p.binding;
  if (p.wordWrap != kUnset8) b[kPageWordWrap] = p.wordWrap;
  if (p.bracketOverlap != kUnset8) {
    b[kPageBrackets] = p.bracketOverlap;
    // The four setting bytes are replaced only when overlap is switched off; otherwise the
    // caller's settings remain.
    if (p.bracketOverlap == 0) std::memcpy(b + kPageBracketSettings, kBracketSettings, sizeof kBracketSettings);
  }
}

}  // namespace mavo::sgml
