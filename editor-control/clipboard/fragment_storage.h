#pragma once
// A document fragment as the partial save writes it: the copied units with
// their records in a temporary text store of their own, and the
// "PasteProperty" stream that tells the paste side what the fragment holds.

#include <array>
#include <cstdint>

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

  // Copies [start, end) of source with its records; with endWithBreak a line
  // feed follows when the copy does not end with a line break. 1, or -7 when
  // the store cannot be made or filled.
  [[nodiscard]] int Copy(CTextStore& source, std::int32_t start, std::int32_t end, bool endWithBreak);
  CTextStore* Store() const { return store_; }
  // The copied text ends with a line break, and holds one anywhere.
  [[nodiscard]] bool EndsWithBreak() const { return endsWithBreak_; }
  [[nodiscard]] bool HoldsBreak() const { return holdsBreak_; }

 private:
  CTextStoreTable& stores_;
  CTextStore* store_ = nullptr;
  std::uint16_t number_ = 0;
  bool endsWithBreak_ = false;
  bool holdsBreak_ = false;
};

inline constexpr std::size_t kRangePastePropertyWords = 13;
using RangePasteProperty = std::array<std::uint16_t, kRangePastePropertyWords>;

// The words of a range fragment (units 0-4, 6, 7) copied whole.
[[nodiscard]] RangePasteProperty MakeRangePasteProperty(int unit, std::uint32_t instance, std::uint32_t process,
                                                        const CFragmentText& text);
// Writes "PasteProperty" big-endian: 1, -7 when the stream cannot be made, -3 when it cannot be written.
[[nodiscard]] int WritePasteProperty(CDocumentModel& model, platform::Storage& storage,
                                     const RangePasteProperty& words);

}  // namespace mavo::ovmavo
