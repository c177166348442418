// The prefetch lists as the module holds them: eleven, each of the kind its
// stage needs, naming this program's own files.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "prefetch/lists/prefetch_lists.h"

namespace mavo::prefetch {
namespace {

TEST(PrefetchLists, ElevenListsOfTheirKindsAndNoEightOrNine) {
  const struct {
    std::int32_t number;
    ListKind kind;
  } expected[] = {{1, ListKind::kRead},          {2, ListKind::kTouchThenRead}, {3, ListKind::kTouch},
                  {4, ListKind::kTouchThenRead}, {5, ListKind::kRead},          {6, ListKind::kRead},
                  {7, ListKind::kRead},          {10, ListKind::kTouchThenRead}, {11, ListKind::kThread},
                  {12, ListKind::kThread},       {13, ListKind::kTouchThenRead}};
  ASSERT_EQ(PrefetchLists().size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(expected[i].number);
    const PrefetchList* list = FindPrefetchList(expected[i].number);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list, &PrefetchLists()[i]);
    EXPECT_EQ(list->kind, expected[i].kind);
    const bool touches = list->kind != ListKind::kRead;
    const bool reads = list->kind != ListKind::kTouch;
    EXPECT_EQ(list->touch.fileCount > 0, touches);
    EXPECT_EQ(list->read.fileCount > 0, reads);
  }
  for (const std::int32_t none : {0, 8, 9, 14, std::int32_t{'2'}, std::int32_t{'e'}, -1}) EXPECT_EQ(FindPrefetchList(none), nullptr) << none;
}

// Every list that touches and then reads reads the one data file of the
// product folder; list 3 only loads its libraries; every entry names a
// folder and a plain name, and every range has a length.
TEST(PrefetchLists, EntriesNameAFolderAndTheirRangesHaveLengths) {
  for (const PrefetchList& list : PrefetchLists()) {
    SCOPED_TRACE(list.number);
    if (list.kind == ListKind::kTouchThenRead || list.kind == ListKind::kThread) {
      ASSERT_EQ(list.read.fileCount, 1u);
      EXPECT_EQ(std::string(list.read.files[0].entry), "1ovhp.rul");
    }
    std::set<std::string> touched;
    for (const ListPart* part : {&list.touch, &list.read}) {
      for (const ListedFile& file : part->Files()) {
        const std::string entry = file.entry;
        ASSERT_GE(entry.size(), 2u);
        EXPECT_TRUE(entry[0] == '0' || entry[0] == '1') << entry;
        EXPECT_EQ(entry.find('/'), std::string::npos) << entry;
        if (part == &list.touch) {
          EXPECT_TRUE(touched.insert(entry).second) << entry;
          EXPECT_NE(entry.find(".so"), std::string::npos) << "a touched file is a library: " << entry;
          EXPECT_EQ(file.rangeCount == 0, list.number == 3) << entry;
        } else {
          EXPECT_GT(file.rangeCount, 0u) << entry;
        }
        for (const ByteRange& range : file.Ranges()) EXPECT_GT(range.length, 0u) << entry;
      }
    }
  }
  EXPECT_EQ(std::string(FindPrefetchList(2)->touch.files[0].entry), "0libmavoplatform.so");
}

}  // namespace
}  // namespace mavo::prefetch
