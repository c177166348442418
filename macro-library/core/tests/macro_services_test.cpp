/*
 * Runs the automatic macros by kind and checks which ones run, in what order and under which
 * running kind. StartupFileTest stands in for the host and follows the start-up file from
 * SetStartupMacroFile through the document object's Open to MAVO_RunFileMacro. AutoMacroTest adds
 * a noting runner to MacroNeighbours for the macros that go by name. The start-up file, the
 * globals and the hooks are process-wide, so each TearDown clears what its SetUp or its tests put
 * there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/core/macro_neighbours.h"
#include "macro-library/core/macro_services.h"
#include "macro-library/tests/fake_object.h"
#include "platform/macro/macro_application.h"
#include "platform/macro/macro_functions.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"

namespace mavo::mavolib {
namespace {

using automation::MacroArgList;
using automation::MacroStringRef;
using automation::MacroValue;
using testing::FakeObject;
using namespace platform;

// The text is copied by length into a string of its own, because the reference it came from ends
// with this function.
std::u16string ArgTextOf(MacroArgFrame& a, std::uint32_t i) {
  MacroStringRef s;
  static_cast<MacroArgList&>(a).GetArg(i)->ToString(s);
  return {s.GetText(), s.GetLength()};
}

// The host as the start-up macro file meets it: one window that allows
// automatic macros, the document-file object answering Open with openAnswer,
// and "MAVO_RunFileMacro" noting the file and the running kind.
class StartupFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // These three answer false and CanAutoMacro answers true, the combination under which the
    // tests expect automatic macros to run.
    app_.Add(u"RunAutomation", [](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) { static_cast<MacroValue&>(r).SetBool(0); });
    app_.Add(u"RunEmbedded", [](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) { static_cast<MacroValue&>(r).SetBool(0); });
    app_.Add(u"IsStationaryManager", [](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) { static_cast<MacroValue&>(r).SetBool(0); });
    windows_.Add(u"Count", [](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) { static_cast<MacroValue&>(r).SetLong(1); });
    window_.Add(u"CanAutoMacro", [](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) { static_cast<MacroValue&>(r).SetBool(1); });
    window_.Add(u"RunEmbedded", [](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) { static_cast<MacroValue&>(r).SetBool(0); });
    file_.Add(u"Open", [this](std::uint32_t, MacroArgFrame& a, MacroValueRecord& r) {
      // Noted before the answer is given, so a refused file is noted too.
      opened_.push_back(ArgTextOf(a, 0));
      static_cast<MacroValue&>(r).SetLong(openAnswer_);
    });
    file_.Add(u"Close", [](std::uint32_t, MacroArgFrame&, MacroValueRecord&) {});
    engine_.Add(u"CreateObject", [this](std::uint32_t, MacroArgFrame& a, MacroValueRecord& r) {
      // Any other id leaves the result unset, so no object is made for it.
      if (ArgTextOf(a, 0) == u"OV.Document.1") static_cast<MacroValue&>(r).SetObject(&file_, automation::kObjectAddRef);
    });
    for (auto [name, object] : {std::pair<const char16_t*, FakeObject*>{u"Application", &app_},
                                {u"Windows", &windows_}, {u"Window", &window_}, {u"MacroEngine", &engine_}}) {
      ASSERT_EQ(MacroApp().AddGlobal(name, object), S_OK);
    }
    MacroSetFunctionFinder(MacroFunctionLayer::kHost, [this](std::u16string_view name) -> MacroGlobalFunction {
      if (name != u"MAVO_RunFileMacro") return {};
      return [this](MacroArgFrame& a, MacroValueRecord&) {
        // The kind is read while the macro runs and cut to its hundreds: anything from 100 to 199
        // is written as 1.
        ran_.push_back(ArgTextOf(a, 0) + u" " + static_cast<char16_t>(u'0' + RunningAutoMacroKind() / 100));
      };
    });
  }
  void TearDown() override {
    MacroSetFunctionFinder(MacroFunctionLayer::kHost, {});
    for (const char16_t* name : {u"Application", u"Windows", u"Window", u"MacroEngine"}) {
      EXPECT_TRUE(MacroApp().RemoveGlobal(name));
    }
    // An unused path would otherwise be picked up by the next test.
    SetStartupMacroFile(u"");
  }

  FakeObject app_, windows_, window_, engine_, file_;
  std::int32_t openAnswer_ = 0;
  std::vector<std::u16string> opened_, ran_;
};

TEST_F(StartupFileTest, TheStartupFileRunsOnceWhileTheKindSaysSo) {
  SetStartupMacroFile(u"/macros/start.mac");
  RunAutoMacro(kAutoStartupFile);
  // The first run used the path up, so this one neither opens nor runs anything.
  RunAutoMacro(kAutoStartupFile);
  EXPECT_EQ(opened_, std::vector<std::u16string>{u"/macros/start.mac"});
  EXPECT_EQ(ran_, std::vector<std::u16string>{u"/macros/start.mac 1"});
  EXPECT_EQ(RunningAutoMacroKind(), 0);
}

TEST_F(StartupFileTest, AFileTheDocumentObjectAcceptsRunsAndAnyOtherIsNotRunButConsumed) {
  // 0, -16 and -17 all count as accepted. The path is set again in each round because every run
  // consumes it.
  for (const std::int32_t answer : {0, -16, -17}) {
    openAnswer_ = answer;
    ran_.clear();
    SetStartupMacroFile(u"f.mac");
    RunAutoMacro(kAutoStartupFile);
    EXPECT_EQ(ran_.size(), 1u) << answer;
  }
  // A refused file would show its message (the message modules'); it is
  // consumed all the same and never run.
  openAnswer_ = -2;
  ran_.clear();
  SetStartupMacroFile(u"f.mac");
  // Showing the message ends in an exception here. The second call then throws nothing and runs
  // nothing, and the kind is 0 again, so both the path and the kind are cleaned up even when the
  // first call is left by an exception.
  EXPECT_THROW(RunAutoMacro(kAutoStartupFile), MacroRuntimeError);
  RunAutoMacro(kAutoStartupFile);
  EXPECT_TRUE(ran_.empty());
  EXPECT_EQ(RunningAutoMacroKind(), 0);
}


// The automatic macros by kind, with the start-up's runner bound as its
// owner binds it: it sees the name, the grey-out id and the kind.
std::vector<std::u16string> gAutoRuns;
// Globals rather than members, because the lambdas that read them capture nothing; SetUp puts them
// back to 0.
std::int32_t gInitComplete = 0;
std::int32_t gEditToolMode = 0;

class AutoMacroTest : public StartupFileTest {
 protected:
  void SetUp() override {
    StartupFileTest::SetUp();
    gAutoRuns.clear();
    gInitComplete = 0;
    gEditToolMode = 0;
    MacroNeighbours().runAutomaticMacro = [](IUvraObject*, const char16_t* name, std::int32_t grayId, std::int32_t kind) {
      SetRunningAutoMacroKind(kind);
      // Name, last digit of the grey-out id and kind: "AutoExec 1 2" is an id ending in 1 with
      // kind 2.
      gAutoRuns.push_back(std::u16string(name) + u" " + static_cast<char16_t>(u'0' + grayId % 10) + u" " +
                          static_cast<char16_t>(u'0' + kind));
      SetRunningAutoMacroKind(0);
    };
    MacroNeighbours().initComplete = [] { return gInitComplete; };
    MacroNeighbours().editToolMode = [] { return gEditToolMode; };
  }
  void TearDown() override {
    // The hooks go first and the base fixture last, the reverse of SetUp.
    MacroNeighbours().runAutomaticMacro = nullptr;
    MacroNeighbours().initComplete = nullptr;
    MacroNeighbours().editToolMode = nullptr;
    StartupFileTest::TearDown();
  }
};

TEST_F(AutoMacroTest, ANewDocumentBeforeStartupCompletesRunsAutoExecFirst) {
  // While initComplete answers 0, a request for AutoNew puts AutoExec in front, each under its own
  // kind, 2 and then 1. Once it answers 1, AutoNew runs alone.
  RunAutoMacro(kAutoNew);
  EXPECT_EQ(gAutoRuns, (std::vector<std::u16string>{u"AutoExec 1 2", u"AutoNew 2 1"}));
  gAutoRuns.clear();
  gInitComplete = 1;
  RunAutoMacro(kAutoNew);
  EXPECT_EQ(gAutoRuns, (std::vector<std::u16string>{u"AutoNew 2 1"}));
}

TEST_F(AutoMacroTest, EachKindRunsItsMacroAndAutoExitWaitsOutTheEditTool) {
  // Kinds 2, 3 and 4 each run one named macro; 7 adds no entry.
  for (const std::int32_t kind : {2, 3, 4, 7}) RunAutoMacro(kind);
  EXPECT_EQ(gAutoRuns, (std::vector<std::u16string>{u"AutoExec 1 2", u"AutoQuit 3 3", u"AutoExit 4 4"}));
  gAutoRuns.clear();
  // A nonzero edit tool mode holds AutoExit back entirely.
  gEditToolMode = 1;
  RunAutoMacro(kAutoExit);
  EXPECT_TRUE(gAutoRuns.empty());
}

TEST_F(AutoMacroTest, TheDefaultMemberCheckAnswersWhetherTheNameWasFound) {
  FakeObject macros;
  // The default member accepts AutoExec and raises a bad index for any other name. The checked
  // call has to turn that raise into 0 instead of letting it through.
  macros.Add(u"", [](std::uint32_t, MacroArgFrame& a, MacroValueRecord&) {
    if (ArgTextOf(a, 0) != u"AutoExec") MacroRaise(DISP_E_BADINDEX);
  });
  EXPECT_EQ(CallDefaultMemberChecked(&macros, u"AutoExec"), 1);
  EXPECT_EQ(CallDefaultMemberChecked(&macros, u"AutoNew"), 0);
}

}  // namespace
}  // namespace mavo::mavolib
