// The prefetch module as its caller meets it: loaded from the program folder,
// reached by its three ordinals, with the machine, the registry and a
// recorder of its work set by the test. Each case loads the module anew, so
// that it reads its settings again.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/com/program_library.h"
#include "platform/com/module_loader.h"
#include "platform/com/tests/test_ordinal_library.h"
#include "platform/settings/registry_key.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/system/cache_warming.h"
#include "platform/system/idle_thread.h"
#include "platform/system/machine_facts.h"
#include "platform/system/tests/warm_record.h"
#include "prefetch/lists/prefetch_lists.h"
#include "prefetch/work/prefetch_runs.h"
#include "prefetch/work/prefetch_settings.h"

namespace mavo::prefetch {
namespace {

using platform::WarmEvent;
using Kind = WarmEvent::Kind;
// Load and the unload test name the module by this one string, so both look at the same library.
constexpr char kModule[] = "libmavofast.so";

using StageFn = std::int32_t (*)(std::int32_t);
using FolderFn = const char* (*)();
using ResultFn = std::int32_t (*)();


// The files met, in order: "load", "load-failed", "release", "open",
// "open-failed", "close" with the file's name.
std::vector<std::string> FilesMet(const std::vector<WarmEvent>& events) {
  // Page touches and block reads are left out, so the result shows only which files were met and
  // in what order. Only the file name is kept, not the folder.
  std::vector<std::string> out;
  for (const WarmEvent& e : events) {
    if (e.kind == Kind::kTouch || e.kind == Kind::kRead) continue;
    out.push_back(std::string(platform::WarmEventName(e.kind)) + " " + std::filesystem::path(e.path).filename().string());
  }
  return out;
}

// The counterpart of FilesMet: only touches and reads, each with its path and then offset+length
// in decimal. A block of 4096 bytes at offset 8192 ends in "8192+4096".
std::vector<std::string> PagesAndBlocks(const std::vector<WarmEvent>& events) {
  std::vector<std::string> out;
  for (const WarmEvent& e : events) {
    if (e.kind != Kind::kTouch && e.kind != Kind::kRead) continue;
    out.push_back(std::string(platform::WarmEventName(e.kind)) + " " + e.path + " " + std::to_string(e.offset) + "+" +
                  std::to_string(e.length));
  }
  return out;
}

class PrefetchModule : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::path(home_.folder()) / "suite";
    std::filesystem::create_directories(folder_);
    // Every library the lists name but the SGML modules, which are not there.
    std::set<std::string> names;
    for (const PrefetchList& list : PrefetchLists()) {
      for (const ListPart* part : {&list.touch, &list.read}) {
        // The first character is the folder digit, so entry + 1 is the plain file name. The set
        // keeps one copy of a name that several lists share, as copy_file fails when the target
        // exists.
        for (const ListedFile& file : part->Files()) names.insert(file.entry + 1);
      }
    }
    for (const std::string& name : names) {
      if (name.find("sgml") != std::string::npos || name.find("tagls") != std::string::npos) continue;
      if (name == "ovhp.rul") {
        std::ofstream(folder_ / name, std::ios::binary) << std::string(0x20000, 'r');
      } else {
        // Every library is a copy of the same test library. A range past its end stops early, but
        // it does so alike in the module's run and in the test's.
        std::filesystem::copy_file(platform::ProgramFolder() + "/" + platform::testordinal::kBothFileName, folder_ / name);
      }
    }
    platform::RegistryKey folders;
    ASSERT_EQ(platform::RegistryKey::Create(platform::RegistryRoot::LocalMachine, kFolderKey, folders),
              platform::ERROR_SUCCESS);
    ASSERT_EQ(folders.SetString(kSharedFolderValue, folder_.string()), platform::ERROR_SUCCESS);
    ASSERT_EQ(folders.SetString(kProductFolderValue, folder_.string()), platform::ERROR_SUCCESS);
    // These must match what the module makes of the registry values: it adds the backslash itself,
    // so the values above are set without one.
    settings_.sharedFolder = settings_.productFolder = folder_.string() + "\\";
  }
  void TearDown() override {
    // The hold has to go before the wait, or a thread held at its start would never end. The
    // module is unloaded only after its thread is done.
    platform::HoldIdleThreadsForTests(false);
    platform::FailIdleThreadStartsForTests(false);
    platform::WaitForIdleThreadsForTests();
    Unload();
    platform::SetMachineFactsForTests(nullptr);
  }

  // The module loaded on this machine with these flags.
  void Load(std::uint32_t memory, std::uint32_t platformId, std::uint32_t flags) {
    // A module that is still loaded would not run its load-time constructor again and would keep
    // the earlier settings and thread flag.
    Unload();
    const platform::MachineFacts machine{memory, platformId};
    platform::SetMachineFactsForTests(&machine);
    platform::RegistryKey system;
    ASSERT_EQ(platform::RegistryKey::Create(platform::RegistryRoot::LocalMachine, kFlagsKey, system),
              platform::ERROR_SUCCESS);
    // Memory, platform and flags must all be in place before LoadProgramLibrary, because the
    // module reads them during the load and not at each stage call.
    ASSERT_EQ(system.SetDword(kFlagsValue, flags), platform::ERROR_SUCCESS);
    ASSERT_FALSE(platform::IsProgramLibraryLoaded(kModule)) << "the module reads its settings when it loads";
    module_ = platform::LoadProgramLibrary(kModule);
    ASSERT_NE(module_, nullptr);
    stage_ = reinterpret_cast<StageFn>(platform::FindLibraryOrdinal(module_, 1));
    ASSERT_NE(stage_, nullptr);
  }
  void Unload() {
    platform::FreeProgramLibrary(module_);
    module_ = nullptr;
    // The pointer leads into the module, so it is dropped along with it.
    stage_ = nullptr;
  }
  // What list n does at once, as the test's own run of it records it.
  std::vector<WarmEvent> RunOfList(std::int32_t n) {
    // The number must be one that a list has, since the result of the search is used without a
    // null check.
    const PrefetchList& list = *FindPrefetchList(n);
    // A background list has neither of the two excluded kinds, so it runs both parts here, at once
    // and on the test's thread.
    if (list.kind != ListKind::kRead) TouchLibraryPages(list.touch, settings_);
    if (list.kind != ListKind::kTouch) ReadFileRanges(list.read, settings_);
    // Take must also have been called before RunOfList, or the module's own events would be mixed
    // in with these.
    return record_.Take();
  }

  platform::TempSettingsHome home_;
  std::filesystem::path folder_;
  // Used only by the test's own runs. The module holds settings of its own, read from the
  // registry.
  PrefetchSettings settings_;
  platform::testing::WarmRecord record_;
  platform::ProgramLibrary* module_ = nullptr;
  // Ordinal 1 of the module now loaded; null between Unload and the next Load.
  StageFn stage_ = nullptr;
};

// Each stage on each machine runs the list it should, and answers 1.
TEST_F(PrefetchModule, EachStageRunsItsListOnItsMachine) {
  // The cases use each limit and the value one below it. With code '2' on kNt, kLarge gives list 3
  // and kLarge - 1 gives list 4, while kFull gives 2 and kFull - 1 gives 3.
  constexpr std::uint32_t kLarge = 0x1600000, kFull = 0x1E00000;
  constexpr std::uint32_t kNt = 2, kOlder = 1, kUnknown = 0xFFFFFFFF;
  // With codes '3', '4' and '5', flag 1 makes a large machine get the list of a small one: '3'
  // gives 5 instead of 10. Flag 2 makes '3' and '4' do nothing, even together with flag 1, but
  // leaves '7' at list 13.
  const struct {
    std::uint32_t memory, platformId, flags;
    // Characters and plain numbers are different codes: '6' runs nothing, while 6 runs list 6.
    std::int32_t code;
    std::int32_t list;  // 0: nothing
  } cases[] = {
      {kLarge, kNt, 0, '2', 3},      {kLarge - 1, kNt, 0, '2', 4},   {kFull, kNt, 0, '2', 2},
      {kFull - 1, kNt, 0, '2', 3},   {kLarge, kOlder, 0, '2', 2},     {kLarge - 1, kOlder, 0, '2', 4},
      {kLarge, kUnknown, 0, '2', 3}, {0xFFFFFFFF, kNt, 3, '2', 2},
      {kLarge, kNt, 2, '3', 0},      {kLarge, kNt, 1, '3', 5},        {kLarge - 1, kNt, 0, '3', 5},
      {kLarge, kOlder, 0, '3', 1},   {kLarge, kNt, 0, '3', 10},       {kLarge, kUnknown, 0, '3', 10},
      {kLarge - 1, kNt, 3, '3', 0},
      {kLarge, kNt, 0, '4', 0},      {kLarge, kNt, 1, '4', 6},        {kLarge, kNt, 3, '4', 0},
      {kLarge - 1, kNt, 0, '4', 6},  {kLarge, kNt, 1, '5', 7},        {kLarge - 1, kNt, 0, '5', 7},
      {kLarge, kNt, 0, '5', 0},      {kLarge, kNt, 1, '6', 0},        {kLarge - 1, kNt, 0, '6', 0},
      {kLarge, kNt, 2, '7', 13},     {kLarge - 1, kNt, 0, '7', 13},
      {kLarge, kNt, 0, 10, 10},      {kLarge, kNt, 0, 1, 1},          {kLarge, kNt, 0, 6, 6},
      {kLarge, kNt, 0, 8, 0},        {kLarge, kNt, 0, 9, 0},          {kLarge, kNt, 0, 0, 0},
      {kLarge, kNt, 0, 14, 0},       {kLarge, kNt, 0, -1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "memory " << std::hex << c.memory << " platform " << c.platformId << " flags "
                                      << c.flags << " code " << std::dec << c.code);
    Load(c.memory, c.platformId, c.flags);
    EXPECT_EQ(stage_(c.code), 1);
    // Taken before RunOfList starts to record into the same recorder.
    const std::vector<WarmEvent> done = record_.Take();
    if (c.list == 0) {
      EXPECT_TRUE(done.empty());
      continue;
    }
    const std::vector<WarmEvent> expected = RunOfList(c.list);
    // Without this, two empty records would compare equal and the case would prove nothing.
    ASSERT_FALSE(expected.empty());
    // Both views are needed: list 3 has no ranges, so only the files met can tell whether it ran.
    EXPECT_EQ(FilesMet(done), FilesMet(expected));
    EXPECT_EQ(PagesAndBlocks(done), PagesAndBlocks(expected));
  }
}

TEST_F(PrefetchModule, TheProgramFolderAndTheResultEntryAnswer) {
  Load(0x4000000, 2, 0);
  auto folder = reinterpret_cast<FolderFn>(platform::FindLibraryOrdinal(module_, 2));
  auto result = reinterpret_cast<ResultFn>(platform::FindLibraryOrdinal(module_, 3));
  ASSERT_NE(folder, nullptr);
  ASSERT_NE(result, nullptr);
  // The registry value was stored without the trailing backslash; the module's reading adds it.
  EXPECT_EQ(std::string(folder()), folder_.string() + "\\");
  EXPECT_EQ(result(), 1);
  // Ordinals only: no stage entry by a name.
  EXPECT_EQ(platform::FindLibraryExport(module_, "PrefetchStage"), nullptr);
  EXPECT_EQ(platform::FindLibraryOrdinal(module_, 4), nullptr);
  platform::RegistryKey folders;
  ASSERT_EQ(platform::RegistryKey::Open(platform::RegistryRoot::LocalMachine, kFolderKey, folders), platform::ERROR_SUCCESS);
  ASSERT_EQ(folders.DeleteValue(kProductFolderValue), platform::ERROR_SUCCESS);
  // The folder text is fixed at load time, so the deleted value shows only after a new load. The
  // old folder pointer belonged to the unloaded module and has to be looked up again.
  Load(0x4000000, 2, 0);
  folder = reinterpret_cast<FolderFn>(platform::FindLibraryOrdinal(module_, 2));
  EXPECT_EQ(std::string(folder()), "");
  // Without the folders nothing is looked for anywhere else.
  EXPECT_EQ(stage_('7'), 1);
  // An entry whose folder is unknown gets no path, so no open is even attempted and not so much as
  // an "open-failed" may name the file.
  const std::vector<std::string> met = FilesMet(record_.Take());
  EXPECT_TRUE(std::none_of(met.begin(), met.end(), [](const std::string& m) { return m.find("ovhp") != std::string::npos; }));
}

// 'e' starts the one background thread, on a small machine with list 11,
// else 12: the thread does what a run of the list at once does, in slices;
// no second thread ever starts, also after the first one ended.
TEST_F(PrefetchModule, TheIdleStageStartsOneBackgroundThreadForTheModulesLife) {
  // The two sizes lie on either side of the limit: 0x15FFFFF is one below 0x1600000.
  for (const auto& [memory, list] : {std::pair<std::uint32_t, std::int32_t>{0x15FFFFF, 11}, {0x1600000, 12}}) {
    SCOPED_TRACE(list);
    Load(memory, 2, 0);
    // Only the difference from this count is checked, as threads started by earlier loads are
    // counted too.
    const std::uint32_t before = platform::IdleThreadsStartedForTests();
    // Held before the stage runs, so that the thread cannot record anything before the checks
    // below.
    platform::HoldIdleThreadsForTests(true);
    EXPECT_EQ(stage_('e'), 1);
    EXPECT_EQ(platform::IdleThreadsStartedForTests(), before + 1);
    EXPECT_EQ(stage_('e'), 1);
    EXPECT_EQ(platform::IdleThreadsStartedForTests(), before + 1);
    EXPECT_TRUE(record_.Take().empty()) << "the thread waits at its start";
    platform::HoldIdleThreadsForTests(false);
    platform::WaitForIdleThreadsForTests();
    // The record is complete only after the wait; taken sooner, it could miss the last slices.
    const std::vector<WarmEvent> done = record_.Take();
    ASSERT_FALSE(done.empty());
    EXPECT_TRUE(std::all_of(done.begin(), done.end(), [](const WarmEvent& e) { return e.background; }));
    // The files met are not compared, because a library is loaded again in each slice that goes on
    // with it. The pages and blocks are the same however the work is cut.
    EXPECT_EQ(PagesAndBlocks(done), PagesAndBlocks(RunOfList(list)));
    // The thread has ended by now, yet the flag that it was started stays set while the module is
    // loaded.
    EXPECT_EQ(stage_('e'), 1);
    EXPECT_EQ(stage_(list), 1) << "the list's number is the same stage";
    EXPECT_EQ(platform::IdleThreadsStartedForTests(), before + 1);
    EXPECT_TRUE(record_.Take().empty());
  }
}

TEST_F(PrefetchModule, AThreadThatCouldNotStartIsTriedAgain) {
  Load(0x4000000, 2, 0);
  const std::uint32_t before = platform::IdleThreadsStartedForTests();
  platform::FailIdleThreadStartsForTests(true);
  // A failed start is not reported to the caller: the answer is still 1, and only the thread count
  // shows it.
  EXPECT_EQ(stage_('e'), 1);
  EXPECT_EQ(platform::IdleThreadsStartedForTests(), before);
  platform::FailIdleThreadStartsForTests(false);
  // The failed attempt left the started flag unset, so this call gets through to a real start.
  EXPECT_EQ(stage_('e'), 1);
  EXPECT_EQ(platform::IdleThreadsStartedForTests(), before + 1);
  platform::WaitForIdleThreadsForTests();
  EXPECT_FALSE(record_.Take().empty());
}

// Unloaded while its thread still runs, the module stays until the thread
// is done with it; then it goes.
TEST_F(PrefetchModule, TheModuleStaysLoadedWhileItsThreadRuns) {
  Load(0x4000000, 2, 0);
  // Keeps the thread at its start, so it is sure to be unfinished when the test lets go of the
  // module.
  platform::HoldIdleThreadsForTests(true);
  EXPECT_EQ(stage_('e'), 1);
  Unload();
  EXPECT_TRUE(platform::IsProgramLibraryLoaded(kModule));
  platform::HoldIdleThreadsForTests(false);
  platform::WaitForIdleThreadsForTests();
  EXPECT_FALSE(platform::IsProgramLibraryLoaded(kModule));
  // The list's work was done after the test had given up its own hold on the module.
  EXPECT_FALSE(PagesAndBlocks(record_.Take()).empty());
}

}  // namespace
}  // namespace mavo::prefetch
