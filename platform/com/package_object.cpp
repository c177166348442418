#include "platform/com/package_object.h"

#include <limits>
#include <new>
#include <string>
#include <utility>

#include "platform/com/com_object.h"
#include "platform/com/com_ptr.h"
#include "platform/com/metafile_picture.h"
#include "platform/com/simple_ole_object.h"
#include "platform/com/ole_object.h"
#include "platform/memory/byte_order.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_result.h"
#include "platform/storage/stream.h"
#include "platform/storage/stream_reads.h"
#include "platform/graphics/picture_records.h"
#include "platform/text/codepage.h"

namespace mavo::platform {
namespace {

// The picture, in hundredths of a millimetre: a label of one line.
constexpr std::int32_t kPictureWidth = 4000;
constexpr std::int32_t kPictureHeight = 1000;
constexpr std::int32_t kLabelHeight = 400;
constexpr std::uint32_t kLabelColour = 0x000000;
constexpr std::uint32_t kGroundColour = 0xFFFFFF;

// The name without its folders.
std::u16string LeafName(std::u16string_view path) {
  const std::size_t slash = path.find_last_of(u"/\\");
  return std::u16string(slash == std::u16string_view::npos ? path : path.substr(slash + 1));
}

class PackageObject final : public SimpleOleObject<IPersistStorage, IDataObject> {
 public:
  PackageObject() = default;
  PackageObject(std::u16string name, std::vector<std::uint8_t> bytes)
      : name_(std::move(name)), bytes_(std::move(bytes)), dirty_(true) {}

  // IOleObject; it has no verbs: nothing here may open a file of no known class.
  HRESULT GetUserClassID(CLSID* out) override {
    if (!out) return E_POINTER;
    *out = CLSID_Package;
    return S_OK;
  }
  HRESULT SetExtent(std::uint32_t, std::int32_t, std::int32_t) override { return E_NOTIMPL; }
  HRESULT GetExtent(std::uint32_t, std::int32_t* width, std::int32_t* height) override {
    if (!width || !height) return E_POINTER;
    *width = kPictureWidth;
    *height = kPictureHeight;
    return S_OK;
  }

  // IPersistStorage
  HRESULT GetClassID(CLSID* out) override { return GetUserClassID(out); }
  HRESULT IsDirty() override { return dirty_ ? S_OK : S_FALSE; }
  // A package is made only from a file.
  HRESULT InitNew(const std::shared_ptr<Storage>&) override { return E_UNEXPECTED; }
  HRESULT Load(const std::shared_ptr<Storage>& storage) override {
    if (!storage) return E_INVALIDARG;
    std::shared_ptr<Stream> stream;
    if (const HRESULT hr = storage->OpenStream(kPackageStreamName, STGM_READ | STGM_SHARE_EXCLUSIVE, &stream);
        Failed(hr)) {
      return hr;
    }
    std::vector<std::uint8_t> all;
    if (const HRESULT hr = ReadWholeStream(*stream, kLongestStreamRead, all); Failed(hr)) return hr;
    LeReader r(all);
    std::u16string name;
    if (!ReadCountedText(r, name)) return STG_E_READFAULT;
    std::uint32_t count = 0;
    std::span<const std::uint8_t> bytes;
    // The bytes run to the stream's end exactly: anything more or less is damage.
    if (!r.U32(count) || count != r.Left() || !r.Bytes(count, bytes)) return STG_E_READFAULT;
    name_ = std::move(name);
    bytes_.assign(bytes.begin(), bytes.end());
    dirty_ = false;
    return S_OK;
  }
  HRESULT Save(const std::shared_ptr<Storage>& storage, bool) override {
    if (!storage) return E_INVALIDARG;
    // counted in 64 bits: the record's length must fit its 32-bit fields
    if (8 + 2 * std::uint64_t{name_.size()} + std::uint64_t{bytes_.size()} > std::numeric_limits<std::uint32_t>::max()) {
      return STG_E_MEDIUMFULL;
    }
    std::vector<std::uint8_t> all;
    LeWriter w(all);
    WriteCountedText(w, name_);
    w.U32(static_cast<std::uint32_t>(bytes_.size()));
    w.Bytes(bytes_);
    if (const HRESULT hr = SaveContents(*storage, kPackageStreamName, all, CLSID_Package); Failed(hr)) return hr;
    dirty_ = false;
    return S_OK;
  }
  HRESULT SaveCompleted(const std::shared_ptr<Storage>&) override { return S_OK; }
  HRESULT HandsOffStorage() override { return S_OK; }

  // IDataObject: the content's metafile picture only.
  HRESULT GetData(const FormatEtc& format, StgMedium* medium) override {
    const bool asked = QueryMetafilePicture(format) == S_OK;
    return GiveMetafilePicture(format, medium, asked ? Picture() : std::vector<std::uint8_t>{});
  }
  HRESULT QueryGetData(const FormatEtc& format) override { return QueryMetafilePicture(format); }
  std::vector<FormatEtc> EnumFormatEtc() override { return MetafilePictureFormats(); }

 private:
  // A white label with the file's name centred on it.
  std::vector<std::uint8_t> Picture() const {
    MetafileBits bits;
    bits.width = kPictureWidth;
    bits.height = kPictureHeight;
    PictureRecord ground;
    ground.type = kRecordFillRect;
    ground.rect = GciRect{0, 0, kPictureWidth, kPictureHeight};
    ground.colour = kGroundColour;
    bits.records.push_back(std::move(ground));
    PictureRecord label;
    label.type = kRecordText;
    label.rect = GciRect{0, 0, kPictureWidth, kPictureHeight};
    label.at = GciPoint{kPictureWidth / 2, (kPictureHeight - kLabelHeight) / 2};
    label.align = kTextAlignCentreTop;
    label.colour = kLabelColour;
    label.font.height = -kLabelHeight;
    const std::string text = UnicodeToAnsi(name_);
    label.bytes.assign(text.begin(), text.end());
    bits.records.push_back(std::move(label));
    return MetafilePictureBlock(bits);
  }

  std::u16string name_;
  std::vector<std::uint8_t> bytes_;
  bool dirty_ = false;
};

HRESULT Hand(ComPtr<PackageObject>& object, const IID& iid, IOleClientSite* site, void** out) {
  if (site) {
    if (const HRESULT hr = object->SetClientSite(site); Failed(hr)) return hr;
  }
  return object->QueryInterface(iid, out);
}

}  // namespace

HRESULT CreatePackage(std::u16string_view name, std::vector<std::uint8_t> bytes, const IID& iid,
                      IOleClientSite* site, const std::shared_ptr<Storage>& storage, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!storage) return E_INVALIDARG;
  ComPtr<PackageObject> object;
  object.Attach(new (std::nothrow) PackageObject(LeafName(name), std::move(bytes)));
  if (!object) return E_OUTOFMEMORY;
  if (const HRESULT hr = OleSave(object.Get(), storage, false); Failed(hr)) return hr;
  if (const HRESULT hr = storage->Commit(); Failed(hr)) return hr;
  return Hand(object, iid, site, out);
}

HRESULT LoadPackage(const std::shared_ptr<Storage>& storage, const IID& iid, IOleClientSite* site, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!storage) return E_INVALIDARG;
  ComPtr<PackageObject> object;
  object.Attach(new (std::nothrow) PackageObject());
  if (!object) return E_OUTOFMEMORY;
  if (const HRESULT hr = object->Load(storage); Failed(hr)) return hr;
  return Hand(object, iid, site, out);
}

}  // namespace mavo::platform
