// The module's classes by their ProgIDs: the library object, the class
// still to come, a library ended before any host, and a registration that
// fails being answered as failed.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "editor-control/converters/sgml_interfaces.h"
#include "platform/com/class_registry.h"
#include "platform/com/module_loader.h"
#include "platform/settings/settings_store.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "sgml-library/core/sgml_core.h"
#include "sgml-library/core/sgml_library_ids.h"
#include "sgml-ui/common/sgml_database_interface.h"

namespace mavo::sgml {
namespace {

class SgmlModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/libovsgml.so"), platform::S_OK);
  }
  platform::TempSettingsHome home_;
};

TEST_F(SgmlModuleTest, TheLibraryAndItsDatabaseAreCreatedByTheirProgIds) {
  ovmavo::ISGMLLibrary* library = nullptr;
  ASSERT_EQ(platform::CreateObject(kLibraryProgId, ovmavo::ISGMLLibrary::kIid, reinterpret_cast<void**>(&library)),
            platform::S_OK);
  // The style access has no identifier of its own; the parser access does.
  void* other = nullptr;
  EXPECT_EQ(library->QueryInterface(ovmavo::ISGMLParserAccess::kIid, &other), platform::S_OK);
  static_cast<platform::IUnknown*>(other)->Release();
  EXPECT_NE(library->GetStyleAccess(), nullptr);
  EXPECT_EQ(library->GetHost(), nullptr);
  EXPECT_EQ(library->GetAutomationObject(0), nullptr);  // no host set
  EXPECT_EQ(library->GetModeKind(), 0);
  EXPECT_EQ(library->Release(), 0u);
  // The database object answers its own interface and no other.
  platform::IUnknown* object = nullptr;
  ASSERT_EQ(platform::CreateObject(kDatabaseProgId, platform::IID_IUnknown, reinterpret_cast<void**>(&object)),
            platform::S_OK);
  void* database = nullptr;
  EXPECT_EQ(object->QueryInterface(ISGMLDatabase::kIid, &database), platform::S_OK);
  EXPECT_EQ(static_cast<ISGMLDatabase*>(database)->GetDTDCount(), 0);
  static_cast<ISGMLDatabase*>(database)->Release();
  void* none = nullptr;
  EXPECT_EQ(object->QueryInterface(ovmavo::ISGMLLibrary::kIid, &none), platform::E_NOINTERFACE);
  EXPECT_EQ(object->Release(), 0u);
}

// A library made for DTD queries alone sets its DTD through the parser
// access; SetHost(null) ends it though its creator still holds it.
TEST_F(SgmlModuleTest, ALibraryWithoutHostAnswersDtdQueriesUntilItEnds) {
  ovmavo::ISGMLParserAccess* access = nullptr;
  ASSERT_EQ(platform::CreateObject(kLibraryProgId, ovmavo::ISGMLParserAccess::kIid, reinterpret_cast<void**>(&access)),
            platform::S_OK);
  platform::HGLOBAL errors = nullptr;
  EXPECT_EQ(access->SetDTD(u"<!ELEMENT list - - (item+)>\n<!ELEMENT item - O EMPTY>\n", &errors, nullptr), 0);
  EXPECT_EQ(errors, nullptr);
  EXPECT_EQ(access->GetTagCount(), 2);
  EXPECT_EQ(access->IsStandAloneTag(u"item"), 1);
  auto* library = static_cast<CSGMLCore*>(access);
  EXPECT_EQ(library->SetHost(nullptr), platform::S_OK);
  EXPECT_TRUE(library->Ended());
  EXPECT_EQ(access->GetTagCount(), -1);
  EXPECT_EQ(access->SetDTD(u"<!ELEMENT a - - EMPTY>", nullptr, nullptr), 0);  // no DTD object can be made
  EXPECT_EQ(access->Release(), 0u);
}

// Without a settings folder nothing can be registered: the module says so.
TEST_F(SgmlModuleTest, AFailedRegistrationIsAnswered) {
  const char* saved[] = {"MAVO_HOME", "XDG_CONFIG_HOME", "HOME"};
  std::string values[3];
  for (int i = 0; i < 3; ++i) {
    const char* v = std::getenv(saved[i]);
    values[i] = v ? v : "";
    ::unsetenv(saved[i]);
  }
  platform::ResetSettingsForTests();
  const platform::HRESULT hr = platform::RegisterServer(platform::ProgramFolder() + "/libovsgml.so");
  const platform::HRESULT ui = platform::RegisterServer(platform::ProgramFolder() + "/libovsgmlui.so");
  for (int i = 0; i < 3; ++i) {
    if (!values[i].empty()) ::setenv(saved[i], values[i].c_str(), 1);
  }
  home_.Use();
  EXPECT_TRUE(platform::Failed(hr));
  EXPECT_TRUE(platform::Failed(ui));
}

}  // namespace
}  // namespace mavo::sgml
