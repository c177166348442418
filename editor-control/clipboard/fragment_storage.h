#pragma once
// A document fragment as the partial save writes it: the copied units with
// their records in a temporary text store of their own, and the
// "PasteProperty" stream that tells the paste side what the fragment holds.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace mavo::platform {
class Storage;
}

namespace mavo::ovmavo {

class CDocumentModel;
class CSpanCopier;
class KeisenLineIndex;
class KeisenStore;
class CTextStore;
class CTextStoreTable;

// The fragment's text store, filled by the span copier (and the plain text
// beside it when one is given); removed again with the object. A second
// temporary store receives the texts of the footnotes met.
class CFragmentText {
 public:
  explicit CFragmentText(CTextStoreTable& stores, std::u16string* plain = nullptr);
  ~CFragmentText();
  CFragmentText(const CFragmentText&) = delete;
  CFragmentText& operator=(const CFragmentText&) = delete;

  // Copies [start, end) of source with its records and tags after what was
  // copied before; with endWithBreak a line feed follows when the copy does
  // not end with a line break. 1, or the transfer code of the failure (-7
  // when the store cannot be made or filled, -91 for a span that splits an
  // element, -1 for a page-control tag the fragment cannot hold).
  [[nodiscard]] int Copy(CTextStore& source, std::int32_t start, std::int32_t end, bool endWithBreak);
  // Appends units with default records (and to the plain text): 1 or -7.
  [[nodiscard]] int Append(const std::u16string& units);
  // The texts of the footnotes met, one after the other, closed by the
  // footnote stream's closing element; unitsEach (when given) receives the
  // units each footnote's text added. 1, 0 without footnotes, or a code.
  [[nodiscard]] int CopyFootnotes(CTextStore& footnotes, std::vector<std::int32_t>* unitsEach = nullptr);
  CTextStore* Store() const { return store_; }
  CTextStore* FootnoteStore() const { return footnoteStore_; }
  // The document whose link tables mark what the copied elements name, so
  // that the fragment's link streams carry them; set before the first copy.
  void SetModel(CDocumentModel* model) { model_ = model; }
  // Copies take the summary's text alone (CSpanCopier::SetSummaryMode); set before the first copy.
  void SetSummaryMode(bool on) { summary_ = on; }
  // How ruled paragraphs read in the plain text (CSpanCopier::SetPlainRuledLines); set before the first copy.
  void SetPlainRuledLines(int unit, bool spaceRules) {
    ruledUnit_ = unit;
    spaceRules_ = spaceRules;
  }
  // Each copy takes the free ruled-line pieces lying in it along into the
  // fragment (pieces in a copy's transfer mode); null takes none.
  void TakePieces(KeisenStore* pieces) { pieces_ = pieces; }
  // The footnote texts copied take the free pieces lying in them along,
  // whatever the unit of the copy; null takes none.
  void TakeNotePieces(KeisenStore* pieces) { notePieces_ = pieces; }
  // A block's pieces: those of source lying on lines first..last within
  // half columns x0..x1 go along, anchored by line and half column.
  void TakeRectanglePieces(std::uint16_t source, const KeisenLineIndex& lines, std::int32_t first, std::int32_t last,
                           std::int32_t x0, std::int32_t x1);
  // Some copied piece went along: the fragment's streams carry it.
  [[nodiscard]] bool HoldsPieces() const { return holdsPieces_; }
  // Units copied so far, line feeds added included.
  [[nodiscard]] std::int32_t Count() const;
  // The copied text ends with a line break, and holds one anywhere.
  [[nodiscard]] bool EndsWithBreak() const;
  [[nodiscard]] bool HoldsBreak() const;
  [[nodiscard]] const std::vector<std::uint16_t>& Footnotes() const;
  // The frames whose anchors were copied, in text order.
  [[nodiscard]] std::vector<std::int32_t> Frames() const;

 private:
  [[nodiscard]] bool MakeStore(std::uint16_t& number, CTextStore*& store);
  void TakeSpanPieces(const CTextStore& source, std::int32_t start, std::int32_t end, std::int32_t at);
  [[nodiscard]] bool Open();
  void TakeNoteSpanPieces(std::uint16_t source, std::int32_t start, std::int32_t end, std::int32_t at);

  CTextStoreTable& stores_;
  std::u16string* plain_;
  CDocumentModel* model_ = nullptr;
  bool summary_ = false;
  int ruledUnit_ = 0;
  bool spaceRules_ = false;
  KeisenStore* pieces_ = nullptr;
  KeisenStore* notePieces_ = nullptr;
  bool holdsPieces_ = false;
  CTextStore* store_ = nullptr;
  std::uint16_t number_ = 0;
  CTextStore* footnoteStore_ = nullptr;
  std::uint16_t footnoteNumber_ = 0;
  std::unique_ptr<CSpanCopier> copier_;
};

// The element that closes a fragment's footnote stream.
inline constexpr std::uint16_t kFootnoteCloserType = 15;
inline constexpr std::uint32_t kFootnoteCloserFlags = 0x00300D87;
inline constexpr char16_t kFootnoteCloserPayload = 0xFFFF;
inline constexpr char16_t kFootnoteCloserPart[] = u"Note";

inline constexpr std::size_t kRangePastePropertyWords = 13;
using RangePasteProperty = std::array<std::uint16_t, kRangePastePropertyWords>;

// Whole lines copied from ruled-line lines, in half-width cells: the line
// width of their area and the widest row among them. A paste refuses them
// on lines narrower than both.
struct RuledLineWidths {
  bool ruled = false;
  std::int32_t areaWidth = 0;
  std::int32_t widestRow = 0;
};

// The words of a range fragment (units 0-4, 6, 7) copied whole.
[[nodiscard]] RangePasteProperty MakeRangePasteProperty(int unit, std::uint32_t instance, std::uint32_t process,
                                                        const CFragmentText& text, const RuledLineWidths& ruled = {});
// Words 10 and 11: a copied frame of placement type 2, of type 1, from
// modes (bit n for each type n met).
inline constexpr std::size_t kFrameModeTwoWord = 10;
inline constexpr std::size_t kFrameModeOneWord = 11;
void MarkFrameModes(RangePasteProperty& words, std::uint32_t modes);
// The fragment's container: a compound file in memory whose root holds the
// streams, as a document file's does. 1, or -7 when it cannot be made.
[[nodiscard]] int CreateFragmentStorage(std::shared_ptr<platform::Storage>& root);
// Commits the finished fragment: 1, or -3.
[[nodiscard]] int CommitFragmentStorage(platform::Storage& root);

// Writes "PasteProperty" big-endian: 1, -7 when the stream cannot be made, -3 when it cannot be written.
[[nodiscard]] int WritePasteProperty(CDocumentModel& model, platform::Storage& storage,
                                     std::span<const std::uint16_t> words);

// One line of a block fragment: its width in columns and the units it added.
struct BlockFragmentLine {
  std::int32_t columns = 0;
  std::int32_t units = 0;
  std::int32_t footnoteUnits = 0;
  bool ruledChars = false;
  bool leftInCell = false;
  bool rightInCell = false;
};
// The words of a block fragment (unit 5): a header, then one record per line.
// keisenData: the fragment carries free ruled-line pieces.
[[nodiscard]] std::vector<std::uint16_t> MakeBlockPasteProperty(std::uint32_t instance, std::uint32_t process,
                                                                std::int32_t firstColumn,
                                                                const std::vector<BlockFragmentLine>& lines,
                                                                bool keisenData = false);

// The words of a frame fragment (unit 32): frame modes 2, 1 and any other met.
[[nodiscard]] std::vector<std::uint16_t> MakeFramePasteProperty(std::uint32_t instance, std::uint32_t process,
                                                                bool modeTwo, bool modeOne, bool otherMode);

// Word 0 of a fragment's "PasteProperty" (or of the older "PastePropaties"):
// the fragment's unit; 0 when it has neither stream, -1 when the one it has
// cannot be read.
[[nodiscard]] std::int32_t ReadPasteUnit(platform::Storage& storage);

}  // namespace mavo::ovmavo
