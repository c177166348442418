/*
 * Gives fields of the page-style records a second set of names through inline accessors that
 * return references, so callers can read and write the stored field directly. The same accessor
 * name is overloaded for the document form and the list form, which lets one piece of code work on
 * either although the list form keeps its format fields inside Attrs. The helper macros are
 * undefined at the end and cannot be used by files that include this one.
 */
#pragma once
// The page setup's names for fields of the page-style records (the records
// keep the names of their stored layout): one accessor per name, on the
// record itself.

#include "editor-control/attributes/page_style_record.h"

namespace mavo::ovmavo {

// Makes a mutable and a const overload. Type must be exactly the field's type, since the mutable
// reference will not bind to another one. Field may be a path: LineSpacing on a
// DocumentPageStyleRecord yields ParaPairValue, on a PageStyleRecord it yields
// Attrs.ParaPairValue.
#define MAVO_FIELD_ALIAS(Record, Type, Name, Field)            \
  inline Type& Name(Record& r) { return r.Field; }             \
  inline const Type& Name(const Record& r) { return r.Field; }

// These return the entry's own storage, not a copy: assigning 5 to Margin(entry) puts 5 into
// entry.Distance.
MAVO_FIELD_ALIAS(PageDecorationEntry, std::int32_t, Margin, Distance)
// 0 head, 1 foot, 2 left, 3 right.
MAVO_FIELD_ALIAS(PageDecorationEntry, std::uint8_t, Side, PlacementCode)
MAVO_FIELD_ALIAS(PageDecorationEntry, std::int32_t, Offset, DecoValue3)
MAVO_FIELD_ALIAS(PageDecorationEntry, std::uint8_t, NumeralType, DecoByte4)
MAVO_FIELD_ALIAS(PageDecorationEntry, std::uint8_t, Deal, DecoSwitch1)
MAVO_FIELD_ALIAS(PageDecorationEntry, std::uint8_t, OddEven, DecoSwitch2)

#define MAVO_PAGE_FIELDS(Record, Format)                                    \
  MAVO_FIELD_ALIAS(Record, std::uint8_t, DoubleLeaf, PageByte3)             \
  MAVO_FIELD_ALIAS(Record, std::uint8_t, TextFlow, PageByte6)               \
  MAVO_FIELD_ALIAS(Record, std::int32_t, Block2Gap, PageValue7)             \
  MAVO_FIELD_ALIAS(Record, std::int32_t, Block3Gap, PageValue8)             \
  MAVO_FIELD_ALIAS(Record, std::int32_t, Block2Spacing, PageValue9)         \
  MAVO_FIELD_ALIAS(Record, std::int32_t, Block3Spacing, PageValue10)        \
  MAVO_FIELD_ALIAS(Record, std::uint16_t, LineCount, PageValue11)           \
  MAVO_FIELD_ALIAS(Record, std::uint8_t, LineSpacingAbsolute, Format ParaPairKind) \
  MAVO_FIELD_ALIAS(Record, std::int32_t, LineSpacing, Format ParaPairValue)  \
  MAVO_FIELD_ALIAS(Record, std::uint8_t, ColumnType, Format LineLengthKind)  \
  MAVO_FIELD_ALIAS(Record, std::uint16_t, CharCount, Format LineLength)      \
  MAVO_FIELD_ALIAS(Record, std::int32_t, CharSizeField, Format CharSize)     \
  MAVO_FIELD_ALIAS(Record, std::uint8_t, CharSpacingAbsolute, Format CharSpaceKind) \
  MAVO_FIELD_ALIAS(Record, std::int32_t, CharSpacing, Format CharSpace)      \
  MAVO_FIELD_ALIAS(Record, std::uint16_t, HorzRatio, Format CharHRatio)      \
  MAVO_FIELD_ALIAS(Record, std::uint16_t, VertRatio, Format CharVRatio)

MAVO_PAGE_FIELDS(DocumentPageStyleRecord, )
MAVO_PAGE_FIELDS(PageStyleRecord, Attrs.)

MAVO_FIELD_ALIAS(DocumentPageStyleRecord, std::uint16_t, ExtraDecoStore, TenthStore)
// The footnote font in the format part.
MAVO_FIELD_ALIAS(DocumentPageStyleRecord, std::int32_t, FootnoteCharSize, FormatPart.CharSize)
MAVO_FIELD_ALIAS(DocumentPageStyleRecord, std::uint16_t, FootnoteHorzRatio, FormatPart.CharHRatio)
MAVO_FIELD_ALIAS(DocumentPageStyleRecord, std::uint16_t, FootnoteVertRatio, FormatPart.CharVRatio)

#undef MAVO_PAGE_FIELDS
#undef MAVO_FIELD_ALIAS

}  // namespace mavo::ovmavo
