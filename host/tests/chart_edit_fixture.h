#pragma once
// Scripts that edit the chart edited in place (as DrawingToolsTest, whose
// helpers they have) with its editing commands, keys and events:
// activateChartItem(item) makes an object the frame of the chart edited in
// place (nil for none); clip is the clipboard object "OV.Clipboard.1" and
// formats() the names of the clipboard's formats; recorder(progId) an
// object with that ProgID whose Deactivate and Delete are noted, and calls()
// what was noted since the last look. The clipboard is emptied around each
// case.

#include <lauxlib.h>
#include <lua.h>

#include <string>
#include <vector>

#include "host/script/host_object.h"
#include "host/tests/drawing_tools_fixture.h"

namespace mavo::host::testing {

inline constexpr char kChartEditHelpers[] =
    "clip = MacroEngine:CreateObject('OV.Clipboard.1')\n"
    "clip:Clear()\n"
    "function formats()\n"
    "  local t, f = {}, clip.Formats\n"
    "  for i = 1, f.Count do t[#t + 1] = f(i).Name end\n"
    "  return table.concat(t, ',')\n"
    "end\n";

class ChartEditTest : public DrawingToolsTest {
 protected:
  std::string RunEdit(const std::string& body) {
    Calls().clear();
    std::string out = RunDrawing(std::string(kChartEditHelpers) + body + "\nactivateChartItem(nil)\nclip:Clear()\n",
                                 [](lua_State* L) {
                                   lua_register(L, "activateChartItem", &ActivateChartItem);
                                   lua_register(L, "recorder", &Recorder);
                                   lua_register(L, "calls", &TakeCalls);
                                 });
    Recorders().clear();
    return out;
  }

 private:
  static std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
  }
  static std::vector<Held<HostObject>>& Recorders() {
    static std::vector<Held<HostObject>> kept;
    return kept;
  }
  static int ActivateChartItem(lua_State* L) {
    platform::MacroValueRecord item{platform::kTagEmpty, 0, {}};
    if (!lua_isnil(L, 1) && (platform::Failed(ToMacroValue(L, 1, item, false)) ||
                             platform::MacroTypeOf(item.tag) != platform::kMacroObject)) {
      return luaL_error(L, "activateChartItem wants an object");
    }
    LoadedLibrary library;
    void (*activate)(platform::IUnknown*) = nullptr;
    if (library.Open() && library.Find(activate, "_ZN4mavo7mavolib26SetActiveChartItemForTestsEPNS_8platform8IUnknownE")) {
      activate(platform::MacroTypeOf(item.tag) == platform::kMacroObject ? item.payload.object : nullptr);
    }
    library.Close();
    platform::MacroResetValue(item);
    return 0;
  }
  static int Recorder(lua_State* L) {
    const std::u16string progId = platform::Utf8ToUtf16(luaL_checkstring(L, 1));
    Held<HostObject> o = Make<HostObject>();
    o->AddProperty(u"ProgID", [progId](std::uint32_t, platform::MacroArgFrame&, platform::MacroValueRecord& r) {
      SetHostText(r, progId);
    });
    for (const char16_t* member : {u"Deactivate", u"Delete"}) {
      const std::string name = platform::Utf16ToUtf8(member);
      o->AddMethod(member, [name](std::uint32_t, platform::MacroArgFrame& a, platform::MacroValueRecord&) {
        std::string call = name + "(";
        for (std::uint32_t i = 0; i < a.count; ++i) call += (i ? "," : "") + platform::Utf16ToUtf8(HostText(HostArg(a, i)));
        Calls().push_back(call + ")");
      });
    }
    Recorders().push_back(o);
    PushMacroObject(L, o.get());
    return 1;
  }
  static int TakeCalls(lua_State* L) {
    std::string all;
    for (const std::string& c : Calls()) all += (all.empty() ? "" : " ") + c;
    Calls().clear();
    lua_pushstring(L, all.c_str());
    return 1;
  }
};

}  // namespace mavo::host::testing
