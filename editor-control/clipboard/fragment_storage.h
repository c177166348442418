#pragma once
// A document fragment as the partial save writes it: the copied units with
// their records in a temporary text store of their own, and the
// "PasteProperty" stream that tells the paste side what the fragment holds.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace mavo::platform {
class Storage;
}

namespace mavo::ovmavo {

class CDocumentModel;
class CTextStore;
class CTextStoreTable;

// The fragment's text store; removed again with the object.
class CFragmentText {
 public:
  explicit CFragmentText(CTextStoreTable& stores) : stores_(stores) {}
  ~CFragmentText();
  CFragmentText(const CFragmentText&) = delete;
  CFragmentText& operator=(const CFragmentText&) = delete;

  // Copies [start, end) of source with its records after what was copied
  // before; with endWithBreak a line feed follows when the copy does not end
  // with a line break. 1, or -7 when the store cannot be made or filled.
  [[nodiscard]] int Copy(CTextStore& source, std::int32_t start, std::int32_t end, bool endWithBreak);
  CTextStore* Store() const { return store_; }
  // Units copied so far, line feeds added included.
  [[nodiscard]] std::int32_t Count() const { return copied_; }
  // The copied text ends with a line break, and holds one anywhere.
  [[nodiscard]] bool EndsWithBreak() const { return endsWithBreak_; }
  [[nodiscard]] bool HoldsBreak() const { return holdsBreak_; }

 private:
  CTextStoreTable& stores_;
  CTextStore* store_ = nullptr;
  std::uint16_t number_ = 0;
  std::int32_t copied_ = 0;
  bool endsWithBreak_ = false;
  bool holdsBreak_ = false;
};

inline constexpr std::size_t kRangePastePropertyWords = 13;
using RangePasteProperty = std::array<std::uint16_t, kRangePastePropertyWords>;

// The words of a range fragment (units 0-4, 6, 7) copied whole.
[[nodiscard]] RangePasteProperty MakeRangePasteProperty(int unit, std::uint32_t instance, std::uint32_t process,
                                                        const CFragmentText& text);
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
};
// The words of a block fragment (unit 5): a header, then one record per line.
[[nodiscard]] std::vector<std::uint16_t> MakeBlockPasteProperty(std::uint32_t instance, std::uint32_t process,
                                                                std::int32_t firstColumn,
                                                                const std::vector<BlockFragmentLine>& lines);

}  // namespace mavo::ovmavo
