#pragma once
// The load commands of the file menus once their dialogs delivered their
// data: load into the current window, the start-up load into new windows,
// taking over another file's formats, and inserting a file at the cursor.

#include <cstdint>
#include <string>

#include "platform/macro/macro_records.h"

namespace mavo::automation {
class MacroValue;
}  // namespace mavo::automation

namespace mavo::mavolib {

inline constexpr std::int32_t kRecordLoad = 1446;
inline constexpr std::int32_t kRecordStartupLoad = 1450;
inline constexpr std::int32_t kRecordLoadFormat = 1448;
inline constexpr std::int32_t kRecordInsertFile = 1444;

[[nodiscard]] std::int32_t LoadDocumentIntoWindow(const platform::MacroValueRecord& data, std::int32_t flags,
                                                  bool usePending);
// errorOut, when given, receives the message number of a refusal.
[[nodiscard]] std::int32_t LoadInNewWindow(const platform::MacroValueRecord& params, std::int32_t* errorOut);

// How a load into a window of its own goes: the command it records, whether
// the one empty new window is taken instead of a new one, the recorded
// Form and Forced as truth values, the recording marked on the window, and
// the load's mode, direct flag and HTML read type.
struct WindowLoad {
  std::int32_t recordCommand = kRecordStartupLoad;
  bool reuseEmptyWindow = false;
  bool flagsAsTruth = false;
  bool markRecordingWindow = false;
  std::int32_t loadMode = -1;
  bool direct = false;
  std::int16_t htmlReadType = -1;
};
// A window made (or taken over) for the load, closed again when the load fails.
[[nodiscard]] std::int32_t LoadIntoStartedWindow(const platform::MacroValueRecord& params, std::int32_t* errorOut,
                                                 const WindowLoad& load);
[[nodiscard]] std::int32_t TranslateLoadResult(std::int32_t code);
// The edit tool's document opened as the command line asks, into the one
// empty new window or a new one (made says which); 0 when it opened. The
// open takes the edit-tool mode and clears it.
[[nodiscard]] std::int32_t OpenEditToolDocument(const std::u16string& path, bool& made);
// Element 3 of params becomes pending when that is "Text" and the file was
// converted from HTML.
void SetLoadTypeForTextFile(automation::MacroValue& params, const std::u16string& path, const std::u16string& pending);

// Binds EXECUTEDOCUMENTLOAD, EXECUTEDOCUMENTKIDOULOAD, EXECUTEDOCUMENTLOADFORMAT
// and EXECUTEDOCUMENTINSERTFILE.
void BindLoadCommandFunctions();

}  // namespace mavo::mavolib
