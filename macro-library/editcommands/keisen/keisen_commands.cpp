/*
 * Binds the ruled-line functions of four keisen modules, and restarts a drawing mode or a line or
 * column operation through RunKeisenGuarded with an empty second callback.
 */
#include "macro-library/editcommands/keisen/keisen_commands.h"

#include "macro-library/editcommands/keisen/keisen_access.h"
#include "macro-library/editcommands/keisen/keisen_cells.h"
#include "macro-library/editcommands/keisen/keisen_details.h"
#include "macro-library/editcommands/keisen/keisen_mode.h"
#include "macro-library/editcommands/keisen/keisen_modify.h"

namespace mavo::mavolib {

void BindKeisenCommandFunctions() {
  BindKeisenModeFunctions();
  BindKeisenModifyFunctions();
  BindKeisenDetailFunctions();
  BindKeisenCellFunctions();
}

void ResumeKeisenDraw(std::int32_t operation) {
  // An operation without a table row makes StartKeisenDraw return before it changes anything.
  RunKeisenGuarded([&] { StartKeisenDraw(operation); }, [] {});
}

void ResumeKeisenLineColumnOperation(std::int32_t type) {
  RunKeisenGuarded([&] { StartKeisenLineColumnOperation(type); }, [] {});
}

}  // namespace mavo::mavolib
