/*
 * Turns a mail-merge source file into records for a CMergeRecordBuilder, and also tells what sort
 * of source a file is and which fields it names. LoadMergeSourceRecords picks a path by file kind;
 * each path decodes through one CMergeSourceReader into one CSegmentList, and HandSegments then
 * passes the collected segments to the builder. The reader's kind, field count and segment list
 * are set before text is decoded, since they steer the decoding. Address books and calculation
 * data are first converted into two numbered files, which last as long as their ConvertedPair. The
 * classifying functions answer a source code with 0 for not usable, while the others answer the
 * kMergeSource codes with 1 for success.
 */
#include "editor-control/docfile/merge_source_loading.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <limits>
#include <memory>
#include <span>
#include <vector>

#include "editor-control/docfile/file_kind.h"
#include "editor-control/docfile/merge_record_source.h"
#include "editor-control/docfile/merge_source_reader.h"
#include "editor-control/docfile/record16_array.h"
#include "editor-control/docfile/segment_list.h"
#include "editor-control/textstore/streams/chunked_stream.h"
#include "editor-control/textstore/streams/stream_error.h"
#include "editor-control/textstore/streams/stream_reader.h"
#include "editor-control/textstore/streams/text_stream_format.h"
#include "platform/com/result.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/numbered_files.h"
#include "platform/storage/storage.h"
#include "platform/storage/stream.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo {
namespace {

// Most units taken from a chunk in one pass of DecodeUnits.
constexpr std::size_t kUnitRun = 256;
constexpr std::size_t kOutUnits = 512;
constexpr std::uint32_t kOpenRead = platform::STGM_READ | platform::STGM_SHARE_EXCLUSIVE;

// Hands the segments to the builder, one record each; a refused record
// drops that one, those before stay.
int HandSegments(CSegmentList& segments, CMergeRecordBuilder& builder) {
  // Segments go over in list order, so the builder's records keep the order of the source.
  for (const CSegmentList::Segment& segment : segments.Segments()) {
    const std::u16string units = segments.UnitsOf(segment);
    // The tests run left to right: a segment whose units come back short is refused before a
    // record is begun for it, and units are added only to a record that was begun.
    if (units.size() != segment.count || !builder.BeginRecord(segment.key) ||
        !builder.AddUnits(units.data(), units.size())) {
      // Drops the record in progress; the loop ends here, so later segments are not tried.
      builder.Abort();
      return kMergeSourceNoMemory;
    }
  }
  return kMergeSourceOk;
}

int ReadDelimitedFile(const std::u16string& path, CMergeSourceReader& reader, CSegmentList& segments) {
  const MergeFileText file(path);
  if (!file.IsOpen()) return kMergeSourceUnreadable;
  // The reader's interface asks for a unit count; nothing here uses it.
  std::int32_t units = 0;
  return reader.ReadTextFileIntoSegments(file, units, segments);
}

// Units of one chunk read in runs and decoded without the text's tags.
int DecodeUnits(CStreamReaderBase& in, std::int64_t count, CMergeSourceReader& reader, CSegmentList& segments) {
  // Units read but not yet consumed. A tag split between two runs waits here until the next run
  // completes it. The buffer is local to one call, so a tag cannot continue from one chunk into
  // the next.
  std::vector<char16_t> pending;
  std::vector<char16_t> out(kOutUnits);
  std::vector<char16_t> run(kUnitRun);
  // Goes on after the last read while units are pending, since one decode may leave some of them
  // unconsumed.
  while (count > 0 || !pending.empty()) {
    if (count > 0) {
      // With 600 units the runs are 256, 256 and 88. The minimum is taken in 64 bits, so the
      // narrowing cast cannot lose anything.
      const auto want = static_cast<std::int32_t>(std::min<std::int64_t>(count, kUnitRun));
      if (in.ReadUnits(run.data(), want) != want) return kMergeSourceReadError;
      pending.insert(pending.end(), run.begin(), run.begin() + want);
      count -= want;
    }
    // Sees all pending units, which can be more than one run when the decoder left some behind.
    const MergeDecodeResult r = reader.DecodeStoreUnits(pending, out);
    if (r.status != kMergeDecodeOk) return kMergeSourceReadError;
    if (reader.StoreInSegments(out.data(), r.produced, segments) != kMergeDecodeOk) return kMergeSourceNoMemory;
    pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(r.consumed));
    // No progress matters only once the input is used up. While count is above 0 the next pass
    // adds units, which may be what the decoder was waiting for.
    if (r.consumed == 0 && r.produced == 0 && count == 0) {
      // A tag cut by the text's end.
      return pending.empty() ? kMergeSourceOk : kMergeSourceReadError;
    }
  }
  return kMergeSourceOk;
}

int ReadChunk(CChunkedStream& chunked, std::uint32_t id, std::int64_t units, CMergeSourceReader& reader,
              CSegmentList& segments) {
  if (!chunked.OpenChunkForRead(id)) return kMergeSourceReadError;
  int status = kMergeSourceOk;
  {
    // The inner scope ends the reader's life before the chunk it reads from is closed.
    CStreamChunkReader in(&chunked);
    status = DecodeUnits(in, units, reader, segments);
  }
  static_cast<void>(chunked.CloseChunk());  // a read: nothing to write back
  return status;
}

int ReadDocumentText(CChunkedStream& chunked, CMergeSourceReader& reader, CSegmentList& segments) {
  // A document without chunk 0, or with an empty one, is a valid source of no records, not a
  // failure.
  if (!chunked.HasChunk(0)) return kMergeSourceOk;
  if (!chunked.OpenChunkForRead(0)) return kMergeSourceReadError;
  if (chunked.OpenChunkLength() == 0) {
    static_cast<void>(chunked.CloseChunk());  // a read: nothing to write back
    return kMergeSourceOk;
  }
  // Filled from chunk 0 and used after that chunk is closed, because ReadChunk opens the text
  // chunks one at a time on the same stream.
  CRecord16Array entries;
  int status = kMergeSourceOk;
  {
    CStreamChunkReader in(&chunked);
    // Chunk 0 starts with the magic, then the version, so the magic has to be taken first even
    // though the version is tested first.
    const std::int32_t magic = in.ReadInt32();
    if (in.ReadInt32() != kStreamFormatVersion) {
      status = kMergeSourceReadError;
    } else if (magic == kTextChunkMagic) {
      // Short form: the text itself follows in this chunk, n units long. The entry table stays
      // empty and the loop at the end does nothing.
      const std::int32_t n = in.ReadInt32();
      status = n < 0 ? kMergeSourceReadError : DecodeUnits(in, n, reader, segments);
    } else if (magic == kRunTableMagic) {
      // Long form: k pairs of unit count and chunk id, with the text held in the chunks they name.
      const std::int32_t k = in.ReadInt32();
      if (k < 0) {
        status = kMergeSourceReadError;
      } else {
        // Each entry takes 8 bytes: a count the chunk cannot hold is damaged.
        in.Require(static_cast<std::uint64_t>(k) * 8 + 4);
        // The array is sized only after the bytes have been required, so that a damaged k is met
        // before it decides an allocation. For k = 3 the requirement is 28 bytes; the cast to 64
        // bits keeps the product from overflowing.
        entries.SetSize(k);
        std::int32_t first = 0;
        for (std::int32_t i = 0; i < k && status == kMergeSourceOk; ++i) {
          Record16& e = entries.ElementAt(i);
          // Running start of the entry's text: counts 100 and 50 give starts 0 and 100, and leave
          // first at 150.
          e.first = first;
          e.count = in.ReadInt32();
          e.chunk = in.ReadInt32();
          // Compares with the room left instead of adding, because the sum itself could overflow.
          // A total of exactly the 32-bit maximum is still accepted.
          if (e.count < 0 || e.count > std::numeric_limits<std::int32_t>::max() - first) {
            status = kMergeSourceReadError;
          } else {
            first += e.count;
          }
        }
      }
    } else {
      status = kMergeSourceReadError;
    }
  }
  static_cast<void>(chunked.CloseChunk());  // a read: nothing to write back
  // Stops at the first chunk that fails; segments stored from earlier chunks stay in the list.
  for (std::int32_t i = 0; i < entries.Count() && status == kMergeSourceOk; ++i) {
    const Record16& e = entries.ElementAt(i);
    // An entry without units is passed over, so its chunk id is not looked up.
    if (e.count > 0) status = ReadChunk(chunked, static_cast<std::uint32_t>(e.chunk), e.count, reader, segments);
  }
  return status;
}

int ReadCurrentDocument(const std::u16string& path, CMergeSourceReader& reader, CSegmentList& segments) {
  std::shared_ptr<platform::Storage> storage;
  if (platform::Failed(platform::OpenCompoundFile(std::filesystem::path(platform::Utf16ToUtf8(path)), kOpenRead,
                                                  &storage)) ||
      !storage) {
    return kMergeSourceUnreadable;
  }
  std::shared_ptr<platform::Stream> stream;
  const std::u16string name = platform::Utf8ToUtf16(kDocumentTextStream);
  // Kept apart from a failed open: the storage is there, but it holds no document text. The caller
  // maps this code to -32.
  if (platform::Failed(storage->OpenStream(name, kOpenRead, &stream)) || !stream) return kMergeSourceNoText;
  // Works on a raw pointer to the stream, so the shared pointer declared above must outlive it.
  CChunkedStream chunked;
  if (!chunked.Open(stream.get(), true, CChunkedStream::kReadOnly)) return kMergeSourceReadError;
  int status = kMergeSourceReadError;
  // A StreamFileError skips the CloseChunk calls further down. It is turned into -2 here, so that
  // Close below runs on this path as well.
  try {
    status = ReadDocumentText(chunked, reader, segments);
  } catch (const StreamFileError&) {
    status = kMergeSourceReadError;
  }
  static_cast<void>(chunked.Close(false));  // read only
  return status;
}

// Record text of kinds 5 and 6; an older merge file's header gives the
// fields per record and the line-break marker.
int ReadRecordDocument(const std::u16string& path, CMergeSourceReader& reader, CSegmentList& segments,
                       std::int32_t& fieldCount) {
  RecordMergeSource source;
  const int open = source.Open(path);
  // A document without its text gives no records.
  if (open == kMergeSourceNoText) return kMergeSourceUnreadable;
  // Passes on the codes of Open, such as -23 for a damaged position map.
  if (open != kMergeSourceOk) return open;
  // The header comes before the text because its marker and field count decide how the text is cut
  // into lines and records.
  if (source.IsMergeFile()) {
    MergeHeader header;
    if (ReadMergeHeader(*source.HeaderStream(), header) != kMergeSourceOk) return kMergeSourceReadError;
    // A marker with no ending zero has length 4, which is over the 3 bytes allowed, and makes the
    // file unreadable.
    if (!reader.SetLineBreakMarker(std::span<const std::uint8_t>(header.marker.data(), header.markerLength))) {
      return kMergeSourceUnreadable;
    }
    // Replaces the caller's count at once, so the new value stays even if reading the text then
    // fails. Documents without a merge header keep the caller's count.
    fieldCount = header.fieldCount;
  }
  // Set again although LoadMergeSourceRecords already did so, since the header may have changed
  // the count.
  reader.SetFieldCount(static_cast<std::uint16_t>(std::clamp<std::int32_t>(fieldCount, 0, 0xFFFF)));
  std::int32_t units = 0;
  return reader.ReadOldDocumentText(*source.Text(), units, segments);
}

// The two files a converter wrote, closed (and so removed) when done.
struct ConvertedPair {
  // Both numbers start as "no file", so the destructor can run when a conversion failed before
  // filling them.
  std::int32_t first = platform::kNoNumberedFile;
  std::int32_t second = platform::kNoNumberedFile;
  ConvertedPair() = default;
  // Not copyable: a copy would close the same two numbers a second time.
  ConvertedPair(const ConvertedPair&) = delete;
  ConvertedPair& operator=(const ConvertedPair&) = delete;
  ~ConvertedPair() {
    static_cast<void>(platform::CloseNumberedFile(first));  // nothing to tell at the end
    static_cast<void>(platform::CloseNumberedFile(second));  // as above
  }
};

// Used by the probe and the field-name reader; LoadMergeSourceRecords lists the same two kinds in
// its own switch, so a new converted kind has to be added in both places. ConvertSource treats
// whatever is not an address book as calculation data.
bool NeedsConverting(std::uint16_t kind) { return kind == file_kind::kAddressBook || kind == file_kind::kMergeCalc; }

// An address book, or calculation data with an option, through the
// calculation library; -32 when it cannot be converted.
int ConvertSource(const std::u16string& path, std::uint16_t kind, const MergeCalcOption* calc,
                  MergeConversionCalls* calls, ConvertedPair& pair) {
  // Calculation data need the option because it is dereferenced below; an address book does
  // without it.
  if (!calls || (kind == file_kind::kMergeCalc && !calc)) return kMergeSourceUnreadable;
  const std::int32_t file = platform::OpenNumberedFile(std::filesystem::path(platform::Utf16ToUtf8(path)), false);
  // Closes the source file on return, while the two converted files stay open under the caller's
  // pair.
  const platform::NumberedFileCloser source(file);
  const std::int32_t answer = kind == file_kind::kAddressBook ? calls->ConvertAddressBook(file, pair.first, pair.second)
                                                              : calls->ConvertCalcData(file, pair.first, pair.second, *calc);
  // Success needs a non-negative answer and a path for both files. On failure, a file that was
  // made is still closed by the caller's pair.
  if (answer < 0 || !platform::NumberedFilePath(pair.first) || !platform::NumberedFilePath(pair.second)) {
    return kMergeSourceUnreadable;
  }
  return kMergeSourceOk;
}

std::u16string PathOfNumber(std::int32_t number) {
  // A number without a file gives an empty path.
  const auto path = platform::NumberedFilePath(number);
  return path ? platform::Utf8ToUtf16(path->string()) : std::u16string();
}

// The largest number of fields of a line of the converted file; -2 when it
// cannot be read.
std::int32_t CountFileFields(std::int32_t number) {
  const MergeFileText file(PathOfNumber(number));
  // A file that cannot be opened answers -2 here, not -32 as in ReadDelimitedFile. The size limit
  // comes before the allocation, since the whole file is read into memory.
  if (!file.IsOpen() || file.Size() > std::numeric_limits<std::uint32_t>::max()) return kMergeSourceReadError;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(file.Size()));
  if (file.Read(0, bytes) != kMergeSourceOk) return kMergeSourceReadError;
  return CMergeSourceReader::CountDelimitedFields(bytes);
}

// Calculation data count the file the title flag selects: the titles' when
// the range has them.
std::int32_t CountedFile(std::uint16_t kind, const MergeCalcOption* calc, const ConvertedPair& pair) {
  // Title flag 0 selects the second file; another flag value, or an address book, selects the
  // first.
  return kind == file_kind::kMergeCalc && calc && calc->title == 0 ? pair.second : pair.first;
}

// The records of a converted source: its second file as delimited text.
int ReadConvertedSource(const std::u16string& path, std::uint16_t kind, const MergeCalcOption* calc,
                        MergeConversionCalls* calls, CMergeSourceReader& reader, CSegmentList& segments,
                        std::int32_t& fieldCount) {
  // Declared first so that the converted files last until both the counting and the reading are
  // done.
  ConvertedPair pair;
  if (const int converted = ConvertSource(path, kind, calc, calls, pair); converted != kMergeSourceOk) {
    return converted;
  }
  // Delimited rules whatever the caller asked.
  reader.SetKind(file_kind::kAddressBook);
  const std::int32_t fields = CountFileFields(CountedFile(kind, calc, pair));
  // Negative values are failure codes, so a count of 0 is allowed through.
  if (fields < 0) return fields;
  const int status = ReadDelimitedFile(PathOfNumber(pair.second), reader, segments);
  // The caller's count changes only when the records were read as well.
  if (status == kMergeSourceOk) fieldCount = fields;
  return status;
}

// The source code of a kind; a kind-6 file is asked for its merge header.
int ClassifyKind(std::uint16_t kind, const RecordMergeSource& opened) {
  switch (kind) {
    case file_kind::kText:
      return 1;
    case 6:
      // The header stream alone separates the two: with it the file is an older merge file (3),
      // without it an ordinary document (2).
      return opened.IsMergeFile() ? 3 : 2;
    case 5:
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
      // Kinds 3 and 4 land here, the ones LoadMergeSourceRecords refuses with -21.
      return 0;
  }
}

// The names of a converted source: the first line of its first file.
int ReadConvertedNames(const std::u16string& path, std::uint16_t kind, const MergeCalcOption* calc,
                       MergeConversionCalls* calls, std::u16string& names, std::int32_t& fieldCount) {
  // A range without titles names no fields.
  if (kind == file_kind::kMergeCalc && calc && calc->title == 0) return kMergeSourceUnreadable;
  ConvertedPair pair;
  if (const int converted = ConvertSource(path, kind, calc, calls, pair); converted != kMergeSourceOk) {
    return converted;
  }
  // Uses its own reader and segment list, so reading the names does not touch the state of a
  // record load.
  CMergeSourceReader reader;
  reader.SetKind(file_kind::kAddressBook);
  reader.SetFieldCount(0);
  CSegmentList segments;
  reader.BeginSegments(segments);
  if (const int read = ReadDelimitedFile(PathOfNumber(pair.first), reader, segments); read != kMergeSourceOk) {
    return read;
  }
  // An empty first file has no line to take names from.
  if (segments.Segments().empty()) return kMergeSourceUnreadable;
  // Further lines of the file are ignored.
  names = segments.UnitsOf(segments.Segments().front());
  // Each name is closed by a field end, so counting the ends counts the names: three ends mean
  // three fields.
  fieldCount = static_cast<std::int32_t>(std::count(names.begin(), names.end(), CMergeRecordBuilder::kFieldEnd));
  return fieldCount > 0 ? kMergeSourceOk : kMergeSourceUnreadable;
}

}  // namespace

int LoadMergeSourceRecords(const std::u16string& path, bool delimited, std::int32_t& fieldCount,
                           CMergeRecordBuilder& builder, const MergeCalcOption* calc, MergeConversionCalls* calls) {
  FileKindInfo info;
  if (QueryFileKindByName(path, info) != kFileKindOk) return kMergeSourceUnreadable;
  CMergeSourceReader reader;
  reader.SetKind(info.kind);
  reader.SetDelimited(delimited);
  // Clamped before the cast, which would otherwise wrap: -1 becomes 0 and 70000 becomes 65535.
  reader.SetFieldCount(static_cast<std::uint16_t>(std::clamp<std::int32_t>(fieldCount, 0, 0xFFFF)));
  CSegmentList segments;
  // Ties the reader to the list; it has to come before any of the reading paths stores units.
  reader.BeginSegments(segments);
  // A reading failure outranks one from the builder: if reading gives -2 and handing over gives
  // -7, the result is -2. The builder's code shows only after a clean read.
  int status = kMergeSourceUnreadable;
  try {
    switch (info.kind) {
      case 3:
      case 4:
        // Returns without reaching HandSegments, so the builder gets nothing.
        return kMergeSourceRefused;
      case 7:
      case file_kind::kCurrentRelease:
        status = ReadCurrentDocument(path, reader, segments);
        // A document without its text gives no records.
        if (status == kMergeSourceNoText) status = kMergeSourceUnreadable;
        break;
      case 5:
      case 6:
        status = ReadRecordDocument(path, reader, segments, fieldCount);
        break;
      case file_kind::kText:
        status = ReadDelimitedFile(path, reader, segments);
        break;
      case file_kind::kAddressBook:
      case file_kind::kMergeCalc:
        status = ReadConvertedSource(path, info.kind, calc, calls, reader, segments, fieldCount);
        break;
      default:
        status = kMergeSourceUnreadable;
        break;
    }
    // What was read before a failure still makes records.
    if (const int handed = HandSegments(segments, builder); status == kMergeSourceOk) status = handed;
  } catch (const std::bad_alloc&) {
    // Memory can run out while a record is half built, so the open record is dropped before -7 is
    // reported.
    builder.Abort();
    status = kMergeSourceNoMemory;
  }
  return status;
}

int ClassifyMergeSourceByName(const std::u16string& path, const std::u16string& /*password*/) {
  // The kind alone: nothing is converted.
  RecordMergeSource source;
  const int open = source.Open(path);
  // A missing text stream is accepted, because the kind and the merge header are known without it.
  if (open != kMergeSourceOk && open != kMergeSourceNoText) return 0;
  return ClassifyKind(source.Kind(), source);
}

int ProbeMergeSourceKind(const std::u16string& path, std::int32_t& fieldCount, const MergeCalcOption* calc,
                         MergeConversionCalls* calls) {
  RecordMergeSource source;
  const int open = source.Open(path);
  if (open != kMergeSourceOk && open != kMergeSourceNoText) return 0;
  const int code = ClassifyKind(source.Kind(), source);
  if (NeedsConverting(source.Kind())) {
    ConvertedPair pair;
    // Conversion is needed just to count the fields; the converted files are gone again when this
    // block ends.
    if (ConvertSource(path, source.Kind(), calc, calls, pair) != kMergeSourceOk) return 0;
    const std::int32_t fields = CountFileFields(CountedFile(source.Kind(), calc, pair));
    if (fields < 0) return 0;
    // Written only after every step succeeded; the failing returns above leave the caller's count
    // alone.
    fieldCount = fields;
    return code;
  }
  // An unreadable header changes the count, not the code. Kinds that reach this point without a
  // merge header leave fieldCount as it was.
  if (code == 3 && source.IsMergeFile()) {
    MergeHeader header;
    fieldCount = ReadMergeHeader(*source.HeaderStream(), header) == kMergeSourceOk ? header.fieldCount : 2;
  }
  return code;
}

int ReadMergeSourceFieldNames(const std::u16string& path, std::u16string& names, std::int32_t& fieldCount,
                              const MergeCalcOption* calc, MergeConversionCalls* calls) {
  // Cleared before the first return, so an early failure does not leave names from a previous
  // call.
  names.clear();
  RecordMergeSource source;
  const int open = source.Open(path);
  if (open != kMergeSourceOk && open != kMergeSourceNoText) return kMergeSourceUnreadable;
  if (NeedsConverting(source.Kind())) return ReadConvertedNames(path, source.Kind(), calc, calls, names, fieldCount);
  // Only an older merge file carries names; other sources name no fields.
  if (!source.IsMergeFile()) return kMergeSourceUnreadable;
  MergeHeader header;
  if (ReadMergeHeader(*source.HeaderStream(), header) != kMergeSourceOk) return kMergeSourceReadError;
  CMergeSourceReader reader;
  reader.SetKind(6);
  reader.SetFieldCount(0);
  // Decodes the names as record text of kind 6, which turns the older separators into the field
  // ends callers expect. The temporary byte text lives until the whole call is over.
  const int status = DecodeMergeText<char16_t>(
      MergeMemoryText(MergeHeaderNameBytes(header)),
      [&](std::span<const std::uint8_t> in, std::span<char16_t> out) { return reader.DecodeRecordText(in, out); },
      [&](const char16_t* units, std::size_t n) {
        // Appends because the names can arrive in several pieces of up to 1024 units.
        names.append(units, n);
        return kMergeSourceOk;
      });
  if (status != kMergeSourceOk) return status;
  // Taken from the header, not counted from the decoded names, and set only after decoding
  // succeeded.
  fieldCount = header.fieldCount;
  return kMergeSourceOk;
}

}  // namespace mavo::ovmavo
