// The stream drivers of the codec: every stream of an older document read
// in the format's order, and written back in it for the main document or a
// box-chain text; the grouping file names (stream 1) and the user-defined
// character font names (stream 6) with them.

#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "editor-control/docfile/oldformat/old_document_side.h"
#include "editor-control/docfile/oldformat/record_codec.h"
#include "editor-control/textstore/little_endian.h"
#include "editor-control/textstore/streams/block_array_ref.h"
#include "platform/memory/movable_block.h"
#include "platform/storage/storage.h"
#include "platform/storage/stream.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo::oldformat {
namespace {

constexpr std::uint32_t kGroupingNamesStream = 1;
constexpr std::uint32_t kUserFontStream = 6;
constexpr std::uint32_t kUserFontField = 256;
constexpr std::uint32_t kDescriptionGroup = 0;

// The grouping file names' record: a kind, the count of names (in the head
// record), and an ANSI path.
constexpr std::size_t kNameRecordSize = 288;
// The path field runs from byte 8 to byte 267 of the 288; the bytes outside the three fields stay
// zero.
constexpr std::size_t kNameKindAt = 0;
constexpr std::size_t kNameCountAt = 2;
constexpr std::size_t kNamePathAt = 8;
constexpr std::size_t kNamePathSize = 260;
constexpr std::uint16_t kHeadRecordKind = 2;
constexpr std::uint16_t kNameRecordKind = 1;

// A read that succeeds but delivers fewer than n bytes counts as a failure, so a truncated stream
// is not taken for a filled buffer.
bool ReadAll(platform::Stream& stream, void* out, std::uint32_t n) {
  std::uint32_t got = 0;
  return platform::Succeeded(stream.Read(out, n, &got)) && got == n;
}

bool WriteAll(platform::Stream& stream, const void* data, std::uint32_t n) {
  std::uint32_t put = 0;
  return platform::Succeeded(stream.Write(data, n, &put)) && put == n;
}

// The path is cut to 259 bytes. As the record starts zeroed, the path field therefore always ends
// in a NUL.
std::vector<std::uint8_t> NameRecord(std::uint16_t kind, std::uint16_t count, const std::string& path) {
  std::vector<std::uint8_t> record(kNameRecordSize, 0);
  PutLE16(record.data() + kNameKindAt, kind);
  PutLE16(record.data() + kNameCountAt, count);
  std::copy_n(path.begin(), std::min(path.size(), kNamePathSize - 1), record.begin() + kNamePathAt);
  return record;
}

// Stops after 260 bytes when the field holds no NUL, so a damaged record cannot lead the scan past
// the path field.
std::string PathOfRecord(const std::uint8_t* record) {
  const auto* path = reinterpret_cast<const char*>(record + kNamePathAt);
  std::size_t n = 0;
  while (n < kNamePathSize && path[n] != 0) ++n;
  return std::string(path, n);
}

}  // namespace

// Reads in a fixed order and returns at the first failure. The buffers are released before reading
// and not afterwards, so what the readers store is still there when this returns, unlike in the
// two write drivers.
int CRecordCodec::ReadStreams() {
  if (!storage_) return kCodecCannotRead;
  ReleaseBuffers();
  platform::Storage& storage = *storage_;
  if (const int body = ReadMainBody(storage); body != kCodecOk) return body;
  // A file without the postcard record leaves no Status of an earlier document.
  if (side_ && !IsBoxChainOperation()) side_->ApplyAutoLayoutStatus(0);
  if (const int records = ReadDocumentRecords(); records != kCodecOk) return records;
  if (const auto settings = OpenStream(storage, kSettingsStream)) {
    if (const int read = ReadSettingsStream(*settings); read != kCodecOk) return read;
  }
  // A missing stream counts as success, because these streams are optional. A reader's own failure
  // code is dropped here; the caller below reports kCodecCannotRead for any of them.
  const auto side = [&](std::uint32_t index, std::uint32_t group, auto read) {
    const auto stream = OpenStream(storage, index, group);
    return !stream || read(stream.get()) == kCodecOk;
  };
  // The || chain stops at the first failing stream, so the later ones are not opened then.
  if (!side(kLinkRecordStream, kDefaultGroup, [&](platform::Stream* s) { return ReadLinkRecords(s); }) ||
      !side(kDescriptionStream, kDescriptionGroup, [&](platform::Stream* s) { return ReadObjectDescriptions(s); }) ||
      !side(kPlacementStream, kDefaultGroup, [&](platform::Stream* s) { return ReadObjectPlacements(s); }) ||
      !side(kMainPieceStream, kDefaultGroup, [&](platform::Stream* s) { return ReadRuledLinePieces(s, 0); }) ||
      !side(kFootnotePieceStream, kDefaultGroup, [&](platform::Stream* s) { return ReadRuledLinePieces(s, 1); })) {
    return kCodecCannotRead;
  }
  // The document side is required from here on, even for a file without a figure layer or font
  // names. Having passed this test, the font loop below uses side_ without checking it again.
  if (!side_ || !side_->LoadFigureLayer(storage)) return kCodecLoadFailed;
  if (const auto fonts = OpenStream(storage, kUserFontStream)) {
    // Two fixed 256-byte fields follow each other, one per font slot. An empty field is still
    // consumed, so the second stays aligned, and its slot is simply not set.
    for (int which = 0; which < 2; ++which) {
      std::uint8_t field[kUserFontField];
      if (!ReadAll(*fonts, field, sizeof field)) return kCodecCannotRead;
      if (field[0] == 0) continue;
      std::size_t n = 0;
      while (n < sizeof field && field[n] != 0) ++n;
      // The name may fill all 256 bytes without a NUL, hence the explicit length. A name that does
      // not convert, or converts to nothing, fails the whole load.
      const auto name = platform::AnsiToUnicodeStrict(std::string_view(reinterpret_cast<const char*>(field), n));
      if (!name || name->empty()) return kCodecLoadFailed;
      if (!side_->SetUserFontName(which, *name)) return kCodecCannotCreate;
    }
  }
  if (const auto names = OpenStream(storage, kGroupingNamesStream)) {
    if (const int read = ReadGroupingNames(*names); read != kCodecOk) return read;
  }
  return kCodecOk;
}

int CRecordCodec::ReadGroupingNames(platform::Stream& stream) {
  std::uint8_t total[4];
  // The leading total counts its own four bytes, so anything below 4 is invalid and would wrap
  // around in the subtraction below. A total of 604 announces an image of 600 bytes.
  if (!ReadAll(stream, total, 4) || GetLE32(total) < 4) return kCodecCannotRead;
  auto block = platform::MovableBlock::Create(1);
  BlockArrayRef image;
  if (!block || image.Attach(block.get(), 0) != 1) return kCodecNoMemory;
  int code = 0;
  const std::uint32_t size = GetLE32(total) - 4;
  if (image.LoadImage(stream, size, code) != size || code != BlockArrayRef::kOk) return code;
  std::vector<std::uint8_t> record(kNameRecordSize);
  // Array 0 is the head record, so the names start at id 1: a count of 3 gives ids 1 and 2. A
  // short record or a path that does not convert is skipped and the rest still load; only a
  // failure to store a name ends the read.
  for (std::uint16_t id = 1; id < image.GetCount(); ++id) {
    if (image.ReadBytes(id, 0, kNameRecordSize, record.data()) != kNameRecordSize) continue;
    std::u16string path;
    if (StoredNameToPath(PathOfRecord(record.data()), path, kNamePathSize) != 1) continue;
    if (PutGroupingFileName(id, std::move(path)) != 1) return kCodecNoMemory;
  }
  return kCodecOk;
}

int CRecordCodec::WriteGroupingNames(platform::Storage& storage) {
  // Slot 0 is not a name, so fewer than two slots means there is nothing to save. A stream from an
  // earlier save is removed, or the next load would bring its names back.
  if (groupingNames_.size() < 2) {
    DestroyStream(storage, kGroupingNamesStream);
    return kCodecOk;
  }
  const auto stream = CreateStream(storage, kGroupingNamesStream);
  if (!stream) return kCodecCannotCreate;
  auto block = platform::MovableBlock::Create(1);
  BlockArrayRef image;
  if (!block || image.Attach(block.get(), 0) != 1) return kCodecNoMemory;
  const auto count = static_cast<std::uint16_t>(groupingNames_.size() - 1);
  std::string own;
  // The head record carries the document's own path. Without a document side, or when the path
  // does not convert, it is left empty and the save goes on, whereas a grouping name that does not
  // convert stops it.
  if (side_ && PathToStoredName(side_->DocumentPath(), own, kNamePathSize) != 1) own.clear();
  std::vector<std::uint8_t> head = NameRecord(kHeadRecordKind, count, own);
  // The ids follow the fixed 288 bytes as little-endian words. Two names give a head of 292 bytes
  // ending in 01 00 02 00.
  for (std::uint16_t id = 1; id <= count; ++id) {
    head.push_back(static_cast<std::uint8_t>(id));
    head.push_back(static_cast<std::uint8_t>(id >> 8));
  }
  if (image.EnsureArray(0, 1) != 1 || image.Insert(0, 0, static_cast<std::uint32_t>(head.size()), head.data()) != head.size()) {
    return kCodecNoMemory;
  }
  for (std::uint16_t id = 1; id <= count; ++id) {
    std::string stored;
    // An unset slot is still written, with an empty path, so that each array's index remains equal
    // to its id and matches the list in the head.
    if (groupingNames_[id] && PathToStoredName(*groupingNames_[id], stored, kNamePathSize) != 1) return kCodecNoMemory;
    const std::vector<std::uint8_t> record = NameRecord(kNameRecordKind, 0, stored);
    if (image.EnsureArray(id, 1) != 1 || image.Insert(id, 0, kNameRecordSize, record.data()) != kNameRecordSize) {
      return kCodecNoMemory;
    }
  }
  int code = 0;
  // The first four bytes are left for the total, which is known only once the image is saved. The
  // second seek returns to fill it in, adding 4 for the field itself as ReadGroupingNames expects.
  if (platform::Failed(stream->Seek(4, platform::SeekOrigin::Set))) return kCodecCannotWrite;
  const std::uint32_t written = image.SaveImage(*stream, code);
  if (code != BlockArrayRef::kOk) return kCodecCannotWrite;
  std::uint8_t total[4];
  PutLE32(total, written + 4);
  if (platform::Failed(stream->Seek(0, platform::SeekOrigin::Set)) || !WriteAll(*stream, total, 4)) {
    return kCodecCannotWrite;
  }
  return kCodecOk;
}

int CRecordCodec::WriteBodyStreams(platform::Storage& storage) {
  if (WriteMainBodyBytes(storage) != 1 || WriteMainBodyDecorations(storage) != 1) return kCodecCannotWrite;
  return kCodecOk;
}

int CRecordCodec::WriteRecordStreams(platform::Storage& storage) {
  {
    const auto records = CreateStream(storage, kDocumentRecordStream);
    if (!records) return kCodecCannotCreate;
    if (const int written = WriteDocumentRecords(*records); written != kCodecOk) return written;
  }
  // The settings writer can tell that there is nothing to write only after its stream has been
  // created. The inner block ends the stream object's life before DestroyStream removes that
  // stream.
  int written = kCodecOk;
  {
    const auto settings = CreateStream(storage, kSettingsStream);
    if (!settings) return kCodecCannotCreate;
    written = WriteSettingsStream(*settings);
  }
  // Nothing to keep: no stream, and none left from an earlier save.
  if (written == kCodecNothingToWrite) {
    DestroyStream(storage, kSettingsStream);
    return kCodecOk;
  }
  return written;
}

int CRecordCodec::WriteStreams() {
  // The steps run in a lambda called on the spot, so every early return inside it still passes
  // through ReleaseBuffers below.
  const int result = [&] {
    if (!storage_) return kCodecCannotWrite;
    platform::Storage& storage = *storage_;
    if (const int body = WriteBodyStreams(storage); body != kCodecOk) return body;
    if (const int records = WriteRecordStreams(storage); records != kCodecOk) return records;
    // Writes a stream when its content is present and otherwise destroys it, so that a save over
    // an existing storage leaves no outdated records for ReadStreams to pick up.
    const auto side = [&](std::uint32_t index, std::uint32_t group, bool present, auto write) {
      if (!present) {
        DestroyStream(storage, index, group);
        return kCodecOk;
      }
      const auto stream = CreateStream(storage, index, group);
      return stream ? write(stream.get()) : kCodecCannotCreate;
    };
    // The initializers run in order and all four do run, even after one has failed; the loop then
    // reports the first failure. Reading differs in that it stops at once.
    const int sides[] = {
        side(kLinkRecordStream, kDefaultGroup, LinkRecordCount() > 0, [&](platform::Stream* s) { return WriteLinkRecords(s); }),
        side(kDescriptionStream, kDescriptionGroup, objectCount_ > 0 && descriptions_,
             [&](platform::Stream* s) { return WriteObjectDescriptions(s); }),
        side(kPlacementStream, kDefaultGroup, objectCount_ > 0 && placements_,
             [&](platform::Stream* s) { return WriteObjectPlacements(s); }),
        side(kMainPieceStream, kDefaultGroup, RuledLinePieceCount(0) > 0,
             [&](platform::Stream* s) { return WriteRuledLinePieces(0, s); }),
    };
    for (const int r : sides) {
      if (r != kCodecOk) return r;
    }
    // The footnote text's pieces do not stop the save.
    static_cast<void>(side(kFootnotePieceStream, kDefaultGroup, RuledLinePieceCount(1) > 0,
                           [&](platform::Stream* s) { return WriteRuledLinePieces(1, s); }));
    // With the version 3 layouts no figure layer is saved and the document side may be absent at
    // this point. With the other layouts a missing side fails the save.
    if (!UsesVersion3Layouts() && (!side_ || !side_->SaveFigureLayer(storage))) return kCodecCannotWrite;
    return WriteGroupingNames(storage);
  }();
  ReleaseBuffers();
  return result;
}

// Writes a smaller set than WriteStreams: body, records, settings, the main text's ruled line
// pieces and the figure layer. Links, object descriptions, placements, footnote pieces and
// grouping names are not touched. The figure layer is saved whatever the layout version, so a
// document side is always needed.
int CRecordCodec::WriteBoxChainStreams() {
  const int result = [&] {
    if (!storage_) return kCodecCannotWrite;
    platform::Storage& storage = *storage_;
    if (const int body = WriteBodyStreams(storage); body != kCodecOk) return body;
    if (const int records = WriteRecordStreams(storage); records != kCodecOk) return records;
    if (RuledLinePieceCount(0) > 0) {
      const auto pieces = CreateStream(storage, kMainPieceStream);
      if (!pieces) return kCodecCannotCreate;
      if (const int written = WriteRuledLinePieces(0, pieces.get()); written != kCodecOk) return written;
    }
    if (!side_ || !side_->SaveFigureLayer(storage)) return kCodecCannotWrite;
    return kCodecOk;
  }();
  ReleaseBuffers();
  return result;
}

}  // namespace mavo::ovmavo::oldformat
