#pragma once
// The copy side of the fragment transfer in its least form: the copy, cut
// and clear of ranges and blocks as plain text, the block clearer and the
// mapping of transfer codes to the control's result codes. The ranges come
// as spans of text positions; the engine reads, deletes and blanks them for
// the writer and keeps the fragment it is handed.

#include <cstdint>
#include <string>
#include <vector>

namespace mavo::platform {
class IUnknown;
}

namespace mavo::ovmavo {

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
// Codes.
inline constexpr std::int32_t kDone = 1;
inline constexpr std::int32_t kWriteFailure = -3;
inline constexpr std::int32_t kMemory = -7;
inline constexpr std::int32_t kInconsistent = -90;
inline constexpr std::int32_t kNotTransferable = -92;
inline constexpr std::int32_t kNothing = -98;
inline constexpr std::int32_t kCorrectionUnits = -99;
// A line-unit range in a fragment of several ranges.
inline constexpr int kLineUnit = 2;
inline constexpr int kBlockUnit = 5;
}  // namespace transfer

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

// What the writer needs of the engine.
class TransferTextAccess {
 public:
  virtual ~TransferTextAccess() = default;
  // The plain text of a span; false when it cannot be read.
  [[nodiscard]] virtual bool ReadSpan(const TransferSpan& span, std::u16string& out) = 0;
  // Removes a span; false when nothing could be removed.
  [[nodiscard]] virtual bool DeleteSpan(const TransferSpan& span) = 0;
  // Replaces the text of a span by blanks; false when it cannot.
  [[nodiscard]] virtual bool BlankSpan(const TransferSpan& span) = 0;
  // Keeps a copied fragment as the clipboard's content.
  virtual void SetFragment(std::u16string text, int unit) = 0;
  // True while corrections are recorded: only character units may go.
  [[nodiscard]] virtual bool CorrectionMode() = 0;
};

class CTransferWriter {
 public:
  explicit CTransferWriter(TransferTextAccess& access, FragmentHost* fragments = nullptr)
      : access_(access), fragments_(fragments) {}

  // Type 0 copy, 1 cut, 2 clear of one range; 1 or a negative code.
  [[nodiscard]] std::int32_t TransferRange(const TransferRangeSpans& range, int type);
  // The same over several ranges, copied into one fragment.
  [[nodiscard]] std::int32_t TransferRanges(const std::vector<TransferRangeSpans>& ranges, int type);
  // The check before a block is cut: 1 when it may go.
  [[nodiscard]] std::int32_t CheckBlockRange(const TransferRangeSpans& block);
  // A block's lines as one fragment, a line feed after each line.
  [[nodiscard]] std::int32_t CopyBlock(const TransferRangeSpans& block);
  // The leaf content of a range: its fragment and snapshot picture in a data
  // object without owner, handed out with one reference in *out. 1, or a
  // code with *out null; the document is not changed.
  [[nodiscard]] std::int32_t CreateRangeDataObject(const TransferRangeSpans& range, platform::IUnknown** out);

 private:
  [[nodiscard]] std::int32_t Copy(const std::vector<TransferRangeSpans>& ranges);
  [[nodiscard]] std::int32_t Remove(const std::vector<TransferRangeSpans>& ranges);
  [[nodiscard]] std::int32_t BuildLeafContent(const TransferRangeSpans& range, platform::IUnknown** out);

  TransferTextAccess& access_;
  FragmentHost* fragments_;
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
