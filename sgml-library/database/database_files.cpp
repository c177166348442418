/*
 * Turns the path strings of a database into host files and reads, tests or lists them, keeping no
 * state between calls. The catalogue is looked up with letter case forgiven, while other names are
 * joined to a folder and tested in the spelling they have. File system queries take an error code,
 * so a folder that cannot be read ends in an empty list or a result code, not an exception from
 * the query.
 */
#include "sgml-library/database/database_files.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "platform/storage/file_replace.h"
#include "sgml-ui/common/sgml_paths.h"

namespace mavo::sgml {
namespace {

char16_t FoldLetter(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }

}  // namespace

bool SameLettersNoCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldLetter(a[i]) != FoldLetter(b[i])) return false;
  }
  return true;
}

std::filesystem::path CatalogueFile(const std::u16string& path) {
  const std::filesystem::path file = HostPath(path);
  std::error_code ec;
  if (std::filesystem::exists(file, ec)) return file;
  const std::filesystem::path folder = platform::FolderOf(file);
  const std::u16string wanted = file.filename().u16string();
  // Reached only when the exact spelling is absent: asked for "OVSGMLDB", it finds "OvSGMLDB". Of
  // several such entries the first in directory order wins.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (SameLettersNoCase(it->path().filename().u16string(), wanted)) return folder / it->path().filename();
  }
  return file;
}

std::int32_t ReadCatalogueBytes(const std::u16string& path, std::vector<std::uint8_t>& bytes, std::uint64_t limit) {
  bytes.clear();
  const std::filesystem::path file = CatalogueFile(path);
  std::error_code ec;
  const std::filesystem::file_status st = std::filesystem::status(file, ec);
  if (!std::filesystem::exists(st)) {
    return std::filesystem::is_directory(platform::FolderOf(file), ec) ? kCatalogueMissing : -5;
  }
  if (!std::filesystem::is_regular_file(st)) return -5;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec) return -5;
  // Tested before the buffer is sized, so a file past limit costs no memory.
  if (size > limit) return -6;
  std::ifstream in(file, std::ios::binary);
  if (!in) return -5;
  bytes.resize(static_cast<std::size_t>(size));
  if (size && !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) return -5;
  return 0;
}

bool IsRootedPath(const std::u16string& path) { return (!path.empty() && path[0] == u'/') || IsAbsolutePath(path.c_str()); }

std::u16string ResolveInFolder(const std::u16string& folder, const std::u16string& name) {
  if (name.empty() || folder.empty()) return {};
  if (IsRootedPath(name)) return name;
  std::u16string_view n = name;
  if (n.substr(0, 2) == u".\\") n.remove_prefix(2);
  std::u16string out = folder;
  // "C:\db" and ".\a.dtd" give "C:\db\a.dtd"; the folder "C:" takes no separator and gives
  // "C:a.dtd".
  if (out.back() != u'\\' && out.back() != u':' && out.back() != u'/') out += u'\\';
  return out + std::u16string(n);
}

bool ExistsInFolder(const std::u16string& folder, const std::u16string& name) {
  const std::u16string path = ResolveInFolder(folder, name);
  if (path.empty()) return false;
  std::error_code ec;
  return std::filesystem::exists(HostPath(path), ec);
}

std::vector<std::u16string> ListFolder(const std::u16string& folder, std::u16string_view extension) {
  std::vector<std::u16string> names;
  const std::filesystem::path dir = folder.empty() ? std::filesystem::path(".") : HostPath(folder);
  std::error_code ec;
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::u16string name = it->path().filename().u16string();
    // Strictly longer, so a file called just ".DTD" is left out.
    if (name.size() > extension.size() &&
        SameLettersNoCase(std::u16string_view(name).substr(name.size() - extension.size()), extension)) {
      names.push_back(name);
    }
  }
  // Directory order is unspecified; sorting lets the scans register files in the same order each
  // time.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace mavo::sgml
