#pragma once
// The one road by which the library loads a file into the current editor
// window: the open check, the password, the load mode, the editor's load,
// the result reported, and the window, recent files and tool box brought up
// to date. Also the pending HTML load type and the default text code set.

#include <cstdint>
#include <string>

#include "platform/macro/macro_records.h"

namespace mavo::platform {
class IUvraObject;
}  // namespace mavo::platform

namespace mavo::mavolib {

inline constexpr std::int32_t kLoadModeDecide = -1;
inline constexpr std::int16_t kHtmlReadTypeKeep = -1;
// Bit 15 of a load result below 0xFFFF is reported once and cleared; a
// result of 10 or more up to 19 loaded with notes.
inline constexpr std::int32_t kResultFlagBit = 0x8000;
inline constexpr std::uint32_t kMessageResultFlag = 0x0103084E;
inline constexpr std::uint32_t kMessageLoadedWithNotes = 0x0103084B;

// spec: a path text or a load description. errorOut, when given, receives
// message numbers instead of their boxes.
[[nodiscard]] std::int32_t LoadDocument(const platform::MacroValueRecord& spec, std::int32_t* errorOut,
                                        std::int32_t loadMode, bool direct, std::int16_t htmlReadType);

[[nodiscard]] bool IsBackupFileName(const std::u16string& path);
[[nodiscard]] bool IsReadOnlyLoadCandidate(platform::IUvraObject* file);
[[nodiscard]] bool IsHtmlSourceFile(platform::IUvraObject* file);
void GetDefaultTextCodeSet(std::u16string& out);

void ClearHtmlLoadType();
void GetHtmlLoadType(std::u16string& out);

// Binds FILERNEWLOAD and MAVO_SETHTMLLOADTYPE.
void BindDocumentLoadFunctions();
// Empties the pending load type (library shutdown).
void ReleaseDocumentLoadState();

}  // namespace mavo::mavolib
