#pragma once
// What the file dialogs' scripts do with the entries of a file view: delete
// the selected files or folders, open
// the documents chosen in the open dialog, one or several, each into a
// window of its own (the one empty new window taken over), recorded as the
// open command while a macro is recorded.

#include <cstdint>

#include "platform/macro/macro_records.h"

namespace mavo::platform {
class IUvraObject;
}  // namespace mavo::platform

namespace mavo::mavolib {

inline constexpr std::int32_t kRecordOpen = 1452;

// Deletes what the view has selected, asking first; a dialog that deletes
// through its own method is left to it.
void DeleteSelectedFiles(platform::IUvraObject* view);

// The result of the last open: 0, or the first failure's.
[[nodiscard]] std::int32_t OpenDocumentsFromDialog(const platform::MacroValueRecord& data, std::int32_t loadMode,
                                                   bool direct);

// Binds EXECUTEDOCUMENTOPEN and FILERDELETEFILE.
void BindFileViewOperationFunctions();

}  // namespace mavo::mavolib
