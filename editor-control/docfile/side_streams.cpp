/*
 * Loads and saves three optional side streams of a document: the merge data name, the HTML
 * settings and one page's picture. The first and the last can also be written as records of the
 * older format, through the record codec. An absent stream counts as nothing to load, not as an
 * error. A save that fails while writing bytes it must have removes the stream or record it
 * created, so no half-written one stays under that name. The ids and lengths of the current
 * streams are big-endian.
 */
#include "editor-control/docfile/side_streams.h"

#include <new>

#include "editor-control/docfile/doc_stream_table.h"
#include "editor-control/docfile/oldformat/record_codec.h"
#include "editor-control/docfile/stream_bytes.h"
#include "editor-control/textstore/streams/storage_calls.h"
#include "editor-control/textstore/streams/storage_result_map.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_result.h"
#include "platform/storage/storage_types.h"
#include "platform/storage/stream.h"

namespace mavo::ovmavo {
namespace {

using platform::HRESULT;

constexpr char kMergeDataName[] = "MergeDataName";
constexpr char kHtmlName[] = "HtmlAdditionalData";
constexpr char kVisualName[] = "VisualList";
constexpr int kStreamOption = 1;
constexpr std::uint32_t kPiece = 1024;
constexpr int kNewestVersion = 6;
constexpr std::uint32_t kFlagVisual = 0x10000;
constexpr std::uint32_t kVisualTag = 0x424D4456;  // "BMDV"
constexpr std::uint32_t kVisualHead = 80;
constexpr std::uint32_t kOldVisualHead = 72;
constexpr std::uint32_t kOldVisualRecord = 36;
constexpr std::uint16_t kHtmlEnd = 0xFFFF;
constexpr std::uint32_t kHtmlHeader = 1;
// Item ids by slot: the strings' and the numbers'.
constexpr std::uint16_t kStringIds[HtmlSettings::kStrings] = {1, 2, 5, 6};
// The two id tables share no number, so an item fits one slot at most. Together they cover 1 to 7,
// the range SaveHtmlSettings loops over.
constexpr std::uint16_t kNumberIds[HtmlSettings::kNumbers] = {3, 4, 7};

// A failed call is a read error in any case; a read that succeeded but came up short gets the code
// the caller chose.
int ReadFailure(HRESULT hr, int shortRead) { return platform::Failed(hr) ? kDocReadError : shortRead; }

// Everything from the stream's position to its end, in pieces: a read error
// gives -2. The length is never taken from the data.
int ReadRest(platform::Stream& stream, std::vector<std::uint8_t>& out) {
  std::uint8_t piece[kPiece];
  for (;;) {
    std::uint32_t got = 0;
    if (platform::Failed(stream.Read(piece, kPiece, &got))) return kDocReadError;
    out.insert(out.end(), piece, piece + got);
    // A piece shorter than asked for marks the end, so a stream of exactly 2048 bytes takes a
    // third read that brings 0 bytes. Growing the vector may throw std::bad_alloc, which the
    // callers turn into kDocNoMemory.
    if (got < kPiece) return kDocOk;
  }
}

}  // namespace

// ---- Merge data name ---------------------------------------------------------------

int CMergeDataName::LoadMergeDataName(platform::Storage& root) {
  // Dropping first means that each early return below leaves the object empty instead of holding
  // the previous document's name.
  Drop();
  StreamPtr stream;
  if (platform::Failed(StorageOpenStream(root, kMergeDataName, kStreamOpenMode, &stream))) return kDocOk;
  std::uint8_t head[4];
  HRESULT hr = 0;
  if (!ReadExactly(*stream, head, sizeof head, hr)) return ReadFailure(hr, kDocUnsupported);
  std::vector<std::uint8_t> block;
  try {
    if (const int code = ReadRest(*stream, block); code != kDocOk) return code;
  } catch (const std::bad_alloc&) {
    return kDocNoMemory;
  }
  // The members are set only after all reads succeeded. A stream with nothing behind its four
  // header bytes gives a block that is present but empty, and it is still written on the next
  // save.
  words_ = {ReadBE16(head), ReadBE16(head + 2)};
  block_ = std::move(block);
  return kDocOk;
}

int CMergeDataName::SaveMergeDataName(platform::Storage& root) const {
  if (!block_) return kDocOk;
  StreamPtr stream;
  if (const HRESULT hr = CreateStorageStream(root, kMergeDataName, kStreamCreateMode, kStreamOption, &stream);
      platform::Failed(hr)) {
    return MapStorageResult(hr);
  }
  std::vector<std::uint8_t> head;
  AppendBE16(head, words_[0]);
  AppendBE16(head, words_[1]);
  if (!WriteAll(*stream, head.data(), head.size())) {
    // The stream is released first, so that this function no longer holds it open when its name is
    // removed.
    stream.reset();
    static_cast<void>(RemoveOldStream(root, kMergeDataName));  // the write failure is the answer
    return kDocWriteError;
  }
  // The name is the merge feature's; a short copy of it does not lose the document.
  static_cast<void>(WriteAll(*stream, block_->data(), block_->size(), kPiece));
  return platform::Failed(stream->Commit()) ? kDocWriteError : kDocOk;
}

int CMergeDataName::LoadOldMergeDataName(const oldformat::CRecordCodec& codec, platform::Storage& records) {
  Drop();
  const std::shared_ptr<platform::Stream> record = codec.OpenStream(records, kOldRecord);
  if (!record) return kDocOk;
  std::vector<std::uint8_t> block;
  try {
    if (const int code = ReadRest(*record, block); code != kDocOk) return code;
  } catch (const std::bad_alloc&) {
    return kDocNoMemory;
  }
  block_ = std::move(block);
  // The old record has no header words, so both are set to 1. That first word is also what
  // SaveOldMergeDataName requires, so a name loaded from an old record can be written to one
  // again.
  words_ = {1, 1};
  return kDocOk;
}

int CMergeDataName::SaveOldMergeDataName(const oldformat::CRecordCodec& codec, platform::Storage& records) const {
  // The old record stores the block alone and cannot carry the header words; a block whose first
  // word is not 1 is left out and the save still succeeds. Unlike in the current form, a short
  // write of the block fails the save here.
  if (!block_ || words_[0] != 1) return kDocOk;
  const std::shared_ptr<platform::Stream> record = codec.CreateStream(records, kOldRecord);
  if (!record) return kDocCannotCreate;
  if (WriteAll(*record, block_->data(), block_->size(), kPiece)) return kDocOk;
  codec.DestroyStream(records, kOldRecord);
  return kDocWriteError;
}

// ---- HTML settings ---------------------------------------------------------------

int LoadHtmlSettings(platform::Storage& root, HtmlSettings& settings) {
  StreamPtr stream;
  if (const HRESULT hr = StorageOpenStream(root, kHtmlName, kStreamOpenMode, &stream); platform::Failed(hr)) {
    // Only a stream that does not exist means default settings; any other failure to open is
    // reported.
    return hr == platform::STG_E_FILENOTFOUND ? kDocOk : kDocCannotOpen;
  }
  platform::ElementStat stat;
  if (platform::Failed(stream->Stat(&stat)) || platform::Failed(stream->Seek(0, platform::SeekOrigin::Set))) {
    return kDocReadError;
  }
  std::uint8_t head[8];
  HRESULT hr = 0;
  if (!ReadExactly(*stream, head, sizeof head, hr)) return kDocReadError;
  std::uint64_t at = sizeof head;
  for (;;) {
    // An item is a u16 id, a u32 length and its data. The length counts UTF-16 units for strings
    // but bytes for numbers: the string "AB" under id 1 has length 2 and takes 6 + 4 = 10 bytes.
    std::uint8_t item[6];
    if (!ReadExactly(*stream, item, sizeof item, hr)) return kDocReadError;
    at += sizeof item;
    const std::uint16_t id = ReadBE16(item);
    const std::uint32_t length = ReadBE32(item + 2);
    // The end mark is required: a stream that stops before it is a read error. Items set up to
    // that point stay in settings, so a failed load can leave them partly changed.
    if (id == kHtmlEnd) return kDocOk;
    bool known = false;
    for (int i = 0; i < HtmlSettings::kStrings; ++i) {
      if (id != kStringIds[i]) continue;
      known = true;
      // The length is the file's: one past the stream is damage, not an allocation.
      if (2ull * length > stat.size - at) return kDocReadError;
      // The doubling is done in 64 bits, in the check above as well; in 32 bits a length of
      // 0x80000000 would become 0 and pass.
      std::vector<std::uint8_t> units(2ull * length);
      if (length > 0 && !ReadExactly(*stream, units.data(), static_cast<std::uint32_t>(units.size()), hr)) {
        return kDocReadError;
      }
      at += units.size();
      std::u16string text;
      for (std::uint32_t u = 0; u < length; ++u) text.push_back(static_cast<char16_t>(ReadBE16(&units[2 * u])));
      // A length of 0 stores an empty string, which differs from an unset one here but is skipped
      // by SaveHtmlSettings in the same way.
      settings.strings[static_cast<std::size_t>(i)] = std::move(text);
    }
    for (int i = 0; i < HtmlSettings::kNumbers; ++i) {
      if (id != kNumberIds[i]) continue;
      known = true;
      std::uint8_t value[4];
      if (length != sizeof value || !ReadExactly(*stream, value, sizeof value, hr)) return kDocReadError;
      at += sizeof value;
      settings.numbers[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(ReadBE32(value));
    }
    // An unknown id ends the load, although its length would allow stepping over it.
    if (!known) return kDocReadError;
  }
}

int SaveHtmlSettings(platform::Storage& root, const HtmlSettings& settings) {
  std::vector<std::uint8_t> bytes;
  AppendBE32(bytes, kHtmlHeader);
  AppendBE32(bytes, kHtmlHeader);
  // Remembered so that the size can show after the loop whether any item was added.
  const std::size_t headSize = bytes.size();
  // Items go in id order, each only when it differs from its default.
  for (std::uint16_t id = 1; id <= 7; ++id) {
    for (int i = 0; i < HtmlSettings::kStrings; ++i) {
      const auto& text = settings.strings[static_cast<std::size_t>(i)];
      if (id != kStringIds[i] || !text || text->empty()) continue;
      AppendBE16(bytes, id);
      AppendBE32(bytes, static_cast<std::uint32_t>(text->size()));
      for (const char16_t u : *text) AppendBE16(bytes, static_cast<std::uint16_t>(u));
    }
    for (int i = 0; i < HtmlSettings::kNumbers; ++i) {
      const std::int32_t value = settings.numbers[static_cast<std::size_t>(i)];
      if (id != kNumberIds[i] || value == HtmlSettings::kDefaultNumber) continue;
      AppendBE16(bytes, id);
      AppendBE32(bytes, 4);
      AppendBE32(bytes, static_cast<std::uint32_t>(value));
    }
  }
  if (bytes.size() == headSize) {
    // A stream left from an earlier save would bring the old settings back on the next load.
    return RemoveOldStream(root, kHtmlName) ? kDocOk : kDocWriteError;
  }
  // The end mark has the shape of an item, id and length, because the loader reads six bytes
  // before it looks at the id.
  AppendBE16(bytes, kHtmlEnd);
  AppendBE32(bytes, 0);
  StreamPtr stream;
  if (const HRESULT hr = CreateStorageStream(root, kHtmlName, kStreamCreateMode, kStreamOption, &stream);
      platform::Failed(hr)) {
    return MapStorageResult(hr);
  }
  if (WriteAll(*stream, bytes.data(), bytes.size()) && platform::Succeeded(stream->Commit())) return kDocOk;
  stream.reset();
  static_cast<void>(RemoveOldStream(root, kHtmlName));  // the write failure is the answer
  return kDocWriteError;
}

// ---- Page picture ----------------------------------------------------------------

std::int32_t LoadVisualPage(platform::Storage& root, int version) {
  // Every failure here answers 0, the same as having no picture, so a caller cannot tell an absent
  // stream from an unreadable one.
  if (version != kNewestVersion) return 0;
  StreamPtr stream;
  if (platform::Failed(StorageOpenStream(root, kVisualName, kStreamOpenMode, &stream))) return 0;
  std::uint8_t head[12];
  HRESULT hr = 0;
  if (!ReadExactly(*stream, head, sizeof head, hr)) return 0;
  // The page follows the size and the tag, four bytes each, in the order SaveVisualList writes
  // them.
  return static_cast<std::int32_t>(ReadBE32(head + 8));
}

namespace {

// The page a save draws: 0 when it draws none.
std::int32_t VisualPageOf(const VisualListSave& save) {
  // Saving into the current file keeps the document's own page and ignores the flags and the
  // request. Otherwise the request counts only with its flag: requestedPage 3 without kFlagVisual
  // gives 0, and the picture is removed.
  if (save.intoCurrentFile) return save.currentPage;
  return (save.flags & kFlagVisual) ? save.requestedPage : 0;
}

}  // namespace

int SaveVisualList(platform::Storage& root, const VisualListSave& save, PagePictureSource& source,
                   std::int32_t& page) {
  const std::int32_t wanted = VisualPageOf(save);
  if (wanted == 0) return RemoveOldStream(root, kVisualName) ? kDocOk : kDocWriteError;
  StreamPtr stream;
  if (const HRESULT hr = CreateStorageStream(root, kVisualName, kStreamCreateMode, kStreamOption, &stream);
      platform::Failed(hr)) {
    return MapStorageResult(hr);
  }
  bool written = false;
  try {
    PagePicture picture;
    // The palette must have exactly the size the descriptor implies, since its length is not
    // stored as a field of its own. A mismatch, like a page that cannot be drawn, leaves written
    // false, and the stream created above is removed.
    if (source.GetPagePicture(wanted, picture) && picture.palette.size() == picture.descriptor.PaletteBytes()) {
      std::vector<std::uint8_t> bytes;
      // The size field covers pixels, palette and the fixed part: 1000 pixel bytes and a 64-byte
      // palette give 1144.
      AppendBE32(bytes, static_cast<std::uint32_t>(picture.pixels.size() + picture.palette.size() + kVisualHead));
      AppendBE32(bytes, kVisualTag);
      AppendBE32(bytes, static_cast<std::uint32_t>(wanted));
      picture.descriptor.AppendStored(bytes);
      AppendBE32(bytes, static_cast<std::uint32_t>(picture.pixels.size()));
      written = WriteAll(*stream, bytes.data(), bytes.size()) &&
                WriteAll(*stream, picture.pixels.data(), picture.pixels.size(), kPiece) &&
                WriteAll(*stream, picture.palette.data(), picture.palette.size(), kPiece) &&
                platform::Succeeded(stream->Commit());
    }
  } catch (const std::bad_alloc&) {
    written = false;
  }
  if (!written) {
    stream.reset();
    static_cast<void>(RemoveOldStream(root, kVisualName));  // the write failure is the answer
    return kDocWriteError;
  }
  // The caller's page changes only once the stream is committed, so after a failure it keeps its
  // earlier value.
  page = wanted;
  return kDocOk;
}

int SaveOldVisualList(const oldformat::CRecordCodec& codec, platform::Storage& records, const VisualListSave& save,
                      PagePictureSource& source, std::int32_t& page) {
  const std::int32_t wanted = VisualPageOf(save);
  if (wanted == 0) {
    codec.DestroyStream(records, kOldVisualRecord);
    return kDocOk;
  }
  const std::shared_ptr<platform::Stream> record = codec.CreateStream(records, kOldVisualRecord);
  if (!record) return kDocCannotCreate;
  bool written = false;
  try {
    PagePicture picture;
    if (source.GetPagePicture(wanted, picture)) {
      // The older record has no page number and no palette.
      std::vector<std::uint8_t> bytes;
      // The size and the pixel count are little-endian in this record while the tag stays
      // big-endian. For 1000 pixel bytes the size is 1072.
      AppendLE32(bytes, static_cast<std::uint32_t>(picture.pixels.size() + kOldVisualHead));
      AppendBE32(bytes, kVisualTag);
      picture.descriptor.AppendHeld(bytes);
      AppendLE32(bytes, static_cast<std::uint32_t>(picture.pixels.size()));
      written = WriteAll(*record, bytes.data(), bytes.size()) &&
                WriteAll(*record, picture.pixels.data(), picture.pixels.size(), kPiece);
    }
  } catch (const std::bad_alloc&) {
    written = false;
  }
  if (!written) {
    // Covers a page that could not be drawn, a short write and a lack of memory alike: the record
    // was created before the drawing, so it has to go again.
    codec.DestroyStream(records, kOldVisualRecord);
    return kDocWriteError;
  }
  page = wanted;
  return kDocOk;
}

}  // namespace mavo::ovmavo
