#include "sgml-ui/common/sgml_paths.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/settings/registry_key.h"
#include "platform/text/codepage.h"
#include "sgml-ui/common/sgml_registry.h"
#include "sgml-ui/common/wide_strings.h"

namespace mavo::sgml {
namespace {

bool IsSeparator(char16_t c) { return c == u'/' || c == u':' || c == u'\\'; }

bool IsLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

std::u16string_view View(const char16_t* s) { return s ? std::u16string_view(s) : std::u16string_view(); }

// The joined name, without the check of an absolute path.
std::u16string Joined(std::u16string_view path, std::u16string_view folder) {
  if (path.substr(0, 2) == u".\\") path.remove_prefix(2);
  std::u16string out(folder);
  if (!folder.empty() && folder.back() != u'\\' && folder.back() != u':') out += u'\\';
  return out + std::u16string(path);
}

char16_t* Copy(std::u16string_view s) { return DupWideStringN(std::u16string(s).c_str(), -1); }

// A string value of the key, read as ANSI text; empty when missing or of another type.
std::u16string StringValue(platform::RegistryRoot root, const std::string& key, const char* name) {
  platform::RegistryKey k;
  if (platform::RegistryKey::Open(root, key, k) != platform::ERROR_SUCCESS) return {};
  platform::RegValueType type{};
  std::string value;
  if (k.GetValueType(name, type) != platform::ERROR_SUCCESS || type != platform::RegValueType::String ||
      k.GetString(name, value) != platform::ERROR_SUCCESS) {
    return {};
  }
  while (!value.empty() && value.back() == '\0') value.pop_back();
  return platform::AnsiToUnicode(value);
}

}  // namespace

std::filesystem::path HostPath(std::u16string_view path) {
  std::u16string host(path);
  for (char16_t& c : host) {
    if (c == u'\\') c = u'/';
  }
  return std::filesystem::path(platform::Utf16ToUtf8(host));
}

const char16_t* FileNamePart(const char16_t* path) {
  if (!path) return nullptr;
  const char16_t* part = path;
  for (const char16_t* p = path; *p; ++p) {
    if (IsSeparator(*p)) part = p + 1;
  }
  return part;
}

std::int32_t LastSeparatorOffset(const char* ansiPath) {
  std::int32_t last = 0;
  for (std::int32_t i = 0; ansiPath && ansiPath[i];) {
    const auto b = static_cast<unsigned char>(ansiPath[i]);
    if (IsLeadByte(b) && ansiPath[i + 1]) {
      i += 2;
      continue;
    }
    if (b == '/' || b == ':' || b == '\\') last = i;
    ++i;
  }
  return last;
}

bool IsAbsolutePath(const char16_t* path) {
  if (!path || !path[0]) return false;
  if (path[0] == u'\\') return true;
  return path[1] == u':' && path[2] == u'\\';
}

std::int32_t ClassifyPath(const char16_t* path, const char16_t* folder) {
  if (!path || !path[0] || !folder || !folder[0]) return 0;
  const bool absolute = IsAbsolutePath(path);
  const std::int32_t base = absolute ? kPathAbsolute : kPathRelative;
  std::u16string name;
  try {
    name = absolute ? std::u16string(path) : Joined(path, folder);
  } catch (const std::bad_alloc&) {
    return base | kPathMissing;
  }
  std::error_code ec;
  const std::filesystem::file_status st = std::filesystem::status(HostPath(name), ec);
  if (ec || !std::filesystem::exists(st)) return base | kPathMissing;
  return base | (std::filesystem::is_directory(st) ? kPathFolder : kPathFile);
}

char16_t* JoinDatabasePath(const char16_t* path, const char16_t* folder) {
  if (!path || !path[0] || !folder || !folder[0]) return nullptr;
  // The path is examined first, as the joined name is used to reach a file.
  if ((ClassifyPath(path, folder) & 0xF0) == kPathAbsolute) return DupWideString(path);
  try {
    return Copy(Joined(path, folder));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

char16_t* ResolveDatabasePath(const char16_t* path) {
  if (!path || !path[0]) return nullptr;
  char16_t* folder = GetSGMLDatabaseFolder();
  if (!folder) return nullptr;
  char16_t* out = IsAbsolutePath(path) ? DupWideString(path) : JoinDatabasePath(path, folder);
  FreeWideString(folder);
  return out;
}

char16_t* StripFolderPrefix(const char16_t* path, const char16_t* folder) {
  if (!path || !folder) return nullptr;
  const std::u16string_view p = View(path);
  const std::u16string_view f = View(folder);
  const std::size_t n = std::min(p.size(), f.size());
  for (std::size_t i = 0; i < n; ++i) {
    const char16_t a[2] = {p[i], 0};
    const char16_t b[2] = {f[i], 0};
    if (CompareWideNoCase(a, b) != 0) return nullptr;
  }
  // A path ending inside the folder text leaves nothing behind it.
  return p.size() <= f.size() ? AllocWideString(0) : Copy(p.substr(f.size()));
}

char16_t* GetSGMLDatabaseFolder() {
  std::u16string folder;
  try {
    const std::u16string current =
        StringValue(platform::RegistryRoot::CurrentUser, kDatabaseKey, kCurrentDatabaseValue);
    if (!current.empty()) {
      folder = StringValue(platform::RegistryRoot::CurrentUser,
                           std::string(kDatabaseKey) + "\\" + platform::UnicodeToAnsi(current), kFolderValue);
    }
    if (folder.empty()) folder = StringValue(platform::RegistryRoot::LocalMachine, kSetupFolderKey, kSgmlEnvValue);
    if (folder.empty()) return nullptr;
    return Copy(folder + u'\\');
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace mavo::sgml
