#pragma once
// Three steps other chart commands take: the gradation editor dialog the
// chart's dialog command opens, figure designation before figures are
// pasted on a chart, and the open test of the chart's file check.

#include <cstdint>
#include <string>

namespace mavo::automation {
class MacroArgList;
}

namespace mavo::mavolib {

// Argument 1 (from 0) of args, the chart dialog value array, edited in the
// dialog "GREDT" and written back into that argument; nothing without the
// host's Dialogs.
void RunGradationEditor(automation::MacroArgList& args);
// The tool switched to figure designation, remembered as the chart figure kind.
void StartChartFigureDesignation();
// What the document object's Open answered (0 when it failed); the document
// is closed in every case.
[[nodiscard]] std::int32_t TryOpenDocumentFile(const std::u16string& path, std::int32_t mode, std::int32_t flag);

}  // namespace mavo::mavolib
