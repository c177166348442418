// The DSF editor's model: the catalogue of formatting functions from the
// string table, the entity characters with their defaults, the element
// entries with their assignments and levels.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/text/codepage.h"
#include "sgml-ui/common/wide_strings.h"
#include "sgml-ui/dsf/dsf_catalogue.h"
#include "sgml-ui/dsf/dsf_strings.h"
#include "sgml-ui/dsf/entity_holder.h"
#include "sgml-ui/dsf/tag_value_holder.h"

namespace mavo::sgml {
namespace {

std::string U8(const std::u16string& s) { return platform::Utf16ToUtf8(s); }

std::string Describe(const CDSFFunction& f) {
  std::string out = U8(f.name) + "," + std::to_string(f.levels);
  for (const CDSFParam& p : f.parameters) {
    out += ";" + std::to_string(p.kind) + ":" + U8(p.label);
    for (std::int32_t n : p.numbers) out += "," + std::to_string(n);
    if (p.kind == kParamCheck || p.kind == kParamNumberChoice) out += " d" + std::to_string(p.defaultNumber);
    if (p.kind == kParamNumberChoice || p.kind == kParamTextChoice) {
      out += " [" + std::to_string(p.choices.size()) + " " + U8(p.choices.front()) + " .. " + U8(p.choices.back()) + "]";
    }
  }
  return out;
}

TEST(DsfCatalogue, TheShippedTableHoldsItsThirtyEightFunctions) {
  const auto catalogue = CMavoAttr::Load(kCatalogueFirstId);
  ASSERT_NE(catalogue, nullptr);
  ASSERT_EQ(catalogue->Count(), 38);
  // 200 the grammar, 201-271 with their commented names, 272 "--", 300-305, 8011-8019
  EXPECT_EQ(DsfEditorStringCount(), 73u + 6u + 9u);
  struct Case {
    const char16_t* name;
    const char* described;
  };
  const Case cases[] = {
      {u"サイズ", "サイズ,7;2:ポイント,105,30,5000,10"},
      {u"倍率", "倍率,7;2:横倍率(%),100,50,200;2:縦倍率(%),100,50,200"},
      {u"塗りつぶし", "塗りつぶし,3;4:パターン d1 [17 1 - #020 .. 100 - 100%]"},
      {u"下線", "下線,3;4:パターン d1 [15 1 - #001 .. 15 - #017]"},
      {u"影文字", "影文字,3;3:する d1"},
      {u"ベース位置シフト", "ベース位置シフト,3;2:シフト量(mm),0,-1000,1000,10"},
      {u"改行幅", "改行幅,2;4:タイプ d6 [8 6 - 3/4改行 .. 8 - 自由改行];2:自由改行(mm),0,0,1000,10"},
      {u"文字揃え", "文字揃え,2;4:タイプ d0 [4 0 - 左寄せ .. 3 - 均等]"},
      {u"インデント@", "インデント@,2;2:行頭(C),4,0,50;2:行末(C),0,0,50;2:先頭行頭(C),4,0,50;2:先頭行末(C),0,0,50"},
      {u"括弧類重なり処理", "括弧類重なり処理,4;3:する d1"},
  };
  for (const Case& c : cases) {
    const std::int32_t i = catalogue->FindByName(c.name);
    ASSERT_GE(i, 0) << U8(c.name);
    EXPECT_EQ(Describe(*catalogue->FunctionAt(i)), c.described);
  }
  // the commented names are no functions, and the index is no string id
  EXPECT_EQ(catalogue->FindByName(u"太字"), -1);
  EXPECT_EQ(catalogue->FindByName(u"段落"), -1);
  EXPECT_EQ(*catalogue->NameAt(0), u"サイズ");
  EXPECT_EQ(*catalogue->NameAt(37), u"括弧類重なり処理");
  EXPECT_EQ(catalogue->NameAt(38), nullptr);
  const CDSFFunction& wabun = *catalogue->FunctionAt(catalogue->FindByName(u"和文"));
  ASSERT_EQ(wabun.parameters.size(), 3u);
  EXPECT_EQ(wabun.parameters[0].kind, kParamFont);
  ASSERT_FALSE(wabun.parameters[0].choices.empty());
  EXPECT_EQ(wabun.parameters[0].defaultText, wabun.parameters[0].choices.front());
}

// Entries as the string table writes them: a bad type character, a
// missing ';' or a choice without items fails the entry; masks in any base.
TEST(DsfCatalogue, EntriesParseByTheirGrammar) {
  struct Case {
    const char16_t* text;
    bool parses;
    const char* described;
  };
  const Case cases[] = {
      {u"a\\,b,5;$名前;$既定,abc;", true, "a\\,b,5;1:名前;1:既定"},
      {u"x, -3;#n,-1,2;?c;", true, "x,65533;2:n,-1,2;3:c d0"},
      {u"x,1;%s,\"p\",q;", true, "x,1;5:s [2 p .. q]"},
      {u"x,1;!a;", false, ""},
      {u"x,1;#a,1", false, ""},
      {u"x,1;@a;", false, ""},
      {u"x;#a;", false, ""},
      {u"x,1;&f,0x10000000;", true, "x,1;6:f"},
  };
  for (const Case& c : cases) {
    CDSFFunction f;
    EXPECT_EQ(CMavoAttr::ParseEntry(c.text, &f), c.parses) << U8(c.text);
    if (c.parses) {
      EXPECT_EQ(Describe(f), c.described) << U8(c.text);
    }
  }
  CDSFFunction text;
  ASSERT_TRUE(CMavoAttr::ParseEntry(u"x,1;$名前,abc;", &text));
  EXPECT_EQ(text.parameters[0].defaultText, u"abc");
}

// The font names of a font parameter: the pinned test faces by their
// character sets, sorted without regard to case, each once.
TEST(DsfCatalogue, FontParametersListTheFamiliesOfTheirCharacterSets) {
  const std::vector<std::u16string> japanese = CFontNameList(0x17a);
  const std::vector<std::u16string> western = CFontNameList(0x17f);
  const std::vector<std::u16string> every = CFontNameList(0xFFFFFFFF);
  auto has = [](const std::vector<std::u16string>& l, const char16_t* n) {
    return std::find(l.begin(), l.end(), n) != l.end();
  };
  EXPECT_TRUE(has(japanese, u"IPAGothic"));
  EXPECT_TRUE(has(japanese, u"IPAMincho"));
  EXPECT_FALSE(has(japanese, u"Mavo Test Lending Face"));  // Latin, Greek and Cyrillic only
  EXPECT_TRUE(has(western, u"Mavo Test Lending Face"));
  EXPECT_TRUE(has(western, u"IPAGothic"));
  EXPECT_GE(every.size(), western.size());
  for (const auto* l : {&japanese, &western, &every}) {
    for (std::size_t i = 1; i < l->size(); ++i) {
      EXPECT_LT(CompareWideNoCase((*l)[i - 1].c_str(), (*l)[i].c_str()), 0) << U8((*l)[i]);
    }
    for (const std::u16string& n : *l) EXPECT_EQ(std::u16string(u"#$%&@").find(n[0]), std::u16string::npos);
  }
}

TEST(DsfEntityHolder, DefaultsAndAdditionsKeepOneEntryPerCharacter) {
  auto holder = CEntityHolder::LoadDefaults(kEntityDefaultsFirstId);
  ASSERT_NE(holder, nullptr);
  ASSERT_EQ(holder->Count(EntityList::kX), 4);
  EXPECT_EQ(holder->Count(EntityList::kY), 0);
  EXPECT_EQ(holder->EntryAt(EntityList::kX, 0), u"&\t&amp;");
  EXPECT_EQ(holder->EntryAt(EntityList::kX, 1), u"\"\t&quot;");
  EXPECT_EQ(holder->EntryAt(EntityList::kX, 2), u"<\t&lt;");
  EXPECT_EQ(holder->EntryAt(EntityList::kX, 3), u">\t&gt;");
  EXPECT_EQ(holder->Add(u"& &ampersand;", EntityList::kX), 0);
  EXPECT_EQ(holder->EntryAt(EntityList::kX, 0), u"&\t&ampersand;");
  EXPECT_EQ(holder->Count(EntityList::kX), 4);
  EXPECT_EQ(holder->Add(u"&\t&amp;", EntityList::kY), 0);
  EXPECT_EQ(holder->Count(EntityList::kY), 1);
  for (const char16_t* refused : {u"ab&amp;", u"\x01 &x;", u"& ", u"&"}) {
    EXPECT_EQ(holder->Add(refused, EntityList::kX), -1) << U8(refused);
  }
  EXPECT_EQ(holder->Count(EntityList::kX), 4);
  holder->Clear();
  EXPECT_EQ(holder->Count(EntityList::kX) + holder->Count(EntityList::kY), 0);
}

TEST(DsfTagValues, AssignmentsStartAtTheCataloguesDefaultsAndLevelsMeet) {
  const auto catalogue = CMavoAttr::Load(kCatalogueFirstId);
  ASSERT_NE(catalogue, nullptr);
  CTagValueHolder holder(catalogue.get());
  CTagValue* upper = holder.Get(u"TITLE");
  EXPECT_EQ(holder.Get(u"title"), upper);
  EXPECT_EQ(holder.Count(), 1);
  EXPECT_EQ(upper->level, kLevelCharacter);
  EXPECT_EQ(upper->CommonLevels(), 0xFFFF);
  EXPECT_EQ(upper->AnyLevels(), 0);
  const std::int32_t size = catalogue->FindByName(u"サイズ");
  const std::int32_t wabun = catalogue->FindByName(u"和文");
  const std::int32_t align = catalogue->FindByName(u"文字揃え");
  const std::int32_t shadow = catalogue->FindByName(u"影文字");
  // nothing is made by asking
  EXPECT_EQ(upper->GetValue(size, 0), 105);
  EXPECT_FALSE(upper->IsEnabled(size));
  EXPECT_TRUE(upper->Assignments().empty());
  EXPECT_TRUE(upper->GetFlag(shadow, 0));
  upper->SetValue(size, 0, 140);
  EXPECT_EQ(upper->GetValue(size, 0), 140);
  EXPECT_FALSE(upper->IsEnabled(size));  // a touched function stays off until checked
  upper->SetEnabled(wabun, true);
  upper->SetEnabled(align, true);
  EXPECT_EQ(upper->CommonLevels(), kLevelBitParagraph);
  EXPECT_EQ(upper->AnyLevels(), 7);
  EXPECT_FALSE(upper->IsAllowed(align));
  upper->level = kLevelParagraph;
  EXPECT_TRUE(upper->IsAllowed(align));
  upper->level = kLevelNone;
  EXPECT_FALSE(upper->IsAllowed(wabun));
  const CFormAssign* font = upper->GetAssign(wabun, false);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->levels, 7);
  ASSERT_EQ(font->arguments.size(), 3u);
  EXPECT_EQ(font->arguments[0].text, catalogue->FunctionAt(wabun)->parameters[0].defaultText);
  EXPECT_EQ(upper->Assignments()[0].function, size);  // in the order first touched
}

}  // namespace
}  // namespace mavo::sgml
