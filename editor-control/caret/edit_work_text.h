#pragma once
// The work text of caret mode 15 (the control's field editing): a field's
// shown text is taken out, typed over in place and handed to the field's
// accessor on commit. Owned by the caret while the mode lasts.

#include <cstdint>
#include <string>

#include "editor-control/editing/edit_text.h"

namespace mavo::ovmavo {

class CEditCaret;

class CEditWorkText : public CEditText {
 public:
  // The caret's flag word bit of a caret standing inside an edited field.
  static constexpr std::uint32_t kInEditedField = 0x1000;

  explicit CEditWorkText(CEditPublic* engine) : CEditText(engine) {}

  // Empties the field that ends the caret's column and puts the caret before
  // it; 0 when there is none or its kind takes no text.
  [[nodiscard]] int ClearField();

  // Takes the shown text out of the field that ends the caret's column and
  // puts the caret inside it; 0 when there is no field there or memory runs out.
  [[nodiscard]] int BeginFieldEdit(CEditCaret& caret);
  // Hands the typed text to the field (its former text put back first, so
  // that its accessor sees it unchanged) and ends the edit: the field's answer,
  // 0 without an edit.
  [[nodiscard]] int CommitFieldEdit();
  // Puts the former text back (an empty one is applied through the field) and
  // ends the edit; 0 without an edit.
  [[nodiscard]] int CancelFieldEdit();
  // Typed units go on at the end of the field's text; 1, or 0 without an
  // edit or when the store refused.
  [[nodiscard]] int TypeIntoField(const char16_t* units, std::int32_t count);
  [[nodiscard]] bool IsEditingField() const { return fieldPosition_ >= 0; }
  [[nodiscard]] std::int32_t FieldPosition() const { return fieldPosition_; }
  [[nodiscard]] std::uint16_t FieldKind() const { return fieldKind_; }

 private:
  // The edit's end: caret back at the field, the flag cleared, lines laid
  // out again; the callers lower the nesting.
  void EndFieldEdit();
  void LowerNesting();

  CEditCaret* caret_ = nullptr;
  std::u16string former_;
  bool formerKept_ = false;
  std::int32_t fieldPosition_ = -1;
  std::uint16_t fieldKind_ = 0;
};

}  // namespace mavo::ovmavo
