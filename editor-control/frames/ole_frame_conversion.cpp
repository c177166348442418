// An embedded object's class changed by the user: frozen into its picture,
// converted to another class that reads its data, or activated as another
// class from now on; and the classes that qualify for the change.

#include <string>
#include <vector>

#include "editor-control/frames/ole_client_doc.h"
#include "editor-control/frames/ole_client_item.h"
#include "platform/com/class_registry.h"
#include "platform/com/data_transfer.h"
#include "platform/com/guid.h"
#include "platform/com/ole_object.h"
#include "platform/com/ole_registry.h"
#include "platform/com/ole_storage.h"
#include "platform/settings/registry_key.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo {
namespace {

using platform::HRESULT;

constexpr std::int16_t kOk = 1;
constexpr std::int16_t kNoMemory = -7;
constexpr std::int16_t kNoProgIdGiven = -130;
constexpr std::int16_t kStaticObject = -131;
constexpr std::int16_t kConvertFailed = -132;
constexpr std::int16_t kActivateAsFailed = -133;
constexpr std::int16_t kNoProgId = -137;

constexpr std::u16string_view kStaticPrefix = u"Static";
constexpr char16_t kObjectWord[] = u"オブジェクト";
constexpr std::uint16_t kFirstRegisteredFormat = 0xC000;

constexpr char kReadableList[] = "Conversion\\Readable\\Main";
constexpr char kReadWritableList[] = "Conversion\\Readwritable\\Main";
constexpr char kDefaultFileFormat[] = "DataFormats\\DefaultFile";

std::string ClassKeyPath(const platform::CLSID& clsid) {
  return std::string(platform::kClsidKey) + "\\" + platform::GuidToString(clsid);
}

// The default value of a key below the class key; empty when it has none.
std::u16string ClassSubkeyText(const std::string& classKey, std::string_view subkey) {
  platform::RegistryKey key;
  const std::string path = subkey.empty() ? classKey : classKey + "\\" + std::string(subkey);
  if (platform::RegistryKey::Open(platform::RegistryRoot::ClassesRoot, path, key) != platform::ERROR_SUCCESS) return {};
  std::string text;
  if (key.GetString("", text) != platform::ERROR_SUCCESS) return {};
  return platform::AnsiToUnicode(text);
}

// A class named by ProgID: the status for a name that names none.
std::int16_t ClassOfProgId(std::u16string_view progId, platform::CLSID& out, std::int16_t failure) {
  const HRESULT hr = platform::CLSIDFromProgID(platform::UnicodeToAnsi(progId), out);
  if (hr == platform::E_OUTOFMEMORY) return kNoMemory;
  return platform::Succeeded(hr) ? kOk : failure;
}

// Neither class change is asked without a ProgID or of a static picture.
std::int16_t ClassChangeRefusal(bool given, ItemType type) {
  if (!given) return kNoProgIdGiven;
  return type == ItemType::kStatic ? kStaticObject : kOk;
}

// The item's object loaded again from its storage, a failure as its code.
HRESULT Reload(COvClientItem& item) {
  try {
    item.LoadFromOwnStorage();
  } catch (const COleException& e) {
    return e.Scode();
  } catch (const std::exception&) {
    return platform::E_FAIL;
  }
  return platform::S_OK;
}

}  // namespace

// ---- the client item's class changes -------------------------------------------


HRESULT COvClientItem::ConvertTo(const platform::CLSID& clsid) {
  if (!storage_ || type_ != ItemType::kEmbedded) return platform::E_UNEXPECTED;
  const platform::CLSID old = GetClassId();
  std::uint16_t format = 0;
  std::u16string oldType;
  const bool marked = platform::Succeeded(platform::ReadFmtUserTypeStg(*storage_, format, oldType));
  // Saved as an object the user made, so that closing it keeps its frame.
  if (object_) {
    if (const HRESULT hr = SaveObject(); platform::Failed(hr)) return hr;
  }
  ReleaseObject(platform::OLECLOSE_NOSAVE);
  std::u16string userType;
  static_cast<void>(platform::OleRegGetUserType(clsid, userType));  // a class without a name keeps none
  HRESULT hr = platform::WriteClassStg(*storage_, clsid);
  if (platform::Succeeded(hr) && marked) hr = platform::WriteFmtUserTypeStg(*storage_, format, userType);
  if (platform::Succeeded(hr)) hr = Reload(*this);
  if (platform::Succeeded(hr)) {
    static_cast<void>(RefreshPicture(true, true));  // a class that draws nothing keeps the old picture
    return platform::S_OK;
  }
  // The object goes back to what it was, as far as it loads.
  ReleaseObject(platform::OLECLOSE_NOSAVE);
  static_cast<void>(platform::WriteClassStg(*storage_, old));
  if (marked) static_cast<void>(platform::WriteFmtUserTypeStg(*storage_, format, oldType));
  static_cast<void>(Reload(*this));
  return hr;
}

HRESULT COvClientItem::ActivateAs(std::u16string_view userType, const platform::CLSID& oldClass,
                                  const platform::CLSID& newClass) {
  if (!storage_ || type_ == ItemType::kStatic) return platform::E_UNEXPECTED;
  if (const HRESULT hr = platform::CoTreatAsClass(oldClass, newClass); platform::Failed(hr)) return hr;
  if (object_) {
    if (const HRESULT hr = SaveObject(); platform::Failed(hr)) {
      static_cast<void>(platform::CoTreatAsClass(oldClass, oldClass));  // nothing else was touched yet
      return hr;
    }
  }
  ReleaseObject(platform::OLECLOSE_NOSAVE);
  std::uint16_t format = 0;
  std::u16string oldType;
  const bool marked = platform::Succeeded(platform::ReadFmtUserTypeStg(*storage_, format, oldType));
  if (marked) static_cast<void>(platform::WriteFmtUserTypeStg(*storage_, format, userType));  // the name only
  const HRESULT hr = Reload(*this);
  if (platform::Succeeded(hr)) {
    static_cast<void>(RefreshPicture(true, true));  // as above
    return platform::S_OK;
  }
  ReleaseObject(platform::OLECLOSE_NOSAVE);
  static_cast<void>(platform::CoTreatAsClass(oldClass, oldClass));
  if (marked) static_cast<void>(platform::WriteFmtUserTypeStg(*storage_, format, oldType));
  static_cast<void>(Reload(*this));
  return hr;
}

// ---- what a frame's item offers for them ------------------------------------------

bool COelFrameInfo::Convert(std::u16string_view progId, bool given) {
  IClientItemOwner* owner = document_ ? document_->Owner() : nullptr;
  if (const std::int16_t refusal = ClassChangeRefusal(given, type_); refusal != kOk) {
    lastStatus_ = refusal;
    return false;
  }
  if (!owner || !owner->HasFrames()) {
    lastStatus_ = kNoProgIdGiven;
    return false;
  }
  lastStatus_ = kOk;
  if (progId.empty()) return true;
  if (progId.substr(0, kStaticPrefix.size()) == kStaticPrefix) {
    if (object_ && platform::OleIsRunning(object_.Get())) {
      // the object is let go below whatever it answers
      static_cast<void>(object_->DoVerb(platform::OLEIVERB_HIDE, nullptr, 0, nullptr));
      static_cast<void>(object_->Close(platform::OLECLOSE_NOSAVE));
    }
    if (FreezeToPicture() == 0) {
      lastStatus_ = kConvertFailed;
      return false;
    }
  } else {
    platform::CLSID clsid{};
    if (const std::int16_t status = ClassOfProgId(progId, clsid, kConvertFailed); status != kOk) {
      lastStatus_ = status;
      return false;
    }
    if (clsid != GetClassId() && platform::Failed(ConvertTo(clsid))) {
      lastStatus_ = kConvertFailed;
      return false;
    }
  }
  changed_ = true;
  owner->MarkDocumentChanged();
  static_cast<void>(owner->RedrawFrame(frameIndex_));  // a frame not laid out shows the change when it is
  return true;
}

bool COelFrameInfo::ActivateAs(std::u16string_view progId, bool given) {
  if (const std::int16_t refusal = ClassChangeRefusal(given, type_); refusal != kOk) {
    lastStatus_ = refusal;
    return false;
  }
  platform::CLSID clsid{};
  if (const std::int16_t status = ClassOfProgId(progId, clsid, kActivateAsFailed); status != kOk) {
    lastStatus_ = status;
    return false;
  }
  const platform::CLSID own = GetClassId();
  IClientItemOwner* owner = document_ ? document_->Owner() : nullptr;
  if (clsid != own) {
    std::u16string userType;
    // The class's full name alone: the fallbacks' appended word is no type.
    if (!GetUserTypeName(userType, false) || platform::Failed(COvClientItem::ActivateAs(userType, own, clsid))) {
      lastStatus_ = kActivateAsFailed;
      return false;
    }
  }
  lastStatus_ = kOk;
  changed_ = true;
  if (owner) {
    owner->MarkDocumentChanged();
    static_cast<void>(owner->RedrawFrame(frameIndex_));  // as above
  }
  return true;
}

bool COelFrameInfo::GetDataFormatName(std::u16string& out) {
  out.clear();
  std::uint16_t format = 0;
  std::u16string userType;
  if (storage_ && platform::Succeeded(platform::ReadFmtUserTypeStg(*storage_, format, userType)) && format != 0) {
    out = format < kFirstRegisteredFormat ? platform::AnsiToUnicode(std::to_string(format))
                                          : platform::GetClipboardFormatName(format);
    if (!out.empty()) return true;
  }
  const platform::CLSID clsid = GetClassId();
  if (clsid == platform::GUID_NULL) return false;
  out = ClassSubkeyText(ClassKeyPath(clsid), kDefaultFileFormat);
  return !out.empty();
}

int COelFrameInfo::FindFormatInList(std::u16string_view list, std::u16string_view name) {
  int position = 0;
  for (std::size_t start = 0;; ++position) {
    const std::size_t comma = list.find(u',', start);
    if (list.substr(start, comma == std::u16string_view::npos ? std::u16string_view::npos : comma - start) == name) {
      return position;
    }
    if (comma == std::u16string_view::npos) return -1;
    start = comma + 1;
  }
}

int COelFrameInfo::GetConversionList(std::vector<std::u16string>& userTypes, std::vector<std::u16string>& progIds,
                                     bool readable) {
  userTypes.clear();
  progIds.clear();
  const platform::CLSID own = GetClassId();
  if (own == platform::GUID_NULL) {
    lastStatus_ = kNoProgIdGiven;
    return 0;
  }
  std::u16string ownProgId;
  if (!GetProgID(ownProgId) && lastStatus_ != kNoProgId) return 0;
  std::u16string ownType;
  static_cast<void>(GetUserTypeName(ownType, true));  // a static object was refused above by its null class
  progIds.push_back(ownProgId);
  userTypes.push_back(ownType + kObjectWord);
  lastStatus_ = kOk;
  std::u16string format;
  if (!GetDataFormatName(format)) return 1;
  platform::RegistryKey classes;
  if (platform::RegistryKey::Open(platform::RegistryRoot::ClassesRoot, platform::kClsidKey, classes) !=
      platform::ERROR_SUCCESS) {
    return 1;
  }
  std::string name;
  for (std::uint32_t i = 0; classes.EnumKey(i, name) == platform::ERROR_SUCCESS; ++i) {
    const std::optional<platform::GUID> clsid = platform::GuidFromString(name);
    if (!clsid || *clsid == own) continue;
    const std::string classKey = std::string(platform::kClsidKey) + "\\" + name;
    const std::u16string typeName = ClassSubkeyText(classKey, "");
    if (typeName.empty()) continue;
    const std::u16string list = ClassSubkeyText(classKey, readable ? kReadableList : kReadWritableList);
    if (list.empty() || FindFormatInList(list, format) < 0) continue;
    std::string progId;
    if (platform::Failed(platform::ProgIDFromCLSID(*clsid, progId)) || progId.empty()) continue;
    progIds.push_back(platform::AnsiToUnicode(progId));
    userTypes.push_back(typeName);
  }
  return static_cast<int>(progIds.size());
}

}  // namespace mavo::ovmavo
