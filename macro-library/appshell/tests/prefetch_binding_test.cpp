/*
 * Drives the binding to the prefetch library with small test libraries that lack one or more
 * entries, or with a file that does not exist. A test resets the binding, binds or reports a
 * stage, then compares the answer with the binding's state and with whether the library is still
 * loaded. The test libraries keep a record of the calls they got, which is read and changed
 * through an ordinal. The binding is shared by the tests, so the fixture resets it before and
 * after each one.
 */
#include <gtest/gtest.h>

#include <string>

#include "macro-library/appshell/prefetch_binding.h"
#include "macro-library/core/mavo_lib.h"
#include "platform/com/program_library.h"
#include "platform/com/tests/test_ordinal_library.h"
#include "platform/settings/registry_key.h"
#include "platform/settings/tests/temp_settings_home.h"

namespace mavo::mavolib {
namespace {

using namespace platform;
namespace ordinal = platform::testordinal;

// What the test library recorded, read through a load of the test's own that
// it gives back at once.
struct Seen {
  // Stays at -1 when the library cannot be loaded, which no real count of calls equals.
  std::int32_t calls = -1;
  std::int32_t first = -1;
};

Seen Recorded(const char* file) {
  Seen seen;
  // While the binding has the library loaded, this load reaches the same module and so the same
  // record.
  ProgramLibrary* library = LoadProgramLibrary(file);
  if (!library) return seen;
  auto record = reinterpret_cast<ordinal::RecordFn>(FindLibraryOrdinal(library, ordinal::kRecordOrdinal));
  seen.calls = record()->calls;
  seen.first = record()->codes[0];
  FreeProgramLibrary(library);
  return seen;
}

void SetAnswer(ProgramLibrary* library, std::int32_t answer) {
  // The record is writable, so a test can set what the library's result entry will answer.
  reinterpret_cast<ordinal::RecordFn>(FindLibraryOrdinal(library, ordinal::kRecordOrdinal))()->answer = answer;
}

void WriteSwitch(const char* text) {
  RegistryKey key;
  ASSERT_EQ(RegistryKey::Create(RegistryRoot::LocalMachine, kPrefetchSwitchKey, key), ERROR_SUCCESS);
  ASSERT_EQ(key.SetString("", text), ERROR_SUCCESS);
}

class PrefetchBinding : public ::testing::Test {
 protected:
  void SetUp() override { ResetPrefetchForTests(ordinal::kBothFileName); }
  void TearDown() override { ResetPrefetchForTests(); }
  // As a member it exists before SetUp and outlasts TearDown, so the settings a test writes stay
  // in the temporary home.
  TempSettingsHome home_;
};

TEST_F(PrefetchBinding, ANewLibraryObjectReportsItsStageOnceAndItsDestructionUnloadsTheLibrary) {
  auto* lib = new CMavoLib;
  EXPECT_TRUE(PrefetchStateForTests().bound);
  EXPECT_EQ(PrefetchStateForTests().useCount, 1);  // the object's own use, kept
  const Seen seen = Recorded(ordinal::kBothFileName);
  EXPECT_EQ(seen.calls, 1);
  EXPECT_EQ(seen.first, kPrefetchStageLibraryObject);
  ASSERT_EQ(BindPrefetchLibrary(), 1);  // a second use still open
  // Two uses are open here, yet destroying the object brings the count to 0 and unloads the
  // library instead of closing just one use.
  lib->ExternalRelease();
  EXPECT_FALSE(PrefetchStateForTests().bound);
  EXPECT_EQ(PrefetchStateForTests().useCount, 0);
  EXPECT_FALSE(IsProgramLibraryLoaded(ordinal::kBothFileName));
}

// The whole default value is compared, in any case; the key is the machine's.
TEST_F(PrefetchBinding, TheSwitchOffInAnyCaseStopsEveryLoadAndOfflineDoesNot) {
  const struct {
    const char* value;
    bool loads;
  } cases[] = {{"OFF", false}, {"off", false}, {"oFf", false}, {"OFFLINE", true}, {"ON", true}, {"", true}};
  for (const auto& c : cases) {
    // Starts each row afresh, so that one row's switched-off state cannot carry over into the
    // next.
    ResetPrefetchForTests(ordinal::kBothFileName);
    WriteSwitch(c.value);
    EXPECT_EQ(BindPrefetchLibrary(), c.loads ? 1 : 0) << c.value;
    // The report answers 1 in either case: with OFF the bind gives 0 and nothing is loaded, but
    // the caller of a stage sees no failure.
    EXPECT_EQ(ReportPrefetchStage(kPrefetchStageNewWindow), 1) << c.value;
    EXPECT_EQ(IsProgramLibraryLoaded(ordinal::kBothFileName), c.loads) << c.value;
    ReleasePrefetchLibrary(1);
  }
  // "OFF" as the user's setting instead of the machine's changes nothing.
  ResetPrefetchForTests(ordinal::kBothFileName);
  WriteSwitch("ON");
  RegistryKey user;
  // The same key under the user's root; the machine's value stays ON, so the bind still succeeds.
  ASSERT_EQ(RegistryKey::Create(RegistryRoot::CurrentUser, kPrefetchSwitchKey, user), ERROR_SUCCESS);
  ASSERT_EQ(user.SetString("", "OFF"), ERROR_SUCCESS);
  EXPECT_EQ(BindPrefetchLibrary(), 1);
  ReleasePrefetchLibrary(1);
}

TEST_F(PrefetchBinding, ALibraryWithoutItsStageEntryTurnsPrefetchingOffForGood) {
  ResetPrefetchForTests(ordinal::kThirdOnlyFileName);
  EXPECT_EQ(BindPrefetchLibrary(), 0);
  EXPECT_FALSE(PrefetchStateForTests().enabled);
  // The use is taken back here, unlike with a missing library, whose failed load leaves its use
  // counted.
  EXPECT_EQ(PrefetchStateForTests().useCount, 0);
  EXPECT_FALSE(IsProgramLibraryLoaded(ordinal::kThirdOnlyFileName));
  // With prefetching off, a stage still answers 1 and does not try the load again.
  EXPECT_EQ(ReportPrefetchStage(kPrefetchStageIdle), 1);
  EXPECT_FALSE(IsProgramLibraryLoaded(ordinal::kThirdOnlyFileName));
}

// The stage's own answer is passed on only when the library says it has one.
TEST_F(PrefetchBinding, AStageAnswersTheLibrarysAnswerOnlyWhenItHasTheResultEntry) {
  const struct {
    const char* file;
    std::int32_t expected;
  } cases[] = {{ordinal::kFirstOnlyFileName, 1}, {ordinal::kBothFileName, 0}};
  for (const auto& c : cases) {
    ResetPrefetchForTests(c.file);
    ASSERT_EQ(BindPrefetchLibrary(), 1) << c.file;
    ProgramLibrary* own = LoadProgramLibrary(c.file);
    // The library now answers 0: without the result entry the report ignores that and gives 1,
    // with it the 0 comes through.
    SetAnswer(own, 0);
    EXPECT_EQ(ReportPrefetchStage(kPrefetchStageIdle), c.expected) << c.file;
    EXPECT_EQ(PrefetchStateForTests().useCount, 1) << c.file;  // the report's use closed, the bind's open
    // Puts the answer back while the library is still held, so no 0 is left in its record.
    SetAnswer(own, 1);
    FreeProgramLibrary(own);
    ReleasePrefetchLibrary(0);
    EXPECT_FALSE(PrefetchStateForTests().bound) << c.file;
  }
}

TEST_F(PrefetchBinding, AMissingLibraryAnswersOneAndIsLookedForAgainAtTheNextStage) {
  ResetPrefetchForTests("libmavonosuchprefetch.so");
  EXPECT_EQ(ReportPrefetchStage(kPrefetchStageLibraryObject), 1);
  EXPECT_TRUE(PrefetchStateForTests().enabled);
  EXPECT_EQ(PrefetchStateForTests().useCount, 1);  // the failed load's use stays counted
  // The bind answers 0 but still counts its use, so the count goes from 1 to 2; prefetching stays
  // enabled, which lets the next stage look again.
  EXPECT_EQ(BindPrefetchLibrary(), 0);
  EXPECT_EQ(PrefetchStateForTests().useCount, 2);
}

}  // namespace
}  // namespace mavo::mavolib
