#include <gtest/gtest.h>

#include <string>

#include "macro-library/core/document_file_ops.h"

namespace mavo::mavolib {
namespace {

// The type a name's extension tells, tried in the extensions' own order.
TEST(DocumentFileTypes, AnExtensionNamesItsTypeWithoutCase) {
  const struct {
    const char16_t* name;
    std::int32_t type;
  } cases[] = {
      {u"/d/a.omd", 0},  {u"/d/a.OMT", 1},  {u"a.ofw", 70}, {u"a.obw", 60}, {u"a.txt", 10},  {u"a.oaw", 50},
      {u"a.osw", 40},    {u"a.ovw", 71},    {u"a.ouw", 61}, {u"a.omw", 51}, {u"a.Rtf", 15},  {u"a.htm", 17},
      {u"a.doc", 20},    {u"a.html", -1},   {u"a.", -2},    {u"/d.x/a", -2}, {u"", -2},
  };
  for (const auto& c : cases) EXPECT_EQ(FileTypeOfExtension(c.name), c.type) << std::u16string(c.name).size();
}

// "HTML" is found before "UnicodeText"; a code's name is its first.
TEST(DocumentFileTypes, TypeNamesAndCodesGoBothWays) {
  EXPECT_EQ(FileTypeByName(u"html"), 17);
  EXPECT_EQ(FileTypeByName(u"UnicodeText"), 16);
  EXPECT_EQ(FileTypeByName(u"MavoV3.0"), 30);
  EXPECT_EQ(FileTypeByName(u"Word"), -1);
  EXPECT_EQ(FileTypeName(20), u"MSWordV6.0");
  EXPECT_EQ(FileTypeName(14), u"");
}

// A save name takes the extension its type writes, none for the types that
// write none; a ".txt" name keeps its name for the text types, which
// become plain text unless they are one of the four that stay.
TEST(DocumentFileTypes, ASaveNameIsCompletedByItsType) {
  const struct {
    const char16_t* name;
    std::int32_t type;
    const char16_t* completed;
    std::int32_t typeAfter;
  } cases[] = {
      {u"/d/a.txt", 15, u"/d/a.txt", 10}, {u"/d/a.txt", 0, u"/d/a.omd", 0},   {u"/d/a.doc", 20, u"/d/a", 20},
      {u"/d/a.txt", 11, u"/d/a.txt", 11}, {u"/d/a.txt", 16, u"/d/a.txt", 16}, {u"/d/a.txt", -1, u"/d/a.txt", 10},
      {u"/d/a.txt", 60, u"/d/a.obw", 60}, {u"/d/a.omd", 30, u"/d/a", 30},     {u"/d/a", 17, u"/d/a.htm", 17},
      {u"/d/a.b.c", 1, u"/d/a.b.omt", 1},
  };
  for (const auto& c : cases) {
    std::u16string name = c.name;
    std::int32_t type = c.type;
    ASSERT_TRUE(CompleteSavePath(name, type));
    EXPECT_EQ(name, std::u16string(c.completed)) << c.type;
    EXPECT_EQ(type, c.typeAfter);
  }
}

}  // namespace
}  // namespace mavo::mavolib
