#include "editor-control/attributes/page_index_link_table.h"

#include "editor-control/textstore/little_endian.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/textstore/undo_types.h"

namespace mavo::ovmavo {

int CPageIndexLinkTable::RecordChainHead() {
  if (!log_) return 1;
  const IndexListHead& head = lists_.Head(IndexEntryLists::kLinkedList);
  std::uint8_t record[kCounterRecordSize];
  PutLE16(record, static_cast<std::uint16_t>(head.first));
  PutLE16(record + 2, static_cast<std::uint16_t>(head.last));
  PutLE16(record + 4, static_cast<std::uint16_t>(head.count));
  return log_->Record(undo::kPageIndexCounter, record, sizeof record);
}

std::int16_t CPageIndexLinkTable::AddEntry(const IndexEntry& entry) {
  // a failed record clears the whole log
  if (lists_.CurrentList() == IndexEntryLists::kLinkedList) static_cast<void>(RecordChainHead());
  const std::int16_t id = lists_.Append(lists_.CurrentList(), entry);
  if (id != kNoIndexEntry) modified_ = true;
  return id;
}

int CPageIndexLinkTable::SortEntries() {
  // a failed record clears the whole log
  if (lists_.CurrentList() == IndexEntryLists::kLinkedList) static_cast<void>(RecordChainHead());
  modified_ = true;
  return lists_.SortEntries();
}

int CPageIndexLinkTable::ReplayCounterUndo(const std::uint8_t* record) {
  static_cast<void>(RecordChainHead());  // a failed record clears the whole log
  IndexListHead& head = lists_.Head(IndexEntryLists::kLinkedList);
  head.first = static_cast<std::int16_t>(GetLE16(record));
  head.last = static_cast<std::int16_t>(GetLE16(record + 2));
  head.count = static_cast<std::int16_t>(GetLE16(record + 4));
  modified_ = true;
  return 1;
}

void CPageIndexLinkTable::SetEntry(std::uint16_t id, const std::u16string& word) {
  constexpr int kList = IndexEntryLists::kLinkedList;
  const auto key = static_cast<std::int16_t>(id);
  IndexEntry entry;
  if (lists_.Read(kList, key, entry)) {
    entry.word = word.substr(0, kMaxWord);
    static_cast<void>(lists_.Write(kList, entry));  // the entry was read just above
    return;
  }
  static_cast<void>(RecordChainHead());  // a failed record clears the whole log
  IndexListHead& head = lists_.Head(kList);
  entry = IndexEntry{};
  entry.id = key;
  entry.word = word.substr(0, kMaxWord);
  entry.prev = head.last;
  if (!lists_.Insert(kList, entry)) return;
  if (IndexEntry last; lists_.Read(kList, head.last, last)) {
    last.next = key;
    static_cast<void>(lists_.Write(kList, last));  // the entry was read just above
  }
  if (head.first == kNoIndexEntry) head.first = key;
  head.last = key;
  ++head.count;
}

bool CPageIndexLinkTable::HasEntry(std::uint16_t id) const {
  return lists_.Has(IndexEntryLists::kLinkedList, static_cast<std::int16_t>(id));
}

std::u16string CPageIndexLinkTable::EntryWord(std::uint16_t id) const {
  IndexEntry entry;
  return lists_.Read(IndexEntryLists::kLinkedList, static_cast<std::int16_t>(id), entry) ? entry.word
                                                                                           : std::u16string();
}

bool CPageIndexLinkTable::RemoveEntry(std::uint16_t id) {
  constexpr int kList = IndexEntryLists::kLinkedList;
  IndexEntry e;
  if (!lists_.Read(kList, static_cast<std::int16_t>(id), e)) return false;
  static_cast<void>(RecordChainHead());  // a failed record clears the whole log
  IndexListHead& head = lists_.Head(kList);
  if (IndexEntry p; e.prev != kNoIndexEntry && lists_.Read(kList, e.prev, p)) {
    p.next = e.next;
    static_cast<void>(lists_.Write(kList, p));  // the entry was read just above
  } else if (head.first == e.id) {
    head.first = e.next;
  }
  if (IndexEntry n; e.next != kNoIndexEntry && lists_.Read(kList, e.next, n)) {
    n.prev = e.prev;
    static_cast<void>(lists_.Write(kList, n));  // the entry was read just above
  } else if (head.last == e.id) {
    head.last = e.prev;
  }
  if (head.count > 0) --head.count;
  static_cast<void>(lists_.Remove(kList, e.id));  // the entry was read just above
  modified_ = true;
  return true;
}

bool CPageIndexLinkTable::UpdateEntryWord(std::uint16_t id, const std::u16string& text) {
  IndexEntry entry;
  if (!lists_.Read(IndexEntryLists::kLinkedList, static_cast<std::int16_t>(id), entry)) return false;
  entry.word = text.substr(0, kMaxWord);
  if (!lists_.Write(IndexEntryLists::kLinkedList, entry)) return false;
  modified_ = true;
  return true;
}

void CPageIndexLinkTable::Reset() {
  lists_.Reset();
  modified_ = false;
}

}  // namespace mavo::ovmavo
