#include "platform/settings/profile_file.h"

#include "platform/settings/ansi_name.h"

#include <climits>
#include <cstdint>
#include <fstream>

namespace mavo::platform {

namespace {

std::string_view Trim(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
    return v.substr(1, v.size() - 2);
  }
  return v;
}

// Next line of text (without its end) from pos; "\r\n", "\n" and "\r" end lines.
std::string_view NextLine(std::string_view text, std::size_t& pos) {
  std::size_t start = pos;
  while (pos < text.size() && text[pos] != '\n' && text[pos] != '\r') ++pos;
  std::string_view line = text.substr(start, pos - start);
  if (pos < text.size()) {
    if (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') ++pos;
    ++pos;
  }
  return line;
}

}  // namespace

std::optional<ProfileFile> ProfileFile::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  const std::streamoff size = in.tellg();
  if (size < 0 || static_cast<std::uint64_t>(size) > kMaxFileSize) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(size), '\0');
  in.seekg(0);
  if (!in.read(bytes.data(), size)) return std::nullopt;
  return Parse(bytes);
}

ProfileFile ProfileFile::Parse(std::string_view bytes) {
  ProfileFile file;
  Section* current = nullptr;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    std::string_view line = Trim(NextLine(bytes, pos));
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      std::size_t close = FindAnsiChar(line, ']', 1);
      std::string_view name = Trim(line.substr(1, close == std::string_view::npos ? line.size() - 1 : close - 1));
      current = nullptr;
      for (Section& s : file.sections_) {
        if (AnsiNameEquals(s.name, name)) current = &s;
      }
      if (!current) current = &file.sections_.emplace_back(Section{std::string(name), {}});
      continue;
    }
    if (!current) continue;  // keys before the first section belong to none
    std::size_t eq = FindAnsiChar(line, '=');
    std::string_view key = Trim(line.substr(0, eq));
    std::string_view value = eq == std::string_view::npos ? std::string_view() : Unquote(Trim(line.substr(eq + 1)));
    if (key.empty()) continue;
    bool known = false;
    for (const Entry& e : current->entries) known = known || AnsiNameEquals(e.key, key);
    if (!known) current->entries.push_back(Entry{std::string(key), std::string(value)});
  }
  return file;
}

const ProfileFile::Section* ProfileFile::FindSection(std::string_view name) const {
  for (const Section& s : sections_) {
    if (AnsiNameEquals(s.name, name)) return &s;
  }
  return nullptr;
}

const ProfileFile::Entry* ProfileFile::FindEntry(std::string_view section, std::string_view key) const {
  const Section* s = FindSection(section);
  if (!s) return nullptr;
  for (const Entry& e : s->entries) {
    if (AnsiNameEquals(e.key, key)) return &e;
  }
  return nullptr;
}

std::string ProfileFile::GetString(std::string_view section, std::string_view key,
                                   std::string_view fallback) const {
  const Entry* e = FindEntry(section, key);
  return std::string(e ? std::string_view(e->value) : fallback);
}

int ProfileFile::GetInt(std::string_view section, std::string_view key, int fallback) const {
  const Entry* e = FindEntry(section, key);
  if (!e || e->value.empty()) return fallback;
  std::string_view v = e->value;
  bool negative = false;
  if (v.front() == '-' || v.front() == '+') {
    negative = v.front() == '-';
    v.remove_prefix(1);
  }
  long long n = 0;
  for (char c : v) {
    if (c < '0' || c > '9') break;
    n = n * 10 + (c - '0');
    if (n > static_cast<long long>(INT_MAX) + 1) break;
  }
  if (negative) n = -n;
  if (n > INT_MAX) return INT_MAX;
  if (n < INT_MIN) return INT_MIN;
  return static_cast<int>(n);
}

std::vector<std::string> ProfileFile::Sections() const {
  std::vector<std::string> names;
  for (const Section& s : sections_) names.push_back(s.name);
  return names;
}

std::vector<std::string> ProfileFile::Keys(std::string_view section) const {
  std::vector<std::string> names;
  if (const Section* s = FindSection(section)) {
    for (const Entry& e : s->entries) names.push_back(e.key);
  }
  return names;
}

std::string GetPrivateProfileString(std::string_view section, std::string_view key, std::string_view fallback,
                                    const std::string& path) {
  std::optional<ProfileFile> file = ProfileFile::Load(path);
  return file ? file->GetString(section, key, fallback) : std::string(fallback);
}

int GetPrivateProfileInt(std::string_view section, std::string_view key, int fallback, const std::string& path) {
  std::optional<ProfileFile> file = ProfileFile::Load(path);
  return file ? file->GetInt(section, key, fallback) : fallback;
}

}  // namespace mavo::platform
