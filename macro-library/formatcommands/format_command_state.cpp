#include "macro-library/formatcommands/format_command_state.h"

#include "macro-library/formatcommands/font_information.h"

namespace mavo::mavolib {

FormatCommandState& FormatCommands() {
  static FormatCommandState state;
  return state;
}

std::int32_t RememberedUnit(std::int32_t& unit) {
  if (unit == 0) unit = 1;
  return unit;
}

void ResetFormatCommandsForTests() {
  FormatCommands() = FormatCommandState{};
  // The font lists belong to the host of the run that made them.
  ReleaseFontInformationObjects();
}

}  // namespace mavo::mavolib
