#pragma once
// The key-table file: a 256-byte header of two 128-byte blocks, then one
// record per key assignment, little-endian and packed. Saved whole to a
// temporary file beside the target and renamed over it, so a failed save
// leaves the old file; loaded into a scratch list first, so a failed load
// leaves the caller's assignments as they were.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mavo::mavolib {

// The answers of a key table's LOAD and SAVE.
enum KeyTableStatus : std::int32_t {
  kKeyTableDone = 0,
  kKeyTableNoFile = 1,
  kKeyTableBadPath = 2,
  kKeyTableBadHeader = 11,
  kKeyTableOtherVersion = 12,
  kKeyTableEndInRecord = 13,
  kKeyTableNoMemory = 21,
  kKeyTableDiskFull = 22,
  kKeyTableInUse = 31,
  kKeyTableOtherFailure = 99,
};

inline constexpr std::size_t kKeyTableBlockSize = 128;
inline constexpr std::size_t kKeyTableHeaderSize = 2 * kKeyTableBlockSize;
inline constexpr std::uint16_t kKeyTableVersion = 3;

// One assignment as the file holds it: the key name in the ANSI code page,
// the script and the caption in UTF-16 (no caption: nullopt).
struct KeyAssignRecord {
  std::int16_t mode = 0;
  std::int16_t keyCode = 0;
  std::int16_t bits = 0;
  std::int16_t kind = 1;
  std::string name;
  std::u16string script;
  std::optional<std::u16string> caption;
};

// The two header blocks as a save writes them.
struct KeyTableHeader {
  std::array<std::uint8_t, kKeyTableBlockSize> first{};
  std::array<std::uint8_t, kKeyTableBlockSize> second{};
};
[[nodiscard]] KeyTableHeader DefaultKeyTableHeader();
// 0, kKeyTableBadHeader or kKeyTableOtherVersion, the checks in the file's order.
[[nodiscard]] std::int32_t CheckKeyTableHeader(const KeyTableHeader& header);

// The file's bytes for the records in their order.
[[nodiscard]] std::vector<std::uint8_t> EncodeKeyTable(std::span<const KeyAssignRecord* const> records);

// Reads the bytes of a file: the records into out (replaced), the header's
// version into version. On any status but 0 out is left empty and version
// untouched.
[[nodiscard]] std::int32_t DecodeKeyTable(std::span<const std::uint8_t> bytes, std::vector<KeyAssignRecord>& out,
                                          std::int32_t& version);

// The file named by path (UTF-8); an empty path gives kKeyTableNoFile.
[[nodiscard]] std::int32_t SaveKeyTable(const std::string& path, std::span<const KeyAssignRecord* const> records);
[[nodiscard]] std::int32_t LoadKeyTable(const std::string& path, std::vector<KeyAssignRecord>& out,
                                        std::int32_t& version);

}  // namespace mavo::mavolib
