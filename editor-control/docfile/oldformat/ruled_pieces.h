#pragma once
// The ruled-line pieces of an older body: the 16-byte records of the piece
// lists (streams 23 and 24), made from the document's pieces when a text is
// saved and turned back into them once a text's lines are loaded.

#include <cstdint>
#include <span>

#include "editor-control/textstore/tables/keisen_store.h"

namespace mavo::ovmavo {
class CDocumentModel;
}

namespace mavo::ovmavo::oldformat {

class CRecordCodec;
class FixedRecord;

inline constexpr std::uint16_t kLinePieceCode = 0x9101;
inline constexpr std::uint16_t kBracePieceCode = 0x8102;

// One record as a piece whose ends stand on the lines' text positions;
// false for a line outside the list or without a position.
[[nodiscard]] bool ConvertRuledPiece(const FixedRecord& record, std::span<const std::int32_t> lines,
                                     KeisenPieceValues& out);
// The record of a piece whose ends stand on old lines first and second
// (measured: the line of the tip of a brace whose depth counts lines);
// false for a piece of length 0 without end forms, which is not stored.
[[nodiscard]] bool MakeRuledPieceRecord(const KeisenPieceValues& piece, std::int32_t first, std::int32_t second,
                                        std::int32_t measured, FixedRecord& out);
// Every piece of list which (0 main text, 1 footnote text) into store; a
// piece the conversion or the store refuses is passed over. Raises the codec
// error without the document's pieces.
void ReadRuledPieces(CRecordCodec& codec, CDocumentModel& model, int which, std::uint16_t store,
                     std::span<const std::int32_t> lines);

}  // namespace mavo::ovmavo::oldformat
