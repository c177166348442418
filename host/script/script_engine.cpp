#include "host/script/script_engine.h"

#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>

#include <cstdio>
#include <functional>
#include <vector>

#include "editor-control/shell/interfaces/control_interfaces.h"
#include "host/module_list.h"
#include "host/script/control_site.h"
#include "host/script/host_application.h"
#include "host/script/lua_binding.h"
#include "platform/com/module_loader.h"
#include "platform/com/unknown.h"
#include "platform/macro/macro_application.h"
#include "platform/macro/macro_functions.h"
#include "platform/macro/uvra_object.h"
#include "platform/macro/uvra_tables.h"
#include "platform/text/codepage.h"
#include "platform/window/message_box.h"
#include "platform/window/window_system.h"

namespace mavo::host {

namespace {

constexpr char kScriptFrameClass[] = "MavoScriptFrame";
constexpr platform::WindowRect kScriptControlRect{0, 0, 640, 480};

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

// A script runs without a screen: a box the control shows is written where
// the user reads the script's own errors.
void EchoMessageBox(const platform::MessageBoxRecord& box) {
  std::fflush(stdout);
  std::fprintf(stderr, "mavo: %s: %s\n", platform::Utf16ToUtf8(box.caption).c_str(),
               platform::Utf16ToUtf8(box.text).c_str());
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
  InstallScriptFunctions(state_);
}

ScriptEngine::~ScriptEngine() { Close(); }

void ScriptEngine::Close() {
  if (!state_) return;
  RemoveScriptFunctions();
  lua_close(state_);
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

platform::HRESULT CreateControlInFrame(platform::IUnknown** out, platform::HWND& frame) {
  const platform::HRESULT hr =
      platform::CreateObject(kEditorControlProgId, platform::IID_IUnknown, reinterpret_cast<void**>(out));
  if (platform::Failed(hr) || !*out) return hr;
  ovmavo::IOVMavoEmbedding* embedding = nullptr;
  if (platform::Succeeded(
          (*out)->QueryInterface(ovmavo::IOVMavoEmbedding::kIid, reinterpret_cast<void**>(&embedding)))) {
    platform::RegisterWindowClass(kScriptFrameClass, &platform::DefWindowProc);
    platform::CreateWindowParams params;
    params.className = kScriptFrameClass;
    params.rect = kScriptControlRect;
    frame = platform::CreateWindow(params);
    platform::HWND window;
    // The script's calls go to the control with or without its window; one
    // with its window comes up in place in the frame, so that the objects
    // of its document can come up in place inside it.
    if (platform::Succeeded(embedding->CreateControlWindow(frame, kScriptControlRect, &window))) {
      static_cast<void>(SiteControlInPlace(**out, frame, kScriptControlRect));  // a refused site leaves it out of place
    }
    embedding->Release();
  }
  return hr;
}

namespace {

constexpr char kLibraryProgId[] = "OV.MavoLibrary.1";

// The global names the commands call that the library's table writes with
// a Q for the question mark.
std::u16string_view LibraryNameOf(std::u16string_view name) {
  if (platform::UvraSameName(name, u"PluralRange?")) return u"PLURALRANGEQ";
  if (platform::UvraSameName(name, u"Exist_ENPTYRANGE?")) return u"EXIST_ENPTYRANGEQ";
  return name;
}

// The function library's names as global macro functions: the library
// object is made when a name is first asked for, and kept for the job.
class LibraryFunctions {
 public:
  LibraryFunctions() {
    platform::MacroSetFunctionFinder(platform::MacroFunctionLayer::kLibrary,
                                     [this](std::u16string_view name) { return Find(name); });
  }
  ~LibraryFunctions() {
    platform::MacroSetFunctionFinder(platform::MacroFunctionLayer::kLibrary, {});
    finder_ = {};
    if (library_) library_->Release();
  }
  LibraryFunctions(const LibraryFunctions&) = delete;
  LibraryFunctions& operator=(const LibraryFunctions&) = delete;

 private:
  platform::MacroGlobalFunction Find(std::u16string_view name) {
    if (!library_ && !tried_) {
      tried_ = true;  // a library not registered is not looked for at every name
      void* made = nullptr;
      if (platform::Succeeded(platform::CreateObject(kLibraryProgId, platform::IID_IUvraObject, &made)) && made) {
        library_ = static_cast<platform::IUvraObject*>(made);
        finder_ = platform::MacroFunctionsOfObject(library_);
      }
    }
    return finder_ ? finder_(LibraryNameOf(name)) : platform::MacroGlobalFunction{};
  }

  platform::IUvraObject* library_ = nullptr;
  platform::MacroFunctionFinder finder_;
  bool tried_ = false;
};

// Runs a job with the global Control: the editor control, made when the job
// first names it, with a window in a frame so that its engine, document and
// panes exist. Every object is released before the frame goes.
bool RunWithControl(const std::function<bool(ScriptEngine&, std::string&)>& job, std::string& error) {
  platform::MacroApplication& app = platform::MacroApp();
  platform::HWND frame;
  // a fresh runtime has no maker of that name yet
  static_cast<void>(app.AddGlobalMaker(u"Control", [&frame](platform::IUnknown** out) {
    return CreateControlInFrame(out, frame);
  }));
  bool ok = false;
  {
    HostApplication host;
    host.Install();
    LibraryFunctions library;
    {
      ScriptEngine engine;
      ok = job(engine, error);
    }
  }
  app.Clear();
  if (platform::IsWindow(frame)) platform::DestroyWindow(frame);
  platform::FreeUnusedLibraries();
  std::fflush(stdout);
  return ok;
}

}  // namespace

int RunScript(std::string_view path) {
  std::string error;
  platform::SetMessageBoxEcho(&EchoMessageBox);
  const bool ok = RunWithControl(
      [&](ScriptEngine& engine, std::string& message) { return engine.RunFile(std::string(path), message); }, error);
  if (!ok) {
    std::fprintf(stderr, "mavo: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

bool RunControlJob(std::string_view source, const std::string& chunkName,
                   const std::function<void(lua_State*)>& setup, std::string& error) {
  return RunWithControl(
      [&](ScriptEngine& engine, std::string& message) {
        if (!engine.State()) {
          message = "cannot create the Lua state";
          return false;
        }
        if (setup) setup(engine.State());
        return engine.RunString(source, chunkName, message);
      },
      error);
}

}  // namespace mavo::host
