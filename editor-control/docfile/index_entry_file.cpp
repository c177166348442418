#include "editor-control/docfile/index_entry_file.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "editor-control/docfile/format_codes.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo {

int SaveIndexTextFile(const std::u16string& path, std::string_view bytes) {
  if (path.empty()) return index_file_status::kNotOpened;
  const std::filesystem::path target(platform::Utf16ToUtf8(path));
  std::error_code ec;
  if (std::filesystem::is_directory(target, ec)) return index_file_status::kNotOpened;
  std::filesystem::path aside = target;
  aside += ".saving";
  {
    std::ofstream out(aside, std::ios::binary | std::ios::trunc);
    if (!out) return index_file_status::kNotOpened;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      out.close();
      std::filesystem::remove(aside, ec);
      return index_file_status::kNotOpened;
    }
  }
  if (std::filesystem::exists(target, ec)) {
    std::filesystem::path backup = target;
    backup.replace_extension(platform::Utf16ToUtf8(u"." + GetBackupExtension(format_code::kText)));
    std::filesystem::copy_file(target, backup, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) {
      std::filesystem::remove(aside, ec);
      return index_file_status::kCommitFailed;
    }
  }
  std::filesystem::rename(aside, target, ec);
  if (ec) {
    std::error_code ignored;
    std::filesystem::remove(aside, ignored);
    return index_file_status::kCommitFailed;
  }
  return index_file_status::kSaved;
}

}  // namespace mavo::ovmavo
