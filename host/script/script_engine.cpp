#include "host/script/script_engine.h"

#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>

#include <cstdio>

#include "host/module_list.h"
#include "host/script/lua_binding.h"
#include "platform/com/module_loader.h"
#include "platform/com/unknown.h"
#include "platform/macro/macro_application.h"

namespace mavo::host {

namespace {

// The libraries a script gets. Without package and debug: a script loads no
// native library and cannot reach past the binding's metatables.
void OpenLibraries(lua_State* L) {
  const luaL_Reg libraries[] = {
      {LUA_GNAME, luaopen_base},         {LUA_COLIBNAME, luaopen_coroutine}, {LUA_TABLIBNAME, luaopen_table},
      {LUA_IOLIBNAME, luaopen_io},       {LUA_OSLIBNAME, luaopen_os},        {LUA_STRLIBNAME, luaopen_string},
      {LUA_MATHLIBNAME, luaopen_math},   {LUA_UTF8LIBNAME, luaopen_utf8},
  };
  for (const luaL_Reg& lib : libraries) {
    luaL_requiref(L, lib.name, lib.func, 1);
    lua_pop(L, 1);
  }
}

int MessageHandler(lua_State* L) {
  luaL_tolstring(L, 1, nullptr);
  return 1;
}

}  // namespace

ScriptEngine::ScriptEngine() : state_(luaL_newstate()) {
  if (!state_) return;
  OpenLibraries(state_);
  OpenMacroBinding(state_);
}

ScriptEngine::~ScriptEngine() { Close(); }

void ScriptEngine::Close() {
  if (state_) lua_close(state_);
  state_ = nullptr;
}

bool ScriptEngine::Run(int loadStatus, std::string& error) {
  lua_State* L = state_;
  if (loadStatus == LUA_OK) {
    lua_pushcfunction(L, MessageHandler);
    lua_insert(L, -2);
    const int base = lua_gettop(L) - 1;
    loadStatus = lua_pcall(L, 0, 0, base);
    lua_remove(L, base);
  }
  if (loadStatus == LUA_OK) return true;
  const char* message = lua_tostring(L, -1);
  error = message ? message : "error object is not a string";
  lua_pop(L, 1);
  return false;
}

bool ScriptEngine::RunFile(const std::string& path, std::string& error) {
  if (!state_) {
    error = "cannot create the Lua state";
    return false;
  }
  return Run(luaL_loadfilex(state_, path.c_str(), "t"), error);
}

bool ScriptEngine::RunString(std::string_view code, const std::string& chunkName, std::string& error) {
  if (!state_) {
    error = "cannot create the Lua state";
    return false;
  }
  return Run(luaL_loadbufferx(state_, code.data(), code.size(), chunkName.c_str(), "t"), error);
}

int RunScript(std::string_view path) {
  platform::MacroApplication& app = platform::MacroApp();
  // The editor control is made when a script first names it.
  app.AddGlobalMaker(u"Control", [](platform::IUnknown** out) {
    return platform::CreateObject(kEditorControlProgId, platform::IID_IUnknown, reinterpret_cast<void**>(out));
  });
  std::string error;
  bool ok = false;
  {
    ScriptEngine engine;
    ok = engine.RunFile(std::string(path), error);
  }
  app.Clear();
  platform::FreeUnusedLibraries();
  std::fflush(stdout);
  if (!ok) {
    std::fprintf(stderr, "mavo: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace mavo::host
