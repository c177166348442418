#pragma once
// The library's own message boxes, drawn as dialogs of the host's dialog
// service: the alert box "MsgBox" (icon, up to four lines, up to five buttons
// with access keys, an optional help button) and the confirmation box
// "MsgCfm" (up to four centred lines closed by its timer), sized from the
// host's dialog units and the pixel widths of their texts; and the colour
// text of CONVERTCOLORREFTORGB.

#include <cstdint>
#include <string>

#include "platform/macro/macro_records.h"

namespace mavo::automation {
class MacroValue;
}

namespace mavo::mavolib {

// What the dialog's DoModal answers: the pressed button's number, below 1
// when none.
[[nodiscard]] std::int32_t AlertMessageBox(const platform::MacroValueRecord& record);
[[nodiscard]] std::int32_t ConfirmMessageBox(const platform::MacroValueRecord& message);
// The alert box's "Width", "Height", "Left" and "Top" into out, no dialog made.
void MessageBoxSize(const platform::MacroValueRecord& record, automation::MacroValue& out);
// "R", red, "G", green, "B", blue of a colour 0x00BBGGRR, in decimal.
[[nodiscard]] std::u16string FormatRgbText(std::uint32_t colour);

void BindAlertBoxFunctions();

}  // namespace mavo::mavolib
