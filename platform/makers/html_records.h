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

// Units of an object's width and height.
namespace html_unit {
inline constexpr std::int32_t kPixels = 1;
inline constexpr std::int32_t kPercent = 2;
}  // namespace html_unit

// Alignment codes of objects: 1, 3, 7, 9 in the line (top, middle, bottom,
// baseline); 5 centre, 10 left, 11 right.
namespace html_align {
inline constexpr std::int32_t kTop = 1;
inline constexpr std::int32_t kMiddle = 3;
inline constexpr std::int32_t kBottom = 7;
inline constexpr std::int32_t kBaseline = 9;
inline constexpr std::int32_t kCentre = 5;
inline constexpr std::int32_t kLeft = 10;
inline constexpr std::int32_t kRight = 11;
}  // namespace html_align

// An image (509): a picture, or a movie by its movie source. The strings
// stay the caller's.
struct HtmlImageSolid {
  std::int32_t type = html_solid::kImage;
  std::int32_t alignment = 0;
  std::int32_t width = 0;
  std::int32_t widthUnit = html_unit::kPixels;
  std::int32_t height = 0;
  std::int32_t heightUnit = html_unit::kPixels;
  std::int32_t reserved[5] = {};
  const char16_t* source = nullptr;
  std::int32_t reserved2[2] = {};
  const char16_t* movieSource = nullptr;
  std::int32_t reserved3 = 0;
  std::int32_t loop = 0;  // -1: for ever
};
struct HtmlPlugInSolid {
  std::int32_t type = html_solid::kPlugIn;
  std::int32_t alignment = 0;
  std::int32_t width = 0;
  std::int32_t widthUnit = html_unit::kPixels;
  std::int32_t height = 0;
  std::int32_t heightUnit = html_unit::kPixels;
  std::int32_t reserved[2] = {};
  const char16_t* source = nullptr;
};
struct HtmlAppletSolid {
  std::int32_t type = html_solid::kApplet;
  std::int32_t alignment = 0;
  std::int32_t width = 0;
  std::int32_t widthUnit = html_unit::kPixels;
  std::int32_t height = 0;
  std::int32_t heightUnit = html_unit::kPixels;
  std::int32_t reserved[2] = {};
  const char16_t* code = nullptr;
  const char16_t* codeBase = nullptr;
};
struct HtmlMarqueeSolid {
  std::int32_t type = html_solid::kMarquee;
  std::int32_t alignment = 0;
  std::int32_t behaviour = 1;  // 1 scroll, 2 slide, 3 alternate
  std::int32_t direction = 1;  // 1 left, 2 right
  std::int32_t values[3] = {};
  std::int32_t width = 0;
  std::int32_t widthUnit = html_unit::kPixels;
  std::int32_t height = 0;
  std::int32_t heightUnit = html_unit::kPixels;
  std::int32_t reserved[2] = {};
  std::int32_t background = -1;  // 0x00RRGGBB, -1 none
  std::int32_t textColour = -1;
  const char16_t* text = nullptr;
};

// An image map as the engine takes it: the holder names the map record,
// which holds the areas. The strings stay their maker's.
namespace html_map {
inline constexpr std::int32_t kType = 511;
inline constexpr std::int32_t kRectangle = 1;
inline constexpr std::int32_t kCircle = 2;
inline constexpr std::int32_t kPolygon = 3;
inline constexpr std::int32_t kDefault = 4;
}  // namespace html_map
struct HtmlMapArea {
  const char16_t* coords = nullptr;  // decimal numbers and ","
  const char16_t* address = nullptr;
  std::int32_t noAddress = 0;
  std::int32_t shape = html_map::kDefault;
  std::int32_t reserved[2] = {};
  const char16_t* target = nullptr;
  std::int32_t reserved2 = 0;
};
struct HtmlMapAreaList {
  std::int32_t count = 0;
  const HtmlMapArea* areas = nullptr;
};
struct HtmlMapRecord {
  std::int32_t type = html_map::kType;
  const char16_t* name = nullptr;
  const HtmlMapAreaList* list = nullptr;
  std::int32_t reserved = 0;
};
struct HtmlMapHolder {
  std::int32_t one = 1;
  std::int32_t zero = 0;
  std::int32_t minusOne = -1;
  std::int32_t type = html_map::kType;
  const HtmlMapRecord* map = nullptr;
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
