#pragma once
// Scripts of the window commands (a loaded window's set-up, screen settings,
// panes, the compatibility mode, the idle prefetch): the shell's fixture,
// with the rooms these commands are bound to put back in their slots and
// the library's state of them fresh for each case. Key tables are not
// loaded (the key modes are asked of the host's Keys only).

#include <dlfcn.h>

#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "host/script/journal_text.h"
#include "host/tests/page_setup_arguments.h"
#include "host/tests/script_shell_fixture.h"
#include "macro-library/appshell/prefetch_binding.h"
#include "macro-library/commandui/library_release.h"

namespace mavo::host::testing {

// Helpers of the window scripts:
//   dialog(name, values): a dialog's data {name, 0, values}
//   vals(n, t): an array 1..n of zeros with t's entries over them
//   recorder(): the recorded macro's editor, recording switched on
//   recorded(): the lines recorded since the last call, joined by '|'
//   opened(name, text, flow): a new window holding a UTF-8 file of that name
//     and text from the test's folder, its page 30 characters by 40 lines
//     across (flow 1) or down (2), or as it comes (0)
// and the status bar's own gadgets built, as the start-up builds them, its
// function keys of a display type of their own.
inline constexpr char kWindowScriptHelpers[] =
    "FORBID_KEYTABLEFILELOAD(true)\n"
    "function MAVO_IsMacroExecute() return false end\n"
    "XOVTLDISPLAYMODE('Kei_1', ' ')\n"
    "StatusBar.Controls:SetDisplayType(2, 52)\n"
    "local function vals(n, t)\n"
    "  local v = {}\n"
    "  for i = 1, n do v[i] = 0 end\n"
    "  for k, x in pairs(t or {}) do v[k] = x end\n"
    "  return v\n"
    "end\n"
    "local function dialog(name, values) return {name, 0, values} end\n"
    "local recordEditor\n"
    "local function recorder()\n"
    "  recordEditor = Dialogs:Add('RECMACRO'):GetControls('TextEditor1')\n"
    "  RESETRECORDMACRO()\n"
    "  SETRECORDMACROFLG(1)\n"
    "  return recordEditor\n"
    "end\n"
    "local function opened(name, text, flow)\n"
    "  local path = FOLDER .. '/' .. name\n"
    "  local f = io.open(path, 'w'); f:write(text); f:close()\n"
    "  local w = Windows:New('OV.MavoCtrl.1')\n"
    "  assert(w.Document:Load(path) == 0)\n"
    "  if flow ~= 0 then\n"
    "    local s = w.Document.PageSetup\n"
    "    s:__Initialize()\n"
    "    local v = values(s)\n"
    "    v[5] = flow; v[13] = 60; v[14] = 40; v[46] = 0\n"
    "    s:__SetDocumentStyle(table.unpack(v, 1, #NAMES))\n"
    "    s:Reflect()\n"
    "    s:__End()\n"
    "  end\n"
    "  return w\n"
    "end\n"
    "local recordedSeen = 0\n"
    "local function recorded()\n"
    "  local lines = {}\n"
    "  for line in (recordEditor.Text .. '\\n'):gmatch('([^\\n]*)\\n') do\n"
    "    if line ~= '' then lines[#lines + 1] = line end\n"
    "  end\n"
    "  local t = {}\n"
    "  for i = recordedSeen + 1, #lines do t[#t + 1] = lines[i] end\n"
    "  recordedSeen = #lines\n"
    "  return table.concat(t, '|')\n"
    "end\n";

// A stand-in that takes any member: each put and each call with arguments
// is journalled as "<prefix>.<name>(<arguments>)=<value>" (the value alone
// for a put of one), and read back as last put or as preset; a member named
// in raising raises after it is journalled.
class JournalledObject final : public HostObject {
 public:
  JournalledObject(std::string prefix, std::vector<std::string>& journal, const std::set<std::string>& raising)
      : prefix_(std::move(prefix)), journal_(journal), raising_(raising) {}
  void Preset(const char16_t* name, std::int32_t value) {
    static_cast<void>(MemberNumberOfName(name));
    SetHostLong(*values_[platform::Utf16ToUtf8(name)], value);
  }
  void Child(const char16_t* name, HostObject* child) {
    AddProperty(name, [child](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) { SetHostObject(r, child); });
  }
  std::int32_t MemberNumberOfName(const char16_t* name) override {
    const std::int32_t known = HostObject::MemberNumberOfName(name);
    if (known != kNoMember || !name || !*name) return known;
    const std::string shown = prefix_ + "." + platform::Utf16ToUtf8(name);
    auto value = NewValue();
    values_[platform::Utf16ToUtf8(name)] = value;
    AddProperty(name, [this, shown, value](std::uint32_t flags, MacroArgFrame& args, MacroValueRecord& r) {
      const bool put = IsPut(flags);
      const std::uint32_t given = put ? args.count - 1 : args.count;
      if (put || given > 0) {
        std::string line = shown;
        if (given > 0 || !put) {
          line += "(";
          for (std::uint32_t i = 0; i < given; ++i) line += (i ? "," : "") + JournalText(HostArg(args, i));
          line += ")";
        }
        if (put) line += "=" + JournalText(HostPutValue(args));
        journal_.push_back(line);
        if (raising_.count(shown)) platform::MacroRaise(platform::E_FAIL);
      }
      if (put) {
        platform::MacroResetValue(*value);
        platform::MacroCopyValue(*value, HostPutValue(args));
        return;
      }
      SetHostCopy(r, *value);
    });
    return HostObject::MemberNumberOfName(name);
  }

 private:
  std::string prefix_;
  std::vector<std::string>& journal_;
  const std::set<std::string>& raising_;
  std::map<std::string, std::shared_ptr<MacroValueRecord>> values_;
};

class WindowCommandsTest : public ShellScriptTest {
 protected:
  void SetUp() override {
    ShellScriptTest::SetUp();
    handle_ = ::dlopen((platform::ProgramFolder() + "/libmavolib.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle_, nullptr);
    ASSERT_TRUE(Find(resetCompat_, "_ZN4mavo7mavolib23ResetCompatModeForTestsEv"));
    ASSERT_TRUE(Find(resetRelease_, "_ZN4mavo7mavolib27ResetLibraryReleaseForTestsEv"));
    ASSERT_TRUE(Find(releasePanes_, "_ZN4mavo7mavolib23ReleasePaneCommandStateEv"));
    ASSERT_TRUE(Find(countdown_, "_ZN4mavo7mavolib17PrefetchCountdownEv"));
    ASSERT_TRUE(Find(savedScreenType_, "_ZN4mavo7mavolib15SavedScreenTypeEv"));
    ASSERT_TRUE(Find(releaseSteps_, "_ZN4mavo7mavolib19LibraryReleaseStepsEv"));
    ASSERT_TRUE(Find(runReleaseSteps_, "_ZN4mavo7mavolib24RunCommandUiReleaseStepsEv"));
    ASSERT_TRUE(Find(prefetchState_, "_ZN4mavo7mavolib21PrefetchStateForTestsEv"));
    ASSERT_TRUE(Find(resetPrefetch_, "_ZN4mavo7mavolib21ResetPrefetchForTestsESt17basic_string_viewIcSt11char_traitsIcEE"));
    ASSERT_TRUE(Find(resetStatusBar_, "_ZN4mavo7mavolib22ResetStatusBarForTestsEv"));
    // These commands' own rooms answer, not the shell fixture's recorders.
    mavolib::ShellServiceSlots& s = hooks_.shellServices();
    s.applySavedRuredMode = bound_.applySavedRuredMode;
    s.refreshRuredGadgets = bound_.refreshRuredGadgets;
    s.prefetchIdleStep = bound_.prefetchIdleStep;
    s.showBusyGuidance = bound_.showBusyGuidance;
    s.showGuidancePanel = bound_.showGuidancePanel;
    s.setStatusControlText = bound_.setStatusControlText;
    s.hideStatusBarControl = bound_.hideStatusBarControl;
    s.statusBarGadgetsBuilt = bound_.statusBarGadgetsBuilt;
    s.showCharacterInformation = bound_.showCharacterInformation;
    s.showPresentStyle = bound_.showPresentStyle;
    s.setKeyMode = bound_.setKeyMode;
    s.keyAssignmentSetting = bound_.keyAssignmentSetting;
    s.applyKeyAssignment = bound_.applyKeyAssignment;
    Fresh();
  }
  void TearDown() override {
    Fresh();
    if (handle_) ::dlclose(handle_);
    handle_ = nullptr;
    ShellScriptTest::TearDown();
    fakes_.clear();
    screenJournal_.clear();
  }
  void Fresh() {
    resetCompat_();
    resetRelease_();
    releasePanes_();
    resetStatusBar_();
  }
  // The script with the window helpers and countdown(), savedScreenType().
  std::string RunWindows(const std::string& body, const std::function<void(lua_State*)>& more = nullptr) {
    current_ = this;
    // Each script is a program of its own: its status bar and timers are new.
    Fresh();
    hooks_.resetTimers();
    return RunShell(std::string(kPageSetupArguments) + kWindowScriptHelpers + body + "FORBID_KEYTABLEFILELOAD(false)\n", [&more](lua_State* L) {
      if (more) more(L);
      lua_register(L, "countdown", [](lua_State* S) {
        lua_pushinteger(S, current_->countdown_());
        return 1;
      });
      lua_register(L, "savedScreenType", [](lua_State* S) {
        lua_pushinteger(S, current_->savedScreenType_());
        return 1;
      });
      lua_register(L, "fakeScreen", &FakeScreen);
      lua_register(L, "screenJournal", [](lua_State* S) {
        std::string all;
        for (const std::string& line : current_->screenJournal_) all += (all.empty() ? "" : "|") + line;
        current_->screenJournal_.clear();
        lua_pushstring(S, all.c_str());
        return 1;
      });
      lua_register(L, "prefetchUses", [](lua_State* S) {
        lua_pushinteger(S, current_->prefetchState_().useCount);
        return 1;
      });
    });
  }

  // fakeScreen{raising members..., screen = type, text = kind, mode = the
  // window's function mode, rured, drawing (its ruled-line drawing), forbid
  // (its gadgets), lasterror, footnote, special and zoom of the image
  // setup}: stand-ins for
  // "Window", "Pane" (with its three setups and the image setup's Grid),
  // "Panes", "Cursor" and "Ranges", journalled to screenJournal();
  // fakeScreen{document = 1, sgml = mode, summarizer = status}: a stand-in
  // for the "Document" global alone.
  static int FakeScreen(lua_State* L) {
    WindowCommandsTest& t = *current_;
    t.raising_.clear();
    if (lua_istable(L, 1)) {
      const auto n = static_cast<lua_Integer>(luaL_len(L, 1));
      for (lua_Integer i = 1; i <= n; ++i) {
        lua_geti(L, 1, i);
        t.raising_.insert(lua_tostring(L, -1));
        lua_pop(L, 1);
      }
    }
    const auto field = [L](const char* name) {
      if (!lua_istable(L, 1)) return std::int32_t{0};
      lua_getfield(L, 1, name);
      const auto v = static_cast<std::int32_t>(lua_tointeger(L, -1));
      lua_pop(L, 1);
      return v;
    };
    const auto make = [&t](const char* prefix) {
      t.fakes_.push_back(Held<JournalledObject>(new JournalledObject(prefix, t.screenJournal_, t.raising_)));
      return t.fakes_.back().get();
    };
    JournalledObject* pane = make("Pane");
    JournalledObject* image = make("Image");
    pane->Child(u"DraftSetup", make("Draft"));
    pane->Child(u"ImageSetup", image);
    pane->Child(u"PrintSetup", make("Print"));
    image->Child(u"Grid", make("Grid"));
    JournalledObject* panes = make("Panes");
    panes->Preset(u"ScreenType", field("screen"));
    JournalledObject* cursor = make("Cursor");
    cursor->Preset(u"GetText", field("text"));
    JournalledObject* ranges = make("Ranges");
    ranges->Preset(u"Count", field("ranges"));
    JournalledObject* window = make("Window");
    window->Preset(u"FunctionMode", field("mode"));
    window->Preset(u"RuredMode", field("rured"));
    window->Preset(u"xovRuredKeisenDrawing", field("drawing"));
    window->Preset(u"xovForbidDisplayRuredGadget", field("forbid"));
    window->Preset(u"LastError", field("lasterror"));
    pane->Preset(u"FootnoteArea", field("footnote"));
    image->Preset(u"ZoomSpecial", field("special"));
    image->Preset(u"Zoom", field("zoom"));
    if (field("document") != 0) {
      // The document global alone, for what a set-up reads of it.
      JournalledObject* document = make("Document");
      document->Preset(u"SGMLMode", field("sgml"));
      JournalledObject* summarizer = make("Summarizer");
      summarizer->Preset(u"Status", field("summarizer"));
      document->Child(u"SummarizerInterface", summarizer);
      static_cast<void>(platform::MacroApp().RemoveGlobal(u"Document"));
      static_cast<void>(platform::MacroApp().AddGlobal(u"Document", document));
      return 0;
    }
    const std::pair<const char16_t*, HostObject*> globals[] = {
        {u"Window", window}, {u"Pane", pane}, {u"Panes", panes}, {u"Cursor", cursor}, {u"Ranges", ranges}};
    for (const auto& [name, object] : globals) {
      static_cast<void>(platform::MacroApp().RemoveGlobal(name));
      static_cast<void>(platform::MacroApp().AddGlobal(name, object));
    }
    return 0;
  }

  std::vector<std::string> screenJournal_;
  std::set<std::string> raising_;
  std::vector<Held<JournalledObject>> fakes_;
  void* handle_ = nullptr;
  void (*resetCompat_)() = nullptr;
  void (*resetRelease_)() = nullptr;
  void (*releasePanes_)() = nullptr;
  std::int32_t (*countdown_)() = nullptr;
  std::int32_t (*savedScreenType_)() = nullptr;
  std::span<const mavolib::LibraryReleaseStep> (*releaseSteps_)() = nullptr;
  void (*runReleaseSteps_)() = nullptr;
  mavolib::PrefetchState (*prefetchState_)() = nullptr;
  void (*resetPrefetch_)(std::string_view) = nullptr;
  void (*resetStatusBar_)() = nullptr;
  static inline WindowCommandsTest* current_ = nullptr;

 private:
  template <typename F>
  bool Find(F& f, const char* symbol) {
    f = reinterpret_cast<F>(::dlsym(handle_, symbol));
    return f != nullptr;
  }
};

}  // namespace mavo::host::testing
