#pragma once
// The tool bars' events handed on by the system project's macros: whether a
// control's command may run, a dropped button given an icon of its own, the
// control table kept current through a drag, and the tool bars' two
// shortcut menus at the mouse.

#include <cstdint>

namespace mavo::platform {
class IUvraObject;
}

namespace mavo::mavolib {

// 1 refuses the command (the sense is the opposite of a key's run test):
// Alt held or the customise mode allows everything.
[[nodiscard]] std::int32_t CheckControlExecution(platform::IUvraObject* control);
void ShowToolBoxGapMenu(std::int32_t kind);
void AfterControlDropped(platform::IUvraObject* control);
void BeforeDraggedControlDeleted(platform::IUvraObject* control);
// Only for kind 2, never on the graph tool bars or while grey-out queue 209
// is set; the first item greyed when disabled is 1.
void ShowToolBoxCustomizeMenu(std::int32_t kind, platform::IUvraObject* control, std::int32_t disabled);

// The mouse position the first tool bar reports (x first).
void ToolBarCursorPosition(std::int32_t& x, std::int32_t& y);

void BindToolBoxEventFunctions();

}  // namespace mavo::mavolib
