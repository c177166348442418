#pragma once
// A file's kind as the merge-data reader and the merge-file checks see it:
// documents of this program by release, text, address books, merge or
// calculation data, files of the load filter, anything else.

#include <cstdint>
#include <string>

namespace mavo::platform {
class FileProperties;
}

namespace mavo::ovmavo {

namespace file_kind {
inline constexpr std::uint16_t kUnknown = 0;
inline constexpr std::uint16_t kText = 16;
inline constexpr std::uint16_t kAddressBook = 17;
inline constexpr std::uint16_t kMergeCalc = 18;
inline constexpr std::uint16_t kOther = 32;
inline constexpr std::uint16_t kLoadFilter = 48;
inline constexpr std::uint16_t kCurrentRelease = 8;
}  // namespace file_kind

struct FileKindInfo {
  std::uint16_t kind = file_kind::kUnknown;
  bool flag = false;
};

inline constexpr int kFileKindOk = 1;
inline constexpr int kFileKindFailed = -32;

// The kind from a compound file's properties; a compound file without them
// was written by this program's current release.
void FileKindOfProperties(const platform::FileProperties& props, FileKindInfo& info);
// 0 when the file cannot be opened, else 1 (or -32). A file that is not a
// compound file is text.
[[nodiscard]] int QueryFileKindByName(const std::u16string& path, FileKindInfo& info);

}  // namespace mavo::ovmavo
