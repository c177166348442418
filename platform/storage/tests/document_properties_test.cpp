/*
 * Checks, against compound files written to a temporary folder, which properties a document lists
 * and what values they give back. Each test fills a FileProperties set directly or through
 * WriteSaveSummary, has the fixture's Document write and commit it, and then reads the file by its
 * path, either as records whose values are read singly or as records and values together. Chained
 * WriteSaveSummary calls stand for successive saves: each takes the set the previous one filled,
 * so their order decides the expected author, times and totals.
 */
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
    // The process id keeps test programs that run at the same time apart. Tests within one process
    // share this path, which is why TearDown removes the whole folder.
    folder_ = std::filesystem::temp_directory_path() / ("mavo_docprops_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // Commits a new compound file and returns its path. A null props leaves the root without any
  // property set. The exclusive root is a local, so this function's hold on it ends before the
  // caller opens the file by path. STGM_CREATE replaces a file of the same name.
  std::filesystem::path Document(const char* name, const FileProperties* props) {
    const std::filesystem::path file = folder_ / name;
    std::shared_ptr<Storage> root;
    EXPECT_EQ(CreateCompoundFile(file, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, &root), S_OK);
    if (props) {
      EXPECT_EQ(props->Write(*root), S_OK);
    }
    // The commit has to follow the property write, or the set would not be part of what it stores.
    EXPECT_EQ(root->Commit(), S_OK);
    return file;
  }
  static std::vector<std::u16string> Names(const std::vector<DocumentPropertyRecord>& list) {
    std::vector<std::u16string> names;
    for (const auto& r : list) names.push_back(r.Name());
    return names;
  }

  // Gives the first value recorded under the name, or null when there is none. The pointer leads
  // into the list itself, so it is good only until the list is changed or refilled.
  static const DocumentPropertyValue* Find(const std::vector<DocumentProperty>& list, std::u16string_view name) {
    for (const DocumentProperty& p : list) {
      if (p.record.Name() == name) return &p.value;
    }
    return nullptr;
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
  // The comparison covers the order as well as the names. What was set as kFilePropertyTitle is
  // expected under kPropertySubject.
  EXPECT_EQ(Names(list), (std::vector<std::u16string>{kPropertyFileName, kPropertyFolderName, kPropertySubject,
                                                       kPropertyKeywords, kPropertyUpdated}));
  const std::pair<std::u16string, std::u16string> texts[] = {{kPropertyFileName, u"a.omd"},
                                                             {kPropertyFolderName, folder_.u16string()},
                                                             {kPropertySubject, u"見出しの文"},
                                                             {kPropertyKeywords, u"鍵"}};
  for (const auto& [name, text] : texts) {
    const std::u16string& wanted = name;  // clang 14 cannot capture a structured binding
    const auto r = std::find_if(list.begin(), list.end(), [&](const auto& x) { return x.Name() == wanted; });
    ASSERT_NE(r, list.end());
    EXPECT_EQ(r->type, kPropertyText);
    DocumentPropertyValue v;
    ASSERT_EQ(ReadDocumentProperty(full, *r, v), S_OK);
    EXPECT_EQ(v.text, text);
  }
  DocumentPropertyValue when;
  // Taking the last record for the update time relies on the order asserted above.
  ASSERT_EQ(ReadDocumentProperty(full, list.back(), when), S_OK);
  EXPECT_EQ(when.type, kPropertyDateTime);
  // No save summary was written here, so the time is the file's own, moments old; a minute either
  // way allows for a slow run.
  EXPECT_LE(std::abs(std::time(nullptr) - when.time), 60);

  const std::filesystem::path bare = Document("b.omd", nullptr);
  // The list still holds five records from the first file. Expecting exactly three shows that a
  // call replaces the contents and does not append.
  ASSERT_EQ(ListDocumentProperties(bare, list), S_OK);
  EXPECT_EQ(Names(list), (std::vector<std::u16string>{kPropertyFileName, kPropertyFolderName, kPropertyUpdated}));
  // A record built by hand, not taken from a listing, asks for a property this file does not hold.
  DocumentPropertyRecord subject;
  std::u16string_view(kPropertySubject).copy(subject.name, 7);
  DocumentPropertyValue v;
  EXPECT_EQ(ReadDocumentProperty(bare, subject, v), E_INVALIDARG);
}

TEST_F(DocumentPropertiesTest, NoDocumentNoList) {
  // Starts with one record so that an empty list afterwards proves the failed call cleared it.
  std::vector<DocumentPropertyRecord> list(1);
  EXPECT_EQ(ListDocumentProperties(folder_ / "none.omd", list), STG_E_FILENOTFOUND);
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(ListDocumentProperties(folder_, list), STG_E_FILENOTFOUND) << "a folder";
  std::ofstream(folder_ / "plain.txt") << "not a compound file";
  // Only failure is required here; the exact code is left open.
  EXPECT_TRUE(Failed(ListDocumentProperties(folder_ / "plain.txt", list)));
}

// Each save keeps who made the file and when, and counts itself as an
// update by its own user at its own time; the list shows them by name.
// A save's summary with only its time and user.
SaveSummary Summary(std::time_t now, std::u16string user) {
  SaveSummary s;
  s.now = now;
  s.user = std::move(user);
  return s;
}

TEST_F(DocumentPropertiesTest, SavesKeepTheAuthorAndCreationAndCountTheirUpdates) {
  FileProperties first;
  // The empty set stands for a document never saved before, so this save's user and time become
  // the author and creation.
  WriteSaveSummary(first, FileProperties{}, Summary(1000, u"花子"));
  FileProperties second;
  // Taking first as the earlier state carries 花子 and 1000 over, while 太郎 and 5000 become the
  // modifier and update time. Two chained saves make revision 2.
  WriteSaveSummary(second, first, Summary(5000, u"太郎"));
  const std::filesystem::path file = Document("summary.omd", &second);
  std::vector<DocumentProperty> list;
  ASSERT_EQ(ReadDocumentProperties(file, list), S_OK);
  // Captures the list by reference, so the same lambda searches the second file's properties once
  // the list is refilled below.
  const auto find = [&list](std::u16string_view name) { return Find(list, name); };
  // Text rows are compared by text, the others by number; the member a row does not use is just a
  // filler.
  const struct {
    std::u16string_view name;
    std::uint32_t type;
    std::u16string text;
    std::int64_t number;
  } cases[] = {
      {kPropertyAuthor, kPropertyText, u"花子", 0},      {kPropertyCreated, kPropertyDateTime, u"", 1000},
      {kPropertyModifier, kPropertyText, u"太郎", 0},    {kPropertyUpdated, kPropertyDateTime, u"", 5000},
      {kPropertyRevision, kPropertyLong, u"", 2},
  };
  for (const auto& c : cases) {
    const DocumentPropertyValue* v = find(c.name);
    ASSERT_NE(v, nullptr) << std::string(c.name.begin(), c.name.end());
    EXPECT_EQ(v->type, c.type);
    if (c.type == kPropertyText) {
      EXPECT_EQ(v->text, c.text);
    } else if (c.type == kPropertyDateTime) {
      EXPECT_EQ(v->time, c.number);
    } else {
      EXPECT_EQ(v->number, c.number);
    }
  }
  // A file no save stamped has none of them, and its update time is the file's own.
  const std::filesystem::path plain = Document("plain.omd", nullptr);
  ASSERT_EQ(ReadDocumentProperties(plain, list), S_OK);
  EXPECT_EQ(find(kPropertyAuthor), nullptr);
  EXPECT_EQ(find(kPropertyRevision), nullptr);
  ASSERT_NE(find(kPropertyUpdated), nullptr);
  // A present-day file time is far above 5000 seconds after the epoch, and the strict comparison
  // would also catch the first file's 5000 being left in the list.
  EXPECT_GT(find(kPropertyUpdated)->time, 5000);
}

// The editing time adds up over the saves; the last printing stays until a
// later one; the paper, the pages and the last accessor are the last save's.
TEST_F(DocumentPropertiesTest, SavesAddUpTheEditingTimeAndKeepTheLastPrintingPaperPagesAndAccessor) {
  FileProperties first;
  // In order: time of the save, user, editing seconds, time of printing, paper and pages.
  WriteSaveSummary(first, FileProperties{}, {1000, u"花子", 5400, 900, u"A4", 3});
  FileProperties second;
  // The 45 seconds bring 5400 to 5445. A printing time of 0 keeps the earlier 900, and -1 pages
  // leaves no page count listed, although the first save had 3.
  WriteSaveSummary(second, first, {5000, u"太郎", 45, 0, u"B5", -1});
  FileProperties third;
  // The negative editing time adds nothing, so the total stays 5445. The printing at 5500 replaces
  // 900, and the empty paper replaces B5.
  WriteSaveSummary(third, second, {6000, u"次郎", -7, 5500, u"", 12});
  const struct {
    const FileProperties* props;
    double editing;
    std::int64_t printed;
    std::u16string paper;
    std::int64_t pages;  // -1: none listed
    std::u16string accessor;
  } cases[] = {
      {&first, 5400, 900, u"A4", 3, u"花子"},
      {&second, 5445, 900, u"B5", -1, u"太郎"},
      {&third, 5445, 5500, u"", 12, u"次郎"},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(n);
    // The trace above takes n before it is increased here, so a failure names the row and the file
    // with the same number.
    const std::filesystem::path file = Document(("s" + std::to_string(n++) + ".omd").c_str(), c.props);
    std::vector<DocumentProperty> list;
    ASSERT_EQ(ReadDocumentProperties(file, list), S_OK);
    const auto find = [&list](std::u16string_view name) { return Find(list, name); };
    const DocumentPropertyValue* editing = find(kPropertyEditingTime);
    ASSERT_NE(editing, nullptr);
    EXPECT_EQ(editing->type, kPropertyDuration);
    // Exact comparison of doubles works because whole seconds of this size have exact
    // representations.
    EXPECT_EQ(editing->seconds, c.editing);
    const DocumentPropertyValue* printed = find(kPropertyPrinted);
    ASSERT_NE(printed, nullptr);
    EXPECT_EQ(printed->type, kPropertyDateTime);
    EXPECT_EQ(printed->time, c.printed);
    const DocumentPropertyValue* paper = find(kPropertyPaperSize);
    // Required even for the third save: an empty paper is listed as an empty text, not left out.
    ASSERT_NE(paper, nullptr);
    EXPECT_EQ(paper->text, c.paper);
    const DocumentPropertyValue* pages = find(kPropertyPageCount);
    if (c.pages < 0) {
      EXPECT_EQ(pages, nullptr);
    } else {
      ASSERT_NE(pages, nullptr);
      EXPECT_EQ(pages->type, kPropertyLong);
      EXPECT_EQ(pages->number, c.pages);
    }
    const DocumentPropertyValue* accessor = find(kPropertyLastAccessor);
    ASSERT_NE(accessor, nullptr);
    EXPECT_EQ(accessor->text, c.accessor);
  }
  // Never printed: no last printing.
  FileProperties unprinted;
  // Neither the empty earlier set nor this summary gives a printing time, so there is nothing to
  // carry over.
  WriteSaveSummary(unprinted, FileProperties{}, Summary(1000, u"花子"));
  std::vector<DocumentProperty> list;
  ASSERT_EQ(ReadDocumentProperties(Document("unprinted.omd", &unprinted), list), S_OK);
  for (const DocumentProperty& p : list) EXPECT_NE(p.record.Name(), kPropertyPrinted);
}

}  // namespace
}  // namespace mavo::platform
