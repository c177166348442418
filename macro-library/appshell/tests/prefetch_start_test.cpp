// The macro library's start with the real prefetch module of the program
// folder: the library object's stage warms what the machine's flags ask
// for, the idle stage starts the module's one thread, and the library's
// destruction, which unloads the module at once, leaves it loaded until
// that thread is done.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "macro-library/appshell/prefetch_binding.h"
#include "macro-library/core/mavo_lib.h"
#include "platform/com/program_library.h"
#include "platform/settings/registry_key.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/system/cache_warming.h"
#include "platform/system/idle_thread.h"
#include "platform/system/tests/warm_record.h"

namespace mavo::mavolib {
namespace {

using platform::WarmEvent;

// Sets up a machine on which warming has something to do: a folder with the files to warm, the
// settings that lead to it and the flag that asks for it. All of this has to stand before a test
// creates the library object, whose constructor already reports the first stage.
class PrefetchStart : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetPrefetchForTests();
    folder_ = std::filesystem::path(home_.folder()) / "suite";
    std::filesystem::create_directories(folder_);
    for (const char* name : {"libmavolib.so", "libovmavo.so", "libmavoplatform.so", "ovhp.rul"}) {
      // Each file gets 0x60000 bytes, 393,216, so there is real content to read.
      std::ofstream(folder_ / name, std::ios::binary) << std::string(0x60000, 'b');
    }
    platform::RegistryKey folders;
    ASSERT_EQ(platform::RegistryKey::Create(platform::RegistryRoot::LocalMachine,
                                            "SOFTWARE\\Orvane\\Common\\SETUP\\Folder", folders),
              platform::ERROR_SUCCESS);
    // Both folder names lead to the same place, so one set of files serves either lookup.
    ASSERT_EQ(folders.SetString("Ovlib32", folder_.string()), platform::ERROR_SUCCESS);
    ASSERT_EQ(folders.SetString("Mavowin8", folder_.string()), platform::ERROR_SUCCESS);
    platform::RegistryKey system;
    ASSERT_EQ(platform::RegistryKey::Create(platform::RegistryRoot::LocalMachine,
                                            "SOFTWARE\\Orvane\\Mavo\\8.0\\User\\System", system),
              platform::ERROR_SUCCESS);
    ASSERT_EQ(system.SetDword("MAVOFAST", 1), platform::ERROR_SUCCESS);
  }
  void TearDown() override {
    // The hold must go first, or the wait below would never end when a test stopped early with a
    // thread held. The binding is reset once no thread runs any more.
    platform::HoldIdleThreadsForTests(false);
    platform::WaitForIdleThreadsForTests();
    ResetPrefetchForTests();
  }
  std::vector<WarmEvent> Take() { return record_.Take(); }
  // Keeps the order of the open events and drops the folder, which differs from run to run.
  static std::vector<std::string> Opened(const std::vector<WarmEvent>& events) {
    std::vector<std::string> out;
    for (const WarmEvent& e : events) {
      if (e.kind == WarmEvent::Kind::kOpen) out.push_back(std::filesystem::path(e.path).filename().string());
    }
    return out;
  }

  // Declared first and so destroyed last, after the record; the folder above lies inside it.
  platform::TempSettingsHome home_;
  std::filesystem::path folder_;
  platform::testing::WarmRecord record_;
};

TEST_F(PrefetchStart, TheLibraryObjectsStageWarmsAndItsEndWaitsForTheThread) {
  auto* lib = new CMavoLib;
  ASSERT_TRUE(PrefetchStateForTests().bound) << "the program folder holds the module";
  EXPECT_EQ(PrefetchStateForTests().hasResult, 1);
  // Two of the four files are opened at this stage; taking the events here also keeps them out of
  // the check after the thread's run.
  EXPECT_EQ(Opened(Take()), (std::vector<std::string>{"libmavolib.so", "libovmavo.so"}));
  // The number of started threads is shared across tests, so only the difference from here counts.
  const std::uint32_t before = platform::IdleThreadsStartedForTests();
  // Keeps the thread from running on, so that the unloading below surely happens while it is still
  // waiting.
  platform::HoldIdleThreadsForTests(true);
  EXPECT_EQ(ReportPrefetchStage(kPrefetchStageIdle), 1);
  EXPECT_EQ(ReportPrefetchStage(kPrefetchStageIdle), 1);
  // Two idle reports start one thread, not two.
  EXPECT_EQ(platform::IdleThreadsStartedForTests(), before + 1);
  // The library's end unloads the module while the thread still waits.
  lib->ExternalRelease();
  EXPECT_FALSE(PrefetchStateForTests().bound);
  // The binding is already gone, so it is the waiting thread that keeps the module loaded; its
  // code would otherwise vanish under it.
  EXPECT_TRUE(platform::IsProgramLibraryLoaded(kPrefetchLibraryFileName));
  platform::HoldIdleThreadsForTests(false);
  platform::WaitForIdleThreadsForTests();
  // Once the thread has ended, its hold on the module is gone too.
  EXPECT_FALSE(platform::IsProgramLibraryLoaded(kPrefetchLibraryFileName));
  const std::vector<WarmEvent> done = Take();
  ASSERT_FALSE(done.empty());
  // Warming on the thread must be marked as background, unlike a read that a caller waits for.
  for (const WarmEvent& e : done) EXPECT_TRUE(e.background) << platform::WarmEventName(e.kind) << " " << e.path;
  const std::vector<std::string> opened = Opened(done);
  EXPECT_EQ(opened, (std::vector<std::string>{"ovhp.rul"})) << "the thread's read part; its libraries do not load";
}

}  // namespace
}  // namespace mavo::mavolib
