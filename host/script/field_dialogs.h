#pragma once
// The host's field dialogs, headless: "Field01" (the kind) to "Field08"
// (the document-information item) and the merge file's "差込FILE". Each is a
// form that comes with the controls its macros and the library's dialog
// functions ask by name: the drop-down lists DropDownList1 to 12 (entries,
// focus index, sorting), the check boxes CheckBox1 and 2, the value boxes
// EditValue1 and 2, the labels Static1 to 15 (caption and width) and a
// sample control, Sample1, that takes any property and journals each put in
// order, so that a script reads back what was painted.

#include <span>
#include <string_view>

namespace mavo::host {

struct FieldDialogControl {
  const char16_t* name;
  const char16_t* progId;  // empty: the form's plain control, which journals its puts
};

// The controls a dialog of that name comes with; none for other dialogs.
[[nodiscard]] std::span<const FieldDialogControl> FieldDialogControls(std::u16string_view dialog);

}  // namespace mavo::host
