// The text store's text and position-table chunks.

#include "editor-control/textstore/text_store.h"

#include "editor-control/textstore/streams/chunked_stream.h"
#include "editor-control/textstore/streams/record_runs.h"
#include "editor-control/textstore/streams/stream_error.h"
#include "editor-control/textstore/streams/stream_reader.h"
#include "editor-control/textstore/streams/stream_writer.h"
#include "editor-control/textstore/streams/text_stream_format.h"
#include "editor-control/textstore/text_store_owner.h"
#include "editor-control/textstore/tables/mark_tag_table.h"
#include "editor-control/textstore/tables/keisen_store.h"
#include "platform/memory/movable_block.h"

#include <algorithm>
#include <new>
#include <vector>

namespace mavo::ovmavo {
namespace {

constexpr std::int32_t kRecordPiece = 32;

}  // namespace


void CTextStore::WriteText(CStreamBuffer& out, std::int32_t pos, std::int32_t n) {
  char16_t units[kRun];
  for (std::int32_t done = 0; done < n;) {
    const std::int32_t k = std::min(kRun, n - done);
    if (CopyUnitsRaw(pos + done, k, units) != k) throw StreamFileError();
    out.WriteUnits(units, static_cast<std::size_t>(k));
    done += k;
  }
  RecordRunWriter runs(out);
  CharAttr records[kRecordPiece];
  for (std::int32_t done = 0; done < n;) {
    const std::int32_t k = std::min(kRecordPiece, n - done);
    if (ReadCharAttrsRaw(pos + done, k, records) != k) throw StreamFileError();
    for (std::int32_t i = 0; i < k; ++i) runs.Add(records[i]);
    done += k;
  }
  runs.Finish();
}

void CTextStore::ReadTextIntoBlocks(CStreamReaderBase& in, std::int32_t pos, std::int32_t n) {
  if (n < 0 || !unitBlock_ || !recordBlock_) throw StreamFileError();
  in.Require(std::uint64_t(n) * 2);
  const auto at = static_cast<std::size_t>(pos);
  const auto count = static_cast<std::size_t>(n);
  // Read whole, then inserted once: piecewise inserts into a large block
  // would move its tail again for every piece.
  std::vector<char16_t> units(count);
  if (in.ReadUnits(units.data(), n) != n) throw StreamFileError();
  std::vector<std::uint8_t> records;
  records.reserve(count * kCharAttrSize);
  ReadRecordRuns(in, n, [&](const CharAttr& record, std::int32_t copies) {
    std::uint8_t bytes[kCharAttrSize];
    EncodeCharAttr(record, bytes);
    for (std::int32_t i = 0; i < copies; ++i) records.insert(records.end(), bytes, bytes + kCharAttrSize);
  });
  if (!unitBlock_->Insert(at, count, units.data())) throw std::bad_alloc();
  if (!recordBlock_->Insert(at, count, records.data())) {
    static_cast<void>(unitBlock_->Delete(at, count));  // takes back the units just inserted
    throw std::bad_alloc();
  }
}

bool CTextStore::SaveUnits(CChunkedStream& stream, std::uint32_t chunk) {
  if (!stream.OpenChunkForWrite(chunk)) return false;
  try {
    // A store holding only its end unit leaves the chunk empty.
    if (count_ > 1) {
      CStreamChunkWriter out(&stream);
      out.WriteInt32(kTextChunkMagic);
      out.WriteInt32(kStreamFormatVersion);
      out.WriteInt32(count_ - 1);
      WriteText(out, 0, count_ - 1);
      out.FlushAndDetach();
    }
  } catch (const StreamFileError&) {
    static_cast<void>(stream.DeleteChunk(chunk));  // the save has failed already
    return false;
  } catch (const std::bad_alloc&) {
    static_cast<void>(stream.DeleteChunk(chunk));  // the save has failed already
    return false;
  }
  if (!stream.CloseChunk()) return false;
  ClearModified();
  return true;
}

bool CTextStore::LoadFromStream(CChunkedStream& stream, std::uint32_t chunk) {
  Clear();
  if (!stream.OpenChunkForRead(chunk)) return false;
  bool ok = true;
  if (stream.OpenChunkLength() > 0) {
    try {
      if (!ConvertStorage(1)) throw std::bad_alloc();
      CStreamChunkReader in(&stream);
      if (in.ReadInt32() != kTextChunkMagic || in.ReadInt32() != kStreamFormatVersion) throw StreamFileError();
      const std::int32_t n = in.ReadInt32();
      ReadTextIntoBlocks(in, count_ - 1, n);
      count_ += n;
      static_cast<void>(ConvertStorage(0));  // going back inline is optional
    } catch (const StreamFileError&) {
      ok = false;
    } catch (const std::bad_alloc&) {
      ok = false;
    }
  }
  static_cast<void>(stream.CloseChunk());  // opened above; closing a read cannot fail
  if (ok) ClearModified();
  return ok;
}

bool CTextStore::SavePositionTable(CChunkedStream& stream, std::uint32_t chunk, int /*mode*/) {
  if (!owner_ || !stream.OpenChunkForWrite(chunk)) return false;
  bool wrote = false;
  try {
    CStreamChunkWriter out(&stream);
    out.WriteInt32(kPositionTableMagic);
    out.WriteInt32(kStreamFormatVersion);
    if (CMarkTagTable* tags = owner_->GetMarkTagTable(false)) {
      wrote = tags->WritePositions(out, static_cast<std::int16_t>(number_)) > 0;
    }
    if (KeisenStore* keisen = owner_->GetKeisenStore()) wrote = keisen->WritePositionSection(out, number_) || wrote;
    if (wrote) out.WriteInt16(kPositionTableEnd);
    out.FlushAndDetach();
  } catch (const StreamFileError&) {
    static_cast<void>(stream.DeleteChunk(chunk));  // the save has failed already
    return false;
  }
  if (!wrote) return stream.DeleteChunk(chunk);
  return stream.CloseChunk();
}

bool CTextStore::LoadPositionTable(CChunkedStream& stream, std::uint32_t chunk) {
  if (!owner_) return false;
  if (!stream.OpenChunkForRead(chunk)) return true;
  bool ok = true;
  try {
    if (stream.OpenChunkLength() > 0) {
      CStreamChunkReader in(&stream);
      if (in.ReadInt32() != kPositionTableMagic || in.ReadInt32() != kStreamFormatVersion) throw StreamFileError();
      for (;;) {
        const std::int16_t kind = in.ReadInt16();
        if (kind == kMarkTagSection) {
          CMarkTagTable* tags = owner_->GetMarkTagTable(true);
          if (!tags) throw std::bad_alloc();
          tags->ReadPositions(in, static_cast<std::int16_t>(number_), count_ - 1);
        } else if (kind == kKeisenSection) {
          KeisenStore* keisen = owner_->GetKeisenStore();
          if (!keisen) throw std::bad_alloc();
          keisen->ReadPositionSection(in, number_);
        } else {
          break;
        }
      }
    }
  } catch (const StreamFileError&) {
    ok = false;
  } catch (const std::bad_alloc&) {
    ok = false;
  }
  static_cast<void>(stream.CloseChunk());  // opened above; closing a read cannot fail
  return ok;
}

}  // namespace mavo::ovmavo
