// The command line through the library: the option table handed to the
// host's parser, the switches of the first pass, the second pass's TSR and
// forum values, the placement of the third, and a pass that acts on nothing.
// The parser here is the script's own, answering what a line would give.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_shell_fixture.h"

namespace mavo::host {
namespace {

using testing::ShellScriptTest;

// Runs the script library's MAVOPARSECOMMANDLINE with made-up option tables and compares the state
// it leaves behind. Each script starts with a replacement ParseCommandLine that ignores the text
// of the line, keeps the option table it receives in rows and answers whatever parsed holds, so a
// test picks its options by assigning parsed before the call. The second argument selects the
// pass. State carries over between calls within one script, so the order of the calls is part of
// what a test checks.
class ScriptCommandLine : public ShellScriptTest {};

// parsed: the keyed array the parser answers; rows: the table it was given.
constexpr char kParser[] =
    "local parsed, rows = {}, nil\n"
    "function ParseCommandLine(line, table) rows = table; return parsed end\n";

// parsed stays empty here: what matters is the table captured in rows, and that pass 4 leaves the
// start state untouched. A table with fewer than 34 rows would raise at rows[i].name.
TEST_F(ScriptCommandLine, TheThirtyFourOptionsReachTheParserInTheirOrderWithTheirKinds) {
  const std::string out = RunShell(std::string(kParser) +
                                   "MAVOPARSECOMMANDLINE('/P', 4)\n"
                                   "local names = {}\n"
                                   "for i = 1, 34 do names[#names + 1] = rows[i].name .. '=' .. rows[i].option end\n"
                                   "out(#names, table.concat(names, ' '), startState())\n");
  // The number after each name is the row's option field. In the tests below, the options of kind
  // 0 that appear are answered with an empty string, and those of kind 1 with a text.
  EXPECT_EQ(out,
            "34\tP=0 NOLOGO=0 EXIST=0 AC=1 TSR=0 FORUMINF=2 MF=0 MFL=0 MFL+=0 MFL-=0 MD=0 MDL=0 MDL+=0 MDL-=0 M=1 "
            "HLINK=1 X=1 Y=1 W=1 H=1 OVEDITTOOL=1 OVEDITNEW=0 OVEDITPARM=1 OVEDITASK=0 SGML=2 DSF=1 SHOWENTITY=0 "
            "REPORTTO=1 REPORTID=1 SAVEONCLOSE=0 NOCONFIRM=0 DTD=1 NOSAVEAS=0 DOCTYPE=1\t"
            "0 0 0 -2147483648,-2147483648,-2147483648,-2147483648\n");
}

// All the rows run in one script, so a value that a pass does not rewrite shows up again in the
// rows after it. The folder's path is replaced by F to keep the expected text independent of where
// the test runs; its punctuation is escaped first because gsub takes a pattern, and the outer
// parentheses drop gsub's count.
TEST_F(ScriptCommandLine, TheFirstPassSetsTheRequestsAndTheEditToolBitsAndAFileArgumentAsksToOpen) {
  // Each row: the parsed options; the requests, edit-tool bits and the edit
  // tool's file after pass 1.
  const std::string out = RunShell(std::string(kParser) +
                                   "for _, p in ipairs({{}, {'文書.omd'}, {OVEDITTOOL = FOLDER .. '/編集.omd'},\n"
                                   "                    {OVEDITNEW = ''}, {SGML = 'a.sgm'}, {DTD = 'x.dtd'}, {HLINK = 'u'},\n"
                                   "                    {X = '5'}}) do\n"
                                   "  parsed = p\n"
                                   "  MAVOPARSECOMMANDLINE('line', 1)\n"
                                   "  out(startState(), (MAVO_GETKEBEXECFULLNAME():gsub(FOLDER:gsub('%p', '%%%0'), 'F')))\n"
                                   "end\n");
  // The first number is set afresh by each pass: it falls back to 0 for OVEDITNEW and for X. The
  // second becomes 1 with SGML and stays. The third gathers bits: OVEDITTOOL gives 1, then
  // OVEDITNEW adds 16, making 17, which the later rows keep along with the tool's file. The last
  // row also shows that pass 1 leaves X = '5' out of the placement.
  EXPECT_EQ(out,
            "0 0 0 -2147483648,-2147483648,-2147483648,-2147483648\t\n"
            "1 0 0 -2147483648,-2147483648,-2147483648,-2147483648\t\n"
            "1 0 1 -2147483648,-2147483648,-2147483648,-2147483648\tF/編集.omd\n"
            "0 0 17 -2147483648,-2147483648,-2147483648,-2147483648\tF/編集.omd\n"
            "1 1 17 -2147483648,-2147483648,-2147483648,-2147483648\tF/編集.omd\n"
            "1 1 17 -2147483648,-2147483648,-2147483648,-2147483648\tF/編集.omd\n"
            "1 1 17 -2147483648,-2147483648,-2147483648,-2147483648\tF/編集.omd\n"
            "0 1 17 -2147483648,-2147483648,-2147483648,-2147483648\tF/編集.omd\n");
}

// Pass 3 runs before pass 2 and is given TSR as well, so the flag still reading false shows that
// only the later call, pass 2, takes it.
TEST_F(ScriptCommandLine, TheThirdPassTakesThePlacementAndTheSecondTheTsrAndForumValues) {
  const std::string out = RunShell(std::string(kParser) +
                                   "parsed = {W = '640', X = '-20', TSR = '', P = ''}\n"
                                   "MAVOPARSECOMMANDLINE('line', 3)\n"
                                   "out(startState(), GETTSRFLAG())\n"
                                   "parsed = {H = '480'}\n"
                                   "MAVOPARSECOMMANDLINE('line', 3)\n"
                                   "out(startState())\n"
                                   "parsed = {TSR = '', NOLOGO = '', EXIST = ''}\n"
                                   "MAVOPARSECOMMANDLINE('line', 2)\n"
                                   "out(GETTSRFLAG(), GETFORUMINF(''), calls())\n"
                                   "parsed = {W = '1'}\n"
                                   "MAVOPARSECOMMANDLINE('line', 0)\n"
                                   "out(startState())\n");
  // The last four values are X, Y, W and H, and one without an option yet reads -2147483648. The
  // second call gives only H, and X = -20 and W = 640 survive it, so placements add up over calls.
  // Pass 0 ignores W = '1', which leaves 640 in place.
  EXPECT_EQ(out,
            "0 0 0 -20,-2147483648,640,-2147483648\tfalse\n"
            "0 0 0 -20,-2147483648,640,480\n"
            "true\tfalse\t\n"
            "0 0 0 -20,-2147483648,640,480\n");
}

TEST_F(ScriptCommandLine, PrintOptionQuitsAtTheEndOfTheSecondPass) {
  // The journal is read once just before the pass, so the match afterwards sees only what the pass
  // itself caused. The '-' stands in when no quit was recorded, which gives a readable mismatch
  // instead of a nil.
  const std::string out = RunShell(std::string(kParser) +
                                   "fakeStatus(1)\n"
                                   "function MAVO_IsRecursive() return false end\n"
                                   "parsed = {P = ''}\n"
                                   "journal()\n"
                                   "MAVOPARSECOMMANDLINE('/P', 2)\n"
                                   "out(journal():match('Application%.Quit') or '-')\n");
  EXPECT_EQ(out, "Application.Quit\n");
}

// The edit tool's document opens in the one empty new window, named after
// the document, carrying the tool's parameter, question and file, and the
// window is restored; a document that cannot be opened takes the window and
// the application with it and is signalled closed to the tool.
TEST_F(ScriptCommandLine, TheEditToolsDocumentOpensInItsOwnWindowOrTheStartGivesUp) {
  // The document is saved and its window closed first, so the file exists while no window is open.
  // The flag in each case says whether an empty window is there before pass 2. Pass 1 has to run
  // first, as it records the tool's file that pass 2 opens. The closing loop at the end matters
  // too: the last case needs to start with no window at all. length() counts characters with
  // utf8.len, since a byte count would be three times as large for this text.
  const std::string out = RunShell(std::string(kParser) +
                                   "fakeStatus(1)\n"
                                   "function MAVO_IsRecursive() return false end\n"
                                   "local function length()\n"
                                   "  Document.Edit:SelectAll(1, false)\n"
                                   "  local n = utf8.len(table.concat(Document.Ranges:Add():GetString(5)))\n"
                                   "  Document.Ranges:Release(2) return n\n"
                                   "end\n"
                                   "local w = Windows:New('OV.MavoCtrl.1')\n"
                                   "w.Document.Edit:Insert(string.rep('編集する文書。', 4000))\n"
                                   "w.Document:SaveAs(FOLDER .. '/編集.omd')\n"
                                   "w:Close()\n"
                                   "for _, c in ipairs({{'編集.omd', true}, {'無い.omd', true}, {'無い.omd', false}}) do\n"
                                   "  local file = c[1]\n"
                                   "  parsed = {OVEDITTOOL = FOLDER .. '/' .. file, OVEDITPARM = '部署=営業', OVEDITASK = ''}\n"
                                   "  MAVOPARSECOMMANDLINE('line', 1)\n"
                                   "  if c[2] then Windows:New('OV.MavoCtrl.1') end\n"
                                   "  calls(); journal()\n"
                                   "  local ok, e = pcall(MAVOPARSECOMMANDLINE, 'line', 2)\n"
                                   "  local j = journal()\n"
                                   "  out(file, ok, tostring(e), Windows.Count, j:match('Application%.Quit') or '-', startState())\n"
                                   "  local info = Windows.Count > 0 and Window.xovOvEditInfo\n"
                                   "  if type(info) == 'table' then\n"
                                   "    out(Window.Caption, Window.WindowState, info.EditParam, info.EditAsk,\n"
                                   "        (info.ExecFullName:gsub(FOLDER:gsub('%p', '%%%0'), 'F')), Document.Name, Document.xovKEB,\n"
                                   "        length(), calls():match('SetHostNames%([^)]*%)'))\n"
                                   "  end\n"
                                   "  while Windows.Count > 0 do Window:Close() end\n"
                                   "end\n");
  // The seven characters repeated 4000 times give the 28000. The third state number is 0 after
  // pass 2 although OVEDITTOOL set its bit in pass 1, so the second pass clears the edit-tool
  // bits, whether or not the document opened. A missing document is not raised as an error: pcall
  // still answers true. Those cases print one line each, because no window carries an
  // xovOvEditInfo table then.
  EXPECT_EQ(out,
            "編集.omd\ttrue\tnil\t1\t-\t1 0 0 -2147483648,-2147483648,-2147483648,-2147483648\n"
            "編集.omd\t1\t部署=営業\t1\tF/編集.omd\t編集.omd\ttrue\t28000\tSetHostNames(Brimwave,Brimwave)\n"
            // The window was the user's: it stays, and so does the application.
            "無い.omd\ttrue\tnil\t1\t-\t1 0 0 -2147483648,-2147483648,-2147483648,-2147483648\n"
            "無い.omd\ttrue\tnil\t0\tApplication.Quit\t1 0 0 -2147483648,-2147483648,-2147483648,-2147483648\n");
}

}  // namespace
}  // namespace mavo::host
