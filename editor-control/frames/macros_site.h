#pragma once
// The host of one document's macro object: the outside object "OV.Macros.1"
// on a private storage in memory, which the document's macro storage is
// copied into on load and out of on save.

#include <memory>

#include "platform/com/result.h"

namespace mavo::platform {
class IPersistStorage;
class IUvraObject;
class Storage;
struct MacroValueRecord;
}  // namespace mavo::platform

namespace mavo::ovmavo {

inline constexpr char kMacroObjectProgId[] = "OV.Macros.1";

class CMacrosSite {
 public:
  // Both constructors throw COleException with the failing result and then
  // hold nothing.
  CMacrosSite();
  CMacrosSite(platform::Storage& storage, bool readOnly);
  ~CMacrosSite();
  CMacrosSite(const CMacrosSite&) = delete;
  CMacrosSite& operator=(const CMacrosSite&) = delete;

  [[nodiscard]] platform::HRESULT Save(platform::Storage& storage);
  // Null puts the integer 0.
  void SetParent(platform::IUvraObject* parent);
  void MarkSaved();
  // No reference added; null once detached.
  [[nodiscard]] platform::IUvraObject* GetMacroObject() const { return object_; }
  [[nodiscard]] platform::IPersistStorage* GetPersist() const { return persist_; }
  [[nodiscard]] std::weak_ptr<platform::Storage> PrivateStorage() const { return storage_; }
  void Detach();

 private:
  void CreatePrivateStorage();
  void CreateObject();
  void PutProperty(const char16_t* name, const platform::MacroValueRecord& value);

  platform::IUvraObject* object_ = nullptr;
  platform::IPersistStorage* persist_ = nullptr;
  std::shared_ptr<platform::Storage> storage_;
};

}  // namespace mavo::ovmavo
