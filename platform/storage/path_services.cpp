/*
 * Splits, joins, resolves and relates paths and URLs purely as text, without looking at the disk.
 * Resolving, relating and listing components cut off the scheme first and the "//host" authority
 * second, then work on the path that remains. Resolving joins the folder and the reference before
 * it normalizes them; relating normalizes both sides before it compares their folders. Helpers
 * that return views point into their argument, which must outlive the result.
 */
#include "platform/storage/path_services.h"

#include <vector>

#include "platform/text/codepage.h"

namespace mavo::platform {
namespace {

bool IsSchemeUnit(char16_t c, bool first) {
  const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
  if (first) return letter;
  return letter || (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.';
}

// "http:" and the like; a scheme is two units or more.
std::size_t SchemeLength(std::u16string_view path) {
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (path[i] == u':') return i >= 2 ? i + 1 : 0;
    if (!IsSchemeUnit(path[i], i == 0)) return 0;
  }
  return 0;
}

// The authority with its leading "//" ("//host"), empty when none.
std::u16string_view Authority(std::u16string_view rest) {
  if (rest.substr(0, 2) != u"//") return {};
  const std::size_t end = rest.find(u'/', 2);
  return rest.substr(0, end == std::u16string_view::npos ? rest.size() : end);
}

// Works out ".", ".." and empty segments: "/a/./b/../c/" becomes "/a/c/". A ".." with nothing left
// to drop is ignored.
std::u16string Normalize(std::u16string_view path) {
  std::vector<std::u16string> segments;
  const bool rooted = !path.empty() && path.front() == u'/';
  std::size_t start = rooted ? 1 : 0;
  bool endsInFolder = false;
  // Runs once more when start equals the size, so that a trailing "/" yields an empty last segment
  // and marks the path as a folder.
  while (start <= path.size()) {
    std::size_t end = path.find(u'/', start);
    if (end == std::u16string_view::npos) end = path.size();
    const std::u16string_view seg = path.substr(start, end - start);
    endsInFolder = end == path.size() && (seg.empty() || seg == u"." || seg == u"..");
    if (seg == u"..") {
      if (!segments.empty()) segments.pop_back();
    } else if (!seg.empty() && seg != u".") {
      segments.emplace_back(seg);
    }
    start = end + 1;
  }
  std::u16string out = rooted ? u"/" : u"";
  for (std::size_t i = 0; i < segments.size(); ++i) {
    if (i) out += u'/';
    out += segments[i];
  }
  // A final "." or ".." names a folder too: "/a/b/.." gives "/a/". With no segments left nothing
  // is added, or the root would become "//".
  if (endsInFolder && !segments.empty()) out += u'/';
  return out;
}

std::u16string_view FolderOf(std::u16string_view path) {
  const std::size_t slash = path.find_last_of(u'/');
  return slash == std::u16string_view::npos ? std::u16string_view() : path.substr(0, slash + 1);
}

std::vector<std::u16string_view> Segments(std::u16string_view folder) {
  std::vector<std::u16string_view> out;
  std::size_t start = 0;
  while (start < folder.size()) {
    std::size_t end = folder.find(u'/', start);
    if (end == std::u16string_view::npos) end = folder.size();
    if (end > start) out.push_back(folder.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

}  // namespace

bool SplitPath(std::u16string_view path, PathParts& out) {
  if (path.empty()) return false;
  out = PathParts{};
  const std::size_t scheme = SchemeLength(path);
  out.scheme = path.substr(0, scheme);
  std::u16string_view rest = path.substr(scheme);
  // A query belongs to the extension: its "/" and "." are not the path's.
  const std::size_t query = rest.find(u'?');
  const std::u16string_view pathPart = rest.substr(0, query);
  const std::size_t slash = pathPart.find_last_of(u'/');
  const std::size_t nameStart = slash == std::u16string_view::npos ? 0 : slash + 1;
  out.folder = rest.substr(0, nameStart);
  const std::u16string_view file = pathPart.substr(nameStart);
  const std::size_t dot = file.find_last_of(u'.');
  // A leading dot starts no extension: ".profile" is all name.
  const std::size_t nameLength = dot == std::u16string_view::npos || dot == 0 ? file.size() : dot;
  out.name = file.substr(0, nameLength);
  out.extension = rest.substr(nameStart + nameLength);
  return true;
}

bool SplitPathNames(std::u16string_view path, PathNames& out) {
  PathParts parts;
  if (!SplitPath(path, parts)) return false;
  out.directory = parts.scheme + parts.folder;
  out.file = parts.name + parts.extension;
  // Without a dot the extension may be just a query, as "?x" in "a?x", and then nothing is cut.
  out.extension = parts.extension.substr(parts.extension.empty() || parts.extension.front() != u'.' ? 0 : 1);
  return true;
}

std::u16string JoinPath(const PathParts& parts) { return parts.scheme + parts.folder + parts.name + parts.extension; }

bool CombineUrl(int, std::u16string_view base, std::u16string_view reference, std::u16string& out) {
  if (base.empty() && reference.empty()) return false;
  // The reference is returned as given here, with any ".." in it not worked out.
  if (SchemeLength(reference) != 0 || base.empty()) {
    out = reference;
    return true;
  }
  const std::size_t scheme = SchemeLength(base);
  const std::u16string_view rest = base.substr(scheme);
  const std::u16string_view authority = Authority(rest);
  std::u16string_view basePath = rest.substr(authority.size());
  basePath = basePath.substr(0, basePath.find_first_of(u"?#"));
  // "//other/x" brings its own host and takes only the base's scheme.
  if (reference.substr(0, 2) == u"//") {
    out = std::u16string(base.substr(0, scheme)) + std::u16string(reference);
    return true;
  }
  if (reference.empty() || reference.front() == u'#' || reference.front() == u'?') {
    out = std::u16string(base.substr(0, scheme)) + std::u16string(authority) + std::u16string(basePath) +
          std::u16string(reference);
    return true;
  }
  const std::size_t tail = reference.find_first_of(u"?#");
  const std::u16string_view refPath = reference.substr(0, tail);
  const std::u16string_view refTail = tail == std::u16string_view::npos ? u"" : reference.substr(tail);
  std::u16string merged = refPath.front() == u'/' ? std::u16string(refPath)
                                                  : std::u16string(FolderOf(basePath)) + std::u16string(refPath);
  if (merged.empty() || merged.front() != u'/') merged.insert(merged.begin(), u'/');
  out = std::u16string(base.substr(0, scheme)) + std::u16string(authority) + Normalize(merged) +
        std::u16string(refTail);
  return true;
}

bool MakeRelativePath(int, std::u16string_view base, std::u16string_view target, std::u16string& out) {
  const std::size_t bs = SchemeLength(base), ts = SchemeLength(target);
  // Scheme and host must agree unit for unit, case included; otherwise out is left unchanged.
  if (base.substr(0, bs) != target.substr(0, ts)) return false;
  const std::u16string_view bRest = base.substr(bs), tRest = target.substr(ts);
  const std::u16string_view bAuth = Authority(bRest), tAuth = Authority(tRest);
  if (bAuth != tAuth) return false;
  // Kept as named strings because the segments compared below are views into them.
  const std::u16string bPath = Normalize(bRest.substr(bAuth.size()));
  const std::u16string tPath = Normalize(tRest.substr(tAuth.size()));
  const auto from = Segments(FolderOf(bPath));
  const std::u16string_view tFolder = FolderOf(tPath);
  const auto to = Segments(tFolder);
  std::size_t common = 0;
  while (common < from.size() && common < to.size() && from[common] == to[common]) ++common;
  out.clear();
  // One "../" for each base folder past the common ones, then the target's own folders: from
  // "/a/b/x.htm" to "/a/c/y.gif" gives "../c/y.gif".
  for (std::size_t i = common; i < from.size(); ++i) out += u"../";
  for (std::size_t i = common; i < to.size(); ++i) out += std::u16string(to[i]) + u"/";
  // tFolder is the front of tPath, so what follows it is the name; a target ending in "/" adds
  // none.
  out += std::u16string_view(tPath).substr(tFolder.size());
  return true;
}

bool HasUrlScheme(std::u16string_view path) { return SchemeLength(path) != 0; }

std::vector<std::u16string> PathComponents(std::u16string_view path) {
  std::vector<std::u16string> out;
  if (path.empty()) return out;
  const std::size_t scheme = SchemeLength(path);
  const std::size_t rootEnd = scheme + Authority(path.substr(scheme)).size();
  std::size_t start = 0;
  std::size_t from = rootEnd;
  if (from < path.size() && path[from] == u'/') {
    out.emplace_back(path.substr(0, from + 1));
    start = from = from + 1;
  } else if (rootEnd > 0) {
    out.emplace_back(path.substr(0, rootEnd));
    start = from = rootEnd;
  }
  while (start < path.size()) {
    const std::size_t slash = path.find(u'/', from);
    const std::size_t end = slash == std::u16string_view::npos ? path.size() : slash + 1;
    out.emplace_back(path.substr(start, end - start));
    start = from = end;
  }
  return out;
}

namespace {

constexpr std::u16string_view kFileScheme = u"file:";

// ASCII capitals are folded, so "FILE:" counts too.
bool IsFileUrl(std::u16string_view path) {
  if (path.size() < kFileScheme.size()) return false;
  for (std::size_t i = 0; i < kFileScheme.size(); ++i) {
    char16_t c = path[i];
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
    if (c != kFileScheme[i]) return false;
  }
  return true;
}

int HexValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

}  // namespace

// "file:///folder/a.omd" and "file://localhost/folder/a.omd" as the local
// path, its %XX escapes (UTF-8) decoded; any other path as it is.
std::u16string FileUrlToLocalPath(std::u16string_view given) {
  const std::u16string path(given);
  if (!IsFileUrl(path)) return path;
  std::u16string rest = path.substr(kFileScheme.size());
  constexpr std::u16string_view kLocalHost = u"//localhost/";
  if (rest.starts_with(kLocalHost)) {
    // One slash is kept as the root of the local path, here and in the next case.
    rest.erase(0, kLocalHost.size() - 1);
  } else if (rest.starts_with(u"///")) {
    rest.erase(0, 2);
  } else if (rest.starts_with(u"//")) {
    return path;  // another machine's file is no local path
  }
  std::string bytes;
  const std::string utf8 = Utf16ToUtf8(rest);
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    // Both hex digits must be there, else the "%" stays as text. Escapes are gathered as bytes
    // before the change back to UTF-16, so "%C3%A9" becomes one letter. Decoded output is not read
    // again: "%2541" gives "%41".
    const int high = i + 2 < utf8.size() && utf8[i] == '%' ? HexValue(static_cast<char16_t>(utf8[i + 1])) : -1;
    const int low = high >= 0 ? HexValue(static_cast<char16_t>(utf8[i + 2])) : -1;
    if (low < 0) {
      bytes += utf8[i];
      continue;
    }
    bytes += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return Utf8ToUtf16(bytes);
}

}  // namespace mavo::platform
