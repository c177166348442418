/*
 * Keeps strings under small numeric ids in an ordered map and finds them again by id or by a
 * linear search for equal text. Adding by way of FindOrAddString or LookupString keeps texts
 * unique; AddString itself does not look for duplicates.
 */
#include "editor-control/attributes/string_link_table.h"

#include <new>

#include "editor-control/textstore/text_store_owner.h"

namespace mavo::ovmavo {
namespace {
// Ids are handed out from 1, as a record-array store does.
constexpr std::uint16_t kFirstId = 1;
constexpr std::uint16_t kLastId = 0x7FFF;
}  // namespace

bool CStringLinkTable::Init(TextStoreOwner* control) {
  if (!control) return false;
  control_ = control;
  log_ = control->GetUndoManager();
  records_.clear();
  return true;
}

// The map is sorted by id, so the first mismatch is the lowest free one: with 1, 2 and 4 in use
// the answer is 3. Ids of removed records would be used again.
std::uint16_t CStringLinkTable::AddString(const StringRecord& record) {
  std::uint16_t id = kFirstId;
  for (const auto& [used, unused] : records_) {
    if (used != id) break;
    ++id;
  }
  if (id > kLastId) return 0;
  try {
    records_.emplace(id, record);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  return id;
}

const CStringLinkTable::StringRecord* CStringLinkTable::FindText(const std::u16string& text) const {
  for (const auto& [id, record] : records_) {
    if (record.text == text) return &record;
  }
  return nullptr;
}

bool CStringLinkTable::FindOrAddString(const StringRecord& record) {
  if (FindText(record.text)) return true;
  // The caller's value is dropped; the new record starts at 0.
  return AddString({0, record.text}) != 0;
}

bool CStringLinkTable::LookupString(StringRecord& record) {
  if (const StringRecord* found = FindText(record.text)) {
    record.value = found->value;
    return true;
  }
  record.value = 0;
  return AddString(record) != 0;
}

const CStringLinkTable::StringRecord* CStringLinkTable::GetString(std::uint16_t id) const {
  const auto it = records_.find(id);
  return it == records_.end() ? nullptr : &it->second;
}

}  // namespace mavo::ovmavo
