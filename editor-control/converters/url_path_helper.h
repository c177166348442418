#pragma once
// Relative and absolute URLs, file URLs and generated file names for the
// HTML converter. No state; every operation answers 1 with its result, or 0
// (a split or join the storage library refuses). Local paths are absolute
// POSIX paths on one drive; a file URL is "file://" and the path.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace mavo::ovmavo {

namespace url_kind {
inline constexpr int kUnsplittable = 1;
inline constexpr int kHttp = 2;
inline constexpr int kFtp = 3;
inline constexpr int kFile = 4;
inline constexpr int kLocal = 5;
}  // namespace url_kind

class CUrlPathHelper {
 public:
  virtual ~CUrlPathHelper() = default;

  [[nodiscard]] static int GetSchemeKind(std::u16string_view path);
  // Three or more dots and "/": n dots become n - 1 times "../".
  [[nodiscard]] static std::u16string NormalizeDotPrefix(std::u16string_view reference);
  // Everything from "#" on goes for http, ftp and file: addresses.
  [[nodiscard]] static std::u16string StripFragment(std::u16string_view reference);

  [[nodiscard]] static int ResolveUrl(std::u16string_view reference, std::u16string_view base,
                                      std::u16string_view secondBase, std::u16string& out);
  [[nodiscard]] static int ResolveUrlPair(std::u16string_view reference, std::u16string_view base,
                                          std::u16string_view secondBase, std::u16string_view thirdBase,
                                          std::u16string& out);
  // On failure out is a copy of the target and the answer still 1.
  static int MakeRelativeUrl(std::u16string_view target, std::u16string_view base, std::u16string& out);
  [[nodiscard]] static int MakeRelativeCodeBase(std::u16string_view target, std::u16string_view base,
                                                std::u16string& code, std::u16string& codeBase);
  [[nodiscard]] static int PlaceInFolderOf(std::u16string_view file, std::u16string_view place, std::u16string& out);
  [[nodiscard]] static int PlaceInFolderAt(std::u16string_view file, std::u16string_view place,
                                           std::u16string_view folderReference, std::u16string& out);
  [[nodiscard]] static int MakeFigureFileName(std::u16string_view htmlName, std::u16string_view folder,
                                              std::int32_t n, std::u16string& out);
  // A unique "%08X.GIF" from the tick count up for a name with "?", else the
  // name's file name in the folder, made fresh ("name_2.ext", ...) when a
  // file of that name exists.
  using FileExists = std::function<bool(const std::u16string&)>;
  [[nodiscard]] static int MakeImageFileName(std::u16string_view folder, std::u16string_view name,
                                             std::u16string& out, std::uint32_t tick, const FileExists& exists);
  [[nodiscard]] static int MakeImageFileName(std::u16string_view folder, std::u16string_view name,
                                             std::u16string& out);
  // An address as a link of the export: a local file as its file URL, any
  // other address as it is; 0 for a local path that does not open.
  [[nodiscard]] static int ConvertLink(std::u16string_view address, std::u16string& out);

  [[nodiscard]] static std::u16string EscapeControlChars(std::u16string_view text);
  static void UnescapeControlChars(std::u16string& text);

  [[nodiscard]] static std::u16string FileUrlOf(std::u16string_view localPath);
  [[nodiscard]] static std::u16string LocalPathOf(std::u16string_view fileUrl);
};

// The address for an exported link; 0 (the caller keeps its text) for an
// empty address, one of the kept schemes, or one that cannot be opened.
[[nodiscard]] int ConvertHtmlLink(std::u16string_view address, std::u16string& out);

}  // namespace mavo::ovmavo
