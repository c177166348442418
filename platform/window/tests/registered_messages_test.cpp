/*
 * Registers two names and expects different numbers, the first number again for its lower-case
 * spelling, and 0 for an empty name.
 */
#include "platform/window/registered_messages.h"

#include <gtest/gtest.h>

namespace mavo::platform {
namespace {

TEST(RegisteredMessages, OneNumberPerNameWithoutCase) {
  std::uint32_t a = RegisterWindowMessage("WM_PRINTERRORDISP");
  std::uint32_t b = RegisterWindowMessage("POST_FIRE_EVENT");
  EXPECT_GE(a, kFirstRegisteredMessage);
  EXPECT_NE(a, b);
  EXPECT_EQ(RegisterWindowMessage("wm_printerrordisp"), a);
  EXPECT_EQ(RegisterWindowMessage(""), 0u);
}

}  // namespace
}  // namespace mavo::platform
