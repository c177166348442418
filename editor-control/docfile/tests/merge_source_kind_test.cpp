/*
 * Checks how a data source is classified from its path and what a load then makes of it. The
 * fixture writes compound files that hold properties but no record text, so the answers for them
 * rest on the creator name and its version. A plain text file and a missing one are classified
 * beside them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "editor-control/docfile/file_transfer.h"
#include "editor-control/docfile/merge_source_loading.h"
#include "platform/com/result.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/file_properties.h"
#include "platform/storage/storage.h"
#include "platform/storage/tests/scratch_path.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo {
namespace {

class MergeSourceKindTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = platform::testing::TestScratchFile("merge-kind-");
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::u16string PathOf(const std::string& name) const {
    return platform::Utf8ToUtf16((folder_ / name).string());
  }
  // A compound file whose properties name its creator and release.
  std::u16string Document(const std::string& name, const std::u16string& creator, std::int32_t version) {
    std::shared_ptr<platform::Storage> root;
    EXPECT_EQ(platform::CreateCompoundFile(folder_ / name,
                                           platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE |
                                               platform::STGM_CREATE,
                                           &root),
              platform::S_OK);
    // The path is returned even when creation failed, so the tables that call this in their
    // initializers are still built and the failure is reported.
    if (!root) return PathOf(name);
    platform::FileProperties props;
    // An empty creator leaves the version out too, which gives a file with neither property.
    if (!creator.empty()) {
      props.SetString(CFileTransfer::kPropCreator, creator);
      props.SetInt(CFileTransfer::kPropCreatorVersion, version);
    }
    EXPECT_FALSE(platform::Failed(props.Write(*root)));
    EXPECT_FALSE(platform::Failed(root->Commit(platform::STGC_DEFAULT)));
    return PathOf(name);
  }

  std::filesystem::path folder_;
};

TEST_F(MergeSourceKindTest, SourcesAreClassifiedByTheirCreator) {
  std::ofstream(folder_ / "list.csv", std::ios::binary) << "a,b\r\n";
  // Code 1 stands for text, 2 for a document, 3 for an address book and 0 for no usable source.
  // The creator outweighs the extension: text.omd gives 1. The version counts as well: for "OV
  // Mavo" 7 and 8 give 2, but 3, 4 and 9 give 0.
  const struct {
    std::u16string path;
    int code;
  } cases[] = {
      {PathOf("list.csv"), 1},
      {PathOf("missing.csv"), 0},
      {Document("current.omd", u"OV Mavo", 8), 2},
      {Document("previous.omd", u"OV Mavo", 7), 2},
      {Document("third.omd", u"OV Mavo", 3), 0},
      {Document("fourth.omd", u"OV Mavo", 4), 0},
      {Document("unknown-release.omd", u"OV Mavo", 9), 0},
      {Document("no-properties.omd", u"", 0), 2},
      {Document("book.adr", u"OV Address Book", 1), 3},
      {Document("book2.adr", u"OV Address Book", 2), 0},
      {Document("text.omd", u"Unicode Text", 1), 1},
      {Document("sheet.xyz", u"Some Sheet", 1), 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ClassifyMergeSourceByName(c.path, u""), c.code) << platform::Utf16ToUtf8(c.path);
  }
}

TEST_F(MergeSourceKindTest, OlderReleasesAreRefusedAsDataSources) {
  std::int32_t count = 2;
  CMergeRecordBuilder records;
  EXPECT_EQ(LoadMergeSourceRecords(Document("fourth.omd", u"OV Mavo", 4), false, count, records),
            kMergeSourceRefused);
  // The same creator and version classify as 3 above, yet the load fails because there is no text
  // behind the properties. Code 3 therefore does not promise readable records.
  EXPECT_EQ(LoadMergeSourceRecords(Document("address.adr", u"OV Address Book", 1), false, count, records),
            kMergeSourceUnreadable);
  EXPECT_EQ(records.RecordCount(), 0);
}

}  // namespace
}  // namespace mavo::ovmavo
