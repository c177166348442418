// The fixed-form object as other programs reach it, by "OV.SGMLFD": its
// record's values, its files, its sample text and its document type words.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "editor-control/converters/sgml_interfaces.h"
#include "platform/com/class_registry.h"
#include "platform/com/module_loader.h"
#include "platform/memory/global_block.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/tests/storage_test_support.h"
#include "platform/text/codepage.h"
#include "sgml-library/core/sgml_library_ids.h"
#include "sgml-library/fixedform/fixed_form_control.h"
#include "sgml-ui/common/sgml_fixed_form_interface.h"

namespace mavo::sgml {
namespace {

// Each test gets a fresh object made through the class registry. The temporary folders are
// members, so they exist before SetUp registers the library and outlive the object released in
// TearDown.
class FixedFormObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/libovsgml.so"), platform::S_OK);
    ASSERT_EQ(platform::CreateObject(kFixedFormProgId, ISGMLFixedForm::kIid, reinterpret_cast<void**>(&form_)),
              platform::S_OK);
  }
  void TearDown() override {
    // TearDown also runs when an assertion in SetUp failed, and then there may be no object. A
    // count other than zero means that a test or the object itself kept a reference.
    if (form_) {
      EXPECT_EQ(form_->Release(), 0u);
    }
  }
  std::u16string Path(const char* name) { return platform::Utf8ToUtf16((temp_ / name).string()); }
  // Makes a string of the result, so that comparisons look at the text and not at the pointer; a
  // null becomes a readable mismatch instead of undefined behaviour.
  static std::u16string Or(const char16_t* text) { return text ? text : u"(none)"; }

  platform::TempSettingsHome home_;
  platform::testing::TempFolder temp_;
  ISGMLFixedForm* form_ = nullptr;
};

// Before Initialize a setter reports 0 and a getter gives null. Afterwards each pair in the table
// has to store a value, give it back and clear it again.
TEST_F(FixedFormObjectTest, ValuesGoToTheRecordAndComeBack) {
  EXPECT_EQ(form_->SetName(u"x"), 0);  // no record before Initialize
  EXPECT_EQ(form_->GetName(), nullptr);
  ASSERT_EQ(form_->Initialize(), 1);
  struct Setter {
    std::int32_t (ISGMLFixedForm::*set)(const char16_t*);
    const char16_t* (ISGMLFixedForm::*get)();
    const char16_t* value;
  };
  const Setter setters[] = {
      {&ISGMLFixedForm::SetDoctype, &ISGMLFixedForm::GetDoctype, u"doc"},
      {&ISGMLFixedForm::SetDSFName, &ISGMLFixedForm::GetDSFName, u"form.dsf"},
      {&ISGMLFixedForm::SetDTD, &ISGMLFixedForm::GetDTD, u"doc.dtd"},
      {&ISGMLFixedForm::SetFrameInfo, &ISGMLFixedForm::GetFrameInfo, u"frames"},
      {&ISGMLFixedForm::SetName, &ISGMLFixedForm::GetName, u"名前"},
      {&ISGMLFixedForm::SetStructureInfo, &ISGMLFixedForm::GetStructureInfo, u" 0:[doc]:+:101:0:::"},
      {&ISGMLFixedForm::SetComment, &ISGMLFixedForm::GetComment, u"note"},
      {&ISGMLFixedForm::SetVersion, &ISGMLFixedForm::GetVersion, u"1.0"},
  };
  for (const Setter& s : setters) {
    EXPECT_EQ((form_->*s.set)(s.value), 1);
    EXPECT_EQ(Or((form_->*s.get)()), s.value);
    // Null is a valid value here: the setter still reports 1, and the getter then gives null, not
    // an empty text. SetResultText differs, as it reports 0 for null.
    EXPECT_EQ((form_->*s.set)(nullptr), 1);
    EXPECT_EQ((form_->*s.get)(), nullptr);
  }
}

TEST_F(FixedFormObjectTest, TheResultTextIsSetOrGenerated) {
  ASSERT_EQ(form_->Initialize(), 1);
  EXPECT_EQ(form_->SetResultText(u"kept"), 1);
  EXPECT_EQ(Or(form_->GetResultText()), u"kept");
  EXPECT_EQ(form_->SetResultText(nullptr), 0);
  EXPECT_EQ(form_->GetResultText(), nullptr);
  ASSERT_EQ(form_->SetStructureInfo(u" 0:[doc]:+:101:0::: 1:[title]:+:101:0::: 2:[#+1.T]:-:0:0:::"), 1);
  EXPECT_EQ(form_->GenerateSGML(), 1);
  // The levels 0, 1 and 2 nest the cell in title and title in doc. The cell name "#+1.T" loses
  // only its two marks, so the number stays in the text as "1.T".
  EXPECT_EQ(Or(form_->GetResultText()), u"<doc><title>1.T\r\n</title>\r\n</doc>");
  // A generation that gives none still replaces the result.
  ASSERT_EQ(form_->SetStructureInfo(u""), 1);
  EXPECT_EQ(form_->GenerateSGML(), 0);
  EXPECT_EQ(form_->GetResultText(), nullptr);
}

TEST_F(FixedFormObjectTest, AFormSavedIsOpenedAgain) {
  ASSERT_EQ(form_->Initialize(), 1);
  {
    // The block ends the life of both storages, so the file, opened for exclusive use, is closed
    // before the form is given its path.
    std::shared_ptr<platform::Storage> doc;
    ASSERT_EQ(platform::CreateCompoundFile(temp_ / "doc.stg",
                                           platform::STGM_CREATE | platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE,
                                           &doc),
              platform::S_OK);
    std::shared_ptr<platform::Storage> inner;
    ASSERT_EQ(doc->CreateStorage(u"Inner", platform::STGM_CREATE | platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE,
                                 &inner),
              platform::S_OK);
    ASSERT_EQ(doc->Commit(), platform::S_OK);
  }
  // The comment is left unset, since a form can be saved without one.
  for (auto [set, value] : {std::pair{&ISGMLFixedForm::SetDoctype, u"doc PUBLIC \"-//x//EN\""},
                            std::pair{&ISGMLFixedForm::SetDSFName, u"form.dsf"},
                            std::pair{&ISGMLFixedForm::SetDTD, u"doc.dtd"},
                            std::pair{&ISGMLFixedForm::SetFrameInfo, u"f"},
                            std::pair{&ISGMLFixedForm::SetStructureInfo, u" 0:[doc]:+:101:0:::"},
                            std::pair{&ISGMLFixedForm::SetVersion, u"1.0"}})
    ASSERT_EQ((form_->*set)(value), 1);
  const std::u16string doc = Path("doc.stg");
  ASSERT_EQ(form_->SetDocumentFile(doc.c_str()), 1);
  const std::u16string dsf = Path("form.dsf");
  ASSERT_EQ(form_->SaveFile(dsf.c_str()), 1);

  // The second object is never initialized: OpenDocument has to work on an object that has no
  // record yet.
  ISGMLFixedForm* other = nullptr;
  ASSERT_EQ(platform::CreateObject(kFixedFormProgId, ISGMLFixedForm::kIid, reinterpret_cast<void**>(&other)),
            platform::S_OK);
  const std::u16string missing = Path("missing.dsf");
  EXPECT_EQ(other->OpenDocument(missing.c_str()), -8);
  EXPECT_EQ(other->OpenDocument(doc.c_str()), -8);  // a compound file, but no form
  ASSERT_EQ(other->OpenDocument(dsf.c_str()), 0);
  EXPECT_EQ(Or(other->GetDoctype()), u"doc PUBLIC \"-//x//EN\"");
  EXPECT_EQ(Or(other->GetStructureInfo()), u" 0:[doc]:+:101:0:::");
  // The path is kept in a copy because it is needed after the release, when the extracted file
  // must be gone.
  const std::filesystem::path extracted(platform::Utf16ToUtf8(Or(other->GetDocumentFile())));
  EXPECT_TRUE(std::filesystem::exists(extracted));
  auto* control = static_cast<COVSFDCtrl*>(other);
  platform::HGLOBAL words = nullptr;
  EXPECT_EQ(control->SplitDoctype(&words), 3);
  // The words are separated by NULs, so the length has to be given. Of the 19 units 17 are
  // compared: "doc" and its NUL take 4, "PUBLIC" and its NUL 7, and 6 are left for "-//x//".
  const std::u16string_view split(static_cast<const char16_t*>(platform::GlobalLock(words)), 17);
  EXPECT_EQ(split, std::u16string_view(u"doc\0PUBLIC\0-//x//EN", 19).substr(0, 17));
  platform::GlobalUnlock(words);
  platform::GlobalFree(words);
  EXPECT_EQ(other->Release(), 0u);
  EXPECT_FALSE(std::filesystem::exists(extracted));
}

TEST_F(FixedFormObjectTest, TheDocumentTypeSplitsIntoItsWords) {
  ASSERT_EQ(form_->Initialize(), 1);
  auto* control = static_cast<COVSFDCtrl*>(form_);
  struct Case {
    const char16_t* doctype;
    std::int32_t words;
    std::u16string text;
  };
  // Quotes around a word are dropped, single or double, but an empty quoted word keeps its two
  // quotes. Every single blank ends a word, so two blanks in a row give an empty word between
  // them. Counting stops at three words: "more" is neither counted nor stored. The lengths are
  // explicit because a literal with NULs inside would otherwise be cut at the first one.
  const Case cases[] = {
      {u"doc PUBLIC \"-//x//EN\"", 3, std::u16string(u"doc\0PUBLIC\0-//x//EN", 19)},
      {u"doc", 1, u"doc"},
      {u"doc SYSTEM 'a.dtd' more", 3, std::u16string(u"doc\0SYSTEM\0a.dtd", 16)},
      {u"doc  x", 3, std::u16string(u"doc\0\0x", 6)},
      {u"doc PUBLIC \"\"", 3, std::u16string(u"doc\0PUBLIC\0\"\"", 13)},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(form_->SetDoctype(c.doctype), 1);
    platform::HGLOBAL block = nullptr;
    EXPECT_EQ(control->SplitDoctype(&block), c.words);
    const auto* units = static_cast<const char16_t*>(platform::GlobalLock(block));
    EXPECT_EQ(std::u16string(units, c.text.size()), c.text);
    // The last word has its NUL too. The block is the caller's to unlock and free.
    EXPECT_EQ(units[c.text.size()], u'\0');
    platform::GlobalUnlock(block);
    platform::GlobalFree(block);
  }
}

TEST_F(FixedFormObjectTest, TheEmptyFormIsItsSkeleton) {
  ASSERT_EQ(form_->Initialize(), 1);
  auto* control = static_cast<COVSFDCtrl*>(form_);
  platform::HGLOBAL text = nullptr;
  EXPECT_EQ(control->GetSGMLText(&text, 1), -1);  // no structure yet
  ASSERT_EQ(form_->SetStructureInfo(u" 0:[doc]:+:101:0::: 1:[title]:+:101:0::: 2:[#+1.T]:-:0:0:::"), 1);
  // With 1 the tags follow each other without line ends, and the cell gives the processing
  // instruction in place of its own "1.T".
  ASSERT_EQ(control->GetSGMLText(&text, 1), 0);
  EXPECT_EQ(platform::GlobalTextOf(text), u"<doc><title><?ORVANE></title></doc>");
  platform::GlobalFree(text);
  // The filled form begins with its declaration; without a DTD to say
  // which elements hold text, every tag has a line of its own.
  ASSERT_EQ(form_->SetDoctype(u"doc"), 1);
  ASSERT_EQ(control->GetSGMLText(&text, 2), 0);
  // Copied out before the block is freed, because the checks below still read the text.
  const std::u16string filled(platform::GlobalTextOf(text));
  platform::GlobalFree(text);
  // A search limited to position 0 tests for a prefix. The rest of the declaration is left open,
  // so the body is looked for anywhere after it.
  EXPECT_EQ(filled.rfind(u"<!DOCTYPE doc", 0), 0u) << platform::Utf16ToUtf8(filled);
  EXPECT_NE(filled.find(u"<doc>\r\n<title>\r\n</title>\r\n</doc>\r\n"), std::u16string::npos) << platform::Utf16ToUtf8(filled);
}

}  // namespace
}  // namespace mavo::sgml
