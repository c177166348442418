#pragma once
// The tool box showing the current pane's state: the display switches and
// the screen type and zoom buttons set through the control table, the list
// combos refilled by control number, the style-name list, the delegate of a
// control's events, the guidance while the pointer rests on a control, and
// the check that cancels a press on a greyed button.

#include <cstdint>

namespace mavo::platform {
class IUvraObject;
}

namespace mavo::automation {
class MacroValue;
}

namespace mavo::mavolib {

// Nothing when one of Pane, Panes, Window and Document is missing.
void ChangeTbxScreenMode();
// Nothing when Pane or Panes is missing.
void ChangeTbxScreenType();
// 221 font names, 222 font sizes, 209 styles into every control of the
// number; other numbers and numbers without controls do nothing.
void RefreshControlsOfNumber(std::int32_t number);
void SetTbxCtrlTableParaStyle();
void FillStyleList(platform::IUvraObject* combo);
// "<字>標準", "<段>標準", then each style prefixed by its kind; empty with
// no window open.
void MakeStyleNameList(automation::MacroValue& out);
// true to cancel; also written to the control's "CancelPush".
[[nodiscard]] bool QueryToolButtonCancel(platform::IUvraObject* control);

// The window enumeration's callback of the SGML start: the current
// document's caption set again unless flags are negative or their low four
// bits are 1 (bit 15 numbers the caption). Always answers 1.
[[nodiscard]] std::int32_t RefreshDocumentCaption(std::int32_t unused, std::int32_t flags);

void BindScreenControlFunctions();

}  // namespace mavo::mavolib
