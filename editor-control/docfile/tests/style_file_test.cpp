#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "editor-control/attributes/style_file_table.h"
#include "editor-control/attributes/style_record_defaults.h"
#include "editor-control/docfile/style_file.h"
#include "editor-control/textstore/font_table.h"
#include "editor-control/textstore/tests/test_owner.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_types.h"
#include "platform/storage/tests/storage_test_support.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo {
namespace {

class StyleFileTest : public ::testing::Test {
 protected:
  std::unique_ptr<CStyleFileTable> NewTable() {
    auto table = std::make_unique<CStyleFileTable>(MakeStyleFile);
    EXPECT_EQ(table->Attach(&owner, &fonts, &owner.table), 1);
    return table;
  }
  std::u16string PathOf(const std::string& name) { return platform::Utf8ToUtf16((folder / name).string()); }

  platform::TempSettingsHome home;
  platform::testing::TempFolder folder;
  testing::TestOwner owner;
  CFontTable fonts;
};

TEST_F(StyleFileTest, EachKindOfStyleIsKeptWhenAnotherIsSaved) {
  const std::u16string path = PathOf("styles.sty");
  auto writer = NewTable();
  StyleFormatRecord format{};
  InitStyleFormatRecord(format);
  format.CharSize = 777;
  ASSERT_EQ(writer->AddStyleFormat(format, u"F", nullptr), CStyleTable::kAdded);
  PageStyleRecord page{};
  InitListPageStyleRecord(page, true, false, false);
  ASSERT_TRUE(CStyleTable::CreatePageDecoStores(page.Decorations, &owner.table, kDecorationCount));
  ASSERT_EQ(writer->AddPageStyle(page, u"P", nullptr), CStyleTable::kAdded);
  ASSERT_EQ(writer->SaveStyleFormats(&path, nullptr), 1);
  ASSERT_EQ(writer->SavePageStyles(&path, nullptr), 1);
  ASSERT_TRUE(std::filesystem::exists(folder / "styles.sty"));

  auto reader = NewTable();
  ASSERT_EQ(reader->LoadStyleFormats(&path, nullptr), 1);
  ASSERT_EQ(reader->StyleFormatCount(), 1u);
  EXPECT_EQ(reader->StyleFormatAt(0)->record.CharSize, 777);
  ASSERT_EQ(reader->LoadPageStyles(&path, nullptr), 1);
  ASSERT_EQ(reader->PageStyleCount(), 1u);
  EXPECT_EQ(reader->PageStyleAt(0)->name, u"P");
}

TEST_F(StyleFileTest, AFileThatIsNotThereCannotBeRead) {
  const std::u16string path = PathOf("none.sty");
  auto reader = NewTable();
  EXPECT_EQ(reader->LoadStyleFormats(&path, nullptr), -25);
  const std::u16string folderPath = PathOf("missing-folder/x.sty");
  EXPECT_EQ(reader->SaveStyleFormats(&folderPath, nullptr), -25);
}

}  // namespace
}  // namespace mavo::ovmavo
