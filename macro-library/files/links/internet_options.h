#pragma once
// The internet options as the options dialog reads and writes them, one
// by-name function each over the internet-settings library, which loads
// from the program folder only; without it (or an entry) the reads answer
// 0, false or the empty text and the saves do nothing.

#include <optional>
#include <string>

namespace mavo::mavolib {

enum class SettingTextEntry { kCacheDir, kNoProxy, kMailAddress, kProtocolData };

// A text of any length: read with a 100-byte size first, again with the
// length the entry reports when that is more. None when the entry is not
// there; the port of the protocol data goes into port.
[[nodiscard]] std::optional<std::u16string> ReadInternetSettingText(SettingTextEntry entry,
                                                                    const std::u16string& protocol,
                                                                    std::int32_t* port);

void ReleaseInternetSettingsLibrary();

void BindInternetOptionFunctions();

}  // namespace mavo::mavolib
