#pragma once
// Turns one text of a document into HTML through the HTML text engine and
// parser: copies the text into a work store of its own, edits that copy
// (placeholders, element markup, ruby, empty paragraphs), tells the engine
// every range's styles, links and solids, and makes the markup. Never
// changes the document. Owned by the export context.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/makers/html_records.h"

namespace mavo::ovmavo {

class CDocumentModel;
class CHtmlAnchorList;
class CHtmlConversion;
class CHtmlDownloadList;
class CHtmlExportContext;
class CHtmlItemStore;
class CHtmlTableWalker;
class CHtmlTextBuffer;
class CTextFormatReader;
class CTextItemWalker;
class CTextStore;
struct CellTextRange;
class HtmlDocumentHost;
struct HtmlObjectFrame;
class HtmlLibraryCalls;

class CHtmlMaker {
 public:
  static constexpr int kMainText = 0;
  static constexpr int kSubText = 1;
  static constexpr int kWithoutWalker = 4;

  // Without a walker the mode is kWithoutWalker: tables stay as they are.
  CHtmlMaker(CHtmlExportContext& owner, CHtmlTableWalker* walker, int mode);
  ~CHtmlMaker();
  CHtmlMaker(const CHtmlMaker&) = delete;
  CHtmlMaker& operator=(const CHtmlMaker&) = delete;

  // 1, or 0 when the work store or the conversion cannot be made.
  [[nodiscard]] int Attach(CTextStore* source, const std::u16string& name, CTextStore* externalWork);
  // The whole document's markup (first and last -1: the whole text)
  // appended to output.
  [[nodiscard]] int Build(std::int32_t first, std::int32_t last, std::u16string& output);
  // A fragment without the document frame appended to buffer.
  [[nodiscard]] int MakeSubText(std::int32_t first, std::int32_t last, CHtmlTextBuffer& buffer);
  // A table cell's fragment from its text ranges in the source store. With
  // inCell the cell is one block, its paragraphs apart by line breaks and an
  // empty cell a U+3000; without it only paragraphs with text are made.
  [[nodiscard]] int MakeCellHtml(const std::vector<CellTextRange>& ranges, CHtmlTextBuffer& buffer,
                                 std::int32_t pageStyle, bool inCell);
  [[nodiscard]] int MakeCellHtmlPlain(const std::vector<CellTextRange>& ranges, CHtmlTextBuffer& buffer,
                                      std::int32_t pageStyle) {
    return MakeCellHtml(ranges, buffer, pageStyle, false);
  }
  // A horizontal rule as a fragment: alignment code, width in percent, size, colour 0x00BBGGRR.
  [[nodiscard]] int AddRuleSolid(std::int32_t alignment, std::int32_t width, std::int32_t size, std::int32_t colour,
                                 CHtmlTextBuffer& buffer);
  // In hundredths of a millimetre.
  [[nodiscard]] std::int32_t GetTextAreaWidth() const;

  // The solid of the embedded object of the frame, its link and its map at
  // the placeholder at position: 1, or 0 when the object cannot be made.
  [[nodiscard]] int AddObjectSolid(std::int32_t frame, std::int32_t position);

  [[nodiscard]] CTextStore* WorkStore() const { return work_; }
  [[nodiscard]] CHtmlDownloadList* Downloads() const;

 private:
  friend class CHtmlParagraphPass;

  [[nodiscard]] int Restart(bool withHoldData);
  [[nodiscard]] int CopySource(std::int32_t first, std::int32_t last);
  [[nodiscard]] int CollectPlaceholders();
  [[nodiscard]] int SetDocumentData();
  [[nodiscard]] int Prepare(std::int32_t first, std::int32_t last, bool withHoldData);
  [[nodiscard]] int CollectFootnoteArea(CHtmlItemStore& items, CHtmlAnchorList& anchors);
  [[nodiscard]] int CollectObjects(CHtmlItemStore& items, CHtmlAnchorList& anchors);
  // The URL of a local file placed for the export (registered for the
  // transfer); with deleteAfter the source goes once placed.
  [[nodiscard]] int CollectFile(const std::u16string& local, bool deleteAfter, std::int32_t frame, std::u16string& url);
  [[nodiscard]] int PlacedTarget(const std::u16string& local, std::u16string& target) const;
  // A GIF of the object's presentation in the temporary folder: 1 with its
  // path (no file when the drawing gave no bytes), 0 when it cannot be written.
  [[nodiscard]] int MakeFigureGif(std::int32_t frame, std::int32_t width, std::int32_t height, std::u16string& path);
  // A reference made relative to the HTML file.
  [[nodiscard]] std::u16string Relative(const std::u16string& reference) const;
  [[nodiscard]] bool CollectingFiles() const;
  [[nodiscard]] int ObjectSource(std::int32_t frame, int kind, const HtmlObjectFrame& f, std::int32_t width,
                                 std::int32_t height, std::u16string& source);
  [[nodiscard]] int AppletCode(std::int32_t frame, const HtmlObjectFrame& f, std::u16string& code,
                               std::u16string& codeBase);
  // The frame's clickable map for the image at position.
  [[nodiscard]] int SetClickableMap(std::int32_t frame, const HtmlObjectFrame& f, std::int32_t position);
  // The document's background image, placed like an object's file.
  [[nodiscard]] int SetBackImage();
  [[nodiscard]] int CopyCellText(const std::vector<CellTextRange>& ranges, bool inCell, std::int32_t& alignment);
  // The work text made as a fragment and appended to buffer; an inline one
  // (a cell's) without trailing line ends.
  [[nodiscard]] int MakeFragment(CHtmlTextBuffer& buffer, bool cellText);
  void RemoveWork();
  [[nodiscard]] std::u16string WorkText() const;

  CHtmlExportContext& owner_;
  CHtmlTableWalker* walker_;
  HtmlDocumentHost& host_;
  CDocumentModel* model_;
  int mode_;
  std::unique_ptr<CHtmlConversion> conversion_;
  CTextStore* source_ = nullptr;
  CTextStore* work_ = nullptr;
  std::uint16_t workNumber_ = 0;
  bool ownsWork_ = true;
  std::u16string targetName_;
  std::uint32_t flags_ = 0;
  // While a cell is made: its text is one paragraph of this style, read
  // under the region's page style.
  bool cell_ = false;
  platform::HtmlParaRecord cellStyle_;
  std::int32_t cellPageStyle_ = 0;
};

// A unit that ends a paragraph or a line.
[[nodiscard]] bool IsHtmlBreakUnit(char16_t u);
// The footnote marks of a text, in order.
[[nodiscard]] std::int32_t CountFootnoteMarks(CTextStore& text);

// What a made text holds once the units of value 1 are gone; embedded tags
// (unit 28, their length in the two units after the kind) are copied whole.
[[nodiscard]] std::u16string RemoveNonCharUnits(const char16_t* units, std::int32_t count);

}  // namespace mavo::ovmavo
