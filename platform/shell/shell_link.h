#pragma once
// Reading shell link (shortcut) files: the one field a caller asks for, read
// from the file by Debian's liblnk each time and the file closed again.
// Answers the status the system's link object gives: S_OK, S_FALSE for a
// path the link does not hold, or the failure of opening the file.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/com/result.h"

namespace mavo::platform {

// The file is missing or cannot be read; the file is no shell link.
constexpr HRESULT kShellLinkFileNotFound = MakeResult(0x80070002);
constexpr HRESULT kShellLinkNotALink = E_FAIL;

enum class ShellLinkField {
  kDescription,
  kWorkingDirectory,
  kArguments,
  kLocalPath,    // the target's local path
  kNetworkPath,  // its network (UNC) path first, the local path without one
};

[[nodiscard]] HRESULT ReadShellLinkText(std::u16string_view file, ShellLinkField field, std::u16string& text);
// The window state the link starts its target in.
[[nodiscard]] HRESULT ReadShellLinkShowCommand(std::u16string_view file, std::int32_t& value);

}  // namespace mavo::platform
