#pragma once
// What the host's printer-setup and paper-information stand-ins answer the
// print dialog's commands: the printer names (Empty: no printer; a script
// puts NameList to have one), the print options put after the dialog
// (journalled), and the papers by name with their kind and label counts
// (AddPaper(name, type, columns, rows) from a script; an unknown paper is
// plain paper).

#include <functional>
#include <string>

#include "host/script/host_object.h"

namespace mavo::host {

void AddPrinterSetupMembers(HostObject& printer, std::function<void(std::string)> note);
void AddPaperInformationMembers(HostObject& papers);

}  // namespace mavo::host
