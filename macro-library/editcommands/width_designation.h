#pragma once
// The width of an evenly spacing, a variable space or a field changed by
// dragging over the text: the editor's width manager for the kind is made,
// the application waits in function mode 13 until the user confirms or
// cancels (with the mouse or through the width dialog), and the width is
// applied and recorded. The width dialog's handlers and the commands that
// insert those elements read and write the values kept here.

#include <cstdint>
#include <string>

namespace mavo::platform {
class IUvraObject;
}

namespace mavo::mavolib {

// Element kinds of a width designation.
inline constexpr std::int32_t kWidthEvenlySpacing = 1;
inline constexpr std::int32_t kWidthVariableSpace = 2;
inline constexpr std::int32_t kWidthField = 3;

// The whole command: one undo group, command id 137 greyed; a raise is
// shown as the window's last error and goes no further.
void ChangeWidthCommand(const std::u16string& kind);
// The designation alone; a raise passes on once the manager is gone and
// the normal function mode is back.
void DesignateWidthRange(const std::u16string& kind);
// Records the kind's width statement (kinds 1-3; others record nothing).
void RecordWidthCommand(std::int32_t kind);

// The manager of the running designation (borrowed), or null; a caller
// that sets one hands a reference to this store.
[[nodiscard]] platform::IUvraObject* WidthManager();
void SetWidthManager(platform::IUvraObject* manager);
void SetWidthCommand(std::int32_t kind);

void ResetWidthDesignationForTests();
// The manager reference let go as the library object goes.
void ReleaseWidthDesignationObjects();

void BindWidthDesignationFunctions();

}  // namespace mavo::mavolib
