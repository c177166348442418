#include "platform/fonts/text_library.h"

#include <gtest/gtest.h>

#include <string>

namespace mavo::platform {
namespace {

TEST(TextLibrary, StartupFillsBothFontBlocks) {
  TexFontBlock def, alt;
  ASSERT_TRUE(TexInitialize(&def, nullptr, nullptr));
  ASSERT_TRUE(TexStartup(1, &alt));
  EXPECT_EQ(std::u16string(def.faceName), u"IPA明朝");
  EXPECT_EQ(std::u16string(alt.faceName), u"IPAゴシック");
  EXPECT_EQ(std::u16string(def.styleName), u"標準");
  EXPECT_GT(def.height, 0);
}

TEST(TextLibrary, InjectedFailureHitsOnlyTheNextCallOfThatStep) {
  TexFontBlock b;
  TexFailNextStartupForTests(2);
  EXPECT_TRUE(TexInitialize(&b, nullptr, nullptr));
  EXPECT_FALSE(TexStartup(1, &b));
  EXPECT_TRUE(TexStartup(1, &b));
  EXPECT_FALSE(TexStartup(2, &b)) << "only mode 1 is known";
}

TEST(TextLibrary, FixedGridGivesHalfAnEmToHalfWidthUnits) {
  struct Case {
    char16_t unit;
    int advance;
  } cases[] = {{u'A', 50}, {u' ', 50}, {u'~', 50}, {u'\uFF71', 50}, {u'\u3042', 100}, {u'\uFF21', 100}, {u'\u65E5', 100}};
  for (auto c : cases) EXPECT_EQ(TexFixedGridAdvance(c.unit, 100), c.advance) << int(c.unit);
}

}  // namespace
}  // namespace mavo::platform
