#include "platform/settings/ansi_name.h"

namespace mavo::platform {

bool IsShiftJisLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

namespace {
// Width of the character starting at i: 2 for a lead byte with a byte after it.
std::size_t CharWidth(std::string_view text, std::size_t i) {
  return IsShiftJisLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
}
}  // namespace

std::string FoldAnsiName(std::string_view name) {
  std::string out(name);
  for (std::size_t i = 0; i < out.size(); i += CharWidth(out, i)) {
    if (out[i] >= 'a' && out[i] <= 'z') out[i] = static_cast<char>(out[i] - 'a' + 'A');
  }
  return out;
}

bool AnsiNameEquals(std::string_view a, std::string_view b) {
  return a.size() == b.size() && FoldAnsiName(a) == FoldAnsiName(b);
}

std::size_t FindAnsiChar(std::string_view text, char c, std::size_t from) {
  for (std::size_t i = from; i < text.size(); i += CharWidth(text, i)) {
    if (text[i] == c) return i;
  }
  return std::string_view::npos;
}

std::vector<std::string_view> SplitKeyPath(std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = FindAnsiChar(path, '\\', start);
    if (end == std::string_view::npos) end = path.size();
    if (end > start) parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

}  // namespace mavo::platform
