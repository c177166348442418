/*
 * Reads an older body into a byte block and a block of decoration words, one word for each byte.
 * Every stream begins with a four-byte total that counts itself, so payload offsets start at 4.
 * OpenBodyStreams comes first and tells which path applies: the plain form appends the bytes and
 * expands the runs, while an edited body needs ReadPieceTable to build the piece list and
 * AssemblePieces to copy each piece from the base or the added streams. Reads go through ReadAt,
 * which keeps a remembered position in step with the stream, so sequential reads need no seek.
 */
#include "editor-control/docfile/oldformat/body_streams.h"

#include <algorithm>
#include <array>

#include "editor-control/docfile/oldformat/record_codec.h"
#include "editor-control/textstore/little_endian.h"
#include "platform/memory/movable_block.h"
#include "platform/storage/stream.h"

namespace mavo::ovmavo::oldformat {
namespace {

constexpr std::uint32_t kBytePiece = 1024;
constexpr std::uint32_t kFillPiece = 512;
constexpr std::uint32_t kTotalSize = 4;
// The four-byte total and a two-byte entry count come before the entries of a piece list.
constexpr std::uint32_t kListStart = 6;
// With this bit set an entry takes 4 bytes, otherwise 22; the low 15 bits hold the length either
// way. Both 0x8005 and 0x0005 mean a length of 5, but the next entry starts 4 or 22 bytes further
// on.
constexpr std::uint16_t kShortEntryBit = 0x8000;
constexpr std::uint16_t kLengthMask = 0x7FFF;
constexpr std::uint32_t kShortEntryRest = 2;
constexpr std::uint32_t kLongEntryRest = 20;

// Reads n bytes at position, seeking only when the stream is elsewhere.
bool ReadAt(BodyStreamSet::Open& open, std::uint64_t position, void* out, std::uint32_t n) {
  if (!open.stream) return false;
  if (open.position != position) {
    if (platform::Failed(open.stream->Seek(static_cast<std::int64_t>(position), platform::SeekOrigin::Set))) return false;
    open.position = position;
  }
  std::uint32_t got = 0;
  if (platform::Failed(open.stream->Read(out, n, &got))) return false;
  // A short read still moves the stream, so the position grows by what arrived and not by n.
  // Otherwise a later call could leave out a seek it needs.
  open.position += got;
  return got == n;
}

bool ReadU32At(BodyStreamSet::Open& open, std::uint64_t position, std::uint32_t& value) {
  std::uint8_t bytes[4];
  if (!ReadAt(open, position, bytes, 4)) return false;
  value = GetLE32(bytes);
  return true;
}

bool ReadTotal(platform::Stream& stream, std::uint32_t& total) {
  // The empty deleter leaves ownership with the caller. Position 1 differs from the wanted 0,
  // which forces a seek to the start wherever the stream stands; after a full read the stream is
  // at offset 4.
  BodyStreamSet::Open open{std::shared_ptr<platform::Stream>(&stream, [](platform::Stream*) {}), 1, 0};
  return ReadU32At(open, 0, total);
}

// Appends n bytes of a stream from position to a block, in pieces.
bool AppendBytes(BodyStreamSet::Open& open, std::uint64_t position, std::uint32_t n, platform::MovableBlock& bytes,
                 int& code) {
  std::uint8_t buffer[kBytePiece];
  // A length of 0 succeeds without touching the stream. On failure the pieces inserted so far stay
  // in the block.
  while (n > 0) {
    const std::uint32_t piece = std::min(n, kBytePiece);
    if (!ReadAt(open, position, buffer, piece)) {
      code = kBodyShortRead;
      return false;
    }
    if (!bytes.Insert(bytes.Count(), piece, buffer)) {
      code = kCodecNoMemory;
      return false;
    }
    position += piece;
    n -= piece;
  }
  return true;
}

// The lengths of a piece list's entries, read one after another from offset 6.
class PieceLengths {
 public:
  // Borrows the stream, which must outlive this object. The starting position of 1 makes the first
  // read seek to offset 6; after that nothing else may move the stream, because the remembered
  // position would no longer match it.
  explicit PieceLengths(platform::Stream& stream) : open_{std::shared_ptr<platform::Stream>(&stream, [](platform::Stream*) {}), 1, 0} {}
  // False when entry i cannot be read.
  bool Get(std::uint32_t i, std::uint32_t& length) {
    // Entries differ in size, so entry i is found only by walking all entries before it. The
    // lengths passed on the way are kept, and asking for an earlier index again reads nothing.
    while (lengths_.size() <= i) {
      std::uint8_t head[2];
      if (!ReadAt(open_, next_, head, 2)) return false;
      const std::uint16_t word = GetLE16(head);
      lengths_.push_back(word & kLengthMask);
      next_ += 2 + ((word & kShortEntryBit) ? kShortEntryRest : kLongEntryRest);
    }
    length = lengths_[i];
    return true;
  }

 private:
  BodyStreamSet::Open open_;
  std::uint64_t next_ = kListStart;
  std::vector<std::uint32_t> lengths_;
};

// The runs of streams 3 and 15, for the decoration words of base ranges.
struct Run {
  std::uint32_t word;
  std::uint32_t length;
};

bool LoadRuns(BodyStreamSet& set, std::vector<Run>& runs) {
  BodyStreamSet::Open& words = set.streams[BodyStreamSet::kRunWords];
  BodyStreamSet::Open& lengths = set.streams[BodyStreamSet::kRunLengths];
  // Word and length of a run lie at the same offset in their two streams. A total of 12 gives two
  // runs, at 4 and 8; a tail shorter than four bytes is left out.
  for (std::uint64_t at = kTotalSize; at + 4 <= words.total; at += 4) {
    Run run{};
    if (!ReadU32At(words, at, run.word) || !ReadU32At(lengths, at, run.length)) return false;
    runs.push_back(run);
  }
  return true;
}

// Appends the decoration words of base bytes [start, start + length).
int AppendBaseWords(const std::vector<Run>& runs, std::uint32_t start, std::uint32_t length,
                    platform::MovableBlock& words) {
  // Run ends are summed in 64 bits, since 32-bit lengths could wrap. With runs of 10 and 5, start
  // 12 and length 2, the first run is passed over, the second covers 10 to 15, and two copies of
  // its word are appended.
  std::uint64_t runStart = 0;
  std::size_t r = 0;
  while (r < runs.size() && runStart + runs[r].length <= start) runStart += runs[r++].length;
  // An empty range is accepted even past the last run; any other range must start inside one.
  if (length > 0 && r == runs.size()) return kBodyBadRange;
  std::uint64_t at = start;
  while (length > 0) {
    if (r == runs.size()) return kCodecCannotRead;
    const std::uint64_t runEnd = runStart + runs[r].length;
    const auto take = static_cast<std::uint32_t>(std::min<std::uint64_t>(runEnd - at, length));
    if (!FillDecorations(words, words.Count(), take, runs[r].word)) return kCodecNoMemory;
    length -= take;
    at += take;
    runStart = runEnd;
    ++r;
  }
  return kCodecOk;
}

}  // namespace

// Each piece goes in behind the one before it, so position moves along with the inserts. When an
// insert fails, the earlier pieces remain in the block.
bool FillDecorations(platform::MovableBlock& words, std::size_t position, std::uint32_t count, std::uint32_t value) {
  std::array<std::uint32_t, kFillPiece> fill;
  fill.fill(value);
  while (count > 0) {
    const std::uint32_t piece = std::min(count, kFillPiece);
    if (!words.Insert(position, piece, fill.data())) return false;
    position += piece;
    count -= piece;
  }
  return true;
}

int OpenBodyStreams(const CRecordCodec& codec, platform::Storage& storage, BodyStreamSet& set) {
  CloseBodyStreams(set);
  // The order must match BodyStreamSet::Which, because the same index picks both the stream number
  // and its slot.
  constexpr std::uint32_t kIndexes[BodyStreamSet::kCount] = {kBodyBytesStream, kBodyRunWordsStream,
                                                               kBodyRunLengthsStream, kAddedBytesStream,
                                                               kAddedWordsStream};
  for (int i = 0; i < BodyStreamSet::kCount; ++i) set.streams[i].stream = codec.OpenStream(storage, kIndexes[i]);
  for (int i = BodyStreamSet::kBytes; i <= BodyStreamSet::kRunLengths; ++i) {
    if (!set.streams[i].stream) {
      CloseBodyStreams(set);
      return kBodyMissing;
    }
  }
  // Both added streams are needed for the edited form. One alone leaves the body plain, though its
  // total must still be readable below.
  set.added = set.streams[BodyStreamSet::kAddedBytes].stream && set.streams[BodyStreamSet::kAddedWords].stream;
  for (auto& open : set.streams) {
    if (!open.stream) continue;
    if (!ReadTotal(*open.stream, open.total)) {
      CloseBodyStreams(set);
      return kBodyMissing;
    }
    // ReadTotal has left the stream just behind its total. ReadRunDecorations starts from this
    // recorded position.
    open.position = kTotalSize;
  }
  return set.added ? kBodyAdded : kBodyPlain;
}

// Assigning a fresh set drops the stream references and also resets positions, totals and the
// added flag.
void CloseBodyStreams(BodyStreamSet& set) { set = BodyStreamSet{}; }

int ReadPlainBytes(platform::MovableBlock& bytes, BodyStreamSet& set, std::uint32_t& count) {
  count = 0;
  BodyStreamSet::Open& open = set.streams[BodyStreamSet::kBytes];
  // The total includes its own four bytes: 4 means an empty body, and anything less would wrap in
  // the subtraction below.
  if (open.total < kTotalSize) return kBodyShortRead;
  int code = kCodecOk;
  const std::size_t before = bytes.Count();
  if (!AppendBytes(open, kTotalSize, open.total - kTotalSize, bytes, code)) return code;
  count = static_cast<std::uint32_t>(bytes.Count() - before);
  return kCodecOk;
}

int ReadRunDecorations(platform::MovableBlock& words, BodyStreamSet& set, std::uint32_t& count) {
  count = 0;
  BodyStreamSet::Open& values = set.streams[BodyStreamSet::kRunWords];
  BodyStreamSet::Open& lengths = set.streams[BodyStreamSet::kRunLengths];
  // A body never has more words than bytes: runs past that are damage, not
  // a reason to fill memory.
  const std::uint64_t most = set.streams[BodyStreamSet::kBytes].total > kTotalSize
                                 ? set.streams[BodyStreamSet::kBytes].total - kTotalSize
                                 : 0;
  std::uint64_t appended = 0;
  // Reading continues from the stored positions, so this has to run on a freshly opened set,
  // before AssemblePieces moves them. Called again after reaching the end, it appends nothing and
  // reports a count of 0.
  while (values.position < values.total) {
    std::uint32_t word = 0;
    std::uint32_t run = 0;
    if (!ReadU32At(values, values.position, word) || !ReadU32At(lengths, lengths.position, run)) {
      return values.position == values.total && lengths.position == lengths.total ? kCodecOk : kCodecCannotRead;
    }
    if (appended + run > most) return kCodecCannotRead;
    if (!FillDecorations(words, words.Count(), run, word)) return kCodecNoMemory;
    appended += run;
    count += run;
  }
  return kCodecOk;
}

int ReadPieceTable(const CRecordCodec& codec, platform::Storage& storage, std::vector<BodyPiece>& pieces) {
  pieces.clear();
  // ReadTotal leaves each of these streams at offset 4, which is why the Open records below can
  // start with position 4.
  auto base = codec.OpenStream(storage, kBasePiecesStream);
  auto edits = codec.OpenStream(storage, kEditRecordsStream);
  auto added = codec.OpenStream(storage, kAddedPiecesStream);
  if (!base || !edits || !added) return kBodyShortRead;
  std::uint32_t baseTotal = 0, editTotal = 0, addedTotal = 0;
  if (!ReadTotal(*base, baseTotal) || !ReadTotal(*edits, editTotal) || !ReadTotal(*added, addedTotal)) {
    return kCodecCannotRead;
  }
  BodyStreamSet::Open baseOpen{base, 4, baseTotal};
  std::uint8_t countBytes[2];
  if (!ReadAt(baseOpen, kTotalSize, countBytes, 2)) return kCodecCannotRead;
  const std::uint32_t baseCount = GetLE16(countBytes);
  if (editTotal < kTotalSize) return kCodecCannotRead;
  // Edit records take 8 bytes each, so a total of 20 means two of them.
  const std::uint32_t editCount = (editTotal - kTotalSize) / 8;
  if (editCount > kMostEditRecords) return kCodecCannotRead;
  struct Edit {
    std::uint16_t at, removed, firstAdded, inserted;
  };
  std::vector<Edit> table(editCount);
  BodyStreamSet::Open editOpen{edits, 4, editTotal};
  // The final piece count is known before any piece is built: base pieces plus insertions minus
  // removals. It bounds the loop below and the reservation.
  std::int64_t total = baseCount;
  for (Edit& e : table) {
    std::uint8_t bytes[8];
    if (!ReadAt(editOpen, editOpen.position, bytes, 8)) return kCodecCannotRead;
    e = {GetLE16(bytes), GetLE16(bytes + 2), GetLE16(bytes + 4), GetLE16(bytes + 6)};
    total += static_cast<std::int64_t>(e.inserted) - e.removed;
  }
  if (total < 0 || total > 0xFFFF) return kCodecCannotRead;
  PieceLengths baseLengths(*base);
  PieceLengths addedLengths(*added);
  try {
    pieces.reserve(static_cast<std::size_t>(total));
  } catch (const std::bad_alloc&) {
    return kCodecNoMemory;
  }
  std::uint32_t b = 0;
  std::uint64_t baseOffset = 0;
  std::uint64_t addedOffset = 0;
  std::size_t next = 0;
  // Edits apply in table order, each when b reaches its base index. Take base lengths 10, 20, 30,
  // added lengths 5, 6 and an edit at 1 that removes 1 and inserts 2 from entry 0. The result is
  // base 0+10, added 0+5, added 5+6, base 30+30, four pieces in all.
  while (pieces.size() < static_cast<std::size_t>(total)) {
    std::uint32_t length = 0;
    if (next < table.size() && table[next].at == b) {
      const Edit& e = table[next++];
      for (std::uint32_t k = 0; k < e.inserted && pieces.size() < static_cast<std::size_t>(total); ++k) {
        if (!addedLengths.Get(std::uint32_t{e.firstAdded} + k, length)) return kCodecCannotRead;
        pieces.push_back({1, static_cast<std::uint32_t>(addedOffset), length});
        addedOffset += length;
      }
      // Removed pieces yield no output, but their lengths must still move the base offset past
      // their bytes.
      for (std::uint32_t r = 0; r < e.removed; ++r) {
        if (!baseLengths.Get(b + r, length)) return kCodecCannotRead;
        baseOffset += length;
      }
      b += e.removed;
      continue;
    }
    // A base piece past the list means edits that do not add up.
    if (b >= baseCount || !baseLengths.Get(b, length)) return kCodecCannotRead;
    pieces.push_back({0, static_cast<std::uint32_t>(baseOffset), length});
    baseOffset += length;
    ++b;
  }
  return kCodecOk;
}

int AssemblePieces(platform::MovableBlock& bytes, platform::MovableBlock& words, const std::vector<BodyPiece>& pieces,
                   BodyStreamSet& set) {
  if (!bytes.Delete(0, bytes.Count()) || !words.Delete(0, words.Count())) return kBodyShortRead;
  std::vector<Run> runs;
  bool runsLoaded = false;
  for (const BodyPiece& piece : pieces) {
    BodyStreamSet::Open& source = set.streams[piece.fromAdded ? BodyStreamSet::kAddedBytes : BodyStreamSet::kBytes];
    int code = kCodecOk;
    if (!AppendBytes(source, std::uint64_t{kTotalSize} + piece.offset, piece.length, bytes, code)) return kBodyShortRead;
    if (!piece.fromAdded) {
      // The runs are loaded once, at the first base piece; a body made only of added pieces never
      // reads them.
      if (!runsLoaded && !LoadRuns(set, runs)) return kBodyShortRead;
      runsLoaded = true;
      if (AppendBaseWords(runs, piece.offset, piece.length, words) != kCodecOk) return kBodyShortRead;
      continue;
    }
    BodyStreamSet::Open& added = set.streams[BodyStreamSet::kAddedWords];
    std::uint8_t buffer[4 * 256];
    std::uint32_t left = piece.length;
    // Added words are stored one for each byte without run lengths, so byte offset 5 has its word
    // at 4 + 20 = 24. The 64-bit product keeps large offsets from wrapping.
    std::uint64_t at = kTotalSize + 4ull * piece.offset;
    while (left > 0) {
      const std::uint32_t n = std::min<std::uint32_t>(left, 256);
      if (!ReadAt(added, at, buffer, 4 * n)) return kBodyShortRead;
      for (std::uint32_t i = 0; i < n; ++i) {
        const std::uint32_t word = GetLE32(buffer + 4 * i);
        if (!words.Insert(words.Count(), 1, &word)) return kBodyShortRead;
      }
      at += 4ull * n;
      left -= n;
    }
  }
  return kCodecOk;
}

}  // namespace mavo::ovmavo::oldformat
