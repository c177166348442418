#pragma once
// The user name the product was registered to, as its installer stores it
// in the machine-wide settings below the product's key and version.

#include <string>
#include <string_view>

namespace mavo::platform {

// The value "RegisteredUser" of "<productKey>\<version>" (machine-wide),
// from the code page; false when there is none.
[[nodiscard]] bool ReadRegisteredUserName(std::string_view productKey, std::string_view version, std::u16string& out);

// The name of the account the process runs under, as the system keeps it;
// empty when the system tells none.
[[nodiscard]] std::u16string CurrentUserName();

}  // namespace mavo::platform
