/*
 * These tests drive a control's document object by member name, as a macro host would, and compare
 * the answers with the state of the caret, editing object, text store, print queue and other parts
 * beneath it. The fixture builds a new control in a test frame for each test, records its events
 * in a sink, and turns plain C++ arguments into macro values for its get, put and call helpers.
 * Edit modes, search, printing, merge data, undo, figures, fields and ruby are covered in turn.
 * State is often seeded directly on an inner object first, so that a later change can only come
 * from the member called.
 */
#include "editor-control/automation/automation_target.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/elements/text_scan.h"
#include "editor-control/frames/figure_host.h"
#include "editor-control/frames/frame_controller.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/language/sm_iface.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/rank_display_state.h"
#include "editor-control/rendering/print_job.h"
#include "editor-control/rendering/print_job_list.h"
#include "editor-control/rendering/print_output.h"
#include "editor-control/shell/interfaces/control_events.h"
#include "editor-control/shell/core/tests/control_text.h"
#include "editor-control/shell/core/tests/recording_sink.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/document/frames/figure_paste_offset.h"
#include "editor-control/shell/document/members/document_class_table.h"
#include "editor-control/shell/document/search/summarizer_settings.h"
#include "editor-control/shell/factory/shell_control_parts.h"
#include "editor-control/shell/libraries/outside_libraries.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/textstore/tables/merge_data_table.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_table.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/views/ime_context.h"
#include "platform/com/class_registry.h"
#include "platform/com/module_loader.h"
#include "platform/com/tests/test_object_server.h"
#include "platform/ime/ime_library.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"
#include "platform/makers/maker_library.h"
#include "platform/print/print_document.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/stream.h"
#include "platform/window/tests/test_frame.h"
#include "platform/window/window_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include <string>
#include <vector>

namespace mavo::ovmavo {
namespace {

using namespace platform;
using automation::MacroStringRef;
using automation::MacroValue;

// An argument of a call by name: empty, a number or a text.
struct A {
  // The default kind stands for an argument left out: Values leaves its macro value as
  // constructed, which is how long argument lists such as PrintOut's are filled sparsely.
  enum Kind { kEmpty, kLong, kText } kind = kEmpty;
  std::int32_t n = 0;
  std::u16string text;
  A() = default;
  // Both converting constructors are implicit so that a braced list can mix texts and numbers. A
  // literal 0 becomes a number and not a null text, because the integer constructor is the exact
  // match.
  A(std::int32_t v) : kind(kLong), n(v) {}
  A(const char16_t* t) : kind(kText), text(t) {}
};

std::u16string Text(const MacroValue& v) {
  // The length is passed along with the pointer, so the copy doesn't depend on a terminator in the
  // macro string.
  MacroStringRef s;
  v.ToString(s);
  return std::u16string(s.GetText(), s.GetLength());
}

std::u16string ElementText(const MacroValue& array, std::int32_t index) {
  // A missing element gives a marker text that differs from an empty one, so a test expecting u""
  // fails when the element isn't there at all.
  const MacroValueRecord* e = MacroArrayFindIndex(array, index);
  if (!e) return u"<none>";
  MacroValue v;
  v.CopyViewDeref(*e);
  return Text(v);
}

// A control with its window, its events recorded, reached by name as a host reaches it.
class DocumentMembersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The window system is reset before the frame is made, so each test starts without windows
    // left by an earlier one.
    ResetWindowSystemForTests();
    frame_ = CreateTestFrame({0, 0, 800, 600});
    control_ = NewVantorControl();
    IOVMavoEventSource* source = nullptr;
    ASSERT_EQ(control_->QueryInterface(IOVMavoEventSource::kIid, reinterpret_cast<void**>(&source)), S_OK);
    std::uint32_t cookie = 0;
    // The sink is a fixture member and so is destroyed after TearDown has released the control;
    // the cookie is not needed because no test ends the connection.
    EXPECT_EQ(source->Advise(&sink_, &cookie), platform::S_OK);
    source->Release();
    ASSERT_TRUE(control_->CreateControlWindow(frame_, {0, 0, 400, 300}));
    // Events sent while the window was created are dropped, so a test sees only those that its own
    // calls cause.
    sink_.events.clear();
  }
  void TearDown() override {
    // The control goes before the window system that holds its window and frame. A test that
    // replaces control_ must release the old one itself, since only the current one is released
    // here.
    control_->Release();
    ResetWindowSystemForTests();
  }

  // These accessors go through control_ at every call, so they follow along when a test swaps in a
  // new control.
  IUvraObject& Doc() { return *control_->GetDocument()->GetDispatch(); }
  CEditCaret& Caret() { return *control_->GetEditCaret(); }
  CEditPublic& Edit() { return *control_->GetEditPublic(); }

  MacroValue Get(std::u16string_view name) {
    MacroValue r;
    // A failed call is reported but doesn't stop the test. Narrowing the name unit by unit is
    // enough for the message because the member names are ASCII.
    EXPECT_EQ(MacroGetProperty(Doc(), name, r), S_OK) << std::string(name.begin(), name.end());
    return r;
  }
  // The result is handed back unchecked, unlike in Get and Call, so each test states the code it
  // expects from the put.
  HRESULT Put(std::u16string_view name, const A& a) {
    std::vector<A> one{a};
    std::vector<MacroValue> v = Values(one);
    return MacroPutProperty(Doc(), name, v[0]);
  }
  MacroValue Call(std::u16string_view name, std::vector<A> args = {}) {
    // The values must stay alive until the call returns, so they are held in a local rather than
    // built inside the call expression.
    std::vector<MacroValue> values = Values(args);
    MacroValue r;
    EXPECT_EQ(MacroCallByName(Doc(), name, kInvokeMethod, values.data(), static_cast<std::uint32_t>(values.size()), r),
              S_OK)
        << std::string(name.begin(), name.end());
    return r;
  }
  std::vector<MacroValue> Values(std::vector<A>& args) {
    std::vector<MacroValue> values(args.size());
    // The strings live in the fixture so that they outlast this function. The vector gets its full
    // size before the loop, so no string moves after a value was set from it; the next call to
    // Values discards them.
    texts_.clear();
    texts_.resize(args.size());
    for (std::size_t i = 0; i < args.size(); ++i) {
      if (args[i].kind == A::kLong) values[i].SetLong(args[i].n);
      if (args[i].kind == A::kText) {
        texts_[i].SetFromText(args[i].text.c_str());
        values[i].SetString(texts_[i]);
      }
    }
    return values;
  }
  std::vector<std::int32_t> EventIds() const {
    std::vector<std::int32_t> ids;
    for (const auto& e : sink_.events) ids.push_back(e.dispid);
    return ids;
  }

  CTextStore& Main() {
    // The store is looked up again at each use, so no test keeps a reference across a load that
    // might replace it.
    CTextStore* main = nullptr;
    EXPECT_TRUE(control_->GetTextStoreTable()->FindStore(CTextStoreTable::kMainText, main));
    return *main;
  }
  void Type(std::u16string_view text) {
    const auto n = static_cast<std::int32_t>(text.size());
    // New text goes in before the store's last unit, which stays at the end. A store that reads as
    // empty has a count of 1; after "abc" the count is 4 and MainText reads the first 3 units.
    EXPECT_EQ(Main().InsertUnitsDefault(Main().Count() - 1, n, text.data()), n);
  }
  std::u16string MainText() {
    // The buffer leaves out the store's last unit, the one that Type keeps behind the text.
    std::u16string out(static_cast<std::size_t>(Main().Count() - 1), u'\0');
    EXPECT_EQ(Main().ReadUnits(0, Main().Count() - 1, out.data()), Main().Count() - 1);
    return out;
  }

  // Declared first, the temporary settings folder exists before the control is made in SetUp and
  // is destroyed after the other members.
  TempSettingsHome home_;
  HWND frame_;
  CVantorControl* control_ = nullptr;
  RecordingSink sink_;
  std::vector<MacroStringRef> texts_;
};

// ---- Edit modes and ranges -------------------------------------------------------

TEST_F(DocumentMembersTest, RangeModeEntersAndLeavesTheRangeDesignation) {
  EXPECT_EQ(Get(u"RangeMode").ToLong(), 0);
  // The caret is given unit 5 before the mode is entered, so that finding 5 as the start unit
  // below shows the unit was taken over on entry.
  Caret().SetRangeUnitForTests(5);
  ASSERT_EQ(Put(u"RangeMode", 1), S_OK);
  EXPECT_EQ(control_->EditMode(), 4);
  EXPECT_EQ(Get(u"RangeMode").ToLong(), 1);
  // The xov spelling reads the same state that was put through the plain name.
  EXPECT_EQ(Get(u"xovRangeMode").ToLong(), 1);
  EXPECT_EQ(Caret().RangeStartUnit(), 5);
  // Before any range is set the state is 1; a started range makes it 2.
  EXPECT_EQ(Get(u"RangeState").ToLong(), 1);
  EXPECT_TRUE(Call(u"StartRange").ToBool());
  EXPECT_EQ(Get(u"RangeState").ToLong(), 2);
  // Stepping back succeeds here only because StartRange has begun a range; the same call is
  // refused once the mode is left.
  EXPECT_TRUE(Call(u"BackRange", {1}).ToBool());

  ASSERT_EQ(Put(u"RangeMode", 0), S_OK);
  EXPECT_EQ(control_->EditMode(), 1);
  // State 0 tells that the mode is off, as opposed to 1 for a mode that is on without a range.
  // Leaving also drops the range that was started.
  EXPECT_EQ(Get(u"RangeState").ToLong(), 0);
  EXPECT_FALSE(Caret().HasRange());
  // Outside range designation the range members refuse.
  EXPECT_FALSE(Call(u"StartRange").ToBool());
  EXPECT_FALSE(Call(u"BackRange", {1}).ToBool());
}

TEST_F(DocumentMembersTest, LeavingAModeUnderNeutralModeReturnsToModeZero) {
  MacroValue one;
  one.SetShort(1);
  // Neutral mode belongs to the control's own dispatch object, not to the document's, so the
  // fixture's Put can't reach it.
  ASSERT_EQ(MacroPutProperty(*control_->GetDispatch(), u"NeutralMode", one), S_OK);
  ASSERT_EQ(Put(u"xovRangeMode", 1), S_OK);
  EXPECT_EQ(control_->EditMode(), 4);
  ASSERT_EQ(Put(u"RangeMode", 0), S_OK);
  EXPECT_EQ(control_->EditMode(), 0);
  ASSERT_EQ(Put(u"PointMode", 1), S_OK);
  EXPECT_EQ(Get(u"PointMode").ToLong(), 1);
  // A put of 3 leaves point mode just as 0 would, and with neutral mode on that leads to mode 0
  // instead of 1.
  ASSERT_EQ(Put(u"PointMode", 3), S_OK);
  EXPECT_EQ(control_->EditMode(), 0);
  EXPECT_EQ(Get(u"PointMode").ToLong(), 0);
}

TEST_F(DocumentMembersTest, KelmoAndFrameSelectModes) {
  ASSERT_EQ(Put(u"KelmoMode", 1), S_OK);
  EXPECT_EQ(control_->EditMode(), 9);
  EXPECT_TRUE(Get(u"KelmoMode").ToBool());
  ASSERT_EQ(Put(u"KelmoMode", 0), S_OK);
  EXPECT_EQ(control_->EditMode(), 1);

  ASSERT_EQ(Put(u"FrameSelectMode", 1), S_OK);
  EXPECT_EQ(control_->EditMode(), 6);
  EXPECT_EQ(Get(u"FrameSelectMode").ToLong(), 1);
  // The flag on the editing object has to follow the mode in both directions, so it is checked
  // after entering and after leaving.
  EXPECT_TRUE(Edit().FrameSelectFlag());
  ASSERT_EQ(Put(u"FrameSelectMode", 0), S_OK);
  EXPECT_EQ(Get(u"FrameSelectMode").ToLong(), 0);
  EXPECT_FALSE(Edit().FrameSelectFlag());

  // A caret that cannot start its keyboard frame operation sends the control back to mode 1.
  Caret().RefuseFrameKeyModeForTests(true);
  // The put still answers S_OK. The caret's refusal shows only in the edit mode falling back and
  // in the property reading 0.
  ASSERT_EQ(Put(u"FrameSelectMode", 1), S_OK);
  EXPECT_EQ(control_->EditMode(), 1);
  EXPECT_EQ(Get(u"FrameSelectMode").ToLong(), 0);
}

TEST_F(DocumentMembersTest, RangeUnitsMapBetweenAutomationAndCaretNumbers) {
  // The two numberings agree for 2 to 5 only. Automation 1 and 6 are caret units 0 and 1, and 20
  // and 30 are caret units 6 and 7, so a number must never be passed through untranslated.
  const struct {
    std::int32_t automation;
    int internal;
  } units[] = {{1, 0}, {6, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {20, 6}, {30, 7}};
  for (const auto& u : units) {
    ASSERT_EQ(Put(u"UnitRange", u.automation), S_OK);
    EXPECT_EQ(Caret().RangeUnit(), u.internal) << u.automation;
    EXPECT_EQ(Get(u"UnitRange").ToLong(), u.automation);
  }
  // The loop ended on caret unit 7, so 20 is put first to move it to 6. The refused automation
  // number 7 is also a valid caret unit; had it been passed through, the caret would read 7
  // instead of 6.
  ASSERT_EQ(Put(u"UnitRange", 20), S_OK);
  ASSERT_EQ(Put(u"UnitRange", 7), S_OK);  // not in the table: nothing changes
  EXPECT_EQ(Caret().RangeUnit(), 6);
  // An internal unit outside the table answers empty.
  Caret().SetRangeUnitForTests(9);
  EXPECT_EQ(Get(u"UnitRange").Type(), kMacroEmpty);
}

TEST_F(DocumentMembersTest, EnableUnitRangeGivesTheCaretTheMaskOfTheListedUnits) {
  MacroValue list;
  list.MakeArray();
  // The index is raised before use, so the list is filled from element 1 as macro arrays are
  // counted in these tests.
  for (std::int32_t i = 0; std::int32_t unit : {1, 6, 30, 99}) {
    MacroValue v;
    v.SetShort(static_cast<std::int16_t>(unit));
    automation::MacroArray::SetByIndex(list, ++i, v);
  }
  ASSERT_EQ(MacroPutProperty(Doc(), u"EnableUnitRange", list), S_OK);
  // Each listed unit sets the bit of its caret number: 1, 6 and 30 are caret units 0, 1 and 7,
  // which gives 0x01 + 0x02 + 0x80 = 0x83. The 99 isn't in the mapping and adds nothing.
  EXPECT_EQ(Caret().EnabledRangeUnits(), 0x83u);
  MacroValue empty;
  // A value that isn't an array, here an empty one, is accepted and disables every unit.
  ASSERT_EQ(MacroPutProperty(Doc(), u"EnableUnitRange", empty), S_OK);
  EXPECT_EQ(Caret().EnabledRangeUnits(), 0u);
}

TEST_F(DocumentMembersTest, CancelModeLeavesEachModeWithItsEvent) {
  // Each row gives a mode, the status events expected on cancelling it, whether the call answers
  // true, and the mode afterwards. Mode 4 sends its range event twice, with 2 and then 0, while 5
  // and 13 send one event with 0. Modes 11, 16 and 6 are not left and answer empty.
  const struct {
    std::int32_t mode;
    std::vector<RecordingSink::Event> events;  // besides the mode-change events
    bool answers;
    std::int32_t after;
  } cases[] = {
      {4, {{kEventRangeStatusChanged, {"i4:2", "i4:0"}}}, true, 1},
      {5, {{kEventPointStatusChanged, {"i4:0"}}}, true, 1},
      {13, {{kEventRectStatusChanged, {"i4:0"}}}, true, 1},
      {3, {}, true, 1},
      {9, {}, true, 1},
      {11, {}, false, 11},
      {16, {}, false, 16},
      {6, {}, false, 6},
  };
  for (const auto& k : cases) {
    // Going back to mode 1 gives each row the same start; the rows for 11 and 16 leave the control
    // in their own mode.
    EXPECT_EQ(control_->SetEditMode(1), 1);
    EXPECT_EQ(control_->SetEditMode(k.mode), 1);
    // The pending operation, the selection word and two pending range entries are seeded so that
    // their clearing can be seen. The events are emptied last, because entering the mode has sent
    // some already.
    Caret().SetPendingOperation(true);
    Caret().SetFrameSelectionWord(7);
    Edit().SetPendingRangeEntriesForTests(2);
    sink_.events.clear();
    MacroValue r = Call(u"CancelMode");
    EXPECT_EQ(control_->EditMode(), k.after) << k.mode;
    if (k.answers) {
      EXPECT_TRUE(r.ToBool()) << k.mode;
      EXPECT_FALSE(Caret().HasPendingOperation()) << k.mode;
      EXPECT_EQ(Edit().PendingRangeEntries(), 0) << k.mode;
    } else {
      // An unanswered cancel gives an empty value, not false, so a caller can tell it from a
      // refusal. What happens to the seeded pending state is left unchecked for these modes.
      EXPECT_EQ(r.Type(), kMacroEmpty) << k.mode;
    }
    std::vector<RecordingSink::Event> status;
    for (const auto& e : sink_.events) {
      if (e.dispid != kEventFunctionIn && e.dispid != kEventFunctionOut) status.push_back(e);
    }
    // The sizes are asserted before the loop, which indexes both lists with the same counter.
    ASSERT_EQ(status.size(), k.events.size()) << k.mode;
    for (std::size_t i = 0; i < status.size(); ++i) {
      EXPECT_EQ(status[i].dispid, k.events[i].dispid);
      EXPECT_EQ(status[i].args, k.events[i].args);
    }
  }
  // Mode 6 ends the keyboard frame operation and clears the selection word.
  EXPECT_EQ(Caret().FrameSelectionWord(), 0u);
}

TEST_F(DocumentMembersTest, MoveCursorModeIsAppliedThroughTheEditingObject) {
  // Any number can be put but the property reads back as 0 or 1: the 5 is answered as 1.
  ASSERT_EQ(Put(u"xovMoveCursorMode", 5), S_OK);
  EXPECT_EQ(Get(u"xovMoveCursorMode").ToLong(), 1);
  ASSERT_EQ(Put(u"xovMoveCursorMode", 0), S_OK);
  EXPECT_EQ(Get(u"xovMoveCursorMode").ToLong(), 0);
  // Each of the two puts reached the editing object once, so the value isn't just stored in the
  // document.
  EXPECT_EQ(Edit().MoveCursorApplications(), 2);
}

// ---- Search options ---------------------------------------------------------------

SearchRuleRecord gRule;
// These functions stand in for a search engine library. They take their arguments as an array of
// integers, with the address of the rule record in element 1, and share the single record gRule.
std::intptr_t FakeCreate(const std::intptr_t*, std::size_t) { return 77; }
std::intptr_t FakeDestroy(const std::intptr_t*, std::size_t) { return 0; }
std::intptr_t FakeVersion(const std::intptr_t*, std::size_t) { return 3; }
// Only the options are copied out, so whatever else the caller's record holds stays as the caller
// set it.
std::intptr_t FakeGetRule(const std::intptr_t* a, std::size_t) {
  reinterpret_cast<SearchRuleRecord*>(a[1])->options = gRule.options;
  return 0;
}
std::intptr_t FakeSetRule(const std::intptr_t* a, std::size_t) {
  // The whole record is kept, which lets the test see the version the caller stamped on it besides
  // the options.
  gRule = *reinterpret_cast<const SearchRuleRecord*>(a[1]);
  return 0;
}
constexpr MakerExport kTovroExports[] = {{"Tovro_Create", &FakeCreate},
                                         {"Tovro_Destroy", &FakeDestroy},
                                         {"Tovro_VersionGet", &FakeVersion},
                                         {"Tovro_GetRule", &FakeGetRule},
                                         {"Tovro_SetRule", &FakeSetRule}};
constexpr MakerLibraryImage kTovro{"ovtovro.dll", kTovroExports};

TEST_F(DocumentMembersTest, SearchOptionsAreBitsOfTheRuleEngine) {
  // The program's own engine starts with no option set and keeps what is put.
  ClearOutsideLibraries();
  // The fake's record is zeroed although the fake isn't registered yet: it has to stay 0 below,
  // proving that the option went to the program's own engine.
  gRule = {};
  EXPECT_FALSE(Get(u"MatchCase").ToBool());
  ASSERT_EQ(Put(u"MatchCase", 1), S_OK);
  EXPECT_TRUE(Get(u"MatchCase").ToBool());
  EXPECT_EQ(gRule.options, 0u);
  // The first control has already worked with the built-in engine, so a new one is made for the
  // fake. It has no event sink, which this test doesn't need, and TearDown releases it.
  control_->Release();
  control_ = NewVantorControl();
  ASSERT_TRUE(control_->CreateControlWindow(frame_, {0, 0, 400, 300}));

  ASSERT_TRUE(RegisterMakerLibrary(kTovro));
  ClearOutsideLibraries();
  const struct {
    std::u16string_view member;
    std::uint32_t mask;
  } rules[] = {{u"MatchCase", 0x8},          {u"MatchCode", 0x14},          {u"MatchKanaHiraKata", 0x820},
               {u"MatchKanaSmlLrg", 0x40},   {u"MatchKanaDiZi", 0x80},      {u"MatchKanaVaBa", 0x100},
               {u"MatchKanaTliTi", 0x200},   {u"MatchDliZi", 0x400},        {u"IgnoreKanaTyouon", 0x1000},
               {u"MatchKanaMinTyo", 0x2000}, {u"MatchKanjNewOld", 0x4000},  {u"IgnoreSpace", 0x8000},
               {u"IgnoreDelimiter", 0x10000}, {u"MatchRepeat", 0x20000},    {u"MatchKanaNewOld", 0x40000},
               {u"MatchKanaFyuHyu", 0x180000}, {u"MatchKanaSheSe", 0x200000}, {u"MatchKanaEiyaEia", 0x400000},
               {u"MatchKanaKusaKisa", 0x800000}, {u"MatchKanaFoHo", 0x1000000}, {u"MatchAlphKatuyou", 0x40000000},
               {u"MatchAlphEiBei", 0x80000000}};
  for (const auto& r : rules) {
    const std::string name(r.member.begin(), r.member.end());
    // Bit 0x2 belongs to none of the masks in the table, so it shows that a put changes its own
    // bits only. MatchCode, for example, takes the options from 0x2 to 0x16 and back to 0x2.
    gRule.options = 0x2;
    ASSERT_EQ(Put(r.member, 1), S_OK);
    EXPECT_EQ(gRule.options, 0x2 | r.mask) << name;
    // The 3 is what the fake's version function answers, so the record was stamped with the
    // engine's version before it was set.
    EXPECT_EQ(gRule.version, 3) << name;
    EXPECT_TRUE(Get(r.member).ToBool()) << name;
    ASSERT_EQ(Put(r.member, 0), S_OK);
    EXPECT_EQ(gRule.options, 0x2u) << name;
    EXPECT_FALSE(Get(r.member).ToBool()) << name;
  }
  // A two-bit option needs both bits.
  gRule.options = 0x4;
  EXPECT_FALSE(Get(u"MatchCode").ToBool());
  gRule.options = 0x100000;
  EXPECT_FALSE(Get(u"MatchKanaFyuHyu").ToBool());
  // For the mask 0x820 each half is tried alone, so neither bit can be the only one looked at.
  for (const std::uint32_t one : {0x20u, 0x800u}) {
    gRule.options = one;
    EXPECT_FALSE(Get(u"MatchKanaHiraKata").ToBool()) << one;
  }
  // The libraries are let go before the fake image they may point to is unregistered.
  // Unregistering has to succeed, or later tests in the same process would find the fake engine.
  FreeOutsideLibraries();
  EXPECT_TRUE(UnregisterMakerLibrary(kTovro.fileName));
}

// ---- Search and the select list ------------------------------------------------------

TEST_F(DocumentMembersTest, SearchMembersAnswerTheDriversResult) {
  Type(u"abcabc");
  // The result object is fetched once and read after every search: it shows the latest result
  // instead of a snapshot of the one at the time it was fetched.
  IUvraObject& result = *Get(u"SearchResult").payload.object;
  // Positions are 0-based in "abcabc". Starting at 2, "bc" passes the occurrence at 1 and is found
  // at 4. A miss answers 0 with position 0, and so does a start of 99, past the end of the text.
  const struct {
    const char16_t* text;
    std::int32_t start, found, at;
  } cases[] = {{u"ca", 0, 1, 2}, {u"bc", 2, 1, 4}, {u"zz", 0, 0, 0}, {u"a", 99, 0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(Call(u"xovSearchString", {c.text, 1, 0, c.start}).ToLong(), c.found);
    MacroValue start;
    ASSERT_EQ(MacroGetProperty(result, u"xovStartTDP", start), S_OK);
    EXPECT_EQ(start.ToLong(), c.at);
  }
  for (std::u16string_view m : {u"SearchString", u"ReplaceStringAll", u"SelectStringAll"}) {
    // Only the type of the answer is pinned here: these members give a number even when the text,
    // as "x" here, doesn't occur.
    MacroValue r = Call(m, {u"x"});
    EXPECT_EQ(r.Type(), kMacroLong) << std::string(m.begin(), m.end());
  }
  for (std::u16string_view m : {u"SearchStyle", u"SelectStyleAll", u"ReplaceStyleAll"}) {
    MacroValue r = Call(m, {1});
    EXPECT_EQ(r.Type(), kMacroLong) << std::string(m.begin(), m.end());
  }
}

TEST_F(DocumentMembersTest, SelectListLevelsGrowToNineAndReplay) {
  // Each expression is satisfied by the text's paragraph.
  Type(u"e1 e2 e3 e4 e5 e6 e7 e8 e9 new");
  EXPECT_EQ(Get(u"SelectListCount").ToLong(), 0);
  // Nine levels are the most the list takes, and each expression must be met by the text to be
  // added with the answer 0.
  for (int i = 1; i <= 9; ++i) {
    const std::u16string expr = u"e" + std::u16string(1, char16_t(u'0' + i));
    EXPECT_EQ(Call(u"SelectList", {expr.c_str(), 0}).ToLong(), 0);
  }
  // The tenth level is refused with this code and leaves level and count at 9.
  EXPECT_EQ(Call(u"SelectList", {u"tenth", 0}).ToLong(), 0x010101BA);
  EXPECT_EQ(Get(u"SelectListLevel").ToLong(), 9);
  EXPECT_EQ(Get(u"SelectListCount").ToLong(), 9);
  // Levels are counted from 1. A number outside the list, 0 or 10, answers an empty text and no
  // error.
  EXPECT_EQ(Text(Call(u"GetSearchString", {3})), u"e3");
  EXPECT_EQ(Text(Call(u"GetSearchString", {0})), u"");
  EXPECT_EQ(Text(Call(u"GetSearchString", {10})), u"");

  // Replaying goes back to level 2. A number above the list's size, 12 below, answers empty and
  // leaves the level where it was.
  EXPECT_EQ(Call(u"ReplaySelectList", {2}).ToLong(), 0);
  EXPECT_EQ(Get(u"SelectListLevel").ToLong(), 2);
  EXPECT_EQ(Call(u"ReplaySelectList", {12}).Type(), kMacroEmpty);
  EXPECT_EQ(Get(u"SelectListLevel").ToLong(), 2);
  // A new level drops those above the current one.
  EXPECT_EQ(Call(u"SelectList", {u"new", 1}).ToLong(), 0);
  // The list stood at level 2 of 9, so levels 3 to 9 go and the new one makes the count 3. Level 3
  // then reads "new" and no longer "e3".
  EXPECT_EQ(Get(u"SelectListCount").ToLong(), 3);
  EXPECT_EQ(Text(Call(u"GetSearchString", {3})), u"new");
  EXPECT_EQ(Call(u"CancelSelectList").ToLong(), 0);
  EXPECT_EQ(Get(u"SelectListCount").ToLong(), 0);
  EXPECT_EQ(Get(u"SelectListLevel").ToLong(), 0);
}

// The list is the document model's: a model reset leaves it empty.
TEST_F(DocumentMembersTest, SelectListGoesWithTheModelsRankState) {
  Type(u"kept");
  ASSERT_EQ(Call(u"SelectList", {u"kept", 0}).ToLong(), 0);
  ASSERT_EQ(Get(u"SelectListCount").ToLong(), 1);
  // The reset is made on the model's state directly, without a call to the document, whose members
  // must still see the list gone.
  EXPECT_EQ(control_->GetDocumentModel()->GetRankDisplayState(1)->Reset(), 1);
  EXPECT_EQ(Get(u"SelectListCount").ToLong(), 0);
  EXPECT_EQ(Text(Call(u"GetSearchString", {1})), u"");
}

// ---- Printing ----------------------------------------------------------------------

TEST_F(DocumentMembersTest, PrintRefusalsAnswerTheirCodes) {
  // An empty document queues nothing in the background and tells nothing.
  std::vector<A> background(16);
  // Elements count from 0, so this is the thirteenth argument, the one that chooses background
  // printing; the other fifteen are left empty.
  background[12] = 1;
  EXPECT_EQ(Call(u"PrintOut", background).ToLong(), 0x01010A28);
  EXPECT_TRUE(sink_.events.empty());
  EXPECT_EQ(Get(u"PrintingObjectCount").ToLong(), 0);

  // Foreground: the output's error code, else 0.
  std::vector<A> foreground(16);
  // These two places are traced to the print settings further down: element 6 arrives as
  // objectPage 4 and element 8 as fieldPrint 2.
  foreground[6] = 4;
  foreground[8] = 2;
  foreground[12] = 2;  // only 1 asks for the background
  // The queue's forced error is answered unchanged, even though the document is still empty and
  // would otherwise give 0x01010A28, as it does once the forced error is lifted.
  control_->GetPrintQueue()->FailWithForTests(0x01010A30);
  EXPECT_EQ(Call(u"PrintOut", foreground).ToLong(), 0x01010A30);
  control_->GetPrintQueue()->FailWithForTests(0);
  // An empty document has nothing to print; a document with text prints to the file named.
  EXPECT_EQ(Call(u"PrintOut", foreground).ToLong(), 0x01010A28);
  testing::TypeAtEnd(*control_, u"printed");
  const std::filesystem::path pdf = std::filesystem::path(home_.folder()) / "members.pdf";
  SetPrintDestination({pdf.string(), PrintFileKind::kPdf, 1});
  EXPECT_EQ(Call(u"PrintOut", foreground).ToLong(), 0);
  // The newest run is the one just made; its record holds the settings as they reached the queue.
  const PrintSettingsRecord& run = control_->GetPrintQueue()->Runs().back();
  EXPECT_EQ(run.kind, PrintSettingsRecord::kKindDocument);
  EXPECT_EQ(run.objectPage, 4);
  EXPECT_EQ(run.fieldPrint, 2);

  // A document that cannot be saved aside (no temporary folder) queues no
  // job: the failure comes between the two wait guidances.
  {
    sink_.events.clear();
    const char* was = std::getenv("TMPDIR");
    // The value is copied because setting the variable may invalidate the pointer that getenv
    // returned. The pointer itself is kept just to tell an unset variable from an empty one.
    const std::string kept = was ? was : "";
    ASSERT_EQ(setenv("TMPDIR", (std::filesystem::path(home_.folder()) / "no-such-folder").c_str(), 1), 0);
    const std::int32_t queued = Call(u"PrintOut", background).ToLong();
    // The variable is restored before the checks, since a failing ASSERT returns from the test at
    // once and would leave the bad folder to later tests.
    if (was) {
      setenv("TMPDIR", kept.c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
    EXPECT_EQ(queued, 0x01010A36);
    // Exactly two events are asserted before they are indexed. The first carries 1 and the second
    // 0, so the guidance is ended on the failing path too.
    ASSERT_EQ(EventIds(), (std::vector<std::int32_t>{kEventWaitGuidance, kEventWaitGuidance}));
    EXPECT_EQ(sink_.events[0].args, std::vector<std::string>{"i4:1"});
    EXPECT_EQ(sink_.events[1].args, std::vector<std::string>{"i4:0"});
    EXPECT_EQ(Get(u"PrintingObjectCount").ToLong(), 0);
  }

  std::vector<A> tack(10);
  // The ninth of the ten arguments is the seal position, found again as 6 in the settings of the
  // run below.
  tack[8] = 6;
  EXPECT_EQ(Call(u"TackPrintOut", tack).ToLong(), 0);
  EXPECT_EQ(control_->GetPrintQueue()->Runs().back().kind, PrintSettingsRecord::kKindTackSeal);
  EXPECT_EQ(control_->GetPrintQueue()->Runs().back().tackSealPosition, 6);
  // The destination is set by a free function and not on the control, so it has to be cleared here
  // or it would outlive this test.
  ClearPrintDestination();
}

// ---- Merge data ---------------------------------------------------------------------

TEST_F(DocumentMembersTest, MergeMembersReadAndSetTheMergeData) {
  // Without a source the name is empty but the format already reads 1, and the calc option is an
  // array of two texts and a 16-bit number rather than an empty value.
  EXPECT_EQ(Text(Get(u"PrintMergeFileName")), u"");
  EXPECT_EQ(Get(u"PrintMergeFileFormat").ToLong(), 1);
  MacroValue calc = Call(u"xovGetMergeCalcOption");
  ASSERT_EQ(calc.Type(), kMacroArray);
  EXPECT_EQ(ElementText(calc, 1), u"");
  EXPECT_EQ(MacroArrayFindIndex(calc, 3)->payload.i16, 0);

  // The third argument is the file format, read back as 2 in place of the initial 1.
  Call(u"SetPrintMergeFileName", {u"/data/list.csv", u"", 2, 3});
  EXPECT_EQ(Text(Get(u"PrintMergeFileName")), u"/data/list.csv");
  EXPECT_EQ(Get(u"PrintMergeFileFormat").ToLong(), 2);
  ASSERT_EQ(Put(u"MergeFieldIndexCount", 2), S_OK);
  EXPECT_EQ(Get(u"MergeFieldIndexCount").ToLong(), 2);
  MacroValue names = Get(u"MergeFieldIndex");
  ASSERT_EQ(names.Type(), kMacroArray);
  EXPECT_EQ(MacroArrayCount(names), 2u);
  // The names are made up from the field's number, counted from 1 and written in full-width
  // digits, since no source has given real ones.
  EXPECT_EQ(ElementText(names, 1), u"項目１");
  EXPECT_EQ(ElementText(names, 2), u"項目２");

  Call(u"xovSetMergeCalcOption", {u"Sheet1", u"A1:C9", 1});
  MacroValue set = Call(u"xovGetMergeCalcOption");
  EXPECT_EQ(ElementText(set, 1), u"Sheet1");
  EXPECT_EQ(ElementText(set, 2), u"A1:C9");
  EXPECT_EQ(MacroArrayFindIndex(set, 3)->payload.i16, 1);

  // An empty name removes the source.
  Call(u"SetPrintMergeFileName", {u""});
  EXPECT_EQ(Text(Get(u"PrintMergeFileName")), u"");
}

// A "ReferenceFiles" count far past any source (the largest the table takes)
// costs the members no more than the fields their 16-bit count can carry.
TEST_F(DocumentMembersTest, AHugeFieldCountFromAFileIsWalkedOnlyAsFarAsTheMembersCount) {
  const std::filesystem::path file = std::filesystem::path(home_.folder()) / "merge-count.omd";
  const std::u16string name = file.u16string();
  Call(u"SetPrintMergeFileName", {u"/data/list.csv", u"", 1, 0});
  // The count serves as a marker: 0x1234 is saved as four bytes, high byte first, which can be
  // searched for in the stream without knowing the rest of its layout.
  ASSERT_EQ(Put(u"MergeFieldIndexCount", 0x1234), S_OK);
  ASSERT_EQ(Call(u"SaveAs", {name.c_str()}).ToLong(), 0);
  {
    // The block closes the storage before the load below, which has to open the same file while
    // this handle holds it exclusively.
    std::shared_ptr<Storage> root;
    ASSERT_EQ(OpenCompoundFile(file, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, &root), S_OK);
    std::shared_ptr<Stream> stream;
    ASSERT_EQ(root->OpenStream(u"ReferenceFiles", STGM_READWRITE | STGM_SHARE_EXCLUSIVE, &stream), S_OK);
    std::vector<std::uint8_t> bytes(4096);
    std::uint32_t read = 0;
    ASSERT_EQ(stream->Read(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &read), S_OK);
    // The buffer is cut to what was read, so neither the search nor the write back touches the
    // unused rest of the 4096 bytes.
    bytes.resize(read);
    const std::uint8_t count[] = {0x00, 0x00, 0x12, 0x34};
    auto at = std::search(bytes.begin(), bytes.end(), std::begin(count), std::end(count));
    ASSERT_NE(at, bytes.end());
    const std::uint8_t huge[] = {0x06, 0x66, 0x66, 0x66};  // 107,374,182
    // The new count takes the same four bytes as the old one, so the stream keeps its length and
    // nothing behind it moves.
    std::copy(std::begin(huge), std::end(huge), at);
    // Reading moved the stream position, so it is set back to the start before the bytes are
    // written over.
    ASSERT_EQ(stream->Seek(0, SeekOrigin::Set), S_OK);
    ASSERT_EQ(stream->Write(bytes.data(), read), S_OK);
    // The stream is committed and released first, then the root; the root's commit is what brings
    // the stream's change into the file.
    ASSERT_EQ(stream->Commit(), S_OK);
    stream.reset();
    ASSERT_EQ(root->Commit(), S_OK);
  }
  ASSERT_EQ(Call(u"Load", {name.c_str()}).ToLong(), 0);
  ASSERT_EQ(control_->GetDocumentModel()->GetMergeData(0)->FieldCount(), 107374182) << "the file's count is kept";
  // 0x7FFF, or 32767, is the largest signed 16-bit number. The member answers this limit while the
  // model keeps 107374182, so the cut is made on the way out and not on loading.
  EXPECT_EQ(Get(u"MergeFieldIndexCount").ToLong(), 0x7FFF);
  MacroValue names = Get(u"MergeFieldIndex");
  ASSERT_EQ(names.Type(), kMacroArray);
  EXPECT_EQ(MacroArrayCount(names), 0x7FFFu);
  EXPECT_EQ(ElementText(names, 0x7FFF), u"項目３２７６７");
  IUvraObject* records = nullptr;
  {
    // The value is kept in the block because it holds the object that the raw pointer refers to;
    // the pointer must not be used after the block ends.
    MacroValue child = Get(u"MergeFieldRecords");
    records = child.Type() == kMacroObject ? child.payload.object : nullptr;
    ASSERT_NE(records, nullptr);
    // The text stores are counted before and after the record is read, so that a store made per
    // field would show up as a difference.
    std::size_t stores = 0;
    std::size_t it = 0;
    CTextStoreTable& table = *control_->GetTextStoreTable();
    for (CTextStore* s = table.FirstStore(it); s; s = table.NextStore(it)) ++stores;
    MacroValue arg;
    arg.SetLong(0);
    MacroValue fields;
    ASSERT_EQ(MacroCallByName(*records, u"GetRecord", kInvokeMethod, &arg, 1, fields), S_OK);
    ASSERT_EQ(fields.Type(), kMacroArray);
    EXPECT_EQ(MacroArrayCount(fields), 0x7FFFu);
    EXPECT_EQ(ElementText(fields, 2), u"項目２") << "before any record a field shows its name";
    std::size_t after = 0;
    it = 0;
    for (CTextStore* s = table.FirstStore(it); s; s = table.NextStore(it)) ++after;
    EXPECT_EQ(after, stores) << "no value store is made to show a name";
  }
  std::filesystem::remove(file);
}

// The load refreshes the views with the summarizer marked busy, so that the
// relayout it causes is not taken for an edit of the summarized text.
TEST_F(DocumentMembersTest, ALoadRefreshesTheViewsWithoutMarkingTheSummarizedTextChanged) {
  const std::filesystem::path file = std::filesystem::path(home_.folder()) / "summary.omd";
  const std::u16string name = file.u16string();
  Type(u"abc");
  ASSERT_EQ(Call(u"SaveAs", {name.c_str()}).ToLong(), 0);
  CSummarizerInterface* face = DocumentOf(*control_)->GetSummarizer(true);
  ASSERT_NE(face, nullptr);
  CSmIFace& summarizer = face->Summarizer();
  // The flag is cleared right before the load. Typing and saving came earlier, so if it is set
  // afterwards the load has set it.
  summarizer.ClearFlags(CSmIFace::kTextMayHaveChanged);
  ASSERT_EQ(Call(u"Load", {name.c_str()}).ToLong(), 0);
  EXPECT_EQ(summarizer.TestFlag(CSmIFace::kTextMayHaveChanged), 0);
  EXPECT_EQ(summarizer.TestFlag(CSmIFace::kRunning), 0) << "the busy mark is gone again";
  std::filesystem::remove(file);
}

// ---- Undo ------------------------------------------------------------------------------

TEST_F(DocumentMembersTest, UndoMembersDriveTheUndoLog) {
  // A call before and after each piece of text makes it a step of its own. Without the middle one
  // "abc" and "de" could not be undone separately below.
  Call(u"UndoStorage");
  Type(u"abc");
  Call(u"UndoStorage");
  Type(u"de");
  Call(u"UndoStorage");
  EXPECT_EQ(MainText(), u"abcde");
  const std::int32_t steps = Get(u"UndoCount").ToLong();
  EXPECT_GT(steps, 0);
  // A composition is left open on purpose. The first Undo finishes it, which adds "xy" as a step,
  // and then takes back that step, so the text ends as it was.
  ASSERT_TRUE(platform::ImeCompose(control_->Window(), u"xy", {0, 0}, 2));
  Call(u"Undo");
  EXPECT_FALSE(control_->GetImeContext()->HasComposition()) << "completed before the undo";
  EXPECT_EQ(MainText(), u"abcde") << "the finished composition was the last step, and it is taken back";
  // Only this second undo reaches the typed text and removes "de".
  Call(u"Undo");
  EXPECT_EQ(MainText(), u"abc");
  EXPECT_LT(Get(u"UndoCount").ToLong(), steps);
  Call(u"Redo");
  EXPECT_EQ(MainText(), u"abcde");
  Call(u"UndoClear");
  EXPECT_EQ(Get(u"UndoCount").ToLong(), 0);

  ASSERT_EQ(Put(u"MaxUndoCount", 25), S_OK);
  EXPECT_EQ(Get(u"MaxUndoCount").ToLong(), 25);
}

TEST_F(DocumentMembersTest, UndoSuspensionsNest) {
  EXPECT_TRUE(Get(u"EnableUndoStorage").ToBool());
  // Suspensions are counted: two puts of 0 need two puts of 1 before storage is on again, so the
  // first 1 still reads as off.
  ASSERT_EQ(Put(u"EnableUndoStorage", 0), S_OK);
  ASSERT_EQ(Put(u"EnableUndoStorage", 0), S_OK);
  ASSERT_EQ(Put(u"EnableUndoStorage", 1), S_OK);
  EXPECT_FALSE(Get(u"EnableUndoStorage").ToBool());
  ASSERT_EQ(Put(u"EnableUndoStorage", 1), S_OK);
  EXPECT_TRUE(Get(u"EnableUndoStorage").ToBool());
  // With no suspension left, one more 1 changes nothing.
  ASSERT_EQ(Put(u"EnableUndoStorage", 1), S_OK);
  EXPECT_TRUE(Get(u"EnableUndoStorage").ToBool());
}

TEST_F(DocumentMembersTest, GroupedStepsUndoAsOne) {
  // The member answers the nesting depth after the call. Ending a group when none is open leaves
  // it at 0 instead of going below.
  EXPECT_EQ(Call(u"GroupUndoStorage", {0}).ToLong(), 0);
  // This closes the state before "x", which is typed ahead of the group and must survive the
  // single undo at the end.
  Call(u"UndoStorage");
  Type(u"x");
  EXPECT_EQ(Call(u"GroupUndoStorage", {1}).ToLong(), 1);
  Type(u"a");
  Call(u"UndoStorage");  // merged into the group
  Type(u"b");
  // Opening a second level doesn't start a separate step; "c" still belongs to the outer group,
  // which ends only when the depth is back at 0.
  EXPECT_EQ(Call(u"GroupUndoStorage", {1}).ToLong(), 2);
  Type(u"c");
  EXPECT_EQ(Call(u"GroupUndoStorage", {0}).ToLong(), 1);
  EXPECT_EQ(Call(u"GroupUndoStorage", {0}).ToLong(), 0);
  EXPECT_EQ(Call(u"GroupUndoStorage", {0}).ToLong(), 0);
  EXPECT_EQ(MainText(), u"xabc");
  // One undo takes back "a", "b" and "c" together and stops before "x".
  Call(u"Undo");
  EXPECT_EQ(MainText(), u"x");
}

// ---- Figures ----------------------------------------------------------------------------

TEST(FigurePasteOffset, FollowsTheAreaRule) {
  // Inside the area the distance from its near edge is taken in hundreds, rounded up, and never
  // counted as less than 2000: 3500 - 1000 = 2500 gives 25, 3001 - 1000 = 2001 gives 21, and 500
  // gives 20. A figure wholly after the area isn't scaled: 9500 - 1000 = 8500.
  const struct {
    std::int32_t figureNear, figureFar, areaNear, areaFar, expected;
  } cases[] = {
      {1500, 3000, 1000, 9000, 20},   // 500 inside counts as 2000
      {3500, 5000, 1000, 9000, 25},   // 2500
      {3001, 5000, 1000, 9000, 21},   // rounded up
      {-500, -100, 1000, 9000, -800}, // wholly before the area
      {9500, 9900, 1000, 9000, 8500}, // wholly after: the distance itself
      {500, 3000, 1000, 9000, 20},    // near edge before the area
      {-50, 3000, 0, 9000, 20},       // a negative near edge counts as 0
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FigurePasteOffset(c.figureNear, c.figureFar, c.areaNear, c.areaFar), c.expected) << c.figureNear;
  }
}

TEST_F(DocumentMembersTest, FigureMembersWithoutAFrameControllerAnswerTheirDefaults) {
  // Without the frame controller each figure member has to answer on its own. The page is 1 and
  // not 0, because pages are counted from 1.
  Edit().DropFrameControllerForTests();
  EXPECT_FALSE(Get(u"FigureExist").ToBool());
  EXPECT_EQ(Get(u"Figure").Type(), kMacroEmpty);
  EXPECT_EQ(Get(u"FigurePastePage").ToLong(), 1);
  EXPECT_EQ(Get(u"FigurePasteX").ToLong(), 0);
  EXPECT_FALSE(Call(u"xovExistDrawingObject", {1}).ToBool());
  // The start is ignored without an error: Call expects S_OK and the control stays in mode 1.
  Call(u"FigureStart", {1});
  EXPECT_EQ(control_->EditMode(), 1);
}

TEST_F(DocumentMembersTest, FigureEditingStartsAndEnds) {
  namespace to = platform::testobject;
  // The test server supplies the drawing control that FigureStart creates; the last part of this
  // test takes the class away again.
  ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/" + to::kModuleFileName), platform::S_OK);
  Edit().MakeFrameControllerForTests();
  CFrameController& frames = *CFrameController::Of(Edit().GetFrameController());
  CFigureHost& host = *frames.GetFigureHost();
  frames.AddDrawingObjectForTests(3);
  const std::int32_t box = frames.GetFrameTable()->AddFrame(CFrameTable::CreateFrame(CFrameBase::kLayoutBox));
  // A selected frame is needed beforehand so that the start of figure editing can be seen to end
  // the selection.
  ASSERT_TRUE(frames.GetSelection().Select(box));
  EXPECT_EQ(control_->IsStatusFlagSet(41), 0) << "a frame is selected";
  EXPECT_TRUE(Call(u"xovExistDrawingObject", {3}).ToBool());
  EXPECT_FALSE(Call(u"xovExistDrawingObject", {2}).ToBool());

  Call(u"EnterEditMode", {4});  // outside figure editing: ignored
  EXPECT_EQ(host.EditType(), 0);
  // The parts call is accepted while figure editing is still off, unlike EnterEditMode just before
  // it.
  Call(u"PartsCallStart");
  EXPECT_TRUE(host.PartsCall());
  // Starting figure editing enters mode 10, drops the frame selection and turns status flag 41
  // from 0 to 1.
  Call(u"FigureStart", {1});
  EXPECT_EQ(control_->EditMode(), 10);
  EXPECT_FALSE(frames.IsFrameSelectionActive());
  EXPECT_EQ(control_->IsStatusFlagSet(41), 1);
  EXPECT_EQ(Get(u"FigurePastePage").ToLong(), 1) << "the caret's page of the layout, counted from 1";
  Call(u"EnterEditMode", {4});
  EXPECT_EQ(host.EditType(), 4);

  Call(u"FigureEnd");
  EXPECT_EQ(control_->EditMode(), 1);
  EXPECT_EQ(host.SelectionClears(), 1);
  EXPECT_FALSE(host.HasFigureWindow());
  EXPECT_EQ(Get(u"FigurePasteX").ToLong(), 0);

  // A drawing control that cannot be made ends figure editing at once.
  ASSERT_EQ(platform::UnregisterClass(to::kDrawingControlClsid, to::kDrawingControlProgId), platform::S_OK);
  // The flag may still be set from the first, successful start, so it is cleared by hand; reading
  // 0 afterwards then shows that the failed start hasn't left it set.
  control_->ClearStatusFlag(41);
  Call(u"FigureStart", {0});
  EXPECT_FALSE(host.HasFigureWindow());
  EXPECT_EQ(control_->IsStatusFlagSet(41), 0);
  EXPECT_EQ(control_->EditMode(), 1);
}

TEST_F(DocumentMembersTest, FigureHandsOutTheFirstItemsDrawingObject) {
  Edit().MakeFrameControllerForTests();
  auto* drawing = new automation::CAutomationTarget(nullptr);
  CFrameController::Of(Edit().GetFrameController())->GetFigureHost()->SetFirstDrawingObject(drawing);
  EXPECT_TRUE(Get(u"FigureExist").ToBool());
  {
    // The value holds a reference of its own, which raises the count from 1 to 2. The block ends
    // its life, and the count must be back at 1, so the property neither leaks nor takes away a
    // reference.
    MacroValue figure = Get(u"Figure");
    EXPECT_EQ(figure.Type(), kMacroObject);
    EXPECT_EQ(drawing->RefCount(), 2u);
  }
  EXPECT_EQ(drawing->RefCount(), 1u);
}

// ---- Fields, ruby, index ------------------------------------------------------------------

// The choices come 1-based and reach the formatters 0-based: each shifted
// argument below picks a different result than its unshifted value would.
TEST_F(DocumentMembersTest, FieldSamplesFormatWithTheChoicesShiftedToZeroBased) {
  // Format 1 (number, 円), full-width digits, comma, half-width comma and
  // point, full-width sign, minus sign, zero fill, 6 positions, 2 places.
  EXPECT_EQ(Text(Call(u"GetNumeralFieldSample", {u"-1234.5", 2, 2, 1, 1, 2, 0, 2, 2, 6, 2})), u"－００１,２３４.５０円");
  // Missing arguments count as 0 before the shift: Format -1 resets to one digit.
  EXPECT_EQ(Text(Call(u"GetNumeralFieldSample", {u"1234"})), u"4");

  // The year is written in its Japanese era with kanji numerals: 1998 is the tenth year of Heisei.
  EXPECT_EQ(Text(Call(u"GetDateFieldSample", {u"1998/1/5", 1, 4, 2, 1, 4, 1, 5, 1})), u"平成十年一月五日");
  // Format 3 as passed has no year and reads month, day, year.
  EXPECT_EQ(Text(Call(u"GetDateFieldSample", {u"12/21/1998", 3, 1, 1, 1, 3, 1, 2, 1})), u"12-21");

  // MaxDigit is passed unchanged.
  EXPECT_EQ(Text(Call(u"GetTimeFieldSample", {u"100 5 3", 1, 5, 1, 2, 1, 3})), u"100時間05分03秒");
  // The document keeps the latest sample, so the time text just answered is also what it holds.
  EXPECT_EQ(DocumentOf(*control_)->SampleText(), u"100時間05分03秒");
}

// A ruby element over a base text as the ruby pass writes it: header type 5
// with flags 0x2000205, part 0 the base (flags: the flag byte and 1), part 1
// the reading (the flag byte and 0x80).
std::u16string RubyUnits(std::u16string_view base, std::u16string_view reading, char16_t flagByte) {
  // The flags take two units with the low word first: 0x2000205 is written as 0x205 and then
  // 0x200.
  std::u16string units = {28, 0, 12, 0, 5, 0, 0x205, 0x200, 12, 0, 0, 31};
  // Each part adds its own bit to the flag byte: with 8, the base carries 9 and the reading 0x88.
  units += std::u16string{28, 1, 7, 0, 0, static_cast<char16_t>(flagByte | 1), 29};
  units += base;
  units += std::u16string{30, 5, 0, 1, 31};
  units += std::u16string{28, 1, 7, 0, 1, static_cast<char16_t>(flagByte | 0x80), 29};
  units += reading;
  units += std::u16string{30, 5, 0, 1, 31};
  return units;
}

TEST_F(DocumentMembersTest, TheRubyPassPutsReadingsOnEveryOccurrenceFromTheCaret) {
  Type(u"漢字と漢字");
  // The pass works from the caret onward, so the caret is set back to 0 before each call that
  // should reach both occurrences.
  ASSERT_EQ(Caret().JumpToPosition(0, CEditCaret::kPlaceAgain), 1);
  // String, Reading, EvenlySpacing, Position, Command
  EXPECT_EQ(Call(u"SetRuby", {u"漢字", u"かんじ", 0, 2, 2}).ToLong(), 2);
  // Position 2 without even spacing shows up as flag byte 8. Both occurrences get the same units,
  // and the character between them stays untouched.
  const std::u16string ruby = RubyUnits(u"漢字", u"かんじ", 8);
  EXPECT_EQ(MainText(), ruby + u"と" + ruby);
  ASSERT_EQ(Caret().JumpToPosition(0, CEditCaret::kPlaceAgain), 1);
  EXPECT_EQ(Call(u"xovSetRuby", {u"漢字", u"かな", 0, 0, 2}).ToLong(), 0) << "command 2 passes over rubies";
  EXPECT_EQ(MainText(), ruby + u"と" + ruby);
  ASSERT_EQ(Caret().JumpToPosition(0, CEditCaret::kPlaceAgain), 1);
  EXPECT_EQ(Call(u"SetRuby", {u"漢字", u"かな", 1, 0, 1}).ToLong(), 2) << "command 1 sets them anew";
  // Even spacing with position 0 gives flag byte 2, so the old 8 was replaced along with the
  // reading and not merged.
  const std::u16string even = RubyUnits(u"漢字", u"かな", 2);
  EXPECT_EQ(MainText(), even + u"と" + even);
  ASSERT_EQ(Caret().JumpToPosition(0, CEditCaret::kPlaceAgain), 1);
  EXPECT_EQ(Call(u"SetRuby", {u"漢字", u"", 0, 0, 0}).ToLong(), 2) << "command 0 removes the rubies only";
  EXPECT_EQ(MainText(), u"漢字と漢字");
  EXPECT_EQ(Call(u"SetRuby", {u"漢字", u"かんじ", 0, 0, 0}).ToLong(), 0) << "nothing left to remove";
}

TEST_F(DocumentMembersTest, TheRubyPassStartsAtTheCaretAndPassesOverMixedText) {
  Type(u"漢字と漢字と漢字");
  // the middle occurrence mixes the switch at bits 22-23
  CharAttr marked = kDefaultCharAttr;
  // The mark is put on unit 3 only, the first character of the middle pair; unit 4 keeps the
  // default, so the two characters of that occurrence differ.
  marked.flags = 2u << 22;
  ASSERT_EQ(Main().WriteCharAttrs(3, 1, &marked), 1);
  // Position 1 lies inside the first occurrence, which therefore starts before the caret and is no
  // longer found.
  ASSERT_EQ(Caret().JumpToPosition(1, CEditCaret::kPlaceAgain), 1);
  // Of three occurrences just the last is set: the first lies before the caret and the second is
  // passed over for its mixed attributes. Both stay plain text in the result below.
  EXPECT_EQ(Call(u"SetRuby", {u"漢字", u"かんじ", 0, 0, 2}).ToLong(), 1);
  EXPECT_EQ(MainText(), u"漢字と漢字と" + RubyUnits(u"漢字", u"かんじ", 0));
}

TEST_F(DocumentMembersTest, RenewFieldEndsTheRenewal) {
  Type(u"漢字");
  Call(u"RenewField");
  // The renewal state has to be back at 0 when the call returns, so that the document isn't left
  // as if a renewal were still running.
  EXPECT_EQ(DocumentOf(*control_)->FieldRenewalState(), 0);
}

// ---- The rest -----------------------------------------------------------------------------

TEST_F(DocumentMembersTest, SingleMembers) {
  Caret().SetCharPitchX2ForTests(19);
  EXPECT_DOUBLE_EQ(Get(u"AverageStandardFontWidth").ToDouble(), 0.1);
  EXPECT_EQ(Call(u"xovDispPage", {1}).ToLong(), 1);
  EXPECT_EQ(control_->GetLayoutManager()->ShownPage(), 1);
  // Page numbers start at 1, so a request for 0 is turned down with the answer 0.
  EXPECT_EQ(Call(u"xovDispPage", {0}).ToLong(), 0);
  const std::uint32_t state = control_->GetDocument()->GetStateFlags();
  Call(u"BP", {1, 2, 3, u"x"});
  EXPECT_EQ(control_->GetDocument()->GetStateFlags(), state);
  EXPECT_EQ(Get(u"SGMLMode").ToLong(), 0);
  // The put is accepted with S_OK but the property keeps reading 0, so a macro that sets it runs
  // on without an error.
  ASSERT_EQ(Put(u"SGMLMode", 5), S_OK);
  EXPECT_EQ(Get(u"SGMLMode").ToLong(), 0);
}

}  // namespace
}  // namespace mavo::ovmavo
