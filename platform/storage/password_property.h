#pragma once
// The password a reader gives a protected document file: a property object
// of the storage library's (type 0x1000000B) applied to an opened root with
// the flag 0x10000. A root that asks for a password is readable only once
// the right one was applied.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/com/result.h"

namespace mavo::platform {

class Storage;

inline constexpr std::uint32_t kPasswordPropertyType = 0x1000000B;
inline constexpr std::uint32_t kApplyPasswordToOpen = 0x10000;

class PasswordProperty {
 public:
  // Null for a type other than kPasswordPropertyType.
  [[nodiscard]] static HRESULT Create(std::uint32_t type, std::unique_ptr<PasswordProperty>* out);
  void SetPassword(std::u16string_view password) { password_.assign(password); }
  // S_OK when root asks for no password or this one matches;
  // STG_E_ACCESSDENIED for a wrong or empty one, E_INVALIDARG for other flags.
  [[nodiscard]] HRESULT ApplyTo(Storage& root, std::uint32_t flags) const;

 private:
  PasswordProperty() = default;
  std::u16string password_;
};

// Whether the root asks for a password before it is read (its properties'
// protection word).
[[nodiscard]] bool AsksForPassword(Storage& root);

}  // namespace mavo::platform
