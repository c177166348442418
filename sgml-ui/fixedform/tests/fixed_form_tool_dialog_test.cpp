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
  ASSERT_EQ(FixedFormDialogTemplates().size(), 1u);
  const platform::DialogTemplate& t = FixedFormDialogTemplates().front();
  EXPECT_EQ(t.id, kFixedFormToolDialog);
  EXPECT_EQ(t.title, u"定型作成ﾂｰﾙ用DSF設定");
  EXPECT_EQ(t.items.size(), 28u);
  for (std::int32_t id : {1012, 1013, 1014, 1005, 1015, 1025, 1136, 1184, 1023, 1018, 1006, 1007, 1009, 1010, 1011, 1126,
                          1029, 1069, 1068, 1, 2, 9}) {
    std::int32_t found = 0;
    for (const platform::DialogItemTemplate& item : t.items) found += item.id == id ? 1 : 0;
    EXPECT_EQ(found, 1) << id;
  }
  for (std::int32_t id : {5001, 5314, 5315, 5316, 5317, 5318, 5319, 5320, 5321, 5323, 5324, 5334, 5338, 5339, 5340, 8003,
                          8011, 8012, 8016, 8017, 8018, 8019}) {
    EXPECT_FALSE(FixedFormString(id).empty()) << id;
  }
  EXPECT_TRUE(FixedFormString(5322).empty());
}

}  // namespace
}  // namespace mavo::sgml
