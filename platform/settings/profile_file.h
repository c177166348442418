#pragma once
// A private profile (INI) file read once into memory. Sections and keys match
// case-insensitively; text is returned as the file's bytes (Shift-JIS in the
// system's files) for the caller to convert.
//
// Lines: "[section]" (anything after ']' ignored), "key=value" (both sides
// trimmed of spaces and tabs; one pair of matching surrounding quotes is taken
// off the value), "; comment". A line without '=' is a key with an empty value.
// A section or key given twice: the first one answers, later ones add only
// new keys.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mavo::platform {

class ProfileFile {
 public:
  // nullopt when the file cannot be read or exceeds kMaxFileSize.
  static std::optional<ProfileFile> Load(const std::string& path);
  static ProfileFile Parse(std::string_view bytes);

  static constexpr std::size_t kMaxFileSize = 16 * 1024 * 1024;

  // The value, or fallback when the section or key is missing.
  std::string GetString(std::string_view section, std::string_view key, std::string_view fallback) const;
  // Leading decimal number of the value (optional sign; clamped to int);
  // fallback when the key is missing or its value empty, 0 when the value does
  // not start with a number.
  [[nodiscard]] int GetInt(std::string_view section, std::string_view key, int fallback) const;

  // Names in file order, with the case of their first appearance.
  std::vector<std::string> Sections() const;
  std::vector<std::string> Keys(std::string_view section) const;

 private:
  struct Entry {
    std::string key;
    std::string value;
  };
  struct Section {
    std::string name;
    std::vector<Entry> entries;
  };

  const Section* FindSection(std::string_view name) const;
  const Entry* FindEntry(std::string_view section, std::string_view key) const;

  std::vector<Section> sections_;
};

// One-shot reads in the manner of the system's profile calls.
std::string GetPrivateProfileString(std::string_view section, std::string_view key, std::string_view fallback,
                                    const std::string& path);
[[nodiscard]] int GetPrivateProfileInt(std::string_view section, std::string_view key, int fallback, const std::string& path);

}  // namespace mavo::platform
