// The library's status-bar gadgets, guidance and busy messages, range units,
// gadget clicks and the function-key bar, through the library's names as a
// macro calls them, with the host's status bar journalling what it is told.

#include <dlfcn.h>
#include <cstdio>
#include <lauxlib.h>
#include <lua.h>

#include <gtest/gtest.h>

#include <map>
#include <span>
#include <string>

#include <vector>

#include "host/script/host_object.h"
#include "host/script/journal_control.h"
#include "host/tests/macro_script_fixture.h"
#include "host/tests/shell_library_hooks.h"
#include "macro-library/appshell/chart_object_cache.h"
#include "macro-library/commandui/toolbox_control_table.h"
#include "platform/macro/macro_application.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/text/codepage.h"

namespace mavo::host {
namespace {

// The library's own state, reached through its symbols in the one image the
// scripts load.
struct StatusBarLibrary {
  // Null before Open and after Close. Close clears the handle alone, so the pointers below keep
  // their old addresses and must not be called again until Open has refilled them.
  void* handle = nullptr;
  void (*resetStatusBar)() = nullptr;
  void (*resetRangeUnits)() = nullptr;
  void (*resetSummary)() = nullptr;
  void (*resetKeyModes)() = nullptr;
  // Returns a reference to the library's own string, so the text behind it changes with the next
  // guidance. The lastGuidance hook converts it at once and keeps no hold of it.
  const std::u16string& (*lastGuidance)() = nullptr;
  void (*showRangeUnit)(std::int32_t) = nullptr;
  // The arguments are the type and then the kind, the order in which rangeStatus passes them on.
  void (*showRangeStatus)(std::int32_t, std::int32_t) = nullptr;
  void (*showPrompt)(std::int32_t) = nullptr;
  void (*endMode)(std::int32_t) = nullptr;
  void (*modalForMode)(std::int32_t, bool) = nullptr;
  void (*windowModal)(bool) = nullptr;
  void (*waitGuidance)(std::int32_t) = nullptr;
  void (*setRowHeight)(std::int32_t) = nullptr;
  // The span covers the library's own table and not a copy, so a control that toolControl pushes
  // into a binding is one the library then finds there.
  std::span<mavolib::ToolBoxBinding> (*bindings)() = nullptr;
  void (*fillBindings)() = nullptr;
  // Gives a changeable reference, through which holdChart sets the held object directly without
  // running a chart command.
  mavolib::ChartObjectCache& (*chartCache)() = nullptr;
  void (*resetChartCache)() = nullptr;

  // The type comes from the member passed in, and dlsym knows nothing of it. The mangled name
  // fixes the parameters (the closing "Eii" of ShowRangeStatus means two ints) but not the return
  // type, so a routine whose return type changes in the library still links here and has to be
  // changed by hand above.
  template <typename F>
  bool Find(F& f, const char* symbol) {
    f = reinterpret_cast<F>(::dlsym(handle, symbol));
    return f != nullptr;
  }
  // Opens the library and looks the names up one after another. The chain stops at the first name
  // that is not found and leaves the pointers after it null, so a false result means that none of
  // them may be relied on. A changed parameter list changes the mangled name and shows up here as
  // a failed Open.
  bool Open() {
    // Opening an image that is already loaded gives the same image with one more reference, which
    // is how these pointers reach the state the scripts change. RTLD_NOW makes an unresolved
    // symbol fail here and not in the middle of a case; RTLD_LOCAL keeps the names out of other
    // libraries' lookups.
    handle = ::dlopen((platform::ProgramFolder() + "/libmavolib.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    return handle && Find(resetStatusBar, "_ZN4mavo7mavolib22ResetStatusBarForTestsEv") &&
           Find(resetRangeUnits, "_ZN4mavo7mavolib23ResetRangeUnitsForTestsEv") &&
           Find(resetSummary, "_ZN4mavo7mavolib29ResetCharacterSummaryForTestsEv") &&
           Find(resetKeyModes, "_ZN4mavo7mavolib21ResetKeyModesForTestsEv") &&
           Find(lastGuidance, "_ZN4mavo7mavolib16LastGuidanceTextB5cxx11Ev") &&
           Find(showRangeUnit, "_ZN4mavo7mavolib13ShowRangeUnitEi") &&
           Find(showRangeStatus, "_ZN4mavo7mavolib15ShowRangeStatusEii") &&
           Find(showPrompt, "_ZN4mavo7mavolib19ShowOperationPromptEi") &&
           Find(endMode, "_ZN4mavo7mavolib22EndFunctionModeDisplayEi") &&
           Find(modalForMode, "_ZN4mavo7mavolib23SetModalForFunctionModeEib") &&
           Find(windowModal, "_ZN4mavo7mavolib14SetWindowModalEb") &&
           Find(waitGuidance, "_ZN4mavo7mavolib15SetWaitGuidanceEi") &&
           Find(setRowHeight, "_ZN4mavo7mavolib18SetStatusRowHeightEi") &&
           Find(bindings, "_ZN4mavo7mavolib15ToolBoxBindingsEv") &&
           Find(fillBindings, "_ZN4mavo7mavolib19FillToolBoxBindingsEv") &&
           Find(chartCache, "_ZN4mavo7mavolib10ChartCacheEv") &&
           Find(resetChartCache, "_ZN4mavo7mavolib21ResetChartObjectCacheEv");
  }
  // Gives back the one reference Open took. With the handle null a second call does nothing.
  void Close() {
    if (handle) ::dlclose(handle);
    handle = nullptr;
  }
};

class ScriptStatusBar : public testing::MacroScriptTest {
 protected:
  // The base fixture comes first and both sets of symbols must be found before Fresh, which calls
  // through them.
  void SetUp() override {
    MacroScriptTest::SetUp();
    ASSERT_TRUE(library_.Open());
    ASSERT_TRUE(shell_.Open());
    Fresh();
  }
  void TearDown() override {
    Fresh();
    shell_.Close();
    library_.Close();
    standIns_.clear();
    standInObjects_.clear();
    MacroScriptTest::TearDown();
  }
  // Puts the library's process-wide state back to a known start: no gadgets built, no key table
  // read, row height 0, no chart held. A new piece of library state that a script can change needs
  // its reset here, or the result of a case would depend on which cases ran before it.
  void Fresh() {
    library_.resetStatusBar();
    library_.resetRangeUnits();
    library_.resetSummary();
    // The key table is read once per process: an earlier case read it.
    library_.resetKeyModes();
    library_.setRowHeight(0);
    // The bindings are filled anew before toolControls_ is emptied, because the table was handed
    // pointers to those controls and toolControls_ is what keeps them alive.
    library_.fillBindings();
    // Forgets the address holdChart may have stored. That address belongs to no object, so it has
    // to be gone before library code could use it as one.
    library_.resetChartCache();
    toolControls_.clear();
    shell_.resetTimers();
  }

  // The script with the helpers of the macro scripts and: lastGuidance(),
  // showRangeUnit(u), rangeStatus(type, kind), prompt(type), endMode(m),
  // modalFor(m, flag), windowModal(flag) (each the library's own routine, the
  // error it raised as err() shows it), and standIn(name): a global of that
  // name that keeps whatever it is given, its puts in standIns().
  std::string RunBar(const std::string& body) {
    // Set before the script starts, because the functions registered below are lambdas without
    // captures (Lua takes plain function pointers) and have no other way to the fixture.
    current_ = this;
    // Helpers and body are joined into one chunk, so a local function that a case puts in front of
    // its body, such as inserted(), is visible in the rest of the script.
    return Run("FOLDER = '" + Folder() + "'\n" + std::string(testing::kMacroScriptHelpers) + body, "statusbar",
               [](lua_State* L) {
                 lua_register(L, "lastGuidance", [](lua_State* S) {
                   lua_pushstring(S, platform::Utf16ToUtf8(current_->library_.lastGuidance()).c_str());
                   return 1;
                 });
                 lua_register(L, "showRangeUnit", [](lua_State* S) {
                   return Guarded(S, [S] { current_->library_.showRangeUnit(Int(S, 1)); });
                 });
                 lua_register(L, "rangeStatus", [](lua_State* S) {
                   return Guarded(S, [S] { current_->library_.showRangeStatus(Int(S, 1), Int(S, 2)); });
                 });
                 lua_register(L, "prompt", [](lua_State* S) {
                   return Guarded(S, [S] { current_->library_.showPrompt(Int(S, 1)); });
                 });
                 lua_register(L, "endMode", [](lua_State* S) {
                   return Guarded(S, [S] { current_->library_.endMode(Int(S, 1)); });
                 });
                 // Lua counts only nil and false as false, so a script must pass true or false
                 // here: the number 0 would switch the modal state on.
                 lua_register(L, "modalFor", [](lua_State* S) {
                   return Guarded(S, [S] { current_->library_.modalForMode(Int(S, 1), lua_toboolean(S, 2) != 0); });
                 });
                 lua_register(L, "windowModal", [](lua_State* S) {
                   return Guarded(S, [S] { current_->library_.windowModal(lua_toboolean(S, 1) != 0); });
                 });
                 lua_register(L, "waitGuidance", [](lua_State* S) {
                   return Guarded(S, [S] { current_->library_.waitGuidance(Int(S, 1)); });
                 });
                 // holdChart(flag): the chart commands hold a chart object, or none
                 // (an address only: the cache is emptied without a release).
                 lua_register(L, "holdChart", [](lua_State* S) {
                   // Only the address is used, as a pointer that is not null. Nothing may call a
                   // method through it, so a script sets the chart, runs the one command that asks
                   // whether a chart is held, and clears it again.
                   static int anything = 0;
                   current_->library_.chartCache().object =
                       lua_toboolean(S, 1) ? reinterpret_cast<platform::IUnknown*>(&anything) : nullptr;
                   return 0;
                 });
                 lua_register(L, "rowHeight", [](lua_State* S) {
                   current_->library_.setRowHeight(Int(S, 1));
                   return 0;
                 });
                 // Makes a JournalControl under the given name, publishes it as a macro global and
                 // records what is put into it in standIns_. A script can so replace a host object
                 // such as Window or Document and set the few properties the library is to read.
                 lua_register(L, "standIn", [](lua_State* S) {
                   const std::string name = luaL_checkstring(S, 1);
                   Held<HostObject> object(new JournalControl(current_->standIns_, name));
                   const std::u16string wide = platform::Utf8ToUtf16(name);
                   static_cast<void>(platform::MacroApp().RemoveGlobal(wide.c_str()));
                   static_cast<void>(platform::MacroApp().AddGlobal(wide.c_str(), object.get()));
                   // Kept by name so that link can find it later. A second standIn of the same
                   // name replaces the entry.
                   current_->standInObjects_[name] = object;
                   return 0;
                 });
                 // link(outer, member, inner): the stand-in outer answers the stand-in
                 // inner for member ("" for its default member, whatever its arguments).
                 lua_register(L, "link", [](lua_State* S) {
                   auto& all = current_->standInObjects_;
                   // Both names must have gone through standIn before: at() throws for a name it
                   // does not have, and this function has no Guarded around it to turn that into
                   // text.
                   Held<HostObject> outer = all.at(luaL_checkstring(S, 1));
                   Held<HostObject> inner = all.at(luaL_checkstring(S, 3));
                   const std::string member = luaL_checkstring(S, 2);
                   // The closure holds its own reference to the inner object, so the answer stays
                   // valid for as long as the outer one can give it, even if the map entry is
                   // replaced.
                   HostObject::Body answer = [inner](std::uint32_t, platform::MacroArgFrame&, platform::MacroValueRecord& r) {
                     SetHostObject(r, inner.get());
                   };
                   // An empty member name sets the default member, the one reached by calling the
                   // object itself. The style cases use it so that RankFormats answers RankFormat
                   // for whatever index it is called with.
                   if (member.empty()) {
                     outer->SetDefault(answer);
                   } else {
                     outer->AddProperty(platform::Utf8ToUtf16(member), answer);
                   }
                   return 0;
                 });
                 // toolControl(command, name): a tool-box control bound to the
                 // command, as the global of that name; its puts in standIns().
                 lua_register(L, "toolControl", [](lua_State* S) {
                   // The library object's first call starts the binding table empty, so a script
                   // calls something like GETRANGEUNIT() before this function; a control bound
                   // earlier would be lost.
                   const std::int32_t command = Int(S, 1);
                   const std::string name = luaL_checkstring(S, 2);
                   Held<HostObject> control(new JournalControl(current_->standIns_, name));
                   // These methods are written down as calls beside the property puts, so
                   // standIns() shows both in the order they happened, for example
                   // "FontBox.TextString=...|FontBox.CareerRedisp()|FontBox.SetCaretPosition(0)".
                   for (const char16_t* method : {u"CareerRedisp", u"SetCaretPosition", u"Refresh"}) {
                     const std::string shown = name + "." + platform::Utf16ToUtf8(method);
                     // The shown name is captured by value because the method is called long after
                     // this loop has ended. The fixture is not captured; it is looked up through
                     // current_ when the call comes.
                     control->AddMethod(method, [shown](std::uint32_t, platform::MacroArgFrame& a, platform::MacroValueRecord&) {
                       std::string line = shown + "(";
                       // Joins the arguments with commas and puts none before the first: two zeros
                       // give "SizeBox.SetCaretPosition(0,0)" and no arguments give "Refresh()".
                       for (std::uint32_t i = 0; i < a.count; ++i) line += (i ? "," : "") + platform::Utf16ToUtf8(HostText(HostArg(a, i)));
                       current_->standIns_.push_back(line + ")");
                     });
                   }
                   // The control goes into each binding that has this command number. A number the
                   // table does not have binds nothing and raises nothing: the global exists, but
                   // the library never writes to it, and an expected line is then simply absent.
                   for (mavolib::ToolBoxBinding& b : current_->library_.bindings()) {
                     if (b.command == command) b.controls.push_back(control.get());
                   }
                   const std::u16string wide = platform::Utf8ToUtf16(name);
                   static_cast<void>(platform::MacroApp().RemoveGlobal(wide.c_str()));
                   static_cast<void>(platform::MacroApp().AddGlobal(wide.c_str(), control.get()));
                   // Holds the control until Fresh, past the end of the script, since the
                   // library's table still has its pointer.
                   current_->toolControls_.push_back(control);
                   return 0;
                 });
                 // Hands out the recorded lines joined with "|" and empties the record. A script
                 // therefore calls it once without using the result to drop the puts of its own
                 // preparation, and again after the step it wants to measure.
                 lua_register(L, "standIns", [](lua_State* S) {
                   std::string all;
                   for (const std::string& line : current_->standIns_) all += (all.empty() ? "" : "|") + line;
                   current_->standIns_.clear();
                   // Pushed with its length because a line can hold a zero byte: the library
                   // empties a box by writing one U+0000, and lua_pushstring would cut the text
                   // there.
                   lua_pushlstring(S, all.data(), all.size());
                   return 1;
                 });
               });
  }

  // A missing argument or one that is no integer raises a Lua error. The value is then narrowed to
  // the 32 bits the library's routines take.
  static std::int32_t Int(lua_State* L, int i) { return static_cast<std::int32_t>(luaL_checkinteger(L, i)); }
  // "ok", or the runtime's error code in hex.
  template <typename Step>
  static int Guarded(lua_State* L, Step step) {
    // A C++ exception must not pass through Lua's own frames, so the library's error is caught
    // here and becomes an ordinary result. Scripts can then print it next to the journal and go
    // on, where a raised error would end them.
    try {
      step();
      lua_pushstring(L, "ok");
    } catch (const platform::MacroRuntimeError& e) {
      // Eight hex digits and the closing zero fit in the sixteen bytes. The code is printed
      // unsigned, so a negative error value reads as it is usually written, like 8002000B.
      char code[16];
      std::snprintf(code, sizeof code, "%08X", static_cast<unsigned>(e.code()));
      // The error has been handed to the script as text, so the runtime's record of it is cleared
      // and does not reach the next step.
      platform::MacroClearLastError();
      lua_pushstring(L, code);
    }
    return 1;
  }

  StatusBarLibrary library_;
  testing::ShellLibraryHooks shell_;
  // Each JournalControl is constructed with this vector and writes its lines into it. It is
  // declared before the two holders below, so it is destroyed after them.
  std::vector<std::string> standIns_;
  // Keeps the tool-box controls of the script alive while the library's binding table refers to
  // them.
  std::vector<Held<HostObject>> toolControls_;
  std::map<std::string, Held<HostObject>> standInObjects_;
  // The fixture whose script is running, set by RunBar. One pointer is enough because a process
  // runs its cases one after another; a registered function may use it only while RunBar's script
  // runs.
  static inline ScriptStatusBar* current_ = nullptr;
};

// The InsertAfter calls of a journal as "name<after" and the gadgets' looks.
constexpr char kGadgetLooks[] =
    "local function inserted(j)\n"
    "  local order = {}\n"
    "  for name, after in j:gmatch('StatusBar%.Controls%.InsertAfter ([^%s|]+) ([^%s|]+)') do\n"
    "    order[#order + 1] = name .. '<' .. after\n"
    "  end\n"
    "  return table.concat(order, ',')\n"
    "end\n";

// The journal of the first write is kept in j, because journal() starts anew with each call and
// the text is examined three times. select(2, ...) takes gsub's second result, the number of
// replacements, so 16 and 16 say that as many gadgets were hidden and linked as were inserted.
// Kei_1 is among the hidden ones and visible at the end: it is shown after the building.
TEST_F(ScriptStatusBar, TheFirstWriteBuildsTheSixteenGadgetsOnceInOrderHiddenAndLinkedThenShowsItsOwn) {
  const std::string out = RunBar(std::string(kGadgetLooks) +
                                 "journal()\n"
                                 "XOVTLDISPLAYMODE('Kei_1', '罫線')\n"
                                 "local j = journal()\n"
                                 "out(inserted(j))\n"
                                 "local c = StatusBar.Controls\n"
                                 "out('[' .. c('Bef_Range1').Caption .. ']', '[' .. c('LINE').Caption .. ']',\n"
                                 "    '[' .. c('PATTERN').Caption .. ']', '[' .. c('RANGE').Caption .. ']')\n"
                                 "out(c('LINE').KindNumber, c('PATTERN').KindNumber, c('LINE').VariableSize,\n"
                                 "    c('RANGE').Link, c('RANGE').Visible, c('Kei_1').Visible, c('Kei_1').Caption)\n"
                                 "out(c('LINE').Control.DisplayType, c('LINE').Control.LineStyle,\n"
                                 "    c('PATTERN').Control.DisplayType, c('PATTERN').Control.PatternType)\n"
                                 "out(select(2, j:gsub('Visible=False', '')), select(2, j:gsub('Link=1', '')))\n"
                                 "XOVTLDISPLAYMODE('Kei_2', 'x')\n"
                                 "out(inserted(journal()) == '', c.Count)\n");
  // Each pair reads "gadget<the one it was put after", so the string is a chain from StartGadget
  // to RANGE, and a gadget moved in the library breaks two links of it. In the last line the
  // second write inserts nothing, and 29 counts the whole bar, not only the gadgets built here.
  EXPECT_EQ(out,
            "Bef_Range1<StartGadget,Bef_Range2<Bef_Range1,InputMode<Bef_Range2,Kei_1<InputMode,Kei_2<Kei_1,"
            "Kei_LCO<Kei_2,Kei_3<Kei_LCO,Kei_4<Kei_3,Kei_5<Kei_4,LINE<Kei_5,PATTERN<LINE,FUNC2_COL<PATTERN,"
            "FUNC2_1<FUNC2_COL,FUNC2_2<FUNC2_1,FUNC2_3<FUNC2_2,RANGE<FUNC2_3\n"
            "[ ]\t[        ]\t[      ]\t[ ]\n"
            "10\t11\tfalse\t1\tfalse\ttrue\t罫線\n"
            "1\t1\t2\t1\n"
            "16\t16\n"
            "true\t29\n");
}

// One call as a Lua statement and the complete journal it must leave. The whole text is compared,
// so the order of the puts and the absence of further ones are part of the expectation.
struct SampleCase {
  const char* call;
  const char* journal;
};

class ScriptStatusBarSamples : public ScriptStatusBar, public ::testing::WithParamInterface<SampleCase> {};

// A sample gadget takes the value as its line style and pattern and keeps
// its ambient colour for -1; the coloured caption takes its colour; any
// other gadget only its caption.
TEST_P(ScriptStatusBarSamples, AValueAndColourGoWhereTheGadgetShowsThem) {
  // The first write is there to build the gadgets, and the journal() after it throws the many
  // lines of the building away, so the last journal() holds the tested call alone. Most cases
  // below that need built gadgets start the same way.
  const std::string out = RunBar("XOVTLDISPLAYMODE('RANGE', ' ')\n"
                                 "journal()\n" +
                                 std::string(GetParam().call) + "\nout(journal())\n");
  EXPECT_EQ(out, std::string(GetParam().journal) + "\n");
}

// With a colour, Ambient is set to False before the colour is written; with -1 it becomes True and
// no colour is written. The ByRef case proves that a reference is read for its value: 7 arrives in
// both LineStyle and PatternType. FUNC2_1 is given 255 as well, yet its journal has only the
// caption and the showing.
INSTANTIATE_TEST_SUITE_P(
    Gadgets, ScriptStatusBarSamples,
    ::testing::Values(
        SampleCase{"DISPLAYMODE2('LINE', 3, -1)",
                   "StatusBar.LINE.Control.LineStyle=3|StatusBar.LINE.Control.PatternType=3|StatusBar.LINE.Ambient=True|"
                   "StatusBar.LINE.Visible=True"},
        SampleCase{"DISPLAYMODE2('PATTERN', 3, 255)",
                   "StatusBar.PATTERN.Control.LineStyle=3|StatusBar.PATTERN.Control.PatternType=3|"
                   "StatusBar.PATTERN.Ambient=False|StatusBar.PATTERN.Control.COLOR=255|StatusBar.PATTERN.Visible=True"},
        SampleCase{"local v = ByRef(7); DISPLAYMODE2('LINE', v, -1)",
                   "StatusBar.LINE.Control.LineStyle=7|StatusBar.LINE.Control.PatternType=7|StatusBar.LINE.Ambient=True|"
                   "StatusBar.LINE.Visible=True"},
        SampleCase{"DISPLAYMODE2('FUNC2_COL', '赤', 255)",
                   "StatusBar.FUNC2_COL.Caption=赤|StatusBar.FUNC2_COL.Ambient=False|StatusBar.FUNC2_COL.ForeColor=255|"
                   "StatusBar.FUNC2_COL.Visible=True"},
        SampleCase{"DISPLAYMODE2('FUNC2_COL', '青', -1)",
                   "StatusBar.FUNC2_COL.Caption=青|StatusBar.FUNC2_COL.Ambient=True|StatusBar.FUNC2_COL.Visible=True"},
        SampleCase{"DISPLAYMODE2('FUNC2_1', 12, 255)", "StatusBar.FUNC2_1.Caption=12|StatusBar.FUNC2_1.Visible=True"},
        SampleCase{"HIDEMODE('Kei_3')", "StatusBar.Kei_3.Visible=False"},
        SampleCase{"DISPLAYMODE_RIGHT('右')", "StatusBar.RIGHT.Caption=右|StatusBar.RIGHT.Visible=True"},
        SampleCase{"HIDEMODE_RIGHT(); HIDEMODE_INPUTMODE()", "StatusBar.RIGHT.Visible=False|StatusBar.InputMode.Visible=False"}));

// The gadgets are deliberately left unbuilt here. DISPLAYMODE_RIGHT needs none of them and writes,
// HIDEMODE returns without an error and without a put, and the busy message looks up a control
// that is not there and raises 8002000B, the code the bar gives for a name it does not have.
TEST_F(ScriptStatusBar, TheRightTextIsWrittenWithoutBuildingAndAMissingControlRaisesIntoTheCaller) {
  const std::string out = RunBar(std::string(kGadgetLooks) +
                                 "journal()\n"
                                 "DISPLAYMODE_RIGHT('右の文字')\n"
                                 "out(journal())\n"
                                 "out(err(HIDEMODE, 'Kei_1'), journal())\n"
                                 "out(err(DISPLAYWAITGUIDANCE, 1))\n");
  // HIDEMODE hides only once the gadgets are built; the busy message needs
  // "InputMode", one of them.
  EXPECT_EQ(out,
            "StatusBar.RIGHT.Caption=右の文字|StatusBar.RIGHT.Visible=True\n"
            "ok nil\t\n"
            "8002000B\n");
}

// The script replaces MAVO_IsMacroExecute to say that a macro runs. Six calls then leave the
// journal empty, and lastGuidance() still gives the earlier text: a refused guidance is not even
// remembered. The busy message gets through by itself, an ordinary guidance only between
// SETXOVFORCESHOWWARNMSG(1) and (0).
TEST_F(ScriptStatusBar, WhileAMacroRunsNoStatusTextChangesButTheBusyMessageShows) {
  const std::string out = RunBar(
      "XOVTLDISPLAYMODE('RANGE', ' ')\n"
      "DISPLAYGUIDANCE('前の案内')\n"
      "journal()\n"
      "function MAVO_IsMacroExecute() return 1 end\n"
      "DISPLAYGUIDANCE('案内'); XOVTLDISPLAYMODE('Kei_1', 'x'); DISPLAYMODE_RIGHT('r'); DISPLAYMODE2('LINE', 2, -1)\n"
      "DISPLAYMODE_INPUTMODE(); RANGEFUNC_LINE()\n"
      "out(journal(), lastGuidance())\n"
      "DISPLAYWAITGUIDANCE(2)\n"
      "out(journal())\n"
      "SETXOVFORCESHOWWARNMSG(1); DISPLAYGUIDANCE('強制'); SETXOVFORCESHOWWARNMSG(0)\n"
      "out(journal(), lastGuidance())\n"
      "function MAVO_IsMacroExecute() return 0 end\n");
  EXPECT_EQ(out,
            "\t前の案内\n"
            "StatusBar.InputMode.Visible=False|StatusBar.Guidance.Visible=False|"
            "StatusBar.Guidance2.Caption=[ESC]で中止します|StatusBar.Guidance2.Visible=True|StatusBar.Refresh\n"
            "StatusBar.Guidance.Caption=強制|StatusBar.Guidance.Visible=True|StatusBar.Refresh\t強制\n");
}

// The busy message remembers whether InputMode was visible, and hiding it puts that state back.
// The case walks both ways: with nothing remembered the end writes InputMode.Visible=False, and
// after the script has made InputMode visible the end writes True.
TEST_F(ScriptStatusBar, GuidanceIsHiddenWithOneSpaceAndTheBusyMessageGivesThePanelBack) {
  const std::string out = RunBar(
      "XOVTLDISPLAYMODE('RANGE', ' ')\n"
      "DISPLAYGUIDANCE('範囲を指定してください')\n"
      "out(lastGuidance())\n"
      "journal()\n"
      "HIDEGUIDANCE()\n"
      "out(journal(), '[' .. StatusBar.Controls('Guidance').Caption .. ']', lastGuidance() == '')\n"
      // Before any busy message the saved state is hidden.
      "HIDEWAITGUIDANCE()\n"
      "out(journal())\n"
      "StatusBar.Controls('InputMode').Visible = true\n"
      "journal()\n"
      "DISPLAYWAITGUIDANCE(5001)\n"
      "HIDEWAITGUIDANCE()\n"
      "out(journal())\n"
      // A type without a text saves and hides "InputMode", then gives it back.
      "DISPLAYWAITGUIDANCE(3)\n"
      "out(journal())\n");
  // Hiding a guidance writes one space and not an empty caption, while the remembered text does
  // become empty. In the last line type 3 has no text of its own, so Guidance2 is never shown:
  // showing and giving back happen within the one call.
  EXPECT_EQ(out,
            "範囲を指定してください\n"
            "StatusBar.Guidance.Visible=False|StatusBar.Guidance.Caption= \t[ ]\ttrue\n"
            "StatusBar.Guidance2.Visible=False|StatusBar.Guidance.Visible=True|StatusBar.InputMode.Visible=False\n"
            "StatusBar.InputMode.Visible=False|StatusBar.Guidance.Visible=False|"
            "StatusBar.Guidance2.Caption=自動バックアップ中です|StatusBar.Guidance2.Visible=True|StatusBar.Refresh|"
            "StatusBar.Guidance2.Visible=False|StatusBar.Guidance.Visible=True|StatusBar.InputMode.Visible=True\n"
            "StatusBar.InputMode.Visible=False|StatusBar.Guidance2.Visible=False|StatusBar.Guidance.Visible=True|"
            "StatusBar.InputMode.Visible=True\n");
}

// The mode the document reports, the caption expected for it and the button value that goes with
// it.
struct InsertModeCase {
  int mode;
  const char* text;
  int overwrite;  // the overwrite button's value
};

class ScriptInsertMode : public ScriptStatusBar, public ::testing::WithParamInterface<InsertModeCase> {};

TEST_P(ScriptInsertMode, TheEditorsInsertModeIsShownInInputMode) {
  // The order matters: GETRANGEUNIT() makes the library's object, which empties the binding table,
  // then the button is bound, and MAVOINITCOMPLETE puts the tool box in use. It is called through
  // err so that an error in it does not end the script. Both records are emptied last, so that
  // neither holds the preparation.
  const std::string out = RunBar("XOVTLDISPLAYMODE('RANGE', ' ')\n"
                                 // A document without edit setup reads mode 0.
                                 + std::string(GetParam().mode == 0 ? "standIn('Document')\n"
                                                                    : "Windows:New('OV.MavoCtrl.1')\n"
                                                                      "Document.EditSetup.InsertMode = " +
                                                                          std::to_string(GetParam().mode) + "\n") +
                                 "GETRANGEUNIT(); toolControl(35, 'OverwriteButton'); err(MAVOINITCOMPLETE)\n"
                                 "journal(); standIns()\n"
                                 "DISPLAYMODE_INPUTMODE()\n"
                                 "out(journal(), standIns())\n");
  // The tab separates the two records: on its left what the status bar was told, on its right what
  // the overwrite button was given.
  EXPECT_EQ(out, "StatusBar.InputMode.Caption=" + std::string(GetParam().text) + "|StatusBar.InputMode.Visible=True\t" +
                     "OverwriteButton.Value=" + std::to_string(GetParam().overwrite) + "\n");
}

// Only mode 2 presses the button. Mode 3 shows a text but leaves the button at 0 like mode 1, and
// mode 0 writes an empty caption and still shows the control.
INSTANTIATE_TEST_SUITE_P(Modes, ScriptInsertMode,
                         ::testing::Values(InsertModeCase{1, "挿入", 0}, InsertModeCase{2, "上書", 1},
                                           InsertModeCase{3, "入力禁止", 0}, InsertModeCase{0, "", 0}));

struct UnitCase {
  const char* function;
  int unit;
  const char* name;
};

class ScriptRangeUnits : public ScriptStatusBar, public ::testing::WithParamInterface<UnitCase> {};

// Outside a command's walk the unit is shown and not taken as the current one.
TEST_P(ScriptRangeUnits, EachRangeFunctionShowsItsUnitsName) {
  // The current unit is first set to 30, a value that none of the six range functions stands for.
  // If one of them took its own unit as the current one, GETRANGEUNIT() would no longer answer 30.
  const std::string out = RunBar("SETRANGEUNIT(30)\n"
                                 "journal()\n" +
                                 std::string(GetParam().function) + "()\n"
                                 "out(journal(), GETRANGEUNIT())\n");
  // Searches for the end of the output and does not compare the whole, because the first write
  // also builds the gadgets and their lines come before. The text searched for runs up to the tab
  // and the 30, so the caption and its showing must be the last entries of the journal.
  EXPECT_NE(out.find("StatusBar.RANGE.Caption=" + std::string(GetParam().name) + "|StatusBar.RANGE.Visible=True\t30\n"),
            std::string::npos)
      << out;
}

INSTANTIATE_TEST_SUITE_P(Units, ScriptRangeUnits,
                         ::testing::Values(UnitCase{"RANGEFUNC_MOJI", 1, "文字"}, UnitCase{"RANGEFUNC_LINE", 2, "行"},
                                           UnitCase{"RANGEFUNC_PARA", 3, "段落"}, UnitCase{"RANGEFUNC_PAGE", 4, "ﾍﾟｰｼﾞ"},
                                           UnitCase{"RANGEFUNC_BLOCK", 5, "ﾌﾞﾛｯｸ"}, UnitCase{"RANGEFUNC_WORD", 6, "単語"}));

TEST_F(ScriptStatusBar, HalfWidthUnitNamesStayHalfWidthAndAnUnknownUnitShowsNothing) {
  // The lengths are in bytes, which tells the half-width letters from a full-width spelling that
  // would look alike in a failure message. Unit 7 has no name: the call returns without an error,
  // writes nothing and leaves the current unit at 0, where the two range functions left it too.
  const std::string out = RunBar("journal()\n"
                                 "RANGEFUNC_PAGE(); local a = StatusBar.Controls('RANGE').Caption\n"
                                 "RANGEFUNC_BLOCK(); local b = StatusBar.Controls('RANGE').Caption\n"
                                 "out(#a, #b)\n"
                                 "journal()\n"
                                 "out(showRangeUnit(7), journal(), GETRANGEUNIT())\n");
  // Five half-width katakana (sound marks their own) of three UTF-8 bytes each.
  EXPECT_EQ(out, "15\t15\nok\t\t0\n");
}

TEST_F(ScriptStatusBar, InTheFunctionKeyModeTheBlockUnitEmptiesTheCountCaptionOfF10) {
  // %b() matches from the opening bracket to its partner, so match returns the whole argument list
  // of the first caption call. The two 10s at its end are the key and the size of the row. With
  // unit 5 the first caption is empty, with unit 1 it is 回数, so the caption follows the unit given
  // by SETRANGEUNIT.
  const std::string out = RunBar("Keys.Mode = 531\n"
                                 "SETRANGEUNIT(5)\n"
                                 "journal()\n"
                                 "RANGEFUNC_BLOCK()\n"
                                 "out(journal():match('SetFunctionKeyCaption%b()'))\n"
                                 "SETRANGEUNIT(1)\n"
                                 "RANGEFUNC_MOJI()\n"
                                 "out(journal():match('SetFunctionKeyCaption%b()'))\n");
  // The key table has no F10 key: its other captions are empty.
  EXPECT_EQ(out, "SetFunctionKeyCaption(,,,,10,10)\nSetFunctionKeyCaption(回数,,,,10,10)\n");
}

TEST_F(ScriptStatusBar, TheFunctionModeOfTheWindowReadsZeroOutsideOneToSixteen) {
  // The values lie on both sides of each limit: 1 and 16 come back as they are, while 0, 17, -1
  // and 99 read as 0. Code that compares the mode therefore never sees a number outside the range.
  const std::string out = RunBar("standIn('Window')\n"
                                 "local seen = {}\n"
                                 "for _, m in ipairs({0, 1, 6, 16, 17, -1, 99}) do\n"
                                 "  Window.FunctionMode = m\n"
                                 "  seen[#seen + 1] = GETFUNCTIONMODE()\n"
                                 "end\n"
                                 "out(table.concat(seen, ','))\n");
  EXPECT_EQ(out, "0,1,6,16,0,0,0\n");
}

TEST_F(ScriptStatusBar, TheRepeatRecordIsKeptOnlyInNormalFunctionModesAndHandedOutAsACopy) {
  // The list is printed after each attempt, so a refused one shows as the old list again. Changing
  // copy[1] does not reach the kept record. Mode 4 is refused and 6 accepted; mode 11 is refused
  // at first and accepted once holdChart(true) has set a chart, which is cleared before the record
  // is read; mode 16 is accepted.
  const std::string out = RunBar("local function shown(a) local t = {} for i, v in ipairs(a) do t[i] = tostring(v) end "
                                 "return '{' .. table.concat(t, ',') .. '}' end\n"
                                 "out(shown(__GETREPEATCOMMAND()))\n"
                                 "standIn('Window')\n"
                                 "Window.FunctionMode = 1\n"
                                 "SETREPEATCOMMAND({'複写', 2, 3})\n"
                                 "local copy = __GETREPEATCOMMAND()\n"
                                 "copy[1] = 'changed'\n"
                                 "out(shown(__GETREPEATCOMMAND()))\n"
                                 "Window.FunctionMode = 4\n"
                                 "SETREPEATCOMMAND({'範囲'})\n"
                                 "out(shown(__GETREPEATCOMMAND()))\n"
                                 "Window.FunctionMode = 6\n"
                                 "SETREPEATCOMMAND({'枠'})\n"
                                 "out(shown(__GETREPEATCOMMAND()))\n"
                                 // Summarizing counts as normal only while a chart is held.
                                 "Window.FunctionMode = 11\n"
                                 "SETREPEATCOMMAND({'要約'})\n"
                                 "out(shown(__GETREPEATCOMMAND()))\n"
                                 "holdChart(true); SETREPEATCOMMAND({'グラフ'}); holdChart(false)\n"
                                 "out(shown(__GETREPEATCOMMAND()))\n"
                                 "Window.FunctionMode = 16\n"
                                 "SETREPEATCOMMAND({'入力'})\n"
                                 "out(shown(__GETREPEATCOMMAND()))\n");
  EXPECT_EQ(out, "{}\n{複写,2,3}\n{複写,2,3}\n{枠}\n{枠}\n{グラフ}\n{入力}\n");
}

TEST_F(ScriptStatusBar, ACommandsGuidanceShowsWhileItRunsAndPromptsAndModeEndsKeepTheirOwnControls) {
  // The outer brackets around gsub drop its second result, which would otherwise be printed as a
  // further column. The caption of the menu help is emptied with one U+0000, so the script prints
  // NUL for it and checks length 1 and byte 0. A global FigureModeEnd is defined by the script to
  // catch the call that the end of mode 10 makes.
  const std::string out = RunBar(
      "XOVTLDISPLAYMODE('RANGE', ' ')\n"
      "journal()\n"
      "DISPLAYCOMHISTORY('Copy')\n"
      "local h = StatusBar.Controls('OV_MENU_HELP')\n"
      "out((journal():gsub('OV_MENU_HELP%.Caption=%z', 'OV_MENU_HELP.Caption=NUL')), #h.Caption, h.Caption:byte(1), h.Visible)\n"
      "function MAVO_IsMacroExecute() return 1 end\n"
      "DISPLAYCOMHISTORY('Paste')\n"
      "out(journal())\n"
      // Hiding the command's guidance pops the help-id stack.
      "out(err(HIDECOMHISTORY), journal())\n"
      "function MAVO_IsMacroExecute() return 0 end\n"
      "out(err(HIDECOMHISTORY), journal())\n"
      "out(prompt(2), journal())\n"
      "out(prompt(0), journal())\n"
      "out(prompt(14), journal())\n"
      "out(endMode(4), endMode(5), journal())\n"
      "local ended = {}\n"
      "function FigureModeEnd(v) ended[#ended + 1] = tostring(v) end\n"
      "out(endMode(10), table.concat(ended, ','), journal())\n");
  // Two kinds of empty prompt are told apart: type 0 writes an empty caption and keeps the
  // guidance visible, type 14 hides it and writes a space. While a macro runs, neither showing nor
  // hiding a command's guidance touches the bar. The ends of modes 4 and 5 write nothing, and the
  // end of mode 10 calls FigureModeEnd with true before both guidances are hidden.
  EXPECT_EQ(out,
            "MavoStatus.GetCommandGuidance(Copy)|"
            "StatusBar.ComHistory.Caption=コピーする範囲を指定してください|StatusBar.ComHistory.Visible=True|"
            "StatusBar.OV_MENU_HELP.Caption=NUL|StatusBar.OV_MENU_HELP.Visible=False\t1\t0\tfalse\n"
            "\n"
            "ok nil\t\n"
            "ok nil\tStatusBar.ComHistory.Visible=False|StatusBar.ComHistory.Caption= \n"
            "ok\tStatusBar.Guidance.Caption=始点を指定してください|StatusBar.Guidance.Visible=True|StatusBar.Refresh\n"
            "ok\tStatusBar.Guidance.Caption=|StatusBar.Guidance.Visible=True|StatusBar.Refresh\n"
            "ok\tStatusBar.Guidance.Visible=False|StatusBar.Guidance.Caption= \n"
            "ok\tok\t\n"
            "ok\ttrue\tStatusBar.ComHistory.Visible=False|StatusBar.ComHistory.Caption= |"
            "StatusBar.Guidance.Visible=False|StatusBar.Guidance.Caption= \n");
}

TEST_F(ScriptStatusBar, OnlyTheModalFunctionModesMakeTheWindowModalAndAModalWindowQueuesCommand131) {
  // Eight modes are tried and four puts expected; a put carries no mode number, so it is their
  // number that is checked. The direct call then shows both effects together: Modal=True goes with
  // a queue answer of 1 for command 131, and Modal=False takes it back to 0.
  const std::string out = RunBar("standIn('Window')\n"
                                 "for _, m in ipairs({7, 8, 9, 10, 11, 12, 15, 16}) do modalFor(m, true) end\n"
                                 "out(standIns())\n"
                                 "out(windowModal(true), standIns(), MavoStatus:GetGrayoutQueue(131))\n"
                                 "out(windowModal(false), standIns(), MavoStatus:GetGrayoutQueue(131))\n");
  EXPECT_EQ(out,
            "Window.Modal=True|Window.Modal=True|Window.Modal=True|Window.Modal=True\n"
            "ok\tWindow.Modal=True\t1\n"
            "ok\tWindow.Modal=False\t0\n");
}

TEST_F(ScriptStatusBar, TheFunctionKeyBarTakesItsCaptionsFromTheKeyTableAndItsHeightFromTheRow) {
  // The key table gets two entries for F1, one with a caption of its own and one without. The row
  // height of 26 makes the bar's height readable: 26 with the function keys off and 52, two rows,
  // with them on.
  const std::string out = RunBar("rowHeight(26)\n"
                                 "Keys.Mode = 1\n"
                                 "local t = MavoStatus.KeyTable\n"
                                 "t.Mode = 1\n"
                                 "t:Add('{F1}', 'コピー', 10).Caption = '複写'\n"
                                 "t:Add('^{F1}', '貼り付け', 10)\n"
                                 "journal()\n"
                                 "SHOWFUNCTIONKEY(1)\n"
                                 "out(journal())\n"
                                 "SETDISPLAYFUNCTIONKEY(0); out(StatusBar.Height, GETDISPLAYFUNCTIONKEY(), journal())\n"
                                 "SETDISPLAYFUNCTIONKEY(1); out(StatusBar.Height, GETDISPLAYFUNCTIONKEY(), journal())\n"
                                 "Keys.Mode = 700; SHOWFUNCTIONKEY(1); out(journal())\n");
  // The four texts of a caption call belong to one key with its modifiers, followed by the key's
  // number and the row's size. The ^{F1} entry has no Caption, so the third place holds one space,
  // while places without an entry are empty. Mode 700 shows no row even though showing was asked
  // for: both rows are hidden and the use is reported as 0 and -1.
  EXPECT_EQ(out,
            "StatusBar.ShowFunctionKey false 10|StatusBar.SetFunctionKeyCaption(複写,, ,,1,5)|"
            "StatusBar.SetFunctionKeyCaption(,,,,2,5)|StatusBar.SetFunctionKeyCaption(,,,,3,5)|"
            "StatusBar.SetFunctionKeyCaption(,,,,4,5)|StatusBar.SetFunctionKeyCaption(,,,,5,5)|"
            "StatusBar.ShowFunctionKey true 5|StatusBar.SetUseFunctionKey 5 5\n"
            "26\tfalse\tStatusBar.ShowFunctionKey false 5|StatusBar.ShowFunctionKey false 10|StatusBar.SetUseFunctionKey 0 -1|"
            "MavoStatus.InformDisplayFunctionKey(False)\n"
            "52\ttrue\tStatusBar.ShowFunctionKey false 10|StatusBar.ShowFunctionKey true 5|StatusBar.SetUseFunctionKey 5 5|"
            "MavoStatus.InformDisplayFunctionKey(True)\n"
            "StatusBar.ShowFunctionKey false 5|StatusBar.ShowFunctionKey false 10|StatusBar.SetUseFunctionKey 0 -1\n");
}

// The gadget clicks: a function-key gadget runs its key's assignment with
// the button's modifier, a sample gadget the function it was given, the
// range gadget releases the ranges, the compatibility mode's size gadget
// steps the input size; the ruled-line controls outside their mode change
// nothing.
TEST_F(ScriptStatusBar, AClickOnAGadgetRunsWhatTheGadgetStandsFor) {
  // A click is first tested against the display type of kind 2: the control's KindNumber 7 equals
  // the 7 set there, so F1_5 counts as a function-key gadget. Setting the type to 99 afterwards
  // makes no control match, and the clicks that follow reach the other gadgets' own handling.
  // TakenBeeps() is called once beforehand so that beeps of earlier clicks are not counted.
  const std::string out = RunBar(
      "XOVTLDISPLAYMODE('RANGE', ' ')\n"
      "MavoStatus:QueueKeyTableAnswer(0)\n"
      "StatusBar.Controls:SetDisplayType(2, 7)\n"
      "local key = StatusBar.Controls('F1_5')\n"
      "key.KindNumber = 7\n"
      "Keys.Mode = 1\n"
      "local t = MavoStatus.KeyTable\n"
      "t.Mode = 1\n"
      "local ran = {}\n"
      "function PlainF1() ran[#ran + 1] = 'F1' end\n"
      "function ShiftF1() ran[#ran + 1] = '~F1' end\n"
      "function CtrlF1() ran[#ran + 1] = '^F1' end\n"
      "function BothF1() ran[#ran + 1] = '~^F1' end\n"
      "t:Add('{F1}', 'PlainF1', 20); t:Add('~{F1}', 'ShiftF1', 20); t:Add('^{F1}', 'CtrlF1', 20)\n"
      "t:Add('~^{F1}', 'BothF1', 20)\n"
      "for _, b in ipairs({1, 2, 3, 4, 5, 6, 7}) do EVENT_CLICKGADGET(key, b) end\n"
      "out(table.concat(ran, ','))\n"
      "StatusBar.Controls:SetDisplayType(2, 99)\n"
      "ran = {}\n"
      "function SampleClicked() ran[#ran + 1] = 'sample' end\n"
      "EVENT_CLICKGADGET(StatusBar.Controls('LINE'), 1)\n"
      "SETCLICKFUNCTIONNAME('SampleClicked')\n"
      "EVENT_CLICKGADGET(StatusBar.Controls('LINE'), 2)\n"
      "EVENT_CLICKGADGET(StatusBar.Controls('PATTERN'), 1)\n"
      "EVENT_CLICKGADGET(StatusBar.Controls('FUNC2_3'), 1)\n"
      "out(table.concat(ran, ','))\n"
      "standIn('Ranges'); standIn('Window')\n"
      "Window.FunctionMode = 5\n"
      "journal()\n"
      "EVENT_CLICKGADGET(StatusBar.Controls('Bef_Range1'), 1)\n"
      "out(journal())\n"
      "Window.FunctionMode = 1\n"
      "EVENT_CLICKGADGET(StatusBar.Controls('Bef_Range1'), 1)\n"
      "out(journal())\n"
      "local kei = {}\n"
      "for _, n in ipairs({'Kei_1', 'Kei_2', 'Kei_LCO', 'Kei_3', 'Kei_4', 'Kei_5'}) do\n"
      "  kei[#kei + 1] = err(EVENT_CLICKGADGET, StatusBar.Controls(n), 1) .. '/' .. err(EVENT_CLICKGADGET, StatusBar.Controls(n), 2)\n"
      "end\n"
      "out(table.concat(kei, ','))\n"
      "out(err(EVENT_CLICKGADGET, StatusBar.Controls('Kei_1'), 1), err(EVENT_CLICKGADGET, StatusBar.Controls('Zudozu'), 2),\n"
      "    err(EVENT_CLICKGADGET, StatusBar.Controls('RANGE'), 1), err(EVENT_CLICKGADGET, StatusBar.Controls('RANGE'), 2))\n"
      "TakenBeeps()\n"
      "EVENT_CLICKGADGET(StatusBar.Controls('InputMode'), 1)\n"
      "out(TakenBeeps())\n");
  // Seven button values give four runs: plain, "~", "^" and both, so three of the values run
  // nothing. The first click on LINE comes before a function name was given and leaves no trace.
  // In function mode 5 a click on Bef_Range1 only reads the display type; in mode 1 it also hides
  // both range gadgets.
  EXPECT_EQ(out,
            "F1,~F1,^F1,~^F1\n"
            "sample,sample\n"
            "StatusBar.Controls.GetDisplayType(2)\n"
            "StatusBar.Controls.GetDisplayType(2)|StatusBar.Bef_Range1.Visible=False|StatusBar.Bef_Range2.Visible=False\n"
            // Outside the ruled-line mode its controls' clicks find no object to change.
            "ok nil/ok nil,ok nil/ok nil,ok nil/ok nil,ok nil/ok nil,ok nil/ok nil,ok nil/ok nil\n"
            // RANGE: outside a designation the next unit is the character (1).
            "ok nil\tok nil\tok nil\tok nil\n"
            "0\n");
}

TEST_F(ScriptStatusBar, TheRangeStatusShowsTheRangeGadgetsAndRecordsTheDesignations) {
  const std::string out = RunBar(
      "XOVTLDISPLAYMODE('RANGE', ' '); HIDEMODE('RANGE')\n"
      "function MAVO_IsMacroExecute() return false end\n"
      "local ed = Dialogs:Add('RECMACRO'):GetControls('TextEditor1')\n"
      "RESETRECORDMACRO(); SETRECORDMACROFLG(1)\n"
      "standIn('Document'); standIn('Ranges'); standIn('Cursor')\n"
      "Document.UnitRange = 4\n"
      "journal()\n"
      "out(rangeStatus(1, 1), journal())\n"
      "out(rangeStatus(5, 7), journal())\n"
      "Ranges.Count = 0; Cursor.AsSelectRange = true\n"
      "out(rangeStatus(1, 6), journal())\n"
      "Cursor.AsSelectRange = false\n"
      "out(rangeStatus(1, 8), journal())\n"
      "Document.UnitRange = 30\n"
      "out(rangeStatus(1, 1), journal())\n"
      "out(rangeStatus(1, 3), rangeStatus(2, 3), journal())\n"
      "SETRECORDMACROFLG(0)\n"
      "out((ed.Text:gsub('\\r?\\n', '|')))\n");
  // UnitRange 4 gives the second gadget ﾍﾟｰｼﾞ and 30 gives すべて, the document's unit in words. Kind
  // 6 without ranges but with a selecting cursor shows the first gadget alone and hides the
  // second. The recorder's four lines at the end come from the whole sequence, so a step added to
  // the script can change them.
  EXPECT_EQ(out,
            "ok\tStatusBar.Bef_Range1.Caption=範囲|StatusBar.Bef_Range1.Visible=True|"
            "StatusBar.Bef_Range2.Caption=ﾍﾟｰｼﾞ|StatusBar.Bef_Range2.Visible=True\n"
            "ok\tStatusBar.Bef_Range1.Visible=False|StatusBar.Bef_Range2.Visible=False\n"
            "ok\tStatusBar.Bef_Range1.Caption=範囲|StatusBar.Bef_Range1.Visible=True|StatusBar.Bef_Range2.Visible=False\n"
            "ok\tStatusBar.Bef_Range1.Visible=False|StatusBar.Bef_Range2.Visible=False\n"
            "ok\tStatusBar.Bef_Range1.Caption=範囲|StatusBar.Bef_Range1.Visible=True|"
            "StatusBar.Bef_Range2.Caption=すべて|StatusBar.Bef_Range2.Visible=True\n"
            // Type 2 is the designation's notice: outside one it answers nothing.
            "ok\tok\t\n"
            "C1717(4)|C1127()|C1117()|C1124()|\n");
}

// The same call is made twice with its sixteen switches on. Before MAVOINITCOMPLETE it writes
// nothing although the controls are bound; after it the boxes are emptied. A box is emptied with
// one U+0000, which is why the script prints NUL and checks lengths of 1 and not of 0.
TEST_F(ScriptStatusBar, WithoutAWindowTheCharacterBoxesAreEmptiedOnceTheToolBoxIsInUse) {
  // The library's object, made at its first call, starts the table empty:
  // the controls are bound after it.
  const std::string out = RunBar(
      "GETRANGEUNIT()\n"
      "for _, c in ipairs({{221, 'FontBox'}, {222, 'SizeBox'}, {219, 'BoldButton'}, {220, 'ItalicButton'},\n"
      "                    {592, 'PatternButton'}, {588, 'UnderButton'}, {209, 'StyleBox'}, {590, 'StrikeButton'}}) do\n"
      "  toolControl(c[1], c[2])\n"
      "end\n"
      "local all = {}\n"
      "for i = 1, 16 do all[i] = true end\n"
      "DISPLAYINFORMATION_CMBBX(table.unpack(all))\n"
      "out(standIns())\n"
      "err(MAVOINITCOMPLETE)\n"
      "DISPLAYINFORMATION_CMBBX(table.unpack(all))\n"
      "out((standIns():gsub('%z', 'NUL')))\n"
      "out(#FontBox.TextString, FontBox.TextString:byte(1), #SizeBox.Text, #StyleBox.Text)\n");
  // The puts follow the library's order and not the order of binding: PatternButton comes before
  // UnderButton, and the style box is last. StrikeButton is bound like the others but gets no put
  // when there is no window.
  EXPECT_EQ(out,
            "\n"
            "FontBox.TextString=NUL|FontBox.CareerRedisp()|FontBox.SetCaretPosition(0)|SizeBox.Text=NUL|"
            "SizeBox.SetCaretPosition(0,0)|BoldButton.Value=0|ItalicButton.Value=0|PatternButton.Value=0|"
            "UnderButton.Value=0|StyleBox.Text=NUL|StyleBox.SetCaretPosition(0,0)\n"
            "1\t0\t1\t1\n");
}

TEST_F(ScriptStatusBar, TheCharacterAtTheCaretFillsTheBoxesInPointsAndTheStyleFallsBackToTheStandard) {
  // The character size is a length and the box shows points: 3.704 taken as millimetres is 3.704 x
  // 72 / 25.4 = 10.4995, shown as 10.5. The second display runs with switch 5 off, the one that
  // fills the style box in ScriptStyleNames, and the box still reads 標準 from before.
  const std::string out = RunBar(
      "GETRANGEUNIT()\n"
      "for _, c in ipairs({{221, 'FontBox'}, {222, 'SizeBox'}, {209, 'StyleBox'}, {689, 'NameBox'},\n"
      "                    {588, 'UnderButton'}, {684, 'BackButton'}, {686, 'ForwardButton'}}) do\n"
      "  toolControl(c[1], c[2])\n"
      "end\n"
      "err(MAVOINITCOMPLETE)\n"
      "Windows:New('OV.MavoCtrl.1')\n"
      "local s = Document.EditSetup.InputStyle\n"
      "local all = {}\n"
      "for i = 1, 16 do all[i] = true end\n"
      "DISPLAYINFORMATION_CMBBX(table.unpack(all))\n"
      "out(FontBox.TextString, SizeBox.Text, StyleBox.Text, '[' .. NameBox.Text .. ']', UnderButton.Value)\n"
      "out(ForwardButton.IconName, BackButton.IconName, '[' .. ForwardButton.HintText .. ']')\n"      "out(select(2, standIns():gsub('Button%.Refresh%(%)', '')))\n"
      "s.FontName = 'ＭＳ 明朝'; s.CharSize = 3.704\n"
      "standIns()\n"
      "all[5] = false\n"
      "DISPLAYINFORMATION_CMBBX(table.unpack(all))\n"
      "out(FontBox.TextString, SizeBox.Text, StyleBox.Text)\n"
      // Saved under a name, the document shows it in the name box.
      "local path = FOLDER .. '/保存した文書.omd'\n"
      "Document:SaveAs(path)\n"
      "DISPLAYINFORMATION_CMBBX(table.unpack(all))\n"
      "out(NameBox.Text == path)\n");
  EXPECT_EQ(out,
            // The new document's input style has no font or size of its own: both
            // are the standard.
            "(標準)\t0.0(標準)\t標準\t[]\t0\n"
            // The status object knows no such command: the name is its own icon name
            // and it has no hint.
            "ﾊｲﾊﾟｰﾘﾝｸ進むｸﾞﾚｲ\tﾊｲﾊﾟｰﾘﾝｸ戻るｸﾞﾚｲ\t[]\n"
            // The two link buttons are refreshed by the window's activation and
            // again by the display.
            "4\n"
            "ＭＳ 明朝,標準\t10.5\t標準\n"
            "true\n");
}

TEST_F(ScriptStatusBar, TheStatusSummaryShowsTheStyleAloneWithoutASizeAndIsClearedWhenSwitchedOff) {
  // EVENT_EXITMENULOOP makes the library write the summary again, as at the end of a menu. With
  // the display on, the control is visible even though a new document has neither size nor style
  // name to show; with it off, the caption becomes one U+0000 and the control is hidden.
  const std::string out = RunBar(
      "Windows:New('OV.MavoCtrl.1')\n"
      "Window.MEMO.DisplayCharInformation = true\n"
      "journal()\n"
      "EVENT_EXITMENULOOP()\n"
      "local h = StatusBar.Controls('OV_MENU_HELP')\n"
      "out('[' .. h.Caption .. ']', h.Visible, GETDISPLAYCHARINFORMATION())\n"
      "Window.MEMO.DisplayCharInformation = false\n"
      "EVENT_EXITMENULOOP()\n"
      "out(#h.Caption, h.Caption:byte(1), h.Visible, GETDISPLAYCHARINFORMATION())\n");
  EXPECT_EQ(out, "[]\ttrue\ttrue\n1\t0\tfalse\tfalse\n");
}

// While the deactivation of a window in a function mode of 2 to 6 or 10
// handles it, the status bar's controls are left as they are.
TEST_F(ScriptStatusBar, TheHoldOfADeactivationInAFunctionModeLeavesTheRangeGadgetsAlone) {
  // Each deactivation is measured by how many of the two range gadgets it hides: the pattern's %d
  // matches Bef_Range1 and Bef_Range2, and gsub's second result is the count. Modes 0 and 1 give
  // 2, and the tried modes 2, 6 and 10 give 0.
  const std::string out = RunBar("XOVTLDISPLAYMODE('RANGE', ' ')\n"
                                 "standIn('Window'); standIn('Document'); standIn('Cursor')\n"
                                 "Window.Caption = '文書1'\n"
                                 "local seen = {}\n"
                                 "for _, m in ipairs({0, 1, 2, 6, 10}) do\n"
                                 "  Window.FunctionMode = m\n"
                                 "  journal()\n"
                                 "  EVENT_DEACTIVATE()\n"
                                 "  seen[#seen + 1] = m .. ':' .. select(2, journal():gsub('Bef_Range%d%.Visible=False', ''))\n"
                                 "end\n"
                                 "out(table.concat(seen, ','))\n");
  EXPECT_EQ(out, "0:2,1:2,2:0,6:0,10:0\n");
}

// The wait guidance holds one wait cursor from a busy type to the next call
// and gives the panel back with type 0.
TEST_F(ScriptStatusBar, AWaitGuidanceHoldsTheWaitCursorUntilTheNextOne) {
  // The second call takes a new wait cursor while the wait goes on, so CreateCursor appears again
  // and the cursor is still shown. Type 0 lets it go. InputMode ends hidden because it was hidden,
  // as built, when the first busy message saved its state.
  const std::string out = RunBar("XOVTLDISPLAYMODE('RANGE', ' ')\n"
                                 "journal()\n"
                                 "out(waitGuidance(5000), IsWaitCursorShown(), journal())\n"
                                 "out(waitGuidance(1), IsWaitCursorShown(), journal())\n"
                                 "out(waitGuidance(0), IsWaitCursorShown(), journal())\n");
  EXPECT_EQ(out,
            "ok\ttrue\tCreateCursor 11 2|StatusBar.InputMode.Visible=False|StatusBar.Guidance.Visible=False|"
            "StatusBar.Guidance2.Caption=文書を解析中です...|StatusBar.Guidance2.Visible=True|StatusBar.Refresh\n"
            "ok\ttrue\tCreateCursor 11 2|StatusBar.InputMode.Visible=False|StatusBar.Guidance.Visible=False|"
            "StatusBar.Guidance2.Caption=しばらくお待ちください|StatusBar.Guidance2.Visible=True|StatusBar.Refresh\n"
            "ok\tfalse\tStatusBar.Guidance2.Visible=False|StatusBar.Guidance.Visible=True|StatusBar.InputMode.Visible=False\n");
}

TEST_F(ScriptStatusBar, EachPromptTypeShowsItsTextAndTheFunctionModesEndTheirOwnWay) {
  // The captions are joined with "/", so the leading slash in the expected text is the empty
  // caption of type 0, followed by those of types 1 to 13. Document and SummarizerInterface are
  // replaced before modes 11 and 12 end. Mode 3 is ended while a macro is said to run, and its
  // guidances are hidden all the same.
  const std::string out = RunBar(
      "XOVTLDISPLAYMODE('RANGE', ' ')\n"
      "local texts = {}\n"
      "for t = 0, 13 do prompt(t); texts[#texts + 1] = StatusBar.Controls('Guidance').Caption end\n"
      "out(table.concat(texts, '/'))\n"
      "journal()\n"
      "out(endMode(1), (journal():gsub('%z', 'NUL')))\n"
      "standIn('Document'); standIn('SummarizerInterface')\n"
      "out(endMode(11), journal())\n"
      "out(endMode(12), journal())\n"
      "function MAVO_IsMacroExecute() return 1 end\n"
      "out(endMode(3), journal())\n"
      "function MAVO_IsMacroExecute() return 0 end\n");
  EXPECT_EQ(out,
            "/しばらくお待ちください/始点を指定してください/終点を指定してください/実行位置を指定してください/"
            "移動先を指定してください/枠を指定してください/大きさを指定してください/図形を指定してください/"
            "位置を指定してください/マウス位置を指定してください/通常の速度で読み込みます/通常の速度で保存します/"
            "編集権が失われました\n"
            // Mode 1 hides the insert mode and the menu help and keeps the command's guidance.
            "ok\tStatusBar.InputMode.Visible=False|StatusBar.OV_MENU_HELP.Caption=NUL|StatusBar.OV_MENU_HELP.Visible=False\n"
            // Summarizing with no search open hides the command's guidance, drops its
            // help id from the help's stack, and hides the guidance.
            "ok\tStatusBar.ComHistory.Visible=False|StatusBar.ComHistory.Caption= |"
            "StatusBar.Guidance.Visible=False|StatusBar.Guidance.Caption= \n"
            // The tool box's screen controls follow the ended mode (this bar has none).
            "ok\tStatusBar.ComHistory.Visible=False|StatusBar.ComHistory.Caption= |"
            "StatusBar.Guidance.Visible=False|StatusBar.Guidance.Caption= \n"
            // The revolve end runs and the cursor's compatibility mode is cleared.
            "ok\tStatusBar.ComHistory.Visible=False|StatusBar.ComHistory.Caption= |"
            "StatusBar.Guidance.Visible=False|StatusBar.Guidance.Caption= \n");
}

TEST_F(ScriptStatusBar, TheTenKeyModesShowTheTenKeyBar) {
  // Mode 531 shows the row of ten although the argument is 0, and it hides the row of five. For
  // mode 2 the pattern counts caption calls with four empty texts and a row size of 10: with no
  // key assigned that makes one for each of the ten keys.
  const std::string out = RunBar("Keys.Mode = 531\n"
                                 "journal()\n"
                                 "SHOWFUNCTIONKEY(0)\n"
                                 "out(journal())\n"
                                 "Keys.Mode = 2\n"
                                 "SHOWFUNCTIONKEY(1)\n"
                                 "out(select(2, journal():gsub('SetFunctionKeyCaption%(,,,,%d+,10%)', '')))\n");
  EXPECT_EQ(out,
            "StatusBar.ShowFunctionKey false 5|StatusBar.ShowFunctionKey true 10|StatusBar.SetUseFunctionKey 10 10\n"
            "10\n");
}

// Texts are written whole: tens of thousands of units, and a U+0000 inside.
TEST_F(ScriptStatusBar, LongTextsAndTextsWithANulAreWrittenWhole) {
  // The zero is written as the escape \0 for Lua, with its backslash doubled for C++. A real zero
  // byte in the literal would end the script text there, before Lua saw it. The caption must come
  // back with three bytes, the second of them 0.
  const std::string out = RunBar("local long = string.rep('範囲を指定してください。', 2500)\n"
                                 "DISPLAYGUIDANCE(long)\n"
                                 "local g = StatusBar.Controls('Guidance').Caption\n"
                                 "out(g == long, #g, lastGuidance() == long)\n"
                                 "XOVTLDISPLAYMODE('FUNC2_1', 'a\\0b')\n"
                                 "local f = StatusBar.Controls('FUNC2_1').Caption\n"
                                 "out(#f, f:byte(2))\n");
  // 12 units of three UTF-8 bytes, 2,500 times: 30,000 units.
  EXPECT_EQ(out, "true\t90000\ttrue\n3\t0\n");
}

// The three sources of a style's name and the two places that show it. The box and the summary
// have separate expectations because they differ when no source gives a name.
struct StyleCase {
  const char* characterStyle;
  const char* paragraphStyle;
  int rank;
  const char* box;      // the style box
  const char* summary;  // the status bar's summary
};

class ScriptStyleNames : public ScriptStatusBar, public ::testing::WithParamInterface<StyleCase> {};

// The style's name comes from the character style, else the paragraph
// style, else the rank's format; the box falls back to "標準", the summary
// to nothing. The summary shows the font (with its virtual font), the size
// in points and the style.
TEST_P(ScriptStyleNames, TheStyleNameFallsBackInTheBoxAndTheSummary) {
  const StyleCase& c = GetParam();
  const std::string out = RunBar(
      "GETRANGEUNIT(); toolControl(209, 'StyleBox'); err(MAVOINITCOMPLETE)\n"
      "for _, n in ipairs({'Window', 'Memo', 'Document', 'EditSetup', 'InputStyle', 'CurrentCharacter', 'CharStyle',\n"
      "                    'CurrentParagraph', 'ParaStyle', 'RankFormats', 'RankFormat'}) do standIn(n) end\n"
      "link('Window', 'MEMO', 'Memo'); link('Document', 'EditSetup', 'EditSetup'); link('EditSetup', 'InputStyle', 'InputStyle')\n"
      "link('Document', 'CurrentCharacter', 'CurrentCharacter'); link('CurrentCharacter', 'Style', 'CharStyle')\n"
      "link('Document', 'CurrentParagraph', 'CurrentParagraph'); link('CurrentParagraph', 'Style', 'ParaStyle')\n"
      "link('Document', 'RankFormats', 'RankFormats'); link('RankFormats', '', 'RankFormat')\n"
      "Window.Caption = '文書1'; Window.FunctionMode = 1; Memo.DisplayCharInformation = true\n"
      "RankFormat.Name = '見出し3'\n"
      "CharStyle.StyleFormatName = '" + std::string(c.characterStyle) + "'\n"
      "ParaStyle.StyleFormatName = '" + c.paragraphStyle + "'\n"
      "CurrentParagraph.Rank = " + std::to_string(c.rank) + "; ParaStyle.Rank = 3\n"
      "CharStyle.FontName = 'ＭＳ ゴシック'; CharStyle.VirtualFont = '縦'; CharStyle.CharSize = 3.704\n"
      "local flags = {}\n"
      "for i = 1, 16 do flags[i] = i == 5 end\n"
      "DISPLAYINFORMATION_CMBBX(table.unpack(flags))\n"
      "EVENT_EXITMENULOOP()\n"
      "out(StyleBox.Text, StatusBar.Controls('OV_MENU_HELP').Caption)\n"
      // Without a size the summary is the style alone.
      "CharStyle.CharSize = 0\n"
      "EVENT_EXITMENULOOP()\n"
      "out('[' .. StatusBar.Controls('OV_MENU_HELP').Caption .. ']')\n");
  // The first line holds the box and the full summary: the font with its virtual font in brackets,
  // 10.5 points from a size of 3.704, and the style. The second holds the summary without a size,
  // so for a paragraph without any style name it is "[]".
  EXPECT_EQ(out, std::string(c.box) + "\tＭＳ ゴシック(縦)  10.5ﾎﾟｲﾝﾄ  " + c.summary + "\n[" + c.summary + "]\n");
}

// The rows remove one source at a time: the character style wins over the paragraph style, the
// paragraph style over the rank, and with none left the box says 標準 while the summary stays empty.
INSTANTIATE_TEST_SUITE_P(Styles, ScriptStyleNames,
                         ::testing::Values(StyleCase{"強調", "本文", 3, "強調", "強調"},
                                           StyleCase{"", "本文", 3, "本文", "本文"},
                                           StyleCase{"", "", 3, "見出し3", "見出し3"},
                                           StyleCase{"", "", 8, "標準", ""},
                                           StyleCase{"", "", 0, "標準", ""}));

// A decoration button is pressed when the input style's property, read with
// argument 2, is 0; the buttons are set in the order of the switches.
TEST_F(ScriptStatusBar, TheDecorationButtonsFollowTheInputStyleInTheSwitchesOrder) {
  // Each row holds a command number, the name of the button's global and the property of the input
  // style behind it. The loop sets the thirteen properties to 0 and then to 1. Switches 1, 2 and 5
  // are off, which leaves one switch for each button. Removing ".Value=" shortens a put such as
  // "B588.Value=1" to "B5881".
  const std::string out = RunBar(
      "GETRANGEUNIT()\n"
      "local buttons = {{219, 'Bold', 'Bold'}, {220, 'Italic', 'Italic'}, {588, 'B588', 'UnderLine'},\n"
      "  {589, 'B589', 'UpperLine'}, {590, 'B590', 'StrikeThrough'}, {592, 'B592', 'PATTERN'},\n"
      "  {591, 'B591', 'CharBorder'}, {597, 'B597', 'CharColor'}, {598, 'B598', 'Shadow'}, {596, 'B596', 'RotateAngle'},\n"
      "  {595, 'B595', 'Reverse'}, {594, 'B594', 'OpenFaceEdge'}, {593, 'B593', 'AsideDot'}}\n"
      "for _, b in ipairs(buttons) do toolControl(b[1], b[2]) end\n"
      "err(MAVOINITCOMPLETE)\n"
      "for _, n in ipairs({'Window', 'Document', 'EditSetup', 'InputStyle'}) do standIn(n) end\n"
      "link('Document', 'EditSetup', 'EditSetup'); link('EditSetup', 'InputStyle', 'InputStyle')\n"
      "Window.Caption = '文書1'\n"
      "local flags = {}\n"
      "for i = 1, 16 do flags[i] = i ~= 1 and i ~= 2 and i ~= 5 end\n"
      "for value = 0, 1 do\n"
      "  for _, b in ipairs(buttons) do InputStyle[b[3]] = value end\n"
      "  standIns()\n"
      "  DISPLAYINFORMATION_CMBBX(table.unpack(flags))\n"
      "  out((standIns():gsub('%.Value=', '')))\n"
      "end\n");
  // Bold and Italic go the other way from the rest: a property value of 0 gives them 0, while it
  // gives the other eleven buttons 1. Setting the properties to 1 turns both groups round. The
  // order is the library's own, with 592 before 591 and 597 and 598 before 596.
  EXPECT_EQ(out,
            "Bold0|Italic0|B5881|B5891|B5901|B5921|B5911|B5971|B5981|B5961|B5951|B5941|B5931\n"
            "Bold1|Italic1|B5880|B5890|B5900|B5920|B5910|B5970|B5980|B5960|B5950|B5940|B5930\n");
}

// While a command walks the document the unit is shown and, allowed by the
// designation, becomes the current one.
TEST_F(ScriptStatusBar, InACommandsWalkTheUnitIsShownAndAcceptedAsTheCurrentOne) {
  // Mode 4 makes this a command's walk. The same RANGEFUNC_LINE that leaves the current unit alone
  // in ScriptRangeUnits now moves it to 2. The mode is set back to 1 before the script ends.
  const std::string out = RunBar("XOVTLDISPLAYMODE('RANGE', ' ')\n"
                                 "SETTOLVFUNCTIONMODE(4)\n"
                                 "journal()\n"
                                 "out(err(RANGEFUNC_LINE), journal(), GETRANGEUNIT())\n"
                                 "SETTOLVFUNCTIONMODE(1)\n");
  EXPECT_EQ(out, "ok nil\tStatusBar.RANGE.Caption=行|StatusBar.RANGE.Visible=True\t2\n");
}

// The document's unit before the click, the number of ranges it already has and the unit expected
// afterwards. A value of 0 in the last field means that the click must not write a unit at all.
struct CycleCase {
  int from;
  int ranges;
  int to;
};

class ScriptUnitCycle : public ScriptStatusBar, public ::testing::WithParamInterface<CycleCase> {};

TEST_P(ScriptUnitCycle, AClickOnTheUnitGadgetMovesTheDocumentsUnitRange) {
  const CycleCase& c = GetParam();
  // standIns() is called before the click to drop the script's own puts to UnitRange and Count, so
  // what is left afterwards was written by the library.
  const std::string out = RunBar("XOVTLDISPLAYMODE('RANGE', ' ')\n"
                                 // No control is a function-key gadget.
                                 "StatusBar.Controls:SetDisplayType(2, 99)\n"
                                 "standIn('Document'); standIn('Ranges')\n"
                                 "Document.UnitRange = " + std::to_string(c.from) + "\n"
                                 "Ranges.Count = " + std::to_string(c.ranges) + "\n"
                                 "standIns()\n"
                                 "EVENT_CLICKGADGET(StatusBar.Controls('Bef_Range2'), 1)\n"
                                 "out(standIns())\n");
  // Without a put the output is the bare line end. That tells an unchanged unit from one that was
  // written again with its old value.
  EXPECT_EQ(out, c.to == 0 ? std::string("\n") : "Document.UnitRange=" + std::to_string(c.to) + "\n");
}

// A click steps through 1, 6, 2, 3, 4, 5, 30 and back to 1, which is not the order of the numbers.
// Once a range exists, the step from 4 goes straight to 30 and leaves out 5. Unit 20 also goes to
// 30, and 10 stays as it is.
INSTANTIATE_TEST_SUITE_P(Units, ScriptUnitCycle,
                         ::testing::Values(CycleCase{1, 0, 6}, CycleCase{6, 0, 2}, CycleCase{2, 0, 3}, CycleCase{3, 0, 4},
                                           CycleCase{4, 0, 5}, CycleCase{4, 1, 30}, CycleCase{5, 0, 30},
                                           CycleCase{20, 0, 30}, CycleCase{30, 0, 1}, CycleCase{10, 0, 0}));

}  // namespace
}  // namespace mavo::host
