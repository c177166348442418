// The dialog objects the file dialogs' scripts hand the library: each held
// with one reference of its own, the old one released exactly once when a
// new value (an object, a reference to one, or anything else) replaces it.

#include <gtest/gtest.h>

#include "macro-library/core/mavo_lib.h"
#include "macro-library/files/file_dialog_state.h"
#include "macro-library/files/file_settings.h"
#include "macro-library/tests/fake_object.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {
namespace {

using testing::FakeObject;
using namespace platform;

class HeldDialogs : public ::testing::Test {
 protected:
  void SetUp() override { lib_ = new CMavoLib; }
  void TearDown() override {
    ReleaseFileDialogState();
    ReleaseFileSettingObjects();
    lib_->ExternalRelease();
  }
  HRESULT Call(const char16_t* name, const MacroValueRecord& arg) {
    MacroValueRecord result{kTagEmpty, 0, {}};
    const HRESULT hr = MacroCallByName(*lib_->GetDispatch(), name, kInvokeMethod, &arg, 1, result);
    MacroResetValue(result);
    return hr;
  }
  static MacroValueRecord ObjectValue(FakeObject& o) {
    MacroValueRecord v{kTagObjectKind, 0, {}};
    v.payload.object = &o;
    return v;
  }
  static MacroValueRecord LongValue(std::int32_t n) {
    MacroValueRecord v{kTagLong, 0, {}};
    v.payload.i32 = n;
    return v;
  }

  CMavoLib* lib_ = nullptr;
};

TEST_F(HeldDialogs, ANumberInPlaceOfTheDialogReleasesTheHeldOneOnce) {
  for (const char16_t* setter : {u"FILERSETCURRENTDLG", u"FILERSETPARENTDOBJECT", u"MAVO_SETDIALOGOBJECT"}) {
    FakeObject first, second;
    ASSERT_EQ(Call(setter, ObjectValue(first)), S_OK);
    EXPECT_EQ(first.refs, 2u);
    ASSERT_EQ(Call(setter, ObjectValue(second)), S_OK);
    EXPECT_EQ(first.refs, 1u);
    EXPECT_EQ(second.refs, 2u);
    ASSERT_EQ(Call(setter, LongValue(5)), S_OK);
    EXPECT_EQ(second.refs, 1u);
    ASSERT_EQ(Call(setter, LongValue(6)), S_OK);
    EXPECT_EQ(first.refs, 1u);
    EXPECT_EQ(second.refs, 1u);
  }
}

// A reference is followed: to an object it holds the object, to a text it
// leaves none; either way the one held before goes once.
TEST_F(HeldDialogs, AReferenceIsFollowedToTheValueItNames) {
  FakeObject old, named;
  ASSERT_EQ(Call(u"FILERSETPARENTDOBJECT", ObjectValue(old)), S_OK);
  MacroValueRecord target = ObjectValue(named);
  MacroValueRecord ref{kTagReference, 0, {}};
  ref.payload.ref.target = &target;
  ASSERT_EQ(Call(u"FILERSETPARENTDOBJECT", ref), S_OK);
  EXPECT_EQ(old.refs, 1u);
  EXPECT_EQ(named.refs, 2u);
  MacroValueRecord text{kTagEmpty, 0, {}};
  ref.payload.ref.target = &text;
  ASSERT_EQ(Call(u"FILERSETPARENTDOBJECT", ref), S_OK);
  EXPECT_EQ(named.refs, 1u);
}

// The library's shutdown releases what the dialogs left held.
TEST_F(HeldDialogs, ShutdownReleasesTheHeldDialogs) {
  FakeObject current, dialog;
  ASSERT_EQ(Call(u"FILERSETCURRENTDLG", ObjectValue(current)), S_OK);
  ASSERT_EQ(Call(u"MAVO_SETDIALOGOBJECT", ObjectValue(dialog)), S_OK);
  ReleaseFileDialogState();
  ReleaseFileSettingObjects();
  EXPECT_EQ(current.refs, 1u);
  EXPECT_EQ(dialog.refs, 1u);
}

}  // namespace
}  // namespace mavo::mavolib
