#pragma once
// What the library asks of a file before it loads, saves or converts it:
// the code of a type name, whether the file is this program's and of which
// version, whether the editor reads it for a purpose, whether it is
// protected, and its password asked of the user.

#include <cstdint>
#include <string>

#include "platform/macro/macro_records.h"

namespace mavo::automation {
class MacroValue;
}  // namespace mavo::automation

namespace mavo::platform {
class IUvraObject;
}  // namespace mavo::platform

namespace mavo::mavolib {

inline constexpr std::uint32_t kMessageWrongPassword = 0x01030837;

// value: a path text or a document-file object. MaxVersion -1 stands for 8.
[[nodiscard]] std::int32_t IsMavoFileOfVersion(const platform::MacroValueRecord& value, std::int32_t maxVersion,
                                               bool exact, std::int32_t minVersion);
[[nodiscard]] std::int32_t IsMavoFileOfVersion(platform::IUvraObject* file, std::int32_t maxVersion, bool exact,
                                               std::int32_t minVersion);
[[nodiscard]] std::int32_t CanLoadDocumentFile(const platform::MacroValueRecord& value, std::int32_t purpose);
[[nodiscard]] std::int32_t CanLoadDocumentFile(platform::IUvraObject* file, std::int32_t purpose);
[[nodiscard]] std::int32_t IsProtectedSonvikFile(platform::IUvraObject* file);
// result: the password (empty when none is needed), or the long 1
// (cancelled), 2 (wrong) or -1 (not opened).
void ManageDocumentPassword(const platform::MacroValueRecord& value, automation::MacroValue& result, bool forEditTool);
void ManageDocumentPassword(platform::IUvraObject* file, automation::MacroValue& result, bool forEditTool);

// Binds ISMAVOFILE, ISMAVOCANLOADFILE, FILERMANAGEPASSWORD and FILERMANAGECONFIRMPW.
void BindDocumentKindFunctions();

}  // namespace mavo::mavolib
