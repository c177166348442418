#pragma once
// The copy side of the fragment transfer: copy, cut and clear of ranges,
// the text of a block, leaf content and text export. The writer measures the
// engine's ranges with its own line walker, reads the document's text stores
// itself (through the fragment host's model) and removes what it cut through
// the walker. One writer serves one call.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editor-control/clipboard/transfer_base.h"
#include "editor-control/clipboard/transfer_error.h"
#include "editor-control/clipboard/transfer_span.h"
#include "platform/com/com_ptr.h"

namespace mavo::platform {
class IUnknown;
class Storage;
class Stream;
}

namespace mavo::ovmavo {

class CCopyLineText;
class CDocumentModel;
class CEditPublic;
class CEditDataSource;
class CEditRange;
class CFragmentText;
class CRangeUnit;
struct RuledLineWidths;
class CSpanCopier;
class FragmentHost;
struct RangeGeometry;

namespace transfer {
// Types of TransferRange and TransferRanges.
inline constexpr int kCopy = 0;
inline constexpr int kCut = 1;
inline constexpr int kClear = 2;
// Kinds of MapTransferError.
inline constexpr int kCopyKind = 1;
inline constexpr int kCutKind = 2;
inline constexpr int kPasteKind = 3;
inline constexpr int kLeafKind = 4;
inline constexpr int kAlbumKind = 5;
// Operation codes.
inline constexpr int kOperationRender = 2;
inline constexpr int kOperationDeleteWorker = 4;
inline constexpr int kOperationCopy = 18;
inline constexpr int kOperationClear = 20;
inline constexpr int kOperationCut = 22;
inline constexpr int kOperationSave = 26;
// Range units.
inline constexpr int kLineUnit = 2;
inline constexpr int kBlockUnit = 5;
inline constexpr int kFrameUnit = 32;
inline constexpr int kWholeTextUnit = 7;
// Text export kinds.
inline constexpr int kExportCsv = 16;
inline constexpr int kExportBlankSeparated = 17;
inline constexpr int kExportText = 18;
inline constexpr int kExportFootnotes = 21;
}  // namespace transfer

class CTransferWriter final : public CTransferBase {
 public:
  // edit may be null: then only copies, renders and exports of spans run.
  CTransferWriter(CEditPublic* edit, FragmentHost& fragments);
  ~CTransferWriter() override;

  // ---- Over the engine's ranges -------------------------------------------------------
  // Type 0 copy, 1 cut, 2 clear of one range: measured and checked first,
  // then copied and removed under the undo mark. 1 or a negative code; a
  // failure after the mark takes back what the call changed.
  [[nodiscard]] std::int32_t TransferRange(CRangeUnit& range, int type);
  // The same over the ranges of the list, copied into one fragment.
  [[nodiscard]] std::int32_t TransferRanges(CEditRange& list, int type);
  // The frames copied (type 0) into one frame fragment on the clipboard: one
  // anchor per frame in its text, the frames' own streams beside it. The
  // document is not changed (the frame controller removes what it cuts).
  // 1 or a negative code; the clipboard keeps what it had on a failure.
  [[nodiscard]] std::int32_t TransferFrames(const std::vector<std::int32_t>& frames, int type);
  // The same fragment for a drag of the frames: out receives its storage,
  // the clipboard is not touched. 1 or a negative code.
  [[nodiscard]] std::int32_t CopyFramesToStorage(const std::vector<std::int32_t>& frames,
                                                 std::shared_ptr<platform::Storage>& out);
  // The check before a block is cut or cleared: 1 when it may go, else
  // -91, -92, -95 or -97.
  [[nodiscard]] std::int32_t CheckBlockRange(CRangeUnit& block);
  [[nodiscard]] std::int32_t CopyBlock(CRangeUnit& block);
  [[nodiscard]] std::int32_t CreateRangeDataObject(CRangeUnit& range, platform::IUnknown** out);
  // The frames as an album leaf: their fragment offered as a document
  // object, one reference in *out; kDone or the writer's code.
  [[nodiscard]] std::int32_t WriteAlbumLeaf(const std::vector<std::int32_t>& frames, platform::IUnknown** out);
  // The whole lines the range touches (null: the whole text), as ExportText below.
  [[nodiscard]] std::int32_t ExportText(platform::Stream& stream, int kind, bool unicode, int columns,
                                        CRangeUnit* range);
  // The range prepared as a copy would: its store, positions and first line. 1 or a code.
  [[nodiscard]] std::int32_t GetRangeGeometry(CRangeUnit& range, RangeGeometry& out);
  // The range removed after a drag moved its content elsewhere (a clear,
  // checked as one); with caret the caret goes to where the range began.
  // 1 or a code; a failure leaves the text as it was.
  [[nodiscard]] std::int32_t ClearMovedRange(CRangeUnit& range, bool caret);
  // What a drag of the range offers on source, most of it made only when a
  // drop target asks (the source's drag renderer answers from the range):
  // 1, or 0 when the range cannot be dragged. sgmlMarker: the SGML
  // tag-editing mode's marker goes along.
  [[nodiscard]] int OfferRangeForDrag(CEditDataSource& source, CRangeUnit& range, bool sgmlMarker);
  // The range's fragment, without plain text, in out: 1 or a code.
  [[nodiscard]] std::int32_t CopyRangeToStorage(CRangeUnit& range, std::shared_ptr<platform::Storage>& out);
  // The partial save: the range (a range of another unit counts whole
  // lines) written straight into a document storage in the file version's
  // layout (6, else 5): its text, footnotes, frames, the document streams it
  // refers to and its paste properties; nothing committed. 1 or a code.
  [[nodiscard]] std::int32_t SaveRangeToStorage(platform::Storage& storage, CRangeUnit& range, int version);
  // The range's plain text as CF_TEXT's block in out: 1 or a code.
  [[nodiscard]] std::int32_t CopyRangeToText(CRangeUnit& range, std::vector<std::uint8_t>& out);

  // ---- Over spans already measured --------------------------------------------------------
  [[nodiscard]] std::int32_t TransferRange(const TransferRangeSpans& range, int type);
  [[nodiscard]] std::int32_t TransferRanges(const std::vector<TransferRangeSpans>& ranges, int type);
  // A block's lines as one block fragment on the clipboard, its plain text
  // a line feed after each line; completeness is what the fragment tells a
  // move of it. 1 or a code; the document is not changed.
  [[nodiscard]] std::int32_t CopyBlock(const TransferRangeSpans& block, std::int32_t completeness = 1);
  // The leaf content of a range: its fragment and snapshot picture in a data
  // object without owner, handed out with one reference in *out. 1, or a
  // code with *out null; the document is not changed.
  [[nodiscard]] std::int32_t CreateRangeDataObject(const TransferRangeSpans& range, platform::IUnknown** out);
  // The text of range (null: the whole main part, for kind 21 the
  // footnotes) written into stream as kind 16 CSV with columns fields a row,
  // 17 comma-separated from blank-separated, 18 and 21 as they are, or with
  // unicode as UTF-16 with its mark. 1, or -9 without footnotes, -26 for
  // another kind, -3 when the stream refuses.
  [[nodiscard]] std::int32_t ExportText(platform::Stream& stream, int kind, bool unicode, int columns,
                                        const TransferRangeSpans* range);
  // The summary's sentences as a fragment of their own, one after the
  // other, a line feed between sentences of different paragraphs: handed
  // out in out. 1, or -7 without a summarizer, or a code.
  [[nodiscard]] std::int32_t CopySummary(std::shared_ptr<platform::Storage>& out);
  // Whole lines first..last of the main part removed as a cut removes
  // text; lines beyond the text are clipped to its last line, a first line
  // beyond it removes nothing. The caller lays the lines out again. 1 with
  // the units removed in removed, or a code (nothing removed).
  [[nodiscard]] std::int32_t BeginLines(std::int32_t first, std::int32_t last, std::int32_t& removed);
  // The plain text the last copy collected (CR as LF, what elements show).
  [[nodiscard]] const std::u16string& PlainText() const { return plain_; }

 private:
  // A range measured for a cut or clear: where it is, and (for the engine's
  // ranges) the range itself, to be taken out of its list afterwards.
  struct Measured;

  void CleanUp() override;
  [[nodiscard]] CDocumentModel& Model();
  [[nodiscard]] CCopyLineText& LineText();
  [[nodiscard]] bool CorrectionMode();
  [[nodiscard]] std::int32_t Transfer(std::vector<Measured>& ranges, int type);
  [[nodiscard]] Measured Measure(CRangeUnit& range, bool removes);
  // What a leaf or a drag takes of a range: its pieces, a block's lines, or its one span.
  [[nodiscard]] TransferRangeSpans RangeSpans(CRangeUnit& range);
  // The block check of a block that is only copied: 1 or -92; its other codes are raised.
  [[nodiscard]] std::int32_t CheckRenderedBlock(CRangeUnit& block);
  void Copy(const std::vector<TransferRangeSpans>& ranges);
  // The copied fragment as a storage with its paste properties.
  [[nodiscard]] std::shared_ptr<platform::Storage> WriteFragment(CFragmentText& text, int unit,
                                                                 const RuledLineWidths& ruled);
  // What a paste checks of whole lines copied from ruled-line lines; nothing
  // for characters, blocks and ranges in several pieces.
  [[nodiscard]] RuledLineWidths MeasureRuledLines(const TransferRangeSpans& range);
  // The streams of the frames whose anchors text holds, into root in the
  // layout of the version: 1 or a code; modes receives bit n for each
  // placement type n met.
  [[nodiscard]] std::int32_t WriteCopiedFrames(const CFragmentText& text, platform::Storage& root,
                                               std::uint32_t& modes, int version);
  // The frames' fragment: anchors, document streams, frame streams, paste property.
  void CopyFrames(const std::vector<std::int32_t>& frames);
  // The data source that offers the fragment and its renderings.
  [[nodiscard]] platform::ComPtr<CEditDataSource> MakeDataSource(int unit);
  void Remove(std::vector<Measured>& ranges, bool cut);
  // The caret after a cut or clear of the range at g.
  void PlaceCaret(const RangeGeometry& g, int type);
  void RemoveOne(Measured& range, bool cut);
  void CopySpans(const TransferRangeSpans& range, CSpanCopier& copier, bool lineEnds);
  [[nodiscard]] std::int32_t BuildLeafContent(const TransferRangeSpans& range, platform::IUnknown** out);
  // A fragment offered as a leaf: its picture and the fragment as the
  // document format.
  [[nodiscard]] std::int32_t OfferLeaf(std::shared_ptr<platform::Storage> root, platform::IUnknown** out);
  // The range's fragment in root (plain text collected when plain is given):
  // 1 or a code. With saved, it goes into that storage instead, in the file
  // version's layout, uncommitted.
  [[nodiscard]] std::int32_t BuildFragment(const TransferRangeSpans& range, std::shared_ptr<platform::Storage>& root,
                                           std::u16string* plain, platform::Storage* saved = nullptr,
                                           int version = kNewestVersion);
  // Fragments of the clipboard and drags are always of the newest stream version.
  static constexpr int kNewestVersion = 6;

  CEditPublic* edit_;
  FragmentHost& fragments_;
  std::unique_ptr<CCopyLineText> lineText_;
  std::u16string plain_;
  int plainUnit_ = 0;
  // What a rendered fragment tells a move of it: 1, or the code a removal of its range gives.
  std::int32_t completeness_ = 1;
  std::shared_ptr<platform::Storage> storage_;
};

// A transfer code as the control's result code for a kind (1 copy, 2 cut,
// 3 paste, 4 leaf content, 5 album leaf); 0 for success.
[[nodiscard]] std::int32_t MapTransferError(std::int32_t code, int kind);

}  // namespace mavo::ovmavo
