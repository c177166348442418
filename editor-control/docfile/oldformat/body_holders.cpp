// The two body holders of the codec, the main body's streams, the footnote
// body's records of the settings stream and the side streams of fixed-size
// records.

#include <algorithm>
#include <limits>
#include <new>
#include <vector>

#include "editor-control/docfile/oldformat/body_streams.h"
#include "editor-control/docfile/oldformat/codec_error.h"
#include "editor-control/docfile/oldformat/record_codec.h"
#include "editor-control/docfile/oldformat/record_stream.h"
#include "editor-control/textstore/little_endian.h"
#include "platform/memory/movable_block.h"
#include "platform/storage/stream.h"

namespace mavo::ovmavo::oldformat {
namespace {

constexpr std::uint32_t kBytePiece = 1024;
constexpr std::uint32_t kWordBuffer = 128;
constexpr std::uint16_t kMostFootnoteRun = 0x7FFF;
constexpr std::uint32_t kFootnoteRunSize = 6;
constexpr std::uint32_t kDescriptionHead = 0x01DC0000u;
constexpr std::uint16_t kNoIndex = 0xFFFF;
constexpr std::size_t kPlacementUsedAt = 2;
constexpr std::size_t kDescriptionUsedAt = 468;

bool WriteAll(platform::Stream& stream, const void* data, std::uint32_t n) {
  std::uint32_t put = 0;
  return platform::Succeeded(stream.Write(data, n, &put)) && put == n;
}

bool WriteU32(platform::Stream& stream, std::uint32_t value) {
  std::uint8_t bytes[4];
  PutLE32(bytes, value);
  return WriteAll(stream, bytes, 4);
}

bool Rewind(platform::Stream& stream) { return platform::Succeeded(stream.Seek(0, platform::SeekOrigin::Set)); }

}  // namespace

OldBodyHolder* CRecordCodec::ResetBodyHolder(int which) {
  OldBodyHolder& holder = which == kFootnoteBody ? footnoteBody_ : mainBody_;
  if (!holder.bytes) holder.bytes = platform::MovableBlock::Create(1);
  if (!holder.decorations) holder.decorations = platform::MovableBlock::Create(4);
  if (!holder.bytes || !holder.decorations) return nullptr;
  if (!holder.bytes->Delete(0, holder.bytes->Count()) ||
      !holder.decorations->Delete(0, holder.decorations->Count())) {
    return nullptr;
  }
  holder.length = 0;
  return &holder;
}

std::size_t CRecordCodec::ReadHolderBytes(int which, std::size_t offset, std::size_t count, std::uint8_t* out) const {
  const OldBodyHolder& holder = BodyHolder(which);
  return holder.bytes ? holder.bytes->Read(offset, count, out) : 0;
}

std::size_t CRecordCodec::ReadHolderDecorations(int which, std::size_t offset, std::size_t count,
                                                std::uint32_t* out) const {
  const OldBodyHolder& holder = BodyHolder(which);
  return holder.decorations ? holder.decorations->Read(offset, count, out) : 0;
}

int CRecordCodec::ReadMainBody(platform::Storage& storage) {
  OldBodyHolder* holder = ResetBodyHolder(0);
  if (!holder) return kCodecNoMemory;
  BodyStreamSet set;
  const int form = OpenBodyStreams(*this, storage, set);
  int result = kCodecOk;
  if (form == kBodyPlain) {
    std::uint32_t bytes = 0;
    std::uint32_t words = 0;
    if (ReadPlainBytes(*holder->bytes, set, bytes) != kCodecOk) {
      result = kCodecNoMemory;
    } else if (const int runs = ReadRunDecorations(*holder->decorations, set, words); runs != kCodecOk) {
      result = runs == kCodecCannotRead ? kCodecCannotRead : kCodecNoMemory;
    } else if (holder->bytes->Count() != holder->decorations->Count()) {
      result = kCodecCannotRead;
    }
    if (result == kCodecOk && !IsBoxChainOperation()) readBodySize_ = bytes;
  } else if (form == kBodyAdded) {
    std::vector<BodyPiece> pieces;
    result = ReadPieceTable(*this, storage, pieces);
    if (result == kCodecOk) result = AssemblePieces(*holder->bytes, *holder->decorations, pieces, set);
    if (result == kCodecOk && holder->bytes->Count() != holder->decorations->Count()) result = kCodecNoMemory;
    if (result == kCodecOk && !IsBoxChainOperation()) readBodySize_ = static_cast<std::uint32_t>(holder->bytes->Count());
  }
  CloseBodyStreams(set);
  if (result != kCodecOk) static_cast<void>(ResetBodyHolder(0));  // the blocks stay made; only their bytes go
  return result;
}

int CRecordCodec::WriteMainBodyBytes(platform::Storage& storage) {
  if (mainBody_.length <= 0) return 1;
  const auto length = static_cast<std::uint32_t>(mainBody_.length);
  if (!mainBody_.bytes || mainBody_.bytes->Count() < length || length > 0xFFFFFFFBu) return 0;
  const auto stream = CreateStream(storage, kBodyBytesStream);
  if (!stream || !WriteU32(*stream, length + 4)) return 0;
  std::uint8_t piece[kBytePiece];
  for (std::uint32_t at = 0; at < length;) {
    const std::uint32_t n = std::min(length - at, kBytePiece);
    if (mainBody_.bytes->Read(at, n, piece) != n || !WriteAll(*stream, piece, n)) return 0;
    at += n;
  }
  return 1;
}

int CRecordCodec::WriteMainBodyDecorations(platform::Storage& storage) {
  if (mainBody_.length <= 0 || !mainBody_.decorations) return 1;
  const auto length = static_cast<std::uint32_t>(mainBody_.length);
  if (mainBody_.decorations->Count() < length) return 0;
  const auto values = CreateStream(storage, kBodyRunWordsStream);
  const auto lengths = CreateStream(storage, kBodyRunLengthsStream);
  if (!values || !lengths || !WriteU32(*values, 0) || !WriteU32(*lengths, 0)) return 0;
  std::uint32_t runs = 0;
  std::uint32_t word = 0;
  std::uint32_t run = 0;
  std::uint32_t buffer[kWordBuffer];
  for (std::uint32_t at = 0; at < length;) {
    const std::uint32_t n = std::min(length - at, kWordBuffer);
    if (mainBody_.decorations->Read(at, n, buffer) != n) return 0;
    for (std::uint32_t i = 0; i < n; ++i) {
      if (run > 0 && buffer[i] == word) {
        ++run;
        continue;
      }
      if (run > 0) {
        if (!WriteU32(*values, word) || !WriteU32(*lengths, run)) return 0;
        ++runs;
      }
      word = buffer[i];
      run = 1;
    }
    at += n;
  }
  if (!WriteU32(*values, word) || !WriteU32(*lengths, run)) return 0;
  ++runs;
  const std::uint32_t total = 4 + 4 * runs;
  if (!Rewind(*values) || !Rewind(*lengths) || !WriteU32(*values, total) || !WriteU32(*lengths, total)) return 0;
  return 1;
}

void CRecordCodec::ReadFootnoteBytesRecord(RecordStream& in, std::uint32_t payload) {
  OldBodyHolder* holder = ResetBodyHolder(kFootnoteBody);
  if (!holder) in.Fail(kCodecNoMemory);
  std::uint8_t piece[kBytePiece];
  for (std::uint32_t left = payload; left > 0;) {
    const std::uint32_t n = std::min(left, kBytePiece);
    in.Bytes(piece, n);
    if (!holder->bytes->Insert(holder->bytes->Count(), n, piece)) in.Fail(kCodecNoMemory);
    left -= n;
  }
  holder->length = static_cast<std::int32_t>(std::min<std::uint32_t>(payload, std::numeric_limits<std::int32_t>::max()));
}

void CRecordCodec::ReadFootnoteDecorationsRecord(RecordStream& in, std::uint32_t payload) {
  OldBodyHolder& holder = footnoteBody_;
  if (!holder.decorations && !ResetBodyHolder(kFootnoteBody)) in.Fail(kCodecNoMemory);
  // The words never outnumber the bytes the record before gave.
  const std::uint64_t most = holder.bytes ? holder.bytes->Count() : 0;
  for (std::uint32_t i = 0; i < payload / kFootnoteRunSize; ++i) {
    const std::uint32_t word = in.U32();
    const std::uint16_t run = in.U16();
    if (holder.decorations->Count() + run > most) in.Fail(kCodecCannotRead);
    if (!FillDecorations(*holder.decorations, holder.decorations->Count(), run, word)) in.Fail(kCodecNoMemory);
  }
  in.Skip(payload % kFootnoteRunSize);
}

std::uint32_t CRecordCodec::WriteFootnoteBytesRecord(RecordStream& out) {
  if (IsBoxChainOperation()) return 0;
  const OldBodyHolder& holder = footnoteBody_;
  if (holder.length <= 0) out.Fail(kCodecNothingToWrite);
  // A block shorter than its length would lose the rest: no save then.
  if (!holder.bytes || holder.bytes->Count() < static_cast<std::size_t>(holder.length)) out.Fail(kCodecCannotWrite);
  const auto length = static_cast<std::uint32_t>(holder.length);
  const std::uint32_t head = out.PutHeader(record_id::kFootnoteBytes, length);
  std::uint8_t piece[kBytePiece];
  for (std::uint32_t at = 0; at < length;) {
    const std::uint32_t n = std::min(length - at, kBytePiece);
    if (holder.bytes->Read(at, n, piece) != n) out.Fail(kCodecCannotWrite);
    out.PutBytes(piece, n);
    at += n;
  }
  return head + length;
}

std::uint32_t CRecordCodec::WriteFootnoteDecorationsRecord(RecordStream& out) {
  if (IsBoxChainOperation()) return 0;
  const OldBodyHolder& holder = footnoteBody_;
  if (holder.length <= 0 || !holder.decorations) out.Fail(kCodecNothingToWrite);
  const auto length = static_cast<std::uint32_t>(holder.length);
  const std::uint64_t start = out.Position();
  static_cast<void>(out.PutHeader(record_id::kFootnoteWords, 0));  // rewritten with the runs' size
  std::uint32_t runs = 0;
  std::uint32_t word = 0;
  std::uint16_t run = 0;
  std::uint32_t buffer[kWordBuffer];
  for (std::uint32_t at = 0; at < length;) {
    const std::uint32_t n = std::min(length - at, kWordBuffer);
    const std::size_t got = holder.decorations->Read(at, n, buffer);
    // A word past the end of the block reads as 0.
    std::fill(buffer + got, buffer + n, 0u);
    for (std::uint32_t i = 0; i < n; ++i) {
      if (run > 0 && buffer[i] == word && run < kMostFootnoteRun) {
        ++run;
        continue;
      }
      if (run > 0) {
        out.PutU32(word);
        out.PutU16(run);
        ++runs;
      }
      word = buffer[i];
      run = 1;
    }
    at += n;
  }
  out.PutU32(word);
  out.PutU16(run);
  ++runs;
  const std::uint64_t end = out.Position();
  out.SeekTo(start);
  static_cast<void>(out.PutHeader(record_id::kFootnoteWords, kFootnoteRunSize * runs));  // its size is known
  out.SeekTo(end);
  return 6 + kFootnoteRunSize * runs;
}

int CRecordCodec::ReadSideStream(platform::Stream& stream, FixedLayoutId layout,
                                 std::optional<std::vector<FixedRecord>>& table, bool sorted) {
  const std::size_t size = GetFixedLayout(layout).size;
  table.emplace();
  std::uint8_t total[4];
  std::uint32_t got = 0;
  if (!Rewind(stream) || platform::Failed(stream.Read(total, 4, &got)) || got != 4) return kCodecCannotCreate;
  const std::uint32_t value = GetLE32(total);
  if (value < 4 || (value - 4) % size != 0) return kCodecCannotCreate;
  std::vector<std::uint8_t> bytes(size);
  for (std::uint32_t left = value - 4; left > 0; left -= static_cast<std::uint32_t>(size)) {
    FixedRecord record(layout);
    if (ReadFixedRecord(stream, record) != size) return kCodecCannotCreate;
    if (sorted) {
      if (!InsertSortedLinkRecord(record)) return kCodecCannotCreate;
    } else {
      table->push_back(std::move(record));
    }
    if (table->size() > 0xFFFF) return kCodecCannotCreate;
  }
  return kCodecOk;
}

int CRecordCodec::ReadLinkRecords(platform::Stream* stream) {
  if (!stream) return 0;
  return ReadSideStream(*stream, FixedLayoutId::kSideRecord21, linkRecords_, true);
}

int CRecordCodec::ReadObjectPlacements(platform::Stream* stream) {
  if (!stream) return 0;
  const int result = ReadSideStream(*stream, FixedLayoutId::kSideRecord22, placements_, false);
  objectCount_ = result == kCodecOk ? static_cast<std::uint16_t>(placements_->size()) : 0;
  return result;
}

int CRecordCodec::ReadObjectDescriptions(platform::Stream* stream) {
  if (!stream) return 0;
  descriptions_.emplace();
  std::uint8_t head[4];
  std::uint32_t got = 0;
  if (!Rewind(*stream) || platform::Failed(stream->Read(head, 4, &got)) || got != 4) return kCodecCannotCreate;
  // The count is the low half; the record size in the high half is not trusted either way.
  const std::uint16_t count = GetLE16(head);
  for (std::uint16_t i = 0; i < count; ++i) {
    FixedRecord record(FixedLayoutId::kSideRecord13);
    if (ReadFixedRecord(*stream, record) != GetFixedLayout(FixedLayoutId::kSideRecord13).size) return kCodecCannotCreate;
    descriptions_->push_back(std::move(record));
  }
  return kCodecOk;
}

int CRecordCodec::ReadRuledLinePieces(platform::Stream* stream, int which) {
  if (!stream) return 1;
  auto& table = PiecesOf(which);
  table.emplace();
  const std::size_t size = GetFixedLayout(FixedLayoutId::kSideRecord23).size;
  std::uint8_t head[4];
  std::uint32_t got = 0;
  if (!Rewind(*stream) || platform::Failed(stream->Read(head, 4, &got)) || got != 4) return 0;
  const std::uint32_t total = GetLE32(head);
  if (total < 4) return 0;
  // Records while more than the trailing count is left.
  for (std::uint32_t left = total - 4; left > 2;) {
    FixedRecord record(FixedLayoutId::kSideRecord23);
    if (left < size || ReadFixedRecord(*stream, record) != size || table->size() >= 0xFFFF) return 0;
    table->push_back(std::move(record));
    left -= static_cast<std::uint32_t>(size);
  }
  return 1;
}

int CRecordCodec::WriteSideStream(platform::Stream& stream, std::uint32_t head, const std::vector<FixedRecord>& table,
                                  bool trailingCount) {
  if (!WriteU32(stream, head)) return kCodecCannotCreate;
  for (const FixedRecord& record : table) {
    std::size_t written = 0;
    if (WriteFixedRecord(stream, record, written) != GetFixedLayout(record.Id()).size) return kCodecCannotCreate;
  }
  if (trailingCount) {
    std::uint8_t count[2];
    PutLE16(count, static_cast<std::uint16_t>(table.size()));
    if (!WriteAll(stream, count, 2)) return kCodecCannotCreate;
  }
  return kCodecOk;
}

int CRecordCodec::WriteLinkRecords(platform::Stream* stream) {
  if (!stream) return 0;
  if (!linkRecords_ || linkRecords_->empty()) return kCodecOk;
  const auto total = static_cast<std::uint32_t>(26 * linkRecords_->size() + 4);
  return WriteSideStream(*stream, total, *linkRecords_, false);
}

int CRecordCodec::WriteObjectPlacements(platform::Stream* stream) {
  if (!stream) return 0;
  if (!placements_ || placements_->empty()) return kCodecOk;
  const std::size_t count = std::min<std::size_t>(objectCount_, placements_->size());
  const std::vector<FixedRecord> used(placements_->begin(), placements_->begin() + static_cast<std::ptrdiff_t>(count));
  return WriteSideStream(*stream, static_cast<std::uint32_t>(16 * count + 4), used, false);
}

int CRecordCodec::WriteObjectDescriptions(platform::Stream* stream) {
  if (!stream) return 0;
  if (!descriptions_ || descriptions_->empty()) return kCodecOk;
  // The shared count says how many there are; a table shorter than it cannot be written whole.
  if (descriptions_->size() < objectCount_) return kCodecCannotCreate;
  const std::vector<FixedRecord> used(descriptions_->begin(), descriptions_->begin() + objectCount_);
  return WriteSideStream(*stream, kDescriptionHead + objectCount_, used, false);
}

int CRecordCodec::WriteRuledLinePieces(int which, platform::Stream* stream) {
  const auto& table = PiecesOf(which);
  if (!table || table->empty()) return 1;
  if (!stream) return kCodecCannotCreate;
  return WriteSideStream(*stream, static_cast<std::uint32_t>(16 * table->size() + 6), *table, true);
}

std::uint16_t CRecordCodec::RuledLinePieceCount(int which) const {
  const auto& table = PiecesOf(which);
  return table ? static_cast<std::uint16_t>(table->size()) : 0;
}

int CRecordCodec::GetLinkRecord(FixedRecord& out, int index) const {
  if (!linkRecords_ || index < 0 || static_cast<std::size_t>(index) >= linkRecords_->size()) return 0;
  out = (*linkRecords_)[index];
  return 1;
}

std::uint16_t CRecordCodec::AddLinkRecord(const FixedRecord& record) {
  if (record.Id() != FixedLayoutId::kSideRecord21) return kNoIndex;
  if (!linkRecords_) linkRecords_.emplace();
  if (linkRecords_->size() >= kNoIndex || platform::AllocationFails()) return kNoIndex;
  const auto index = static_cast<std::uint16_t>(linkRecords_->size());
  FixedRecord copy = record;
  copy.Put(2, index);
  linkRecords_->push_back(std::move(copy));
  return index;
}

bool CRecordCodec::InsertSortedLinkRecord(const FixedRecord& record) {
  if (record.Id() != FixedLayoutId::kSideRecord21) return false;
  if (!linkRecords_) linkRecords_.emplace();
  const auto at = std::find_if(linkRecords_->begin(), linkRecords_->end(),
                               [&](const FixedRecord& r) { return r.Value(0) >= record.Value(0); });
  linkRecords_->insert(at, record);
  return true;
}

int CRecordCodec::GetObjectPlacement(FixedRecord& out, int index) const {
  if (!placements_ || index < 0 || static_cast<std::size_t>(index) >= placements_->size()) return 0;
  if ((*placements_)[index].Value(kPlacementUsedAt) == -1) return 0;
  out = (*placements_)[index];
  return 1;
}

int CRecordCodec::GetObjectDescription(FixedRecord& out, int index) const {
  if (!descriptions_ || index < 0 || static_cast<std::size_t>(index) >= descriptions_->size()) return 0;
  if ((*descriptions_)[index].Value(kDescriptionUsedAt) == -1) return 0;
  out = (*descriptions_)[index];
  return 1;
}

std::uint16_t CRecordCodec::AddObjectPlacement(const FixedRecord& record) {
  if (record.Id() != FixedLayoutId::kSideRecord22 || objectCount_ >= kNoIndex) return kNoIndex;
  if (!placements_) placements_.emplace();
  placements_->resize(objectCount_, FixedRecord(FixedLayoutId::kSideRecord22));
  placements_->push_back(record);
  return objectCount_;
}

std::uint16_t CRecordCodec::AddObjectDescription(const FixedRecord& record) {
  if (record.Id() != FixedLayoutId::kSideRecord13 || objectCount_ >= kNoIndex) return kNoIndex;
  if (!descriptions_) descriptions_.emplace();
  descriptions_->resize(objectCount_, FixedRecord(FixedLayoutId::kSideRecord13));
  descriptions_->push_back(record);
  return objectCount_;
}

int CRecordCodec::GetRuledLinePiece(int which, FixedRecord& out, int index) const {
  const auto& table = PiecesOf(which);
  if (!table || index < 0 || static_cast<std::size_t>(index) >= table->size()) return 0;
  out = (*table)[index];
  return 1;
}

std::uint16_t CRecordCodec::AddRuledLinePiece(int which, const FixedRecord& record) {
  auto& table = PiecesOf(which);
  if (record.Id() != FixedLayoutId::kSideRecord23) return kNoIndex;
  if (!table) table.emplace();
  if (table->size() >= kNoIndex) return kNoIndex;
  table->push_back(record);
  return static_cast<std::uint16_t>(table->size() - 1);
}

}  // namespace mavo::ovmavo::oldformat
