#include "macro-library/editcommands/named_dialog_data.h"

#include "editor-control/automation/macro_value.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/macro_text.h"

namespace mavo::mavolib {

void ReadNamedDialogData(const char16_t* name, automation::MacroValue& out) {
  automation::MacroValue request, text;
  request.MakeArray();
  SetUtf16Text(text, name);
  automation::MacroArray::SetByIndex(request, 1, text);
  out.Reset();
  CallGlobalFunction(u"GetDialogData", &out, {MacroCallArg::Array(&request)});
}

}  // namespace mavo::mavolib
