#pragma once
// Saving under a new name through the save dialog: the dialog opened with
// its title and its data handed to the save-as worker, the document save-as
// recorded for the macro recorder, and the selected ranges of a document
// written into a file of their own.

#include <cstdint>
#include <string>

#include "platform/macro/macro_records.h"

namespace mavo::mavolib {

inline constexpr char16_t kSaveAsDialogTitle[] = u"別名で保存";
inline constexpr char16_t kForcedSaveDialogTitle[] = u"強制VER7保存";
inline constexpr std::int32_t kRecordDocumentSaveAs = 1458;
inline constexpr std::int32_t kRecordRangesSaveAs = 1460;

// The worker's result, or -1 when the dialog was not completed.
[[nodiscard]] std::int32_t SaveAsThroughDialog(const char16_t* title, std::int32_t record);
// data: a save dialog's data (element 3 its parameter array).
[[nodiscard]] std::int32_t SaveAsFromDialogData(const platform::MacroValueRecord& data, std::int32_t record);
// The document-file object a save dialog's data hold, let go.
void CloseDialogDocument(const platform::MacroValueRecord& data);

// Binds EXECUTEDOCUMENTSAVEAS and EXECUTERANGESSAVEAS.
void BindSaveAsCommandFunctions();

}  // namespace mavo::mavolib
