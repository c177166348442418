// The window grey-out queue against a current window whose handle changes
// at every read, as it does when the active window changes between two
// identifiers of one call.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/core/library_names.h"
#include "macro-library/tests/fake_object.h"
#include "platform/macro/macro_application.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {
namespace {

using automation::MacroArgList;
using automation::MacroValue;
using testing::FakeObject;
using namespace platform;

// The handle counter works as a trace: each read of WindowHandle answers the current number and
// moves it on. A handle read once and reused for several identifiers would show in the recorded
// calls as a repeated 100 instead of 100, 101, 102.
TEST(WindowGrayoutQueue, EachIdentifierGoesToTheWindowCurrentAtItsCall) {
  FakeObject window, status;
  std::int32_t handle = 100;
  std::vector<std::string> calls;
  window.Add(u"WindowHandle", [&handle](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    static_cast<MacroValue&>(r).SetLong(handle++);
  });
  for (const char16_t* member : {u"SetWindowGrayoutQueue", u"ResetWindowGrayoutQueue"}) {
    // Only the first letter differs usefully between the two member names. The short name is
    // captured by value because it ends with this loop pass.
    const std::string name = member[0] == u'S' ? "set" : "reset";
    status.Add(member, [&calls, name](std::uint32_t, MacroArgFrame& a, MacroValueRecord&) {
      auto& list = static_cast<MacroArgList&>(a);
      calls.push_back(name + " " + std::to_string(list.GetArg(0)->ToLong()) + " " + std::to_string(list.GetArg(1)->ToLong()));
    });
  }
  ASSERT_EQ(MacroApp().AddGlobal(u"Window", &window), S_OK);
  ASSERT_EQ(MacroApp().AddGlobal(u"MavoStatus", &status), S_OK);
  MacroArgList ids(3);
  ids.Slot(0)->SetLong(5);
  ids.Slot(1)->SetLong(6);
  ids.Slot(2)->SetLong(7);
  MacroValue answer;
  BoundLibraryFunction(u"SETGRAYOUTMODEWIN")(ids, answer);
  // The answer is the handle used for the last identifier: three reads give 100, 101 and 102.
  EXPECT_EQ(answer.ToLong(), 102);
  MacroArgList one(1);
  one.Slot(0)->SetLong(8);
  BoundLibraryFunction(u"RESETGRAYOUTMODEWIN")(one, answer);
  // The counter runs on from the first call, so a single read answers 103; an additional read
  // before the answer would have shown 104.
  EXPECT_EQ(answer.ToLong(), 103);
  EXPECT_EQ(calls, (std::vector<std::string>{"set 100 5", "set 101 6", "set 102 7", "reset 103 8"}));
  // The fakes are locals of this test, so their names leave the application before the objects go
  // out of scope.
  static_cast<void>(MacroApp().RemoveGlobal(u"Window"));
  static_cast<void>(MacroApp().RemoveGlobal(u"MavoStatus"));
}

}  // namespace
}  // namespace mavo::mavolib
