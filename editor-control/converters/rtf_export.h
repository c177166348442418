#pragma once
// A document held in a compound storage (a whole document file, or a
// clipboard fragment) as RTF. The export reads the storage's own streams
// ("Font", "DocumentViewStyles", "PageLayoutStyle", "TextLayoutStyle",
// "DocumentText"), never the live document, walks the text once into an
// item list and writes the header and the items. One object per export.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editor-control/converters/rtf_export_table_builder.h"
#include "editor-control/converters/rtf_output.h"

namespace mavo::platform {
class Storage;
class Stream;
}  // namespace mavo::platform

namespace mavo::ovmavo {

class CFontTable;
class CStyleTable;
class CTextStore;
class CTextStoreTable;
struct CharAttr;
struct StyleFormatRecord;

class CRtfExport {
 public:
  CRtfExport();
  ~CRtfExport();
  CRtfExport(const CRtfExport&) = delete;
  CRtfExport& operator=(const CRtfExport&) = delete;

  // The storage's document as RTF into target, then one byte 0; title,
  // when given, becomes the information group's title. False when a needed
  // stream is missing or damaged or a write fails (the target then holds
  // what was written before the failure, without the closing byte).
  [[nodiscard]] bool Export(platform::Storage& source, platform::Stream& target, const std::u16string* title);

  // The run from position (equal records and script class, at most 128
  // units); its length, 0 when none starts there.
  [[nodiscard]] std::int32_t MakeRun(std::int32_t position, rtf_export::RtfItem& run);
  // Ruby (5), fitted (7) and stacked (71) text have no RTF form of their own:
  // they are written as an "eq" field.
  [[nodiscard]] bool IsEqElementAt(std::int32_t position) const;
  // The element's nested sequence appended to the item list; the element's
  // length, 0 when it cannot be read.
  [[nodiscard]] std::int32_t MakeEqItems(std::int32_t position);
  // The column text width of the current page style, hundredths of a mm.
  [[nodiscard]] std::int32_t GetPageTextWidth() const;

  struct PageStyle {
    std::uint16_t key = 0;
    rtf_export::RtfPageProps page;
    rtf_export::RtfRunProps run;
    std::uint16_t fonts[4] = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    std::int32_t linesPerPage = 0;
    std::uint8_t lineKind = 0;  // 1: the pitch follows the character size
    std::uint8_t charSpaceKind = 0xFF;
    std::int32_t charSpace = 0;
    std::uint16_t ratios[2] = {0, 0};  // horizontal, vertical; percent
  };
  // The character pitch in hundredths of a mm: the text width over the
  // characters per line, or, when the style's pitch follows the character
  // size or override is not 0 (columns), the size with its spacing.
  [[nodiscard]] std::int32_t GetCharPitch(const PageStyle& style, std::uint16_t override) const;

 private:
  struct TableState {
    bool active = false;
    CRtfExportTableBuilder::TableRange range;
    std::int32_t row = 0;
    std::int32_t cell = -1;
    std::int32_t headingItems = 0;
    rtf_export::RtfRunProps lineRun;  // the run base of the line being walked
  };

  [[nodiscard]] bool ReadFonts(platform::Storage& source);
  [[nodiscard]] bool ReadStyles(platform::Storage& source);
  [[nodiscard]] bool ReadText(platform::Storage& source);
  [[nodiscard]] bool BuildItems();
  void SelectPageStyle(std::size_t index);
  [[nodiscard]] bool AddParagraph(std::int32_t position);
  // The runs from a part's first text unit to its close tag; nested
  // elements are passed over whole.
  [[nodiscard]] bool CollectPartRuns(std::int32_t position);
  void AddNested(int role, std::uint16_t type = 0, std::uint16_t flags = 0, std::int32_t value = 0);
  [[nodiscard]] std::int32_t LinePitch() const;
  [[nodiscard]] std::int32_t CharPitch() const;
  void AddItem(int kind);
  // An item to the list, or inside a table to the cell being walked.
  void Put(rtf_export::RtfItem&& item);
  void StartTable(std::int32_t position);
  [[nodiscard]] bool FinishTable();
  // The cell mark's colour, bold and italic over the line's run base.
  void TakeCellLook(std::int32_t mark);
  [[nodiscard]] std::int32_t CollectEqItems(std::int32_t position);
  void ApplyCharAttr(const CharAttr& attr, const std::uint16_t (&fonts)[4], int scriptClass,
                     rtf_export::RtfRunProps& run) const;
  [[nodiscard]] const StyleFormatRecord* FindTextStyle(std::uint16_t key) const;
  // A style's character settings over run, its fonts over fonts.
  static void OverlayStyleRun(const StyleFormatRecord& style, rtf_export::RtfRunProps& run, std::uint16_t (&fonts)[4]);
  // A style's paragraph settings where para has none.
  void FillFromParagraphStyle(const StyleFormatRecord& style, rtf_export::RtfParaProps& para);
  // The paragraph's run base and fonts back to the page style's.
  void ResetParagraphRun();

  struct TextStyle {
    std::uint16_t key = 0;
    bool paragraph = false;
    std::unique_ptr<StyleFormatRecord> record;
  };

  std::unique_ptr<CTextStoreTable> stores_;
  std::unique_ptr<CFontTable> styleFonts_;
  std::unique_ptr<CStyleTable> styles_;
  std::unique_ptr<CRtfExportTableBuilder> tables_;
  TableState table_;
  std::vector<rtf_export::RtfItem>* collect_ = nullptr;
  std::vector<rtf_export::RtfFontEntry> fonts_;
  std::vector<TextStyle> textStyles_;
  // The run base and default fonts of the paragraph being walked.
  rtf_export::RtfRunProps paraRun_;
  std::uint16_t paraFonts_[4] = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
  std::vector<PageStyle> pageStyles_;  // entry 0: the document's own
  std::vector<std::vector<std::int32_t>> tabLists_;
  std::vector<rtf_export::RtfItem> items_;
  std::unique_ptr<CTextStore> text_;
  std::size_t current_ = 0;
  std::int32_t columns_ = 0;  // 0: one column
};

}  // namespace mavo::ovmavo
