#pragma once
// The control's OLE object part: how the control keeps itself in its
// container's storage (the document's own storage format, or the document as
// a native block in the stream "OVNative000"). The editor control derives
// from it and fills the document hooks.

#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/data_transfer.h"
#include "platform/com/guid.h"
#include "platform/com/ole_object.h"
#include "platform/com/result.h"

namespace mavo::platform {
class Storage;
class Stream;
}  // namespace mavo::platform

namespace mavo::ovmavo {

inline constexpr char16_t kNativeStreamName[] = u"OVNative000";
// The older native object a container wrapped for us.
inline constexpr char16_t kOle10NativeStreamName[] = u"\u0001Ole10Native";
// Where a storage keeps its clipboard format name.
inline constexpr char16_t kFormatMarkStreamName[] = u"\u0001CompObj";

// The class of a storage that holds a document of the word processor.
inline constexpr platform::CLSID kDocumentClassId{0x6E3B21C4, 0x58A0, 0x4D17, {0xA2, 0x6F, 0x19, 0xC4, 0x7E, 0x03, 0xB5, 0x8D}};
// The clipboard format of the control's own storages.
inline constexpr char16_t kStorageClipboardFormat[] = u"OXW8";

using StoragePtr = std::shared_ptr<platform::Storage>;

// The formats the control offers its container, in registration order.
enum class ControlFormat {
  kNative,
  kEmbeddedObject,
  kObjectDescriptor,
  kEmbedSource,
  kLinkSource,
  kLinkSourceDescriptor,
  kSnapShot,
  kSnapShot32,
  kCount
};
inline constexpr const char16_t* kControlFormatNames[] = {
    u"Native",      u"Embedded Object",        u"Object Descriptor", u"Embed Source",
    u"Link Source", u"Link Source Descriptor", u"OVSnapShot",        u"OVSnapShot32",
};
static_assert(std::size(kControlFormatNames) == static_cast<std::size_t>(ControlFormat::kCount));

// Two class identifiers name the control's property data on the clipboard;
// both formats carry the control's state as a memory block.
inline constexpr platform::GUID kPropertySetFormatIds[2] = {
    {0x4A7D0C52, 0x93E1, 0x4B68, {0xA0, 0x5F, 0x72, 0x1C, 0xE9, 0x36, 0x8B, 0x04}},
    {0xF3E2A4B1, 0x6C07, 0x4E5D, {0x91, 0x2A, 0x3D, 0x58, 0xC0, 0x7E, 0x14, 0xB6}},
};

// Which moniker GetMoniker is asked for.
inline constexpr std::uint32_t kWhichMonikerContainer = 1;
inline constexpr std::uint32_t kWhichMonikerRelative = 2;
inline constexpr std::uint32_t kWhichMonikerFull = 3;

class COvControl {
 public:
  COvControl();
  virtual ~COvControl();
  COvControl(const COvControl&) = delete;
  COvControl& operator=(const COvControl&) = delete;

  // The frame an active embedded object of the document talks to: it passes
  // every call on to the frame of the control's own container (the host
  // frame), and announces the control's own active object in place of the
  // object's, which the control keeps.
  class XOleInPlaceFrame final : public platform::IOleInPlaceFrame {
   public:
    explicit XOleInPlaceFrame(COvControl& owner) : owner_(owner) {}
    platform::HRESULT QueryInterface(const platform::IID& iid, void** out) override;
    std::uint32_t AddRef() override { return 2; }
    std::uint32_t Release() override { return 1; }
    platform::HRESULT GetWindow(platform::HWND* out) override;
    platform::HRESULT SetActiveObject(platform::IOleInPlaceActiveObject* object, const char16_t* name) override;
    platform::HRESULT SetStatusText(const char16_t* text) override;
    platform::HRESULT EnableModeless(bool enable) override;
    platform::HRESULT TranslateAccelerator(const platform::MSG& message, std::uint16_t command) override;

   private:
    COvControl& owner_;
  };
  [[nodiscard]] platform::IOleInPlaceFrame* InPlaceFrame() { return &inPlaceFrame_; }

  // The active object the control announces to its host: while an item's
  // active object is stored, its calls go there first.
  class XOleInPlaceActiveObject final : public platform::IOleInPlaceActiveObject {
   public:
    explicit XOleInPlaceActiveObject(COvControl& owner) : owner_(owner) {}
    platform::HRESULT QueryInterface(const platform::IID& iid, void** out) override;
    std::uint32_t AddRef() override { return 2; }
    std::uint32_t Release() override { return 1; }
    platform::HRESULT GetWindow(platform::HWND* out) override;
    platform::HRESULT TranslateAccelerator(const platform::MSG& message) override;

   private:
    COvControl& owner_;
  };

  // The control activated in place by its own container: the container's
  // in-place site, its frame, the frame's information and its document
  // window are kept until the control leaves in-place activation.
  [[nodiscard]] platform::HRESULT ActivateInPlace(platform::IOleClientSite* site, bool withUI);
  void DeactivateInPlace();
  [[nodiscard]] platform::IOleInPlaceSite* HostInPlaceSite() const { return hostSite_; }
  // False while the control is not in place or its container gave no frame window.
  [[nodiscard]] bool HostFrameInfo(platform::InPlaceFrameInfo& out) const;
  // Whether the items of the document may activate in place inside the control.
  void SetItemsInPlaceBarred(bool barred) { itemsInPlaceBarred_ = barred; }
  [[nodiscard]] bool AllowsItemsInPlace() const { return hostSite_ != nullptr && !itemsInPlaceBarred_; }
  // The control takes its user interface back from an item.
  [[nodiscard]] platform::HRESULT ReactivateUI();
  // IOleObject's client site: kept with a reference until replaced or the
  // control goes; the container's ambient persistence permission is read
  // from it each time (off when it answers none).
  [[nodiscard]] platform::HRESULT SetClientSite(platform::IOleClientSite* site);
  [[nodiscard]] platform::IOleClientSite* ClientSite() const { return clientSite_; }
  // IOleObject::DoVerb: the show, primary and UI-activate verbs bring the
  // control up in place with its user interface, the in-place verb without
  // it, hide takes the user interface down; the site given, else the kept
  // client site, is the one activated in. OLEOBJ_E_INVALIDVERB for others.
  [[nodiscard]] platform::HRESULT DoVerb(std::int32_t verb, platform::IOleClientSite* site);
  // IOleInPlaceObject::UIDeactivate: the host frame forgets the control's
  // active object and the site is told; S_OK when not in place.
  [[nodiscard]] platform::HRESULT UIDeactivate();
  [[nodiscard]] platform::HWND ControlWindow() const { return OwnWindow(); }
  // The frame the control's container gave it when activating it in place; null when none.
  void SetHostFrame(platform::IOleInPlaceFrame* frame);
  [[nodiscard]] platform::IOleInPlaceActiveObject* StoredActiveObject() const { return activeObject_; }

  // IPersistStorage.
  [[nodiscard]] platform::HRESULT InitNew(const StoragePtr& storage);
  [[nodiscard]] platform::HRESULT Load(const StoragePtr& storage);
  [[nodiscard]] platform::HRESULT Save(const StoragePtr& storage, bool sameAsLoad);
  [[nodiscard]] platform::HRESULT SaveCompleted(const StoragePtr& storage);
  [[nodiscard]] platform::HRESULT HandsOffStorage();
  [[nodiscard]] bool IsDirty() const { return modified_; }

  // The container's ambient permission to persist, read each time a client site is set.
  void SetPersistEnabled(bool on) { persistEnabled_ = on; }
  [[nodiscard]] bool IsPersistEnabled() const { return persistEnabled_; }
  const StoragePtr& HeldStorage() const { return storage_; }
  void SetModifiedFlag(bool on) { modified_ = on; }

  // IPersistStreamInit: the control's state is the document's native block
  // behind its 32-bit little-endian length.
  [[nodiscard]] platform::HRESULT InitNewStream() { return InitNewState(); }
  [[nodiscard]] platform::HRESULT LoadStream(platform::Stream* stream);
  [[nodiscard]] platform::HRESULT SaveStream(platform::Stream* stream, bool clearDirty);
  [[nodiscard]] platform::HRESULT GetStreamSizeMax() const { return platform::E_NOTIMPL; }
  // IPersistMemory: the same state read from a block; the control does not save to one.
  [[nodiscard]] platform::HRESULT InitNewMemory() { return InitNewState(); }
  [[nodiscard]] platform::HRESULT LoadMemory(const void* data, std::uint32_t size);
  [[nodiscard]] platform::HRESULT SaveMemory(void*, std::uint32_t, bool) { return platform::E_NOTIMPL; }
  [[nodiscard]] platform::HRESULT GetMemorySizeMax() const { return platform::E_NOTIMPL; }
  [[nodiscard]] bool IsInitialized() const { return initialized_; }

  // IOleObject.
  [[nodiscard]] platform::HRESULT GetMoniker(std::uint32_t assign, std::uint32_t which, std::u16string* moniker);
  // Kept in the ANSI code page; a null name stays null.
  [[nodiscard]] platform::HRESULT SetHostNames(const char16_t* application, const char16_t* object);
  const std::optional<std::string>& HostApplicationName() const { return hostAppName_; }
  const std::optional<std::string>& HostObjectName() const { return hostObjName_; }

  // Data offered to the container: true with the rendering in medium.
  [[nodiscard]] bool GetData(const platform::FormatEtc& format, platform::StgMedium& medium);
  // Registers the eight formats the first time; the number of a format after that.
  void RegisterControlFormats();
  [[nodiscard]] std::uint16_t Format(ControlFormat which) const { return formats_[static_cast<std::size_t>(which)]; }
  // Registers the identifier's registry form ("{XXXXXXXX-...}") as a format.
  [[nodiscard]] static std::uint16_t RegisterGuidClipboardFormat(const platform::GUID& guid);

  // IDropTarget: E_INVALIDARG without the data object or the effect,
  // E_UNEXPECTED when the control's handler throws.
  [[nodiscard]] platform::HRESULT DragEnter(platform::IDataObject* data, std::uint32_t keyState, platform::DropPoint point,
                              std::uint32_t* effect);
  [[nodiscard]] platform::HRESULT DragOver(std::uint32_t keyState, platform::DropPoint point, std::uint32_t* effect);
  [[nodiscard]] platform::HRESULT DragLeave();
  [[nodiscard]] platform::HRESULT Drop(platform::IDataObject* data, std::uint32_t keyState, platform::DropPoint point,
                         std::uint32_t* effect);

  // The storage's clipboard format mark: written with the format's name, read back.
  [[nodiscard]] static platform::HRESULT WriteFormatMark(platform::Storage& storage, std::u16string_view format);
  [[nodiscard]] static bool ReadFormatMark(platform::Storage& storage, std::u16string& format);

 protected:
  // The control's own in-place active object; null when it offers none.
  [[nodiscard]] virtual platform::IOleInPlaceActiveObject* OwnInPlaceActiveObject() { return &inPlaceActiveObject_; }
  // The control's own accelerator handling: true when it translated the message.
  [[nodiscard]] virtual bool TranslateOwnAccelerator(const platform::MSG&) { return false; }
  // The control's own window; null before it has one.
  [[nodiscard]] virtual platform::HWND OwnWindow() const { return {}; }
  // Hooks the derived control fills; the bases refuse.
  virtual std::u16string GetStorageClipboardFormat() { return {}; }
  virtual platform::CLSID GetStorageClassId() { return {}; }
  virtual void RegisterClipboardFormats() {}
  [[nodiscard]] virtual bool LoadDocumentFromStorage(platform::Storage&) { return false; }
  [[nodiscard]] virtual bool SaveDocumentToStorage(platform::Storage&) { return false; }
  [[nodiscard]] virtual bool LoadStorageAsDocument(platform::Storage&) { return false; }
  [[nodiscard]] virtual bool LoadNativeData(const std::vector<std::uint8_t>&) { return false; }
  [[nodiscard]] virtual bool GetNativeData(std::vector<std::uint8_t>&) { return false; }
  [[nodiscard]] virtual bool IsOwnFormatStorage(platform::Storage& storage);
  virtual void OnInitNewStorage() {}
  // The engine exists after this; raises std::bad_alloc when it cannot be made.
  virtual void EnsureEngine() {}
  // Back to a new control's state before a fresh document.
  virtual void OnResetState() {}
  // The container's name for the control; false without one.
  [[nodiscard]] virtual bool GetMonikerForContainer(std::u16string&) { return false; }
  // The control drawn as a picture block; false without one.
  [[nodiscard]] virtual bool RenderSnapShot(std::vector<std::uint8_t>&) { return false; }
  [[nodiscard]] virtual bool GetEmbedSourceHere(const platform::FormatEtc& format, platform::StgMedium& medium);
  [[nodiscard]] virtual bool GetLinkSourceHere(const platform::FormatEtc& format, platform::StgMedium& medium);
  // Drop handling; the bases accept nothing.
  virtual void OnDragEnter(platform::IDataObject*, std::uint32_t, platform::DropPoint, std::uint32_t* effect) {
    *effect = platform::DROPEFFECT_NONE;
  }
  virtual void OnDragOver(std::uint32_t, platform::DropPoint, std::uint32_t* effect) {
    *effect = platform::DROPEFFECT_NONE;
  }
  virtual void OnDrop(platform::IDataObject*, std::uint32_t, platform::DropPoint, std::uint32_t*) {}
  virtual void OnDragLeave() {}

 private:
  // The container's storage as the control works on it.
  // Writing makes sure the stream "OVNative000" is there to write into.
  StoragePtr OpenStorageWrapper(const StoragePtr& storage, bool forWrite);
  [[nodiscard]] platform::HRESULT WriteFormatAndUserType(platform::Storage& target);
  [[nodiscard]] bool LoadFromNativeStream(platform::Storage& working);
  [[nodiscard]] platform::HRESULT InitNewState();
  // The native block read into a storage of its own and loaded as the document.
  [[nodiscard]] bool LoadNativeBlock(const std::vector<std::uint8_t>& block);
  // The cached picture, rendered anew after a change; null without one.
  const std::vector<std::uint8_t>* CachedSnapShot();
  void SaveStateBlock(std::vector<std::uint8_t>& out, bool& ok);
  [[nodiscard]] bool SaveNativeStream(platform::Storage& target);

  bool wrapStorage_ = true;
  bool convertStorage_ = false;
  bool persistEnabled_ = false;
  bool classLibraryStorage_ = false;
  bool saveSameAsLoad_ = false;
  bool modified_ = false;
  StoragePtr storage_;
  bool initialized_ = false;
  std::optional<std::string> hostAppName_;
  std::optional<std::string> hostObjName_;
  std::uint16_t formats_[static_cast<std::size_t>(ControlFormat::kCount)] = {};
  std::uint16_t propertyFormats_[2] = {};
  std::vector<std::uint8_t> snapShot_;
  bool snapShotValid_ = false;
  XOleInPlaceFrame inPlaceFrame_{*this};
  XOleInPlaceActiveObject inPlaceActiveObject_{*this};
  platform::IOleInPlaceFrame* hostFrame_ = nullptr;
  platform::IOleInPlaceSite* hostSite_ = nullptr;
  platform::IOleClientSite* clientSite_ = nullptr;
  platform::InPlaceFrameInfo hostFrameInfo_;
  bool itemsInPlaceBarred_ = false;
  platform::IOleInPlaceActiveObject* activeObject_ = nullptr;
};

}  // namespace mavo::ovmavo
