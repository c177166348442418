#pragma once
// The accessor of page-number fields (kind 53): the number of the page the
// field stands on, in the document's page-number format (mode 0, set over
// a range) or alone (mode 1, at the caret). The text store shows each
// page's number again whenever it lays the field's line out.

#include "editor-control/elements/fields/field_accessor.h"

namespace mavo::ovmavo {

class CTextStore;
struct CharAttr;

class CPageNumberFieldAccessor final : public CFieldAccessorBase {
 public:
  static constexpr std::uint32_t kRangeFlags = 0x0090048D;

  CPageNumberFieldAccessor(WorkJournal& journal, CEditPublic& edit);

  [[nodiscard]] bool Make(const FieldSetup& setup, Making& out) override;
  [[nodiscard]] bool MakeOnPage(std::int32_t page, Making& making) override;
  [[nodiscard]] std::int32_t ResetPayload(CElementEditor& editor, std::int32_t position,
                                          const FieldSetup& setup) override;
  [[nodiscard]] std::int32_t ApplySetup(CElementEditor& editor, std::int32_t position,
                                        const FieldSetup& setup) override;
  [[nodiscard]] std::int32_t RenderResult(CElementEditor& editor, std::int32_t position,
                                          const FieldSetup& setup) override;
  [[nodiscard]] std::int32_t ChangeFieldAt(CElementEditor& editor, std::int32_t position, const FieldInfo& info,
                                           std::uint32_t mask) override;
  [[nodiscard]] bool ReadFieldAt(CElementEditor& editor, std::int32_t position, FieldInfo& info) override;

  // The record kind of an older record's page number.
  static constexpr int kPageNumberRecord = 6;
  // An older record's page number (kind 6) made straight in a store: the
  // plain number (mode 1) in the caret form of the flags, keyword "%P",
  // showing the number of the first page of model's document until its
  // pages are laid out; record (when given) the look of its units. 1 with
  // the units inserted in length; 0 for other kinds or when nothing could
  // be inserted.
  [[nodiscard]] static int InsertInStore(CTextStore& store, std::int32_t position, int recordKind,
                                         CDocumentModel* model, const CharAttr* record, std::int32_t& length);

 private:
  // The text of a page in a display mode; false when it cannot be had.
  [[nodiscard]] bool PageText(std::int32_t page, std::int16_t mode, std::u16string& text) const;
};

}  // namespace mavo::ovmavo
