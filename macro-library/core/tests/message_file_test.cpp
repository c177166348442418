// The library's own message-file object: made once through the macro
// engine, given the table file of the application's folder, and what the
// other rooms add to it with AddMessageFile found after that.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/message_file.h"
#include "macro-library/core/message_functions.h"
#include "macro-library/tests/fake_object.h"
#include "platform/com/module_loader.h"
#include "platform/macro/macro_application.h"
#include "platform/macro/macro_runtime.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/text/codepage.h"

namespace mavo::mavolib {
namespace {

using automation::MacroValue;
using testing::FakeObject;
using namespace platform;

// Fixture that stands in for the macro engine and the application object, so the library's own
// message-file code runs against a fake CreateObject and a temporary application folder. made_
// counts the calls to CreateObject, which is how a test sees whether the object was made again.
class LibraryMessages : public ::testing::Test {
 protected:
  void SetUp() override {
    // The message-file object outlives a single test, so it is let go first; otherwise one left by
    // an earlier test would be reused and made_ would stay 0.
    ReleaseLibraryMessageFile();
    // The application's folder holds a table file: here, one of the test modules.
    std::filesystem::copy_file(ProgramFolder() + "/test-messages/alpha.tbl", home_.folder() + "/MAVO_QEM.TBL");
    // The count goes up before the ProgId is looked at, so a request for some other object counts
    // too, but gets its result left as it came.
    engine_.Add(u"CreateObject", [this](std::uint32_t, MacroArgFrame& a, MacroValueRecord& r) {
      ++made_;
      automation::MacroStringRef progId;
      static_cast<automation::MacroArgList&>(a).GetArg(0)->ToString(progId);
      if (std::u16string(progId.GetText()) != kErrorMessageProgId) return;
      auto* file = new CErrMsgFile();
      static_cast<MacroValue&>(r).SetObject(file->GetDispatch(), automation::kObjectHandOver);
    });
    const std::u16string path = Utf8ToUtf16(home_.folder() + "/");
    // The path is captured by value because the lambda is called long after SetUp has returned.
    app_.Add(u"Path", [path](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
      automation::MacroStringRef s(path.c_str());
      static_cast<MacroValue&>(r).SetString(s);
    });
    ASSERT_EQ(MacroApp().AddGlobal(u"MacroEngine", &engine_), S_OK);
    ASSERT_EQ(MacroApp().AddGlobal(u"Application", &app_), S_OK);
  }
  // engine_ and app_ are members of the fixture and die with it, so both globals must be gone
  // before that. The removal results are dropped because a test may already have removed
  // MacroEngine itself.
  void TearDown() override {
    ReleaseLibraryMessageFile();
    static_cast<void>(MacroApp().RemoveGlobal(u"MacroEngine"));
    static_cast<void>(MacroApp().RemoveGlobal(u"Application"));
  }
  std::u16string FirstLine(std::uint32_t number) {
    MacroValue got;
    static_cast<void>(CallMethodByName(LibraryMessageFile(), u"GetErrorMessage", &got,
                                       {MacroCallArg::Long(static_cast<std::int32_t>(number))}));
    automation::MacroObjectRef message;
    if (!TakeObject(got, message)) return u"<none>";
    MacroValue lines;
    static_cast<void>(GetPropertyByName(message.Get(), u"Message", lines));
    automation::MacroStringRef s;
    static_cast<const MacroValue&>(automation::MacroArray::InOrder(lines, 0)).ToString(s);
    return std::u16string(s.GetText(), s.GetLength());
  }

  TempSettingsHome home_;
  FakeObject engine_, app_;
  int made_ = 0;
};

TEST_F(LibraryMessages, IsMadeOnceWithTheApplicationsTableFileAndTakesAddedModules) {
  EXPECT_EQ(EnsureMessageFile(), 1);
  EXPECT_EQ(EnsureMessageFile(), 1);
  EXPECT_EQ(made_, 1);
  EXPECT_EQ(FirstLine(0x2010002), u"日本<X>語の文");
  // This number is missing while the application's own table file is the single one loaded; the
  // same question after beta.tbl is added finds its text.
  EXPECT_EQ(FirstLine(0x2040001), u"<none>");
  const std::u16string beta = Utf8ToUtf16(ProgramFolder() + "/test-messages/beta.tbl");
  EXPECT_EQ(AddMessageFile(beta.c_str()), 0);
  // An empty name answers 1 and adds no entry: FileName below holds two names, the application's
  // file and beta.tbl.
  EXPECT_EQ(AddMessageFile(u""), 1);
  EXPECT_EQ(FirstLine(0x2040001), u"beta only");
  EXPECT_EQ(FirstLine(0x2010001), u"abc<NAME><KIND>def<END>");
  MacroValue names;
  static_cast<void>(GetPropertyByName(LibraryMessageFile(), u"FileName", names));
  EXPECT_EQ(MacroArrayCount(names), 2u);
}

// With no MacroEngine there is nothing to create the object with. AddMessageFile answers 0 here
// just as it does after a successful add, so the null object is what tells the two cases apart.
TEST_F(LibraryMessages, WithoutAMessageFileObjectNothingIsAdded) {
  static_cast<void>(MacroApp().RemoveGlobal(u"MacroEngine"));
  EXPECT_EQ(EnsureMessageFile(), 0);
  EXPECT_EQ(AddMessageFile(u"x.tbl"), 0);
  EXPECT_EQ(LibraryMessageFile(), nullptr);
}

}  // namespace
}  // namespace mavo::mavolib
