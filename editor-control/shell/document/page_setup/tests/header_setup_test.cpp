// The margin limits a header setup shows: whole millimetres, rounded up.

#include <gtest/gtest.h>

#include "editor-control/shell/document/page_setup/header_setup.h"

namespace mavo::ovmavo {
namespace {

TEST(HeaderSetupLimits, WholeMillimetresRoundUp) {
  const struct {
    std::int32_t hundredths;
    double shown;
  } cases[] = {{1234, 13}, {1200, 12}, {1, 1}, {0, 0}, {99, 1}, {-150, 0}, {-200, -2}};
  for (const auto& c : cases) EXPECT_EQ(CHeaderSetup::WholeMillimetresUp(c.hundredths), c.shown) << c.hundredths;
}

}  // namespace
}  // namespace mavo::ovmavo
