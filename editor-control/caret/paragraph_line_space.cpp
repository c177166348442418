/*
 * Reads one record at a list of paragraph starts, reduces the results to a single state, and
 * builds the keyed value lists for the line-space codes. RecordState relies on ReadRecordAtStarts
 * leaving an empty entry for a paragraph without the record.
 */
#include "editor-control/caret/paragraph_line_space.h"

#include <algorithm>

#include "editor-control/model/text_store_access.h"

namespace mavo::ovmavo {

namespace {
constexpr std::int32_t kRecordMostUnits = 8;

void SetEntry(automation::MacroValue& list, const char16_t* key, automation::MacroValue& value) {
  automation::MacroArray::SetByKey(list, key, value);
}
}  // namespace

bool ReadRecordAtStarts(CTextStoreAccess& access, const std::vector<std::int32_t>& starts, std::uint16_t code,
                        std::vector<std::vector<char16_t>>& out) {
  out.clear();
  for (const std::int32_t start : starts) {
    std::vector<char16_t> data(kRecordMostUnits);
    std::int32_t count = 0;
    const int found = access.ReadParagraphRecord(start, code, data.data(), kRecordMostUnits, count);
    // On failure out keeps the entries read so far, so callers must not use it.
    if (found < 0) return false;
    data.resize(found == 1 ? static_cast<std::size_t>(std::clamp(count, 0, kRecordMostUnits)) : 0);
    out.push_back(std::move(data));
  }
  return true;
}

std::int16_t RecordState(const std::vector<std::vector<char16_t>>& records) {
  const auto carried = [](const std::vector<char16_t>& r) { return !r.empty(); };
  if (records.empty()) return -1;
  // Tested before the comparison, since records that are all empty are also equal and would give
  // 0. A mix of empty and filled ones gives -1.
  if (std::none_of(records.begin(), records.end(), carried)) return 1;
  const bool alike = std::all_of(records.begin(), records.end(),
                                 [&](const std::vector<char16_t>& r) { return r == records.front(); });
  return alike ? 0 : -1;
}

// Unit 1 turns 350 into 3.5; any other unit is listed as 0 and turns 1505 into 150, dropping the
// remainder. Without a value both keys are still set, with values left as constructed.
void LineSpaceList(std::int32_t unit, std::int32_t value, automation::MacroValue& list) {
  list.MakeArray();
  automation::MacroValue u;
  automation::MacroValue v;
  if (value != kNoLineSpaceValue) {
    u.SetLong(unit == 1 ? 1 : 0);
    if (unit == 1) {
      v.SetDouble(value * 0.01);
    } else {
      v.SetLong(value / 10);
    }
  }
  SetEntry(list, u"unit", u);
  SetEntry(list, u"value", v);
}

void RelativeLineSpacingList(std::int32_t value, automation::MacroValue& list) {
  list.MakeArray();
  automation::MacroValue v;
  automation::MacroValue type;
  const bool has = value != kNoLineSpaceValue;
  if (has) v.SetLong(value / 10);
  type.SetLong(has ? 8 : 0);
  SetEntry(list, u"value", v);
  SetEntry(list, u"type", type);
}

}  // namespace mavo::ovmavo
