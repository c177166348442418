/*
 * Builds small compound files, in memory or on disk, writes chosen properties into them and checks
 * the kind number, flag and return value that the file-kind queries give back. FileOf turns one
 * FileFacts row into a file, which the test hands to the query. The load filter and name list sit
 * in a shared StorageLibraryLists instance, so a test installs the names it needs before asking
 * and the fixture empties the lists afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "editor-control/docfile/file_kind.h"
#include "editor-control/docfile/file_transfer.h"
#include "platform/com/result.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/file_properties.h"
#include "platform/storage/load_filters.h"
#include "platform/storage/storage.h"
#include "platform/storage/stream.h"
#include "platform/storage/tests/scratch_path.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo {
namespace {

constexpr std::uint32_t kMode = platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE | platform::STGM_CREATE;

struct FileFacts {
  FileFacts() = default;
  FileFacts(std::u16string c, std::int32_t v, std::u16string a = {}, std::int32_t f = -1)
      : creator(std::move(c)), version(v), application(std::move(a)), flagWord(f) {}
  std::u16string creator;  // empty: no properties at all
  std::int32_t version = 0;
  std::u16string application;
  std::int32_t flagWord = -1;  // -1: not stored
};

// An empty creator drops creator and version together, but an application name or flag would still
// be stored. EXPECT is used because gtest's ASSERT macros need a function that returns void.
std::shared_ptr<platform::Storage> FileOf(const FileFacts& facts) {
  std::shared_ptr<platform::Storage> root;
  EXPECT_EQ(platform::CreateMemoryCompoundFile(kMode, &root), platform::S_OK);
  platform::FileProperties props;
  if (!facts.creator.empty()) {
    props.SetString(CFileTransfer::kPropCreator, facts.creator);
    props.SetInt(CFileTransfer::kPropCreatorVersion, facts.version);
  }
  if (!facts.application.empty()) props.SetString(kPropApplicationName, facts.application);
  // Zero is a stored value and only a negative word leaves the property out, so 0 and -1 make two
  // different files.
  if (facts.flagWord >= 0) props.SetInt(kPropKindFlag, facts.flagWord);
  EXPECT_FALSE(platform::Failed(props.Write(*root)));
  return root;
}

class FileKindTest : public ::testing::Test {
 protected:
  // The lists outlive a single test: left installed, Outside Writer would answer 48 where another
  // test expects 32.
  void TearDown() override { platform::StorageLibraryLists::Instance().Clear(); }
};

TEST_F(FileKindTest, KindsFollowTheCreatorItsVersionTheFilterAndTheList) {
  auto& lists = platform::StorageLibraryLists::Instance();
  lists.InstallLoadFilter(kLoadFilterName, {u"Outside Writer"});
  lists.InstallNameList(kMergeCalcListName, {u"Sheets", u"Numbers Desk"});
  // 77 is no kind the query gives here, so a row expecting it shows that info.kind was left alone
  // although the query still returned 1, as for OV Mavo versions 2 and 9.
  constexpr std::uint16_t kCallers = 77;  // what the caller put in before the call
  // Near misses sit beside the matches: OV Address at version 1 is 17, but OV Addres, one letter
  // shorter, is 32. An application name must match a whole list entry, so Numbers Desk gives 18
  // and Numbers gives 32.
  const struct {
    FileFacts facts;
    std::uint16_t kind;
  } cases[] = {
      {{u"OV Mavo", 3}, 3},
      {{u"OV Mavo", 4}, 4},
      {{u"OV Mavo", 5}, 5},
      {{u"OV Mavo", 8}, 8},
      {{u"OV Mavo", 9}, kCallers},
      {{u"OV Mavo", 2}, kCallers},
      {{u"OV Address Book Plus", 1}, 17},
      {{u"OV Address", 1}, 17},
      {{u"OV Address Book Plus", 2}, 32},
      {{u"OV Addres", 1}, 32},
      {{u"Text", 0}, 16},
      {{u"Unicode Text", 7}, 16},
      {{u"Outside Writer", 1}, 48},
      {{u"Calc Maker", 1, u"Numbers Desk"}, 18},
      {{u"Calc Maker", 1, u"Numbers"}, 32},
      {{u"Calc Maker", 1}, 32},
      {{u"OV Address Book Plus", 2, u"Sheets"}, 18},
      {{}, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(platform::Utf16ToUtf8(c.facts.creator) + " " + std::to_string(c.facts.version));
    const auto file = FileOf(c.facts);
    FileKindInfo info;
    info.kind = kCallers;
    EXPECT_EQ(QueryDocumentFileKind(*file, info), 1);
    EXPECT_EQ(info.kind, c.kind);
  }
}

// The same creator gives 48 and the same application name 18 once the lists are installed; here
// both fall back to 32.
TEST_F(FileKindTest, WithNothingInstalledOtherFilesAreOnlyOther) {
  for (const char16_t* application : {u"Numbers Desk", u""}) {
    const auto file = FileOf({u"Outside Writer", 1, application});
    FileKindInfo info;
    EXPECT_EQ(QueryDocumentFileKind(*file, info), 1);
    EXPECT_EQ(info.kind, 32);
  }
}

TEST_F(FileKindTest, TheFlagIsSetOnlyByTheAnswerOne) {
  const struct {
    std::int32_t word;
    bool flag;
  } cases[] = {{1, true}, {2, false}, {0, false}, {-1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    const auto file = FileOf({u"Text", 0, u"", c.word});
    FileKindInfo info;
    EXPECT_EQ(QueryDocumentFileKind(*file, info), 1);
    EXPECT_EQ(info.flag, c.flag);
  }
}

TEST_F(FileKindTest, AFileWhosePropertiesCannotBeReadFailsTheQuery) {
  // The property stream exists but holds five bytes that do not parse, which gives -32 and not the
  // 1 of a file whose property set is merely empty.
  std::shared_ptr<platform::Storage> root;
  ASSERT_EQ(platform::CreateMemoryCompoundFile(kMode, &root), platform::S_OK);
  std::shared_ptr<platform::Stream> damaged;
  ASSERT_EQ(root->CreateStream(platform::FileProperties::kStreamName, kMode, &damaged), platform::S_OK);
  const std::uint8_t junk[] = {0xFF, 0xFF, 0xFF, 0xFF, 0x01};
  std::uint32_t put = 0;
  ASSERT_EQ(damaged->Write(junk, sizeof junk, &put), platform::S_OK);
  // kMode opens the stream share-exclusive, so it is let go before the query has to open it.
  damaged.reset();
  FileKindInfo info;
  EXPECT_EQ(QueryDocumentFileKind(*root, info), -32);
}

TEST_F(FileKindTest, AFileOnDiskIsAskedByName) {
  const auto folder = platform::testing::ScratchFile("file-kind");
  std::filesystem::create_directories(folder);
  platform::StorageLibraryLists::Instance().InstallNameList(kMergeCalcListName, {u"Numbers Desk"});
  {
    std::shared_ptr<platform::Storage> root;
    ASSERT_EQ(platform::CreateCompoundFile(folder / "calc.bin", kMode, &root), platform::S_OK);
    platform::FileProperties props;
    props.SetString(CFileTransfer::kPropCreator, u"Calc Maker");
    props.SetInt(CFileTransfer::kPropCreatorVersion, 3);
    props.SetString(kPropApplicationName, u"Numbers Desk");
    ASSERT_FALSE(platform::Failed(props.Write(*root)));
    ASSERT_FALSE(platform::Failed(root->Commit(platform::STGC_DEFAULT)));
  }
  FileKindInfo info;
  EXPECT_EQ(QueryFileKindByName(platform::Utf8ToUtf16((folder / "calc.bin").string()), info), 1);
  EXPECT_EQ(info.kind, 18);
  // A name with no file behind it answers 0, apart from both the 1 of an answered query and the
  // -32 of unreadable properties.
  FileKindInfo none;
  EXPECT_EQ(QueryFileKindByName(platform::Utf8ToUtf16((folder / "absent.bin").string()), none), 0);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace mavo::ovmavo
