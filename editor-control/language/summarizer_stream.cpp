// The "Summarizer" stream: the summarizer's settings, what it showed and its
// result list, so that a saved document comes back with the same summary.

#include <algorithm>
#include <new>

#include "editor-control/language/sm_iface.h"
#include "editor-control/textstore/streams/storage_calls.h"
#include "editor-control/textstore/streams/stream_error.h"
#include "editor-control/textstore/streams/stream_reader.h"
#include "editor-control/textstore/streams/stream_writer.h"
#include "editor-control/textstore/tables/summary_range_table.h"
#include "platform/storage/stream.h"

namespace mavo::ovmavo {
namespace {

constexpr std::string_view kStreamName = "Summarizer";
constexpr std::int16_t kHeader[] = {1, 8, 1, 0};
constexpr std::int64_t kLengthOffset = 8;
constexpr std::uint32_t kFixedBytes = 70;
constexpr int kOk = 1;
constexpr int kCannotCreate = -1;
constexpr int kReadError = -2;
constexpr int kWriteError = -3;
constexpr int kWrongHeader = -21;

}  // namespace

int CSmIFace::WriteStream(platform::Storage& storage, CSummaryRangeTable* ranges) {
  if (!DisplayShown()) {
    static_cast<void>(StorageDestroyElement(storage, kStreamName));  // absent already is as good
    return kOk;
  }
  StreamPtr stream;
  if (platform::Failed(CreateStorageStream(storage, kStreamName, kStreamCreateMode, 1, &stream)) || !stream) {
    return kCannotCreate;
  }
  try {
    CStreamWriter out(stream.get());
    for (std::int16_t v : kHeader) out.WriteInt16(v);
    out.WriteInt32(8);
    std::uint8_t record[kSettingsRecordSize];
    EncodeSettings(record, true, true);
    for (std::uint8_t b : record) out.WriteByte(b);
    out.WriteInt16((flags_ & kTextMayHaveChanged) ? 1 : 0);
    out.WriteInt32(static_cast<std::int32_t>(results_.size()));
    for (const SummarySentence& s : results_) {
      out.WriteInt32(s.start);
      out.WriteInt32(s.length);
    }
    std::uint32_t total = kFixedBytes + 8 * static_cast<std::uint32_t>(results_.size());
    if (flags_ & kAbstractShown) {
      if (ranges) {
        if (ranges->WriteSummaryRanges(out, total) != CSummaryRangeTable::kOk) throw StreamFileError();
      } else {
        out.WriteInt32(0);  // a block without ranges
        total += 4;
      }
    }
    out.FlushAndDetach();
    if (platform::Failed(stream->Seek(kLengthOffset, platform::SeekOrigin::Set)) ||
        StreamWriteUInt32BE(*stream, total) != 0 || platform::Failed(stream->Seek(total, platform::SeekOrigin::Set))) {
      throw StreamFileError();
    }
  } catch (const StreamFileError&) {
    return kWriteError;
  } catch (const std::bad_alloc&) {
    return kWriteError;
  }
  return kOk;
}

// The record is applied only once the stream was read; the text-changed flag
// as soon as it is read.
int CSmIFace::ReadStream(platform::Stream& stream, CSummaryRangeTable* ranges, std::int32_t endUnit) {
  std::uint8_t record[kSettingsRecordSize];
  std::vector<SummarySentence> results;
  try {
    CStreamReader in(&stream);
    for (std::int16_t v : kHeader) {
      if (in.ReadInt16() != v) return kWrongHeader;
    }
    static_cast<void>(in.ReadInt32());  // the length serves readers that skip the stream
    for (std::uint8_t& b : record) b = in.ReadByte();
    if (in.ReadInt16() != 0) {
      static_cast<void>(SetFlags(kTextMayHaveChanged));  // always 1
      ClearFlags(kResultCurrent);
    } else {
      ClearFlags(kTextMayHaveChanged);
      static_cast<void>(SetFlags(kResultCurrent));  // always 1
    }
    const std::int32_t n = in.ReadInt32();
    if (n > 0) {
      // A count the stream cannot hold is a read error, not an allocation.
      in.Require(std::uint64_t{8} * static_cast<std::uint32_t>(n));
      results.resize(static_cast<std::size_t>(n));
      for (SummarySentence& s : results) {
        s.start = in.ReadInt32();
        s.length = in.ReadInt32();
      }
    }
    // The abstract's ranges: a block that cannot be read keeps the summary.
    if ((record[2] | record[3]) != 0 && ranges) {
      std::uint32_t bytes = 0;
      static_cast<void>(ranges->ReadSummaryRanges(in, bytes, endUnit));  // see above
    }
  } catch (const StreamFileError&) {
    return kReadError;
  } catch (const std::bad_alloc&) {
    return kReadError;
  }
  SetResults(std::move(results));
  ApplySettings(record, true);
  appliedCount_ = std::max(ConvertRate(rateUnit, kUnitSentences, rate), 0);
  TakeSnapshot();
  if ((flags_ & kAbstractShown) && host_) host_->SetParagraphFilterDisplay(true);
  return kOk;
}

}  // namespace mavo::ovmavo
