#pragma once
// The six kinds of field the field dialogs and commands know: each kind's
// dialog, its state in the dialog chain, the member of the field at the caret
// that answers for it, the keyword and methods of the editor, the "型" text of
// a range's field description, and its parameters in the dialog's order with
// the editor's property names and the description's keys.

#include <cstdint>
#include <span>
#include <string_view>

namespace mavo::mavolib {

inline constexpr char16_t kFieldKindDialog[] = u"Field01";
inline constexpr std::int32_t kFieldKindCount = 6;
inline constexpr std::int32_t kDocumentInfoFieldKind = 6;
inline constexpr std::int32_t kPageNumberFieldKind = 5;

struct FieldParameter {
  const char16_t* property;  // of the editor's current-field object
  const char16_t* key;       // of a range's field description
  bool text = false;         // a text rather than an integer
};

struct FieldKind {
  std::int32_t kind;
  const char16_t* dialog;
  std::int32_t dialogState;  // the chain's state that opens the dialog
  const char16_t* member;    // of the field at the caret
  const char16_t* keyword;
  const char16_t* typeText;  // null for the character field, which takes any other text
  const char16_t* setMethod;
  const char16_t* changeMethod;
  std::int32_t recordSetOrChange;  // modes 0 and 1
  std::int32_t recordAtCaret;      // any other mode
  // The dialog's fourth value (the merge item) goes last to the editor.
  bool itemLast;
  std::span<const FieldParameter> parameters;
};

[[nodiscard]] std::span<const FieldKind> FieldKinds();
// The kind of code 1 to 6, or null.
[[nodiscard]] const FieldKind* FindFieldKind(std::int32_t kind);
// The kind a range's field description names by its "型" text; a text that
// names none of the others is a character field.
[[nodiscard]] const FieldKind& FieldKindOfTypeText(std::u16string_view text);
// The chain's dialogs by state 10 to 16 (and 100 to 106): index 0 to 6, or
// null past them.
[[nodiscard]] const char16_t* FieldDialogOfIndex(std::int32_t index);

}  // namespace mavo::mavolib
