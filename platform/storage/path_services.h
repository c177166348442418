#pragma once
// The storage library's path and URL services: splitting and joining paths
// and URLs, resolving a relative reference and relating one address to
// another. Local paths are absolute POSIX paths on one drive; a URL is
// "scheme:" followed by "//host/path" or a path.

#include <string>
#include <string_view>
#include <vector>

namespace mavo::platform {

// The four parts: scheme ("http:", "file:"; empty for a local path), folder
// (up to its last "/"), name and extension (from the name's last ".", with
// any query). False for an empty path. The parts joined give the path back.
struct PathParts {
  std::u16string scheme;
  std::u16string folder;
  std::u16string name;
  std::u16string extension;
};
[[nodiscard]] bool SplitPath(std::u16string_view path, PathParts& out);
[[nodiscard]] std::u16string JoinPath(const PathParts& parts);

// The parts as the file commands name them: the folder with its scheme, the
// file name with its extension, and the extension without its ".". False
// for an empty path.
struct PathNames {
  std::u16string directory;
  std::u16string file;
  std::u16string extension;
};
[[nodiscard]] bool SplitPathNames(std::u16string_view path, PathNames& out);

// Resolves reference against base: a reference with a scheme or an absolute
// local path stands alone; else its segments go after the base's folder with
// "." and ".." worked out (never above the root). The options of the storage
// library (8 and 12) resolve alike here. False for an empty base and
// reference.
[[nodiscard]] bool CombineUrl(int option, std::u16string_view base, std::u16string_view reference,
                              std::u16string& out);

// The reference of target relative to base's folder ("a.gif", "../b/a.gif").
// False when the two differ in scheme or host.
[[nodiscard]] bool MakeRelativePath(int option, std::u16string_view base, std::u16string_view target,
                                    std::u16string& out);

// "file:///folder/a.omd" and "file://localhost/folder/a.omd" as the local
// path, with their %XX escapes (UTF-8) decoded; any other path as it is.
[[nodiscard]] std::u16string FileUrlToLocalPath(std::u16string_view path);

// True when the path begins with a URL scheme ("http:", "file:").
[[nodiscard]] bool HasUrlScheme(std::u16string_view path);

// The path's components in order, each but the last with the "/" that ends
// it: the root first ("/", or the scheme and host "http://host/"), then the
// folders, then the name (a path ending in "/" ends with its last folder).
// Joined they give the path back. Empty for an empty path.
[[nodiscard]] std::vector<std::u16string> PathComponents(std::u16string_view path);

}  // namespace mavo::platform
