#pragma once
// Scripts that drive the menus, shortcut menus and tool-box commands through
// the library's names, with stand-ins the script builds for the objects the
// editor or the host has no such case of: standIn{Member = value,
// call_Method = answer, note_Method = answer (the same, each call noted for
// standInCalls(), which answers "Method(arguments as texts)" of the calls
// since the last look, ' ' between them), __default = {...}} (the default member
// and Item index the table; Count is its length), setGlobal(name, object), holdAlt(on),
// menuMetrics(font, height), beeps() (the beeps since the last look) and
// fontInfo(), which binds the formatting commands' two font-information
// objects to stand-ins named "和文" and "欧文" for the case, and
// formats(), the formatting commands the combos handed their choice to
// since the last look (recorders stand in for them).

#include <dlfcn.h>
#include <lauxlib.h>
#include <lua.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/script/host_object.h"
#include "host/script/lua_binding.h"
#include "host/tests/macro_script_fixture.h"
#include "host/tests/toolbox_library_reset.h"
#include "macro-library/appshell/shell_services.h"
#include "macro-library/commandui/toolbox/toolbox_combos.h"
#include "platform/macro/macro_application.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"
#include "platform/text/codepage.h"
#include "platform/window/beep.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_metrics.h"
#include "platform/window/window_system.h"

namespace mavo::automation {
// Declarations are enough here, as both types are used through references alone.
class MacroArgList;
class MacroValue;
}  // namespace mavo::automation

namespace mavo::host::testing {

class ToolBoxCommandsTest : public MacroScriptTest {
 protected:
  using LibraryFunction = void (*)(automation::MacroArgList&, automation::MacroValue&);

  // Each ASSERT leaves SetUp early, and googletest still runs TearDown then, so TearDown has to
  // cope with members that were never filled.
  void SetUp() override {
    MacroScriptTest::SetUp();
    // This reference keeps the library mapped, and with it the pointers looked up below, until
    // TearDown closes it.
    library_ = ::dlopen((platform::ProgramFolder() + "/libmavolib.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library_, nullptr);
    // The mangled name holds the whole parameter list, callback type included; a changed signature
    // gives null, which the assertions below report.
    bind_ = reinterpret_cast<BindFunction>(::dlsym(
        library_,
        "_ZN4mavo7mavolib19BindLibraryFunctionESt17basic_string_viewIDsSt11char_traitsIDsEEPFvRNS_10automation12MacroArgListERNS5_10MacroValueEE"));
    bound_ = reinterpret_cast<BoundFunction>(
        ::dlsym(library_, "_ZN4mavo7mavolib20BoundLibraryFunctionESt17basic_string_viewIDsSt11char_traitsIDsEE"));
    ASSERT_NE(bind_, nullptr);
    ASSERT_NE(bound_, nullptr);
    // Saved for every case, whether or not its script calls fontInfo, so that TearDown can bind
    // both names again without asking.
    for (const char16_t* name : {u"GETJFONTINFOBJ", u"GETAFONTINFOBJ"}) saved_[name] = bound_(name);
    auto* formats = reinterpret_cast<mavolib::ToolBoxFormatSlots& (*)()>(::dlsym(library_, "_ZN4mavo7mavolib14ToolBoxFormatsEv"));
    ASSERT_NE(formats, nullptr);
    // The library hands out a reference to its slots, so what is assigned through this pointer is
    // what the library calls.
    formats_ = &formats();
    // The copy comes before the recorders are set; taken later, it would put the recorders back in
    // TearDown.
    savedFormats_ = *formats_;
    // The recorders write a call as text and do nothing else: a style "A" with flag 1 is kept as
    // "Style(A,1)".
    formats_->applyCharParaStyleByName = [](const std::u16string& name, std::int32_t flag) {
      Format("Style(" + platform::Utf16ToUtf8(name) + "," + std::to_string(flag) + ")");
    };
    // The object argument is left out of the text, so a script can't check it.
    formats_->applyFontNameToSelection = [](const std::u16string& name, std::int32_t flag, platform::IUvraObject*) {
      Format("FontName(" + platform::Utf16ToUtf8(name) + "," + std::to_string(flag) + ")");
    };
    formats_->applyFontSizeToSelection = [](const std::u16string& size, std::int32_t flag) {
      Format("FontSize(" + platform::Utf16ToUtf8(size) + "," + std::to_string(flag) + ")");
    };
    formats_->focusDocumentWindow = [](std::int32_t from) { Format("Focus(" + std::to_string(from) + ")"); };
    // The log is static and may still hold the calls of an earlier case.
    Formats().clear();
    auto* shell = reinterpret_cast<mavolib::ShellServiceSlots& (*)()>(::dlsym(library_, "_ZN4mavo7mavolib13ShellServicesEv"));
    ASSERT_NE(shell, nullptr);
    shell_ = &shell();
    Reset();
    // Beeps from before the case are taken and dropped, so that the script's first beeps() counts
    // its own.
    static_cast<void>(platform::TakeBeepCount());
  }
  void TearDown() override {
    // With a SetUp that stopped before the bindings were saved, the map is empty and the null
    // bind_ is not called.
    for (const auto& [name, function] : saved_) static_cast<void>(bind_(name, function));
    if (formats_) *formats_ = savedFormats_;
    Reset();
    platform::ResetMetricsForTests();
    standIns_.clear();
    StandInCallLog().clear();
    if (library_) ::dlclose(library_);
    MacroScriptTest::TearDown();
  }
  // Runs at both ends of a case, so that state left by other tests of the process does not reach
  // the script, nor this case's state the next test.
  void Reset() {
    ResetToolBoxLibraryState();
    for (const char* symbol : {"_ZN4mavo7mavolib26ResetToolBoxTimersForTestsEv"}) {
      if (auto* reset = reinterpret_cast<void (*)()>(::dlsym(library_, symbol))) reset();
    }
  }

  // more: further globals a test gives its script.
  std::string RunCommands(const std::string& body, const std::function<void(lua_State*)>& more = nullptr) {
    // Set before the script runs, since the callbacks registered below read it.
    current_ = this;
    return Run("FOLDER = '" + Folder() + "'\n" + std::string(kMacroScriptHelpers) + body, "commands", [&more](lua_State* L) {
      // The test's own globals go in first; one with the same name as a global below is replaced
      // by it.
      if (more) more(L);
      lua_register(L, "standIn", &StandIn);
      lua_register(L, "standInCalls", &StandInCalls);
      lua_register(L, "setGlobal", &SetGlobal);
      lua_register(L, "holdAlt", [](lua_State* S) {
        // Lua truth decides: holdAlt(0) holds the key down, as only false and nil count as false.
        platform::SetKeyStateForTests(platform::VK_MENU, lua_toboolean(S, 1) != 0);
        return 0;
      });
      lua_register(L, "menuMetrics", [](lua_State* S) {
        platform::SetNonClientMenuMetricsForTests(
            {static_cast<std::int32_t>(luaL_checkinteger(S, 1)), static_cast<std::int32_t>(luaL_checkinteger(S, 2))});
        return 0;
      });
      lua_register(L, "beeps", [](lua_State* S) {
        lua_pushinteger(S, platform::TakeBeepCount());
        return 1;
      });
      // openSearch(which, a[, b]) calls a search dialog slot of the shell directly: "sgml" passes
      // a alone, while another text takes the summarize dialog with a and b, b being 0 when left
      // out.
      lua_register(L, "openSearch", [](lua_State* S) {
        const std::string which = luaL_checkstring(S, 1);
        const auto a = static_cast<std::int32_t>(luaL_checkinteger(S, 2));
        const auto b = static_cast<std::int32_t>(luaL_optinteger(S, 3, 0));
        mavolib::ShellServiceSlots& slots = *current_->shell_;
        // Both slots are asked for whichever is wanted, so a script sees an error and not a call
        // through an empty slot.
        if (!slots.openSgmlSearchDialog || !slots.openSummarizeSearchDialog) return luaL_error(S, "not bound");
        if (which == "sgml") {
          slots.openSgmlSearchDialog(a);
        } else {
          slots.openSummarizeSearchDialog(a, b);
        }
        return 0;
      });
      lua_register(L, "formats", [](lua_State* S) {
        std::string all;
        // Calls are joined with '|' in the order made, as in "FontSize(12,0)|Focus(1)"; a second
        // look without a call between gives "".
        for (const std::string& f : Formats()) all += (all.empty() ? "" : "|") + f;
        Formats().clear();
        lua_pushstring(S, all.c_str());
        return 1;
      });
      // Rebinds the two names in the library itself; TearDown undoes it from saved_.
      lua_register(L, "fontInfo", [](lua_State*) {
        static_cast<void>(current_->bind_(u"GETJFONTINFOBJ", &JapaneseFontInfo));
        static_cast<void>(current_->bind_(u"GETAFONTINFOBJ", &LatinFontInfo));
        return 0;
      });
    });
  }

 private:
  using BindFunction = bool (*)(std::u16string_view, LibraryFunction);
  using BoundFunction = LibraryFunction (*)(std::u16string_view);

  // The value goes into a shared record of its own, so a member body that captures it still has
  // its answer after the Lua stack slot is gone.
  static std::shared_ptr<platform::MacroValueRecord> ValueAt(lua_State* L, int index) {
    auto v = NewValue();
    if (platform::Failed(ToMacroValue(L, index, *v, false))) luaL_error(L, "no macro value");
    return v;
  }

  // Walks the table once and turns each key into a member by its prefix: __default, note_, call_,
  // or a plain property for the rest.
  static int StandIn(lua_State* L) {
    luaL_checktype(L, 1, LUA_TTABLE);
    Held<HostObject> o = Make<HostObject>();
    lua_pushnil(L);
    while (lua_next(L, 1) != 0) {
      // Member keys have to be strings: luaL_checkstring turns a number into a string in place,
      // and lua_next could not go on from the changed key.
      const std::string key = luaL_checkstring(L, -2);
      // Number keys go to a list and text keys to a map; both are shared pointers, since the Item
      // body below outlives this call.
      if (key == "__default") {
        auto items = std::make_shared<std::vector<std::shared_ptr<platform::MacroValueRecord>>>();
        auto named = std::make_shared<std::map<std::u16string, std::shared_ptr<platform::MacroValueRecord>>>();
        lua_pushnil(L);
        while (lua_next(L, -2) != 0) {
          if (lua_type(L, -2) == LUA_TNUMBER) {
            const auto i = static_cast<std::size_t>(lua_tointeger(L, -2));
            // lua_next promises no order, so the list grows to the index met. {[3] = x} makes
            // three places, of which 1 and 2 stay null and count as not found.
            if (items->size() < i) items->resize(i);
            (*items)[i - 1] = ValueAt(L, -1);
          } else {
            (*named)[platform::Utf8ToUtf16(lua_tostring(L, -2))] = ValueAt(L, -1);
          }
          lua_pop(L, 1);
        }
        // One body serves the default member and Item: a string argument is looked up by its exact
        // text, and other values are read as a position from 1.
        const HostObject::Body item = [items, named](std::uint32_t, platform::MacroArgFrame& a, platform::MacroValueRecord& r) {
          const platform::MacroValueRecord& which = HostArg(a, 0);
          std::shared_ptr<platform::MacroValueRecord> found;
          if (platform::MacroTypeOf(which.tag) == platform::kMacroString) {
            const auto at = named->find(HostText(which));
            if (at != named->end()) found = at->second;
          } else {
            const std::int32_t i = HostLong(which);
            if (i >= 1 && i <= static_cast<std::int32_t>(items->size())) found = (*items)[static_cast<std::size_t>(i - 1)];
          }
          // An unknown name, a position out of range and a gap in the list all raise the error
          // instead of answering an empty value.
          if (!found) platform::MacroRaise(platform::MakeResult(0x8002000B));
          SetHostCopy(r, *found);
        };
        o->SetDefault(item);
        o->AddMethod(u"Item", item);
        // Count is the highest number key, and text keys do not add to it: {10, 20, x = 5} gives
        // 2.
        auto count = NewValue();
        SetHostLong(*count, static_cast<std::int32_t>(items->size()));
        o->AddProperty(u"Count", Stored(count));
      } else if (key.rfind("note_", 0) == 0) {
        // Both prefixes are five characters long, so substr(5) leaves the method's name:
        // "note_Release" becomes "Release".
        auto answer = ValueAt(L, -1);
        const std::string method = key.substr(5);
        o->AddMethod(platform::Utf8ToUtf16(method),
                     [answer, method](std::uint32_t, platform::MacroArgFrame& args, platform::MacroValueRecord& r) {
                       std::string call = method + "(";
                       // Arguments are written in HostArg order with commas between, so a call
                       // with 1 and an empty value is noted as "Show(1,)".
                       for (std::uint32_t i = 0; i < args.count; ++i) call += (i ? "," : "") + NotedArgument(HostArg(args, i));
                       StandInCallLog().push_back(call + ")");
                       SetHostCopy(r, *answer);
                     });
      } else if (key.rfind("call_", 0) == 0) {
        auto answer = ValueAt(L, -1);
        o->AddMethod(platform::Utf8ToUtf16(key.substr(5)),
                     [answer](std::uint32_t, platform::MacroArgFrame&, platform::MacroValueRecord& r) {
                       SetHostCopy(r, *answer);
                     });
      } else {
        o->AddProperty(platform::Utf8ToUtf16(key), Stored(ValueAt(L, -1)));
      }
      // Drops the value and leaves the key, from which lua_next goes on.
      lua_pop(L, 1);
    }
    // The test holds a reference as well, so the object lives until TearDown even when the script
    // drops it.
    current_->standIns_.push_back(o);
    PushMacroObject(L, o.get());
    return 1;
  }

  // A text as it is; an object by its Name ("object" without one); empty as "".
  static std::string NotedArgument(const platform::MacroValueRecord& value) {
    // One level of reference is followed; a reference without a target is looked at as it stands.
    const platform::MacroValueRecord& v = platform::MacroTypeOf(value.tag) == platform::kMacroReference && value.payload.ref.target
                                              ? *value.payload.ref.target
                                              : value;
    if (platform::MacroTypeOf(v.tag) == platform::kMacroEmpty) return "";
    platform::IUvraObject* object = nullptr;
    if (platform::MacroTypeOf(v.tag) == platform::kMacroObject) {
      object = v.payload.object;
      // The reference added here is given back by the Release on either path below.
      if (object) object->AddRef();
    } else if (platform::MacroTypeOf(v.tag) == platform::kMacroEnumerator && v.payload.object) {
      // A plain component reference: asked for its by-name side.
      v.payload.object->AddRef();
      object = platform::QueryUvraObject(v.payload.object);
    } else {
      return platform::Utf16ToUtf8(HostText(v));
    }
    // A component without a by-name side gives null from the query and is shown as "Nothing" too.
    if (!object || object == platform::MacroNothing()) {
      if (object) object->Release();
      return "Nothing";
    }
    platform::MacroValueRecord name{platform::kTagEmpty, 0, {}};
    std::string shown = "object";
    // An object whose Name can't be read keeps the text "object"; the failure itself is not
    // reported.
    if (platform::Succeeded(platform::MacroGetProperty(*object, u"Name", name))) shown = platform::Utf16ToUtf8(HostText(name));
    platform::MacroResetValue(name);
    object->Release();
    return shown;
  }
  // Static, because the method bodies that write to it capture no test object; TearDown empties it
  // for the next case.
  static std::vector<std::string>& StandInCallLog() {
    static std::vector<std::string> calls;
    return calls;
  }
  static int StandInCalls(lua_State* L) {
    std::string joined;
    // Calls are parted by a blank, as in "Release() Show(1)", and reading them empties the log.
    for (const std::string& c : StandInCallLog()) joined += (joined.empty() ? "" : " ") + c;
    StandInCallLog().clear();
    lua_pushstring(L, joined.c_str());
    return 1;
  }

  static int SetGlobal(lua_State* L) {
    const std::u16string name = platform::Utf8ToUtf16(luaL_checkstring(L, 1));
    platform::MacroValueRecord object{platform::kTagEmpty, 0, {}};
    // Texts, numbers and an unconvertible value end the script with an error before any global is
    // touched.
    if (platform::Failed(ToMacroValue(L, 2, object, false)) || platform::MacroTypeOf(object.tag) != platform::kMacroObject) {
      return luaL_error(L, "setGlobal wants an object");
    }
    // An earlier global of the name goes first; the result is ignored because there may be none.
    static_cast<void>(platform::MacroApp().RemoveGlobal(name));
    static_cast<void>(platform::MacroApp().AddGlobal(name, object.payload.object));
    platform::MacroResetValue(object);
    return 0;
  }

  // The library's value is viewed as a platform record, which relies on both types having the same
  // layout.
  static void FontInfo(automation::MacroValue& result, const char16_t* name) {
    auto& record = reinterpret_cast<platform::MacroValueRecord&>(result);
    Held<HostObject> info = Make<HostObject>();
    auto text = NewValue();
    SetHostText(*text, name);
    info->AddProperty(u"Name", Stored(text));
    // What the result held is released before the object is written over it.
    platform::MacroResetValue(record);
    SetHostObject(record, info.get());
  }
  // A library function gets no context of its own, so each of the two names needs a function that
  // fixes its text.
  static void JapaneseFontInfo(automation::MacroArgList&, automation::MacroValue& result) { FontInfo(result, u"和文"); }
  static void LatinFontInfo(automation::MacroArgList&, automation::MacroValue& result) { FontInfo(result, u"欧文"); }

  static std::vector<std::string>& Formats() {
    static std::vector<std::string> calls;
    return calls;
  }
  static void Format(std::string call) { Formats().push_back(std::move(call)); }

  // Points at the test that last called RunCommands; nothing clears it, so a callback is valid
  // only while its script runs.
  static inline ToolBoxCommandsTest* current_ = nullptr;
  mavolib::ToolBoxFormatSlots* formats_ = nullptr;
  mavolib::ShellServiceSlots* shell_ = nullptr;
  mavolib::ToolBoxFormatSlots savedFormats_;
  void* library_ = nullptr;
  BindFunction bind_ = nullptr;
  BoundFunction bound_ = nullptr;
  std::map<std::u16string, LibraryFunction> saved_;
  std::vector<Held<HostObject>> standIns_;
};

}  // namespace mavo::host::testing
