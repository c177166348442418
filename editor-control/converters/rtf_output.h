#pragma once
// The RTF writer: bytes with RTF's escapes into a stream, the document
// header (font table, colour table, information group, page settings) and
// the control words of each item of the export's item list.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editor-control/converters/rtf_table_records.h"
#include "platform/fonts/text_library.h"

namespace mavo::platform {
class Stream;
}

namespace mavo::ovmavo::rtf_export {

// Character properties of a run; lengths in hundredths of a millimetre.
struct RtfRunProps {
  static constexpr std::uint32_t kBold = 0x1;
  static constexpr std::uint32_t kItalic = 0x2;
  static constexpr std::uint32_t kEmphasisDot = 0x4;
  static constexpr std::uint32_t kEmphasisComma = 0x8;
  static constexpr std::uint32_t kSuperscript = 0x10;
  static constexpr std::uint32_t kSubscript = 0x20;

  std::uint16_t font = 0xFFFF;
  std::uint16_t size = 0;
  std::int32_t colour = -1;
  std::uint16_t horizontalScale = 0;
  std::uint16_t verticalScale = 0;
  std::uint8_t spacingKind = 0;  // 1 absolute
  std::int16_t spacing = 0;
  std::uint8_t underline = 0;
  std::uint8_t strike = 0;
  std::int16_t shadow = -1;
  std::uint8_t outline = 0;
  std::uint8_t shading = 0;
  std::uint8_t border = 0;
  std::int32_t shadeColour = -1;
  std::uint32_t flags = 0;
};

inline constexpr std::uint8_t kUnsetKind = 255;

struct RtfParaProps {
  std::uint16_t linePitch = 0;
  std::uint8_t alignment = kUnsetKind;
  std::uint8_t spaceBeforeKind = kUnsetKind;
  std::int32_t spaceBefore = 0;
  std::uint8_t spaceAfterKind = kUnsetKind;
  std::int32_t spaceAfter = 0;
  std::uint8_t indentKind = kUnsetKind;
  std::int16_t left = 0;
  std::int16_t right = 0;
  std::int16_t first = 0;  // relative to the left indent
  std::int16_t tabCount = 0;
  std::uint8_t tabKind = kUnsetKind;
  std::uint16_t tabList = 0;
  std::uint8_t lineSpacingKind = kUnsetKind;
  std::int16_t lineSpacing = 0;
  std::uint32_t flags = 0;
};

struct RtfPageProps {
  std::int32_t width = 21000;
  std::int32_t height = 29700;
  std::int16_t portrait = 1;
  std::int16_t top = 3000;
  std::int16_t bottom = 3000;
  std::int16_t left = 3000;
  std::int16_t right = 3000;
  std::int16_t spreadGap = 3000;
  std::int16_t columnsLess1 = 0;
  std::int16_t columnGaps[3] = {700, 700, 700};
  std::uint8_t lineBetween = 0;
  std::uint8_t spreadKind = 0;  // 1 side by side across the width, 2 across the height
  std::uint8_t vertical = 0;
  std::int16_t charactersPerLine = 40;
};

struct RtfFontEntry {
  std::int32_t number = 0;
  std::uint16_t key = 0xFFFF;
  platform::TexFontBlock info;
};

using ovmavo::RtfBorderDef;
using ovmavo::RtfCellDef;
using ovmavo::RtfRowDef;

struct RtfItem {
  enum Kind : int {
    kRun = 0,
    kParagraph = 1,
    kSection = 2,
    kColumnChange = 3,
    kSectionWithColumns = 4,
    kParagraphEnd = 5,
    kPageBreak = 6,
    kColumnBreak = 7,
    kLineBreak = 8,
    kRowDefinition = 9,
    kCellDefinition = 10,
    kRowEnd = 11,
    kCellEnd = 12,
    kParagraphReset = 13,
    kNested = 15,
  };
  // The places of a nested sequence's own items.
  enum Nested : int { kNotNested = 0, kHead = 1, kSeparator = 2, kClose = 3 };

  int kind = kRun;
  int nested = kNotNested;
  // A sequence head: the element's type, its first part's flags, and the
  // ruby's character height or the fitted text's width.
  std::uint16_t elementType = 0;
  std::uint16_t partFlags = 0;
  std::int32_t value = 0;
  RtfRunProps run;
  std::u16string units;
  RtfParaProps para;
  RtfPageProps page;
  std::int32_t columns = 1;
  RtfRowDef row;
  RtfCellDef cell;
};

// Twips of a length, always even; half points of a character height;
// quarter points of a spacing; the colour table's number of a colour.
[[nodiscard]] std::int32_t Twips(std::int32_t length);
[[nodiscard]] std::int32_t HalfPoints(std::int32_t height);
[[nodiscard]] std::int32_t QuarterPoints(std::int32_t spacing);
[[nodiscard]] std::int32_t ColourNumber(std::int32_t colour);

class CRtfOutput {
 public:
  static constexpr std::uint32_t kLineEnd = 0x1;
  static constexpr std::uint32_t kEscape = 0x2;

  // The stream is not owned; it outlives the attachment.
  [[nodiscard]] bool Attach(platform::Stream* stream);
  void Detach();
  // False once any write to the stream has failed; later writes are not tried.
  [[nodiscard]] bool Healthy() const { return healthy_; }

  [[nodiscard]] bool Write(std::string_view bytes, std::uint32_t flags = 0);
  // Text in the code page; a character the code page lacks, or one past
  // ASCII under a font whose character set is not Shift-JIS, becomes \uN
  // with "?" for older readers.
  [[nodiscard]] bool WriteWide(std::u16string_view text, std::uint32_t flags,
                               const platform::TexFontBlock* font = nullptr);
  [[nodiscard]] bool WriteNumber(std::int32_t value, std::uint32_t flags = 0);
  [[nodiscard]] bool WriteWord(std::string_view word, std::int32_t value);
  // The raw byte after the export's final brace.
  [[nodiscard]] bool WriteRawByte(std::uint8_t byte);

 private:
  [[nodiscard]] bool Flush(std::string& staged);

  platform::Stream* stream_ = nullptr;
  bool healthy_ = true;
};

// The document's parts and items as RTF.
class CRtfWriter {
 public:
  CRtfWriter(CRtfOutput& out, const std::vector<RtfFontEntry>& fonts, const std::vector<std::vector<std::int32_t>>& tabs)
      : out_(out), fonts_(fonts), tabs_(tabs) {}

  [[nodiscard]] bool WriteFontTable();
  [[nodiscard]] bool WriteColourTable();
  [[nodiscard]] bool WriteInfo(std::u16string_view title);
  // Page settings and the first section's opening; onlyStyle: the document
  // has a single page style (a spread may then share a sheet).
  [[nodiscard]] bool WritePageSettings(const RtfPageProps& page, bool onlyStyle);
  [[nodiscard]] bool WriteItems(const std::vector<RtfItem>& items);
  [[nodiscard]] bool WriteRunProps(const RtfRunProps& run);
  [[nodiscard]] bool WriteParaProps(const RtfParaProps& para);
  [[nodiscard]] bool WriteRowDefinition(const RtfRowDef& row);
  [[nodiscard]] bool WriteCellDefinition(const RtfCellDef& cell);
  [[nodiscard]] bool WriteSection(const RtfPageProps& page, std::int32_t columns, bool settings, bool withColumns,
                                  bool pageBreak);
  // A run's text in its font's code page with the escapes.
  [[nodiscard]] bool WriteRunText(const RtfItem& run);
  // A run outside a table: its group, properties and text.
  [[nodiscard]] bool WriteRun(const RtfItem& run);
  // The field of the nested sequence whose head is items[first]; count is
  // the number of items it took, head and closing item included.
  [[nodiscard]] bool WriteEqField(const std::vector<RtfItem>& items, std::size_t first, std::size_t& count);
  [[nodiscard]] const RtfFontEntry* FontOf(std::uint16_t key) const;

 private:
  [[nodiscard]] bool WriteBorder(const RtfBorderDef& border);

  CRtfOutput& out_;
  const std::vector<RtfFontEntry>& fonts_;
  const std::vector<std::vector<std::int32_t>>& tabs_;
};

}  // namespace mavo::ovmavo::rtf_export
