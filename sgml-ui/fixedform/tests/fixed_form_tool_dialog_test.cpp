// What the tool's dialog does with the name the element and attribute pick
// gives it: a content field, or an element with the fields it takes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/com/module_loader.h"
#include "platform/settings/registry_key.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/window/dialogs/dialog_controls.h"
#include "platform/window/dialogs/dialog_window.h"
#include "platform/window/dialogs/tree_view_control.h"
#include "platform/window/message_box.h"
#include "sgml-library/database/tests/catalogue_test_support.h"
#include "sgml-ui/common/sgml_registry.h"
#include "editor-control/converters/sgml_interfaces.h"
#include "platform/memory/global_block.h"
#include "sgml-ui/common/system_variable_table.h"
#include "sgml-ui/fixedform/char_element_dialog.h"
#include "sgml-ui/fixedform/content_property.h"
#include "sgml-ui/fixedform/content_property_dialog.h"
#include "sgml-ui/fixedform/fixed_form_dialogs.h"
#include "sgml-ui/fixedform/fixed_form_tool.h"
#include "sgml-ui/fixedform/fixed_form_tool_dialog.h"

namespace mavo::sgml {
namespace {

TEST(FixedFormToolAdding, APickedNameBecomesAFieldOrAnElementUnderTheSelectedNode) {
  platform::TempSettingsHome home;
  for (const char* module : {"/libovsgml.so", "/libovmavo.so"}) {
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + module), platform::S_OK);
  }
  const std::filesystem::path db = std::filesystem::path(home.folder()) / "db";
  std::filesystem::create_directories(db);
  platform::RegistryKey key, sub;
  ASSERT_EQ(platform::RegistryKey::Create(platform::RegistryRoot::CurrentUser, kDatabaseKey, key), platform::ERROR_SUCCESS);
  ASSERT_EQ(key.SetString("CurrentDB", "Local"), platform::ERROR_SUCCESS);
  ASSERT_EQ(key.CreateSubKey("Local", sub), platform::ERROR_SUCCESS);
  ASSERT_EQ(sub.SetString("Folder", db.string()), platform::ERROR_SUCCESS);
  std::ofstream(db / "memo.dtd") << "<!ELEMENT memo - - (#PCDATA|b)*>\n<!ELEMENT b - - (#PCDATA)>\n";
  const std::vector<std::uint8_t> bytes = testing::CatalogueBytes(
      {u"OVSGMLDB", u"1", u"0", u"", u"", u"", u"", u"AAAAAAAA", u"1", u"memo.dtd", u"memo.dtd", u"memo"});
  std::ofstream(db / "OvSGMLDB", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  struct Step {
    const char16_t* name;
    std::vector<std::u16string> tree;
    std::int32_t selected;
  };
  // The new DSF starts with the document element and, as it takes text, its content field.
  const std::u16string field = u"  領域[未登録]";
  const std::vector<Step> steps = {
      // a content field is added last and selected once made
      {u"#PCDATA", {u"memo", field, field}, 2},
      // an element that takes text gets its own field; the element it went under stays selected
      {u"b", {u"memo", field, field, u"  b", u"  " + field}, 0},
      // a name the DTD does not declare makes nothing
      {u"zzz", {u"memo", field, field, u"  b", u"  " + field}, 0},
  };
  std::vector<std::vector<std::u16string>> trees;
  std::vector<std::int32_t> selections;
  platform::SetDialogAnswerer([&](platform::DialogWindow& d) {
    auto* dialog = dynamic_cast<CFixedFormToolDialog*>(&d);
    if (!dialog) return;
    for (const Step& s : steps) {
      ASSERT_TRUE(platform::SelectControlItem(d.Item(1018), 0, u""));
      dialog->AddChild(s.name);
      trees.push_back(platform::ControlItems(d.Item(1018)));
      selections.push_back(platform::TreeViewSelectedIndex(d.Item(1018)));
    }
    d.EndDialog(platform::IDCANCEL);
  });
  auto* tool = new CFdDSFTool();
  EXPECT_TRUE(tool->Edit((db / "memo.dtd").u16string()));
  tool->Release();
  platform::ResetDialogs();
  ASSERT_EQ(trees.size(), steps.size());
  for (std::size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(trees[i], steps[i].tree) << i;
    EXPECT_EQ(selections[i], steps[i].selected) << i;
  }
}

}  // namespace
}  // namespace mavo::sgml

namespace mavo::sgml {
namespace {

// The template table as its list gives it, and a text for every message the
// tool shows.
TEST(FixedFormToolTables, TheDialogAndItsMessagesAreAllThere) {
  ASSERT_EQ(FixedFormDialogTemplates().size(), 9u);
  const platform::DialogTemplate& t = FixedFormDialog(kFixedFormToolDialog);
  EXPECT_EQ(t.title, u"定型作成ﾂｰﾙ用DSF設定");
  EXPECT_EQ(t.items.size(), 28u);
  // each dialog with the controls its code reaches, each once
  struct Dialog {
    std::int32_t id;
    const char16_t* title;
    std::vector<std::int32_t> controls;
  };
  const std::vector<Dialog> dialogs = {
      {148, u"定型作成ﾂｰﾙ用DSF設定", {1012, 1013, 1014, 1005, 1015, 1025, 1136, 1184, 1023, 1018, 1006, 1007, 1009, 1010, 1011, 1126, 1029, 1069, 1068, 1, 2, 9}},
      {146, u"", {1028, 1158, 1159, 1014, 1, 2, 9}},
      {147, u"内容のﾌﾟﾛﾊﾟﾃｨ", {1050, 1044, 1045, 1046, 1047, 1048, 1248, 1058, 1039, 1264, 1036, 1070, 1265, 1034, 1055, 1135,
                             1056, 1236, 1057, 1237, 1246, 1238, 1242, 1239, 1243, 1247, 1240, 1244, 1241, 1245, 1249,
                             1251, 1252, 1255, 1257, 1126, 1127, 1128, 1250, 1010, 1129, 1130, 1253, 1266, 1136, 1, 2, 9}},
      {149, u"", {1071, 1036, 1070, 1034, 1, 2, 9}},
      {181, u"文字属性", {1185, 1010, 1126, 1269, 1, 2, 9}},
      {189, u"", {1196, 1221, 1078, 1222, 1223, 1233, 1, 2, 9}},
      {190, u"", {1196, 1078, 1223, 1233, 1199, 1200, 1201, 1, 2, 9}},
      {191, u"", {1196, 1078, 1223, 1234, 1232, 1126, 1233, 1200, 1127, 1, 2, 9}},
      {198, u"属性設定", {1271, 1078, 1223, 1233, 1, 2, 9}},
  };
  for (const Dialog& d : dialogs) {
    const platform::DialogTemplate& found = FixedFormDialog(d.id);
    EXPECT_EQ(found.title, d.title) << d.id;
    for (std::int32_t id : d.controls) {
      std::int32_t n = 0;
      for (const platform::DialogItemTemplate& item : found.items) n += item.id == id ? 1 : 0;
      EXPECT_EQ(n, 1) << d.id << " " << id;
    }
  }
  for (std::int32_t id = 4002; id <= 4003; ++id) EXPECT_FALSE(FixedFormString(id).empty()) << id;
  for (std::int32_t id : {5003, 5004, 5005, 5100, 5101, 5102, 5103, 5104, 5301, 5302, 5304, 5305, 5306, 5307, 5308, 5309,
                          5310, 5311, 5328, 5329, 5330, 5331, 5332, 5333, 5335, 5336, 5337}) {
    EXPECT_FALSE(FixedFormString(id).empty()) << id;
  }
  for (std::int32_t row = 0; row < 22; ++row) EXPECT_FALSE(FixedFormString(5200 + row).empty()) << row;
  EXPECT_EQ(FixedFormString(5221), u"段落");
  EXPECT_EQ(FixedFormString(5335), u"タイトル と 値 に、 \" を入力しないでください。");
  for (std::int32_t id : {5001, 5314, 5315, 5316, 5317, 5318, 5319, 5320, 5321, 5323, 5324, 5334, 5338, 5339, 5340, 8003,
                          8011, 8012, 8016, 8017, 8018, 8019}) {
    EXPECT_FALSE(FixedFormString(id).empty()) << id;
  }
  EXPECT_TRUE(FixedFormString(5322).empty());
}

}  // namespace
}  // namespace mavo::sgml

namespace mavo::sgml {
namespace {

// The element list of a row dialog from the DTD: what may come inside the
// field's parent, a blank row first, never an EMPTY element; a parent that
// takes only text offers the blank row alone, and OK then gives the blank
// record. Over a long mixed text the variable check and the escaping keep
// their answers.
TEST(FixedFormRowDialogs, TheElementListOffersWhatMayComeInsideTheParent) {
  platform::TempSettingsHome home;
  for (const char* module : {"/libovsgml.so", "/libovtagls.so"}) {
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + module), platform::S_OK);
  }
  platform::IUnknown* unknown = nullptr;
  ASSERT_TRUE(platform::Succeeded(platform::CreateObject(ovmavo::kSGMLLibraryProgId, ovmavo::ISGMLLibrary::kIid,
                                                         reinterpret_cast<void**>(&unknown))));
  auto* library = static_cast<ovmavo::ISGMLLibrary*>(unknown);
  ovmavo::ISGMLParserAccess* parser = library->GetParserAccess();
  ASSERT_NE(parser, nullptr);
  platform::HGLOBAL errors = nullptr;
  ASSERT_EQ(parser->SetDTD(u"<!ELEMENT p - - (#PCDATA|b|e)*>\n<!ELEMENT b - - (#PCDATA)>\n<!ELEMENT e - O EMPTY>\n", &errors, nullptr), 0);
  platform::GlobalFree(errors);
  struct Case {
    const char16_t* path;
    std::vector<std::u16string> offered;
  };
  const Case cases[] = {{u"<p", {u"", u"b"}}, {u"<b", {u""}}, {u"<zzz", {u""}}};
  for (const Case& c : cases) {
    std::vector<std::u16string> items;
    platform::SetDialogAnswerer([&](platform::DialogWindow& d) {
      items = platform::ControlItems(d.Item(1196));
      d.EndDialog(platform::IDOK);
    });
    CCharElementDlg dialog(6, c.path, parser);
    EXPECT_EQ(dialog.DoModal(platform::HWND{}), platform::IDOK);
    EXPECT_EQ(items, c.offered) << static_cast<const void*>(c.path);
    platform::ResetDialogs();
  }
  library->Release();
  std::u16string text;
  for (int i = 0; i < 4000; ++i) text += u"本文 <<日付１>> a<b ";
  EXPECT_TRUE(SystemVariableTable().CheckText(text));
  EXPECT_FALSE(SystemVariableTable().CheckText(text + u"<<"));
  const std::u16string escaped = MarkupEscape(text, MarkupEscapeMode::kContent);
  EXPECT_EQ(escaped.size(), text.size() + 4000 * 3);
  EXPECT_EQ(escaped.substr(0, 18), u"本文 <<日付１>> a&lt;b ");
}

}  // namespace
}  // namespace mavo::sgml

namespace mavo::sgml {
namespace {

// A node the property dialog shows no page for (a selection of no known
// kind, a kind word it does not build) gives back nothing to change: the
// selection keeps its name and text, the other kind an empty name.
TEST(FixedFormPropertyDialog, ANodeWithoutAPageComesBackUnchanged) {
  platform::TempSettingsHome home;
  struct Case {
    std::uint32_t kind;
    const char16_t* name;
    const char16_t* property;
    const char16_t* nameAfter;
  };
  const Case cases[] = {
      {kFieldKindSelection, u"<<3.x", u"9 \"n\"", u"<<3.x"},
      {kFieldKindFixedAlike, u"??4.x", u"", u""},
  };
  for (const Case& c : cases) {
    std::vector<bool> pages;
    platform::SetDialogAnswerer([&](platform::DialogWindow& d) {
      for (const std::int32_t id : {1039, 1135, 1010, 1266}) pages.push_back(d.IsItemVisible(id));
      platform::PressDialogButton(d, platform::IDOK);
    });
    CContentPropertyDlg dialog(nullptr);
    dialog.SetNode(c.kind, c.name, c.property);
    EXPECT_EQ(dialog.DoModal(platform::HWND{}), platform::IDOK);
    EXPECT_EQ(pages, std::vector<bool>(4, false));
    EXPECT_EQ(dialog.Kind(), c.kind);
    EXPECT_EQ(dialog.NodeName(), c.nameAfter);
    EXPECT_EQ(dialog.PropertyText(), c.property);
    platform::ResetDialogs();
  }
}

}  // namespace
}  // namespace mavo::sgml
