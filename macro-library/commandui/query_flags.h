#pragma once
// The tool box's macro buttons asked before they run (refused with a beep
// while their command is greyed), the character-decoration buttons' command
// tables.

#include <cstdint>

namespace mavo::platform {
class IUvraObject;
}

namespace mavo::mavolib {

// The decoration button's command (588-598) as the command it runs; any
// other number is itself.
[[nodiscard]] std::int32_t MapDecorationCommand(std::int32_t command);
// The recorded command and its argument form; other numbers leave both.
void GetDecorationRecordInfo(std::int32_t command, std::int32_t& recorded, std::int32_t& form);
// The decoration's position in the character style; other numbers leave it.
void GetDecorationStyleIndex(std::int32_t command, std::int32_t& position);

// Whether the status object says the button's command is not enabled.
[[nodiscard]] bool IsHyperlinkButtonGreyed(platform::IUvraObject* button);

// A decoration button's click: the command it runs, by its command name,
// when that command is enabled.
void RunDecorationButton(platform::IUvraObject* control);
// Its icon click: the decoration's dialog, which the formatting commands
// open ("not done" until they are built).
void RunDecorationDialog(platform::IUvraObject* control);

// Binds TBX_ONREQEXEWBTN, TBX_ONREQEXEHLINKBTN1, TBX_ONREQEXEHLINKBTN2 and
// CANCELFUNCTIONMODEEX.
void BindQueryFlagFunctions();

}  // namespace mavo::mavolib
