#pragma once
// The frame the element insertion commands share: the host dialog's answer,
// the repeat entry, the point asked before each element, the insertion
// inside its undo group with its guard, and the editor's refusal shown
// rather than recorded.

#include <cstdint>
#include <string>

#include "macro-library/editcommands/editor_calls.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::automation {
class MacroObjectRef;
class MacroValue;
}  // namespace mavo::automation

namespace mavo::mavolib {

// Key mode before every point of the element commands.
inline constexpr std::int32_t kElementPointKeyMode = 704;
// Greyed out while an insertion command runs.
inline constexpr std::int32_t kElementCommandId = 130;
// Asked with the default guidance (the point type from the general setting).
inline constexpr std::int32_t kPointTypeBySetting = 0;
inline constexpr std::int32_t kPointTypeWait = 1;

// "OpenDialog"(dialog, empty) as an integer: 0 when confirmed.
[[nodiscard]] std::int32_t OpenElementDialog(const char16_t* dialog);
// The repeat entry {command: [member]}, or {command: empty} for a null member.
void StoreRepeatEntry(const std::u16string& command, const char16_t* member);
// Element 2 of the dialog's stored data, empty when there is none.
void ElementDialogValues(const char16_t* dialog, automation::MacroValue& values);
[[nodiscard]] std::int32_t DialogValueLong(const automation::MacroValue& values, std::int32_t k);
[[nodiscard]] double DialogValueDouble(const automation::MacroValue& values, std::int32_t k);
// The key mode (704), then the point designation: an empty guidance is the
// default one; command type 0 tests nothing. The answer code.
[[nodiscard]] std::int32_t AskElementPoint(const std::u16string& guidance, std::int32_t pointType,
                                           std::int32_t bsKeyEnabled = 0, std::int32_t commandType = 0,
                                           std::int32_t keyMode = kElementPointKeyMode);
// After an answer 1 the element of that member of the character at the
// caret ("Leader", "VariableSpace") into element; while the character has
// none another character is asked for, until the user cancels (0). The
// answer; element is set only when it is not 0.
[[nodiscard]] std::int32_t FindElementAtCaret(const char16_t* member, std::int32_t answer,
                                              automation::MacroObjectRef& element);
// The first point of a change: 1 at once when the command came from the
// shortcut menu of a selected element, else the designation's answer.
[[nodiscard]] std::int32_t FirstChangePoint();
[[nodiscard]] inline bool IsPointTaken(std::int32_t answer) { return answer == 1 || answer == 2; }
// The run of points of an insertion: the first point by the general
// setting, each further one waited for while the user goes on (answer 2);
// insert runs at each point taken.
template <typename Insert>
void InsertAtEachPoint(std::int32_t commandType, Insert insert) {
  std::int32_t pointType = kPointTypeBySetting;
  std::int32_t answer = 0;
  do {
    answer = AskElementPoint(u"", pointType, 0, commandType);
    if (IsPointTaken(answer)) insert();
    pointType = kPointTypeWait;
  } while (answer == 2);
}

// A run of numbered elements (numberings, footnotes): the repeat entry
// names the member, the first element takes the initial number when its
// flag is set and the others none (-1); after each element the flag is
// cleared and the value put back to 1.
template <typename Insert>
void InsertNumberedRun(const std::u16string& command, const char16_t* member, std::int32_t commandType,
                       std::int32_t& value, bool& flag, Insert insert) {
  constexpr std::int32_t kNoInitialNumber = -1;
  std::int32_t init = flag ? value : kNoInitialNumber;
  StoreRepeatEntry(command, member);
  InsertAtEachPoint(commandType, [&] {
    insert(init);
    init = kNoInitialNumber;
    flag = false;
    value = 1;
  });
}

// The active document's child object of that name into holder, or null.
platform::IUvraObject* DocumentChild(const char16_t* name, automation::MacroObjectRef& holder);
// The reference position the editor remembers (IDocument.ReferPoint) forgotten.
void ForgetReferPoint();

// What the editor answered an insertion: true when the element went in.
// A refusal is shown (a message code through the alert box, a false
// answer through the window's last error) and must not be recorded.
[[nodiscard]] bool InsertionDone(const automation::MacroValue& answer);

// The window's last error shown, the runtime's error cleared; a window gone
// with the failure shows nothing.
void ShowLastErrorQuietly();

// An element's change inside its undo group; a raise closes the group, is
// cleared and shown as the window's last error (false then).
template <typename Work>
bool RunElementWorker(Work work) {
  try {
    GroupUndo(true);
    const bool done = work();
    GroupUndo(false);
    return done;
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    Quietly([] { GroupUndo(false); });
    ShowLastErrorQuietly();
    return false;
  }
}

// A command body under its guard: a raise is cleared, the steps back run,
// and the window's last error is shown; nothing leaves the command.
template <typename Body, typename Back>
void RunElementCommand(Body body, Back back) {
  try {
    body();
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    Quietly(back);
    ShowLastErrorQuietly();
  }
}

// The statement with the array built from the values (from index 1; a
// null pointer leaves its index unset), while a macro is recorded.
struct RecordedValue {
  std::int32_t index;
  const automation::MacroValue* value;
};
void RecordElementStatement(std::int32_t command, std::initializer_list<RecordedValue> values);
// A value of the array: a long, a double or a text.
void LongValue(automation::MacroValue& out, std::int32_t v);
void DoubleValue(automation::MacroValue& out, double v);
void TextValue(automation::MacroValue& out, const std::u16string& v);

}  // namespace mavo::mavolib
