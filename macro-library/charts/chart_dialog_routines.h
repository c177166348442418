#pragma once
// The chart commands' routines around dialogs of the chart macro project.

namespace mavo::platform {
class IUvraObject;
struct MacroValueRecord;
}

namespace mavo::mavolib {

// The value's object (an object, or one a reference points at; none for
// anything else) becomes the file dialogs' object, then the chart
// project's file dialog "FileS01" opens.
void OpenChartFileDialog(const platform::MacroValueRecord& value);
// Renumbers the tab order of the control's form so that the control comes
// first and the others keep their cyclic order; a control without a tab
// index ends the renumbering quietly.
void MoveControlToFirstTab(platform::IUvraObject* control);

}  // namespace mavo::mavolib
