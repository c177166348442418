/*
 * Checks loading a library by bare file name from the program folder, finding its exports by
 * number and counting its loads. An ordinal is looked up as a symbol whose name ends in that
 * number, and each successful load is paired with one free.
 */
#include <gtest/gtest.h>

#include "platform/com/program_library.h"
#include "platform/com/tests/test_ordinal_library.h"

namespace mavo::platform {
namespace {

namespace ordinal = testordinal;

TEST(ProgramLibrary, ExportNByOrdinalIsTheSymbolOrdinalN) {
  EXPECT_EQ(OrdinalExportName(1), "Ordinal1");
  EXPECT_EQ(OrdinalExportName(404), "Ordinal404");
  ProgramLibrary* both = LoadProgramLibrary(ordinal::kBothFileName);
  ASSERT_NE(both, nullptr);
  auto stage = reinterpret_cast<ordinal::StageFn>(FindLibraryOrdinal(both, 1));
  auto result = reinterpret_cast<ordinal::ResultFn>(FindLibraryOrdinal(both, 3));
  auto record = reinterpret_cast<ordinal::RecordFn>(FindLibraryOrdinal(both, ordinal::kRecordOrdinal));
  ASSERT_NE(stage, nullptr);
  ASSERT_NE(result, nullptr);
  ASSERT_NE(record, nullptr);
  // Ordinals may have gaps: a number without an export gives null, even between two that exist.
  EXPECT_EQ(FindLibraryOrdinal(both, 2), nullptr);
  // Counts from the record's present state instead of assuming zero. If before is 0, stage(52)
  // raises calls to 1 and puts 52 in codes[0].
  const std::int32_t before = record()->calls;
  EXPECT_EQ(stage(52), 1);
  EXPECT_EQ(record()->calls, before + 1);
  EXPECT_EQ(record()->codes[before], 52);
  EXPECT_EQ(result(), 1);
  // The function pointers found above must not be called after this, as their code may be
  // unloaded.
  FreeProgramLibrary(both);

  ProgramLibrary* first = LoadProgramLibrary(ordinal::kFirstOnlyFileName);
  ASSERT_NE(first, nullptr);
  EXPECT_NE(FindLibraryOrdinal(first, 1), nullptr);
  EXPECT_EQ(FindLibraryOrdinal(first, 3), nullptr);
  FreeProgramLibrary(first);
}

// Only a file of the program folder, named without a folder, loads: a name
// cannot lead the loader elsewhere.
TEST(ProgramLibrary, OnlyAFileOfTheProgramFolderLoads) {
  // Any folder part is refused, even "./". The last name is one the system's own search would
  // find, so a bare name must not be left to that search.
  const char* refused[] = {"",
                           "libnosuchlibrary.so",
                           "../bin/libmavotestordinal.so",
                           "/usr/lib/x86_64-linux-gnu/libm.so.6",
                           "./libmavotestordinal.so",
                           "libm.so.6"};
  for (const char* name : refused) {
    ProgramLibrary* library = LoadProgramLibrary(name);
    EXPECT_EQ(library, nullptr) << name;
    // Runs with null for each refused name, so freeing null has to be accepted.
    FreeProgramLibrary(library);
  }
}

TEST(ProgramLibrary, ALibraryGoesWithItsLastLoad) {
  ProgramLibrary* a = LoadProgramLibrary(ordinal::kThirdOnlyFileName);
  ProgramLibrary* b = LoadProgramLibrary(ordinal::kThirdOnlyFileName);
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(IsProgramLibraryLoaded(ordinal::kThirdOnlyFileName));
  FreeProgramLibrary(a);
  EXPECT_TRUE(IsProgramLibraryLoaded(ordinal::kThirdOnlyFileName));
  FreeProgramLibrary(b);
  // Holds only if no other test leaves a load of this file open.
  EXPECT_FALSE(IsProgramLibraryLoaded(ordinal::kThirdOnlyFileName));
}

}  // namespace
}  // namespace mavo::platform
