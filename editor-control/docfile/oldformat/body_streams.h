#pragma once
// Reading an older body from its streams: the plain form (the bytes and the
// run-length decoration words) or a base body with edits (a piece table
// that replaces runs of base pieces with pieces of an added body, as older
// writers saved incrementally). Either way into a byte block and a
// decoration block, element for element.

#include <cstdint>
#include <memory>
#include <vector>

namespace mavo::platform {
class MovableBlock;
class Storage;
class Stream;
}  // namespace mavo::platform

namespace mavo::ovmavo::oldformat {

class CRecordCodec;

// Stream indexes of a body.
inline constexpr std::uint32_t kBodyBytesStream = 2;
inline constexpr std::uint32_t kBodyRunWordsStream = 3;
inline constexpr std::uint32_t kBodyRunLengthsStream = 15;
inline constexpr std::uint32_t kBasePiecesStream = 14;
inline constexpr std::uint32_t kEditRecordsStream = 17;
inline constexpr std::uint32_t kAddedBytesStream = 18;
inline constexpr std::uint32_t kAddedWordsStream = 19;
inline constexpr std::uint32_t kAddedPiecesStream = 20;
// The edit table of the format holds no more.
inline constexpr std::uint32_t kMostEditRecords = 13;

// Results of the body readers.
inline constexpr int kBodyAdded = 1;   // OpenBodyStreams: the added pair is there
inline constexpr int kBodyPlain = 31;  // OpenBodyStreams: the plain form
inline constexpr int kBodyMissing = 0;
inline constexpr int kBodyShortRead = -32;
inline constexpr int kBodyBadRange = -19;

struct BodyStreamSet {
  struct Open {
    std::shared_ptr<platform::Stream> stream;
    std::uint64_t position = 0;
    std::uint32_t total = 0;
  };
  enum Which { kBytes, kRunWords, kRunLengths, kAddedBytes, kAddedWords, kCount };
  Open streams[kCount];
  bool added = false;
};

struct BodyPiece {
  std::uint16_t fromAdded = 0;
  std::uint32_t offset = 0;
  std::uint32_t length = 0;
};

// kBodyAdded, kBodyPlain or kBodyMissing (2, 3 or 15 missing, or a total
// that cannot be read).
[[nodiscard]] int OpenBodyStreams(const CRecordCodec& codec, platform::Storage& storage, BodyStreamSet& set);
void CloseBodyStreams(BodyStreamSet& set);
// 1, -32 (a stream cannot be opened), -2 (a read error or an edit table the
// format cannot hold), -7.
[[nodiscard]] int ReadPieceTable(const CRecordCodec& codec, platform::Storage& storage,
                                 std::vector<BodyPiece>& pieces);
// Appends stream 2's bytes: 1, -32 on a short read, -7.
[[nodiscard]] int ReadPlainBytes(platform::MovableBlock& bytes, BodyStreamSet& set, std::uint32_t& count);
// Appends the run expansion of streams 3 and 15: 1, -7, -2 when a stream ends early.
[[nodiscard]] int ReadRunDecorations(platform::MovableBlock& words, BodyStreamSet& set, std::uint32_t& count);
// Empties both blocks and appends every piece; 1, or -32.
[[nodiscard]] int AssemblePieces(platform::MovableBlock& bytes, platform::MovableBlock& words,
                                 const std::vector<BodyPiece>& pieces, BodyStreamSet& set);
// count copies of value at position, in pieces of at most 512.
[[nodiscard]] bool FillDecorations(platform::MovableBlock& words, std::size_t position, std::uint32_t count,
                                   std::uint32_t value);

}  // namespace mavo::ovmavo::oldformat
