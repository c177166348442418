#pragma once
// The close of one editor window: whether it may close, the save question
// and the save, the document's close macros, the recorder kept consistent,
// and the outcome left in DocCloseResult. It never closes the window: the
// host does after a 1.

#include <cstdint>

namespace mavo::platform {
class IUvraObject;
}

namespace mavo::mavolib {

struct CloseState {
  std::int32_t docCloseResult = -1;
  std::int32_t quitType = 0;
  std::int32_t avoidAutoMacro = 0;
  std::int32_t avoidCurrentDoc = 0;
  std::int32_t lastWindowClosing = 0;
  std::int32_t forceQuit = 0;
  std::int32_t loggingOff = 0;
  std::int32_t macroFileLoadFailed = 0;
};
CloseState& CloseQueryState();
void ResetCloseStateForTests();

// flags: bit 0 runs "AutoQuit", bit 1 "AutoExit"; record: the close goes
// into a running recording. 1 when the window may close.
[[nodiscard]] std::int32_t QueryCloseWindow(platform::IUvraObject* window, std::int32_t flags, std::int32_t record);
[[nodiscard]] bool ConfirmCloseWhileRecording(std::int32_t number, std::int32_t nothingRecorded, std::int32_t mode);
// One of the recorder's group codes, with no arguments.
void RecordGroupCode(std::int32_t code);
// The macro applications of a document, and of the system, asked to close.
[[nodiscard]] bool AskDocumentMacroAppsToClose(platform::IUvraObject* document, std::int32_t quitType);
[[nodiscard]] bool AskSystemMacroAppsToClose(std::int32_t quitType);
// The macro-recording dialog is open (a failing look counts as closed).
[[nodiscard]] bool IsRecorderDialogOpen();
// The host's command-state object answers the command enabled.
[[nodiscard]] bool IsCommandEnabled(std::int32_t command);

void BindCloseWindowFunctions();

}  // namespace mavo::mavolib
