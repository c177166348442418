#pragma once
// The page-index link table: the document's index entries chained in
// document order (source 1) and the entries read from an index file (source
// 2), the undo of the document chain's head (record 68: first id, last id,
// count), the stream "PageIndexLink" and the copying of entries with pasted
// fragments. Owned by the document model.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "editor-control/textstore/index/index_entry_lists.h"

namespace mavo::platform {
class Storage;
}

namespace mavo::ovmavo {

class CStreamBuffer;
class CStreamReaderBase;
class CUndoManager;
class TextStoreOwner;

inline constexpr char kPageIndexLinkStream[] = "PageIndexLink";

class CPageIndexLinkTable {
 public:
  static constexpr std::uint32_t kCounterRecordSize = 6;  // type 68
  static constexpr std::size_t kMaxWord = 64;
  static constexpr std::int32_t kMaxEntryNumber = 32767;
  static constexpr int kDocumentSource = IndexEntryLists::kLinkedList;
  static constexpr int kFileSource = IndexEntryLists::kImportedList;
  // PasteEntry: keep a parent outside the fragment that the document has.
  static constexpr std::uint32_t kKeepDocumentParent = 1;

  // Binds the control (whose document file names the stream) and its undo log.
  void Init(TextStoreOwner* control);
  // The log the table records into; null records nothing.
  void BindUndo(CUndoManager* log) {
    log_ = log;
    lists_.BindUndo(log);
  }
  IndexEntryLists& Lists() { return lists_; }
  const IndexEntryLists& Lists() const { return lists_; }
  [[nodiscard]] bool IsModified() const { return modified_; }
  void ClearModified() { modified_ = false; }

  // Appends to the current source's chain as a new record (value -1, no copy
  // mark); the document chain's head is recorded first. The new id, or
  // kNoIndexEntry when none is left.
  [[nodiscard]] std::int16_t AddEntry(const IndexEntry& entry);
  // Puts the current list into index order, recording the linked list's head first.
  [[nodiscard]] int SortEntries();
  // Writes record 68 with the document chain's head as it is now.
  [[nodiscard]] int RecordChainHead();
  // Record 68 with the current head, then the head from the record; marks the table modified.
  [[nodiscard]] int ReplayChainRecord(const std::uint8_t* record);

  // The id of the entry with that number, kNoIndexEntry when absent.
  [[nodiscard]] std::int16_t FindEntryByNumber(std::int32_t number, int source = kDocumentSource) const;
  [[nodiscard]] bool ReadEntryByNumber(std::int32_t number, IndexEntry& out, int source = kDocumentSource) const;
  // Unlinks and deletes the entry of that number; its sub-entries become
  // main entries with the parent-missing flag. 0 when there is no such entry, else 1.
  [[nodiscard]] int DeleteEntry(std::int32_t number);
  // The highest number of the current source plus one, which becomes the
  // highest; 0 once 32,767 is used.
  [[nodiscard]] std::int32_t NextEntryNumber();
  // The document entries' highest number becomes at least number: the words
  // of a text keep the numbers of entries a damaged stream lost, and a new
  // entry must take none of them.
  void KeepNumbersAbove(std::int32_t number);
  [[nodiscard]] std::int32_t CountEntries(int source) const { return lists_.Head(source).count; }

  // The word of the entry with that number (cut to 64 units); false when there is none.
  [[nodiscard]] bool SetEntryText(std::int32_t number, const std::u16string& word);
  [[nodiscard]] bool SetEntryValue(std::int16_t id, std::int32_t value);
  // Empty for a number without an entry.
  std::u16string EntryWord(std::int32_t number) const;
  [[nodiscard]] bool HasEntry(std::int32_t number) const { return FindEntryByNumber(number) != kNoIndexEntry; }
  // The element at value shows text: the entry takes the value and, when the
  // text differs, its first 64 units (the table is then modified). False
  // when no entry has the number.
  [[nodiscard]] bool UpdateEntryFromText(std::int32_t number, const std::u16string& text, std::int32_t value);
  // Joins entry b after entry a (a = kNoIndexEntry: b first) in the document chain.
  [[nodiscard]] bool RelinkEntries(std::int16_t a, std::int16_t b);
  // Both lists emptied, the highest numbers 0; the table stays.
  void Reset();
  // Changes whenever the document's entries are replaced as a whole (a
  // reset, a load), and differs between tables: a list made from the
  // entries before is out of date when it differs from the one it was made at.
  [[nodiscard]] std::uint32_t Generation() const { return generation_; }

  // "PageIndexLink": 1 written (or removed without entries), -1 the stream
  // cannot be made, -3 a write failed.
  [[nodiscard]] int SaveEntries(platform::Storage& storage);
  // 1 read (or absent), -21 a version other than (1, 2) with nothing read,
  // -2 damaged (the entries read before the damage stay).
  [[nodiscard]] int LoadEntries(platform::Storage& storage);

  // The entries of another document's "PageIndexLink" replace the file
  // entries, keeping their numbers and parents. 1, or the stream codes of
  // LoadEntries (the entries read before a damage stay).
  [[nodiscard]] int LoadFileEntries(platform::Storage& storage);

  // Copying: the marked entries go into a fragment's "PageIndexLink" and lose their marks.
  [[nodiscard]] bool MarkEntryForCopy(std::int32_t number);
  [[nodiscard]] int SaveMarkedEntries(platform::Storage& storage);
  // A fragment's entries, each under a new number of this document. 1, the
  // stream codes of LoadEntries, or -7 out of memory (the list unchanged).
  [[nodiscard]] int LoadFragmentEntries(platform::Storage& storage);
  // The fragment entry that had number joins the document chain; a parent
  // outside the fragment becomes 0 with the parent-missing flag unless flags
  // keep a parent the document has. The entry's new number, or -1.
  [[nodiscard]] std::int32_t PasteEntry(std::int32_t number, std::uint32_t flags);
  void FreeFragmentEntries();
  [[nodiscard]] std::size_t FragmentCount() const { return fragment_.size(); }

  // The outside index file the file entries came from.
  void SetIndexFilePath(std::u16string path) { indexFile_ = std::move(path); }
  const std::u16string& IndexFilePath() const { return indexFile_; }
  // A file reference exists and its file can be opened.
  [[nodiscard]] bool HasIndexFile() const;
  // The body of the document's reference-file section for the index file:
  // "Indx", "V.01" and the reference, relative to the document's own file
  // name base. 1 written, 0 no reference or a failed write, -3 the file cannot be opened.
  [[nodiscard]] int SaveIndexFileReference(CStreamBuffer& out, std::u16string_view base) const;
  // 1, the reference kept only when its file can be opened; -2 other leading values or short data.
  [[nodiscard]] int LoadIndexFileReference(CStreamReaderBase& in, std::u16string_view base);

 private:
  // The entries of a source in chain order.
  std::vector<IndexEntry> ChainOf(int source) const;
  // Appends to the end of the document chain under a new id; record 68 first.
  [[nodiscard]] std::int16_t AppendToDocument(IndexEntry entry);
  [[nodiscard]] int SaveChain(platform::Storage& storage, const std::vector<IndexEntry>& entries);
  [[nodiscard]] int ReadStream(platform::Storage& storage, std::vector<IndexEntry>& out) const;
  std::int32_t& Highest(int source) { return highest_[source == kFileSource ? 1 : 0]; }

  CUndoManager* log_ = nullptr;
  TextStoreOwner* control_ = nullptr;
  IndexEntryLists lists_;
  std::int32_t highest_[2] = {0, 0};
  std::int16_t firstMarked_ = kNoIndexEntry;
  bool modified_ = false;
  std::vector<IndexEntry> fragment_;
  std::map<std::int32_t, std::int32_t> numberMap_;  // a fragment's numbers and the new ones
  std::u16string indexFile_;
  std::uint32_t generation_ = NewGeneration();

  static std::uint32_t NewGeneration();
};

}  // namespace mavo::ovmavo
