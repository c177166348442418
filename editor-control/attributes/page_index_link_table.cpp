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

}  // namespace mavo::ovmavo
