#pragma once
// The postcard tools shown for the active document's auto-layout status,
// the printed notice handed to the host, the saved document registered to
// the edit-tool library, the save question asked only when the document's
// report part wants it, and the half-width to full-width conversion of a
// menu name.

#include <cstdint>
#include <string>

namespace mavo::platform {
class IUvraObject;
}

namespace mavo::mavolib {

// Mode 1 after a window is activated, 2 after a document is loaded.
void ShowPostcardToolBox(std::int32_t mode);
// The host's handler told of a printed postcard (statuses 17-31 only); its
// answer, false without a call otherwise.
[[nodiscard]] bool NotifyPostcardPrinted();
void RegisterBrimwaveDocument(const std::u16string& param, const std::u16string& second, const std::u16string& file);
// 0 when the document's report part says no save question is asked, else 1.
[[nodiscard]] std::int32_t IsSaveQuestionNeeded(platform::IUvraObject* window);

// ENDPOSTCARDDOCUMENT runs the closing routine the module gives.
void BindPostcardReportFunctions(void (*closePostcardDocument)());

}  // namespace mavo::mavolib
