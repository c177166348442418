#pragma once
// Reads HTML markup into a parsed document: the body's text with one unit
// per paragraph end and one per object, the paragraphs, character runs,
// links, tables and objects over it, and the head's data. Shared by the
// parser, which makes it, and the text engine, which answers from it; the
// parsed document travels between them as a tag-data handle. Damaged markup
// never fails the read: what cannot be understood is text.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/makers/html_records.h"

namespace mavo::platform {

// The unit an object takes in the body's text until the import replaces it.
inline constexpr char16_t kHtmlObjectUnit = 0xFFFC;

struct HtmlParsedPara {
  std::int32_t first = 0;
  std::int32_t last = 0;
  HtmlParaRecord record;
  std::int32_t listType = 0;  // 12-19, 0 none
  std::int32_t listIndex = 0;
  bool inTable = false;
};

struct HtmlParsedRun {
  std::int32_t first = 0;
  std::int32_t last = 0;
  HtmlCharFlags flags;
  std::int32_t size = 0;     // 1-7, 0 none
  std::int32_t colour = -1;  // 0x00BBGGRR
  std::u16string face;
};

struct HtmlParsedLink {
  std::int32_t first = 0;
  std::int32_t last = 0;
  std::u16string address, second, base;
};

// One area of a clickable map: its shape (1 rectangle, 2 circle, 3 polygon,
// 4 default), its numbers, its address, its text and its target frame.
struct HtmlParsedArea {
  std::int32_t shape = 0;
  std::vector<std::int32_t> coords;
  std::u16string address, text, target;
};

struct HtmlParsedSolid {
  std::int32_t code = 0;
  std::int32_t position = 0;
  std::map<std::u16string, std::u16string> attributes;  // names in upper case
  std::u16string text, text2;
  bool flag = false;  // kept markup: an opening tag
  std::u16string linkAddress, linkSecond;
  std::vector<HtmlParsedArea> map;  // an image's areas, when it names a map
};

struct HtmlParsedCell {
  std::int32_t first = -1;  // text range, -1 for an empty cell
  std::int32_t last = -1;
  std::int32_t colSpan = 1, rowSpan = 1;
  std::int32_t width = 0;  // pixels, or percent when widthPercent
  bool widthPercent = false;
  std::int32_t background = -1;
  std::int32_t alignment = html_para::kLeft;
  bool header = false;
};

// The outer sides of a bordered table that carry a line (its FRAME).
namespace html_frame {
inline constexpr std::uint8_t kTop = 1;
inline constexpr std::uint8_t kBottom = 2;
inline constexpr std::uint8_t kLeft = 4;
inline constexpr std::uint8_t kRight = 8;
inline constexpr std::uint8_t kAll = 15;
}  // namespace html_frame

struct HtmlParsedTable {
  std::int32_t first = 0;
  std::int32_t last = 0;
  std::int32_t border = 0;
  std::int32_t borderColour = 0;
  std::uint8_t frame = html_frame::kAll;
  std::vector<std::vector<HtmlParsedCell>> rows;
};

struct HtmlParsedDocument {
  std::u16string text;
  std::vector<HtmlParsedPara> paras;
  std::vector<HtmlParsedRun> runs;
  std::vector<HtmlParsedLink> links;
  std::vector<HtmlParsedSolid> solids;
  std::vector<HtmlParsedTable> tables;
  std::u16string title, keywords, backImage, base;
  std::int32_t backColour = -1, textColour = -1;
  std::u16string head;   // head markup kept for a later export
  std::u16string frame;  // body attributes kept for a later export
};

// A colour attribute ("#RRGGBB", "RRGGBB" or a name) as 0x00BBGGRR; -1
// when unreadable. A number attribute; fallback when it holds none.
[[nodiscard]] std::int32_t HtmlColourValue(std::u16string_view value);
[[nodiscard]] std::int32_t HtmlNumberValue(std::u16string_view value, std::int32_t fallback);

// Whether text reads as HTML: a document type, HTML, HEAD or BODY tag.
[[nodiscard]] bool LooksLikeHtml(std::u16string_view text);
[[nodiscard]] HtmlParsedDocument ReadHtmlMarkup(std::u16string_view text);

// Tag data handed between the libraries: kept until freed by handle.
[[nodiscard]] std::uint32_t KeepHtmlTagData(std::shared_ptr<const void> data);
[[nodiscard]] std::shared_ptr<const void> FindHtmlTagData(std::uint32_t handle);
bool FreeHtmlTagData(std::uint32_t handle);

// A table's data as the engine hands it out: cell ranges relative to the
// table's first unit.
struct HtmlTableData {
  HtmlParsedTable table;
};

}  // namespace mavo::platform
