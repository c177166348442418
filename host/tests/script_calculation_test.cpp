// Table calculation as a script reaches it through the Edit object: the
// prompts of a formula and the registration file of ready-made formulas,
// with real files in a fresh folder.

#include <stdlib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "host/tests/script_output_fixture.h"

namespace mavo::host {
namespace {

class ScriptCalculation : public testing::ScriptOutputTest {
 protected:
  std::string Run(const std::string& script) {
    return ScriptOutputTest::Run("local ed = Control.Document.Edit\n" + script, "=calculation");
  }
  void SetUp() override {
    ScriptOutputTest::SetUp();
    std::string tmpl = (std::filesystem::temp_directory_path() / "mavo-calc-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    folder_ = tmpl;
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
    ScriptOutputTest::TearDown();
  }
  const std::string& Folder() const { return folder_; }
  static std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

 private:
  std::string folder_;
};

TEST_F(ScriptCalculation, CalculateModeListsThePositionsToPointTo) {
  const std::string out = Run(
      "local function show(p) local t = {} for i = 1, #p do t[#t + 1] = p[i] end out(#p, table.concat(t, '|')) end\n"
      "show(ed:GetCalculateMode('＃合計＝Ｚ'))\n"
      "show(ed:GetCalculateMode('単 価＊個数＝金額', 1, 2))\n"
      "show(ed:GetCalculateMode('Ａ＋Ｂ'))\n"
      "show(ed:GetCalculateMode('Ａ＋1234567890123＝Ｚ'))\n");
  EXPECT_EQ(out,
            "4\t［合計］の始点を指定してください|［合計］の終点を指定してください|"
            "［Ｚ］の始点を指定してください|［Ｚ］の終点を指定してください\n"
            "4\t［単価］の位置を指定してください|［個数］の位置を指定してください|"
            "［金額］の始点を指定してください|［金額］の終点を指定してください\n"
            "0\t\n"
            "0\t\n");
}

TEST_F(ScriptCalculation, TheRegistrationFileKeepsTheListAndLeavesOtherFilesAlone) {
  const std::string list = Folder() + "/list.cal";
  const std::string notes = Folder() + "/notes.txt";
  std::ofstream(notes, std::ios::binary) << "not a list of formulas";
  const std::string out = Run(
      "local function show(p) local t = {} for i = 1, #p do t[#t + 1] = p[i] end out(#p, table.concat(t, '|')) end\n"
      "out('name', ed:SetCalculateFileName('" + list + "'))\n"
      "show(ed:ReadCalculateExpression())\n"
      "ed:WriteCalculateExpression({'Ａ＋Ｂ＝Ｚ', string.rep('x', 70)})\n"
      "show(ed:ReadCalculateExpression())\n"
      "out('other', ed:SetCalculateFileName('" + notes + "'))\n"
      "show(ed:ReadCalculateExpression())\n"
      "ed:WriteCalculateExpression({'Ｘ＝Ｚ'})\n"
      "out('missing folder', ed:SetCalculateFileName('" + Folder() + "/none/list.cal'))\n");
  EXPECT_EQ(out,
            "name\t0\n"
            "7\t＃合計＝Ｚ|％平均＝Ｚ|単価＊個数＝金額|Ａ＊1.05＝Ｚ|Ａ＋Ｂ＝Ｚ|Ａ＋Ｂ＋Ｃ＝Ｚ|Ａ／Ｂ＝Ｚ\n"
            "2\tＡ＋Ｂ＝Ｚ|" + std::string(60, 'x') + "\n"
            "other\t0\n"
            "7\t＃合計＝Ｚ|％平均＝Ｚ|単価＊個数＝金額|Ａ＊1.05＝Ｚ|Ａ＋Ｂ＝Ｚ|Ａ＋Ｂ＋Ｃ＝Ｚ|Ａ／Ｂ＝Ｚ\n"
            "missing folder\t16851459\n");
  EXPECT_EQ(Bytes(notes), "not a list of formulas") << "neither the read nor the write touched it";
  const std::string saved = Bytes(list);
  ASSERT_EQ(saved.size(), 144u + 4 + 2 * 68);
  EXPECT_EQ(saved.substr(0, 5), std::string("CAL7\0", 5));
  EXPECT_EQ(saved[144], 2);
}

}  // namespace
}  // namespace mavo::host
