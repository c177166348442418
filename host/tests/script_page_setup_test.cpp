// The page setup as a host's dialog drives it from a script.

#include <lauxlib.h>
#include <lua.h>

#include <gtest/gtest.h>

#include <string>

#include "host/script/lua_binding.h"
#include "host/tests/page_setup_arguments.h"
#include "host/tests/script_output_fixture.h"
#include "platform/com/module_loader.h"
#include "platform/settings/tests/temp_settings_home.h"

namespace mavo::host {
namespace {

using namespace platform;

class ScriptPageSetup : public testing::ScriptOutputTest {
 protected:
  std::string Run(const std::string& script) { return ScriptOutputTest::Run(script, "=pagesetup"); }
};

TEST_F(ScriptPageSetup, AWholeSetupThroughTheChildObjectsIsOneUndoStep) {
  const std::string out = Run(std::string(testing::kPageSetupArguments) +
                              "local doc = Control.Document\n"
                              "local s = doc.PageSetup\n"
                              "s:__Initialize()\n"
                              "local decos = s.__PageDecos\n"
                              "out('decos', decos.Count, decos:Item(9) == nil, decos:Item(5).__Position)\n"
                              "s.__Font.__Size = 12\n"
                              "decos:Item(5).__Position = 2\n"
                              "decos:Item(5).__Margin = 20\n"
                              "local v = values(s)\n"
                              "v[6] = 25\n"
                              "v[45] = 'p. ?'\n"
                              "out('changed', s:__SetDocumentStyle(table.unpack(v, 1, #NAMES)))\n"
                              "out('reflect', s:Reflect())\n"
                              "s:__End()\n"
                              "out('after', s.__TopMargin, string.format('%.2f', s.__CharSize), s.PageNumberDecoration)\n"
                              "s:__Initialize()\n"
                              "out('foot', s.__PageDecos:Item(5).__Position, s.__PageDecos:Item(5).__Margin)\n"
                              "s:__End()\n"
                              "doc:Undo()\n"
                              "s:__Initialize()\n"
                              "out('undone', s.__TopMargin, string.format('%.2f', s.__CharSize), s.__PageDecos:Item(5).__Position)\n"
                              "s:__End()\n");
  EXPECT_EQ(out,
            "decos\t9\ttrue\t0\n"
            "changed\ttrue\n"
            "reflect\t0\n"
            "after\t25.0\t11.99\tp. ?\n"
            "foot\t2\t20.0\n"
            "undone\t30.0\t10.49\t0\n");
}

}  // namespace
}  // namespace mavo::host
