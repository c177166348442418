#pragma once
// The index-entry accessor: marks the words of a range's pieces as index
// entries (kind 17, the word as the first part and its reading as the
// second, each registered in the page-index link table), removes them over
// a range or at the caret, and checks a range before.

#include <cstdint>
#include <string>

#include "editor-control/elements/element_accessor.h"
#include "editor-control/elements/range_wrap.h"

namespace mavo::ovmavo {

class CRangeUnit;

namespace index_entry {
inline constexpr std::uint16_t kKind = 17;
inline constexpr std::uint32_t kFlags = 0x000003A7;
inline constexpr std::int32_t kPayloadUnits = 5;
inline constexpr std::size_t kMostWordUnits = 64;
inline constexpr std::size_t kMostReadingUnits = 65;
// Refusals of the range check.
inline constexpr std::int32_t kWordTooLong = 0x01011C20;
inline constexpr std::int32_t kBadCharacter = 0x01011C21;
inline constexpr std::int32_t kInDecoration = 0x01011C22;
inline constexpr std::int32_t kInFootnote = 0x01011C23;
inline constexpr std::int32_t kInFrameText = 0x01011C24;
inline constexpr std::int32_t kNoMemory = 0x01011196;
}  // namespace index_entry

// The document's list of index entries, told of the entries the accessor
// adds and removes while it lives.
class IndexEntryWatcher {
 public:
  virtual void OnIndexEntryAdded(std::int32_t number) = 0;
  // After an entry's element was removed: 1 when the list was made again.
  [[nodiscard]] virtual int Refresh() = 0;

 protected:
  ~IndexEntryWatcher() = default;
};

class CIndexEntryAccessor final : public CElementAccessor {
 public:
  CIndexEntryAccessor(WorkJournal& journal, CEditPublic& edit);
  // The live list of the document's entries; null when none is made.
  void SetWatcher(IndexEntryWatcher* watcher) { watcher_ = watcher; }

  // At the attached caret: cancel.
  [[nodiscard]] int Run(AccessorOperation op, void* record) override;
  // Over a range: set (IndexEntryRecord), cancel, test.
  [[nodiscard]] int RunOnRange(AccessorOperation op, void* record, CRangeUnit& range) override;

  [[nodiscard]] int ApplyToRange(CRangeUnit& range, const IndexEntryRecord& record);
  [[nodiscard]] int CancelInRange(CRangeUnit& range);
  [[nodiscard]] int CancelAtCaret();
  // The first refusal of the range's pieces, or 0.
  [[nodiscard]] std::int32_t CheckRange(CRangeUnit& range);

 private:
  // The piece as the word an entry would wrap; 0 or the refusal.
  [[nodiscard]] std::int32_t PrepareWrap(CEditText& text, const CEditLocation& start, const CEditLocation& end, int unit,
                                         range_wrap::Span& span, std::u16string& word);
  // Unwraps every entry from from to to on the line; the number unwrapped.
  [[nodiscard]] int UnwrapEntries(CEditText& text, std::int32_t from, std::int32_t to, std::int32_t line);

  IndexEntryWatcher* watcher_ = nullptr;
};

}  // namespace mavo::ovmavo
