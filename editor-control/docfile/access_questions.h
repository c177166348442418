#pragma once
// The questions a load or save asks before it goes on with a file that is
// not plainly its to use (read-only, edited elsewhere, a protected disk):
// with the control's message box, or the host through its inquiry event.

#include <cstdint>
#include <string>

namespace mavo::ovmavo {

class DocFileHost;

namespace access_question {
inline constexpr std::int32_t kProtectedDisk = 0x10107EB;
inline constexpr std::int32_t kEditedElsewhere = 0x1010845;
inline constexpr std::int32_t kReadOnlyFolder = 0x1010846;
inline constexpr std::int32_t kReadOnlyFile = 0x1010847;
inline constexpr std::int32_t kForcedEditReadOnlyFolder = 0x1010852;
inline constexpr std::int32_t kForcedEditProtectedDisk = 0x1010853;
inline constexpr std::int32_t kVersion3CompanionsMissing = 0x1010860;
// Flags of the load (or save) that allow questions and choose the box.
inline constexpr std::uint32_t kFlagMayAsk = 0x1000;
inline constexpr std::uint32_t kFlagAskWithBox = 0x2000;
inline constexpr int kStatusGoOn = 0;
inline constexpr int kSideSave = 0;
inline constexpr int kSideLoad = 1;
inline constexpr int kStatusCancelled = 37;
}  // namespace access_question

// The text of the question of a result code.
std::u16string AccessQuestionText(std::int32_t code);
// 0 go on, 37 the user or the host chose not to; without flag 0x1000 nothing
// is asked. flags are the side's: the load's (side 1) or the save's (0).
[[nodiscard]] int AskToContinue(DocFileHost& host, std::int32_t code, std::uint32_t flags, int side);

}  // namespace mavo::ovmavo
