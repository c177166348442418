#pragma once
// The control's OLE object part: how the control keeps itself in its
// container's storage (the document's own storage format, or the document as
// a native block in the stream "OVNative000"). The editor control derives
// from it and fills the document hooks.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/com/guid.h"
#include "platform/com/result.h"

namespace mavo::platform {
class Storage;
}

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

class COvControl {
 public:
  virtual ~COvControl() = default;

  // IPersistStorage.
  platform::HRESULT InitNew(const StoragePtr& storage);
  platform::HRESULT Load(const StoragePtr& storage);
  platform::HRESULT Save(const StoragePtr& storage, bool sameAsLoad);
  platform::HRESULT SaveCompleted(const StoragePtr& storage);
  platform::HRESULT HandsOffStorage();
  bool IsDirty() const { return modified_; }

  // The container's ambient permission to persist, read each time a client site is set.
  void SetPersistEnabled(bool on) { persistEnabled_ = on; }
  bool IsPersistEnabled() const { return persistEnabled_; }
  const StoragePtr& HeldStorage() const { return storage_; }
  void SetModifiedFlag(bool on) { modified_ = on; }

  // The storage's clipboard format mark: written with the format's name, read back.
  static platform::HRESULT WriteFormatMark(platform::Storage& storage, std::u16string_view format);
  static bool ReadFormatMark(platform::Storage& storage, std::u16string& format);

 protected:
  // Hooks the derived control fills; the bases refuse.
  virtual std::u16string GetStorageClipboardFormat() { return {}; }
  virtual platform::CLSID GetStorageClassId() { return {}; }
  virtual void RegisterClipboardFormats() {}
  virtual bool LoadDocumentFromStorage(platform::Storage&) { return false; }
  virtual bool SaveDocumentToStorage(platform::Storage&) { return false; }
  virtual bool LoadStorageAsDocument(platform::Storage&) { return false; }
  virtual bool LoadNativeData(const std::vector<std::uint8_t>&) { return false; }
  virtual bool GetNativeData(std::vector<std::uint8_t>&) { return false; }
  virtual bool IsOwnFormatStorage(platform::Storage& storage);
  virtual void OnInitNewStorage() {}

 private:
  // The container's storage as the control works on it.
  // Writing makes sure the stream "OVNative000" is there to write into.
  StoragePtr OpenStorageWrapper(const StoragePtr& storage, bool forWrite);
  platform::HRESULT WriteFormatAndUserType(platform::Storage& target);
  bool LoadFromNativeStream(platform::Storage& working);
  bool SaveNativeStream(platform::Storage& target);

  bool wrapStorage_ = true;
  bool convertStorage_ = false;
  bool persistEnabled_ = false;
  bool classLibraryStorage_ = false;
  bool saveSameAsLoad_ = false;
  bool modified_ = false;
  StoragePtr storage_;
};

}  // namespace mavo::ovmavo
