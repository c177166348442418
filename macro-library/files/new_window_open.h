#pragma once
// Documents opened in a window of their own: a path, a recent-file number
// or a load description into a fresh window (or the one untouched new
// window there is), files dropped on the application each into its own
// window, and a temporary file loaded as a new untitled document and then
// deleted.

#include <cstdint>
#include <string>

#include "platform/macro/macro_records.h"

namespace mavo::automation {
class MacroValue;
}  // namespace mavo::automation

namespace mavo::platform {
class IUvraObject;
}  // namespace mavo::platform

namespace mavo::mavolib {

inline constexpr std::uint32_t kMessageDroppedOtherKind = 0x01030861;
inline constexpr std::uint32_t kMessageDroppedUnreadable = 0x01030851;
inline constexpr std::int32_t kTemporaryOpenFailed = 100;

// given: a path text, a recent-file number or a load description. 0 loaded
// or nothing to do, 1 cancelled at the password, 2 refused (converter off),
// -1 no window, else the open check's or the load's answer. result receives
// the recent file's path kind.
[[nodiscard]] std::int32_t NewOpenDocument(const platform::MacroValueRecord& given, automation::MacroValue& result,
                                           bool maximize, bool formFlag, std::int32_t loadMode, bool direct);
// Non-zero when a window is ready; created tells whether it was made.
[[nodiscard]] std::int32_t ReuseEmptyWindow(std::int32_t kind, bool& created);
void OpenDroppedFiles(platform::IUvraObject* files, std::int32_t count);
// file: a document-file object or a path; owner, when an object, is told
// "Release"(file) instead of the file being closed.
[[nodiscard]] std::int32_t OpenTemporaryFileAsNew(const platform::MacroValueRecord& file,
                                                  const platform::MacroValueRecord& owner);
// The decimal digits of a value of 0 or more.
[[nodiscard]] std::u16string IntegerToText(std::int32_t value);

// Binds FILERNEWOPEN, MAVOFILENEWOPEN, FILERDROPFILES and FILERNEWTEMPFILEOPEN.
void BindNewWindowOpenFunctions();

}  // namespace mavo::mavolib
