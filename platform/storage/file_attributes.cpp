#include "platform/storage/file_attributes.h"

#include <filesystem>
#include <string>

#include "platform/text/codepage.h"

namespace mavo::platform {

bool IsReadOnlyEntry(std::u16string_view path) {
  if (path.empty()) return false;
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(Utf16ToUtf8(std::u16string(path)), ec);
  if (ec || !std::filesystem::exists(status)) return false;
  using std::filesystem::perms;
  const perms writable = perms::owner_write | perms::group_write | perms::others_write;
  return (status.permissions() & writable) == perms::none;
}

}  // namespace mavo::platform
