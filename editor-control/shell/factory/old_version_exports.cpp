// The old-version reader's password check and document test, exported by
// name for the document utility, which asks about files without a control.

#include <optional>
#include <type_traits>
#include <string>

#include "editor-control/docfile/old_version_converters.h"
#include "platform/com/module_exports.h"
#include "platform/storage/old_version_entries.h"

extern "C" {

MAVO_EXPORT std::int32_t xovIsVersion3Document(const char16_t* path) {
  if (path == nullptr) return 0;
  return mavo::ovmavo::HasVersion3Companions(std::u16string(path)) ? 1 : 0;
}

MAVO_EXPORT std::int32_t xovCheckVersion3Password(const char16_t* path, const char16_t* password) {
  if (path == nullptr) return mavo::ovmavo::old_version::kStatusNoPath;
  std::optional<std::u16string> given;
  if (password != nullptr) given.emplace(password);
  return mavo::ovmavo::CheckVersion3Password(std::u16string(path), given);
}

}  // extern "C"

// The exports keep the shapes the callers look them up by.
static_assert(std::is_same_v<decltype(&xovIsVersion3Document), mavo::platform::old_version_entries::IsVersion3DocumentEntry>);
static_assert(
    std::is_same_v<decltype(&xovCheckVersion3Password), mavo::platform::old_version_entries::CheckVersion3PasswordEntry>);
namespace entries = mavo::platform::old_version_entries;
static_assert(entries::kPasswordTooLong == mavo::ovmavo::old_version::kStatusPasswordTooLong);
static_assert(entries::kPasswordWrong == mavo::ovmavo::old_version::kStatusWrongPassword);
