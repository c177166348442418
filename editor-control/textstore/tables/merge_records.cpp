/*
 * Builds merge records as strings of UTF-16 units and cuts single fields out of them on request.
 * BeginRecord comes first, then AddUnits as often as needed; a record has no closing call, since
 * the next BeginRecord takes over.
 */
#include "editor-control/textstore/tables/merge_records.h"

#include <new>

namespace mavo::ovmavo {

bool CMergeRecordBuilder::BeginRecord(std::int32_t n) {
  if (n != RecordCount()) return false;
  try {
    records_.emplace_back();
  } catch (const std::bad_alloc&) {
    return false;
  }
  open_ = true;
  return true;
}

bool CMergeRecordBuilder::AddUnits(const char16_t* units, std::size_t n) {
  if (!open_ || records_.empty()) return false;
  try {
    records_.back().append(units, n);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void CMergeRecordBuilder::Abort() {
  if (open_ && !records_.empty()) records_.pop_back();
  open_ = false;
}

void CMergeRecordBuilder::Reset() {
  records_.clear();
  open_ = false;
}

bool CMergeRecordBuilder::GetField(std::int32_t record, std::int32_t field, std::u16string& value) const {
  value.clear();
  if (record < 0 || record >= RecordCount() || field < 1) return false;
  const std::u16string& units = records_[static_cast<std::size_t>(record)];
  std::size_t start = 0;
  // With units A, 0xFFFE, 0xFFFE, field 2 is empty but true (start 2, size 3), while field 3
  // starts at 3 and is false. A last value without its end mark is still found.
  for (std::int32_t f = 1; start <= units.size(); ++f) {
    std::size_t end = units.find(kFieldEnd, start);
    if (end == std::u16string::npos) end = units.size();
    if (f == field) {
      value = units.substr(start, end - start);
      return start < units.size();
    }
    start = end + 1;
  }
  return false;
}

}  // namespace mavo::ovmavo
