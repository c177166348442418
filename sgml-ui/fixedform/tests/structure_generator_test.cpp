// The basic structure a new fixed form gets from its DTD, asked of the
// SGML library's parser as the tool asks it.

#include <gtest/gtest.h>

#include <string>

#include "editor-control/converters/sgml_interfaces.h"
#include "platform/com/module_loader.h"
#include "platform/memory/global_block.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "sgml-ui/fixedform/fixed_form_text.h"
#include "sgml-ui/fixedform/structure_generator.h"

namespace mavo::sgml {
namespace {

class BasicStructure : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/libovsgml.so"), platform::S_OK);
    platform::IUnknown* unknown = nullptr;
    ASSERT_EQ(platform::CreateObject(ovmavo::kSGMLLibraryProgId, ovmavo::ISGMLLibrary::kIid, reinterpret_cast<void**>(&unknown)),
              platform::S_OK);
    library_ = static_cast<ovmavo::ISGMLLibrary*>(unknown);
    parser_ = library_->GetParserAccess();
    ASSERT_TRUE(parser_);
  }
  void TearDown() override {
    if (library_) library_->Release();
  }
  void SetDtd(const char16_t* dtd) {
    platform::HGLOBAL errors = nullptr;
    ASSERT_EQ(parser_->SetDTD(dtd, &errors, nullptr), 0);
    platform::GlobalFree(errors);
  }
  platform::TempSettingsHome home_;
  ovmavo::ISGMLLibrary* library_ = nullptr;
  ovmavo::ISGMLParserAccess* parser_ = nullptr;
};

TEST_F(BasicStructure, TheFullFormMakesAMinimalInstance) {
  struct Case {
    const char16_t* dtd;
    const char16_t* structure;
  };
  const Case cases[] = {
      // character data only: the element and its content field
      {u"<!ELEMENT memo - - CDATA>\n", u" 0:[memo]:+:102:1 1:[**]:=:0:0"},
      // a sequence, the repeatable first one once, in the parser's order
      {u"<!ELEMENT r - - (a+, b)>\n<!ELEMENT (a|b) - - (#PCDATA)>\n",
       u" 0:[r]:+:101:1 1:[a]:+:101:0 2:[**]:=:0:0 1:[b]:+:101:0 2:[**]:=:0:0"},
      // a model that holds itself is not entered again
      {u"<!ELEMENT r - - (s)>\n<!ELEMENT s - - (#PCDATA|s)*>\n", u" 0:[r]:+:101:1 1:[s]:+:101:0 2:[**]:=:0:0"},
      // an EMPTY child has no end tag and leaves its sibling's level alone
      {u"<!ELEMENT r - - (e, x)>\n<!ELEMENT e - O EMPTY>\n<!ELEMENT x - - (#PCDATA)>\n",
       u" 0:[r]:+:101:1 1:[e]:+:104:0 1:[x]:+:101:0 2:[**]:=:0:0"},
      // a required attribute and its value; an implied one is left out
      {u"<!ELEMENT r - - (a)>\n<!ELEMENT a - - (#PCDATA)>\n<!ATTLIST r no CDATA #REQUIRED opt CDATA #IMPLIED>\n",
       u" 0:[r]:+:101:1 1:[no]:<:1:1 2:[**]:=:0:1 1:[a]:+:101:0 2:[**]:=:0:0"},
  };
  for (const Case& c : cases) {
    SetDtd(c.dtd);
    const auto made = GenerateBasicStructure(parser_, std::u16string(c.dtd).substr(10, std::u16string(c.dtd).find(u' ', 10) - 10) +
                                                          u" SYSTEM \"x.dtd\"",
                                             GenerationMode::kFull);
    EXPECT_EQ(made, std::optional<std::u16string>(c.structure)) << std::u16string(c.dtd).size();
  }
}

TEST_F(BasicStructure, TheSingleFormGivesTheDocumentElementAlone) {
  SetDtd(u"<!ELEMENT r - - (a, b)>\n<!ELEMENT (a|b) - - (#PCDATA)>\n<!ATTLIST r no CDATA #REQUIRED>\n");
  EXPECT_EQ(GenerateBasicStructure(parser_, u"r SYSTEM \"r.dtd\"", GenerationMode::kSingleElement),
            std::optional<std::u16string>(u" 0:[r]:+:101:1 1:[no]:<:1:1 2:[**]:=:0:1"));
  EXPECT_FALSE(GenerateBasicStructure(parser_, u"", GenerationMode::kFull));
  // an element the DTD does not declare has no class
  EXPECT_FALSE(GenerateBasicStructure(parser_, u"nothing SYSTEM \"r.dtd\"", GenerationMode::kFull));
}

// Whether an element may repeat where its parent's model names it.
TEST_F(BasicStructure, AnElementRepeatsWhereItsParentsModelSaysSo) {
  SetDtd(u"<!ELEMENT memo - - (p*, q)>\n<!ELEMENT r - - (a, b+)>\n<!ELEMENT s - - ((x|y)*, z)>\n<!ELEMENT t - - (k)+>\n"
         u"<!ELEMENT (p|q|a|b|x|y|z|k) - - (#PCDATA)>\n");
  struct Case {
    const char16_t* element;
    const char16_t* parent;
    bool repeats;
  };
  const Case cases[] = {{u"p", u"memo", true}, {u"q", u"memo", false}, {u"a", u"r", false}, {u"b", u"r", false},
                        {u"x", u"s", true},    {u"y", u"s", true},     {u"z", u"s", false}, {u"k", u"t", true},
                        {u"p", u"nothing", false}};
  for (const Case& c : cases) {
    EXPECT_EQ(MayRepeatIn(parser_, c.element, c.parent), c.repeats) << std::u16string(c.element).size() << " in " << std::u16string(c.parent).size();
  }
}

}  // namespace
}  // namespace mavo::sgml
