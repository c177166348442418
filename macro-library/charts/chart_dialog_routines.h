#pragma once
// The chart commands' routines around dialogs of the chart macro project.

namespace mavo::platform {
struct MacroValueRecord;
}

namespace mavo::mavolib {

// The value's object (an object, or one a reference points at; none for
// anything else) becomes the file dialogs' object, then the chart
// project's file dialog "FileS01" opens.
void OpenChartFileDialog(const platform::MacroValueRecord& value);

}  // namespace mavo::mavolib
