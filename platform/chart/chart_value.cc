// Values of cells and points and their records. (Named .cc so the
// per-folder source globs leave it to the chart module.)

#include "platform/chart/chart_value.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/com/dispatch_errors.h"
#include "platform/macro/macro_errors.h"
#include "platform/macro/macro_runtime.h"
#include "platform/storage/document_utility/module_values.h"

namespace mavo::platform::chart {

namespace {

// Converts between the runtime's records and plain ChartValue data, both ways, for single values
// and for arrays. An incoming record is first followed through its references, then sorted by
// type; a kind that is no scalar raises a type mismatch. The array functions apply the scalar
// conversions element by element. Shown also goes through a record, so numbers and truth values
// get the runtime's own wording.
bool IsWhole32(double v) {
  return std::isfinite(v) && v == std::floor(v) && v >= std::numeric_limits<std::int32_t>::min() &&
         v <= std::numeric_limits<std::int32_t>::max();
}

// The handle starts out shared with no string, so a null result reads as empty text. The
// characters are copied before an owned string is freed; a shared one is left alone.
std::u16string RuntimeText(const MacroValueRecord& value) {
  MacroStringHandle h{kStringShared, nullptr};
  MacroRoutinesFor(value.tag).toString(value, h);
  std::u16string text = h.string ? std::u16string(h.string->Chars(), h.string->Length()) : std::u16string();
  if (h.state == kStringOwned) MacroFreeString(h.string);
  return text;
}

// Follows at most eight links, so a ring of references ends too. A longer chain, or a reference
// without a target, comes back still a reference, which ValueOfRecord refuses. The result is one
// of the caller's records, not a copy.
const MacroValueRecord& Followed(const MacroValueRecord& value) {
  const MacroValueRecord* v = &value;
  for (int depth = 0; MacroTypeOf(v->tag) == kMacroReference && v->payload.ref.target && depth < 8; ++depth) {
    v = v->payload.ref.target;
  }
  return *v;
}

}  // namespace

ChartValue ChartValue::Number(double v) {
  ChartValue c;
  c.kind = Kind::kNumber;
  c.number = v;
  return c;
}

ChartValue ChartValue::Text(std::u16string v) {
  ChartValue c;
  c.kind = Kind::kText;
  c.text = std::move(v);
  return c;
}

std::u16string ChartValue::Shown() const {
  MacroValueRecord record;
  MacroSetEmpty(record);
  switch (kind) {
    case Kind::kEmpty: return {};
    case Kind::kText: return text;
    default: break;
  }
  RecordOfValue(*this, record);
  std::u16string shown = RuntimeText(record);
  MacroResetValue(record);
  return shown;
}

ChartValue ValueOfRecord(const MacroValueRecord& given) {
  const MacroValueRecord& value = Followed(given);
  ChartValue v;
  switch (MacroTypeOf(value.tag)) {
    case kMacroEmpty: return v;
    case kMacroString: return ChartValue::Text(RuntimeText(value));
    case kMacroBool:
      v.kind = ChartValue::Kind::kBool;
      v.number = MacroRoutinesFor(value.tag).toBool(value) ? 1 : 0;
      return v;
    case kMacroByte:
    case kMacroShort:
    case kMacroLong:
    case kMacroDouble:
    case kMacroDate:
    case kMacroTime: return ChartValue::Number(MacroRoutinesFor(value.tag).toDouble(value));
    default: MacroRaise(DISP_E_TYPEMISMATCH);
  }
}

void RecordOfValue(const ChartValue& value, MacroValueRecord& out) {
  switch (value.kind) {
    case ChartValue::Kind::kEmpty: return MacroSetEmpty(out);
    case ChartValue::Kind::kText: return docutil::SetText(out, value.text);
    case ChartValue::Kind::kBool: return docutil::SetBool(out, value.number != 0);
    case ChartValue::Kind::kNumber: break;
  }
  // 3.0 goes out as the long 3, while 2.5 and 2147483648 stay doubles, as do NaN and the
  // infinities. The range test has to come before the cast.
  if (IsWhole32(value.number)) return docutil::SetLong(out, static_cast<std::int32_t>(value.number));
  out.tag = kTagDouble;
  out.payload.words[1] = 0;
  out.payload.f64 = value.number;
}

void ArrayOfValues(const std::vector<ChartValue>& values, MacroValueRecord& out) {
  docutil::NewArray(out);
  for (std::size_t i = 0; i < values.size(); ++i) {
    MacroValueRecord element;
    MacroSetEmpty(element);
    RecordOfValue(values[i], element);
    // Array slots count from 1, so values[0] lands in slot 1.
    MacroValueRecord* slot = MacroArraySlotByIndex(out, static_cast<std::int32_t>(i + 1));
    MacroResetValue(*slot);
    MacroMoveValue(*slot, element);
  }
}

std::vector<ChartValue> ValuesOfRecord(const MacroValueRecord& given) {
  const MacroValueRecord& value = Followed(given);
  std::vector<ChartValue> values;
  if (MacroTypeOf(value.tag) != kMacroArray) {
    values.push_back(ValueOfRecord(value));
    return values;
  }
  MacroArrayVisit(value, [&](std::int32_t, std::u16string_view key, const MacroValueRecord& element) {
    // Elements stored under a key are skipped. An array inside the array raises the type mismatch
    // and ends the whole conversion.
    if (key.empty()) values.push_back(ValueOfRecord(element));
  });
  return values;
}

}  // namespace mavo::platform::chart
