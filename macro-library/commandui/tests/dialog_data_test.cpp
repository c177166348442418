// The two dialog-data routines other rooms call directly: the frame
// decoration's first value asked of the dialog-data function, and the dialog
// the settings name loaded once while no dialog is open.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/commandui/dialogs/dialog_data.h"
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

MacroValue& AsValue(MacroValueRecord& r) { return static_cast<MacroValue&>(r); }

// Reads the record through a local view, since a const record comes in and ToString belongs to
// MacroValue. The characters are copied by length into the returned string before the view and the
// string reference end.
std::u16string TextOf(const MacroValueRecord& v) {
  MacroValue view;
  view.CopyViewDeref(v);
  automation::MacroStringRef s;
  view.ToString(s);
  return {s.GetText(), s.GetLength()};
}

// Puts a scripted registry and a recording dialog collection in place of the application's
// globals. The callbacks read preload_, raise_ and open_ when they are called, so a test changes
// the script by assigning those fields between calls and then looks at asked_ and seen_.
class DialogDataRoutines : public ::testing::Test {
 protected:
  void SetUp() override {
    registry_.Add(u"OVRegGetString", [this](std::uint32_t, MacroArgFrame& a, MacroValueRecord& r) {
      // The key is noted before the raise, so that a failing read still counts as having been
      // asked.
      asked_.push_back(TextOf(*static_cast<MacroArgList&>(a).GetArg(0)));
      if (raise_) MacroRaise(E_ACCESSDENIED);
      const automation::MacroStringRef s(preload_.c_str());
      AsValue(r).SetString(s);
    });
    dialogs_.Add(u"Count", [this](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) { AsValue(r).SetLong(open_); });
    dialogs_.Add(u"Add", [this](std::uint32_t, MacroArgFrame& a, MacroValueRecord&) {
      // The argument count is appended as one digit: seven arguments give '0' + 7, which is "7".
      // This reads correctly for counts up to nine.
      seen_.push_back(u"Add " + TextOf(*static_cast<MacroArgList&>(a).GetArg(0)) + u" " +
                      std::u16string(1, static_cast<char16_t>(u'0' + a.count)));
    });
    dialogs_.Add(u"Remove", [this](std::uint32_t, MacroArgFrame& a, MacroValueRecord&) {
      seen_.push_back(u"Remove " + TextOf(*static_cast<MacroArgList&>(a).GetArg(0)));
    });
    // A fatal assertion in SetUp skips the test body, so no test runs against a missing global;
    // TearDown still runs.
    ASSERT_EQ(MacroApp().AddGlobal(u"Registry", &registry_), S_OK);
    ASSERT_EQ(MacroApp().AddGlobal(u"Dialogs", &dialogs_), S_OK);
  }
  void TearDown() override {
    static_cast<void>(MacroApp().RemoveGlobal(u"Registry"));
    static_cast<void>(MacroApp().RemoveGlobal(u"Dialogs"));
    // A test's finder captures its own locals by reference, so it must not stay installed after
    // the test.
    MacroSetFunctionFinder(MacroFunctionLayer::kHost, {});
    MacroClearLastError();
  }

  FakeObject registry_, dialogs_;
  std::u16string preload_;
  bool raise_ = false;
  std::int32_t open_ = 0;
  std::vector<std::u16string> asked_, seen_;
};

TEST_F(DialogDataRoutines, TheRegisteredDialogIsLoadedOnceOnlyWhileNoDialogIsOpen) {
  struct Case {
    const char16_t* name;
    bool raise;
    std::int32_t open;
    std::vector<std::u16string> seen;
  };
  // Just the first case has a name, a registry that answers and no open dialog, so it alone
  // expects Add followed by Remove. The other three each change one of those conditions and expect
  // no call on the collection.
  const Case cases[] = {
      {u"段落スタイル", false, 0, {u"Add 段落スタイル 7", u"Remove 段落スタイル"}},
      {u"段落スタイル", false, 1, {}},
      {u"", false, 0, {}},
      {u"段落スタイル", true, 0, {}},
  };
  for (const Case& c : cases) {
    preload_ = c.name;
    raise_ = c.raise;
    open_ = c.open;
    asked_.clear();
    seen_.clear();
    PreloadRegisteredDialog();
    // The whole list is compared, so the key must be read exactly once in every case, including
    // the one where a dialog is already open.
    EXPECT_EQ(asked_, std::vector<std::u16string>{u"\\MAVO\\8.0\\USER\\SYSTEM\\ANYDIALOG_ADD"});
    EXPECT_EQ(seen_, c.seen) << static_cast<int>(c.open) << c.raise;
    // In the raising case this shows that the registry's E_ACCESSDENIED does not stay behind as
    // the last error.
    EXPECT_EQ(MacroLastError().code, S_OK);
  }
}

TEST_F(DialogDataRoutines, TheFrameDecorationValueIsTheFirstValueItsRestoreAnswers) {
  std::u16string requested;
  std::int32_t answerKind = 0;
  MacroSetFunctionFinder(MacroFunctionLayer::kHost, [&](std::u16string_view name) -> MacroGlobalFunction {
    // An empty function tells the finder's caller that this name is not answered here.
    if (name != u"GetDialogData") return {};
    return [&](MacroArgFrame& a, MacroValueRecord& r) {
      const MacroValueRecord& request = *static_cast<MacroArgList&>(a).GetArg(0);
      MacroValue view;
      view.CopyViewDeref(request);
      // The request is itself an array, and its entry at index 1 names the data wanted. It is kept
      // outside the lambda so that the test can compare it after the call.
      requested = TextOf(*MacroArrayFindIndex(view, 1));
      AsValue(r).MakeArray();
      if (answerKind == 0) {
        // The values sit two levels down: entry 2 of the answer is an array holding 12 and 99.
        // Taking the wrong inner entry would give 99 instead of 12.
        MacroValue values, first, second;
        values.MakeArray();
        first.SetLong(12);
        second.SetLong(99);
        automation::MacroArray::SetByIndex(values, 1, first);
        automation::MacroArray::SetByIndex(values, 2, second);
        automation::MacroArray::SetByIndex(r, 2, values);
      } else {
        // Here entry 2 is a plain number instead of an array, so there is no first value to take.
        MacroValue scalar;
        scalar.SetLong(5);
        automation::MacroArray::SetByIndex(r, 2, scalar);
      }
    };
  });
  MacroValue out;
  // A preset of -1 shows whether the routine really wrote its result.
  out.SetLong(-1);
  GetFrameDecorationValue(out);
  EXPECT_EQ(requested, u"枠飾り");
  EXPECT_EQ(out.Type(), kMacroLong);
  EXPECT_EQ(out.ToLong(), 12);
  answerKind = 1;
  GetFrameDecorationValue(out);
  // The value still held 12 from the call before, so Empty proves that the routine resets it when
  // the answer has the wrong shape.
  EXPECT_EQ(out.Type(), kMacroEmpty);
}

}  // namespace
}  // namespace mavo::mavolib
