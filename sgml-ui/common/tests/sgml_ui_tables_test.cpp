// The user interface's dialog templates and string texts, as generated from
// their lists, and the rules of entity names and quoted texts.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "sgml-ui/common/entity_names.h"
#include "sgml-ui/common/sgml_ui_dialogs.h"

namespace mavo::sgml {
namespace {

// Every dialog the module opens, with its size and its number of controls
// as tools/data/sgml_ui_dialogs.tsv lists them; control ids unique within a
// dialog (labels the code never reaches are -1), each inside its dialog.
TEST(SgmlUiTables, EveryDialogStandsInTheTableWithItsControls) {
  struct Expected {
    std::int32_t id;
    std::int16_t cx, cy;
    std::size_t controls;
    std::u16string_view title;
  };
  constexpr Expected kExpected[] = {
      {kTagAttributeDialog, 228, 135, 16, u"属性の設定"},
      {kInternalEntityDialog, 179, 139, 9, u"実体文"},
      {kEntityDeclarationDialog, 275, 163, 21, u"実体宣言の編集"},
      {kSystemSettingsDialog, 174, 147, 11, u"ｼｽﾃﾑ設定"},
      {kExternalEntityDialog, 178, 146, 15, u"実体文"},
      {kDTDDSFListDialog, 327, 243, 20, u"DTD/DSF選択"},
      {kDTDInfoDialog, 206, 139, 13, u"DTD情報設定"},
      {kDatabaseSettingsDialog, 259, 175, 13, u"ﾃﾞｰﾀﾍﾞｰｽ設定"},
      {kErrorInfoDialog, 298, 146, 4, u"ｴﾗｰ情報"},
      {kPaletteDialog, 174, 154, 9, u"SGMLﾊﾟﾚｯﾄ"},
      {kElementInfoDialog, 211, 115, 12, u"要素情報"},
      {kDocStructureDialog, 246, 177, 10, u"文書構造の表示"},
      {kStructureSearchDialog, 275, 67, 8, u"検索設定"},
  };
  ASSERT_EQ(SgmlUiDialogTemplates().size(), std::size(kExpected));
  for (const Expected& e : kExpected) {
    const platform::DialogTemplate& t = SgmlUiDialog(e.id);
    EXPECT_EQ(t.id, e.id);
    EXPECT_EQ(t.cx, e.cx) << e.id;
    EXPECT_EQ(t.cy, e.cy) << e.id;
    EXPECT_EQ(t.title, e.title) << e.id;
    EXPECT_EQ(t.items.size(), e.controls) << e.id;
    std::set<std::int32_t> ids;
    for (const platform::DialogItemTemplate& item : t.items) {
      if (item.id == -1) continue;
      EXPECT_TRUE(ids.insert(item.id).second) << e.id << " " << item.id;
      EXPECT_LE(item.x + item.cx, t.cx) << e.id << " " << item.id;
      // a combo box's height holds its dropped list
      if (item.className != "COMBOBOX") {
        EXPECT_LE(item.y + item.cy, t.cy) << e.id << " " << item.id;
      }
    }
  }
  const auto& attributes = SgmlUiDialog(kTagAttributeDialog);
  for (const auto& item : attributes.items) {
    if (item.id == 1078) {
      EXPECT_NE(item.clsid, nullptr);
    }
  }
}

// The parser's error texts: 7 warnings of the reader, 43 of declarations,
// 12 of the document, the one of too many errors.
TEST(SgmlUiTables, TheErrorTextsStandByTheirCodes) {
  EXPECT_EQ(SgmlErrorTextCount(), 63u);
  EXPECT_EQ(SgmlErrorText(1), u"名前、トークンが長すぎます（余分は切り捨てます）。");
  EXPECT_EQ(SgmlErrorText(1043), u"基本文書エレメント名が定義されたエレメントに存在しません。");
  EXPECT_EQ(SgmlErrorText(1104), u"許可されていないテキストが検出されました。");
  EXPECT_EQ(SgmlErrorText(2001), u"エラーの数が多すぎます。");
  for (const std::int32_t absent : {0, 8, 1000, 1044, 1100, 1113, 2002}) EXPECT_TRUE(SgmlErrorText(absent).empty()) << absent;
}

TEST(SgmlUiTables, TheMessagesStandByTheirIds) {
  EXPECT_EQ(SgmlUiStringCount(), 30u);
  EXPECT_EQ(SgmlUiString(3105), u"データベースが参照専用です。\nデータベースへの変更を伴う操作はできません。");
  EXPECT_EQ(SgmlUiString(3112), u"同じ 名称 または 場所 が登録されています。");
  EXPECT_EQ(SgmlUiString(4001), u"環境設定");
  EXPECT_EQ(SgmlUiString(8000), u"文法エラーは検出されませんでした.。");
  EXPECT_EQ(SgmlUiString(8001), u"実体は定義されていません。");
  EXPECT_EQ(SgmlUiString(8006), u"記法名 を設定してください。");
  EXPECT_EQ(SgmlUiString(8009), u"識別子 に誤りがあります。");
  EXPECT_EQ(SgmlUiString(8010), u"システムに記憶します。よろしいですか？");
  EXPECT_TRUE(SgmlUiString(8011).empty());
  EXPECT_TRUE(SgmlUiString(7999).empty());
}

TEST(EntityNames, NamesStartWithALetterOrKanaOrIdeograph) {
  struct Case {
    std::u16string_view name;
    bool valid;
  };
  constexpr Case kCases[] = {
      {u"co", true},    {u"a-1.b", true}, {u"かな", true},  {u"漢字", true}, {u"カタカナ", true},
      {u"é", true},     {u"1a", false},   {u"-a", false},   {u".a", false},  {u"", false},
      {u"a b", false},  {u"a&", false},   {u"㐀x", true},
  };
  for (const Case& c : kCases) EXPECT_EQ(IsValidEntityName(c.name), c.valid) << (&c - kCases);
}

TEST(EntityNames, QuotesAreChosenAndCheckedByTheFirstOne) {
  EXPECT_EQ(ChooseQuote(u"say \"x\""), u'\'');
  EXPECT_EQ(ChooseQuote(u"it's \"x\""), u'"');
  EXPECT_EQ(ChooseQuote(u"plain"), u'"');
  EXPECT_TRUE(HasConsistentQuotes(u"a \"b\" \"c\""));
  EXPECT_TRUE(HasConsistentQuotes(u""));
  EXPECT_FALSE(HasConsistentQuotes(u"a\"b'c"));
  EXPECT_FALSE(HasConsistentQuotes(u"'a\""));
}

}  // namespace
}  // namespace mavo::sgml
