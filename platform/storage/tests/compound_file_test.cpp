/*
 * Builds storages through the storage calls, saves them to files or memory images, and checks what
 * comes back. Saved trees are read by the platform's own reader and, for files, also by an olefile
 * script run as a separate process, so a mistake shared by our writer and reader still shows. One
 * sample definition feeds the builder, the expected listing and the tree check, which therefore
 * change together. Other tests alter saved images at known offsets and expect particular refusal
 * codes. Handles are often released by an inner scope or a reset because release itself can write
 * or delete the file.
 */
#include "platform/storage/compound_file.h"

#include "platform/storage/storage.h"
#include "platform/storage/storage_result.h"
#include "platform/storage/stream.h"
#include "platform/storage/tests/storage_test_support.h"
#include "tests/support/test_source_dir.h"

#include <gtest/gtest.h>

#include <string>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

namespace mavo::platform {
namespace {

using testing::FileSizeCap;
using testing::ElementNames;
using testing::Pattern;
using testing::ReadAll;
using testing::TempFolder;

constexpr std::uint32_t kRead = STGM_READ | STGM_SHARE_EXCLUSIVE;
constexpr std::uint32_t kCreateWrite = STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE;
constexpr std::uint32_t kReadWrite = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
constexpr std::uint32_t kCreateReadWrite = STGM_CREATE | kReadWrite;
// Or-ed onto a create or open mode. Without it a storage is direct, and its file is written at
// release even when Commit is never called.
constexpr std::uint32_t kTransacted = STGM_TRANSACTED;

// The sample tree: element paths (storages end in '/'), class ids, contents.
struct SampleStream {
  // Only the root and Outer are supported as parents, because BuildSample and ExpectSampleTree
  // send every non-empty name to Outer.
  std::u16string storage;  // empty for the root
  std::u16string name;
  // The element's key in the olefile listing, where names are UTF-8 and joined with '/'; the
  // UTF-16 name above is what the storage calls take.
  std::string utf8_path;
  std::vector<std::uint8_t> bytes;
};

const CLSID kRootClass{0x00020906, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
// No byte value repeats within this id, so a field stored in the wrong byte order changes the
// printed text.
const CLSID kOuterClass{0x12345678, 0x9ABC, 0xDEF0, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}};
const CLSID kInnerClass{0xFEDCBA98, 0x7654, 0x3210, {0xF0, 0xE1, 0xD2, 0xC3, 0xB4, 0xA5, 0x96, 0x87}};

// The sizes sit around the format's 4096-byte cutoff: a stream of 4095 bytes is kept in 64-byte
// mini sectors, one of 4096 in ordinary sectors. 10000 bytes need 20 sectors of 512, which
// exercises a longer chain, and Empty needs no sector at all.
std::vector<SampleStream> SampleStreams() {
  return {
      {u"", u"OVNative000", "OVNative000", Pattern(200, 3)},
      {u"", u"\u65E5\u672C", "\xE6\x97\xA5\xE6\x9C\xAC", Pattern(17, 9)},
      {u"Outer", u"Empty", "Outer/Empty", {}},
      {u"Outer", u"Small", "Outer/Small", Pattern(100, 1)},
      {u"Outer", u"Edge4095", "Outer/Edge4095", Pattern(4095, 2)},
      {u"Outer", u"Edge4096", "Outer/Edge4096", Pattern(4096, 5, 3)},
      {u"Outer", u"Big", "Outer/Big", Pattern(10000, 7, 11)},
  };
}

// Builds: root (kRootClass) { OVNative000, 日本, Outer (kOuterClass) { streams,
// Inner (kInnerClass) { Deep }, Hollow { } } }.
void BuildSample(Storage& root) {
  // gtest's ASSERT macros return from the function they stand in, so this helper must return void,
  // and a failure here ends the building but not the calling test.
  ASSERT_EQ(root.SetClass(kRootClass), S_OK);
  std::shared_ptr<Storage> outer, inner, hollow;
  ASSERT_EQ(root.CreateStorage(u"Outer", kCreateReadWrite, &outer), S_OK);
  ASSERT_EQ(outer->SetClass(kOuterClass), S_OK);
  ASSERT_EQ(outer->CreateStorage(u"Inner", kCreateReadWrite, &inner), S_OK);
  ASSERT_EQ(inner->SetClass(kInnerClass), S_OK);
  // Hollow gets neither a class id nor elements, so the readers are also tried on an empty storage
  // with a null id.
  ASSERT_EQ(outer->CreateStorage(u"Hollow", kCreateReadWrite, &hollow), S_OK);
  std::shared_ptr<Stream> s;
  ASSERT_EQ(inner->CreateStream(u"Deep", kCreateWrite, &s), S_OK);
  ASSERT_EQ(s->Write("deep", 4), S_OK);
  for (const auto& e : SampleStreams()) {
    Storage& parent = e.storage.empty() ? root : *outer;
    ASSERT_EQ(parent.CreateStream(e.name, kCreateWrite, &s), S_OK);
    // For Empty this writes zero bytes from a pointer that may be null, and S_OK is still
    // required.
    ASSERT_EQ(s->Write(e.bytes.data(), static_cast<std::uint32_t>(e.bytes.size())), S_OK);
  }
}

std::string Hex(const std::vector<std::uint8_t>& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (std::uint8_t b : bytes) {
    // High half first: 0x6F gives "6f", so the bytes of "deep" come out as "64656570".
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

// What the independent reader must print for the sample, written from the
// sample's definition above.
std::map<std::string, std::string> ExpectedListing() {
  std::map<std::string, std::string> lines;
  // Keys must match what OlefileListing cuts from the script's lines: "R" alone for the root,
  // otherwise the kind, a tab and the path.
  lines["R"] = "00020906-0000-0000-C000-000000000046";
  lines["S\tOuter"] = "12345678-9ABC-DEF0-0123-456789ABCDEF";
  lines["S\tOuter/Inner"] = "FEDCBA98-7654-3210-F0E1-D2C3B4A59687";
  // BuildSample never sets a class on Hollow, so a null id is expected and not a missing line.
  lines["S\tOuter/Hollow"] = "00000000-0000-0000-0000-000000000000";
  // A stream's value is its decimal size, a tab and its bytes in hex.
  lines["F\tOuter/Inner/Deep"] = "4\t64656570";
  for (const auto& e : SampleStreams())
    lines["F\t" + e.utf8_path] = std::to_string(e.bytes.size()) + "\t" + Hex(e.bytes);
  return lines;
}

// Runs the checked-in olefile script and keys its lines by kind and path.
std::map<std::string, std::string> OlefileListing(const std::filesystem::path& file) {
  std::filesystem::path script = std::filesystem::path(mavo::TestSourceDir()) / "platform/storage/tests/olefile_dump.py";
  // Error output is merged into the pipe so that a Python traceback ends up in the failure message
  // below. The quotes keep paths with spaces in one argument.
  std::string command = "/usr/bin/python3 '" + script.string() + "' '" + file.string() + "' 2>&1";
  std::map<std::string, std::string> lines;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return lines;
  std::string text;
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) text.append(buf, n);
  // pclose waits for the script and gives its exit status, so it has to follow the read loop that
  // drains the pipe.
  int status = ::pclose(pipe);
  EXPECT_EQ(status, 0) << text;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    std::size_t first = line.find('\t');
    // The root line splits at its first tab, others at the second:
    // "F\tOuter/Inner/Deep\t4\t64656570" gives the key "F\tOuter/Inner/Deep" and the value
    // "4\t64656570". On a line without tabs first + 1 wraps to 0, the search finds nothing again
    // and the line is skipped.
    std::size_t split = line[0] == 'R' ? first : line.find('\t', first + 1);
    if (split == std::string::npos) continue;
    lines[line.substr(0, split)] = line.substr(split + 1);
  }
  return lines;
}

// A file that cannot be opened gives an empty vector, not an error.
std::vector<std::uint8_t> FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream's destructor flushes and closes the file, so a caller can open the path as soon as
// this returns.
void WriteFileBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void ExpectSampleTree(Storage& root) {
  ElementStat stat;
  ASSERT_EQ(root.Stat(&stat), S_OK);
  EXPECT_EQ(stat.clsid, kRootClass);
  std::shared_ptr<Storage> outer, inner, hollow;
  // Created as "Outer": finding it in capitals shows that lookup ignores case.
  ASSERT_EQ(root.OpenStorage(u"OUTER", kRead, &outer), S_OK);
  ASSERT_EQ(outer->OpenStorage(u"Inner", kRead, &inner), S_OK);
  ASSERT_EQ(outer->OpenStorage(u"Hollow", kRead, &hollow), S_OK);
  std::vector<ElementStat> elements;
  ASSERT_EQ(outer->EnumElements(&elements), S_OK);
  // Compound files order siblings by name length first and then by upper-cased characters, so
  // Hollow with six letters follows Small with five, and the two Edge names come last.
  std::vector<std::u16string> order = {u"Big", u"Empty", u"Inner", u"Small", u"Hollow", u"Edge4095", u"Edge4096"};
  ASSERT_EQ(ElementNames(*outer), order);
  // The indexes rely on the order asserted just above: 2 is Inner and 0 is Big. Changing the
  // sample's names means changing them too.
  EXPECT_EQ(elements[2].type, ElementType::Storage);
  EXPECT_EQ(elements[2].clsid, kInnerClass);
  EXPECT_EQ(elements[0].size, 10000u);
  EXPECT_TRUE(ElementNames(*hollow).empty());
  ASSERT_EQ(hollow->Stat(&stat), S_OK);
  EXPECT_EQ(stat.clsid, CLSID{});
  std::shared_ptr<Stream> s;
  ASSERT_EQ(inner->OpenStream(u"Deep", kRead, &s), S_OK);
  EXPECT_EQ(ReadAll(*s), (std::vector<std::uint8_t>{'d', 'e', 'e', 'p'}));
  for (const auto& e : SampleStreams()) {
    Storage& parent = e.storage.empty() ? root : *outer;
    ASSERT_EQ(parent.OpenStream(e.name, kRead, &s), S_OK) << e.utf8_path;
    EXPECT_EQ(ReadAll(*s), e.bytes) << e.utf8_path;
  }
}

class CompoundFile : public ::testing::Test {
 protected:
  // gtest makes a new fixture object for each test, so tests do not see each other's files.
  TempFolder temp_;
};

TEST_F(CompoundFile, WrittenFileReadsTheSameInAnIndependentReaderAndOurs) {
  auto path = temp_ / "sample.cfb";
  {
    std::shared_ptr<Storage> root;
    ASSERT_EQ(CreateCompoundFile(path, kCreateReadWrite | kTransacted, &root), S_OK);
    BuildSample(*root);
    // The storage is transacted, so this commit, not the release at the end of the scope, is what
    // puts the sample in the file.
    ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
  }
  EXPECT_EQ(OlefileListing(path), ExpectedListing());

  std::shared_ptr<Storage> reread;
  ASSERT_EQ(OpenCompoundFile(path, kRead, &reread), S_OK);
  ExpectSampleTree(*reread);

  // A memory compound file gives the same image, readable by both too.
  std::shared_ptr<Storage> memory;
  ASSERT_EQ(CreateMemoryCompoundFile(kCreateReadWrite, &memory), S_OK);
  BuildSample(*memory);
  ASSERT_EQ(memory->Commit(STGC_DEFAULT), S_OK);
  std::vector<std::uint8_t> image;
  ASSERT_EQ(SaveToBytes(*memory, &image), S_OK);
  // The script reads only files, so the memory image goes to disk for it, while our reader takes
  // the same bytes directly.
  WriteFileBytes(temp_ / "memory.cfb", image);
  EXPECT_EQ(OlefileListing(temp_ / "memory.cfb"), ExpectedListing());
  std::shared_ptr<Storage> from_bytes;
  ASSERT_EQ(OpenMemoryCompoundFile(image, kRead, &from_bytes), S_OK);
  ExpectSampleTree(*from_bytes);
}

TEST_F(CompoundFile, TransactedFileChangesOnlyAtCommitAndRevertDropsTheRest) {
  auto path = temp_ / "doc.cfb";
  std::shared_ptr<Storage> root;
  ASSERT_EQ(CreateCompoundFile(path, kCreateReadWrite | kTransacted, &root), S_OK);
  std::shared_ptr<Stream> s;
  ASSERT_EQ(root->CreateStream(u"First", kCreateWrite, &s), S_OK);
  ASSERT_EQ(s->Write("one", 3), S_OK);
  // OlefileListing also expects the script to exit with 0, so the file has to satisfy it even
  // before the first commit.
  EXPECT_EQ(OlefileListing(path).count("F\tFirst"), 0u);

  ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
  EXPECT_EQ(OlefileListing(path)["F\tFirst"], "3\t6f6e65");

  ASSERT_EQ(root->CreateStream(u"Second", kCreateWrite, &s), S_OK);
  ASSERT_EQ(root->DestroyElement(u"First"), S_OK);
  // Undoes both changes since the commit: Second disappears and the destroyed First returns.
  ASSERT_EQ(root->Revert(), S_OK);
  // The handle outlives the stream it was made for; it answers with an error code instead of
  // bringing Second back.
  EXPECT_EQ(s->Write("x", 1), STG_E_REVERTED);
  EXPECT_EQ(ElementNames(*root), (std::vector<std::u16string>{u"First"}));
  root.reset();  // released without commit: nothing more is written
  auto listing = OlefileListing(path);
  EXPECT_EQ(listing.count("F\tSecond"), 0u);
  EXPECT_EQ(listing["F\tFirst"], "3\t6f6e65");
}

TEST_F(CompoundFile, DirectFileIsWrittenWhenReleasedAndReadOnlyOpenLeavesItAlone) {
  auto path = temp_ / "direct.cfb";
  {
    std::shared_ptr<Storage> root;
    ASSERT_EQ(CreateCompoundFile(path, kCreateReadWrite, &root), S_OK);
    std::shared_ptr<Storage> sub;
    // The handles are released at the end of this scope with no Commit, so the stream found
    // afterwards must have been written by the release.
    ASSERT_EQ(root->CreateStorage(u"MAVODOC", kCreateReadWrite, &sub), S_OK);
    std::shared_ptr<Stream> s;
    ASSERT_EQ(root->CreateStream(u"VERSION", kCreateWrite, &s), S_OK);
    ASSERT_EQ(s->Write("1.0", 3), S_OK);
  }
  EXPECT_EQ(OlefileListing(path)["F\tVERSION"], "3\t312e30");

  auto before = FileBytes(path);
  {
    std::shared_ptr<Storage> root;
    ASSERT_EQ(OpenCompoundFile(path, kRead, &root), S_OK);
    std::shared_ptr<Stream> s;
    ASSERT_EQ(root->OpenStream(u"VERSION", kRead, &s), S_OK);
    EXPECT_EQ(s->Write("2", 1), STG_E_ACCESSDENIED);
    // Committing a storage opened for reading succeeds and does nothing; the byte comparison after
    // the scope covers both this and the release.
    EXPECT_EQ(root->Commit(STGC_DEFAULT), S_OK);
  }
  EXPECT_EQ(FileBytes(path), before);

  // Creating over an existing file needs the create flag.
  std::shared_ptr<Storage> again;
  // The three refusals come before the successful create, since that one replaces the file with an
  // empty storage. Creating needs write access as well as the create flag, and opening does not
  // accept the create flag.
  EXPECT_EQ(CreateCompoundFile(path, kReadWrite, &again), STG_E_FILEALREADYEXISTS);
  EXPECT_EQ(CreateCompoundFile(path, kRead | STGM_CREATE, &again), STG_E_INVALIDFLAG);
  EXPECT_EQ(OpenCompoundFile(path, kCreateReadWrite, &again), STG_E_INVALIDFLAG);
  ASSERT_EQ(CreateCompoundFile(path, kCreateReadWrite, &again), S_OK);
  EXPECT_TRUE(ElementNames(*again).empty());
}

TEST_F(CompoundFile, FailedSaveKeepsTheOldFile) {
  auto path = temp_ / "keep.cfb";
  std::shared_ptr<Storage> root;
  ASSERT_EQ(CreateCompoundFile(path, kCreateReadWrite | kTransacted, &root), S_OK);
  std::shared_ptr<Stream> s;
  ASSERT_EQ(root->CreateStream(u"Old", kCreateWrite, &s), S_OK);
  ASSERT_EQ(s->Write("old", 3), S_OK);
  ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
  const auto before = FileBytes(path);
  // The old image must fit under the cap set below and the new one must not, or the failure would
  // not come from the added 65536 bytes.
  ASSERT_LT(before.size(), 8192u);

  auto big = Pattern(64 * 1024, 1);
  ASSERT_EQ(root->CreateStream(u"Big", kCreateWrite, &s), S_OK);
  ASSERT_EQ(s->Write(big.data(), static_cast<std::uint32_t>(big.size())), S_OK);

  // Files may not grow past 8 KiB while the commit runs.
  HRESULT hr;
  {
    // The cap has to end with this scope, because the commit at the end of the test writes more
    // than 8192 bytes.
    FileSizeCap cap(8192);
    ASSERT_TRUE(cap.ok());
    hr = root->Commit(STGC_DEFAULT);
  }

  EXPECT_EQ(hr, STG_E_MEDIUMFULL);
  EXPECT_EQ(FileBytes(path), before);
  std::vector<std::filesystem::path> left;
  for (const auto& entry : std::filesystem::directory_iterator(temp_.path())) left.push_back(entry.path());
  // The document is the only entry left, so the failed save has not left a partial or temporary
  // file beside it.
  EXPECT_EQ(left, std::vector<std::filesystem::path>{path});

  // The changes are still there to commit once the medium allows it.
  ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
  // Six characters cover the size and its tab, which avoids comparing 131072 hex digits.
  EXPECT_EQ(OlefileListing(path)["F\tBig"].substr(0, 6), "65536\t");
}

TEST_F(CompoundFile, ReadOnlyFolderRefusesWritingAndKeepsTheFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "folder permissions do not bind the superuser";
  auto dir = temp_ / "locked";
  std::filesystem::create_directory(dir);
  auto path = dir / "doc.cfb";
  {
    // The file is made while the folder is still writable; the refusals below then concern an
    // existing document.
    std::shared_ptr<Storage> root;
    ASSERT_EQ(CreateCompoundFile(path, kCreateReadWrite, &root), S_OK);
  }
  const auto before = FileBytes(path);
  // Read and execute let the folder be listed and its files be opened, but no entry can be added,
  // renamed or removed.
  std::filesystem::permissions(dir, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  std::shared_ptr<Storage> root;
  // The refusal comes at the open and not at a later save, although the file's own permissions
  // were not changed.
  EXPECT_EQ(OpenCompoundFile(path, kReadWrite, &root), STG_E_ACCESSDENIED);
  EXPECT_EQ(CreateCompoundFile(path, kCreateReadWrite, &root), STG_E_ACCESSDENIED);
  EXPECT_EQ(FileBytes(path), before);
  // Deleting a file needs write permission on its folder, so the permission is put back before the
  // test's files are cleared away.
  std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
}

// A file or folder marked read-only (its owner may not write it) opens for
// reading only and takes no save, whoever runs the program.
TEST_F(CompoundFile, AFileOrFolderMarkedReadOnlyOpensForReadingOnlyForEveryUser) {
  using std::filesystem::perms;
  struct Case {
    const char* what;
    perms file;
    perms folder;
    // The code expected from both the open for writing and the prepare; opening for reading must
    // succeed in all three cases. In "file marked" the group and others may write, which shows
    // that the owner's bit decides.
    HRESULT write;
  } cases[] = {
      {"both writable", perms::owner_read | perms::owner_write, perms::owner_all, S_OK},
      {"file marked", perms::owner_read | perms::group_write | perms::others_write, perms::owner_all,
       STG_E_ACCESSDENIED},
      {"folder marked", perms::owner_read | perms::owner_write, perms::owner_read | perms::owner_exec,
       STG_E_ACCESSDENIED},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Each case gets its own folder, d0 to d2, so the permissions of one cannot affect the next.
    const auto dir = temp_ / ("d" + std::to_string(n++));
    std::filesystem::create_directory(dir);
    const auto path = dir / "doc.cfb";
    {
      std::shared_ptr<Storage> root;
      ASSERT_EQ(CreateCompoundFile(path, kCreateReadWrite, &root), S_OK);
    }
    const auto before = FileBytes(path);
    std::filesystem::permissions(path, c.file);
    std::filesystem::permissions(dir, c.folder);
    std::shared_ptr<Storage> root;
    EXPECT_EQ(OpenCompoundFile(path, kReadWrite, &root), c.write) << c.what;
    root.reset();
    // Nothing is written yet, but a target that could not be saved is already refused here, not at
    // the commit.
    EXPECT_EQ(PrepareCompoundFile(path, kCreateReadWrite | kTransacted, &root), c.write) << c.what;
    root.reset();
    EXPECT_EQ(OpenCompoundFile(path, kRead, &root), S_OK) << c.what;
    root.reset();
    std::filesystem::permissions(dir, perms::owner_all);
    std::filesystem::permissions(path, perms::owner_read | perms::owner_write);
    // In the writable case a direct handle was opened and released without changes, and that must
    // leave the bytes as they were too.
    EXPECT_EQ(FileBytes(path), before) << c.what;
  }
}

TEST_F(CompoundFile, PreparedFileTouchesNothingBeforeItsCommit) {
  auto path = temp_ / "plain.txt";
  const std::vector<std::uint8_t> plain = {'k', 'e', 'e', 'p'};
  WriteFileBytes(path, plain);
  std::shared_ptr<Storage> root;
  // Preparing promises to leave the path alone until a commit, so it demands transacted mode; it
  // also refuses to combine with deletion on release.
  EXPECT_EQ(PrepareCompoundFile(path, kCreateReadWrite, &root), STG_E_INVALIDFLAG) << "direct";
  EXPECT_EQ(PrepareCompoundFile(path, kCreateReadWrite | kTransacted | STGM_DELETEONRELEASE, &root),
            STG_E_INVALIDFLAG);
  // The uncommitted pass has to come first: each pass starts by expecting the plain text, which
  // the committed pass replaces.
  for (bool commit : {false, true}) {
    ASSERT_EQ(PrepareCompoundFile(path, kCreateReadWrite | kTransacted, &root), S_OK);
    EXPECT_EQ(FileBytes(path), plain);
    std::shared_ptr<Stream> s;
    ASSERT_EQ(root->CreateStream(u"New", kCreateWrite, &s), S_OK);
    ASSERT_EQ(s->Write("new", 3), S_OK);
    if (commit) {
      ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
    }
    // Both handles go before the check, so a write made by the release itself would be noticed.
    s.reset();
    root.reset();
    if (!commit) {
      EXPECT_EQ(FileBytes(path), plain) << "released without a commit";
    }
  }
  EXPECT_EQ(OlefileListing(path)["F\tNew"], "3\t6e6577");
  // A new name gets no file before the commit either.
  ASSERT_EQ(PrepareCompoundFile(temp_ / "new.cfb", kCreateReadWrite | kTransacted, &root), S_OK);
  EXPECT_FALSE(std::filesystem::exists(temp_ / "new.cfb"));
  // A missing folder is reported when preparing, before any content has been put into the storage.
  EXPECT_EQ(PrepareCompoundFile(temp_ / "no-folder" / "x.cfb", kCreateReadWrite | kTransacted, &root),
            STG_E_PATHNOTFOUND);
}

TEST_F(CompoundFile, SavesThroughSymbolicLinksReplaceTheirTarget) {
  std::filesystem::create_directory(temp_ / "real");
  const auto target = temp_ / "real" / "doc.cfb";
  struct Case {
    const char* what;
    std::filesystem::path link;
    // The link's text exactly as stored. A relative one such as "link.cfb" is resolved from the
    // folder that holds the link, not from the working directory.
    std::filesystem::path pointsTo;
    // Chooses the call: opening needs a file at the end of the link, while preparing also accepts
    // a link whose target does not exist yet.
    bool targetExists;
  } cases[] = {
      {"link to a file", temp_ / "link.cfb", target, true},
      {"relative link to a link", temp_ / "second.cfb", "link.cfb", true},
      {"link to nothing yet", temp_ / "dangling.cfb", temp_ / "real" / "later.cfb", false},
  };
  {
    std::shared_ptr<Storage> root;
    ASSERT_EQ(CreateCompoundFile(target, kCreateReadWrite | kTransacted, &root), S_OK);
  }
  for (const Case& c : cases) {
    // The cases depend on their order: second.cfb points to link.cfb, which the first pass
    // creates, and so leads through two links to real/doc.cfb.
    std::filesystem::create_symlink(c.pointsTo, c.link);
    std::shared_ptr<Storage> root;
    ASSERT_EQ(c.targetExists ? OpenCompoundFile(c.link, kReadWrite | kTransacted, &root)
                             : PrepareCompoundFile(c.link, kCreateReadWrite | kTransacted, &root),
              S_OK)
        << c.what;
    std::shared_ptr<Stream> s;
    // The create flag matters in the second case, where the first has already committed a stream
    // of this name to the same target.
    ASSERT_EQ(root->CreateStream(u"Through", kCreateWrite, &s), S_OK);
    ASSERT_EQ(s->Write("abc", 3), S_OK);
    ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK) << c.what;
    // A save that renamed its new file onto the link's own path would leave a regular file here
    // and the target unchanged.
    EXPECT_TRUE(std::filesystem::is_symlink(c.link)) << c.what;
    EXPECT_EQ(std::filesystem::read_symlink(c.link), c.pointsTo) << c.what;
    EXPECT_EQ(OlefileListing(std::filesystem::canonical(c.link))["F\tThrough"], "3\t616263") << c.what;
  }
  std::vector<std::filesystem::path> real;
  for (const auto& entry : std::filesystem::directory_iterator(temp_ / "real")) real.push_back(entry.path());
  // directory_iterator gives entries in no particular order, so they are sorted before the
  // comparison; "doc.cfb" precedes "later.cfb".
  std::sort(real.begin(), real.end());
  EXPECT_EQ(real, (std::vector<std::filesystem::path>{target, temp_ / "real" / "later.cfb"}));
}

TEST_F(CompoundFile, NamesAreTakenWholeAndTheLongestSave) {
  // With the four characters of ".cfb" the name is 255 long, the usual limit for one path
  // component. A save that built its temporary name by adding to this one would go over it.
  const std::string longest(255 - 4, 'n');
  struct Case {
    const char* what;
    std::filesystem::path path;
    // The outcome of creating or preparing followed by a commit. For a refused name, opening must
    // answer the same code. The NUL case passes its length, 7 + 1 + 4 = 12, because a plain
    // literal would end at the NUL.
    HRESULT expected;
  } cases[] = {
      {"the longest name a folder holds", temp_ / (longest + ".cfb"), S_OK},
      {"a name a little shorter", temp_ / (std::string(235 - 4, 'm') + ".cfb"), S_OK},
      {"a name holding NUL", temp_ / std::string("out.cfb\0.txt", 12), STG_E_INVALIDNAME},
      {"an empty name", std::filesystem::path(), STG_E_INVALIDNAME},
  };
  for (const Case& c : cases) {
    for (bool prepared : {false, true}) {
      std::shared_ptr<Storage> root;
      const std::uint32_t mode = kCreateReadWrite | kTransacted;
      HRESULT hr = prepared ? PrepareCompoundFile(c.path, mode, &root) : CreateCompoundFile(c.path, mode, &root);
      // A name might be accepted at first and fail only when saved, so the commit's code counts as
      // part of the result.
      if (Succeeded(hr)) hr = root->Commit(STGC_DEFAULT);
      EXPECT_EQ(hr, c.expected) << c.what;
      if (Failed(c.expected)) {
        EXPECT_EQ(OpenCompoundFile(c.path, kRead, &root), c.expected) << c.what;
        continue;
      }
      EXPECT_EQ(OpenCompoundFile(c.path, kRead, &root), S_OK) << c.what;
      // The prepared pass must start without a file just like the created one, and the folder has
      // to be empty at the end.
      std::filesystem::remove(c.path);
    }
  }
  // Nothing was made under the name cut at its NUL, and no temporary file stayed.
  EXPECT_TRUE(std::filesystem::is_empty(temp_.path()));
}

TEST_F(CompoundFile, OnlyRegularFilesAreReadAndTheHeaderFirst) {
  const auto pipe = temp_ / "pipe.cfb";
  // With no process on the other end, a blocking open of this pipe would hang the test, so the
  // kind of file must be checked before it is opened that way.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  std::shared_ptr<Storage> root;
  // Opening the pipe for reading would wait for a writer for ever.
  EXPECT_EQ(OpenCompoundFile(pipe, kRead, &root), STG_E_ACCESSDENIED);
  EXPECT_EQ(OpenCompoundFile(temp_.path(), kRead, &root), STG_E_ACCESSDENIED);
  EXPECT_EQ(PrepareCompoundFile(pipe, kCreateReadWrite | kTransacted, &root), STG_E_ACCESSDENIED);

  // A huge file that is no compound file is refused on its first sector,
  // without its size ever being asked of memory.
  const auto huge = temp_ / "huge.txt";
  WriteFileBytes(huge, {'n', 'o', 't', ' ', 'a', ' ', 'd', 'o', 'c'});
  std::error_code ec;
  // Extends the nine bytes to 1 << 42, or 4 TiB. The added range is a hole where the file system
  // supports sparse files, so it takes almost no disk space.
  std::filesystem::resize_file(huge, std::uintmax_t{1} << 42, ec);
  if (ec) GTEST_SKIP() << "the file system holds no sparse file this large";
  EXPECT_EQ(OpenCompoundFile(huge, kRead, &root), STG_E_INVALIDHEADER);
}

TEST_F(CompoundFile, TemporaryFileLivesInTheTempFolderUntilReleased) {
  std::shared_ptr<Storage> temp;
  ASSERT_EQ(CreateTemporaryCompoundFile(kCreateReadWrite | kTransacted, &temp), S_OK);
  ElementStat stat;
  ASSERT_EQ(temp->Stat(&stat), S_OK);
  // The create call takes no path, so Stat is how the test learns where the file is; the name it
  // gives is the whole path.
  std::filesystem::path path(stat.name);
  EXPECT_EQ(path.parent_path(), temp_.path());
  std::shared_ptr<Stream> s;
  ASSERT_EQ(temp->CreateStream(u"Copy", kCreateWrite, &s), S_OK);
  ASSERT_EQ(s->Write("abc", 3), S_OK);
  // A commit makes the content readable by others but does not make the file permanent: it is
  // still deleted at release.
  ASSERT_EQ(temp->Commit(STGC_DEFAULT), S_OK);
  EXPECT_EQ(OlefileListing(path)["F\tCopy"], "3\t616263");
  s.reset();
  temp.reset();
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_TRUE(std::filesystem::is_empty(temp_.path()));
}

// Little-endian fields of the header and the first FAT sector, as the format
// lays them out: sector n starts at (n + 1) * 512.
std::uint32_t Le32(const std::vector<std::uint8_t>& b, std::size_t at) {
  // The top byte is widened before its shift because a uint8_t promotes to int, where 0xFF << 24
  // does not fit. The bytes FE FF FF FF give 0xFFFFFFFE.
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t{b[at + 3]} << 24);
}
void PutLe32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  // Lowest byte first: 0x0FFFFFF0 is stored as F0 FF FF 0F.
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
constexpr std::size_t kFirstDirSectorAt = 0x30, kFirstFatSectorAt = 0x4C;
// These marks are the three highest values a FAT entry can hold, so v < kFatSect rules them all
// out in one comparison.
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE, kFatSect = 0xFFFFFFFD, kFreeSect = 0xFFFFFFFF;
// Valid for sectors 0 to 127 only, as one 512-byte FAT sector holds 128 four-byte entries. With
// the FAT in sector 0, the entry of sector 3 is at (0 + 1) * 512 + 12 = 524.
std::size_t FatEntryAt(const std::vector<std::uint8_t>& b, std::uint32_t sector) {
  return (Le32(b, kFirstFatSectorAt) + 1) * 512 + 4 * sector;
}

TEST_F(CompoundFile, DamagedFilesAreRefusedWithAReadErrorCode) {
  std::shared_ptr<Storage> memory;
  ASSERT_EQ(CreateMemoryCompoundFile(kCreateReadWrite, &memory), S_OK);
  BuildSample(*memory);
  std::vector<std::uint8_t> good;
  ASSERT_EQ(SaveToBytes(*memory, &good), S_OK);
  ASSERT_GT(good.size(), 4u * 512);

  // Works on a copy, so each case carries exactly one kind of damage and good stays intact for the
  // next.
  auto with = [&](auto change) {
    auto b = good;
    change(b);
    return b;
  };
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    HRESULT expected;
  } cases[] = {
      {"empty", {}, STG_E_INVALIDHEADER},
      {"garbage", Pattern(4096, 0x5A, 13), STG_E_INVALIDHEADER},
      {"text", {'h', 'e', 'l', 'l', 'o'}, STG_E_INVALIDHEADER},
      {"cut inside the header", with([](auto& b) { b.resize(300); }), STG_E_INVALIDHEADER},
      {"wrong byte order mark", with([](auto& b) { b[28] = 0xFF; }), STG_E_INVALIDHEADER},
      {"sector size of another version", with([](auto& b) { b[30] = 12; }), STG_E_INVALIDHEADER},
      {"cut after the header", with([](auto& b) { b.resize(512); }), STG_E_DOCFILECORRUPT},
      {"cut in half", with([](auto& b) { b.resize(b.size() / 2); }), STG_E_DOCFILECORRUPT},
      {"directory outside the file",
       with([](auto& b) { PutLe32(b, kFirstDirSectorAt, 0x00FFFF00); }), STG_E_DOCFILECORRUPT},
      {"directory chain loops onto itself",
       with([](auto& b) {
         std::uint32_t dir = Le32(b, kFirstDirSectorAt);
         // The directory sector names itself as its successor, so a reader that follows the chain
         // without a limit would never finish.
         PutLe32(b, FatEntryAt(b, dir), dir);
       }),
       STG_E_DOCFILECORRUPT},
      {"every chain cut after one sector",
       with([](auto& b) {
         for (std::uint32_t i = 0; i < 128; ++i) {
           std::uint32_t v = Le32(b, FatEntryAt(b, i));
           // FAT sectors and free entries keep their marks, so the table still looks sound; what
           // no longer fits is the length of the chains against the sizes of the longer streams.
           if (v != kFatSect && v != kFreeSect) PutLe32(b, FatEntryAt(b, i), kEndOfChain);
         }
       }),
       STG_E_DOCFILECORRUPT},
      {"a name of 33 single-byte characters",
       with([](auto& b) {
         // Entry 1's name field with an odd length, which is read byte by byte.
         const std::size_t entry = (Le32(b, kFirstDirSectorAt) + 1) * 512 + 128;
         const std::string name = "10__cxxabiv117__class_type_infoEb";
         for (std::size_t i = 0; i < 64; ++i) b[entry + i] = i < name.size() ? std::uint8_t(name[i]) : 0;
         // The length field follows the 64 name bytes and counts a terminator: 33 + 1 = 34, low
         // byte first.
         b[entry + 64] = std::uint8_t(name.size() + 1);
         b[entry + 65] = 0;
       }),
       STG_E_DOCFILECORRUPT},
      {"a sibling link back to its own entry",
       with([](auto& b) {
         const std::size_t entry = (Le32(b, kFirstDirSectorAt) + 1) * 512 + 128;
         // Directory entries are 128 bytes long, with the left sibling's number at offset 0x44.
         // Entry 1 now names itself, so an unchecked walk of the tree would go round for ever.
         PutLe32(b, entry + 0x44, 1);
       }),
       STG_E_DOCFILECORRUPT},
      {"a name with half a surrogate pair",
       with([](auto& b) {
         const std::size_t entry = (Le32(b, kFirstDirSectorAt) + 1) * 512 + 128;
         b[entry] = 0x00;
         // Low byte first, 00 D8 is the unit 0xD800, a high surrogate, which is valid only when a
         // low surrogate follows.
         b[entry + 1] = 0xD8;
       }),
       STG_E_DOCFILECORRUPT},
      {"a child link past the directory",
       with([](auto& b) {
         const std::size_t root = (Le32(b, kFirstDirSectorAt) + 1) * 512;
         // Within a directory entry 0x4C is the child link; the number stored is far beyond the
         // entries this small image has.
         PutLe32(b, root + 0x4C, 0x00FFFFF0);
       }),
       STG_E_DOCFILECORRUPT},
      {"every chain points past the end",
       with([](auto& b) {
         for (std::uint32_t i = 0; i < 128; ++i) {
           std::uint32_t v = Le32(b, FatEntryAt(b, i));
           // Only real links are redirected; end marks stay, so a chain of a single sector is not
           // changed. This is the reverse of the case that cuts the chains.
           if (v < kFatSect) PutLe32(b, FatEntryAt(b, i), 0x0FFFFFF0);
         }
       }),
       STG_E_DOCFILECORRUPT},
  };
  for (const auto& c : cases) {
    std::shared_ptr<Storage> root;
    EXPECT_EQ(OpenMemoryCompoundFile(c.bytes, kRead, &root), c.expected) << c.what;
    // A refused open must leave the caller's handle empty, not pointing at a half-read storage.
    EXPECT_FALSE(root) << c.what;
    auto path = temp_ / "damaged.cfb";
    WriteFileBytes(path, c.bytes);
    // The same bytes go through the file path as well, which has to give the same code as the
    // memory path.
    EXPECT_EQ(OpenCompoundFile(path, kRead, &root), c.expected) << c.what;
  }

  std::shared_ptr<Storage> root;
  // A missing file and a missing folder have separate codes, and a folder given as the file has a
  // third.
  EXPECT_EQ(OpenCompoundFile(temp_ / "missing.cfb", kRead, &root), STG_E_FILENOTFOUND);
  EXPECT_EQ(OpenCompoundFile(temp_ / "no-folder" / "x.cfb", kRead, &root), STG_E_PATHNOTFOUND);
  EXPECT_EQ(OpenCompoundFile(temp_.path(), kRead, &root), STG_E_ACCESSDENIED);
  EXPECT_EQ(CreateCompoundFile(temp_ / "no-folder" / "x.cfb", kCreateReadWrite, &root), STG_E_PATHNOTFOUND);
}

// A storage of thousands of streams, small and large, and storages among
// them, reads back whole: every child of every storage, each with its bytes.
TEST_F(CompoundFile, WideStoragesReadBackEveryElement) {
  constexpr int kStreams = 3000;
  std::shared_ptr<Storage> memory;
  ASSERT_EQ(CreateMemoryCompoundFile(kCreateReadWrite, &memory), S_OK);
  auto nameOf = [](int i) {
    const std::string digits = std::to_string(i);
    // Widening char by char is enough here, since decimal digits have the same values in UTF-16.
    return u"S" + std::u16string(digits.begin(), digits.end());
  };
  // Every seventh stream has 5000 bytes and so lies above the 4096-byte cutoff; the others have 0
  // to 96. Stream 97, for example, is empty, because 97 % 97 is 0 and 97 is not a multiple of 7.
  auto bytesOf = [](int i) { return Pattern(i % 7 == 0 ? 5000 : i % 97, static_cast<std::uint8_t>(i)); };
  std::shared_ptr<Storage> folder;
  ASSERT_EQ(memory->CreateStorage(u"Folder", kCreateReadWrite, &folder), S_OK);
  for (int i = 0; i < kStreams; ++i) {
    Storage& parent = i % 3 == 0 ? *folder : *memory;
    std::shared_ptr<Stream> s;
    ASSERT_EQ(parent.CreateStream(nameOf(i), kCreateWrite, &s), S_OK);
    const auto bytes = bytesOf(i);
    ASSERT_EQ(s->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size())), S_OK);
  }
  // The variable is used again below for the folder of the reopened image, so the writing handle
  // is let go first.
  folder.reset();
  std::vector<std::uint8_t> image;
  ASSERT_EQ(SaveToBytes(*memory, &image), S_OK);

  std::shared_ptr<Storage> root;
  ASSERT_EQ(OpenMemoryCompoundFile(image, kRead, &root), S_OK);
  ASSERT_EQ(root->OpenStorage(u"Folder", kRead, &folder), S_OK);
  std::vector<ElementStat> top, inner;
  ASSERT_EQ(root->EnumElements(&top), S_OK);
  ASSERT_EQ(folder->EnumElements(&inner), S_OK);
  // Folder takes the 1000 streams whose number divides by 3, which leaves 2000 in the root; the +
  // 1 is Folder itself, giving 2001.
  EXPECT_EQ(top.size(), static_cast<std::size_t>(kStreams - kStreams / 3 + 1));
  EXPECT_EQ(inner.size(), static_cast<std::size_t>(kStreams / 3));
  for (int i = 0; i < kStreams; ++i) {
    Storage& parent = i % 3 == 0 ? *folder : *root;
    std::shared_ptr<Stream> s;
    ASSERT_EQ(parent.OpenStream(nameOf(i), kRead, &s), S_OK) << i;
    EXPECT_EQ(ReadAll(*s), bytesOf(i)) << i;
  }
}

TEST_F(CompoundFile, RootSiblingLinksAreIgnored) {
  std::shared_ptr<Storage> memory;
  ASSERT_EQ(CreateMemoryCompoundFile(kCreateReadWrite, &memory), S_OK);
  BuildSample(*memory);
  std::vector<std::uint8_t> good;
  ASSERT_EQ(SaveToBytes(*memory, &good), S_OK);
  // The root entry's left and right links; entry 1 is also in the tree.
  const std::size_t root = (Le32(good, kFirstDirSectorAt) + 1) * 512;
  // The left link is at 0x44 and the right one at 0x48. Entry 1 already hangs below the root, so a
  // reader that followed either link would meet it twice; the same sample tree must come out
  // regardless.
  for (std::size_t link : {root + 0x44, root + 0x48}) {
    auto bytes = good;
    PutLe32(bytes, link, 1);
    std::shared_ptr<Storage> opened;
    ASSERT_EQ(OpenMemoryCompoundFile(bytes, kRead, &opened), S_OK) << link - root;
    ExpectSampleTree(*opened);
  }
}

// Beyond the header the offsets advance by 11, which shares no factor with 512, so successive
// sectors are hit at different positions.
TEST_F(CompoundFile, AnySingleDamagedByteIsReadOrRefusedWithoutHarm) {
  std::shared_ptr<Storage> memory;
  ASSERT_EQ(CreateMemoryCompoundFile(kCreateReadWrite, &memory), S_OK);
  BuildSample(*memory);
  std::vector<std::uint8_t> good;
  ASSERT_EQ(SaveToBytes(*memory, &good), S_OK);
  int refused = 0;
  // Every header byte, then a spread over the sectors.
  for (std::size_t at = 0; at < good.size(); at += at < 512 ? 1 : 11) {
    // Two values are tried because 0xFF changes nothing where the byte is already 0xFF; there the
    // other one wraps to 0x00 and still does.
    for (std::uint8_t value : {std::uint8_t{0xFF}, std::uint8_t(good[at] + 1)}) {
      auto bytes = good;
      bytes[at] = value;
      std::shared_ptr<Storage> root;
      HRESULT hr = OpenMemoryCompoundFile(bytes, kRead, &root);
      if (Failed(hr)) {
        ++refused;
        // Whatever byte was changed, a refusal has to use one of the two codes for unreadable
        // content, not a memory or access error.
        EXPECT_TRUE(hr == STG_E_INVALIDHEADER || hr == STG_E_DOCFILECORRUPT) << at << " " << hr;
        continue;
      }
      std::vector<ElementStat> elements;
      // Damage that the open lets through must still leave a root whose elements can be listed.
      EXPECT_EQ(root->EnumElements(&elements), S_OK);
    }
  }
  // Guards the loop itself: if no change were ever refused, the checks on the codes would have
  // passed without running.
  EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace mavo::platform
