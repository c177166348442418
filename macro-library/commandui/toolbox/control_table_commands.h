#pragma once
// The system project's commands on the tool-box controls through the control
// table: every control kind refreshed at once, the font-name lists refilled,
// the URL lists, the fixed lists of the line-size and arrow pickers, and the
// drawing-tool buttons reset and pushed as one radio group.

#include <string>

namespace mavo::platform {
class IUvraObject;
}

namespace mavo::mavolib {

// Font names, sizes, styles, drawing buttons, screen mode and type, the
// document name and link buttons, the whole character information.
void RefreshAllToolBoxControls();
void RefreshFontNameControls();
// Every URL combo emptied and given the typed URLs, the last first.
void RefillUrlComboLists();
// Every drawing-tool button released.
void ResetDrawingToolButtons();
// The command's buttons pushed; the control given is released instead.
void PushCommandButtons(const std::u16string& command, platform::IUvraObject* control);
// The fixed items of the two pickers, after emptying the combo.
void FillLineSizeList(platform::IUvraObject* combo);
void FillArrowList(platform::IUvraObject* combo);

void BindControlTableCommandFunctions();

}  // namespace mavo::mavolib
