#include "editor-control/docfile/file_replace.h"

#include <cerrno>
#include <fstream>
#include <new>
#include <system_error>

#include "platform/storage/file_replace.h"

namespace mavo::ovmavo {

bool ReplaceFileContents(const std::filesystem::path& path, const void* bytes, std::size_t size) {
  std::filesystem::path aside = path;
  aside += ".saving";
  std::error_code ec;
  {
    errno = 0;
    std::ofstream out(aside, std::ios::binary | std::ios::trunc);
    if (!out) {
      platform::NoteFileWriteFailure(path, errno);
      return false;
    }
    out.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    // The bytes reach the file at the latest when it is closed.
    if (out) out.close();
    if (!out) {
      platform::NoteFileWriteFailure(path, errno);
      std::filesystem::remove(aside, ec);
      return false;
    }
  }
  std::filesystem::rename(aside, path, ec);
  if (ec) {
    platform::NoteFileWriteFailure(path, ec.value());
    std::error_code ignored;
    std::filesystem::remove(aside, ignored);
  }
  return !ec;
}

bool ReadWholeFile(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes, std::uintmax_t most) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || size > most) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  try {
    bytes.resize(static_cast<std::size_t>(size));
  } catch (const std::bad_alloc&) {
    return false;
  }
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return !in.bad();
}

}  // namespace mavo::ovmavo
