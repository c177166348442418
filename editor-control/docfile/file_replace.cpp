#include "editor-control/docfile/file_replace.h"

#include <fstream>
#include <system_error>

namespace mavo::ovmavo {

bool ReplaceFileContents(const std::filesystem::path& path, const void* bytes, std::size_t size) {
  std::filesystem::path aside = path;
  aside += ".saving";
  std::error_code ec;
  {
    std::ofstream out(aside, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    if (!out) {
      out.close();
      std::filesystem::remove(aside, ec);
      return false;
    }
  }
  std::filesystem::rename(aside, path, ec);
  if (ec) {
    std::error_code ignored;
    std::filesystem::remove(aside, ignored);
  }
  return !ec;
}

}  // namespace mavo::ovmavo
