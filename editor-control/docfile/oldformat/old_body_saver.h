#pragma once
// Writes the texts of a document as older bodies: each paragraph's record
// block and page controls as a line-format record, its units as characters,
// escapes and control pairs, the elements the older format holds through
// their record writers. A unit or element the older format cannot hold stops
// the save with its result code (Abort).

#include <cstdint>
#include <map>
#include <vector>

#include "editor-control/docfile/oldformat/old_body_writer.h"
#include "editor-control/docfile/oldformat/old_document_side.h"
#include "editor-control/docfile/oldformat/old_line_composer.h"
#include "editor-control/docfile/oldformat/text_store_cursors.h"
#include "editor-control/docfile/oldformat/writer_lists.h"
#include "editor-control/textstore/tables/keisen_store.h"

namespace mavo::ovmavo {
struct CharAttr;
class CDocumentModel;
class CTextElements;
class CTextStore;
}  // namespace mavo::ovmavo

namespace mavo::ovmavo::oldformat {

class CRecordCodec;
class OldFrameTarget;
struct OldLinkLook;
struct ElementHeadEx;
struct OldSavedFrame;

// Raised by Abort; SaveArea answers its code.
struct SaveAbort {
  int code;
};

class COldBodySaver {
 public:
  static constexpr int kPageControlSubtype0TooLarge = -170;
  static constexpr int kPitchOutOfRange = -182;
  static constexpr int kTooFewCharacters = -183;
  static constexpr int kFootnotePitchOutOfRange = -199;
  static constexpr int kNoteOutOfPlace = -174;
  static constexpr int kVariableSpaceOutOfPlace = -173;
  static constexpr int kAnnotationOutOfPlace = -172;
  static constexpr int kCorrectionOutOfPlace = -171;
  static constexpr int kRegionOutOfPlace = -176;
  static constexpr int kSpacingTooNarrow = -180;
  static constexpr int kMostTextItemBytes = 120;

  COldBodySaver(CRecordCodec& codec, CDocumentModel& model);

  static constexpr int kChainDoesNotFit = -201;
  static constexpr int kObjectNotWritten = -207;

  // Area 0 the main text, 1 the footnote text, 3 the text of a box chain
  // (chainStore the store its boxes show): 1, or the code that stopped it.
  // A chain whose text runs past its last box (chainHead its first box)
  // is refused with kChainDoesNotFit.
  [[nodiscard]] int SaveArea(int area, std::uint16_t chainStore = 0, std::int32_t chainHead = -1);
  // The code an area's failure is reported with: the footnote text's and a
  // chain's codes of their own, the main text's text outside a ruled row.
  [[nodiscard]] static int AreaResult(int area, int code, bool rowOpen);
  [[noreturn]] void Abort(int code);
  // Units from the reading position to the end of the paragraph (its break
  // included); answers the units consumed.
  std::int32_t WriteBodyItems(std::int32_t limit);
  // The element at the reading position, whole; answers the units consumed.
  std::int32_t WriteElementRecord();
  std::int32_t WriteCharacter();

  // The items of a line-format record, by type.
  using LineItems = std::map<std::uint8_t, std::vector<std::uint8_t>>;
  // The paragraph records of the block at pos as items.
  void ItemsOfBlock(std::int32_t pos, LineItems& items);
  // The line-format item that marks a break of the summary ranges at the line.
  static constexpr std::uint8_t kSummaryBreakItem = 8;
  [[nodiscard]] bool SummaryBreakAt(std::int32_t position) const;
  // Writes a line-format record of the items (none when empty).
  void WriteLineRecord(const LineItems& items);

  // The ruled-line pieces of the area last saved into the codec's list of
  // the area, each on the lines of the saved body that hold its ends; true
  // without pieces. False when the body's lines cannot be had or a list
  // entry cannot be added.
  [[nodiscard]] bool CollectRuledLinePieces(int area);

  // The old anchor of a layout box or merge-field frame: its record made
  // and mapped to the frame; of an embedded object tied to its line: the
  // object written as the next old object (old kind 1 or 2). False when the
  // record cannot be made (an object not written leaves -207 for the save).
  struct FrameRecordAnchor {
    std::uint16_t oldKind = 0;
    std::int16_t number = 0;
    std::int16_t size = 0;   // across the lines, old units
    std::int16_t lines = 0;  // along them, old units
  };
  [[nodiscard]] bool MakeFrameRecord(FrameRecordAnchor& anchor, std::int32_t index);
  // The boxes that head a chain and got a record, in the order met.
  [[nodiscard]] const std::vector<std::int32_t>& ChainHeads() const { return chainHeads_; }
  // Every frame that got a record; its links must have records too.
  [[nodiscard]] const std::vector<std::int32_t>& MadeFrames() const { return madeFrames_; }

 private:
  // A ruled row: the line's value of item 1, its vertical sides as item 2,
  // and its cells with the cell texts placed into them.
  static constexpr std::uint8_t kRuledRowFlag = 1;
  static constexpr int kCellTextDoesNotFit = -160;
  void ItemsOfRuledRow(std::int32_t block, LineItems& items);
  // Item 2's bytes of the line-format record written at lineAt take the
  // sides as their decoration words.
  void PutSideItemWords(std::int32_t lineAt);
  void WriteRuledRow();
  // The paragraph block holding the line's row record; -1 without one.
  std::int32_t rowAt_ = -1;
  // Consumes the tags that open a line; answers whether a page control came.
  bool WriteLineStart(LineItems& items);
  void SkipElement();
  // The footnote text's mark without a link; false for a linked mark.
  bool WriteUnlinkedNoteMark(std::int32_t pos);
  // The text of the part whose open tag is at partPos, written at the
  // writer's end: its bytes, and its width in half-width cells.
  std::int32_t WritePartText(std::int32_t partPos, std::int32_t& width);
  void InsertPartHead(std::int32_t at, std::int32_t bytes, std::int32_t width, std::int16_t value6, std::int16_t value8);
  // A width size in layout units as cells of the laid-out line's pitch at
  // pos, counted from the next character column when fromColumn; without a
  // layout the save stops as not done.
  [[nodiscard]] std::int32_t LaidOutCells(std::int32_t pos, std::int32_t size, bool fromColumn);
  // A variable space: its record, or spaces in a tab line.
  void WriteVariableSpace(std::int32_t pos);
  // A ruby: the ruby text's part, then the base text's.
  void WriteRubyRecord(std::int32_t pos);
  // Fields (49-52) as their old records, dates and times shown at the caret
  // or of the last printing as document-information records; the text
  // cut, or a placeholder, where it is wider than the field.
  void WriteFieldRecord(std::int32_t pos, std::uint16_t kind);
  // Evenly spacing (7): its text in one part, no wider than the element.
  void WriteEvenlySpacingRecord(std::int32_t pos);
  // An annotation (25) with its note's author, date, time and text.
  void WriteAnnotationRecord(std::int32_t pos);
  // A document-information field (54), or a last-print date or time.
  void WriteDocInfoRecord(std::int32_t pos, std::uint16_t kind);
  // The width in cells of a field's size value.
  std::int32_t FieldWidth(std::int32_t pos);
  // Part 0's text written with the field modes: its bytes; width gets its
  // cells and look the decoration bits that all its bytes carry (0x10, 0x40).
  std::int32_t WriteFieldText(std::int32_t pos, std::int32_t& width, std::uint32_t& look);
  // The head of a record with a tail and one part; afterTail counts its
  // fixed data and the part's text. Longer than a record holds: stops the save.
  ElementHeadEx RecordHead(std::uint8_t headFlags, std::uint16_t kind, std::size_t afterTail, std::int32_t width,
                           std::uint32_t flags);
  // The 30-byte head and tail with the fixed data after it, at the old
  // position at; the head's first byte takes the decoration word.
  void InsertHeadWithData(std::int32_t at, const ElementHeadEx& head, const std::vector<std::uint8_t>& data,
                          std::uint32_t decoration);
  // A footnote mark (14) or the number heading its text (15): the record
  // with the shown number as its part.
  void WriteNoteRecord(std::int32_t pos, std::uint16_t kind);
  // A numbering (10), a reference to one (11) or a page reference (13):
  // the record naming its stored link, or the shown text alone where the
  // links' records do not hold the link.
  void WriteNumberingRecord(std::int32_t pos, std::uint16_t kind);
  // The target of page references (12): a 30-byte record naming its link.
  void WritePageRefMarkRecord(std::int32_t pos);
  // The head and part head of the note whose text was written from start on.
  void InsertNoteHead(std::int32_t pos, std::int32_t start, std::uint16_t kind, std::int16_t number);
  // The 30-byte head of the element at pos, at the old position at, its
  // first byte carrying the element's decoration word.
  void InsertElementHeadEx(std::int32_t pos, std::int32_t at, const ElementHeadEx& head);
  void WriteBytes(const std::uint8_t* bytes, int n, std::uint32_t decoration);
  // A named-range mark (69) as the record of the number the range table gave
  // its entry; an end mark right after a break goes in front of the break.
  void WriteNamedRangeRecord(std::int32_t pos);
  // A document button (34): its tag, coded by the outside converter for the
  // coded tag type, and its caption cut to what the record holds.
  void WriteButtonRecord(std::int32_t pos);
  // A correction (65, 66): its record, then its text with the run's marks;
  // a text a break cuts goes on into the next line. Answers the units read.
  std::int32_t WriteCorrectionRecord(std::int32_t pos, std::uint16_t kind);
  // An index entry (17): its record with the keyword, then the indexed text
  // marked; a text a break cuts goes on into the next line. Answers the
  // units read.
  std::int32_t WriteIndexEntryRecord(std::int32_t pos);
  // Fills the unset fields of an element's attributes from its style: the
  // part's style key when a part is given and names one, else key (0xFFFF:
  // none). Answers the decoration word of the element's record, also put in
  // *out when given.
  std::uint32_t ElementDecoration(CharAttr& element, const CharAttr* part, std::uint32_t* out, std::uint16_t key);
  // The look a numbering, reference or page reference at pos gives its
  // link item: its size word, completed from the character style its
  // format names, and its part's fonts as old numbers, the style's fonts
  // where the part has none.
  [[nodiscard]] OldLinkLook LinkLook(std::int32_t pos, std::uint16_t kind, std::uint16_t link);
  // A frame carried in the text: an embedded object in the line as its
  // saved object's record, a layout box or merge field as the anchor of the
  // rows it spans, its record made; other frames stop the save.
  void WriteFrameAnchor(std::int32_t pos);
  // An embedded object in the line: the object written into the codec's
  // storage as the next old object with its two records, for a line whose
  // half-width cell is p and character height h (old units). 1 with its
  // number, width in cells and old kind; 0 when it was not saved (an object
  // that could not be written leaves -207 for the save).
  struct SavedObject {
    std::int16_t number = 0;
    std::int32_t cells = 0;
    std::int32_t kind = 0;
  };
  [[nodiscard]] int SaveInlineObject(std::int32_t p, std::int32_t h, std::int32_t index, SavedObject& saved);
  // The kind-32 record of a saved object.
  void PutFrameAnchorRecord(const SavedObject& saved);
  // The frames tied to the line's paragraph, after its line-format record.
  void WriteDeferredAnchors();
  std::vector<std::int32_t> deferredAnchors_;
  // The row anchor element of the frame whose record gave anchor: row `row`
  // of `rows`, as wide as cells; 58 bytes for a box or merge field, 50 for
  // an embedded object.
  [[nodiscard]] static std::vector<std::uint8_t> RowAnchorBytes(std::int32_t cells, std::int32_t rows, std::int32_t row,
                                                                const FrameRecordAnchor& anchor);

  // Box rows. The frames tied to a paragraph that do not keep one to each
  // side of its lines (two on one side, edges out of order, one that keeps to
  // no side) are written as rows of cells, each frame's head in place of the
  // cells it covers on every row it spans. The paragraph's line is the first
  // row; false (nothing written) when its frames keep to their sides.
  [[nodiscard]] bool WriteBoxRowParagraph(LineItems& items);
  // Rows from `from` down to `to` (positions on the area's lines): each its
  // line-format record (the first's items given), width spaces and 0xFE 0x46, the frames that reach
  // into it put in, those that end in it finished.
  void WriteBoxRows(std::int32_t from, std::int32_t to, std::int32_t pitch, std::int32_t width,
                    const LineItems* firstItems);
  // The head placeholders of the row list's frames that begin at or above
  // row, in place of the row's cells under them (first the row's first cell).
  void PlaceFrameHeads(std::int32_t row, std::int32_t first, std::int32_t width);
  // The frames of the row list that end at or above row get their records
  // and their row anchors in place of their placeholders.
  void ContinueFrameTexts(std::int32_t row, std::int32_t width);
  // The row list's frames as the layout placed them.
  struct RowFrame {
    std::int32_t index = -1;
    // An embedded object's head is 50 bytes, a box's or merge field's 58.
    bool object = false;
    OldFrameRect rect;
    // Its width in half-width cells of the line it is tied to.
    std::int32_t halfCells = 0;
    // Its anchor in the text.
    std::int32_t anchorAt = -1;
  };
  std::vector<RowFrame> rowFrames_;
  // The frames the line's paragraph is tied to (its deferred anchors) as the
  // layout placed them; false when one is not a box, merge field or embedded
  // object tied to the line, or the layout cannot place it.
  [[nodiscard]] bool TiedFramesOfLine(const OldLaidOutLine& line, std::vector<RowFrame>& out);
  // The paragraph's frames that begin above its line (less the spacing
  // before it): blank lines enough to hold them go in front of the line,
  // the first carrying their anchors; a frame across the lines' whole width
  // stands in blank rows. Nothing when they cannot keep to their sides.
  void PlaceFramesAbove();
  // The pitch of the line being written, in the document's units.
  [[nodiscard]] std::int32_t LinePitch() const;
  // Ends the marks of a correction or index range.
  void EndRun();
  // The text of the part whose content starts at content, written under the
  // run's marks, which end with it; a text a break cuts goes on into the next
  // line. Answers the units of the element at pos read (length when whole).
  std::int32_t WritePartUnderRun(CTextElements& elements, std::int32_t content, std::int32_t pos,
                                 std::int32_t length);
  // A leader (21) as spaces as wide as its laid-out cell; without a layout
  // the save stops as not done.
  void WriteLeader(std::int32_t pos);
  // Ends the pending region: the n bytes written since its start become
  // the text of a region record.
  void CloseRegion(std::int32_t n);
  // The bits an element head takes inside a correction or index range.
  [[nodiscard]] std::uint32_t RunDecoration() const;

  // The document's mark tags in this text: each takes the old position of
  // the unit it stands before, and after the text goes to the codec.
  static constexpr std::uint16_t kMarkSlots = 7;
  void CollectMarks();
  void PlaceMarks(std::int32_t textPosition);
  void HandMarksToCodec(int area);
  struct PendingMark {
    std::uint16_t slot;
    std::int32_t textPosition;
    std::int32_t oldPosition;
  };
  std::vector<PendingMark> marks_;

  // The text positions of the area's pieces, mapped to old positions while
  // the text is written and to old lines after.
  void BuildAnchors(std::uint16_t store);
  void MapAnchorsBelow(std::int32_t limit, std::int32_t value);
  void EndAnchorPass(std::int32_t value);
  RuledLineAnchorMap anchors_;
  std::vector<AnchorPiece> anchorPieces_;
  std::vector<KeisenPieceValues> pieces_;

  // Bits of the open-element mask.
  static constexpr std::uint32_t kOpenEvenSpacing = 0x2;
  static constexpr std::uint32_t kOpenRegion = 0x4;
  static constexpr std::uint32_t kOpenFieldText = 0x80;
  static constexpr std::uint32_t kOpenIndexRange = 0x40;
  static constexpr std::uint32_t kOpenCorrection = 0x200;
  static constexpr std::uint32_t kOpenFrameAnchor = 0x1000;
  static constexpr std::uint32_t kOpenButtonText = 0x2000;
  // Writer flag while a correction or index range marks what is written.
  static constexpr std::uint32_t kDecorationRun = 0x80;
  static constexpr std::uint32_t kRegionPending = 0x40;
  // Writer modes while a note's text is written: note text, no font escapes.
  static constexpr std::uint32_t kNoteTextModes = 0x500;
  static constexpr std::uint32_t kTabsAsSpacesMode = 0x200;

  CRecordCodec& codec_;
  CDocumentModel& model_;
  OldFrameTarget* frames_ = nullptr;
  std::vector<std::int32_t> chainHeads_;
  std::vector<std::int32_t> madeFrames_;
  ComposeSettings compose_;
  bool haveCompose_ = false;
  OldParaAttrs linePara_;
  CTextStore* store_ = nullptr;
  OldBodyWriter out_;
  TextStoreReader in_;
  LineRecordState lineState_;
  LineRecordFlags lineFlags_;
  std::uint32_t writerFlags_ = 0;
  std::uint32_t openMask_ = 0;
  // Fields written so far: their numbers in a version-3 layout.
  std::int16_t fieldsWritten_ = 0;
  // The old position of the last break's control pair; -1 before one.
  std::int32_t lastBreak_ = -1;
  // Where the text of the line after that break begins, past its line record.
  std::int32_t breakLineStart_ = -1;
  // A correction's marks on what it holds: the bits it owns and their values.
  std::uint32_t runMask_ = 0;
  std::uint32_t runValue_ = 0;
  // The old position where the pending region began; -1 without one.
  std::int32_t regionStart_ = -1;
  bool pairOpen_ = false;  // the last unit written opened a surrogate pair
  // The pending region began over the base of the ruby being written.
  bool rubyRegion_ = false;
  // Set when an element's text ended the line before the element ended.
  bool lineCut_ = false;
};

// The main text and the footnote text into the codec's body holders, then
// the codec's streams: 1, or the first failing code (-7 memory, -3 any other
// failure without a code).
[[nodiscard]] int SaveOldFormatBody(CRecordCodec& codec, CDocumentModel& model);

// 0 for a frame whose placement the older layouts hold, else the refusal
// (-163 on the page, -164 a box and -165 a merge field in the text line).
[[nodiscard]] int RefusedFrameMode(const OldSavedFrame& frame);

// The text of the chain the box heads, saved as the chain's own document
// into the codec's chain-document block and named in the boxes' records:
// 1, -7, or the chain's code.
[[nodiscard]] int SaveBoxChainText(CRecordCodec& codec, CDocumentModel& model, std::int32_t head);

}  // namespace mavo::ovmavo::oldformat
