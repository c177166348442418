// The platform's part of the start-up prefetch: the machine's facts, pages
// touched only inside a library, files read only by absolute path, and the
// idle threads with their start latch.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include "platform/com/module_loader.h"
#include "platform/com/tests/test_ordinal_library.h"
#include "platform/system/cache_warming.h"
#include "platform/system/idle_thread.h"
#include "platform/system/machine_facts.h"
#include "platform/system/tests/warm_record.h"

namespace mavo::platform {
namespace {

TEST(MachineFacts, TheMachinesOwnUntilATestSetsItsOwn) {
  const MachineFacts own = QueryMachineFacts();
  // 0x1600000 is 22 MiB, one byte more than the memory of the small machine below.
  EXPECT_GT(own.physicalMemory, 0x1600000u);
  EXPECT_EQ(own.platformId, kPlatformIdNt);
  const MachineFacts small{0x15FFFFF, kPlatformIdUnknown};
  SetMachineFactsForTests(&small);
  EXPECT_EQ(QueryMachineFacts().physicalMemory, 0x15FFFFFu);
  EXPECT_EQ(QueryMachineFacts().platformId, kPlatformIdUnknown);
  // The replacement is shared by the whole process, so it has to be taken back before other tests
  // query the machine.
  SetMachineFactsForTests(nullptr);
  EXPECT_EQ(QueryMachineFacts().physicalMemory, own.physicalMemory);
}

TEST(CacheWarming, PagesOutsideTheLibraryAreNeverRead) {
  // Made before the first load, since only events that come while it lives are recorded.
  testing::WarmRecord record;
  const std::string path = ProgramFolder() + "/" + testordinal::kBothFileName;
  WarmLibrary* library = LoadLibraryToWarm(path);
  ASSERT_NE(library, nullptr);
  EXPECT_TRUE(TouchLibraryPage(library, 0));
  const auto size = std::filesystem::file_size(path);
  // A mapped library can span more than its file's size, so the offset goes 16 MiB beyond it.
  EXPECT_FALSE(TouchLibraryPage(library, size + (std::uint64_t{1} << 24)));
  EXPECT_FALSE(TouchLibraryPage(library, std::uint64_t{1} << 40));
  EXPECT_FALSE(TouchLibraryPage(library, ~std::uint64_t{0}));
  ReleaseWarmLibrary(library);
  EXPECT_EQ(LoadLibraryToWarm(testordinal::kBothFileName), nullptr) << "a bare name is never searched for";
  EXPECT_EQ(OpenFileToWarm("ovhp.rul"), nullptr);
  const std::vector<WarmEvent> events = record.Take();
  // The three refused touches leave no event: what remains is one load, one touch, one release and
  // the two failures.
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ(events[0].kind, WarmEvent::Kind::kLoad);
  EXPECT_EQ(events[1].kind, WarmEvent::Kind::kTouch);
  EXPECT_EQ(events[2].kind, WarmEvent::Kind::kRelease);
  EXPECT_EQ(events[3].kind, WarmEvent::Kind::kLoadFailed);
  EXPECT_EQ(events[4].kind, WarmEvent::Kind::kOpenFailed);
  EXPECT_FALSE(events[1].background);
}

// Atomic because CountRun writes them on the idle thread while the test reads them on its own.
std::atomic<int> gRuns{0};
std::atomic<bool> gOnIdle{false};
void CountRun() {
  gOnIdle = OnIdleThread();
  ++gRuns;
}

TEST(IdleThread, AThreadWaitsAtTheLatchAndAFailedStartStartsNone) {
  // The count runs on over the whole process, so the test compares the difference.
  const std::uint32_t before = IdleThreadsStartedForTests();
  // The latch must be closed before the start, or the thread could run before the zero below is
  // checked.
  HoldIdleThreadsForTests(true);
  ASSERT_TRUE(StartIdleThread(&CountRun));
  EXPECT_EQ(gRuns.load(), 0);
  HoldIdleThreadsForTests(false);
  WaitForIdleThreadsForTests();
  EXPECT_EQ(gRuns.load(), 1);
  EXPECT_TRUE(gOnIdle.load());
  EXPECT_FALSE(OnIdleThread());
  FailIdleThreadStartsForTests(true);
  EXPECT_FALSE(StartIdleThread(&CountRun));
  FailIdleThreadStartsForTests(false);
  EXPECT_FALSE(StartIdleThread(nullptr));
  // Gives a thread started by mistake the time to show in gRuns.
  WaitForIdleThreadsForTests();
  EXPECT_EQ(gRuns.load(), 1);
  EXPECT_EQ(IdleThreadsStartedForTests(), before + 1);
}

}  // namespace
}  // namespace mavo::platform
