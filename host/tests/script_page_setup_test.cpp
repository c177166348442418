// The page setup as a host's dialog drives it from a script.

#include <lauxlib.h>
#include <lua.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "host/script/lua_binding.h"
#include "host/tests/page_setup_arguments.h"
#include "host/tests/run_mavo.h"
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

// A printed sheet as `pdftotext -layout` reads it: how many of its rows show
// body text, and the most characters on one row. The body is typed of あ and
// い alone, so the page number's row does not count.
struct SheetRows {
  std::size_t rows = 0;
  std::size_t widest = 0;
  std::string text;  // the body's characters in reading order
};

std::vector<SheetRows> LayoutSheets(const std::string& layout) {
  std::vector<SheetRows> sheets(1);
  std::size_t from = 0;
  while (from <= layout.size()) {
    std::size_t end = layout.find_first_of("\n\f", from);
    if (end == std::string::npos) end = layout.size();
    const std::string row = layout.substr(from, end - from);
    std::size_t count = 0;
    for (std::size_t at = 0; at + 2 < row.size(); ++at) {
      if (row.compare(at, 3, "\xE3\x81\x82") == 0 || row.compare(at, 3, "\xE3\x81\x84") == 0) {
        sheets.back().text += row.substr(at, 3);
        ++count;
        at += 2;
      }
    }
    if (count > 0) {
      ++sheets.back().rows;
      sheets.back().widest = std::max(sheets.back().widest, count);
    }
    if (end < layout.size() && layout[end] == '\f') sheets.emplace_back();
    from = end + 1;
  }
  while (!sheets.empty() && sheets.back().rows == 0) sheets.pop_back();
  return sheets;
}

// What a user gets on paper: a page set to 30 characters by 40 lines, 45
// paragraphs of 35 characters (each a full line and a line of 5, 90 lines),
// a typed page break and three characters after it, saved, and the saved
// document converted to PDF by `mavo convert`. The sheets hold 40, 40 and 10
// lines of at most 30 characters, and the text after the break stands alone
// on a fourth. Down a vertical page the reader's rows run across the columns:
// 30 rows, each crossing up to 40 columns.
TEST_F(ScriptPageSetup, ASavedThirtyByFortyPageWithABreakConvertsToSheetsOfThatGrid) {
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "no pdftotext";
  const struct {
    const char* what;
    int flow;
    std::size_t rows[3];
    std::size_t widest[3];
  } cases[] = {
      {"horizontal", 1, {40, 40, 10}, {30, 30, 30}},
      {"vertical", 2, {30, 30, 30}, {40, 40, 10}},
  };
  const std::filesystem::path folder = std::filesystem::path(Folder()) / "grid";
  std::filesystem::create_directories(folder);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string document = (folder / (std::string(c.what) + ".omd")).string();
    const std::string out = Run(std::string(testing::kPageSetupArguments) +
                                "local doc = Control.Document\n"
                                "local s = doc.PageSetup\n"
                                "s:__Initialize()\n"
                                "local v = values(s)\n"
                                "v[5] = " + std::to_string(c.flow) + "\n"  // __TextFlow
                                "v[13] = 60\n"                              // __CharCount, in half columns
                                "v[14] = 40\n"                              // __LineCount
                                "v[46] = 0\n"                               // ColumnType: the counts decide
                                "out('set', s:__SetDocumentStyle(table.unpack(v, 1, #NAMES)), s:Reflect())\n"
                                "s:__End()\n"
                                "local t = {}\n"
                                "for i = 1, 45 do t[i] = string.rep('\\u{3042}', 35) end\n"
                                "out('typed', doc.Edit:Insert(table.concat(t, '\\n') .. '\\n'))\n"
                                "out('break', doc.Edit:InsertPageBreak())\n"
                                "out('after', doc.Edit:Insert('\\u{3044}\\u{3044}\\u{3044}'))\n"
                                "out('saved', doc:SaveAs('" + document + "'))\n");
    ASSERT_EQ(out, "set\ttrue\t0\ntyped\t0\nbreak\t0\nafter\t0\nsaved\t0\n");
    const std::string pdf = std::string(c.what) + ".pdf";
    const testing::RunResult converted = testing::RunMavo(folder.string(), "convert " + testing::Quoted(document) + " " + pdf);
    ASSERT_EQ(converted.exitCode, 0) << converted.output;
    const testing::RunResult read = testing::RunIn(folder.string(), "pdftotext -layout " + pdf + " -");
    ASSERT_EQ(read.exitCode, 0) << read.output;
    const std::vector<SheetRows> sheets = LayoutSheets(read.output);
    ASSERT_EQ(sheets.size(), 4u) << read.output;
    for (std::size_t i = 0; i < 3; ++i) {
      SCOPED_TRACE("sheet " + std::to_string(i + 1));
      EXPECT_EQ(sheets[i].rows, c.rows[i]);
      EXPECT_EQ(sheets[i].widest, c.widest[i]);
      EXPECT_EQ(sheets[i].text.find("\xE3\x81\x84"), std::string::npos) << "no text from after the break";
    }
    EXPECT_EQ(sheets[3].text, "\xE3\x81\x84\xE3\x81\x84\xE3\x81\x84") << "the text after the break opens a sheet";
  }
}

}  // namespace
}  // namespace mavo::host
