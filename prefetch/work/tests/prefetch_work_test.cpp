// The prefetch's work on lists of its own making: pages touched only inside
// a library, files read in blocks, the slices of the background thread doing
// what a run at once does, and the settings as the registry gives them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "platform/com/module_loader.h"
#include "platform/com/tests/test_ordinal_library.h"
#include "platform/settings/registry_key.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/system/cache_warming.h"
#include "platform/system/machine_facts.h"
#include "platform/system/tests/warm_record.h"
#include "prefetch/work/prefetch_runs.h"
#include "prefetch/work/prefetch_settings.h"

namespace mavo::prefetch {
namespace {

using platform::WarmEvent;
using Kind = WarmEvent::Kind;


std::string Shown(const std::vector<WarmEvent>& events, const std::string& folder) {
  std::string out;
  for (const WarmEvent& e : events) {
    out += platform::WarmEventName(e.kind);
    out += ' ' + std::filesystem::path(e.path).filename().string();
    if (e.kind == Kind::kTouch || e.kind == Kind::kRead) out += ' ' + std::to_string(e.offset);
    if (e.kind == Kind::kRead) out += '+' + std::to_string(e.length);
    out += '\n';
    if (!folder.empty()) {
      EXPECT_EQ(e.path.rfind(folder, 0), 0u) << e.path;
    }
  }
  return out;
}

// Only the touches and reads, in order.
std::vector<std::string> Work(const std::vector<WarmEvent>& events) {
  std::vector<std::string> out;
  for (const WarmEvent& e : events) {
    if (e.kind == Kind::kTouch || e.kind == Kind::kRead) {
      out.push_back(std::string(platform::WarmEventName(e.kind)) + " " + e.path + " " + std::to_string(e.offset) + "+" +
                    std::to_string(e.length));
    }
  }
  return out;
}

class PrefetchWork : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::path(home_.folder()) / "program";
    std::filesystem::create_directories(folder_);
    // Small real libraries under the names the lists give.
    for (const char* name : {"libone.so", "libmavoplatform.so", "libovmavo.so", "libmavolib.so"}) {
      std::filesystem::copy_file(platform::ProgramFolder() + "/" + platform::testordinal::kBothFileName, folder_ / name);
    }
    std::ofstream(folder_ / "ovhp.rul", std::ios::binary) << std::string(0x20000, 'r');
    settings_.productFolder = folder_.string() + "\\";
    settings_.sharedFolder = folder_.string() + "\\";
  }

  platform::TempSettingsHome home_;
  std::filesystem::path folder_;
  PrefetchSettings settings_;
  platform::testing::WarmRecord record_;
};

TEST_F(PrefetchWork, PagesAreTouchedInsideTheLibraryOnlyAndItsLibrariesGoInReverse) {
  const ByteRange one[] = {{0, 0x2000}, {0x7FFF0000, 0x2000}, {0x1000, 0x1000}};
  const ByteRange missing[] = {{0, 0x1000}};
  const ListedFile files[] = {{"1libone.so", one, 3}, {"1libmissing.so", missing, 1}, {"1libmavolib.so", one, 1}};
  TouchLibraryPages({files, 3}, settings_);
  EXPECT_EQ(Shown(record_.Take(), folder_.string()),
            "load libone.so\n"
            "load-failed libmissing.so\n"
            "load libmavolib.so\n"
            "touch libone.so 0\n"
            "touch libone.so 4096\n"
            "touch libone.so 4096\n"
            "touch libmavolib.so 0\n"
            "touch libmavolib.so 4096\n"
            "release libmavolib.so\n"
            "release libone.so\n");
  // A page past the library's end is none of its pages: its range ends there.
  const ByteRange past[] = {{0, 0x400000}};
  const ListedFile far[] = {{"1libone.so", past, 1}};
  TouchLibraryPages({far, 1}, settings_);
  const std::vector<std::string> touched = Work(record_.Take());
  ASSERT_FALSE(touched.empty());
  EXPECT_LT(touched.size(), 0x400000u / kPageBytes);
  EXPECT_LT(touched.size(), std::filesystem::file_size(folder_ / "libone.so") / kPageBytes + 16);
}

TEST_F(PrefetchWork, FilesAreReadInBlocksAndOneThatDoesNotOpenIsPassedOver) {
  const ByteRange rul[] = {{0, 0x2800}, {0x10000, 0x1000}};
  const ByteRange none[] = {{0, 10}};
  const ListedFile files[] = {{"1nofile.dat", none, 1}, {"1ovhp.rul", rul, 2}};
  ReadFileRanges({files, 2}, settings_);
  EXPECT_EQ(Shown(record_.Take(), folder_.string()),
            "open-failed nofile.dat\n"
            "open ovhp.rul\n"
            "read ovhp.rul 0+4096\n"
            "read ovhp.rul 4096+4096\n"
            "read ovhp.rul 8192+2048\n"
            "read ovhp.rul 65536+4096\n"
            "close ovhp.rul\n");
}

// An empty folder is never a search path, and a folder that is not absolute
// is never a folder of the program's.
TEST_F(PrefetchWork, AFileIsLookedForOnlyInAnAbsoluteFolderItsEntryNames) {
  PrefetchSettings s;
  s.sharedFolder = "/opt/mavo/lib\\";
  s.productFolder = "";
  EXPECT_EQ(ListedFilePath(s, "0libmavoplatform.so"), "/opt/mavo/lib/libmavoplatform.so");
  EXPECT_EQ(ListedFilePath(s, "1libovmavo.so"), "");
  s.productFolder = "programs\\";
  EXPECT_EQ(ListedFilePath(s, "1libovmavo.so"), "");
  EXPECT_EQ(ListedFilePath(s, "2libovmavo.so"), "");
  EXPECT_EQ(ListedFilePath(s, "0"), "");
  s.productFolder = std::string(250, 'x').insert(0, "/") + "\\";
  EXPECT_EQ(ListedFilePath(s, "1libovmavo.so"), "") << "past the buffer";
  const ByteRange any[] = {{0, 0x1000}};
  const ListedFile files[] = {{"1libone.so", any, 1}};
  PrefetchSettings empty;
  TouchLibraryPages({files, 1}, empty);
  ReadFileRanges({files, 1}, empty);
  EXPECT_EQ(Shown(record_.Take(), ""), "");
}

// The background list's two parts in slices touch and read what a run at
// once does, in the same order, whatever the budget; each slice releases
// what it loaded; the cursor ends back at the start.
TEST_F(PrefetchWork, SlicesDoWhatARunAtOnceDoes) {
  const PrefetchList& list = *FindPrefetchList(12);
  TouchLibraryPages(list.touch, settings_);
  ReadFileRanges(list.read, settings_);
  const std::vector<std::string> whole = Work(record_.Take());
  ASSERT_GT(whole.size(), 20u);
  for (const std::uint64_t budget : {kSliceBytes, std::uint64_t{0x3000}, std::uint64_t{1}}) {
    SCOPED_TRACE(budget);
    std::vector<WarmEvent> events;
    int slices = 0;
    for (const bool touch : {true, false}) {
      const ListPart& part = touch ? list.touch : list.read;
      PrefetchCursor cursor = StartOf(part);
      for (bool done = false; !done; ++slices) {
        done = touch ? TouchLibrarySlice(part, cursor, budget, settings_) : ReadFileSlice(part, cursor, budget, settings_);
        std::vector<WarmEvent> slice = record_.Take();
        int open = 0;
        for (const WarmEvent& e : slice) open += e.kind == Kind::kLoad || e.kind == Kind::kOpen ? 1 : e.kind == Kind::kRelease || e.kind == Kind::kClose ? -1 : 0;
        EXPECT_EQ(open, 0) << "a slice keeps nothing loaded or open";
        std::uint64_t work = 0;
        for (const WarmEvent& e : slice) work += e.kind == Kind::kTouch ? kPageBytes : e.kind == Kind::kRead ? e.length : 0;
        EXPECT_LT(work, budget + kPageBytes) << "a slice keeps to its budget";
        events.insert(events.end(), slice.begin(), slice.end());
        ASSERT_LT(slices, 100000);
      }
      const PrefetchCursor start = StartOf(part);
      EXPECT_EQ(cursor.file, start.file);
      EXPECT_EQ(cursor.range, start.range);
      EXPECT_EQ(cursor.left, start.left);
    }
    EXPECT_EQ(Work(events), whole);
    if (budget == kSliceBytes) {
      EXPECT_LT(slices, 12);
    }
    if (budget == 1) {
      EXPECT_GT(slices, static_cast<int>(whole.size()));
    }
  }
  PrefetchCursor cursor = StartOf(list.touch);
  EXPECT_FALSE(TouchLibrarySlice(list.touch, cursor, 0, settings_));
  EXPECT_FALSE(ReadFileSlice(list.read, cursor, 0, settings_));
  EXPECT_TRUE(record_.Take().empty());
}

// A library that does not load counts its ranges as done and a file that
// does not open is passed over: the slices still reach the end.
TEST_F(PrefetchWork, SlicesPassOverWhatIsMissing) {
  std::filesystem::remove(folder_ / "libovmavo.so");
  std::filesystem::remove(folder_ / "ovhp.rul");
  const PrefetchList& list = *FindPrefetchList(11);
  PrefetchCursor touch = StartOf(list.touch);
  int slices = 0;
  while (!TouchLibrarySlice(list.touch, touch, kSliceBytes, settings_)) ASSERT_LT(++slices, 100);
  PrefetchCursor read = StartOf(list.read);
  EXPECT_TRUE(ReadFileSlice(list.read, read, kSliceBytes, settings_));
  const std::string shown = Shown(record_.Take(), folder_.string());
  EXPECT_NE(shown.find("load-failed libovmavo.so\n"), std::string::npos) << shown;
  EXPECT_NE(shown.find("open-failed ovhp.rul\n"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("touch libovmavo.so"), std::string::npos) << shown;
  EXPECT_NE(shown.find("touch libmavolib.so 0\n"), std::string::npos) << shown;
}

// The settings from the machine's registry: a folder of 256 characters keeps
// them all and its "\"; a longer one, an empty one or one of another type is
// no folder; a flags value not a number is 0; memory past 32 bits is kept at
// the most 32 bits hold.
TEST_F(PrefetchWork, TheSettingsAreTheRegistrysValuesTakenWithCare) {
  const platform::MachineFacts machine{0x123456789ull, 1};
  platform::SetMachineFactsForTests(&machine);
  const std::string longest(256, 'f');
  const struct {
    const char* name;
    std::function<void(platform::RegistryKey&)> write;
    std::string shared;
    std::string product;
  } cases[] = {
      {"256 characters", [&](platform::RegistryKey& k) {
         ASSERT_EQ(k.SetString("Ovlib32", "/" + longest.substr(1)), platform::ERROR_SUCCESS);
         ASSERT_EQ(k.SetString("Mavowin8", "/opt/mavo"), platform::ERROR_SUCCESS);
       }, "/" + longest.substr(1) + "\\", "/opt/mavo\\"},
      {"257 characters", [&](platform::RegistryKey& k) {
         ASSERT_EQ(k.SetString("Ovlib32", longest + "g"), platform::ERROR_SUCCESS);
         ASSERT_EQ(k.SetString("Mavowin8", ""), platform::ERROR_SUCCESS);
       }, "", ""},
      {"another type", [&](platform::RegistryKey& k) {
         ASSERT_EQ(k.SetDword("Ovlib32", 7), platform::ERROR_SUCCESS);
         ASSERT_EQ(k.SetString("Mavowin8", "/usr/lib/mavo/"), platform::ERROR_SUCCESS);
       }, "", "/usr/lib/mavo/\\"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::RegistryKey folders;
    ASSERT_EQ(platform::RegistryKey::Create(platform::RegistryRoot::LocalMachine, kFolderKey, folders),
              platform::ERROR_SUCCESS);
    c.write(folders);
    const PrefetchSettings s = ReadPrefetchSettings();
    EXPECT_EQ(s.sharedFolder, c.shared);
    EXPECT_EQ(s.productFolder, c.product);
    EXPECT_EQ(s.memory, 0xFFFFFFFFu);
    EXPECT_EQ(s.platformId, 1u);
  }
  platform::RegistryKey system;
  ASSERT_EQ(platform::RegistryKey::Create(platform::RegistryRoot::LocalMachine, kFlagsKey, system),
            platform::ERROR_SUCCESS);
  EXPECT_EQ(ReadPrefetchSettings().flags, 0u) << "no value";
  ASSERT_EQ(system.SetString("MAVOFAST", "3"), platform::ERROR_SUCCESS);
  EXPECT_EQ(ReadPrefetchSettings().flags, 0u) << "a text";
  ASSERT_EQ(system.SetDword("MAVOFAST", 3), platform::ERROR_SUCCESS);
  EXPECT_EQ(ReadPrefetchSettings().flags, 3u);
  // The user's own value is not the machine's.
  ASSERT_EQ(system.SetDword("MAVOFAST", 0), platform::ERROR_SUCCESS);
  platform::RegistryKey user;
  ASSERT_EQ(platform::RegistryKey::Create(platform::RegistryRoot::CurrentUser, kFlagsKey, user), platform::ERROR_SUCCESS);
  ASSERT_EQ(user.SetDword("MAVOFAST", 1), platform::ERROR_SUCCESS);
  EXPECT_EQ(ReadPrefetchSettings().flags, 0u);
  platform::SetMachineFactsForTests(nullptr);
}

}  // namespace
}  // namespace mavo::prefetch
