#include "macro-library/formatcommands/format_command_rooms.h"

#include "macro-library/formatcommands/cancel_commands.h"
#include "macro-library/formatcommands/decoration_commands.h"
#include "macro-library/formatcommands/dialog_value_arrays.h"
#include "macro-library/formatcommands/font_commands.h"

namespace mavo::mavolib {

void BindFormatCommandFunctions() {
  BindDialogValueArrayFunctions();
  BindDecorationCommandFunctions();
  BindCancelCommandFunctions();
  BindFontCommandFunctions();
}

}  // namespace mavo::mavolib
