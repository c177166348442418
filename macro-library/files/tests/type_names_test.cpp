// The document and load type tables by name and by code, and the version
// number read from a type name.

#include <gtest/gtest.h>

#include <string>

#include "macro-library/files/type_names.h"

namespace mavo::mavolib {
namespace {

TEST(DocumentTypeTables, NamesAndCodesGoBothWaysByTheFirstRow) {
  EXPECT_EQ(DocumentTypeRowCount(), 22u);
  EXPECT_EQ(LoadTypeRowCount(), 4u);
  const struct {
    const char16_t* name;
    std::int32_t code;
  } rows[] = {
      {u"MavoV8.0", 0},    {u"MavoV8.0Template", 1}, {u"Text", 10},        {u"HTML", 16},
      {u"UnicodeText", 32768}, {u"MSWordV5.0", 20},  {u"MSWordRTF", 20},   {u"MavoV3.0", 30},
      {u"KEB", 4},         {u"MTX", 14},             {u"mavoV8.0", -1},    {u"TEXT", -1},
      {u"", -1},           {u"MavoV8.0 ", -1},
  };
  for (const auto& r : rows) EXPECT_EQ(DocumentTypeCode(r.name), r.code) << static_cast<int>(r.code);
  // A code of three names gives the first; a code of none gives nothing.
  EXPECT_EQ(DocumentTypeName(20).value_or(u"-"), u"MSWordRTF");
  EXPECT_EQ(DocumentTypeName(71).value_or(u"-"), u"MavoV7.0Template");
  EXPECT_FALSE(DocumentTypeName(2).has_value());
  EXPECT_EQ(LoadTypeCode(u"Auto"), 0);
  EXPECT_EQ(LoadTypeCode(u"MavoLink2"), 12);
  EXPECT_EQ(LoadTypeCode(u"HTML"), -1);
  EXPECT_EQ(LoadTypeName(11).value_or(u"-"), u"MavoLink1");
  EXPECT_FALSE(LoadTypeName(16).has_value());
}

TEST(DocumentTypeTables, TheVersionIsTheNumberFromTheFirstDigit) {
  const struct {
    const char16_t* text;
    std::int32_t version;
  } rows[] = {
      {u"MavoV8.0", 8},  {u"MavoV7.0Template", 7}, {u"MavoV12.5", 12}, {u"V3-1", 3}, {u"V4 5", 4},
      {u"Mavo", 0},      {u"", 0},                 {u"７8", 8},        {u"x99999999999", 0x7FFFFFFF},
  };
  for (const auto& r : rows) EXPECT_EQ(ParseVersionNumber(r.text), r.version);
}

}  // namespace
}  // namespace mavo::mavolib
