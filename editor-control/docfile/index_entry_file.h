#pragma once
// The index text file that IEdit.SaveIndexEntry writes: the page-index link
// table's text form, saved under a name the script gives.

#include <string>
#include <string_view>

namespace mavo::ovmavo {

namespace index_file_status {
inline constexpr int kSaved = 0;
inline constexpr int kNotOpened = 9;
inline constexpr int kCommitFailed = 74;
}  // namespace index_file_status

// Writes the bytes beside the file and renames them over it, so a failed
// write leaves the old file as it was; an old file is first kept under the
// text format's backup extension. One of index_file_status.
[[nodiscard]] int SaveIndexTextFile(const std::u16string& path, std::string_view bytes);

}  // namespace mavo::ovmavo
