#pragma once
// The editing commands' by-name calls on the active window's objects
// ("Document", "Ranges", "Cursor", "Edit", "Window"), each fetched afresh for
// its use: the active window may change while a designation waits. A member
// that is not found reads as empty; an error inside one passes on.

#include <cstdint>
#include <initializer_list>
#include <string>

#include "macro-library/core/call_helpers.h"
#include "macro-library/core/macro_text.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::platform {
class IUvraObject;
}

namespace mavo::automation {
class MacroArgList;
}

namespace mavo::mavolib {

// A step of the way back after a by-name call raised: it may raise again
// (the window may be gone), which must not hide the first error.
template <typename Step>
void Quietly(Step step) {
  try {
    step();
  } catch (const platform::MacroRuntimeError&) {
  }
}

// Argument i of a by-name call as an integer (empty when omitted) and as
// a text (empty when omitted).
[[nodiscard]] std::int32_t ArgLongOr(automation::MacroArgList& args, std::uint32_t i, std::int32_t empty = 0);
[[nodiscard]] std::u16string ArgTextOrEmpty(automation::MacroArgList& args, std::uint32_t i);

// The cursor's stages the stage's name disables, for the time a
// designation waits (nothing for an empty name), and their end.
void DisableCursorStages(const std::u16string& stage);
void EnableCursorStages(const std::u16string& stage);

enum class EditorObject { kDocument, kRanges, kCursor, kEdit, kWindow };

[[nodiscard]] std::int32_t EditorLong(EditorObject object, const char16_t* member);
[[nodiscard]] bool EditorBool(EditorObject object, const char16_t* member);
void EditorPut(EditorObject object, const char16_t* member, MacroCallArg value);
// result may be null.
void EditorCall(EditorObject object, const char16_t* method, MacroValueRecord* result, MacroCallArgs args = {});
[[nodiscard]] std::int32_t EditorCallLong(EditorObject object, const char16_t* method, MacroCallArgs args = {});

// The commands drop the designated ranges with the one being made: the
// editor's release of kind 2 (another kind keeps the listed ranges, which
// the next command would then take as designated ahead of it).
inline constexpr std::int32_t kReleaseDesignated = 2;
void ReleaseRanges();
// Document.GroupUndoStorage(on).
void GroupUndo(bool on);
// Ranges.Count, plus 1 while the caret's selection is active.
[[nodiscard]] std::int32_t CountSelection();
// Records the command with the integers as its argument array, while a
// macro is recorded.
void RecordWithLongs(std::int32_t command, std::initializer_list<std::int32_t> values = {});

// The application's WorkPlace: Revolve read (the user's answer) and put.
[[nodiscard]] std::int32_t WaitForAnswer();
void PutAnswer(std::int32_t answer);

// The busy guidance and the wait cursor while a command works; the normal
// panel and the arrow again when it goes, also when the work raises.
class BusyWork {
 public:
  BusyWork();
  ~BusyWork();
  BusyWork(const BusyWork&) = delete;
  BusyWork& operator=(const BusyWork&) = delete;

 private:
  platform::IUvraObject* cursor_ = nullptr;
};

// Window.AutoRedraw off and Ranges.Lump at the value for the time of one
// change to two or more ranges, both back (Lump 0, AutoRedraw on) after it,
// also when it raises; nothing for fewer ranges.
class LumpedRanges {
 public:
  LumpedRanges(std::int32_t count, std::int32_t lump);
  ~LumpedRanges();
  LumpedRanges(const LumpedRanges&) = delete;
  LumpedRanges& operator=(const LumpedRanges&) = delete;

 private:
  bool lumped_;
};

// The designation's command type as stored, for an IsExecutable test: an
// integer goes as the integer (an array argument made of it would be an
// empty array, which the editor answers with 0 whatever the place), an
// array as the array.
[[nodiscard]] MacroCallArg StoredCommandType();

// "PluralRange?" by name with the arguments; the answer code.
[[nodiscard]] std::int32_t CallPluralRange(MacroCallArgs args);
// A runtime array of the integers from index 1.
void MakeLongArray(MacroValueRecord& out, std::initializer_list<std::int32_t> values);

}  // namespace mavo::mavolib
