// The wait cursor of a file load or save: started with its guidance, or
// without guidance for the other kinds (the guidance itself is tried where a
// status bar is, through a load by name).

#include <gtest/gtest.h>

#include "editor-control/automation/macro_value.h"
#include "macro-library/files/file_dialog_state.h"
#include "macro-library/tests/fake_object.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_functions.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {
namespace {

using automation::MacroValue;
using testing::FakeObject;
using namespace platform;

class FileWait : public ::testing::Test {
 protected:
  void SetUp() override {
    MacroSetFunctionFinder(MacroFunctionLayer::kHost, [this](std::u16string_view name) -> MacroGlobalFunction {
      if (name != u"CreateCursor") return {};
      return [this](MacroArgFrame&, MacroValueRecord& r) {
        ++made_;
        static_cast<MacroValue&>(r).SetObject(&cursor_, automation::kObjectAddRef);
      };
    });
  }
  void TearDown() override { MacroSetFunctionFinder(MacroFunctionLayer::kHost, {}); }

  FakeObject cursor_;
  int made_ = 0;
};

TEST_F(FileWait, AnUnguidedKindStartsTheCursorUntilItsReferenceGoes) {
  IUvraObject* cursor = BeginFileWait(0);
  ASSERT_EQ(cursor, &cursor_);
  EXPECT_EQ(made_, 1);
  EXPECT_GT(cursor_.refs, 1u);
  MacroValue held;
  held.SetObject(cursor, automation::kObjectAddRef);
  cursor->Release();
  EndFileWait(held, 0);
  held.Reset();
  EXPECT_EQ(cursor_.refs, 1u);
}

// Without a status bar to show the guidance on, the start fails inside: it
// answers no cursor and leaves no error behind; the end has nothing to undo.
TEST_F(FileWait, TheGuidedKindsAnswerNoCursorWithoutAStatusBar) {
  for (int kind : {1, 2}) {
    EXPECT_EQ(BeginFileWait(kind), nullptr) << kind;
    EXPECT_EQ(MacroLastError().code, S_OK);
    EXPECT_NO_THROW(EndFileWait(MacroValue::SharedEmpty(), kind));
  }
  EXPECT_EQ(made_, 0);
}

}  // namespace
}  // namespace mavo::mavolib
