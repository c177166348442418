#pragma once
// One embedded object of a document: the object, its private storage on
// memory and the item's own copy of the object's picture, fetched through the
// object's data interface and kept current by a data advise. Lives in a
// container document (ole_client_doc.h), which creates, numbers, saves and
// loads it. Operations on the document's save and load paths throw
// COleException / CArchiveException; the container catches them.

#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "editor-control/frames/embed_links.h"
#include "editor-control/frames/icon_presentation.h"
#include "editor-control/frames/ole_old_objects.h"
#include "platform/com/com_ptr.h"
#include "platform/com/data_transfer.h"
#include "platform/com/dispatch.h"
#include "platform/com/event_type_info.h"
#include "platform/com/maker_private.h"
#include "platform/com/ole_object.h"
#include "platform/graphics/picture_objects.h"
#include "platform/memory/byte_order.h"

namespace mavo::platform {
class Storage;
class Stream;
class IOleLink;
}  // namespace mavo::platform

namespace mavo::ovmavo {

class COvClientDoc;
class COleDataFormats;

class COleException : public std::exception {
 public:
  explicit COleException(platform::HRESULT sc) : sc_(sc) {}
  [[nodiscard]] platform::HRESULT Scode() const { return sc_; }
  [[nodiscard]] const char* what() const noexcept override { return "ole exception"; }

 private:
  platform::HRESULT sc_;
};

class CArchiveException : public std::exception {
 public:
  enum Cause { kGeneric = 1, kBadSchema = 6, kEndOfFile = 8 };
  explicit CArchiveException(Cause cause) : cause_(cause) {}
  [[nodiscard]] Cause GetCause() const { return cause_; }
  [[nodiscard]] const char* what() const noexcept override { return "archive exception"; }

 private:
  Cause cause_;
};

// Save and load paths answer a failed result by throwing it.
inline void ThrowIfFailed(platform::HRESULT hr) {
  if (platform::Failed(hr)) throw COleException(hr);
}

// Storage modes of the item's storages.
inline constexpr std::uint32_t kReadExclusive = 0x10;
inline constexpr std::uint32_t kReadWriteExclusive = 0x12;
inline constexpr std::uint32_t kCreateReadWriteExclusive = 0x1012;

inline constexpr std::uint32_t kItemRecordVersion = 256;
inline constexpr std::size_t kItemRecordSize = 64;
// Stored in place of the run-time ids of the two snapshot formats.
inline constexpr std::uint32_t kStoredSnapShotFormat = 23;
inline constexpr std::uint32_t kStoredSnapShot32Format = 25;
// Below this (hundredths of a millimetre) a new object is asked for its own extent.
inline constexpr std::int32_t kSmallestPictureExtent = 2000;
inline constexpr char16_t kPictureStreamName[] = u"\u0003EmbeddedPress";

enum class ItemType : std::uint32_t { kLink = 1, kEmbedded = 2, kStatic = 3 };
enum class ItemState : int { kEmpty = 0, kLoaded = 1, kOpen = 2, kActive = 3, kUIActive = 4 };
// Change notification codes.
enum class ChangeCode : int { kChanged = 0, kSaved = 1, kClosed = 2, kRenamed = 3, kStateChanged = 4 };

// What an item's document owner control answers it (the control's side of the
// client site and the in-place frame).
class IClientItemOwner {
 public:
  virtual ~IClientItemOwner() = default;
  [[nodiscard]] virtual bool SuppressesNotifications() const = 0;
  [[nodiscard]] virtual bool HasWindow() const = 0;
  virtual void RepaintWindow() = 0;
  virtual void MarkChanged() = 0;

  // In-place activation of items goes through the owner's own in-place state:
  // the site its container gave it (null without one), whether it lets items
  // activate in place, its in-place frame and that frame's information (false
  // without a frame window).
  [[nodiscard]] virtual platform::IOleInPlaceSite* OwnerInPlaceSite() { return nullptr; }
  [[nodiscard]] virtual bool AllowsInPlaceActivation() const { return false; }
  [[nodiscard]] virtual platform::IOleInPlaceFrame* OwnerInPlaceFrame() { return nullptr; }
  [[nodiscard]] virtual bool OwnerFrameInfo(platform::InPlaceFrameInfo& /*info*/) { return false; }
  [[nodiscard]] virtual bool OwnerWindowVisible() const { return false; }
  [[nodiscard]] virtual bool OwnerClosing() const { return false; }
  // The owner takes the user interface back.
  [[nodiscard]] virtual platform::HRESULT ReactivateUI() { return platform::S_OK; }
  virtual void ReactivateHidden() {}
  // Where the item numbered so shows in the owner's window, and that window;
  // false while its frame is not laid out in a shown pane.
  // A verb ran: what the document could undo no longer matches the object.
  virtual void OnVerbDone() {}
  // Before a verb runs: the edit engine lets go of its first button and its
  // view is brought up to date, then the container hears that an object is
  // about to be activated.
  virtual void ReleaseEditButton() {}
  virtual void FireBeforeInplaceClient() {}
  // Another item taking its user interface: the owner's UI-active item is
  // saved and closed, and activated in place again when it asks to be
  // active while shown.
  virtual void DeactivateInPlaceObject() {}
  // An item leaving its user interface: the frame holding the item numbered
  // so is selected for editing; its index, -1 when no frame holds it.
  [[nodiscard]] virtual std::int32_t SelectItemFrame(std::uint32_t /*number*/) { return -1; }
  virtual void EnterTextEditMode() {}
  // The item numbered so took (true) or gave up its user interface in its
  // frame; grabHandle for an object of the grab-handle class.
  virtual void OnItemUIActiveChanged(std::uint32_t /*number*/, bool /*active*/, bool /*grabHandle*/) {}
  // An event of the object of the item numbered so, by its name, with its
  // parameters in call order (a by-reference value read through).
  virtual void OnItemControlEvent(std::uint32_t /*number*/, const std::u16string& /*name*/,
                                  const std::vector<platform::DispValue>& /*values*/) {}
  [[nodiscard]] virtual bool ItemPlacement(std::uint32_t /*number*/, platform::PositionRect& /*rect*/,
                                           platform::HWND& /*window*/) {
    return false;
  }
  // The frame of the item numbered so brought to rect (window coordinates),
  // each side rect shares with the frame's shown place standing where the
  // frame's own side does; rect receives where the frame then shows. False
  // while the frame is not shown.
  [[nodiscard]] virtual bool MoveItemFrame(std::uint32_t /*number*/, platform::PositionRect& /*rect*/) { return false; }
  // Where the frame of the item numbered so would show in the owner's
  // window at its place with that size (page units); false while not shown.
  [[nodiscard]] virtual bool ItemPlacementAtSize(std::uint32_t /*number*/, std::int32_t /*width*/,
                                                 std::int32_t /*height*/, platform::PositionRect& /*rect*/) {
    return false;
  }
  // The owner's frames and document, for an item shown in a frame: whether
  // frames can be reached at all, the frame of that index redrawn (false
  // when it is not laid out), the undo log cleared, the document marked
  // changed, and the edit mode of an object active with its user interface.
  [[nodiscard]] virtual bool HasFrames() const { return false; }
  virtual bool RedrawFrame(std::int32_t /*index*/) { return false; }
  // The frame of that index laid out again after its object's picture changed.
  virtual void RelayoutFrame(std::int32_t /*index*/) {}
  // The laid-out rectangle (page units) of the frame of the item numbered
  // so; false while the layout does not know it.
  [[nodiscard]] virtual bool ItemFrameRect(std::uint32_t /*number*/, platform::WindowRect& /*rect*/) { return false; }
  // The item's presentation size (width, height) given to the frame of
  // that index; they receive the size the frame took. False, leaving them,
  // when the frame cannot take it now.
  [[nodiscard]] virtual bool ApplyItemSize(std::int32_t /*index*/, std::int32_t& /*width*/, std::int32_t& /*height*/) {
    return false;
  }
  // Before an item's presentation area changes, the frame of that index
  // keeps the present one for undo.
  virtual void RecordPresentation(std::int32_t /*index*/) {}
  // The frames held while an item carries its own size over to its frame:
  // a position the object asks for meanwhile moves no frame.
  virtual void SetFramesSizing(bool /*on*/) {}
  [[nodiscard]] virtual bool FramesSizing() const { return false; }
  virtual void ClearUndoLog() {}
  // The frame of an item closed with nothing in it goes with its anchor.
  virtual void DeleteItemFrame(std::int32_t /*index*/) {}
  virtual void MarkDocumentChanged() {}
  virtual void EnterObjectEditMode() {}
  // The document's full file name; empty while it has none.
  [[nodiscard]] virtual std::u16string DocumentFullName() const { return {}; }
  // The owner's own ambient property; false when it has no value for it.
  [[nodiscard]] virtual bool OwnerAmbient(std::int32_t /*id*/, platform::DispValue& /*value*/) { return false; }
  // The paper colour of the current pane's view settings; false without a pane.
  [[nodiscard]] virtual bool PanePaperColor(std::uint32_t& /*color*/) const { return false; }
};

// One event of a control's default source interface: its dispatch id, its
// parameter count and its names, the member's first. Unfilled entries have
// id -1 and no names.
using ControlEventName = platform::EventFunction;

class COvClientItem : public EmbeddedItemView {
 public:
  explicit COvClientItem(COvClientDoc* document);
  virtual ~COvClientItem();
  COvClientItem(const COvClientItem&) = delete;
  COvClientItem& operator=(const COvClientItem&) = delete;

  // Creation (on a new, empty item).
  [[nodiscard]] platform::HRESULT CreateByClass(const platform::CLSID& clsid, const platform::FormatEtc* request,
                                                const std::vector<std::uint8_t>* icon, bool activate);
  [[nodiscard]] platform::HRESULT CreateControl(const platform::CLSID& clsid, const std::vector<std::uint8_t>* icon,
                                                bool activate);
  // An object from the data object's own storage, its picture fetched first
  // (falling back to a metafile, then to an icon); OLE_E_BLANK without one.
  [[nodiscard]] platform::HRESULT CreateEmbeddedFromData(COleDataFormats* data, const platform::FormatEtc* request,
                                                         const std::vector<std::uint8_t>* icon);
  // A link to the source the data names, its picture fetched as above.
  [[nodiscard]] platform::HRESULT CreateLinkedFromData(COleDataFormats* data, const platform::FormatEtc* request,
                                                       const std::vector<std::uint8_t>* icon);
  [[nodiscard]] platform::HRESULT CreatePictureFromData(COleDataFormats* data, const platform::FormatEtc* request);
  // An object of the file's class holding a copy of the file; OLE_E_BLANK
  // when it gives no picture.
  [[nodiscard]] platform::HRESULT CreateEmbeddedFromFile(std::u16string_view path, const platform::FormatEtc* request,
                                                         const std::vector<std::uint8_t>* icon);
  // A link to the file; CO_E_APPNOTFOUND when the file names no class,
  // OLE_E_BLANK when its source gives no picture.
  [[nodiscard]] platform::HRESULT CreateLinkedToFile(std::u16string_view path, const platform::FormatEtc* request,
                                                     const std::vector<std::uint8_t>* icon);
  // The link made anew to the file in a fresh storage; E_FAIL, with the
  // old link, storage and picture back, when the new source gives no picture.
  [[nodiscard]] platform::HRESULT RelinkToFile(std::u16string_view path);

  // Pictures and extents.
  [[nodiscard]] platform::HRESULT RefreshPicture(bool closeAfter, bool preferPictureExtent,
                                                 std::uint32_t closeOption = platform::OLECLOSE_NOSAVE);
  [[nodiscard]] platform::HRESULT UpdateExtentFromObject(bool runIfNeeded, bool closeAfter, bool notify);
  [[nodiscard]] bool UpdateExtentFromPicture(bool notify);
  [[nodiscard]] int ApplyIconPicture(const std::vector<std::uint8_t>* icon);
  // 1 when the icon gave an extent; else nothing changes and the answer is 0.
  [[nodiscard]] int SetIconPicture(const std::vector<std::uint8_t>* icon);
  // The item drawn and presented in its content aspect. With fetch the object
  // is asked for its content picture: 0, and request, picture and draw aspect
  // as they were, when it gives none. Without, the picture kept stays.
  [[nodiscard]] int SetContentPicture(bool fetch);
  // 1 when the running object took the rectangle's size.
  [[nodiscard]] int SetObjectExtent(const platform::PositionRect& rect);
  void ReleaseConvertedPicture();
  // An "OVSnapShot" picture of a class that prefers "OVSnapShot32" becomes
  // one, kept only when the object takes a data advise on the new format.
  void ConvertSnapShotPicture();

  // Notifications from the object.
  virtual void OnChange(ChangeCode code, std::uint32_t parameter);
  // The object took its user interface in place (state 4).
  [[nodiscard]] virtual platform::HRESULT OnActivateUI();
  // The object gave up its user interface (state 3) and, from there, its
  // in-place activation (state 1); the owner takes its interface back.
  [[nodiscard]] virtual platform::HRESULT OnDeactivateUI(bool undoable);
  [[nodiscard]] virtual platform::HRESULT OnDeactivate();
  void OnDataChange(const platform::FormatEtc& format, const platform::StgMedium& medium);

  [[nodiscard]] platform::HRESULT SaveToOwnStorage();
  virtual void ReleaseObject(std::uint32_t closeOption = platform::OLECLOSE_NOSAVE);
  void DeactivateAndSave();
  void SetFrozen(bool frozen);
  [[nodiscard]] int FreezeToPicture();
  // The embedding saved, its storage marked with the class and the class's
  // user type, and loaded again as that class; on failure the old marks go
  // back and the object is loaded as it was.
  [[nodiscard]] platform::HRESULT ConvertTo(const platform::CLSID& clsid);
  // Objects of the old class are made as the new one from now on, this one
  // loaded again so under the user type given; on failure the emulation is
  // taken back and the object loaded as it was.
  [[nodiscard]] platform::HRESULT ActivateAs(std::u16string_view userType, const platform::CLSID& oldClass,
                                             const platform::CLSID& newClass);

  // Verbs and activation.
  [[nodiscard]] platform::HRESULT ActivateItem(std::int32_t verb);
  [[nodiscard]] platform::HRESULT DoItemVerb(std::int32_t verb);
  // The position given to the object's verbs; empty in the base item.
  [[nodiscard]] virtual platform::PositionRect GetPositionRect() const { return {}; }
  [[nodiscard]] virtual platform::PositionRect GetClipRect() const { return GetPositionRect(); }
  // The window an in-place object shows in; null in the base item.
  [[nodiscard]] virtual platform::HWND GetActivationWindow() const { return {}; }
  // The object, active in place, asks to stand at position (window
  // coordinates): the base item gives it what its clip rectangle shows of it.
  [[nodiscard]] virtual platform::HRESULT OnChangeItemPosition(const platform::PositionRect& position);

  // Controls: events and property notices connected on every completed
  // creation and load; S_OK, or the error of an object without connection points.
  [[nodiscard]] platform::HRESULT ConnectControlEvents();
  void LoadEventNames();
  void DisconnectControlEvents();
  // The type information of the control's default source interface; null without one.
  [[nodiscard]] static platform::ComPtr<platform::ITypeInfo> GetEventTypeInfo(platform::IUnknown* object);
  [[nodiscard]] const ControlEventName* FindEventName(std::int32_t id) const;
  [[nodiscard]] const std::vector<ControlEventName>& EventNames() const { return eventNames_; }
  [[nodiscard]] const platform::IID& EventIid() const { return eventIid_; }
  // A control of the storage's class (after its automatic conversion) loaded
  // from the storage, with the client site set before or after the load as
  // the class asks; out receives iid.
  [[nodiscard]] static platform::HRESULT LoadControlFromStorage(const std::shared_ptr<platform::Storage>& storage,
                                                                const platform::IID& iid,
                                                                platform::IOleClientSite* site, void** out);

  // What a control tells its container; the base item ignores events,
  // accepts every change and knows no ambient property.
  virtual void OnControlEvent(std::int32_t /*id*/, const std::vector<platform::DispValue>& /*args*/) {}
  [[nodiscard]] virtual platform::HRESULT OnControlPropertyChanged(std::int32_t /*id*/) { return platform::S_OK; }
  [[nodiscard]] virtual platform::HRESULT OnControlRequestEdit(std::int32_t /*id*/) { return platform::S_OK; }
  [[nodiscard]] virtual std::int32_t GetAmbientDispatchId(std::u16string_view /*name*/) {
    return platform::DISPID_UNKNOWN;
  }
  virtual void GetAmbientProperty(std::int32_t /*id*/, platform::DispValue& /*result*/) {}

  [[nodiscard]] std::uint32_t GetMiscStatusFlags();
  [[nodiscard]] bool IsControlClass();
  [[nodiscard]] platform::CLSID GetClassId();

  // The item's sub-storage in the document.
  [[nodiscard]] std::shared_ptr<platform::Storage> CreateItemStorage();
  [[nodiscard]] std::uint32_t GetNewItemNumber() const;
  void SaveToContainer(platform::Storage& items, bool existing);
  [[nodiscard]] int WritePicture(platform::Storage& storage);
  [[nodiscard]] int ReadPicture(platform::Storage* storage);
  [[nodiscard]] platform::HRESULT CopyStorageFrom(platform::Storage* items);
  void LoadFromOwnStorage();
  void LoadFromContainer(platform::Storage& documentStorage);
  [[nodiscard]] bool IsStoredControl(platform::Storage& documentStorage);

  // Records keep the snapshot formats by fixed numbers; the process has its own.
  [[nodiscard]] std::uint32_t StoredFormat(std::uint32_t registered) const;
  [[nodiscard]] std::uint32_t RegisteredFormat(std::uint32_t stored) const;

  // The item's 64-byte record in the base container's item list.
  virtual void ReadClientItemRecord(platform::LeReader& archive, bool keepSourceNumber);
  virtual void WriteClientItemRecord(std::vector<std::uint8_t>& archive) const;
  // Tells a loaded object the names of its container and document.
  virtual void SetHostNames();
  [[nodiscard]] virtual bool ShouldLoad() const { return true; }
  [[nodiscard]] virtual platform::HRESULT SaveObject();
  [[nodiscard]] virtual bool IsSavable() const { return !frozen_; }
  virtual void OnExtentChanged() {}

  // What the item's frame reads of it.
  [[nodiscard]] std::int32_t State() const override { return static_cast<std::int32_t>(state_); }
  // The running object's own size in the draw aspect.
  [[nodiscard]] bool NaturalSize(std::int32_t& width, std::int32_t& height) override;
  // False while the item has no extent.
  [[nodiscard]] bool Extent(std::int32_t& width, std::int32_t& height) override;
  [[nodiscard]] bool OfferClipboardData(platform::DataSource& into, platform::WindowPoint hold, std::int32_t width,
                                        std::int32_t height) override;
  // The picture as it would be drawn, whatever format holds it.
  [[nodiscard]] bool PictureRecords(platform::PictureRecords& records, platform::GciRect& logical) override;

  // Nothing to show or store: no object, no picture, no stored storage to copy.
  [[nodiscard]] bool IsBlank() const override { return !object_ && picture_.tymed == platform::TYMED_NULL && sourceNumber_ == 0; }

  // State, for the container and the control.
  COvClientDoc* document_ = nullptr;
  platform::ComPtr<platform::IOleObject> object_;
  std::uint32_t itemNumber_ = 0;
  std::uint32_t drawAspect_ = platform::DVASPECT_CONTENT;
  std::shared_ptr<platform::Storage> storage_;
  bool linkUnavailable_ = false;
  bool monikerAssigned_ = false;
  ItemState state_ = ItemState::kEmpty;
  ItemType type_ = ItemType::kEmbedded;
  std::int32_t extentWidth_ = 0;
  std::int32_t extentHeight_ = 0;
  platform::ComPtr<platform::IDataObject> dataObject_;
  std::uint32_t dataAdvise_ = 0;
  bool opened_ = false;
  bool saving_ = false;
  bool frozen_ = false;
  bool controlConnected_ = false;
  std::uint16_t viewAdvise_ = 0;
  platform::FormatEtc request_;
  platform::StgMedium picture_;
  platform::FormatEtc convertedRequest_;
  platform::StgMedium converted_;
  platform::Palette palette_;
  bool dirty_ = false;
  bool changed_ = true;
  // An embedding made here and never saved since: closed so, it holds nothing.
  bool notYetSaved_ = false;
  std::uint32_t linkUpdate_ = 1;
  std::uint32_t linkHold_ = 0;
  std::uint32_t sourceNumber_ = 0;
  bool busy_ = false;
  bool present_ = false;
  platform::HWND serverWindow_{};
  std::uint16_t snapShotFormat_ = 0;
  std::uint16_t snapShot32Format_ = 0;
  platform::IOleClientSite* ClientSite();
  platform::IAdviseSink* AdviseSink();
  platform::IOleInPlaceSite* InPlaceSite();
  [[nodiscard]] platform::ComPtr<platform::IOleInPlaceObject> InPlaceObject();
  // Whether the object may activate in place here.
  [[nodiscard]] virtual bool CanActivateInPlace() const;

 protected:
  [[nodiscard]] bool CompleteCreation(platform::HRESULT created);
  [[nodiscard]] bool SetUpDataAdvise();
  void RemoveDataAdvise();
  [[nodiscard]] platform::IDataObject* DataObject();
  void SetPicture(const platform::FormatEtc& format, platform::StgMedium medium);
  // Item number and private storage for a new item; false without storage.
  [[nodiscard]] bool PrepareNewItem();
  // A new item number and storage, then the object create makes in that
  // storage, completed: S_OK, create's error, or E_OUTOFMEMORY.
  [[nodiscard]] platform::HRESULT MakeObject(const std::function<platform::HRESULT(void** out)>& create);
  // The object made from data by create, once the data gave its picture.
  [[nodiscard]] platform::HRESULT CreateFromData(COleDataFormats* data, const platform::FormatEtc* request,
                                                 const std::vector<std::uint8_t>* icon,
                                                 const std::function<platform::HRESULT(void** out)>& create);
  [[nodiscard]] bool ObjectIsDirty();
  // The picture the loaded object keeps for the request; true when one came.
  [[nodiscard]] bool TakeObjectPicture();
  // The picture asked of an object made from the file; fileClass, when the
  // caller has asked for it already, spares asking the file again.
  void SetFileRequest(std::u16string_view path, const platform::FormatEtc* request,
                      const std::vector<std::uint8_t>* icon, const platform::CLSID* fileClass = nullptr);
  // The icon or the object's picture; OLE_E_BLANK, the object closed, without one.
  [[nodiscard]] platform::HRESULT FinishFileItem(const std::vector<std::uint8_t>* icon);

 private:
  class Site;
  class EventSink;
  class AmbientDispatch;
  std::unique_ptr<Site> site_;
  std::unique_ptr<EventSink> eventSink_;
  std::unique_ptr<AmbientDispatch> ambient_;
  platform::ComPtr<platform::IConnectionPoint> eventPoint_;
  std::uint32_t eventCookie_ = 0;
  platform::ComPtr<platform::IConnectionPoint> notifyPoint_;
  std::uint32_t notifyCookie_ = 0;
  std::vector<ControlEventName> eventNames_;
  platform::IID eventIid_{};
  std::uint32_t adviseCookie_ = 0;
  bool startedHere_ = false;
};

// The item of the older file format's single streams.
class COvELLItem : public COvClientItem {
 public:
  using COvClientItem::COvClientItem;

  [[nodiscard]] int ApplyObjectKind(std::span<const std::uint8_t> header);
  [[nodiscard]] int LoadFromFlatStream(platform::Stream* stream);
  [[nodiscard]] int SaveToFlatStream(platform::Stream* stream);
  [[nodiscard]] int LoadFromOle1Stream(platform::Stream* stream);
  [[nodiscard]] int WriteOle1Picture(platform::Stream* stream);
  [[nodiscard]] int WriteSnapShotStream(platform::Stream* stream);

  platform::FormatEtc headerFormats_[2];
};

// The item of an embedded-object frame: it shows and activates where its
// frame is laid out in the owner's pane.
class COelFrameInfo : public COvELLItem {
 public:
  using COvELLItem::COvELLItem;
  // Where its frame shows in the owner's pane; (1, 1, 1, 1) while the frame is not shown.
  [[nodiscard]] platform::PositionRect GetPositionRect() const override;
  [[nodiscard]] platform::HWND GetActivationWindow() const override;
  // The frame is brought to the place asked for; the sides the object left
  // as its frame shows them keep the frame's own. A rectangle of negative
  // width or height is refused (E_INVALIDARG).
  [[nodiscard]] platform::HRESULT OnChangeItemPosition(const platform::PositionRect& position) override;

  // Every operation below leaves its last status: 1 success, else a
  // negative code that ToControlError turns into the control's result.
  [[nodiscard]] std::int16_t LastStatus() const { return lastStatus_; }
  void SetLastStatus(std::int16_t status) { lastStatus_ = status; }
  [[nodiscard]] std::int32_t ToControlError() const;

  // 1 linked, 2 embedded, 3 static.
  [[nodiscard]] std::int16_t GetObjectType() const;
  // The ProgID of the object's class; false (and empty) without one.
  [[nodiscard]] bool GetProgID(std::u16string& out);
  // The full user type name, with the word for "object" appended to the
  // fallbacks when asked; false for a static object.
  [[nodiscard]] bool GetUserTypeName(std::u16string& out, bool appendObject);

  // The icon file, index and type name the registry gives the object's class:
  // its DefaultIcon ("path,index"; no comma: index 0), else for a class of
  // the older protocol its server program (index 0), else "OLE2.DLL" 0,
  // "PROGMAN.EXE" 20 or " " 0, whichever file can be found, named " ".
  // False for a static object.
  [[nodiscard]] bool GetRegistryIcon(std::u16string& file, std::int32_t& index, std::u16string& typeName);

  // Verbs: only those numbered 0 and up count, numbered 1, 2, ... here.
  [[nodiscard]] int GetVerbNames(std::vector<std::u16string>& out);
  // -1 without an object or on an error.
  [[nodiscard]] int GetVerbCount();
  // The number of the verb of that name; 0 when none has it, -100 on an error.
  [[nodiscard]] std::int32_t FindVerb(std::u16string_view name);
  // The index-th verb's number; -100 when there is none.
  [[nodiscard]] std::int32_t GetVerbByIndex(std::int32_t index);
  [[nodiscard]] bool DoVerb(std::int32_t verb);

  // Class changes by ProgID: "Static..." freezes the object into its
  // picture, another class converts it, or has it activated as that class.
  // given is false when no ProgID came at all.
  [[nodiscard]] bool Convert(std::u16string_view progId, bool given);
  [[nodiscard]] bool ActivateAs(std::u16string_view progId, bool given);
  // Entry 0 the object's own class, then every registered class that reads
  // (readable) or reads and writes the object's data format; the count.
  [[nodiscard]] int GetConversionList(std::vector<std::u16string>& userTypes, std::vector<std::u16string>& progIds,
                                      bool readable);
  // The data format the storage records, else the class's default file format.
  [[nodiscard]] bool GetDataFormatName(std::u16string& out);
  // The zero-based position of name among the comma-separated entries; -1 when absent.
  [[nodiscard]] static int FindFormatInList(std::u16string_view list, std::u16string_view name);

  // The object's maker-private interface, asked of the object once and
  // kept; null when it has none. The caller's reference is its own.
  [[nodiscard]] platform::ComPtr<platform::IMakerPrivate> GetPrivateInterface();
  // Whether the object may take its user interface in place: never while
  // its frame shows nowhere; an object with the private interface not
  // while it is busy, has status 1 or names its work, any other not while
  // its content status forbids it (read here unless given).
  [[nodiscard]] bool MayUIActivate(const std::uint32_t* contentStatus = nullptr);
  // An object composed anew on every resize is given the rectangle's size
  // (the frame's when none), and the presentation takes the size it then
  // has; with update its picture is taken again and stored as after an
  // update from its server. Any other object is left as it is.
  void ResizeToFrame(const platform::WindowRect* rect, bool update);
  // A control whose content status asks for it to be composed on resize.
  [[nodiscard]] bool IsRecomposing() override;
  // Taking its user interface, the item first has the owner's other
  // UI-active item closed (that one then selects nothing on leaving); its
  // window comes to the top and the owner hears of it.
  [[nodiscard]] platform::HRESULT OnActivateUI() override;
  // Leaving its user interface marks the item for its deactivation, which
  // then gives a recomposing control its frame's size again, or takes the
  // extent the object's picture now has (even over a size from the file).
  // Unless told to skip it once, the item's frame is selected (the control
  // goes back to text editing when none holds it). Nothing of this while the
  // owner shuts down.
  [[nodiscard]] platform::HRESULT OnDeactivateUI(bool undoable) override;
  [[nodiscard]] platform::HRESULT OnDeactivate() override;
  [[nodiscard]] bool DeactivationPending() const { return deactivationPending_; }
  // An object active in place that now has another extent than its data
  // size takes it as data and presentation size, its frame that size, and
  // is told where its frame then shows.
  void TakeActiveExtent();
  // Nothing the user made: an embedding with its storage never saved since
  // it was made, or an object other than a control with no width or height.
  [[nodiscard]] bool IsBlankObject();
  // After the control saved: a control is first given its frame's size; the
  // object is saved into its storage and, when it now has another extent
  // than its data size, the presentation is rescaled to it. The save's answer.
  [[nodiscard]] platform::HRESULT RefreshExtentAfterSave();
  // The window of an item active in place, as its in-place object reports it; none otherwise.
  [[nodiscard]] platform::HWND GetInPlaceWindow();
  // The private interface goes first.
  void ReleaseObject(std::uint32_t closeOption = platform::OLECLOSE_NOSAVE) override;

  // Links (false for any other item). The update flag is stored as given;
  // the link follows its source always for 1 unless locked, else on call.
  // Locking and unlocking mark the document changed even when nothing
  // changes.
  [[nodiscard]] bool GetAutoUpdate(std::uint32_t& flag) const;
  [[nodiscard]] bool SetAutoUpdate(std::uint32_t flag);
  [[nodiscard]] bool GetLinkLock(std::uint32_t& flag) const;
  [[nodiscard]] bool SetLinkLock(std::uint32_t flag);
  // The source's names: part 1 its file, 2 its items run together (each with
  // its own delimiter), 3 both; with the class check an object of no class
  // has none.
  [[nodiscard]] bool GetLinkNames(int part, std::u16string* out, bool classCheck);
  // Status -131 for an item that is no link.
  [[nodiscard]] bool GetLinkFileName(std::u16string& out);
  [[nodiscard]] bool GetLinkItemName(std::u16string& out);
  // Status 1, -130 (no object, file or frames) or -140 (the old link kept).
  [[nodiscard]] bool SetLinkSource(std::u16string_view file);
  // The link becomes a static picture drawn as its content, not its icon.
  [[nodiscard]] bool BreakLink();
  // The picture from the object, run for it when needed; nothing for an
  // icon, a static item or a locked link.
  void UpdateFromObject();

  // The record of the control's item list (variable length: ProgID and icon
  // strings). The reader takes a count only when it is even and within the
  // bytes left; an icon string is kept up to 2048 bytes, the rest skipped.
  void ReadItemRecord(platform::LeReader& archive, bool keepStoredNumber);
  void WriteItemRecord(std::vector<std::uint8_t>& archive) const;
  // The base container's record followed by the frame's part.
  void ReadClientItemRecord(platform::LeReader& archive, bool keepSourceNumber) override;
  void WriteClientItemRecord(std::vector<std::uint8_t>& archive) const override;
  void SetHostNames() override;
  // Only with frames, and never while the frame is turned against the object.
  [[nodiscard]] bool CanActivateInPlace() const override;
  // The object's notices as the frame shows them: a link that follows its
  // source is redrawn on a change, a save relays the frame and marks the document.
  void OnChange(ChangeCode code, std::uint32_t parameter) override;
  [[nodiscard]] std::int32_t GetAmbientDispatchId(std::u16string_view name) override;
  // An event the table names goes to the owner, which passes it on to the
  // control's container; an unnamed one is dropped.
  void OnControlEvent(std::int32_t id, const std::vector<platform::DispValue>& args) override;
  // Leaves result empty for a property the item does not answer.
  void GetAmbientProperty(std::int32_t id, platform::DispValue& result) override;

  // A zero side of the extent keeps the data size's side.
  void SyncDataSize(std::int32_t width, std::int32_t height);
  // Rescales the presentation by the new extent against the data size.
  void OnExtentChanged() override;
  // Frame rectangles in document units; mode 0 moves the presentation, 1
  // scales it per axis, 2 keeping its proportions.
  void ChangePresentation(const platform::WindowRect& before, const platform::WindowRect& after, int mode) override;
  // Data and presentation size from the extent (300 x 300 without one).
  void ResetSizes();
  // A presentation within 3% of the data size becomes the data size.
  [[nodiscard]] bool SnapPresentationSize();

  // The object's class (from the object, its storage or its stored storage
  // in the document) is this one; never for a static object or the null class.
  [[nodiscard]] bool IsOfClass(const platform::CLSID& clsid);
  [[nodiscard]] bool IsGrabHandleClass() { return IsOfClass(kGrabHandleClsid); }
  [[nodiscard]] bool IsEquationClass() { return IsOfClass(kForeignEquationClsid) || IsOfClass(kEquationClsid); }
  static constexpr platform::CLSID kGrabHandleClsid{0x4D41564F, 0x4748, 0x0001, {0x80, 0, 0, 0, 0, 0, 0, 0x47}};
  static constexpr platform::CLSID kEquationClsid{0x4D41564F, 0x4551, 0x0001, {0x80, 0, 0, 0, 0, 0, 0, 0x45}};
  static constexpr platform::CLSID kForeignEquationClsid{0x0002B560, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

  // The icon members: a getter answers false with status -143 when the item
  // is not shown as an icon (the string is still given) or has no icon
  // presentation; the index reads -1 then. Setters store without redrawing;
  // the index is kept as a 16-bit signed value.
  [[nodiscard]] bool GetIconFile(std::u16string& out);
  [[nodiscard]] bool GetIconLabel(std::u16string& out);
  [[nodiscard]] std::int32_t GetIconIndex();
  [[nodiscard]] bool SetIconFile(std::u16string_view file);
  [[nodiscard]] bool SetIconLabel(std::u16string_view label);
  [[nodiscard]] bool SetIconIndex(std::int32_t index);
  // Automation's setters of the presentation (0 width, 1 height, 2 and 3
  // the offsets): only with frames; a size must be above 0. The frame is
  // redrawn when the value changed.
  [[nodiscard]] bool PutPresentationValue(int which, std::int32_t value);

  void SetIconPresentation(std::unique_ptr<IconPresentation> icon) { icon_ = std::move(icon); }
  [[nodiscard]] IconPresentation* GetIconPresentation() const { return icon_.get(); }
  [[nodiscard]] const std::optional<std::u16string>& ProgId() const { return progId_; }
  void SetProgId(std::optional<std::u16string> progId) { progId_ = std::move(progId); }
  [[nodiscard]] std::int32_t FrameIndex() const { return frameIndex_; }
  void SetFrameIndex(std::int32_t index) { frameIndex_ = index; }
  void BindToFrame(std::int32_t index) override { frameIndex_ = index; }
  [[nodiscard]] bool ZoomSizes(std::int32_t& dataWidth, std::int32_t& dataHeight, std::int32_t& presentedWidth,
                               std::int32_t& presentedHeight) override {
    dataWidth = dataWidth_;
    dataHeight = dataHeight_;
    presentedWidth = presentationWidth_;
    presentedHeight = presentationHeight_;
    return true;
  }
  [[nodiscard]] bool PresentationArea(std::array<std::int32_t, 4>& area) const override {
    area = {presentationWidth_, presentationHeight_, offsetX_, offsetY_};
    return true;
  }
  void TakePresentationArea(const std::array<std::int32_t, 4>& area) override {
    presentationWidth_ = area[0];
    presentationHeight_ = area[1];
    offsetX_ = area[2];
    offsetY_ = area[3];
  }
  [[nodiscard]] std::int32_t DataWidth() const { return dataWidth_; }
  [[nodiscard]] std::int32_t DataHeight() const { return dataHeight_; }
  [[nodiscard]] std::int32_t PresentationWidth() const { return presentationWidth_; }
  [[nodiscard]] std::int32_t PresentationHeight() const { return presentationHeight_; }
  void SetPresentationSize(std::int32_t width, std::int32_t height) {
    presentationWidth_ = width;
    presentationHeight_ = height;
  }
  [[nodiscard]] std::int32_t OffsetX() const { return offsetX_; }
  [[nodiscard]] std::int32_t OffsetY() const { return offsetY_; }
  void SetOffsets(std::int32_t x, std::int32_t y) {
    offsetX_ = x;
    offsetY_ = y;
  }
  [[nodiscard]] bool DisplayAsIcon() const { return displayAsIcon_; }
  void SetDisplayAsIcon(bool on) { displayAsIcon_ = on; }
  [[nodiscard]] bool SizesFromFile() const { return sizesFromFile_; }
  void ClearSizesFromFile() { sizesFromFile_ = false; }
  [[nodiscard]] bool IsTurned() const override { return turned_; }
  void SetTurned(bool on) { turned_ = on; }
  void SetSkipNextUIDeactivation() { skipNextUIDeactivation_ = true; }
  [[nodiscard]] bool SkipsNextUIDeactivation() const { return skipNextUIDeactivation_; }
  [[nodiscard]] bool NeedsUpdate() const { return needsUpdate_; }
  void SetNeedsUpdate(bool on) { needsUpdate_ = on; }

  // Objects of the older documents (ole_old_objects.cpp). ImportOld reads
  // the object the records name from the older file's root storage; status
  // becomes kOldKindUnsupported for a kind this program leaves out.
  [[nodiscard]] bool ImportOld(platform::Storage& root, const OldFrameRecordBytes& frame,
                               const OldPositionRecordBytes& position, std::int16_t& status);
  // Writes the object as old object number into root and fills both
  // records; width and height are the item's rectangle on its frame.
  [[nodiscard]] bool ExportOld(platform::Storage& root, std::uint16_t number, OldFrameRecordBytes& frame,
                               OldPositionRecordBytes& position, int target, std::int32_t width,
                               std::int32_t height);
  [[nodiscard]] bool ReadOldHeader(platform::Stream& stream, OldObjectHeader& header);
  // The header's form (its first 32-bit value) is the caller's.
  [[nodiscard]] bool WriteOldHeader(platform::Stream* stream, OldObjectHeader& header);
  // 0 for an object made here, else the kind an older document gave it (1-4).
  [[nodiscard]] std::int32_t OldKind() const { return oldKind_; }
  [[nodiscard]] const OldSavedObject* OldSavedData() const { return oldSaved_.get(); }

 private:
  // The steps of ImportOld by kind, and the sizes after it.
  [[nodiscard]] std::int16_t ImportOldObjectStream(platform::Storage& storage, std::uint32_t second,
                                                   const OldFrameRecordBytes& frame);
  [[nodiscard]] std::int16_t ImportOldKeptData(platform::Storage& storage, const OldFrameRecordBytes& frame,
                                               const OldPositionRecordBytes& position);
  [[nodiscard]] bool ReadOldSnapShot(platform::Storage& storage, std::uint32_t objectId);
  void ConvertOldSizes(const OldFrameRecordBytes& frame, const OldPositionRecordBytes& position);
  [[nodiscard]] std::int16_t ExportOldObject(platform::Storage& storage, int target);
  // The object's verbs, else the registry's for its class; failed without an
  // object, OLEOBJ_E_NOVERBS when there are none.
  [[nodiscard]] platform::HRESULT EnumVerbs(std::vector<platform::OleVerb>& out);
  [[nodiscard]] platform::ComPtr<platform::IOleLink> Link() const;
  // The link given the options when there are any; the document marked changed.
  void ApplyLinkOptions(std::optional<std::uint32_t> options);
  [[nodiscard]] bool GetLinkName(int part, std::u16string& out);
  // The presentation scaled by the extent against the data size, the data
  // size synchronised and the frame given the new presentation size.
  void RescaleToExtent();
  // The presentation size given to the frame; it keeps what the frame took.
  void ApplyPresentationToFrame();
  // The part both records share after their heads.
  void ReadFramePart(platform::LeReader& archive, std::size_t reservedBytes);
  void WriteFramePart(std::vector<std::uint8_t>& archive, std::size_t reservedBytes) const;
  std::int16_t lastStatus_ = 1;
  bool skipNextUIDeactivation_ = false;
  std::optional<std::u16string> progId_;
  std::int32_t frameIndex_ = -1;
  std::int32_t dataWidth_ = 300;
  std::int32_t dataHeight_ = 300;
  std::int32_t presentationWidth_ = 300;
  std::int32_t presentationHeight_ = 300;
  std::int32_t offsetX_ = 0;
  std::int32_t offsetY_ = 0;
  bool displayAsIcon_ = false;
  std::unique_ptr<IconPresentation> icon_;
  bool sizesFromFile_ = false;
  bool turned_ = false;
  bool needsUpdate_ = false;
  std::int32_t oldKind_ = 0;
  std::unique_ptr<OldSavedObject> oldSaved_;
  platform::ComPtr<platform::IMakerPrivate> private_;
  bool privateAsked_ = false;
  bool deactivationPending_ = false;
};

inline constexpr std::uint32_t kEmbedItemRecordVersion = 256;
// Head to the ProgID count, frame part to the icon file count, label count,
// three flags, reserved.
inline constexpr std::size_t kSmallestEmbedItemRecord = 46 + 32 + 4 + 12 + 32;
// The most of one icon string a record gives the item.
inline constexpr std::size_t kIconStringBytes = 2048;

// The control's result code of an embedded-object status.
[[nodiscard]] std::int32_t EmbeddedStatusToControlError(std::int32_t status);

// "OVSG_" and the four values: three as %04X, the last as %01X.
[[nodiscard]] std::u16string OvsgStreamName(std::uint32_t first, std::uint32_t second, std::uint32_t third,
                                            std::uint32_t fourth);

// A compound storage flattened into one stream and back. The reader checks
// every size and name against the stream; both answer false on any fault.
inline constexpr std::size_t kFlatFormatRecordSize = 18;
inline constexpr std::size_t kFlatHeaderReserved = 220;
inline constexpr std::size_t kFlatElementSize = 72;
inline constexpr std::size_t kFlatNameSize = 32;
inline constexpr std::uint32_t kFlatStorageRecord = 1;
inline constexpr std::uint32_t kFlatEndRecord = 2;
inline constexpr std::uint32_t kFlatStreamRecord = 3;
[[nodiscard]] bool WriteFlatStorage(const platform::Storage& storage, const platform::FormatEtc& first,
                                    const platform::FormatEtc& second, platform::Stream& out);
[[nodiscard]] bool ReadFlatStorage(platform::Stream& in, platform::Storage& target, platform::FormatEtc* first,
                                   platform::FormatEtc* second);

// The older protocol's presentation of a metafile picture; the reader refuses
// any block whose data would be shorter than its own 26-byte head.
inline constexpr std::uint32_t kOle1Version = 0x501;
inline constexpr std::uint32_t kOle1PresentationFormatId = 3;
inline constexpr std::uint32_t kOle1MetafileHead = 26;
inline constexpr std::size_t kOle1Padding = 18;
[[nodiscard]] bool WriteOle1MetafilePresentation(std::span<const std::uint8_t> metafilePict, platform::Stream& out);
[[nodiscard]] bool ReadOle1MetafilePresentation(platform::Stream& in, std::vector<std::uint8_t>& metafilePict);

// The length fix of a presentation stream: size 40 plus twice the value at 28.
[[nodiscard]] platform::HRESULT PictureStreamLengthFix(platform::Storage& storage, std::u16string_view name);

}  // namespace mavo::ovmavo
