#pragma once
// Scripts of the macro system's start and of the host's events, with the
// rooms not built yet (the status-bar, guidance, menu-file and tool-box
// routines, the chart handlers, the help stack, the password inquiry) stood
// in for by recorders that write to calls(), and a few of the library's own
// names whose owners are not built yet (the window unload, the selection
// list's cancel, the compatibility mode) recorded the same way. Each case
// starts from a fresh start-up state.

#include <dlfcn.h>
#include <lauxlib.h>
#include <lua.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "host/script/host_object.h"
#include "host/script/journal_text.h"
#include "host/tests/script_shell_fixture.h"
#include "macro-library/appshell/host_event_services.h"
#include "macro-library/appshell/startup_interface.h"
#include "platform/com/module_loader.h"
#include "platform/macro/macro_application.h"
#include "platform/storage/document_utility/document_utility.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_functions.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"
#include "platform/text/codepage.h"

namespace mavo::host::testing {

// The library's own functions and state the tests reach through its symbols.
class StartupLibraryHooks {
 public:
  using LibraryFunction = void (*)(automation::MacroArgList&, automation::MacroValue&);

  bool Open() {
    handle_ = ::dlopen((platform::ProgramFolder() + "/libmavolib.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) return false;
    return Find(services, "_ZN4mavo7mavolib17HostEventServicesEv") &&
           Find(resetStartup, "_ZN4mavo7mavolib20ResetStartupForTestsEv") &&
           Find(resetInterface, "_ZN4mavo7mavolib29ResetStartupInterfaceForTestsEv") &&
           Find(resetEvents, "_ZN4mavo7mavolib23ResetHostEventsForTestsEv") &&
           Find(statusRowHeight, "_ZN4mavo7mavolib15StatusRowHeightEv") &&
           Find(guidanceSuppressed, "_ZN4mavo7mavolib24GuidanceEventsSuppressedEv") &&
           Find(quadState, "_ZN4mavo7mavolib22QuadCheckStateForTestsEv") &&
           Find(checkQuad,
                "_ZN4mavo7mavolib21CheckQuadRegistrationERPNS_8platform11IUvraObjectEiRNS1_16MacroValueRecordE") &&
           Find(bind,
                "_ZN4mavo7mavolib19BindLibraryFunctionESt17basic_string_viewIDsSt11char_traitsIDsEEPFvRNS_"
                "10automation12MacroArgListERNS5_10MacroValueEE") &&
           Find(bound, "_ZN4mavo7mavolib20BoundLibraryFunctionESt17basic_string_viewIDsSt11char_traitsIDsEE") &&
           Find(fitText, "_ZN4mavo7mavolib7FitTextERNSt7__cxx1112basic_stringIDsSt11char_traitsIDsESaIDsEEERKS6_iib") &&
           Find(menuFileName,
                "_ZN4mavo7mavolib21FormatFileNameForMenuERNSt7__cxx1112basic_stringIDsSt11char_traitsIDsESaIDsEEERKS6_") &&
           Find(releaseUtility, "_ZN4mavo7mavolib22ReleaseDocumentUtilityEv");
  }
  void Close() {
    if (handle_) ::dlclose(handle_);
    handle_ = nullptr;
  }

  mavolib::HostEventServiceSlots& (*services)() = nullptr;
  void (*resetStartup)() = nullptr;
  void (*resetInterface)() = nullptr;
  void (*resetEvents)() = nullptr;
  std::int32_t (*statusRowHeight)() = nullptr;
  std::int32_t (*guidanceSuppressed)() = nullptr;
  mavolib::QuadCheckState (*quadState)() = nullptr;
  std::int32_t (*checkQuad)(platform::IUvraObject*&, std::int32_t, platform::MacroValueRecord&) = nullptr;
  bool (*bind)(std::u16string_view, LibraryFunction) = nullptr;
  LibraryFunction (*bound)(std::u16string_view) = nullptr;
  void (*fitText)(std::u16string&, const std::u16string&, std::int32_t, std::int32_t, bool) = nullptr;
  void (*menuFileName)(std::u16string&, const std::u16string&) = nullptr;
  void (*releaseUtility)() = nullptr;

 private:
  template <typename F>
  bool Find(F& f, const char* symbol) {
    f = reinterpret_cast<F>(::dlsym(handle_, symbol));
    return f != nullptr;
  }
  void* handle_ = nullptr;
};

namespace startup_stubs {

using shell_stubs::N;
using shell_stubs::Note;

struct Knobs {
  // Menu files whose project does not open; "*" for every file.
  std::set<std::string> failingMenus;
  std::int32_t toolBoxAnswer = 0;
  // The menu file's metadata holds a grey-out cache.
  bool menuCache = false;
  // The menu set-up runs the registration check, as the menus' room will.
  bool menuQuadCheck = false;
  // The answer of SRC_ISENABLED(3).
  bool selectListCancel = false;
  // The password inquiry's answer; empty for a cancelled one.
  std::u16string password;
  StartupLibraryHooks* hooks = nullptr;
};
inline Knobs& K() {
  static Knobs k;
  return k;
}

inline std::string U8(const std::u16string& s) { return platform::Utf16ToUtf8(s); }

// A global function the script defines, called with no arguments into result.
inline bool CallScript(const char16_t* name, platform::MacroValueRecord& result) {
  return platform::Succeeded(platform::MacroCallGlobal(name, nullptr, 0, result));
}

// The tool box is loaded by running the registration check on the project
// the script's toolBoxProject() answers, as the tool-box set-up would.
inline std::int32_t LoadToolBox() {
  Note("LoadStartupToolBoxFile");
  platform::MacroValueRecord project{platform::kTagEmpty, 0, {}};
  std::int32_t code = K().toolBoxAnswer;
  if (CallScript(u"toolBoxProject", project) && platform::MacroTypeOf(project.tag) == platform::kMacroObject &&
      project.payload.object != platform::MacroNothing()) {
    platform::MacroValueRecord caption{platform::kTagEmpty, 0, {}};
    static_cast<void>(platform::MacroGetProperty(*project.payload.object, u"Caption", caption));
    if (platform::MacroTypeOf(caption.tag) != platform::kMacroArray) {
      platform::MacroResetValue(caption);
      platform::MacroMakeArray(caption);
      caption.tag = platform::kTagArrayOwned;
    }
    code = K().hooks->checkQuad(project.payload.object, mavolib::kSettingsKindToolBox, caption);
    platform::MacroResetValue(caption);
  }
  platform::MacroResetValue(project);
  return code;
}

inline void Bind(mavolib::HostEventServiceSlots& s) {
  s = mavolib::HostEventServiceSlots{};
  s.loadEditorWindow = [](platform::IUvraObject*) { Note("LoadEditorWindow"); };
  s.leaveFunctionMode = [](std::int32_t m) { Note("LeaveFunctionMode(" + N(m) + ")"); };
  s.setWindowModal = [](std::int32_t f) { Note("SetWindowModal(" + N(f) + ")"); };
  s.setStopClearHelpId = [](std::int32_t v) { Note("SetStopClearHelpId(" + N(v) + ")"); };
  s.showContextShortcutMenu = [](std::int32_t c, const platform::MacroValueRecord&) {
    Note("ShowContextShortcutMenu(" + N(c) + ")");
  };
  s.showGuidanceMessage = [](std::int32_t m) { Note("ShowGuidanceMessage(" + N(m) + ")"); };
  s.showWaitGuidance = [](std::int32_t m) { Note("ShowWaitGuidance(" + N(m) + ")"); };
  s.setRightStatusText = [](const std::u16string& t) { Note("SetRightStatusText(" + U8(t) + ")"); };
  s.hideRightStatusControl = [] { Note("HideRightStatusControl"); };
  s.onRangeStatusChanged = [](std::int32_t a, std::int32_t b) { Note("OnRangeStatusChanged(" + N(a) + "," + N(b) + ")"); };
  // Unit 5 has no text.
  s.rangeUnitTextOf = [](std::int32_t unit, std::u16string& out) {
    out = unit == 5 ? u"" : u"単位" + platform::Utf8ToUtf16(N(unit));
  };
  s.setRangeUnit = [](std::int32_t u) { Note("SetRangeUnit(" + N(u) + ")"); };
  s.showRuredKeisenGadgets = [](std::int32_t on) { Note("ShowRuredKeisenGadgets(" + N(on) + ")"); };
  s.attachStatusBarControlMacros = [](platform::IUvraObject*, const char16_t* e) {
    Note("AttachStatusBarControlMacros(" + U8(e) + ")");
  };
  s.chartFrameActivation = [](std::int32_t a, const platform::MacroValueRecord&) { Note("ChartFrameActivation(" + N(a) + ")"); };
  s.chartInsertionDone = [](const platform::MacroValueRecord&) { Note("ChartInsertionDone"); };
  s.inquirePassword = [](const platform::MacroValueRecord&, platform::MacroValueRecord& result) {
    Note("InquirePassword");
    if (!K().password.empty()) SetHostText(result, K().password);
  };
  s.popHelpId = [] { Note("PopHelpId"); };
  s.runHelpCommandMessage = [](std::int32_t a, std::int32_t b) { Note("RunHelpCommandMessage(" + N(a) + "," + N(b) + ")"); };
  s.createMenuFile = [](const std::u16string& p) { Note("CreateMenuFile(" + U8(p) + ")"); };
  s.openSettingsProject = [](const std::u16string& p, std::int32_t kind, platform::IUvraObject*& project) -> std::int32_t {
    Note("OpenSettingsProject(" + U8(p) + "," + N(kind) + ")");
    project = nullptr;
    if (K().failingMenus.count("*") || K().failingMenus.count(U8(p))) return -1;
    Held<HostObject> made = Make<HostObject>();
    auto caption = NewValue();
    platform::MacroMakeArray(*caption);
    caption->tag = platform::kTagArrayOwned;
    if (K().menuCache) {
      platform::MacroValueRecord* cache = platform::MacroArraySlotByKey(*caption, u"CACHE");
      platform::MacroMakeArray(*cache);
      cache->tag = platform::kTagArrayOwned;
      SetHostLong(*platform::MacroArraySlotByIndex(*cache, 1), 131);
    }
    made->AddProperty(u"Caption", Stored(caption));
    made->AddProperty(u"ReadOnly", [](std::uint32_t, platform::MacroArgFrame&, platform::MacroValueRecord& r) {
      SetHostLong(r, 1);
    });
    made->AddMethod(u"Save", [](std::uint32_t, platform::MacroArgFrame&, platform::MacroValueRecord&) {
      Note("Project.Save");
    });
    made->AddMethod(u"Close", [](std::uint32_t, platform::MacroArgFrame&, platform::MacroValueRecord&) {
      Note("Project.Close");
    });
    made->AddRef();
    project = made.get();
    return 0;
  };
  s.setUpFromProject = [](platform::IUvraObject*& project, std::int32_t a, std::int32_t b) -> std::int32_t {
    Note("SetUpFromProject(" + N(a) + "," + N(b) + ")");
    if (!K().menuQuadCheck) return 0;
    platform::MacroValueRecord caption{platform::kTagEmpty, 0, {}};
    static_cast<void>(platform::MacroGetProperty(*project, u"Caption", caption));
    const std::int32_t code = K().hooks->checkQuad(project, mavolib::kSettingsKindMenu, caption);
    platform::MacroResetValue(caption);
    return code;
  };
  s.prepareMenuBars = [] { Note("PrepareMenuBars"); };
  s.buildMainMenuBar = [](std::int32_t pass) -> platform::IUvraObject* {
    Note("BuildMainMenuBar(" + N(pass) + ")");
    return nullptr;
  };
  s.showMenuBar = [] { Note("ShowMenuBar"); };
  s.buildMenubarGrayoutCache = []() -> std::int32_t {
    Note("BuildMenubarGrayoutCache");
    return 0;
  };
  s.refreshProofreadingFlags = [] { Note("RefreshProofreadingFlags"); };
  s.addInPlaceClientMenu = [] { Note("AddInPlaceClientMenu"); };
  s.loadStartupToolBoxFile = &LoadToolBox;
  s.prepareSettingsFileWrite = [](platform::IUvraObject*&, std::int32_t kind, std::int32_t v) -> std::int32_t {
    Note("PrepareSettingsFileWrite(" + N(kind) + "," + N(v) + ")");
    return 0;
  };
  s.addQuadMenuEntries = [](platform::IUvraObject*&, platform::MacroValueRecord&,
                            const platform::MacroValueRecord& c) -> std::int32_t {
    Note("AddQuadMenuEntries(" + JournalText(c) + ")");
    return 0;
  };
  s.saveSettingsProject = [](platform::IUvraObject*&, platform::MacroValueRecord&, std::int32_t k, std::int32_t,
                             std::int32_t) -> std::int32_t {
    Note("SaveSettingsProject(" + N(k) + ")");
    return 0;
  };
  s.addQuadToolBoxEntries = [](platform::IUvraObject*&, platform::MacroValueRecord&,
                               const platform::MacroValueRecord& c) -> std::int32_t {
    Note("AddQuadToolBoxEntries(" + JournalText(c) + ")");
    return 0;
  };
  s.settingsSaveFailed = []() -> std::int32_t { return 99; };
  s.quadOneShotFlags = []() -> std::int32_t { return 0; };
  s.clearQuadOneShotFlags = [] {};
}

// The library names whose owners are not built yet, recorded with their
// arguments.
inline void RecordName(const char* name, automation::MacroArgList& args) {
  Note(std::string(name) + "(" + JournalArgs(static_cast<platform::MacroArgFrame&>(args)) + ")");
}
inline void OnQueryUnloadDoc(automation::MacroArgList& a, automation::MacroValue&) { RecordName("ONQUERYUNLOADDOC", a); }
inline void OnUnloadDoc(automation::MacroArgList& a, automation::MacroValue&) { RecordName("ONUNLOADDOC", a); }
inline void ExecuteChangeBungoMode(automation::MacroArgList& a, automation::MacroValue&) {
  RecordName("EXECUTECHANGEBUNGOMODE", a);
}
inline void SelectListEnabled(automation::MacroArgList& a, automation::MacroValue& r) {
  RecordName("SRC_ISENABLED", a);
  SetHostBool(r, K().selectListCancel);
}
inline void KeisenModifyGuidance(automation::MacroArgList& a, automation::MacroValue&) {
  RecordName("KEISENMODIFYGUIDANCE", a);
}

}  // namespace startup_stubs

class StartupScriptTest : public ShellScriptTest {
 protected:
  void SetUp() override {
    ShellScriptTest::SetUp();
    current_ = this;
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/" + platform::docutil::kModuleFileName),
              platform::S_OK);
    ASSERT_TRUE(startup_.Open());
    startup_stubs::K() = startup_stubs::Knobs{};
    startup_stubs::K().hooks = &startup_;
    bound_ = startup_.services();
    startup_stubs::Bind(startup_.services());
    hooks_.shellServices().setDisplayFunctionKey = [](std::int32_t f) {
      shell_stubs::Note("SetDisplayFunctionKey(" + shell_stubs::N(f) + ")");
    };
    const std::pair<const char16_t*, StartupLibraryHooks::LibraryFunction> names[] = {
        {u"ONQUERYUNLOADDOC", &startup_stubs::OnQueryUnloadDoc},
        {u"ONUNLOADDOC", &startup_stubs::OnUnloadDoc},
        {u"EXECUTECHANGEBUNGOMODE", &startup_stubs::ExecuteChangeBungoMode},
        {u"SRC_ISENABLED", &startup_stubs::SelectListEnabled},
        {u"KEISENMODIFYGUIDANCE", &startup_stubs::KeisenModifyGuidance},
    };
    for (const auto& [name, f] : names) {
      boundNames_.push_back({name, startup_.bound(name)});
      ASSERT_TRUE(startup_.bind(name, f));
    }
    startup_.resetStartup();
    startup_.resetInterface();
    startup_.resetEvents();
  }
  void TearDown() override {
    // Each name back to what it was bound to, or to none.
    for (const auto& [name, f] : boundNames_) static_cast<void>(startup_.bind(name, f));
    startup_.services() = bound_;
    startup_.resetStartup();
    startup_.resetInterface();
    startup_.resetEvents();
    Kept().clear();
    startup_.Close();
    ShellScriptTest::TearDown();
  }

  // The script with calls() and fakePasswordDocument(answer) at hand (the
  // latter makes the current document one whose ChangePassword answers
  // answer and notes its calls), and the text fitting of menus and captions
  // as fitText(text, rule, limit, double ampersands) and menuFileName(path).
  std::string RunStartup(const std::string& body) {
    startup_.resetStartup();
    return Run("FOLDER = '" + Folder() + "'\n" + std::string(testing::kMacroScriptHelpers) + body, "startup",
               [](lua_State* L) {
                 lua_register(L, "calls", &TakeCalls);
                 lua_register(L, "fakePasswordDocument", &FakePasswordDocument);
                 lua_register(L, "fitText", &FitText);
                 lua_register(L, "menuFileName", &MenuFileName);
               });
  }

  StartupLibraryHooks startup_;
  mavolib::HostEventServiceSlots bound_;
  std::vector<std::pair<const char16_t*, StartupLibraryHooks::LibraryFunction>> boundNames_;

 private:
  static inline StartupScriptTest* current_ = nullptr;
  static int TakeCalls(lua_State* L) {
    std::string all;
    for (const std::string& c : shell_stubs::Calls()) all += (all.empty() ? "" : "|") + c;
    shell_stubs::Calls().clear();
    lua_pushstring(L, all.c_str());
    return 1;
  }
  static std::u16string Arg16(lua_State* L, int i) { return platform::Utf8ToUtf16(luaL_checkstring(L, i)); }
  static int Push16(lua_State* L, const std::u16string& s) {
    lua_pushstring(L, platform::Utf16ToUtf8(s).c_str());
    return 1;
  }
  static int FitText(lua_State* L) {
    std::u16string out;
    current_->startup_.fitText(out, Arg16(L, 1), static_cast<std::int32_t>(luaL_checkinteger(L, 2)),
                               static_cast<std::int32_t>(luaL_checkinteger(L, 3)), lua_toboolean(L, 4) != 0);
    return Push16(L, out);
  }
  static int MenuFileName(lua_State* L) {
    std::u16string out;
    current_->startup_.menuFileName(out, Arg16(L, 1));
    // The name is fitted by the document utility the library keeps; called
    // outside a library object's life, nothing else lets it go.
    current_->startup_.releaseUtility();
    return Push16(L, out);
  }
  static std::vector<Held<HostObject>>& Kept() {
    static std::vector<Held<HostObject>> kept;
    return kept;
  }
  static int FakePasswordDocument(lua_State* L) {
    const auto answer = static_cast<std::int32_t>(luaL_checkinteger(L, 1));
    Held<HostObject> d = Make<HostObject>();
    d->AddMethod(u"ChangePassword", [answer](std::uint32_t, platform::MacroArgFrame& a, platform::MacroValueRecord& r) {
      shell_stubs::Note("Document.ChangePassword(" + platform::Utf16ToUtf8(HostText(HostArg(a, 0))) + ")");
      SetHostLong(r, answer);
    });
    auto result = NewValue();
    d->AddProperty(u"xovCheckPasswordResult", [result](std::uint32_t flags, platform::MacroArgFrame& a,
                                                       platform::MacroValueRecord& r) {
      if (!IsPut(flags)) return SetHostCopy(r, *result);
      SetHostCopy(*result, HostPutValue(a));
    });
    static_cast<void>(platform::MacroApp().RemoveGlobal(u"Document"));
    static_cast<void>(platform::MacroApp().AddGlobal(u"Document", d.get()));
    Kept().push_back(d);
    return 0;
  }
};

}  // namespace mavo::host::testing
