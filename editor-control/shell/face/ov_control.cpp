/*
 * Saves and loads a control's document in structured storage, streams and memory blocks, offers it
 * to a container as clipboard data, and passes drag and drop calls to the control's handlers.
 * Storage calls keep the current storage in storage_, which InitNew, Load and SaveCompleted set
 * and HandsOffStorage drops, while classLibraryStorage_, decided in Load, picks the format that
 * Save writes. The stream, memory and property set routes share one length-prefixed state block.
 * The modified_ flag links saving and rendering: while it is set, the cached snapshot is rendered
 * anew on each request.
 */
#include "editor-control/frames/presentation_converter.h"
#include "editor-control/shell/face/ov_control.h"

#include "platform/com/link_from_data.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/memory_stream.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_result.h"
#include "platform/storage/storage_types.h"
#include "platform/storage/stream.h"
#include "platform/storage/stream_reads.h"
#include "platform/text/codepage.h"

#include <new>
#include <string>

namespace mavo::ovmavo {
namespace {

using platform::HRESULT;
using platform::Storage;

constexpr std::uint32_t kReadExclusive = platform::STGM_READ | platform::STGM_SHARE_EXCLUSIVE;
constexpr std::uint32_t kWriteExclusive = platform::STGM_WRITE | platform::STGM_SHARE_EXCLUSIVE;
// The create flag replaces a stream that already has the name, so it suits streams that are
// rewritten whole. Code that must keep existing content opens first and creates only when that
// fails.
constexpr std::uint32_t kCreateExclusive = platform::STGM_CREATE | kWriteExclusive;
constexpr std::uint32_t kMemoryMode = platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE;
// A format name is short; a longer mark is not one of ours.
constexpr std::uint64_t kMaxFormatMarkBytes = 512;

}  // namespace

// Stores the format name as bare UTF-16 code units, low byte first, with no length and no
// terminator; the stream's size alone says where it ends. The letter A, 0x0041, becomes the bytes
// 41 00.
HRESULT COvControl::WriteFormatMark(Storage& storage, std::u16string_view format) {
  std::shared_ptr<platform::Stream> stream;
  if (HRESULT hr = storage.CreateStream(kFormatMarkStreamName, kCreateExclusive, &stream); platform::Failed(hr)) {
    return hr;
  }
  std::vector<std::uint8_t> bytes;
  for (char16_t c : format) {
    bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(c >> 8));
  }
  std::uint32_t written = 0;
  const HRESULT hr = stream->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &written);
  if (platform::Failed(hr)) return hr;
  // A write can succeed and still store fewer bytes than asked, so a short count is turned into a
  // write fault.
  return written == bytes.size() ? platform::S_OK : platform::STG_E_WRITEFAULT;
}

bool COvControl::ReadFormatMark(Storage& storage, std::u16string& format) {
  // Cleared first so that a failed read never leaves an earlier name in the caller's string.
  format.clear();
  std::shared_ptr<platform::Stream> stream;
  if (platform::Failed(storage.OpenStream(kFormatMarkStreamName, kReadExclusive, &stream))) return false;
  std::vector<std::uint8_t> bytes;
  // Each code unit takes two bytes, so an odd size cannot be a mark. The byte limit allows names
  // of up to 256 units.
  if (platform::Failed(platform::ReadWholeStream(*stream, kMaxFormatMarkBytes, bytes)) || bytes.size() % 2 != 0) {
    return false;
  }
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    format += static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
  }
  return true;
}

bool COvControl::IsOwnFormatStorage(Storage& storage) {
  const std::u16string own = GetStorageClipboardFormat();
  std::u16string format;
  // The test for an empty own name matters: an empty mark stream reads successfully as an empty
  // string and would otherwise match a control that has no format name.
  return !own.empty() && ReadFormatMark(storage, format) && format == own;
}

// The storage library's wrapper document works on the container's storage
// itself; its inner storage holds the native stream once it is written to.
StoragePtr COvControl::OpenStorageWrapper(const StoragePtr& storage, bool forWrite) {
  if (!storage) return nullptr;
  if (!forWrite) return storage;
  std::shared_ptr<platform::Stream> stream;
  // An existing native stream is opened rather than created, because creating would wipe its
  // content. The stream is only a probe: it is released on return, which frees the exclusive lock
  // before SaveNativeStream opens the same stream.
  if (platform::Succeeded(storage->OpenStream(kNativeStreamName, kWriteExclusive, &stream))) return storage;
  if (platform::Failed(storage->CreateStream(kNativeStreamName, kCreateExclusive, &stream))) return nullptr;
  return storage;
}

HRESULT COvControl::WriteFormatAndUserType(Storage& target) {
  return WriteFormatMark(target, GetStorageClipboardFormat());
}

HRESULT COvControl::InitNew(const StoragePtr& storage) {
  if (!storage) return platform::E_INVALIDARG;
  if (!persistEnabled_) return platform::E_FAIL;
  StoragePtr working = wrapStorage_ ? OpenStorageWrapper(storage, true) : storage;
  if (!working) return platform::E_FAIL;
  // The member is replaced only after the checks have passed, so a failed call keeps the former
  // storage. The hook on the next line runs with the new storage already in place.
  storage_ = std::move(working);
  OnInitNewStorage();
  return platform::S_OK;
}

bool COvControl::LoadFromNativeStream(Storage& working) {
  std::shared_ptr<platform::Stream> stream;
  // The document's own stream name is tried first, then the OLE 1.0 one. Both failing means there
  // is nothing to load here.
  if (platform::Failed(working.OpenStream(kNativeStreamName, kReadExclusive, &stream)) &&
      platform::Failed(working.OpenStream(kOle10NativeStreamName, kReadExclusive, &stream))) {
    return false;
  }
  std::vector<std::uint8_t> block;
  if (platform::Failed(platform::ReadWholeStream(*stream, platform::kLongestStreamRead, block))) return false;
  // Without a wrapper the block is the document's native data. With one, the block is itself a
  // compound file image, which is opened in memory and loaded as a storage.
  if (!wrapStorage_) return LoadNativeData(block);
  StoragePtr image;
  if (platform::Failed(platform::OpenMemoryCompoundFile(block, kMemoryMode, &image))) return false;
  return LoadStorageAsDocument(*image);
}

HRESULT COvControl::Load(const StoragePtr& storage) {
  RegisterClipboardFormats();
  if (!storage) return platform::E_INVALIDARG;
  // Decided before the persistence check and kept for later saves, so a document goes back in the
  // kind of format it was loaded from.
  classLibraryStorage_ = IsOwnFormatStorage(*storage);
  // No storage here carries a conversion mark.
  convertStorage_ = false;
  // S_FALSE still counts as success, so the container sees no error although nothing was loaded
  // and storage_ is unchanged.
  if (!persistEnabled_) return platform::S_FALSE;
  StoragePtr working = wrapStorage_ ? OpenStorageWrapper(storage, false) : storage;
  if (!working) return platform::E_FAIL;
  bool loaded = false;
  if (classLibraryStorage_) {
    loaded = LoadDocumentFromStorage(*working);
  } else {
    // A storage without the control's own mark is tried as a document storage first; its native
    // stream is read only if that fails.
    loaded = LoadStorageAsDocument(*storage) || LoadFromNativeStream(*working);
  }
  if (!loaded) return platform::E_FAIL;
  // Reached only after a successful load. A failed one leaves the previous storage_ and modified_
  // as they were.
  storage_ = std::move(working);
  modified_ = false;
  return platform::S_OK;
}

// Opens the native stream but never creates it, so the stream has to exist in the target already.
// OpenStorageWrapper sees to that for wrapped storages.
bool COvControl::SaveNativeStream(Storage& target) {
  std::vector<std::uint8_t> block;
  if (!GetNativeData(block)) return false;
  std::shared_ptr<platform::Stream> stream;
  if (platform::Failed(target.OpenStream(kNativeStreamName, kWriteExclusive, &stream))) return false;
  // A shorter block must not leave the tail of an older one behind.
  std::uint32_t written = 0;
  // The order counts: the stream is cut or grown to the block's size, the position goes back to
  // the start, then the block is written. After saving 500 bytes over 800, the stream holds
  // exactly 500.
  return platform::Succeeded(stream->SetSize(block.size())) &&
         platform::Succeeded(stream->Seek(0, platform::SeekOrigin::Set)) &&
         platform::Succeeded(stream->Write(block.data(), static_cast<std::uint32_t>(block.size()), &written)) &&
         written == block.size();
}

HRESULT COvControl::Save(const StoragePtr& storage, bool sameAsLoad) {
  if (!persistEnabled_) return platform::S_OK;
  // A null storage is accepted only for a save to the storage already held, since that case uses
  // storage_ and never looks at the argument.
  if (!storage && !sameAsLoad) return platform::E_INVALIDARG;
  saveSameAsLoad_ = sameAsLoad;
  StoragePtr target = storage_;
  if (!sameAsLoad) target = wrapStorage_ ? OpenStorageWrapper(storage, true) : storage;
  if (!target) return platform::E_FAIL;
  bool saved = false;
  // Class library format writes the document and then its mark, and Load looks for that mark to
  // recognise the format again. Otherwise the native stream alone is rewritten.
  if (classLibraryStorage_ || convertStorage_) {
    saved = SaveDocumentToStorage(*target) && platform::Succeeded(WriteFormatAndUserType(*target));
    convertStorage_ = false;
  } else {
    saved = SaveNativeStream(*target);
  }
  // Only a wrapped storage is committed here, and only after a good save. For a plain storage no
  // commit is made.
  if (saved && wrapStorage_) saved = platform::Succeeded(target->Commit());
  if (!saved) return platform::E_FAIL;
  // Saving to another storage does not yet make the document unmodified; the flag stays until
  // SaveCompleted clears it.
  if (sameAsLoad) modified_ = false;
  return platform::S_OK;
}

HRESULT COvControl::SaveCompleted(const StoragePtr& storage) {
  // With no storage given, both the held storage and the modified flag are left alone.
  if (!storage) return platform::S_OK;
  // teardown: the storage is let go whatever it answers
  static_cast<void>(HandsOffStorage());
  // The old storage is released before the new one is taken, so two are never held at once.
  // Opening a wrapper for writing also makes sure its native stream exists for the next save.
  storage_ = wrapStorage_ ? OpenStorageWrapper(storage, true) : storage;
  modified_ = false;
  return platform::S_OK;
}

HRESULT COvControl::HandsOffStorage() {
  storage_.reset();
  return platform::S_OK;
}

}  // namespace mavo::ovmavo

// ---- The control's state in a stream or a memory block ------------------------------------

namespace mavo::ovmavo {
namespace {

// The state: a 32-bit little-endian length, then the document's native block.
constexpr std::size_t kStateLengthSize = 4;

// Builds the prefix low byte first, whatever the machine's byte order. A length of 300, 0x12C,
// gives 2C 01 00 00, and LengthOf turns that back into 300.
std::vector<std::uint8_t> LengthBytes(std::size_t length) {
  const auto n = static_cast<std::uint32_t>(length);
  return {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n >> 16),
          static_cast<std::uint8_t>(n >> 24)};
}

// Reads four bytes without checking, so the caller must have that many. Each byte is widened to 32
// bits before the shift, which keeps a high top byte from overflowing a signed int.
std::uint32_t LengthOf(const std::uint8_t* bytes) {
  return std::uint32_t{bytes[0]} | (std::uint32_t{bytes[1]} << 8) | (std::uint32_t{bytes[2]} << 16) |
         (std::uint32_t{bytes[3]} << 24);
}

bool WriteAll(platform::Stream& stream, const std::vector<std::uint8_t>& bytes) {
  std::uint32_t written = 0;
  return platform::Succeeded(stream.Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &written)) &&
         written == bytes.size();
}

// A short read counts as failure, so a stream that ends early is never taken for a full block.
bool ReadExactly(platform::Stream& stream, std::uint8_t* out, std::uint32_t count) {
  std::uint32_t read = 0;
  return platform::Succeeded(stream.Read(out, count, &read)) && read == count;
}

// Runs a load step; an escaping exception is the step's failure.
template <typename F>
platform::HRESULT Guarded(F&& run) {
  // The bad_alloc handler must come before the catch-all, or running out of memory would be
  // reported as a plain failure.
  try {
    return run();
  } catch (const std::bad_alloc&) {
    return platform::E_OUTOFMEMORY;
  } catch (...) {
    return platform::E_FAIL;
  }
}

}  // namespace

HRESULT COvControl::InitNewState() {
  return Guarded([&] {
    EnsureEngine();
    OnResetState();
    // Set last, so an exception from the engine or the reset leaves the control without the
    // initialized mark.
    initialized_ = true;
    return platform::S_OK;
  });
}

// Wraps the bare block in a temporary compound file under the native stream name, so that stream
// and memory loads can go through the same storage loader as Load. The image lives only for this
// call.
bool COvControl::LoadNativeBlock(const std::vector<std::uint8_t>& block) {
  StoragePtr image;
  if (platform::Failed(platform::CreateMemoryCompoundFile(kMemoryMode, &image))) return false;
  std::shared_ptr<platform::Stream> stream;
  if (platform::Failed(image->CreateStream(kNativeStreamName, kCreateExclusive, &stream)) ||
      !WriteAll(*stream, block)) {
    return false;
  }
  return LoadStorageAsDocument(*image);
}

HRESULT COvControl::LoadStream(platform::Stream* stream) {
  if (!stream) return platform::E_INVALIDARG;
  return Guarded([&] {
    EnsureEngine();
    std::uint8_t length[kStateLengthSize];
    if (!ReadExactly(*stream, length, kStateLengthSize)) return platform::E_FAIL;
    platform::ElementStat stat;
    std::uint64_t position = 0;
    // Stat gives the total size and the zero-distance seek reports the position after the prefix,
    // without moving. The stream may have started anywhere, so both are needed to know what is
    // left.
    if (platform::Failed(stream->Stat(&stat)) ||
        platform::Failed(stream->Seek(0, platform::SeekOrigin::Current, &position))) {
      return platform::E_FAIL;
    }
    // The length comes from outside: it must fit what the stream still holds.
    const std::uint32_t size = LengthOf(length);
    // Checked before the block is allocated, so a false length cannot cause a huge allocation. In
    // a 100-byte stream read from its start, position is 4 and any length above 96 is refused.
    if (size > stat.size - position) return platform::E_FAIL;
    std::vector<std::uint8_t> block(size);
    if (!ReadExactly(*stream, block.data(), size) || !LoadNativeBlock(block)) return platform::E_FAIL;
    // Both flags change only after the document has loaded. This route leaves storage_ untouched.
    modified_ = false;
    initialized_ = true;
    return platform::S_OK;
  });
}

HRESULT COvControl::LoadMemory(const void* data, std::uint32_t size) {
  if (!data) return platform::E_INVALIDARG;
  return Guarded([&] {
    EnsureEngine();
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    // This check has to come before LengthOf, which reads four bytes, and before the subtraction
    // below, which would wrap for a smaller size.
    if (size < kStateLengthSize) return platform::E_FAIL;
    const std::uint32_t length = LengthOf(bytes);
    // Subtracting from size, rather than adding 4 to length, avoids a wrapped sum. With size 10
    // the length may be at most 6; bytes beyond the stated length are ignored.
    if (length > size - kStateLengthSize) return platform::E_FAIL;
    const std::vector<std::uint8_t> block(bytes + kStateLengthSize, bytes + kStateLengthSize + length);
    if (!LoadNativeBlock(block)) return platform::E_FAIL;
    modified_ = false;
    initialized_ = true;
    return platform::S_OK;
  });
}

void COvControl::SaveStateBlock(std::vector<std::uint8_t>& out, bool& ok) {
  std::vector<std::uint8_t> block;
  // The limit leaves room for the prefix, so the whole state still fits the 32-bit count that
  // WriteAll passes on. On failure, out is not touched.
  ok = GetNativeData(block) && block.size() <= UINT32_MAX - kStateLengthSize;
  if (!ok) return;
  out = LengthBytes(block.size());
  out.insert(out.end(), block.begin(), block.end());
}

HRESULT COvControl::SaveStream(platform::Stream* stream, bool clearDirty) {
  if (!stream) return platform::E_INVALIDARG;
  return Guarded([&] {
    std::vector<std::uint8_t> state;
    bool ok = false;
    SaveStateBlock(state, ok);
    if (!ok || !WriteAll(*stream, state)) return platform::E_FAIL;
    // The caller decides whether this save counts: without clearDirty the document stays modified,
    // as suits a copy.
    if (clearDirty) modified_ = false;
    return platform::S_OK;
  });
}

// ---- IOleObject ----------------------------------------------------------------------

HRESULT COvControl::GetMoniker(std::uint32_t, std::uint32_t which, std::u16string* moniker) {
  if (!moniker) return platform::E_INVALIDARG;
  moniker->clear();
  // Requests for any other kind of moniker fail, with the output already emptied.
  if (which != kWhichMonikerContainer && which != kWhichMonikerFull) return platform::E_FAIL;
  return GetMonikerForContainer(*moniker) ? platform::S_OK : platform::E_FAIL;
}

HRESULT COvControl::SetHostNames(const char16_t* application, const char16_t* object) {
  auto ansi = [](const char16_t* name) -> std::optional<std::string> {
    // A null name is stored as no value, which stays distinct from a host that passes an empty
    // string.
    if (!name) return std::nullopt;
    return platform::UnicodeToAnsi(std::u16string_view(name));
  };
  hostAppName_ = ansi(application);
  hostObjName_ = ansi(object);
  return platform::S_OK;
}

// ---- Data offered to the container -----------------------------------------------------

std::uint16_t COvControl::RegisterGuidClipboardFormat(const platform::GUID& guid) {
  const std::string text = platform::GuidToString(guid);
  // Widening character by character is enough because a GUID's text is plain ASCII.
  return platform::RegisterClipboardFormat(std::u16string(text.begin(), text.end()));
}

void COvControl::RegisterControlFormats() {
  // The first entry doubles as the done mark. If its registration returned 0, the next call tries
  // the whole set again.
  if (formats_[0] != 0) return;
  for (std::size_t i = 0; i < std::size(kControlFormatNames); ++i) {
    formats_[i] = platform::RegisterClipboardFormat(kControlFormatNames[i]);
  }
}

const std::vector<std::uint8_t>* COvControl::CachedSnapShot() {
  // The flag is not cleared here, so a modified document is rendered on each call until it is
  // saved or loaded. The cache pays off only for an unmodified one.
  if (modified_) snapShotValid_ = false;
  if (!snapShotValid_) {
    snapShot_.clear();
    // A failed render leaves the cache invalid, so the next call tries again instead of returning
    // an empty picture.
    if (!RenderSnapShot(snapShot_)) return nullptr;
    snapShotValid_ = true;
  }
  return &snapShot_;
}

bool COvControl::GetData(const platform::FormatEtc& format, platform::StgMedium& medium) {
  RegisterControlFormats();
  for (std::size_t i = 0; i < std::size(kPropertySetFormatIds); ++i) {
    // Each property set format is registered when first reached and then remembered. A match ends
    // the search, so later entries may stay unregistered until another request gets to them.
    if (!propertyFormats_[i]) propertyFormats_[i] = RegisterGuidClipboardFormat(kPropertySetFormatIds[i]);
    if (format.format != propertyFormats_[i]) continue;
    bool ok = false;
    std::vector<std::uint8_t> state;
    SaveStateBlock(state, ok);
    if (!ok) return false;
    medium = {};
    medium.tymed = platform::TYMED_HGLOBAL;
    medium.global = std::move(state);
    return true;
  }
  // Embed and link requests are answered before the snapshot is fetched, so they neither render a
  // picture nor fail because one cannot be made.
  if (format.format == Format(ControlFormat::kEmbedSource)) return GetEmbedSourceHere(format, medium);
  if (format.format == Format(ControlFormat::kLinkSource)) return GetLinkSourceHere(format, medium);
  const std::vector<std::uint8_t>* picture = CachedSnapShot();
  if (!picture) return false;
  if (format.format == Format(ControlFormat::kSnapShot32)) {
    medium = {};
    medium.tymed = platform::TYMED_HGLOBAL;
    // The bytes are copied, so the receiver may change or free them without touching the cache.
    medium.global = *picture;
    return true;
  }
  // The other picture forms are made from the snapshot.
  platform::FormatEtc held;
  held.format = Format(ControlFormat::kSnapShot32);
  held.tymed = platform::TYMED_HGLOBAL;
  platform::StgMedium snapShot;
  snapShot.tymed = platform::TYMED_HGLOBAL;
  snapShot.global = *picture;
  platform::StgMedium made;
  // The result goes into a local medium first, so a failed conversion leaves the caller's medium
  // as it was.
  if (!CPresentationConverter().RenderPresentation(format.format, held, snapShot, nullptr, made)) return false;
  medium = std::move(made);
  return true;
}

bool COvControl::GetEmbedSourceHere(const platform::FormatEtc& format, platform::StgMedium& medium) {
  if (format.format != Format(ControlFormat::kEmbedSource)) return false;
  // A storage supplied in the medium is filled in place and stays the caller's; otherwise a new
  // one is made in memory and handed over once everything has succeeded.
  StoragePtr target = medium.tymed == platform::TYMED_ISTORAGE ? medium.storage : nullptr;
  const bool created = !target;
  if (created && platform::Failed(platform::CreateMemoryCompoundFile(kMemoryMode, &target))) return false;
  // The steps stop at the first failure, and the commit comes last so that it covers the document,
  // its class id and the format mark together.
  const bool ok = SaveDocumentToStorage(*target) && platform::Succeeded(target->SetClass(GetStorageClassId())) &&
                  platform::Succeeded(WriteFormatAndUserType(*target)) &&
                  platform::Succeeded(target->Commit(platform::STGC_ONLYIFCURRENT));
  if (!ok) return false;
  if (created) {
    medium = {};
    medium.tymed = platform::TYMED_ISTORAGE;
    medium.storage = std::move(target);
  }
  return true;
}

// The container's moniker names this document's file; the class follows it,
// as every link source carries them.
bool COvControl::GetLinkSourceHere(const platform::FormatEtc& format, platform::StgMedium& medium) {
  std::u16string name;
  // No link is offered unless the container can name the document, since the file moniker is built
  // from that name.
  if (format.format != Format(ControlFormat::kLinkSource) || !GetMonikerForContainer(name)) return false;
  platform::ComPtr<platform::IMoniker> moniker;
  if (platform::Failed(platform::CreateFileMoniker(name, reinterpret_cast<platform::IMoniker**>(moniker.PutVoid())))) {
    return false;
  }
  // Same rule as for the embed source: a stream from the caller is written in place, and the
  // medium is refilled only when the stream was made here.
  std::shared_ptr<platform::Stream> stream = medium.tymed == platform::TYMED_ISTREAM ? medium.stream : nullptr;
  const bool created = !stream;
  if (created && platform::Failed(platform::CreateMemoryStream(&stream))) return false;
  if (platform::Failed(platform::WriteLinkSource(moniker.Get(), GetStorageClassId(), *stream))) return false;
  if (created) {
    medium = {};
    medium.tymed = platform::TYMED_ISTREAM;
    medium.stream = std::move(stream);
  }
  return true;
}

// ---- IDropTarget ------------------------------------------------------------------------

namespace {

// Keeps exceptions from crossing the COM boundary into the drag source's loop. A handler that
// throws may already have changed the effect value, which is not restored.
template <typename F>
platform::HRESULT RunDropHandler(F&& handler) {
  try {
    handler();
    return platform::S_OK;
  } catch (...) {
    return platform::E_UNEXPECTED;
  }
}

}  // namespace

HRESULT COvControl::DragEnter(platform::IDataObject* data, std::uint32_t keyState, platform::DropPoint point,
                              std::uint32_t* effect) {
  // Checked before the handler runs, so OnDragEnter can rely on both pointers being non-null.
  if (!data || !effect) return platform::E_INVALIDARG;
  return RunDropHandler([&] { OnDragEnter(data, keyState, point, effect); });
}

HRESULT COvControl::DragOver(std::uint32_t keyState, platform::DropPoint point, std::uint32_t* effect) {
  if (!effect) return platform::E_INVALIDARG;
  return RunDropHandler([&] { OnDragOver(keyState, point, effect); });
}

HRESULT COvControl::DragLeave() {
  // The result is dropped on purpose: leaving reports success even if the handler throws.
  RunDropHandler([&] { OnDragLeave(); });
  return platform::S_OK;
}

HRESULT COvControl::Drop(platform::IDataObject* data, std::uint32_t keyState, platform::DropPoint point,
                         std::uint32_t* effect) {
  if (!data || !effect) return platform::E_INVALIDARG;
  // The effect pointer goes straight to the handler, so what the drag source finds there
  // afterwards is up to OnDrop.
  return RunDropHandler([&] { OnDrop(data, keyState, point, effect); });
}

}  // namespace mavo::ovmavo
