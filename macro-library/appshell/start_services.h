#pragma once
// Services the start from the command line and the SGML verification lean
// on: the outside window the active document reports to, the report message
// broadcast to that window, and the active document printed whole with the
// start's defaults.

#include <cstdint>
#include <string>

namespace mavo::mavolib {

// The active document's report target; false only when the document refused
// it (no document, or one without a report part, answers true).
[[nodiscard]] bool SetDocumentReportTarget(std::uint32_t flags, const std::u16string& target, std::int32_t id);
// Posts "OVReportMessage" (value, data) to every top-level window whose title
// is the target without regard to case: 0 for an empty target, else 1.
[[nodiscard]] std::int32_t BroadcastReportMessage(const std::u16string& target, std::uintptr_t value,
                                                  std::intptr_t data);
// Prints every page of the active document once, numbered from its page
// setup's start; a failure is shown as the printing error.
void PrintActiveDocument();

}  // namespace mavo::mavolib
