#pragma once
// Before a file is loaded, saved under a new name, checked or reopened it is
// opened through the shared document-file object, and the object's status
// and the purpose of the call decide whether the operation goes on, which
// message the user sees and which code the caller gets.

#include <cstdint>
#include <string>

#include "platform/macro/macro_records.h"

namespace mavo::platform {
class IUvraObject;
}  // namespace mavo::platform

namespace mavo::mavolib {

// Open-check modes by purpose.
inline constexpr std::int32_t kCheckMacroOpen = 1;
inline constexpr std::int32_t kCheckSaveTarget = 2;
inline constexpr std::int32_t kCheckBeforeLoad = 3;
inline constexpr std::int32_t kCheckRetry = 11;
inline constexpr std::int32_t kCheckRetrySgml = 121;
inline constexpr std::int32_t kQuietModeOffset = 1000;

// The library's one document-file object, made on first use and kept;
// borrowed. Raises "not available" when it cannot be made.
[[nodiscard]] platform::IUvraObject* GetSharedDocumentFile();
void ReleaseSharedDocumentFile();

// The characters after the last "."; "." when the text ends in one; empty
// without one (separators are not looked at).
[[nodiscard]] std::u16string GetFileExtension(const std::u16string& path);

// errorOut, when given, receives a message number instead of its box.
[[nodiscard]] std::int32_t ManageDocumentFile(platform::IUvraObject* file, const std::u16string& path, std::int32_t mode,
                                              std::u16string& foundPath, const platform::MacroValueRecord& options,
                                              std::int32_t* errorOut, bool direct);
[[nodiscard]] std::int32_t OpenWithListedExtensions(platform::IUvraObject* file, const std::u16string& path,
                                                    const platform::MacroValueRecord& options, std::u16string& foundPath,
                                                    std::int32_t mode, std::int32_t* errorOut, bool direct);

// Binds FILERMANAGEOVDOCUMENT and GETOVDOCUMENT.
void BindDocumentOpenCheckFunctions();

}  // namespace mavo::mavolib
