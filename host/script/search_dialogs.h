#pragma once
// The host's search dialogs, headless: "検索01" (search), "検索11"
// (replace) and "Jump06" (jump), and the pattern sub-dialogs "検索02" and
// "検索05". Each keeps any variable a macro puts into it (TextBack,
// M_SelText, M_SelLength, Last_Tovro, P_Enabled, Direction,
// ParentDialogName, ...) and makes a control for any name it is asked:
// the text box "UnicodeCombo1" and the sub-dialogs' "EditText1" (text,
// caret index, selection, focus), the buttons "CommandButton<n>" (enabled
// until put otherwise) and the lists (RemoveAll, AddTail, GetCount,
// Entry(i) from 1). DoModal is answered from the one queue of boxes and
// dialogs: 1 confirms (true), anything else cancels.

#include <functional>
#include <string>
#include <string_view>

#include "host/script/host_object.h"

namespace mavo::host {

// A new dialog of that name with one reference, or null for a dialog that
// is none of these.
[[nodiscard]] HostObject* MakeSearchDialog(std::u16string_view name, std::function<void(std::string)> note);

}  // namespace mavo::host
