// The embedded-object tests' server module.
// (Named .cc so the per-folder source globs leave it to its own target.)

#include "platform/com/tests/test_object_server.h"

#include "platform/com/class_factory.h"
#include "platform/com/class_registry.h"
#include "platform/com/com_ptr.h"
#include "platform/com/module_exports.h"
#include "platform/com/module_loader.h"
#include "platform/com/object_class.h"
#include "platform/com/ole_object.h"
#include "platform/graphics/picture_records.h"
#include "platform/memory/byte_order.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_result.h"
#include "platform/storage/stream.h"

#include <map>
#include <vector>

using namespace mavo::platform;
using namespace mavo::platform::testobject;

namespace {

ModuleLifetime gModule;
constexpr std::uint32_t kMode = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
constexpr std::uint32_t kMappingAnisotropic = 8;

class TestObjectBase : public ComObject<IPersistStorage, IOleObject, IDataObject, IRunnableObject, IDataAdviseHolder,
                                        IOleInPlaceObject, ITestObject> {
 public:
  explicit TestObjectBase(const CLSID& clsid) : clsid_(clsid) {}
  ~TestObjectBase() override {
    LeaveInPlace();
    if (site_) site_->Release();
    for (auto& [cookie, sink] : sinks_) sink->Release();
    for (auto& [cookie, sink] : dataSinks_) sink->Release();
  }

  // IPersistStorage
  HRESULT GetClassID(CLSID* out) override {
    if (!out) return E_POINTER;
    *out = clsid_;
    return S_OK;
  }
  HRESULT IsDirty() override { return dirty_ ? S_OK : S_FALSE; }
  HRESULT InitNew(const std::shared_ptr<Storage>& storage) override {
    if (!storage) return E_INVALIDARG;
    storage_ = storage;
    dirty_ = true;
    return S_OK;
  }
  HRESULT Load(const std::shared_ptr<Storage>& storage) override {
    if (!storage) return E_INVALIDARG;
    std::shared_ptr<Stream> stream;
    if (const HRESULT hr = storage->OpenStream(kContentsStreamName, STGM_READ | STGM_SHARE_EXCLUSIVE, &stream);
        Failed(hr)) {
      return hr;
    }
    std::uint8_t bytes[12] = {};
    std::uint32_t read = 0;
    if (Failed(stream->Read(bytes, sizeof bytes, &read)) || read != sizeof bytes) return STG_E_READFAULT;
    colour_ = GetLe32(&bytes[0]);
    width_ = static_cast<std::int32_t>(GetLe32(&bytes[4]));
    height_ = static_cast<std::int32_t>(GetLe32(&bytes[8]));
    storage_ = storage;
    dirty_ = false;
    return S_OK;
  }
  HRESULT Save(const std::shared_ptr<Storage>& storage, bool) override {
    if (!storage) return E_INVALIDARG;
    std::shared_ptr<Stream> stream;
    if (const HRESULT hr = storage->CreateStream(kContentsStreamName, kMode | STGM_CREATE, &stream); Failed(hr)) {
      return hr;
    }
    std::uint8_t bytes[12] = {};
    PutLe32(&bytes[0], colour_);
    PutLe32(&bytes[4], static_cast<std::uint32_t>(width_));
    PutLe32(&bytes[8], static_cast<std::uint32_t>(height_));
    if (const HRESULT hr = stream->Write(bytes, sizeof bytes); Failed(hr)) return hr;
    ++saves_;
    return S_OK;
  }
  HRESULT SaveCompleted(const std::shared_ptr<Storage>& storage) override {
    if (storage) storage_ = storage;
    dirty_ = false;
    return S_OK;
  }
  HRESULT HandsOffStorage() override {
    storage_.reset();
    return S_OK;
  }

  // IOleObject
  HRESULT SetClientSite(IOleClientSite* site) override {
    if (site) site->AddRef();
    if (site_) site_->Release();
    site_ = site;
    return S_OK;
  }
  HRESULT SetHostNames(std::u16string_view, std::u16string_view) override { return S_OK; }
  HRESULT Close(std::uint32_t option) override {
    static_cast<void>(InPlaceDeactivate());
    if (option == OLECLOSE_SAVEIFDIRTY && dirty_ && site_) static_cast<void>(site_->SaveObject());
    running_ = false;
    for (auto& [cookie, sink] : sinks_) sink->OnClose();
    return S_OK;
  }
  // The in-place verbs activate in place where the site allows it; any
  // verb otherwise runs the object in a window of its own.
  HRESULT DoVerb(std::int32_t verb, IOleClientSite* site, std::int32_t, const PositionRect* position) override {
    lastVerb_ = verb;
    lastHadPosition_ = position != nullptr;
    if (verb > kLastVerb) return OLEOBJ_E_INVALIDVERB;
    running_ = true;
    if ((verb == OLEIVERB_UIACTIVATE || verb == OLEIVERB_INPLACEACTIVATE) && site) {
      static_cast<void>(ActivateInPlace(*site, verb == OLEIVERB_UIACTIVATE));
    }
    return S_OK;
  }

  // IOleInPlaceObject
  HRESULT GetWindow(HWND* out) override {
    if (!out) return E_POINTER;
    *out = HWND{};
    return E_FAIL;
  }
  HRESULT InPlaceDeactivate() override {
    if (!inPlaceSite_) return S_OK;
    static_cast<void>(UIDeactivate());
    IOleInPlaceSite* site = inPlaceSite_;
    inPlaceSite_ = nullptr;
    static_cast<void>(site->OnInPlaceDeactivate());
    site->Release();
    return S_OK;
  }
  HRESULT UIDeactivate() override {
    if (!uiActive_ || !inPlaceSite_) return S_OK;
    uiActive_ = false;
    return inPlaceSite_->OnUIDeactivate(false);
  }
  HRESULT SetObjectRects(const PositionRect& position, const PositionRect&) override {
    width_ = position.right - position.left;
    height_ = position.bottom - position.top;
    return S_OK;
  }
  HRESULT GetUserClassID(CLSID* out) override { return GetClassID(out); }
  HRESULT SetExtent(std::uint32_t, std::int32_t width, std::int32_t height) override {
    if (!running_) return OLE_E_NOTRUNNING;
    width_ = width;
    height_ = height;
    return S_OK;
  }
  HRESULT GetExtent(std::uint32_t, std::int32_t* width, std::int32_t* height) override {
    if (!width || !height) return E_POINTER;
    *width = width_;
    *height = height_;
    return S_OK;
  }
  HRESULT Advise(IAdviseSink* sink, std::uint32_t* cookie) override {
    if (!sink || !cookie) return E_INVALIDARG;
    sink->AddRef();
    sinks_[++lastCookie_] = sink;
    *cookie = lastCookie_;
    return S_OK;
  }
  HRESULT Unadvise(std::uint32_t cookie) override { return Drop(sinks_, cookie); }
  HRESULT GetMiscStatus(std::uint32_t, std::uint32_t*) override { return OLE_S_USEREG; }

  // IDataObject
  HRESULT GetData(const FormatEtc& format, StgMedium* medium) override {
    if (!medium) return E_POINTER;
    if (const HRESULT hr = QueryGetData(format); Failed(hr)) return hr;
    medium->tymed = TYMED_MFPICT;
    medium->global = Picture();
    return S_OK;
  }
  HRESULT QueryGetData(const FormatEtc& format) override {
    if (format.format != CF_METAFILEPICT) return DV_E_FORMATETC;
    if (format.tymed != TYMED_MFPICT) return DV_E_TYMED;
    return S_OK;
  }
  std::vector<FormatEtc> EnumFormatEtc() override {
    FormatEtc f;
    f.format = CF_METAFILEPICT;
    f.tymed = TYMED_MFPICT;
    return {f};
  }

  // IRunnableObject
  HRESULT Run() override {
    running_ = true;
    return S_OK;
  }
  bool IsRunning() override { return running_; }

  // IDataAdviseHolder
  HRESULT DAdvise(const FormatEtc& format, std::uint32_t flags, IAdviseSink* sink, std::uint32_t* cookie) override {
    if (!sink || !cookie) return E_INVALIDARG;
    if (Failed(QueryGetData(format))) return DV_E_FORMATETC;
    sink->AddRef();
    dataSinks_[++lastCookie_] = sink;
    *cookie = lastCookie_;
    if (flags & ADVF_PRIMEFIRST) Notify(*sink, format);
    return S_OK;
  }
  HRESULT DUnadvise(std::uint32_t cookie) override { return Drop(dataSinks_, cookie); }

  // ITestObject
  void Edit(std::uint32_t colour) override {
    colour_ = colour;
    dirty_ = true;
    FormatEtc f;
    f.format = CF_METAFILEPICT;
    f.tymed = TYMED_MFPICT;
    for (auto& [cookie, sink] : dataSinks_) Notify(*sink, f);
    for (auto& [cookie, sink] : sinks_) sink->OnViewChange(DVASPECT_CONTENT, -1);
  }
  std::uint32_t Colour() override { return colour_; }
  void SetObjectExtent(std::int32_t width, std::int32_t height) override {
    width_ = width;
    height_ = height;
  }
  std::int32_t LastVerb() override { return lastVerb_; }
  bool LastVerbHadPosition() override { return lastHadPosition_; }
  bool HasClientSite() override { return site_ != nullptr; }
  int SaveCount() override { return saves_; }
  int InPlaceState() override { return inPlaceSite_ ? (uiActive_ ? 2 : 1) : 0; }

 private:
  static HRESULT Drop(std::map<std::uint32_t, IAdviseSink*>& sinks, std::uint32_t cookie) {
    const auto it = sinks.find(cookie);
    if (it == sinks.end()) return OLE_E_NOCONNECTION;
    it->second->Release();
    sinks.erase(it);
    return S_OK;
  }
  std::vector<std::uint8_t> Picture() const {
    MetafileBits bits;
    bits.width = width_;
    bits.height = height_;
    PictureRecord fill;
    fill.type = kRecordFillRect;
    fill.rect = GciRect{0, 0, width_, height_};
    fill.colour = colour_;
    bits.records.push_back(fill);
    std::vector<std::uint8_t> out;
    LeWriter w(out);
    w.U32(kMappingAnisotropic);
    w.I32(width_);
    w.I32(height_);
    w.U32(0);
    w.Bytes(EncodeMetafileBits(bits));
    return out;
  }
  void Notify(IAdviseSink& sink, const FormatEtc& format) const {
    StgMedium m;
    m.tymed = TYMED_MFPICT;
    m.global = Picture();
    sink.OnDataChange(format, m);
  }

  bool ActivateInPlace(IOleClientSite& clientSite, bool withUi) {
    if (!inPlaceSite_) {
      IOleInPlaceSite* site = nullptr;
      if (Failed(clientSite.QueryInterface(IOleInPlaceSite::kIid, reinterpret_cast<void**>(&site))) || !site) {
        return false;
      }
      IOleInPlaceFrame* frame = nullptr;
      PositionRect position, clip;
      InPlaceFrameInfo info;
      if (site->CanInPlaceActivate() != S_OK || Failed(site->OnInPlaceActivate())) {
        site->Release();
        return false;
      }
      if (Failed(site->GetWindowContext(&frame, &position, &clip, &info))) {
        static_cast<void>(site->OnInPlaceDeactivate());
        site->Release();
        return false;
      }
      if (frame) frame->Release();
      inPlaceSite_ = site;
    }
    if (withUi && !uiActive_) {
      uiActive_ = true;
      static_cast<void>(inPlaceSite_->OnUIActivate());
    }
    return true;
  }
  void LeaveInPlace() {
    uiActive_ = false;
    if (inPlaceSite_) inPlaceSite_->Release();
    inPlaceSite_ = nullptr;
  }

  ModuleObjectToken token_{gModule};
  IOleInPlaceSite* inPlaceSite_ = nullptr;
  bool uiActive_ = false;
  CLSID clsid_;
  std::shared_ptr<Storage> storage_;
  IOleClientSite* site_ = nullptr;
  std::map<std::uint32_t, IAdviseSink*> sinks_;
  std::map<std::uint32_t, IAdviseSink*> dataSinks_;
  std::uint32_t lastCookie_ = 0;
  std::uint32_t colour_ = kNewColour;
  std::int32_t width_ = kNewWidth;
  std::int32_t height_ = kNewHeight;
  bool dirty_ = false;
  bool running_ = false;
  std::int32_t lastVerb_ = 0x7FFFFFFF;
  bool lastHadPosition_ = false;
  int saves_ = 0;
};

class TestObject final : public TestObjectBase {
 public:
  TestObject() : TestObjectBase(kObjectClsid) {}
};

class TestControl final : public TestObjectBase {
 public:
  TestControl() : TestObjectBase(kControlClsid) {}
};

// An address of this module alone: its exported names may resolve to another
// module's in a program that loaded one with the same exports.
const int gAnchor = 0;
std::string OwnPath() { return ModulePathOf(&gAnchor); }

HRESULT RegisterOne(const CLSID& clsid, const char* progId, const char* typeName, std::uint32_t misc, bool control) {
  ControlClassRegistration reg;
  reg.modulePath = OwnPath();
  reg.clsid = clsid;
  reg.progId = progId;
  reg.typeName = typeName;
  reg.miscStatus = misc;
  reg.typeLibId = kLibId;
  reg.flags = kRegInsertable;
  if (!control) return RegisterObjectClass(reg);
  return Failed(RegisterControlClass(reg)) ? SELFREG_E_CLASS : S_OK;
}

}  // namespace

extern "C" HRESULT DllGetClassObject(const GUID* clsid, const GUID* iid, void** out) {
  if (clsid && *clsid == kControlClsid) return ServeClassObject<TestControl>(kControlClsid, clsid, iid, out, gModule);
  return ServeClassObject<TestObject>(kObjectClsid, clsid, iid, out, gModule);
}

extern "C" HRESULT DllCanUnloadNow() { return gModule.CanUnloadNow(); }

extern "C" HRESULT DllRegisterServer() {
  if (const HRESULT hr = RegisterOne(kObjectClsid, kObjectProgId, "Mavo Test Object", kObjectMiscStatus, false);
      Failed(hr)) {
    return hr;
  }
  return RegisterOne(kControlClsid, kControlProgId, "Mavo Test Control", kControlMiscStatus, true);
}

extern "C" HRESULT DllUnregisterServer() {
  const HRESULT a = UnregisterClass(kObjectClsid, kObjectProgId);
  const HRESULT b = UnregisterClass(kControlClsid, kControlProgId);
  return Failed(a) || Failed(b) ? SELFREG_E_CLASS : S_OK;
}
