// A document window as the host loads it: its "Load" event (ONLOADDOC, as
// the window-event delegate passes it) sets it up for work, names it after
// its document or its container, and leaves it attached to the host's status
// object; a session that cannot be had leaves the window as it was.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_window_commands_fixture.h"

namespace mavo::host {
namespace {

using testing::WindowCommandsTest;

class ScriptWindowSetup : public WindowCommandsTest {};

// On the default page, a vertical one and one of 30 columns alike: the
// caption is the document's name, the start-up's grey-out entry 193 leaves
// the queue, the container is told nothing, the busy message gives way to
// the guidance again and the tool-box timer is started.
TEST_F(ScriptWindowSetup, ANormalWindowTakesItsDocumentsNameAndLeavesTheStartupQueue) {
  for (const int flow : {0, 1, 2}) {
    SCOPED_TRACE(flow);
    const std::string out = RunWindows(
        "local w = opened('報告.txt', '一行目\\n', " + std::to_string(flow) + ")\n"
        "SETGRAYOUTMODE(193)\n"
        "out(w.Caption, MavoStatus:GetGrayoutQueue(193))\n"
        "journal()\n"
        "out(err(ONLOADDOC, w))\n"
        "local j = journal()\n"
        "out(w.Caption, MavoStatus:GetGrayoutQueue(193), w.CanAutoMacro, w.DispAutoLoadMsg, IsWaitCursorShown())\n"
        "out(j:match('SetHostNames') == nil, j:match('WindowState') == nil)\n"
        "out(j:match('StatusBar%.Guidance2%.Caption=[^|]*'), j:match('MenuBar [^|]*%.Activate'),\n"
        "    j:match('Window%.Macros%.ReadFrom [^|]*'), j:match('MavoStatus%.ResetGrayoutQueue%([^|]*'))\n"
        "out(j:match('[^|]*|[^|]*$'))\n"
        "out(err(function() return Timers('TBXInitTimer').Interval end))\n");
    EXPECT_EQ(out,
              "nil\t1\n"
              "ok nil\n"
              "報告.txt\t0\ttrue\ttrue\tfalse\n"
              "true\ttrue\n"
              "StatusBar.Guidance2.Caption=しばらくお待ちください\tMenuBar ﾒｲﾝﾒﾆｭｰ.Activate\t"
              "Window.Macros.ReadFrom Window\tMavoStatus.ResetGrayoutQueue(193)\n"
              "StatusBar.Guidance.Visible=True|StatusBar.InputMode.Visible=False\n"
              "ok 500\n");
  }
}

// The container's names go to the status object once the window is set up;
// each embedded window's caption is the container's document, "の" and its
// own name, never the names of the windows set up before it.
TEST_F(ScriptWindowSetup, EmbeddedWindowsAreCaptionedAfterTheContainerEachWithItsOwnName) {
  const std::string out = RunWindows(
      "local w1 = opened('報告.txt', '一行目\\n', 2)\n"
      "ONSETHOSTNAMES('表計算', 'Book1')\n"
      "w1:RunEmbedded(true)\n"
      "journal()\n"
      "out(err(ONLOADDOC, w1))\n"
      "local j = journal()\n"
      "out(w1.Caption, w1.WindowState, j:match('MavoStatus%.SetHostNames%([^|]*'))\n"
      "local w2 = opened('メモ.txt', 'memo\\n', 1)\n"
      "w2:RunEmbedded(true)\n"
      "ONLOADDOC(w2)\n"
      "out(w2.Caption, w1.Caption, (journal():match('MavoStatus%.SetHostNames%([^|]*')))\n"
      "out(calls():match('Open[^|]*') == nil)\n");
  EXPECT_EQ(out,
            "ok nil\n"
            "Book1の報告.txt\t1\tMavoStatus.SetHostNames(表計算,Book1)\n"
            "Book1のメモ.txt\tBook1の報告.txt\tMavoStatus.SetHostNames(表計算,Book1)\n"
            "true\n");
}

// When the status object's Interface cannot be read, the set-up stops
// there: the caption and the tool box stay as they were, 193 stays queued,
// and the busy message with its wait cursor stays up.
TEST_F(ScriptWindowSetup, ASessionThatCannotBeHadLeavesTheWindowAsItWasAndTheBusyMessageUp) {
  const std::string out = RunWindows(
      "local w = opened('報告.txt', '一行目\\n', 1)\n"
      "w.Caption = '前'\n"
      "SETGRAYOUTMODE(193)\n"
      "MavoStatus:RaiseNext('Interface')\n"
      "journal()\n"
      "out(err(ONLOADDOC, w))\n"
      "local j = journal()\n"
      "out(w.Caption, MavoStatus:GetGrayoutQueue(193), IsWaitCursorShown())\n"
      "out(j:match('[^|]*$'), j:match('Guidance%.Visible=True') == nil)\n"
      "out(err(function() return Timers('TBXInitTimer').Interval end))\n");
  EXPECT_EQ(out,
            "ok nil\n"
            "前\t1\ttrue\n"
            "MavoStatus.Interface\ttrue\n"
            "8002000B\n");
}


// An embedded window of an SGML document opens the SGML search pane, and
// one whose summary is shown or listed the summarizer's two panes; a failing
// read of either is passed over and the set-up goes on.
TEST_F(ScriptWindowSetup, AnEmbeddedDocumentOpensTheSearchPanesItNeeds) {
  const std::string out = RunWindows(
      "ONSETHOSTNAMES('表計算', 'Book1')\n"
      "for _, c in ipairs({{1, 2}, {0, 1}, {0, 3}, {'raise', 0}}) do\n"
      "  local w = opened('報告.txt', '一行目\\n', 1)\n"
      "  w:RunEmbedded(true)\n"
      "  if c[1] == 'raise' then\n"
      "    fakeScreen{'Document.SGMLMode', 'Summarizer.Status', document = 1}\n"
      "  else\n"
      "    fakeScreen{document = 1, sgml = c[1], summarizer = c[2]}\n"
      "  end\n"
      "  calls()\n"
      "  out(err(ONLOADDOC, w), w.Caption, calls():match('Open[^|]*.*') or '-')\n"
      "end\n");
  EXPECT_EQ(out,
            "ok nil\tBook1の報告.txt\tOpenSgmlSearchDialog(1)|OpenSummarizeSearchDialog(0,0)|"
            "OpenSummarizeSearchDialog(1,1)\n"
            "ok nil\tBook1の報告.txt\tOpenSummarizeSearchDialog(0,0)|OpenSummarizeSearchDialog(1,1)\n"
            "ok nil\tBook1の報告.txt\t-\n"
            "ok nil\tBook1の報告.txt\t-\n");
}

}  // namespace
}  // namespace mavo::host
