#pragma once
// Small services through which the frame controller and the fragment paste
// reach their streams: the openers of the frame streams, the map of frame
// indices a paste changes, and the frames a copied fragment
// carries in "hint_paste_frame".

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/window/window_types.h"

namespace mavo::platform {
class Storage;
class Stream;
}  // namespace mavo::platform

namespace mavo::ovmavo {

inline constexpr char kFrameStream[] = "Frame";
inline constexpr char kPastedFrameStream[] = "hint_paste_frame";

// Each answers true when the stream opened (read, share exclusive); a missing
// stream is no error for the caller.
[[nodiscard]] bool OpenFrameStream(platform::Storage& storage, std::shared_ptr<platform::Stream>& out);
[[nodiscard]] bool OpenGroupingFileNameStream(platform::Storage& storage, std::shared_ptr<platform::Stream>& out);
[[nodiscard]] bool OpenPastedFrameStream(platform::Storage& storage, std::shared_ptr<platform::Stream>& out);

// (old index, new index) pairs of frames whose indices changed, sorted by
// the old one once before lookups; also the (key, value) list the frame
// controller sorts its frames by.
class CFrameIndexMap {
 public:
  struct Pair {
    std::int32_t key;
    std::int32_t value;
    friend bool operator==(const Pair&, const Pair&) = default;
  };
  static constexpr std::size_t kGrowthStep = 8;
  static constexpr std::size_t kMaxPairs = 0x1FFFFFFF;

  // The room for capacity pairs: refused below the count; when the memory
  // is not there, true only if the present room already holds it.
  [[nodiscard]] bool Reserve(std::size_t capacity);
  // False when the map is full and cannot grow.
  [[nodiscard]] bool Append(std::int32_t key, std::int32_t value);
  void Clear();
  void Sort();
  // The value of the key; -1 when absent.
  [[nodiscard]] std::int32_t Lookup(std::int32_t key) const;
  [[nodiscard]] bool IsSorted() const { return sorted_; }
  [[nodiscard]] std::size_t Count() const { return count_; }
  [[nodiscard]] std::size_t Capacity() const { return capacity_; }
  std::span<const Pair> Pairs() const { return {pairs_.get(), count_}; }

 private:
  std::unique_ptr<Pair[]> pairs_;
  std::size_t count_ = 0;
  std::size_t capacity_ = 0;
  bool sorted_ = false;
};

class CChunkedStream;

// The named streams of the frames.
enum class FrameStreamKind { kFrame, kFrameName, kHyperLinkFrame, kLayoutBox, kMergeField, kEmbedFrame, kFigure };
inline constexpr std::size_t kFrameStreamKinds = 7;
const char* FrameStreamName(FrameStreamKind kind);

// The streams of one save or load of the frames: the frame texts and their
// position tables as chunked streams, and the named streams, opened (modes 0
// and 1) or created with their version record on first use (modes 2 and 3).
class CFrameStreamSet {
 public:
  static constexpr int kDocumentLoad = 0;
  static constexpr int kPaste = 1;
  static constexpr int kDocumentSave = 2;
  static constexpr int kFrameSaveMode = 3;
  static constexpr std::size_t kStreamCount = 10;

  explicit CFrameStreamSet(platform::Storage& storage, int mode = kFrameSaveMode, bool extended = true);
  ~CFrameStreamSet();
  CFrameStreamSet(const CFrameStreamSet&) = delete;
  CFrameStreamSet& operator=(const CFrameStreamSet&) = delete;

  platform::Storage& Storage() const { return storage_; }
  [[nodiscard]] int Mode() const { return mode_; }
  [[nodiscard]] bool IsSaving() const { return mode_ == kDocumentSave || mode_ == kFrameSaveMode; }
  [[nodiscard]] bool IsExtended() const { return extended_; }
  CChunkedStream& Texts() { return *texts_; }
  CChunkedStream& PositionTables() { return *positionTables_; }
  std::shared_ptr<platform::Stream>& StreamAt(std::size_t i) { return streams_[i]; }
  // The named stream: opened, or created with its version record; null when
  // it is missing (reading) or cannot be made (saving). A read stream stands
  // after its version record, whose major is kept.
  platform::Stream* Get(FrameStreamKind kind);
  [[nodiscard]] std::uint16_t Major(FrameStreamKind kind) const { return majors_[static_cast<std::size_t>(kind)]; }
  // Reading: opens every named stream there is; false when one cannot be
  // read or, in the current layout, carries a major version above its kind's
  // (2 for "Frame" and "Figure", else 1).
  [[nodiscard]] bool OpenForRead();
  // Whether the named stream was made or opened.
  [[nodiscard]] bool Has(FrameStreamKind kind) const { return named_[static_cast<std::size_t>(kind)] != nullptr; }
  [[nodiscard]] std::int32_t FrameCount() const { return frameCount_; }
  void SetFrameCount(std::int32_t count) { frameCount_ = count; }
  // The chunked streams and storages are usable.
  [[nodiscard]] bool IsReady() const { return ready_; }
  void SetNotReady() { ready_ = false; }
  // Releases the open streams; the chunked streams forget theirs.
  void Release();
  // The frame streams and "FigureData" an earlier save left in the storage
  // destroyed; false when one that is there cannot be.
  [[nodiscard]] bool DestroyOld();

 private:
  platform::Storage& storage_;
  std::unique_ptr<CChunkedStream> texts_;
  std::unique_ptr<CChunkedStream> positionTables_;
  std::array<std::shared_ptr<platform::Stream>, kStreamCount> streams_;
  std::array<std::shared_ptr<platform::Stream>, kFrameStreamKinds> named_;
  std::array<bool, kFrameStreamKinds> tried_{};
  std::array<std::uint16_t, kFrameStreamKinds> majors_{};
  bool refused_ = false;
  std::int32_t frameCount_ = 0;
  int mode_ = kFrameSaveMode;
  bool extended_ = true;
  bool ready_ = true;
};

// One hint of "hint_paste_frame": where a copied frame stood, 32 bytes.
struct FramePasteHint {
  static constexpr std::size_t kSize = 32;
  std::int32_t index = -1;
  std::int16_t kind = 0;
  std::int16_t placementType = 0;
  std::int32_t prevLink = -1;
  std::int32_t nextLink = -1;
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;
  // False on a short read.
  [[nodiscard]] bool Read(platform::Stream& stream);
  void Write(std::vector<std::uint8_t>& out) const;
};

// The clipboard formats a frame fragment travels under: this generation's,
// then the older one's.
inline constexpr char16_t kFrameObjectFormatName[] = u"Mavo枠オブジェクト";
inline constexpr char16_t kFrameUnitFormatName[] = u"Mavo７枠単位";

using PastedFrameRecord = FramePasteHint;
using CPastedFrameList = std::vector<std::unique_ptr<FramePasteHint>>;

// The frame count (big-endian 32-bit), then that many hints. A hint that
// cannot be read ends the list and answers false, as does a missing stream.
[[nodiscard]] bool ReadPastedFrames(platform::Storage& storage, CPastedFrameList& list);

class CFramePasteHints {
 public:
  [[nodiscard]] bool Read(platform::Storage& storage) { return ReadPastedFrames(storage, hints_); }
  // The stream created (mode 0x1011) and written; false on failure.
  [[nodiscard]] static bool Write(platform::Storage& storage, const std::vector<FramePasteHint>& hints);
  // Moves the union of the rectangles so that its left edge (right edge with
  // the flag) is at x and its top at y.
  void MoveTo(const platform::WindowPoint& point, bool right);
  void Shift(const platform::WindowPoint& point);
  [[nodiscard]] std::int32_t FirstPlacementType() const { return hints_.empty() ? -1 : hints_.front()->placementType; }
  [[nodiscard]] const FramePasteHint* Find(std::int32_t index) const;
  const CPastedFrameList& Hints() const { return hints_; }

 private:
  CPastedFrameList hints_;
};

// A fragment's "Frame" stream examined before a paste.
class CFrameStreamProbe {
 public:
  // Reads the version, the count and the frame records: false for a major
  // version of 3 or more, a missing stream or any record that is not a
  // frame record or cannot be read.
  [[nodiscard]] bool ScanTypes(platform::Storage& fragment);
  // The most demanding placement type present (2, 1, 0), -1 with no frames.
  [[nodiscard]] std::int32_t AcceptsTarget() const;
  [[nodiscard]] bool FindFrame(std::int32_t index) const;

 private:
  std::array<bool, 3> types_{};
  std::vector<std::int32_t> indices_;
};

class CTransferFontMap;

// A font number of a transferred fragment in the document it goes into: the
// special numbers (bit 15 set) stay as they are, the others go through the
// transfer's font map.
[[nodiscard]] std::uint16_t MapTransferFont(const CTransferFontMap& map, std::uint16_t font);

}  // namespace mavo::ovmavo
