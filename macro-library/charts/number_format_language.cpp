/*
 * Builds format values with their number, truth and text forms worked out in advance, and keeps
 * them in a vector searched from the front by key. Storing goes through the same key comparison as
 * reading, so a key has one entry whatever its ASCII case.
 */
#include "macro-library/charts/number_format_language.h"

#include <charconv>

#include "editor-control/automation/macro_string_ref.h"

namespace mavo::mavolib {

namespace {

// The runtime's keys match whatever the case of their ASCII letters.
bool SameKey(std::u16string_view a, std::u16string_view b) { return automation::CompareTextViews(a, b, 1) == 0; }

std::u16string Decimal(std::int32_t value) {
  // Sixteen characters hold the longest value, -2147483648 with 11. No terminator is written, so
  // the text is built from the end pointer.
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  return std::u16string(digits, end);
}

}  // namespace

FormatValue FormatValue::Number(std::int32_t value) {
  FormatValue v;
  v.kind = Kind::kNumber;
  v.number = value;
  v.truth = value != 0;
  v.text = Decimal(value);
  return v;
}

FormatValue FormatValue::Bool(bool value) {
  FormatValue v;
  v.kind = Kind::kBool;
  v.number = value ? 1 : 0;
  v.truth = value;
  v.text = value ? u"True" : u"False";
  return v;
}

// The number stays 0 and the truth false whatever the text holds: Long on a stored text "5" gives
// 0.
FormatValue FormatValue::Text(std::u16string value) {
  FormatValue v;
  v.kind = Kind::kText;
  v.text = std::move(value);
  return v;
}

// The pointer leads into the vector, so adding a key or clearing the array can make it invalid.
const FormatValue* FormatValueArray::Find(std::u16string_view key) const {
  for (const auto& [name, value] : entries_) {
    if (SameKey(name, key)) return &value;
  }
  return nullptr;
}

FormatValue* FormatValueArray::FindMutable(std::u16string_view key) {
  for (auto& [name, value] : entries_) {
    if (SameKey(name, key)) return &value;
  }
  return nullptr;
}

std::int32_t FormatValueArray::Long(std::u16string_view key) const {
  const FormatValue* v = Find(key);
  return v ? v->number : 0;
}

bool FormatValueArray::Truth(std::u16string_view key) const {
  const FormatValue* v = Find(key);
  return v && v->truth;
}

std::u16string FormatValueArray::Text(std::u16string_view key) const {
  const FormatValue* v = Find(key);
  return v ? v->text : std::u16string();
}

std::int32_t FormatValueArray::PeriodLong(std::size_t index) const {
  const FormatValue* v = Find(u"Period");
  if (!v || v->kind != FormatValue::Kind::kList || index < 1 || index > v->items.size()) return 0;
  return v->items[index - 1].number;
}

void FormatValueArray::Set(std::u16string_view key, FormatValue value) {
  if (FormatValue* have = FindMutable(key)) {
    *have = std::move(value);
    return;
  }
  entries_.emplace_back(std::u16string(key), std::move(value));
}

void FormatValueArray::SetPeriod(std::size_t index, FormatValue value) {
  if (index < 1) return;
  FormatValue* period = FindMutable(u"Period");
  if (!period) {
    Set(u"Period", FormatValue());
    // Looked up again because Set returns nothing and may have moved the entries.
    period = FindMutable(u"Period");
  }
  if (period->kind != FormatValue::Kind::kList) {
    *period = FormatValue();
    period->kind = FormatValue::Kind::kList;
  }
  // Growing fills the gap with empty values: storing index 3 first leaves elements 1 and 2 empty,
  // and they read as 0.
  if (period->items.size() < index) period->items.resize(index);
  period->items[index - 1] = std::move(value);
}

const FormatRuntime& PlainFormatRuntime() {
  static const FormatRuntime runtime{
      [](std::u16string_view text, const std::vector<std::u16string_view>& list) {
        for (std::size_t i = 0; i < list.size(); ++i) {
          if (list[i] == text) return static_cast<std::int32_t>(i + 1);
        }
        return std::int32_t{0};
      },
      [](std::int32_t r, std::int32_t g, std::int32_t b) { return r + 256 * g + 65536 * b; },
  };
  return runtime;
}

}  // namespace mavo::mavolib
