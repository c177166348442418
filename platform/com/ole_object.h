#pragma once
// Embedded objects: the interfaces an object server offers its container
// (object, running, cache-free data through IDataObject) and the container
// offers back (client site, advise sink), and the runtime that creates,
// loads, saves and runs them. Classes come only from registered modules of
// the program folder (module_loader.h), after the class's automatic
// conversion, if the registry names one.

#include "platform/com/data_transfer.h"
#include "platform/com/persist.h"
#include "platform/com/unknown.h"
#include "platform/window/window_types.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace mavo::platform {

class Storage;

constexpr HRESULT OLE_E_ADVISENOTSUPPORTED = MakeResult(0x80040003);
constexpr HRESULT OLE_E_NOCONNECTION = MakeResult(0x80040004);
constexpr HRESULT OLE_E_NOTRUNNING = MakeResult(0x80040005);
constexpr HRESULT OLE_E_BLANK = MakeResult(0x80040007);
constexpr HRESULT OLE_E_STATIC = MakeResult(0x8004000B);
constexpr HRESULT OLE_S_USEREG = MakeResult(0x00040000);
constexpr HRESULT OLEOBJ_E_INVALIDVERB = MakeResult(0x80040181);
constexpr HRESULT OLEOBJ_E_NOVERBS = MakeResult(0x80040180);
constexpr HRESULT CO_E_APPNOTFOUND = MakeResult(0x800401F5);

// Verbs.
constexpr std::int32_t OLEIVERB_PRIMARY = 0;
constexpr std::int32_t OLEIVERB_SHOW = -1;
constexpr std::int32_t OLEIVERB_OPEN = -2;
constexpr std::int32_t OLEIVERB_HIDE = -3;
constexpr std::int32_t OLEIVERB_UIACTIVATE = -4;
constexpr std::int32_t OLEIVERB_INPLACEACTIVATE = -5;

// Close options.
constexpr std::uint32_t OLECLOSE_SAVEIFDIRTY = 0;
constexpr std::uint32_t OLECLOSE_NOSAVE = 1;

// Misc status bits.
constexpr std::uint32_t OLEMISC_INSIDEOUT = 0x80;
constexpr std::uint32_t OLEMISC_NOUIACTIVATE = 0x4000;
constexpr std::uint32_t OLEMISC_SETCLIENTSITEFIRST = 0x20000;

// Data advise flags.
constexpr std::uint32_t ADVF_PRIMEFIRST = 2;

struct PositionRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
  [[nodiscard]] bool IsEmpty() const { return right <= left || bottom <= top; }
};

class IAdviseSink : public IUnknown {
 public:
  static constexpr IID kIid{0x0000010F, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
  virtual void OnDataChange(const FormatEtc& format, const StgMedium& medium) = 0;
  virtual void OnViewChange(std::uint32_t aspect, std::int32_t index) = 0;
  virtual void OnSave() = 0;
  virtual void OnClose() = 0;

 protected:
  ~IAdviseSink() = default;
};

class IOleClientSite : public IUnknown {
 public:
  static constexpr IID kIid{0x00000118, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
  [[nodiscard]] virtual HRESULT SaveObject() = 0;
  [[nodiscard]] virtual HRESULT ShowObject() = 0;
  [[nodiscard]] virtual HRESULT OnShowWindow(bool show) = 0;

 protected:
  ~IOleClientSite() = default;
};

// One verb of an object: its number, its menu name and its flags.
struct OleVerb {
  std::int32_t verb = 0;
  std::u16string name;
  std::uint32_t flags = 0;
  std::uint32_t attributes = 0;
};

class IOleObject : public IUnknown {
 public:
  static constexpr IID kIid{0x00000112, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
  [[nodiscard]] virtual HRESULT SetClientSite(IOleClientSite* site) = 0;
  [[nodiscard]] virtual HRESULT SetHostNames(std::u16string_view container, std::u16string_view document) = 0;
  [[nodiscard]] virtual HRESULT Close(std::uint32_t option) = 0;
  // position null when the container gives none.
  [[nodiscard]] virtual HRESULT DoVerb(std::int32_t verb, IOleClientSite* site, std::int32_t index,
                                       const PositionRect* position) = 0;
  [[nodiscard]] virtual HRESULT GetUserClassID(CLSID* out) = 0;
  [[nodiscard]] virtual HRESULT SetExtent(std::uint32_t aspect, std::int32_t width, std::int32_t height) = 0;
  [[nodiscard]] virtual HRESULT GetExtent(std::uint32_t aspect, std::int32_t* width, std::int32_t* height) = 0;
  [[nodiscard]] virtual HRESULT Advise(IAdviseSink* sink, std::uint32_t* cookie) = 0;
  [[nodiscard]] virtual HRESULT Unadvise(std::uint32_t cookie) = 0;
  // OLE_S_USEREG sends the caller to the registry.
  [[nodiscard]] virtual HRESULT GetMiscStatus(std::uint32_t aspect, std::uint32_t* status) = 0;
  // The object's verbs in its own order; OLE_S_USEREG sends the caller to
  // the registry, OLEOBJ_E_NOVERBS says it has none.
  [[nodiscard]] virtual HRESULT EnumVerbs(std::vector<OleVerb>& /*out*/) { return OLE_S_USEREG; }

 protected:
  ~IOleObject() = default;
};

class IRunnableObject : public IUnknown {
 public:
  static constexpr IID kIid{0x00000126, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
  [[nodiscard]] virtual HRESULT Run() = 0;
  [[nodiscard]] virtual bool IsRunning() = 0;

 protected:
  ~IRunnableObject() = default;
};

// The data advise of an object's data interface.
class IDataAdviseHolder : public IUnknown {
 public:
  static constexpr IID kIid{0x00000110, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
  [[nodiscard]] virtual HRESULT DAdvise(const FormatEtc& format, std::uint32_t flags, IAdviseSink* sink,
                                        std::uint32_t* cookie) = 0;
  [[nodiscard]] virtual HRESULT DUnadvise(std::uint32_t cookie) = 0;

 protected:
  ~IDataAdviseHolder() = default;
};

// In-place activation: the frame window of a container and the active
// object that an in-place object announces to it.
class IOleInPlaceActiveObject : public IUnknown {
 public:
  static constexpr IID kIid{0x00000117, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
  [[nodiscard]] virtual HRESULT GetWindow(HWND* out) = 0;
  // S_OK when the message was translated.
  [[nodiscard]] virtual HRESULT TranslateAccelerator(const MSG& message) = 0;

 protected:
  ~IOleInPlaceActiveObject() = default;
};

class IOleInPlaceFrame : public IUnknown {
 public:
  static constexpr IID kIid{0x00000116, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
  [[nodiscard]] virtual HRESULT GetWindow(HWND* out) = 0;
  [[nodiscard]] virtual HRESULT SetActiveObject(IOleInPlaceActiveObject* object, const char16_t* name) = 0;
  [[nodiscard]] virtual HRESULT SetStatusText(const char16_t* text) = 0;
  [[nodiscard]] virtual HRESULT EnableModeless(bool enable) = 0;
  [[nodiscard]] virtual HRESULT TranslateAccelerator(const MSG& message, std::uint16_t command) = 0;

 protected:
  ~IOleInPlaceFrame() = default;
};

// The 20 bytes of frame information a container hands an in-place object.
struct InPlaceFrameInfo {
  std::uint32_t size = 20;
  bool mdiApp = false;
  HWND frame{};
  void* accelerators = nullptr;
  std::uint32_t acceleratorCount = 0;
};

// The container's side of in-place activation, asked by the object.
class IOleInPlaceSite : public IUnknown {
 public:
  static constexpr IID kIid{0x00000119, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
  [[nodiscard]] virtual HRESULT GetWindow(HWND* out) = 0;
  [[nodiscard]] virtual HRESULT ContextSensitiveHelp(bool enter) = 0;
  // S_OK when the object may activate in place, S_FALSE when not.
  [[nodiscard]] virtual HRESULT CanInPlaceActivate() = 0;
  [[nodiscard]] virtual HRESULT OnInPlaceActivate() = 0;
  [[nodiscard]] virtual HRESULT OnUIActivate() = 0;
  // frame receives a reference; position and clip in the container's window.
  [[nodiscard]] virtual HRESULT GetWindowContext(IOleInPlaceFrame** frame, PositionRect* position, PositionRect* clip,
                                                 InPlaceFrameInfo* info) = 0;
  [[nodiscard]] virtual HRESULT OnUIDeactivate(bool undoable) = 0;
  [[nodiscard]] virtual HRESULT OnInPlaceDeactivate() = 0;
  [[nodiscard]] virtual HRESULT DiscardUndoState() = 0;
  [[nodiscard]] virtual HRESULT DeactivateAndUndo() = 0;
  [[nodiscard]] virtual HRESULT OnPosRectChange(const PositionRect& position) = 0;

 protected:
  ~IOleInPlaceSite() = default;
};

// The object's side, called by its container.
class IOleInPlaceObject : public IUnknown {
 public:
  static constexpr IID kIid{0x00000113, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
  [[nodiscard]] virtual HRESULT GetWindow(HWND* out) = 0;
  [[nodiscard]] virtual HRESULT InPlaceDeactivate() = 0;
  [[nodiscard]] virtual HRESULT UIDeactivate() = 0;
  [[nodiscard]] virtual HRESULT SetObjectRects(const PositionRect& position, const PositionRect& clip) = 0;

 protected:
  ~IOleInPlaceObject() = default;
};

// The storage's class id; S_OK with GUID_NULL when none was set.
[[nodiscard]] HRESULT ReadClassStg(const Storage& storage, CLSID& out);
[[nodiscard]] HRESULT WriteClassStg(Storage& storage, const CLSID& clsid);

// The class an automatic conversion names for clsid; S_OK only when one is registered.
[[nodiscard]] HRESULT OleGetAutoConvert(const CLSID& clsid, CLSID& out);
// Objects of the first class are made as the second from now on (its
// "TreatAs" key); GUID_NULL or the class itself takes the emulation away.
[[nodiscard]] HRESULT CoTreatAsClass(const CLSID& clsid, const CLSID& treatAs);
// The class that stands in for clsid: S_OK with it, S_FALSE with clsid itself when none does.
[[nodiscard]] HRESULT CoGetTreatAsClass(const CLSID& clsid, CLSID& out);
// True when the class key has a "Control" subkey.
[[nodiscard]] bool IsRegisteredControlClass(const CLSID& clsid);

// A new object of the class, initialised on storage; out receives iid.
[[nodiscard]] HRESULT OleCreate(const CLSID& clsid, const IID& iid, IOleClientSite* site,
                                const std::shared_ptr<Storage>& storage, void** out);
// A new object from what a data object offers: the object's own storage
// ("Embed Source", else "Embedded Object") copied into storage and loaded
// from it; DV_E_FORMATETC when the data object offers neither.
[[nodiscard]] HRESULT OleCreateFromData(IDataObject* data, const IID& iid, IOleClientSite* site,
                                        const std::shared_ptr<Storage>& storage, void** out);
// The object saved in storage, of the storage's class (after auto-conversion).
[[nodiscard]] HRESULT OleLoad(const std::shared_ptr<Storage>& storage, const IID& iid, IOleClientSite* site,
                              void** out);
// The class id into the storage, then the object's own save.
[[nodiscard]] HRESULT OleSave(IPersistStorage* persist, const std::shared_ptr<Storage>& storage, bool sameAsLoad);
[[nodiscard]] HRESULT OleRun(IUnknown* object);
[[nodiscard]] bool OleIsRunning(IUnknown* object);

}  // namespace mavo::platform
