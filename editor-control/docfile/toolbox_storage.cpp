/*
 * Carries a document's tool box between its storage form and a flat record form, holding it in
 * between as a temporary compound file in kept_. Loading or converting an old record fills kept_;
 * saving or writing an old record reads it and leaves it in place. Both filling methods drop the
 * earlier copy first and set kept_ only after the new one is committed, so after a failure nothing
 * is kept. A document with no tool box counts as success in all four methods. The storage form has
 * big-endian numbers and one substorage per item, the record little-endian numbers with the items
 * one after another.
 */
#include "editor-control/docfile/toolbox_storage.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "editor-control/docfile/doc_stream_table.h"
#include "editor-control/docfile/oldformat/record_codec.h"
#include "editor-control/docfile/stream_bytes.h"
#include "editor-control/textstore/little_endian.h"
#include "editor-control/textstore/streams/storage_result_map.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_types.h"
#include "platform/storage/stream.h"

namespace mavo::ovmavo {
namespace {

using platform::HRESULT;

constexpr char16_t kToolboxName[] = u"Toolbox";
constexpr char16_t kInfoName[] = u"ToolboxInfo";
constexpr char16_t kDataName[] = u"ToolboxData";
constexpr char16_t kObjectDataName[] = u"ToolboxObjectData";
// Structured storage requires exclusive sharing for streams and substorages opened inside another
// storage, so all three modes carry it.
constexpr std::uint32_t kReadMode = platform::STGM_READ | platform::STGM_SHARE_EXCLUSIVE;
constexpr std::uint32_t kKeptMode = platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE;
constexpr std::uint32_t kCreateMode = platform::STGM_CREATE | platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE;
// A 16-bit number followed by two fields of kItemFieldSize bytes; the size is the same in the old
// record and in the info stream.
constexpr std::size_t kItemHeaderSize = 2 + 2 * CKeptToolbox::kItemFieldSize;
constexpr std::uint16_t kInfoVersion = 1;

// Item i (from 1) lives in "ToolBox" and i as five upper-case hex digits.
std::u16string ItemStorageName(std::uint32_t item) {
  char digits[8];
  // Item 26 gives "ToolBox0001A". Counts are 16-bit, so the highest item, 65535, gives
  // "ToolBox0FFFF" and the mask never cuts a number. Reading and writing must both build names
  // here, or items are not found again.
  std::snprintf(digits, sizeof digits, "%05X", item & 0xFFFFFu);
  std::u16string name = u"ToolBox";
  for (const char* c = digits; *c; ++c) name.push_back(static_cast<char16_t>(*c));
  return name;
}

// A failed call that the storage library reported, or a short transfer.
struct Outcome {
  int code = kDocOk;
  [[nodiscard]] bool Ok() const { return code == kDocOk; }
  // Returns true when the call succeeded, so calls can be chained with && and stop at the first
  // failure. The first failure's code stays; later ones do not replace it.
  bool Fail(HRESULT hr) {
    if (platform::Failed(hr) && code == kDocOk) code = MapStorageResult(hr);
    return platform::Succeeded(hr);
  }
};

// A length-prefixed item stream ("ToolboxData", "ToolboxObjectData"): its
// bytes, empty when the stream is missing. False on a damaged stream.
bool ReadItemStream(platform::Storage& item, const char16_t* name, std::vector<std::uint8_t>& bytes, int& code) {
  bytes.clear();
  std::shared_ptr<platform::Stream> stream;
  // Any failure to open counts as a missing stream: the result is true with no bytes, which
  // callers treat as length 0.
  if (platform::Failed(item.OpenStream(name, kReadMode, &stream))) return true;
  std::uint8_t head[4];
  HRESULT hr = 0;
  if (!ReadExactly(*stream, head, 4, hr)) {
    // ReadExactly can return false without a failed result, when the stream ends too early; that
    // case becomes a read error.
    code = platform::Failed(hr) ? MapStorageResult(hr) : kDocReadError;
    return false;
  }
  platform::ElementStat stat;
  const std::uint32_t length = ReadBE32(head);
  if (platform::Failed(stream->Stat(&stat)) || stat.size < 4u + length) {
    code = kDocReadError;
    return false;
  }
  bytes.resize(length);
  if (length > 0 && !ReadExactly(*stream, bytes.data(), length, hr)) {
    code = platform::Failed(hr) ? MapStorageResult(hr) : kDocReadError;
    return false;
  }
  return true;
}

// Written only when there is something to write: a missing stream reads as length 0.
bool WriteItemStream(platform::Storage& item, const char16_t* name, const std::vector<std::uint8_t>& bytes,
                     Outcome& out) {
  if (bytes.empty()) return true;
  std::shared_ptr<platform::Stream> stream;
  if (!out.Fail(item.CreateStream(name, kCreateMode, &stream))) return false;
  std::vector<std::uint8_t> head;
  AppendBE32(head, static_cast<std::uint32_t>(bytes.size()));
  if (!WriteAll(*stream, head.data(), 4)) {
    out.code = kDocWriteError;
    return false;
  }
  if (!WriteAll(*stream, bytes.data(), bytes.size(), CKeptToolbox::kPieceSize)) {
    out.code = kDocWriteError;
    return false;
  }
  return true;
}

}  // namespace

int CKeptToolbox::LoadToolbox(platform::Storage& root) {
  kept_.reset();
  std::shared_ptr<platform::Storage> toolbox;
  // Read access is enough to copy it, and a file opened read-only keeps its tool box too.
  if (platform::Failed(root.OpenStorage(kToolboxName, kReadMode, &toolbox))) return kDocOk;
  std::shared_ptr<platform::Storage> kept;
  Outcome out;
  try {
    // Each step runs only if the one before it succeeded, so a partial copy is never committed.
    if (out.Fail(platform::CreateTemporaryCompoundFile(kKeptMode, &kept)) && out.Fail(toolbox->CopyTo(*kept))) {
      static_cast<void>(out.Fail(kept->Commit()));  // the outcome holds the failure
    }
  } catch (const std::bad_alloc&) {
    return kDocNoMemory;
  }
  if (!out.Ok()) return out.code;
  kept_ = std::move(kept);
  return kDocOk;
}

// With nothing kept, root is left untouched. Otherwise the create mode replaces a "Toolbox"
// already there. Only the new substorage is committed here, not root itself.
int CKeptToolbox::SaveToolbox(platform::Storage& root) {
  if (!kept_) return kDocOk;
  std::shared_ptr<platform::Storage> target;
  Outcome out;
  try {
    if (out.Fail(root.CreateStorage(kToolboxName, kCreateMode, &target)) && out.Fail(kept_->CopyTo(*target))) {
      static_cast<void>(out.Fail(target->Commit()));  // the outcome holds the failure
    }
  } catch (const std::bad_alloc&) {
    return kDocNoMemory;
  }
  return out.code;
}

// The record holds a value and an item count, then for each item its header and two blocks, each
// led by a 32-bit length. A record that ends early gives kDocUnsupported, while a failure reported
// by the storage gives its mapped code.
int CKeptToolbox::ConvertOldToolbox(const oldformat::CRecordCodec& codec, platform::Storage& records) {
  kept_.reset();
  const std::shared_ptr<platform::Stream> record = codec.OpenStream(records, kOldRecord);
  if (!record) return kDocOk;
  std::shared_ptr<platform::Storage> kept;
  Outcome out;
  try {
    if (!out.Fail(platform::CreateTemporaryCompoundFile(kKeptMode, &kept))) return out.code;
    HRESULT hr = 0;
    std::uint8_t head[4];
    if (!ReadExactly(*record, head, 4, hr)) return platform::Failed(hr) ? MapStorageResult(hr) : kDocUnsupported;
    const std::uint16_t value = GetLE16(head);
    const std::uint16_t count = GetLE16(head + 2);
    // The info stream's content is gathered in memory while the items are read, and written once
    // after the last: 6 bytes plus kItemHeaderSize for each item.
    std::vector<std::uint8_t> info;
    AppendBE16(info, kInfoVersion);
    AppendBE16(info, value);
    AppendBE16(info, count);
    for (std::uint32_t i = 1; i <= count; ++i) {
      std::uint8_t header[kItemHeaderSize];
      if (!ReadExactly(*record, header, sizeof header, hr)) {
        return platform::Failed(hr) ? MapStorageResult(hr) : kDocUnsupported;
      }
      // Only the leading number changes byte order: bytes 34 12 are read as 0x1234 and stored as
      // 12 34. The two fields after it are copied byte for byte.
      AppendBE16(info, GetLE16(header));
      info.insert(info.end(), header + 2, header + sizeof header);
      std::shared_ptr<platform::Storage> item;
      // Made even when both blocks turn out empty, so each counted item has its storage.
      if (!out.Fail(kept->CreateStorage(ItemStorageName(i), kCreateMode, &item))) return out.code;
      // The order of the names is the order of the blocks in the record; WriteOldToolbox uses the
      // same one.
      for (const char16_t* name : {kDataName, kObjectDataName}) {
        std::uint8_t lengthBytes[4];
        if (!ReadExactly(*record, lengthBytes, 4, hr)) {
          return platform::Failed(hr) ? MapStorageResult(hr) : kDocUnsupported;
        }
        // The length comes from the file: read it piece by piece, never trusting it for one allocation.
        std::vector<std::uint8_t> bytes;
        std::uint32_t left = GetLE32(lengthBytes);
        std::uint8_t piece[kPieceSize];
        while (left > 0) {
          // A block of kPieceSize + 10 bytes takes two rounds, the second of 10 bytes. The vector
          // grows only by bytes really read, so a false length ends in a failed read.
          const std::uint32_t n = std::min(left, kPieceSize);
          if (!ReadExactly(*record, piece, n, hr)) return platform::Failed(hr) ? MapStorageResult(hr) : kDocUnsupported;
          bytes.insert(bytes.end(), piece, piece + n);
          left -= n;
        }
        if (!WriteItemStream(*item, name, bytes, out)) return out.code;
      }
      // The item is committed before its parent, since a parent's commit does not take in
      // uncommitted changes of an open substorage.
      if (!out.Fail(item->Commit())) return out.code;
    }
    std::shared_ptr<platform::Stream> infoStream;
    if (!out.Fail(kept->CreateStream(kInfoName, kCreateMode, &infoStream))) return out.code;
    if (!WriteAll(*infoStream, info.data(), static_cast<std::uint32_t>(info.size()))) return kDocWriteError;
    if (!out.Fail(kept->Commit())) return out.code;
  } catch (const std::bad_alloc&) {
    return kDocNoMemory;
  }
  kept_ = std::move(kept);
  return kDocOk;
}

int CKeptToolbox::WriteOldToolbox(const oldformat::CRecordCodec& codec, platform::Storage& records) {
  if (!kept_) return kDocOk;
  int code = kDocOk;
  try {
    const std::shared_ptr<platform::Stream> record = codec.CreateStream(records, kOldRecord);
    if (!record) return kDocCannotCreate;
    // The body is a lambda so that each early return ends up at the single clean-up below.
    code = [&]() -> int {
      std::shared_ptr<platform::Stream> info;
      if (platform::Failed(kept_->OpenStream(kInfoName, kReadMode, &info))) return kDocReadError;
      HRESULT hr = 0;
      std::uint8_t head[6];
      if (!ReadExactly(*info, head, sizeof head, hr)) return kDocReadError;
      // The head is version, value and count, two bytes each, so the count starts at byte 4.
      const std::uint16_t count = ReadBE16(head + 4);
      std::vector<std::uint8_t> out;
      AppendLE16(out, ReadBE16(head + 2));
      AppendLE16(out, count);
      if (!WriteAll(*record, out.data(), static_cast<std::uint32_t>(out.size()))) return kDocWriteError;
      for (std::uint32_t i = 1; i <= count; ++i) {
        std::uint8_t header[kItemHeaderSize];
        if (!ReadExactly(*info, header, sizeof header, hr)) return kDocReadError;
        // The buffer is reused: it collects one item's header and both blocks, which then go out
        // in one call.
        out.clear();
        AppendLE16(out, ReadBE16(header));
        out.insert(out.end(), header + 2, header + sizeof header);
        std::shared_ptr<platform::Storage> item;
        // An item without a storage is no error: both its lengths are written as 0, so the record
        // still has the number of items its count states.
        const bool hasItem = platform::Succeeded(kept_->OpenStorage(ItemStorageName(i), kReadMode, &item));
        for (const char16_t* name : {kDataName, kObjectDataName}) {
          std::vector<std::uint8_t> bytes;
          int itemCode = kDocOk;
          // Unlike a missing stream, a damaged one ends the whole write with its code.
          if (hasItem && !ReadItemStream(*item, name, bytes, itemCode)) return itemCode;
          AppendLE32(out, static_cast<std::uint32_t>(bytes.size()));
          out.insert(out.end(), bytes.begin(), bytes.end());
        }
        if (!WriteAll(*record, out.data(), out.size(), kPieceSize)) return kDocWriteError;
      }
      return kDocOk;
    }();
  } catch (const std::bad_alloc&) {
    code = kDocNoMemory;
  }
  // Removes the half-written record after any failure, running out of memory included, so that no
  // truncated one stays among the records.
  if (code != kDocOk) codec.DestroyStream(records, kOldRecord);
  return code;
}

}  // namespace mavo::ovmavo
