// Summarizing and the select list as a script reaches them: the document's
// SummarizerInterface and its members by name, the select-list members, and
// a saved document opened again.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_output_fixture.h"

namespace mavo::host {
namespace {

class ScriptSummarizer : public testing::ScriptOutputTest {
 protected:
  std::string Run(const std::string& script) { return ScriptOutputTest::Run(std::string(kHelpers) + script, "=summary"); }
  static constexpr char kHelpers[] =
      "local doc = Control.Document\n"
      "local ed = doc.Edit\n"
      "local s = doc.SummarizerInterface\n"
      "local function seven()\n"
      "  ed:Insert('東京の天気は晴れ。\\n大阪は雨。\\n東京の気温。\\n名古屋は曇り。\\n京都の天気。\\n東京の空。\\n札幌は雪。')\n"
      "end\n";
};

TEST_F(ScriptSummarizer, SettingsKeepWhatTheyAreGivenInTheirOwnWay) {
  const std::string out = Run(
      "local function lang(v) s.Language = v; return s.Language end\n"
      "out('language', lang(0), lang(4), lang(-1), lang(2), lang(1))\n"
      "local function path(v) s.DataPath = v; return '[' .. s.DataPath .. ']' end\n"
      "out('path', path('a\\\\'), path('\\\\'), path('a\\\\\\\\'), path('b'))\n"
      "out('fresh', s.Status, s.Rate, s.RateUnit, s:GetCount(2), s.StatusEnable)\n"
      "s.Status = 5\n"
      "out('status', s.Status)\n"
      "s:SetCharacterColor(2, 255)\n"
      "s:SetCharacterColor(4, 99)\n"
      "out('colour', s:GetCharacterColor(2), s:GetCharacterColor(4), s:GetCharacterColor(1), s:GetPatternColor(3))\n"
      "out('executable', s:IsExecutable(), s:IsExecutable(2))\n");
  EXPECT_EQ(out,
            "language\t3\t3\t3\t2\t1\n"
            "path\t[a]\t[]\t[a\\]\t[b]\n"
            "fresh\t999\t0\t1\t0\t1\n"
            "status\t999\n"
            "colour\t255\t0\t0\t65535\n"
            "executable\t0\t16842753\n");
}

TEST_F(ScriptSummarizer, AHighlightAndAnAbstractShowTheRateOfTheSentences) {
  const std::string out = Run(
      "seven()\n"
      "out('rate before', s.Rate)\n"
      "out('highlight', s:Highlight(255), s.Status, s:GetCount(2), s:GetCount(5), s.Rate, s:GetPatternColor(3))\n"
      "out('characters', s:GetCount(1) > s:GetCount(4), s:GetCount(4) > 0, s:GetCount(9))\n"
      "s.RateUnit = 2\n"
      "out('sentences', s.Rate, s.RateUnit)\n"
      "s.RateUnit = 1\n"
      "out('percent', s.Rate)\n"
      "out('same rate', s:Highlight(1, 2), s:GetPatternColor(3))\n"
      "s.Rate = 20\n"
      "out('two colours', s:Highlight(1, 2), s:GetPatternColor(2), s:GetPatternColor(3), s:GetCount(5))\n"
      "out('abstract', s:Abstract(), s.Status)\n"
      "s.Status = 0\n"
      "out('removed', s.Status)\n"
      "s.RateUnit = 4\n"
      "out('unit 4', s.Rate)\n");
  EXPECT_EQ(out,
            "rate before\t0\n"
            "highlight\t0\t1\t7\t3\t50\t255\n"
            "characters\ttrue\ttrue\t-1\n"
            "sentences\t3\t2\n"
            "percent\t43\n"
            "same rate\t0\t255\n"
            "two colours\t0\t2\t2\t1\n"
            "abstract\t0\t2\n"
            "removed\t0\n"
            "unit 4\t-1\n");
}

TEST_F(ScriptSummarizer, TheSelectListNarrowsLevelByLevelAndUndoes) {
  const std::string out = Run(
      "seven()\n"
      "out('first', doc:SelectList('東京', false), doc.SelectListLevel, doc.SelectListCount, doc:GetSearchString(1))\n"
      "out('none', doc:SelectList('存在しない', false), doc.SelectListLevel, doc.SelectListCount)\n"
      "out('second', doc:SelectList('天気', false), doc.SelectListLevel, doc.SelectListCount)\n"
      "doc:Undo()\n"
      "out('undone', doc.SelectListLevel, doc.SelectListCount)\n"
      "doc:SelectList('天気', false)\n"
      "out('same', doc:ReplaySelectList(2), doc.SelectListLevel)\n"
      "out('all', doc:ReplaySelectList(0), doc.SelectListLevel, doc.SelectListCount, doc:GetSearchString(2))\n"
      "out('again', doc:ReplaySelectList(2), doc.SelectListLevel)\n"
      "for i = 3, 9 do doc:SelectList('東京', false) end\n"
      "out('nine', doc.SelectListLevel, doc:SelectList('東京', false), doc.SelectListLevel, doc.SelectListCount)\n"
      "out('cancel', doc:CancelSelectList(), doc.SelectListCount, doc.SelectListLevel, '[' .. doc:GetSearchString(1) .. ']')\n"
      "s:Highlight()\n"
      "out('summary shown', doc:SelectList('東京', false), doc.SelectListCount)\n");
  EXPECT_EQ(out,
            "first\t0\t1\t1\t東京\n"
            "none\t16844413\t1\t1\n"
            "second\t0\t2\t2\n"
            "undone\t1\t1\n"
            "same\t0\t2\n"
            "all\t0\t0\t2\t天気\n"
            "again\t0\t2\n"
            "nine\t9\t16843194\t9\t9\n"
            "cancel\t0\t0\t0\t[]\n"
            "summary shown\t16844414\t0\n");
}

TEST_F(ScriptSummarizer, ASavedDocumentComesBackWithItsSummaryAndItsLevels) {
  const std::string path = ::testing::TempDir() + "summary.omd";
  const std::string out = Run(
      "seven()\n"
      "doc:SelectList('東京', false)\n"
      "doc:SelectList('天気', true)\n"
      "doc:ReplaySelectList(1)\n"
      "out('before', doc.SelectListLevel, doc.SelectListCount)\n"
      "out('saved', doc:SaveAs('" + path + "'))\n"
      "out('loaded', doc:Load('" + path + "'), doc.SelectListLevel, doc.SelectListCount, doc:GetSearchString(2))\n"
      "doc:CancelSelectList()\n"
      "s.Rate = 30\n"
      "out('highlight', s:Highlight(), s:GetCount(5))\n"
      "out('saved', doc:SaveAs('" + path + "'))\n"
      "out('loaded', doc:Load('" + path + "'), doc.SummarizerInterface.Status, doc.SummarizerInterface:GetCount(2),\n"
      "    doc.SummarizerInterface.Rate, doc.SelectListCount)\n"
      "doc.SummarizerInterface.Status = 0\n"
      "out('saved', doc:SaveAs('" + path + "'))\n"
      "out('loaded', doc:Load('" + path + "'), doc.SummarizerInterface.Status)\n"
      "doc.SummarizerInterface.Rate = 30\n"
      "out('abstract', doc.SummarizerInterface:Abstract(), doc.SummarizerInterface.Status)\n"
      "out('saved', doc:SaveAs('" + path + "'))\n"
      "out('loaded', doc:Load('" + path + "'), doc.SummarizerInterface.Status, doc.SummarizerInterface:GetCount(5))\n");
  EXPECT_EQ(out,
            "before\t1\t2\n"
            "saved\t0\n"
            "loaded\t0\t1\t2\t天気\n"
            "highlight\t0\t2\n"
            "saved\t0\n"
            "loaded\t0\t1\t7\t30\t0\n"
            "saved\t0\n"
            "loaded\t0\t0\n"
            "abstract\t0\t2\n"
            "saved\t0\n"
            "loaded\t0\t2\t2\n");
}

}  // namespace
}  // namespace mavo::host
