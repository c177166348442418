/*
 * Builds and tests a password's check value: 16 salt bytes, then the 32-byte SHA-256 digest of
 * salt and password, 48 in all. Protecting draws a salt and stores both; matching reads the salt
 * back, digests the typed password with it and compares. Both sides must keep to the same layout
 * and byte order, or stored passwords stop matching.
 */
#include "platform/storage/password_check.h"

#include <glib.h>

#include <algorithm>
#include <random>

#include "platform/storage/file_properties.h"

namespace mavo::platform {
namespace {

constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kDigestBytes = 32;

std::vector<std::uint8_t> Digest(const std::uint8_t* salt, std::u16string_view password) {
  GChecksum* sum = g_checksum_new(G_CHECKSUM_SHA256);
  g_checksum_update(sum, salt, kSaltBytes);
  // UTF-16 little-endian, unit by unit: the same bytes on every machine.
  for (char16_t c : password) {
    const std::uint8_t unit[2] = {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(c >> 8)};
    g_checksum_update(sum, unit, sizeof unit);
  }
  std::vector<std::uint8_t> digest(kDigestBytes);
  // Goes in as the room in the buffer and comes back as the number of bytes written.
  gsize length = digest.size();
  g_checksum_get_digest(sum, digest.data(), &length);
  g_checksum_free(sum);
  digest.resize(length);
  return digest;
}

}  // namespace

void ProtectWithPassword(FileProperties& props, std::u16string_view password) {
  std::int32_t word = 0;
  static_cast<void>(props.GetInt(kFilePropertyProtection, word));  // none is 0
  // The word's other bits stay as they were: 0x01 becomes 0x21.
  props.SetInt(kFilePropertyProtection, word | kProtectedByPassword);
  std::random_device random;
  std::vector<std::uint8_t> check(kSaltBytes);
  for (std::uint8_t& b : check) b = static_cast<std::uint8_t>(random());
  const std::vector<std::uint8_t> digest = Digest(check.data(), password);
  check.insert(check.end(), digest.begin(), digest.end());
  props.SetBytes(kFilePropertyPasswordCheck, std::move(check));
}

bool IsPasswordProtected(const FileProperties& props) {
  std::int32_t word = 0;
  return props.GetInt(kFilePropertyProtection, word) && (word & kProtectedByPassword) != 0;
}

bool PasswordMatches(const FileProperties& props, std::u16string_view password) {
  std::vector<std::uint8_t> check;
  // The size is tested first because the reads below rely on all 48 bytes being there. The
  // protection word is not looked at here.
  if (!props.GetBytes(kFilePropertyPasswordCheck, check) || check.size() != kSaltBytes + kDigestBytes) return false;
  const std::vector<std::uint8_t> digest = Digest(check.data(), password);
  return std::equal(digest.begin(), digest.end(), check.begin() + kSaltBytes);
}

}  // namespace mavo::platform
