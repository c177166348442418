#pragma once
// The copy side of the fragment transfer: copy, cut and clear of ranges,
// the text of a block, leaf content and text export. The writer walks the
// document's text stores itself (through the fragment host's model); the
// engine hands it its ranges as spans of text positions and removes, blanks
// and keeps what the writer decides. One writer serves one call.

#include <cstdint>
#include <string>
#include <vector>

#include "editor-control/clipboard/transfer_base.h"
#include "editor-control/clipboard/transfer_error.h"

namespace mavo::platform {
class IUnknown;
class Stream;
}

namespace mavo::ovmavo {

class CDocumentModel;
class CSpanCopier;
class FragmentHost;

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
inline constexpr int kOperationCopy = 18;
inline constexpr int kOperationClear = 20;
inline constexpr int kOperationCut = 22;
inline constexpr int kOperationSave = 26;
// Range units.
inline constexpr int kLineUnit = 2;
inline constexpr int kBlockUnit = 5;
inline constexpr int kWholeTextUnit = 7;
// Text export kinds.
inline constexpr int kExportCsv = 16;
inline constexpr int kExportBlankSeparated = 17;
inline constexpr int kExportText = 18;
inline constexpr int kExportFootnotes = 21;
}  // namespace transfer

// Whether a range unit takes whole lines.
[[nodiscard]] constexpr bool IsLineUnit(int unit) {
  return unit == 2 || unit == 3 || unit == 4 || unit == 6 || unit == 7;
}

// One stretch of one text part: [start, end) in text positions; a block's
// line also names its first and last column.
struct TransferSpan {
  std::uint16_t part = 0;
  std::int32_t start = -1;
  std::int32_t end = -1;
  std::int32_t firstColumn = 0;
  std::int32_t lastColumn = -1;
  [[nodiscard]] bool IsEmpty() const { return start < 0 || end <= start; }
};

// A range as the writer sees it: its unit and its spans (one, one per line
// of a block, or one per piece of a range that comment lines split).
struct TransferRangeSpans {
  int unit = 0;
  std::vector<TransferSpan> spans;
};

// What the writer needs of the editing engine: the removals that keep its
// lines and layout current, and the place a copied fragment is kept.
class TransferTextAccess {
 public:
  virtual ~TransferTextAccess() = default;
  // Removes a span; false when nothing could be removed.
  [[nodiscard]] virtual bool DeleteSpan(const TransferSpan& span) = 0;
  // Replaces the text of a span by blanks; false when it cannot.
  [[nodiscard]] virtual bool BlankSpan(const TransferSpan& span) = 0;
  // Keeps a copied fragment's plain text as the clipboard's content.
  virtual void SetFragment(std::u16string text, int unit) = 0;
  // True while corrections are recorded: only character units may go.
  [[nodiscard]] virtual bool CorrectionMode() = 0;
};

class CTransferWriter final : public CTransferBase {
 public:
  CTransferWriter(TransferTextAccess& access, FragmentHost& fragments);

  // Type 0 copy, 1 cut, 2 clear of one range; 1 or a negative code. A
  // failure after the undo mark takes back what the call changed.
  [[nodiscard]] std::int32_t TransferRange(const TransferRangeSpans& range, int type);
  // The same over several ranges, copied into one fragment.
  [[nodiscard]] std::int32_t TransferRanges(const std::vector<TransferRangeSpans>& ranges, int type);
  // The check before a block is cut: 1 when it may go.
  [[nodiscard]] std::int32_t CheckBlockRange(const TransferRangeSpans& block);
  // A block's lines as one fragment's text, a line feed after each line.
  [[nodiscard]] std::int32_t CopyBlock(const TransferRangeSpans& block);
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
  // The plain text the last copy collected (CR as LF, what elements show).
  [[nodiscard]] const std::u16string& PlainText() const { return plain_; }

 private:
  void CleanUp() override;
  [[nodiscard]] CDocumentModel& Model();
  void Copy(const std::vector<TransferRangeSpans>& ranges);
  void Remove(const std::vector<TransferRangeSpans>& ranges);
  void CopySpans(const TransferRangeSpans& range, CSpanCopier& copier, bool lineEnds);
  [[nodiscard]] std::int32_t BuildLeafContent(const TransferRangeSpans& range, platform::IUnknown** out);

  TransferTextAccess& access_;
  FragmentHost& fragments_;
  std::u16string plain_;
  int plainUnit_ = 0;
};

// The block clearer: kinds 3-6 (the clear targets 1-4) and 7 (after a block
// cut). Text goes for kinds 3, 4 and 7, replaced by blanks so that what lies
// right of the block keeps its place; frames and ruled lines are the
// neighbours' to remove.
class CTransferText {
 public:
  explicit CTransferText(TransferTextAccess& access) : access_(access) {}
  // 1, or -90 for a range that is not a block.
  [[nodiscard]] std::int32_t ClearBlock(const TransferRangeSpans& range, int kind);

 private:
  TransferTextAccess& access_;
};

// A transfer code as the control's result code for a kind (1 copy, 2 cut,
// 3 paste, 4 leaf content, 5 album leaf); 0 for success.
[[nodiscard]] std::int32_t MapTransferError(std::int32_t code, int kind);

}  // namespace mavo::ovmavo
