#include "host/script/system_project.h"

#include <lauxlib.h>
#include <lua.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/script/lua_binding.h"
#include "platform/com/dispatch_errors.h"
#include "platform/com/module_loader.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"
#include "platform/text/codepage.h"

namespace mavo::host {

using namespace platform;

namespace {

constexpr char kLibraryFolder[] = "/system/";
constexpr char kLibraryExtension[] = ".lua";

struct LoadedLibraries {
  HostNote note;
  // Library name -> the global names its functions took.
  std::map<std::string, std::vector<std::string>> globals;
};

int NoteFromLua(lua_State* L) {
  auto* libraries = static_cast<LoadedLibraries*>(lua_touserdata(L, lua_upvalueindex(1)));
  std::size_t n = 0;
  const char* text = luaL_checklstring(L, 1, &n);
  libraries->note(std::string(text, n));
  return 0;
}

// A library is named, never given a path.
bool PlainName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return true;
}

// source: the Lua text of a project element given with the name; empty, the
// program folder's library of that name.
void Load(LoadedLibraries& libraries, const std::string& name, const std::string& source) {
  lua_State* L = InstalledScriptState();
  if (!L) MacroRaise(E_UNEXPECTED);
  if (!PlainName(name)) MacroRaise(E_INVALIDARG);
  if (libraries.globals.count(name)) return;
  const std::string path = ProgramFolder() + kLibraryFolder + name + kLibraryExtension;
  const int top = lua_gettop(L);
  if (!source.empty()) {
    if (luaL_loadbufferx(L, source.data(), source.size(), name.c_str(), "t") != LUA_OK) {
      std::fprintf(stderr, "mavo: %s: %s\n", name.c_str(), lua_tostring(L, -1));
      lua_settop(L, top);
      MacroRaise(CO_E_DLLNOTFOUND);
    }
  } else if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    std::fclose(f);
    if (luaL_loadfilex(L, path.c_str(), "t") != LUA_OK) {
      std::fprintf(stderr, "mavo: %s: %s\n", name.c_str(), lua_tostring(L, -1));
      lua_settop(L, top);
      MacroRaise(CO_E_DLLNOTFOUND);
    }
  } else {
    // The project's other libraries hold nothing this host scripts: they
    // load empty, as the journal shows.
    libraries.globals[name];
    return;
  }
  {
  }
  // The chunk's globals go into a table of their own, which sees the script's.
  const int chunk = top + 1;
  lua_newtable(L);
  const int env = lua_gettop(L);
  lua_newtable(L);
  lua_pushglobaltable(L);
  lua_setfield(L, -2, "__index");
  lua_setmetatable(L, env);
  lua_pushvalue(L, env);
  lua_setupvalue(L, chunk, 1);
  lua_pushvalue(L, chunk);
  lua_pushlightuserdata(L, &libraries);
  lua_pushcclosure(L, NoteFromLua, 1);
  if (lua_pcall(L, 1, 0, 0) != LUA_OK) {
    std::fprintf(stderr, "mavo: %s: %s\n", name.c_str(), lua_tostring(L, -1));
    lua_settop(L, top);
    MacroRaise(DISP_E_EXCEPTION);
  }
  std::vector<std::string>& names = libraries.globals[name];
  lua_pushglobaltable(L);
  lua_pushnil(L);
  while (lua_next(L, env) != 0) {
    if (lua_type(L, -2) == LUA_TSTRING && lua_type(L, -1) == LUA_TFUNCTION) {
      const std::string key = lua_tostring(L, -2);
      lua_pushvalue(L, -1);
      lua_setfield(L, -4, key.c_str());
      names.push_back(key);
    }
    lua_pop(L, 1);
  }
  lua_settop(L, top);
}

// The "Definition" text of an element's object, or "" for no object.
std::string ElementSource(const MacroValueRecord& value) {
  if (MacroTypeOf(value.tag) != kMacroObject || !value.payload.object || value.payload.object == MacroNothing()) {
    return "";
  }
  MacroValueRecord text{kTagEmpty, 0, {}};
  std::string out;
  if (Succeeded(MacroGetProperty(*value.payload.object, u"Definition", text))) out = Utf16ToUtf8(HostText(text));
  MacroResetValue(text);
  return out;
}

void Unload(LoadedLibraries& libraries, const std::string& name) {
  const auto it = libraries.globals.find(name);
  if (it == libraries.globals.end()) return;
  if (lua_State* L = InstalledScriptState()) {
    lua_pushglobaltable(L);
    for (const std::string& global : it->second) {
      lua_pushnil(L);
      lua_setfield(L, -2, global.c_str());
    }
    lua_pop(L, 1);
  }
  libraries.globals.erase(it);
}

}  // namespace

HostObject& AddSystemProjectMembers(HostObject& projects, HostNote note) {
  auto libraries = std::make_shared<LoadedLibraries>();
  libraries->note = note;
  auto* system = new HostObject();
  system->AddMethod(u"LoadLibrary", [libraries](std::uint32_t, MacroArgFrame& args, MacroValueRecord&) {
    const std::string name = Utf16ToUtf8(HostText(HostArg(args, 0)));
    libraries->note("Projects.SystemCurrent.LoadLibrary " + name);
    Load(*libraries, name, ElementSource(HostArg(args, 1)));
  });
  system->AddMethod(u"UnLoadLibrary", [libraries](std::uint32_t, MacroArgFrame& args, MacroValueRecord&) {
    const std::string name = Utf16ToUtf8(HostText(HostArg(args, 0)));
    libraries->note("Projects.SystemCurrent.UnLoadLibrary " + name);
    Unload(*libraries, name);
  });
  // The project object goes with the last reference to it.
  std::shared_ptr<HostObject> kept(system, [](HostObject* o) { o->Release(); });
  projects.AddProperty(u"SystemCurrent", [kept](std::uint32_t, MacroArgFrame&, MacroValueRecord& result) {
    SetHostObject(result, kept.get());
  });
  return *system;
}

}  // namespace mavo::host
