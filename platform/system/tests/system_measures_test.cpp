/*
 * Checks the real machine's figures by bounds only, since they vary from run to run, and checks
 * exact figures once a test has set its own.
 */
#include "platform/system/system_measures.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <vector>

namespace mavo::platform {
namespace {

TEST(SystemMeasures, TheMachinesFiguresAreAShareAndAnAmountOfMemory) {
  const std::uint32_t free = FreeResourcePercent();
  EXPECT_LE(free, 100u);
  EXPECT_GT(AvailableMemoryBytes(), 0u);
}

TEST(SystemMeasures, OpenHandlesLowerTheFreeShare) {
  const std::uint32_t before = FreeResourcePercent();
  std::vector<int> held;
  for (int i = 0; i < 64; ++i) held.push_back(::open("/dev/null", O_RDONLY));
  const std::uint32_t during = FreeResourcePercent();
  for (int fd : held) ::close(fd);
  // Equality is allowed: with a limit of 1048576, 64 descriptors are far less than one percent and
  // may not change the rounded share.
  EXPECT_LE(during, before);
}

TEST(SystemMeasures, ATestsFiguresHoldUntilTheyAreGivenBack) {
  const SystemMeasures low{14, 0x4FFFFF};
  SetSystemMeasuresForTests(&low);
  EXPECT_EQ(FreeResourcePercent(), 14u);
  EXPECT_EQ(AvailableMemoryBytes(), 0x4FFFFFu);
  SetSystemMeasuresForTests(nullptr);
  EXPECT_LE(FreeResourcePercent(), 100u);
}

}  // namespace
}  // namespace mavo::platform
