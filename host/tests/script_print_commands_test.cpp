// Printing from the print dialog as the user runs it: the command by name,
// "印刷01" answered by the script (its initialisation run as the dialog
// does), and the PDF the print layer writes read back page by page.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "editor-control/rendering/tests/pdf_text_pages.h"
#include "host/tests/run_mavo.h"
#include "host/tests/script_designation_fixture.h"
#include "platform/print/print_document.h"
#include "platform/storage/tests/scratch_path.h"

namespace mavo::host {
namespace {

using testing::DesignationScriptTest;

bool HavePdfText() { return std::system("command -v pdftotext >/dev/null 2>&1") == 0; }

// Three pages "一", "二", "三"; a printer; the dialog sets the arguments the
// script lists, then confirms with RetStatus 1 (or as given).
constexpr char kPrintPrelude[] = R"LUA(
for i, t in ipairs({'一ページ', '二ページ', '三ページ'}) do
  if i > 1 then doc.Edit:InsertPageBreak() end
  doc.Edit:Insert(t)
end
GETPRINTER().NameList = {'PDF'}
dialogArgs, dialogAnswer, opened = {}, 0, 0
function OpenDialog(name, options)
  opened = opened + 1
  out('dialog', name, options.LIBRARY)
  INITIALIZEPRINTDIALOG(Dialogs:Add(name))
  for k, v in pairs(dialogArgs) do PUTPRINTDIALOGARGS(k, v) end
  return dialogAnswer
end
)LUA";

class ScriptPrintCommands : public DesignationScriptTest {
 protected:
  void SetUp() override {
    DesignationScriptTest::SetUp();
    folder_ = platform::testing::ScratchFile("script_print_commands");
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    platform::ClearPrintDestination();
    DesignationScriptTest::TearDown();
  }
  std::string RunPrint(const std::string& body, const std::string& pdf) {
    platform::SetPrintDestination({(folder_ / pdf).string(), platform::PrintFileKind::kPdf, 1});
    return RunEdit(std::string(kPrintPrelude) + body);
  }
  std::vector<std::string> Pages(const std::string& pdf) {
    const std::filesystem::path file = folder_ / pdf;
    if (!std::filesystem::exists(file)) return {"(none)"};
    return ovmavo::testing::PdfTextPages(
        testing::RunIn(folder_.string(), "pdftotext -layout '" + file.string() + "' -").output);
  }
  std::filesystem::path folder_;
};

// From 2 to 3 prints two pages and records them with the fields counted
// from 1 (object page and field print) as they are recorded; the
// dialog's three kept values reach "印刷01" and the printer's options.
TEST_F(ScriptPrintCommands, ThePagesFromToArePrintedAndRecorded) {
  const std::string out = RunPrint(R"LUA(
SETDIALOGDATA({'印刷01', {0, 4, 5}})
dialogArgs = {From = 2, To = 3, Copies = 1, RetStatus = 1}
RESETRECORDMACRO(); SETRECORDMACROFLG(1)
journal()
FILEPRINT('印刷')
local j = journal()
SETRECORDMACROFLG(0)
out(record(), j:match('PrinterSetup%.xovPrintOptions[^|]*'), table.concat(GETDIALOGDATA({'印刷01'})[2], ','))
out(Window.Modal, boxes())
)LUA",
                                   "pages.pdf");
  EXPECT_EQ(out,
            "dialog\t印刷01\tInitializePrintDialog\n"
            "C1655(2,3,1,0,1,1,1,0,1,1,10000,0)|\tPrinterSetup.xovPrintOptions GradationMode=5 PostScriptMode=4\t0,4,5\n"
            "false\t\n");
  if (!HavePdfText()) GTEST_SKIP() << "no pdftotext";
  EXPECT_EQ(Pages("pages.pdf"), (std::vector<std::string>{"二ページ-2-", "三ページ-3-"}));
}

// Mode 2 prints the caret's page alone and records it as both ends.
TEST_F(ScriptPrintCommands, TheCaretsPageAloneInModeTwo) {
  const std::string out = RunPrint(R"LUA(
cur.Page = 2; cur.Row = 1; cur.Column = 1
dialogArgs = {PrintMode = 2, RetStatus = 1}
RESETRECORDMACRO(); SETRECORDMACROFLG(1)
FILEPRINT('印刷')
SETRECORDMACROFLG(0)
out(record())
)LUA",
                                   "caret.pdf");
  EXPECT_EQ(out,
            "dialog\t印刷01\tInitializePrintDialog\n"
            "C1655(2,2,1,0,1,1,1,0,1,1,10000,0)|\n");
  if (!HavePdfText()) GTEST_SKIP() << "no pdftotext";
  EXPECT_EQ(Pages("caret.pdf"), (std::vector<std::string>{"二ページ-2-"}));
}

// A print still waiting in the background is asked about before the
// dialog: deleting it stops the command, going on opens the dialog. The
// jobs print into a pipe that nobody reads until the script says "go", so
// they stay pending for as long as the script needs; then every writer is
// drained so that the jobs can end.
TEST_F(ScriptPrintCommands, APendingBackgroundPrintIsAskedAboutFirst) {
  const std::filesystem::path pipe = folder_ / "pending.pdf";
  const std::filesystem::path go = folder_ / "go";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  std::atomic<bool> stop{false};
  std::thread reader([&] {
    while (!stop && !std::filesystem::exists(go)) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    char buffer[4096];
    while (!stop) {
      const int fd = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
      if (fd < 0) break;
      while (::read(fd, buffer, sizeof buffer) > 0) {
      }
      ::close(fd);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  const std::string out = RunPrint("GO = '" + go.string() + "'\n" + R"LUA(
local function background() doc:PrintOut(1, 3, 1, false, 1, false, 0, false, 0, 0, 1, 10000, 1, 0, 0, false) end
background()
out('pending', doc.PrintingObjectCount)
dialogArgs = {RetStatus = 2}
Screen:Answer(3)
FILEPRINT('印刷')
out('deleted', opened, boxes())
background()
Screen:Answer(1)
FILEPRINT('印刷')
out('went on', opened, boxes())
io.open(GO, 'w'):close()
)LUA",
                                   "pending.pdf");
  stop = true;
  reader.join();
  EXPECT_EQ(out,
            "pending\t1\n"
            "deleted\t0\t印刷待ちのジョブがあります。\n"
            "dialog\t印刷01\tInitializePrintDialog\n"
            "went on\t1\t印刷待ちのジョブがあります。\n");
}

// No printer: no dialog, no message; a dialog cancelled or confirmed
// without RetStatus 1 prints nothing; a failure inside the dialog's way
// shows its message and still ends the modal phase.
TEST_F(ScriptPrintCommands, NothingPrintsWithoutPrinterConfirmationOrRetStatusAndAFailureEndsTheModalPhase) {
  const std::string out = RunPrint(R"LUA(
GETPRINTER().NameList = nil
FILEPRINT('印刷')
out(opened, boxes())
GETPRINTER().NameList = {'PDF'}
dialogAnswer = 1; dialogArgs = {RetStatus = 1}
FILEPRINT('印刷')
dialogAnswer = 0; dialogArgs = {RetStatus = 2}
FILEPRINT('印刷')
out(opened, Window.Modal, boxes())
function OpenDialog() Window.Modal = true; error('the dialog fails') end
FILEPRINT('印刷')
out(Window.Modal, boxes())
)LUA",
                                   "none.pdf");
  EXPECT_EQ(out,
            "0\t\n"
            "dialog\t印刷01\tInitializePrintDialog\n"
            "dialog\t印刷01\tInitializePrintDialog\n"
            "2\tfalse\t\n"
            "false\t文書を閉じることができませんでした。\n");
  EXPECT_EQ(Pages("none.pdf"), (std::vector<std::string>{"(none)"}));
}

// Label paper prints through TackPrintOut from the first label asked for;
// its field print is recorded + 1.
TEST_F(ScriptPrintCommands, LabelPaperPrintsLabelsAndRecordsThem) {
  const std::string out = RunPrint(R"LUA(
local s = doc.PageSetup; s:__Initialize()
GETPAPERS():AddPaper(s.__PaperName, 2, 2, 5)
dialogArgs = {TackSealPosition = 3, FieldPrint = 2, RetStatus = 1}
RESETRECORDMACRO(); SETRECORDMACROFLG(1)
FILEPRINT('印刷')
SETRECORDMACROFLG(0)
local t = GETPRINTDIALOGARGS()
out(t.IsTack, t.TackSealMax, record())
)LUA",
                                   "labels.pdf");
  EXPECT_EQ(out,
            "dialog\t印刷01\tInitializePrintDialog\n"
            "1\t10\tC1654(1,10000,1,0,3,1,10000,3,0)|\n");
}

// The table as the dialog starts it, a put read back, and the next
// initialisation putting Copies back to 1; with a range designated the
// print mode is 3.
TEST_F(ScriptPrintCommands, TheArgumentTableRoundTripsAndStartsAsTheDialogNeeds) {
  const std::string out = RunPrint(R"LUA(
local function show(t)
  local keys = {}
  for k in pairs(t) do keys[#keys + 1] = k end
  table.sort(keys)
  local s = {}
  for _, k in ipairs(keys) do s[#s + 1] = k .. '=' .. tostring(t[k]) end
  return table.concat(s, ' ')
end
out(show(GETPRINTDIALOGARGS()))
SETDIALOGDATA({'印刷01', {1, 2, 3}})
INITIALIZEPRINTDIALOG(Dialogs:Add('印刷01'))
out(show(GETPRINTDIALOGARGS()))
local copies = ByRef(3)
PUTPRINTDIALOGARGS('Copies', copies)
out(GETPRINTDIALOGARGS().Copies)
doc.Edit:SelectAll(1, false); Ranges:Add()
INITIALIZEPRINTDIALOG(Dialogs:Add('印刷01'))
out(GETPRINTDIALOGARGS().Copies, GETPRINTDIALOGARGS().PrintMode)
Ranges:Release(2)
out(PRINTINGERRORMSG(0x1010A28))
Screen:Answer(2)
out(PRINTINGERRORMSG(0x1010A30), boxes())
)LUA",
                                   "table.pdf");
  EXPECT_EQ(out,
            "\n"
            "AddPageNumber=1 BackGroundPrint=1 Copies=1 FieldPrint=0 FillRangeMode=0 From=1 FromRecord=1 GradationMode=3 "
            "InitialPageNumber=1 IsAddPageNumber=1 IsInsertFile=0 IsObjectPage=1 IsTack=0 ObjectPage=0 PostScriptMode=2 "
            "PrintMode=1 PrintToFile=0 ReversePrint=0 SimplePrint=0 TackSealPosition=1 To=10000 ToRecord=10000\n"
            "3\n"
            "1\t3\n"
            "0\n"
            "4\t範囲の印刷ができませんでした。\n");
}

// A designated range prints alone: the range is asked for, printed through
// the range, recorded and released.
TEST_F(ScriptPrintCommands, ARangeIsDesignatedPrintedAloneAndRecorded) {
  const std::string out = RunPrint(R"LUA(
function EndHere() NOTICERANGESTATUSCHANGED(1) end
cur.Page = 2; cur.Row = 1; cur.Column = 1
WorkPlace:QueueAnswer('Start', 'EndHere')
dialogArgs = {PrintMode = 3, Copies = 1, RetStatus = 1}
RESETRECORDMACRO(); SETRECORDMACROFLG(1)
FILEPRINT('印刷')
SETRECORDMACROFLG(0)
out(record(), ranges(), WorkPlace:PendingAnswers(), boxes())
)LUA",
                                   "range.pdf");
  EXPECT_EQ(out,
            "dialog\t印刷01\tInitializePrintDialog\n"
            "C1699(2)|C1137()|C1135(1,1)|C1653(1,0,1,1,10000,0)|\t0:\t0\t\n");
  if (!HavePdfText()) GTEST_SKIP() << "no pdftotext";
  // One sheet with the range's line alone (its page number is the print's).
  const std::vector<std::string> pages = Pages("range.pdf");
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].rfind("二ページ", 0), 0u) << pages[0];
  EXPECT_EQ(pages[0].find("一ページ"), std::string::npos);
  EXPECT_EQ(pages[0].find("三ページ"), std::string::npos);
}

// A range in a layout box lies outside the body: its print fails with
// 0x1010A30, the retry asks for the range again, and the cancel ends it
// without a further message.
TEST_F(ScriptPrintCommands, AFailedRangePrintAsksAgainUntilCancelled) {
  const std::string out = RunPrint(R"LUA(
function EndHere() NOTICERANGESTATUSCHANGED(1) end
local box = doc.LayoutBoxes:Add('箱', 10, 10, 40, 20)
box:Activate()
doc.Edit:Insert('箱の中の文字')
cur:JumpStart()
WorkPlace:QueueAnswer('Start', 'EndHere', 'Start', 'EndHere')
Screen:Answer(1); Screen:Answer(2)
dialogArgs = {PrintMode = 3, RetStatus = 1}
RESETRECORDMACRO(); SETRECORDMACROFLG(1)
FILEPRINT('印刷')
SETRECORDMACROFLG(0)
out((record():gsub('C1699%(2%)|C1137%(%)|C1135%(1,1%)|', '')), WorkPlace:PendingAnswers(), boxes())
)LUA",
                                   "retry.pdf");
  EXPECT_EQ(out,
            "dialog\t印刷01\tInitializePrintDialog\n"
            "C1653(1,0,1,1,10000,0)|C1653(1,0,1,1,10000,0)|\t0\t"
            "範囲の印刷ができませんでした。|範囲の印刷ができませんでした。\n");
  EXPECT_EQ(Pages("retry.pdf"), (std::vector<std::string>{"(none)"}));
}

}  // namespace
}  // namespace mavo::host
