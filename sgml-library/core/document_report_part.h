#pragma once
// The codes of the reports the library sends through the document object's
// report part (the interface the editor and the macro library share).

#include <cstdint>

#include "editor-control/automation/document_report_interface.h"

namespace mavo::sgml {

using DocumentReportPart = ovmavo::IDocumentReport;

// Codes of the document's reports.
inline constexpr std::uint16_t kReportCreated = 1;
inline constexpr std::uint16_t kReportLoaded = 2;
inline constexpr std::uint16_t kReportSaved = 3;
inline constexpr std::uint16_t kReportLoadRefused = 101;
inline constexpr std::uint16_t kReportLoadDenied = 102;
inline constexpr std::uint16_t kReportSaveFailed = 103;

}  // namespace mavo::sgml
