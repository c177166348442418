/*
 * Drives the macro recorder through the library's KIROKU and Chushi commands and through
 * RecordMacroCommand itself. Fake Windows and Dialogs globals note what the recorder asks of them,
 * and the tests compare those notes with the recorder's flags. The recorder state, the operation
 * object and the object-call flag live outside the fixture, so they are reset around each test.
 */
#include <gtest/gtest.h>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/commandui/operation_object.h"
#include "macro-library/core/macro_recorder.h"
#include "macro-library/core/mavo_lib.h"
#include "macro-library/core/object_errors.h"
#include "macro-library/tests/fake_object.h"
#include "platform/macro/macro_application.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_functions.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {
namespace {

using automation::MacroArgList;
using automation::MacroValue;
using testing::FakeObject;
using namespace platform;

// Two windows whose MacroRecording puts are noted, and a Dialogs object that
// notes each time the recorder asks it for its dialog.
class Recording : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetMacroRecorderForTests();
    for (FakeObject* w : {&first_, &second_}) {
      w->Add(u"MacroRecording", [w, this](std::uint32_t flags, MacroArgFrame& a, MacroValueRecord&) {
        // Reads of the property are ignored; only a put, whose first argument is the new value, is
        // noted.
        if (flags & kInvokePut) puts_.push_back(static_cast<MacroArgList&>(a).GetArg(0)->ToBool());
        static_cast<void>(w);
      });
    }
    // The empty name is the default member, here the collection's indexer: 1 gives the first
    // window and any other index the second.
    windows_.Add(u"", [this](std::uint32_t, MacroArgFrame& a, MacroValueRecord& r) {
      const std::int32_t i = static_cast<MacroArgList&>(a).GetArg(0)->ToLong();
      static_cast<MacroValue&>(r).SetObject(i == 1 ? &first_ : &second_, automation::kObjectAddRef);
    });
    windows_.Add(u"Count", [](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
      static_cast<MacroValue&>(r).SetLong(2);
    });
    // The result is left unset, so the recorder asks but gets no dialog back.
    dialogs_.Add(u"", [this](std::uint32_t, MacroArgFrame&, MacroValueRecord&) { ++asked_; });
    ASSERT_EQ(MacroApp().AddGlobal(u"Windows", &windows_), S_OK);
    ASSERT_EQ(MacroApp().AddGlobal(u"Dialogs", &dialogs_), S_OK);
    // MAVO_IsMacroExecute answers false, so the tests run as if no macro were executing.
    MacroSetFunctionFinder(MacroFunctionLayer::kHost, [](std::u16string_view name) -> MacroGlobalFunction {
      if (name != u"MAVO_IsMacroExecute") return {};
      return [](MacroArgFrame&, MacroValueRecord& r) { static_cast<MacroValue&>(r).SetBool(0); };
    });
    lib_ = new CMavoLib;
  }
  void TearDown() override {
    lib_->ExternalRelease();
    // The operation object is a member of the fixture, so the global pointer must be cleared
    // before it goes.
    SetOperationObject(nullptr);
    SetObjectCallFlag(0);
    MacroSetFunctionFinder(MacroFunctionLayer::kHost, {});
    static_cast<void>(MacroApp().RemoveGlobal(u"Windows"));
    static_cast<void>(MacroApp().RemoveGlobal(u"Dialogs"));
    ResetMacroRecorderForTests();
  }
  void Call(const char16_t* name) {
    MacroValueRecord result{kTagEmpty, 0, {}};
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_EQ(MacroCallByName(*lib_->GetDispatch(), name, kInvokeMethod, nullptr, 0, result), S_OK);
  }

  FakeObject first_, second_, windows_, dialogs_, operation_;
  std::vector<bool> puts_;
  int asked_ = 0;
  CMavoLib* lib_ = nullptr;
};

TEST_F(Recording, KirokuAndChushiWithAnOperationObjectSwitchTheFlagsAndEveryWindow) {
  SetOperationObject(&operation_);
  Call(u"KIROKU");
  EXPECT_TRUE(IsMacroRecording());
  EXPECT_EQ(MacroRecorderStateForTests().recordFlag, 1);
  EXPECT_EQ(MacroRecorderStateForTests().discontinueFlag, 0);
  Call(u"Chushi");
  EXPECT_FALSE(IsMacroRecording());
  EXPECT_EQ(MacroRecorderStateForTests().recordFlag, 0);
  EXPECT_EQ(MacroRecorderStateForTests().discontinueFlag, 1);
  // Each command reaches both windows: two puts of true from KIROKU, then two of false from
  // Chushi.
  EXPECT_EQ(puts_, (std::vector<bool>{true, true, false, false}));
}

TEST_F(Recording, KirokuWithoutAnOperationObjectChangesNeitherFlag) {
  // The call itself still has to succeed; only its effect is missing.
  Call(u"KIROKU");
  EXPECT_FALSE(IsMacroRecording());
  EXPECT_EQ(MacroRecorderStateForTests().recordFlag, 0);
  EXPECT_EQ(MacroRecorderStateForTests().discontinueFlag, 0);
  EXPECT_TRUE(puts_.empty());
}

// A macro started through the application objects runs: nothing is recorded,
// the recorder dialog is not even asked for.
TEST_F(Recording, NothingIsRecordedWhileTheObjectCallFlagIsSet) {
  MacroValue empty;
  empty.MakeArray();
  SetObjectCallFlag(1);
  RecordMacroCommand(1001, empty);
  // A group marker is held back just like an ordinary command.
  RecordMacroCommand(kRecordBeginGroup, empty);
  EXPECT_EQ(asked_, 0);
  SetObjectCallFlag(0);
  // The same command as the first one, with only the flag changed, now asks for the dialog once.
  // As none comes back, the mark reads -1.
  RecordMacroCommand(1001, empty);
  EXPECT_EQ(asked_, 1);
  EXPECT_EQ(MacroRecorderStateForTests().mark, -1);
}

}  // namespace
}  // namespace mavo::mavolib
