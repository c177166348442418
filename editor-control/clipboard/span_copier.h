#pragma once
// The span copier of a transfer: walks a stretch of one text store unit by
// unit into a fragment text store and, at the same time, into the plain
// text. Plain runs go as they are (a carriage return of the range's own text
// as a line feed); every tag goes whole, by kind, so that the fragment never
// holds half a tag. Made on the stack for one transfer; failures raise
// CpErrorCode. The stores are not owned.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace mavo::ovmavo {

class CDocumentModel;
class CKeisenTransferData;
class CTextStore;

class CSpanCopier {
 public:
  // fragment and plain may each be null: that side is not written.
  CSpanCopier(CTextStore* fragment, std::u16string* plain);
  ~CSpanCopier();
  CSpanCopier(const CSpanCopier&) = delete;
  CSpanCopier& operator=(const CSpanCopier&) = delete;

  // The range's own text (line ends noted, CR as LF) or a footnote or frame text.
  void SetMainSpan(bool main) { mainSpan_ = main; }
  void SetCorrectionMode(bool on) { correction_ = on; }
  // The summary's text alone: paragraph, ruled-line tags and frame anchors
  // stay behind, part closes are stepped over, elements give their text.
  void SetSummaryMode(bool on) { summary_ = on; }
  // The document whose side tables mark the entries the copied elements
  // name, for the fragment's link streams; null marks nothing.
  void SetModel(CDocumentModel* model) { model_ = model; }
  // How a ruled paragraph copied with its paragraph tag reads in the plain
  // text: box characters where no cell lies, each cell's text padded to its
  // width for line units (unit), and with spaceRules blanks for the rules.
  void SetPlainRuledLines(int unit, bool spaceRules) {
    lineUnits_ = unit == 2 || unit == 3 || unit == 4 || unit == 6 || unit == 7;
    spaceRules_ = spaceRules;
  }

  // Copies [start, end) of source to the end of the fragment. A tag that
  // starts before end goes whole.
  void CopySpan(CTextStore& source, std::int32_t start, std::int32_t end);
  // Appends units with default records to the fragment (and the plain text).
  void AppendUnits(const std::u16string& units, bool toPlain);

  // Met in the main span: a line break anywhere, and one at its very end.
  [[nodiscard]] bool HasBreak() const { return hasBreak_; }
  [[nodiscard]] bool EndsWithBreak() const { return endsWithBreak_; }
  void SetEndsWithBreak() { endsWithBreak_ = hasBreak_ = true; }
  // Footnote numbers and frame numbers met, in text order.
  [[nodiscard]] const std::vector<std::uint16_t>& Footnotes() const { return footnotes_; }
  [[nodiscard]] const std::vector<std::int32_t>& Frames() const { return frames_; }

 private:
  void Walk(CTextStore& source, std::int32_t pos, std::int32_t end, bool toPlain);
  void CopyRun(CTextStore& source, std::int32_t& pos, std::int32_t end, bool toPlain);
  void CopyTag(CTextStore& source, std::int32_t& pos, bool toPlain);
  void CopyElement(CTextStore& source, std::int32_t pos, std::int32_t length, bool toPlain);
  void CheckPageControl(CTextStore& source, std::int32_t pos);
  // A sub-document's file goes with the fragment; one the document does not name raises -1.
  void MarkGroupingFile(std::uint32_t id);
  void MarkSideTables(CTextStore& source, std::int32_t pos, std::uint16_t type);
  // Copies [pos, pos + count) to the fragment without looking inside.
  void CopyRaw(CTextStore& source, std::int32_t pos, std::int32_t count);
  // Units into the plain text, as a ruled paragraph takes them.
  void AppendPlain(const char16_t* units, std::size_t count);
  // A paragraph tag: a ruled paragraph's row record is loaded, any other ends one.
  void OpenParagraph(CTextStore& source, std::int32_t pos);
  // A cell's tag closes the text of the cell before it and opens its own.
  void OpenCell(CTextStore& source, std::int32_t pos);
  // At a ruled line's end: the blanks owed and the rules up to the line's end.
  void CloseRuledLine();
  void AppendBlanks(std::int32_t count);
  void AppendBoxCharacters(std::int32_t first, std::int32_t last);

  CTextStore* fragment_;
  std::u16string* plain_;
  CDocumentModel* model_ = nullptr;
  bool mainSpan_ = true;
  bool correction_ = false;
  bool summary_ = false;
  bool hasBreak_ = false;
  bool endsWithBreak_ = false;
  int depth_ = 0;
  // Page-control pairs open in the span (sub-kinds 48 and 64).
  bool pairOpen48_ = false;
  bool pairOpen64_ = false;
  std::vector<std::uint16_t> footnotes_;
  std::vector<std::int32_t> frames_;
  // The ruled paragraph being copied into the plain text.
  bool lineUnits_ = false;
  bool spaceRules_ = false;
  bool keisenText_ = false;
  // Between a cell's tag and its row's end.
  bool inCell_ = false;
  std::unique_ptr<CKeisenTransferData> keisenCells_;
  std::int32_t textColumn_ = 0;
  std::int32_t pendingBlanks_ = 0;
};

// A line break of the text (the units that end a line).
[[nodiscard]] bool IsTransferBreak(char16_t unit);

}  // namespace mavo::ovmavo
