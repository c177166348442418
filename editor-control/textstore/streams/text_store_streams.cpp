// The text store's text and position-table chunks.

#include "editor-control/textstore/text_store.h"

#include "editor-control/textstore/char_attr_runs.h"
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
#include <cstring>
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
  if (n < 0 || !unitBlock_ || !recordRuns_) throw StreamFileError();
  in.Require(std::uint64_t(n) * 2);
  Touch();
  const auto at = static_cast<std::size_t>(pos);
  const auto count = static_cast<std::size_t>(n);
  if (count == 0) return;
  // The units go straight into the block's new room, in one piece: piecewise
  // inserts would move the tail again for every piece. The file's record runs
  // are the store's runs.
  auto* units = static_cast<char16_t*>(unitBlock_->InsertSpace(at, count));
  if (!units) throw std::bad_alloc();
  try {
    if (in.ReadUnits(units, n) != n) throw StreamFileError();
    CharAttrRuns records;
    ReadRecordRuns(in, n, [&](const CharAttr& record, std::int32_t copies) {
      if (copies < 0 || static_cast<std::size_t>(copies) > count - records.Count()) throw StreamFileError();
      records.Append(record, static_cast<std::size_t>(copies));
    });
    if (records.Count() != count) throw StreamFileError();
    if (!recordRuns_->InsertRuns(at, records)) throw std::bad_alloc();
  } catch (...) {
    static_cast<void>(unitBlock_->Delete(at, count));  // made just above, so it fits
    throw;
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
      // A count smaller than the chunk leaves text unread that the next save would drop.
      in.RequireEnd();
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
    if (KeisenStore* keisen = owner_->GetKeisenStore()) wrote = keisen->SaveTable(out, number_) || wrote;
    if (wrote) out.WriteInt16(kPositionTableEnd);
    out.FlushAndDetach();
  } catch (const StreamFileError&) {
    static_cast<void>(stream.DeleteChunk(chunk));  // the save has failed already
    return false;
  }
  if (!wrote) return stream.DeleteChunk(chunk);
  return stream.CloseChunk();
}

bool CTextStore::LoadPositionTable(CChunkedStream& stream, std::uint32_t chunk, bool* endedEarly) {
  if (endedEarly) *endedEarly = false;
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
          // Without pieces to keep them in, the table's length is unknown and nothing after it can be read.
          if (!keisen || !keisen->LoadTable(in, number_, count_ - 1)) throw StreamFileError();
        } else {
          // Tables past the end word come from no writer: kept unread, the next save would drop them.
          if (kind == kPositionTableEnd) in.RequireEnd();
          // A table of a kind this program does not know ends the reading.
          if (kind != kPositionTableEnd && endedEarly) *endedEarly = true;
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
