/*
 * Gives the control its COM interfaces as separate part objects that forward to one COvControl.
 * Calls on IUnknown go to the outer object instead, so a client sees one identity and one
 * reference count whichever part it holds. Find turns an interface id into the matching part. The
 * parts are created together and live as long as the COleInterfaceParts object, whatever the
 * reference count says, so the control and the outer object must both outlive it.
 */
#include "editor-control/shell/core/ole_interface_parts.h"

#include "editor-control/shell/interfaces/control_ids.h"
#include "editor-control/shell/face/ov_control.h"
#include "platform/com/data_transfer.h"
#include "platform/com/ole_object.h"
#include "platform/com/persist.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {

using platform::HRESULT;
using platform::IID;

namespace {

// The IUnknown of every part: the outer object's.
template <class Interface>
class Part : public Interface {
 public:
  // The outer object is borrowed: no reference is added for it here, and none is released when the
  // part goes.
  Part(COvControl& control, platform::IUnknown& outer) : control_(control), outer_(outer) {}
  // Asking the outer object keeps COM's identity rule: a query for the same interface gets its
  // answer from one place, whichever part is asked.
  HRESULT QueryInterface(const IID& iid, void** out) override { return outer_.QueryInterface(iid, out); }
  std::uint32_t AddRef() override { return outer_.AddRef(); }
  // The count belongs to the outer object, so a release here never deletes the part by itself.
  std::uint32_t Release() override { return outer_.Release(); }

 protected:
  // Both answers are success codes. A caller has to compare with S_OK to learn that there are
  // changes; a plain test for failure would miss the difference.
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

// COM expects InitNew or Load before the other storage calls, and SaveCompleted after a Save. This
// part checks none of that order; each call goes straight to the control, which has to keep the
// state.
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
  // The size pointer is not passed on, so nothing is written through it and only the control's
  // result code comes back.
  HRESULT GetSizeMax(std::uint64_t*) override { return control_.GetStreamSizeMax(); }
  HRESULT InitNew() override { return control_.InitNewStream(); }
};

class COleInterfaceParts::Memory final : public Part<platform::IPersistMemory> {
 public:
  using Part::Part;
  HRESULT GetClassID(platform::CLSID* out) override { return ClassOfControl(out); }
  HRESULT IsDirty() override { return Dirty(); }
  HRESULT Load(const void* data, std::uint32_t size) override { return control_.LoadMemory(data, size); }
  // The interface puts the flag before the size, while SaveMemory takes the size first. bool and
  // integer convert silently, so swapped arguments would still compile: a size of 4096 would turn
  // into true, and true into a size of 1.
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
    // Rendering goes into a local medium first, so the caller's medium stays untouched when the
    // control refuses the format. On success the move hands the rendering over to the caller.
    platform::StgMedium rendering;
    if (!control_.GetData(format, rendering)) return platform::DV_E_FORMATETC;
    *medium = std::move(rendering);
    return platform::S_OK;
  }
  // Renders the format in full and drops the result, so the question costs as much as GetData
  // itself.
  HRESULT QueryGetData(const platform::FormatEtc& format) override {
    platform::StgMedium rendering;
    return control_.GetData(format, rendering) ? platform::S_OK : platform::DV_E_FORMATETC;
  }
};

// The control as an object of its container: sited, brought up in place
// by a verb and closed. It keeps no presentation extent of its own to give
// and no advise connection of this interface.
class COleInterfaceParts::OleObject final : public Part<platform::IOleObject> {
 public:
  using Part::Part;
  HRESULT SetClientSite(platform::IOleClientSite* site) override { return control_.SetClientSite(site); }
  HRESULT SetHostNames(std::u16string_view container, std::u16string_view document) override {
    // A view need not end in a null character, but SetHostNames takes bare pointers. The copies
    // add the terminator and last only until the call returns.
    const std::u16string application(container), object(document);
    return control_.SetHostNames(application.c_str(), object.c_str());
  }
  // The save option is ignored; closing takes the control out of its in-place state and saves
  // nothing at this point.
  HRESULT Close(std::uint32_t) override {
    control_.DeactivateInPlace();
    return platform::S_OK;
  }
  // Only the verb and the site reach the control; the container's rectangle is dropped here and
  // takes effect through SetObjectRects.
  HRESULT DoVerb(std::int32_t verb, platform::IOleClientSite* site, std::int32_t, const platform::PositionRect*) override {
    return control_.DoVerb(verb, site);
  }
  HRESULT GetUserClassID(platform::CLSID* out) override { return ClassOfControl(out); }
  HRESULT SetExtent(std::uint32_t, std::int32_t, std::int32_t) override { return platform::E_NOTIMPL; }
  HRESULT GetExtent(std::uint32_t, std::int32_t*, std::int32_t*) override { return platform::E_NOTIMPL; }
  HRESULT Advise(platform::IAdviseSink*, std::uint32_t*) override { return platform::E_NOTIMPL; }
  HRESULT Unadvise(std::uint32_t) override { return platform::E_NOTIMPL; }
  // This code tells the container to read the status bits from the registry, so the out value is
  // not written.
  HRESULT GetMiscStatus(std::uint32_t, std::uint32_t*) override { return platform::OLE_S_USEREG; }
};

class COleInterfaceParts::InPlaceObject final : public Part<platform::IOleInPlaceObject> {
 public:
  using Part::Part;
  // The handle is written even when it is null, and E_FAIL then tells the caller that the control
  // has no window.
  HRESULT GetWindow(platform::HWND* out) override {
    if (!out) return platform::E_POINTER;
    *out = control_.ControlWindow();
    return *out ? platform::S_OK : platform::E_FAIL;
  }
  HRESULT InPlaceDeactivate() override {
    control_.DeactivateInPlace();
    return platform::S_OK;
  }
  HRESULT UIDeactivate() override { return control_.UIDeactivate(); }
  // The rectangle holds edges while MoveWindow wants a size: left 10 and right 210 give x 10 and
  // width 200. The second rectangle, the clipping one, is not used.
  HRESULT SetObjectRects(const platform::PositionRect& position, const platform::PositionRect&) override {
    const platform::HWND window = control_.ControlWindow();
    if (!window) return platform::E_FAIL;
    return platform::MoveWindow(window, position.left, position.top, position.right - position.left,
                                position.bottom - position.top)
               ? platform::S_OK
               : platform::E_FAIL;
  }
};

// One drag runs DragEnter, then DragOver as often as needed, then either DragLeave or Drop.
// DragOver brings no data object, so whatever it needs to know about the data must be kept by the
// control from DragEnter.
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

// Making every part up front lets Find return the same pointer for an interface each time. If one
// allocation throws, the parts already made are freed.
COleInterfaceParts::COleInterfaceParts(COvControl& control, platform::IUnknown& outer)
    : storage_(std::make_unique<Storage>(control, outer)),
      stream_(std::make_unique<StreamInit>(control, outer)),
      memory_(std::make_unique<Memory>(control, outer)),
      data_(std::make_unique<Data>(control, outer)),
      drop_(std::make_unique<DropTarget>(control, outer)),
      oleObject_(std::make_unique<OleObject>(control, outer)),
      inPlaceObject_(std::make_unique<InPlaceObject>(control, outer)) {}

// Defaulted here, where the nested part classes are complete, because unique_ptr needs the full
// type to delete a part.
COleInterfaceParts::~COleInterfaceParts() = default;

// No reference is added, so a caller that hands the pointer to a client must call AddRef first.
// Each cast goes to the exact interface before the type is lost in void*, since the receiver will
// read the pointer as that interface.
void* COleInterfaceParts::Find(const IID& iid) {
  if (iid == platform::IPersistStorage::kIid) return static_cast<platform::IPersistStorage*>(storage_.get());
  if (iid == platform::IPersistStreamInit::kIid) return static_cast<platform::IPersistStreamInit*>(stream_.get());
  if (iid == platform::IPersistMemory::kIid) return static_cast<platform::IPersistMemory*>(memory_.get());
  if (iid == platform::IDataObject::kIid) return static_cast<platform::IDataObject*>(data_.get());
  if (iid == platform::IDropTarget::kIid) return static_cast<platform::IDropTarget*>(drop_.get());
  if (iid == platform::IOleObject::kIid) return static_cast<platform::IOleObject*>(oleObject_.get());
  if (iid == platform::IOleInPlaceObject::kIid) return static_cast<platform::IOleInPlaceObject*>(inPlaceObject_.get());
  // IUnknown is not among the ids tested, so it ends here too and has to be answered by the
  // caller.
  return nullptr;
}

}  // namespace mavo::ovmavo
