// The embedded-object tests' server module.
// (Named .cc so the per-folder source globs leave it to its own target.)

#include "platform/com/tests/test_object_server.h"

#include "platform/com/class_factory.h"
#include "platform/com/class_registry.h"
#include "platform/com/com_ptr.h"
#include "platform/com/dispatch.h"
#include "platform/com/in_place_side.h"
#include "platform/com/maker_private.h"
#include "platform/com/module_exports.h"
#include "platform/com/module_loader.h"
#include "platform/com/object_class.h"
#include "platform/com/ole_registry.h"
#include "platform/settings/registry_key.h"
#include "platform/text/codepage.h"
#include "platform/com/ole_object.h"
#include "platform/graphics/picture_records.h"
#include "platform/memory/byte_order.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_result.h"
#include "platform/storage/stream.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <utility>
#include <map>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

using namespace mavo::platform;
using namespace mavo::platform::testobject;

namespace {

// Serves a family of embedded objects and controls from one module, each chosen by its CLSID.
// DllRegisterServer writes the classes to the registry through RegisterOne, and DllGetClassObject
// later matches the asked CLSID to a C++ class and lets ServeClassObject answer for it. The
// objects and most controls share TestObjectBase, where a colour and a size travel from the
// storage stream, SetExtent or Edit into the pictures given to callers and advise sinks. Controls
// add connection points on top of it. The drawing control stands apart: it and the objects it
// hands out write every accepted call into one shared DrawingState. Long-lived objects hold a
// token on gModule, on which DllCanUnloadNow bases its answer.
ModuleLifetime gModule;
constexpr std::uint32_t kMode = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
// The Windows mapping mode MM_ANISOTROPIC. Picture writes it as the first word of the metafile
// picture header, where the two words after it then carry the picture's size.
constexpr std::uint32_t kMappingAnisotropic = 8;

// Site and sinks are kept as raw interface pointers, so each stored pointer stands for one
// reference taken by AddRef and owed a Release. The derived classes pass in nothing but their
// CLSID, and the constructor turns that into the few differences in behaviour.
class TestObjectBase : public ComObject<IPersistStorage, IOleObject, IDataObject, IRunnableObject, IDataAdviseHolder,
                                        IOleInPlaceObject, IOleInPlaceActiveObject, ITestObject> {
 public:
  // The class id selects the variations. snapShot32_ stays 0 for the other classes, and 0 switches
  // the extra clipboard format off wherever it is tested. pictureScale_ is a numerator and a
  // denominator, so {1, 2} draws the picture at half the object's extent and {2, 1} at double.
  explicit TestObjectBase(const CLSID& clsid) : clsid_(clsid) {
    if (clsid == kSnapObjectClsid) snapShot32_ = RegisterClipboardFormat(u"OVSnapShot32");
    if (clsid == kHalfPictureObjectClsid) pictureScale_ = {1, 2};
    if (clsid == kDoublePictureObjectClsid) pictureScale_ = {2, 1};
  }
  // Gives back the references still held when the container never cleared its site or never called
  // Unadvise.
  ~TestObjectBase() override {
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
  // S_FALSE is a success code too, so a caller has to compare with S_OK and not merely test for
  // failure.
  HRESULT IsDirty() override { return dirty_ ? S_OK : S_FALSE; }
  HRESULT InitNew(const std::shared_ptr<Storage>& storage) override {
    if (!storage) return E_INVALIDARG;
    storage_ = storage;
    // A new object counts as dirty, so closing it with OLECLOSE_SAVEIFDIRTY asks the site to save
    // it even if nobody edited it.
    dirty_ = true;
    return S_OK;
  }
  // The contents stream is twelve bytes: colour, width and height as little-endian 32-bit words,
  // in the order Save writes them. The fields change only after the whole read has succeeded, so a
  // missing or short stream leaves the object as it was.
  HRESULT Load(const std::shared_ptr<Storage>& storage) override {
    if (!storage) return E_INVALIDARG;
    std::shared_ptr<Stream> stream;
    if (const HRESULT hr = storage->OpenStream(kContentsStreamName, STGM_READ | STGM_SHARE_EXCLUSIVE, &stream);
        Failed(hr)) {
      return hr;
    }
    std::uint8_t bytes[12] = {};
    std::uint32_t read = 0;
    // A read can succeed and still deliver fewer bytes, for example 8 of 12 from a cut stream, so
    // the count is checked beside the result.
    if (Failed(stream->Read(bytes, sizeof bytes, &read)) || read != sizeof bytes) return STG_E_READFAULT;
    colour_ = GetLe32(&bytes[0]);
    width_ = static_cast<std::int32_t>(GetLe32(&bytes[4]));
    height_ = static_cast<std::int32_t>(GetLe32(&bytes[8]));
    storage_ = storage;
    dirty_ = false;
    return S_OK;
  }
  // Writes to the storage it is given without adopting it, and leaves dirty_ set; SaveCompleted
  // does both of those. The layout must stay in step with Load.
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
    // Counted only once the bytes are written, so SaveCount leaves out failed attempts.
    ++saves_;
    return S_OK;
  }
  HRESULT SaveCompleted(const std::shared_ptr<Storage>& storage) override {
    // A null storage means that the object goes on with the one it has. After HandsOffStorage
    // there is none, and this is where a new one comes in.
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
    // The new site gains its reference before the old one loses its own. When the same site is set
    // again, the other order could release its last reference and then store a dead pointer.
    if (site) site->AddRef();
    if (site_) site_->Release();
    site_ = site;
    return S_OK;
  }
  HRESULT SetHostNames(std::u16string_view container, std::u16string_view document) override {
    hostNames_ = std::u16string(container) + u"|" + std::u16string(document);
    return S_OK;
  }
  // The order matters: the object leaves its in-place state and reports its own window hidden
  // while it still has its site, then asks for a save, and only then stops running and tells the
  // sinks. A save that fails does not stop the close, and an option other than
  // OLECLOSE_SAVEIFDIRTY drops unsaved changes without asking.
  HRESULT Close(std::uint32_t option) override {
    static_cast<void>(InPlaceDeactivate());
    CloseOwnWindow();
    if (option == OLECLOSE_SAVEIFDIRTY && dirty_ && site_) static_cast<void>(site_->SaveObject());
    running_ = false;
    for (auto& [cookie, sink] : sinks_) sink->OnClose();
    return S_OK;
  }
  // The in-place verbs activate in place where the site allows it; any
  // verb otherwise runs the object in a window of its own.
  HRESULT DoVerb(std::int32_t verb, IOleClientSite* site, std::int32_t, const PositionRect* position) override {
    // Recorded before the verb is checked, so LastVerb and LastVerbHadPosition report refused
    // verbs as well. Only numbers above kLastVerb are refused; the negative standard verbs pass.
    lastVerb_ = verb;
    lastHadPosition_ = position != nullptr;
    if (verb > kLastVerb) return OLEOBJ_E_INVALIDVERB;
    running_ = true;
    if ((verb == OLEIVERB_UIACTIVATE || verb == OLEIVERB_INPLACEACTIVATE) && site) {
      // Activates through the site passed with the verb, not through site_. The result is dropped
      // because a site that refuses in-place activation still leaves a running object, and DoVerb
      // answers S_OK in both cases.
      static_cast<void>(inPlace_.Activate(*site, verb == OLEIVERB_UIACTIVATE, *this, u"Mavo Test Object"));
    }
    // The open verb shows the object in the server's own window, as servers
    // tell their container.
    if (verb == OLEIVERB_OPEN && !windowShown_ && site_) {
      // Set before the site is told, so that a site which closes the object from inside the call
      // finds the window marked as shown and gets the matching OnShowWindow(false). A second open
      // verb does not announce the window again.
      windowShown_ = true;
      static_cast<void>(site_->OnShowWindow(true));  // the container is only told
    }
    return S_OK;
  }

  // IOleInPlaceObject
  HRESULT GetWindow(HWND* out) override {
    // The object has no real window, so the handle is cleared and the call fails; the caller never
    // reads a stale handle.
    if (!out) return E_POINTER;
    *out = HWND{};
    return E_FAIL;
  }
  HRESULT InPlaceDeactivate() override { return inPlace_.InPlaceDeactivate(); }
  HRESULT UIDeactivate() override { return inPlace_.UIDeactivate(); }
  // IOleInPlaceActiveObject: announced to the frame while the object has its interface.
  HRESULT TranslateAccelerator(const MSG&) override { return S_FALSE; }
  // The size is taken from the rectangle as it stands, without a change of units: left 10 and
  // right 110 give a width of 100. The rectangle is also kept, as TestPrivateControl computes its
  // wider request from it. The clipping rectangle is ignored.
  HRESULT SetObjectRects(const PositionRect& position, const PositionRect&) override {
    givenPosition_ = position;
    width_ = position.right - position.left;
    height_ = position.bottom - position.top;
    return S_OK;
  }
  HRESULT GetUserClassID(CLSID* out) override { return GetClassID(out); }
  HRESULT SetExtent(std::uint32_t, std::int32_t width, std::int32_t height) override {
    // Only a running object takes a size from its container, so Run or DoVerb has to come first.
    // SetObjectExtent sets the same fields without this condition.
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
    // The counter is raised first, so the first cookie is 1. It is shared with DAdvise, so a
    // cookie from one list is not found in the other: after one Advise and one DAdvise the cookies
    // are 1 and 2.
    sinks_[++lastCookie_] = sink;
    *cookie = lastCookie_;
    return S_OK;
  }
  HRESULT Unadvise(std::uint32_t cookie) override { return Drop(sinks_, cookie); }
  // Sends the caller to the registry for the status bits, where RegisterOne put them. This is how
  // classes with the same code can differ in status.
  HRESULT GetMiscStatus(std::uint32_t, std::uint32_t*) override { return OLE_S_USEREG; }

  // IDataObject
  HRESULT GetData(const FormatEtc& format, StgMedium* medium) override {
    if (!medium) return E_POINTER;
    // The format is checked before the medium is touched, so a refused request leaves the caller's
    // medium unchanged.
    if (const HRESULT hr = QueryGetData(format); Failed(hr)) return hr;
    // The test for a non-zero snapShot32_ is needed: without it a request for format 0 would match
    // in the classes that have no such format.
    if (snapShot32_ && format.format == snapShot32_) {
      medium->tymed = TYMED_HGLOBAL;
      medium->global = GraphicsPicture();
      return S_OK;
    }
    medium->tymed = TYMED_MFPICT;
    medium->global = Picture();
    return S_OK;
  }
  // A wrong format and a wrong medium get different errors. The medium is compared for equality
  // and not as a mask, so TYMED_MFPICT combined with TYMED_HGLOBAL is answered with DV_E_TYMED.
  HRESULT QueryGetData(const FormatEtc& format) override {
    if (snapShot32_ && format.format == snapShot32_) return format.tymed == TYMED_HGLOBAL ? S_OK : DV_E_TYMED;
    if (format.format != CF_METAFILEPICT) return DV_E_FORMATETC;
    if (format.tymed != TYMED_MFPICT) return DV_E_TYMED;
    return S_OK;
  }
  // Lists the metafile format for all classes. The further format of the snap class is announced
  // by its registry entry, which DllRegisterServer writes.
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
    // Whatever made QueryGetData refuse, a wrong medium included, reaches the caller as
    // DV_E_FORMATETC.
    if (Failed(QueryGetData(format))) return DV_E_FORMATETC;
    sink->AddRef();
    dataSinks_[++lastCookie_] = sink;
    *cookie = lastCookie_;
    // With ADVF_PRIMEFIRST the sink gets the current picture at once. By then it is in the list
    // and its cookie has been written, so the sink may already use the connection while it is
    // being called.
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
  int InPlaceState() override { return inPlace_.State(); }
  bool OwnWindowShown() override { return windowShown_; }
  // The flag pairs the notices: the site hears false only after it has heard true, and calling
  // this twice, or from Close after the window has gone, does nothing.
  void CloseOwnWindow() override {
    if (!windowShown_) return;
    windowShown_ = false;
    if (site_) static_cast<void>(site_->OnShowWindow(false));  // as above
  }
  // This and the three methods after it are the answers of an object without connection points.
  // TestControlBase overrides them with working versions.
  HRESULT FireEvent(std::int32_t, std::int32_t, std::int32_t) override { return CONNECT_E_NOCONNECTION; }
  HRESULT ChangeColourProperty(std::uint32_t) override { return CONNECT_E_NOCONNECTION; }
  int EventSinkCount() override { return 0; }
  int NotifySinkCount() override { return 0; }
  // Asks the container for an ambient property in the steps a real control uses: the site's
  // IDispatch, the name turned into an id, then a property read. A failing step returns its own
  // error and leaves value untouched.
  HRESULT AskAmbient(std::u16string_view name, std::int32_t* value) override {
    if (!site_ || !value) return E_UNEXPECTED;
    ComPtr<IDispatch> ambient;
    if (const HRESULT hr = site_->QueryInterface(IDispatch::kIid, ambient.PutVoid()); Failed(hr)) return hr;
    std::int32_t id = DISPID_UNKNOWN;
    if (const HRESULT hr = ambient->GetIDsOfNames({std::u16string(name)}, &id); Failed(hr)) return hr;
    DispValue result;
    // Flag 2 is DISPATCH_PROPERTYGET, a plain property read.
    if (const HRESULT hr = ambient->Invoke(id, 2, {}, &result); Failed(hr)) return hr;
    // A boolean is handed on in the automation convention, true as -1 and false as 0, so a test
    // can compare one integer type. An answer that is neither a boolean nor a 32-bit integer
    // counts as a missing member.
    if (const auto* flag = std::get_if<bool>(&result)) {
      *value = *flag ? -1 : 0;
      return S_OK;
    }
    const auto* number = std::get_if<std::int32_t>(&result);
    if (!number) return DISP_E_MEMBERNOTFOUND;
    *value = *number;
    return S_OK;
  }
  std::u16string HostNames() override { return hostNames_; }
  HRESULT RequestPosition(const PositionRect& position) override {
    // This only passes the wish to the in-place site. givenPosition_ stays as it is until the
    // container answers with SetObjectRects.
    return inPlace_.Site() ? inPlace_.Site()->OnPosRectChange(position) : E_UNEXPECTED;
  }
  PositionRect GivenPosition() override { return givenPosition_; }
  // Changes the colour without telling the advise sinks, unlike Edit. ChangeColourProperty uses it
  // because it sends property notices of its own.
  void SetColour(std::uint32_t colour) { colour_ = colour; dirty_ = true; }

 protected:
  std::uint32_t colour_ = kNewColour;
  std::u16string hostNames_;

 private:
  // Serves both advise lists. An unknown cookie, which includes one already dropped, gives
  // OLE_E_NOCONNECTION, so a repeated Unadvise cannot release the sink twice.
  static HRESULT Drop(std::map<std::uint32_t, IAdviseSink*>& sinks, std::uint32_t cookie) {
    const auto it = sinks.find(cookie);
    if (it == sinks.end()) return OLE_E_NOCONNECTION;
    it->second->Release();
    sinks.erase(it);
    return S_OK;
  }
  // Builds the metafile picture as a 16-byte header followed by the encoded records, here a single
  // filled rectangle. GetExtent keeps answering the unscaled size, so the half and double classes
  // give a picture that disagrees with their extent on purpose of their scale.
  std::vector<std::uint8_t> Picture() const {
    // Multiplied before it is divided, since 1 / 2 alone would be 0 in integers. The result is cut
    // towards zero: a width of 1001 at {1, 2} becomes 500.
    const std::int32_t width = width_ * pictureScale_.first / pictureScale_.second;
    const std::int32_t height = height_ * pictureScale_.first / pictureScale_.second;
    MetafileBits bits;
    bits.width = width;
    bits.height = height;
    PictureRecord fill;
    fill.type = kRecordFillRect;
    fill.rect = GciRect{0, 0, width, height};
    fill.colour = colour_;
    bits.records.push_back(fill);
    std::vector<std::uint8_t> out;
    LeWriter w(out);
    w.U32(kMappingAnisotropic);
    w.I32(width);
    w.I32(height);
    // Fills the place where the Windows METAFILEPICT structure has its metafile handle. The bits
    // follow directly in the same block, so there is no handle to give.
    w.U32(0);
    w.Bytes(EncodeMetafileBits(bits));
    return out;
  }
  // In hundredths of a millimetre.
  std::vector<std::uint8_t> GraphicsPicture() const {
    // Takes the extent as it is, without pictureScale_, and the bounds double as the one filled
    // rectangle, so the picture covers the whole object.
    GraphicsStream stream;
    stream.bounds = GciRect{0, 0, width_, height_};
    stream.mapping.values[0] = 100;
    stream.mapping.values[1] = 1;
    stream.mapping.values[2] = 100;
    stream.mapping.values[3] = 1;
    stream.mapping.values[4] = kUnitKindMetric;
    PictureRecord fill;
    fill.type = kRecordFillRect;
    fill.rect = stream.bounds;
    fill.colour = colour_;
    stream.records.push_back(fill);
    return EncodeGraphicsStream(stream);
  }
  // Chooses the rendering by the same test as GetData, so a sink receives what a direct request
  // for that format would return. The medium is built afresh for each call.
  void Notify(IAdviseSink& sink, const FormatEtc& format) const {
    StgMedium m;
    if (snapShot32_ && format.format == snapShot32_) {
      m.tymed = TYMED_HGLOBAL;
      m.global = GraphicsPicture();
    } else {
      m.tymed = TYMED_MFPICT;
      m.global = Picture();
    }
    sink.OnDataChange(format, m);
  }

  // Lives exactly as long as the object and so ties it to the module lifetime that DllCanUnloadNow
  // asks.
  ModuleObjectToken token_{gModule};
  std::uint16_t snapShot32_ = 0;
  std::pair<std::int32_t, std::int32_t> pictureScale_{1, 1};
  InPlaceSide inPlace_;
  PositionRect givenPosition_{};
  bool windowShown_ = false;
  CLSID clsid_;
  std::shared_ptr<Storage> storage_;
  IOleClientSite* site_ = nullptr;
  // Cookie to sink. Each entry owns one reference, which Drop gives back on Unadvise and the
  // destructor gives back for the rest; dataSinks_ follows the same rule.
  std::map<std::uint32_t, IAdviseSink*> sinks_;
  std::map<std::uint32_t, IAdviseSink*> dataSinks_;
  std::uint32_t lastCookie_ = 0;
  std::int32_t width_ = kNewWidth;
  std::int32_t height_ = kNewHeight;
  bool dirty_ = false;
  bool running_ = false;
  // The largest 32-bit value until DoVerb is first called, so that a run of verb 0 can be told
  // from no verb at all.
  std::int32_t lastVerb_ = 0x7FFFFFFF;
  bool lastHadPosition_ = false;
  int saves_ = 0;
};

class TestObject final : public TestObjectBase {
 public:
  TestObject() : TestObjectBase(kObjectClsid) {}
};

// The type information of the test control: its class lists a default
// interface and, as the default source, the event interface.
class TestTypeInfo final : public ComObject<ITypeInfo> {
 public:
  // The first name is the function's own and the rest are its parameters. The list must not be
  // empty, as GetFuncDesc counts parameters as its size less one: Clicked, Button and Count make
  // two.
  struct Func {
    std::int32_t id;
    std::vector<std::u16string> names;
  };
  struct Impl {
    std::int32_t flags;
    ITypeInfo* info;
  };
  TestTypeInfo(const IID& guid, std::vector<Func> funcs, std::vector<Impl> impls)
      : guid_(guid), funcs_(std::move(funcs)), impls_(std::move(impls)) {
    // Takes a reference of its own on each implemented type. Whoever built those types keeps its
    // own and still has to release it.
    for (Impl& i : impls_) {
      if (i.info) i.info->AddRef();
    }
  }
  ~TestTypeInfo() override {
    for (Impl& i : impls_) {
      if (i.info) i.info->Release();
    }
  }
  HRESULT GetTypeAttr(TypeAttr* out) override {
    if (!out) return E_POINTER;
    out->guid = guid_;
    out->funcCount = static_cast<std::uint16_t>(funcs_.size());
    out->implTypeCount = static_cast<std::uint16_t>(impls_.size());
    return S_OK;
  }
  HRESULT GetFuncDesc(std::uint32_t index, FuncDesc* out) override {
    if (!out) return E_POINTER;
    if (index >= funcs_.size()) return E_INVALIDARG;
    out->memberId = funcs_[index].id;
    out->paramCount = static_cast<std::int16_t>(funcs_[index].names.size() - 1);
    return S_OK;
  }
  HRESULT GetNames(std::int32_t id, std::uint32_t max, std::vector<std::u16string>* out) override {
    if (!out) return E_POINTER;
    for (const Func& f : funcs_) {
      if (f.id != id) continue;
      // Hands out at most max names and never more than exist: a max of 1 yields just the
      // function's name, and 0 yields an empty list with S_OK.
      out->assign(f.names.begin(), f.names.begin() + std::min<std::size_t>(max, f.names.size()));
      return S_OK;
    }
    return DISP_E_MEMBERNOTFOUND;
  }
  HRESULT GetImplTypeFlags(std::uint32_t index, std::int32_t* flags) override {
    if (!flags) return E_POINTER;
    if (index >= impls_.size()) return E_INVALIDARG;
    *flags = impls_[index].flags;
    return S_OK;
  }
  // A reference handle is the index plus one, so that 0 is never a valid handle. It has meaning
  // only for the object that gave it, whose GetRefTypeInfo takes the one off again.
  HRESULT GetRefTypeOfImplType(std::uint32_t index, std::uint32_t* href) override {
    if (!href) return E_POINTER;
    if (index >= impls_.size()) return E_INVALIDARG;
    *href = index + 1;
    return S_OK;
  }
  HRESULT GetRefTypeInfo(std::uint32_t href, ITypeInfo** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    // Zero is tested first because href is unsigned, and href - 1 would wrap to a huge index. On
    // success the caller receives a reference it must release.
    if (href == 0 || href > impls_.size() || !impls_[href - 1].info) return E_INVALIDARG;
    *out = impls_[href - 1].info;
    (*out)->AddRef();
    return S_OK;
  }

 private:
  IID guid_;
  std::vector<Func> funcs_;
  std::vector<Impl> impls_;
};

class TestConnectionPoint final : public ComObject<IConnectionPoint> {
 public:
  explicit TestConnectionPoint(const IID& iid) : sinks_(iid) {}
  HRESULT GetConnectionInterface(IID* out) override {
    if (!out) return E_POINTER;
    *out = sinks_.Iid();
    return S_OK;
  }
  HRESULT Advise(IUnknown* sink, std::uint32_t* cookie) override { return sinks_.Advise(sink, cookie); }
  HRESULT Unadvise(std::uint32_t cookie) override { return sinks_.Unadvise(cookie); }
  [[nodiscard]] const ConnectionPointSinks& Sinks() const { return sinks_; }

 private:
  ConnectionPointSinks sinks_;
};

// A control: connection points for its events (when it has any) and its
// property notices, and class information naming the events.
class TestControlBase : public TestObjectBase, public IConnectionPointContainer, public IProvideClassInfo {
 public:
  // Property notices are there for every control, but events_ stays null without events. The null
  // pointer is what the other methods test, so such a control offers neither the event connection
  // point nor class information.
  TestControlBase(const CLSID& clsid, bool withEvents) : TestObjectBase(clsid) {
    notify_ = new TestConnectionPoint(IPropertyNotifySink::kIid);
    if (withEvents) events_ = new TestConnectionPoint(kEventIid);
  }
  // Only the control's own references end here. A connection point that a client still holds
  // outlives the control, as FindConnectionPoint gave that client a reference of its own.
  ~TestControlBase() override {
    notify_->Release();
    if (events_) events_->Release();
  }
  // Adds the two control interfaces and leaves the rest to the base. IProvideClassInfo is denied
  // to a control without events, because the information would name events it cannot fire.
  HRESULT QueryInterface(const IID& iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (iid == IConnectionPointContainer::kIid) {
      *out = static_cast<IConnectionPointContainer*>(this);
    } else if (iid == IProvideClassInfo::kIid && events_) {
      *out = static_cast<IProvideClassInfo*>(this);
    } else {
      return TestObjectBase::QueryInterface(iid, out);
    }
    AddRef();
    return S_OK;
  }
  // The added interfaces bring their own AddRef and Release. Both are sent to the base so that one
  // count governs the object, whichever interface pointer the client holds.
  std::uint32_t AddRef() override { return TestObjectBase::AddRef(); }
  std::uint32_t Release() override { return TestObjectBase::Release(); }

  HRESULT FindConnectionPoint(const IID& iid, IConnectionPoint** point) override {
    if (!point) return E_POINTER;
    *point = nullptr;
    TestConnectionPoint* found = iid == IPropertyNotifySink::kIid ? notify_ : (events_ && iid == kEventIid ? events_ : nullptr);
    if (!found) return CONNECT_E_NOCONNECTION;
    found->AddRef();
    *point = found;
    return S_OK;
  }
  // Builds the type information anew on each call: a class entry that lists a default interface
  // and a default source. A client finds the events by looking for the entry with both flags and
  // following its reference.
  HRESULT GetClassInfo(ITypeInfo** out) override {
    if (!out) return E_POINTER;
    auto* events = new TestTypeInfo(kEventIid,
                                    {{kClickedEvent, {u"Clicked", u"Button", u"Count"}}, {kRecolouredEvent, {u"Recoloured"}}},
                                    {});
    auto* main = new TestTypeInfo(ITestObject::kIid, {}, {});
    *out = new TestTypeInfo(GUID_NULL, {},
                            {{IMPLTYPEFLAG_FDEFAULT, main}, {IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE, events}});
    // The class entry took its own references in its constructor, so the ones from new are given
    // back here. The caller then owns the whole tree through the single pointer it received.
    events->Release();
    main->Release();
    return S_OK;
  }

  // Only the clicked event carries the two numbers; any other id goes out without arguments. All
  // sinks are called even if one fails, and the result is that of the last one.
  HRESULT FireEvent(std::int32_t id, std::int32_t first, std::int32_t second) override {
    if (!events_ || events_->Sinks().Count() == 0) return CONNECT_E_NOCONNECTION;
    std::vector<DispValue> args;
    if (id == kClickedEvent) args = {first, second};
    HRESULT last = S_OK;
    for (IUnknown* sink : events_->Sinks().Sinks()) {
      // The cast holds only while the stored pointers are of the event interface, which has to
      // derive from IDispatch. Flag 1 marks a method call.
      last = static_cast<IDispatch*>(sink)->Invoke(id, 1, args, nullptr);
    }
    return last;
  }
  // Runs in two rounds: first the sinks are asked for permission, then the colour changes and they
  // are told. The first sink that does not answer S_OK stops it, with the colour unchanged and no
  // OnChanged sent. That refusal is S_FALSE, a success code, so callers must compare for it.
  HRESULT ChangeColourProperty(std::uint32_t colour) override {
    if (notify_->Sinks().Count() == 0) return CONNECT_E_NOCONNECTION;
    for (IUnknown* sink : notify_->Sinks().Sinks()) {
      if (static_cast<IPropertyNotifySink*>(sink)->OnRequestEdit(kColourProperty) != S_OK) return S_FALSE;
    }
    SetColour(colour);
    for (IUnknown* sink : notify_->Sinks().Sinks()) {
      static_cast<void>(static_cast<IPropertyNotifySink*>(sink)->OnChanged(kColourProperty));
    }
    return S_OK;
  }
  int EventSinkCount() override { return events_ ? static_cast<int>(events_->Sinks().Count()) : 0; }
  int NotifySinkCount() override { return static_cast<int>(notify_->Sinks().Count()); }

 private:
  TestConnectionPoint* notify_ = nullptr;
  TestConnectionPoint* events_ = nullptr;
};

// The private control's answers to the maker-private interface: a part of
// the control, counting the references its container holds on it.
class PrivateAnswers final : public IMakerPrivate {
 public:
  // The control is held by plain reference. This object is a member of it, and a counted reference
  // would keep the control alive forever.
  explicit PrivateAnswers(IUnknown& control) : control_(control) {}
  HRESULT QueryInterface(const IID& iid, void** out) override {
    if (!out) return E_POINTER;
    if (iid == IMakerPrivate::kIid) {
      *out = static_cast<IMakerPrivate*>(this);
      AddRef();
      return S_OK;
    }
    // Other interfaces come from the control itself, so a client that starts from here reaches the
    // same object as one that starts from the control.
    return control_.QueryInterface(iid, out);
  }
  // Counts twice: references tells the test how many are held through this interface, while the
  // control's own count keeps the whole object alive.
  std::uint32_t AddRef() override {
    ++references;
    return control_.AddRef();
  }
  std::uint32_t Release() override {
    // Must come before the control's Release, which may destroy the control and this member with
    // it; nothing here may be touched after that call.
    --references;
    return control_.Release();
  }
  HRESULT IsBusy(bool* out) override {
    if (!out) return E_POINTER;
    *out = busy;
    return S_OK;
  }
  HRESULT GetStatus(std::int32_t* out) override {
    if (!out) return E_POINTER;
    *out = status;
    return S_OK;
  }
  HRESULT GetName(std::u16string* out) override {
    if (!out) return E_POINTER;
    *out = name;
    return S_OK;
  }

  bool busy = false;
  std::int32_t status = 0;
  std::u16string name;
  int references = 0;
  int queries = 0;

 private:
  IUnknown& control_;
};

class TestPrivateControl final : public TestControlBase, public IPrivateControlTest {
 public:
  // The control inherits IUnknown along several paths, so a direct conversion would be ambiguous.
  // The cast to IOleObject picks one of them.
  TestPrivateControl() : TestControlBase(kPrivateControlClsid, true), answers_(*static_cast<IOleObject*>(this)) {}
  HRESULT QueryInterface(const IID& iid, void** out) override {
    if (!out) return E_POINTER;
    if (iid == IMakerPrivate::kIid) {
      // Counts the requests made to the control. A request made through the private interface
      // itself is answered there and does not raise this number.
      ++answers_.queries;
      *out = static_cast<IMakerPrivate*>(&answers_);
      answers_.AddRef();
      return S_OK;
    }
    if (iid == IPrivateControlTest::kIid) {
      *out = static_cast<IPrivateControlTest*>(this);
      AddRef();
      return S_OK;
    }
    return TestControlBase::QueryInterface(iid, out);
  }
  std::uint32_t AddRef() override { return TestControlBase::AddRef(); }
  std::uint32_t Release() override { return TestControlBase::Release(); }

  HRESULT Close(std::uint32_t option) override {
    // Noted before the base closes, because closing calls out to the site and the sinks, and they
    // may release the private interface meanwhile.
    heldAtClose_ = answers_.references > 0;
    return TestControlBase::Close(option);
  }
  // Sizes are listed in the order accepted; one refused because the object is not running is left
  // out. While in place, the control also asks its site for double the width.
  HRESULT SetExtent(std::uint32_t aspect, std::int32_t width, std::int32_t height) override {
    const HRESULT hr = TestControlBase::SetExtent(aspect, width, height);
    if (Failed(hr)) return hr;
    taken_.emplace_back(width, height);
    if (InPlaceState() != 0) {
      PositionRect wider = GivenPosition();
      // The right edge moves out by the present width: left 10 and right 110 become 10 and 210.
      // This changes a copy, so the control's own position waits for the site.
      wider.right += wider.right - wider.left;
      static_cast<void>(RequestPosition(wider));  // the site decides; the control only asks
    }
    return S_OK;
  }

  void SetPrivateState(bool busy, std::int32_t status, std::u16string_view name) override {
    answers_.busy = busy;
    answers_.status = status;
    answers_.name = std::u16string(name);
  }
  int PrivateQueries() override { return answers_.queries; }
  int PrivateReferences() override { return answers_.references; }
  bool PrivateHeldAtClose() override { return heldAtClose_; }
  std::vector<std::pair<std::int32_t, std::int32_t>> ExtentsTaken() override { return taken_; }

 private:
  PrivateAnswers answers_;
  bool heldAtClose_ = false;
  std::vector<std::pair<std::int32_t, std::int32_t>> taken_;
};

// Its CLSID makes the base constructor register the extra clipboard format, so it gives its
// picture in two formats.
class TestSnapObject final : public TestObjectBase {
 public:
  TestSnapObject() : TestObjectBase(kSnapObjectClsid) {}
};

// Runs the same code as TestObject. What sets it apart for a container is the status value it is
// registered with.
class TestVisibleObject final : public TestObjectBase {
 public:
  TestVisibleObject() : TestObjectBase(kVisibleObjectClsid) {}
};

// Runs the same code as TestObject and is registered with the same status value, so only its class
// id and its names differ.
class TestGrabHandleObject final : public TestObjectBase {
 public:
  TestGrabHandleObject() : TestObjectBase(kGrabHandleObjectClsid) {}
};

class TestHalfPictureObject final : public TestObjectBase {
 public:
  TestHalfPictureObject() : TestObjectBase(kHalfPictureObjectClsid) {}
};

class TestDoublePictureObject final : public TestObjectBase {
 public:
  TestDoublePictureObject() : TestObjectBase(kDoublePictureObjectClsid) {}
};

class TestControl final : public TestControlBase {
 public:
  TestControl() : TestControlBase(kControlClsid, true) {}
};

// Passes false for events, so a client finds property notices but no event connection point and no
// class information.
class TestBareControl final : public TestControlBase {
 public:
  TestBareControl() : TestControlBase(kBareControlClsid, false) {}
};

// A web control: its properties in a bag, reached through its dispatch
// interface as the converter reaches them.
class TestWebControl : public TestControlBase, public IDispatch {
 public:
  // Created without events. The properties live in a bag keyed by dispatch id.
  explicit TestWebControl(const CLSID& clsid) : TestControlBase(clsid, false) {}
  HRESULT QueryInterface(const IID& iid, void** out) override {
    if (!out) return E_POINTER;
    if (iid == IDispatch::kIid) {
      *out = static_cast<IDispatch*>(this);
      AddRef();
      return S_OK;
    }
    return TestControlBase::QueryInterface(iid, out);
  }
  std::uint32_t AddRef() override { return TestControlBase::AddRef(); }
  std::uint32_t Release() override { return TestControlBase::Release(); }

  HRESULT GetTypeInfoCount(std::uint32_t* count) override {
    if (count) *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(std::uint32_t, ITypeInfo**) override { return E_NOTIMPL; }
  // An id is kFirstNamedProperty plus the position in kWebControlNames, so the third name gets
  // kFirstNamedProperty + 2 and reordering the table changes the ids. Only the first name is
  // looked up.
  HRESULT GetIDsOfNames(const std::vector<std::u16string>& names, std::int32_t* ids) override {
    if (names.empty() || !ids) return E_INVALIDARG;
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(std::size(kWebControlNames)); ++i) {
      if (names[0] == kWebControlNames[i]) {
        ids[0] = kFirstNamedProperty + i;
        return S_OK;
      }
    }
    ids[0] = DISPID_UNKNOWN;
    return DISP_E_UNKNOWNNAME;
  }
  // Flags 4 puts the first argument; a method call (flags 1 with
  // arguments) keeps its first argument under its id too; any other reads.
  // The picture's file method (3) loads the file: it becomes its FileName,
  // and a GIF or PNG gives the object its picture's size.
  HRESULT Invoke(std::int32_t id, std::uint16_t flags, const std::vector<DispValue>& args, DispValue* result) override {
    constexpr std::uint16_t kPut = 4;
    constexpr std::uint16_t kMethod = 1;
    // A put needs only its bit, but a method call must have flags of exactly 1: with other bits
    // added it falls through to the read below, even with arguments.
    if ((flags & kPut) || (flags == kMethod && !args.empty())) {
      if (args.empty()) return E_INVALIDARG;
      // Any id is accepted and stored, known by name or not, so a later read returns what was put
      // there.
      bag_[id] = args[0];
      const auto* file = std::get_if<std::u16string>(&args[0]);
      if (flags == kMethod && id == kPictureFileMethod && IsPicture() && file) {
        bag_[kFirstNamedProperty] = *file;
        LoadPictureSize(*file);
      }
      return S_OK;
    }
    auto it = bag_.find(id);
    // A property never set is reported as a missing member. The first named one is the exception
    // and reads as an empty text.
    if (it == bag_.end()) {
      if (id != kFirstNamedProperty) return DISP_E_MEMBERNOTFOUND;
      if (result) *result = std::u16string();
      return S_OK;
    }
    if (result) *result = it->second;
    return S_OK;
  }

 private:
  bool IsPicture() {
    CLSID clsid{};
    // The picture class is recognised by being first in kWebControls, so that entry must keep its
    // place.
    return Succeeded(GetClassID(&clsid)) && clsid == kWebControls[0].clsid;
  }
  // Pixels at 96 to the inch as hundredths of a millimetre, rounded.
  void LoadPictureSize(const std::u16string& file) {
    // A file that cannot be opened leaves the size as it was, and the method call still succeeds
    // with the file name stored.
    std::FILE* f = std::fopen(Utf16ToUtf8(file).c_str(), "rb");
    if (!f) return;
    unsigned char head[24] = {};
    const std::size_t n = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    std::int32_t w = 0, h = 0;
    // A GIF keeps its width at byte 6 and its height at byte 8, low byte first, so ten bytes are
    // enough. The bytes 0x40 0x01 give 320.
    if (n >= 10 && head[0] == 'G' && head[1] == 'I' && head[2] == 'F') {
      w = head[6] | head[7] << 8;
      h = head[8] | head[9] << 8;
    } else if (n >= 24 && head[0] == 0x89 && head[1] == 'P') {
      // In a PNG the width follows the 8-byte signature and the 8 bytes that open the IHDR chunk,
      // hence offset 16. It is stored high byte first, as is the height after it.
      w = head[16] << 24 | head[17] << 16 | head[18] << 8 | head[19];
      h = head[20] << 24 | head[21] << 16 | head[22] << 8 | head[23];
    }
    // An inch is 2540 hundredths of a millimetre, and adding 48, half of 96, rounds to the
    // nearest. For 320 pixels: 812800 + 48 is 812848, and divided by 96 that is 8467. A file of
    // another kind leaves both at 0 and the size unchanged.
    if (w > 0 && h > 0) SetObjectExtent((w * 2540 + 48) / 96, (h * 2540 + 48) / 96);
  }
  std::map<std::int32_t, DispValue> bag_;
};

// Puts the table index into the type, so that each entry of kWebControls has a class that can be
// created without arguments.
template <std::size_t N>
class TestWebControlOf final : public TestWebControl {
 public:
  TestWebControlOf() : TestWebControl(kWebControls[N].clsid) {}
};

// Tries the entries of kWebControls in turn. Without a match, or with a null clsid, the answer
// stays CLASS_E_CLASSNOTAVAILABLE, which DllGetClassObject reads as a sign to try its other
// classes.
template <std::size_t... N>
HRESULT ServeWebControl(const GUID* clsid, const GUID* iid, void** out, std::index_sequence<N...>) {
  HRESULT hr = CLASS_E_CLASSNOTAVAILABLE;
  // The comma makes a matching entry count as true whatever ServeClassObject returned, so the
  // chain stops there and its result, even an error, is kept. A match at index 2 tests 0, 1 and 2
  // and no more.
  static_cast<void>(((clsid && *clsid == kWebControls[N].clsid &&
                      (hr = ServeClassObject<TestWebControlOf<N>>(kWebControls[N].clsid, clsid, iid, out, gModule), true)) ||
                     ...));
  return hr;
}

// ---- The drawing control ----------------------------------------------------------

// What the drawing control and every object it hands out share.
struct DrawingState {
  // Full paths in the order of the calls, with = added for a property put: Panes, Panes.item,
  // Panes.item.Zoom=.
  std::vector<std::u16string> calls;
  // Keyed by the path without the =, so a put and a call of the same member share one entry and
  // the later one wins.
  std::map<std::u16string, std::vector<DispValue>> lastArgs;
  std::vector<std::u16string> forgotten;
  std::u16string throwPath;
  bool throwMemory = false;
  std::int16_t editMode = 0;
  std::int16_t changeable = 0;
  std::int16_t count = 0;
  // In the order of the names that DrawingMembers lists for kSetup, since the member's id less one
  // is the index here.
  std::int16_t setup[4] = {0, 0, 0, 0};
  // The number of objects alive, the control included. It is changed in constructors and
  // destructors, so it shows objects a client forgot to release.
  int live = 0;
  bool Knows(std::u16string_view name) const {
    return std::find(forgotten.begin(), forgotten.end(), name) == forgotten.end();
  }
};

enum class DrawingKind { kControl, kPanes, kPane, kRange, kSetup, kList };

// A member's dispatch id is its position in the list plus one, so GetEditMode is 5. Moving a name
// changes its id, and in the setup list it also changes which number is read. The lists are
// static, so the returned reference stays valid.
const std::vector<std::u16string>& DrawingMembers(DrawingKind kind) {
  static const std::vector<std::u16string> control{u"Panes",          u"range",           u"EditSetup",
                                                   u"EnterEditMode",  u"GetEditMode",     u"SimpleDraw",
                                                   u"DisplayContents", u"DisplayEditMark", u"DisplayDrag",
                                                   u"IsChangeablePage", u"ChangeHWMM"};
  static const std::vector<std::u16string> panes{u"item"};
  static const std::vector<std::u16string> pane{u"ViewPage", u"UseBackColor", u"BackColor",
                                                u"Zoom",     u"ViewPositionX", u"ViewPositionY"};
  static const std::vector<std::u16string> range{u"ClearSelect", u"Copy", u"Cut", u"Count"};
  static const std::vector<std::u16string> setup{u"RoundCorners", u"CircleShape", u"EllipseShape", u"SelectMethod"};
  static const std::vector<std::u16string> list{u"Count", u"Indexes"};
  switch (kind) {
    case DrawingKind::kControl: return control;
    case DrawingKind::kPanes: return panes;
    case DrawingKind::kPane: return pane;
    case DrawingKind::kRange: return range;
    case DrawingKind::kSetup: return setup;
    case DrawingKind::kList: return list;
  }
  return list;
}

// Declared ahead because the two sides need each other: InvokeDrawingMember creates objects, and
// those objects call InvokeDrawingMember.
DispObject NewDrawingObject(const std::shared_ptr<DrawingState>& state, DrawingKind kind, std::u16string path,
                            std::vector<std::int16_t> indexes = {});

// Every member of the control and of its objects, by the object's kind.
HRESULT InvokeDrawingMember(DrawingState& state, DrawingKind kind, const std::u16string& prefix,
                            const std::shared_ptr<DrawingState>& shared, const std::vector<std::int16_t>& indexes,
                            std::int32_t id, std::uint16_t flags, const std::vector<DispValue>& args,
                            DispValue* result) {
  const std::vector<std::u16string>& members = DrawingMembers(kind);
  if (id < 1 || id > static_cast<std::int32_t>(members.size())) return DISP_E_MEMBERNOTFOUND;
  const std::u16string& name = members[static_cast<std::size_t>(id - 1)];
  const std::u16string path = prefix.empty() ? name : prefix + u"." + name;
  const bool put = (flags & DISPATCH_PROPERTYPUT) != 0;
  // The exception leaves before the call is recorded, so a member made to throw does not show up
  // in Calls. An empty path turns this off.
  if (!state.throwPath.empty() && path == state.throwPath) {
    if (state.throwMemory) throw std::bad_alloc();
    throw std::runtime_error("drawing control");
  }
  // Recorded before the arguments are judged, so a put without a value or a bad index is listed
  // too.
  state.calls.push_back(put ? path + u"=" : path);
  state.lastArgs[path] = args;
  // A put value is kept only in lastArgs. It is not read back by a later get of the same property.
  if (put) return args.empty() ? E_INVALIDARG : S_OK;
  DispValue answer;
  if (name == u"Panes") {
    answer = NewDrawingObject(shared, DrawingKind::kPanes, path);
  } else if (name == u"item") {
    const auto* n = args.empty() ? nullptr : std::get_if<std::int32_t>(&args[0]);
    // There is one pane and it counts from 1. A missing argument, one that is not a 32-bit
    // integer, or another number is a bad index.
    if (!n || *n != 1) return DISP_E_BADINDEX;
    answer = NewDrawingObject(shared, DrawingKind::kPane, path);
  } else if (name == u"range") {
    answer = NewDrawingObject(shared, DrawingKind::kRange, path);
  } else if (name == u"EditSetup") {
    answer = NewDrawingObject(shared, DrawingKind::kSetup, path);
  } else if (name == u"GetEditMode") {
    answer = std::int32_t{state.editMode};
  } else if (name == u"IsChangeablePage") {
    answer = std::int32_t{state.changeable};
  } else if (name == u"Count") {
    // The same name serves two objects: a figure list answers how many indexes it holds, the
    // selection range the number the test has set.
    answer = kind == DrawingKind::kList ? static_cast<std::int32_t>(indexes.size()) : std::int32_t{state.count};
  } else if (name == u"Indexes") {
    answer = indexes;
  } else if (kind == DrawingKind::kSetup) {
    answer = std::int32_t{state.setup[id - 1]};
  } else {
    answer = true;  // the methods that do something answer that it was done
  }
  if (result) *result = std::move(answer);
  return S_OK;
}

// Shared by the control and its objects. A forgotten name is unknown in every kind, so forgetting
// Count hides it on the range and on the lists alike. Invoke does not look at that list, so an id
// obtained earlier keeps working.
HRESULT DrawingIdOf(const DrawingState& state, DrawingKind kind, const std::vector<std::u16string>& names,
                    std::int32_t* ids) {
  if (names.empty() || !ids) return E_INVALIDARG;
  const std::vector<std::u16string>& members = DrawingMembers(kind);
  ids[0] = DISPID_UNKNOWN;
  if (!state.Knows(names[0])) return DISP_E_UNKNOWNNAME;
  for (std::size_t i = 0; i < members.size(); ++i) {
    if (members[i] == names[0]) {
      ids[0] = static_cast<std::int32_t>(i + 1);
      return S_OK;
    }
  }
  return DISP_E_UNKNOWNNAME;
}

// An object the control hands out: its panes, a pane, its selection range,
// its edit setup, or a figure list of an event.
class DrawingObject final : public ComObject<IDispatch> {
 public:
  // The shared state is co-owned, so an object that outlives the control can still be called and
  // still counts itself out at the end.
  DrawingObject(std::shared_ptr<DrawingState> state, DrawingKind kind, std::u16string path,
                std::vector<std::int16_t> indexes)
      : state_(std::move(state)), kind_(kind), path_(std::move(path)), indexes_(std::move(indexes)) {
    ++state_->live;
  }
  ~DrawingObject() override { --state_->live; }
  HRESULT GetTypeInfoCount(std::uint32_t* count) override {
    if (count) *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(std::uint32_t, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(const std::vector<std::u16string>& names, std::int32_t* ids) override {
    return DrawingIdOf(*state_, kind_, names, ids);
  }
  HRESULT Invoke(std::int32_t id, std::uint16_t flags, const std::vector<DispValue>& args, DispValue* result) override {
    return InvokeDrawingMember(*state_, kind_, path_, state_, indexes_, id, flags, args, result);
  }

 private:
  ModuleObjectToken token_{gModule};
  std::shared_ptr<DrawingState> state_;
  DrawingKind kind_;
  std::u16string path_;
  std::vector<std::int16_t> indexes_;
};

DispObject NewDrawingObject(const std::shared_ptr<DrawingState>& state, DrawingKind kind, std::u16string path,
                            std::vector<std::int16_t> indexes) {
  DispObject out;
  out.object.Attach(new DrawingObject(state, kind, std::move(path), std::move(indexes)));
  return out;
}

class DrawingControl final
    : public ComObject<IDispatch, IConnectionPointContainer, IProvideClassInfo, IDrawingControlTest> {
 public:
  DrawingControl() : state_(std::make_shared<DrawingState>()), events_(new TestConnectionPoint(kDrawingEventIid)) {
    ++state_->live;
  }
  ~DrawingControl() override {
    events_->Release();
    --state_->live;
  }

  HRESULT GetTypeInfoCount(std::uint32_t* count) override {
    if (count) *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(std::uint32_t, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(const std::vector<std::u16string>& names, std::int32_t* ids) override {
    return DrawingIdOf(*state_, DrawingKind::kControl, names, ids);
  }
  HRESULT Invoke(std::int32_t id, std::uint16_t flags, const std::vector<DispValue>& args, DispValue* result) override {
    // The empty prefix makes the control the root of the paths, so its members are recorded by
    // their bare names.
    return InvokeDrawingMember(*state_, DrawingKind::kControl, {}, state_, {}, id, flags, args, result);
  }

  HRESULT FindConnectionPoint(const IID& iid, IConnectionPoint** point) override {
    if (!point) return E_POINTER;
    *point = nullptr;
    if (!(iid == kDrawingEventIid)) return CONNECT_E_NOCONNECTION;
    events_->AddRef();
    *point = events_;
    return S_OK;
  }
  HRESULT GetClassInfo(ITypeInfo** out) override {
    if (!out) return E_POINTER;
    std::vector<TestTypeInfo::Func> funcs;
    // Look-alikes come first so that only an exact match finds the event.
    funcs.push_back({kDrawingEventBase - 1, {u"insertFigure"}});
    // These ids lie below the base, so they do not collide with the real events, which start at
    // the base and go up.
    funcs.push_back({kDrawingEventBase - 2, {u"InsertFigures", u"Count"}});
    // Event ids are seven apart, so the event at index 2 has the base plus 14. Fire computes the
    // same number, and the two must change together.
    for (int i = 0; i < 36; ++i) funcs.push_back({kDrawingEventBase + 7 * i, {kDrawingEventNames[i]}});
    auto* events = new TestTypeInfo(kDrawingEventIid, std::move(funcs), {});
    auto* main = new TestTypeInfo(IDispatch::kIid, {}, {});
    // A source that is not the default comes first and must be passed over.
    auto* other = new TestTypeInfo(kEventIid, {{kDrawingEventBase, {u"AfterDeleteFigure"}}}, {});
    *out = new TestTypeInfo(GUID_NULL, {},
                            {{IMPLTYPEFLAG_FSOURCE, other},
                             {IMPLTYPEFLAG_FDEFAULT, main},
                             {IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE, events}});
    // The class entry holds its own references by now, so the three from new are given back.
    events->Release();
    main->Release();
    other->Release();
    return S_OK;
  }

  // Takes the event's index and not its dispatch id. Each sink is called in turn, and the last
  // one's result is returned.
  HRESULT Fire(int event, const std::vector<DispValue>& args) override {
    if (event < 0 || event >= 36) return E_INVALIDARG;
    if (events_->Sinks().Count() == 0) return CONNECT_E_NOCONNECTION;
    HRESULT last = S_OK;
    for (IUnknown* sink : events_->Sinks().Sinks()) {
      last = static_cast<IDispatch*>(sink)->Invoke(kDrawingEventBase + 7 * event, DISPATCH_METHOD, args, nullptr);
    }
    return last;
  }
  DispObject NewFigureList(const std::vector<std::int16_t>& indexes) override {
    // The path starts afresh at list, so calls on a figure list are recorded as list.Count or
    // list.Indexes.
    return NewDrawingObject(state_, DrawingKind::kList, u"list", indexes);
  }
  void SetEditMode(std::int16_t mode) override { state_->editMode = mode; }
  void SetChangeablePage(std::int16_t on) override { state_->changeable = on; }
  void SetSelectionCount(std::int16_t count) override { state_->count = count; }
  void SetEditSetup(std::int16_t round, std::int16_t circle, std::int16_t ellipse, std::int16_t select) override {
    state_->setup[0] = round;
    state_->setup[1] = circle;
    state_->setup[2] = ellipse;
    state_->setup[3] = select;
  }
  void ForgetName(std::u16string_view name) override { state_->forgotten.emplace_back(name); }
  void ThrowOn(std::u16string_view path, bool memory) override {
    state_->throwPath = path;
    state_->throwMemory = memory;
  }
  std::vector<std::u16string> Calls() override { return state_->calls; }
  std::vector<DispValue> LastArgs(std::u16string_view path) override {
    // An empty result can mean that the path was never called or that it was called without
    // arguments; Calls tells the two apart.
    auto it = state_->lastArgs.find(std::u16string(path));
    return it == state_->lastArgs.end() ? std::vector<DispValue>{} : it->second;
  }
  int EventSinkCount() override { return static_cast<int>(events_->Sinks().Count()); }
  int LiveObjects() override { return state_->live; }

 private:
  ModuleObjectToken token_{gModule};
  std::shared_ptr<DrawingState> state_;
  TestConnectionPoint* events_;
};

// An address of this module alone: its exported names may resolve to another
// module's in a program that loaded one with the same exports.
const int gAnchor = 0;
std::string OwnPath() { return ModulePathOf(&gAnchor); }

// Both kinds are registered as insertable. An object class passes its error on as it is, while a
// control's failure becomes SELFREG_E_CLASS.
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
  // Any other result means that a web class matched, so it is returned even when it is an error.
  if (const HRESULT hr = ServeWebControl(clsid, iid, out, std::make_index_sequence<std::size(kWebControls)>());
      hr != CLASS_E_CLASSNOTAVAILABLE) {
    return hr;
  }
  if (clsid && *clsid == kDrawingControlClsid) {
    return ServeClassObject<DrawingControl>(kDrawingControlClsid, clsid, iid, out, gModule);
  }
  if (clsid && *clsid == kControlClsid) return ServeClassObject<TestControl>(kControlClsid, clsid, iid, out, gModule);
  if (clsid && *clsid == kSnapObjectClsid) {
    return ServeClassObject<TestSnapObject>(kSnapObjectClsid, clsid, iid, out, gModule);
  }
  if (clsid && *clsid == kVisibleObjectClsid) {
    return ServeClassObject<TestVisibleObject>(kVisibleObjectClsid, clsid, iid, out, gModule);
  }
  if (clsid && *clsid == kPrivateControlClsid) {
    return ServeClassObject<TestPrivateControl>(kPrivateControlClsid, clsid, iid, out, gModule);
  }
  if (clsid && *clsid == kBareControlClsid) {
    return ServeClassObject<TestBareControl>(kBareControlClsid, clsid, iid, out, gModule);
  }
  if (clsid && *clsid == kGrabHandleObjectClsid) {
    return ServeClassObject<TestGrabHandleObject>(kGrabHandleObjectClsid, clsid, iid, out, gModule);
  }
  if (clsid && *clsid == kHalfPictureObjectClsid) {
    return ServeClassObject<TestHalfPictureObject>(kHalfPictureObjectClsid, clsid, iid, out, gModule);
  }
  if (clsid && *clsid == kDoublePictureObjectClsid) {
    return ServeClassObject<TestDoublePictureObject>(kDoublePictureObjectClsid, clsid, iid, out, gModule);
  }
  // The last class takes what is left. An unknown or null clsid gets here as well, and
  // ServeClassObject receives it beside the expected one to compare.
  return ServeClassObject<TestObject>(kObjectClsid, clsid, iid, out, gModule);
}

extern "C" HRESULT DllCanUnloadNow() { return gModule.CanUnloadNow(); }

// Stops at the first failure and returns it. Classes registered up to that point stay in the
// registry.
extern "C" HRESULT DllRegisterServer() {
  if (const HRESULT hr = RegisterOne(kObjectClsid, kObjectProgId, "Mavo Test Object", kObjectMiscStatus, false);
      Failed(hr)) {
    return hr;
  }
  // Its verbs as the registry lists them: one below 0 that menus leave out,
  // then the two it runs.
  for (const auto& [number, line] : {std::pair{"-1", "Show,0,0"}, {"0", "&Edit,0,2"}, {"1", "&Open,0,2"}}) {
    // Each verb gets a key named by its number, holding the menu text, the menu flags and the verb
    // attributes. Attribute 2 puts a verb on the container's menu, which is why -1 carries 0.
    RegistryKey verb;
    if (RegistryKey::Create(RegistryRoot::ClassesRoot,
                            std::string(kClsidKey) + "\\" + GuidToString(kObjectClsid) + "\\Verb\\" + number,
                            verb) != ERROR_SUCCESS ||
        verb.SetString("", line) != ERROR_SUCCESS) {
      return SELFREG_E_CLASS;
    }
  }
  if (const HRESULT hr = RegisterOne(kSnapObjectClsid, kSnapObjectProgId, "Mavo Test Snap Object", kObjectMiscStatus, false);
      Failed(hr)) {
    return hr;
  }
  if (const HRESULT hr = RegisterOne(kVisibleObjectClsid, kVisibleObjectProgId, "Mavo Test Visible Object",
                                     kVisibleObjectMiscStatus, false);
      Failed(hr)) {
    return hr;
  }
  if (const HRESULT hr = RegisterOne(kGrabHandleObjectClsid, kGrabHandleObjectProgId, "Mavo Test Grab Handle Object",
                                     kObjectMiscStatus, false);
      Failed(hr)) {
    return hr;
  }
  if (const HRESULT hr = RegisterOne(kHalfPictureObjectClsid, kHalfPictureObjectProgId, "Mavo Test Half Picture Object",
                                     kObjectMiscStatus, false);
      Failed(hr)) {
    return hr;
  }
  if (const HRESULT hr = RegisterOne(kDoublePictureObjectClsid, kDoublePictureObjectProgId,
                                     "Mavo Test Double Picture Object", kObjectMiscStatus, false);
      Failed(hr)) {
    return hr;
  }
  // Its picture format, as the class registers what it gives.
  RegistryKey formats;
  // The entry reads format name, aspect, medium and direction: content, global memory, and get.
  // The name must match the one TestObjectBase registers, and the medium the one QueryGetData
  // accepts.
  if (RegistryKey::Create(RegistryRoot::ClassesRoot,
                          std::string(kClsidKey) + "\\" + GuidToString(kSnapObjectClsid) + "\\" + std::string(kDataFormatsKey) + "\\0",
                          formats) != ERROR_SUCCESS ||
      formats.SetString("", "OVSnapShot32,1,1,1") != ERROR_SUCCESS) {
    return SELFREG_E_CLASS;
  }
  if (const HRESULT hr = RegisterOne(kControlClsid, kControlProgId, "Mavo Test Control", kControlMiscStatus, true);
      Failed(hr)) {
    return hr;
  }
  if (const HRESULT hr = RegisterOne(kPrivateControlClsid, kPrivateControlProgId, "Mavo Test Private Control",
                                     kPrivateControlMiscStatus, true);
      Failed(hr)) {
    return hr;
  }
  for (const WebControlClass& web : kWebControls) {
    if (const HRESULT hr = RegisterOne(web.clsid, web.progId, web.typeName, kControlMiscStatus, true); Failed(hr)) {
      return hr;
    }
  }
  if (const HRESULT hr =
          RegisterOne(kDrawingControlClsid, kDrawingControlProgId, "Mavo Test Drawing Control", kControlMiscStatus, true);
      Failed(hr)) {
    return hr;
  }
  return RegisterOne(kBareControlClsid, kBareControlProgId, "Mavo Test Bare Control", kControlMiscStatus, true);
}

extern "C" HRESULT DllUnregisterServer() {
  // These results are collected and judged at the end, so that a class which fails here does not
  // keep the following ones registered.
  const HRESULT a = UnregisterClass(kObjectClsid, kObjectProgId);
  const HRESULT b = UnregisterClass(kControlClsid, kControlProgId);
  const HRESULT c = UnregisterClass(kBareControlClsid, kBareControlProgId);
  const HRESULT d = UnregisterClass(kSnapObjectClsid, kSnapObjectProgId);
  const HRESULT e = UnregisterClass(kVisibleObjectClsid, kVisibleObjectProgId);
  const HRESULT f = UnregisterClass(kHalfPictureObjectClsid, kHalfPictureObjectProgId);
  const HRESULT g = UnregisterClass(kDoublePictureObjectClsid, kDoublePictureObjectProgId);
  const HRESULT h = UnregisterClass(kGrabHandleObjectClsid, kGrabHandleObjectProgId);
  bool webFailed = Failed(UnregisterClass(kDrawingControlClsid, kDrawingControlProgId)) ||
                   Failed(UnregisterClass(kPrivateControlClsid, kPrivateControlProgId));
  // The call stands to the left of ||, so it runs for each web class even after an earlier failure
  // has set the flag.
  for (const WebControlClass& web : kWebControls) webFailed = Failed(UnregisterClass(web.clsid, web.progId)) || webFailed;
  return Failed(a) || Failed(b) || Failed(c) || Failed(d) || Failed(e) || Failed(f) || Failed(g) || Failed(h) || webFailed
             ? SELFREG_E_CLASS
             : S_OK;
}
