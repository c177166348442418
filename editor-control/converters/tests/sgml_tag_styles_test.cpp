// The tag-mark looks read from the machine-wide tag-style key.

#include "editor-control/converters/tests/sgml_fixture.h"

#include <vector>

#include "editor-control/rendering/deco_tag.h"
#include "platform/settings/registry_key.h"

namespace mavo::ovmavo {
namespace {

class SgmlTagStyleTest : public SgmlTest {};

// A value: colours red/green/blue at 1-3 (text) and 5-7 (fill), then points.
std::vector<std::uint8_t> TagValue(std::uint32_t text, std::uint32_t fill, std::vector<std::uint8_t> points) {
  std::vector<std::uint8_t> v = {0,
                                 static_cast<std::uint8_t>(text >> 16),
                                 static_cast<std::uint8_t>(text >> 8),
                                 static_cast<std::uint8_t>(text),
                                 0,
                                 static_cast<std::uint8_t>(fill >> 16),
                                 static_cast<std::uint8_t>(fill >> 8),
                                 static_cast<std::uint8_t>(fill)};
  v.insert(v.end(), points.begin(), points.end());
  return v;
}

void WriteTagValue(const char* name, const std::vector<std::uint8_t>& value) {
  RegistryKey key;
  ASSERT_EQ(RegistryKey::Create(RegistryRoot::LocalMachine, kTagStyleKey, key), ERROR_SUCCESS);
  ASSERT_EQ(key.SetBinary(name, value.data(), value.size()), ERROR_SUCCESS);
}

// Read when the document binds its library: "Start" (40 bytes: 32 points)
// serves the text colour and the start-tag mark; "End" of 10 bytes is no
// entry at all; the others fall back to the defaults.
TEST_F(SgmlTagStyleTest, TagStyleValuesGiveColoursAndOutlines) {
  std::vector<std::uint8_t> points(32, 0x00);
  points[0] = 0xFC;
  points[1] = 0x86;
  WriteTagValue("Start", TagValue(0x112233, 0x445566, points));
  WriteTagValue("End", TagValue(0x778899, 0xAABBCC, {0x00, 0xFC}));
  Editor e(frame_);
  RegisterLibrary(true);
  ASSERT_EQ(ReadSgml(e).Type(), kMacroObject);

  std::uint32_t c = 0;
  EXPECT_TRUE(sgml_tag_styles::GetTagTextColor(0, c));
  EXPECT_EQ(c, 0x332211u);  // kept as 0x00BBGGRR
  EXPECT_TRUE(sgml_tag_styles::GetTagFillColor(1, c));
  EXPECT_EQ(c, 0x665544u);
  struct Default {
    int index;
    std::uint32_t text, fill;
  } defaults[] = {{2, 0xC0C0C0, 0x808000}, {3, 0xC0C0C0, 0x808000}, {4, 0, 0xC0C0C0}, {5, 0, 0xFFFFC0},
                  {6, 0, 0xFFFFFF}};
  for (const Default& d : defaults) {
    EXPECT_FALSE(sgml_tag_styles::GetTagTextColor(d.index, c));
    EXPECT_EQ(c, d.text) << d.index;
    EXPECT_FALSE(sgml_tag_styles::GetTagFillColor(d.index, c));
    EXPECT_EQ(c, d.fill) << d.index;
  }

  const TagShapeRect rect{100, 50, 400, 74};  // W 300, H 24
  EXPECT_EQ(sgml_tag_styles::GetTagShape(1, rect, nullptr), 32);
  EXPECT_EQ(sgml_tag_styles::GetTagShape(2, rect, nullptr), 0);
  TagShapePoint out[32];
  ASSERT_EQ(sgml_tag_styles::GetTagShape(1, rect, out), 32);
  EXPECT_EQ(out[0].x, 400);
  EXPECT_EQ(out[0].y, 74);
  EXPECT_EQ(out[1].x, 400 - 7 * 24 / 12);
  EXPECT_EQ(out[1].y, 50 + 12);
  EXPECT_EQ(out[2].x, 100);
  EXPECT_EQ(out[2].y, 50);

  // The page painter's start-tag marks take the stored fill; marks without an entry keep their own.
  EXPECT_EQ(CDecoTag::GetTagColour(1), 0x665544u);
  EXPECT_EQ(CDecoTag::GetTagColour(2), 0x808000u);
}

TEST_F(SgmlTagStyleTest, TagStylesAreReadAgainUntilOneValueWasFound) {
  sgml_tag_styles::LoadTagStyles(false);
  std::uint32_t c = 0;
  EXPECT_FALSE(sgml_tag_styles::GetTagTextColor(0, c));
  // The key without a usable value: still nothing, read again next time.
  WriteTagValue("Other", TagValue(1, 2, {0, 0, 0}));
  sgml_tag_styles::LoadTagStyles(false);
  EXPECT_FALSE(sgml_tag_styles::GetTagTextColor(0, c));
  WriteTagValue("Start", TagValue(0x010203, 0x040506, {0, 0x0C, 0xCC}));
  sgml_tag_styles::LoadTagStyles(false);
  ASSERT_TRUE(sgml_tag_styles::GetTagTextColor(0, c));
  EXPECT_EQ(c, 0x030201u);
  // Once read, a process keeps what it read.
  WriteTagValue("Start", TagValue(0x0A0B0C, 0x040506, {0, 0x0C, 0xCC}));
  sgml_tag_styles::LoadTagStyles(false);
  ASSERT_TRUE(sgml_tag_styles::GetTagTextColor(0, c));
  EXPECT_EQ(c, 0x030201u);
}

}  // namespace
}  // namespace mavo::ovmavo
