/*
 * Converts the field codes in a decoration's text through a maker that inserts one field per call
 * and remembers which sorts it made. ConvertDecoFieldCodes drives the maker, and its result is
 * returned to the caller. Afterwards the remembered flags choose between renewing the decoration's
 * fields at once and marking the document for a later renewal.
 */
#include "editor-control/shell/files/decoration_fields.h"

#include "editor-control/docfile/oldformat/header_footer_records.h"
#include "editor-control/docfile/page_deco_parts.h"
#include "editor-control/elements/doc_info_field_accessor.h"
#include "editor-control/elements/fields/field_value_formatter.h"
#include "editor-control/elements/fields/page_number_field_accessor.h"
#include "editor-control/elements/fields/value_field_accessors.h"
#include "editor-control/model/document_model.h"
#include "editor-control/shell/core/document_field_renewal.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo {

namespace {

// The date and time codes of a decoration show the day it is printed; the
// file-name and heading codes the document's items.
class HeaderFieldMaker final : public DecoFieldMaker {
 public:
  // The time is taken once, so the date and time fields of one conversion agree even if the clock
  // moves on meanwhile. Without a model, or with field formatting of another type, a default
  // formatter supplies it.
  explicit HeaderFieldMaker(CDocumentModel* model) : model_(model) {
    auto* formatter = model ? dynamic_cast<CFieldValueFormatter*>(model->GetFieldFormatting()) : nullptr;
    now_ = formatter ? formatter->DocumentNow() : CFieldValueFormatter().DocumentNow();
  }

  // Answers the length of the inserted field, or 0 when the letter is not handled or the insertion
  // failed. The flags change only after a successful insertion.
  std::int32_t MakeField(CTextStore& store, std::int32_t pos, oldformat::FieldLetter letter,
                         const CharAttr& record) override {
    // The record kinds of fields that follow the clock.
    constexpr int kCurrentDate = 2;
    constexpr int kCurrentTime = 4;
    std::int32_t length = 0;
    bool followsClock = false;
    switch (letter) {
      case oldformat::FieldLetter::kDate:
      case oldformat::FieldLetter::kTime: {
        const int kind = letter == oldformat::FieldLetter::kDate ? kCurrentDate : kCurrentTime;
        if (InsertInStore(store, pos, kind, now_, length, followsClock, &record) != 1) return 0;
        // Accumulated with or, so a later field that does not follow the clock cannot erase an
        // earlier one that does.
        followsClock_ = followsClock_ || followsClock;
        return length;
      }
      case oldformat::FieldLetter::kFileName:
      case oldformat::FieldLetter::kHeading: {
        const int kind = letter == oldformat::FieldLetter::kFileName ? CDocInfoFieldAccessor::kFileNameRecord
                                                                      : CDocInfoFieldAccessor::kHeadingRecord;
        if (CDocInfoFieldAccessor::InsertInStore(store, pos, kind, &record, length) != 1) return 0;
        documentInformation_ = true;
        return length;
      }
      case oldformat::FieldLetter::kPageNumber:
        // Sets neither flag: a decoration with page numbers alone asks for no renewal.
        return CPageNumberFieldAccessor::InsertInStore(store, pos, CPageNumberFieldAccessor::kPageNumberRecord,
                                                       model_, &record, length) == 1
                   ? length
                   : 0;
      default: return 0;
    }
  }
  // Whether a field that takes the time afresh was made.
  [[nodiscard]] bool FollowsClock() const { return followsClock_; }
  [[nodiscard]] bool MadeDocumentInformation() const { return documentInformation_; }

 private:
  CDocumentModel* model_ = nullptr;
  CFieldValueFormatter::Now now_{};
  bool followsClock_ = false;
  bool documentInformation_ = false;
};

}  // namespace

std::int32_t MakeDecorationFields(CVantorControl& control, CTextStore& decoration) {
  CDocumentModel* model = control.GetDocumentModel();
  HeaderFieldMaker fields(model);
  const std::int32_t made = ConvertDecoFieldCodes(decoration, model, &fields);
  // A failed conversion returns before either form of renewal.
  if (made < 0) return made;
  // Document information takes precedence: when both sorts were made, the fields are renewed here
  // and the flag below is not set.
  if (fields.MadeDocumentInformation()) {
    RenewDecorationFields(control, decoration);
  } else if (fields.FollowsClock()) {
    constexpr std::uint32_t kFieldsToRenew = 0x400;
    // The bit is added to the flags already there: 0x003 becomes 0x403.
    control.SetDocumentStateFlags(control.GetDocumentStateFlags() | kFieldsToRenew);
  }
  return made;
}

}  // namespace mavo::ovmavo
