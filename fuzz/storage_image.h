#pragma once
// A storage tree as a flat byte image, so that a fuzzer mutates the streams'
// contents rather than the compound-file layout around them:
//
//   image   := clsid(16) element*
//   element := 0 name data | 1 name clsid(16) element* 2
//   name    := u8 length, UTF-8 bytes
//   data    := u32 little-endian length, bytes (cut to what is left)
//
// Reading never fails: whatever cannot be placed (a bad name, a duplicate, a
// truncated element) ends the image there.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mavo::platform {
class Storage;
}

namespace mavo::fuzzing {

std::shared_ptr<platform::Storage> StorageFromImage(std::span<const std::uint8_t> image);
std::vector<std::uint8_t> ImageOfStorage(platform::Storage& storage);

// A stream inside storage named by its path ("Inner/Name", UTF-8), and back.
struct StreamAtPath {
  std::string path;
  std::vector<std::uint8_t> bytes;
};
std::vector<StreamAtPath> StreamsOf(platform::Storage& storage);
// Replaces (or creates) the stream at path, making the storages on the way;
// false when a name is not a valid element name.
bool PutStream(platform::Storage& storage, std::string_view path, std::span<const std::uint8_t> bytes);

}  // namespace mavo::fuzzing
