/*
 * Exercises compound file storage held in memory: names, open modes, stream positions, renaming,
 * copying, transactions and planned write failures. Apart from the check of the mode constants,
 * the tests build their own roots and share no state. Small helpers put bytes in through one
 * handle and read them back through a new one, so a comparison covers what the storage keeps and
 * not what a handle remembers. Within a test the steps build on each other: later expectations
 * count on the elements, positions and commits left by earlier ones.
 */
#include "platform/storage/storage.h"

#include "platform/storage/compound_file.h"
#include "platform/storage/storage_result.h"
#include "platform/storage/stream.h"
#include "platform/storage/tests/storage_test_support.h"
#include "platform/storage/write_faults.h"

#include <gtest/gtest.h>

namespace mavo::platform {
namespace {

using testing::ElementNames;
using testing::Pattern;
using testing::ReadAll;

constexpr std::uint32_t kRead = STGM_READ | STGM_SHARE_EXCLUSIVE;                    // 0x10
constexpr std::uint32_t kCreateWrite = STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE;  // 0x1011
constexpr std::uint32_t kReadWrite = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;          // 0x12
constexpr std::uint32_t kCreateReadWrite = STGM_CREATE | kReadWrite;                  // 0x1012

// Uses EXPECT because a gtest ASSERT needs a function returning void; a failed creation is
// recorded and the test goes on with whatever root holds.
std::shared_ptr<Storage> NewMemoryRoot(std::uint32_t mode = kCreateReadWrite) {
  std::shared_ptr<Storage> root;
  EXPECT_EQ(CreateMemoryCompoundFile(mode, &root), S_OK);
  return root;
}

// Creates or replaces the stream, since kCreateWrite carries STGM_CREATE, and drops the handle on
// return. A failed ASSERT leaves this helper but not the calling test.
void PutStream(Storage& storage, std::u16string_view name, const std::vector<std::uint8_t>& bytes) {
  std::shared_ptr<Stream> s;
  ASSERT_EQ(storage.CreateStream(name, kCreateWrite, &s), S_OK);
  ASSERT_EQ(s->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size())), S_OK);
}

// A failed open records a failure and gives an empty vector, so callers can compare the result
// without checking a pointer.
std::vector<std::uint8_t> GetStream(Storage& storage, std::u16string_view name) {
  std::shared_ptr<Stream> s;
  EXPECT_EQ(storage.OpenStream(name, kRead, &s), S_OK);
  return s ? ReadAll(*s) : std::vector<std::uint8_t>{};
}

TEST(Storage, CallerModeValuesAreTheClassicFlags) {
  // The values are sums of independent bits: 0x1000 create + 0x10 exclusive sharing + 0x1 write =
  // 0x1011, which is 4113.
  EXPECT_EQ(kRead, 16u);
  EXPECT_EQ(kCreateWrite, 4113u);
  EXPECT_EQ(kCreateReadWrite, 0x1012u);
  EXPECT_EQ(STGM_TRANSACTED | kRead, 0x10010u);
}

TEST(Storage, ElementNamesAreCheckedOnEveryCall) {
  // Names may have 1 to 31 UTF-16 units. The embedded null needs the explicit length 3, or the
  // string would end after "a". The literal before CompObj is split because the C would otherwise
  // be read as a further hex digit of \x01. Control characters 1 and 5 pass as first units, and
  // surrogates pass in pairs: a lone high or low half is refused.
  struct Case {
    std::u16string name;
    HRESULT expected;
  } cases[] = {
      {u"", STG_E_INVALIDNAME},
      {std::u16string(31, u'x'), S_OK},
      {std::u16string(32, u'x'), STG_E_INVALIDNAME},
      {u"a/b", STG_E_INVALIDNAME},
      {u"a\\b", STG_E_INVALIDNAME},
      {u"a:b", STG_E_INVALIDNAME},
      {u"a!b", STG_E_INVALIDNAME},
      {std::u16string(u"a\0b", 3), STG_E_INVALIDNAME},
      {u"\x01" u"CompObj", S_OK},
      {u"\x05" u"SummaryInformation", S_OK},
      {u"OVNative000", S_OK},
      {u"\u65E5\u672C\u8A9E", S_OK},
      {u"\U0002000B", S_OK},  // a surrogate pair
      {u"x\xD800", STG_E_INVALIDNAME},
      {u"\xDC00x", STG_E_INVALIDNAME},
  };
  auto root = NewMemoryRoot();
  for (const auto& c : cases) {
    std::shared_ptr<Stream> stream;
    std::shared_ptr<Storage> storage;
    EXPECT_EQ(root->CreateStream(c.name, kCreateWrite, &stream), c.expected) << c.name.size();
    // The stream of the same name made just above is no obstacle, because create mode replaces it
    // with a storage.
    EXPECT_EQ(root->CreateStorage(c.name, kCreateReadWrite, &storage), c.expected) << c.name.size();
    if (c.expected != S_OK) {
      EXPECT_EQ(root->OpenStream(c.name, kRead, &stream), c.expected);
      EXPECT_EQ(root->DestroyElement(c.name), c.expected);
      // No element is called "nothing", yet the expected result is the name error: the new name is
      // judged before the old one is looked up.
      EXPECT_EQ(root->RenameElement(u"nothing", c.name), c.expected);
    }
  }
}

TEST(Storage, NamesCompareWithoutCaseAndEnumerateInCompoundFileOrder) {
  auto root = NewMemoryRoot();
  // The names go in out of order, so the enumeration can't pass by echoing the order of creation.
  for (const char16_t* name : {u"Zz", u"b", u"c1", u"A", u"ab", u"\u00E4"}) PutStream(*root, name, {1});
  // Shorter names first; equal lengths by upper-cased units.
  std::vector<std::u16string> expected = {u"A", u"b", u"\u00E4", u"ab", u"c1", u"Zz"};
  // Upper-casing decides among the names of two units: by raw units "Zz" (0x5A first) would
  // precede "ab" (0x61 first), but as "ZZ" it follows "AB" and "C1".
  EXPECT_EQ(ElementNames(*root), expected);

  std::shared_ptr<Stream> s;
  EXPECT_EQ(root->OpenStream(u"ZZ", kRead, &s), S_OK);
  EXPECT_EQ(root->OpenStream(u"\u00C4", kRead, &s), S_OK);
  // Without STGM_CREATE an existing name is refused, and "AB" counts as the existing "ab".
  EXPECT_EQ(root->CreateStream(u"AB", STGM_WRITE | STGM_SHARE_EXCLUSIVE, &s), STG_E_FILEALREADYEXISTS);
  std::shared_ptr<Storage> sub;
  EXPECT_EQ(root->CreateStorage(u"B", kReadWrite, &sub), STG_E_FILEALREADYEXISTS);
  // With create an element of either kind is replaced.
  EXPECT_EQ(root->CreateStorage(u"B", kCreateReadWrite, &sub), S_OK);
  std::vector<ElementStat> elements;
  ASSERT_EQ(root->EnumElements(&elements), S_OK);
  // Index 1 is the place after "A". The replacement shows the new spelling "B", not the "b" of the
  // stream it displaced.
  EXPECT_EQ(elements[1].name, u"B");
  EXPECT_EQ(elements[1].type, ElementType::Storage);
  // The name still exists, but as a storage; looking for a stream finds nothing.
  EXPECT_EQ(root->OpenStream(u"b", kRead, &s), STG_E_FILENOTFOUND);
}

TEST(Storage, StreamSeekReadWriteAndSetSize) {
  auto root = NewMemoryRoot();
  std::shared_ptr<Stream> s;
  ASSERT_EQ(root->CreateStream(u"Data", kCreateReadWrite, &s), S_OK);
  const std::uint8_t ten[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  // Starts at a value no call here reports, so an untouched count would show.
  std::uint32_t n = 99;
  ASSERT_EQ(s->Write(ten, 10, &n), S_OK);
  EXPECT_EQ(n, 10u);

  std::uint64_t pos = 0;
  std::uint8_t buf[16] = {};
  ASSERT_EQ(s->Seek(2, SeekOrigin::Set, &pos), S_OK);
  EXPECT_EQ(pos, 2u);
  ASSERT_EQ(s->Read(buf, 4, &n), S_OK);
  EXPECT_EQ(n, 4u);
  EXPECT_EQ(std::vector<std::uint8_t>(buf, buf + 4), (std::vector<std::uint8_t>{2, 3, 4, 5}));
  // The read of 4 bytes from 2 ended at 6, so one back is 5.
  ASSERT_EQ(s->Seek(-1, SeekOrigin::Current, &pos), S_OK);
  EXPECT_EQ(pos, 5u);
  ASSERT_EQ(s->Seek(-3, SeekOrigin::End, &pos), S_OK);
  EXPECT_EQ(pos, 7u);
  ASSERT_EQ(s->Read(buf, 16, &n), S_OK);  // short read at the end
  EXPECT_EQ(n, 3u);
  EXPECT_EQ(buf[0], 7);
  // At the end a read succeeds with a count of 0; it is not an error.
  ASSERT_EQ(s->Read(buf, 16, &n), S_OK);
  EXPECT_EQ(n, 0u);

  // Before the start is refused and leaves the position alone.
  EXPECT_EQ(s->Seek(-11, SeekOrigin::End, &pos), STG_E_INVALIDFUNCTION);
  // The most negative offset checks that adding it to position 10 is refused and does not wrap
  // round to a valid position.
  EXPECT_EQ(s->Seek(INT64_MIN, SeekOrigin::Current, &pos), STG_E_INVALIDFUNCTION);
  EXPECT_EQ(s->Seek(0, static_cast<SeekOrigin>(3), &pos), STG_E_INVALIDFUNCTION);
  // A move of 0 from the current position is the way to ask where the stream stands: still 10,
  // where the last read ended.
  ASSERT_EQ(s->Seek(0, SeekOrigin::Current, &pos), S_OK);
  EXPECT_EQ(pos, 10u);

  // Writing past the end fills the gap with zeros.
  ASSERT_EQ(s->Seek(12, SeekOrigin::Set), S_OK);
  const std::uint8_t tail[2] = {0xAA, 0xBB};
  ASSERT_EQ(s->Write(tail, 2), S_OK);
  EXPECT_EQ(ReadAll(*s), (std::vector<std::uint8_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0xAA, 0xBB}));

  ASSERT_EQ(s->SetSize(3), S_OK);
  // Growing again must give zeros: the old bytes 3 and 4 cut off by SetSize(3) may not come back.
  ASSERT_EQ(s->SetSize(5), S_OK);
  EXPECT_EQ(ReadAll(*s), (std::vector<std::uint8_t>{0, 1, 2, 0, 0}));
  EXPECT_EQ(s->SetSize(std::uint64_t{1} << 33), STG_E_MEDIUMFULL);
  // Seeking to 8 GiB is allowed although that size is refused; the limit shows at the write.
  ASSERT_EQ(s->Seek(std::int64_t{1} << 33, SeekOrigin::Set), S_OK);
  EXPECT_EQ(s->Write(tail, 2), STG_E_MEDIUMFULL);

  ElementStat stat;
  ASSERT_EQ(s->Stat(&stat), S_OK);
  EXPECT_EQ(stat.name, u"Data");
  // The refused SetSize and the refused write have both left the size at 5.
  EXPECT_EQ(stat.size, 5u);
  EXPECT_EQ(stat.mode, kCreateReadWrite);
  EXPECT_EQ(s->Read(nullptr, 1, &n), STG_E_INVALIDPOINTER);
}

// A planned failure reaches the stream of its name in any folder of the
// root, through every handle, once its passing writes are used up; the data
// stays as the last good write left it.
TEST(Storage, APlannedWriteFailureTakesTheNamedStreamsWritesUnderItsRoot) {
  std::shared_ptr<Storage> root;
  // One write is allowed to pass, so the second write to a stream named "Target" is the first to
  // fail.
  ASSERT_EQ(CreateFailingMemoryCompoundFile(u"Target", 1, &root), S_OK);
  std::shared_ptr<Storage> folder;
  ASSERT_EQ(root->CreateStorage(u"Folder", kCreateReadWrite, &folder), S_OK);
  std::shared_ptr<Stream> other;
  ASSERT_EQ(root->CreateStream(u"Other", kCreateReadWrite, &other), S_OK);
  std::shared_ptr<Stream> target;
  ASSERT_EQ(folder->CreateStream(u"Target", kCreateReadWrite, &target), S_OK);
  const std::uint8_t bytes[3] = {7, 8, 9};
  std::uint32_t n = 99;
  EXPECT_EQ(target->Write(bytes, 2, &n), S_OK);
  EXPECT_EQ(target->Write(bytes, 3, &n), STG_E_MEDIUMFULL);
  // A failed write reports 0 bytes, replacing the 2 left by the write before.
  EXPECT_EQ(n, 0u);
  EXPECT_EQ(other->Write(bytes, 3), S_OK) << "another name writes";
  std::shared_ptr<Stream> second;
  // Creating the stream still succeeds, as the plan affects writes. The allowance is shared under
  // the root, so this stream's very first write already fails.
  ASSERT_EQ(root->CreateStream(u"Target", kCreateReadWrite, &second), S_OK);
  EXPECT_EQ(second->Write(bytes, 1), STG_E_MEDIUMFULL) << "the same name in another folder";
  EXPECT_EQ(GetStream(*folder, u"Target"), (std::vector<std::uint8_t>{7, 8}));
  // Another root writes the name.
  auto otherRoot = NewMemoryRoot();
  PutStream(*otherRoot, u"Target", {1});
  EXPECT_EQ(GetStream(*otherRoot, u"Target"), (std::vector<std::uint8_t>{1}));
}

TEST(Storage, OpenModesAreCheckedAgainstTheOperation) {
  auto root = NewMemoryRoot();
  PutStream(*root, u"S", {1, 2, 3});
  std::shared_ptr<Storage> sub;
  ASSERT_EQ(root->CreateStorage(u"Sub", kCreateReadWrite, &sub), S_OK);
  sub.reset();

  std::shared_ptr<Stream> s;
  const std::uint8_t b = 0;
  ASSERT_EQ(root->OpenStream(u"S", kRead, &s), S_OK);
  EXPECT_EQ(s->Write(&b, 1), STG_E_ACCESSDENIED);
  EXPECT_EQ(s->SetSize(0), STG_E_ACCESSDENIED);
  // Write access alone does not include reading; that takes STGM_READWRITE.
  ASSERT_EQ(root->OpenStream(u"S", STGM_WRITE | STGM_SHARE_EXCLUSIVE, &s), S_OK);
  std::uint8_t buf[4];
  EXPECT_EQ(s->Read(buf, 4), STG_E_ACCESSDENIED);

  // Each mode breaks one rule, for example 0x3 | 0x10 = 0x13 has an access value beyond read,
  // write and read-write. The last two are accepted, so leaving out the sharing bits is allowed
  // when opening a stream.
  struct Case {
    std::uint32_t mode;
    HRESULT expected;
  } stream_opens[] = {
      {0x3 | STGM_SHARE_EXCLUSIVE, STG_E_INVALIDFLAG},  // access 3
      {STGM_READ | 0x50, STG_E_INVALIDFLAG},            // unknown sharing
      {kRead | 0x8, STG_E_INVALIDFLAG},                 // unknown bit
      {kCreateWrite, STG_E_INVALIDFLAG},                // create on open
      {kRead | STGM_TRANSACTED, STG_E_INVALIDFLAG},     // streams are direct
      {kRead, S_OK},
      {STGM_READ, S_OK},
  };
  for (const auto& c : stream_opens) EXPECT_EQ(root->OpenStream(u"S", c.mode, &s), c.expected) << c.mode;

  // A read-only storage hands out nothing writable and changes nothing.
  std::shared_ptr<Storage> ro;
  ASSERT_EQ(root->OpenStorage(u"Sub", kRead, &ro), S_OK);
  std::shared_ptr<Storage> child;
  EXPECT_EQ(ro->CreateStream(u"New", kCreateWrite, &s), STG_E_ACCESSDENIED);
  EXPECT_EQ(ro->CreateStorage(u"New", kCreateReadWrite, &child), STG_E_ACCESSDENIED);
  EXPECT_EQ(ro->SetClass(CLSID{1, 2, 3, {}}), STG_E_ACCESSDENIED);
  // Neither X nor Y exists, so the result shows that access is checked before the element is
  // looked up.
  EXPECT_EQ(ro->DestroyElement(u"X"), STG_E_ACCESSDENIED);
  EXPECT_EQ(ro->RenameElement(u"X", u"Y"), STG_E_ACCESSDENIED);
  EXPECT_EQ(root->CopyTo(*ro), STG_E_ACCESSDENIED);
  std::shared_ptr<Storage> ro_root;
  std::vector<std::uint8_t> bytes;
  // Saving and reopening with kRead gives a root that is itself read-only; the elements in it may
  // then not be opened for writing, even by a caller asking for read-write.
  ASSERT_EQ(SaveToBytes(*root, &bytes), S_OK);
  ASSERT_EQ(OpenMemoryCompoundFile(bytes, kRead, &ro_root), S_OK);
  EXPECT_EQ(ro_root->OpenStream(u"S", kReadWrite, &s), STG_E_ACCESSDENIED);
  EXPECT_EQ(ro_root->OpenStorage(u"Sub", kReadWrite, &child), STG_E_ACCESSDENIED);
  EXPECT_EQ(ro_root->OpenStorage(u"Sub", kRead, &child), S_OK);
  // An element of the other kind is reported as not found, in both directions.
  EXPECT_EQ(ro_root->OpenStorage(u"S", kRead, &child), STG_E_FILENOTFOUND);
  EXPECT_EQ(ro_root->OpenStream(u"Sub", kRead, &s), STG_E_FILENOTFOUND);
}

TEST(Storage, RenameAndDestroyElements) {
  auto root = NewMemoryRoot();
  PutStream(*root, u"Old", Pattern(50, 1));
  PutStream(*root, u"Other", {9});
  std::shared_ptr<Storage> sub;
  ASSERT_EQ(root->CreateStorage(u"Tree", kCreateReadWrite, &sub), S_OK);
  PutStream(*sub, u"Leaf", {1});

  ASSERT_EQ(root->RenameElement(u"OLD", u"New"), S_OK);
  std::shared_ptr<Stream> s;
  EXPECT_EQ(root->OpenStream(u"Old", kRead, &s), STG_E_FILENOTFOUND);
  // The content must follow the rename, and the lookup by "new" ignores case again.
  EXPECT_EQ(GetStream(*root, u"new"), Pattern(50, 1));
  // "other" collides with the existing "Other", while the change to "NEW" below passes because the
  // only match is the element itself.
  EXPECT_EQ(root->RenameElement(u"New", u"other"), STG_E_FILEALREADYEXISTS);
  EXPECT_EQ(root->RenameElement(u"Gone", u"Any"), STG_E_FILENOTFOUND);
  EXPECT_EQ(root->RenameElement(u"New", u"a:b"), STG_E_INVALIDNAME);
  ASSERT_EQ(root->RenameElement(u"New", u"NEW"), S_OK);  // case only
  EXPECT_EQ(ElementNames(*root), (std::vector<std::u16string>{u"NEW", u"Tree", u"Other"}));

  // Destroying a storage takes its contents and retires open handles under it.
  ASSERT_EQ(root->DestroyElement(u"tree"), S_OK);
  EXPECT_EQ(ElementNames(*root), (std::vector<std::u16string>{u"NEW", u"Other"}));
  // The handle sub outlives its element; using it gives STG_E_REVERTED instead of bringing the
  // tree back.
  EXPECT_EQ(sub->CreateStream(u"X", kCreateWrite, &s), STG_E_REVERTED);
  EXPECT_EQ(root->DestroyElement(u"Tree"), STG_E_FILENOTFOUND);
}

TEST(Storage, CopyToSkipsExcludedNamesAndMergesStorages) {
  const CLSID source_class{0x11111111, 0x2222, 0x3333, {4, 4, 4, 4, 4, 4, 4, 4}};
  const CLSID sub_class{0xAAAAAAAA, 0xBBBB, 0xCCCC, {1, 2, 3, 4, 5, 6, 7, 8}};
  auto source = NewMemoryRoot();
  ASSERT_EQ(source->SetClass(source_class), S_OK);
  PutStream(*source, u"A", {1});
  PutStream(*source, u"B", {2, 2});
  PutStream(*source, u"Skip", {3});
  std::shared_ptr<Storage> src_sub;
  ASSERT_EQ(source->CreateStorage(u"Sub", kCreateReadWrite, &src_sub), S_OK);
  ASSERT_EQ(src_sub->SetClass(sub_class), S_OK);
  PutStream(*src_sub, u"FromSource", {4});

  auto target = NewMemoryRoot();
  // Longer than the source's "B", so that leftover bytes would show if the copy overwrote without
  // cutting to length.
  PutStream(*target, u"B", {9, 9, 9});
  std::shared_ptr<Storage> dst_sub;
  // Spelled differently from the source's "Sub", to check that the two merge and the target keeps
  // its own spelling.
  ASSERT_EQ(target->CreateStorage(u"sub", kCreateReadWrite, &dst_sub), S_OK);
  PutStream(*dst_sub, u"Keep", {5});

  // Exclusions ignore case too: "SKIP" and "a" hold back "Skip" and "A".
  ASSERT_EQ(source->CopyTo(*target, {u"SKIP", u"a"}), S_OK);
  EXPECT_EQ(ElementNames(*target), (std::vector<std::u16string>{u"B", u"sub"}));
  EXPECT_EQ(GetStream(*target, u"B"), (std::vector<std::uint8_t>{2, 2}));
  // "Keep" was only in the target and survives the merge; it comes first because 4 units are fewer
  // than 10.
  EXPECT_EQ(ElementNames(*dst_sub), (std::vector<std::u16string>{u"Keep", u"FromSource"}));
  ElementStat stat;
  ASSERT_EQ(target->Stat(&stat), S_OK);
  EXPECT_EQ(stat.clsid, source_class);
  ASSERT_EQ(dst_sub->Stat(&stat), S_OK);
  EXPECT_EQ(stat.clsid, sub_class);

  // The copy is independent of its source.
  PutStream(*src_sub, u"Later", {6});
  EXPECT_EQ(ElementNames(*dst_sub).size(), 2u);

  // Copying a storage into its own child ends with one copy.
  ASSERT_EQ(source->CopyTo(*src_sub, {u"Sub"}), S_OK);
  EXPECT_EQ(GetStream(*src_sub, u"A"), (std::vector<std::uint8_t>{1}));
  ASSERT_EQ(source->CopyTo(*src_sub), S_OK);
  std::shared_ptr<Storage> nested;
  ASSERT_EQ(src_sub->OpenStorage(u"Sub", kRead, &nested), S_OK);
  // The snapshot of Sub taken before the copy, without a further level.
  EXPECT_EQ(ElementNames(*nested), (std::vector<std::u16string>{u"A", u"B", u"Skip", u"Later", u"FromSource"}));
}

TEST(Storage, TransactedChildShowsChangesToItsParentOnlyAtCommit) {
  auto root = NewMemoryRoot();
  std::shared_ptr<Storage> created;
  ASSERT_EQ(root->CreateStorage(u"Items", kCreateReadWrite, &created), S_OK);
  PutStream(*created, u"Base", {1});
  created.reset();

  std::shared_ptr<Storage> tx;
  // Changes made through this handle stay in its own version of the storage until it commits.
  ASSERT_EQ(root->OpenStorage(u"Items", kReadWrite | STGM_TRANSACTED, &tx), S_OK);
  PutStream(*tx, u"Added", {2});
  ASSERT_EQ(tx->DestroyElement(u"Base"), S_OK);
  std::shared_ptr<Storage> view;
  ASSERT_EQ(root->OpenStorage(u"Items", kRead, &view), S_OK);
  EXPECT_EQ(ElementNames(*view), (std::vector<std::u16string>{u"Base"}));

  ASSERT_EQ(tx->Commit(STGC_DEFAULT), S_OK);
  // The view is opened again after the commit, so the check is on what a new handle sees.
  ASSERT_EQ(root->OpenStorage(u"Items", kRead, &view), S_OK);
  EXPECT_EQ(ElementNames(*view), (std::vector<std::u16string>{u"Added"}));

  // Revert goes back to the last commit and retires what was opened since.
  std::shared_ptr<Stream> opened;
  ASSERT_EQ(tx->OpenStream(u"Added", kReadWrite, &opened), S_OK);
  PutStream(*tx, u"Dropped", {3});
  ASSERT_EQ(tx->Revert(), S_OK);
  // "Dropped" was added after the commit and goes; "Added" belongs to the commit and stays.
  EXPECT_EQ(ElementNames(*tx), (std::vector<std::u16string>{u"Added"}));
  const std::uint8_t b = 0;
  // The element "Added" still exists, but the handle was opened before the revert and is retired
  // all the same.
  EXPECT_EQ(opened->Write(&b, 1), STG_E_REVERTED);

  // Only-if-current refuses a commit over someone else's newer commit.
  std::shared_ptr<Storage> first, second;
  // Both start from the same committed state, {Added}, which makes the second one outdated as soon
  // as the first commits.
  ASSERT_EQ(root->OpenStorage(u"Items", kReadWrite | STGM_TRANSACTED, &first), S_OK);
  ASSERT_EQ(root->OpenStorage(u"Items", kReadWrite | STGM_TRANSACTED, &second), S_OK);
  PutStream(*first, u"One", {1});
  PutStream(*second, u"Two", {2});
  ASSERT_EQ(first->Commit(STGC_ONLYIFCURRENT), S_OK);
  EXPECT_EQ(second->Commit(STGC_ONLYIFCURRENT), STG_E_NOTCURRENT);
  // STGC_DEFAULT skips the check for newer commits. The whole version of second replaces the
  // state, so "One" is lost and {Two, Added} remains.
  ASSERT_EQ(second->Commit(STGC_DEFAULT), S_OK);
  ASSERT_EQ(root->OpenStorage(u"Items", kRead, &view), S_OK);
  EXPECT_EQ(ElementNames(*view), (std::vector<std::u16string>{u"Two", u"Added"}));

  // A direct storage has nothing to revert.
  PutStream(*root, u"Direct", {4});
  ASSERT_EQ(root->Revert(), S_OK);
  // The two are "Items" and "Direct": Revert succeeds on a direct storage but undoes nothing.
  EXPECT_EQ(ElementNames(*root).size(), 2u);
}

}  // namespace
}  // namespace mavo::platform
