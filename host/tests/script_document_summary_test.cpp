// What a save and a print leave in the document's file, as the
// document-information fields of a script show it: the pages and paper of
// the last save, who saved it, the editing time and the last printing.

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "host/tests/script_output_fixture.h"
#include "platform/print/print_document.h"
#include "platform/storage/tests/scratch_path.h"
#include "platform/settings/registered_user.h"

namespace mavo::host {
namespace {

class ScriptDocumentSummary : public testing::ScriptOutputTest {};

// One script builds a two-page document, saves it, tries the print-date field, prints, saves again
// and only then inserts the five fields. The output is compared in two parts because the seconds
// of the editing time differ from run to run.
TEST_F(ScriptDocumentSummary, FieldsShowThePagesPaperEditorEditingTimeAndLastPrintingOfTheFile) {
  const std::filesystem::path folder = platform::testing::ScratchFile("script_document_summary");
  // Clears what an earlier run left, so the save starts from an empty folder.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string file = (folder / "summary.omd").string();
  // Set before the script runs, because PrintOut is called inside it.
  platform::SetPrintDestination({(folder / "printed.pdf").string(), platform::PrintFileKind::kPdf, 1});
  const std::string shown = Run(std::string(testing::kTextOf) +
                                "local doc = Control.Document\n"
                                "local function field(item)\n"
                                "  doc.Edit:Insert('|')\n"
                                "  return doc.Edit:InsertDocumentInfoField('k', 0, 1, item)\n"
                                "end\n"
                                "doc.Edit:Insert('one')\n"
                                "doc.Edit:InsertPageBreak()\n"
                                "doc.Edit:Insert('two')\n"
                                "out('save', doc:SaveAs('" + file + "'))\n"
                                "out('unprinted', field('前回印刷日付'))\n"
                                "out('print', doc:PrintOut(1, 2, 1, false, 1, false, 0, false, 0, 0, 0, 0, 0, 0, 0, true))\n"
                                "out('again', doc:Save())\n"
                                "for _, item in ipairs({'総ﾍﾟｰｼﾞ数', '用紙ｻｲｽﾞ', '現在編集者', '前回印刷日付', '総編集時間'}) do\n"
                                "  out(item, field(item))\n"
                                "end\n"
                                "local paper = doc.PageSetup.__PaperName\n"
                                "local t = text(doc)\n"
                                "out('paper', paper ~= nil and paper ~= '', t:find('|' .. paper .. '|', 1, true) ~= nil)\n"
                                "out('text', (t:gsub('|' .. paper .. '|', '|PAPER|')))\n",
                                "document_summary");
  // Comes before the first assertion, so a failing one cannot leave the destination set for later
  // tests.
  platform::ClearPrintDestination();
  std::tm today{};
  const std::time_t now = std::time(nullptr);
  localtime_r(&now, &today);
  // Month and day carry no leading zero: tm_year 126, tm_mon 0 and tm_mday 5 give 2026/1/5.
  const std::string date = std::to_string(today.tm_year + 1900) + "/" + std::to_string(today.tm_mon + 1) + "/" +
                           std::to_string(today.tm_mday);
  std::string user;
  for (const char16_t c : platform::CurrentUserName()) user.push_back(static_cast<char>(c));
  // With no user name the editor field is expected to show a single space.
  if (user.empty()) user = " ";
  // field() inserts its bar before trying the item, so the refused print date leaves a bar of its
  // own: hence the two bars between "two" and the page count 2. The script swaps the paper's name
  // for PAPER, which keeps this text independent of the default paper.
  const std::string expected =
      "save\t0\n"
      "unprinted\tfalse\n"  // never printed: no such item to show
      "print\t0\n"
      "again\t0\n"
      "総ﾍﾟｰｼﾞ数\ttrue\n"
      "用紙ｻｲｽﾞ\ttrue\n"
      "現在編集者\ttrue\n"
      "前回印刷日付\ttrue\n"
      "総編集時間\ttrue\n"
      "paper\ttrue\ttrue\n"
      "text\tone/two||2|PAPER|" + user + "|" + date + "|0:0:";
  // Has to be fatal: with output shorter than expected, the substr below would throw
  // std::out_of_range. After a match only the seconds and the line end remain, so "0:0:3" leaves
  // "3" and a newline, two characters.
  ASSERT_EQ(shown.substr(0, std::min(shown.size(), expected.size())), expected) << shown;
  // The seconds the script took.
  EXPECT_EQ(shown.substr(expected.size()).size(), 2u) << shown;
}

}  // namespace
}  // namespace mavo::host
