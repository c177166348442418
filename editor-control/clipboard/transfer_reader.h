#pragma once
// The paste side of the fragment transfer: a clipboard format, a dropped or
// leaf data object brought into the text at a place. A range fragment is
// read in a document of its own, its fonts and footnotes are taken into the
// target document's numbering, and its text goes in at the target; plain
// text and RTF come in the same way. One reader serves one call, under the
// run protocol of CTransferBase: a failure leaves the document as it was.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "editor-control/clipboard/pasted_control_tags.h"
#include "editor-control/clipboard/transfer_base.h"

namespace mavo::platform {
class IDataObject;
class Storage;
class Stream;
struct StgMedium;
}  // namespace mavo::platform

namespace mavo::ovmavo {

class CCopyLineText;
class CDocumentModel;
class KeisenStore;
class LoadedFragment;
struct CharAttr;
struct PastedIdMaps;
class CEditPublic;
class CRangeUnit;
class CTextStore;
class FragmentHost;
struct CEditLocation;

namespace transfer {
// Operation codes of the reader.
inline constexpr int kOperationPaste = 17;
// Codes the reader raises besides the writer's.
inline constexpr std::int32_t kUnknownUnit = -1;
inline constexpr std::int32_t kUnreadable = -2;
inline constexpr std::int32_t kNoDocumentText = -27;
inline constexpr std::int32_t kTargetRefused = -100;
inline constexpr std::int32_t kNotRun = -100;
inline constexpr std::int32_t kMediumNotCopied = 249;
// Target conflicts of a block paste.
inline constexpr std::int32_t kBlockOnAreaEdge = -118;
inline constexpr std::int32_t kBlockWidthsDiffer = -120;
inline constexpr std::int32_t kBlockOnBorderLine = -121;
inline constexpr std::int32_t kBlockPastMargin = -124;
inline constexpr std::int32_t kBlockCellEdge = -127;
// Whole ruled lines onto lines narrower than they are.
inline constexpr std::int32_t kRuledLinesTooWide = -123;
// Frames a place outside the main text cannot take.
inline constexpr std::int32_t kFramesRefusedByKind = -112;
// Ruled lines into a frame anchored in the text.
inline constexpr std::int32_t kRuledLinesInAnchoredFrame = -118;
}  // namespace transfer

// The words of a fragment's "PasteProperty" the reader acts on.
struct PasteProperties {
  int unit = 0;
  bool sameSource = false;
  std::int32_t completeness = 1;
  int lineEndKind = 3;
  // Whole lines from ruled-line lines: their area's line width and their
  // widest row, in half-width cells.
  bool ruledLines = false;
  std::int32_t ruledLineWidth = 0;
  std::int32_t ruledLineMaxWidth = 0;
  // Frames of placement type 2 and of type 1 came along.
  bool modeTwoFrames = false;
  bool modeOneFrames = false;
  // Pieces of ruled lines came along.
  bool ruledLineData = false;
};

// One line of a block fragment's "PasteProperty" and where the paste put it.
struct BlockPasteLine {
  std::int32_t line = 0;  // the target line
  std::int32_t width = 0;
  std::int32_t units = 0;
  bool hasRuledChars = false;
  std::int16_t endCorrection = 0;
  std::int16_t startCorrection = 0;
  std::int32_t frameCount = 0;
  bool leftInCell = false;
  bool rightInCell = false;
  std::int32_t footnoteUnits = 0;
  bool allCells = false;
  std::int32_t targetPos = -1;
  std::int32_t insertedCount = 0;
};

// A block fragment's paste properties, and the target the paste measured.
struct BlockPasteProperties {
  std::uint16_t stamp[4] = {};  // the source's instance and process, low words first
  std::int32_t completeness = 1;
  std::int32_t blockWidth = 0;
  bool oddOffset = false;
  bool ruledLineData = false;
  bool ruledLines = false;
  std::vector<BlockPasteLine> lines;
  std::vector<std::int32_t> frames;
  bool sameSource = false;
  std::int32_t blockColumn = 0;
  std::int32_t lineWidth = 0;
};

class CTransferReader final : public CTransferBase {
 public:
  // Kinds of the result translation.
  static constexpr int kReplaceKind = 2;
  static constexpr int kPasteKind = 3;
  static constexpr int kAlbumLeafKind = 5;
  static constexpr int kInsertFileOperation = 25;

  // A reader that pastes into the engine's document.
  CTransferReader(CEditPublic* edit, FragmentHost& host);
  ~CTransferReader() override;

  // Commands 0-6 at a place (the format of command 0; the source of the
  // others: the file's storage of commands 1 and 2, the file's stream of
  // commands 3-5, the data object of command 6); the reader's result, 1 on
  // success.
  [[nodiscard]] std::int32_t Read(std::int32_t command, std::uint32_t format, const CEditLocation& at, void* source);
  // The paste of one clipboard format at a place, times times: 1 or a code.
  [[nodiscard]] std::int32_t PasteByFormat(const CEditLocation& at, std::uint16_t format, std::int32_t times);
  // The move of a block inside its own control by drag and drop: the first
  // listed range, a block, is cleared, then the dragged block goes in at the
  // drop place found again on the cleared lines. One undo step, taken back
  // whole on a failure; 1 or a code (-90 without a block range to move).
  [[nodiscard]] std::int32_t DropBlockMove(platform::IDataObject& data, const CEditLocation& drop);
  // A dragged data object's format pasted at a place, as the clipboard's paste does: 1 or a code.
  [[nodiscard]] std::int32_t PasteDropped(platform::IDataObject& data, const CEditLocation& at, std::uint16_t format);
  // Where a drop put its text: the part and the span [start, end), start -1
  // when unknown (a block, an SGML item, nothing inserted).
  struct DropSpan {
    std::uint16_t part = 0;
    std::int32_t start = -1;
    std::int32_t end = -1;
  };
  // Dragged data of a format dropped at a place. dragged: the range of this
  // control being dragged, null for a drag from elsewhere; a move of it takes
  // only a fragment copied whole, and a place inside it is refused (-100).
  // 1 or a code; a failure leaves the document as it was.
  [[nodiscard]] std::int32_t DropContent(platform::IDataObject& data, const CEditLocation& at, std::uint16_t format,
                                         std::uint32_t effect, CRangeUnit* dragged, DropSpan& out);
  // A character or line range of this control dragged to a place in it: its
  // fragment goes in there and the range is removed, as one undo step taken
  // back whole on a failure. 1 or a code (-100 for a place inside the range).
  [[nodiscard]] std::int32_t DropRangeMove(platform::IDataObject& data, CRangeUnit& dragged, const CEditLocation& drop,
                                           DropSpan& out);
  // A summary copy's fragment pasted at a place as one step, taken back
  // whole on a failure; 1 or a code. The storage stays the caller's.
  [[nodiscard]] std::int32_t InsertSummaryStorage(platform::Storage& storage, const CEditLocation& at);
  // A document file's storage inserted at a place (file insertion; generation
  // 1 for the previous version's streams), as one step taken back whole on a
  // failure; 1 or a code. The storage stays the caller's.
  [[nodiscard]] std::int32_t InsertDocumentStorage(platform::Storage& storage, const CEditLocation& at, int generation);
  // A text file's stream inserted at a place: import kind 0 plain text with
  // its byte-order mark, 1 comma-separated fields as lines, 2 as tabs. One
  // step, taken back whole on a failure; 1 or a code.
  [[nodiscard]] std::int32_t InsertTextStream(platform::Stream& stream, const CEditLocation& at, int importKind);
  // A dry run of a paste of class 503 (text), 504 (a document fragment) or
  // 505 (a block) from the clipboard at a place: the fragment is fetched and
  // its paste properties read, the target prepared and checked, nothing is
  // inserted. 0 when the paste may run, else the control's result code.
  [[nodiscard]] std::int32_t Test(std::int32_t code, const CEditLocation& at);

 private:
  // A fragment or document storage inserted at a place as one step of operation.
  [[nodiscard]] std::int32_t InsertStorage(platform::Storage& storage, const CEditLocation& at, int operation,
                                           bool olderGeneration);
  // Where a paste goes: a part, a position, and the line and column of the place.
  struct Target {
    std::uint16_t part = 0;
    std::int32_t position = 0;
    std::int32_t line = 0;
    std::int32_t column = 0;
    std::int32_t unitIndex = 0;
    std::int32_t start = -1;  // where the first repetition went in
    // Whole lines go in before the target paragraph's own record.
    bool lineStart = false;
  };
  using BlockLine = BlockPasteLine;
  using BlockPaste = BlockPasteProperties;
  using FootnotePairs = std::vector<std::pair<std::uint16_t, std::uint16_t>>;

  [[nodiscard]] static Target TargetAt(const CEditLocation& at);
  // After a paste at a place: characters leave the caret at the start of
  // what went in; whole lines leave it on its line and column, where the
  // first pasted line now stands.
  void PlaceCaret(const Target& target, const CEditLocation& at);
  // The checks of a character target (units 0 and 1): the engine's insert
  // check at the place, its refusals raised as the paste's codes.
  void CheckCharacterTarget(const CEditLocation& at);
  // The check of a line target (whole lines): ruled lines refused on a line
  // narrower than both their area's lines and their widest row.
  void CheckLineTarget(const Target& target, const PasteProperties& properties);
  // The storage of the first of formats the data object offers; raises -7
  // when none is offered. The medium holds it.
  [[nodiscard]] platform::Storage& FetchStorage(platform::IDataObject& data,
                                                std::initializer_list<std::uint16_t> formats, platform::StgMedium& medium,
                                                std::uint16_t& fetched);
  void CleanUp() override;
  [[nodiscard]] CDocumentModel& Model();
  [[nodiscard]] int StyleVersion() const;
  [[nodiscard]] int TextVersion() const;
  [[nodiscard]] std::int32_t PasteFrom(platform::IDataObject& data, const CEditLocation& at, std::uint16_t format,
                                       std::int32_t times);
  // Raises -100 when a place lies inside the dragged range.
  void RefuseDropIntoRange(CRangeUnit& dragged, const CEditLocation& at);
  // The range fragment in storage into the target; raises codes.
  void PasteFragment(platform::Storage& storage, Target& target);
  void InsertPlainText(std::span<const std::uint8_t> block, bool unicode, Target& target);
  // What import puts into a scratch store (it answers the units, and is told
  // whether page breaks become line feeds) goes in at the target.
  void InsertImported(Target& target, const PasteProperties& properties,
                      const std::function<std::int32_t(CTextStore*, bool)>& import);
  // Where properties' text goes in at the target: characters at the place,
  // whole lines at the start of the target line, which is made to start a
  // paragraph. A repetition goes on where the last one ended. Raises -100.
  void ComputeInsertPosition(Target& target, const PasteProperties& properties);
  // After the text went in before the target's position: the line end that
  // keeps pasted lines apart from the text after them, and the page style
  // the lines after pasted lines had; the position moves past what was added.
  void FinishInsertedLines(Target& target, const PasteProperties& properties);
  // The page the target's lines belong to, for the pasted control tags.
  [[nodiscard]] ControlTagTarget ControlTagTargetOf(const Target& target);
  // Pasted whole lines that changed the page style: the lines after them keep theirs.
  void KeepPageStyleAfterLines(Target& target);
  // While corrections are recorded, the count units before the target's
  // position are an insertion: its look, and a mark of its own on each line
  // they cover; the position moves past the marks' tags.
  void MarkCorrectionInsertion(Target& target, std::int32_t count);
  void PasteRtf(std::span<const std::uint8_t> block, Target& target);
  // The block fragment in storage laid over the lines from the target's on;
  // older: the first generation's property layout. Raises codes.
  void PasteBlockFragment(platform::Storage& storage, Target& target, bool older, bool internalMove);
  void PasteSgmlItem(platform::Storage& item, Target& target);
  // The frames of a frame fragment, anchored at the caret; raises codes.
  void PasteFrameFragment(platform::Storage& storage);
  [[nodiscard]] BlockPaste ReadBlockPasteProperty(platform::Storage& storage, bool older, bool internalMove);
  // The block's column on the target line, its target lines and their checks; raises the conflicts.
  void PrepareBlockTarget(BlockPaste& block, const Target& target);
  void InsertBlockLines(BlockPaste& block, platform::Storage& storage, Target& target);
  // The loaded fragment's main text (its end mark left out) and its
  // footnote store (null when none); the fragment's model. Raises -27.
  void TakeFragmentPieces(CDocumentModel& source, KeisenStore* pieces, std::uint16_t part);
  [[nodiscard]] CDocumentModel* LoadFragmentText(platform::Storage& storage, std::unique_ptr<LoadedFragment>& loaded,
                                                 std::u16string& units, std::vector<CharAttr>& records,
                                                 CTextStore*& notes);
  // The fragment's footnote marks renumbered as new links of the target: old and new ids in text order.
  [[nodiscard]] FootnotePairs TakeFootnoteMarks(CTextStore* sourceNotes, std::u16string& units,
                                                std::vector<CharAttr>& records);
  // The elements of the fragment's text that the part (the main text, a
  // footnote's text or a frame's text) cannot hold unwrapped (their visible
  // text stays) or dropped, before any of their links is made.
  void FitElementsToPart(std::u16string& units, std::vector<CharAttr>& records, std::uint16_t part);
  // The pasted document-information fields and current date and time fields
  // show this document's values.
  void RenewFields(std::u16string& units, std::vector<CharAttr>& records);
  // What one paste entered of the fragment's notes and frames, so that the
  // pieces of its text (a block's lines) take them once.
  struct EnteredLinks {
    bool notes = false;
    bool frames = false;
    std::vector<std::pair<std::int32_t, std::int32_t>> frameNumbers;  // the fragment's number, the new index
  };
  // The fragment's notes and the frames its anchors name entered into the
  // document under new numbers, which the pasted elements then name; an
  // anchor whose frame did not come along goes. part: where the text goes.
  void RelinkNotesAndFrames(platform::Storage& storage, std::u16string& units, std::vector<CharAttr>& records,
                            std::uint16_t part, EnteredLinks& entered);
  // Ruled lines and their pieces go into no frame anchored in the text: raises -118.
  void CheckRuledLineTarget(const Target& target, const PasteProperties& properties);
  // Frames of placement type 2 go only into the main text: raises -112.
  static void CheckFrameTarget(const Target& target, const PasteProperties& properties);
  // The fragment's footnote texts in the order of their marks, each with
  // the free pieces lying in it (fragmentPieces) waiting in pieces' paste
  // pass at the place the text went.
  void PlaceFootnoteTexts(CTextStore& sourceNotes, const PastedIdMaps& maps, const FootnotePairs& footnotes, std::uint16_t part,
                          std::int32_t searchFrom, std::int32_t registerFrom, KeisenStore* fragmentPieces,
                          KeisenStore* pieces);
  // units with their records into the target's part at its position; the target moves past them.
  void InsertIntoTarget(const std::u16string& units, const std::vector<struct CharAttr>& records, Target& target);

  CEditPublic* edit_ = nullptr;
  FragmentHost* host_ = nullptr;
  platform::IDataObject* data_ = nullptr;
  std::unique_ptr<CCopyLineText> text_;
  bool rtf_ = false;
  bool olderGeneration_ = false;  // the fragment came in a format of the older generation
  int unit_ = 0;  // of the fragment read last; plain text pastes as characters
  bool internalMove_ = false;  // this control's range moved by a drag: only a whole fragment goes
  DropSpan lastSpan_;  // what the last paste put in
  // The target line opens its page with a page-style change: pasted lines end the page before.
  bool targetPageStyleTag_ = false;
  bool moreToCome_ = false;  // another repetition of the paste follows
  ControlTagTarget tagTarget_;
  PastedControlTags pastedTags_;
};

// The paste properties of a fragment: the stream missing gives unit 0 (2
// for RTF or a file), lineEndKind 3; raises -2 when it cannot be read and
// -1 for a unit no reader takes.
[[nodiscard]] PasteProperties ReadPasteProperties(platform::Storage& storage, bool wholeLinesWhenMissing);

// The paste properties of a block fragment ("PasteProperty", else the older
// "PastePropaties"; older: the first generation's 9-word line records).
// Raises 0 when neither stream opens and -2 when the stream ends before the
// lines and frames its header counts.
[[nodiscard]] BlockPasteProperties ReadBlockPasteProperties(platform::Storage& storage, bool older);

// The size of the block fragment on the clipboard: its widest line in
// half-width columns and its line count; false when the clipboard holds no
// block or its properties cannot be read.
[[nodiscard]] bool ReadClipboardBlockSize(CEditPublic& edit, std::int32_t& columns, std::int32_t& lines);

}  // namespace mavo::ovmavo
