#pragma once
// The control's command table: one row per command identifier with its mode
// checks, its handler and the macro statements it records on success. The
// rows are generated data (command_table_data.cpp).

#include <array>
#include <cstdint>
#include <span>

namespace mavo::ovmavo {

class CVantorControl;
struct CommandRow;

// What a handler answers: 0 when the operation failed or was refused (nothing
// is recorded), else the row's statements are recorded.
using CommandHandler = int (*)(CVantorControl& control, const CommandRow& row);

// Checks made before the handler runs; a failed check refuses the command
// silently. kCheckRecordOutside13 only keeps the statement from being recorded.
enum CommandCheck : std::uint32_t {
  kCheckNoJump = 1u << 0,             // status flags 14 and 36 clear
  kCheckHoldClear = 1u << 1,          // the caret's hold word is 0
  kCheckRecordOutside13 = 1u << 2,    // recorded only outside edit mode 13
  kCheckNoFrameIdleOrBusy = 1u << 3,  // no frame unit idle or busy
  kCheckNoFrameBusy = 1u << 4,
  kCheckNoFrameBusyOrKey = 1u << 5,   // no frame unit busy or in key mode
  kCheckFrameNotReady = 1u << 6,
  kCheckFrameIdleFree = 1u << 7,      // a frame unit idle, not in key mode, not busy
  kCheckNoKeisenEdit = 1u << 8,       // no ruled-line edit active
  kCheckDocBit0 = 1u << 9,            // the document's field-mode bit clear
  kCheckDocBit1 = 1u << 10,           // correction-mode bit clear
  kCheckDocBit29 = 1u << 11,          // editing-disapproved bit clear
  kCheckNotRecording = 1u << 12,
  kCheckFigureFree = 1u << 13,        // in edit mode 10 the figure host is not busy
  kCheckSubModeAllowed = 1u << 14,    // sub-mode commands may run
};

// A macro statement: function number and up to five integer arguments.
struct MacroStatement {
  std::int32_t function;
  std::uint8_t count;
  std::array<std::int32_t, 5> args;
};

struct CommandRow {
  std::uint16_t id;
  CommandHandler handler;
  std::array<std::int32_t, 6> args;
  std::uint32_t checks;
  std::uint8_t recordCount;
  std::array<MacroStatement, 2> record;
  std::uint16_t sharesHandlerOf;  // 0, or the row whose handler this one is bound to
};

// Every row, by ascending identifier.
std::span<const CommandRow> CommandRows();
// The row of an identifier, null for one the table does not bind.
const CommandRow* FindCommandRow(std::uint16_t id);

// Runs a command as its row says: checks, handler, recording. False when the
// table does not bind the identifier.
[[nodiscard]] bool RunCommand(CVantorControl& control, std::uint16_t id);

// Runs the command that the row of command names as its first argument (the
// plain arrow command of a ruled-line key's row); nothing for another row.
void RunArrowCommandOfRow(CVantorControl& control, std::uint32_t command);

// Tests watch which commands the table runs, in order; null stops watching.
using CommandObserver = void (*)(std::uint16_t id, void* context);
void SetCommandObserverForTests(CommandObserver observer, void* context);

}  // namespace mavo::ovmavo
