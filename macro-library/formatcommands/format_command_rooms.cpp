#include "macro-library/formatcommands/format_command_rooms.h"

#include "macro-library/formatcommands/decoration_commands.h"
#include "macro-library/formatcommands/dialog_value_arrays.h"

namespace mavo::mavolib {

void BindFormatCommandFunctions() {
  BindDialogValueArrayFunctions();
  BindDecorationCommandFunctions();
}

}  // namespace mavo::mavolib
