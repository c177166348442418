// The shared helpers on a dialog-data table of the test's own, through the
// slot the module binds to the application shell's table.

#include <gtest/gtest.h>

#include <string>

#include "editor-control/automation/macro_value.h"
#include "macro-library/core/help_services.h"
#include "macro-library/core/shared_helpers.h"
#include "editor-control/automation/macro_arg_list.h"
#include "platform/macro/macro_functions.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {
namespace {

using automation::MacroValue;
using namespace platform;

// A static reached through a function, so that the lambda put into the dialogDataCache slot needs
// no capture and can be kept as a plain function pointer.
MacroValue& TestTable() {
  static MacroValue table;
  return table;
}

// Points the dialogDataCache slot at the test's own table for the length of a test and puts the
// earlier function back afterwards. Each test starts with an empty value, not an empty array,
// which stands for a table not yet built.
class SharedHelpersTable : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = HelpServices().dialogDataCache;
    HelpServices().dialogDataCache = [] () -> MacroValueRecord& { return TestTable(); };
    TestTable().Reset();
  }
  void TearDown() override {
    TestTable().Reset();
    HelpServices().dialogDataCache = saved_;
  }
  // Table {"検索" = {1 = 5, 2 = 6}, "置換" = 7}.
  static void Fill() {
    MacroValue& t = TestTable();
    t.MakeArray();
    MacroValue entry, five, six, seven;
    entry.MakeArray();
    five.SetLong(5);
    six.SetLong(6);
    seven.SetLong(7);
    automation::MacroArray::SetByIndex(entry, 1, five);
    automation::MacroArray::SetByIndex(entry, 2, six);
    automation::MacroArray::SetByKey(t, u"検索", entry);
    automation::MacroArray::SetByKey(t, u"置換", seven);
  }
  // The table as "key:index=value" pairs in its order.
  static std::string Shown() {
    // Keys are cut down to k for a text key and i for an index, so the Japanese names do not show.
    // The table of Fill reads "k:1=5,2=6, k:7 ".
    std::string s;
    MacroArrayVisit(TestTable(), [&](std::int32_t, std::u16string_view key, const MacroValueRecord& e) {
      s += std::string(key.size() ? "k" : "i") + ":";
      if (MacroTypeOf(e.tag) != kMacroArray) {
        s += MacroTypeOf(e.tag) == kMacroEmpty ? "empty " : std::to_string(static_cast<const MacroValue&>(e).ToLong()) + " ";
        return;
      }
      MacroArrayVisit(e, [&](std::int32_t index, std::u16string_view, const MacroValueRecord& x) {
        s += std::to_string(index) + "=" +
             (MacroTypeOf(x.tag) == kMacroEmpty ? std::string("empty") : std::to_string(static_cast<const MacroValue&>(x).ToLong())) + ",";
      });
      s += " ";
    });
    return s;
  }

 private:
  MacroValueRecord& (*saved_)() = nullptr;
};

TEST_F(SharedHelpersTable, ForgettingBeforeTheTableIsBuiltDoesNothing) {
  ForgetDialogDataEntry(u"検索", 1);
  // The value must still be of the empty type: forgetting an entry may not turn it into an array.
  EXPECT_EQ(MacroTypeOf(TestTable().tag), kMacroEmpty);
}

TEST_F(SharedHelpersTable, OnlyAnElementThatExistsIsEmptiedAndNothingIsMade) {
  Fill();
  const std::string before = Shown();
  // In turn: an index past the last element, zero, a negative index, a name the table lacks, a
  // name whose value is a number and not an array, and an empty name.
  struct Case {
    const char16_t* name;
    int index;
  } untouched[] = {{u"検索", 3}, {u"検索", 0}, {u"検索", -1}, {u"無い", 1}, {u"置換", 1}, {u"", 1}};
  for (const Case& c : untouched) {
    ForgetDialogDataEntry(c.name, c.index);
    EXPECT_EQ(Shown(), before) << c.index;
  }
  // The element stays in its place with an empty value; it is not removed, so index 2 still exists
  // and element 1 keeps its 5.
  ForgetDialogDataEntry(u"検索", 2);
  EXPECT_EQ(Shown(), "k:1=5,2=empty, k:7 ");
}

TEST(SharedHelpersSearchText, TheSearchTextIsKeptUntilReplaced) {
  EXPECT_EQ(GetFileDialogSearchString(), u"");
  SetFileDialogSearchString(u"報告*.omd");
  EXPECT_EQ(GetFileDialogSearchString(), u"報告*.omd");
  // The second read shows that reading does not use the text up.
  EXPECT_EQ(GetFileDialogSearchString(), u"報告*.omd");
  // An empty text replaces the kept one like any other, and leaves the shared state as this test
  // found it.
  SetFileDialogSearchString(u"");
  EXPECT_EQ(GetFileDialogSearchString(), u"");
}

// The host's version function, asked with the kind it is given: the value
// comes back as a double whatever type the host answers in.
TEST(SharedHelpersSystemVersion, TheHostsVersionOfKindTwoIsADouble) {
  std::int32_t askedKind = 0;
  // The finder and the function it returns hold a reference to the local askedKind, so the finder
  // has to be taken out again before the test ends. Other names get an empty function, which means
  // not found.
  MacroSetFunctionFinder(MacroFunctionLayer::kHost, [&askedKind](std::u16string_view name) -> MacroGlobalFunction {
    if (name != u"GetSystemVersion") return {};
    return [&askedKind](MacroArgFrame& a, MacroValueRecord& r) {
      askedKind = static_cast<automation::MacroArgList&>(a).GetArg(0)->ToLong();
      // Answered as a Long on purpose: the helper must turn the 8 into 8.0.
      static_cast<MacroValue&>(r).SetLong(8);
    };
  });
  EXPECT_EQ(GetSystemVersionValue(), 8.0);
  EXPECT_EQ(askedKind, 2);
  MacroSetFunctionFinder(MacroFunctionLayer::kHost, {});
}

}  // namespace
}  // namespace mavo::mavolib
