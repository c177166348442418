#include "editor-control/docfile/merge_source_loading.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <span>
#include <vector>

#include "editor-control/docfile/file_kind.h"
#include "editor-control/docfile/merge_source_reader.h"
#include "editor-control/textstore/streams/chunked_stream.h"
#include "editor-control/textstore/streams/stream_error.h"
#include "editor-control/textstore/streams/stream_reader.h"
#include "editor-control/textstore/streams/text_stream_format.h"
#include "platform/com/result.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/stream.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo {
namespace {

constexpr std::size_t kByteBlock = 512;
constexpr std::size_t kUnitRun = 256;
constexpr std::size_t kOutUnits = 512;
constexpr std::uint32_t kOpenRead = platform::STGM_READ | platform::STGM_SHARE_EXCLUSIVE;

// Hands decoded units to the builder: a record opens with its first unit,
// and the unit 12 closes it, stored as a field end.
class RecordFeed {
 public:
  explicit RecordFeed(CMergeRecordBuilder& builder) : builder_(builder) {}

  [[nodiscard]] bool Put(const char16_t* units, std::size_t n) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < n; ++i) {
      if (!open_) {
        if (!builder_.BeginRecord(next_)) return Refuse();
        open_ = true;
        ++next_;
        start = i;
      }
      if (units[i] != kMergeRecordEnd) continue;
      if (!builder_.AddUnits(units + start, i - start) || !builder_.AddUnits(&kMergeFieldEnd, 1)) return Refuse();
      open_ = false;
      start = i + 1;
    }
    if (open_ && start < n && !builder_.AddUnits(units + start, n - start)) return Refuse();
    return true;
  }

 private:
  bool Refuse() {
    builder_.Abort();
    open_ = false;
    return false;
  }

  CMergeRecordBuilder& builder_;
  std::int32_t next_ = 0;
  bool open_ = false;
};

int ReadDelimitedFile(const std::u16string& path, CMergeSourceReader& reader, RecordFeed& feed) {
  std::ifstream file(std::filesystem::path(platform::Utf16ToUtf8(path)), std::ios::binary);
  if (!file) return kMergeSourceUnreadable;
  std::vector<std::uint8_t> buffer;
  std::vector<char16_t> out(kOutUnits);
  bool atEnd = false;
  for (;;) {
    // Refill behind what the last call left over, a block at a time.
    if (!atEnd && buffer.size() < kByteBlock) {
      const std::size_t have = buffer.size();
      buffer.resize(kByteBlock);
      file.read(reinterpret_cast<char*>(buffer.data() + have), static_cast<std::streamsize>(kByteBlock - have));
      const auto got = static_cast<std::size_t>(file.gcount());
      buffer.resize(have + got);
      if (file.bad()) return kMergeSourceReadError;
      if (have + got < kByteBlock) atEnd = true;
    }
    const MergeDecodeResult r = reader.DecodeDelimitedText(buffer, out);
    if (r.status != kMergeDecodeOk) return kMergeSourceReadError;
    if (!feed.Put(out.data(), r.produced)) return kMergeSourceNoMemory;
    buffer.erase(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(r.consumed));
    if (r.consumed == 0 && r.produced == 0) {
      if (buffer.empty() && atEnd) return kMergeSourceOk;
      // A full block of which nothing converts cannot go on.
      if (atEnd || buffer.size() >= kByteBlock) return kMergeSourceReadError;
    }
  }
}

// Units of one chunk read in runs and decoded without the text's tags.
int DecodeUnits(CStreamReaderBase& in, std::int64_t count, CMergeSourceReader& reader, RecordFeed& feed) {
  std::vector<char16_t> pending;
  std::vector<char16_t> out(kOutUnits);
  std::vector<char16_t> run(kUnitRun);
  while (count > 0 || !pending.empty()) {
    if (count > 0) {
      const auto want = static_cast<std::int32_t>(std::min<std::int64_t>(count, kUnitRun));
      if (in.ReadUnits(run.data(), want) != want) return kMergeSourceReadError;
      pending.insert(pending.end(), run.begin(), run.begin() + want);
      count -= want;
    }
    const MergeDecodeResult r = reader.DecodeStoreUnits(pending, out);
    if (r.status != kMergeDecodeOk) return kMergeSourceReadError;
    if (!feed.Put(out.data(), r.produced)) return kMergeSourceNoMemory;
    pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(r.consumed));
    if (r.consumed == 0 && r.produced == 0 && count == 0) {
      // A tag cut by the text's end.
      return pending.empty() ? kMergeSourceOk : kMergeSourceReadError;
    }
  }
  return kMergeSourceOk;
}

int ReadChunk(CChunkedStream& chunked, std::uint32_t id, std::int64_t units, CMergeSourceReader& reader,
              RecordFeed& feed) {
  if (!chunked.OpenChunkForRead(id)) return kMergeSourceReadError;
  int status = kMergeSourceOk;
  {
    CStreamChunkReader in(&chunked);
    status = DecodeUnits(in, units, reader, feed);
  }
  static_cast<void>(chunked.CloseChunk());  // a read: nothing to write back
  return status;
}

int ReadDocumentText(CChunkedStream& chunked, CMergeSourceReader& reader, RecordFeed& feed) {
  if (!chunked.HasChunk(0)) return kMergeSourceOk;
  if (!chunked.OpenChunkForRead(0)) return kMergeSourceReadError;
  if (chunked.OpenChunkLength() == 0) {
    static_cast<void>(chunked.CloseChunk());  // a read: nothing to write back
    return kMergeSourceOk;
  }
  struct Entry {
    std::int32_t length;
    std::int32_t chunk;
  };
  std::vector<Entry> entries;
  int status = kMergeSourceOk;
  {
    CStreamChunkReader in(&chunked);
    const std::int32_t magic = in.ReadInt32();
    if (in.ReadInt32() != kStreamFormatVersion) {
      status = kMergeSourceReadError;
    } else if (magic == kTextChunkMagic) {
      const std::int32_t n = in.ReadInt32();
      status = n < 0 ? kMergeSourceReadError : DecodeUnits(in, n, reader, feed);
    } else if (magic == kRunTableMagic) {
      const std::int32_t k = in.ReadInt32();
      if (k < 0) {
        status = kMergeSourceReadError;
      } else {
        // Each entry takes 8 bytes: a count the chunk cannot hold is damaged.
        in.Require(static_cast<std::uint64_t>(k) * 8 + 4);
        entries.resize(static_cast<std::size_t>(k));
        for (Entry& e : entries) {
          e.length = in.ReadInt32();
          e.chunk = in.ReadInt32();
          if (e.length < 0) status = kMergeSourceReadError;
        }
      }
    } else {
      status = kMergeSourceReadError;
    }
  }
  static_cast<void>(chunked.CloseChunk());  // a read: nothing to write back
  for (const Entry& e : entries) {
    if (status != kMergeSourceOk) break;
    if (e.length > 0) status = ReadChunk(chunked, static_cast<std::uint32_t>(e.chunk), e.length, reader, feed);
  }
  return status;
}

int ReadCurrentDocument(const std::u16string& path, CMergeSourceReader& reader, RecordFeed& feed) {
  std::shared_ptr<platform::Storage> storage;
  if (platform::Failed(platform::OpenCompoundFile(std::filesystem::path(platform::Utf16ToUtf8(path)), kOpenRead,
                                                  &storage)) ||
      !storage) {
    return kMergeSourceUnreadable;
  }
  std::shared_ptr<platform::Stream> stream;
  const std::u16string name = platform::Utf8ToUtf16(kDocumentTextStream);
  if (platform::Failed(storage->OpenStream(name, kOpenRead, &stream)) || !stream) return kMergeSourceNoText;
  CChunkedStream chunked;
  if (!chunked.Open(stream.get(), true, CChunkedStream::kReadOnly)) return kMergeSourceReadError;
  int status = kMergeSourceReadError;
  try {
    status = ReadDocumentText(chunked, reader, feed);
  } catch (const StreamFileError&) {
    status = kMergeSourceReadError;
  }
  static_cast<void>(chunked.Close(false));  // read only
  return status;
}

}  // namespace

int LoadMergeSourceRecords(const std::u16string& path, bool delimited, std::int32_t& fieldCount,
                           CMergeRecordBuilder& builder) {
  FileKindInfo info;
  if (QueryFileKindByName(path, info) != kFileKindOk) return kMergeSourceUnreadable;
  CMergeSourceReader reader;
  reader.SetKind(info.kind);
  reader.SetDelimited(delimited);
  reader.SetFieldCount(static_cast<std::uint16_t>(std::clamp<std::int32_t>(fieldCount, 0, 0xFFFF)));
  RecordFeed feed(builder);
  int status = kMergeSourceUnreadable;
  try {
    switch (info.kind) {
      case 3:
      case 4:
        return kMergeSourceRefused;
      case 7:
      case file_kind::kCurrentRelease:
        status = ReadCurrentDocument(path, reader, feed);
        // A document without its text gives no records.
        if (status == kMergeSourceNoText) status = kMergeSourceUnreadable;
        break;
      case file_kind::kText:
        status = ReadDelimitedFile(path, reader, feed);
        break;
      default:
        // The older releases' record streams and the address-book and
        // calculation converters are not read here.
        status = kMergeSourceUnreadable;
        break;
    }
  } catch (const std::bad_alloc&) {
    builder.Abort();
    status = kMergeSourceNoMemory;
  }
  return status;
}

int ClassifyMergeSourceByName(const std::u16string& path, const std::u16string& /*password*/) {
  FileKindInfo info;
  if (QueryFileKindByName(path, info) != kFileKindOk) return 0;
  switch (info.kind) {
    case file_kind::kText:
      return 1;
    case 5:
    case 6:  // an older merge file's header stream is not read yet: a document
    case 7:
    case file_kind::kCurrentRelease:
      return 2;
    case file_kind::kAddressBook:
      return 3;
    case file_kind::kMergeCalc:
      return 4;
    case file_kind::kLoadFilter:
      return 5;
    default:
      return 0;
  }
}

}  // namespace mavo::ovmavo
