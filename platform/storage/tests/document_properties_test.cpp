#include "platform/storage/document_properties.h"

#include "platform/storage/compound_file.h"
#include "platform/storage/file_properties.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_result.h"
#include "platform/storage/storage_types.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace mavo::platform {
namespace {

class DocumentPropertiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("mavo_docprops_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::filesystem::path Document(const char* name, const FileProperties* props) {
    const std::filesystem::path file = folder_ / name;
    std::shared_ptr<Storage> root;
    EXPECT_EQ(CreateCompoundFile(file, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, &root), S_OK);
    if (props) {
      EXPECT_EQ(props->Write(*root), S_OK);
    }
    EXPECT_EQ(root->Commit(), S_OK);
    return file;
  }
  static std::vector<std::u16string> Names(const std::vector<DocumentPropertyRecord>& list) {
    std::vector<std::u16string> names;
    for (const auto& r : list) names.push_back(r.Name());
    return names;
  }

  std::filesystem::path folder_;
};

// The title and keywords a save stored are listed beside what the file
// itself tells; a file without them lists only the latter.
TEST_F(DocumentPropertiesTest, TheListHoldsWhatTheFileKeeps) {
  FileProperties props;
  props.SetString(kFilePropertyTitle, u"見出しの文");
  props.SetString(kFilePropertyKeywords, u"鍵");
  const std::filesystem::path full = Document("a.omd", &props);
  std::vector<DocumentPropertyRecord> list;
  ASSERT_EQ(ListDocumentProperties(full, list), S_OK);
  EXPECT_EQ(Names(list), (std::vector<std::u16string>{kPropertyFileName, kPropertyFolderName, kPropertySubject,
                                                       kPropertyKeywords, kPropertyUpdated}));
  const std::pair<std::u16string, std::u16string> texts[] = {{kPropertyFileName, u"a.omd"},
                                                             {kPropertyFolderName, folder_.u16string()},
                                                             {kPropertySubject, u"見出しの文"},
                                                             {kPropertyKeywords, u"鍵"}};
  for (const auto& [name, text] : texts) {
    const auto r = std::find_if(list.begin(), list.end(), [&](const auto& x) { return x.Name() == name; });
    ASSERT_NE(r, list.end());
    EXPECT_EQ(r->type, kPropertyText);
    DocumentPropertyValue v;
    ASSERT_EQ(ReadDocumentProperty(full, *r, v), S_OK);
    EXPECT_EQ(v.text, text);
  }
  DocumentPropertyValue when;
  ASSERT_EQ(ReadDocumentProperty(full, list.back(), when), S_OK);
  EXPECT_EQ(when.type, kPropertyDateTime);
  EXPECT_LE(std::abs(std::time(nullptr) - when.time), 60);

  const std::filesystem::path bare = Document("b.omd", nullptr);
  ASSERT_EQ(ListDocumentProperties(bare, list), S_OK);
  EXPECT_EQ(Names(list), (std::vector<std::u16string>{kPropertyFileName, kPropertyFolderName, kPropertyUpdated}));
  DocumentPropertyRecord subject;
  std::u16string_view(kPropertySubject).copy(subject.name, 7);
  DocumentPropertyValue v;
  EXPECT_EQ(ReadDocumentProperty(bare, subject, v), E_INVALIDARG);
}

TEST_F(DocumentPropertiesTest, NoDocumentNoList) {
  std::vector<DocumentPropertyRecord> list(1);
  EXPECT_EQ(ListDocumentProperties(folder_ / "none.omd", list), STG_E_FILENOTFOUND);
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(ListDocumentProperties(folder_, list), STG_E_FILENOTFOUND) << "a folder";
  std::ofstream(folder_ / "plain.txt") << "not a compound file";
  EXPECT_TRUE(Failed(ListDocumentProperties(folder_ / "plain.txt", list)));
}

}  // namespace
}  // namespace mavo::platform
