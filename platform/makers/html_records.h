#pragma once
// The records the HTML parser and the HTML text engine exchange with their
// callers: the data block, the paragraph and character records and the
// solids. Their layout is fixed; strings are UTF-16, terminated, and
// allocated with std::malloc when a library hands them out.

#include <cstdint>

namespace mavo::platform {

// A block of made data: the units and six tag-data handles (0 for none).
struct HtmlDataBlock {
  char16_t* data = nullptr;
  std::int32_t length = 0;
  std::uint32_t tagData[6] = {};
};

// The parser's three blocks: the head, the body's attributes, the body.
inline constexpr std::int32_t kHtmlHeadBlock = 0x7F000001;
inline constexpr std::int32_t kHtmlFrameBlock = 0x7F000010;
inline constexpr std::int32_t kHtmlBodyBlock = 0x7F000100;

// Paragraph tag codes and alignments of HtmlParaRecord.
namespace html_para {
inline constexpr std::int32_t kP = 1;
inline constexpr std::int32_t kH1 = 3;
inline constexpr std::int32_t kH6 = 8;
inline constexpr std::int32_t kAddress = 9;
inline constexpr std::int32_t kDd = 10;
inline constexpr std::int32_t kDt = 11;
inline constexpr std::int32_t kBlockPlaceholder = 20;
inline constexpr std::int32_t kCentre = 5;
inline constexpr std::int32_t kLeft = 10;
inline constexpr std::int32_t kRight = 11;
}  // namespace html_para

struct HtmlParaRecord {
  std::int32_t kind = html_para::kP;
  std::int32_t reserved = 0;
  std::int32_t alignment = html_para::kLeft;
  std::int32_t leftIndent = 0;  // steps of 925 hundredths of a mm
  std::int32_t rightIndent = 0;
  std::int32_t wideSpacing = 0;
};

// The fifteen character flags, 1 on, in this order.
enum HtmlCharFlag : int {
  kHtmlBold, kHtmlCite, kHtmlCode, kHtmlDfn, kHtmlEm, kHtmlItalic, kHtmlKbd, kHtmlSamp, kHtmlStrike,
  kHtmlStrong, kHtmlSuperscript, kHtmlSubscript, kHtmlTt, kHtmlUnderline, kHtmlVar, kHtmlCharFlagCount
};
struct HtmlCharFlags {
  std::int32_t flag[kHtmlCharFlagCount] = {};
  friend bool operator==(const HtmlCharFlags&, const HtmlCharFlags&) = default;
};

// Solid types and their records; every record starts with its type.
namespace html_solid {
inline constexpr std::int32_t kAnchor = 400;
inline constexpr std::int32_t kLineBreak = 504;
inline constexpr std::int32_t kComment = 506;
inline constexpr std::int32_t kRule = 508;
inline constexpr std::int32_t kScript = 515;
inline constexpr std::int32_t kStyle = 516;
inline constexpr std::int32_t kKeptMarkup = 599;
inline constexpr std::int32_t kApplet = 500;
inline constexpr std::int32_t kPlugIn = 507;
inline constexpr std::int32_t kImage = 509;
inline constexpr std::int32_t kMarquee = 512;
}  // namespace html_solid

// What the engine answers of a read document.
// A paragraph: its record, and its list type (12-19, 0 none) and item index.
struct HtmlImportParaRecord {
  HtmlParaRecord para;
  std::int32_t listType = 0;
  std::int32_t listIndex = 0;
};
// A unit's character look inside a table; face is malloc'd or null.
struct HtmlImportCharRecord {
  HtmlCharFlags flags;
  std::int32_t size = 0;     // 1-7, 0 none
  std::int32_t colour = -1;  // 0x00BBGGRR
  char16_t* face = nullptr;
};
// An object of the read document: its code and the tag-data handle of its
// parsed form (html_markup_reader.h).
struct HtmlImportSolidRecord {
  std::int32_t type = 0;
  std::uint32_t data = 0;
};

struct HtmlAnchorSolid {
  std::int32_t type = html_solid::kAnchor;
  std::int32_t reserved = 0;
  const char16_t* name = nullptr;
};
struct HtmlLineBreakSolid {
  std::int32_t type = html_solid::kLineBreak;
  std::int32_t one = 1;
  std::int32_t reserved = 0;
};
struct HtmlCommentSolid {
  std::int32_t type = html_solid::kComment;
  const char16_t* text = nullptr;
};
struct HtmlRuleSolid {
  std::int32_t type = html_solid::kRule;
  std::int32_t alignment = html_para::kLeft;
  std::int32_t width = 100;
  std::int32_t widthIsPercent = 2;
  std::int32_t thickness = 1;
  std::int32_t one = 1;
  std::int32_t colour = 0;  // 0x00RRGGBB
};
// SCRIPT (515) and STYLE (516): the tag's attributes and its content.
struct HtmlBlockSolid {
  std::int32_t type = html_solid::kScript;
  const char16_t* attributes = nullptr;
  const char16_t* content = nullptr;
};
struct HtmlKeptMarkupSolid {
  std::int32_t type = html_solid::kKeptMarkup;
  std::int32_t opening = 0;
  const char16_t* text = nullptr;
};

// Character-set codes of HteSetCharSet.
namespace html_charset {
inline constexpr std::int32_t kOther = 0;
inline constexpr std::int32_t kShiftJis = 1;
inline constexpr std::int32_t kJis = 2;
inline constexpr std::int32_t kEuc = 3;
inline constexpr std::int32_t kUnicode = 4;
}  // namespace html_charset

// The name a made document declares for a character-set code; the bytes
// written must be in the same set. Code 0 is the system's code page.
const char* HtmlCharsetName(std::int32_t code);

}  // namespace mavo::platform
