/*
 * Opens the detail dialog of the current drawing operation and carries the confirmed values to the
 * drawing object and the caret. KeisenDetailSet makes sure a drawing object exists, picks the
 * dialog by its Operation and applies the values before the status bar is redrawn and the defaults
 * are saved. That order matters, since both later steps read the object and the caret again. Only
 * a changed line position, or a column moving to or from 1, is recorded as a macro statement.
 */
#include "macro-library/editcommands/keisen/keisen_details.h"

#include "editor-control/automation/macro_arg_list.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/editcommands/keisen/keisen_access.h"
#include "macro-library/editcommands/keisen/keisen_mode.h"
#include "macro-library/editcommands/keisen/keisen_tables.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

constexpr std::int32_t kChangeOperation = 5;

IUvraObject* GlobalCursor(MacroObjectRef& holder) { return TakeGlobalObject(u"Cursor", holder); }

// The positions the confirmed dialog gives: line, then column.
std::pair<std::int32_t, std::int32_t> DialogPositions(const KeisenDialogData& data, std::int32_t operation) {
  // The change dialog keeps the positions in extra elements 7 and 8, the other dialog in values
  // elements 4 and 5, matching what the two Apply functions read.
  if (operation == kChangeOperation) return {data.Long(kDialogExtra, 7), data.Long(kDialogExtra, 8)};
  return {data.Long(kDialogValues, 4), data.Long(kDialogValues, 5)};
}

void KeisenDetailSet() {
  const std::int32_t oldLine = EditorLong(EditorObject::kCursor, u"KeisenLinePosition");
  const std::int32_t oldColumn = EditorLong(EditorObject::kCursor, u"KeisenColumnPosition");
  // Without a drawing object there is no Operation to choose a dialog by, so drawing starts with
  // the last operation, and it stays started even if the dialog is then cancelled.
  if (!KeisenMakeExists()) {
    KeisenCommandState& s = KeisenState();
    s.lastOperation = EffectiveKeisenOperation(s.lastOperation);
    StartKeisenDraw(s.lastOperation);
  }
  MacroObjectRef holder;
  IUvraObject* make = WindowKeisenObject(kKeisenMakeObject, holder);
  const std::int32_t operation = ObjectLong(make, u"Operation");
  const std::int32_t state = ObjectLong(make, u"State");
  const char16_t* dialog = operation == kChangeOperation ? kKeisenChangeDialog : kKeisenMakeDialog;
  const bool confirmed = CallGlobalLong(u"OpenDialog", {MacroCallArg::Text(dialog), MacroCallArg::Empty()}) == 0;
  std::pair<std::int32_t, std::int32_t> now{oldLine, oldColumn};
  if (confirmed) {
    const KeisenDialogData data(dialog);
    if (operation == kChangeOperation) {
      ApplyKeisenModifyDialog(data, make);
    } else {
      ApplyKeisenMakeDialog(data, make);
    }
    ShowKeisenMakeStatus(operation);
    SaveKeisenDialogDefaults(1);
    now = DialogPositions(data, operation);
  }
  // Runs on cancel too. A State of 1 becomes status 2, the guidance for nothing in progress; any
  // other State becomes status 1.
  UpdateKeisenGuidance(state == 1 ? 2 : 1, operation);
  if (!confirmed) return;
  // Only whether the column is 1 counts: on an unchanged line, 2 to 3 records nothing, 1 to 3
  // records parameter 1 as 1, and 3 to 1 records it as 2.
  const bool columnCrossed = (oldColumn == 1) != (now.second == 1);
  if (now.first == oldLine && !columnCrossed) return;
  if (const KeisenOperationRow* row = FindKeisenOperation(operation)) {
    RecordKeisenStatement(row->recordId, {{1, now.second == 1 ? 2 : 1}, {2, now.first}});
  }
}

void KeisenDetailSetFunction(MacroArgList&, MacroValue&) {
  RunKeisenGuarded([] { KeisenDetailSet(); }, [] {});
}

}  // namespace

void ApplyKeisenMakeDialog(const KeisenDialogData& data, IUvraObject* make) {
  MacroObjectRef cursor;
  IUvraObject* c = GlobalCursor(cursor);
  PutStoredLong(make, u"ExecMode", data, kDialogExtra, 5);
  PutStoredLong(c, u"KeisenLinePosition", data, kDialogValues, 4);
  PutStoredLong(c, u"KeisenColumnPosition", data, kDialogValues, 5);
  PutStoredLong(make, u"LineStyle", data, kDialogValues, 1);
  PutStoredLong(make, u"LineColor", data, kDialogValues, 2);
  // Operations 3 and 4 take no background colour here; StartKeisenDraw puts LineBackColor to false
  // for them.
  switch (ObjectLong(make, u"Operation")) {
    case 1:
      PutStoredBool(make, u"LineBackColor", data, kDialogValues, 3);
      PutStoredBool(make, u"RoundCorner", data, kDialogExtra, 1);
      break;
    case 2: PutStoredBool(make, u"LineBackColor", data, kDialogValues, 3); break;
    case 3: PutStoredLong(make, u"BraceType", data, kDialogExtra, 2); break;
    case 4:
      PutStoredBool(make, u"StartArrow", data, kDialogExtra, 3);
      PutStoredBool(make, u"EndArrow", data, kDialogExtra, 4);
      break;
    default: break;
  }
}

void ApplyKeisenModifyDialog(const KeisenDialogData& data, IUvraObject* make) {
  // Element 1 is the style plus one, 1 (or none stored) leaving the style
  // as it is; the corner likewise.
  const std::int32_t style = data.LongIfPresent(kDialogExtra, 1).value_or(1);
  PutObjectBool(make, u"ChangeLineStyle", style != 1);
  if (style != 1) PutObjectLong(make, u"LineStyle", ShiftedValue(style, -1));
  // An empty colour clears the flag but keeps the object's LineColor, and LineBackColor likewise
  // keeps its value when none is stored.
  const bool colour = !data.IsEmpty(kDialogExtra, 2);
  PutObjectBool(make, u"ChangeLineColor", colour);
  if (colour) PutObjectLong(make, u"LineColor", data.Long(kDialogExtra, 2));
  if (const auto back = data.LongIfPresent(kDialogExtra, 3)) PutObjectBool(make, u"LineBackColor", *back != 0);
  // A stored 2 turns RoundCorner on, a 3 turns it off, and 1 leaves it untouched.
  const std::int32_t corner = data.LongIfPresent(kDialogExtra, 4).value_or(1);
  PutObjectBool(make, u"ChangeRoundCorner", corner != 1);
  if (corner != 1) PutObjectBool(make, u"RoundCorner", corner == 2);
  PutStoredLong(make, u"ChangeRange", data, kDialogExtra, 5);
  PutStoredLong(make, u"ExecMode", data, kDialogExtra, 6);
  MacroObjectRef cursor;
  IUvraObject* c = GlobalCursor(cursor);
  PutStoredLong(c, u"KeisenLinePosition", data, kDialogExtra, 7);
  PutStoredLong(c, u"KeisenColumnPosition", data, kDialogExtra, 8);
}

void BindKeisenDetailFunctions() {
  static_cast<void>(BindLibraryFunction(u"KEISENDETAILSET", &KeisenDetailSetFunction));
}

}  // namespace mavo::mavolib
