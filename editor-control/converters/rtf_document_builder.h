#pragma once
// The new document an RTF import builds: its text store, fonts, colours,
// page styles and view record, filled from what the reader passes, and the
// streams of a document fragment written from them. Lives for one import.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editor-control/converters/rtf_header_tables.h"
#include "editor-control/converters/rtf_table_records.h"
#include "editor-control/textstore/char_attr.h"

namespace mavo::platform {
class Storage;
}

namespace mavo::ovmavo {

class CFontTable;
class CFootnoteLinkTable;
class CParaRecordBlock;
class CRtfTableBuilder;
class CTextStore;
class CTextStoreTable;
struct DocumentPageStyleRecord;

// A page as the import computes it from the document or a section: lengths
// in hundredths of a millimetre, turned when the text runs vertically.
struct RtfPageGeometry {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t top = 0;
  std::int32_t bottom = 0;
  std::int32_t left = 0;
  std::int32_t right = 0;
  std::int32_t gap = 0;
  std::int32_t twoOnOneLayout = 0;  // 1 side by side, 2 one above the other
  std::int32_t charactersPerLine = 0;
  std::int32_t linesPerPage = 0;
  std::int32_t direction = 0;  // 1 vertical
  bool landscape = false;
  // The view's alone: the default tab and the two default fonts (0xFFFF when missing).
  std::int32_t defaultTab = 0;
  std::uint16_t japaneseFont = 0xFFFF;
  std::uint16_t romanFont = 0xFFFF;
};

struct RtfPageStyle {
  std::int32_t number = 0;
  std::u16string name;
  RtfPageGeometry geometry;
};

// "PageStyle", the tens digit (a space below 10), the units digit and a space.
[[nodiscard]] std::u16string RtfPageStyleName(std::int32_t number);

// The reader's current formatting, which the builder reads when it places
// paragraph records, section marks and table rows.
struct RtfFormatting {
  const RtfGroupState* state = nullptr;
  const RtfDocProps* doc = nullptr;
};

class CRtfDocumentBuilder {
 public:
  static constexpr std::uint32_t kWroteTable = 0x1;
  static constexpr std::uint32_t kWroteBreak = 0x2;

  CRtfDocumentBuilder();
  ~CRtfDocumentBuilder();
  CRtfDocumentBuilder(const CRtfDocumentBuilder&) = delete;
  CRtfDocumentBuilder& operator=(const CRtfDocumentBuilder&) = delete;

  void Watch(RtfFormatting formatting) { formatting_ = formatting; }

  // Fonts: registered in the new font table; reader code 0, or 5 when one
  // cannot be registered (or there is none).
  [[nodiscard]] int ConvertFonts(const std::vector<RtfFontEntry>& fonts);
  [[nodiscard]] bool HasFontTable() const { return fontsConverted_; }
  // The character set of an RTF font of the converted list, -1 when absent.
  [[nodiscard]] int CharSetOf(std::int32_t rtfFont) const;
  // Document font id of an RTF font (marked used), 0xFFFF when absent.
  [[nodiscard]] std::uint16_t FindFont(std::int32_t rtfFont);
  void SetColours(std::vector<std::uint32_t> colours) { colours_ = std::move(colours); }

  [[nodiscard]] CharAttr ConvertCharacterProperties(const RtfCharProps& props);

  // Text with the attributes of props: in table mode into the current cell,
  // else into the text at the write position (after pending section work
  // and paragraph records). Reader code 0; a refused insertion answers -7.
  [[nodiscard]] int AddText(std::u16string_view units, const RtfCharProps& props, bool tableMode);
  // par: a paragraph starts with the next text; its boundary is recorded.
  // Inside a footnote the line feed already passed is the note's own line.
  void StartParagraph();
  void BreakSection() {
    if (!inNote_) sectionPending_ = true;
  }

  // Footnotes. Begin: the footnote's mark goes in at the write position (in
  // table mode into the current cell) and the text passed until End is the
  // note's, after every earlier note's in the footnote store. Begin answers
  // kNoFootnoteHere inside another footnote or past the last link id, where
  // none can start (the reader passes the group over); else, like End, a
  // reader code: 0 or -7.
  static constexpr int kNoFootnoteHere = 1;
  [[nodiscard]] int BeginFootnote(bool tableMode);
  [[nodiscard]] int EndFootnote();
  [[nodiscard]] std::int32_t FootnoteCount() const;

  // The last baseLength units output become the base of a ruby or fitted
  // element; the ruby text carries default attributes. 0, or -7.
  [[nodiscard]] int InsertRubyElement(std::u16string_view ruby, std::int32_t baseLength, int alignment,
                                      bool tableMode);
  [[nodiscard]] int InsertFittedTextElement(std::int32_t baseLength, std::int32_t width, bool tableMode);

  // Table rows: the cell ends (its text collected so far) and the row ends.
  void EndCell(const RtfCellRecord& cell, int alignment);
  [[nodiscard]] int EndRow(const RtfRowState& row);
  [[nodiscard]] std::int32_t CellCount() const;

  // The fragment's streams into storage: 1, or -3 when a stream cannot be
  // written, -7 when one cannot be made.
  [[nodiscard]] int WriteStreams(platform::Storage& storage);

  [[nodiscard]] std::uint32_t ResultFlags() const { return resultFlags_; }
  [[nodiscard]] CTextStore& Text() { return *text_; }
  [[nodiscard]] CFontTable& Fonts() { return *fonts_; }
  [[nodiscard]] std::int32_t WritePosition() const { return writePos_; }
  // The page of the document properties, once text has asked for it.
  [[nodiscard]] const RtfPageGeometry& ViewPage() const { return view_; }
  [[nodiscard]] const std::vector<RtfPageStyle>& PageStyles() const { return pageStyles_; }

 private:
  struct ConvertedFont {
    std::uint16_t id = 0xFFFF;
    std::int32_t number = 0;
    std::int32_t charSet = 0;
  };

  struct PageState {
    std::int32_t width = 0, height = 0, left = 0, right = 0, top = 0, bottom = 0, direction = 0;
    friend bool operator==(const PageState&, const PageState&) = default;
  };

  // Into the text being written: the note's inside a footnote, else the body's.
  [[nodiscard]] bool InsertUnits(std::u16string_view units, const CharAttr& attr);
  [[nodiscard]] bool InsertUnits(std::u16string_view units, const std::vector<CharAttr>& attrs);
  [[nodiscard]] CTextStore& TargetText() { return inNote_ ? *notes_ : *text_; }
  [[nodiscard]] std::int32_t& TargetPosition() { return inNote_ ? notePos_ : writePos_; }
  // Body text after the pending section and paragraph work: reader code.
  [[nodiscard]] int AddBodyUnits(std::u16string_view units, const std::vector<CharAttr>& attrs, bool tableMode);
  // The links know where their marks and texts ended up; a footnote whose
  // mark never reached the text (a row left open) goes with its text.
  void PlaceFootnoteLinks();
  [[nodiscard]] int WriteFootnoteStreams(platform::Storage& storage);
  // A text's units as a stream of the storage: 1, -7 when it cannot be made, -3.
  [[nodiscard]] static int WriteTextStream(platform::Storage& storage, const char16_t* name, CTextStore& text);
  [[nodiscard]] std::uint32_t ColourAt(std::int32_t index) const;
  // The reader's row and cell records as the table records, colours converted.
  [[nodiscard]] RtfBorderDef MakeBorderDef(const RtfBorder& border) const;
  [[nodiscard]] RtfRowDef MakeRowDef(const RtfRowState& row) const;
  [[nodiscard]] RtfCellDef MakeCellDef(const RtfCellRecord& cell) const;
  void RecordBoundary();
  void WriteParagraphRecords();
  void WriteTabRecord(CParaRecordBlock& block, std::vector<char16_t>& data, const std::vector<CharAttr>& attrs);
  [[nodiscard]] int HandleSectionBreak();
  // Twips: the reader's default page, and the longest side a page may have (10 m).
  static constexpr std::int32_t kDefaultPageWidth = 12240, kDefaultPageHeight = 15840;
  static constexpr std::int32_t kDefaultSideMargin = 1800, kDefaultEndMargin = 1400;
  static constexpr std::int32_t kLongestPageSide = 566929;
  [[nodiscard]] static PageState UsablePage(PageState page, const PageState& fallback);
  [[nodiscard]] static PageState DefaultPage(std::int32_t direction);
  [[nodiscard]] PageState SectionPage() const;
  // The lines a page of the current section holds, at least 1: no length a
  // file gives makes more of one row than a page can show.
  [[nodiscard]] std::int32_t LinesAPageHolds() const;
  void ComputeViewRecord();
  [[nodiscard]] static RtfPageGeometry ComputePageRecord(const PageState& page, bool twoOnOne);
  void CreatePageStyle(std::int32_t number);
  void FillPageRecord(const RtfPageGeometry& page, DocumentPageStyleRecord& record) const;
  [[nodiscard]] int WritePageStyles(platform::Storage& storage);
  [[nodiscard]] int WriteViewStyles(platform::Storage& storage);
  [[nodiscard]] bool TakeBaseText(std::int32_t baseLength, bool tableMode, std::u16string& units,
                                  std::vector<CharAttr>& attrs);
  [[nodiscard]] int InsertElement(std::u16string_view head, std::u16string_view base,
                                  const std::vector<CharAttr>& baseAttrs, std::u16string_view tail, bool tableMode);

  RtfFormatting formatting_;
  std::unique_ptr<CTextStore> text_;
  std::unique_ptr<CFontTable> fonts_;
  std::unique_ptr<CRtfTableBuilder> table_;
  std::vector<ConvertedFont> converted_;
  bool fontsConverted_ = false;
  std::vector<std::uint32_t> colours_;
  std::int32_t writePos_ = 0;
  bool paragraphStart_ = true;
  std::int32_t boundaries_[2] = {-1, -1};
  std::int32_t boundaryCount_ = 0;
  std::uint32_t resultFlags_ = 0;

  // Page setup and sections.
  RtfPageGeometry view_;
  bool viewComputed_ = false;
  std::vector<RtfPageStyle> pageStyles_;
  bool sectionPending_ = true;
  bool firstSection_ = true;
  std::int32_t nextPageStyle_ = 1;
  std::int32_t columns_ = 1;
  PageState page_;

  // Footnotes: their texts in a footnote store of the import's own, made as
  // a document's is, and their links.
  std::unique_ptr<CTextStoreTable> noteStores_;
  CTextStore* notes_ = nullptr;
  std::unique_ptr<CFootnoteLinkTable> links_;
  bool inNote_ = false;
  std::int32_t notePos_ = 0;
  std::int32_t noteStart_ = 0;
  std::uint16_t noteHeadStyle_ = 0xFFFF;
  std::int32_t notesEnd_ = 0;  // where the next note's paragraph goes
  std::int16_t lastNoteNumber_ = 0;

  friend class CRtfTableBuilder;
};

}  // namespace mavo::ovmavo
