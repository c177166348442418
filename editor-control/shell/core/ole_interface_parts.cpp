#include "editor-control/shell/core/ole_interface_parts.h"

#include "editor-control/shell/interfaces/control_ids.h"
#include "editor-control/shell/face/ov_control.h"
#include "platform/com/data_transfer.h"
#include "platform/com/persist.h"

namespace mavo::ovmavo {

using platform::HRESULT;
using platform::IID;

namespace {

// The IUnknown of every part: the outer object's.
template <class Interface>
class Part : public Interface {
 public:
  Part(COvControl& control, platform::IUnknown& outer) : control_(control), outer_(outer) {}
  HRESULT QueryInterface(const IID& iid, void** out) override { return outer_.QueryInterface(iid, out); }
  std::uint32_t AddRef() override { return outer_.AddRef(); }
  std::uint32_t Release() override { return outer_.Release(); }

 protected:
  HRESULT Dirty() const { return control_.IsDirty() ? platform::S_OK : platform::S_FALSE; }
  static HRESULT ClassOfControl(platform::CLSID* out) {
    if (!out) return platform::E_POINTER;
    *out = kControlClsid;
    return platform::S_OK;
  }
  COvControl& control_;

 private:
  platform::IUnknown& outer_;
};

}  // namespace

class COleInterfaceParts::Storage final : public Part<platform::IPersistStorage> {
 public:
  using Part::Part;
  HRESULT GetClassID(platform::CLSID* out) override { return ClassOfControl(out); }
  HRESULT IsDirty() override { return Dirty(); }
  HRESULT InitNew(const StoragePtr& storage) override { return control_.InitNew(storage); }
  HRESULT Load(const StoragePtr& storage) override { return control_.Load(storage); }
  HRESULT Save(const StoragePtr& storage, bool sameAsLoad) override { return control_.Save(storage, sameAsLoad); }
  HRESULT SaveCompleted(const StoragePtr& storage) override { return control_.SaveCompleted(storage); }
  HRESULT HandsOffStorage() override { return control_.HandsOffStorage(); }
};

class COleInterfaceParts::StreamInit final : public Part<platform::IPersistStreamInit> {
 public:
  using Part::Part;
  HRESULT GetClassID(platform::CLSID* out) override { return ClassOfControl(out); }
  HRESULT IsDirty() override { return Dirty(); }
  HRESULT Load(platform::Stream* stream) override { return control_.LoadStream(stream); }
  HRESULT Save(platform::Stream* stream, bool clearDirty) override { return control_.SaveStream(stream, clearDirty); }
  HRESULT GetSizeMax(std::uint64_t*) override { return control_.GetStreamSizeMax(); }
  HRESULT InitNew() override { return control_.InitNewStream(); }
};

class COleInterfaceParts::Memory final : public Part<platform::IPersistMemory> {
 public:
  using Part::Part;
  HRESULT GetClassID(platform::CLSID* out) override { return ClassOfControl(out); }
  HRESULT IsDirty() override { return Dirty(); }
  HRESULT Load(const void* data, std::uint32_t size) override { return control_.LoadMemory(data, size); }
  HRESULT Save(void* data, bool clearDirty, std::uint32_t size) override {
    return control_.SaveMemory(data, size, clearDirty);
  }
  HRESULT GetSizeMax(std::uint32_t*) override { return control_.GetMemorySizeMax(); }
  HRESULT InitNew() override { return control_.InitNewMemory(); }
};

class COleInterfaceParts::Data final : public Part<platform::IDataObject> {
 public:
  using Part::Part;
  HRESULT GetData(const platform::FormatEtc& format, platform::StgMedium* medium) override {
    if (!medium) return platform::E_INVALIDARG;
    platform::StgMedium rendering;
    if (!control_.GetData(format, rendering)) return platform::DV_E_FORMATETC;
    *medium = std::move(rendering);
    return platform::S_OK;
  }
  HRESULT QueryGetData(const platform::FormatEtc& format) override {
    platform::StgMedium rendering;
    return control_.GetData(format, rendering) ? platform::S_OK : platform::DV_E_FORMATETC;
  }
};

class COleInterfaceParts::DropTarget final : public Part<platform::IDropTarget> {
 public:
  using Part::Part;
  HRESULT DragEnter(platform::IDataObject* data, std::uint32_t keys, platform::DropPoint point,
                    std::uint32_t* effect) override {
    return control_.DragEnter(data, keys, point, effect);
  }
  HRESULT DragOver(std::uint32_t keys, platform::DropPoint point, std::uint32_t* effect) override {
    return control_.DragOver(keys, point, effect);
  }
  HRESULT DragLeave() override { return control_.DragLeave(); }
  HRESULT Drop(platform::IDataObject* data, std::uint32_t keys, platform::DropPoint point,
               std::uint32_t* effect) override {
    return control_.Drop(data, keys, point, effect);
  }
};

COleInterfaceParts::COleInterfaceParts(COvControl& control, platform::IUnknown& outer)
    : storage_(std::make_unique<Storage>(control, outer)),
      stream_(std::make_unique<StreamInit>(control, outer)),
      memory_(std::make_unique<Memory>(control, outer)),
      data_(std::make_unique<Data>(control, outer)),
      drop_(std::make_unique<DropTarget>(control, outer)) {}

COleInterfaceParts::~COleInterfaceParts() = default;

void* COleInterfaceParts::Find(const IID& iid) {
  if (iid == platform::IPersistStorage::kIid) return static_cast<platform::IPersistStorage*>(storage_.get());
  if (iid == platform::IPersistStreamInit::kIid) return static_cast<platform::IPersistStreamInit*>(stream_.get());
  if (iid == platform::IPersistMemory::kIid) return static_cast<platform::IPersistMemory*>(memory_.get());
  if (iid == platform::IDataObject::kIid) return static_cast<platform::IDataObject*>(data_.get());
  if (iid == platform::IDropTarget::kIid) return static_cast<platform::IDropTarget*>(drop_.get());
  return nullptr;
}

}  // namespace mavo::ovmavo
