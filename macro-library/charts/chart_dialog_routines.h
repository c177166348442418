#pragma once
// The chart commands' routines around dialogs of the chart macro project.

#include <cstdint>
#include <string>

namespace mavo::platform {
class IUvraObject;
struct MacroValueRecord;
}

namespace mavo::mavolib {

// The value's object (an object, or one a reference points at; none for
// anything else) becomes the file dialogs' object, then the chart
// project's file dialog "FileS01" opens.
void OpenChartFileDialog(const platform::MacroValueRecord& value);
// "図属性2" for the element (or the chart), with the two values it keeps
// between runs; the dialog's end code.
[[nodiscard]] std::int32_t RunFigureAttributeDialog(platform::IUvraObject* object);
// "sd形式" over the format code: 1 cancelled (the code as it was), else the
// chosen code put back and 2 when (3, 3) came back true, 0 otherwise.
[[nodiscard]] std::int32_t RunNumberFormatDialog(const char16_t* caption, std::u16string& format, bool selectButton,
                                                 bool tagButton, platform::IUvraObject* document);
// Renumbers the tab order of the control's form so that the control comes
// first and the others keep their cyclic order; a control without a tab
// index ends the renumbering quietly.
void MoveControlToFirstTab(platform::IUvraObject* control);

}  // namespace mavo::mavolib
