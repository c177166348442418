#pragma once
// Small services through which the frame controller and the fragment paste
// reach their streams: the openers of the frame streams, the ordered
// (key, value) list frames are sorted with, and the frames a copied fragment
// carries in "hint_paste_frame".

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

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

// (key, value) pairs ordered by ascending key once; a sorted list is not sorted again.
class CSortedPairList {
 public:
  struct Pair {
    std::int32_t key;
    std::int32_t value;
    friend bool operator==(const Pair&, const Pair&) = default;
  };

  // False on memory exhaustion.
  [[nodiscard]] bool Add(std::int32_t key, std::int32_t value);
  void Clear();
  void Sort();
  [[nodiscard]] bool IsSorted() const { return sorted_; }
  const std::vector<Pair>& Pairs() const { return pairs_; }

 private:
  std::vector<Pair> pairs_;
  bool sorted_ = false;
};

class CChunkedStream;

// The streams one save of the frames writes: the frame texts and their
// position tables as chunked streams, and up to ten storage streams. Made
// for the save and deleted after it.
class CFrameStreamSet {
 public:
  static constexpr int kFrameSaveMode = 3;
  static constexpr std::size_t kStreamCount = 10;

  explicit CFrameStreamSet(platform::Storage& storage);
  ~CFrameStreamSet();
  CFrameStreamSet(const CFrameStreamSet&) = delete;
  CFrameStreamSet& operator=(const CFrameStreamSet&) = delete;

  platform::Storage& Storage() const { return storage_; }
  [[nodiscard]] int Mode() const { return mode_; }
  CChunkedStream& Texts() { return *texts_; }
  CChunkedStream& PositionTables() { return *positionTables_; }
  std::shared_ptr<platform::Stream>& StreamAt(std::size_t i) { return streams_[i]; }
  [[nodiscard]] std::int32_t FrameCount() const { return frameCount_; }
  // Releases the open streams; the chunked streams forget theirs.
  void Release();

 private:
  platform::Storage& storage_;
  std::unique_ptr<CChunkedStream> texts_;
  std::unique_ptr<CChunkedStream> positionTables_;
  std::array<std::shared_ptr<platform::Stream>, kStreamCount> streams_;
  std::int32_t frameCount_ = 0;
  int mode_ = kFrameSaveMode;
};

// A frame record as a fragment carries it; the frame layer reads its fields.
struct PastedFrameRecord {
  static constexpr std::size_t kSize = 36;
  std::array<std::uint8_t, kSize> bytes{};
};

using CPastedFrameList = std::vector<std::unique_ptr<PastedFrameRecord>>;

// The frame count (big-endian 32-bit), then that many records. A record that
// cannot be read ends the list and answers false, as does a missing stream.
[[nodiscard]] bool ReadPastedFrames(platform::Storage& storage, CPastedFrameList& list);

class CTransferFontMap;

// A font number of a transferred fragment in the document it goes into: the
// special numbers (bit 15 set) stay as they are, the others go through the
// transfer's font map.
[[nodiscard]] std::uint16_t MapTransferFont(const CTransferFontMap& map, std::uint16_t font);

}  // namespace mavo::ovmavo
