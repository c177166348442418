/*
 * Offers an object's storage and its picture in registered clipboard formats, either cached at
 * once or promised and made when a reader asks. The offering calls keep the storage, picture,
 * palette and descriptor points in the object. OnRenderData later matches the requested format id
 * and renders from those kept values, so a later offer also changes what earlier promises deliver.
 * The class, user type and source name come through virtual calls that the base refuses, so only a
 * derived source can render a storage, a link or a descriptor.
 */
#include "editor-control/frames/item_data_source.h"

#include <new>

#include "editor-control/frames/ole_support.h"
#include "editor-control/frames/presentation_converter.h"
#include "platform/com/ole_registry.h"
#include "platform/com/com_ptr.h"
#include "platform/com/ole_storage.h"
#include "platform/com/persist.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/memory_stream.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_types.h"
#include "platform/storage/stream.h"

namespace mavo::ovmavo {
namespace {

constexpr std::uint32_t kNewStorageMode =
    platform::STGM_CREATE | platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE;

// The order must be that of the Format enumeration, because the constructor registers entry i into
// ids_[i]; with two names swapped, Id would answer one format's id for the other.
constexpr const char16_t* kFormatNames[CItemDataSource::kFormatCount] = {
    kEmbeddedObjectFormatName, kObjectDescriptorFormatName, kEmbedSourceFormatName, kLinkSourceFormatName,
    kLinkSourceDescriptorFormatName, kSnapShotFormatName, kSnapShot32FormatName};

}  // namespace

void FillFormatEtc(platform::FormatEtc& out, std::uint16_t format, const std::vector<std::uint8_t>& targetDevice,
                   std::uint32_t aspect) {
  out = {};
  out.format = format;
  out.aspect = aspect;
  out.targetDevice = targetDevice;
  out.index = -1;
  const std::uint16_t embedded = platform::RegisterClipboardFormat(kEmbeddedObjectFormatName);
  const std::uint16_t embedSource = platform::RegisterClipboardFormat(kEmbedSourceFormatName);
  const std::uint16_t linkSource = platform::RegisterClipboardFormat(kLinkSourceFormatName);
  // Storages and streams carry the object itself and no drawing made for a device, so the target
  // device set above is dropped again; the other formats keep it.
  if (format == embedded || format == embedSource) {
    out.tymed = platform::TYMED_ISTORAGE;
    out.targetDevice.clear();
  } else if (format == linkSource) {
    out.tymed = platform::TYMED_ISTREAM;
    out.targetDevice.clear();
  } else {
    out.tymed = PresentationTymed(format);
  }
}

std::shared_ptr<platform::Storage> CreateMemoryStorage(std::uint32_t mode) {
  std::shared_ptr<platform::Storage> storage;
  if (platform::Failed(platform::CreateMemoryCompoundFile(mode, &storage))) return nullptr;
  return storage;
}

int CopyStorage(const platform::Storage& source, platform::Storage& target) {
  if (platform::Failed(source.CopyTo(target)) || platform::Failed(target.Commit(platform::STGC_DEFAULT))) return 0;
  return 1;
}

CItemDataSource::CItemDataSource() {
  for (int i = 0; i < kFormatCount; ++i) ids_[i] = platform::RegisterClipboardFormat(kFormatNames[i]);
}

CItemDataSource* CItemDataSource::Create() { return new (std::nothrow) CItemDataSource; }

int CItemDataSource::GetLinkSourceObject(platform::IUnknown** out) {
  if (out) *out = nullptr;
  return 0;
}

int CItemDataSource::GetClassId(platform::CLSID&) { return 0; }

int CItemDataSource::GetClipboardFormat(std::uint16_t& out) {
  out = 0;
  return 1;
}

int CItemDataSource::GetUserTypeName(std::u16string& out) {
  platform::CLSID clsid{};
  return GetClassId(clsid) && platform::Succeeded(platform::OleRegGetUserType(clsid, out)) ? 1 : 0;
}

// RenderObjectDescriptor gives up on 0, so a source that wants a descriptor must override this as
// well as GetClassId.
int CItemDataSource::GetSourceName(std::u16string& out) {
  out.clear();
  return 0;
}

int CItemDataSource::OfferStorage(std::shared_ptr<platform::Storage> storage, bool asMedium, bool offerLink,
                                  const DescriptorPoint* position, const DescriptorPoint* size) {
  storage_ = std::move(storage);
  platform::StgMedium medium;
  // With asMedium the storage itself is cached and shared; otherwise a copy is rendered now, and
  // later changes to the storage do not reach it. When that copy cannot be made, or the storage is
  // null, the format is only promised and OnRenderData tries again.
  if (asMedium) {
    medium.tymed = platform::TYMED_ISTORAGE;
    medium.storage = storage_;
  } else if (!RenderStorage(storage_.get(), medium)) {
    medium = {};
  }
  if (medium.storage) {
    CacheData(ids_[kEmbedSource], std::move(medium));
  } else {
    DelayRenderData(ids_[kEmbedSource], platform::TYMED_ISTORAGE);
  }
  // Null pointers leave the values of an earlier offer in place, (0, 0) at first; the descriptor
  // reads them only when it is rendered.
  if (position) position_ = *position;
  if (size) size_ = *size;
  DelayRenderData(ids_[kObjectDescriptor], platform::TYMED_HGLOBAL);
  if (offerLink) {
    DelayRenderData(ids_[kLinkSource], platform::TYMED_ISTREAM);
    DelayRenderData(ids_[kLinkSourceDescriptor], platform::TYMED_HGLOBAL);
  }
  return 1;
}

void CItemDataSource::OfferPicture(const platform::FormatEtc& format, const platform::StgMedium& medium,
                                   const platform::Palette* palette) {
  pictureRequest_ = format;
  pictureRequest_.targetDevice.clear();
  picture_ = medium;
  palette_.clear();
  if (format.format == platform::CF_BITMAP && palette && !palette->empty()) {
    palette_ = *palette;
    platform::StgMedium held;
    held.tymed = platform::TYMED_GDI;
    held.global = platform::EncodePaletteObject(palette_);
    CacheData(platform::CF_PALETTE, std::move(held));
  }
  DelayRenderData(format.format, PresentationTymed(format.format));
  const bool snapShot = format.format == ids_[kSnapShot] || format.format == ids_[kSnapShot32];
  // An offered kSnapShot32 thus yields four promises: itself, kSnapShot, the metafile and the DIB.
  // kSnapShot yields three, and other formats promise just their own.
  if (format.format == ids_[kSnapShot32]) DelayRenderData(ids_[kSnapShot], platform::TYMED_HGLOBAL);
  if (snapShot) {
    DelayRenderData(platform::CF_METAFILEPICT, platform::TYMED_MFPICT);
    DelayRenderData(platform::CF_DIB, platform::TYMED_HGLOBAL);
  }
}

// Copies into the storage that medium brings, or into a new memory storage, and labels the copy
// afterwards so that the class from GetClassId is the one that stays. medium itself is changed
// only at the end and only for a new storage, so a failure leaves it as it was, though a storage
// the caller brought may be partly filled.
int CItemDataSource::RenderStorage(platform::Storage* storage, platform::StgMedium& medium) {
  if (!storage || (medium.tymed != platform::TYMED_NULL && medium.tymed != platform::TYMED_ISTORAGE)) return 0;
  std::shared_ptr<platform::Storage> target = medium.storage;
  const bool made = !target;
  if (made) target = CreateMemoryStorage(kNewStorageMode);
  if (!target || !CopyStorage(*storage, *target)) return 0;
  platform::CLSID clsid{};
  if (!GetClassId(clsid) || platform::Failed(target->SetClass(clsid))) return 0;
  std::uint16_t format = 0;
  std::u16string userType;
  // A format and user type that came along with the copy are kept; the virtual calls supply them
  // only when none can be read.
  if (platform::Failed(platform::ReadFmtUserTypeStg(*target, format, userType))) {
    if (!GetClipboardFormat(format) || !GetUserTypeName(userType) ||
        platform::Failed(platform::WriteFmtUserTypeStg(*target, format, userType))) {
      return 0;
    }
  }
  if (made) {
    medium = {};
    medium.tymed = platform::TYMED_ISTORAGE;
    medium.storage = std::move(target);
  }
  return 1;
}

int CItemDataSource::RenderObjectDescriptor(DescriptorPoint position, DescriptorPoint size,
                                            platform::StgMedium& medium) {
  platform::CLSID clsid{};
  std::uint32_t status = 0;
  std::u16string userType;
  std::u16string source;
  if (!GetClassId(clsid) || platform::Failed(platform::OleRegGetMiscStatus(clsid, platform::DVASPECT_CONTENT, status)) ||
      platform::Failed(platform::OleRegGetUserType(clsid, userType)) || !GetSourceName(source)) {
    return 0;
  }
  // Size goes before position here, the reverse of this method's own parameters; all four are
  // plain integers, so a swap would still compile.
  std::vector<std::uint8_t> block = MakeObjectDescriptor(clsid, platform::DVASPECT_CONTENT, size.x, size.y, position.x,
                                                         position.y, status, userType, source);
  if (block.empty()) return 0;
  medium = {};
  medium.tymed = platform::TYMED_HGLOBAL;
  medium.global = std::move(block);
  return 1;
}

// The link's object saved into a stream after its class id.
bool CItemDataSource::RenderLinkSource(platform::StgMedium& medium) {
  platform::IUnknown* raw = nullptr;
  if (!GetLinkSourceObject(&raw) || !raw) return false;
  platform::ComPtr<platform::IUnknown> object;
  object.Attach(raw);
  platform::ComPtr<platform::IPersistStreamInit> persist;
  persist.Attach(QueryInterfaceOrNull<platform::IPersistStreamInit>(object.Get()));
  platform::CLSID clsid{};
  std::shared_ptr<platform::Stream> stream;
  if (!persist || platform::Failed(persist->GetClassID(&clsid)) ||
      platform::Failed(platform::CreateMemoryStream(&stream))) {
    return false;
  }
  std::uint8_t id[16];
  platform::GuidToBytes(clsid, id);
  std::uint32_t written = 0;
  // The class id goes first so that a reader knows which object to create before loading the rest.
  // Save gets false because this is a copy and the object keeps its changed mark; the seek back
  // lets reading start at the class id and not at the end.
  if (platform::Failed(stream->Write(id, sizeof id, &written)) || written != sizeof id ||
      platform::Failed(persist->Save(stream.get(), false)) ||
      platform::Failed(stream->Seek(0, platform::SeekOrigin::Set))) {
    return false;
  }
  medium = {};
  medium.tymed = platform::TYMED_ISTREAM;
  medium.stream = std::move(stream);
  return true;
}

// The ids are registered at run time, so they are compared one by one. Both descriptor formats get
// the same block, and every format not named here is rendered from the offered picture.
bool CItemDataSource::OnRenderData(const platform::FormatEtc& format, platform::StgMedium* medium) {
  if (!medium) return false;
  if (format.format == ids_[kEmbedSource]) return RenderStorage(storage_.get(), *medium) != 0;
  if (format.format == ids_[kLinkSource]) return RenderLinkSource(*medium);
  if (format.format == ids_[kObjectDescriptor] || format.format == ids_[kLinkSourceDescriptor]) {
    return RenderObjectDescriptor(position_, size_, *medium) != 0;
  }
  const CPresentationConverter converter;
  return converter.RenderPresentation(format.format, pictureRequest_, picture_, palette_.empty() ? nullptr : &palette_,
                                      *medium) != 0;
}

}  // namespace mavo::ovmavo
