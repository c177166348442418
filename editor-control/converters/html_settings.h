#pragma once
// The HTML converter's machine-wide settings, the addresses it may resolve,
// the document's character set and the export's target mode.

#include <cstdint>
#include <string>
#include <string_view>

namespace mavo::ovmavo {

class HtmlDocumentHost;

inline constexpr std::string_view kHtmlSettingsKey = "SOFTWARE\\Orvane\\Common\\HTML";
inline constexpr std::string_view kHtmlRuleValue = "RULE";
inline constexpr std::string_view kHtmlDownloadFolderValue = "DOWNLOADFOLDER";
inline constexpr std::string_view kHtmlDownloadMethodValue = "DOWNLOADMETHOD";
// "DOWNLOADMETHOD" 1: nothing is fetched.
inline constexpr std::uint32_t kHtmlNoDownload = 1;
// The rule path's buffer and the download folder's, in bytes.
inline constexpr std::size_t kHtmlRulePathBytes = 620;
inline constexpr std::size_t kHtmlDownloadFolderBytes = 310;

// A string value read as multibyte text into UTF-16: 1, or 0 when the key or
// value is missing, of another type, longer than the 1024-byte read buffer or
// too long for bufferBytes with its terminator.
[[nodiscard]] int ReadHtmlSettingString(std::string_view name, std::u16string& out, std::size_t bufferBytes);
[[nodiscard]] int ReadHtmlSettingDword(std::string_view name, std::uint32_t& out);

// 1 for a non-empty address whose scheme is none of mailto, news, telnet,
// https, gopher, nntp, wais.
[[nodiscard]] int IsResolvableUrl(std::u16string_view address);

// "ShiftJIS" 1, "JIS" 2, "EUC" 3, "Unicode" 4, any other 0.
[[nodiscard]] std::int32_t GetDocumentCharset(HtmlDocumentHost& host);
// The code set the made bytes are written in, for a character-set code.
[[nodiscard]] const char* HtmlOutputCodeSet(std::int32_t code);

inline constexpr int kHtmlTargetFolder = 1;
inline constexpr int kHtmlTargetUpload = 2;
// 2 for a file: URL target or a document marked for upload, 1 for a folder,
// 0 when the document's property cannot be read.
[[nodiscard]] int GetHtmlTargetMode(HtmlDocumentHost& host, std::u16string_view target);

}  // namespace mavo::ovmavo
