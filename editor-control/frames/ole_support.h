#pragma once
// Small routines the client items, the data sources and the OLE frames share:
// the object descriptor block, the palette stream, whole streams as blocks,
// storages copied into memory and the older object protocol's stream over a
// stream. Each answers failure with false or an empty result and leaves
// nothing half written.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/data_transfer.h"
#include "platform/com/guid.h"
#include "platform/com/unknown.h"
#include "platform/graphics/picture_objects.h"

namespace mavo::platform {
class Storage;
class Stream;
}  // namespace mavo::platform

namespace mavo::ovmavo {

// The object descriptor: size, class, aspect, size, position, status, the
// offsets of the two names, then the names (UTF-16 with terminators).
inline constexpr std::size_t kObjectDescriptorFixedSize = 52;
inline constexpr std::size_t kObjectDescriptorClassAt = 4;
inline constexpr std::size_t kObjectDescriptorAspectAt = 20;

struct ObjectDescriptor {
  platform::CLSID clsid{};
  std::uint32_t aspect = platform::DVASPECT_CONTENT;
  std::int32_t sizeX = 0;
  std::int32_t sizeY = 0;
  std::int32_t positionX = 0;
  std::int32_t positionY = 0;
  std::uint32_t status = 0;
  std::u16string userType;
  std::u16string sourceOfCopy;
};

// An empty source of copy takes the user type name.
[[nodiscard]] std::vector<std::uint8_t> MakeObjectDescriptor(const platform::CLSID& clsid, std::uint32_t aspect,
                                                             std::int32_t sizeX, std::int32_t sizeY,
                                                             std::int32_t positionX, std::int32_t positionY,
                                                             std::uint32_t status, std::u16string_view userType,
                                                             std::u16string_view sourceOfCopy);
// False when the block is shorter than its fixed part or a name runs past it.
[[nodiscard]] bool ReadObjectDescriptor(std::span<const std::uint8_t> block, ObjectDescriptor& out);

// {0x300, n, 0}, then n entries of red, green, blue, flags. n = 0 is no palette.
[[nodiscard]] bool ReadPaletteStream(platform::Stream& stream, platform::Palette& out);
[[nodiscard]] bool WritePaletteStream(platform::Stream& stream, const platform::Palette& palette);

[[nodiscard]] bool ReadStreamToGlobal(platform::Storage& storage, std::string_view ansiName,
                                      std::vector<std::uint8_t>& out);
// Writes the block over the existing stream.
[[nodiscard]] bool WriteGlobalToStream(platform::Storage& storage, std::string_view ansiName,
                                       std::span<const std::uint8_t> block);

// A copy of storage on memory; null when it cannot be made.
[[nodiscard]] std::shared_ptr<platform::Storage> CopyStorageToMemory(const platform::Storage& storage);
// The copy committed, as a storage medium.
[[nodiscard]] bool MakeStorageMedium(const platform::Storage& storage, platform::StgMedium& out);

// The older protocol's stream: get and put through a stream it does not own.
class Ole1Stream {
 public:
  explicit Ole1Stream(platform::Stream& stream) : stream_(stream) {}
  // The bytes read or written.
  std::uint32_t Get(void* buffer, std::uint32_t count);
  std::uint32_t Put(const void* data, std::uint32_t count);

 private:
  platform::Stream& stream_;
};
[[nodiscard]] std::unique_ptr<Ole1Stream> CreateOle1Stream(platform::Stream* stream);
inline void FreeOle1Stream(std::unique_ptr<Ole1Stream>& stream) { stream.reset(); }

// The interface, with a reference, or null.
template <typename Interface>
[[nodiscard]] Interface* QueryInterfaceOrNull(platform::IUnknown* object) {
  void* out = nullptr;
  if (!object || platform::Failed(object->QueryInterface(Interface::kIid, &out))) return nullptr;
  return static_cast<Interface*>(out);
}

// The screen's system palette; none on a screen without one.
[[nodiscard]] platform::Palette CopySystemPalette();

}  // namespace mavo::ovmavo
