/*
 * Checks that a clipboard format name gets one number whatever its case, and that an empty name is
 * refused with 0.
 */
#include "platform/com/data_transfer.h"

#include <gtest/gtest.h>

namespace mavo::platform {
namespace {

TEST(ClipboardFormats, NamesRegisterOnceWithoutCase) {
  const std::uint16_t a = RegisterClipboardFormat(u"Test Format A");
  const std::uint16_t b = RegisterClipboardFormat(u"Test Format B");
  EXPECT_GE(a, kFirstRegisteredClipboardFormat);
  EXPECT_NE(a, b);
  EXPECT_EQ(RegisterClipboardFormat(u"TEST format a"), a);
  // The name stays as it was first registered.
  EXPECT_EQ(GetClipboardFormatName(a), u"Test Format A");
  EXPECT_EQ(RegisterClipboardFormat(u""), 0);
  // A predefined format has a number but no registered name, so it reads like an unknown one.
  EXPECT_EQ(GetClipboardFormatName(CF_BITMAP), u"");
  EXPECT_EQ(GetClipboardFormatName(0), u"");
}

}  // namespace
}  // namespace mavo::platform
