#pragma once
// The HTML export's tables: before the text is made, every run of ruled-line
// rows is moved out of the export's copy into the walker's own store and a
// placeholder left in its place; when the placeholder is met in the made
// text, the rows are rebuilt as cells from their ruled lines, grouped into
// tables and written as table markup (a lone rule as a horizontal rule).
// Owned by the export context, for one export.

#include <cstdint>
#include <memory>
#include <vector>

#include "editor-control/textstore/char_attr.h"

namespace mavo::ovmavo {

class CDocumentModel;
class CHtmlExportContext;
class CHtmlMaker;
class CHtmlTable;
class CHtmlTableCell;
class CHtmlTableRow;
class CHtmlTextBuffer;
class CTextFormatReader;
class CTextStore;
class HtmlDocumentHost;

// What the walker keeps of a region under item kind 0: ten 32-bit values.
struct HtmlTableRegion {
  std::int32_t store = 0;
  std::int32_t start = 0;  // in the walker's store
  std::int32_t end = 0;
  std::int32_t pageStyle = 0;
  std::int32_t column = 0;
  std::int32_t firstRowFlags = 0;
  std::int32_t lastRowFlags = 0;
  std::int32_t sourceStart = 0;
  std::int32_t sourceNext = 0;
  std::int32_t rowCount = 0;
};
[[nodiscard]] std::vector<std::uint8_t> HtmlTableRegionData(const HtmlTableRegion& r);
[[nodiscard]] bool ReadHtmlTableRegion(const std::vector<std::uint8_t>& data, HtmlTableRegion& r);

// Row flags of the row scan.
namespace html_row {
inline constexpr std::uint16_t kL = 1;
inline constexpr std::uint16_t kM = 2;
inline constexpr std::uint16_t kB = 4;
inline constexpr std::uint16_t kT = 8;
}  // namespace html_row

class CHtmlTableWalker {
 public:
  explicit CHtmlTableWalker(CHtmlExportContext& owner);
  ~CHtmlTableWalker();
  CHtmlTableWalker(const CHtmlTableWalker&) = delete;
  CHtmlTableWalker& operator=(const CHtmlTableWalker&) = delete;

  // The store to extract from (not owned): the maker's copy of the text.
  void SetSource(CTextStore* store) { source_ = store; }
  // 1 when the walk reached the end of the text, 0 on failure.
  [[nodiscard]] int ExtractTables(std::int32_t start);
  // The region's markup appended to buffer: 1, or 0 on failure.
  [[nodiscard]] int WriteTable(const HtmlTableRegion& region, CHtmlTextBuffer& buffer);

  // A ruled-line row: N flag words and their records.
  struct RowRecord {
    std::vector<std::uint16_t> flags;
    std::vector<CharAttr> attrs;
    [[nodiscard]] std::int32_t N() const { return static_cast<std::int32_t>(flags.size()); }
    [[nodiscard]] std::uint16_t At(std::int32_t i) const;
  };
  // A line's look at one position: present, colour and style (255 none).
  struct LineAttr {
    bool present = false;
    std::int32_t colour = -1;
    std::uint16_t style = 255;
  };
  // The first of the asked bits present at i, in the order 1, 2, 8, 4.
  [[nodiscard]] static LineAttr GetLineAttr(const RowRecord& row, std::int32_t i, std::uint16_t bits);
  // The scan of a row: its flags L + 2M + 4B + 8T, and whether it went
  // through all positions.
  [[nodiscard]] static std::uint16_t ScanRow(const RowRecord& row, bool& ranThrough);

 private:
  struct Boundary {
    std::int32_t position = 0;
    std::uint32_t word = 0;
    std::int32_t depth = 0;
    std::int32_t colour = -1;
    std::uint16_t style = 255;
  };

  [[nodiscard]] int Ready();
  [[nodiscard]] bool ReadRow(CTextStore& store, std::int32_t block, RowRecord& row) const;
  [[nodiscard]] int ScanRegion(std::int32_t block, std::int32_t& resume);
  [[nodiscard]] int CutRegion(std::int32_t start, std::int32_t end, std::int32_t rows);
  [[nodiscard]] std::int32_t CharsPerLine() const;

  [[nodiscard]] int BuildRows(const HtmlTableRegion& region);
  [[nodiscard]] int BuildRow(std::int32_t block, std::int32_t index, bool adjacent);
  [[nodiscard]] Boundary LeftBoundary(std::int32_t a) const;
  [[nodiscard]] Boundary RightBoundary(std::int32_t a, std::uint32_t leftWord) const;
  [[nodiscard]] int ScanCell(CHtmlTableCell& cell, std::int32_t p, bool hasAbove, std::int32_t block,
                             std::int32_t blockEnd);
  [[nodiscard]] int FitRow(CHtmlTableRow& row, bool hasAbove, std::int32_t block, std::int32_t blockEnd,
                           std::int32_t lineEnd);
  static void LinkRows(CHtmlTableRow& upper, CHtmlTableRow& lower);
  void Merge(std::int32_t rows, std::int32_t firstFlags, std::int32_t lastFlags);
  [[nodiscard]] int Group(std::int32_t rows);
  void Attributes(CHtmlTable& table);
  [[nodiscard]] int Emit(CHtmlTextBuffer& buffer);
  [[nodiscard]] int EmitOne(CHtmlTable& table, CHtmlTextBuffer& buffer, bool suppressWidth);
  [[nodiscard]] int WriteRule(CHtmlTextBuffer& buffer);
  [[nodiscard]] std::int16_t CellWidth(std::int32_t first, std::int32_t last) const;

  CHtmlExportContext& owner_;
  HtmlDocumentHost& host_;
  CDocumentModel* model_;
  CTextStore* source_ = nullptr;
  CTextStore* work_ = nullptr;
  std::uint16_t workNumber_ = 0;
  std::unique_ptr<CHtmlMaker> maker_;
  std::unique_ptr<CTextFormatReader> reader_;
  bool ready_ = false;

  RowRecord previous_;
  RowRecord current_;
  // The last row built's N: the rows' records trade places once a row is
  // built, so widths and rules never read N from a record.
  std::int32_t n_ = 0;
  std::int32_t pageStyle_ = 0;
  std::int32_t column_ = 0;
  std::uint16_t firstRowFlags_ = 0;
  std::uint16_t lastRowFlags_ = 0;

  HtmlTableRegion region_;
  bool hasLastRegion_ = false;
  HtmlTableRegion lastRegion_;
  std::vector<std::unique_ptr<CHtmlTable>> tables_;  // the collecting table last
  bool openRow_ = false;
  std::int32_t width_ = 0;    // hundredths of a mm
  std::int32_t width10_ = 0;  // ten times the width in screen pixels
};

}  // namespace mavo::ovmavo
