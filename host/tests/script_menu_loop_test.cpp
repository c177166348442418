// The menu loop through the library: the caret hidden and shown again only
// while a window is open and never in figure drawing, the operation counter
// raised for the loop's length, the edit mode's style displays refreshed,
// the status controls quieted and the grey-out cache switched on meanwhile.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_shell_fixture.h"

namespace mavo::host {
namespace {

using testing::ShellScriptTest;

class ScriptMenuLoop : public ShellScriptTest {};

TEST_F(ScriptMenuLoop, TheCaretIsHiddenAndShownOnlyWithAWindowOpenAndTheCounterIsRaisedMeanwhile) {
  // Each row: windows open, function mode; what the loop did to the caret and
  // the displays, and the counter inside and after the loop.
  const std::string out = RunShell(
      "Application.RunAutomation = true\n"
      "for _, c in ipairs({{0, 1}, {1, 1}, {1, 10}, {1, 11}, {2, 0}}) do\n"
      "  while Windows.Count < c[1] do Windows:New('OV.MavoCtrl.1') end\n"
      "  fakeKeisenWindow(c[2])\n"
      "  calls()\n"
      "  local before = operationCount()\n"
      "  EVENT_ENTERMENULOOP(0)\n"
      "  local inside = operationCount() - before\n"
      "  EVENT_EXITMENULOOP(0)\n"
      "  out(c[1], c[2], calls(), inside, operationCount() - before)\n"
      "end\n"
      "journal()\n"
      "EVENT_ENTERMENULOOP(0); local inside = MavoStatus.GrayoutCacheMode; EVENT_EXITMENULOOP(0)\n"
      "out(inside, MavoStatus.GrayoutCacheMode, (journal():gsub('[^|]*Cursor[^|]*|?', '')))\n");
  EXPECT_EQ(out,
            "0\t1\tShowPresentStyle(111)\t1\t0\n"
            "1\t1\tCursor.Visible=False|Cursor.Visible=True|ShowPresentStyle(111)\t1\t0\n"
            "1\t10\tCursor.Visible=False\t1\t0\n"
            "1\t11\tCursor.Visible=False|Cursor.Visible=True\t1\t0\n"
            "2\t0\tCursor.Visible=False|Cursor.Visible=True\t1\t0\n"
            "true\tfalse\tStatusBar.ComHistory.Visible=False|StatusBar.Guidance.Visible=False|"
            "MavoStatus.GrayoutCacheMode=True|MavoStatus.GrayoutCacheMode=False|StatusBar.ComHistory.Visible=True|"
            "StatusBar.Guidance.Visible=True\n");
}

}  // namespace
}  // namespace mavo::host
