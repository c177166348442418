/*
 * Checks the two written forms of an identifier, braced text and sixteen bytes, by turning values
 * into each form and back.
 */
#include "platform/com/guid.h"

#include <gtest/gtest.h>

#include <cstring>

namespace mavo::platform {
namespace {

TEST(Guid, RegistryTextRoundTripsAndRejectsMalformed) {
  auto g = GuidFromString("{0123ABCD-4567-89EF-0011-223344556677}");
  ASSERT_TRUE(g);
  EXPECT_EQ(g->data1, 0x0123ABCDu);
  EXPECT_EQ(g->data2, 0x4567);
  EXPECT_EQ(g->data3, 0x89EF);
  EXPECT_EQ(g->data4[7], 0x77);
  EXPECT_EQ(GuidToString(*g), "{0123ABCD-4567-89EF-0011-223344556677}");
  // In order: nothing, one digit short, no braces, a wrong separator, and letters that are not
  // hexadecimal.
  for (const char* bad : {"", "{0123ABCD-4567-89EF-0011-22334455667}", "0123ABCD-4567-89EF-0011-223344556677",
                          "{0123ABCD+4567-89EF-0011-223344556677}", "{0123ABCD-4567-89EF-0011-2233445566ZZ}"}) {
    EXPECT_FALSE(GuidFromString(bad)) << bad;
  }
}

TEST(Guid, StorageBytesAreLittleEndianInTheFirstThreeFields) {
  auto g = *GuidFromString("{00020906-0000-0000-C000-000000000046}");
  std::uint8_t b[16];
  GuidToBytes(g, b);
  // The first field 0x00020906 is stored as 06 09 02 00, while the last eight bytes keep the order
  // of the text.
  const std::uint8_t expected[16] = {0x06, 0x09, 0x02, 0x00, 0, 0, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0x46};
  EXPECT_EQ(0, std::memcmp(b, expected, 16));
  EXPECT_EQ(GuidFromBytes(b), g);
}

}  // namespace
}  // namespace mavo::platform
