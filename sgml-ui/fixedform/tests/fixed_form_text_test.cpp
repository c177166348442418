// The fixed-form tool's text routines as one table: the document type text
// both ways, the escaping, the entity-reference test, the path tests.

#include <gtest/gtest.h>

#include <string>

#include "sgml-ui/fixedform/fixed_form_text.h"

namespace mavo::sgml {
namespace {

TEST(FixedFormText, DoctypeTextsSplitIntoNameKindAndIdentifier) {
  struct Case {
    const char16_t* text;
    bool splits;
    const char16_t* name;
    const char16_t* kind;
    const char16_t* identifier;
  };
  const Case cases[] = {
      {u"report PUBLIC \"-//M//DTD report//JA\"", true, u"report", u"0", u"-//M//DTD report//JA"},
      {u"  memo system 'memo.dtd'", true, u"memo", u"1", u"memo.dtd"},
      {u"memo SYSTEM memo.dtd", true, u"memo", u"1", u"memo.dtd"},
      {u"帳票 OTHER \"x y\"", true, u"帳票", u"9", u"x y"},
      {u"memo SYSTEM", false, nullptr, nullptr, nullptr},
      {u"memo SYSTEM   ", false, nullptr, nullptr, nullptr},
      {u"memo", false, nullptr, nullptr, nullptr},
      {u"", false, nullptr, nullptr, nullptr},
      {u"\x01memo SYSTEM \"a\"", false, nullptr, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    const auto d = ParseDoctype(c.text);
    ASSERT_EQ(d.has_value(), c.splits) << std::u16string(c.text).size();
    if (!d) continue;
    EXPECT_EQ(d->name, c.name);
    EXPECT_EQ(d->kind, c.kind);
    EXPECT_EQ(d->identifier, c.identifier);
  }
}

TEST(FixedFormText, DoctypeTextsAreComposedFromTheirParts) {
  EXPECT_EQ(ComposeDoctype(u"memo", u"1", u"memo.dtd", true), std::u16string(u"memo SYSTEM \"memo.dtd\""));
  EXPECT_EQ(ComposeDoctype(u"r", u"0", u"-//X//JA", true), std::u16string(u"r PUBLIC \"-//X//JA\""));
  EXPECT_FALSE(ComposeDoctype(u"r", u"9", u"x", true));
  EXPECT_FALSE(ComposeDoctype(u"r", u"1", u"", true));
  EXPECT_EQ(ComposeDoctype(u"r", u"9", u"x", false), std::u16string(u"r \"x\""));
  EXPECT_EQ(ComposeDoctype(u"r", u"", u"", false), std::u16string(u"r"));
}

TEST(FixedFormText, EscapingAndReadersAgree) {
  for (const char16_t* text : {u"", u"plain", u"a]b", u"\"q\" \\ ]]", u"帳票[1]\\"}) {
    EXPECT_EQ(UnescapeText(EscapeText(text)), text);
  }
  EXPECT_EQ(EscapeText(u"a\"b\\c]d"), u"a\\\"b\\\\c\\]d");
  std::size_t pos = 0;
  EXPECT_EQ(ReadToken(u"one two", &pos), u"one");
  EXPECT_EQ(pos, 4u);
  EXPECT_EQ(ReadToken(u"one two", &pos), u"two");
  EXPECT_EQ(pos, 7u);
  pos = 0;
  EXPECT_EQ(ReadQuoted(u"\"a\\\"b\" c", &pos), u"a\"b");
  EXPECT_EQ(pos, 7u);
  pos = 0;
  EXPECT_EQ(ReadQuoted(u"x", &pos), u"");
}

TEST(FixedFormText, EntityReferencesMustBeClosed) {
  struct Case {
    const char16_t* text;
    bool closed;
  };
  const Case cases[] = {{u"a&amp;b&lt;", true}, {u"no references", true}, {u"a&amp", false},
                        {u"a&am<p;", false},     {u"&x\n;", false},        {u"&\"q;", false}};
  for (const Case& c : cases) EXPECT_EQ(EntityReferencesClosed(c.text), c.closed) << std::u16string(c.text).size();
}

TEST(FixedFormText, PathsAgainstAFolder) {
  struct Case {
    const char16_t* path;
    const char16_t* folder;
    bool direct;
    bool below;
  };
  const Case cases[] = {
      {u"C:\\DB\\form.dsf", u"c:\\db\\", true, false},
      {u"C:\\DB\\sub\\form.dsf", u"C:\\DB\\", false, true},
      {u"/home/u/db/form.dsf", u"/home/u/db\\", true, false},
      {u"/home/u/db/a/form.dsf", u"/home/u/db\\", false, true},
      {u"C:\\D\\form.dsf", u"C:\\DB\\", false, false},
      {u"form.dsf", u"C:\\DB\\", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsDirectlyInFolder(c.path, c.folder), c.direct) << std::u16string(c.path).size();
    EXPECT_EQ(IsInSubfolder(c.path, c.folder), c.below) << std::u16string(c.path).size();
  }
  EXPECT_EQ(FileExtension(u"a.dsf.bak"), u"bak");
  EXPECT_EQ(FileExtension(u"noextension"), u"");
  EXPECT_EQ(NameAfterBackslash(u"C:\\db\\x.dsf"), u"x.dsf");
  EXPECT_EQ(ElementClass(3), 103);
  EXPECT_EQ(ElementClass(0), -1);
}

}  // namespace
}  // namespace mavo::sgml
