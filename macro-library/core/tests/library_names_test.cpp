/*
 * Checks the library class's member table from three sides: its own numbering and ordering, the
 * tab-separated data file it has to match, and what happens when its names are called through
 * dispatch. LibraryClassInfo, UvraMemberOf and UvraFindMember give the dispatch view of a name,
 * while the LibraryRowOf lookups give its slot and entry kind. The member count 1497 is asserted
 * in several tests, so adding a name to the data file means changing those counts as well.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "macro-library/core/library_names.h"
#include "macro-library/core/mavo_lib.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_errors.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_tables.h"
#include "platform/text/codepage.h"
#include "tests/support/test_source_dir.h"

namespace mavo::mavolib {
namespace {

using namespace platform;

TEST(LibraryNames, TheTableHoldsEveryNameOnceNumberedFromOneAndIndexedBySignedHash) {
  const UvraClassInfo& info = LibraryClassInfo();
  ASSERT_EQ(info.memberCount, 1497u);
  ASSERT_EQ(info.indexCount, 1497u);
  EXPECT_EQ(info.base, 1);
  std::set<std::int32_t> numbers;
  std::set<std::uint32_t> hashes;
  for (std::uint32_t i = 0; i < info.indexCount; ++i) {
    numbers.insert(info.index[i].member);
    hashes.insert(info.index[i].name->hash);
    // Strictly less, so two neighbours with equal sort keys fail as well. The comparison goes
    // through UvraSortKey because the index is ordered by the signed hash, not by the unsigned
    // value stored in it.
    if (i > 0) {
      EXPECT_LT(UvraSortKey(info.index[i - 1].name->hash), UvraSortKey(info.index[i].name->hash));
    }
    // The index names the member its number selects.
    UvraMemberView view;
    ASSERT_TRUE(UvraMemberOf(info, info.index[i].member, view));
    EXPECT_EQ(view.name, info.index[i].name);
    EXPECT_EQ(view.kind, kUvraKindMethod);
    EXPECT_EQ(view.put, nullptr);
  }
  // A set of 1497 different integers whose lowest is 1 and highest is 1497 must hold every number
  // between, so these three checks rule out both gaps and duplicates.
  EXPECT_EQ(numbers.size(), 1497u);
  EXPECT_EQ(*numbers.begin(), 1);
  EXPECT_EQ(*numbers.rbegin(), 1497);
  EXPECT_EQ(hashes.size(), 1497u);
}

// The checked-in data file is what the table is made of, row by row.
TEST(LibraryNames, TheTableFollowsItsDataFileInMemberOrder) {
  std::ifstream data(TestSourceDir() + "/tools/data/library_names.tsv");
  ASSERT_TRUE(data.good());
  std::string line;
  std::int32_t rows = 0;
  while (std::getline(data, line)) {
    if (line.empty() || line[0] == '#') continue;
    // Only the first two columns are read. For "12<tab>NAME<tab>rest" a is 2 and b is 7, so the
    // number is the first 2 characters and the name the 4 that start at 3.
    const std::size_t a = line.find('\t');
    const std::size_t b = line.find('\t', a + 1);
    const std::int32_t number = std::stoi(line.substr(0, a));
    const std::u16string name = Utf8ToUtf16(line.substr(a + 1, b - a - 1));
    ++rows;
    // rows is raised first, so the first data row must carry 1, and a skipped or repeated number
    // stops the test at that row.
    ASSERT_EQ(number, rows);
    const LibraryNameRow* row = LibraryRowOfMember(number);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->name, name);
    EXPECT_EQ(UvraFindMember(LibraryClassInfo(), name), number);
  }
  EXPECT_EQ(rows, 1497);
}

TEST(LibraryNames, ANameIsFoundInAnyCase) {
  const struct {
    const char16_t* asked;
    const char16_t* stored;
  } cases[] = {
      {u"GetRegEditSetup", u"GETREGEDITSETUP"},
      {u"getregeditsetup", u"GETREGEDITSETUP"},
      {u"CaniQuit?", u"CANIQUIT?"},
      {u"aplib_tbxchangectrltable_listcaption", u"APLIB_TBXCHANGECTRLTABLE_LISTCAPTION"},
      {u"Kiroku", u"KIROKU"},
  };
  for (const auto& c : cases) {
    const LibraryNameRow* row = LibraryRowOfName(c.asked);
    ASSERT_NE(row, nullptr) << Utf16ToUtf8(c.asked);
    // The row carries the stored upper-case spelling, whatever case was asked for.
    EXPECT_EQ(row->name, c.stored);
  }
  // One letter appended to a stored name already misses, so a matching prefix is not enough.
  EXPECT_EQ(LibraryRowOfName(u"GETREGEDITSETUPX"), nullptr);
  EXPECT_EQ(LibraryRowOfName(u""), nullptr);
}

// Names of one group behave identically: one slot, one entry stub.
TEST(LibraryNames, NamesOfOneGroupShareOneEntry) {
  const std::u16string_view groups[][3] = {
      {u"CU_GETUNITCAPTION", u"APLIB_DLGGETUNITCAPTION", {}},
      {u"CVL_ERRORMSGBOX", u"CVL_WARNINGMSGBOX", u"CVL_INFORMATIONMSGBOX"},
      {u"CU_CHECKVALUESTART", u"APLIB_DLGCHECKCOMBOVALUESTART", u"APLIB_DLGCHECKEDITVALUESTART"},
      {u"EVENTKILLFOCUS", u"EVENT_BEFOREINPLACECLIENT", {}},
      {u"GETAFONTINFOBJ", u"APLIB_DLGGETAFONTINFOOBJECT", {}},
      {u"FILEREXISTASFILE", u"APLIB_FILEXISTFILE", {}},
  };
  const UvraClassInfo& info = LibraryClassInfo();
  for (const auto& group : groups) {
    UvraMemberView first;
    ASSERT_TRUE(UvraMemberOf(info, UvraFindMember(info, group[0]), first));
    // Groups of two leave their third name empty, which ends the loop early.
    for (std::size_t k = 1; k < 3 && !group[k].empty(); ++k) {
      UvraMemberView other;
      ASSERT_TRUE(UvraMemberOf(info, UvraFindMember(info, group[k]), other));
      EXPECT_EQ(other.get, first.get) << Utf16ToUtf8(group[k]);
      EXPECT_EQ(LibraryRowOfName(group[k])->slot, LibraryRowOfName(group[0])->slot);
    }
  }
  // Names of different groups have entries of their own.
  EXPECT_NE(LibraryRowOfName(u"CU_GETUNITCAPTION")->slot, LibraryRowOfName(u"CU_CHANGECAPTION")->slot);
}

TEST(LibraryNames, TheTwentyTwoDoNothingNamesAreBuiltAndEveryOtherEntryIsCounted) {
  int nothing = 0, atOnce = 0, calls = 0;
  for (std::int32_t m = 1; m <= 1497; ++m) {
    const LibraryNameRow* row = LibraryRowOfMember(m);
    switch (row->entry) {
      case LibraryEntry::kNothing:
        ++nothing;
        EXPECT_NE(BoundLibraryFunction(row->name), nullptr) << Utf16ToUtf8(row->name);
        EXPECT_EQ(row->subsystem, 0);
        break;
      case LibraryEntry::kReturnAtOnce:
        ++atOnce;
        // These rows have no slot at all, unlike the names above, which have a bound function and
        // subsystem 0.
        EXPECT_EQ(row->slot, -1);
        break;
      case LibraryEntry::kCall: ++calls; break;
    }
  }
  // 13 and 9 make the 22 names of the test's title, which leaves 1475 rows that are real calls.
  EXPECT_EQ(nothing, 13);
  EXPECT_EQ(atOnce, 9);
  EXPECT_EQ(calls, 1497 - 22);
}

// A call of an unbuilt name fails with "not implemented", never answering an
// empty success; a do-nothing name succeeds with the result left empty,
// whatever it is given.
TEST(LibraryNames, AnUnbuiltNameRaisesNotImplementedAndADoNothingNameLeavesTheResultEmpty) {
  auto* lib = new CMavoLib;
  IUvraObject& object = *lib->GetDispatch();
  MacroValueRecord args[3] = {{kTagLong, 0, {}}, {kTagDouble, 0, {}}, {kTagBool, 0, {}}};
  args[0].payload.i32 = 5;
  args[1].payload.f64 = 2.5;
  MacroValueRecord result{kTagLong, 0, {}};
  // The count says how many of the three arguments are passed. A name the table does not hold
  // gives DISP_E_UNKNOWNNAME, which keeps it apart from a known but unbuilt one with E_NOTIMPL.
  const struct {
    const char16_t* name;
    std::uint32_t count;
    HRESULT answer;
  } cases[] = {
      {u"GETDISPNAMEBYUSEDMSG", 0, E_NOTIMPL},  {u"FileSaveAs", 0, DISP_E_UNKNOWNNAME},
      {u"ADDTOOLBOXMACROSWBUTTON", 2, E_NOTIMPL},{u"APLIB_DBGPROFILEON", 3, S_OK},
      {u"aplib_dbgprofileon", 0, S_OK},         {u"CU_SETCOMBOFOCUS", 3, S_OK},
      {u"GRH_DE_PASTERANGEAFTER", 1, S_OK},     {u"APLIB_DLGGETCOMBOTEXT", 2, S_OK},
  };
  for (const auto& c : cases) {
    // The result starts as the number 99 in every round, so a call that leaves it untouched is
    // caught: it has to be emptied on failure too.
    result.tag = kTagLong;
    result.payload.i32 = 99;
    EXPECT_EQ(MacroCallByName(object, c.name, kInvokeMethod, args, c.count, result), c.answer)
        << Utf16ToUtf8(c.name);
    EXPECT_EQ(MacroTypeOf(result.tag), kMacroEmpty) << Utf16ToUtf8(c.name);
  }
  lib->ExternalRelease();
}

}  // namespace
}  // namespace mavo::mavolib
