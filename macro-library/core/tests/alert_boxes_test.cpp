// Recording stops while one of the library's boxes is open and starts again
// after it: seen on the windows' MacroRecording, with the operation object
// that switching the recording needs set by the test.

#include <gtest/gtest.h>

#include <vector>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/commandui/operation_object.h"
#include "macro-library/core/alert_boxes.h"
#include "macro-library/core/macro_recorder.h"
#include "macro-library/tests/fake_object.h"
#include "platform/macro/macro_application.h"
#include "platform/macro/macro_functions.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {
namespace {

using automation::MacroArgList;
using automation::MacroValue;
using testing::FakeObject;
using namespace platform;

// Stands in for the host with one window, one dialog and an operation object. puts_ collects the
// values written to the window's MacroRecording, and recordingWhileShown_ the recorder's state at
// each moment a dialog is open.
class BoxRecording : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetMacroRecorderForTests();
    window_.Add(u"MacroRecording", [this](std::uint32_t flags, MacroArgFrame& a, MacroValueRecord&) {
      // Reads of the property are let through without a trace, so puts_ holds writes alone, in
      // their order.
      if (flags & kInvokePut) puts_.push_back(static_cast<MacroArgList&>(a).GetArg(0)->ToBool());
    });
    // The empty name is the collection's default member, which hands out the same window whatever
    // index is asked. With a Count of 1, each switch of the recording gives one entry in puts_.
    windows_.Add(u"", [this](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
      static_cast<MacroValue&>(r).SetObject(&window_, automation::kObjectAddRef);
    });
    windows_.Add(u"Count", [](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
      static_cast<MacroValue&>(r).SetLong(1);
    });
    dialog_.Add(u"DoModal", [this](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
      // The state is taken inside DoModal because the box counts as open just during this call;
      // before and after it the recording is on again. The 2 is the answer both box functions pass
      // back.
      recordingWhileShown_.push_back(IsMacroRecording());
      static_cast<MacroValue&>(r).SetLong(2);
    });
    dialogs_.Add(u"Add", [this](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
      static_cast<MacroValue&>(r).SetObject(&dialog_, automation::kObjectAddRef);
    });
    ASSERT_EQ(MacroApp().AddGlobal(u"Windows", &windows_), S_OK);
    ASSERT_EQ(MacroApp().AddGlobal(u"Dialogs", &dialogs_), S_OK);
    // Any function name the boxes ask of the host resolves to one that answers 0.
    MacroSetFunctionFinder(MacroFunctionLayer::kHost, [](std::u16string_view) -> MacroGlobalFunction {
      return [](MacroArgFrame&, MacroValueRecord& r) { static_cast<MacroValue&>(r).SetLong(0); };
    });
    SetOperationObject(&operation_);
  }
  // The globals and the operation object are members of this fixture, so the runtime has to let go
  // of them before they are destroyed. googletest also runs this after a failed assertion in
  // SetUp, when a global may not have been added, so the answers of RemoveGlobal are ignored.
  void TearDown() override {
    SetOperationObject(nullptr);
    MacroSetFunctionFinder(MacroFunctionLayer::kHost, {});
    static_cast<void>(MacroApp().RemoveGlobal(u"Windows"));
    static_cast<void>(MacroApp().RemoveGlobal(u"Dialogs"));
    ResetMacroRecorderForTests();
  }

  FakeObject window_, windows_, dialog_, dialogs_, operation_;
  std::vector<bool> puts_;
  std::vector<bool> recordingWhileShown_;
};

TEST_F(BoxRecording, EitherBoxStopsARecordingAndStartsItAgain) {
  StartMacroRecording();
  ASSERT_TRUE(IsMacroRecording());
  MacroValue message;
  automation::MacroStringRef text(u"line");
  message.SetString(text);
  EXPECT_EQ(ConfirmMessageBox(message), 2);
  MacroValue record;
  record.MakeArray();
  automation::MacroArray::SetByKey(record, u"message", message);
  EXPECT_EQ(AlertMessageBox(record), 2);
  EXPECT_TRUE(IsMacroRecording());
  EXPECT_EQ(recordingWhileShown_, (std::vector<bool>{false, false}));
  // The first true comes from StartMacroRecording; each box then adds a false before it opens and
  // a true after it closes, which makes five.
  EXPECT_EQ(puts_, (std::vector<bool>{true, false, true, false, true}));
}

TEST_F(BoxRecording, ABoxLeavesRecordingOffWhenItWasOff) {
  MacroValue message;
  automation::MacroStringRef text(u"line");
  message.SetString(text);
  EXPECT_EQ(ConfirmMessageBox(message), 2);
  EXPECT_FALSE(IsMacroRecording());
  // With no recording to stop, the box must write nothing at all: a true here would start a
  // recording the user never asked for.
  EXPECT_TRUE(puts_.empty());
}

}  // namespace
}  // namespace mavo::mavolib
