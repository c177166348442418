#include "platform/storage/file_identity.h"

#include <sys/stat.h>

#include "platform/text/codepage.h"

namespace mavo::platform {

std::int32_t FileIdentityNumber(const std::u16string& path) {
  if (path.empty()) return 0;
  struct stat st {};
  if (::stat(Utf16ToUtf8(path).c_str(), &st) != 0) return 0;
  // Device and node folded into 31 bits; 0 stays free for "none".
  const std::uint64_t id = (static_cast<std::uint64_t>(st.st_dev) << 32) ^ static_cast<std::uint64_t>(st.st_ino);
  const auto folded = static_cast<std::int32_t>(static_cast<std::uint32_t>(id ^ (id >> 32)) & 0x7FFFFFFF);
  return folded == 0 ? 1 : folded;
}

}  // namespace mavo::platform
