/*
 * Produces the text that numeral, date, time, document-information and page-number fields show.
 * FormatFieldValue formats a value given by the caller with the options in an element's payload,
 * while FormatField finds the value itself: in the payload, in the cached clock reading or in the
 * properties of the document's file. SetDocumentFile has to run before fields that depend on the
 * file are formatted, as it fills the properties and the managed handle they read. The date and
 * time are cached separately and are not renewed when the file changes.
 */
#include "editor-control/elements/fields/field_value_formatter.h"

#include "editor-control/elements/doc_info_field_accessor.h"
#include "editor-control/elements/fields/page_number_text.h"
#include "editor-control/textstore/text_elements.h"
#include "platform/system/wall_clock.h"

#include <algorithm>
#include <ctime>
#include <filesystem>

namespace mavo::ovmavo {
namespace {

constexpr std::uint16_t kNumeralField = 50;
constexpr std::uint16_t kDateField = 51;
constexpr std::uint16_t kTimeField = 52;
constexpr std::uint16_t kPageNumberField = 53;
constexpr std::uint16_t kDocInfoField = 54;
constexpr std::size_t kDocInfoPayloadUnits = 10;
constexpr int kTmYearBase = 1900;

CFieldValueFormatter::Now LocalNow() {
  const auto now = static_cast<std::time_t>(platform::WallClockSeconds());
  std::tm t{};
  // localtime_r fills the local struct, so no static buffer is shared with other callers.
  localtime_r(&now, &t);
  // tm_year counts from 1900 and tm_mon from 0, so March 2024 arrives as 124 and 2 and leaves as
  // 2024 and 3.
  return {{static_cast<std::int16_t>(t.tm_year + kTmYearBase), static_cast<std::int16_t>(t.tm_mon + 1),
           static_cast<std::int16_t>(t.tm_mday)},
          {t.tm_hour, t.tm_min, t.tm_sec}};
}

}  // namespace

void CFieldValueFormatter::SetDocumentFile(const std::u16string& path) {
  // Both are cleared before the empty-path return, so nothing of the previous file remains for a
  // document without one.
  documentProperties_.clear();
  managed_.reset();
  if (path.empty()) return;
  // A file that cannot be read has no properties: its fields keep their texts.
  static_cast<void>(platform::ReadDocumentProperties(std::filesystem::path(path), documentProperties_));
  managed_ = platform::OpenManagedDocument(std::filesystem::path(path));
}

// Date and time come from one reading, so a date field and a time field agree even when they are
// formatted on either side of midnight.
const CFieldValueFormatter::Now& CFieldValueFormatter::DocumentNow() {
  if (!now_) now_ = clock_ ? clock_() : LocalNow();
  return *now_;
}

std::optional<std::u16string> CFieldValueFormatter::FormatResult(std::uint16_t kind, const std::u16string& payload) {
  using namespace value_field;
  // A payload that is too short is turned away before its input way or value is read.
  if (static_cast<std::int32_t>(payload.size()) < PayloadUnits(kind)) return std::nullopt;
  const std::int16_t way = InputWay(payload);
  if (way == kLastPrintValue) {
    // A file that keeps no printing shows 0, 0, 0.
    if (kind == kDateField) return FormatDate(payload, CDocInfoFieldAccessor::GetLastPrintDate(documentProperties_, managed_.get()));
    if (kind == kTimeField) return FormatTime(payload, CDocInfoFieldAccessor::GetLastPrintTime(documentProperties_, managed_.get()));
    return std::nullopt;
  }
  // An input way other than last print and current takes the value stored in the payload.
  if (kind == kDateField) return FormatDate(payload, way == kCurrentValue ? DocumentNow().date : ReadDate(payload));
  if (kind == kTimeField) return FormatTime(payload, way == kCurrentValue ? DocumentNow().time : ReadTime(payload));
  return std::nullopt;
}

// text is written only after the element's kind and its payload have passed the checks, so a false
// return leaves the caller's text as it was.
bool CFieldValueFormatter::FormatFieldValue(std::uint16_t kind, std::int32_t position, const CTextElements& elements,
                                            std::u16string_view valueText, std::u16string& text) {
  if (!elements.IsElementAt(position) || elements.GetElementType(position) != kind) return false;
  const std::int32_t n = elements.GetElementPayloadLength(position);
  if (n <= 0) return false;
  std::u16string payload(static_cast<std::size_t>(n), u'\0');
  // A partial read counts as a failure, because the options would otherwise come from the zeros
  // the buffer was filled with.
  if (elements.ReadElementPayload(position, payload.data(), n) != n) return false;
  if (n < value_field::PayloadUnits(kind)) return false;
  switch (kind) {
    case kNumeralField: text = value_field::FormatNumeralText(payload, valueText); break;
    case kDateField: text = value_field::FormatDateText(payload, valueText); break;
    case kTimeField: text = value_field::FormatTimeText(payload, valueText); break;
    default: return false;
  }
  // The min matters: a plain resize to the limit would pad a shorter text with zero units.
  text.resize(std::min(text.size(), kMaxValueUnits));
  return true;
}

// The result is the length of text, so 0 can also mean an empty value, while kNotAvailable is
// negative and stays distinct from it.
std::int32_t CFieldValueFormatter::FormatField(std::uint16_t type, const std::u16string& payload, std::int32_t,
                                               std::u16string& text) {
  // A page number needs its page: FormatPageNumber.
  if (type == kPageNumberField) return 0;
  if (type == kDocInfoField) {
    // The item's name follows the payload.
    if (payload.size() < kDocInfoPayloadUnits) return kNotAvailable;
    // A payload of 14 units leaves a name of 4 units; one of exactly 10 gives an empty name.
    const std::u16string_view item = std::u16string_view(payload).substr(kDocInfoPayloadUnits);
    if (!CDocInfoFieldAccessor::GetDocInfoValue(documentProperties_, item, text, nullptr, managed_.get())) {
      return kNotAvailable;
    }
    text.resize(std::min(text.size(), kMaxValueUnits));
    return static_cast<std::int32_t>(text.size());
  }
  if (type == kNumeralField) {
    // The stored value as the field shows it (an older file's placeholder asks for it).
    if (static_cast<std::int32_t>(payload.size()) < value_field::PayloadUnits(type)) return kNotAvailable;
    text = value_field::FormatNumeral(payload);
    return static_cast<std::int32_t>(text.size());
  }
  if (type != kDateField && type != kTimeField) return kNotAvailable;
  std::optional<std::u16string> value = FormatResult(type, payload);
  if (!value) return kNotAvailable;
  text = std::move(*value);
  return static_cast<std::int32_t>(text.size());
}

// Unlike FormatField this returns 1 for success and not a length.
std::int32_t CFieldValueFormatter::FormatPageNumber(CDocumentModel& model, std::int32_t page, std::int16_t mode,
                                                    bool pageStyleStart, std::u16string& text) {
  if (!GetPageNumberText(model, page, text, mode, pageStyleStart)) return 0;
  text.resize(std::min(text.size(), kMaxValueUnits));
  return 1;
}

}  // namespace mavo::ovmavo
