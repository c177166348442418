#include "platform/com/ole_registry.h"

#include <algorithm>
#include <charconv>

#include "platform/com/class_registry.h"
#include "platform/settings/registry_key.h"
#include "platform/text/codepage.h"

namespace mavo::platform {
namespace {

std::string ClassPath(const CLSID& clsid) { return std::string(kClsidKey) + "\\" + GuidToString(clsid); }

bool ParseNumber(std::string_view text, std::uint32_t& out) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// "format,aspect,tymed,direction"; false for anything else.
bool ParseFormatLine(std::string_view line, FormatEtc& format, std::uint32_t& direction) {
  std::vector<std::string_view> fields;
  for (std::size_t start = 0;;) {
    const std::size_t comma = line.find(',', start);
    fields.push_back(line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (fields.size() != 4) return false;
  std::uint32_t number = 0;
  if (ParseNumber(fields[0], number)) {
    if (number == 0 || number > 0xFFFF) return false;
    format.format = static_cast<std::uint16_t>(number);
  } else {
    format.format = RegisterClipboardFormat(AnsiToUnicode(fields[0]));
    if (format.format == 0) return false;
  }
  return ParseNumber(fields[1], format.aspect) && ParseNumber(fields[2], format.tymed) &&
         ParseNumber(fields[3], direction);
}

}  // namespace

HRESULT OleRegEnumFormatEtc(const CLSID& clsid, std::uint32_t direction, std::vector<FormatEtc>& out) {
  out.clear();
  RegistryKey cls;
  if (RegistryKey::Open(RegistryRoot::ClassesRoot, ClassPath(clsid), cls) != ERROR_SUCCESS) return REGDB_E_CLASSNOTREG;
  RegistryKey formats;
  if (cls.OpenSubKey(kDataFormatsKey, formats) != ERROR_SUCCESS) return S_OK;
  std::string name;
  for (std::uint32_t i = 0; formats.EnumKey(i, name) == ERROR_SUCCESS; ++i) {
    RegistryKey entry;
    std::string line;
    if (formats.OpenSubKey(name, entry) != ERROR_SUCCESS || entry.GetString("", line) != ERROR_SUCCESS) continue;
    FormatEtc format;
    std::uint32_t dir = 0;
    if (ParseFormatLine(line, format, dir) && (dir & direction) != 0) out.push_back(format);
  }
  return S_OK;
}

HRESULT OleRegGetUserType(const CLSID& clsid, std::u16string& out) {
  RegistryKey cls;
  std::string name;
  if (RegistryKey::Open(RegistryRoot::ClassesRoot, ClassPath(clsid), cls) != ERROR_SUCCESS ||
      cls.GetString("", name) != ERROR_SUCCESS || name.empty()) {
    return REGDB_E_CLASSNOTREG;
  }
  out = AnsiToUnicode(name);
  return S_OK;
}

HRESULT OleRegGetMiscStatus(const CLSID& clsid, std::uint32_t aspect, std::uint32_t& out) {
  RegistryKey misc;
  if (RegistryKey::Open(RegistryRoot::ClassesRoot, ClassPath(clsid) + "\\" + std::string(kMiscStatusKey), misc) !=
      ERROR_SUCCESS) {
    return REGDB_E_CLASSNOTREG;
  }
  std::string text;
  RegistryKey forAspect;
  if (misc.OpenSubKey(std::to_string(aspect), forAspect) == ERROR_SUCCESS && forAspect.GetString("", text) == ERROR_SUCCESS &&
      ParseNumber(text, out)) {
    return S_OK;
  }
  if (misc.GetString("", text) == ERROR_SUCCESS && ParseNumber(text, out)) return S_OK;
  return REGDB_E_CLASSNOTREG;
}

HRESULT OleRegEnumVerbs(const CLSID& clsid, std::vector<OleVerb>& out) {
  out.clear();
  RegistryKey cls;
  if (RegistryKey::Open(RegistryRoot::ClassesRoot, ClassPath(clsid), cls) != ERROR_SUCCESS) return REGDB_E_CLASSNOTREG;
  RegistryKey verbs;
  if (cls.OpenSubKey("Verb", verbs) != ERROR_SUCCESS) return OLEOBJ_E_NOVERBS;
  std::string name;
  for (std::uint32_t i = 0; verbs.EnumKey(i, name) == ERROR_SUCCESS; ++i) {
    const bool negative = !name.empty() && name.front() == '-';
    std::uint32_t magnitude = 0;
    if (!ParseNumber(negative ? std::string_view(name).substr(1) : std::string_view(name), magnitude) ||
        magnitude > 0x7FFFFFFF) {
      continue;
    }
    RegistryKey entry;
    std::string line;
    if (verbs.OpenSubKey(name, entry) != ERROR_SUCCESS || entry.GetString("", line) != ERROR_SUCCESS) continue;
    OleVerb verb;
    verb.verb = negative ? -static_cast<std::int32_t>(magnitude) : static_cast<std::int32_t>(magnitude);
    // The name runs to the first comma; flags and attributes follow.
    const std::size_t comma = line.find(',');
    verb.name = AnsiToUnicode(line.substr(0, comma));
    if (comma != std::string::npos) {
      const std::string_view rest = std::string_view(line).substr(comma + 1);
      const std::size_t second = rest.find(',');
      static_cast<void>(ParseNumber(rest.substr(0, second), verb.flags));
      if (second != std::string_view::npos) static_cast<void>(ParseNumber(rest.substr(second + 1), verb.attributes));
    }
    out.push_back(std::move(verb));
  }
  std::stable_sort(out.begin(), out.end(), [](const OleVerb& a, const OleVerb& b) { return a.verb < b.verb; });
  return out.empty() ? OLEOBJ_E_NOVERBS : S_OK;
}

}  // namespace mavo::platform
