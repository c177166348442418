/*
 * Drives whole controls in a simulated window system and checks what a host can observe: events in
 * the sink, calls to the exported COMMAND, and answers from QWERTY. This program is its own host:
 * a session record carries its module handle, the control looks COMMAND up there, and COMMAND logs
 * each call in globals that SetUp resets. Tests on the fixture get controls from Make, which
 * TearDown releases, or use Drop where one has to go earlier. The tests for data blocks, module
 * lookup and mark tags need no session and manage their own objects.
 */
#include "editor-control/attributes/style_record_defaults.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/caret/document_button_click.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/frames/figure_host.h"
#include "editor-control/frames/frame_controller.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/shell/core/control_data_blocks.h"
#include "editor-control/shell/interfaces/control_events.h"
#include "editor-control/shell/interfaces/control_interfaces.h"
#include "editor-control/shell/core/host_session.h"
#include "editor-control/shell/core/tests/recording_sink.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/edit_hosts/keisen_control_side.h"
#include "editor-control/shell/factory/shell_control_parts.h"
#include "editor-control/shell/libraries/outside_libraries.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/textstore/streams/chunked_stream.h"
#include "editor-control/textstore/tables/mark_tag_table.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_table.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/view_settings.h"
#include "platform/com/module_exports.h"
#include "platform/com/module_symbols.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/storage/memory_stream.h"
#include "platform/storage/stream.h"
#include "platform/window/tests/test_frame.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

// The host side of the session for these tests: a flag array of its own and a
// log of every call.
namespace {
// One logged call. The value is the number read from the input for the operations up to
// kHostQueryFlag, and 0 for later operations or a null input.
struct HostCall {
  std::uint32_t session, cookie, operation, value;
};
std::vector<HostCall> gHostCalls;
// Nine words of 32 bits hold the flags 1 to 288, the same range a control keeps locally.
std::array<std::uint32_t, 9> gHostFlags{};
std::int32_t gHostAccepts = 1;
std::uint32_t gHostSizeAnswer = 0xFFFFFFFF;  // leave the size type as given
std::int32_t gHostFeedbackAnswer = 0;
}  // namespace

// The control finds this function by its name in the module named by the session record, so it
// needs C linkage and has to be exported.
extern "C" MAVO_EXPORT std::int32_t COMMAND(std::uint32_t session, std::uint32_t cookie, std::uint32_t operation,
                                            void* input, void* output) {
  using namespace mavo::ovmavo;
  // The input is read as a number only for operations up to kHostQueryFlag, since a later
  // operation may pass something else or nothing there.
  const std::uint32_t n = input && operation <= kHostQueryFlag ? *static_cast<std::uint32_t*>(input) : 0;
  gHostCalls.push_back({session, cookie, operation, n});
  switch (operation) {
    // Flag numbers start at 1, so one is taken off before the split into word and bit: flag 32 is
    // bit 31 of word 0, and flag 33 is bit 0 of word 1. The number has to lie in 1 to 288, as the
    // index is not checked here.
    case kHostSetFlag: gHostFlags[(n - 1) / 32] |= 1u << ((n - 1) % 32); return 1;
    case kHostClearFlag: gHostFlags[(n - 1) / 32] &= ~(1u << ((n - 1) % 32)); return 1;
    case kHostQueryFlag: *static_cast<std::int32_t*>(output) = (gHostFlags[(n - 1) / 32] >> ((n - 1) % 32)) & 1; return 1;
    case kHostEstablish:
      // The cookie is written only on acceptance. EstablishSession returns this same 0x5150, and
      // the control sends it back with its later calls.
      if (gHostAccepts) *static_cast<std::uint32_t*>(output) = 0x5150;
      return gHostAccepts;
    case kHostSize:
      // The size type is changed in place through the input, which is how a test makes the control
      // believe in a state its window does not have.
      if (gHostSizeAnswer != 0xFFFFFFFF) *static_cast<std::uint32_t*>(input) = gHostSizeAnswer;
      return 1;
    case kHostFeedbackQuery: *static_cast<std::int32_t*>(output) = gHostFeedbackAnswer; return 1;
    default: return 1;
  }
}

// Lives in the editor's module and not in this program, which the session test uses to get a
// module that is loaded but has no COMMAND.
extern "C" std::int32_t QWERTY(std::uint32_t control, std::int32_t code, void* input, void* output);

namespace mavo::ovmavo {
namespace {

using automation::MacroValue;
using platform::HWND;

// Gives each test an empty window system, a frame without WS_VISIBLE and a host in its starting
// state. The controls are owned through controls_; the sink is a member, so it is still there when
// TearDown releases them.
class VantorControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ResetWindowSystemForTests();
    frame_ = platform::CreateTestFrame({0, 0, 800, 600}, 0);
    gHostCalls.clear();
    gHostFlags = {};
    gHostAccepts = 1;
    gHostSizeAnswer = 0xFFFFFFFF;
    gHostFeedbackAnswer = 0;
  }
  void TearDown() override {
    // The controls go before the window system is reset, so that they can still take down their
    // own windows. Releasing them here also keeps counts of live controls right for the next test
    // in the same process.
    for (CVantorControl* c : controls_) c->Release();
    platform::ResetWindowSystemForTests();
  }
  CVantorControl* Make() {
    controls_.push_back(NewVantorControl());
    return controls_.back();
  }
  void Drop(CVantorControl* c) {
    // Taken off the list first; otherwise TearDown would release the same control a second time.
    std::erase(controls_, c);
    c->Release();
  }
  void Advise(CVantorControl* c) {
    IOVMavoEventSource* source = nullptr;
    // A failed ASSERT leaves only this helper and not the test that called it, so a test without a
    // connected sink goes on and then fails on its missing events.
    ASSERT_EQ(c->QueryInterface(IOVMavoEventSource::kIid, reinterpret_cast<void**>(&source)), platform::S_OK);
    std::uint32_t cookie = 0;
    ASSERT_EQ(source->Advise(&sink_, &cookie), platform::S_OK);
    // Gives back the reference that QueryInterface added. The cookie is dropped because these
    // tests keep the sink connected until the control goes.
    source->Release();
  }
  HWND Window(CVantorControl* c, std::int32_t w = 400, std::int32_t h = 300) {
    // Opening the window also gives the control its engine, so tests call this before they ask for
    // the style table, the tile manager, the caret or the document.
    return c->CreateControlWindow(frame_, {0, 0, w, h});
  }
  static MacroValue SessionRecord(std::uint32_t magic, std::uint32_t module, std::uint32_t session) {
    // Three words of four bytes, lowest byte first: magic, module handle, session number. Session
    // 77 becomes 4D 00 00 00 at offset 8. Shifting the bytes out gives this order on any machine.
    std::uint8_t bytes[12];
    for (int i = 0; i < 4; ++i) {
      bytes[i] = std::uint8_t(magic >> (8 * i));
      bytes[4 + i] = std::uint8_t(module >> (8 * i));
      bytes[8 + i] = std::uint8_t(session >> (8 * i));
    }
    MacroValue v;
    v.tag = platform::kTagDataBlockOwned;
    v.payload.data.word = 0;
    v.payload.data.block = platform::MacroNewDataBlock(bytes);
    return v;
  }
  // Any address inside a module leads to its handle; with the address of COMMAND the record points
  // the control back at this test program.
  static std::uint32_t HostModule() { return platform::ModuleHandleOf(reinterpret_cast<const void*>(&COMMAND)); }

  HWND frame_;
  RecordingSink sink_;
  std::vector<CVantorControl*> controls_;
};

// The undo log reaches the document's style table through the control.
TEST_F(VantorControlTest, StyleTableChangesUndoThroughTheControlsLog) {
  CVantorControl* c = Make();
  Window(c);
  CStyleTable* styles = c->GetStyleTable();
  ASSERT_NE(styles, nullptr);
  CUndoManager& log = *c->GetUndoManager();
  // Closes the step before the style is added, so that whatever was logged while the window opened
  // stays out of the step that Undo takes back.
  EXPECT_EQ(log.EndStep(), 1);
  StyleFormatRecord record{};
  static_cast<void>(InitStyleFormatRecord(record));  // answers no status
  ASSERT_EQ(styles->AddStyleFormat(record, u"S", nullptr), CStyleTable::kAdded);
  EXPECT_EQ(log.EndStep(), 1);
  ASSERT_EQ(log.Undo(), 1);
  EXPECT_EQ(styles->FindStyleFormatByName(u"S"), nullptr);
  ASSERT_EQ(log.Redo(), 1);
  EXPECT_NE(styles->FindStyleFormatByName(u"S"), nullptr);
}

// A number is not given out again while other controls live: after the first control goes, the
// next one gets 3 and not the free 1. A caller that still holds 1 therefore gets null and never
// reaches a different control. The count of 2 relies on earlier tests having released theirs.
TEST_F(VantorControlTest, InstanceNumbersCountOnAfterAControlIsGone) {
  CVantorControl* first = Make();
  CVantorControl* second = Make();
  EXPECT_EQ(first->InstanceNumber(), 1u);
  EXPECT_EQ(second->InstanceNumber(), 2u);
  Drop(first);
  CVantorControl* third = Make();
  EXPECT_EQ(third->InstanceNumber(), 3u);
  EXPECT_EQ(CVantorControl::FromInstanceNumber(1), nullptr);
  EXPECT_EQ(CVantorControl::FromInstanceNumber(3), third);
  EXPECT_EQ(CVantorControl::LiveControlCount(), 2u);
}

TEST_F(VantorControlTest, EngineIsMadeOnceInItsOrderAndRetriedWhenTheEditingEngineFails) {
  CVantorControl* c = Make();
  // Makes the first attempt fail at the editing engine, after the parts before it have been made.
  // The engine must then count as not created, or the next call would have nothing to do.
  CEditPublic::FailNextCreateForTests();
  c->CreateEngine();
  EXPECT_FALSE(c->IsEngineCreated());
  EXPECT_EQ(c->GetEditPublic(), nullptr);
  c->CreateEngine();
  // With the engine in place this call makes no parts; it shows up only in the count of format
  // registrations, which is 3 for the three calls.
  c->CreateEngine();
  EXPECT_TRUE(c->IsEngineCreated());
  EXPECT_EQ(c->ClipboardFormatRegistrations(), 3) << "formats register on every call";
  const std::vector<std::string> once = {"CMeasureContext", "CUndoManager", "CDocumentModel", "CVantViewPacket",
                                         "CVantorDocument", "CVantorPanes", "CDocumentLock",  "CTileManager",
                                         "CViewCaret"};
  // The log should hold 22 entries: nine parts and the layout manager from the failed attempt, the
  // same ten from the retry, then the editing engine and the overlay owner. An extra entry would
  // mean that the third call had made something again.
  std::vector<std::string> expected = once;
  expected.push_back("CALayoutManager");
  expected.insert(expected.end(), once.begin(), once.end());  // the retry starts over from the measure context
  expected.push_back("CALayoutManager");  // made again over the new model
  expected.push_back("CEditPublic");
  expected.push_back("COverlayOwner");
  EXPECT_EQ(c->EngineCreationLog(), expected);
  EXPECT_NE(c->GetEditCaret(), nullptr);
  EXPECT_EQ(c->IsStatusFlagSet(1), 0);
}

TEST_F(VantorControlTest, SmallWindowGetsATileWindowOfTheMinimumSize) {
  struct Case {
    std::int32_t w, h;
    platform::WindowRect tiles;
  };
  // The tile window is at least 240 by 140 and keeps its right and bottom edges on the control's,
  // so the surplus sticks out at the left and top. For 100 by 50 that gives 100 - 240 = -140 and
  // 50 - 140 = -90. At 300 by 50 only the height is too small, so the left stays 0.
  const Case cases[] = {
      {100, 50, {-140, -90, 100, 50}},
      {300, 50, {0, -90, 300, 50}},
      {400, 300, {0, 0, 400, 300}},
  };
  for (const Case& k : cases) {
    CVantorControl* c = Make();
    const HWND hwnd = Window(c, k.w, k.h);
    ASSERT_TRUE(hwnd);
    const HWND tiles = c->GetTileManager()->Window();
    ASSERT_TRUE(platform::IsWindow(tiles));
    EXPECT_EQ(platform::GetParent(tiles), hwnd);
    platform::WindowRect r, origin;
    platform::GetWindowRect(tiles, r);
    platform::GetWindowRect(hwnd, origin);
    EXPECT_EQ(r.Width(), std::max(k.w, 240)) << k.w;
    EXPECT_EQ(r.Height(), std::max(k.h, 140)) << k.h;
    // Both rectangles come in the same outer coordinates, so the control's own origin is taken off
    // before the comparison with the expected offsets.
    EXPECT_EQ(r.left - origin.left, k.tiles.left);
    EXPECT_EQ(r.top - origin.top, k.tiles.top);
    EXPECT_EQ(c->IsStatusFlagSet(18), 1);
    EXPECT_EQ(c->EditMode(), 1);
    Drop(c);
  }
}

TEST_F(VantorControlTest, FlagsLocalAndThroughASessionAnswerAlike) {
  CVantorControl* local = Make();
  CVantorControl* hosted = Make();
  // The host's array begins empty, while a new control already has some flags set. The loop after
  // the session is made gives the host those same flags; without it the comparison over all 288
  // would fail on them.
  gHostFlags = {};
  MacroValue record = SessionRecord(kSessionMagic, HostModule(), 77);
  ASSERT_EQ(hosted->EstablishSession(record), 0x5150);
  ASSERT_TRUE(hosted->HasHostSession());
  // The host starts from the flags the control had.
  for (std::uint32_t n : {8u, 25u, 38u, 39u, 28u, 59u, 64u}) hosted->SetStatusFlag(n);

  // Picked at the edges of the words: 32 is the last flag of the first word, 33 the first of the
  // second, 64 its last, and 288 the last flag there is. Of the cleared ones, 8 was set from the
  // start and 33 has just been set.
  const std::uint32_t set[] = {1, 32, 33, 64, 100, 288};
  const std::uint32_t clear[] = {8, 33};
  for (CVantorControl* c : {local, hosted}) {
    for (std::uint32_t n : set) c->SetStatusFlag(n);
    for (std::uint32_t n : clear) c->ClearStatusFlag(n);
  }
  for (std::uint32_t n = 1; n <= 288; ++n) EXPECT_EQ(local->IsStatusFlagSet(n), hosted->IsStatusFlagSet(n)) << n;
  // Numbers outside 1 to 288 answer 0 and must not reach a neighbouring word.
  EXPECT_EQ(local->IsStatusFlagSet(0), 0);
  EXPECT_EQ(local->IsStatusFlagSet(289), 0);

  // Flag 33 is bit 0 of the second word.
  local->SetStatusFlag(33);
  EXPECT_EQ(local->LocalStatusFlags()[1] & 1u, 1u);

  // A list makes one host call per nonzero number and changes nothing locally.
  const std::uint32_t word0 = hosted->LocalStatusFlags()[0];
  gHostCalls.clear();
  StatusFlagList list;
  list.flags = {8, 0, 25};
  hosted->SetStatusFlags(list);
  ASSERT_EQ(gHostCalls.size(), 2u);
  EXPECT_EQ(gHostCalls[0].operation, kHostSetFlag);
  EXPECT_EQ(gHostCalls[0].value, 8u);
  EXPECT_EQ(gHostCalls[1].value, 25u);
  // Session 77 is the last word of the record, and the cookie is what the host wrote when it
  // accepted the session.
  EXPECT_EQ(gHostCalls[1].session, 77u);
  EXPECT_EQ(gHostCalls[1].cookie, 0x5150u);
  EXPECT_EQ(hosted->LocalStatusFlags()[0], word0);
}

TEST_F(VantorControlTest, SessionIsRefusedForWrongRecordsAndUnknownModules) {
  CVantorControl* c = Make();
  // A real, loaded module whose exports lack COMMAND. It gets past the module lookup and fails at
  // the function lookup, a different step from the made-up handle 0xBEEF.
  const std::uint32_t ownModule = platform::ModuleHandleOf(reinterpret_cast<const void*>(&QWERTY));
  struct Case {
    const char* what;
    std::uint32_t magic, module;
  };
  const Case cases[] = {
      {"wrong magic", kSessionMagic + 1, HostModule()},
      {"no such module", kSessionMagic, 0xBEEF},
      {"no module", kSessionMagic, 0},
      {"module without COMMAND", kSessionMagic, ownModule},
  };
  for (const Case& k : cases) {
    MacroValue record = SessionRecord(k.magic, k.module, 5);
    EXPECT_EQ(c->EstablishSession(record), 0) << k.what;
    EXPECT_FALSE(c->HasHostSession()) << k.what;
  }
  MacroValue notABlock;
  notABlock.SetLong(12);
  EXPECT_EQ(c->EstablishSession(notABlock), 0);
  // An empty log shows that all these records were turned down before any call went to the host.
  EXPECT_TRUE(gHostCalls.empty());

  // From here the record is right and the host itself refuses. The log then holds the establish
  // call alone: a session that never began gets no kHostEnd.
  gHostAccepts = 0;
  MacroValue record = SessionRecord(kSessionMagic, HostModule(), 5);
  EXPECT_EQ(c->EstablishSession(record), 0);
  EXPECT_FALSE(c->HasHostSession()) << "a refused session keeps nothing";
  ASSERT_EQ(gHostCalls.size(), 1u);
  EXPECT_EQ(gHostCalls[0].operation, kHostEstablish);
}

TEST_F(VantorControlTest, SessionCarriesFocusSizeAndEndsWithTheControl) {
  CVantorControl* c = Make();
  MacroValue record = SessionRecord(kSessionMagic, HostModule(), 9);
  ASSERT_EQ(c->EstablishSession(record), 0x5150);
  gHostSizeAnswer = 1;  // the host says minimised
  const HWND hwnd = Window(c);
  // The window is really 400 by 300, so it is the size type replaced by the host that sets flag
  // 132.
  EXPECT_EQ(c->IsStatusFlagSet(132), 1);
  gHostSizeAnswer = 2;
  // The new size brings another size message, for which the host now answers 2, and the flag goes
  // off again.
  platform::MoveWindow(hwnd, 0, 0, 500, 400);
  EXPECT_EQ(c->IsStatusFlagSet(132), 0);
  // Drops the size calls made so far, so that the list at the end holds just the two focus changes
  // and the end of the session.
  gHostCalls.clear();
  platform::SetFocus(hwnd);
  platform::SetFocus(frame_);
  Drop(c);
  std::vector<std::uint32_t> ops;
  for (const HostCall& call : gHostCalls) ops.push_back(call.operation);
  EXPECT_EQ(ops, (std::vector<std::uint32_t>{kHostFocusGained, kHostFocusLost, kHostEnd}));
}

// Builds the arguments an event declares, with values that tell them apart.
std::vector<MacroValue> ArgumentsOf(const ControlEventInfo& e) {
  std::vector<MacroValue> args(e.argCount);
  for (std::uint32_t i = 0; i < e.argCount; ++i) {
    switch (e.args[i] & kEvTypeMask) {
      // The index goes into the value, so swapped arguments are noticed: a Short in place 1 is 11,
      // and a Long in place 2 is 102.
      case kEvI2: args[i].SetShort(static_cast<std::int16_t>(10 + i)); break;
      case kEvI4: args[i].SetLong(static_cast<std::int32_t>(100 + i)); break;
      case kEvBool: args[i].SetBool(i % 2); break;
      case kEvString: {
        automation::MacroStringRef s(u"text");
        args[i].SetString(s);
        break;
      }
      case kEvObject: args[i].SetObject(platform::MacroNothing(), automation::kObjectAddRef); break;
      default: args[i].SetLong(7); break;
    }
  }
  return args;
}

TEST_F(VantorControlTest, EveryFiredEventReachesTheSinkWithItsIdAndArguments) {
  CVantorControl* c = Make();
  Advise(c);
  // Fails when an event is added to the table or taken out, since the loop below would quietly
  // adapt to the new size.
  EXPECT_EQ(kControlEvents.size(), 58u);
  for (const ControlEventInfo& e : kControlEvents) {
    if (!e.fired) continue;
    std::vector<MacroValue> args = ArgumentsOf(e);
    sink_.events.clear();
    ASSERT_EQ(c->FireEvent(e.dispid, args.data(), e.argCount), platform::S_OK) << e.name;
    ASSERT_EQ(sink_.events.size(), 1u) << e.name;
    EXPECT_EQ(sink_.events[0].dispid, e.dispid);
    ASSERT_EQ(sink_.events[0].args.size(), e.argCount);
    for (std::uint32_t i = 0; i < e.argCount; ++i) {
      // Describe runs on both sides, so a Long that arrived as a Short would differ even with the
      // same value.
      EXPECT_EQ(sink_.events[0].args[i], RecordingSink::Describe(args[i])) << e.name << " argument " << i;
    }
  }
  // Arguments that do not match the declaration are not fired.
  sink_.events.clear();
  // The value 1 would fit a Short, yet it is refused: the type has to match the declaration, and
  // nothing is converted.
  MacroValue wrong;
  wrong.SetLong(1);
  EXPECT_EQ(c->FireEvent(kEventFunctionIn, &wrong, 1), platform::E_INVALIDARG) << "I2 declared";
  EXPECT_EQ(c->FireEvent(kEventFunctionIn, nullptr, 0), platform::E_INVALIDARG);
  EXPECT_EQ(c->FireEvent(50, nullptr, 0), platform::E_INVALIDARG);
  EXPECT_TRUE(sink_.events.empty());
}

TEST_F(VantorControlTest, ByReferenceArgumentsCarryTheHostsAnswerBack) {
  CVantorControl* c = Make();
  Advise(c);
  // The sink changes the argument record it was handed, and FireEvent has to bring that change
  // back to the caller's own value: 0x41 goes out and 0 is read afterwards.
  sink_.answer = [](std::int32_t dispid, platform::MacroValueRecord* args) {
    if (dispid == kEventKeyDown) args[0].payload.i16 = 0;
  };
  MacroValue args[2];
  args[0].SetShort(0x41);
  args[1].SetShort(2);
  ASSERT_EQ(c->FireEvent(kEventKeyDown, args, 2), platform::S_OK);
  EXPECT_EQ(args[0].ToShort(), 0);
}

TEST_F(VantorControlTest, MacroRecordOnlyWhileRecording) {
  CVantorControl* c = Make();
  Advise(c);
  MacroValue arg;
  arg.SetLong(5);
  // Fired before recording is on, this one has to be dropped and not kept for later. The single
  // event counted after the second call proves it.
  c->FireMacroRecord(1211, arg);
  EXPECT_TRUE(sink_.events.empty());
  c->SetMacroRecording(true);
  c->FireMacroRecord(1211, arg);
  ASSERT_EQ(sink_.events.size(), 1u);
  EXPECT_EQ(sink_.events[0].dispid, kEventMacroRecord);
  EXPECT_EQ(sink_.events[0].args, (std::vector<std::string>{"i4:1211", "i4:5"}));
}

TEST_F(VantorControlTest, PostedDocumentButtonEventArrivesAndForgedPostsAreAnsweredZero) {
  CVantorControl* c = Make();
  Advise(c);
  EXPECT_FALSE(PostDocumentButtonClick(*c, 3, u"Tag")) << "no window yet";
  const HWND hwnd = Window(c);
  // Opening the window may fire events of its own; they are cleared so that the count of one below
  // is the button's.
  sink_.events.clear();
  ASSERT_TRUE(PostDocumentButtonClick(*c, 3, u"Tag"));
  // Posting leaves a record waiting in the control, and nothing is fired until the message loop
  // delivers the message that refers to it.
  EXPECT_EQ(c->PendingPostedEvents(), 1u);
  platform::PumpUntilIdle();
  ASSERT_EQ(sink_.events.size(), 1u);
  EXPECT_EQ(sink_.events[0].dispid, kEventDocumentButtonClicked);
  EXPECT_EQ(sink_.events[0].args, (std::vector<std::string>{"str:Tag", "i4:3", "i4:0"}));
  EXPECT_EQ(c->PendingPostedEvents(), 0u);

  // The message is sent by hand here. It fires an event only when its lParam names a waiting
  // record and its wParam agrees with that record; in the other cases it answers 0 and leaves the
  // waiting records alone.
  const std::uint32_t message = c->PostFireEventMessage();
  sink_.events.clear();
  EXPECT_EQ(platform::SendMessage(hwnd, message, 33, 1), 0);
  EXPECT_EQ(platform::SendMessage(hwnd, message, 34, 1), 0) << "already fired and freed";
  EXPECT_EQ(platform::SendMessage(hwnd, message, 34, 0x7FFF1234), 0) << "never posted";
  ASSERT_TRUE(PostDocumentButtonClick(*c, 1, u"X"));
  EXPECT_EQ(platform::SendMessage(hwnd, message, 33, 1), 0);
  EXPECT_TRUE(sink_.events.empty());
  EXPECT_EQ(c->PendingPostedEvents(), 1u) << "a record with another wParam is not freed";
}

// A ruled-line refusal is shown to the user through the host's question,
// once; not for a code of 0, and not while the host session answers query
// 14 (the host then shows the engine's messages itself).
TEST_F(VantorControlTest, ARuledLineRefusalIsAskedOnceUnlessTheSessionAnswersQuery14) {
  CVantorControl* c = Make();
  Advise(c);
  Window(c);
  // Collects the questions asked since the last look and empties the sink, so each check below
  // sees only the reports made after the one before it.
  const auto asked = [this] {
    std::vector<std::string> out;
    for (const RecordingSink::Event& e : sink_.events) {
      if (e.dispid == kEventInquireInstruction) out.push_back(e.args.at(0) + " " + e.args.at(1));
    }
    sink_.events.clear();
    return out;
  };
  sink_.events.clear();
  KeisenSideOf(*c).ReportError(0x01011771);
  KeisenSideOf(*c).ReportError(0);
  EXPECT_EQ(asked(), (std::vector<std::string>{"i4:" + std::to_string(0x01011771) + " i4:1"}));
  MacroValue record = SessionRecord(kSessionMagic, HostModule(), 77);
  ASSERT_EQ(c->EstablishSession(record), 0x5150);
  KeisenSideOf(*c).ReportError(0x01011771);
  EXPECT_EQ(asked().size(), 1u) << "a session that does not answer 14 leaves the question to the control";
  // COMMAND now answers 1 to the feedback query. The session itself was already there for the
  // previous report, so this answer alone makes the control keep quiet.
  gHostFeedbackAnswer = 1;
  KeisenSideOf(*c).ReportError(0x01011771);
  EXPECT_TRUE(asked().empty());
}

TEST_F(VantorControlTest, InquiryAnswersAndPendingErrorsGoToTheHost) {
  CVantorControl* c = Make();
  Advise(c);
  const HWND hwnd = Window(c);
  // With nobody writing an answer the result is -1, which the accepting variant on the next line
  // turns into 1.
  EXPECT_EQ(c->InquireInstruction(501, 100), -1);
  EXPECT_EQ(c->InquireInstructionAccepted(501, 100), 1) << "no answer counts as accepted";
  // The host answers from inside the event by calling back into the control through QWERTY. The 7
  // is stored there, and InquireInstruction returns it once the event handler is done; as an
  // answer other than acceptance it makes the second variant give 0.
  sink_.answer = [c](std::int32_t dispid, platform::MacroValueRecord*) {
    if (dispid == kEventInquireInstruction) {
      std::int32_t answer = 7;
      QWERTY(c->InstanceNumber(), 100, &answer, nullptr);
    }
  };
  EXPECT_EQ(c->InquireInstruction(502, 100), 7);
  EXPECT_EQ(c->InquireInstructionAccepted(502, 100), 0);

  sink_.events.clear();
  // Setting an error fires nothing by itself. The control shows it after handling its next window
  // message, and WM_NULL serves because it has no effect of its own. Showing the error also takes
  // it, so the last check finds 0.
  c->SetLastError(777);
  platform::SendMessage(hwnd, platform::WM_NULL, 0, 0);
  ASSERT_EQ(sink_.events.size(), 1u) << "shown after the message";
  EXPECT_EQ(sink_.events[0].args,
            (std::vector<std::string>{"i4:777", "i4:100", "i4:" + std::to_string(hwnd.id())}));
  EXPECT_EQ(c->TakeLastError(), 0);
}

TEST_F(VantorControlTest, AQuestionToTheHostIsAskedWithRedrawOn) {
  CVantorControl* c = Make();
  Advise(c);
  const HWND hwnd = Window(c);
  platform::ShowWindow(frame_, platform::SW_SHOW);  // a hidden control keeps its redraw
  MacroValue off;
  off.SetBool(false);
  ASSERT_EQ(platform::MacroPutProperty(*c->GetDispatch(), u"AutoRedraw", off), platform::S_OK);
  ASSERT_FALSE(platform::IsRedrawEnabled(hwnd));
  // Starts as false, so the test also fails if the question is never asked. The state has to be
  // read inside the event, as redraw is off again by the time InquireInstruction returns.
  bool redrawWhileAsked = false;
  sink_.answer = [&](std::int32_t dispid, platform::MacroValueRecord*) {
    if (dispid == kEventInquireInstruction) redrawWhileAsked = platform::IsRedrawEnabled(hwnd);
  };
  EXPECT_EQ(c->InquireInstruction(501, 100), -1);
  EXPECT_TRUE(redrawWhileAsked);
  EXPECT_FALSE(platform::IsRedrawEnabled(hwnd)) << "off again afterwards";
}

TEST_F(VantorControlTest, AnEngineResetLetsTheSearchObjectsGoAndRenewsTheViewsUnlessKept) {
  CVantorControl* c = Make();
  Advise(c);
  Window(c);
  CVantorDocument& doc = *DocumentOf(*c);
  CTileManager& tiles = *c->GetTileManager();
  CEditCaret& caret = *c->GetEditCaret();
  // With keep set, the display level stays 4 and the caret has no goal column (GoalX below 0).
  // Without it, the level falls back to -1 and the caret is placed anew. Both runs let the
  // summarizer go, so each one makes it again first.
  for (bool keep : {true, false}) {
    SCOPED_TRACE(keep);
    ASSERT_NE(doc.GetSummarizer(true), nullptr);
    ASSERT_NE(doc.GetSearchResultObject(), nullptr);
    // A level that differs from the -1 of renewed settings, so that kept and renewed panes can be
    // told apart after the reset.
    tiles.ChangeEveryPane([](ViewSettings& s) { s.draft.rankDisplayLevel = 4; });
    sink_.events.clear();
    caret.Requests().ClearRequests();
    EXPECT_TRUE(c->ResetEngine(keep));
    // The summary's holder hears that it went; the next request makes a new one.
    // (A caret placed again on the renewed views also tells its input style.)
    EXPECT_EQ(std::count_if(sink_.events.begin(), sink_.events.end(),
                            [](const auto& e) { return e.dispid == kEventSummarizeStatusChanged; }),
              1);
    EXPECT_EQ(doc.GetSummarizer(false), nullptr);
    // The reset leaves the caret unplaced until the views are renewed.
    EXPECT_EQ(caret.GoalX() >= 0, !keep);
    EXPECT_EQ(tiles.ActivePaneSettings()->draft.rankDisplayLevel, keep ? 4 : -1);
  }
  sink_.events.clear();
  EXPECT_TRUE(c->ResetEngine(true));
  EXPECT_TRUE(sink_.events.empty()) << "no summary, no notice";
}

TEST_F(VantorControlTest, StatusCallbackAnswersItsCodesAndOnlyForLiveControls) {
  CVantorControl* c = Make();
  Window(c);
  const std::uint32_t n = c->InstanceNumber();
  struct Case {
    std::int32_t code;
    std::int32_t result;
    std::int32_t written;  // the output; -999 when nothing is written
  };
  // There are two ways of having nothing to tell. A result of 1 with -1 means that the code was
  // handled and there is no such thing at the moment; a result of 0 means that the code was not
  // handled, and the output must keep its -999.
  const Case cases[] = {
      {20, 1, 1},        // edit mode
      {22, 1, 0},        // tab jump off
      {27, 0, -999},     // compatibility mode off: not handled, nothing written
      {40, 1, 2},        // page-image screen, answered 1-based
      {60, 1, 104},      // draft zoom code: the user's missing setting
      {26, 1, -1},       // contents extraction off
      {95, 1, -1},       // rank display off
      {11, 1, -1},       // no embedded object selected
      {13, 1, -1},       // no cell at the caret
      {3, 0, -999},      // no selected object
      {5, 0, -999},      // unknown codes
      {1000, 0, -999},
  };
  for (const Case& k : cases) {
    std::int32_t out = -999;
    std::uint16_t progId[] = {0};
    EXPECT_EQ(QWERTY(n, k.code, progId, &out), k.result) << k.code;
    EXPECT_EQ(out, k.written) << k.code;
  }
  std::int32_t out = -999;
  EXPECT_EQ(QWERTY(n + 1, 20, nullptr, &out), 0) << "no such control";
  // Code 20 has a value to give and is refused without a place for it. Code 4 in the next test
  // only acts, and works with a null output.
  EXPECT_EQ(QWERTY(n, 20, nullptr, nullptr), 0) << "no output to write";
  EXPECT_EQ(out, -999);
}

TEST_F(VantorControlTest, StatusCodesAnswerFromTheCaretAndTheFigureHost) {
  CVantorControl* c = Make();
  Window(c);
  const std::uint32_t n = c->InstanceNumber();
  CEditCaret& caret = *c->GetEditCaret();
  auto ask = [&](std::int32_t code) {
    std::int32_t out = -999;
    EXPECT_EQ(QWERTY(n, code, nullptr, &out), 1) << code;
    return out;
  };
  // The caret's cell query has no answer yet, so no cell value is given.
  EXPECT_EQ(ask(13), -1);

  // The range state and the ruled-line object count only in edit mode 2
  // (both from the caret's own state: keisen_control_test.cpp).
  EXPECT_EQ(ask(21), 0);
  EXPECT_EQ(ask(24), 0);

  // Code 4 reads the caret's place from the layout again.
  ASSERT_EQ(caret.UpdateCaretPosition(), 1);
  CEditLocation away = caret.GetLocation();
  away.page = 7;
  caret.SetLocationForTests(away);
  EXPECT_EQ(QWERTY(n, 4, nullptr, nullptr), 1);
  EXPECT_EQ(caret.GetLocation().page, 0);

  EXPECT_EQ(ask(25), 0) << "no frame controller";
  // The answer stays 0 but for another reason: the controller now exists and has no drawing
  // control yet.
  c->GetEditPublic()->MakeFrameControllerForTests();
  // The drawing control's own states: figure_drawing_control_test.cpp.
  EXPECT_EQ(ask(25), 0) << "no drawing control";
}

TEST_F(VantorControlTest, RoomForTextCountsTheMainTextOrTheSelectionByFormat) {
  CVantorControl* c = Make();
  Window(c);
  CTextStore* main = nullptr;
  EXPECT_TRUE(c->GetTextStoreTable()->FindStore(CTextStoreTable::kMainText, main));
  ASSERT_NE(main, nullptr);
  ASSERT_EQ(main->InsertUnitsDefault(0, 5, u"abcde"), 5);  // five units before the end unit
  c->GetLayoutManager()->Reset();  // changed behind the engine's back
  CEditCaret& caret = *c->GetEditCaret();
  const auto select = [&](bool on) {
    // Clears the range left by the case before, since cases with and without a selection alternate
    // in the table.
    caret.CancelRanges(false, CEditCaret::kCancelQuiet);
    if (!on) return;
    // The range is opened at 4 and the caret then moves back to 1, so it covers the units 1, 2 and
    // 3. A backward range has to count as 3 as well and not as a negative length.
    ASSERT_EQ(caret.SetLocation(4, 0, CEditCaret::kPlaceAgain), 1);
    ASSERT_EQ(caret.StartRange(kUnitCharacter), 1);
    ASSERT_EQ(caret.SetLocation(1, 0, CEditCaret::kPlaceAgain), 1);
    caret.FollowOpenRange();
  };
  // The need follows from the units counted, 5 for the main text or 3 for the selection. Types 0
  // and 6 need one each, 5 and 10 need two each (10 or 6), and 3, 9 and 4 need 4096 on top (4101
  // or 4099). The selection counts only if flag 8 is given and a selection exists; otherwise the
  // main text does.
  const struct {
    std::int32_t type;
    std::uint32_t flags;
    bool selection;  // the first selection runs from 4 back to 1
    std::int64_t enough;
  } cases[] = {
      {0, 0, false, 5},    {6, 0, false, 5},    {3, 0, false, 4101}, {9, 0, false, 4101},
      {5, 0, false, 10},   {10, 0, false, 10},  {0, 8, false, 5},    {0, 8, true, 3},
      {0, 0, true, 5},     {4, 8, true, 4099},  {5, 8, true, 6},
  };
  for (const auto& k : cases) {
    select(k.selection);
    EXPECT_TRUE(c->HasRoomForText(k.type, k.flags, k.enough)) << k.type << "/" << k.flags << "/" << k.selection;
    // One less than the need has to fail, which together with the line above pins the limit
    // exactly.
    EXPECT_FALSE(c->HasRoomForText(k.type, k.flags, k.enough - 1)) << k.type << "/" << k.flags << "/" << k.selection;
  }
}

TEST_F(VantorControlTest, DestroyingTheLastControlFreesTheOutsideLibraries) {
  CVantorControl* a = Make();
  CVantorControl* b = Make();
  // The table is shared by all controls. The planted 77 has to survive while one control is left
  // and be cleared with the last, so the test needs a process in which no other control is alive.
  OutsideLibraryTable[3] = 77;
  Drop(a);
  EXPECT_EQ(OutsideLibraryTable[3], 77u);
  Drop(b);
  EXPECT_EQ(OutsideLibraryTable[3], 0u);
}

// The first block's chunk as the stored format names it.
constexpr std::uint32_t kSidenoteChunk = 0x5072736D;  // "Prsm"

TEST(ControlDataBlocks, BlocksGoThroughTheirTaggedChunksAndBackUnchanged) {
  std::shared_ptr<platform::Stream> raw;
  ASSERT_EQ(platform::CreateMemoryStream(&raw), platform::S_OK);
  std::string zado(300, '\0');  // more than two pieces of 128
  // The pattern repeats only after 256 bytes, so two neighbouring pieces of 128 differ, and a
  // piece lost, doubled or swapped shows in the final comparison.
  for (std::size_t i = 0; i < zado.size(); ++i) zado[i] = static_cast<char>(i * 7);
  {
    // Blocks and chunk stream of the writing half end with this scope, so the reading half can get
    // the data only from the raw stream.
    CControlDataBlocks blocks;
    ASSERT_TRUE(blocks.Create(kDataBlockZado));
    ASSERT_EQ(blocks.Append(zado.size(), zado.data()), zado.size());
    blocks.Close();
    CChunkedStream chunks;
    ASSERT_TRUE(chunks.Open(raw.get(), false, CChunkedStream::kWritable));
    EXPECT_EQ(blocks.SaveChunk(chunks, kDataBlockZado), CControlDataBlocks::kChunkOk);
    EXPECT_EQ(blocks.SaveChunk(chunks, kDataBlockCell), CControlDataBlocks::kChunkOk) << "absent: nothing written";
    EXPECT_TRUE(chunks.HasChunk(kSidenoteChunk));
    EXPECT_FALSE(chunks.HasChunk(kDataChunkCell));
    ASSERT_TRUE(chunks.OpenChunkForRead(kSidenoteChunk));
    std::uint8_t header[12];
    ASSERT_EQ(chunks.ReadChunk(header, 12), 12u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(header), 4), "Prsm");
    // After the tag come a zero word and the length, highest byte first: 0x012C is 300.
    EXPECT_EQ(std::vector<std::uint8_t>(header + 4, header + 12),
              (std::vector<std::uint8_t>{0, 0, 0, 0, 0, 0, 0x01, 0x2C}));
    EXPECT_TRUE(chunks.CloseChunk());
    ASSERT_TRUE(chunks.Close(true));
  }
  CChunkedStream chunks;
  ASSERT_TRUE(chunks.Open(raw.get(), true, CChunkedStream::kWritable));
  CControlDataBlocks blocks;
  ASSERT_TRUE(blocks.Create(kDataBlockCell));
  ASSERT_EQ(blocks.Append(2, "cc"), 2u);
  blocks.Close();
  EXPECT_EQ(blocks.LoadChunk(chunks, kDataBlockCell), CControlDataBlocks::kChunkOk);
  EXPECT_EQ(blocks.LengthOf(kDataBlockCell), 2) << "no chunk: the block stays";
  EXPECT_EQ(blocks.LoadChunk(chunks, kDataBlockZado), CControlDataBlocks::kChunkOk);
  // One byte more than was stored, so a Read that returns exactly 300 has stopped at the block's
  // end and not at the buffer's.
  std::string back(zado.size() + 1, '\0');
  ASSERT_TRUE(blocks.Select(kDataBlockZado));
  EXPECT_EQ(blocks.Read(0, back.size(), back.data()), zado.size());
  back.resize(zado.size());
  EXPECT_EQ(back, zado);

  // A chunk whose header or length does not hold is damaged.
  const struct {
    std::vector<std::uint8_t> bytes;
  } damaged[] = {
      {{'P', 'r', 's', 'm', 0, 0, 0, 1, 0, 0, 0, 0}},        // the zero word is not zero
      {{'C', 'e', 'l', 'l', 0, 0, 0, 0, 0, 0, 0, 0}},        // another block's tag
      {{'P', 'r', 's', 'm', 0, 0, 0, 0, 0, 0, 0, 9, 1, 2}},  // shorter than its length
      {{'P', 'r', 's'}},
  };
  // Each round replaces the chunk of the round before. The third claims 9 bytes and brings 2; the
  // last ends within the 12 bytes of the header.
  for (const auto& d : damaged) {
    ASSERT_TRUE(chunks.OpenChunkForWrite(kSidenoteChunk));
    ASSERT_EQ(chunks.WriteChunk(d.bytes.data(), static_cast<std::uint32_t>(d.bytes.size())), d.bytes.size());
    EXPECT_TRUE(chunks.CloseChunk());
    EXPECT_EQ(blocks.LoadChunk(chunks, kDataBlockZado), CControlDataBlocks::kChunkDamaged) << d.bytes.size();
  }
  EXPECT_EQ(blocks.LengthOf(kDataBlockCell), 2) << "the other block is untouched";
}

TEST(ControlDataBlocks, ARewrittenLongerBlockShiftsTheBlocksAfterIt) {
  CControlDataBlocks blocks;
  EXPECT_FALSE(blocks.Select(kDataBlockZado));
  ASSERT_TRUE(blocks.Create(kDataBlockCell));
  EXPECT_EQ(blocks.Append(3, "CCC"), 3u);
  blocks.Close();
  ASSERT_TRUE(blocks.Create(kDataBlockZado));
  EXPECT_EQ(blocks.Append(2, "zz"), 2u);
  blocks.Close();
  // Creating a block that exists starts it over: the 2 old bytes are gone and 5 go in. The other
  // block must still read CCC, wherever the growth has moved it.
  ASSERT_TRUE(blocks.Create(kDataBlockZado));  // rewritten, longer
  EXPECT_EQ(blocks.Append(5, "ZZZZZ"), 5u);
  blocks.Close();

  char buf[8] = {};
  ASSERT_TRUE(blocks.Select(kDataBlockCell));
  EXPECT_EQ(blocks.Read(0, 8, buf), 3u);
  EXPECT_EQ(std::string(buf, 3), "CCC");
  ASSERT_TRUE(blocks.Select(kDataBlockZado));
  // Reading starts at offset 1 and asks for 8, but 5 - 1 = 4 bytes are left. An offset equal to
  // the length gives 0 bytes and is no error.
  EXPECT_EQ(blocks.Read(1, 8, buf), 4u);
  EXPECT_EQ(std::string(buf, 4), "ZZZZ");
  EXPECT_EQ(blocks.Read(5, 8, buf), 0u) << "past the end";
  blocks.Clear();
  EXPECT_EQ(blocks.Count(), 0u);
  EXPECT_FALSE(blocks.Select(kDataBlockCell));
}

TEST(ModuleSymbols, ExportsAreFoundOnlyInTheModuleThatHasThem) {
  const platform::ModuleHandle program = platform::ModuleHandleOf(reinterpret_cast<const void*>(&COMMAND));
  const platform::ModuleHandle editor = platform::ModuleHandleOf(reinterpret_cast<const void*>(&QWERTY));
  ASSERT_NE(program, 0u);
  ASSERT_NE(editor, 0u);
  EXPECT_NE(program, editor);
  EXPECT_EQ(platform::ModuleHandleOf(reinterpret_cast<const void*>(&COMMAND)), program);
  EXPECT_EQ(platform::FindModuleExport(program, "COMMAND"), reinterpret_cast<void*>(&COMMAND));
  EXPECT_EQ(platform::FindModuleExport(editor, "QWERTY"), reinterpret_cast<void*>(&QWERTY));
  EXPECT_EQ(platform::FindModuleExport(editor, "COMMAND"), nullptr);
  EXPECT_EQ(platform::FindModuleExport(program, "QWERTY"), nullptr) << "only imported there";
  EXPECT_EQ(platform::FindModuleExport(0, "COMMAND"), nullptr);
  EXPECT_EQ(platform::FindModuleExport(0x7FFF, "COMMAND"), nullptr);
  // An address in no module gives 0, a handle for which the export lookup finds nothing, so the
  // two calls can be chained without a check between them.
  EXPECT_EQ(platform::ModuleHandleOf(nullptr), 0u);
}

}  // namespace
}  // namespace mavo::ovmavo

namespace mavo::ovmavo {
namespace {

// The control owns the document model: a tag placed in the main text follows
// text inserted and deleted before it, through the control's notifications.
TEST(VantorControlModel, TagsInTheMainTextFollowEditsMadeThroughTheControl) {
  platform::ResetWindowSystemForTests();
  auto* c = NewVantorControl();
  c->CreateEngine();
  ASSERT_NE(c->GetDocumentModel(), nullptr);
  CTextStore* main = nullptr;
  ASSERT_TRUE(c->GetTextStoreTable()->GetStore(0, main));
  ASSERT_EQ(main->InsertUnitsDefault(0, 5, u"abcde"), 5);
  CMarkTagTable* tags = c->GetMarkTagTable(true);
  ASSERT_NE(tags, nullptr);
  // The tag sits at 3, between c and d. Two units put in at 0 move it to 5, four put in at 6 lie
  // behind it and leave it at 5, and two deleted at 1 bring it back to 3.
  const std::uint32_t key = tags->AddOrMove(0, 3, u"here");

  struct Step {
    bool insert;
    std::int32_t pos, count, expected;
  } steps[] = {{true, 0, 2, 5}, {true, 6, 4, 5}, {false, 1, 2, 3}};
  for (const auto& s : steps) {
    if (s.insert) {
      ASSERT_EQ(main->InsertUnitsDefault(s.pos, s.count, u"XXXXXXXX"), s.count);
    } else {
      ASSERT_EQ(main->DeleteUnits(s.pos, s.count), s.count);
    }
    std::int16_t store = -1;
    // Begins outside the valid positions, so a lookup that succeeds without writing its outputs is
    // caught by the comparison.
    std::int32_t pos = -1;
    ASSERT_TRUE(tags->GetPosition(static_cast<std::uint16_t>(key), store, pos));
    EXPECT_EQ(store, 0);
    EXPECT_EQ(pos, s.expected) << s.insert << " " << s.pos;
  }
  c->Release();
  platform::ResetWindowSystemForTests();
}

}  // namespace
}  // namespace mavo::ovmavo
