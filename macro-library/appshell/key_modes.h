#pragma once
// Which key table is in force: the key mode the host's Keys object holds,
// switched by the editing states and moved by the user's key-operation style
// and compatibility input; the application's key table, loaded through the
// host's status object once per process at the first switch, with the
// default and the user's file standing in for a configured one that cannot
// be used; and the style handed to every window. The state is the library's,
// one per process, on the host's user-interface thread.

#include <cstdint>

namespace mavo::mavolib {

// The key modes the switch moves.
inline constexpr std::int32_t kNormalKeyMode = 1;
inline constexpr std::int32_t kCompatibilityKeyMode = 698;

// Puts the mode (moved by "RuredState" and "KeyAssignment") into Keys.Mode;
// answers the mode it held before. Loads the key table first.
[[nodiscard]] std::int32_t SetKeyMode(std::int32_t mode);
// Loads the application's key table unless it was tried before, is being
// loaded or loading is forbidden; a failure that ends the chain shows its
// message and quits the application. Answers 0.
std::int32_t LoadApplicationKeyTable();
// Stores the key-operation style and hands it to every window and to the
// host's status object.
void ApplyKeyAssignment(std::int32_t style);

// One general operation setting, read as a long and written from one.
[[nodiscard]] std::int32_t GetGeneralOperationLong(const char16_t* name);
void SetGeneralOperationLong(const char16_t* name, std::int32_t value);
// "KeyAssignment", the user's key-operation style.
[[nodiscard]] std::int32_t GetKeyAssignmentSetting();

// While it is not 0 the key table is not loaded and assigned key commands
// are not run.
[[nodiscard]] std::int32_t KeyTableLoadForbidden();
void SetKeyTableLoadForbidden(std::int32_t value);

// INITSL2, LOADKEYTABLEFILE, SETKEYTABLEASSIGN(EX), FUNCTIONNAMECALL,
// EXECUTE_CTRLF2, KEYASSINGCOMMANDEXECUTE and FORBID_KEYTABLEFILELOAD; and
// the key-mode services the application shell's other rooms call.
void BindKeyModeFunctions();

// A process that runs several scripts starts each with the table unread.
void ResetKeyModesForTests();

}  // namespace mavo::mavolib
