// The ruled-line pieces of a saved text as the records of the codec's piece
// lists: their ends' text positions become old positions while the text is
// written, then the lines of the written body that hold them.

#include <algorithm>
#include <limits>

#include "editor-control/docfile/oldformat/char_conversions.h"
#include "editor-control/docfile/oldformat/codec_error.h"
#include "editor-control/docfile/oldformat/fixed_records.h"
#include "editor-control/docfile/oldformat/old_body_saver.h"
#include "editor-control/docfile/oldformat/old_line_composer.h"
#include "editor-control/docfile/oldformat/record_codec.h"
#include "editor-control/docfile/oldformat/ruled_pieces.h"
#include "editor-control/model/document_model.h"

namespace mavo::ovmavo::oldformat {
namespace {

constexpr std::uint16_t kBrace = 2;
constexpr std::uint8_t kPlacedTip = 2;
constexpr std::uint16_t kLowerEdge = 2;
constexpr std::int32_t kEverything = std::numeric_limits<std::int32_t>::max();

// A brace whose tip stands on a row of its own: its depth is counted in lines.
bool HasRowDepth(const KeisenPieceValues& piece) {
  return piece.type == kBrace && piece.startMark == kPlacedTip && (piece.direction == 0 || piece.direction == 2);
}

// A grid position as the record keeps it: the word and its low bit.
void PackGrid(std::int32_t x, std::uint16_t& word, bool& low) {
  // Positions count from 1, so 8 becomes 7, stored as word 3 with the low bit set; the reader gets
  // 2 * 3 + 1 + 1 = 8 back. Values of 0 and below pack like 1.
  const std::int32_t p = x > 0 ? x - 1 : 0;
  word = static_cast<std::uint16_t>(p / 2);
  low = (p & 1) != 0;
}

}  // namespace

bool MakeRuledPieceRecord(const KeisenPieceValues& piece, std::int32_t first, std::int32_t second,
                          std::int32_t measured, FixedRecord& out) {
  std::uint16_t p1 = 0;
  std::uint16_t p2 = 0;
  bool low1 = false;
  bool low2 = false;
  // The smaller x is stored first, so the record's first grid position never lies right of its
  // second.
  PackGrid(std::min(piece.startX, piece.endX), p1, low1);
  PackGrid(std::max(piece.startX, piece.endX), p2, low2);
  std::uint16_t flags = static_cast<std::uint16_t>((low1 ? 0x1 : 0) | (piece.startEdge == kLowerEdge ? 0x2 : 0) |
                                                   (low2 ? 0x4 : 0) | (piece.endEdge == kLowerEdge ? 0x8 : 0));
  // Both ends meet only when grid word, low bit, line and edge all agree; bits 1 and 3 of the
  // flags are the two edges. Two ends on one line but on different edges still make a record. out
  // is untouched on this return.
  if (p1 == p2 && first == second && low1 == low2 && ((flags >> 1) & 1) == ((flags >> 3) & 1)) return false;
  std::uint16_t last = 0;
  const bool brace = piece.type == kBrace;
  if (brace) {
    flags |= static_cast<std::uint16_t>((piece.direction & 0x3) << 14);
    last = static_cast<std::uint16_t>((piece.startMark & 0x3) << 14);
    if (piece.startMark == kPlacedTip) {
      std::int32_t depth = 0;
      if (HasRowDepth(piece)) {
        depth = 2 * (measured - first) + (piece.endMark == kLowerEdge ? 1 : 0) - ((flags & 0x2) ? 1 : 0);
      } else {
        depth = piece.tipOffset / 2;
      }
      // The mark holds the top two bits, so the depth is masked to the 14 below it.
      last = static_cast<std::uint16_t>(last + (depth & 0x3FFF));
    }
  } else {
    if (piece.direction == 1 || piece.direction == 3) flags |= 0x4000;
    // The record has one direction bit for a line, so directions 2 and 3 are kept as 0 and 1 with
    // the end marks exchanged: direction 2 with only a start mark stores 0x10, not 0x1.
    const bool swap = piece.direction == 2 || piece.direction == 3;
    const bool a = (piece.startMark & 0xFF) == 1;
    const bool b = (piece.endMark & 0xFF) == 1;
    last = static_cast<std::uint16_t>(((swap ? b : a) ? 0x1 : 0) | ((swap ? a : b) ? 0x10 : 0));
  }
  // Line kinds 7 and above 11 are written as 1, which also keeps the kind within the four bits
  // below the colour.
  const std::uint16_t kind = piece.lineKind == 7 || piece.lineKind > 11 ? 1 : piece.lineKind;
  const std::uint16_t words[] = {brace ? kBracePieceCode : kLinePieceCode,
                                 p1,
                                 static_cast<std::uint16_t>(first),
                                 p2,
                                 static_cast<std::uint16_t>(second),
                                 flags,
                                 static_cast<std::uint16_t>(kind | (CodeOfColour(piece.colour) << 4)),
                                 last};
  std::uint8_t bytes[16];
  for (std::size_t i = 0; i < std::size(words); ++i) {
    bytes[2 * i] = static_cast<std::uint8_t>(words[i]);
    bytes[2 * i + 1] = static_cast<std::uint8_t>(words[i] >> 8);
  }
  // Decoding the little-endian bytes leaves the field layout to FixedRecord; anything but all 16
  // bytes taken is a failure.
  out = FixedRecord(FixedLayoutId::kSideRecord23);
  return out.Decode(bytes, sizeof bytes) == sizeof bytes;
}

// First step of the save: takes the store's pieces and makes one anchor for each. With pieces_
// empty the later anchor steps do nothing.
void COldBodySaver::BuildAnchors(std::uint16_t store) {
  KeisenStore* keisen = model_.GetKeisenStore();
  if (!keisen || !keisen->HasTables()) return;
  if (!keisen->GetStorePieces(store, pieces_)) RaiseCodecError();
  anchorPieces_.clear();
  for (std::size_t i = 0; i < pieces_.size(); ++i) {
    const KeisenPieceValues& p = pieces_[i];
    AnchorPiece a;
    // The index leads from an anchor back to its piece when the records are made.
    a.source = static_cast<std::int32_t>(i);
    a.text = store;
    a.start = p.startPosition;
    a.second = p.endPosition;
    a.hasExtent = HasRowDepth(p);
    a.extent = p.tipOffset;
    anchorPieces_.push_back(a);
  }
  anchors_.Build(store, anchorPieces_);
}

// First pass, run while the text is written: turns text positions into old positions.
// EndAnchorPass must close it before the line pass starts.
void COldBodySaver::MapAnchorsBelow(std::int32_t limit, std::int32_t value) {
  if (!pieces_.empty()) anchors_.MapBelow(limit, value);
}

void COldBodySaver::EndAnchorPass(std::int32_t value) {
  if (pieces_.empty()) return;
  // Ends after the last unit written (the text's final mark) go with it.
  anchors_.MapBelow(kEverything, value);
  anchors_.EndPass();
}

// Second pass: old positions become line numbers, then each anchor becomes a record. It needs the
// written body, since the lines are read back from it. Without pieces the answer is true.
bool COldBodySaver::CollectRuledLinePieces(int area) {
  if (pieces_.empty()) return true;
  try {
    COldLineComposer lines;
    if (lines.ReadLines(codec_, area) <= 0) return false;
    const auto count = static_cast<std::int32_t>(lines.Lines().size());
    for (std::int32_t i = 0; i < count; ++i) {
      const OldLineEntry& line = lines.Lines()[static_cast<std::size_t>(i)];
      anchors_.MapBelow(line.start + line.length, i);
    }
    anchors_.MapBelow(kEverything, count - 1);
    anchors_.EndPass();
    for (int i = 0; i < anchors_.Count(); ++i) {
      std::int32_t first = 0;
      std::int32_t second = 0;
      std::int32_t extent = 0;
      AnchorPiece anchor;
      anchors_.Lookup(i, first, second, extent, anchorPieces_, anchor);
      FixedRecord record(FixedLayoutId::kSideRecord23);
      // A piece without a record is passed over and does not fail the save.
      if (!MakeRuledPieceRecord(pieces_[static_cast<std::size_t>(anchor.source)], first, second, extent, record)) {
        continue;
      }
      if (codec_.AddRuledLinePiece(area == 1 ? 1 : 0, record) == 0xFFFF) return false;
    }
  } catch (const CodecError&) {
    // A codec error raised while lines are read ends here as a plain false, so the caller sees one
    // kind of failure.
    return false;
  }
  return true;
}

}  // namespace mavo::ovmavo::oldformat
