#pragma once
// Scripts of the element commands: the designation's prelude, the host
// dialogs answered by the script's OpenDialog, points answered by queued
// functions, and the library's kept owner-draw object let go before each
// case so that a case can run without one.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "host/tests/script_designation_fixture.h"

namespace mavo::host::testing {

// P(n) moves n right and goes on to a further point, Last(n) moves n right
// and ends, Bs and No answer back and cancel. dialogs: the names OpenDialog
// was asked for, ','-joined (dialogs() reads and empties them); answer[name]
// the answer OpenDialog gives (0 by default), onOpen[name] a function run
// first. repeat(): the repeat entry, "name=member" or "name=-".
inline constexpr char kElementPrelude[] = R"LUA(
local opened = {}
answer, onOpen = {}, {}
function OpenDialog(name, second)
  opened[#opened + 1] = name
  if onOpen[name] then onOpen[name]() end
  return answer[name] or 0
end
function dialogs() local s = table.concat(opened, ','); opened = {}; return s end
function P() cur:Right(2); NOTICEPOINTSTATUSCHANGED(2) end
function Last() cur:Right(2); NOTICEPOINTSTATUSCHANGED(1) end
function Here() NOTICEPOINTSTATUSCHANGED(1) end
function Bs() NOTICEPOINTSTATUSCHANGED(3) end
function No() NOTICEPOINTSTATUSCHANGED(0) end
function repeat_entry()
  local r = __GETREPEATCOMMAND()
  if type(r) ~= 'table' then return tostring(r) end
  for k, v in pairs(r) do return k .. '=' .. (type(v) == 'table' and tostring(v[1]) or '-') end
  return '{}'
end
)LUA";

class ElementScriptTest : public DesignationScriptTest {
 protected:
  void SetUp() override {
    DesignationScriptTest::SetUp();
    void (*release)() = nullptr;
    if (library_.Find(release, "_ZN4mavo7mavolib22ReleaseAppStateObjectsEv")) {
      release();
    } else {
      ADD_FAILURE() << "the library lacks its object release";
    }
  }
  std::string RunElements(const std::string& body) { return RunEdit(std::string(kElementPrelude) + body); }
  // The same with further globals of the test's own.
  std::string RunElementsWith(const std::string& body, const std::function<void(lua_State*)>& more) {
    return Run("FOLDER = '" + Folder() + "'\n" + std::string(kMacroScriptHelpers) + std::string(kPageSetupArguments) +
                   kDesignationPrelude + kElementPrelude + body,
               "editcommands", more);
  }
};

}  // namespace mavo::host::testing
