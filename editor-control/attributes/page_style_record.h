/*
 * Fixes the memory form of the page-style data as plain structs whose sizes and offsets the
 * compiler checks. Both page records hold nine decorations and a format part, and a decoration
 * names its text by store number instead of holding it. A named style adds a format of its own,
 * while the document record spreads its default format over its own fields and goes on with
 * line-break, printer and tab settings. The count and size constants give the lengths of the
 * arrays, so changing one moves the fields behind the array and stops the build at the assertions.
 */
#pragma once
// The page-style records: a page-decoration entry, a named page style (list
// form, 4484 bytes) and the document page style (document form, 5280 bytes,
// also kept whole as a settings value). The byte layouts are fixed; the
// structs follow them so that offsets can be checked, but every stream and
// settings image is still written field by field.

#include <cstddef>
#include <cstdint>

#include "editor-control/attributes/format_attrs.h"

namespace mavo::ovmavo {

// Nine entries of 376 bytes make 3384, the distance from Decorations to the next field in both
// page records: 52 to 3436 in the named style, 160 to 3544 in the document's.
inline constexpr int kDecorationCount = 9;
// Kept as raw bytes without alignment needs, so the block adds exactly 256 to the offset of what
// follows it: 4884 to 5140 in the document record.
inline constexpr std::size_t kPrinterBlockSize = 256;
inline constexpr int kPageUnitCount = 5;
inline constexpr int kPageMarginCount = 5;
inline constexpr int kPageSeriesCount = 10;
// Counted in char16_t units, so one list takes 258 bytes: the first runs from 4360 to 4618, the
// second on to 4876.
inline constexpr int kLineBreakListUnits = 129;
// Marks an entry without a text store. It is the highest 16-bit value and not 0, so an entry
// cleared to zeros does not say that it has no store.
inline constexpr std::uint16_t kNoTextStore = 0xFFFF;

// One header, footer or other page decoration: its placement, its format
// and the number of the text store that holds its text.
struct PageDecorationEntry {
  std::uint8_t OnFlag;
  std::int32_t Distance;
  std::uint8_t PlacementCode;
  std::uint8_t DecoByte3;
  std::int32_t DecoValue2;
  std::int32_t DecoValue3;
  std::uint8_t DecoByte4;
  std::uint8_t DecoSwitch1;
  std::uint8_t DecoSwitch2;
  // The lists expand to direct members, so code that names JapaneseFont, KanaFont, RomanFont and
  // NumericFont can take this struct, the document record or a PageFormatRecord alike. The order
  // in the list is the order in memory: an attribute added or moved there changes the layout of
  // every struct that expands it.
  MAVO_FORMAT_ATTRS_CORE(MAVO_DECLARE_FIELD)
  MAVO_FORMAT_ATTRS_TAIL(MAVO_DECLARE_FIELD)
  std::uint16_t StoreNumber;
  // Fills bytes 374 and 375, up to the multiple of 4 that the 32-bit fields demand. As a named
  // field it takes part in the comparison below; padding would not.
  std::uint16_t Spare;

  // Compares field by field, the store number and the spare field included, so two entries with
  // the same format and equal texts in different stores are unequal. Padding bytes are ignored,
  // which a memcmp would not do.
  bool operator==(const PageDecorationEntry&) const = default;
};

// This size is the step between entries in Decorations: four bytes more here would move everything
// behind that array by 36.
static_assert(sizeof(PageDecorationEntry) == 376);
static_assert(offsetof(PageDecorationEntry, Distance) == 4);
static_assert(offsetof(PageDecorationEntry, PlacementCode) == 8);
static_assert(offsetof(PageDecorationEntry, DecoByte3) == 9);
static_assert(offsetof(PageDecorationEntry, DecoValue2) == 12);
static_assert(offsetof(PageDecorationEntry, DecoValue3) == 16);
static_assert(offsetof(PageDecorationEntry, DecoByte4) == 20);
static_assert(offsetof(PageDecorationEntry, DecoSwitch1) == 21);
static_assert(offsetof(PageDecorationEntry, DecoSwitch2) == 22);
// The attributes start right after DecoSwitch2, as their first field is a byte. In the document
// record the same list starts at 3988, a multiple of 4, so three padding bytes stand before
// ParaPairValue there and none here. After that the distances agree: 240 - 24 and 4208 - 3992 are
// both 216.
static_assert(offsetof(PageDecorationEntry, ParaPairKind) == 23);
static_assert(offsetof(PageDecorationEntry, ParaPairValue) == 24);
static_assert(offsetof(PageDecorationEntry, JapaneseFont) == 240);
static_assert(offsetof(PageDecorationEntry, ExtByte8) == 371);
// ExtByte8 at 371 is the last byte of the tail list, so the store number follows without padding.
static_assert(offsetof(PageDecorationEntry, StoreNumber) == 372);

// A named page style: every page field may be unset, the document page
// style's value then applies.
struct PageStyleRecord {
  // Five bytes, with Spare1 as the sixth, bring PageCode to the even offset it needs.
  std::uint8_t PageUnits[kPageUnitCount];
  std::uint8_t Spare1;
  std::uint16_t PageCode;
  std::int32_t PageWidth;
  std::int32_t PageHeight;
  std::uint8_t PageByte1;
  std::uint8_t PageByte2;
  // Stands at 18 here but at 23 in the document record, where five other byte fields come first.
  // The two layouts part at this point, so one record cannot be copied over the other as a block.
  std::uint8_t PageSwitch;
  std::int32_t PageValue1;
  std::uint16_t PageValue2;
  std::uint8_t PageByte3;
  std::int32_t PageMargins[kPageMarginCount];
  std::uint8_t PageByte4;
  std::uint8_t PageByte5;
  // Takes bytes 50 and 51, so that Decorations starts at 52, a multiple of 4.
  std::uint8_t Spare2[2];
  PageDecorationEntry Decorations[kDecorationCount];
  // A PageFormatRecord takes 352 bytes, here from 3436 to 3788 and again in Attrs from 3876 to
  // 4228. The two are separate formats with their own font ids, so work on the record's fonts has
  // to visit both, and the decorations besides.
  PageFormatRecord FormatPart;
  std::uint8_t PageByte6;
  std::int32_t PageSeries[kPageSeriesCount];
  std::uint8_t PageByte7;
  std::int32_t PageValue3;
  std::int32_t PageValue4;
  std::uint8_t PageByte8;
  std::int32_t PageValue5;
  std::int32_t PageValue6;
  std::int32_t PageValue7;
  std::int32_t PageValue8;
  std::int32_t PageValue9;
  std::int32_t PageValue10;
  std::uint8_t PageByte9;
  std::uint16_t PageValue11;
  PageFormatRecord Attrs;  // the page style's own format
  std::uint8_t PrinterBlock[kPrinterBlockSize];

  // Spare fields and the printer block count too, so records that differ only there are unequal. A
  // member type without its own operator== would make this defaulted operator deleted, and
  // comparing two records would no longer compile.
  bool operator==(const PageStyleRecord&) const = default;
};

static_assert(sizeof(PageStyleRecord) == 4484);
static_assert(offsetof(PageStyleRecord, PageCode) == 6);
static_assert(offsetof(PageStyleRecord, PageWidth) == 8);
static_assert(offsetof(PageStyleRecord, PageHeight) == 12);
static_assert(offsetof(PageStyleRecord, PageByte1) == 16);
static_assert(offsetof(PageStyleRecord, PageSwitch) == 18);
static_assert(offsetof(PageStyleRecord, PageValue1) == 20);
static_assert(offsetof(PageStyleRecord, PageValue2) == 24);
static_assert(offsetof(PageStyleRecord, PageByte3) == 26);
static_assert(offsetof(PageStyleRecord, PageMargins) == 28);
static_assert(offsetof(PageStyleRecord, PageByte4) == 48);
static_assert(offsetof(PageStyleRecord, PageByte5) == 49);
static_assert(offsetof(PageStyleRecord, Decorations) == 52);
// From FormatPart to PageValue11 both page records list the same fields in the same order, the
// document's 112 bytes further on: 3436 and 3548, 3788 and 3900, 3874 and 3986.
static_assert(offsetof(PageStyleRecord, FormatPart) == 3436);
static_assert(offsetof(PageStyleRecord, PageByte6) == 3788);
static_assert(offsetof(PageStyleRecord, PageSeries) == 3792);
static_assert(offsetof(PageStyleRecord, PageByte7) == 3832);
static_assert(offsetof(PageStyleRecord, PageValue3) == 3836);
static_assert(offsetof(PageStyleRecord, PageValue4) == 3840);
static_assert(offsetof(PageStyleRecord, PageByte8) == 3844);
static_assert(offsetof(PageStyleRecord, PageValue5) == 3848);
static_assert(offsetof(PageStyleRecord, PageValue6) == 3852);
static_assert(offsetof(PageStyleRecord, PageValue7) == 3856);
static_assert(offsetof(PageStyleRecord, PageByte9) == 3872);
static_assert(offsetof(PageStyleRecord, PageValue11) == 3874);
static_assert(offsetof(PageStyleRecord, Attrs) == 3876);
static_assert(offsetof(PageStyleRecord, PrinterBlock) == 4228);

// The document page style: page settings with no unset fields, decorations,
// format part, the document's default format and typesetting settings.
struct DocumentPageStyleRecord {
  // Up to PageByte2, at 17, the fields and their offsets are the same as in PageStyleRecord.
  std::uint8_t PageUnits[kPageUnitCount];
  std::uint8_t Spare1;
  std::uint16_t PageCode;
  std::int32_t PageWidth;
  std::int32_t PageHeight;
  std::uint8_t PageByte1;
  std::uint8_t PageByte2;
  std::uint8_t PageFlag1;
  std::uint8_t PageFlag2;
  std::uint8_t PageFlag3;
  std::uint8_t PageByte10;
  std::uint8_t PageFlag4;
  std::uint8_t PageSwitch;
  std::int32_t PageValue12;
  std::int32_t PageValue13;
  std::int32_t PageValue14;
  std::int32_t DocValue1;
  std::int32_t DocValue2;
  std::int16_t DocShort1;
  std::uint8_t DocByte1;
  std::int32_t DocValue3;
  std::uint8_t DocByte2;
  std::int32_t DocValue4;
  std::int32_t DocValue5;
  std::uint8_t PageFlag5;
  // Runs from 65 to 123 and so puts PageValue1 at 124; by alignment alone it would land at 68.
  std::uint8_t Spare2[59];
  std::int32_t PageValue1;
  // The two footnote fields and StartPageNumber have no counterpart in PageStyleRecord, so a
  // conversion to the list form has no place for them.
  std::uint8_t FootnotePosition;
  std::uint8_t FootnoteNumbering;
  std::uint8_t PageByte3;
  std::int32_t PageMargins[kPageMarginCount];
  std::uint8_t PageByte4;
  std::uint8_t PageByte5;
  std::int32_t StartPageNumber;
  PageDecorationEntry Decorations[kDecorationCount];
  // A store number outside the decoration entries, without a placement or format beside it. Code
  // that makes or deletes the record's stores must handle it apart from the nine in Decorations.
  // With Spare3 it takes four bytes, which keeps FormatPart on a multiple of 4.
  std::uint16_t TenthStore;
  std::uint16_t Spare3;
  PageFormatRecord FormatPart;
  std::uint8_t PageByte6;
  std::int32_t PageSeries[kPageSeriesCount];
  std::uint8_t PageByte7;
  std::int32_t PageValue3;
  std::int32_t PageValue4;
  std::uint8_t PageByte8;
  std::int32_t PageValue5;
  std::int32_t PageValue6;
  std::int32_t PageValue7;
  std::int32_t PageValue8;
  std::int32_t PageValue9;
  std::int32_t PageValue10;
  std::uint8_t PageByte9;
  std::uint16_t PageValue11;
  // Only the core list is expanded, not the tail. Its fields are direct members from 3988 up to
  // 4328, so the default format cannot be passed on as a PageFormatRecord.
  MAVO_FORMAT_ATTRS_CORE(MAVO_DECLARE_FIELD)  // the document's default format
  std::int32_t DocValue6;
  std::int32_t DocValue7;
  std::int32_t DocValue8;
  std::uint8_t DocByte3;
  std::uint8_t DocByte4;
  std::uint8_t JESpace;
  std::uint8_t DocByte5;
  std::uint8_t DocByte6;
  std::int32_t DocValue9;
  std::int32_t DocValue10;
  std::uint8_t ForbiddenMode;
  std::uint8_t HangingMode;
  std::uint8_t PackingMode;
  std::uint8_t ExtByte4;
  // Both lists lie inside the record, so a plain copy of the struct copies them, and nothing needs
  // freeing.
  char16_t LineStartForbidden[kLineBreakListUnits];
  char16_t LineEndForbidden[kLineBreakListUnits];
  std::uint8_t HeadForbidCharCount;
  std::uint8_t TailForbidCharCount;
  std::uint8_t ParenOverlap;
  std::uint8_t ExtByte5;
  std::uint8_t ExtByte6;
  std::uint8_t HalfParenFont;
  std::uint8_t DocByte7;
  std::uint8_t DocSwitch1;
  std::uint8_t PrinterBlock[kPrinterBlockSize];
  std::uint8_t DocTabKind;
  std::uint8_t DocTabCount;
  // The offsets below make kMaxTabStops 32: (5272 - 5144) / 4. These positions are separate from
  // TabPositions of the default format, which take another 128 bytes from 4068.
  std::int32_t DocTabPositions[kMaxTabStops];
  std::uint8_t DocTabPairKind;
  std::int32_t DocTabPairValue;

  bool operator==(const DocumentPageStyleRecord&) const = default;
};

static_assert(sizeof(DocumentPageStyleRecord) == 5280);
static_assert(offsetof(DocumentPageStyleRecord, PageCode) == 6);
static_assert(offsetof(DocumentPageStyleRecord, PageFlag1) == 18);
static_assert(offsetof(DocumentPageStyleRecord, PageByte10) == 21);
static_assert(offsetof(DocumentPageStyleRecord, PageSwitch) == 23);
static_assert(offsetof(DocumentPageStyleRecord, PageValue12) == 24);
static_assert(offsetof(DocumentPageStyleRecord, DocValue1) == 36);
static_assert(offsetof(DocumentPageStyleRecord, DocShort1) == 44);
static_assert(offsetof(DocumentPageStyleRecord, DocByte1) == 46);
static_assert(offsetof(DocumentPageStyleRecord, DocValue3) == 48);
static_assert(offsetof(DocumentPageStyleRecord, DocByte2) == 52);
static_assert(offsetof(DocumentPageStyleRecord, DocValue4) == 56);
static_assert(offsetof(DocumentPageStyleRecord, DocValue5) == 60);
static_assert(offsetof(DocumentPageStyleRecord, PageFlag5) == 64);
static_assert(offsetof(DocumentPageStyleRecord, PageValue1) == 124);
static_assert(offsetof(DocumentPageStyleRecord, FootnotePosition) == 128);
static_assert(offsetof(DocumentPageStyleRecord, PageByte3) == 130);
static_assert(offsetof(DocumentPageStyleRecord, PageMargins) == 132);
static_assert(offsetof(DocumentPageStyleRecord, PageByte4) == 152);
static_assert(offsetof(DocumentPageStyleRecord, StartPageNumber) == 156);
static_assert(offsetof(DocumentPageStyleRecord, Decorations) == 160);
static_assert(offsetof(DocumentPageStyleRecord, TenthStore) == 3544);
static_assert(offsetof(DocumentPageStyleRecord, FormatPart) == 3548);
// The fonts start 220 bytes into a PageFormatRecord, 3548 + 220. The default format spread over
// this record has the same distance: 3988 + 220 is 4208.
static_assert(offsetof(DocumentPageStyleRecord, FormatPart) + offsetof(PageFormatRecord, JapaneseFont) == 3768);
static_assert(offsetof(DocumentPageStyleRecord, PageByte6) == 3900);
static_assert(offsetof(DocumentPageStyleRecord, PageSeries) == 3904);
static_assert(offsetof(DocumentPageStyleRecord, PageByte7) == 3944);
static_assert(offsetof(DocumentPageStyleRecord, PageValue3) == 3948);
static_assert(offsetof(DocumentPageStyleRecord, PageValue4) == 3952);
static_assert(offsetof(DocumentPageStyleRecord, PageByte8) == 3956);
static_assert(offsetof(DocumentPageStyleRecord, PageValue5) == 3960);
static_assert(offsetof(DocumentPageStyleRecord, PageValue6) == 3964);
static_assert(offsetof(DocumentPageStyleRecord, PageValue7) == 3968);
static_assert(offsetof(DocumentPageStyleRecord, PageByte9) == 3984);
static_assert(offsetof(DocumentPageStyleRecord, PageValue11) == 3986);
static_assert(offsetof(DocumentPageStyleRecord, ParaPairKind) == 3988);
static_assert(offsetof(DocumentPageStyleRecord, ParaPairValue) == 3992);
static_assert(offsetof(DocumentPageStyleRecord, ParaTopSpaceKind) == 3996);
static_assert(offsetof(DocumentPageStyleRecord, ParaTopSpace) == 4000);
static_assert(offsetof(DocumentPageStyleRecord, LineLengthKind) == 4008);
static_assert(offsetof(DocumentPageStyleRecord, LineLength) == 4010);
static_assert(offsetof(DocumentPageStyleRecord, IndentKind) == 4012);
static_assert(offsetof(DocumentPageStyleRecord, IndentHead) == 4016);
static_assert(offsetof(DocumentPageStyleRecord, Alignment) == 4032);
static_assert(offsetof(DocumentPageStyleRecord, TabKinds) == 4034);
// The 32 bytes from 4034 to 4066 hold the kinds, and the count follows at once; the positions
// start at the next multiple of 4.
static_assert(offsetof(DocumentPageStyleRecord, TabCount) == 4066);
static_assert(offsetof(DocumentPageStyleRecord, TabPositions) == 4068);
static_assert(offsetof(DocumentPageStyleRecord, TabPairKind) == 4196);
static_assert(offsetof(DocumentPageStyleRecord, TabPairValue) == 4200);
static_assert(offsetof(DocumentPageStyleRecord, CharSize) == 4204);
static_assert(offsetof(DocumentPageStyleRecord, JapaneseFont) == 4208);
static_assert(offsetof(DocumentPageStyleRecord, BasePosition) == 4216);
static_assert(offsetof(DocumentPageStyleRecord, BaseShift) == 4218);
static_assert(offsetof(DocumentPageStyleRecord, CharSpaceKind) == 4220);
static_assert(offsetof(DocumentPageStyleRecord, CharSpace) == 4224);
static_assert(offsetof(DocumentPageStyleRecord, CharSwitchA) == 4228);
static_assert(offsetof(DocumentPageStyleRecord, CharHRatio) == 4230);
static_assert(offsetof(DocumentPageStyleRecord, CharVRatio) == 4232);
static_assert(offsetof(DocumentPageStyleRecord, SlantHAngle) == 4234);
static_assert(offsetof(DocumentPageStyleRecord, BoldEdge) == 4240);
static_assert(offsetof(DocumentPageStyleRecord, OpenFacePattern) == 4248);
static_assert(offsetof(DocumentPageStyleRecord, RotateAngle) == 4252);
static_assert(offsetof(DocumentPageStyleRecord, Shadow) == 4254);
static_assert(offsetof(DocumentPageStyleRecord, ShadowColor) == 4256);
static_assert(offsetof(DocumentPageStyleRecord, Reverse) == 4260);
static_assert(offsetof(DocumentPageStyleRecord, UpperLine) == 4261);
static_assert(offsetof(DocumentPageStyleRecord, UpperLineValue) == 4264);
static_assert(offsetof(DocumentPageStyleRecord, UnderLine) == 4268);
static_assert(offsetof(DocumentPageStyleRecord, StrikeThrough) == 4276);
static_assert(offsetof(DocumentPageStyleRecord, Pattern) == 4284);
static_assert(offsetof(DocumentPageStyleRecord, PatternValue) == 4288);
static_assert(offsetof(DocumentPageStyleRecord, CharBorder) == 4292);
static_assert(offsetof(DocumentPageStyleRecord, CharColor) == 4300);
static_assert(offsetof(DocumentPageStyleRecord, DecoColor) == 4304);
static_assert(offsetof(DocumentPageStyleRecord, ExtInt1) == 4308);
static_assert(offsetof(DocumentPageStyleRecord, ExtInt2) == 4312);
static_assert(offsetof(DocumentPageStyleRecord, Abhesion) == 4316);
static_assert(offsetof(DocumentPageStyleRecord, Wordwrap) == 4320);
static_assert(offsetof(DocumentPageStyleRecord, HyphnationMargin) == 4324);
// The core list ends here, 340 bytes after its start. A field appended to the list in the shared
// macro shows up at this assertion even when the offsets above still hold.
static_assert(offsetof(DocumentPageStyleRecord, DocValue6) == 4328);
static_assert(offsetof(DocumentPageStyleRecord, DocByte3) == 4340);
static_assert(offsetof(DocumentPageStyleRecord, JESpace) == 4342);
static_assert(offsetof(DocumentPageStyleRecord, DocValue9) == 4348);
static_assert(offsetof(DocumentPageStyleRecord, DocValue10) == 4352);
static_assert(offsetof(DocumentPageStyleRecord, ForbiddenMode) == 4356);
static_assert(offsetof(DocumentPageStyleRecord, ExtByte4) == 4359);
static_assert(offsetof(DocumentPageStyleRecord, LineStartForbidden) == 4360);
static_assert(offsetof(DocumentPageStyleRecord, LineEndForbidden) == 4618);
static_assert(offsetof(DocumentPageStyleRecord, HeadForbidCharCount) == 4876);
static_assert(offsetof(DocumentPageStyleRecord, ParenOverlap) == 4878);
static_assert(offsetof(DocumentPageStyleRecord, HalfParenFont) == 4881);
static_assert(offsetof(DocumentPageStyleRecord, DocSwitch1) == 4883);
static_assert(offsetof(DocumentPageStyleRecord, PrinterBlock) == 4884);
static_assert(offsetof(DocumentPageStyleRecord, DocTabKind) == 5140);
static_assert(offsetof(DocumentPageStyleRecord, DocTabCount) == 5141);
static_assert(offsetof(DocumentPageStyleRecord, DocTabPositions) == 5144);
static_assert(offsetof(DocumentPageStyleRecord, DocTabPairKind) == 5272);
static_assert(offsetof(DocumentPageStyleRecord, DocTabPairValue) == 5276);

}  // namespace mavo::ovmavo
