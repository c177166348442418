/*
 * Saves the index text in two steps, first copying an existing file to its backup name and then
 * replacing the contents, with the outcome given as a status number.
 */
#include "editor-control/docfile/index_entry_file.h"

#include <filesystem>
#include <system_error>

#include "editor-control/docfile/file_replace.h"
#include "editor-control/docfile/format_codes.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo {

int SaveIndexTextFile(const std::u16string& path, std::string_view bytes) {
  if (path.empty()) return index_file_status::kNotOpened;
  const std::filesystem::path target(platform::Utf16ToUtf8(path));
  std::error_code ec;
  if (std::filesystem::is_directory(target, ec)) return index_file_status::kNotOpened;
  if (std::filesystem::exists(target, ec)) {
    std::filesystem::path backup = target;
    // The backup extension takes the place of the file's own, so names that differ only in
    // extension share one backup.
    backup.replace_extension(platform::Utf16ToUtf8(u"." + GetBackupExtension(format_code::kText)));
    std::filesystem::copy_file(target, backup, std::filesystem::copy_options::overwrite_existing, ec);
    // Without a backup the save stops here, before the target is touched.
    if (ec) return index_file_status::kCommitFailed;
  }
  return ReplaceFileContents(target, bytes.data(), bytes.size()) ? index_file_status::kSaved
                                                                 : index_file_status::kNotOpened;
}

}  // namespace mavo::ovmavo
