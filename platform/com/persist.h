#pragma once
// The three ways a container keeps an embedded object's state: in a storage
// of its own, in a stream, or in a block of memory.

#include "platform/com/unknown.h"

#include <cstdint>
#include <memory>

namespace mavo::platform {

class Storage;
class Stream;

class IPersistStorage : public IUnknown {
 public:
  static constexpr IID kIid{0x0000010A, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
  [[nodiscard]] virtual HRESULT GetClassID(CLSID* out) = 0;
  [[nodiscard]] virtual HRESULT IsDirty() = 0;  // S_OK when changed, S_FALSE when not
  [[nodiscard]] virtual HRESULT InitNew(const std::shared_ptr<Storage>& storage) = 0;
  [[nodiscard]] virtual HRESULT Load(const std::shared_ptr<Storage>& storage) = 0;
  [[nodiscard]] virtual HRESULT Save(const std::shared_ptr<Storage>& storage, bool sameAsLoad) = 0;
  [[nodiscard]] virtual HRESULT SaveCompleted(const std::shared_ptr<Storage>& storage) = 0;
  [[nodiscard]] virtual HRESULT HandsOffStorage() = 0;

 protected:
  ~IPersistStorage() = default;
};

class IPersistStreamInit : public IUnknown {
 public:
  static constexpr IID kIid{0x7FD52380, 0x4E07, 0x101B, {0xAE, 0x2D, 0x08, 0x00, 0x2B, 0x2E, 0xC7, 0x13}};
  [[nodiscard]] virtual HRESULT GetClassID(CLSID* out) = 0;
  [[nodiscard]] virtual HRESULT IsDirty() = 0;
  [[nodiscard]] virtual HRESULT Load(Stream* stream) = 0;
  [[nodiscard]] virtual HRESULT Save(Stream* stream, bool clearDirty) = 0;
  [[nodiscard]] virtual HRESULT GetSizeMax(std::uint64_t* size) = 0;
  [[nodiscard]] virtual HRESULT InitNew() = 0;

 protected:
  ~IPersistStreamInit() = default;
};

class IPersistMemory : public IUnknown {
 public:
  static constexpr IID kIid{0xBD1AE5E0, 0xA6AE, 0x11CE, {0xBD, 0x37, 0x50, 0x42, 0x00, 0xC1, 0x00, 0x00}};
  [[nodiscard]] virtual HRESULT GetClassID(CLSID* out) = 0;
  [[nodiscard]] virtual HRESULT IsDirty() = 0;
  [[nodiscard]] virtual HRESULT Load(const void* data, std::uint32_t size) = 0;
  [[nodiscard]] virtual HRESULT Save(void* data, bool clearDirty, std::uint32_t size) = 0;
  [[nodiscard]] virtual HRESULT GetSizeMax(std::uint32_t* size) = 0;
  [[nodiscard]] virtual HRESULT InitNew() = 0;

 protected:
  ~IPersistMemory() = default;
};

}  // namespace mavo::platform
