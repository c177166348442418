/*
 * Sorts addresses by scheme and, on that basis, resolves them, relates them to a base, and builds
 * names for exported figures and images. GetSchemeKind steers the branches, and SplitPath supplies
 * the scheme, folder, name and extension that the naming methods put together again. RelatePaths
 * is the shared core of MakeRelativeUrl and MakeRelativeCodeBase, which cut fragments off before
 * calling it. Image naming only probes for existing files and reserves nothing, so a caller has to
 * create one file before it asks for the next name.
 */
#include "editor-control/converters/url_path_helper.h"

#include <cstdio>
#include <filesystem>

#include "editor-control/converters/html_settings.h"
#include "platform/storage/path_services.h"
#include "platform/text/codepage.h"
#include "platform/window/window_clock.h"

namespace mavo::ovmavo {
namespace {

constexpr int kCombineOption = 8;
constexpr int kCombineRelativeOption = 12;
constexpr char16_t kHexDigits[] = u"0123456789ABCDEF";

// Compares unit by unit after upper-casing, so schemes and hosts match whatever their case: "FTP:"
// equals "ftp:".
bool SameText(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (platform::ToUpperUnit(a[i]) != platform::ToUpperUnit(b[i])) return false;
  }
  return true;
}

// The host of a folder part ("//user@host/dir/"): between the second and the
// third "/"; without the user part when asked.
std::u16string HostOf(std::u16string_view folder, bool dropUser) {
  // The inner find gives the first "/", the outer one the second. With no "/" at all, npos + 1
  // wraps to 0, the outer find fails too and the host comes back empty.
  const std::size_t second = folder.find(u'/', folder.find(u'/') + 1);
  if (second == std::u16string_view::npos) return {};
  const std::size_t third = folder.find(u'/', second + 1);
  std::u16string host(folder.substr(second + 1, third == std::u16string_view::npos ? std::u16string_view::npos
                                                                                    : third - second - 1));
  if (dropUser) {
    const std::size_t at = host.find(u'@');
    if (at != std::u16string::npos) host.erase(0, at + 1);
  }
  return host;
}

// "ftp://user@host/x" without its user part.
std::u16string WithoutUser(std::u16string_view url) {
  constexpr std::size_t kPrefix = 6;  // "ftp://"
  const std::size_t third = url.find(u'/', kPrefix);
  const std::size_t at = url.find(u'@');
  if (at == std::u16string_view::npos || (third != std::u16string_view::npos && at > third)) {
    return std::u16string(url);
  }
  return std::u16string(url.substr(0, kPrefix)) + std::u16string(url.substr(at + 1));
}

bool Relative(std::u16string_view base, std::u16string_view target, std::u16string& out) {
  return platform::MakeRelativePath(kCombineOption, base, target, out);
}

// The relation of target to base by their kinds.
bool RelatePaths(std::u16string_view target, std::u16string_view base, std::u16string& out) {
  const int t = CUrlPathHelper::GetSchemeKind(target);
  const int b = CUrlPathHelper::GetSchemeKind(base);
  if (t == url_kind::kUnsplittable || b == url_kind::kUnsplittable) return false;
  // An ftp target under any other kind of base can only be absolute, and its user part is left out
  // of the result. The cases below therefore meet an ftp target only together with an ftp base.
  if (t == url_kind::kFtp && b != url_kind::kFtp) {
    out = WithoutUser(target);
    return true;
  }
  switch (b) {
    case url_kind::kHttp:
      if (t == url_kind::kHttp) {
        platform::PathParts tp, bp;
        if (!platform::SplitPath(target, tp) || !platform::SplitPath(base, bp)) return false;
        // The user part counts as part of the host here, so two http addresses that differ only in
        // it are not related and the target stays absolute.
        if (SameText(HostOf(tp.folder, false), HostOf(bp.folder, false))) return Relative(base, target, out);
        out = target;
        return true;
      }
      // A local path means nothing to a page on a server, so it is written as a file URL; a file
      // target already is one.
      out = t == url_kind::kLocal ? CUrlPathHelper::FileUrlOf(target) : std::u16string(target);
      return true;
    case url_kind::kFtp:
      if (t == url_kind::kFtp) {
        // The user parts go before anything is compared, so the same host under two users still
        // gives a relative path, and neither user name reaches out.
        const std::u16string tt = WithoutUser(target), bb = WithoutUser(base);
        platform::PathParts tp, bp;
        if (!platform::SplitPath(tt, tp) || !platform::SplitPath(bb, bp)) return false;
        if (SameText(HostOf(tp.folder, true), HostOf(bp.folder, true))) return Relative(bb, tt, out);
        out = tt;
        return true;
      }
      out = t == url_kind::kLocal ? CUrlPathHelper::FileUrlOf(target) : std::u16string(target);
      return true;
    default: {
      // file: and local bases: one drive, so both are related as local paths.
      if (t == url_kind::kHttp) {
        out = target;
        return true;
      }
      // Both sides must have the same form before they are related, so file URLs are reduced to
      // plain paths first.
      const std::u16string tl = t == url_kind::kFile ? CUrlPathHelper::LocalPathOf(target) : std::u16string(target);
      const std::u16string bl = b == url_kind::kFile ? CUrlPathHelper::LocalPathOf(base) : std::u16string(base);
      return Relative(bl, tl, out);
    }
  }
}

// Treats the whole split path as a folder. Without a closing slash the split takes the last
// component for a file name, so name and extension are added back: "/out/img" gives "/out/img/",
// and a path that already ends in "/" gets no second one.
std::u16string FolderWithSlash(const platform::PathParts& parts) {
  std::u16string folder = parts.folder + parts.name + parts.extension;
  if (folder.empty() || folder.back() != u'/') folder += u'/';
  return folder;
}

// The error code overload keeps a failed lookup from throwing; such a path counts as not existing.
bool LocalFileExists(const std::u16string& path) {
  std::error_code ec;
  return std::filesystem::exists(platform::Utf16ToUtf8(path), ec);
}

// Takes four bits at a time from the top, so the result has eight digits with leading zeros:
// 0x1A2B gives "00001A2B".
std::u16string Hex8(std::uint32_t value) {
  std::u16string out;
  for (int shift = 28; shift >= 0; shift -= 4) out += kHexDigits[(value >> shift) & 0xF];
  return out;
}

}  // namespace

// Any scheme other than the three known ones, and no scheme at all, counts as local. The range
// tests in StripFragment and MakeImageFileName rely on http, ftp and file having consecutive
// numbers.
int CUrlPathHelper::GetSchemeKind(std::u16string_view path) {
  platform::PathParts parts;
  if (!platform::SplitPath(path, parts)) return url_kind::kUnsplittable;
  if (SameText(parts.scheme, u"file:")) return url_kind::kFile;
  if (SameText(parts.scheme, u"ftp:")) return url_kind::kFtp;
  if (SameText(parts.scheme, u"http:")) return url_kind::kHttp;
  return url_kind::kLocal;
}

std::u16string CUrlPathHelper::NormalizeDotPrefix(std::u16string_view reference) {
  std::size_t dots = 0;
  while (dots < reference.size() && reference[dots] == u'.') ++dots;
  // One or two dots are ordinary relative prefixes and stay, as do dots with no "/" right behind
  // them. ".../a" has three dots and becomes "../../a".
  if (dots < 3 || dots >= reference.size() || reference[dots] != u'/') return std::u16string(reference);
  std::u16string out;
  for (std::size_t i = 1; i < dots; ++i) out += u"../";
  return out + std::u16string(reference.substr(dots + 1));
}

std::u16string CUrlPathHelper::StripFragment(std::u16string_view reference) {
  const int kind = GetSchemeKind(reference);
  // In a local path "#" may be part of a file name, so it is kept there.
  if (kind < url_kind::kHttp || kind > url_kind::kFile) return std::u16string(reference);
  return std::u16string(reference.substr(0, reference.find(u'#')));
}

int CUrlPathHelper::ResolveUrl(std::u16string_view reference, std::u16string_view base, std::u16string_view secondBase,
                               std::u16string& out) {
  const std::u16string ref = NormalizeDotPrefix(reference);
  const std::u16string stripped = StripFragment(base);
  // A second base replaces the first one entirely and is used as given, with its fragment. The
  // view may point into stripped, which has to live until the combine is done.
  const std::u16string_view against = secondBase.empty() ? std::u16string_view(stripped) : secondBase;
  return platform::CombineUrl(kCombineOption, against, ref, out) ? 1 : 0;
}

// Resolves in two steps: base against the outer base, then the reference against that result. The
// third base, when given, takes the place of the second. An empty base skips the first step.
int CUrlPathHelper::ResolveUrlPair(std::u16string_view reference, std::u16string_view base,
                                   std::u16string_view secondBase, std::u16string_view thirdBase, std::u16string& out) {
  const std::u16string ref = NormalizeDotPrefix(reference);
  const std::u16string b = NormalizeDotPrefix(base);
  const std::u16string_view outer = thirdBase.empty() ? secondBase : thirdBase;
  if (b.empty()) return platform::CombineUrl(kCombineOption, outer, ref, out) ? 1 : 0;
  std::u16string resolvedBase;
  if (!platform::CombineUrl(kCombineOption, outer, b, resolvedBase)) return 0;
  return platform::CombineUrl(kCombineRelativeOption, resolvedBase, ref, out) ? 1 : 0;
}

int CUrlPathHelper::MakeRelativeUrl(std::u16string_view target, std::u16string_view base, std::u16string& out) {
  std::u16string t = StripFragment(target);
  const std::u16string b = StripFragment(base);
  std::u16string query;
  if (const std::size_t q = t.find(u'?'); q != std::u16string::npos) {
    query = t.substr(q);
    t.resize(q);
  }
  std::u16string related;
  if (!RelatePaths(t, b, related)) {
    // The fallback is the target as it came in, with its fragment and without escaping.
    out = target;
    return 1;
  }
  out = EscapeControlChars(related + query);
  return 1;
}

int CUrlPathHelper::MakeRelativeCodeBase(std::u16string_view target, std::u16string_view base, std::u16string& code,
                                         std::u16string& codeBase) {
  std::u16string related;
  if (!RelatePaths(StripFragment(target), StripFragment(base), related)) return 0;
  const int kind = GetSchemeKind(related);
  // A relative result is cut by hand at its last separator: "lib/app/Main.class" gives the code
  // "Main.class" and the code base "lib/app", without a closing slash. A bare file name leaves the
  // code base empty.
  if (kind == url_kind::kLocal && (related.empty() || related.front() != u'/')) {
    const std::size_t slash = related.find_last_of(u"/\\");
    code = slash == std::u16string::npos ? related : related.substr(slash + 1);
    codeBase = slash == std::u16string::npos ? std::u16string() : related.substr(0, slash);
    return 1;
  }
  platform::PathParts parts;
  if (!platform::SplitPath(related, parts)) return 0;
  code = parts.name + parts.extension;
  // For an absolute result the code base is the scheme and folder as the split delivers them.
  codeBase = parts.scheme + parts.folder;
  return 1;
}

// Only the folder of place and the file name of file survive: "/img/a.gif" placed by
// "/out/page.htm" becomes "/out/a.gif".
int CUrlPathHelper::PlaceInFolderOf(std::u16string_view file, std::u16string_view place, std::u16string& out) {
  const std::u16string local = GetSchemeKind(place) == url_kind::kFile ? LocalPathOf(place) : std::u16string(place);
  platform::PathParts p, f;
  if (!platform::SplitPath(local, p) || !platform::SplitPath(file, f)) return 0;
  out = platform::JoinPath({p.scheme, p.folder, f.name, f.extension});
  return 1;
}

int CUrlPathHelper::PlaceInFolderAt(std::u16string_view file, std::u16string_view place,
                                    std::u16string_view folderReference, std::u16string& out) {
  std::u16string resolved;
  if (!platform::CombineUrl(kCombineOption, place, folderReference, resolved)) return 0;
  if (GetSchemeKind(resolved) == url_kind::kFile) resolved = LocalPathOf(resolved);
  platform::PathParts r, f;
  if (!platform::SplitPath(resolved, r) || !platform::SplitPath(file, f)) return 0;
  // Unlike in PlaceInFolderOf, the resolved path itself is the folder, so its last component is
  // kept as a directory even without a closing slash.
  out = platform::JoinPath({r.scheme, FolderWithSlash(r), f.name, f.extension});
  return 1;
}

int CUrlPathHelper::MakeFigureFileName(std::u16string_view htmlName, std::u16string_view folder, std::int32_t n,
                                       std::u16string& out) {
  platform::PathParts d, h;
  if (!platform::SplitPath(folder, d) || !platform::SplitPath(htmlName, h)) return 0;
  char number[16];
  std::snprintf(number, sizeof number, "_fig%d.gif", static_cast<int>(n));
  const std::string tail(number);
  // The extension of the HTML name is dropped: "page.html" with number 3 gives "page_fig3.gif".
  // The tail is plain ASCII, so widening it byte by byte is exact.
  out = d.scheme + FolderWithSlash(d) + h.name + std::u16string(tail.begin(), tail.end());
  return 1;
}

int CUrlPathHelper::MakeImageFileName(std::u16string_view folder, std::u16string_view name, std::u16string& out,
                                      std::uint32_t tick, const FileExists& exists) {
  platform::PathParts d;
  if (!platform::SplitPath(folder, d)) return 0;
  const std::u16string where = d.scheme + FolderWithSlash(d);
  if (name.find(u'?') != std::u16string_view::npos) {
    // Counts up from the tick and wraps at 32 bits, so the search gives up only after every value
    // was tried once. Tick 0x1F tries "0000001F.GIF", then "00000020.GIF".
    for (std::uint32_t count = tick;; ++count) {
      out = where + Hex8(count) + u".GIF";
      if (!exists(out)) return 1;
      if (count + 1 == tick) return 0;
    }
  }
  platform::PathParts n;
  if (!platform::SplitPath(name, n) || n.name.empty()) return 0;
  std::u16string base = n.name;
  std::u16string extension = n.extension.substr(0, n.extension.find(u'?'));
  // Only URLs carry escapes; in a local name "%20" is literal text and must stay.
  if (GetSchemeKind(name) >= url_kind::kHttp && GetSchemeKind(name) <= url_kind::kFile) {
    UnescapeControlChars(base);
    UnescapeControlChars(extension);
  }
  // Unescaped, a name may hold a "/" no more: it stays one file name.
  for (char16_t& c : base) {
    if (c == u'/') c = u'_';
  }
  out = where + base + extension;
  // The suffix goes on the original base each time, so "a.gif" is followed by "a_2.gif" and
  // "a_3.gif", not "a_2_3.gif". The loop ends only when exists answers false.
  for (int count = 2; exists(out); ++count) {
    const std::string suffix = "_" + std::to_string(count);
    out = where + base + std::u16string(suffix.begin(), suffix.end()) + extension;
  }
  return 1;
}

int CUrlPathHelper::MakeImageFileName(std::u16string_view folder, std::u16string_view name, std::u16string& out) {
  return MakeImageFileName(folder, name, out, platform::GetTickCount(), &LocalFileExists);
}

int CUrlPathHelper::ConvertLink(std::u16string_view address, std::u16string& out) {
  const int kind = GetSchemeKind(address);
  if (kind == url_kind::kUnsplittable) return 0;
  if (kind != url_kind::kLocal) {
    out = EscapeControlChars(address);
    return 1;
  }
  std::error_code ec;
  const std::filesystem::path path(platform::Utf16ToUtf8(address));
  // A relative path is refused because there is no base here to resolve it against.
  if (!path.is_absolute() || !std::filesystem::exists(path, ec)) return 0;
  std::filesystem::path target = path;
  // A link is replaced by the file it leads to, so the exported address names the real file; if it
  // cannot be resolved, the answer is 0.
  if (std::filesystem::is_symlink(path, ec)) {
    target = std::filesystem::canonical(path, ec);
    if (ec) return 0;
  }
  out = EscapeControlChars(FileUrlOf(platform::Utf8ToUtf16(target.string())));
  return 1;
}

std::u16string CUrlPathHelper::EscapeControlChars(std::u16string_view text) {
  std::u16string out;
  for (char16_t c : text) {
    // Covers the units 1 to 32, so a space becomes "%20" and a tab "%09". "%" itself is not
    // escaped, which keeps existing escapes from being escaped twice.
    if (c >= 1 && c <= 32) {
      out += u'%';
      out += kHexDigits[c >> 4];
      out += kHexDigits[c & 0xF];
    } else {
      out += c;
    }
  }
  return out;
}

void CUrlPathHelper::UnescapeControlChars(std::u16string& text) {
  auto digit = [](char16_t c) -> int {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    return -1;
  };
  std::u16string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'%' && i + 2 < text.size() && digit(text[i + 1]) >= 0 && digit(text[i + 2]) >= 0) {
      const int value = digit(text[i + 1]) * 16 + digit(text[i + 2]);
      // Decodes just what EscapeControlChars produces. "%20" turns into a space, but "%41" and
      // "%2F" stay as text, as does a "%" without two hex digits behind it.
      if (value >= 1 && value <= 32) {
        out += static_cast<char16_t>(value);
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  text = std::move(out);
}

std::u16string CUrlPathHelper::FileUrlOf(std::u16string_view localPath) { return u"file://" + std::u16string(localPath); }

std::u16string CUrlPathHelper::LocalPathOf(std::u16string_view fileUrl) {
  std::u16string_view rest = fileUrl.substr(fileUrl.find(u':') + 1);
  while (rest.size() > 1 && rest[0] == u'/' && rest[1] == u'/') rest.remove_prefix(1);
  return std::u16string(rest);
}

int ConvertHtmlLink(std::u16string_view address, std::u16string& out) {
  if (IsResolvableUrl(address) != 1) return 0;
  return CUrlPathHelper::ConvertLink(address, out);
}

}  // namespace mavo::ovmavo
