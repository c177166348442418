#pragma once
// The two shared objects of printing, the printer setup and the paper
// information, each made through the macro engine on first use and kept
// with one reference until the library's unload release; and the name of
// the configured key-table file.

#include <string>

namespace mavo::platform {
class IUvraObject;
}

namespace mavo::mavolib {

// The cached objects, borrowed; made when there is none yet. Null when the
// engine could not make one: the next call tries again.
[[nodiscard]] platform::IUvraObject* GetPrinterSetupObject();
[[nodiscard]] platform::IUvraObject* GetPaperInformationsObject();

// Save on the paper information; a failing save is cleared.
void SavePaperInformation();

// The configured key-table file: "Key" of the general file settings.
void GetKeyTableFileName(std::u16string& out);
// Writes it there, as a macro's SETKEYTABLEFILENAME does.
void StoreKeyTableFileName(const std::u16string& path);

// GETPRINTER and GETPAPERS.
void BindPrinterObjectFunctions();
// Lets go of both objects.
void ReleasePrinterObjects();

}  // namespace mavo::mavolib
