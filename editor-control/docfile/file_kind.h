#pragma once
// A file's kind as the merge-data reader and the merge-file checks see it:
// documents of this program by release, text, address books, merge or
// calculation data, files of the load filter, anything else.

#include <cstdint>
#include <string>

namespace mavo::platform {
class FileProperties;
class Storage;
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

// The file properties the detection reads beside the creator and its version:
// the application that made the file, and the word whose value 1 sets the flag.
inline constexpr std::uint32_t kPropApplicationName = 0x10000006;
inline constexpr std::uint32_t kPropKindFlag = 0x1000000A;
// The load filter and the name list of merge or calculation applications.
inline constexpr char16_t kLoadFilterName[] = u"MavoV8.0Load";
inline constexpr char16_t kMergeCalcListName[] = u"MavoV8.0MergeCalc";

struct FileKindInfo {
  std::uint16_t kind = file_kind::kUnknown;
  bool flag = false;
};

inline constexpr int kFileKindOk = 1;
inline constexpr int kFileKindFailed = -32;

// The kind and flag from a compound file's properties (the caller clears
// both first): 1, or -32 when the load filter or the name list fails. A
// compound file without properties was written by the current release.
[[nodiscard]] int FileKindOfProperties(const platform::FileProperties& props, FileKindInfo& info);
// The same from an open file: also -32 when its properties cannot be read.
[[nodiscard]] int QueryDocumentFileKind(platform::Storage& file, FileKindInfo& info);
// 0 when the file cannot be opened, else 1 (or -32). A file that is not a
// compound file is text.
[[nodiscard]] int QueryFileKindByName(const std::u16string& path, FileKindInfo& info);

}  // namespace mavo::ovmavo
