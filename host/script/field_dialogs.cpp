/*
 * Answers which controls a field dialog starts with: the dialog's name is looked up in one table,
 * and a match hands out a view of the other, the same set for each dialog listed. Both tables are
 * constants with static lifetime, so the span stays valid for the whole run and the caller frees
 * nothing.
 */
#include "host/script/field_dialogs.h"

#include <algorithm>
#include <iterator>

#include "platform/macro/uvra_tables.h"

namespace mavo::host {
namespace {

// Field07 has no entry, so asking for it gives an empty span.
constexpr std::u16string_view kFieldDialogs[] = {u"Field01", u"Field02", u"Field03", u"Field04", u"Field05",
                                                 u"Field06", u"Field08", u"差込FILE"};

constexpr FieldDialogControl kControls[] = {
    {u"DropDownList1", u"OV.DropDownCombo.1"},
    {u"DropDownList2", u"OV.DropDownCombo.1"},
    {u"DropDownList3", u"OV.DropDownCombo.1"},
    {u"DropDownList4", u"OV.DropDownCombo.1"},
    {u"DropDownList5", u"OV.DropDownCombo.1"},
    {u"DropDownList6", u"OV.DropDownCombo.1"},
    {u"DropDownList7", u"OV.DropDownCombo.1"},
    {u"DropDownList8", u"OV.DropDownCombo.1"},
    {u"DropDownList9", u"OV.DropDownCombo.1"},
    {u"DropDownList10", u"OV.DropDownCombo.1"},
    {u"DropDownList11", u"OV.DropDownCombo.1"},
    {u"DropDownList12", u"OV.DropDownCombo.1"},
    {u"CheckBox1", u"OV.CheckBox.1"},
    {u"CheckBox2", u"OV.CheckBox.1"},
    {u"EditValue1", u"OV.EditValue.1"},
    {u"EditValue2", u"OV.EditValue.1"},
    {u"Static1", u"OV.Label.1"},
    {u"Static2", u"OV.Label.1"},
    {u"Static3", u"OV.Label.1"},
    {u"Static4", u"OV.Label.1"},
    {u"Static5", u"OV.Label.1"},
    {u"Static6", u"OV.Label.1"},
    {u"Static7", u"OV.Label.1"},
    {u"Static8", u"OV.Label.1"},
    {u"Static9", u"OV.Label.1"},
    {u"Static10", u"OV.Label.1"},
    {u"Static11", u"OV.Label.1"},
    {u"Static12", u"OV.Label.1"},
    {u"Static13", u"OV.Label.1"},
    {u"Static14", u"OV.Label.1"},
    {u"Static15", u"OV.Label.1"},
    {u"ListBox1", u"OV.ListBox.1"},
    {u"Sample1", u""},
};

}  // namespace

std::span<const FieldDialogControl> FieldDialogControls(std::u16string_view dialog) {
  // UvraSameName makes the match rather than ==, so a dialog is found by the engine's own rule for
  // names.
  const bool known = std::any_of(std::begin(kFieldDialogs), std::end(kFieldDialogs),
                                 [dialog](std::u16string_view n) { return platform::UvraSameName(n, dialog); });
  if (!known) return {};
  // The array becomes a span over its 33 entries; nothing is copied.
  return kControls;
}

}  // namespace mavo::host
