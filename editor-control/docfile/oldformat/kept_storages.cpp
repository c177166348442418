/*
 * Names and opens streams, turns codec results into status words, and moves a record's bytes out
 * to a temporary compound file and back. ParkRecordData copies the bytes after an array's 4-byte
 * count into one stream, commits the storage and hands its handle to the caller, who keeps the
 * data alive by holding it. RestoreRecordData takes that handle, reads the same stream and makes
 * the count anew from the bytes it read.
 */
#include "editor-control/docfile/oldformat/kept_storages.h"

#include <algorithm>
#include <new>

#include "editor-control/docfile/oldformat/record_codec.h"
#include "editor-control/textstore/little_endian.h"
#include "editor-control/textstore/streams/block_array_ref.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/stream.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo::oldformat {
namespace {

constexpr char kFrameStreamPrefix[] = "OVFM_";
constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr std::uint32_t kRecordGroup = 1;
constexpr std::uint32_t kOpenMode = platform::STGM_READ | platform::STGM_SHARE_EXCLUSIVE;
constexpr std::uint32_t kKeptMode = platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE;
constexpr std::uint32_t kStreamCreateMode =
    platform::STGM_CREATE | platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE;
constexpr char16_t kParkedStreamName[] = u"Contents";
constexpr std::uint32_t kPiece = 1024;
constexpr std::uint32_t kCountSize = 4;

}  // namespace

std::string MakeFrameStreamName(std::uint32_t n) {
  std::string name(kFrameStreamPrefix);
  // Takes the highest digit first and drops what lies above 16 bits: 0x12AB3 gives OVFM_2AB3.
  for (int shift = 12; shift >= 0; shift -= 4) name.push_back(kHexDigits[(n >> shift) & 0xF]);
  return name;
}

std::shared_ptr<platform::Stream> OpenRecordStream(platform::Storage& storage, std::uint32_t kind) {
  std::shared_ptr<platform::Stream> stream;
  const std::u16string name = platform::Utf8ToUtf16(MakeRecordStreamName(kRecordGroup, kind));
  if (platform::Failed(storage.OpenStream(name, kOpenMode, &stream))) return nullptr;
  return stream;
}

std::uint16_t RecordStatusOfCode(int code) {
  switch (code) {
    case 0: return 9;
    case 1: return 0;
    case -43: return 14;
    case -11: return 10;
    case -7: return 3;
    case -1: return 15;
    default: return 8;
  }
}

bool CreateKeptStorage(KeptStorage& out) {
  CloseKeptStorage(out);
  std::shared_ptr<platform::Storage> made;
  if (platform::Failed(platform::CreateTemporaryCompoundFile(kKeptMode, &made)) || !made) return false;
  // Both members refer to the same storage object, so it lives until the last holder of either
  // lets go.
  out.handle = made;
  out.storage = std::move(made);
  return true;
}

bool OpenKeptStorage(const std::shared_ptr<platform::Storage>& handle, KeptStorage& out) {
  CloseKeptStorage(out);
  if (!handle) return false;
  out.handle = handle;
  out.storage = handle;
  return true;
}

bool CommitKeptStorage(KeptStorage& kept) {
  return kept.storage && platform::Succeeded(kept.storage->Commit());
}

void CloseKeptStorage(KeptStorage& kept) {
  kept.storage.reset();
  kept.handle.reset();
}

bool ParkRecordData(const BlockArrayRef& block, std::uint16_t record, std::shared_ptr<platform::Storage>& handle) {
  handle.reset();
  const std::uint32_t length = block.GetByteLength(record);
  // An array of exactly 4 bytes passes: it parks an empty stream.
  if (!block.Exists(record) || length < kCountSize) return false;
  KeptStorage kept;
  if (!CreateKeptStorage(kept)) return false;
  std::shared_ptr<platform::Stream> stream;
  if (platform::Failed(kept.storage->CreateStream(kParkedStreamName, kStreamCreateMode, &stream))) return false;
  std::uint8_t piece[kPiece];
  // Starts behind the count. For a length of 2500 the pieces are 1024, 1024 and 448 bytes, 2496 in
  // all.
  for (std::uint32_t at = kCountSize; at < length;) {
    const std::uint32_t n = std::min(kPiece, length - at);
    std::uint32_t written = 0;
    if (block.ReadBytes(record, at, n, piece) != n || platform::Failed(stream->Write(piece, n, &written)) ||
        written != n) {
      return false;
    }
    at += n;
  }
  // Released first, so that no stream of this storage is still open when it is committed.
  stream.reset();
  if (!CommitKeptStorage(kept)) return false;
  // Set as the last step, so every failure above leaves the caller with the empty handle from the
  // start.
  handle = kept.handle;
  return true;
}

int RestoreRecordData(BlockArrayRef& block, std::uint16_t record, const std::shared_ptr<platform::Storage>& handle) {
  KeptStorage kept;
  if (!OpenKeptStorage(handle, kept)) return 0;
  std::shared_ptr<platform::Stream> stream;
  if (platform::Failed(kept.storage->OpenStream(kParkedStreamName, kOpenMode, &stream))) return 0;
  if (record >= block.GetCount() && block.EnsureArray(record, 1) != 1) return 0;
  std::uint8_t piece[kPiece];
  std::uint32_t total = 0;
  for (;;) {
    std::uint32_t read = 0;
    if (platform::Failed(stream->Read(piece, kPiece, &read))) return 0;
    if (read > 0 && block.Insert(record, total, read, piece) != read) return 0;
    total += read;
    // A piece that is not full ends the data. When the parked length is a multiple of 1024, one
    // more read of 0 bytes ends the loop, and nothing is inserted for it.
    if (read < kPiece) break;
  }
  std::uint8_t count[kCountSize];
  PutLE32(count, total);
  // The count is known only after the last read, so it goes in last and in front of the data: 2496
  // restored bytes make an array of 2500 again.
  return block.Insert(record, 0, kCountSize, count) == kCountSize ? 1 : 0;
}

}  // namespace mavo::ovmavo::oldformat
