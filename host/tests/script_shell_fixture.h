#pragma once
// Scripts of the application shell: timers fired by the script, editor
// windows, backups, activation and full-screen display, with the rooms that
// are not built yet (tool boxes, status-bar gadgets, guidance, key modes,
// the command line, ruled-line and chart restarts) stood in for by
// recorders: calls() in the script gives what they were asked, in order.
// Window, document and tool-bar stand-ins are made in the host where the
// editor control has no such member.

#include <lauxlib.h>
#include <lua.h>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "host/script/host_object.h"
#include "host/tests/macro_script_fixture.h"
#include "host/tests/shell_library_hooks.h"
#include "platform/macro/macro_application.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_tables.h"
#include "platform/text/codepage.h"

namespace mavo::host::testing {

namespace shell_stubs {

inline std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}
inline void Note(std::string line) { Calls().push_back(std::move(line)); }
inline std::int32_t& ToolBoxRetries() {
  static std::int32_t n = 0;
  return n;
}
inline std::int32_t& LoadMacroListAnswer() {
  static std::int32_t n = 0;
  return n;
}
inline std::int32_t& SaveMacroFileAnswer() {
  static std::int32_t n = 0;
  return n;
}
inline std::string N(std::int32_t v) { return std::to_string(v); }
// The file commands' document object: Open answers 1 (no such file).
inline platform::IUvraObject* DocumentObject() {
  static Held<HostObject> document = [] {
    Held<HostObject> d = Make<HostObject>();
    d->AddMethod(u"Open", [](std::uint32_t, platform::MacroArgFrame& args, platform::MacroValueRecord& r) {
      Note("Document.Open(" + platform::Utf16ToUtf8(HostText(HostArg(args, 0))) + ")");
      SetHostLong(r, 1);
    });
    d->AddMethod(u"Close", [](std::uint32_t, platform::MacroArgFrame&, platform::MacroValueRecord&) {
      Note("Document.Close");
    });
    return d;
  }();
  return document.get();
}

inline void Bind(mavolib::ShellServiceSlots& s) {
  s = mavolib::ShellServiceSlots{};
  s.refreshDocumentCommandCaption = [] { Note("RefreshDocumentCommandCaption"); };
  s.refreshHyperlinkCommandImages = [] { Note("RefreshHyperlinkCommandImages"); };
  s.prepareScreenFonts = [] { Note("PrepareScreenFonts"); };
  s.loadUserDialogList = [] { Note("LoadUserDialogList"); };
  s.initToolBoxControls = []() -> std::int32_t {
    Note("InitToolBoxControls");
    if (ToolBoxRetries() <= 0) return 1;
    --ToolBoxRetries();
    return 0;
  };
  s.refreshToolBoxCommand = [] { Note("RefreshToolBoxCommand"); };
  s.refreshToolBoxControlState = [] { Note("RefreshToolBoxControlState"); };
  s.showCharacterInformation = [](const mavolib::CharacterInformationFlags& f) {
    std::string d;
    for (std::int32_t v : f) d += N(v);
    Note("ShowCharacterInformation(" + d + ")");
  };
  s.applySimpleDrawingSettings = [] { Note("ApplySimpleDrawingSettings"); };
  s.applyFigureDesignationCaption = [] { Note("ApplyFigureDesignationCaption"); };
  s.changeTbxScreenMode = [] { Note("ChangeTbxScreenMode"); };
  s.changeTbxScreenType = [] { Note("ChangeTbxScreenType"); };
  s.setTbxCtrlTableParaStyle = [] { Note("SetTbxCtrlTableParaStyle"); };
  s.prefetchIdleStep = [] { Note("PrefetchIdleStep"); };
  s.openSgmlSearchDialog = [](std::int32_t a) { Note("OpenSgmlSearchDialog(" + N(a) + ")"); };
  s.openSummarizeSearchDialog = [](std::int32_t a, std::int32_t b) {
    Note("OpenSummarizeSearchDialog(" + N(a) + "," + N(b) + ")");
  };
  s.applySavedRuredMode = [] { Note("ApplySavedRuredMode"); };
  s.showPresentStyle = [](std::int32_t a, std::int32_t b, std::int32_t c) {
    Note("ShowPresentStyle(" + N(a) + N(b) + N(c) + ")");
  };
  s.showBusyGuidance = [](std::int32_t m) { Note("ShowBusyGuidance(" + N(m) + ")"); };
  s.showGuidancePanel = [] { Note("ShowGuidancePanel"); };
  s.hideStatusBarControl = [](const char16_t* name) {
    Note("HideStatusBarControl(" + platform::Utf16ToUtf8(name) + ")");
  };
  s.statusBarGadgetsBuilt = [] { return true; };
  s.setStatusControlText = [](const char16_t* c, const std::u16string& t) {
    Note("SetStatusControlText(" + platform::Utf16ToUtf8(c) + "," + platform::Utf16ToUtf8(t) + ")");
  };
  s.clearMenuHelp = [] { Note("ClearMenuHelp"); };
  s.refreshInputModeDisplay = [] { Note("RefreshInputModeDisplay"); };
  s.rangeUnitText = [](std::u16string& out) { out = u"行"; };
  s.frameDecorationDialogData = [](platform::MacroValueRecord&) { Note("FrameDecorationDialogData"); };
  s.clearHelpId = [] { Note("ClearHelpId"); };
  s.stopClearHelpId = []() -> std::int32_t { return 0; };
  s.refreshRuredGadgets = [] { Note("RefreshRuredGadgets"); };
  s.setFunctionModeCaptions = [](std::int32_t m, std::int32_t f) {
    Note("SetFunctionModeCaptions(" + N(m) + "," + N(f) + ")");
  };
  s.hideComHistoryControl = [] { Note("HideComHistoryControl"); };
  s.setKeyMode = [](std::int32_t m) { Note("SetKeyMode(" + N(m) + ")"); };
  s.loadApplicationKeyTable = [] { Note("LoadApplicationKeyTable"); };
  s.markSgmlStart = [](std::int32_t f) { Note("MarkSgmlStart(" + N(f) + ")"); };
  s.splitHyperlinkOption = [](const std::u16string&) { return false; };
  s.autoExecRan = []() -> std::int32_t { return 0; };
  s.loadMacroList = [](const std::u16string& p) -> std::int32_t {
    Note("LoadMacroList(" + platform::Utf16ToUtf8(p) + ")");
    return LoadMacroListAnswer();
  };
  s.saveNewMacroFile = [](const std::u16string& p) { Note("SaveNewMacroFile(" + platform::Utf16ToUtf8(p) + ")"); };
  s.ovDocumentObject = [] { return DocumentObject(); };
  s.parseCommandLine = [](std::int32_t pass, const std::u16string& line) {
    Note("ParseCommandLine(" + N(pass) + "," + platform::Utf16ToUtf8(line) + ")");
  };
  s.resumeKeisenMake = [](std::int32_t op) { Note("ResumeKeisenMake(" + N(op) + ")"); };
  s.resumeKeisenModify = [](std::int32_t exec) { Note("ResumeKeisenModify(" + N(exec) + ")"); };
  s.checkPostcardToolBox = [](std::int32_t f) { Note("CheckPostcardToolBox(" + N(f) + ")"); };
  s.refreshActiveChartState = [] { Note("RefreshActiveChartState"); };
  // No chart is edited in these scripts: the window activation's chart steps find none.
  s.reactivateActiveChart = [] {};
  s.deactivateChartFrame = [] { Note("DeactivateChartFrame"); };
  s.restartFigureDrawing = [] { Note("RestartFigureDrawing"); };
  s.saveFrameMakeMode = [] { Note("SaveFrameMakeMode"); };
  s.savedFrameMakeMode = []() -> std::int32_t { return 0; };
  s.enterLayoutboxMake = [] { Note("EnterLayoutboxMake"); };
  s.endRangeDesignation = [] { Note("EndRangeDesignation"); };
  s.restartRangeDesignation = [] { Note("RestartRangeDesignation"); };
  s.endPointDesignation = [] { Note("EndPointDesignation"); };
  s.restartPointDesignation = [] { Note("RestartPointDesignation"); };
  s.objectFrameMakeSetup = [] { Note("ObjectFrameMakeSetup"); };
  s.endFrameSelection = [] { Note("EndFrameSelection"); };
  s.restartFrameSelection = [] { Note("RestartFrameSelection"); };
}

}  // namespace shell_stubs

class ShellScriptTest : public MacroScriptTest {
 protected:
  void SetUp() override {
    MacroScriptTest::SetUp();
    ASSERT_TRUE(hooks_.Open());
    shell_stubs::Calls().clear();
    shell_stubs::ToolBoxRetries() = 0;
    shell_stubs::LoadMacroListAnswer() = 0;
    // The slots the library's built rooms bound come back after the test.
    bound_ = hooks_.shellServices();
    shell_stubs::Bind(hooks_.shellServices());
    hooks_.resetTimers();
    hooks_.resetActivation();
    hooks_.resetEditorWindows();
    hooks_.clearFullScreenBars();
    hooks_.resetCloseState();
    hooks_.resetStartState();
  }
  void TearDown() override {
    hooks_.resetStartup();
    hooks_.shellServices() = bound_;
    hooks_.resetTimers();
    hooks_.resetActivation();
    hooks_.resetEditorWindows();
    hooks_.resetCloseState();
    hooks_.resetStartState();
    made_.clear();
    hooks_.Close();
    MacroScriptTest::TearDown();
  }

  // The script with calls(), retryToolBox(n), applyWindowSettings() and the
  // stand-ins of window, document and tool bars at hand.
  // more: further functions a fixture of its own gives its scripts.
  std::string RunShell(const std::string& body, const std::function<void(lua_State*)>& more = nullptr) {
    current_ = this;
    // Each script is a run of its own, as a program that starts afresh: what
    // the start-up keeps for the process is asked again.
    hooks_.resetStartup();
    return Run("FOLDER = '" + Folder() + "'\n" + std::string(kMacroScriptHelpers) + body, "shell",
               [&more](lua_State* L) {
                 if (more) more(L);
                 lua_register(L, "calls", &CallsOf);
                 lua_register(L, "retryToolBox", &RetryToolBox);
                 lua_register(L, "applyWindowSettings", &ApplySettings);
                 lua_register(L, "fakeKeisenWindow", &FakeKeisenWindow);
                 lua_register(L, "fakeToolBars", &FakeToolBars);
                 lua_register(L, "fakeStatus", &FakeStatus);
                 // The operation counter of the commands that must not be disturbed.
                 lua_register(L, "setSaveAnswer", [](lua_State* S) {
                   shell_stubs::SaveMacroFileAnswer() = static_cast<std::int32_t>(luaL_checkinteger(S, 1));
                   return 0;
                 });
                 lua_register(L, "beginOperation", [](lua_State*) { current_->hooks_.beginOperation(); return 0; });
                 lua_register(L, "endOperation", [](lua_State*) { current_->hooks_.endOperation(); return 0; });
                 // startState(): the command line's requests, edit-tool bits and placement.
                 lua_register(L, "startState", [](lua_State* S) {
                   const mavolib::StartState& v = current_->hooks_.startValues();
                   const std::string shown = std::to_string(v.openRequested) + " " + std::to_string(v.sgmlRequested) +
                                             " " + std::to_string(v.editToolMode) + " " +
                                             std::to_string(v.startLeft) + "," + std::to_string(v.startTop) + "," +
                                             std::to_string(v.startWidth) + "," + std::to_string(v.startHeight);
                   lua_pushstring(S, shown.c_str());
                   return 1;
                 });
                 lua_register(L, "operationCount", [](lua_State* S) {
                   lua_pushinteger(S, current_->hooks_.operationCount());
                   return 1;
                 });
               });
  }

  ShellLibraryHooks hooks_;
  mavolib::ShellServiceSlots bound_;

 private:
  static int CallsOf(lua_State* L) {
    std::string all;
    for (const std::string& c : shell_stubs::Calls()) all += (all.empty() ? "" : "|") + c;
    shell_stubs::Calls().clear();
    lua_pushstring(L, all.c_str());
    return 1;
  }
  static int RetryToolBox(lua_State* L) {
    shell_stubs::ToolBoxRetries() = static_cast<std::int32_t>(luaL_checkinteger(L, 1));
    return 0;
  }
  static int ApplySettings(lua_State*) {
    platform::IUnknown* window = nullptr;
    if (platform::Failed(platform::MacroApp().GetGlobal(u"Window", &window)) || !window) return 0;
    // The query takes over the global's reference.
    Held<platform::IUvraObject> object(platform::QueryUvraObject(window));
    current_->hooks_.applyWindowSettings(object.get());
    return 0;
  }

  static HostObject::Body Long(std::int32_t v) {
    auto p = NewValue();
    SetHostLong(*p, v);
    return Stored(p);
  }
  static HostObject::Body Bool(bool v) {
    auto p = NewValue();
    SetHostBool(*p, v);
    return Stored(p);
  }
  static HostObject::Body Text(const char16_t* t) {
    auto p = NewValue();
    SetHostText(*p, t);
    return Stored(p);
  }
  // A property journalled to calls() when put.
  static HostObject::Body Noted(std::string name, std::shared_ptr<platform::MacroValueRecord> p) {
    return [name, p](std::uint32_t flags, platform::MacroArgFrame& args, platform::MacroValueRecord& r) {
      if (!IsPut(flags)) return SetHostCopy(r, *p);
      platform::MacroResetValue(*p);
      platform::MacroCopyValue(*p, HostPutValue(args));
      shell_stubs::Note(name + "=" + platform::Utf16ToUtf8(HostText(*p)));
    };
  }
  HostObject* Made() {
    made_.push_back(Make<HostObject>());
    return made_.back().get();
  }
  static HostObject::Body Object(HostObject* o) {
    return [o](std::uint32_t, platform::MacroArgFrame&, platform::MacroValueRecord& r) { SetHostObject(r, o); };
  }
  static void ReplaceGlobal(const char16_t* name, HostObject* object) {
    static_cast<void>(platform::MacroApp().RemoveGlobal(name));
    static_cast<void>(platform::MacroApp().AddGlobal(name, object));
  }

  // fakeKeisenWindow(mode, make operation or nil, modify operation or nil,
  // exec mode): a window in that function mode with the ruled-line objects
  // given, its document and caret, as the current ones.
  static int FakeKeisenWindow(lua_State* L) {
    ShellScriptTest& t = *current_;
    const auto mode = static_cast<std::int32_t>(luaL_checkinteger(L, 1));
    const bool make = !lua_isnil(L, 2), modify = !lua_isnil(L, 3);
    HostObject* edit = t.Made();
    edit->AddProperty(u"KeisenMakeExist", Bool(make));
    edit->AddProperty(u"KeisenModifyExist", Bool(modify));
    HostObject* makeObject = t.Made();
    makeObject->AddProperty(u"Operation", Long(make ? static_cast<std::int32_t>(lua_tointeger(L, 2)) : 0));
    HostObject* modifyObject = t.Made();
    modifyObject->AddProperty(u"Operation", Long(modify ? static_cast<std::int32_t>(lua_tointeger(L, 3)) : 0));
    modifyObject->AddProperty(u"ExecMode", Long(static_cast<std::int32_t>(luaL_optinteger(L, 4, 0))));
    HostObject* ranges = t.Made();
    ranges->AddProperty(u"Count", Long(0));
    ranges->AddMethod(u"Release", [](std::uint32_t, platform::MacroArgFrame&, platform::MacroValueRecord&) {
      shell_stubs::Note("Ranges.Release");
    });
    HostObject* summarizer = t.Made();
    summarizer->AddProperty(u"Status", Long(0));
    HostObject* frameSetup = t.Made();
    frameSetup->AddProperty(u"Decoration", Noted("FrameSetup.Decoration", NewValue()));
    HostObject* document = t.Made();
    document->AddProperty(u"Name", Text(u"文書1"));
    document->AddProperty(u"Edit", Object(edit));
    document->AddProperty(u"Ranges", Object(ranges));
    document->AddProperty(u"SummarizerInterface", Object(summarizer));
    document->AddProperty(u"FrameSetup", Object(frameSetup));
    document->AddProperty(u"SGMLMode", Long(0));
    document->AddProperty(u"FieldMode", Bool(false));
    document->AddMethod(u"CancelMode", [](std::uint32_t, platform::MacroArgFrame&, platform::MacroValueRecord&) {
      shell_stubs::Note("Document.CancelMode");
    });
    HostObject* window = t.Made();
    window->AddProperty(u"Caption", Text(u"文書1"));
    window->AddProperty(u"FunctionMode", Long(mode));
    window->AddProperty(u"WindowHandle", Long(77));
    window->AddProperty(u"KeisenMakeObject", Object(makeObject));
    window->AddProperty(u"KeisenModifyObject", Object(modifyObject));
    window->AddProperty(u"Document", Object(document));
    HostObject* cursor = t.Made();
    auto v6 = NewValue();
    SetHostLong(*v6, 2);
    cursor->AddProperty(u"xovV6Mode", Noted("Cursor.xovV6Mode", v6));
    cursor->AddProperty(u"AsSelectRange", Long(0));
    cursor->AddProperty(u"Visible", Noted("Cursor.Visible", NewValue()));
    ReplaceGlobal(u"Window", window);
    ReplaceGlobal(u"Document", document);
    ReplaceGlobal(u"Cursor", cursor);
    return 0;
  }

  // fakeStatus(free[, capture]): the host's status object, whose grey-out
  // status answers free, whose capture answers capture, and whose other
  // calls go to calls().
  static int FakeStatus(lua_State* L) {
    ShellScriptTest& t = *current_;
    const auto free = static_cast<std::int32_t>(luaL_checkinteger(L, 1));
    const auto capture = static_cast<std::int32_t>(luaL_optinteger(L, 2, 0));
    HostObject* status = t.Made();
    status->AddMethod(u"GetCapture", [capture](std::uint32_t, platform::MacroArgFrame&, platform::MacroValueRecord& r) {
      SetHostLong(r, capture);
    });
    status->AddMethod(u"GetGrayoutStatus", [free](std::uint32_t, platform::MacroArgFrame& args,
                                                  platform::MacroValueRecord& r) {
      shell_stubs::Note("GetGrayoutStatus(" + shell_stubs::N(HostLong(HostArg(args, 0))) + "," +
                        shell_stubs::N(HostLong(HostArg(args, 1))) + ")");
      SetHostLong(r, free);
    });
    for (const char16_t* name : {u"InformActivate", u"SetHostNames"}) {
      const std::string shown = platform::Utf16ToUtf8(name);
      status->AddMethod(name, [shown](std::uint32_t, platform::MacroArgFrame& args, platform::MacroValueRecord& r) {
        std::string all;
        for (std::uint32_t i = 0; i < args.count; ++i) all += (i ? "," : "") + platform::Utf16ToUtf8(HostText(HostArg(args, i)));
        shell_stubs::Note(shown + "(" + all + ")");
        SetHostLong(r, 0);
      });
    }
    ReplaceGlobal(u"MavoStatus", status);
    return 0;
  }

  // fakeToolBars{name = visible, ...}: the application's tool bars, their
  // puts journalled to calls(), and a status bar that can be hidden.
  static int FakeToolBars(lua_State* L) {
    ShellScriptTest& t = *current_;
    luaL_checktype(L, 1, LUA_TTABLE);
    auto bars = std::make_shared<std::vector<HostObject*>>();
    const auto n = static_cast<lua_Integer>(luaL_len(L, 1));
    for (lua_Integer i = 1; i + 1 <= n; i += 2) {
      lua_geti(L, 1, i);
      const std::string name = lua_tostring(L, -1);
      lua_geti(L, 1, i + 1);
      const bool visible = lua_toboolean(L, -1);
      lua_pop(L, 2);
      HostObject* bar = t.Made();
      bar->AddProperty(u"Name", Text(platform::Utf8ToUtf16(name).c_str()));
      auto v = NewValue(), e = NewValue();
      SetHostBool(*v, visible);
      SetHostBool(*e, true);
      bar->AddProperty(u"Visible", Noted(name + ".Visible", v));
      bar->AddProperty(u"Enabled", Noted(name + ".Enabled", e));
      bars->push_back(bar);
    }
    HostObject* toolBars = t.Made();
    toolBars->AddProperty(u"Count", [bars](std::uint32_t, platform::MacroArgFrame&, platform::MacroValueRecord& r) {
      SetHostLong(r, static_cast<std::int32_t>(bars->size()));
    });
    toolBars->AddMethod(u"Item", [bars](std::uint32_t, platform::MacroArgFrame& args, platform::MacroValueRecord& r) {
      const std::int32_t i = HostLong(HostArg(args, 0));
      SetHostObject(r, i >= 1 && i <= static_cast<std::int32_t>(bars->size()) ? (*bars)[static_cast<std::size_t>(i - 1)] : nullptr);
    });
    HostObject* statusBar = t.Made();
    auto shown = NewValue();
    SetHostBool(*shown, true);
    statusBar->AddProperty(u"Visible", Noted("StatusBar.Visible", shown));
    platform::IUnknown* app = nullptr;
    if (platform::Succeeded(platform::MacroApp().GetGlobal(u"Application", &app)) && app) {
      Held<platform::IUvraObject> object(platform::QueryUvraObject(app));
      if (auto* host = dynamic_cast<HostObject*>(object.get())) {
        host->AddProperty(u"ToolBars", Object(toolBars));
        host->AddProperty(u"StatusBar", Object(statusBar));
      }
    }
    return 0;
  }

  static inline ShellScriptTest* current_ = nullptr;
  std::vector<Held<HostObject>> made_;
};

}  // namespace mavo::host::testing
