#pragma once
// The macro recorder: while a macro is recorded, each command the user
// performs becomes one statement line in the recorder dialog's editor.
// The statement texts come from the outside recorder object; the recorder
// decides when a command is recorded, merges repeats and typed text into one
// line and keeps the mark of a tentative group of lines.

#include <cstdint>

namespace mavo::platform {
class IUvraObject;
struct MacroValueRecord;
}  // namespace mavo::platform

namespace mavo::mavolib {

inline constexpr std::int32_t kRecordBeginGroup = static_cast<std::int32_t>(0x80000000u);
inline constexpr std::int32_t kRecordDiscardGroup = static_cast<std::int32_t>(0x80000001u);
inline constexpr std::int32_t kRecordKeepGroup = static_cast<std::int32_t>(0x80000002u);
inline constexpr std::int32_t kRecordTypedText = 1207;
inline constexpr std::uint32_t kRecordTypedTextLimit = 256;

// Recording is on: the record flag 1 and the discontinue flag 0.
[[nodiscard]] bool IsMacroRecording();
// Records one command with its argument array (or a reference to one).
void RecordMacroCommand(std::int32_t command, const platform::MacroValueRecord& arguments);

// What KIROKU and CHUSHI need of the command user interface: the operation
// object, borrowed, or null. The module binds it.
using OperationObjectQuery = platform::IUvraObject* (*)();
void SetOperationObjectQuery(OperationObjectQuery query);

void BindMacroRecorderFunctions();
// Recording stopped and started again as CHUSHI and KIROKU do it (the
// library's own boxes stop it while they are open).
void StopMacroRecording();
void StartMacroRecording();
// Releases the recorder object (the library object's destruction).
void ReleaseMacroRecorder();

// The bookkeeping, for the tests.
struct MacroRecorderState {
  std::int32_t recordFlag;
  std::int32_t discontinueFlag;
  std::int32_t lastCommand;
  std::int32_t lastArgument;
  std::int32_t repeatCount;
  std::int32_t lastLine;
  std::int32_t mark;
};
[[nodiscard]] MacroRecorderState MacroRecorderStateForTests();
void ResetMacroRecorderForTests();

}  // namespace mavo::mavolib
