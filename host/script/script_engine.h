#pragma once
// The host's macro engine: a Lua state in which the application's globals,
// CreateObject and every automation object are reachable by name through the
// macro runtime. Closing the engine releases every object the script held.

#include <functional>
#include <string>
#include <string_view>

#include "platform/com/result.h"
#include "platform/com/unknown.h"
#include "platform/window/window_types.h"

struct lua_State;

namespace mavo::host {

class ScriptEngine {
 public:
  ScriptEngine();
  ~ScriptEngine();
  ScriptEngine(const ScriptEngine&) = delete;
  ScriptEngine& operator=(const ScriptEngine&) = delete;

  // Null once closed.
  lua_State* State() const { return state_; }
  // Each answers false with the error's message in error.
  [[nodiscard]] bool RunFile(const std::string& path, std::string& error);
  [[nodiscard]] bool RunString(std::string_view code, const std::string& chunkName, std::string& error);
  void Close();

 private:
  [[nodiscard]] bool Run(int loadStatus, std::string& error);
  lua_State* state_ = nullptr;
};

// A new editor control with its window in a frame made for it (the frame is
// the caller's to destroy after the control is released), as the script's
// Control is made.
[[nodiscard]] platform::HRESULT CreateControlInFrame(platform::IUnknown** out, platform::HWND& frame);

// `mavo script FILE.lua`: the process exit code. Besides Control, the
// script has NewControl(), which makes one more control with its window and
// document each time it is called.
[[nodiscard]] int RunScript(std::string_view path);
// Runs Lua source with the global Control, as `mavo script` runs a file;
// setup adds globals first. False with the error's message.
[[nodiscard]] bool RunControlJob(std::string_view source, const std::string& chunkName,
                   const std::function<void(lua_State*)>& setup, std::string& error);

}  // namespace mavo::host
