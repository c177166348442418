#include "editor-control/attributes/style_table.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/model/document_model.h"
#include "editor-control/shell/core/control_class_table.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/factory/shell_control_parts.h"
#include "editor-control/shell/libraries/outside_libraries.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/view_settings.h"
#include "platform/com/module_loader.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_errors.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_tables.h"
#include "platform/makers/maker_library.h"
#include "platform/print/print_manager.h"
#include "platform/settings/registry_key.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/window/tests/test_frame.h"
#include "platform/window/window_system.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <span>
#include <string>

namespace mavo::ovmavo {
namespace {

using namespace platform;
using automation::MacroArray;
using automation::MacroStringRef;
using automation::MacroValue;

class ControlMembersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWindowSystemForTests();
    frame_ = CreateTestFrame({0, 0, 800, 600});
    control_ = NewVantorControl();
  }
  void TearDown() override {
    control_->Release();
    ResetWindowSystemForTests();
  }
  IUvraObject& Obj() { return *control_->GetDispatch(); }
  HRESULT Put(std::u16string_view name, std::int32_t value) {
    MacroValue v;
    v.SetLong(value);
    return MacroPutProperty(Obj(), name, v);
  }
  MacroValue Get(std::u16string_view name) {
    MacroValue r;
    EXPECT_EQ(MacroGetProperty(Obj(), name, r), S_OK) << std::string(name.begin(), name.end());
    return r;
  }
  HRESULT Call(std::u16string_view name) {
    MacroValue r;
    return MacroCallByName(Obj(), name, kInvokeMethod, nullptr, 0, r);
  }
  void Open() { ASSERT_TRUE(control_->CreateControlWindow(frame_, {0, 0, 400, 300})); }

  HWND frame_;
  CVantorControl* control_ = nullptr;
};

TEST_F(ControlMembersTest, TheTableHoldsTheTwentyFourMembersByDispatchId) {
  const UvraClassInfo& info = ControlClassInfo();
  EXPECT_EQ(info.indexCount, 24u);
  const std::pair<std::u16string_view, std::int32_t> names[] = {
      {u"Panes", 1},          {u"Document", 2},         {u"WindowHandle", 3},
      {u"AutoRedraw", 4},     {u"FunctionMode", 5},     {u"DisplayFullScreen", 6},
      {u"SystemFile", 7},     {u"KeyAssign", 8},        {u"HelpContextID", 9},
      {u"Memo", 10},          {u"NeutralMode", 11},     {u"LastError", 12},
      {u"QuitType", 13},      {u"MacroRecording", 14},  {u"RuredMode", 15},
      {u"xovRuredKeisenDrawing", 16}, {u"xovForbidDisplayRuredGadget", 17}, {u"EstablishSession", 18},
      {u"Redraw", 19},        {u"DisposeKeyEvent", 20}, {u"InformFontChanged", 21},
      {u"SetInquireInstructionResult", 22}, {u"xovStockPrinterInformation", 23}, {u"borderstyle", -504},
  };
  for (const auto& [name, dispid] : names) {
    EXPECT_EQ(UvraFindMember(info, name), dispid) << std::string(name.begin(), name.end());
  }
  EXPECT_EQ(UvraFindMember(info, u"AboutBox"), kUvraNoMember);
}

TEST_F(ControlMembersTest, ObjectAndPaneMembersAnswerNothingBeforeTheEngine) {
  EXPECT_EQ(Get(u"Document").Type(), kMacroEmpty);
  EXPECT_EQ(Get(u"Panes").Type(), kMacroEmpty);
  MacroValue redraw = Get(u"AutoRedraw");
  EXPECT_EQ(redraw.Type(), kMacroObject);  // Nothing, not FALSE
  EXPECT_EQ(Get(u"DisplayFullScreen").Type(), kMacroObject);
  Open();
  EXPECT_EQ(Get(u"Document").Type(), kMacroObject);
  EXPECT_EQ(Get(u"Panes").Type(), kMacroObject);
  EXPECT_EQ(Get(u"SystemFile").Type(), kMacroObject);
  EXPECT_EQ(Get(u"Memo").Type(), kMacroObject);
  EXPECT_TRUE(Get(u"AutoRedraw").ToBool());
  EXPECT_EQ(Get(u"WindowHandle").ToLong(), static_cast<std::int32_t>(control_->Window().id()));
  EXPECT_EQ(Get(u"FunctionMode").ToLong(), 1);
  EXPECT_EQ(Get(u"BorderStyle").Type(), kMacroShort);
}

TEST_F(ControlMembersTest, SwitchesChangeTheControlState) {
  Open();
  ASSERT_EQ(Put(u"KeyAssign", 2), S_OK);
  EXPECT_EQ(Get(u"KeyAssign").ToLong(), 2);
  EXPECT_EQ(control_->IsStatusFlagSet(51), 1);
  EXPECT_EQ(control_->AcceleratorTableId(), 228);
  EXPECT_EQ(Put(u"KeyAssign", 40000), DISP_E_OVERFLOW);
  EXPECT_EQ(Get(u"KeyAssign").ToLong(), 2);
  ASSERT_EQ(Put(u"KeyAssign", 1), S_OK);
  EXPECT_EQ(control_->IsStatusFlagSet(51), 0);

  EXPECT_EQ(control_->SetEditMode(3), 1);
  ASSERT_EQ(Put(u"NeutralMode", 1), S_OK);
  EXPECT_EQ(control_->EditMode(), 0);
  ASSERT_EQ(Put(u"NeutralMode", 0), S_OK);
  EXPECT_EQ(control_->EditMode(), 3);

  ASSERT_EQ(Put(u"AutoRedraw", 0), S_OK);
  EXPECT_FALSE(Get(u"AutoRedraw").ToBool());
  EXPECT_FALSE(IsRedrawEnabled(control_->Window()));
  ASSERT_EQ(Put(u"AutoRedraw", 1), S_OK);
  EXPECT_TRUE(Get(u"AutoRedraw").ToBool());
  EXPECT_TRUE(IsRedrawEnabled(control_->Window()));

  ASSERT_EQ(Put(u"DisplayFullScreen", 1), S_OK);
  EXPECT_TRUE(Get(u"DisplayFullScreen").ToBool());
  EXPECT_EQ(control_->GetTileManager()->Settings().common.fullScreen, 1);
  ASSERT_EQ(Put(u"QuitType", 7), S_OK);
  EXPECT_EQ(Get(u"QuitType").ToLong(), 7);
  ASSERT_EQ(Put(u"MacroRecording", 1), S_OK);
  EXPECT_TRUE(Get(u"MacroRecording").ToBool());

  EXPECT_EQ(control_->SetEditMode(1), 1);
  EXPECT_TRUE(Get(u"xovForbidDisplayRuredGadget").ToBool());  // compatibility mode off
  ASSERT_EQ(Put(u"RuredMode", 1), S_OK);
  EXPECT_TRUE(Get(u"RuredMode").ToBool());
  EXPECT_FALSE(Get(u"xovForbidDisplayRuredGadget").ToBool());
  EXPECT_FALSE(Get(u"xovRuredKeisenDrawing").ToBool());
  EXPECT_EQ(control_->AcceleratorTableId(), 297);
  ASSERT_EQ(Put(u"RuredMode", 0), S_OK);
  EXPECT_EQ(control_->IsStatusFlagSet(138), 0);
  EXPECT_EQ(control_->AcceleratorTableId(), 205);

  EXPECT_EQ(Call(u"Redraw"), S_OK);
  EXPECT_EQ(control_->GetEditPublic()->Redraws(), 1);
  EXPECT_EQ(Call(u"InformFontChanged"), S_OK);
  EXPECT_EQ(Call(u"xovStockPrinterInformation"), S_OK);
  control_->SetLastError(901);
  EXPECT_EQ(Get(u"LastError").ToLong(), 901);
  EXPECT_EQ(Get(u"LastError").ToLong(), 0);
}

TEST_F(ControlMembersTest, RedrawAndFullScreenReachEveryPane) {
  Open();
  CTileManager& tiles = *control_->GetTileManager();
  tiles.SetPaneCountForTests(3);
  ASSERT_EQ(tiles.PaneCount(), 3);
  auto everyPane = [&](auto test) {
    for (std::size_t i = 0; i < 3; ++i) {
      if (!test(tiles.PaneAt(i)->Settings())) return false;
    }
    return true;
  };
  constexpr std::uint32_t kNoRedraw = 1u << 17;
  ASSERT_EQ(Put(u"AutoRedraw", 0), S_OK);
  EXPECT_TRUE(everyPane([](const ViewSettings& s) {
    return (s.draft.flags & s.image.flags & s.print.flags & kNoRedraw) != 0;
  }));
  ASSERT_EQ(Put(u"AutoRedraw", 1), S_OK);
  EXPECT_TRUE(everyPane([](const ViewSettings& s) {
    return ((s.draft.flags | s.image.flags | s.print.flags) & kNoRedraw) == 0;
  }));
  ASSERT_EQ(Put(u"DisplayFullScreen", 1), S_OK);
  EXPECT_TRUE(everyPane([](const ViewSettings& s) { return s.common.fullScreen == 1; }));
  ASSERT_EQ(Put(u"DisplayFullScreen", 0), S_OK);
  EXPECT_TRUE(everyPane([](const ViewSettings& s) { return s.common.fullScreen == 0; }));
}

TEST_F(ControlMembersTest, StockedPrinterInformationIsTheDocumentPageStyles) {
  Open();
  ClearStockedPrinterInformationForTests();
  CStyleTable& styles = *control_->GetDocumentModel()->GetStyleTable();
  SetPaper(std::span<std::uint8_t, kPaperBlockSize>(styles.DocumentPageStyle().PrinterBlock), u"Office Printer",
           u"B5", 13);
  ASSERT_EQ(Call(u"xovStockPrinterInformation"), S_OK);
  std::array<std::uint8_t, kPaperBlockSize> stocked{};
  ASSERT_TRUE(GetStockedPrinterInformation(stocked));
  PaperInfo info;
  ASSERT_TRUE(GetPaperInfo(stocked, info));
  EXPECT_EQ(info.printerName, u"Office Printer");
  EXPECT_EQ(info.paperName, u"B5");
  EXPECT_EQ(info.paperNumber, 13);
}

TEST_F(ControlMembersTest, HelpContextIdsReplaceTheTableOnlyWithKeyedPairs) {
  auto keyed = [](std::initializer_list<std::pair<const char16_t*, std::int32_t>> pairs) {
    MacroValue array;
    array.MakeArray();
    for (const auto& [key, value] : pairs) {
      MacroValue v;
      v.SetLong(value);
      MacroArray::SetByKey(array, key, v);
    }
    return array;
  };
  MacroValue first = keyed({{u"52", 1001}, {u"15", 1002}});
  ASSERT_EQ(MacroPutProperty(Obj(), u"HelpContextID", first), S_OK);
  EXPECT_EQ(control_->HelpContextOf(52), 1001);
  EXPECT_EQ(control_->HelpContextOf(15), 1002);
  EXPECT_EQ(control_->HelpContextOf(16), 0);
  MacroValue empty = keyed({});
  ASSERT_EQ(MacroPutProperty(Obj(), u"HelpContextID", empty), S_OK);
  EXPECT_EQ(control_->HelpContextOf(52), 1001);  // kept
  EXPECT_EQ(Get(u"HelpContextID").Type(), kMacroEmpty);
  // Elements without a key are no pairs: a collection of them keeps the table,
  // and beside keyed ones they are left out.
  MacroValue indexed;
  indexed.MakeArray();
  for (std::int32_t i : {0, 1}) {
    MacroValue v;
    v.SetLong(2000 + i);
    MacroArray::SetByIndex(indexed, i, v);
  }
  ASSERT_EQ(MacroPutProperty(Obj(), u"HelpContextID", indexed), S_OK);
  EXPECT_EQ(control_->HelpContextOf(52), 1001);
  EXPECT_EQ(control_->HelpContextOf(0), 0);
  MacroValue v;
  v.SetLong(3000);
  MacroArray::SetByKey(indexed, u"22", v);
  ASSERT_EQ(MacroPutProperty(Obj(), u"HelpContextID", indexed), S_OK);
  EXPECT_EQ(control_->HelpContextOf(22), 3000);
  EXPECT_EQ(control_->HelpContextOf(1), 0);
  EXPECT_EQ(control_->HelpContextOf(52), 0);  // replaced
}

TEST_F(ControlMembersTest, NeutralModeEndedOnAFreshControlReturnsToEditing) {
  Open();
  EXPECT_EQ(control_->SetEditMode(0), 1);
  ASSERT_EQ(Put(u"NeutralMode", 0), S_OK);
  EXPECT_EQ(control_->EditMode(), 1);
}

// ---- Maker libraries ---------------------------------------------------------

std::intptr_t gLastSum = 0;
std::intptr_t Sum(const std::intptr_t* args, std::size_t n) {
  gLastSum = 0;
  for (std::size_t i = 0; i < n; ++i) gLastSum += args[i];
  return gLastSum;
}
std::intptr_t FoundRect(const std::intptr_t* args, std::size_t) {
  auto* handle = reinterpret_cast<WrapHandleRecord*>(args[0]);
  const auto* rect = reinterpret_cast<const std::int32_t*>(args[1]);
  handle->result = static_cast<std::int32_t*>(std::malloc(4 * sizeof(std::int32_t)));
  for (int i = 0; i < 4; ++i) handle->result[i] = rect[i] + 1;
  return 1;
}
constexpr MakerExport kCalcExports[] = {{"QCXCALC_ConvertCSVFile", &Sum}, {"QCXCSV_ConvertCSVFile", &Sum}};
constexpr MakerLibraryImage kCalc{"QCXCALC.DLL", kCalcExports};
constexpr MakerExport kWrapExports[] = {{"GetOuttoWkzr", &FoundRect}};
constexpr MakerLibraryImage kWrap{"ovwkzr32.dll", kWrapExports};

class OutsideLibrariesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearOutsideLibraries();
    TakeMissingOutsideLibraries();
    EXPECT_TRUE(RegisterMakerLibrary(kCalc));
    EXPECT_TRUE(RegisterMakerLibrary(kWrap));
  }
  void TearDown() override {
    FreeOutsideLibraries();
    // either may be gone already
    static_cast<void>(UnregisterMakerLibrary(kCalc.fileName));
    static_cast<void>(UnregisterMakerLibrary(kWrap.fileName));
  }
  TempSettingsHome home_;
};

TEST(OutsideEntriesTable, EveryEntryIsListedOnceUnderItsLibrary) {
  EXPECT_EQ(OutsideEntries().size(), 148u);
  const std::size_t perLibrary[kOutsideLibraryCount] = {4, 37, 20, 4, 2, 0, 3, 10, 51, 6, 9, 2};
  std::size_t counted[kOutsideLibraryCount] = {};
  for (const OutsideEntry& e : OutsideEntries()) {
    ASSERT_LT(e.library, kOutsideLibraryCount);
    ++counted[e.library];
    EXPECT_EQ(FindOutsideEntry(e.name), &e) << std::string(e.name);
  }
  for (int i = 0; i < kOutsideLibraryCount; ++i) EXPECT_EQ(counted[i], perLibrary[i]) << i;
  const OutsideEntry* csv = FindOutsideEntry("QCXCSV_ConvertCSVFile");
  ASSERT_NE(csv, nullptr);
  EXPECT_EQ(csv->library, 4);
  EXPECT_EQ(csv->argCount, 3);
  EXPECT_TRUE(csv->hasResult);
  EXPECT_FALSE(FindOutsideEntry("Tovro_Destroy")->hasResult);
}

TEST_F(OutsideLibrariesTest, AMissingLibraryAnswersZeroAndIsReported) {
  // The figure library is not among ours.
  EXPECT_EQ(CallOutsideEntry("FDM_deleteThread", {0}), 0);
  EXPECT_EQ(CallOutsideEntry("FDM_deleteThread", {0}), 0);
  EXPECT_EQ(CallOutsideEntry("NoSuchFunction", {}), 0);
  EXPECT_EQ(TakeMissingOutsideLibraries(), (std::vector<std::string>{"ovfdm.dll"}));
  EXPECT_EQ(OutsideLibraryTable[1], 0u);
  // Index 5 is never loaded.
  EXPECT_FALSE(LoadOutsideLibrary(5));
  EXPECT_FALSE(LoadOutsideLibrary(12));
}

// The search-rule library is the program's own, loaded by its file name from
// the libraries' folder like any other.
TEST_F(OutsideLibrariesTest, TheSearchRuleLibraryComesWithTheProgram) {
  const std::intptr_t engine = Tovro_Create();
  ASSERT_NE(engine, 0);
  EXPECT_NE(OutsideLibraryTable[2], 0u);
  EXPECT_EQ(MakerLibraryPath(OutsideLibraryTable[2]), OutsideLibraryFolder() + "/ovtovro.dll");
  SearchRuleRecord rule;
  rule.version = static_cast<std::uint16_t>(Tovro_VersionGet(engine));
  rule.options = 0x820;
  Tovro_SetRule(engine, rule);
  SearchRuleRecord read;
  Tovro_GetRule(engine, read);
  EXPECT_EQ(read.options, 0x820u);
  EXPECT_NE(Tovro_Create(), engine);  // every document has an engine of its own
  Tovro_Destroy(engine);
  EXPECT_TRUE(TakeMissingOutsideLibraries().empty());
}

TEST_F(OutsideLibrariesTest, LibrariesLoadFromTheSettingsFolderElseTheProgramFolder) {
  EXPECT_EQ(CallOutsideEntry("QCXCSV_ConvertCSVFile", {1, 2, 3}), 6);
  EXPECT_EQ(MakerLibraryPath(OutsideLibraryTable[4]), ProgramFolder() + "/qcxcalc.dll");
  EXPECT_EQ(CallOutsideEntry("QCXCALC_ConvertCSVFile", {1, 2}), 0) << "wrong argument count";
  FreeOutsideLibraries();
  EXPECT_EQ(OutsideLibraryTable[4], 0u);

  RegistryKey key;
  ASSERT_EQ(RegistryKey::Create(RegistryRoot::LocalMachine, "Software\\Orvane\\Common\\SETUP\\Folder", key),
            ERROR_SUCCESS);
  ASSERT_EQ(key.SetString("Ovlib32", "/opt/orvane/lib/"), ERROR_SUCCESS);
  EXPECT_EQ(CallOutsideEntry("QCXCALC_ConvertCSVFile", {1, 2, 3, 4, 5}), 15);
  EXPECT_EQ(MakerLibraryPath(OutsideLibraryTable[4]), "/opt/orvane/lib/qcxcalc.dll");
  FreeOutsideLibraries();
  // A relative folder would be a search path: the program folder is used instead.
  ASSERT_EQ(key.SetString("Ovlib32", "lib"), ERROR_SUCCESS);
  EXPECT_EQ(OutsideLibraryFolder(), ProgramFolder());
}

TEST_F(OutsideLibrariesTest, WrapAroundRectCopiesAndFreesTheLibrarysBlock) {
  WrapHandleRecord handle{0, nullptr};
  const std::int32_t in[4] = {10, 20, 30, 40};
  std::int32_t out[4] = {0, 0, 0, 0};
  EXPECT_EQ(GetWrapAroundRect(&handle, in, out, 1), 1);
  EXPECT_EQ(std::vector<std::int32_t>(out, out + 4), (std::vector<std::int32_t>{11, 21, 31, 41}));
  EXPECT_EQ(handle.result, nullptr);
  EXPECT_TRUE(UnregisterMakerLibrary(kWrap.fileName));
  FreeOutsideLibraries();
  std::int32_t untouched[4] = {7, 7, 7, 7};
  EXPECT_EQ(GetWrapAroundRect(&handle, in, untouched, 1), 0);
  EXPECT_EQ(untouched[0], 7);
}

TEST(OutsideLibraries, TheOleAutomationVersionAllowsBackgroundPrinting) {
  EXPECT_GT(OleAutomationVersionMS(), 0x00020013u);
}

}  // namespace
}  // namespace mavo::ovmavo
