/*
 * Drives an open, focused control window with key presses and with sent and posted messages, then
 * checks the commands in commands_, the host events in sink_, the stored text and the state read
 * back from the control. A pressed key is expected to meet the accelerator table of the current
 * state first, then the host-key list, and to reach the window if the host has not disposed of it.
 * Edit mode, sub mode, key assignment and compatibility setting choose the table, so they are set
 * before the input. Both recorders grow during a test, so checks clear the events or compare
 * sizes. Three tests need no window and check the host-key lists and the character scale state
 * directly.
 */
#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/text_input.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/model/document_model.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/caret/char_scale_state.h"
#include "editor-control/shell/commands/command_table.h"
#include "editor-control/shell/interfaces/control_events.h"
#include "editor-control/shell/interfaces/control_ids.h"
#include "editor-control/shell/keys/host_keys.h"
#include "editor-control/shell/core/tests/control_window_fixture.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/views/ime_context.h"
#include "editor-control/views/tile_manager.h"
#include "platform/ime/ime_library.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_errors.h"
#include "platform/window/drop_files.h"
#include "platform/window/message_box.h"
#include "platform/window/registered_messages.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_clock.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mavo::ovmavo {
namespace {

using namespace platform;
using automation::MacroValue;
using Events = std::vector<RecordingSink::Event>;

// The control focused, with message boxes answered by the tests.
class RoutingTest : public ControlWindowTest {
 protected:
  void SetUp() override {
    // Reset before the control opens, so that boxes logged by an earlier test cannot enter this
    // test's counts.
    ResetMessageBoxesForTests();
    OpenControl();
    // A failed ASSERT inside OpenControl returns from that function alone, so SetUp has to ask for
    // it; otherwise it would go on to focus a control that may not exist.
    if (HasFatalFailure()) return;
    FocusControl();
  }
  // Returns a copy, so a list that a test holds stays as it was when later keys run further
  // commands.
  std::vector<std::uint16_t> Commands() const { return commands_; }
  // Keeps the order of firing, so one comparison with a list checks the order, the number and the
  // absence of other events.
  std::vector<std::int32_t> EventIds() const {
    std::vector<std::int32_t> ids;
    for (const auto& e : sink_.events) ids.push_back(e.dispid);
    return ids;
  }
  // Hands the result back instead of checking it, so that callers can stop their test with ASSERT
  // when the property cannot be set.
  HRESULT Put(std::u16string_view name, std::int32_t value) {
    MacroValue v;
    v.SetLong(value);
    return MacroPutProperty(*control_->GetDispatch(), name, v);
  }
  MacroValue Get(std::u16string_view name) {
    MacroValue r;
    // ASSERT cannot be used in a function that returns a value, so a failed read is reported and
    // the caller goes on with r as the call left it. The message narrows the name unit by unit,
    // which suits ASCII names.
    EXPECT_EQ(MacroGetProperty(*control_->GetDispatch(), name, r), S_OK) << std::string(name.begin(), name.end());
    return r;
  }
  // ASSERT_EQ needs a void function, and on failure it returns from Call alone: the calling test
  // or event answer carries on.
  void Call(std::u16string_view name) {
    MacroValue r;
    ASSERT_EQ(MacroCallByName(*control_->GetDispatch(), name, kInvokeMethod, nullptr, 0, r), S_OK);
  }
  // The main text without its end mark.
  std::u16string MainText() {
    CTextStore* store = control_->GetDocumentModel()->GetTextStore(TextId{});
    // Count() includes the end mark, so it must be at least 1. With two units of text it is 3 and
    // out gets two units; with an empty text it is 1 and out is empty.
    std::u16string out(static_cast<std::size_t>(store->Count() - 1), u'\0');
    // set-up; the checks below read the outcome
    static_cast<void>(store->ReadUnits(0, static_cast<std::int32_t>(out.size()), out.data()));
    return out;
  }
};

// ---- Host-key lists ---------------------------------------------------------

TEST(HostKeys, EveryListHasItsCount) {
  // Rows are matched to HostKeyLists() by index, so a list inserted there needs its row at the
  // same place here. An assigns value of 3 stands for one list shared by assignments 1 and 2;
  // where the two differ, as in state 10 with 5 and 6 keys, each has a row.
  struct Case {
    int state;
    std::uint8_t assigns;
    bool compat;
    std::size_t count;
  } cases[] = {
      {kHostKeyMoveCursorState, 1, false, 8}, {kHostKeyMoveCursorState, 2, false, 10}, {1, 1, false, 92},
      {1, 2, false, 90}, {2, 3, false, 34}, {3, 3, false, 5}, {4, 1, false, 15}, {4, 2, false, 21},
      {5, 1, false, 15}, {5, 2, false, 18}, {6, 3, false, 10}, {9, 3, false, 10}, {10, 1, false, 5},
      {10, 2, false, 6}, {10, 1, true, 6}, {10, 2, true, 7}, {12, 2, false, 2}, {13, 3, false, 4},
      {14, 2, false, 2}, {15, 3, false, 5}, {16, 1, false, 58}, {16, 2, false, 60},
  };
  const auto lists = HostKeyLists();
  // Fatal, because the loop below runs to the size of lists and uses the same index in cases.
  ASSERT_EQ(lists.size(), std::size(cases));
  for (std::size_t i = 0; i < lists.size(); ++i) {
    EXPECT_EQ(lists[i].state, cases[i].state) << i;
    EXPECT_EQ(lists[i].keyAssigns, cases[i].assigns) << i;
    EXPECT_EQ(lists[i].compatibilityMode, cases[i].compat) << i;
    EXPECT_EQ(lists[i].keys.size(), cases[i].count) << i;
  }
}

// Neighbouring rows change one input to show that it matters. End in mode 12 is reported with
// assignment 2 but not with 1, and Ctrl with the minus key in mode 10 under assignment 1 is
// reported in the compatibility mode alone. The state is given as mode, assignment, compatibility
// and move-cursor flag. Mode 7 has no list of its own, yet Shift+F6 is reported there once the
// move-cursor flag is set.
TEST(HostKeys, TheListFollowsModeAssignmentAndState) {
  const std::uint8_t ctrl = kShiftStateCtrl, shiftCtrl = kShiftStateShift | kShiftStateCtrl;
  struct Case {
    HostKeyState state;
    std::uint16_t key;
    std::uint8_t shift;
    bool reported;
  } cases[] = {
      {{12, 1, false, false}, VK_END, 0, false},
      {{12, 2, false, false}, VK_END, 0, true},
      {{12, 2, false, false}, VK_END, kShiftStateShift, true},
      {{1, 1, false, false}, VK_S, ctrl, true},
      {{1, 2, false, false}, VK_S, ctrl, true},
      {{1, 2, false, false}, VK_A, ctrl, false},
      {{1, 1, false, false}, VK_OEM_6, shiftCtrl, true},
      {{10, 1, false, false}, VK_OEM_MINUS, ctrl, false},
      {{10, 1, true, false}, VK_OEM_MINUS, ctrl, true},
      {{10, 2, false, false}, VK_W, 0, true},
      {{2, 1, true, false}, VK_F10, 0, true},  // one list for both, in and out of the compatibility mode
      {{7, 1, false, false}, VK_F5, 0, false},
      {{7, 2, false, true}, VK_F6, kShiftStateShift, true},  // the move-cursor list wins over the mode
      {{1, 1, false, true}, VK_F6, 0, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsHostKey(c.state, c.key, c.shift), c.reported)
        << "mode " << c.state.editMode << " assign " << c.state.keyAssign << " key " << c.key;
  }
}

// ---- Keys through the loop ----------------------------------------------------

TEST_F(RoutingTest, KeysBecomeCommandsOrHostKeyEventsByModeAndAssignment) {
  // A command and a host event do not exclude each other: F10 in mode 4 expects command 33142 and
  // the event as well, while F5 in mode 7 expects neither. The command value 0 means that the key
  // must run none.
  struct Case {
    std::int16_t keyAssign;
    std::int32_t mode;
    std::uint16_t key;
    std::uint8_t shift;
    std::uint16_t command;  // 0: none
    bool hostEvent;
  } cases[] = {
      {1, 1, VK_S, kShiftStateCtrl, 0, true},       // not in table 205, in the host list
      {2, 1, VK_S, kShiftStateCtrl, 32770, false},  // table 228
      {1, 1, VK_BACK, 0, 32768, false},
      {1, 4, VK_F10, 0, 33142, true},  // table 209 takes it before the host list; its command hands it on
      {2, 1, VK_F5, 0, 0, true},
      {2, 3, VK_W, kShiftStateCtrl, 33114, true},  // table 238; its command hands it on
      {1, 12, VK_END, 0, 33112, false},             // table 213
      {2, 5, VK_OEM_4, kShiftStateCtrl, 33049, false},
      {1, 7, VK_F5, 0, 0, false},  // no table, no list
  };
  for (const auto& c : cases) {
    ASSERT_EQ(Put(u"KeyAssign", c.keyAssign), S_OK);
    EXPECT_EQ(control_->SetEditMode(c.mode), 1);
    // Cleared after the mode change, because entering and leaving modes fires events of its own.
    sink_.events.clear();
    // Commands pile up over the rows, so a row is judged by growth: exactly one more when a
    // command is expected, the same size when none is.
    const auto before = Commands().size();
    Press(c.key, c.shift);
    const auto after = Commands();
    const std::string what = "assign " + std::to_string(c.keyAssign) + " mode " + std::to_string(c.mode) +
                             " key " + std::to_string(c.key);
    if (c.command) {
      ASSERT_EQ(after.size(), before + 1) << what;
      EXPECT_EQ(after.back(), c.command) << what;
    } else {
      EXPECT_EQ(after.size(), before) << what;
    }
    bool sawHost = false;
    for (const auto& e : sink_.events) {
      // Other events, such as the stock KeyDown of a key that reached the window, are passed over
      // here.
      if (e.dispid != kEventKeyEvent) continue;
      sawHost = true;
      // The key travels by reference and the shift state by value. Plain F5, whose code is 116, is
      // recorded as ref:i4:116 and i4:0.
      EXPECT_EQ(e.args, (std::vector<std::string>{"ref:i4:" + std::to_string(c.key), "i4:" + std::to_string(c.shift)}))
          << what;
    }
    EXPECT_EQ(sawHost, c.hostEvent) << what;
  }
}

// The same key is pressed twice, first without an answer from the host and then with one, so the
// missing KeyDown in the second list is due to the disposal alone.
TEST_F(RoutingTest, AHostKeyDisposedByTheHostNeverReachesTheWindow) {
  EXPECT_EQ(control_->SetEditMode(1), 1);
  Press(VK_F5);
  // Not disposed: the window sees the key and fires its stock KeyDown.
  EXPECT_EQ(EventIds(), (std::vector<std::int32_t>{kEventKeyEvent, kEventKeyDown}));
  sink_.events.clear();
  // The host calls back into the control while the event is still being fired, so DisposeKeyEvent
  // must take effect before the control decides whether to pass the key on.
  sink_.answer = [this](std::int32_t dispid, MacroValueRecord*) {
    if (dispid == kEventKeyEvent) Call(u"DisposeKeyEvent");
  };
  Press(VK_F5);
  EXPECT_EQ(EventIds(), (std::vector<std::int32_t>{kEventKeyEvent}));
}

TEST_F(RoutingTest, SubModeFiveTakesOnlyItsTableAndEndsWhenAModifierIsReleased) {
  ASSERT_EQ(Put(u"RuredMode", 1), S_OK);
  EXPECT_EQ(control_->SetEditMode(1), 1);
  // With RuredMode on, mode 1 uses table 297. It is checked first because the end of the sub mode
  // has to bring back exactly this table.
  EXPECT_EQ(control_->AcceleratorTableId(), 297);
  control_->SetSubMode(5);
  EXPECT_EQ(control_->AcceleratorTableId(), 298);
  EXPECT_EQ(control_->IsStatusFlagSet(1), 1);
  EXPECT_TRUE(Get(u"xovRuredKeisenDrawing").ToBool());
  sink_.events.clear();
  Press(VK_S, kShiftStateCtrl);  // not in table 298: swallowed
  EXPECT_TRUE(Commands().empty());
  EXPECT_TRUE(sink_.events.empty());
  // Four presses give six commands: up runs 33192 and then 32777, down 33193 and then 32769, while
  // left and right run just 33186 and 33189. The order within each pair is part of the check.
  Press(VK_UP, kShiftStateShift | kShiftStateCtrl);
  Press(VK_DOWN, kShiftStateShift | kShiftStateCtrl);
  Press(VK_LEFT, kShiftStateShift | kShiftStateCtrl);
  Press(VK_RIGHT, kShiftStateShift | kShiftStateCtrl);
  // The line operations (up and down) also run the plain arrow of their key.
  EXPECT_EQ(Commands(), (std::vector<std::uint16_t>{33192, 32777, 33193, 32769, 33186, 33189}));
  // Posted and pumped, so the release passes through the message loop like a real one. Releasing
  // Shift is enough to leave the sub mode, which also clears flag 1.
  PostMessage(hwnd_, WM_KEYUP, VK_SHIFT, 0);
  Pump();
  EXPECT_EQ(control_->SubMode(), 0);
  EXPECT_EQ(control_->AcceleratorTableId(), 297);
  EXPECT_EQ(control_->IsStatusFlagSet(1), 0);
}

// ---- Edit modes ----------------------------------------------------------------

TEST_F(RoutingTest, ModeChangesFireExactlyTheirEntryAndExitEvents) {
  // The steps build on each other. The first expects an exit event for mode 1, the mode of a
  // freshly opened control. Going to mode 0 fires nothing, so the next step to mode 3 has an entry
  // event without an exit event, and setting mode 4 twice is silent the second time. Where both
  // events occur, the exit comes before the entry.
  struct Step {
    std::int32_t mode;
    std::vector<std::vector<std::string>> events;  // dispid, then the arguments
  } steps[] = {
      {3, {{"3", "i2:1"}, {"2", "i2:3"}}},
      {0, {}},
      {3, {{"2", "i2:3"}}},
      {4, {{"3", "i2:3"}, {"2", "i2:4"}}},
      {4, {}},
  };
  for (const auto& step : steps) {
    sink_.events.clear();
    EXPECT_EQ(control_->SetEditMode(step.mode), 1);
    std::vector<std::vector<std::string>> got;
    for (const auto& e : sink_.events) {
      // Puts the event number in front of its arguments, so a single comparison covers the events,
      // their order and what they carry.
      std::vector<std::string> row{std::to_string(e.dispid)};
      row.insert(row.end(), e.args.begin(), e.args.end());
      got.push_back(row);
    }
    EXPECT_EQ(got, step.events) << "to mode " << step.mode;
    EXPECT_EQ(control_->EditMode(), step.mode);
  }
}

TEST_F(RoutingTest, ModesSetTheirFlagsCaretModesAndOperationBrackets) {
  // Each change must undo what the mode before it set up: flag 24 of mode 10 is gone in mode 11,
  // and the operation that mode 11 opens, at depth 1, is closed again in mode 16. An operation
  // left open would show as a depth other than 0.
  EXPECT_EQ(control_->SetEditMode(10), 1);
  EXPECT_EQ(control_->IsStatusFlagSet(24), 1);
  EXPECT_EQ(control_->GetEditCaret()->GetCaretMode(), 14);
  EXPECT_EQ(control_->AcceleratorTableId(), 236);
  EXPECT_EQ(control_->SetEditMode(11), 1);
  EXPECT_EQ(control_->IsStatusFlagSet(24), 0);
  EXPECT_EQ(control_->IsStatusFlagSet(30), 1);
  EXPECT_EQ(control_->GetDocument()->OperationDepth(), 1);
  EXPECT_EQ(control_->AcceleratorTableId(), 0);
  EXPECT_EQ(control_->SetEditMode(16), 1);
  EXPECT_EQ(control_->IsStatusFlagSet(30), 0);
  EXPECT_EQ(control_->GetDocument()->OperationDepth(), 0);
  EXPECT_TRUE(control_->GetEditCaret()->IsFrameForm());
  EXPECT_EQ(control_->SetEditMode(1), 1);
  EXPECT_FALSE(control_->GetEditCaret()->IsFrameForm());
  // Leaving the text-input modes closes the input method; entering one opens it.
  const auto windowContext = [&] {
    // Each context fetched must be released again; the handle is kept merely to compare it with
    // the control's own context.
    const platform::HIMC c = platform::ImeGetContext(hwnd_);
    platform::ImeReleaseContext(hwnd_, c);
    return c;
  };
  CImeContext* ime = control_->GetImeContext();
  // Fatal checks of the starting point: without an own context that is attached to the window, the
  // detaching and reattaching below would prove nothing.
  ASSERT_NE(ime->OwnContext(), 0u);
  ASSERT_EQ(windowContext(), ime->OwnContext());
  // The four values are distinct enough to recognise later: open 1, conversion 9, and the two
  // modes 2 and 0. Leaving for mode 3 must save them and detach the context.
  platform::ImeSetContextStateForTests(ime->OwnContext(), 1, 9, 2, 0);
  EXPECT_EQ(control_->SetEditMode(3), 1);
  EXPECT_EQ(windowContext(), 0u) << "off: the window has no context";
  ASSERT_EQ(ime->SavedStates().size(), 1u);
  // Overwrites the live state with zeros, so the values 1, 9, 2, 0 found after entering mode 9 can
  // come from the saved entry and not from a context that simply kept them. Entering also uses up
  // that entry.
  platform::ImeSetContextStateForTests(ime->OwnContext(), 0, 0, 0, 0);
  EXPECT_EQ(control_->SetEditMode(9), 1);
  EXPECT_EQ(windowContext(), ime->OwnContext());
  EXPECT_TRUE(ime->SavedStates().empty());
  const platform::ImeContextState state = platform::ImeGetContextState(ime->OwnContext());
  EXPECT_EQ(std::vector<std::int32_t>({state.open, state.conversion, state.modeA, state.modeB}),
            std::vector<std::int32_t>({1, 9, 2, 0}))
      << "as it was when the mode was left";
}

TEST_F(RoutingTest, LeavingNormalEditingInTheCompatibilityModeHidesTheScaleGadget) {
  EXPECT_EQ(control_->SetEditMode(1), 1);
  ASSERT_EQ(Put(u"RuredMode", 1), S_OK);
  EXPECT_EQ(control_->IsStatusFlagSet(138), 1);
  sink_.events.clear();
  EXPECT_EQ(control_->SetEditMode(3), 1);
  // Fatal, as the checks below read index 1. The scale event is expected in second place, and its
  // text follows from U+5168 and U+89D2, whose low bytes are 0x68, the letter h, and 0xD2.
  ASSERT_GE(sink_.events.size(), 2u);
  EXPECT_EQ(sink_.events[1].dispid, kEventRuredCharScaleChanged);
  // "全角" as the sink writes it: the low byte of each unit.
  EXPECT_EQ(sink_.events[1].args, (std::vector<std::string>{"bool:0", "str:h\xD2"}));
}

// Types 1 to 7 form a ring that Step walks, and type 0 is a custom scale outside it. Follow lets
// the state meet such a scale and remembers the type it was met at; EndCycling drops it again. The
// checks run on one state object, so each block starts from what the previous one left, unless it
// calls Select or Enter.
TEST(CharScaleState, ClassifiesAndWalksTheScaleTypes) {
  // The first two numbers are the horizontal and vertical ratio. Zero in both counts as full
  // width, type 2. A 50 by 50 scale depends on the third field: 0x400 gives 7, 0x800 gives 6, both
  // bits together also 6, and neither gives the custom type 0.
  struct Classify {
    CharScaleBytes attr;
    int type;
  } classify[] = {
      {{0, 0, 0, false}, 2},       {{50, 0, 0, false}, 1},     {{200, 100, 0, false}, 3},
      {{100, 200, 0, false}, 4},   {{200, 200, 0, false}, 5},  {{50, 50, 0x400, false}, 7},
      {{50, 50, 0x800, false}, 6}, {{50, 50, 0xC00, false}, 6}, {{50, 50, 0, false}, 0},
      {{150, 100, 0, false}, 0},
  };
  for (const auto& c : classify) EXPECT_EQ(CCharScaleState::Classify(c.attr), c.type) << int(c.attr.horizontal);
  EXPECT_EQ(CCharScaleState::Name(0), u"任意倍率");

  CCharScaleState state;
  CharScaleBytes attr{50, 50, 0, false};
  // 50 by 50 without a mark is a custom scale, so Enter falls back to type 2 and writes 100 into
  // attr, which is passed by reference and changed.
  state.Enter(attr);
  EXPECT_EQ(state.Type(), 2);
  EXPECT_EQ(attr.horizontal, 100);
  EXPECT_TRUE(attr.scaleSet);
  std::vector<int> forward;
  // Seven forward steps from type 2 go once round the ring, past the wrap from 7 to 1, and end at
  // 2 again.
  for (int i = 0; i < 7; ++i) forward.push_back(state.Step(false, false, attr));
  EXPECT_EQ(forward, (std::vector<int>{3, 4, 5, 6, 7, 1, 2}));
  // With the second argument true, the step switches between types 1 and 2 alone. With the first
  // one true, the walk goes backwards and wraps from 1 to 7.
  EXPECT_EQ(state.Step(false, true, attr), 1);
  EXPECT_EQ(state.Step(false, true, attr), 2);
  EXPECT_EQ(state.Step(true, false, attr), 1);
  EXPECT_EQ(state.Step(true, false, attr), 7);
  // A custom scale met at type 7 sits between 7 and 1.
  CharScaleBytes odd{150, 120, 0, false};
  EXPECT_TRUE(state.Follow(odd));
  EXPECT_EQ(state.Type(), 0);
  EXPECT_EQ(state.Step(true, false, odd), 7);
  EXPECT_EQ(state.Type(), 7) << "left backwards: the type it was met at";
  // Leaving it ends the passing: the walk goes on as if it had never been met.
  EXPECT_EQ(state.Step(false, false, attr), 1);
  EXPECT_EQ(state.Step(true, false, attr), 7);
  // Met at 7 and left forwards: the next of 7, the ratios the input had then
  // kept as the custom scale.
  EXPECT_TRUE(state.Follow(odd));
  // Differs from the 150 by 120 that Follow met, to show which ratios are kept on leaving:
  // Select(0) and Apply then give 160 by 110, the values passed to Step.
  CharScaleBytes changed{160, 110, 0, false};
  EXPECT_EQ(state.Step(false, false, changed), 1);
  EXPECT_FALSE(state.EndCycling()) << "no longer passed";
  state.Select(0);
  state.Apply(attr);
  EXPECT_EQ(attr.horizontal, 160);
  EXPECT_EQ(attr.vertical, 110);
  // Met at full width: forwards it comes right after it, backwards it goes to it.
  state.Select(2);
  EXPECT_TRUE(state.Follow(odd));
  EXPECT_EQ(state.Step(true, false, attr), 2);
  EXPECT_TRUE(state.Follow(odd));
  EXPECT_EQ(state.Step(false, false, attr), 3);
  // Passed while cycling: full width steps onto it and writes its ratios back.
  state.Select(2);
  EXPECT_TRUE(state.Follow(odd));
  // Going back to type 2 does not end the passing, so the next forward step lands on 0 instead of
  // 3, and Apply returns the 150 by 120 that was met.
  state.Select(2);
  EXPECT_EQ(state.Step(false, false, attr), 0);
  state.Apply(attr);
  EXPECT_EQ(attr.horizontal, 150);
  EXPECT_EQ(attr.vertical, 120);
  // A caret move ends the passing; the custom scale gives way to the type it was met at.
  EXPECT_TRUE(state.EndCycling());
  EXPECT_EQ(state.Type(), 2);
  EXPECT_FALSE(state.EndCycling());
  // Met with no type before it (switched on with the custom scale current): full width.
  state.Enter(attr);
  // Type 0 is already current here, so Follow reports no change of type, but it still begins the
  // passing; this is why EndCycling returns true and falls back to type 2.
  state.Select(0);
  EXPECT_FALSE(state.Follow(odd)) << "the type stays custom";
  EXPECT_TRUE(state.EndCycling());
  EXPECT_EQ(state.Type(), 2);
}

// ---- Messages reaching their handlers ------------------------------------------

// A document of several pages whose layout was dropped: only the
// background layout lays them out again.
void MakeLayoutPending(CVantorControl& control) {
  // Each line is 20 kana and a newline, 21 UTF-16 units, so 300 lines make 6300 units. The
  // insertion must return that same number.
  std::u16string text;
  for (int i = 0; i < 300; ++i) text += u"あいうえおかきくけこさしすせそたちつてと\n";
  CTextStore* store = control.GetDocumentModel()->GetTextStore(TextId{});
  ASSERT_EQ(store->InsertUnitsDefault(0, static_cast<std::int32_t>(text.size()), text.data()),
            static_cast<std::int32_t>(text.size()));
  control.ClearModified();
  // Comes after the insertion, so that any layout made until then is dropped and the whole text is
  // waiting for the background timer.
  control.GetLayoutManager()->Reset();
}

TEST_F(RoutingTest, TheBackgroundTimerLaysOutPagesUntilDoneAndThenStops) {
  DocumentOf(*control_)->SetCurrentFileType(18);
  MakeLayoutPending(*control_);
  ASSERT_TRUE(control_->IsBackgroundTimerRunning());  // started by the focus
  // Busy with an arrow key down: the timer keeps running, nothing is laid out.
  SetKeyStateForTests(VK_LEFT, true);
  // The clock is moved first and the messages are pumped afterwards, so the timer is due when the
  // loop runs.
  AdvanceClockForTests(2000);
  Pump();
  EXPECT_TRUE(control_->IsBackgroundTimerRunning());
  EXPECT_FALSE(control_->GetLayoutManager()->IsLayoutComplete());
  SetKeyStateForTests(VK_LEFT, false);
  AdvanceClockForTests(2000);
  Pump();
  // One due period with the key up is enough to finish the layout, and the timer stops itself once
  // nothing is left to do.
  EXPECT_TRUE(control_->GetLayoutManager()->IsLayoutComplete());
  EXPECT_FALSE(control_->IsBackgroundTimerRunning());
  // Disabled until a document is read again.
  control_->SetTimer(2000);
  EXPECT_FALSE(control_->IsBackgroundTimerRunning());
  // The same SetTimer(2000) call had no effect just before; it starts the timer again only because
  // of this enabling.
  control_->EnableBackgroundTimer();
  control_->SetTimer(2000);
  EXPECT_TRUE(control_->IsBackgroundTimerRunning());
}

TEST_F(RoutingTest, AWaitingMessageInterruptsTheBackgroundLayout) {
  DocumentOf(*control_)->SetCurrentFileType(18);
  MakeLayoutPending(*control_);
  // The posted message stays in the queue, while the timer message is sent straight to the window
  // and overtakes it. Pumping in between would remove the waiting message that the layout has to
  // notice.
  PostMessage(hwnd_, WM_USER, 0, 0);
  SendMessage(hwnd_, WM_TIMER, kBackgroundTimerId, 0);
  EXPECT_FALSE(control_->GetLayoutManager()->IsLayoutComplete());
  EXPECT_TRUE(control_->IsBackgroundTimerRunning());  // restarted with 2000 ms
}

TEST_F(RoutingTest, MouseDropAndInputMethodMessagesReachTheirHandlers) {
  // The point is packed with x in the low word and y in the high word, so 30 and 40 must come out
  // in that order.
  SendMessage(hwnd_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 40));
  ASSERT_EQ(control_->GetTileManager()->Clicks().size(), 1u);
  EXPECT_EQ(control_->GetTileManager()->Clicks()[0].point, (WindowPoint{30, 40}));
  // The high word 0x78 is 120, one notch of the wheel, and the low word says that no key or button
  // is held.
  SendMessage(hwnd_, WM_MOUSEWHEEL, 0x00780000, MAKELPARAM(30, 40));
  EXPECT_EQ(control_->GetTileManager()->Wheels(), 1);

  control_->GetEditPublic()->SetShortcutMenuKindForTests(7);
  sink_.events.clear();
  SendMessage(hwnd_, WM_RBUTTONDOWN, 0, MAKELPARAM(5, 6));
  ASSERT_EQ(sink_.events.size(), 1u);
  EXPECT_EQ(sink_.events[0].dispid, kEventShortcutMenuRequired);
  // The menu kind set above comes first, followed by the position 5, 6 of the click.
  EXPECT_EQ(sink_.events[0].args, (std::vector<std::string>{"i4:7", "i4:5", "i4:6"}));

  sink_.events.clear();
  // The handle goes to the window with the message, and the handler has to finish it: a live count
  // of 0 afterwards shows that it was released. The event carries the number of files, an object
  // and the drop position.
  const HDROP drop = CreateDrop({"a.txt", "b.jaw"}, {11, 12});
  PostMessage(hwnd_, WM_DROPFILES, drop.id(), 0);
  Pump();
  ASSERT_EQ(sink_.events.size(), 1u);
  EXPECT_EQ(sink_.events[0].dispid, kEventDropFiles);
  EXPECT_EQ(sink_.events[0].args, (std::vector<std::string>{"i2:2", "object", "i2:11", "i2:12"}));
  EXPECT_EQ(LiveDropCount(), 0u);
  // A drop without files is finished and reported like any other.
  sink_.events.clear();
  PostMessage(hwnd_, WM_DROPFILES, CreateDrop({}, {3, 4}).id(), 0);
  Pump();
  EXPECT_EQ(LiveDropCount(), 0u);
  ASSERT_EQ(sink_.events.size(), 1u);
  EXPECT_EQ(sink_.events[0].args, (std::vector<std::string>{"i2:0", "object", "i2:3", "i2:4"}));

  // The composition messages reach the window's input context, which keeps the document busy meanwhile.
  ASSERT_TRUE(platform::ImeCompose(hwnd_, u"か", {0}, 1));
  EXPECT_TRUE(control_->GetImeContext()->HasComposition());
  EXPECT_EQ(control_->GetDocument()->OperationDepth(), 1);
  ASSERT_TRUE(platform::ImeCommit(hwnd_, u"火"));
  EXPECT_FALSE(control_->GetImeContext()->HasComposition());
  EXPECT_EQ(control_->GetDocument()->OperationDepth(), 0);

  // The input method takes back its last result: three backspaces in one operation.
  SendMessage(hwnd_, RegisterWindowMessage(kUndoResultStringName), 3, 0);
  // The count 3 in the message becomes three commands 32768, the one Backspace runs. The list
  // covers the whole test, so the mouse, drop and composition messages before it ran no commands.
  EXPECT_EQ(Commands(), (std::vector<std::uint16_t>{32768, 32768, 32768}));
  EXPECT_EQ(control_->GetDocument()->OperationDepth(), 0);
}

// Characters go into the text in the text input modes only; of the control
// characters only tab is input. Each input is recorded for the host.
TEST_F(RoutingTest, TypedCharactersReachTheTypedInputOnlyInTextInputModes) {
  // Recording is switched on before the first character, so that the count at the end also covers
  // the characters that must not be recorded.
  control_->SetMacroRecording(true);
  CTextInput* input = control_->GetEditPublic()->GetTextInput();
  EXPECT_EQ(control_->SetEditMode(3), 1);
  SendMessage(hwnd_, WM_CHAR, u'x', 0);
  EXPECT_EQ(MainText(), u"") << "not a text input mode";
  EXPECT_EQ(control_->SetEditMode(1), 1);
  SendMessage(hwnd_, WM_CHAR, u'あ', 0);
  EXPECT_EQ(input->GetError(), 0);
  EXPECT_EQ(MainText(), u"あ");
  SendMessage(hwnd_, WM_CHAR, 0x08, 0);
  EXPECT_EQ(MainText(), u"あ") << "control characters other than tab are not input";
  SendMessage(hwnd_, WM_CHAR, u'\t', 0);
  EXPECT_EQ(MainText(), u"あ\t") << "tab is the control input";
  // The events were not cleared, so a record for the x in mode 3 or for the backspace would raise
  // the count; the two expected belong to the kana and the tab.
  std::size_t recorded = 0;
  for (const auto& e : sink_.events) recorded += e.dispid == kEventMacroRecord ? 1 : 0;
  EXPECT_EQ(recorded, 2u);
}

TEST_F(RoutingTest, KeyPressLetsTheHostChangeOrStopATypedCharacter) {
  EXPECT_EQ(control_->SetEditMode(1), 1);
  sink_.answer = [](std::int32_t dispid, MacroValueRecord* args) {
    if (dispid != kEventKeyPress) return;
    // The character code is passed by reference, so writing through the target changes what the
    // control goes on with; 0 means that nothing is typed.
    MacroValueRecord& code = *args[0].payload.ref.target;
    if (code.payload.i16 == u'a') code.payload.i16 = u'b';
    if (code.payload.i16 == u'q') code.payload.i16 = 0;
  };
  SendMessage(hwnd_, WM_CHAR, u'a', 0);
  SendMessage(hwnd_, WM_CHAR, u'q', 0);
  SendMessage(hwnd_, WM_CHAR, u'z', 0);
  EXPECT_EQ(MainText(), u"bz") << "the changed character reached the typed input, the stopped one did not";
  // The caret's first read of the attributes it stands on is reported too.
  std::erase_if(sink_.events, [](const auto& e) { return e.dispid == kEventPresentStyleChanged; });
  // Three events for two characters in the text: the stopped q was reported too. The first is
  // recorded as 97, the code of a, although the host turned it into b.
  ASSERT_EQ(sink_.events.size(), 3u);
  EXPECT_EQ(sink_.events[0].dispid, kEventKeyPress);
  EXPECT_EQ(sink_.events[0].args, (std::vector<std::string>{"ref:i2:97"}));
}

TEST_F(RoutingTest, OnlyPrintErrorsThisControlPostedAreShown) {
  ASSERT_TRUE(control_->PostPrintError("paper jam"));
  // The number 0x7777 was not handed out by PostPrintError, so this message must be ignored: two
  // messages are pumped and one box appears.
  PostMessage(hwnd_, RegisterWindowMessage(kPrintErrorDispMessageName), 0, 0x7777);  // forged block
  Pump();
  const auto boxes = TakeMessageBoxLog();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, u"印刷");
  // Ten units are nine for the message and one for the newline, so what follows it in the box is
  // left open.
  EXPECT_EQ(boxes[0].text.substr(0, 10), u"paper jam\n");
  EXPECT_EQ(boxes[0].type, MB_OK);
  // A block is shown once.
  ASSERT_TRUE(control_->PostPrintError("again"));
  Pump();
  // Taking the log also empties it, so one entry here is the second error alone; showing the first
  // block again would make it two.
  EXPECT_EQ(TakeMessageBoxLog().size(), 1u);
}

TEST_F(RoutingTest, FocusStartsTheTimerAndTellsTheHost) {
  // SetUp has already focused the control, so moving the focus to the frame is a real loss, and
  // coming back is a real gain.
  SetFocus(frame_);
  EXPECT_EQ(EventIds(), (std::vector<std::int32_t>{kEventBeforeKillFocus}));
  sink_.events.clear();
  SetFocus(hwnd_);
  EXPECT_EQ(EventIds(), (std::vector<std::int32_t>{kEventSetFocus}));
  EXPECT_EQ(SendMessage(hwnd_, WM_HELP, 0, 0), 0);
}

TEST_F(RoutingTest, FunctionModesSwitchTheCaretModeAndItsTableForBothKeyAssignments) {
  // Frame operation, frame selection and the zoom frame need a laid-out text area.
  const struct {
    std::int32_t functionMode;
    int caretMode;
    std::uint16_t first, second;
  } cases[] = {
      {1, 1, 205, 228},  {2, 2, 206, 239},  {4, 6, 209, 242},  {5, 7, 210, 240},  {7, 4, 0, 0},
      {8, 8, 0, 0},      {9, 10, 211, 247}, {10, 14, 236, 244}, {13, 12, 214, 243}, {14, 15, 212, 237},
      {15, 13, 227, 246}, {0, 0, 0, 0},
  };
  // Assignment 1 selects the first table and both 2 and 3 the second, so mode 13 gives 214, then
  // 243 twice. The last row leaves the control in mode 0 before the next assignment is set.
  for (std::int32_t keyAssign : {1, 2, 3}) {
    ASSERT_EQ(Put(u"KeyAssign", keyAssign), S_OK);
    for (const auto& c : cases) {
      // Packs both loop values into one number for the failure message: 132 is function mode 13
      // with assignment 2.
      SCOPED_TRACE(c.functionMode * 10 + keyAssign);
      ASSERT_EQ(control_->SetEditMode(c.functionMode), 1);
      EXPECT_EQ(Get(u"FunctionMode").ToLong(), c.functionMode);
      EXPECT_EQ(control_->GetEditCaret()->GetCaretMode(), c.caretMode);
      EXPECT_EQ(control_->AcceleratorTableId(), keyAssign == 1 ? c.first : c.second);
    }
  }
  // Entering range designation sets flag 1; text editing clears it again.
  ASSERT_EQ(control_->SetEditMode(4), 1);
  EXPECT_EQ(control_->IsStatusFlagSet(1), 1);
  ASSERT_EQ(control_->SetEditMode(1), 1);
  EXPECT_EQ(control_->IsStatusFlagSet(1), 0);
}

}  // namespace
}  // namespace mavo::ovmavo
