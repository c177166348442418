#pragma once
// The page-index link table, as far as the undo log and the element editing
// need it so far: the index entries of the document by id with the word each
// indexes.

#include <cstdint>
#include <map>
#include <string>

namespace mavo::ovmavo {

class CPageIndexLinkTable {
 public:
  static constexpr std::uint32_t kCounterRecordSize = 6;  // type 68
  static constexpr std::size_t kMaxWord = 64;

  int ReplayCounterUndo(const std::uint8_t* record);

  // Adds or replaces the entry id with its word.
  void SetEntry(std::uint16_t id, const std::u16string& word) { words_[id] = word; }
  bool HasEntry(std::uint16_t id) const { return words_.count(id) != 0; }
  // Empty for an id without an entry.
  std::u16string EntryWord(std::uint16_t id) const;
  // Unlinks and deletes the entry; false when there is none.
  bool RemoveEntry(std::uint16_t id);
  // The entry's word becomes the element's text (cut to kMaxWord units); the
  // table is then modified. False when there is no entry.
  bool UpdateEntryWord(std::uint16_t id, const std::u16string& text);
  bool IsModified() const { return modified_; }

 private:
  std::map<std::uint16_t, std::u16string> words_;
  bool modified_ = false;
};

}  // namespace mavo::ovmavo
