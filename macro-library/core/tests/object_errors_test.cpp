/*
 * Checks the table of object errors, how a row is raised as a macro error, how message numbers map
 * to rows, the guard around object calls, and the command table of the macro folder. The error
 * tests go through the macro runtime, which keeps the details of the last error until they are
 * cleared. The guard tests share gMode, the call flag and the warning-mode functions in
 * MacroNeighbours. ModeBinding sets those functions for one test and empties them at its end, and
 * the test of the unbound guard counts on finding them empty.
 */
#include <gtest/gtest.h>

#include <map>
#include <new>
#include <string>

#include "editor-control/automation/macro_value.h"
#include "macro-library/core/macro_folder.h"
#include "macro-library/core/macro_folder_data.h"
#include "macro-library/core/macro_neighbours.h"
#include "macro-library/core/object_error_table_data.h"
#include "macro-library/core/object_errors.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_error_classes.h"
#include "platform/macro/macro_error_details.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {
namespace {

using namespace platform;

constexpr HRESULT kUnexpectedStatus = static_cast<HRESULT>(0x8001FFFFu);

TEST(ObjectErrors, TheTableHoldsItsNinetyFiveRowsAsWritten) {
  ASSERT_EQ(kObjectErrorRowCount, 95u);
  // 95 is the first index past the end, as the rows run from 0 to 94; the index is signed, so -1
  // has to be turned down as well.
  EXPECT_EQ(ObjectErrorOfRow(95), nullptr);
  EXPECT_EQ(ObjectErrorOfRow(-1), nullptr);
  const ObjectErrorRow& first = *ObjectErrorOfRow(0);
  EXPECT_EQ(first.message, u"指定したオブジェクトは無効なオブジェクトです。");
  EXPECT_EQ(first.errorClass, 6);
  EXPECT_EQ(static_cast<std::uint32_t>(first.status), 0x80020006u);
  EXPECT_EQ(first.code, 104);
  // The stored text of row 36 keeps its control character 2.
  EXPECT_EQ(ObjectErrorOfRow(36)->message, std::u16string_view(u"脚注エリアに不適切な枠があるため、指定した形式では"
                                                                u"\x02"
                                                                u"保存できません。"));
  const ObjectErrorRow& last = *ObjectErrorOfRow(94);
  EXPECT_EQ(last.message, u"参照専用のため上書き保存できません。");
  EXPECT_EQ(last.errorClass, 4);
  EXPECT_EQ(static_cast<std::uint32_t>(last.status), 0x80070013u);
  EXPECT_EQ(last.code, 351);
  // Every class index is one the runtime has.
  for (const ObjectErrorRow& row : kObjectErrorRows) EXPECT_NE(MacroErrorClassByIndex(row.errorClass), nullptr);
}

// Raises row inside a call by name, as a member does, and answers what the
// runtime kept of it.
const MacroErrorDetails* Raised(std::int32_t row, HRESULT& code) {
  MacroValueRecord result{kTagEmpty, 0, {}};
  // The guarded call turns the exception thrown by RaiseObjectError into the returned code and
  // leaves the details with the runtime. The pointer handed back is the runtime's own record, so
  // it must be read before MacroClearLastError.
  code = MacroCallGuarded(u"RAISEMAVOOBJECTERROR", nullptr, 0, result,
                          [row](MacroArgFrame&) { RaiseObjectError(row); });
  return MacroLastErrorDetails();
}

TEST(ObjectErrors, ARowIsRaisedWithItsNumberClassTextStatusCodeAndHelp) {
  HRESULT code = S_OK;
  // Row 88 is 0x58, and that shows in two of the numbers below: the error number is 0x01060000 +
  // 0x58 = 0x01060058 and the help context is 0x30000 + 0x58 = 0x30058. The help value 0x60000
  // carries no row.
  const MacroErrorDetails* d = Raised(88, code);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(static_cast<std::uint32_t>(code), 0x8007007Bu);
  EXPECT_EQ(MacroLastError().errorClass, MacroErrorClassByIndex(2)->name);
  EXPECT_EQ(d->number, 0x01060058);
  EXPECT_EQ(d->description, u"指定したマクロ名は存在しません。");
  EXPECT_EQ(static_cast<std::uint32_t>(d->status), 0x8007007Bu);
  EXPECT_EQ(d->errorCode, 101);
  EXPECT_EQ(d->helpFile, u"MAVOLIB.HLP");
  EXPECT_EQ(d->helpContext, 0x30058);
  EXPECT_EQ(d->helpValue, 0x60000);
  // Clearing also leaves no details behind for the tests that run after this one.
  MacroClearLastError();
  EXPECT_EQ(MacroLastErrorDetails(), nullptr);
}

TEST(ObjectErrors, ARowOutsideTheTableRaisesRowTwo) {
  // One index just past the end, one far past it and a negative one. They all end as row 2, whose
  // number is 0x01060000 + 2.
  for (const std::int32_t row : {95, 1000, -1}) {
    HRESULT code = S_OK;
    const MacroErrorDetails* d = Raised(row, code);
    ASSERT_NE(d, nullptr) << row;
    EXPECT_EQ(d->number, 0x01060002) << row;
    EXPECT_EQ(d->description, u"コマンドが正常に終了できませんでした。") << row;
    EXPECT_EQ(static_cast<std::uint32_t>(code), 0x8001FFFFu) << row;
  }
}

TEST(ObjectErrors, MessageNumbersMapToTheirRows) {
  // The answer -1 for message 0 means that there is no error to raise. Several messages may share
  // a row, as 0x01010960 and 0x01030961 do with 79, and neighbours may part: 0x01010A2A gives row
  // 91, but 0x01010A2B gives row 1.
  const std::map<std::int32_t, std::int32_t> cases = {
      {0, -1},           {0x010104D7, 3},  {0x01010838, 4},  {0x0101083B, 7},  {0x0101083E, 11},
      {0x010108AC, 54},  {0x010108AE, 55}, {0x010108C1, 74}, {0x010108C2, 17}, {0x010108C4, 76},
      {0x01010960, 79},  {0x01030961, 79}, {0x01010868, 91}, {0x01010A2A, 91}, {0x01010A2B, 1},
      {0x01052722, 1},   {0x01030A2E, 80}, {0x0103000C, 90}, {0x01030962, 89}, {0x01010A30, 86},
  };
  for (const auto& [message, row] : cases) EXPECT_EQ(MapMessageToObjectError(message), row) << std::hex << message;
}

TEST(ObjectErrors, NumbersOutsideTheMapRaiseTheirException) {
  // 0x010108AD lies between two numbers that do map, 0x010108AC to row 54 and 0x010108AE to row
  // 55, so the map cannot be treated as one unbroken range there. It raises the same status as the
  // wholly unknown 0x12345678.
  const std::map<std::int32_t, HRESULT> cases = {
      {0x010108AD, kUnexpectedStatus},
      {0x01052711, DISP_E_BADINDEX},
      {0x010307D8, static_cast<HRESULT>(0x80030002u)},
      {0x010307DE, static_cast<HRESULT>(0x80030003u)},
      {0x010307D3, static_cast<HRESULT>(0x8007000Fu)},
      {0x12345678, kUnexpectedStatus},
  };
  for (const auto& [message, status] : cases) {
    try {
      static_cast<void>(MapMessageToObjectError(message));
      // Reached when the mapping returns a row instead of throwing.
      ADD_FAILURE() << std::hex << message;
    } catch (const MacroRuntimeError& e) {
      EXPECT_EQ(e.code(), status) << std::hex << message;
    }
  }
  // These two come out as std::bad_alloc and not as a MacroRuntimeError, so a caller that catches
  // just the latter does not see them.
  EXPECT_THROW(static_cast<void>(MapMessageToObjectError(0x01010A36)), std::bad_alloc);
  EXPECT_THROW(static_cast<void>(MapMessageToObjectError(0x0103000A)), std::bad_alloc);
}

// The guard's warning mode, bound as the message functions bind theirs.
std::int32_t gMode = 0;
struct ModeBinding {
  ModeBinding() {
    MacroNeighbours().getWarningMode = [] { return gMode; };
    MacroNeighbours().setWarningMode = [](std::int32_t m) { return gMode = m; };
  }
  // The functions are set to null, not to what they were before, so a test without a ModeBinding
  // meets a guard that has no mode functions.
  ~ModeBinding() {
    MacroNeighbours().getWarningMode = nullptr;
    MacroNeighbours().setWarningMode = nullptr;
  }
};

TEST(ObjectErrors, AGuardedCallSetsModeAndFlagAndPutsBothBackAfterAnError) {
  ModeBinding binding;
  // The starting values 7 and 0 differ from the 1 and 1 seen inside the call, so a guard that
  // failed to put either one back would show.
  gMode = 7;
  SetObjectCallFlag(0);
  std::int32_t seenMode = -1, seenFlag = -1;
  ObjectCallGuard(GuardedObjectKind::kWindows, true, [&] {
    seenMode = gMode;
    seenFlag = ObjectCallFlag();
  });
  EXPECT_EQ(seenMode, 1);
  EXPECT_EQ(seenFlag, 1);
  EXPECT_EQ(gMode, 7);
  EXPECT_EQ(ObjectCallFlag(), 0);
  // The error passes through the guard to the caller, and both values are put back on that way out
  // too.
  EXPECT_THROW(ObjectCallGuard(GuardedObjectKind::kDocuments, true, [] { MacroRaise(E_FAIL); }), MacroRuntimeError);
  EXPECT_EQ(gMode, 7);
  EXPECT_EQ(ObjectCallFlag(), 0);
}

TEST(ObjectErrors, ANestedGuardedCallLeavesTheOuterCallsFlagOn) {
  ModeBinding binding;
  SetObjectCallFlag(0);
  std::int32_t afterInner = -1;
  // The flag goes 0, 1 for the outer call, 1 for the inner one, and then back to the 1 the inner
  // call found. Were the inner call to set it to 0 at its end, the rest of the outer call would
  // run with the flag off.
  ObjectCallGuard(GuardedObjectKind::kDocuments, true, [&] {
    ObjectCallGuard(GuardedObjectKind::kWindow, true, [] {});
    afterInner = ObjectCallFlag();
  });
  EXPECT_EQ(afterInner, 1);
  EXPECT_EQ(ObjectCallFlag(), 0);
}

TEST(ObjectErrors, AnUnusableObjectRaisesRowZeroAndADeletedSampleDoesNothing) {
  ModeBinding binding;
  // For these kinds an unusable object raises the status of row 0, 0x80020006, and the guarded
  // work is not run.
  for (const GuardedObjectKind kind : {GuardedObjectKind::kDocument, GuardedObjectKind::kWindow, GuardedObjectKind::kWindows}) {
    bool ran = false;
    try {
      ObjectCallGuard(kind, false, [&] { ran = true; });
      ADD_FAILURE();
    } catch (const MacroRuntimeError& e) {
      EXPECT_EQ(static_cast<std::uint32_t>(e.code()), 0x80020006u);
    }
    EXPECT_FALSE(ran);
  }
  bool ran = false;
  // This kind differs twice: with an unusable object the call is skipped without an error, and
  // with a usable one the work runs with mode and flag untouched, so the mode is still 3 inside.
  // The flag is not set in this test, so it has to be 0 on entry.
  ObjectCallGuard(GuardedObjectKind::kKeisenTableName, false, [&] { ran = true; });
  EXPECT_FALSE(ran);
  gMode = 3;
  ObjectCallGuard(GuardedObjectKind::kKeisenTableName, true, [&] { ran = gMode == 3 && ObjectCallFlag() == 0; });
  EXPECT_TRUE(ran);
}

TEST(ObjectErrors, WithoutTheMessageFunctionsTheGuardSaysNotImplemented) {
  bool ran = false;
  try {
    // No ModeBinding here: the guard finds no warning-mode functions and raises E_NOTIMPL before
    // it runs the work, although the object is usable.
    ObjectCallGuard(GuardedObjectKind::kWindows, true, [&] { ran = true; });
    ADD_FAILURE();
  } catch (const MacroRuntimeError& e) {
    EXPECT_EQ(e.code(), E_NOTIMPL);
  }
  EXPECT_FALSE(ran);
}

TEST(MacroFolderTable, TheFolderDeclaresItsCountsAsTheTableSays) {
  ASSERT_EQ(kMacroFolderCommandCount, 702u);
  std::map<std::uint16_t, int> histogram;
  for (const MacroFolderCommand& c : kMacroFolderCommands) ++histogram[c.parameters];
  // Parameter count to number of commands with that count; the second numbers add up to the 702
  // commands of the table.
  const std::map<std::uint16_t, int> expected = {
      {0, 257}, {1, 187}, {2, 91}, {3, 49}, {4, 28}, {5, 16}, {6, 7},  {7, 11}, {8, 2},  {9, 7},
      {10, 7},  {11, 4},  {12, 5}, {13, 8}, {14, 2}, {15, 5}, {16, 3}, {17, 1}, {18, 1}, {20, 3},
      {21, 1},  {26, 2},  {29, 1}, {30, 1}, {46, 2}, {54, 1},
  };
  EXPECT_EQ(histogram, expected);
  // The histogram would not notice two commands that had swapped their counts, so some commands
  // are also checked by name.
  const std::map<std::u16string_view, std::uint16_t> telling = {
      {u"SCREENITEM", 54},       {u"SETRANKSTYLE", 46},      {u"ENTRYPARAGRAPHSTYLE", 46},
      {u"REPLACESTYLEALL", 30},  {u"REPLACESTYLE", 29},      {u"ENTRYCHARACTERSTYLE", 26},
      {u"CHARACTERATTRIBUTE", 26}, {u"PRINTDOCUMENT", 12},   {u"SEARCHSTRING", 3},
      {u"INSERT", 2},            {u"DOCUMENTSTYLEPAPER", 1}, {u"CANCELMODE", 0},
      {u"QUIT", 0},
  };
  for (const MacroFolderCommand& c : kMacroFolderCommands) {
    const auto it = telling.find(c.name);
    if (it == telling.end()) continue;
    EXPECT_EQ(c.parameters, it->second) << std::string(c.name.begin(), c.name.end());
  }
  // Members are numbered from 1, with APPLICATION and PARENT ahead of the commands. The first
  // command is therefore member 3 and the last is 702 + 2 = 704; the number after it gives an
  // empty name.
  EXPECT_EQ(MacroFolderMemberName(1), u"APPLICATION");
  EXPECT_EQ(MacroFolderMemberName(2), u"PARENT");
  EXPECT_EQ(MacroFolderMemberName(3), u"CANCELMODE");
  EXPECT_EQ(MacroFolderMemberName(704), u"GETBOOKMARKLIST");
  EXPECT_EQ(MacroFolderMemberName(705), u"");
  EXPECT_EQ(MacroFolderClassInfo().memberCount, 704u);
}

}  // namespace
}  // namespace mavo::mavolib
