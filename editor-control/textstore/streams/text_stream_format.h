#pragma once
// Names and marks of the text streams: the main text, the footnote text and
// their position tables, each a chunked stream using chunk 0.

#include <cstdint>

namespace mavo::ovmavo {

inline constexpr char kDocumentTextStream[] = "DocumentText";
inline constexpr char kDocumentTextPositionTablesStream[] = "DocumentTextPositionTables";
inline constexpr char kFootnoteStream[] = "Footnote";
inline constexpr char kFootnotePositionTablesStream[] = "FootnotePositionTables";

inline constexpr std::int32_t kStreamFormatVersion = 0x562E3031;  // "V.01"
inline constexpr std::int32_t kTextChunkMagic = 0x54657874;       // "Text"
inline constexpr std::int32_t kRunTableMagic = 0x514C5354;        // "QLST"
inline constexpr std::int32_t kPositionTableMagic = 0x54436E74;   // "TCnt"

// Sections of a position-table chunk; any other kind ends the chunk.
inline constexpr std::int16_t kMarkTagSection = 0;
inline constexpr std::int16_t kKeisenSection = 1;
inline constexpr std::int16_t kPositionTableEnd = -1;

}  // namespace mavo::ovmavo
