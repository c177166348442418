#pragma once
// The format codes that name a file's format in every load and save, and the
// conversions into them: the automation members' file-type numbers, the
// generation classes the storage reports, the backup extensions.

#include <cstdint>
#include <string>
#include <string_view>

namespace mavo::ovmavo {

namespace format_code {
inline constexpr int kVersion3 = 1;
inline constexpr int kVersion4 = 2;
inline constexpr int kVersion5 = 3;
inline constexpr int kVersion6 = 4;
inline constexpr int kVersion7 = 5;
inline constexpr int kCurrent = 6;
inline constexpr int kVersion5Template = 8;
inline constexpr int kVersion6Template = 9;
inline constexpr int kVersion7Template = 10;
inline constexpr int kCurrentTemplate = 11;
inline constexpr int kLinkText1 = 16;
inline constexpr int kLinkText2 = 17;
inline constexpr int kText = 18;
inline constexpr int kFootnoteText = 21;
inline constexpr int kUnicodeText = 25;
inline constexpr int kVendorRtf = 53;
inline constexpr int kByName = 90;
inline constexpr int kUnsupported = 99;
inline constexpr int kSgml = 101;
inline constexpr int kRtf = 102;
inline constexpr int kHtml = 105;
}  // namespace format_code

// How a format object takes its file: not at all, by path, as an open
// storage, or as one stream of it.
namespace transfer_route {
inline constexpr int kNone = 0;
inline constexpr int kByPath = 0x200;
inline constexpr int kByStorage = 0x400;
inline constexpr int kByStream = 0x600;
}  // namespace transfer_route

// Answered when a class or a code has no counterpart.
inline constexpr int kStatusFormatNotSupported = 4;
// The generation class of a file: 0 foreign, 1 to 5 the releases.
inline constexpr std::int32_t kClassForeign = 0;
inline constexpr std::int32_t kClassUnknown = 99;

// The code a file-type number of SaveAs and its kin stands for; never fails
// (unlisted numbers below 100 become 99).
[[nodiscard]] int MapFileTypeNumber(int number);
// 0, or 4 when the class has no code. template: the load flags ask for one;
// sideZeroCode: the code of the running file (classes of the newest layout).
[[nodiscard]] int VersionClassToFormatCode(std::int32_t versionClass, bool isTemplate, int sideZeroCode, int& code);
// 0, or 4 when the code has no class.
[[nodiscard]] int FormatCodeToVersionClass(int code, std::int32_t& versionClass);
// The extension of the backup kept when a file of the code is overwritten;
// empty when none is kept.
std::u16string GetBackupExtension(int code);
// Whether the path's extension is ext, case ignored; a path without one never matches.
[[nodiscard]] bool PathHasExtension(std::u16string_view path, std::u16string_view ext);

}  // namespace mavo::ovmavo
