#pragma once
// The one designation of ranges or a point that can run at a time: what the
// command asked for, where the user stands and what the selection restore
// needs afterwards. Each designation overwrites the fields it owns; the
// others keep the last designation's values, which the state functions read
// at any time.

#include <cstdint>
#include <string>
#include <vector>

namespace mavo::automation {
class MacroValue;
}

namespace mavo::mavolib {

// The answers that travel through the host's Revolve and the designation
// functions.
inline constexpr std::int32_t kDesignationCancelled = 0;
inline constexpr std::int32_t kDesignationDone = 1;
inline constexpr std::int32_t kDesignationContinued = 2;
inline constexpr std::int32_t kDesignationNoRange = 3;
inline constexpr std::int32_t kDesignationBack = 100;
inline constexpr std::int32_t kDesignationDelete = 101;
inline constexpr std::int32_t kDesignationAskAgain = 200;
inline constexpr std::int32_t kDesignationStopped = 201;
inline constexpr std::int32_t kDesignationFirstKey = 301;
inline constexpr std::int32_t kDesignationKeyF7 = 307;
inline constexpr std::int32_t kDesignationKeyF8 = 308;
inline constexpr std::int32_t kDesignationKeyF10 = 310;
inline constexpr std::int32_t kDesignationLastKey = 310;

// The application's function modes of a designation.
inline constexpr std::int32_t kRangeDesignationMode = 4;
inline constexpr std::int32_t kPointDesignationMode = 5;
inline constexpr std::int32_t kIdleFunctionMode = 1;
inline constexpr std::int32_t kBlockUnit = 5;

struct DesignationState {
  std::int32_t rangeUnit = 0;
  std::vector<std::int32_t> allowedUnits;
  std::int32_t rangeStartPointFlag = 0;
  std::int32_t invalidateContinuation = 0;
  std::int32_t delKeyEnabled = 0;
  std::int32_t forcedRangeMode = 0;
  std::int32_t noUndo = 0;
  // The designation's undo group is open until the command's end closes it;
  // a second end then closes nothing of the caller's.
  std::int32_t undoGroupOpen = 0;
  std::int32_t selectionAdded = 0;
  std::int32_t rangeCount = 0;
  std::int32_t advancedRange = 0;
  std::int32_t savedWindowModal = 0;
  std::int32_t outOfDocumentAllowed = 0;
  std::int32_t keisenLineEnabled = 0;
  std::u16string rangeMessages[2];
  std::int32_t recordUnitPending = 1;
  std::int32_t executePointFlag = 0;
  std::int32_t bsKeyEnabled = 0;
  std::u16string pointMessage;
  std::int32_t recordingForPointing = 0;
  std::int32_t savedCursorType = 0;
  // The rectangle designation's answer that a width was pointed at.
  std::int32_t rectangleUi = 0;
  // Kept between a command's dialog handlers.
  std::int32_t commandStatus = 0;
  std::int32_t currentRangeNumber = 0;
  std::int32_t shortcutSelected = 0;
};

[[nodiscard]] DesignationState& Designation();
// The command whose executability is tested: an integer (0 no test) or an
// array, as the caller gave it.
[[nodiscard]] automation::MacroValue& DesignationCommandType();
// True when the command type asks for a test.
[[nodiscard]] bool CommandTypeWantsCheck();
[[nodiscard]] bool IsCommandTypeArray();

void ResetDesignationForTests();
// The command type's value outlives every static but the library's image:
// emptied as the library unloads.
void ReleaseDesignationValues();

}  // namespace mavo::mavolib
