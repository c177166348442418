#pragma once
// Lists of unit ranges of the main text under a 16-bit key: list 1 the
// summary ranges, list 2 the paragraphs the outline display shows beyond its
// level. Follows every change of the main text, records undo 102 for each
// range added or removed, and is saved as "AbstractRange". Made on first use
// by the document model, which owns it.

#include <cstdint>
#include <memory>
#include <vector>

namespace mavo::platform {
class Storage;
class Stream;
}  // namespace mavo::platform

namespace mavo::ovmavo {

class CStreamBuffer;
class CStreamReaderBase;
class CUndoManager;
class TextStoreOwner;

inline constexpr char kAbstractRangeStream[] = "AbstractRange";

// Both ends inclusive; an empty range has end = start - 1.
struct SummaryRange {
  std::int32_t start = 0;
  std::int32_t end = -1;
  friend bool operator==(const SummaryRange&, const SummaryRange&) = default;
};

class CSummaryRangeList {
 public:
  static constexpr std::uint16_t kOpRemoved = 0;
  static constexpr std::uint16_t kOpAdded = 1;
  static constexpr std::uint16_t kOpSplit = 2;
  static constexpr std::uint16_t kOpJoin = 3;

  CSummaryRangeList(std::uint16_t key, TextStoreOwner* control);

  [[nodiscard]] std::uint16_t Key() const { return key_; }
  [[nodiscard]] std::int32_t Count() const { return static_cast<std::int32_t>(ranges_.size()); }
  const SummaryRange* At(std::int32_t index) const;

  // Each answers false (nothing changed) on memory exhaustion or a bad index.
  [[nodiscard]] bool Append(std::int32_t start, std::int32_t end);
  [[nodiscard]] bool InsertAt(std::int32_t index, std::int32_t start, std::int32_t end);
  [[nodiscard]] bool InsertSorted(std::int32_t start, std::int32_t end);
  [[nodiscard]] bool RemoveAt(std::int32_t index);
  void RemoveAll();
  [[nodiscard]] bool Contains(std::int32_t position);
  [[nodiscard]] std::int32_t IndexOf(std::int32_t position) const;
  [[nodiscard]] bool SplitAt(std::int32_t position);
  // One range ends just before the position and another starts at it: where
  // a split left them, as an older file's line marks it.
  [[nodiscard]] bool IsBreakAt(std::int32_t position) const;
  [[nodiscard]] bool JoinAt(std::int32_t position);
  // Replaces a range in place; no undo record.
  void Set(std::int32_t index, std::int32_t start, std::int32_t end);

  void OnUnitsInserted(std::int32_t pos, std::int32_t n);
  void OnUnitsDeleted(std::int32_t pos, std::int32_t n);

 private:
  void Record(std::uint16_t op, std::int32_t index, std::int32_t start, std::int32_t end);
  void ForgetCache() { cache_ = {-1, -1}; }

  std::uint16_t key_;
  TextStoreOwner* control_;
  std::vector<SummaryRange> ranges_;
  SummaryRange cache_{-1, -1};
};

class CSummaryRangeTable {
 public:
  static constexpr std::uint16_t kSummaryList = 1;
  static constexpr std::uint16_t kExpandedList = 2;
  static constexpr std::uint16_t kAllRanges = 0xFFFF;
  static constexpr std::uint16_t kSectionTag1 = 0x5001;
  static constexpr std::uint16_t kSectionTag2 = 0x5002;
  static constexpr std::uint32_t kUndoSize = 36;
  static constexpr std::uint16_t kUndoPayloadSize = 32;
  // Results of the stream operations.
  static constexpr int kOk = 1;
  static constexpr int kCannotCreate = -1;
  static constexpr int kReadError = -2;
  static constexpr int kWriteError = -3;
  static constexpr int kNoMemory = -7;
  static constexpr int kWrongHeader = -21;

  CSummaryRangeTable();
  ~CSummaryRangeTable();
  CSummaryRangeTable(const CSummaryRangeTable&) = delete;
  CSummaryRangeTable& operator=(const CSummaryRangeTable&) = delete;

  [[nodiscard]] bool Init(TextStoreOwner* control) {
    control_ = control;
    return true;
  }

  CSummaryRangeList* GetList(std::uint16_t key);
  CSummaryRangeList* FindList(std::uint16_t key) const;
  [[nodiscard]] std::size_t GetListCount() const { return lists_.size(); }
  [[nodiscard]] int AddRange(std::int32_t start, std::int32_t end, std::uint16_t key);
  [[nodiscard]] int Contains(std::int32_t position, std::uint16_t key);
  [[nodiscard]] std::int32_t FindRange(std::int32_t position, std::uint16_t key) const;
  [[nodiscard]] int IsRangeStart(std::int32_t position, std::uint16_t key) const;
  const SummaryRange* GetRange(std::int32_t index, std::uint16_t key) const;
  [[nodiscard]] std::int32_t GetCount(std::uint16_t key) const;
  [[nodiscard]] int RemoveList(std::uint16_t key, std::uint16_t index);

  void OnUnitsInserted(std::int32_t position, std::int32_t count);
  void OnUnitsDeleted(std::int32_t position, std::int32_t count);

  [[nodiscard]] int Save(platform::Storage& storage);
  // Readers take the main text's end unit: a range outside 0 to it is a read error.
  [[nodiscard]] int Load(platform::Stream& stream, std::int32_t endUnit);
  [[nodiscard]] int WriteSummaryRanges(CStreamBuffer& out, std::uint32_t& bytes);
  [[nodiscard]] int ReadSummaryRanges(CStreamReaderBase& in, std::uint32_t& bytes, std::int32_t endUnit);
  [[nodiscard]] bool ReplayUndo(CUndoManager& log);

 private:
  TextStoreOwner* control_ = nullptr;
  std::vector<std::unique_ptr<CSummaryRangeList>> lists_;
};

}  // namespace mavo::ovmavo
