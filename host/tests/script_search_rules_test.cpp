// The matching rules a Japanese user turns on, by name from a script: each
// rule finds the spelling it names in a long text, and the same search
// without it finds nothing.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_output_fixture.h"

namespace mavo::host {
namespace {

// Runs Lua scripts that search a document under chosen matching rules and compares what they print
// with an exact expected text. Every script starts with the same prelude, whose find() resets the
// listed rules, turns on the ones asked for, searches from the top and returns the match and its
// start offset joined by '@'. Rule settings live on the document, so a test that bypasses find()
// sets its own, as the replacement test does.
class ScriptSearchRules : public testing::ScriptOutputTest {
 protected:
  // Prelude and body are joined into one source string, so the body can use the prelude's locals
  // directly.
  std::string Run(const std::string& script) { return ScriptOutputTest::Run(std::string(kHelpers) + script, "=rules"); }
  // Rules stay set from one search to the next, so find() clears the whole list first; otherwise a
  // rule from an earlier call would also apply to the search meant to fail. Mode 2 takes in the
  // caret's own unit, so a match at offset 0 counts, and the third argument, true, makes the
  // search apply the rules.
  static constexpr char kHelpers[] =
      "local doc = Control.Document\n"
      "local ed, cur = doc.Edit, doc.Cursor\n"
      "local RULES = {'MatchCase', 'MatchCode', 'MatchKanaHiraKata', 'MatchKanaSmlLrg', 'MatchKanaDiZi',\n"
      "  'MatchKanaVaBa', 'MatchKanaTliTi', 'MatchDliZi', 'IgnoreKanaTyouon', 'MatchKanaMinTyo', 'MatchKanjNewOld',\n"
      "  'IgnoreSpace', 'IgnoreDelimiter', 'MatchRepeat', 'MatchKanaNewOld', 'MatchKanaFyuHyu', 'MatchKanaSheSe',\n"
      "  'MatchKanaEiyaEia', 'MatchKanaKusaKisa', 'MatchKanaFoHo', 'MatchAlphKatuyou', 'MatchAlphEiBei'}\n"
      // find(rules, what): the found text with only those rules on, or 'none'.
      "local function find(rules, what)\n"
      "  for _, p in ipairs(RULES) do doc[p] = false end\n"
      "  for _, p in ipairs(rules) do doc[p] = true end\n"
      "  cur:JumpStart()\n"
      "  doc:SearchString(what, false, true, 2, false)\n"
      "  local r = doc.SearchResult\n"
      "  return r.Status and (r.String2 .. '@' .. r.xovStartTDP) or 'none'\n"
      "end\n";
};

TEST_F(ScriptSearchRules, EachRuleFindsTheSpellingItNamesInALongText) {
  // The text holds the third spelling of each entry while the second is searched for; a query that
  // also stood in the text would be found without its rule. The filler is 22 units a line, so 1000
  // lines put the words past 22,000, and an offset above 20000 lies among them. A 'none' has no
  // '@' and counts as 0, which prints false.
  const std::string out = Run(
      // Some twenty thousand units before the words searched for.
      "local filler = {}\n"
      "for i = 1, 1000 do filler[#filler + 1] = '日本語の文章を書いています。段落が続きます。' end\n"
      "local words = {\n"
      "  {'MatchCase', 'abcd', 'ABCD'}, {'MatchCode', 'ガギ', 'ｶﾞｷﾞ'}, {'MatchKanaHiraKata', 'かたかな', 'カタカナ'},\n"
      "  {'MatchKanaSmlLrg', 'キヤツプ', 'キャップ'}, {'MatchKanaDiZi', 'ちじむ', 'ちぢむ'},\n"
      "  {'MatchKanaVaBa', 'バイオリン', 'ヴァイオリン'}, {'MatchKanaTliTi', 'チーム', 'ティーム'},\n"
      "  {'MatchDliZi', 'ジーゼル', 'ディーゼル'}, {'IgnoreKanaTyouon', 'データベス', 'データベース'},\n"
      "  {'MatchKanaMinTyo', 'スーパー', 'ス−パ−'}, {'MatchKanjNewOld', '国学', '國學'},\n"
      "  {'IgnoreSpace', 'あいう', 'あ い う'}, {'IgnoreDelimiter', 'えおか', 'え、お。か'},\n"
      "  {'MatchRepeat', '人人', '人々'}, {'MatchKanaNewOld', 'ウイスキー', 'ウヰスキー'},\n"
      "  {'MatchKanaFyuHyu', 'ヒューズ', 'フューズ'}, {'MatchKanaSheSe', 'ゼスチャー', 'ジェスチャー'},\n"
      "  {'MatchKanaEiyaEia', 'ダイアモンド', 'ダイヤモンド'}, {'MatchKanaKusaKisa', 'ミクサー', 'ミキサー'},\n"
      "  {'MatchKanaFoHo', 'プラットホーム', 'プラットフォーム'}, {'MatchAlphKatuyou', 'swim', 'we swam'},\n"
      "  {'MatchAlphEiBei', 'favorite', 'my favourite'},\n"
      "}\n"
      "local lines = {}\n"
      "for _, w in ipairs(words) do lines[#lines + 1] = w[3] end\n"
      "ed:Insert(table.concat(filler, '\\n') .. '\\n' .. table.concat(lines, '\\n'))\n"
      "for _, w in ipairs(words) do\n"
      "  local with, without = find({w[1]}, w[2]), find({}, w[2])\n"
      "  out(w[1], with:match('^[^@]*'), tonumber(with:match('@(%d+)') or 0) > 20000, without)\n"
      "end\n");
  // The second column is the matched text alone: 'swim' gives swam without the 'we ' before it.
  EXPECT_EQ(out,
            "MatchCase\tABCD\ttrue\tnone\n"
            "MatchCode\tｶﾞｷﾞ\ttrue\tnone\n"
            "MatchKanaHiraKata\tカタカナ\ttrue\tnone\n"
            "MatchKanaSmlLrg\tキャップ\ttrue\tnone\n"
            "MatchKanaDiZi\tちぢむ\ttrue\tnone\n"
            "MatchKanaVaBa\tヴァイオリン\ttrue\tnone\n"
            "MatchKanaTliTi\tティーム\ttrue\tnone\n"
            "MatchDliZi\tディーゼル\ttrue\tnone\n"
            "IgnoreKanaTyouon\tデータベース\ttrue\tnone\n"
            "MatchKanaMinTyo\tス−パ−\ttrue\tnone\n"
            "MatchKanjNewOld\t國學\ttrue\tnone\n"
            "IgnoreSpace\tあ い う\ttrue\tnone\n"
            "IgnoreDelimiter\tえ、お。か\ttrue\tnone\n"
            "MatchRepeat\t人々\ttrue\tnone\n"
            "MatchKanaNewOld\tウヰスキー\ttrue\tnone\n"
            "MatchKanaFyuHyu\tフューズ\ttrue\tnone\n"
            "MatchKanaSheSe\tジェスチャー\ttrue\tnone\n"
            "MatchKanaEiyaEia\tダイヤモンド\ttrue\tnone\n"
            "MatchKanaKusaKisa\tミキサー\ttrue\tnone\n"
            "MatchKanaFoHo\tプラットフォーム\ttrue\tnone\n"
            "MatchAlphKatuyou\tswam\ttrue\tnone\n"
            "MatchAlphEiBei\tfavourite\ttrue\tnone\n");
}

// Half-width katakana from an old document: the width rule finds them in
// full width, voiced pairs included, and replacing keeps the rest.
TEST_F(ScriptSearchRules, TheWidthRuleFindsHalfWidthKanaAndTheirVoicedPairs) {
  const std::string out = Run(
      "ed:Insert('ﾃﾞｰﾀﾍﾞｰｽの ｶﾞｲﾄﾞ と ﾎﾟｲﾝﾄ')\n"
      "for _, w in ipairs({'データベース', 'ガイド', 'ポイント', 'ホイント'}) do out(w, find({'MatchCode'}, w)) end\n"
      "out('kana', find({'MatchCode', 'MatchKanaHiraKata'}, 'がいど'))\n");
  // A voiced mark is a unit of its own: ﾃﾞｰﾀﾍﾞｰｽ fills 0 to 7, の is 8 and the space 9, so ガイド
  // starts at 10 and its three units match five. ホイント finds nothing, because the mark after ﾎ is
  // part of the kana and is not skipped.
  EXPECT_EQ(out,
            "データベース\tﾃﾞｰﾀﾍﾞｰｽ@0\n"
            "ガイド\tｶﾞｲﾄﾞ@10\n"
            "ポイント\tﾎﾟｲﾝﾄ@18\n"
            "ホイント\tnone\n"
            "kana\tｶﾞｲﾄﾞ@10\n");
}

// Replacing every spelling at once: the rules decide what counts as the
// word, the replacement writes one spelling over all of them.
TEST_F(ScriptSearchRules, ReplaceAllWritesOneSpellingOverEveryOneTheRulesMatch) {
  const std::string out = Run(
      "ed:Insert('ヴァイオリン、バイオリン、ｳﾞｧｲｵﾘﾝ、ばいおりん、ビオラ')\n"
      "for _, p in ipairs({'MatchKanaVaBa', 'MatchCode', 'MatchKanaHiraKata'}) do doc[p] = true end\n"
      "cur:JumpStart()\n"
      "out(doc:ReplaceStringAll('バイオリン', 'バイオリン', false, true, false), doc.SearchResult.ReplaceCount)\n"
      "ed:SelectAll(1, false)\n"
      "local r = doc.Ranges:Add()\n"
      "out(table.concat(r:GetString(5), '/'))\n"
      "doc.Ranges:Release(2)\n");
  // The count of 4 includes the word that already read バイオリン. ｳﾞｧｲｵﾘﾝ depends on the width rule
  // and the ヴァ/バ rule together, ばいおりん on the kana rule.
  EXPECT_EQ(out,
            "0\t4\n"
            "バイオリン、バイオリン、バイオリン、バイオリン、ビオラ\n");
}

}  // namespace
}  // namespace mavo::host
