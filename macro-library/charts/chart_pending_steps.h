#pragma once
// Routines of neighbouring chart rooms that the insertion, the dialog
// commands and the file checks call: the registered default gallery and
// attributes, the gallery put on a chart, the wizard pages' finishing
// routines, the gradation editor and the trial opening of a file. Until
// their rooms land each answers "not done" (E_NOTIMPL).

#include <cstdint>
#include <string>

namespace mavo::platform {
class IUvraObject;
}
namespace mavo::automation {
class MacroArgList;
class MacroValue;
}

namespace mavo::mavolib {

void GetRegisteredDefaultGallery(automation::MacroValue& out);
void GetRegisteredChartAttributes(automation::MacroValue& out);
void ApplyChartGallery(platform::IUvraObject* chart, std::int32_t gallery, std::int32_t format);
[[nodiscard]] std::int32_t GetWizardGallery();
void FinishWizardGallery();
void FinishWizardFormat();
void FinishWizardChartFormat();
void FinishWizardData();
void FinishWizardAll();
// The gradation editor over the value array of argument 2, handed back there.
void RunGradationEditor(automation::MacroArgList& args);
// The document object's Open of the path with the mode and flag, then its
// Close; Open's code.
[[nodiscard]] std::int32_t TryOpenDocumentFile(const std::u16string& path, std::int32_t mode, std::int32_t flag);

}  // namespace mavo::mavolib
