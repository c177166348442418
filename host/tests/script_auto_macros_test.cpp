// The automatic macros through the library: each kind runs its macro of a
// loaded system collection with its command greyed out for the run, and a
// collection without the macro runs nothing.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/macro_script_fixture.h"

namespace mavo::host {
namespace {

using testing::MacroScriptTest;

// Runs the automatic macros of a system collection loaded from macros.omf and reads two traces of
// them: what the macros themselves print while running, and the journal of greying and run calls
// in the order they happened.
class ScriptAutoMacros : public MacroScriptTest {};

// Kinds 1 to 4 are AutoNew, AutoExec, AutoQuit and AutoExit, and ISAUTOMACRORUNNING gives that
// number inside the macro and 0 once it has ended. The command numbers do not follow the kinds:
// AutoNew greys 212 and AutoExec 211. Each command is released before the next one is greyed, also
// when kind 1 runs two macros. Kind 2 runs AutoExec again although kind 1 has already run it.
TEST_F(ScriptAutoMacros, EachKindRunsItsMacroOfALoadedCollectionWithItsCommandGreyedOutMeanwhile) {
  // Opening the window runs no macro by itself. journal() is emptied before each kind so that
  // shown() lists that kind's calls alone.
  const std::string out = RunMacros(
      "site({'AutoNew', 'AutoExec', 'AutoQuit', 'AutoExit',\n"
      "      AutoNew = 'out(\"AutoNew\", ISAUTOMACRORUNNING())', AutoExec = 'out(\"AutoExec\", ISAUTOMACRORUNNING())',\n"
      "      AutoQuit = 'out(\"AutoQuit\", ISAUTOMACRORUNNING())', AutoExit = 'out(\"AutoExit\", ISAUTOMACRORUNNING())'})\n"
      "GETSYSTEMMACROS():Load(FOLDER .. '/macros.omf')\n"
      "local function shown()\n"
      "  local t = {}\n"
      "  for e in journal():gmatch('[^|]+') do\n"
      "    if e:match('^MavoStatus') or e:match('^Macro%.Run') then t[#t + 1] = e end\n"
      "  end\n"
      "  return table.concat(t, '|')\n"
      "end\n"
      "Windows:New('OV.MavoCtrl.1')\n"
      "out('first window', shown())\n"
      "for kind = 1, 4 do\n"
      "  journal()\n"
      "  MAVO_EXECUTEAUTOMACRO(kind)\n"
      "  out(ISAUTOMACRORUNNING(), shown())\n"
      "end\n");
  // The first "AutoNew" of a start runs "AutoExec" before it.
  EXPECT_EQ(out,
            "first window\t\n"
            "AutoExec\t2\nAutoNew\t1\n0\tMavoStatus.SetGrayoutQueue(211)|Macro.Run AutoExec 172|"
            "MavoStatus.ResetGrayoutQueue(211)|MavoStatus.SetGrayoutQueue(212)|Macro.Run AutoNew 172|"
            "MavoStatus.ResetGrayoutQueue(212)\n"
            "AutoExec\t2\n0\tMavoStatus.SetGrayoutQueue(211)|Macro.Run AutoExec 172|MavoStatus.ResetGrayoutQueue(211)\n"
            "AutoQuit\t3\n0\tMavoStatus.SetGrayoutQueue(213)|Macro.Run AutoQuit 172|MavoStatus.ResetGrayoutQueue(213)\n"
            "AutoExit\t4\n0\tMavoStatus.SetGrayoutQueue(214)|Macro.Run AutoExit 172|MavoStatus.ResetGrayoutQueue(214)\n");
}

TEST_F(ScriptAutoMacros, ACollectionWithoutTheMacroRunsNothingAndQueuesNothing) {
  // The gsub drops the Window.RunEmbedded entries, which are no part of a macro run, and the
  // brackets make an empty remainder visible.
  const std::string out = RunMacros(
      "site({'Other', Other = 'out(\"other\")'})\n"
      "GETSYSTEMMACROS():Load(FOLDER .. '/macros.omf')\n"
      "Windows:New('OV.MavoCtrl.1')\n"
      "journal()\n"
      "MAVO_EXECUTEAUTOMACRO(2)\n"
      "out(ISAUTOMACRORUNNING(), '[' .. journal():gsub('Window%.RunEmbedded |?', '') .. ']')\n");
  // With no AutoExec in the collection the command is not greyed even briefly.
  EXPECT_EQ(out, "0\t[]\n");
}

}  // namespace
}  // namespace mavo::host
