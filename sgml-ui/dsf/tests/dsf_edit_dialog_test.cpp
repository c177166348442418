// Why the DSF editor does not open, by the code it ends with: what the
// macro's user sees is only the dialog ending at once.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/com/module_loader.h"
#include "platform/settings/registry_key.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/window/dialogs/dialog_window.h"
#include "platform/window/message_box.h"
#include "sgml-ui/common/sgml_registry.h"
#include "sgml-ui/dsf/dsf_edit_dialog.h"

namespace mavo::sgml {
namespace {

TEST(DsfEditOpening, EachRefusalEndsWithItsCode) {
  platform::TempSettingsHome home;
  for (const char* module : {"/libovsgml.so", "/libovtagls.so"}) {
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + module), platform::S_OK);
  }
  const std::filesystem::path db = std::filesystem::path(home.folder()) / "db";
  std::filesystem::create_directories(db);
  platform::RegistryKey key, sub;
  ASSERT_EQ(platform::RegistryKey::Create(platform::RegistryRoot::CurrentUser, kDatabaseKey, key), platform::ERROR_SUCCESS);
  ASSERT_EQ(key.SetString("CurrentDB", "Local"), platform::ERROR_SUCCESS);
  ASSERT_EQ(key.SetString("DefaultDB", "Local"), platform::ERROR_SUCCESS);
  ASSERT_EQ(key.CreateSubKey("Local", sub), platform::ERROR_SUCCESS);
  ASSERT_EQ(sub.SetString("Folder", db.string()), platform::ERROR_SUCCESS);
  std::ofstream(db / "good.dtd") << "<!ELEMENT a - - (#PCDATA)>\n";
  std::ofstream(db / "bad.dtd") << "<!ELEMENT a - - (b)>\n<!ELEMENT a - - (c)>\n";
  std::ofstream(db / "notes.txt") << "x\n";
  std::ofstream(db / "form.dsf", std::ios::binary) << std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) << std::string(504, '\0');
  std::ofstream(db / "text.dsf") << "Name = \"t\"\r\nDTDFile = good.dtd\r\n";
  struct Case {
    const char* name;
    int answer;  // to 8012
    std::int32_t code;
  };
  const Case cases[] = {
      {"good.dtd", 0, 0},       {"text.dsf", 0, 0},          {"bad.dtd", platform::IDNO, kOpenDtdRefused},
      {"bad.dtd", platform::IDYES, 0}, {"notes.txt", 0, kOpenNotDtdOrDsf}, {"a", 0, kOpenNotDtdOrDsf},
      {"form.dsf", 0, kOpenCompoundDsf}, {"gone.dsf", 0, kOpenDsfMissing}, {"gone.dtd", 0, kOpenDtdMissing},
  };
  for (const Case& c : cases) {
    static_cast<void>(platform::TakeMessageBoxLog());
    if (c.answer) platform::QueueMessageBoxAnswer(c.answer);
    platform::QueueMessageBoxAnswer(platform::IDCANCEL);  // the editor, when it opens, is cancelled
    const std::u16string full = (db / c.name).u16string();
    CDSFEditDlg dialog(std::u16string(c.name, c.name + std::char_traits<char>::length(c.name)), full, u"a SYSTEM \"good.dtd\"");
    const std::intptr_t result = dialog.DoModal(platform::HWND{});
    EXPECT_EQ(dialog.OpenResult(), c.code) << c.name;
    EXPECT_EQ(result, c.code ? -1 : platform::IDCANCEL) << c.name;
    platform::ResetMessageBoxesForTests();
  }
}

}  // namespace
}  // namespace mavo::sgml
