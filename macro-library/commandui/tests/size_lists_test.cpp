// The size lists' fixed texts: 62 a unit, rising, and each millimetre and
// inch text the point size converted and rounded half up.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/commandui/toolbox/size_lists.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {
namespace {

using automation::MacroValue;

// Reads element i, counted from the list's own lower bound, back as a number. A missing element
// gives -1, which matches no expected size, so a short list shows up as a failed comparison.
double SizeAt(const MacroValue& list, std::int32_t i) {
  const platform::MacroValueRecord* e = platform::MacroArrayFindIndex(list, platform::MacroArrayLowerBound(list) + i);
  if (!e) return -1;
  automation::MacroStringRef s;
  static_cast<const MacroValue*>(e)->ToString(s);
  std::string text;
  for (std::uint32_t k = 0; k < s.GetLength(); ++k) text.push_back(static_cast<char>(s.GetText()[k]));
  return std::stod(text);
}

TEST(SizeLists, EachUnitHasSixtyTwoRisingTextsConvertedFromThePoints) {
  MacroValue points, mm, inches, other;
  // Unit 0 is millimetres, 1 inches and 2 points; the number 3 stands for any unknown unit and has
  // to leave the value Empty.
  GetCharacterSizeList(2, points);
  GetCharacterSizeList(0, mm);
  GetCharacterSizeList(1, inches);
  GetCharacterSizeList(3, other);
  EXPECT_EQ(other.Type(), platform::kMacroEmpty);
  ASSERT_EQ(platform::MacroArrayCount(points), 62u);
  ASSERT_EQ(platform::MacroArrayCount(mm), 62u);
  ASSERT_EQ(platform::MacroArrayCount(inches), 62u);
  for (std::int32_t i = 0; i < 62; ++i) {
    const double p = SizeAt(points, i);
    if (i > 0) {
      EXPECT_GT(p, SizeAt(points, i - 1));
    }
    // The first size, 3 points, gives 3 * 25.4 / 72 = 1.058 mm, so floor(11.08) / 10 = 1.1, and
    // 0.0417 inch, so floor(42.17) / 1000 = 0.042. Exact equality holds because parsing "1.1" and
    // dividing 11 by 10 round to the same double.
    EXPECT_EQ(SizeAt(mm, i), std::floor(p * 25.4 / 72 * 10 + 0.5) / 10) << p;
    EXPECT_EQ(SizeAt(inches, i), std::floor(p / 72 * 1000 + 0.5) / 1000) << p;
  }
  EXPECT_EQ(SizeAt(points, 0), 3.0);
  EXPECT_EQ(SizeAt(points, 61), 500.0);
}

}  // namespace
}  // namespace mavo::mavolib
