#pragma once
// A read-only view of the resources of a file in the executable-module format
// (a resource-only library): resources found by integer type and id, string
// tables handed out as the ANSI string loader hands them out. The file is
// read as data; nothing in it is mapped or run. Every offset and size is
// checked against the file's bytes; a module that fails a check is not opened.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace mavo::platform {

inline constexpr std::uint16_t kResourceTypeString = 6;
inline constexpr std::uint16_t kResourceTypeRawData = 10;

class ResourceModule {
 public:
  // The module of the file at path; null when the file is missing, cannot be
  // read or is not a module whose resources can be walked.
  [[nodiscard]] static std::unique_ptr<ResourceModule> Open(const std::string& path);
  // The same over bytes held in memory (copied).
  [[nodiscard]] static std::unique_ptr<ResourceModule> FromBytes(std::span<const std::uint8_t> bytes);

  // The bytes of the resource of that integer type and id (its first
  // language); nullopt when the module has none.
  [[nodiscard]] std::optional<std::span<const std::uint8_t>> Find(std::uint16_t type, std::uint16_t id) const;

  // String id's entry converted to the Japanese ANSI code page and cut to fit
  // a buffer of bufferSize bytes with its terminator (a double-byte character
  // is never split); empty for a string the module does not hold.
  [[nodiscard]] std::string LoadAnsiString(std::uint16_t id, std::size_t bufferSize) const;
  // The entry in 16-bit units, nullopt when the module does not hold it.
  [[nodiscard]] std::optional<std::u16string> LoadString(std::uint16_t id) const;

 private:
  ResourceModule() = default;
  [[nodiscard]] bool Walk();
  [[nodiscard]] std::optional<std::uint32_t> FileOffsetOf(std::uint32_t rva, std::uint32_t size) const;

  struct Section {
    std::uint32_t rva, size, fileOffset, fileSize;
  };
  struct Entry {
    std::uint16_t type, id;
    std::uint32_t offset, size;  // in the file
  };
  std::vector<std::uint8_t> bytes_;
  std::vector<Section> sections_;
  std::vector<Entry> entries_;
};

}  // namespace mavo::platform
