/*
 * Answers each routine by raising the shell's not-done error, so callers get neither a value nor a
 * changed argument and must be ready for the error.
 */
#include "macro-library/charts/chart_pending_steps.h"

#include "macro-library/appshell/shell_services.h"

namespace mavo::mavolib {

void GetRegisteredDefaultGallery(automation::MacroValue&) { RaiseShellServiceNotDone(); }
void GetRegisteredChartAttributes(automation::MacroValue&) { RaiseShellServiceNotDone(); }
void ApplyChartGallery(platform::IUvraObject*, std::int32_t, std::int32_t) { RaiseShellServiceNotDone(); }
// An integer function can do without a return statement here only because the raise does not come
// back.
std::int32_t GetWizardGallery() { RaiseShellServiceNotDone(); }
void FinishWizardGallery() { RaiseShellServiceNotDone(); }
void FinishWizardFormat() { RaiseShellServiceNotDone(); }
void FinishWizardChartFormat() { RaiseShellServiceNotDone(); }
void FinishWizardData() { RaiseShellServiceNotDone(); }
void FinishWizardAll() { RaiseShellServiceNotDone(); }
void RunGradationEditor(automation::MacroArgList&) { RaiseShellServiceNotDone(); }
std::int32_t TryOpenDocumentFile(const std::u16string&, std::int32_t, std::int32_t) { RaiseShellServiceNotDone(); }

}  // namespace mavo::mavolib
