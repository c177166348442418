#pragma once
// The document model's record of the outline rank display: the select
// lists' settings and level entries, and the undo payload buffer they replay
// (records 106-113). Lives in the model from Init until Clear; made again on
// demand.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace mavo::ovmavo {

class CDocumentModel;
class CParagraphFilter;
class CSelectList;
class CUndoManager;

class CRankDisplayState {
 public:
  static constexpr std::uint32_t kRecordHeaderSize = 8;  // {byte size, value count}
  static constexpr std::size_t kMaxEntries = 9;

  // Binds its filter to the model; without a model it has no filter.
  explicit CRankDisplayState(CDocumentModel* model = nullptr);
  ~CRankDisplayState();
  CRankDisplayState(const CRankDisplayState&) = delete;
  CRankDisplayState& operator=(const CRankDisplayState&) = delete;

  // Frees the entries and zeroes every setting; 1, or 0 when freeing failed
  // (the filter is then dropped).
  [[nodiscard]] int Reset();
  // Reset, with the owned paragraph filter and the entry buffer gone too:
  // the document's display is built anew.
  void Clear();

  CParagraphFilter* Filter() const { return filter_.get(); }
  // The document's select list, made on first request; null when memory runs out.
  CSelectList* GetSelectList();
  [[nodiscard]] std::uint32_t StateWord() const { return state_; }
  [[nodiscard]] std::uint16_t EntryCount() const { return entryCount_; }
  // As the select lists store it; it may exceed the entries there are.
  void SetEntryCount(std::uint16_t n) { entryCount_ = n; }
  // Level entries 0-8; false beyond them.
  [[nodiscard]] bool SetEntry(std::size_t level, std::vector<std::uint16_t> values);
  const std::vector<std::uint16_t>* Entry(std::size_t level) const;
  [[nodiscard]] std::uint32_t LevelMask() const { return levelMask_; }

  // Pops the record: an 8-byte header and count 16-bit values. False when the
  // type is not its own or the header does not match the data.
  [[nodiscard]] bool ReplayUndo(CUndoManager& log, std::uint32_t type);

 private:
  std::uint32_t state_ = 0;
  std::unique_ptr<CParagraphFilter> filter_;
  std::unique_ptr<CSelectList> selectList_;
  std::vector<std::uint16_t> buffer_;
  std::uint16_t entryCount_ = 0;
  std::uint16_t secondSetting_ = 0;
  std::int32_t value1_ = 0;
  std::int32_t value2_ = 0;
  std::array<std::unique_ptr<std::vector<std::uint16_t>>, kMaxEntries> entries_;
  std::uint32_t levelMask_ = 0;
};

}  // namespace mavo::ovmavo
