// A table through `mavo convert` as a user runs it: RTF with a table into a
// document file, the document out as RTF, and that RTF read back.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "host/tests/run_mavo.h"
#include "host/tests/script_output_fixture.h"
#include "platform/com/module_loader.h"
#include "platform/settings/tests/temp_settings_home.h"

namespace mavo::host {
namespace {

using testing::RunMavo;
using testing::RunResult;

std::string Read(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The rows and cells of an RTF text with the cells' words: "[" a row, "|" a
// cell's end, "]" the row's end.
std::string Shape(const std::string& rtf) {
  std::string out;
  for (std::size_t i = 0; i < rtf.size(); ++i) {
    if (rtf.compare(i, 6, "\\trowd") == 0) out += "[";
    if (rtf.compare(i, 6, "\\cell ") == 0) out += "|";
    if (rtf.compare(i, 5, "\\row ") == 0) out += "]";
    if (rtf.compare(i, 2, " {") == 0 && i + 3 < rtf.size() && (rtf[i + 2] != '\\' || rtf[i + 3] == '\'')) {
      const std::size_t end = rtf.find('}', i + 2);
      out += rtf.substr(i + 2, end - i - 2);
    }
  }
  return out;
}

class ConvertRtfTable : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/libovmavo.so"), platform::S_OK);
    folder_ = std::filesystem::path(home_.folder()) / "tables";
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { platform::FreeUnusedLibraries(); }
  RunResult Run(const std::string& arguments) { return RunMavo(folder_.string(), "convert " + arguments); }

  platform::TempSettingsHome home_;
  std::filesystem::path folder_;
};

TEST_F(ConvertRtfTable, ATableGoesOutAsRowsAndCellsAndComesBack) {
  const std::string box = "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10"
                          "\\clbrdrr\\brdrs\\brdrw10";
  std::ofstream(folder_ / "in.rtf", std::ios::binary)
      << "{\\rtf1\\ansi\\ansicpg932{\\fonttbl{\\f0\\fmodern\\fcharset128 Mincho;}}"
         "\\paperw11906\\paperh16838\\margl1701\\margr1701\\f0 before\\par"
         "\\trowd" << box << "\\cellx2835" << box << "\\cellx5669" << box << "\\cellx8504"
      << "\\pard\\intbl \\'90\\'e1\\cell {\\b two}\\cell three\\cell\\row"
         "\\trowd" << box << "\\cellx2835" << box << "\\cellx5669" << box << "\\cellx8504"
      << "\\pard\\intbl x\\cell y\\cell z\\cell\\row\\pard after\\par}";
  RunResult r = Run("in.rtf doc.omd");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  r = Run("doc.omd out.rtf");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const std::string out = Read(folder_ / "out.rtf");
  EXPECT_EQ(Shape(out), "[\\'90\\'e1|two|three|][x|y|z|]") << out;
  EXPECT_NE(out.find("\\b {two}"), std::string::npos) << "a cell's runs keep their look: " << out;
  EXPECT_LT(out.find(" before}"), out.find("\\trowd")) << out;
  EXPECT_GT(out.find(" after}"), out.rfind("\\row ")) << out;

  // Read back, the table is the same table.
  r = Run("out.rtf back.omd");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  r = Run("back.omd again.rtf");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(Shape(Read(folder_ / "again.rtf")), Shape(out));
}

// The same from a script: an RTF table loaded into the live document, saved as
// RTF by the document's SaveAs, and that file loaded again.
class ScriptRtfTable : public testing::ScriptOutputTest {};

TEST_F(ScriptRtfTable, SaveAsRtfWritesTheTableAndLoadsItBack) {
  // The fixture's settings home holds the registration: the files go beside it.
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "script_rtf_table";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string box = "\\clbrdrt\\brdrs\\clbrdrl\\brdrs\\clbrdrb\\brdrs\\clbrdrr\\brdrs";
  std::ofstream(folder / "in.rtf", std::ios::binary)
      << "{\\rtf1\\ansi{\\fonttbl{\\f0 Century;}}\\f0 \\trowd" << box << "\\cellx3000" << box
      << "\\cellx6000\\pard\\intbl left\\cell right\\cell\\row}";
  const std::string in = (folder / "in.rtf").string(), out = (folder / "out.rtf").string();
  const std::string printed = Run(
      "local doc = Control.Document\n"
      "out('load', doc:Load('" + in + "', nil, 102))\n"
      "out('save', doc:SaveAs('" + out + "', nil, nil, nil, 102))\n"
      "out('again', doc:Load('" + out + "', nil, 102))\n"
      "doc.Edit:SelectAll(1, false)\n"
      "out('text', doc.Ranges:Add():GetString())\n",
      "rtf_table");
  EXPECT_EQ(printed, "load\t0\nsave\t0\nagain\t0\ntext\tleftright\n");
  EXPECT_EQ(Shape(Read(folder / "out.rtf")), "[left|right|]");
}

}  // namespace
}  // namespace mavo::host
