#pragma once
// Our help-command library ("OVHLPCMD.DLL"): GetHelpCommandParam fills the
// caller's 236-byte parameter block with the next help command the help
// viewer queued, and answers 0 when none waits. The viewer here is scripted:
// tests and the host queue the blocks; the library only hands them out.

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/makers/maker_library.h"

namespace mavo::platform {

inline constexpr char kHelpCommandLibraryName[] = "OVHLPCMD.DLL";
inline constexpr char kGetHelpCommandParam[] = "GetHelpCommandParam";
inline constexpr std::size_t kHelpCommandParamSize = 236;
using HelpCommandParamBlock = std::array<std::uint8_t, kHelpCommandParamSize>;

const MakerLibraryImage& HelpCommandLibraryImage();

// The next block GetHelpCommandParam hands out, in queue order.
void QueueHelpCommandParam(const HelpCommandParamBlock& block);
[[nodiscard]] std::size_t QueuedHelpCommandParams();
void ClearHelpCommandParams();

// While hidden the library is not found under its name (a machine without
// it); tests switch it.
void SetHelpCommandLibraryHiddenForTests(bool hidden);
[[nodiscard]] bool IsHelpCommandLibraryHidden();

}  // namespace mavo::platform
