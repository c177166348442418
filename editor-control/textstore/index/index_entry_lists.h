#pragma once
// The two lists of index words of a document (1: entries linked to
// index-entry elements, 2: entries imported from an index text file), their
// index order and the index text file they are exported to and imported
// from. Each list keeps its 300-byte records in a record-array store, so
// that undo restores every link a change made; entries are addressed by
// their 16-bit id. Held by the page-index link table.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mavo::ovmavo {

class CRecordArrayStore;
class CUndoManager;

inline constexpr std::int16_t kNoIndexEntry = -1;
inline constexpr std::size_t kIndexEntryRecordSize = 300;
inline constexpr std::size_t kIndexTextUnits = 65;  // reading and word, the NUL included

struct IndexEntry {
  std::int16_t prev = kNoIndexEntry;  // list order
  std::int16_t next = kNoIndexEntry;
  std::int32_t value = -1;            // set by the element code; -1 until an element claims the entry
  std::int16_t id = kNoIndexEntry;
  std::int32_t number = 0;            // unique in the table (1 to 32767); an imported entry's line
  std::u16string reading;
  std::u16string word;
  std::int32_t parent = 0;            // the number of a sub-entry's main entry, 0 for a main entry
  std::int32_t parentMissing = 0;     // 1: read as a main entry whatever its parent says
  std::int32_t copyMark = 0;          // 1 while the entry lies in a range being copied
  // Tree links used while sorting.
  std::int16_t prevSibling = kNoIndexEntry;
  std::int16_t nextSibling = kNoIndexEntry;
  std::int16_t firstChild = kNoIndexEntry;
  std::int16_t lastChild = kNoIndexEntry;
  // The record keeps no level: a sub-entry is one that names a parent it still has.
  [[nodiscard]] int Level() const { return parent != 0 && parentMissing == 0 ? 2 : 1; }
  friend bool operator==(const IndexEntry&, const IndexEntry&) = default;
};

// The 300-byte record (little-endian in memory); a text past 64 units is cut.
void EncodeIndexEntry(const IndexEntry& entry, std::uint8_t (&out)[kIndexEntryRecordSize]);
IndexEntry DecodeIndexEntry(const std::uint8_t (&in)[kIndexEntryRecordSize]);

// Character classes of the first character of a compared string.
enum class IndexCharClass : int { kKana = 0, kLetter = 1, kSymbol = 2, kDigit = 3, kOther = 4 };
IndexCharClass GetCharClass(char16_t c);
// Rank of a class in class order set 1-6 (other sets read as 1); lower sorts first.
[[nodiscard]] int ClassRank(int orderSet, IndexCharClass cls);
// The first character as it compares within its class.
char16_t NormalizeFirstChar(char16_t c, IndexCharClass cls);
// 1 when a sorts after b, -1 before, 0 equal. Only the first characters are
// normalised, and a string that is a prefix of the other compares equal, so
// this is no strict weak order: sort only with SortEntries.
[[nodiscard]] int CompareIndexStrings(std::u16string_view a, std::u16string_view b, int orderSet);

struct IndexListHead {
  std::int16_t first = kNoIndexEntry;
  std::int16_t last = kNoIndexEntry;
  std::int32_t count = 0;
};

class IndexEntryLists {
 public:
  static constexpr int kLinkedList = 1;
  static constexpr int kImportedList = 2;
  static constexpr int kAscending = 1;
  static constexpr int kDescending = 2;
  static constexpr std::size_t kMaxFieldBytes = 64;
  static constexpr std::size_t kMaxExportBytes = 130;

  IndexEntryLists();
  ~IndexEntryLists();
  IndexEntryLists(const IndexEntryLists&) = delete;
  IndexEntryLists& operator=(const IndexEntryLists&) = delete;

  // The linked list's records write their undo into the log (null: none);
  // imported entries are never undone.
  void BindUndo(CUndoManager* log);

  IndexListHead& Head(int list) { return heads_[list == kImportedList ? 1 : 0]; }
  const IndexListHead& Head(int list) const { return heads_[list == kImportedList ? 1 : 0]; }
  [[nodiscard]] int CurrentList() const { return current_; }
  void SetCurrentList(int list) { current_ = list == kImportedList ? kImportedList : kLinkedList; }
  void SetSortMode(int mode) { sortMode_ = mode; }
  void SetClassOrderSet(int set) { orderSet_ = set; }
  // The first-letter switch of the index setup the list was last sorted for.
  void SetFirstLetterSwitch(std::int16_t on) { firstLetter_ = on; }
  [[nodiscard]] std::int16_t FirstLetterSwitch() const { return firstLetter_; }

  // Entry records of a list: the record-array store's array id holds entry id.
  [[nodiscard]] bool Has(int list, std::int16_t id) const;
  [[nodiscard]] bool Read(int list, std::int16_t id, IndexEntry& out) const;
  // Overwrites the record of entry.id; false when it has none.
  [[nodiscard]] bool Write(int list, const IndexEntry& entry);
  // A record under entry.id, which must have none; list links are the caller's.
  [[nodiscard]] bool Insert(int list, const IndexEntry& entry);
  // Deletes the record; list links are the caller's.
  [[nodiscard]] bool Remove(int list, std::int16_t id);
  // Every record of both lists gone, both heads empty.
  void Reset();

  // Appends an entry to the end of a list with the next free id; that id, or
  // kNoIndexEntry when none is left.
  [[nodiscard]] std::int16_t Append(int list, IndexEntry entry);

  [[nodiscard]] int CompareEntries(const IndexEntry& a, const IndexEntry& b) const;
  // Puts the current list into index order: level-1 entries sorted, each
  // followed by its sorted level-2 entries. Answers 1.
  [[nodiscard]] int SortEntries();

  // The current list as an index text file (the ANSI code page, CR LF).
  std::string WriteTextFile() const;
  // Replaces list 2 by the entries of an index text file and makes it current.
  [[nodiscard]] int ReadTextFile(std::string_view bytes);
  // List 2 emptied; the current list stays.
  void ClearImported();

 private:
  CRecordArrayStore* Store(int list, bool create);
  const CRecordArrayStore* Store(int list) const;
  [[nodiscard]] bool OutOfOrder(const IndexEntry& a, const IndexEntry& b) const;
  // The list's entries in list order; a broken or cyclic chain stops where it breaks.
  std::vector<IndexEntry> Chain(int list) const;

  CUndoManager* log_ = nullptr;
  std::unique_ptr<CRecordArrayStore> stores_[2];
  IndexListHead heads_[2];
  int current_ = kLinkedList;
  int sortMode_ = kAscending;
  int orderSet_ = 1;
  std::int16_t firstLetter_ = 1;
};

}  // namespace mavo::ovmavo
