// The document type declaration as the holder reads it from a document's
// text, takes it out, builds it from its parts and gives its head.

#include <gtest/gtest.h>

#include <string>

#include "sgml-library/elements/doctype_declaration.h"

namespace mavo::sgml {
namespace {

using K = DoctypeTokenKind;

TEST(DoctypeDeclaration, TheTokensOfADeclarationGiveItBack) {
  const std::u16string text = u"<!DOCTYPE doc SYSTEM 'doc.dtd' [ <!ENTITY a 'b'> ]>\r\n<doc>";
  const auto found = CDoctypeDeclaration::ExtractDeclaration(text);
  ASSERT_TRUE(found);
  EXPECT_EQ(*found, u"<!DOCTYPE doc SYSTEM 'doc.dtd' [ <!ENTITY a 'b'> ]>");
  CDoctypeDeclaration d;
  ASSERT_TRUE(d.SetFromText(*found));
  const std::vector<DoctypeToken> expected = {
      {K::Separator, u" "},        {K::DocumentTypeName, u"doc"},   {K::Separator, u" "},
      {K::SystemKeyword, u"SYSTEM"}, {K::Separator, u" "},          {K::SystemIdentifier, u"'doc.dtd'"},
      {K::Separator, u" "},        {K::InternalSubset, u"[ <!ENTITY a 'b'> ]"}, {K::DeclarationEnd, u">"}};
  ASSERT_EQ(d.Tokens().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(d.Tokens()[i].kind, expected[i].kind) << i;
    EXPECT_EQ(d.Tokens()[i].text, expected[i].text) << i;
  }
  EXPECT_EQ(*d.GetDeclarationText(), *found);
  EXPECT_EQ(*d.GetExternalIdentifierText(), u"SYSTEM 'doc.dtd'");
  EXPECT_EQ(*d.GetHeadText(), u"doc SYSTEM 'doc.dtd'");
  ASSERT_NE(d.FindInternalSubset(), nullptr);
  EXPECT_EQ(d.FindInternalSubset()->text, u"[ <!ENTITY a 'b'> ]");
}

// Where the declaration is and what it is, by the text around it.
TEST(DoctypeDeclaration, TheDeclarationIsFoundWhereItStands) {
  struct Case {
    std::u16string text;
    std::optional<std::u16string> declaration;
    std::optional<std::u16string> external;
  };
  const Case cases[] = {
      {u"<!doctype doc public '-//X//DTD Y//EN'>\n", u"<!doctype doc public '-//X//DTD Y//EN'>",
       u"public '-//X//DTD Y//EN'"},
      {u"<!-- <!DOCTYPE x> -->\r\n<!DOCTYPE doc>\r\n", u"<!DOCTYPE doc>", std::nullopt},
      {u"<!DOCTYPE doc PUBLIC \"-//A//EN\" \"a.dtd\">\n", u"<!DOCTYPE doc PUBLIC \"-//A//EN\" \"a.dtd\">",
       u"PUBLIC \"-//A//EN\" \"a.dtd\""},
      {u"<!DOCTYPEX>\n", std::nullopt, std::nullopt},
      {u"<!DOCTYPE a>", std::nullopt, std::nullopt},  // its ">" is the last character
      {u"<a>no declaration</a>\n", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto found = CDoctypeDeclaration::ExtractDeclaration(c.text);
    EXPECT_EQ(found, c.declaration);
    if (!found) continue;
    CDoctypeDeclaration d;
    EXPECT_TRUE(d.SetFromText(*found));
    EXPECT_EQ(d.GetExternalIdentifierText(), c.external);
    // The keyword is given in its own spelling, the rest as it stood.
    EXPECT_EQ(*d.GetDeclarationText(), u"<!DOCTYPE" + found->substr(9));
  }
  CDoctypeDeclaration d;
  EXPECT_FALSE(d.SetFromText(u"<!DOCTYPE x SYSTEM>"));
}

TEST(DoctypeDeclaration, ADeclarationBuiltFromItsParts) {
  CDoctypeDeclaration d;
  d.Build(u"doc", u"system", u"doc.dtd");
  EXPECT_EQ(*d.GetDeclarationText(), u"<!DOCTYPE doc SYSTEM doc.dtd>");
  EXPECT_EQ(*d.GetHeadText(), u"doc SYSTEM \"doc.dtd\"");
  d.Build(u"doc", u"FILE", u"x");
  EXPECT_EQ(*d.GetDeclarationText(), u"<!DOCTYPE doc >");
  EXPECT_EQ(*d.GetHeadText(), u"doc");
  d.Build(u"doc", nullptr, nullptr);
  EXPECT_EQ(*d.GetDeclarationText(), u"<!DOCTYPE doc>");
}

TEST(DoctypeDeclaration, TheDeclarationAndItsLineEndsLeaveTheText) {
  std::u16string text = u"<!DOCTYPE a>\r\n\r\n<a>x</a>";
  CDoctypeDeclaration d;
  ASSERT_TRUE(d.SetFromText(*CDoctypeDeclaration::ExtractDeclaration(text)));
  d.RemoveFromText(text);
  EXPECT_EQ(text, u"<a>x</a>");
}

}  // namespace
}  // namespace mavo::sgml
