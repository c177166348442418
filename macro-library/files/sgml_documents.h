#pragma once
// The open check of SGML document files with their own modes and answers,
// as the SGML commands ask it by name.

#include <cstdint>
#include <string>

#include "platform/macro/macro_records.h"

namespace mavo::mavolib {

// Kind 1 a document to open (listed extensions tried), 2 a file to save, 3
// a file to reopen, 4 a document that may be new; above 1000 quiet (the
// message number answered instead of its box). path becomes the name found
// under another extension.
[[nodiscard]] std::int32_t CheckSgmlDocumentFile(std::u16string& path, std::int32_t kind,
                                                 const platform::MacroValueRecord& extensions, bool direct);

// Binds OVDOCMANAGEMENT.
void BindSgmlDocumentFunctions();

}  // namespace mavo::mavolib
