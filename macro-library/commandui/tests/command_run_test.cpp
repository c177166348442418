// The key handler against host objects made in the test: a key object that
// answers the assignments the test sets, a status object whose answers the
// test chooses, the application's command set and work place, and the
// global functions a key runs. The key-table loading is the test's, since
// its owner has not bound it yet.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/commandui/command_run.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_recorder.h"
#include "macro-library/tests/fake_object.h"
#include "platform/com/result.h"
#include "platform/macro/macro_application.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_functions.h"
#include "platform/macro/macro_runtime.h"
#include "platform/text/codepage.h"

namespace mavo::mavolib {
namespace {

using automation::MacroArgList;
using automation::MacroValue;
using testing::FakeObject;
using namespace platform;

// The callbacks receive plain records; this view gives them the setters of MacroValue.
MacroValue& V(MacroValueRecord& r) { return static_cast<MacroValue&>(r); }

// The length is passed along with the text, so the conversion does not depend on a terminator.
std::string ArgText(MacroArgFrame& a, std::uint32_t i) {
  automation::MacroStringRef s;
  static_cast<MacroArgList&>(a).GetArg(i)->ToString(s);
  return Utf16ToUtf8(std::u16string_view(s.GetText(), s.GetLength()));
}

void SetText(MacroValueRecord& r, const std::u16string& text) {
  automation::MacroStringRef s(text.c_str());
  V(r).SetString(s);
}

// The fakes write their calls into seen_ in the order they happen, so one string comparison checks
// both which host calls a key made and their sequence.
class KeyEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetMacroRecorderForTests();
    keys_.Add(u"GetKey", [this](std::uint32_t, MacroArgFrame& a, MacroValueRecord& r) {
      auto& list = static_cast<MacroArgList&>(a);
      const auto key = std::make_pair(list.GetArg(0)->ToLong(), list.GetArg(1)->ToLong());
      seen_.push_back("GetKey " + std::to_string(key.first) + " " + std::to_string(key.second));
      const auto it = assignments_.find(key);
      // A key without an assignment leaves the result untouched, which is how the handler meets an
      // unassigned key.
      if (it != assignments_.end()) V(r).SetObject(it->second.get(), automation::kObjectAddRef);
    });
    // The prefix marks a name that went through the conversion. The call itself is not logged, so
    // only the prefix in later entries shows that it happened.
    status_.Add(u"ConvertName", [this](std::uint32_t, MacroArgFrame& a, MacroValueRecord& r) {
      SetText(r, Utf8ToUtf16("cmd:" + ArgText(a, 0)));
    });
    status_.Add(u"GetGrayoutStatus", [this](std::uint32_t, MacroArgFrame& a, MacroValueRecord& r) {
      seen_.push_back("GetGrayoutStatus " + ArgText(a, 0) + " " + ArgText(a, 1));
      V(r).SetLong(status_answer_);
    });
    commandSet_.Add(u"Run", [this](std::uint32_t, MacroArgFrame& a, MacroValueRecord&) {
      seen_.push_back("Run " + ArgText(a, 0));
    });
    workPlace_.Add(u"QueueMode", [this](std::uint32_t flags, MacroArgFrame& a, MacroValueRecord&) {
      // Only a put changes the mode, but a read would be logged too, so an unexpected one would
      // fail the comparison.
      if (flags & kInvokePut) queueMode_ = static_cast<MacroArgList&>(a).GetArg(0)->ToLong();
      seen_.push_back("QueueMode=" + std::to_string(queueMode_));
    });
    application_.Add(u"CommandSet", [this](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
      V(r).SetObject(&commandSet_, automation::kObjectAddRef);
    });
    application_.Add(u"WorkPlace", [this](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
      V(r).SetObject(&workPlace_, automation::kObjectAddRef);
    });
    control_.Add(u"DisposeKeyEvent", [this](std::uint32_t, MacroArgFrame&, MacroValueRecord&) {
      seen_.push_back("DisposeKeyEvent");
    });
    ASSERT_EQ(MacroApp().AddGlobal(u"Keys", &keys_), S_OK);
    ASSERT_EQ(MacroApp().AddGlobal(u"MavoStatus", &status_), S_OK);
    ASSERT_EQ(MacroApp().AddGlobal(u"Application", &application_), S_OK);
    // The finder answers every name, so whatever global function a key runs ends up in the log.
    // The line carries the queue mode at the moment of the call, which proves that the mode was
    // set before the function ran and not after.
    MacroSetFunctionFinder(MacroFunctionLayer::kHost, [this](std::u16string_view name) -> MacroGlobalFunction {
      const std::string called = Utf16ToUtf8(name);
      return [this, called](MacroArgFrame& a, MacroValueRecord&) {
        std::string line = called + "(";
        for (std::uint32_t i = 0; i < a.count; ++i) line += ArgText(a, i);
        seen_.push_back(line + ") QueueMode " + std::to_string(queueMode_));
      };
    });
    // Neither callback captures anything, so the counter and the flag they use are static and have
    // to be reset for each test.
    KeyTableServices services;
    services.ensureKeyTableLoaded = [] { ++loads_; };
    services.keyTableLoadForbidden = [] { return forbidden_; };
    SetKeyTableServices(services);
    loads_ = 0;
    forbidden_ = false;
  }
  // The services, the finder and the globals refer to this fixture or its members, so they are
  // taken out before the fixture is destroyed.
  void TearDown() override {
    SetKeyTableServices({});
    MacroSetFunctionFinder(MacroFunctionLayer::kHost, {});
    for (const char16_t* name : {u"Keys", u"MavoStatus", u"Application"}) static_cast<void>(MacroApp().RemoveGlobal(name));
    ResetMacroRecorderForTests();
    MacroClearLastError();
  }

  // The key and shift together form the map's key; assigning the same pair again replaces the
  // earlier object.
  void Assign(std::int32_t key, std::int32_t shift, const std::u16string& script, std::int32_t kind) {
    auto a = std::make_unique<FakeObject>();
    a->Add(u"Script", [script](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) { SetText(r, script); });
    a->Add(u"Kind", [kind](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) { V(r).SetLong(kind); });
    assignments_[{key, shift}] = std::move(a);
  }
  // The handler's calls, joined by '|'; a raised error shows its code.
  std::string Press(std::int32_t key, std::int32_t shift, bool withControl = true) {
    // Clearing first makes each result describe one press only.
    seen_.clear();
    try {
      HandleKeyEvent(key, shift, withControl ? &control_ : nullptr);
    } catch (const MacroRuntimeError& e) {
      // The two outcomes stay apart in the log: E_NOTIMPL is what a missing key-table service
      // gives, and any other code shows as an error.
      seen_.push_back(e.code() == E_NOTIMPL ? "not done" : "error");
      // The error was expected and is already logged; left set, it could carry over into the next
      // press.
      MacroClearLastError();
    }
    std::string all;
    for (const std::string& s : seen_) all += (all.empty() ? "" : "|") + s;
    return all;
  }

  static inline int loads_ = 0;
  static inline bool forbidden_ = false;
  std::int32_t status_answer_ = 1;
  std::int32_t queueMode_ = 0;
  std::vector<std::string> seen_;
  std::map<std::pair<std::int32_t, std::int32_t>, std::unique_ptr<FakeObject>> assignments_;
  FakeObject keys_, status_, commandSet_, workPlace_, application_, control_;
};

// The repeat command and the ESC menu are the scripts whose repetition
// record is never stored; every other script's is kept (no window: a normal
// function mode).
TEST_F(KeyEvents, EachKindRunsItsWayAndAHandledKeyIsDisposed) {
  // The same two scripts appear under different kinds, so the table shows that the kind picks the
  // way: 10 runs through the command set, 20 calls the script as a function under queue mode 1, 1
  // passes it to MAVO_RunSMac2, and 7 does nothing.
  Assign(1, 0, u"繰り返し", 10);
  Assign(2, 0, u"ESCﾒﾆｭｰ", 20);
  Assign(3, 0, u"繰り返し", 1);
  Assign(4, 0, u"ESCﾒﾆｭｰ", 7);
  Assign(5, 0, u"コピー", 10);
  // The status column is the gate's answer. For kind 10 both 1 and 2 let the command run, while 0
  // stops it but still disposes the key. Kind 20 never asks the gate. Kind 7 and the unassigned
  // key 6 end after the lookup, and their key event is not disposed.
  struct Case {
    std::int32_t key;
    std::int32_t status;
    const char* expected;
  } cases[] = {
      {1, 1, "GetKey 1 0|GetGrayoutStatus cmd:繰り返し 2|Run cmd:繰り返し|DisposeKeyEvent"},
      {1, 2, "GetKey 1 0|GetGrayoutStatus cmd:繰り返し 2|Run cmd:繰り返し|DisposeKeyEvent"},
      {1, 0, "GetKey 1 0|GetGrayoutStatus cmd:繰り返し 2|DisposeKeyEvent"},
      {2, 1, "GetKey 2 0|QueueMode=1|ESCﾒﾆｭｰ() QueueMode 1|QueueMode=0|DisposeKeyEvent"},
      {3, 1, "GetKey 3 0|GetGrayoutStatus 649 3|MAVO_RunSMac2(繰り返し) QueueMode 0|DisposeKeyEvent"},
      // Kind 1 counts as handled even when the gate does not answer 1.
      {3, 2, "GetKey 3 0|GetGrayoutStatus 649 3|DisposeKeyEvent"},
      {4, 1, "GetKey 4 0"},
      {5, 1, "GetKey 5 0|GetGrayoutStatus cmd:コピー 2|Run cmd:コピー|DisposeKeyEvent"},
      {6, 1, "GetKey 6 0"},
  };
  for (const Case& c : cases) {
    status_answer_ = c.status;
    EXPECT_EQ(Press(c.key, 0), c.expected) << c.key << " " << c.status;
  }
  // The menu's press set the mode to 1; it has to be back at 0 once the keys are done.
  EXPECT_EQ(queueMode_, 0);
  // The application's own key event has no control to dispose.
  EXPECT_EQ(Press(1, 0, false), "GetKey 1 0|GetGrayoutStatus cmd:繰り返し 2|Run cmd:繰り返し");
  // Nine table rows and the press without a control make ten: the loader is asked once per press,
  // even for keys that run nothing.
  EXPECT_EQ(loads_, 10);
}

// Key 221 with shift 3 records the question while recording, else starts
// or stops recording; its assignment is never run.
TEST_F(KeyEvents, TheRecordingKeyNeverReachesItsAssignment) {
  // This assignment is a decoy: had it run, the log would show its own script in place of the
  // recording command.
  Assign(221, 3, u"繰り返し", 10);
  EXPECT_EQ(Press(221, 3), "GetKey 221 3|GetGrayoutStatus cmd:ﾏｸﾛ記録開始/終了 2|Run cmd:ﾏｸﾛ記録開始/終了");
  // The flag is switched on through the bound library function, the way a macro would do it.
  MacroArgList on(1);
  on.Slot(0)->SetBool(1);
  MacroValue none;
  BoundLibraryFunction(u"SETRECORDMACROFLG")(on, none);
  ASSERT_TRUE(IsMacroRecording());
  // While recording, the same key calls the question function directly, with no gate and no
  // disposal.
  EXPECT_EQ(Press(221, 3), "GetKey 221 3|RecordCIDQuestion() QueueMode 0");
  // Shift 2 has no assignment and ends at the lookup, so the special handling belongs to shift 3
  // and not to key 221 alone.
  EXPECT_EQ(Press(221, 2), "GetKey 221 2");
}

// A forbidden table still lets the lookup happen but stops before the gate. Without services the
// press raises before the lookup, which is why no GetKey entry appears.
TEST_F(KeyEvents, AForbiddenKeyTableRunsNothingAndAnUnboundLoaderIsNotDone) {
  Assign(1, 0, u"繰り返し", 10);
  forbidden_ = true;
  EXPECT_EQ(Press(1, 0), "GetKey 1 0");
  forbidden_ = false;
  SetKeyTableServices({});
  EXPECT_EQ(Press(1, 0), "not done");
}

}  // namespace
}  // namespace mavo::mavolib
