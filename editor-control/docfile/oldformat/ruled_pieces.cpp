// The ruled-line pieces of an older body read into the document.

#include "editor-control/docfile/oldformat/ruled_pieces.h"

#include "editor-control/docfile/oldformat/char_conversions.h"
#include "editor-control/docfile/oldformat/codec_error.h"
#include "editor-control/docfile/oldformat/fixed_records.h"
#include "editor-control/docfile/oldformat/record_codec.h"
#include "editor-control/model/document_model.h"

namespace mavo::ovmavo::oldformat {
namespace {

// Offsets of the record's 16-bit fields.
constexpr std::size_t kCodeAt = 0;
// The fields follow the order of the words MakeRuledPieceRecord writes.
constexpr std::size_t kFirstGridAt = 2;
constexpr std::size_t kFirstLineAt = 4;
constexpr std::size_t kSecondGridAt = 6;
constexpr std::size_t kSecondLineAt = 8;
constexpr std::size_t kFlagsAt = 10;
constexpr std::size_t kKindAt = 12;
constexpr std::size_t kLastAt = 14;

constexpr std::uint16_t kFirstLow = 0x1;
constexpr std::uint16_t kFirstLower = 0x2;
constexpr std::uint16_t kSecondLow = 0x4;
constexpr std::uint16_t kSecondLower = 0x8;
// This bit sits just above the three-bit colour code and overrides it.
constexpr std::uint16_t kNoColour = 0x80;
constexpr std::uint16_t kBraceWithDepth = 2;
constexpr std::uint16_t kDepthBits = 0x3FFF;

// Taken as unsigned, so a line number above 32767 stays positive.
std::uint16_t Word(const FixedRecord& record, std::size_t at) { return static_cast<std::uint16_t>(record.Value(at)); }

// The text position of old line i; false outside the list or without one.
bool PositionOf(std::span<const std::int32_t> lines, std::int32_t i, std::int32_t& out) {
  if (i < 0 || static_cast<std::size_t>(i) >= lines.size() || lines[static_cast<std::size_t>(i)] < 0) return false;
  out = lines[static_cast<std::size_t>(i)];
  return true;
}

}  // namespace

// out is reset first and filled field by field, so after false it may hold half a piece and must
// be dropped.
bool ConvertRuledPiece(const FixedRecord& record, std::span<const std::int32_t> lines, KeisenPieceValues& out) {
  out = KeisenPieceValues{};
  // The mask leaves the piece type: 0x9101 gives 1, 0x8102 gives 2.
  out.type = static_cast<std::uint16_t>(Word(record, kCodeAt) & 0x7F);
  const std::uint16_t f = Word(record, kFlagsAt);
  const std::int32_t firstLine = Word(record, kFirstLineAt);
  if (!PositionOf(lines, firstLine, out.startPosition)) return false;
  out.startEdge = (f & kFirstLower) ? 2 : 1;
  // Undoes the writer's packing: word 3 with the low bit set is 2 * 3 + 1 + 1 = 8.
  out.startX = 2 * Word(record, kFirstGridAt) + ((f & kFirstLow) ? 1 : 0) + 1;
  if (!PositionOf(lines, Word(record, kSecondLineAt), out.endPosition)) return false;
  out.endEdge = (f & kSecondLower) ? 2 : 1;
  out.endX = 2 * Word(record, kSecondGridAt) + ((f & kSecondLow) ? 1 : 0) + 1;
  const std::uint16_t last = Word(record, kLastAt);
  out.direction = static_cast<std::uint8_t>(f >> 14);
  if (out.type == 2) {
    out.startMark = static_cast<std::uint8_t>(last >> 14);
    if (out.startMark == kBraceWithDepth) {
      const std::int32_t e = last & kDepthBits;
      if (out.direction == 1 || out.direction == 3) {
        out.tipOffset = 2 * e;
        out.endMark = (f & kFirstLower) ? 2 : 1;
      } else {
        const std::int32_t measured = e + ((f & kFirstLower) ? 1 : 0);
        std::int32_t at = 0;
        if (!PositionOf(lines, firstLine + measured / 2, at)) return false;
        // The document keeps the tip as a distance in text positions from the start, not in lines.
        out.tipOffset = at - out.startPosition;
        out.endMark = (measured & 1) ? 2 : 1;
      }
    }
  } else {
    // Any bit set in a half of the low byte counts as a mark at that end.
    out.startMark = (last & 0x0F) != 0 ? 1 : 0;
    out.endMark = (last & 0xF0) != 0 ? 1 : 0;
  }
  const std::uint16_t kind = Word(record, kKindAt);
  out.lineKind = kind & 0xF;
  out.colour = (kind & kNoColour) ? 0 : ColourOfCode((kind >> 4) & 0x7);
  return true;
}

void ReadRuledPieces(CRecordCodec& codec, CDocumentModel& model, int which, std::uint16_t store,
                     std::span<const std::int32_t> lines) {
  const int n = codec.RuledLinePieceCount(which);
  // Returning before the store is fetched lets a body without pieces load into a document that has
  // no store.
  if (n == 0) return;
  KeisenStore* pieces = model.GetKeisenStore();
  if (!pieces) RaiseCodecError();
  for (int i = 0; i < n; ++i) {
    FixedRecord record(FixedLayoutId::kSideRecord23);
    KeisenPieceValues piece;
    // A record that cannot be read or stands on an unknown line is skipped; the rest still load.
    if (codec.GetRuledLinePiece(which, record, i) != 1 || !ConvertRuledPiece(record, lines, piece)) continue;
    // A piece the store refuses is not counted.
    static_cast<void>(pieces->AddLoadedPiece(store, piece));
  }
}

}  // namespace mavo::ovmavo::oldformat
