/*
 * Puts the caret's mark calls through to the document's mark tag table and holds no marks itself.
 * Numbered and named marks share that table, so Count and Names cover both kinds. Each method
 * tests the table pointer first and answers with its own failure value when there is none.
 */
#include "editor-control/editing/mark_list.h"

#include "editor-control/model/document_model.h"
#include "editor-control/textstore/tables/mark_tag_table.h"

namespace mavo::ovmavo {

// The table is asked for just once, here: a list built without one stays without it, even if the
// document gets a table later.
CMarkList::CMarkList(CDocumentModel* model, bool create) : table_(model ? model->GetMarkTags(create ? 1 : 0) : nullptr) {}

std::uint32_t CMarkList::Add(std::uint16_t key, std::uint16_t part, std::int32_t position,
                             std::u16string_view comment) {
  if (!table_ || key > CMarkTagTable::kLastKey) return kRefused;
  const std::u16string name(comment);
  if (!table_->SetEntry(key, static_cast<std::int16_t>(part), position, &name)) return kRefused;
  // The number is the mark: a save must not give it another key.
  table_->PinKey(key);
  return 0;
}

// Unlike Add, this pins no key, and the table's result code goes back unchanged.
std::uint32_t CMarkList::AddNamed(std::uint16_t part, std::int32_t position, std::u16string_view name) {
  if (!table_) return kNoTable;
  return table_->AddOrMove(static_cast<std::int16_t>(part), position, name);
}

bool CMarkList::Remove(std::uint16_t key) { return table_ && table_->DeleteByKey(key); }

std::uint32_t CMarkList::RemoveNamed(std::u16string_view name) {
  return table_ ? table_->DeleteByName(name) : kNoTable;
}

// An entry with a negative store counts as not found, and out is written only after that test, so
// a failed call leaves it untouched.
bool CMarkList::Find(std::uint16_t key, MarkListEntry& out) const {
  MarkTagEntry entry;
  if (!table_ || !table_->GetEntryByKey(key, entry) || entry.store < 0) return false;
  out.key = key;
  out.part = static_cast<std::uint16_t>(entry.store);
  out.position = entry.position;
  out.comment = entry.name;
  // An automatic name stands for no comment.
  std::u16string base;
  // The name is cut back only when the table holds the key as auto-named; otherwise the whole name
  // stays as the comment.
  if (table_->IsAutoNamed(key) && CMarkTagTable::StripAutoName(base, entry.name, key)) out.comment = base;
  return true;
}

std::uint32_t CMarkList::FindNamed(std::u16string_view name, std::uint16_t& key) const {
  if (!table_) return kNoTable;
  return table_->FindByName(name, key) ? 0 : CMarkTagTable::kNoSuchTag;
}

bool CMarkList::FindAt(std::uint16_t part, std::int32_t position, std::uint16_t& key) const {
  return table_ && table_->FindKeyAt(static_cast<std::int16_t>(part), position, key);
}

std::size_t CMarkList::Count() const { return table_ ? table_->GetCount() : 0; }

std::vector<std::u16string> CMarkList::Names(int sortType) const {
  std::vector<std::u16string> names;
  if (!table_) return names;
  MarkTagEntry entry;
  for (bool more = table_->SortedFirst(entry, sortType); more; more = table_->SortedNext(entry)) {
    names.push_back(entry.name);
  }
  return names;
}

}  // namespace mavo::ovmavo
