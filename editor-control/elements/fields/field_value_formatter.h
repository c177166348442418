#pragma once
// What numeral, date and time fields show, formatted with the field's
// options: a given value in field-value mode (the line composer asks), and
// the result of a date or time field by its input way, the stored value or
// the document's current date and time (the element editing asks). One per
// document, made by the control's model parts. A document-information
// field's value is read from the properties of the document's file.

#include "editor-control/elements/fields/value_field_payload.h"
#include "editor-control/model/model_parts.h"
#include "platform/storage/document_management.h"
#include "platform/storage/document_properties.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mavo::ovmavo {

class CFieldValueFormatter final : public ModelFieldFormatting {
 public:
  // A value that cannot be formatted here; the field keeps its text.
  static constexpr std::int32_t kNotAvailable = -1;

  struct Now {
    value_field::DateValue date;
    value_field::TimeValue time;
  };
  using Clock = Now (*)();

  // Without a clock the local time is read.
  explicit CFieldValueFormatter(Clock clock = nullptr) : clock_(clock) {}

  [[nodiscard]] bool FormatFieldValue(std::uint16_t kind, std::int32_t position, const CTextElements& elements,
                                      std::u16string_view valueText, std::u16string& text) override;
  [[nodiscard]] std::int32_t FormatField(std::uint16_t type, const std::u16string& payload, std::int32_t elementPos,
                                         std::u16string& text) override;
  [[nodiscard]] std::int32_t FormatPageNumber(CDocumentModel& model, std::int32_t page, std::int16_t mode,
                                              bool pageStyleStart, std::u16string& text) override;

  // The file whose properties the document-information fields show, read
  // now and kept for the fields renewed after; empty while the document has
  // none.
  void SetDocumentFile(const std::u16string& path);
  [[nodiscard]] const std::vector<platform::DocumentProperty>& DocumentProperties() const {
    return documentProperties_;
  }
  // The document-management library's handle of the file; null when no
  // library manages it.
  [[nodiscard]] platform::ManagedDocument* ManagedHandle() const { return managed_.get(); }

  // The date and time the document's fields take: read on first use, then kept.
  const Now& DocumentNow();

 private:
  // A date or time field's result by its input way; nullopt when it is
  // not available.
  std::optional<std::u16string> FormatResult(std::uint16_t kind, const std::u16string& payload);

  Clock clock_;
  std::optional<Now> now_;
  std::vector<platform::DocumentProperty> documentProperties_;
  std::shared_ptr<platform::ManagedDocument> managed_;
};

}  // namespace mavo::ovmavo
