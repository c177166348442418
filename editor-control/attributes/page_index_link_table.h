#pragma once
// The page-index link table: the document's index words in their two lists
// (linked to index-entry elements, and imported), and the undo of the linked
// list's head (record 68: first id, last id, count). Owned by the document model.

#include <cstdint>
#include <string>

#include "editor-control/textstore/index/index_entry_lists.h"

namespace mavo::ovmavo {

class CUndoManager;

class CPageIndexLinkTable {
 public:
  static constexpr std::uint32_t kCounterRecordSize = 6;  // type 68
  static constexpr std::size_t kMaxWord = 64;

  // The log the table records into; null records nothing.
  void BindUndo(CUndoManager* log) {
    log_ = log;
    lists_.BindUndo(log);
  }
  IndexEntryLists& Lists() { return lists_; }
  const IndexEntryLists& Lists() const { return lists_; }
  [[nodiscard]] bool IsModified() const { return modified_; }
  void ClearModified() { modified_ = false; }

  // Appends to the current list; the linked list's head is recorded first.
  // The new id, or kNoIndexEntry when none is left.
  [[nodiscard]] std::int16_t AddEntry(const IndexEntry& entry);
  // Puts the current list into index order, recording the linked list's head first.
  [[nodiscard]] int SortEntries();
  // Writes record 68 with the linked list's head as it is now.
  [[nodiscard]] int RecordChainHead();
  // Record 68 with the current head, then the head from the record; marks the table modified.
  [[nodiscard]] int ReplayCounterUndo(const std::uint8_t* record);

  // Adds the entry id with its word to the end of the linked list, or
  // replaces the word of an entry that exists.
  void SetEntry(std::uint16_t id, const std::u16string& word);
  [[nodiscard]] bool HasEntry(std::uint16_t id) const;
  // Empty for an id without an entry.
  std::u16string EntryWord(std::uint16_t id) const;
  // Unlinks and deletes the entry; false when there is none.
  [[nodiscard]] bool RemoveEntry(std::uint16_t id);
  // The entry's word becomes the element's text (cut to kMaxWord units); the
  // table is then modified. False when there is no entry.
  [[nodiscard]] bool UpdateEntryWord(std::uint16_t id, const std::u16string& text);
  // Both lists emptied; the table stays.
  void Reset();

 private:
  CUndoManager* log_ = nullptr;
  IndexEntryLists lists_;
  bool modified_ = false;
};

}  // namespace mavo::ovmavo
