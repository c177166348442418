// The function library's names and the host's objects as a macro sees them:
// scripts run as `mavo script` runs them, with the library registered.

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cctype>
#include <fstream>
#include <string>

#include "host/tests/run_mavo.h"
#include "tests/support/test_source_dir.h"
#include "host/tests/script_output_fixture.h"
#include "host/tests/shell_library_hooks.h"
#include "platform/com/module_loader.h"
#include "platform/window/message_box.h"

namespace mavo::host {
namespace {

using testing::ScriptOutputTest;

// err(f, ...): the error code f raised as hex, or "ok" and its first result.
constexpr char kErr[] =
    "local function err(f, ...)\n"
    "  local ok, e = pcall(f, ...)\n"
    "  if ok then return 'ok ' .. tostring(e) end\n"
    "  return type(e) == 'table' and string.format('%08X', e.code) or tostring(e)\n"
    "end\n";

class ScriptLibrary : public ScriptOutputTest {
 protected:
  void SetUp() override {
    ScriptOutputTest::SetUp();
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/libmavolib.so"), platform::S_OK);
  }
  // Calling every name arms the tool-box start-up timer; the library stays
  // loaded for the next test of the process, which starts without it.
  void TearDown() override {
    testing::ShellLibraryHooks hooks;
    if (hooks.Open()) hooks.resetTimers();
    hooks.Close();
    // Calling every name also leaves a range designation, its unit and the
    // status bar's gadgets as built for a bar the next case has not, and the
    // formatting commands' remembered units.
    if (void* library = ::dlopen((platform::ProgramFolder() + "/libmavolib.so").c_str(), RTLD_NOW | RTLD_LOCAL)) {
      for (const char* symbol : {"_ZN4mavo7mavolib25ResetEditCommandsForTestsEv", "_ZN4mavo7mavolib22ResetStatusBarForTestsEv",
                                 "_ZN4mavo7mavolib23ResetRangeUnitsForTestsEv",
                                 "_ZN4mavo7mavolib27ResetFormatCommandsForTestsEv"}) {
        auto reset = reinterpret_cast<void (*)()>(::dlsym(library, symbol));
        ASSERT_NE(reset, nullptr) << symbol;
        reset();
      }
      ::dlclose(library);
    }
    ScriptOutputTest::TearDown();
  }
  std::string RunLib(const std::string& body) { return Run(std::string(kErr) + body, "library"); }
};

TEST_F(ScriptLibrary, EveryNameAnswersInAnyCaseAndAnUnbuiltOneRaisesNotImplemented) {
  const std::string out = RunLib(
      "out(err(OnDebugPostTimer))\n"
      "out(err(ondebugposttimer, 1, 2))\n"
      "out(err(CU_GETUNITCAPTION, 1), err(aplib_dlggetunitcaption, 1))\n"
      "out(err(APLIB_DBGPROFILEON, 1, 'x', {1, 2}, true))\n"
      "out(err(aplib_dbgProfileOn))\n"
      "out(err(CU_SETCOMBOFOCUS, 3))\n"
      "out(NoSuchLibraryName == nil)\n"
      "out(err(_G['RANGESTART?']))\n"
      // The commands' "PluralRange?" reaches PLURALRANGEQ: without a window
      // and an answer of the user the designation is cancelled.
      "out(err(_G['PluralRange?']), err(_G['pluralrange?']))\n");
  EXPECT_EQ(out,
            "80004001\n"
            "80004001\n"
            "ok in\tok in\n"
            "ok nil\n"
            "ok nil\n"
            "ok nil\n"
            "true\n"
            "ok 1\n"
            "ok 0\tok 0\n");
}

// Every name of the table, asked for in lower case: each is found, and each
// either does its work or says it is not implemented yet.
TEST_F(ScriptLibrary, EachOfThe1497NamesAnswersInLowerCase) {
  std::ifstream data(mavo::TestSourceDir() + "/tools/data/library_names.tsv");
  ASSERT_TRUE(data.good());
  std::string names = "local names = {\n";
  std::string line;
  int rows = 0;
  while (std::getline(data, line)) {
    if (line.empty() || line[0] == '#') continue;
    const std::size_t a = line.find('\t');
    std::string name = line.substr(a + 1, line.find('\t', a + 1) - a - 1);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    names += "  '" + name + "',\n";
    ++rows;
  }
  ASSERT_EQ(rows, 1497);
  const std::string out = RunLib(names +
                                 "}\n"
                                 "function MAVO_IsMacroExecute() return false end\n"
                                 // The application key table is loaded once per process: with its
                                 // loading barred throughout, what an earlier test of the process
                                 // did with it changes nothing here.
                                 "FORBID_KEYTABLEFILELOAD(true)\n"
                                 "local counts = {}\n"
                                 "for _, n in ipairs(names) do\n"
                                 "  local f = _G[n]\n"
                                 "  local answer = f == nil and 'missing' or\n"
                                 "    (n == 'forbid_keytablefileload' and err(f, true) or err(f))\n"
                                 "  if answer:sub(1, 2) == 'ok' then answer = 'ok' end\n"
                                                                  "  counts[answer] = (counts[answer] or 0) + 1\n"
                                 "end\n"
                                 // The loop set the warning mode to 0; the library may stay
                                 // loaded for the next test, which starts from its first value.
                                 "SETXOVWARNINGMODE(1)\n"
                                 "local keys = {} for k in pairs(counts) do keys[#keys + 1] = k end\n"
                                 "table.sort(keys)\n"
                                 "for _, k in ipairs(keys) do out(k, counts[k]) end\n"
                                 "FORBID_KEYTABLEFILELOAD(false)\n");
  // 22 do nothing; the recorder's eight, the two wait-cursor names, the 29
  // names of the message boxes and the macro run, debug and management names
  // are built. Without arguments nine of those want a macro object (type
  // mismatch), GETMAVOCLOSEPARAM a valid argument, RAISEMAVOOBJECTERROR raises
  // row 0's status, three make the macro site, whose module this job did not
  // register, and MAVO_CHANGESETTING loads the (empty) script of the
  // reference system project's setting element. The settings' names are built too: on an empty registry
  // the palette and gradation loads find no key (80070002), a write without
  // its key's values is refused (80070057), a current palette must be an
  // object (80020005), and without a current palette there is none
  // (80040111). GETPRINTER and GETPAPERS hand out the host's
  // printer and paper objects. The shell's timers, windows, backup, state
  // properties, activation and full screen answer as well, and a
  // window to make current that is not one of the host's is refused by its
  // Windows (8002000B). The names of the command state, the command
  // runs and the system libraries are built; YSGATEPROC without its pair has
  // no collection to read (80070057), and the host's menu bars have no bar
  // of an empty name (8002000B). The host's status object answers a command
  // it does not know as unavailable, so ONEXECUTED finds the application
  // busy and hands the start on, a step not built yet (80004001).
  // The key-mode names are built.
  // The five dialog-data names answer without a dialog's array too, and
  // the 35 value-box names, the 21 dialog helpers and the three tool-box
  // button requests with empty arguments. The file commands' settings,
  // paths, folder lists and dialog state are built: without an argument the
  // existence tests miss their path (80020004) and MAVO_REGISTFOLDER its
  // dialog (80020005), and the path members find no document utility, whose
  // module this job did not register (80040111).
  // The close and quit questions answer too: the quit of every window asks
  // the system library's recursive-edit check, which this host has not
  // (80020006), and a document's unload question makes current a window that
  // is none of the host's (8002000B).
  // The command line asks the host's own parser, and an empty line acts on
  // nothing. The default path reads and writes the file dialogs' data; the
  // font history's save and object and the backup restore answer (no backup
  // file here); the unload sequence runs "AutoExit" on the macro site, whose
  // module this job did not register (800401F3). CANCELFUNCTIONMODEEX has
  // no window to ask.
  // The status bar's gadgets and guidance, the command guidance, range
  // units, gadget clicks, the function-key bar and the character information
  // answer, and so do the shell's names that reach them; before any gadget
  // is built "InputMode" is not one of the bar's controls (8002000B).
  // The document-file names are built: the open check, the loads and the
  // password find no document-file object, whose module this job did not
  // register (80040111); the converter and kind tests want such an object
  // (80020005); the password confirmation asks the engine's OpenDialog,
  // which this host has not (80020006); the load format refreshes the tool
  // box's screen controls and the start-up completion step belongs to the
  // editing commands, neither built yet (80004001).
  // The tool box's records, read table, counts and flags answer, and so do
  // its display, demand-add, help-mode hint, read-in, file-open and
  // control-table names; the host has an icon table now, which
  // GETICONTABLE hands out.
  // The 19 help names, the two of the resident application's messages and
  // the file dialogs' search text answer as well, and the two that hide the
  // command's guidance pop the help-id stack.
  // The start-up names and the host's event entry points answer; those that
  // reach a room not built yet (the menu and tool-box files) say so
  // (80004001); the start-up builds the status bar's controls,
  // which the names called after it find, and the macro file's version
  // check answers the macro site's code.
  // The converter list and menu, the shortcut object, the edit popup, the
  // file dialogs' popups and the send-to names answer (no work folder here:
  // the send finds no name for its file); the open dialog's open finds no
  // document-file object, whose module this job did not register (80040111),
  // and so does the SGML file check;
  // the file view's delete wants a view object (80020005); a converter
  // click with nothing pending does nothing; the print merge refreshes the
  // tool box's screen controls, not built yet (80004001), and the picture
  // command, given no parameters, hands the document's objects an empty
  // value (80020005).
  // The screen-settings, pane, shutdown and compatibility-mode names answer:
  // the screen type and magnification refresh the tool box's screen
  // controls and a release of one link asks for the pane to be pointed at,
  // steps not built yet (80004001); the grid without values writes a pattern
  // the editor refuses (80070057), and the link dialog's opener is the
  // system project's, which this host has not (80020006).
  // The tool-box file's start-up, save and check names answer; the macro
  // system's start raises the tool-box set-up's message number
  // (80020009), the tool-box file there being of no use.
  // The 64 names of the range and point designation, the designation's
  // state, the marked texts, the selection restore, the modal flag, clear,
  // cut, paste, move and copy answer; three of them, the clear and
  // paste-times dialogs, ask the engine's OpenDialog, which this host has
  // not (80020006). The file commands landed beside them (the file view's
  // delete, the document management) answer with their own errors when
  // called without arguments (80020005, 80040111).
  // The saves, the recent files, the KEB save and dial-up step and the opens
  // into new windows answer as well: most of them ask the document utility,
  // whose module this job did not register (80040111); the KEB save wants
  // its window (80020005) and the summarize status change the engine's
  // SummarizeDlgUndo (80020006); an empty new-window open makes a window,
  // whose new-document step is not built yet (80004001).
  // The 51 names of the hyperlinks, the address combo, the window's unload
  // and the internet options answer.
  // The chart's number-format conversions and the script services that need
  // no chart answer: nothing given, an empty code both ways, no kind; so do
  // the drawing mode display's hiding and the tab order. The chart project's
  // file dialog asks the engine's OpenDialog, which this host has not
  // (80020006).
  // no chart answer: nothing given, an empty code both ways, no kind; so
  // does the drawing mode display's hiding. The chart project's file dialog
  // asks the engine's OpenDialog, which this host has not (80020006).
  // The 15 names of the menu files, the grey-out cache, the sub-menu loads,
  // the in-place and graph menus and the add-on bars answer; the in-place
  // and graph menus ask for the main bar, which an earlier name of the sweep
  // took away (8002000B).
  // The documents collection and the active document answer (2).
  // The documents collection and the active document answer (2); so do the
  // document-information view, which asks the unregistered document utility
  // (80040111), and the minutes of a time value; the three of file find
  // answer as well.
  // The attribute dialogs' first values answer.
  // The 29 names of the attribute dialogs' first values, the decorations
  // and their dialog openers answer: the openers ask the engine's
  // OpenDialog, which this host has not (80020006), and DECORATE refuses the
  // kind 0 of an omitted argument (80070057).
  // The 37 names of the attribute dialogs' first values, the decorations,
  // their dialog openers, the two cancels and the font and size commands
  // answer: the openers ask the engine's OpenDialog, which this host has not
  // (80020006), and DECORATE and FONTSIZE refuse the kind 0 of an omitted
  // argument (80070057).
  // The 49 names of the width designation, the element formats and the
  // numbering, footnote, leader and variable-space commands answer; the
  // four width dialog openers and the reference style's dialog ask the
  // engine's OpenDialog (80020006). The owner-draw object is a stand-in of
  // this host now, so its name answers too.
  // The names of the search dialogs, the search commands, the print dialog,
  // the partial save and page style and the contents commands answer (the
  // table of contents without its values asks for window 0: a bad index);
  // the two pre-search launchers wait on the tool box's dialogs.
  // The 86 names of the menu refresh, the shortcut menus, the screen-mode
  // controls, the combos, the control-table commands, the tool bars' events,
  // the drawing buttons and the proofreading flag answer: the three picker
  // handlers and the order menu call the drawing library's macros, which
  // this host has not (80020006), the key-called shortcut menu finds no menu
  // file to load its bar from (80030002) and the shortcut menu wants its
  // values (80070057); the screen refreshes that other names reach are done
  // now too.
  // The 42 names of the field dialog chain, the field commands, the field
  // dialogs' samples and lists and the character-style list answer; the
  // merge file's chooser asks the engine's OpenDialog (80020006).
  // The proofreading styles, dictionaries, component slots and messages, the
  // hyphenation's state functions, command and procedures, the calculation
  // file's range names and the deferred start-up step answer as well.
  // The width conversion, size kinds, font lists, bold and italic toggle and
  // input attribute answer, and with the font lists the tool box's font list
  // and control refresh.
  // The 12 data-sheet names answer without a chart being edited: they find
  // none and do nothing.
  // The character and paragraph attribute dialogs' commands, the three
  // conversions, the copies, the value dialogs and the line spacing and
  // base position commands answer; the replacement without a dialog's
  // values finds none of its keys (8002000B), and the copies' options
  // dialogs ask the engine's OpenDialog (80020006).
  // The three style-format commands answer: with no formats given they copy
  // and set nothing and give no range a format; so do the column insertion
  // (no count, nothing inserted), its two dialog commands and the whole
  // alignment. The two style cancels and the other style settings answer:
  // the cancels ask the engine's OpenDialog, which this host has not, and
  // their guard shows the failure; the settings' designation gets no answer.
  // The 83 names of the chart settings answer: the presets, the apply step,
  // the gallery's chart call, the axis name, the list filler and the
  // dialog-data pair find no chart, axis, list or dialog (80040111), the
  // samples' reader has no variables to write into (80020004) and the
  // Registry refuses the two record setters' empty record (80070057).
  // The string conversion and the file name's extension answer.
  // The string conversion, the file name's extension and the evenly-spacing
  // commands, the ruby commands and the style commands answer.
  // The 9 chart editing commands and the chart delegate answer too: without
  // a chart being edited, and without an object, they do nothing.
  // The 35 names of the chart insertion and object access, the chart
  // dialogs, the two chart tool boxes and the chart file checks answer:
  // without a chart most do nothing; the insertion finds no chart project
  // and says so; the formats object is asked of the macro engine, whose
  // class this job did not register (800401F3); the file checks ask the
  // unregistered document utility (80040111) and CVL_OPENDIALOG the
  // engine's OpenDialog (80020006).
  // The 35 names of the series dialog and the data editor answer: their
  // objects are missing and the data editor shows its message; the value
  // text's split asks the engine's "Char", which this host has not (80020006).
  EXPECT_EQ(out,
            "80004001\t57\n80020004\t4\n80020005\t17\n80020006\t45\n80020009\t1\n8002000B\t12\n80030002\t1\n"
            "80040111\t34\n800401F3\t6\n80070002\t6\n80070057\t11\nok\t1303\n");
}

TEST_F(ScriptLibrary, TheRecordingSwitchesAreReadBackAndKirokuWithoutAnOperationObjectChangesNothing) {
  const std::string out = RunLib(
      "SETRECORDMACROFLG(false); SETDISCONTINUERECORDFLG(false)\n"
      "KIROKU()\n"
      "out(GETRECORDMACROFLG(), GETDISCONTINUERECORDFLG())\n"
      "SetRecordMacroFlg(true); SetDiscontinueRecordFlg(true)\n"
      "CHUSHI()\n"
      "out(GetRecordMacroFlg(), GetDiscontinueRecordFlg())\n"
      "SETRECORDMACROFLG(false); SETDISCONTINUERECORDFLG(false)\n");
  EXPECT_EQ(out, "false\tfalse\ntrue\ttrue\n");
}

// The recorder writes into the dialog's editor what the recorder object makes
// of each command: repeats counted into one line, typed text merged.
TEST_F(ScriptLibrary, TheRecorderMergesRepeatsAndTypedTextIntoLinesOfTheRecorderDialog) {
  const std::string out = RunLib(
      "running = false\n"
      "function MAVO_IsMacroExecute() return running end\n"
      "local rec = MacroEngine:CreateObject('OV.MavoMacRec.1')\n"
      "rec:SetMacroType(1001, 1); rec:SetMacroType(1002, 32)\n"
      "local ed = Dialogs:Add('RECMACRO'):GetControls('TextEditor1')\n"
      "RESETRECORDMACRO()\n"
      "RECORDMACRO(1001); RECORDMACRO(1001); RECORDMACRO(1001)\n"
      "out(ed.Text)\n"
      "RECORDMACRO(1002, {0, 5}); RECORDMACRO(1002, {0, 5}); RECORDMACRO(1002, {0, 6})\n"
      "RECORDMACRO(1207, {'ab'}); RECORDMACRO(1207, {'cd'})\n"
      "out(ed.Text)\n"
      // Typed text merges up to 256 characters; one more starts a line of its own.
      "RECORDMACRO(1207, {string.rep('x', 250)}); RECORDMACRO(1207, {'yy'}); RECORDMACRO(1207, {'z'})\n"
      "local function lines() local t = {} for l in ed.Text:gmatch('[^\\n]+') do t[#t + 1] = l end return t end\n"
      "local t = lines()\n"
      "out(#t, #t[4], t[4]:sub(1, 12), t[5])\n"
      "running = true\n"
      "RECORDMACRO(1001); RECORDMACRO(-2147483648); RECORDMACRO(-2147483647)\n"
      "out(#lines())\n");
  EXPECT_EQ(out,
            "C1001(3)\n"
            "\n"
            "C1001(3)\nC1002(2,5)\nC1002(1,6)\nC1207(abcd)\n"
            "\n"
            "5\t263\tC1207(abcdxx\tC1207(z)\n"
            "5\n");
}

// Ten thousand typed characters, as a user types a long Japanese text while
// recording: lines of 256 characters each, the rest on the last.
TEST_F(ScriptLibrary, ALongTypedTextIsRecordedInLinesOf256Characters) {
  const std::string out = RunLib(
      "function MAVO_IsMacroExecute() return false end\n"
      "local ed = Dialogs:Add('RECMACRO'):GetControls('TextEditor1')\n"
      "RESETRECORDMACRO()\n"
      "local kana = {'あ', 'い', 'う', 'え', 'お'}\n"
      "for i = 1, 10000 do RECORDMACRO(1207, {kana[i % 5 + 1]}) end\n"
      "local t = {} for l in ed.Text:gmatch('[^\\n]+') do t[#t + 1] = l end\n"
      "out(#t, utf8.len(t[1]), utf8.len(t[39]), utf8.len(t[40]))\n"
      "out(t[1]:sub(1, 21), t[40]:sub(-4))\n");
  // "C1207(" and ")" around 256 characters; 10,000 - 39 * 256 = 16 on the last.
  EXPECT_EQ(out, "40\t263\t263\t23\nC1207(いうえおあ\tあ)\n");
}

TEST_F(ScriptLibrary, AMovedCursorStartsALineAtTheEndAndAGroupIsDiscardedOrKept) {
  const std::string out = RunLib(
      "function MAVO_IsMacroExecute() return false end\n"
      "local rec = MacroEngine:CreateObject('OV.MavoMacRec.1')\n"
      "rec:SetMacroType(1001, 1)\n"
      "local ed = Dialogs:Add('RECMACRO'):GetControls('TextEditor1')\n"
      "RESETRECORDMACRO()\n"
      "RECORDMACRO(1001); RECORDMACRO(7)\n"
      "ed.CursorLine = 1; ed.CursorColumn = 1\n"
      "RECORDMACRO(1001)\n"
      "out(ed.Text)\n"
      "RECORDMACRO(-2147483648)\n"
      "RECORDMACRO(8); RECORDMACRO(9)\n"
      "RECORDMACRO(-2147483648)\n"  // a mark already set stays
      "RECORDMACRO(10)\n"
      "RECORDMACRO(-2147483647)\n"
      "out(ed.Text)\n"
      "RECORDMACRO(-2147483647)\n"
      "RECORDMACRO(-2147483648); RECORDMACRO(11); RECORDMACRO(-2147483646); RECORDMACRO(-2147483647)\n"
      "out(ed.Text)\n");
  // The moved command is not merged: it is made from its own arguments.
  EXPECT_EQ(out,
            "C1001(1)\nC7()\nC1001()\n\n"
            "C1001(1)\nC7()\nC1001()\n\n"
            "C1001(1)\nC7()\nC1001()\nC11()\n\n");
}

TEST_F(ScriptLibrary, NothingIsRecordedWithoutTheRecorderDialog) {
  const std::string out = RunLib(
      "function MAVO_IsMacroExecute() return false end\n"
      "out(err(RECORDMACRO, 1001))\n"
      "out(Dialogs.Count)\n");
  EXPECT_EQ(out, "ok nil\n0\n");
}

TEST_F(ScriptLibrary, TheMacrosWaitCursorLastsAsLongAsItsVariableAndClearingTwiceIsHarmless) {
  const std::string out = RunLib(
      "out(IsWaitCursorShown())\n"
      "local c = GETWAITCURSOROBJECT()\n"
      "local d = GetWaitCursorObject()\n"
      "out(IsWaitCursorShown())\n"
      "c = nil; collectgarbage()\n"
      "out(IsWaitCursorShown())\n"
      "d = nil; collectgarbage()\n"
      "out(IsWaitCursorShown())\n"
      "CLEARWAITCURSOR(); CLEARWAITCURSOR()\n"
      "out((HostJournal():gsub('\\n', '|')))\n");
  EXPECT_EQ(out, "false\ntrue\ntrue\nfalse\nCreateCursor 11 2|CreateCursor 11 2|\n");
}

TEST_F(ScriptLibrary, WindowsNewMakesARealControlAndTheCurrentWindowReachesIt) {
  const std::string out = RunLib(
      "local n = Windows.Count\n"
      "local w = Windows:New('OV.MavoCtrl.1')\n"
      "out(Windows.Count - n)\n"
      "w.Caption = 'first'\n"
      "out(Window.Caption, Windows:Item(1).Caption, Windows.Current.Caption)\n"
      "w.Document.Edit:Insert('abc')\n"  // a name the window lacks is its control's
      "out(Document.Edit ~= nil)\n"
      "local v = Windows:New('OV.MavoCtrl.1')\n"
      "v.Caption = 'second'\n"
      "out(Windows.Count, Window.Caption)\n"
      "local seen = {} for x in Windows._NewEnum do seen[#seen + 1] = x.Caption end\n"
      "out(table.concat(seen, ','))\n"
      "out(err(function() return Windows:New('OV.Other.1') end))\n"
      "v:Close()\n"
      "out(Windows.Count, Window.Caption)\n"
      "out(err(function() return Window.NoSuchMember end))\n");
  EXPECT_EQ(out,
            "1\n"
            "first\tfirst\tfirst\n"
            "true\n"
            "2\tsecond\n"
            "first,second\n"
            "800401F3\n"
            "1\tfirst\n"
            "80020006\n");
}

TEST_F(ScriptLibrary, TimersAreAddedByNameAndAnUnknownNameRaises) {
  const std::string out = RunLib(
      "local t = Timers:Add('OnTimeoutPreLoad')\n"
      "t.Interval = 500; t.Enable = true\n"
      "out(Timers.Count, Timers:Item('ontimeoutpreload').Interval)\n"
      "out(err(function() return Timers:Item('NoSuchTimer') end))\n"
      "out(err(function() return Timers:Fire('OnTimeoutPreLoad') end))\n"
      "Timers:Remove('OnTimeoutPreLoad')\n"
      "out(Timers.Count)\n");
  // The library's timer event ends the preload timer, which removes itself.
  EXPECT_EQ(out, "1\t500\n8002000B\nok true\n0\n");
}

TEST_F(ScriptLibrary, DialogsHoldFormsWhoseControlsJournalTheirPutsAndListsKeepTheirCells) {
  platform::ResetMessageBoxesForTests();
  platform::QueueMessageBoxAnswer(platform::IDCANCEL);
  const std::string out = RunLib(
      "local f = Dialogs:Add('FORM1')\n"
      "local e = f:AddControl('Edit1')\n"
      "e.Text = 'hello'; e.Value = 3\n"
      "out(e.Text, f:GetControls('edit1').Value, Dialogs:Item('form1') ~= nil, Dialogs:Item('none') == nil)\n"
      "local l = f:AddControl('List1', 'list')\n"
      "l:AddTail('a'); l:AddTail('b')\n"
      "l:GetCells(2).Selected = true\n"
      "l:SetFocusIndex(2)\n"
      "out(l:GetCount(), l:GetCells(2).Caption, l:GetCells(2).Selected, l:GetFocusIndex())\n"
      "l:RemoveAll()\n"
      "out(l:GetCount(), l:GetFocusIndex())\n"
      "out(f:Show())\n"
      "out((HostJournal():gsub('\\n', '|')))\n"
      "Dialogs:Remove('FORM1')\n"
      "out(Dialogs.Count)\n");
  EXPECT_EQ(out,
            "hello\t3\ttrue\ttrue\n"
            "2\tb\ttrue\t2\n"
            "0\t0\n"
            "2\n"
            "FORM1.Edit1.Text=hello|FORM1.Edit1.Value=3|\n"
            "0\n");
  const auto boxes = platform::TakeMessageBoxLog();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, u"FORM1");
}

TEST_F(ScriptLibrary, TheMacroEngineMakesObjectsAndErrorObjects) {
  const std::string out = RunLib(
      "out(err(function() return MacroEngine:CreateObject('OV.NoSuchClass.1') end))\n"
      "local e = MacroEngine:CreateErrorObject()\n"
      "e.Message = 'bad'\n"
      "out(e.Message, err(function() e:Raise() end))\n"
      "out(MacroEngine:GetBreakKeySave(false), MacroEngine:GetBreakKeySave(true))\n"
      "out(#MacroEngine.Referencelist)\n"
      "Application.Caption = 'Mavo'\n"
      "out(Application.Caption, Application.Windows.Count, err(function() Application:Quit() end))\n"
      "out(MacroEngine:CreateObject('OV.MavoLibrary.1') ~= nil)\n");
  // The quit asks the library's quit question first.
  EXPECT_EQ(out, "800401F3\nbad\t80020009\ntrue\tfalse\n0\nMavo\t0\tok nil\ntrue\n");
}

// The script's own function comes before the library's of the same name.
TEST_F(ScriptLibrary, AScriptFunctionIsFoundBeforeTheLibrarysName) {
  const std::string out = RunLib(
      "function CreateCursor(a, b) return nil end\n"
      "out(GETWAITCURSOROBJECT() == nil)\n");
  EXPECT_EQ(out, "true\n");
}

// As a user runs it: the program, a script file, the registered modules.
TEST_F(ScriptLibrary, MavoScriptGivesAScriptFileTheLibrarysNames) {
  const std::string file = Folder() + "/names.lua";
  {
    std::ofstream f(file);
    f << "local ok, e = pcall(ONDEBUGPOSTTIMER)\n"
         "print(ok, string.format('%08X', e.code))\n"
         "print(APLIB_DBGPROFILEOFF(1, 2))\n"
         "SETRECORDMACROFLG(true)\n"
         "print(GetRecordMacroFlg())\n";
  }
  const auto r = testing::RunMavo(Folder(), "script names.lua");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output, "false\t80004001\nnil\ntrue\n");
}

}  // namespace
}  // namespace mavo::host
