#pragma once
// The marks an object's storage carries besides its class: the clipboard
// format of its native data and its user type name, kept in the "\1CompObj"
// stream as the format's name, a 0 unit and the user type name (UTF-16).

#include "platform/com/result.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace mavo::platform {

class Storage;

inline constexpr char16_t kCompObjStreamName[] = u"\u0001CompObj";

// Fails when the stream is missing or holds no format name.
[[nodiscard]] HRESULT ReadFmtUserTypeStg(Storage& storage, std::uint16_t& format, std::u16string& userType);
// Replaces the marks; E_INVALIDARG for a format that has no name.
[[nodiscard]] HRESULT WriteFmtUserTypeStg(Storage& storage, std::uint16_t format, std::u16string_view userType);

}  // namespace mavo::platform
