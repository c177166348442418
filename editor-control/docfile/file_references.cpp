#include "editor-control/docfile/file_references.h"

#include <vector>

namespace mavo::ovmavo {
namespace {

bool IsSeparator(char16_t c) { return c == u'/' || c == u'\\'; }

bool HasDrive(std::u16string_view path) { return path.size() >= 2 && path[1] == u':'; }

// The root (drive, network host or separator) and the remaining parts, with
// "." and ".." resolved.
struct SplitPath {
  std::u16string root;
  std::vector<std::u16string> parts;
};

SplitPath Split(std::u16string_view path) {
  SplitPath out;
  std::size_t at = 0;
  if (HasDrive(path)) {
    out.root.assign(path.substr(0, 2));
    at = 2;
  }
  if (at < path.size() && IsSeparator(path[at])) {
    out.root.push_back(path[at]);
    ++at;
  }
  while (at <= path.size()) {
    std::size_t end = at;
    while (end < path.size() && !IsSeparator(path[end])) ++end;
    const std::u16string_view part = path.substr(at, end - at);
    if (part == u"..") {
      if (!out.parts.empty()) out.parts.pop_back();
    } else if (!part.empty() && part != u".") {
      out.parts.emplace_back(part);
    }
    at = end + 1;
  }
  return out;
}

char16_t SeparatorOf(std::u16string_view path) {
  return path.find(u'\\') != std::u16string_view::npos ? u'\\' : u'/';
}

std::u16string FolderOf(std::u16string_view path) {
  const std::size_t last = path.find_last_of(u"/\\");
  return last == std::u16string_view::npos ? std::u16string() : std::u16string(path.substr(0, last + 1));
}

bool SameRoot(const std::u16string& a, const std::u16string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char16_t x = a[i], y = b[i];
    if (IsSeparator(x) && IsSeparator(y)) continue;
    if (x >= u'a' && x <= u'z') x = static_cast<char16_t>(x - u'a' + u'A');
    if (y >= u'a' && y <= u'z') y = static_cast<char16_t>(y - u'a' + u'A');
    if (x != y) return false;
  }
  return true;
}

}  // namespace

bool IsAbsoluteReferencePath(std::u16string_view path) {
  return HasDrive(path) || (!path.empty() && IsSeparator(path[0]));
}

bool MakePathAbsolute(std::u16string_view base, std::u16string& path, std::size_t capacity) {
  if (base.empty() || path.empty() || IsAbsoluteReferencePath(path)) return false;
  std::u16string joined = FolderOf(base) + path;
  if (joined.size() >= kMaxReferencePath) return false;
  const SplitPath split = Split(joined);
  const char16_t sep = SeparatorOf(base);
  std::u16string result = split.root;
  for (std::size_t i = 0; i < split.parts.size(); ++i) {
    if (i > 0) result.push_back(sep);
    result += split.parts[i];
  }
  if (result.size() >= capacity) return false;
  path = std::move(result);
  return true;
}

bool MakePathRelative(std::u16string_view base, std::u16string& path, std::size_t capacity) {
  if (!IsAbsoluteReferencePath(path) || !IsAbsoluteReferencePath(base)) return false;
  if (path.size() >= kMaxReferencePath || base.size() >= kMaxReferencePath) return false;
  const SplitPath to = Split(path);
  SplitPath from = Split(FolderOf(base));
  if (!SameRoot(to.root, from.root) || to.parts.empty()) return false;
  std::size_t common = 0;
  while (common < from.parts.size() && common + 1 < to.parts.size() && from.parts[common] == to.parts[common]) {
    ++common;
  }
  const char16_t sep = SeparatorOf(path);
  std::u16string result;
  for (std::size_t i = common; i < from.parts.size(); ++i) {
    result += u"..";
    result.push_back(sep);
  }
  for (std::size_t i = common; i < to.parts.size(); ++i) {
    if (i > common) result.push_back(sep);
    result += to.parts[i];
  }
  if (result.empty() || result.size() >= kMaxReferencePath || result.size() >= capacity) return false;
  path = std::move(result);
  return true;
}

}  // namespace mavo::ovmavo
