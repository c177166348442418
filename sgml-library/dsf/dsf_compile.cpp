/*
 * Turns parsed format items into the sparse records that are later laid over host attributes.
 * CompileFormats walks the element entries and hands each item to the converter for the entry's
 * level; the paragraph converter passes character functions on to the character one. A converter
 * makes its record on demand and writes just the fields its function code governs, so the items of
 * one entry add up and a later item overrides an earlier one. An argument that is absent or of the
 * wrong type mostly leaves its field at the unset value.
 */
#include "sgml-library/dsf/dsf_compile.h"

#include <new>

namespace mavo::sgml {

namespace {

// The integer argument i, when present and of integer type.
bool IntArg(const DSFFormatItem& item, std::int32_t i, std::int32_t* value) {
  const DSFArgument* a = item.Argument(i);
  // On false *value is untouched, so callers test the result or start from a value of their own.
  if (!a || a->type != kDsfArgInteger) return false;
  *value = a->value;
  return true;
}

// A missing or text argument counts as 0 here, which suits colour parts but not fields where 0 has
// its own meaning.
std::int32_t IntOrZero(const DSFFormatItem& item, std::int32_t i) {
  std::int32_t v = 0;
  return IntArg(item, i, &v) ? v : 0;
}

// Red, green and blue from the first three arguments, each its low 8 bits.
std::int32_t ColourOf(const DSFFormatItem& item) {
  // Arguments 255, 128, 0 give 0x0080FF. The top byte stays 0, so a result can't equal -1, the
  // unset colour.
  return (IntOrZero(item, 0) & 0xFF) | (IntOrZero(item, 1) & 0xFF) << 8 | (IntOrZero(item, 2) & 0xFF) << 16;
}

// Tenths of a point to hundredths of a millimetre, cut.
std::int16_t SizeOf(std::int32_t a0) { return static_cast<std::int16_t>(a0 * 254 / 72); }

// Argument 0 must exist, as it is dereferenced unchecked; both callers test for it first. An
// argument that is not text yields -1, which the records hold as "font unset".
std::int16_t FontOf(const DSFFormatItem& item, std::int32_t kind, const DsfFontSource& fonts) {
  const DSFArgument* a = item.Argument(0);
  if (a->type != kDsfArgString) return -1;
  std::int32_t f1 = 0;
  std::int32_t f2 = 0;
  const bool flag1 = IntArg(item, 1, &f1) && f1 != 0;
  const bool flag2 = IntArg(item, 2, &f2) && f2 != 0;
  return static_cast<std::int16_t>(fonts.Look(kind, a->text, flag1, flag2));
}

template <class Record>
bool Make(std::unique_ptr<Record>& record) {
  // An existing record is kept, so several items of one element build up the same record.
  if (!record) record.reset(new (std::nothrow) Record);
  return record != nullptr;
}

// Both -1 and 255 come out as 255, which the byte fields treat as unset.
std::uint8_t Byte(std::int32_t v) { return static_cast<std::uint8_t>(v & 0xFF); }

}  // namespace

// The record is made before the arguments are looked at, so even an item without effect leaves an
// empty record behind. The first switch takes functions that read several arguments or a text; the
// second needs an integer in argument 0.
std::int32_t ConvertCharFunction(const DSFFormatItem& item, std::unique_ptr<DSFCharFormat>& record,
                                 const DsfFontSource& fonts) {
  if (!Make(record)) return -1;
  DSFCharFormat& r = *record;
  if (!item.Argument(0)) return 0;
  std::int32_t a0 = 0;
  const bool has0 = IntArg(item, 0, &a0);
  switch (item.code) {
    case 1002:
    case 1003: {
      const std::int16_t font = FontOf(item, item.code == 1002 ? 0 : 2, fonts);
      std::int16_t* copies = item.code == 1002 ? r.japaneseFont : r.westernFont;
      copies[0] = copies[1] = font;
      return 0;
    }
    // Colours are handled before the has0 test because a part that is not an integer still counts
    // as 0.
    case 1011:
      r.colour = ColourOf(item);
      return 0;
    case 1017:
      r.decorationColour = ColourOf(item);
      return 0;
    case 1019:
      r.shadowColour = ColourOf(item);
      return 0;
    // The two scales are independent: a first argument that is not an integer still lets the
    // second one set scaleY.
    case 1006: {
      std::int32_t a1 = 0;
      if (has0) r.scaleX = Byte(a0);
      if (IntArg(item, 1, &a1)) r.scaleY = Byte(a1);
      return 0;
    }
    default:
      break;
  }
  if (!has0) return 0;
  switch (item.code) {
    case 1001: r.size = SizeOf(a0); break;
    case 1010: r.rotation = static_cast<std::int16_t>(a0); break;
    // Values below 10 move up by 100, so 3 is stored as 103 while 12 stays 12.
    case 1012: r.fill = Byte(a0 < 10 ? a0 + 100 : a0); break;
    case 1013: r.underline = Byte(a0); break;
    case 1014: r.overline = Byte(a0); break;
    case 1015: r.strikeout = Byte(a0); break;
    case 1016: r.box = Byte(a0); break;
    case 1018: r.shadow = Byte(a0); break;
    // Mode and value are written together, so the later of 1021 and 1022 wins as a pair. The sign
    // is turned round: an argument of 5 gives -50 here and -5 under 1022.
    case 1021:
      r.shiftMode = 1;
      r.baselineShift = static_cast<std::int16_t>(a0 * -10);
      break;
    case 1022:
      r.shiftMode = 0;
      r.baselineShift = static_cast<std::int16_t>(-a0);
      break;
    case 1024:
      r.spacingMode = 1;
      r.spacing = static_cast<std::int16_t>(a0 * 10);
      break;
    // Hundredths become 1024ths, cut towards zero: 33 gives 33792 / 100 = 337. The page converter
    // rounds the same argument to 338.
    case 1025:
      r.spacingMode = 0;
      r.spacing = static_cast<std::int16_t>(a0 * 1024 / 100);
      break;
    case 1026: r.reverse = Byte(a0); break;
    case 1031: r.emphasisDots = Byte(a0); break;
    default: break;
  }
  return 0;
}

std::int32_t ConvertParagraphFunction(const DSFFormatItem& item, std::unique_ptr<DSFParagraphFormat>& record,
                                      std::unique_ptr<DSFCharFormat>& character, const DsfFontSource& fonts) {
  // Character functions leave before the paragraph record is made, so they don't create one. 1001
  // is not among them: at this level the size belongs to the paragraph.
  switch (item.code) {
    case 1002: case 1003: case 1006: case 1010: case 1011: case 1012: case 1013: case 1014: case 1015:
    case 1016: case 1017: case 1018: case 1019: case 1021: case 1022: case 1024: case 1025: case 1026:
    case 1031:
      return ConvertCharFunction(item, character, fonts);
    default:
      break;
  }
  if (!Make(record)) return -1;
  DSFParagraphFormat& r = *record;
  std::int32_t a0 = 0;
  if (!IntArg(item, 0, &a0)) return 0;
  switch (item.code) {
    case 1001: r.size = SizeOf(a0); break;
    case 1020: r.basePosition = Byte(a0); break;
    case 1033: r.charsPerLine = static_cast<std::int16_t>(a0); break;
    case 1034: {
      std::int32_t a1 = 0;
      r.lineFeedMode = Byte(a0);
      if (IntArg(item, 1, &a1)) r.lineFeedWidth = static_cast<std::int16_t>(a1);
      break;
    }
    // The top bit tells the two units apart: 2 becomes 0x80000002 here and stays 2 under 1038 and
    // 1040. SendSpace later splits the value into halves, so the mark travels in the upper one.
    case 1037: case 1039:
      (item.code == 1037 ? r.spaceAbove : r.spaceBelow) =
          static_cast<std::int32_t>(static_cast<std::uint32_t>(a0) | 0x80000000u);
      break;
    case 1038: case 1040:
      (item.code == 1038 ? r.spaceAbove : r.spaceBelow) =
          static_cast<std::int32_t>(static_cast<std::uint32_t>(a0) & 0x7FFFFFFFu);
      break;
    case 1041: r.alignment = Byte(a0); break;
    case 1042: r.lineFilling = Byte(a0); break;
    case 1043: case 1044:
      r.indentMode = item.code == 1043 ? 1 : 0;
      // Each indent is taken by position; one that is missing or not an integer keeps its unset
      // mark, while the mode applies to all four.
      for (std::int32_t i = 0; i < 4; ++i) {
        std::int32_t v = 0;
        if (IntArg(item, i, &v)) r.indents[i] = static_cast<std::int16_t>(v);
      }
      break;
    case 1045: r.lineJoining = Byte(a0); break;
    default: break;
  }
  return 0;
}

std::int32_t ConvertPageFunction(const DSFFormatItem& item, std::unique_ptr<DSFPageFormat>& record,
                                 const DsfFontSource& fonts) {
  if (!Make(record)) return -1;
  DSFPageFormat& r = *record;
  if (!item.Argument(0)) return 0;
  if (item.code == 1002 || item.code == 1003) {
    const std::int16_t font = FontOf(item, item.code == 1002 ? 0 : 2, fonts);
    std::int16_t* copies = item.code == 1002 ? r.japaneseFont : r.westernFont;
    copies[0] = copies[1] = font;
    return 0;
  }
  std::int32_t a0 = 0;
  const bool has0 = IntArg(item, 0, &a0);
  if (item.code == 1006) {
    std::int32_t a1 = 0;
    if (has0) {
      r.scaleX = Byte(a0);
      r.metricsMode = 1;
    }
    if (IntArg(item, 1, &a1)) r.scaleY = Byte(a1);
    return 0;
  }
  if (!has0) return 0;
  // Reduces any number to 0 or 1, so a flag can't collide with the unset value 255.
  const auto flag = [](std::int32_t v) { return static_cast<std::uint8_t>(v != 0); };
  switch (item.code) {
    case 1001:
      r.size = SizeOf(a0);
      r.metricsMode = 1;
      r.spacingMode = 0;
      break;
    // Stored one lower, so 1 becomes 0, and 0 becomes 255, the unset mark. The paragraph record
    // keeps the number as given and is lowered only when applied.
    case 1020: r.basePosition = Byte(a0 - 1); break;
    case 1024:
      r.metricsMode = 1;
      r.spacingMode = 1;
      r.charSpacing = a0 * 5;
      break;
    case 1025: {
      r.metricsMode = 1;
      r.spacingMode = 0;
      // Widened to 64 bits so the product can't overflow, then rounded half away from zero: 33
      // gives 338 and -33 gives -338.
      const std::int64_t scaled = static_cast<std::int64_t>(a0) * 1024;
      r.charSpacing = static_cast<std::int32_t>(scaled >= 0 ? (scaled + 50) / 100 : -((-scaled + 50) / 100));
      break;
    }
    // Selects metrics mode 0, where size, scale and spacing functions select 1; the last such item
    // decides. An argument of 200 is stored as 40.
    case 1033:
      r.metricsMode = 0;
      r.charsPerLine = static_cast<std::int16_t>(a0 / 5);
      break;
    case 1035:
      r.metricsMode = 1;
      r.lineSpacingMode = 1;
      r.lineSpacing = static_cast<std::int16_t>(a0 * 10);
      break;
    case 1042: r.lineFilling = flag(a0); break;
    case 1050: r.westernClose = flag(a0); break;
    case 1055: r.hanging = flag(a0); break;
    case 1063: r.binding = Byte(a0); break;
    case 1069: r.wordWrap = flag(a0); break;
    case 1071: r.bracketOverlap = flag(a0); break;
    default: break;
  }
  return 0;
}

}  // namespace mavo::sgml

namespace mavo::sgml {

// Appends to formats_ without clearing it, which Parse has done beforehand. Entries made by an
// Alias, Note or Search line have no items, so they produce no records.
std::int32_t CDSFFile::CompileFormats() {
  for (const DSFElementEntry& entry : elements_) {
    auto format = std::unique_ptr<DSFElementFormat>(new (std::nothrow) DSFElementFormat);
    if (!format) return -1;
    format->element = entry.name;
    for (const DSFFormatItem& item : entry.formats) {
      // A record that cannot be made leaves its item without effect.
      if (entry.level == kDsfLevelParagraph) {
        static_cast<void>(ConvertParagraphFunction(item, format->paragraph, format->character, fonts_));
      } else if (entry.level == kDsfLevelPage) {
        static_cast<void>(ConvertPageFunction(item, format->page, fonts_));
      } else {
        static_cast<void>(ConvertCharFunction(item, format->character, fonts_));
      }
    }
    // An element without records is dropped, so FindFormat returns null for it.
    if (format->character || format->paragraph || format->page) formats_.push_back(std::move(format));
  }
  return 0;
}

}  // namespace mavo::sgml
