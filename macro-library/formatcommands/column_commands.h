#pragma once
// Columns inserted at a position the user points at: the column dialog
// chosen (or its stored values taken), any designated ranges released first,
// the repeat entry kept, then the insertion at the caret as one undo step,
// recorded with its column count.

#include <string>

namespace mavo::platform {
struct MacroValueRecord;
}

namespace mavo::mavolib {

// The dialog data's column count (element 1 of its values) inserted at the
// caret inside one undo group. A failing insertion closes the group and
// passes its error on.
void ExecuteColumnSet(const platform::MacroValueRecord& dialogData);
// COLUMNSET and COLUMNSET2: the dialog ("段組01" or "段組01_2") opened unless
// dialogSwitch is not 0, then the position pointed at and the columns
// inserted there by "ExecuteColumnSet".
void RunColumnSetCommand(const std::u16string& commandName, const char16_t* dialogName, std::int32_t dialogSwitch);

void BindColumnCommandFunctions();

}  // namespace mavo::mavolib
