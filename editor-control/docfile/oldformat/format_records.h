#pragma once
// The numbering levels, footnote mark format and page-reference format of
// the document record stream, and the conversions between the older
// format's fixed format texts (body bytes with a kind byte each) and the
// document's units with kinds and fonts.

#include <cstddef>
#include <cstdint>
#include <span>

#include "editor-control/model/model_parts.h"

namespace mavo::platform {
struct TexFontBlock;
}

namespace mavo::ovmavo::oldformat {

class CRecordCodec;
class OldFontMap;
class RecordStream;

// Units, kinds (16 a number item or reference) and fonts of one format.
using OldFormatUnits = OldNumberingLevel;

inline constexpr std::size_t kNumberingTextBytes = 51;
inline constexpr std::size_t kFootnoteTextBytes = 11;
inline constexpr std::size_t kPageRefTextBytes = 17;
inline constexpr std::uint8_t kFormatItemKind = 16;

// Converts one old character under a font block (null: none): the font
// its unit takes (OldFontMap::kNoFont for none); an external character
// without a font becomes a space of its width.
[[nodiscard]] std::uint16_t ConvertOldCharWithFont(OldFontMap& fonts, std::span<const std::uint8_t> bytes,
                                                   const platform::TexFontBlock* block, char16_t& unit,
                                                   bool* converted);

// At most 51 units from the text (a reference at the limit adds up to two
// more) and a terminating 0; every font starts as none.
void OldFormatToUnits(CRecordCodec& codec, std::span<const std::uint8_t> text, std::span<const std::uint8_t> kinds,
                      OldFormatUnits& out);
// The format into n text bytes and n kind bytes (cut so that a 0 ends it);
// references "{n}" of levels 1-7 become "%" and the digit when numbering is
// set, and set referenced; those of other levels are left out.
void UnitsToOldFormat(CRecordCodec& codec, const OldFormatUnits& in, std::size_t n, bool numbering,
                      std::uint8_t* text, std::uint8_t* kinds, bool* referenced = nullptr);

// Mark size codes of the footnote format record.
inline constexpr std::uint16_t kMarkHalfRaised = 0x111;
inline constexpr std::uint16_t kMarkHalf = 0x11;
inline constexpr std::uint16_t kMarkTwoThirds = 0x200;
inline constexpr std::uint16_t kMarkAnySize = 0xFFFF;

// The three records: the readers answer the payload length (0 for an empty
// payload, which the stream reader takes as damage); the writers the bytes
// written, 0 when nothing is written.
std::uint32_t ReadNumberingFormatsRecord(CRecordCodec& codec, RecordStream& in, std::uint32_t payload);
std::uint32_t WriteNumberingFormatsRecord(CRecordCodec& codec, RecordStream& out);
std::uint32_t ReadFootnoteFormatRecord(CRecordCodec& codec, RecordStream& in, std::uint32_t payload);
std::uint32_t WriteFootnoteFormatRecord(CRecordCodec& codec, RecordStream& out);
std::uint32_t ReadPageRefFormatRecord(CRecordCodec& codec, RecordStream& in, std::uint32_t payload);
std::uint32_t WritePageRefFormatRecord(CRecordCodec& codec, RecordStream& out);

}  // namespace mavo::ovmavo::oldformat
