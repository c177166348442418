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
  if (lists_.CurrentList() == IndexEntryLists::kLinkedList) RecordChainHead();
  const std::int16_t id = lists_.Append(lists_.CurrentList(), entry);
  if (id != kNoIndexEntry) modified_ = true;
  return id;
}

int CPageIndexLinkTable::SortEntries() {
  if (lists_.CurrentList() == IndexEntryLists::kLinkedList) RecordChainHead();
  modified_ = true;
  return lists_.SortEntries();
}

int CPageIndexLinkTable::ReplayCounterUndo(const std::uint8_t* record) {
  RecordChainHead();
  IndexListHead& head = lists_.Head(IndexEntryLists::kLinkedList);
  head.first = static_cast<std::int16_t>(GetLE16(record));
  head.last = static_cast<std::int16_t>(GetLE16(record + 2));
  head.count = static_cast<std::int16_t>(GetLE16(record + 4));
  modified_ = true;
  return 1;
}

void CPageIndexLinkTable::SetEntry(std::uint16_t id, const std::u16string& word) {
  auto& entries = lists_.Entries();
  const auto key = static_cast<std::int16_t>(id);
  if (auto it = entries.find(key); it != entries.end()) {
    it->second.word = word.substr(0, kMaxWord);
    return;
  }
  IndexListHead& head = lists_.Head(IndexEntryLists::kLinkedList);
  IndexEntry entry;
  entry.id = key;
  entry.word = word.substr(0, kMaxWord);
  entry.prev = head.last;
  if (head.last != kNoIndexEntry) entries[head.last].next = key;
  if (head.first == kNoIndexEntry) head.first = key;
  head.last = key;
  ++head.count;
  entries[key] = std::move(entry);
}

bool CPageIndexLinkTable::HasEntry(std::uint16_t id) const {
  return lists_.Entries().count(static_cast<std::int16_t>(id)) != 0;
}

std::u16string CPageIndexLinkTable::EntryWord(std::uint16_t id) const {
  const auto it = lists_.Entries().find(static_cast<std::int16_t>(id));
  return it == lists_.Entries().end() ? std::u16string() : it->second.word;
}

bool CPageIndexLinkTable::RemoveEntry(std::uint16_t id) {
  auto& entries = lists_.Entries();
  const auto it = entries.find(static_cast<std::int16_t>(id));
  if (it == entries.end()) return false;
  const IndexEntry& e = it->second;
  IndexListHead& head =
      lists_.Head(e.importMark == -1 ? IndexEntryLists::kImportedList : IndexEntryLists::kLinkedList);
  if (e.prev != kNoIndexEntry) {
    if (auto p = entries.find(e.prev); p != entries.end()) p->second.next = e.next;
  } else if (head.first == e.id) {
    head.first = e.next;
  }
  if (e.next != kNoIndexEntry) {
    if (auto n = entries.find(e.next); n != entries.end()) n->second.prev = e.prev;
  } else if (head.last == e.id) {
    head.last = e.prev;
  }
  if (head.count > 0) --head.count;
  entries.erase(it);
  modified_ = true;
  return true;
}

bool CPageIndexLinkTable::UpdateEntryWord(std::uint16_t id, const std::u16string& text) {
  const auto it = lists_.Entries().find(static_cast<std::int16_t>(id));
  if (it == lists_.Entries().end()) return false;
  it->second.word = text.substr(0, kMaxWord);
  modified_ = true;
  return true;
}

}  // namespace mavo::ovmavo
