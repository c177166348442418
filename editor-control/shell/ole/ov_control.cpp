/*
 * Carries an embedded control's persistence: start on a storage, load, save, then take up the
 * storage the container settled on. A format mark stream tells whether a storage is in the
 * control's own format; that answer, kept from Load, also decides how Save writes. Own-format
 * storages go through the document hooks, others through a native stream that holds the data as
 * one block. storage_ is the working storage from InitNew, Load or SaveCompleted until
 * HandsOffStorage drops it, and Save with sameAsLoad needs it.
 */
#include "editor-control/shell/ole/ov_control.h"

#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_result.h"
#include "platform/storage/storage_types.h"
#include "platform/storage/stream.h"

#include <new>
#include <string>

namespace mavo::ovmavo {
namespace {

using platform::HRESULT;
using platform::Storage;

constexpr std::uint32_t kReadExclusive = platform::STGM_READ | platform::STGM_SHARE_EXCLUSIVE;
constexpr std::uint32_t kWriteExclusive = platform::STGM_WRITE | platform::STGM_SHARE_EXCLUSIVE;
constexpr std::uint32_t kCreateExclusive = platform::STGM_CREATE | kWriteExclusive;
constexpr std::uint32_t kMemoryMode = platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE;
// A format name is short; a longer mark is not one of ours.
constexpr std::uint64_t kMaxFormatMarkBytes = 512;

bool ReadWholeStream(platform::Stream& stream, std::vector<std::uint8_t>& out) {
  platform::ElementStat stat;
  // Read takes a 32-bit length, so a larger stream is refused before any memory is asked for.
  if (platform::Failed(stream.Stat(&stat)) || stat.size > UINT32_MAX) return false;
  try {
    out.resize(static_cast<std::size_t>(stat.size));
  } catch (const std::bad_alloc&) {
    return false;
  }
  std::uint32_t read = 0;
  // The read starts at the beginning wherever the stream stood, and fewer bytes than Stat promised
  // count as failure.
  return platform::Succeeded(stream.Seek(0, platform::SeekOrigin::Set)) &&
         platform::Succeeded(stream.Read(out.data(), static_cast<std::uint32_t>(out.size()), &read)) &&
         read == out.size();
}

}  // namespace

HRESULT COvControl::WriteFormatMark(Storage& storage, std::u16string_view format) {
  std::shared_ptr<platform::Stream> stream;
  if (HRESULT hr = storage.CreateStream(kFormatMarkStreamName, kCreateExclusive, &stream); platform::Failed(hr)) {
    return hr;
  }
  std::vector<std::uint8_t> bytes;
  for (char16_t c : format) {
    // Low byte first, whatever the machine's order, and no terminator: the letter A (0x0041)
    // becomes 41 00. ReadFormatMark joins the pairs the same way.
    bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(c >> 8));
  }
  std::uint32_t written = 0;
  const HRESULT hr = stream->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &written);
  if (platform::Failed(hr)) return hr;
  // A write can succeed and still be short; that would leave a cut-off mark, so it is reported as
  // a fault.
  return written == bytes.size() ? platform::S_OK : platform::STG_E_WRITEFAULT;
}

bool COvControl::ReadFormatMark(Storage& storage, std::u16string& format) {
  format.clear();
  std::shared_ptr<platform::Stream> stream;
  if (platform::Failed(storage.OpenStream(kFormatMarkStreamName, kReadExclusive, &stream))) return false;
  platform::ElementStat stat;
  // Size is tested before reading, so a huge stream costs no memory; an odd size cannot be made of
  // 16-bit characters.
  if (platform::Failed(stream->Stat(&stat)) || stat.size > kMaxFormatMarkBytes || stat.size % 2 != 0) return false;
  std::vector<std::uint8_t> bytes;
  if (!ReadWholeStream(*stream, bytes)) return false;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    format += static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
  }
  return true;
}

bool COvControl::IsOwnFormatStorage(Storage& storage) {
  const std::u16string own = GetStorageClipboardFormat();
  std::u16string format;
  // A control without a format name owns no storage; otherwise an empty mark would match it.
  return !own.empty() && ReadFormatMark(storage, format) && format == own;
}

// The storage library's wrapper document works on the container's storage
// itself; its inner storage holds the native stream once it is written to.
StoragePtr COvControl::OpenStorageWrapper(const StoragePtr& storage, bool forWrite) {
  if (!storage) return nullptr;
  if (!forWrite) return storage;
  // Opened just to see that the stream exists or can be made. It closes on return, which frees the
  // exclusive share for SaveNativeStream to open it again.
  std::shared_ptr<platform::Stream> stream;
  if (platform::Succeeded(storage->OpenStream(kNativeStreamName, kWriteExclusive, &stream))) return storage;
  if (platform::Failed(storage->CreateStream(kNativeStreamName, kCreateExclusive, &stream))) return nullptr;
  return storage;
}

HRESULT COvControl::WriteFormatAndUserType(Storage& target) {
  return WriteFormatMark(target, GetStorageClipboardFormat());
}

HRESULT COvControl::InitNew(const StoragePtr& storage) {
  if (!storage) return platform::E_INVALIDARG;
  // With persistence off the three entry points answer differently: InitNew fails, Load gives
  // S_FALSE and Save gives S_OK without writing.
  if (!persistEnabled_) return platform::E_FAIL;
  StoragePtr working = wrapStorage_ ? OpenStorageWrapper(storage, true) : storage;
  if (!working) return platform::E_FAIL;
  // The old storage is replaced only once the new one is usable, so a failed InitNew keeps it.
  storage_ = std::move(working);
  OnInitNewStorage();
  return platform::S_OK;
}

bool COvControl::LoadFromNativeStream(Storage& working) {
  std::shared_ptr<platform::Stream> stream;
  // The OLE 1.0 stream name is tried only when the usual native stream cannot be opened.
  if (platform::Failed(working.OpenStream(kNativeStreamName, kReadExclusive, &stream)) &&
      platform::Failed(working.OpenStream(kOle10NativeStreamName, kReadExclusive, &stream))) {
    return false;
  }
  std::vector<std::uint8_t> block;
  if (!ReadWholeStream(*stream, block)) return false;
  // Without wrapping, the block is the native data itself; with it, the block is a whole compound
  // file, opened in memory and loaded like a storage.
  if (!wrapStorage_) return LoadNativeData(block);
  StoragePtr image;
  if (platform::Failed(platform::OpenMemoryCompoundFile(block, kMemoryMode, &image))) return false;
  return LoadStorageAsDocument(*image);
}

HRESULT COvControl::Load(const StoragePtr& storage) {
  RegisterClipboardFormats();
  if (!storage) return platform::E_INVALIDARG;
  classLibraryStorage_ = IsOwnFormatStorage(*storage);
  // No storage here carries a conversion mark.
  convertStorage_ = false;
  if (!persistEnabled_) return platform::S_FALSE;
  StoragePtr working = wrapStorage_ ? OpenStorageWrapper(storage, false) : storage;
  if (!working) return platform::E_FAIL;
  bool loaded = false;
  if (classLibraryStorage_) {
    loaded = LoadDocumentFromStorage(*working);
  } else {
    // The storage itself is tried first; the native stream is read only when that fails.
    loaded = LoadStorageAsDocument(*storage) || LoadFromNativeStream(*working);
  }
  // A failed load leaves storage_ and modified_ as they were.
  if (!loaded) return platform::E_FAIL;
  storage_ = std::move(working);
  modified_ = false;
  return platform::S_OK;
}

bool COvControl::SaveNativeStream(Storage& target) {
  std::vector<std::uint8_t> block;
  if (!GetNativeData(block)) return false;
  std::shared_ptr<platform::Stream> stream;
  // Opens and never creates: the stream must be there already. With wrapping on,
  // OpenStorageWrapper has made sure of that for a new target.
  if (platform::Failed(target.OpenStream(kNativeStreamName, kWriteExclusive, &stream))) return false;
  // A shorter block must not leave the tail of an older one behind.
  std::uint32_t written = 0;
  return platform::Succeeded(stream->SetSize(block.size())) &&
         platform::Succeeded(stream->Seek(0, platform::SeekOrigin::Set)) &&
         platform::Succeeded(stream->Write(block.data(), static_cast<std::uint32_t>(block.size()), &written)) &&
         written == block.size();
}

HRESULT COvControl::Save(const StoragePtr& storage, bool sameAsLoad) {
  if (!persistEnabled_) return platform::S_OK;
  if (!storage && !sameAsLoad) return platform::E_INVALIDARG;
  saveSameAsLoad_ = sameAsLoad;
  StoragePtr target = storage_;
  // sameAsLoad ignores the storage passed in and writes to storage_, which is why null is accepted
  // for it. If no storage is held, the save fails below.
  if (!sameAsLoad) target = wrapStorage_ ? OpenStorageWrapper(storage, true) : storage;
  if (!target) return platform::E_FAIL;
  bool saved = false;
  if (classLibraryStorage_ || convertStorage_) {
    // The mark is written after the document, so a document that failed to save does not get one
    // from this call.
    saved = SaveDocumentToStorage(*target) && platform::Succeeded(WriteFormatAndUserType(*target));
    convertStorage_ = false;
  } else {
    saved = SaveNativeStream(*target);
  }
  if (saved && wrapStorage_) saved = platform::Succeeded(target->Commit());
  if (!saved) return platform::E_FAIL;
  // A save to another storage leaves the control modified; SaveCompleted clears that once the
  // container confirms.
  if (sameAsLoad) modified_ = false;
  return platform::S_OK;
}

HRESULT COvControl::SaveCompleted(const StoragePtr& storage) {
  // Null means the container names no new storage, so the current one and the modified state stay.
  if (!storage) return platform::S_OK;
  // The old storage is let go before the new one is opened, as both may be the same one.
  HandsOffStorage();
  storage_ = wrapStorage_ ? OpenStorageWrapper(storage, true) : storage;
  modified_ = false;
  return platform::S_OK;
}

HRESULT COvControl::HandsOffStorage() {
  storage_.reset();
  return platform::S_OK;
}

}  // namespace mavo::ovmavo
