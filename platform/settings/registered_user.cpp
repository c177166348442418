#include "platform/settings/registered_user.h"

#include "platform/settings/registry_key.h"
#include "platform/text/codepage.h"

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace mavo::platform {

bool ReadRegisteredUserName(std::string_view productKey, std::string_view version, std::u16string& out) {
  RegistryKey key;
  const std::string path = std::string(productKey) + "\\" + std::string(version);
  if (RegistryKey::Open(RegistryRoot::LocalMachine, path, key) != ERROR_SUCCESS) return false;
  std::string name;
  if (key.GetString("RegisteredUser", name) != ERROR_SUCCESS) return false;
  out = AnsiToUnicode(name);
  return true;
}

std::u16string CurrentUserName() {
  passwd entry{};
  passwd* found = nullptr;
  std::vector<char> buffer(4096);
  if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_name) return {};
  return Utf8ToUtf16(found->pw_name);
}

}  // namespace mavo::platform
