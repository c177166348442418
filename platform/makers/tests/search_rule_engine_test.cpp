// The search-rule library as the editor reaches it: loaded by file name,
// every operation called by name with machine words.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/makers/maker_library.h"
#include "platform/makers/search_rule_folding.h"
#include "platform/makers/search_rule_records.h"

namespace mavo::platform {
namespace {

// Exercises search rules through one library handle per test, with every call made by name. An
// expression is opened as a parser under that handle, text records are matched against it, and the
// outcome is read from flags and from the parser's term table. Options belong to the handle and
// stay until they are set again, so loops over cases set them each time. A parser's table must be
// read before the parser is closed, and parsers are closed before TearDown destroys the handle.
class SearchRuleLibrary : public ::testing::Test {
 protected:
  void SetUp() override {
    library_ = LoadMakerLibrary("/program/ovtovro.dll");
    ASSERT_NE(library_, 0u);
    handle_ = Call("Tovro_Create", {});
    ASSERT_NE(handle_, 0);
  }
  void TearDown() override {
    Call("Tovro_Destroy", {handle_});
    EXPECT_TRUE(FreeMakerLibrary(library_));
  }

  // A name the library lacks fails the test and yields 0. The argument words live only for the
  // length of the call.
  std::intptr_t Call(const char* name, std::initializer_list<std::intptr_t> args) {
    const MakerFunction fn = GetMakerFunction(library_, name);
    EXPECT_NE(fn, nullptr) << name;
    return fn ? fn(args.begin(), args.size()) : 0;
  }
  static std::intptr_t W(const void* p) { return reinterpret_cast<std::intptr_t>(p); }

  // -1 accepted, else the fault position.
  int Check(const std::u16string& expr) {
    // Starts at a value no case expects, so a refusal that leaves the position unset shows up as
    // 65535 and is not taken for a fault at 0.
    std::uint16_t at = 0xFFFF;
    return Call("Tovro_CheckSearchExp", {handle_, W(expr.c_str()), W(&at)}) == 0 ? -1 : at;
  }
  void SetOptions(std::uint32_t options) {
    // The record carries the version the library itself reports. The answer is dropped here, and a
    // refused record leaves the earlier options in force.
    SearchRuleRecord r{static_cast<std::uint16_t>(Call("Tovro_VersionGet", {handle_})), options};
    Call("Tovro_SetRule", {handle_, W(&r)});
  }
  // The first match of expr in text: "start+length" of the matched entry, or "none".
  std::string First(const std::u16string& expr, const std::u16string& text) {
    const std::intptr_t parser = Call("Tovro_ParserOpen", {handle_, W(expr.c_str())});
    if (!parser) return "refused";
    SearchTextRecord r;
    r.units = text.c_str();
    r.count = static_cast<std::int32_t>(text.size());
    // Marks the text as the last one, so a match touching its end is settled and not held open for
    // more.
    r.last = 1;
    const std::intptr_t flags = Call("Tovro_PaternMatching", {handle_, parser, W(&r)});
    auto* table = reinterpret_cast<SearchTermTable*>(Call("Tovro_TableGet", {handle_, parser}));
    std::string out = "none";
    // Takes the first matched entry in table order, which for an expression of several terms need
    // not be the leftmost match in the text. Without the settled flag the entries are not looked
    // at.
    for (int k = 0; table && (flags & kMatchSettled) && k < table->count; ++k) {
      if (table->entries[k].flags & kTermMatched) {
        out = std::to_string(table->entries[k].start) + "+" + std::to_string(table->entries[k].length);
        break;
      }
    }
    // Closed only now, after the result has been copied out of the parser's table.
    Call("Tovro_ParserClose", {handle_, parser});
    return out;
  }

  MakerLibraryHandle library_ = 0;
  std::intptr_t handle_ = 0;
};

TEST_F(SearchRuleLibrary, FaultsAreReportedAtTheirPosition) {
  // Positions are units of the expression. A missing operand or closing bracket is reported at the
  // end, so "\(a" gives 3, but an unclosed tag at its opening, so "\{ab" gives 0. A doubled
  // operator faults at the second one, an unknown tag name at the tag, and a single backslash at
  // the very end is accepted.
  const struct {
    std::u16string expr;
    int fault;
  } cases[] = {
      {u"abc", -1},          {u"a\\|b", -1},           {u"\\(a\\|b\\)\\&c", -1}, {u"\\{索引一覧\\}", -1},
      {u"\\&abc", 0},        {u"", 0},                 {u"ab\\x", 2},           {u"a\\|", 3},
      {u"\\(a", 3},          {u"a\\)", 1},             {u"\\{ab", 0},           {u"ab\\{X\\}", 2},
      {u"\\{\\}", 0},        {u"a\\:\\:b", 3},         {u"abc\\", -1},          {u"\\{ﾙﾋﾞ=\\}", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(Check(c.expr), c.fault) << std::string(c.expr.begin(), c.expr.end());
  // Deep nesting is refused rather than followed.
  std::u16string deep;
  for (int i = 0; i < 40; ++i) deep += u"\\(";
  deep += u"a";
  for (int i = 0; i < 40; ++i) deep += u"\\)";
  // Only the refusal is fixed here, not the place where it is reported.
  EXPECT_GE(Check(deep), 0);
}

TEST_F(SearchRuleLibrary, OptionBitsSwitchTheirEquivalencesOn) {
  // The length found counts units of the text, not of the expression: "デタ" has two units but takes
  // all three of "データ" once the long sound is skipped.
  const struct {
    std::uint32_t options;
    std::u16string expr, text;
    std::string found;
  } cases[] = {
      {0, u"abc", u"xxABCabc", "5+3"},
      {kRuleFoldCase, u"abc", u"xxABCabc", "2+3"},
      {0, u"かな", u"カナかな", "2+2"},
      {kRuleFoldHiraKata, u"かな", u"カナかな", "0+2"},
      {0x800, u"かな", u"カナかな", "2+2"},  // one of the two bits is not enough
      {kRuleFoldWidth, u"ab", u"ａｂ", "0+2"},
      {kRuleFoldSmallKana, u"やつ", u"ゃっ", "0+2"},
      {0, u"ab", u"a b", "none"},
      {kRuleSkipSpace, u"ab", u"a b", "0+3"},
      {kRuleSkipLongSound, u"データ", u"データ", "0+3"},
      {kRuleSkipLongSound, u"デタ", u"データ", "0+3"},
  };
  for (const auto& c : cases) {
    SetOptions(c.options);
    EXPECT_EQ(First(c.expr, c.text), c.found) << std::string(c.expr.begin(), c.expr.end()) << " " << c.options;
  }
}

// One case per option: what it finds, and what the same search finds without it.
TEST_F(SearchRuleLibrary, EachOptionFoldsWhatItNames) {
  // Lengths again follow the text: "ガギパ" is three units, but its half-width form needs a separate
  // unit for each voiced mark, hence 1+6. For "walk" both columns hold a match, since the plain
  // search finds the four letters and folding widens them to the whole word "walked".
  const struct {
    const char* name;
    std::uint32_t options;
    std::u16string expr, text;
    std::string with, without;
  } cases[] = {
      {"case", kRuleFoldCase, u"abc", u"xxABC", "2+3", "none"},
      {"width, letters", kRuleFoldWidth, u"ab", u"ａｂ", "0+2", "none"},
      {"width, half-width kana", kRuleFoldWidth, u"カタカナ", u"(ｶﾀｶﾅ)", "1+4", "none"},
      {"width, voiced pairs", kRuleFoldWidth, u"ガギパ", u"xｶﾞｷﾞﾊﾟ", "1+6", "none"},
      {"width, half-width signs", kRuleFoldWidth, u"「ア」。", u"｢ｱ｣｡", "0+4", "none"},
      {"hiragana and katakana", kRuleFoldHiraKata, u"かな", u"カナ", "0+2", "none"},
      {"small kana, hiragana", kRuleFoldSmallKana, u"やつ", u"ゃっ", "0+2", "none"},
      {"small kana, katakana", kRuleFoldSmallKana, u"ヤツケ", u"ャッヶ", "0+3", "none"},
      {"small kana, half width", kRuleFoldSmallKana, u"ﾔﾂ", u"ｬｯ", "0+2", "none"},
      {"di and zi", kRuleFoldDiZi, u"ちじみズ", u"ちぢみヅ", "0+4", "none"},
      {"va and ba", kRuleFoldVaBa, u"バイオリン", u"ヴァイオリン", "0+6", "none"},
      {"vu and bu", kRuleFoldVaBa, u"ブ", u"ヴ", "0+1", "none"},
      {"ti and chi", kRuleFoldTliTi, u"チーム", u"ティーム", "0+4", "none"},
      {"di and ji", kRuleFoldDliZi, u"ジーゼル", u"ディーゼル", "0+5", "none"},
      {"minus as long sound", kRuleFoldMinusLong, u"コンピューター", u"コンピュ−タ−", "0+7", "none"},
      {"old kanji forms", kRuleFoldKanjiForms, u"学校の高崎", u"學校の髙﨑", "0+5", "none"},
      {"repeat mark of a kanji", kRuleFoldRepeat, u"時時", u"時々", "0+2", "none"},
      {"voiced repeat mark of a kana", kRuleFoldRepeat, u"いすず", u"いすゞ", "0+3", "none"},
      {"old kana", kRuleFoldOldKana, u"イエ", u"ヰヱ", "0+2", "none"},
      {"old kana with the voiced mark", kRuleFoldOldKana, u"ヴァ", u"ヷ", "0+1", "none"},
      {"fyu and hyu", kRuleFoldFyuHyu, u"ヒューズ", u"フューズ", "0+4", "none"},
      {"she and se", kRuleFoldSheSe, u"ミルクセーキ", u"ミルクシェーキ", "0+7", "none"},
      {"je and ze", kRuleFoldSheSe, u"ゼスチャー", u"ジェスチャー", "0+6", "none"},
      {"ya and a after i", kRuleFoldYaA, u"ダイアモンド", u"ダイヤモンド", "0+6", "none"},
      {"ya and a after e", kRuleFoldYaA, u"ヘアー", u"ヘヤー", "0+3", "none"},
      {"ku and ki before s", kRuleFoldKuKi, u"テクスト", u"テキスト", "0+4", "none"},
      {"fo and ho", kRuleFoldFoHo, u"ホーム", u"フォーム", "0+4", "none"},
      {"inflection, regular", kRuleFoldInflection, u"walk", u"he walked", "3+6", "3+4"},
      {"inflection, doubled", kRuleFoldInflection, u"stops", u"it stopped", "3+7", "none"},
      {"inflection, irregular", kRuleFoldInflection, u"run", u"we ran", "3+3", "none"},
      {"inflection, plural", kRuleFoldInflection, u"study", u"studies", "0+7", "none"},
      {"spelling, our", kRuleFoldSpelling, u"color", u"the colour", "4+6", "none"},
      {"spelling, tre", kRuleFoldSpelling, u"center", u"centre", "0+6", "none"},
      {"spelling, ise", kRuleFoldSpelling, u"realize", u"realise", "0+7", "none"},
      {"spelling, whole word", kRuleFoldSpelling, u"gray", u"grey", "0+4", "none"},
      {"skip long sound", kRuleSkipLongSound, u"デタ", u"データ", "0+3", "none"},
      {"skip space", kRuleSkipSpace, u"ab", u"a b", "0+3", "none"},
      {"skip delimiter", kRuleSkipDelimiter, u"ab", u"a、b", "0+3", "none"},
  };
  for (const auto& c : cases) {
    SetOptions(c.options);
    EXPECT_EQ(First(c.expr, c.text), c.with) << c.name;
    // The same search with no options shows that the match above came from the option and not from
    // the plain text.
    SetOptions(0);
    EXPECT_EQ(First(c.expr, c.text), c.without) << c.name;
  }
}

// Foldings that look at a unit's neighbours or whole words never lose what
// the search finds without them, and options combine.
TEST_F(SearchRuleLibrary, FoldingsKeepThePlainMatchesAndCombine) {
  // Each case has a trap. "テキ" must be found although its キ stands before a ス and could be folded,
  // and "is" inside "this" although inflection works on whole words. "colors" reaches "coloured"
  // only when spelling and inflection work together, and "きやつぷ" takes five units because the
  // half-width text writes its mark apart.
  const struct {
    std::uint32_t options;
    std::u16string expr, text;
    std::string found;
  } cases[] = {
      {kRuleFoldKuKi, u"テキ", u"テキスト", "0+2"},
      {kRuleFoldYaA, u"ヤモンド", u"ダイヤモンド", "2+4"},
      {kRuleFoldInflection, u"is", u"this", "2+2"},
      {kRuleFoldRepeat, u"々", u"時々", "1+1"},
      {kRuleFoldVaBa | kRuleFoldSmallKana, u"バイオリン", u"ヴアイオリン", "0+6"},
      {kRuleFoldVaBa | kRuleFoldHiraKata, u"ばいおりん", u"ヴァイオリン", "0+6"},
      {kRuleFoldWidth | kRuleFoldHiraKata | kRuleFoldSmallKana, u"きやつぷ", u"ｷｬｯﾌﾟ", "0+5"},
      {kRuleFoldInflection | kRuleFoldCase, u"WALK", u"Walking", "0+7"},
      {kRuleFoldSpelling | kRuleFoldInflection, u"colors", u"coloured", "0+8"},
      {kRuleFoldMinusLong | kRuleSkipLongSound, u"データ", u"デ−タ", "0+3"},
  };
  for (const auto& c : cases) {
    SetOptions(c.options);
    EXPECT_EQ(First(c.expr, c.text), c.found) << std::string(c.expr.begin(), c.expr.end()) << " " << c.options;
  }
}

TEST_F(SearchRuleLibrary, AnOptionTheLibraryDoesNotFoldByIsRefused) {
  SetOptions(kRuleFoldCase);
  for (const std::uint32_t unknown : {0x1u, 0x2u, 0x2000000u, 0x20000000u}) {
    // The unknown bit is mixed with a known one to show that the whole record is refused, not just
    // stripped of the bit.
    SearchRuleRecord r{static_cast<std::uint16_t>(Call("Tovro_VersionGet", {handle_})), kRuleFoldCase | unknown};
    EXPECT_NE(Call("Tovro_SetRule", {handle_, W(&r)}), 0) << unknown;
    SearchRuleRecord kept;
    Call("Tovro_GetRule", {handle_, W(&kept)});
    // The options set before the refused call must still stand.
    EXPECT_EQ(kept.options, kRuleFoldCase);
  }
  // Every known option together is accepted, here even with 0 as the version.
  SearchRuleRecord all{0, KnownSearchOptions()};
  EXPECT_EQ(Call("Tovro_SetRule", {handle_, W(&all)}), 0);
}

TEST(SearchRuleFolding, TheKanjiTablePairsDistinctFormsOnce) {
  const std::u16string_view pairs = KanjiFormPairs();
  // Must stop the test on failure, as the loop reads the units two at a time.
  ASSERT_EQ(pairs.size() % 2, 0u);
  // The count is fixed, so adding or removing a pair means changing it here too.
  EXPECT_EQ(pairs.size() / 2, 309u);
  std::u16string olds;
  for (std::size_t i = 0; i < pairs.size(); i += 2) {
    EXPECT_NE(pairs[i], pairs[i + 1]) << i;
    // Only the first unit of each pair has to be unique; two of them may share the same second
    // unit.
    EXPECT_EQ(olds.find(pairs[i]), std::u16string::npos) << i;
    olds.push_back(pairs[i]);
  }
}

TEST_F(SearchRuleLibrary, AWildcardMapsEveryUnitOfAFoldedCharacter) {
  SetOptions(kRuleFoldWidth);
  const std::u16string expr = u"ガ\\?";
  const std::intptr_t parser = Call("Tovro_ParserOpen", {handle_, W(expr.c_str())});
  ASSERT_NE(parser, 0);
  const std::u16string matched = u"ｶﾞｷﾞ";
  // One entry more than the four matched units, for the closing -1. The 9s would show any entry
  // the call leaves unwritten.
  std::int32_t map[5] = {9, 9, 9, 9, 9};
  EXPECT_EQ(Call("Tovro_GetWildCardMap", {handle_, parser, W(matched.c_str()), W(map), 1}), 1);
  // The literal "ガ" covers two half-width units, both mapped to 0, and the wildcard's character
  // covers two, both mapped to 1.
  EXPECT_EQ(std::vector<std::int32_t>(map, map + 5), (std::vector<std::int32_t>{0, 0, 1, 1, -1}));
  Call("Tovro_ParserClose", {handle_, parser});
}

TEST_F(SearchRuleLibrary, WildcardsMatchOneUnitAndMapToTheirNumber) {
  EXPECT_EQ(First(u"a\\?c", u"xxabcx"), "2+3");
  EXPECT_EQ(First(u"\\?-\\?", u"12-34"), "1+3");
  const std::u16string expr = u"\\?-\\?";
  const std::intptr_t parser = Call("Tovro_ParserOpen", {handle_, W(expr.c_str())});
  ASSERT_NE(parser, 0);
  const std::u16string matched = u"2-3";
  std::int32_t map[4] = {9, 9, 9, 9};
  // The answer is the number of wildcards. In the map literals are 0 and wildcards count from 1,
  // so "2-3" gives 1, 0, 2 and then -1.
  EXPECT_EQ(Call("Tovro_GetWildCardMap", {handle_, parser, W(matched.c_str()), W(map), 1}), 2);
  EXPECT_EQ(std::vector<std::int32_t>(map, map + 4), (std::vector<std::int32_t>{1, 0, 2, -1}));
  const std::u16string other = u"2+3";
  // Text the expression does not match is answered with -1, which keeps it apart from a count.
  EXPECT_EQ(Call("Tovro_GetWildCardMap", {handle_, parser, W(other.c_str()), W(map), 1}), -1);
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(Call("Tovro_TextGet", {handle_, parser, 1}))), expr);
  Call("Tovro_ParserClose", {handle_, parser});
}

TEST_F(SearchRuleLibrary, AMatchOpenAtTheEndCarriesItsUnits) {
  const std::u16string expr = u"abcd";
  const std::intptr_t parser = Call("Tovro_ParserOpen", {handle_, W(expr.c_str())});
  const std::u16string text = u"xxxab";
  SearchTextRecord r;
  r.units = text.c_str();
  r.count = 5;
  const std::intptr_t flags = Call("Tovro_PaternMatching", {handle_, parser, W(&r)});
  // "ab" at the end could still become "abcd", so the match is open but not settled, and its two
  // units are reported as carried.
  EXPECT_EQ(flags & (kMatchSettled | kMatchOpenAtEnd), kMatchOpenAtEnd);
  EXPECT_EQ(r.carried, 2);
  // The same text as the last one carries nothing.
  r.last = 1;
  // The record is used again with only the last mark changed. As no text can follow, the started
  // match is dropped and the carried count goes back to 0.
  EXPECT_EQ(Call("Tovro_PaternMatching", {handle_, parser, W(&r)}) & kMatchOpenAtEnd, 0);
  EXPECT_EQ(r.carried, 0);
  Call("Tovro_ParserClose", {handle_, parser});
}

TEST_F(SearchRuleLibrary, WithDecisionOffTheLastMatchOfTheTextIsKept) {
  const std::u16string expr = u"ab";
  const std::intptr_t parser = Call("Tovro_ParserOpen", {handle_, W(expr.c_str())});
  const std::u16string text = u"ab-ab-ab-";
  SearchTextRecord r;
  r.units = text.c_str();
  r.count = 9;
  // The base is added to the positions reported, so a match at unit 0 comes out as 100.
  r.base = 100;
  r.last = 1;
  // Fetched once and read after each matching: the table is filled in place, so the pointer stays
  // good while the parser is open.
  auto* table = reinterpret_cast<SearchTermTable*>(Call("Tovro_TableGet", {handle_, parser}));
  ASSERT_NE(table, nullptr);
  EXPECT_TRUE(Call("Tovro_PaternMatching", {handle_, parser, W(&r)}) & kMatchSettled);
  EXPECT_EQ(table->entries[0].start, 100);
  // Up to here the first match is the one kept. From now on later matches replace it, and of those
  // at 0, 3 and 6 the last gives 106.
  Call("Tovro_DecisionOFF", {handle_, parser, 1});
  EXPECT_TRUE(Call("Tovro_PaternMatching", {handle_, parser, W(&r)}) & kMatchSettled);
  EXPECT_EQ(table->entries[0].start, 106);
  // Nothing after it: the caller is told to put its saved table back.
  r.start = 7;
  // From unit 7 only "b-" is left. The answer is compared whole, so the settled flag must not be
  // set beside the request to restore.
  EXPECT_EQ(Call("Tovro_PaternMatching", {handle_, parser, W(&r)}), kMatchRestoreTable);
  Call("Tovro_ParserClose", {handle_, parser});
}

TEST_F(SearchRuleLibrary, LogicalValueFollowsTheOperators) {
  // "\:" is true when exactly one side is found: with both "ab" and "cd" in the text it gives 0,
  // with only "ab" it gives 1.
  const struct {
    std::u16string expr;
    std::intptr_t value;
  } cases[] = {
      {u"ab\\&cd", 1}, {u"ab\\&zz", 0}, {u"zz\\|cd", 1}, {u"ab\\:cd", 0}, {u"ab\\:zz", 1}, {u"\\(zz\\|ab\\)\\&cd", 1},
  };
  const std::u16string text = u"ab cd";
  for (const auto& c : cases) {
    const std::intptr_t parser = Call("Tovro_ParserOpen", {handle_, W(c.expr.c_str())});
    ASSERT_NE(parser, 0);
    SearchTextRecord r;
    r.units = text.c_str();
    r.count = 5;
    r.last = 1;
    static_cast<void>(Call("Tovro_PaternMatching", {handle_, parser, W(&r)}));  // the table is read below
    // Answers 1 even in the cases whose value is 0, so it must not be read as the result of the
    // expression.
    EXPECT_EQ(Call("Tovro_NotKakutei", {handle_, parser}), 1);
    // Evaluates what the matching left in the table, so it has to come after it.
    EXPECT_EQ(Call("Tovro_RonriHyouka", {handle_, parser}), c.value) << std::string(c.expr.begin(), c.expr.end());
    Call("Tovro_ParserClose", {handle_, parser});
  }
}

TEST_F(SearchRuleLibrary, TagTermsListTheirCodesAndTakeContentThroughASubParser) {
  const std::u16string expr = u"\\{ﾙﾋﾞ=かん\\}\\|\\{脚注\\}";
  const std::intptr_t parser = Call("Tovro_ParserOpen", {handle_, W(expr.c_str())});
  ASSERT_NE(parser, 0);
  std::uint16_t count = 0;
  // The codes come in the order of the terms, and the count is handed back through the pointer.
  const auto* list = reinterpret_cast<const std::uint16_t*>(Call("Tovro_GetCodeList", {handle_, parser, W(&count)}));
  ASSERT_EQ(count, 2);
  const std::u16string ruby = u"ﾙﾋﾞ";
  const auto code = static_cast<std::uint16_t>(Call("Tovro_GetCodeAttrib", {handle_, W(ruby.c_str())}));
  EXPECT_EQ(list[0], code);
  EXPECT_EQ(list[1], 1);
  auto* table = reinterpret_cast<SearchTermTable*>(Call("Tovro_TableGet", {handle_, parser}));
  // Both terms are tags, but only the one written with "=" asks for content, and its flags say so.
  EXPECT_EQ(table->entries[0].flags & (kTermIsTag | kTermHasContent), kTermIsTag | kTermHasContent);
  EXPECT_EQ(table->entries[1].flags & (kTermIsTag | kTermHasContent), kTermIsTag);

  // Content is matched by a parser of its own, opened from the main one for the tag's code. "かんじ"
  // contains the wanted "かん" and satisfies it, "よみ" does not.
  const std::intptr_t sub = Call("Tovro_TenkaiParserOpen", {handle_, parser, code, 0});
  for (const auto& [content, satisfied] : {std::pair<std::u16string, std::intptr_t>{u"かんじ", 1}, {u"よみ", 0}}) {
    // A fresh record for each content, so nothing from the previous matching is carried along.
    SearchTextRecord r;
    r.kind = code;
    r.units = content.c_str();
    r.count = static_cast<std::int32_t>(content.size());
    r.last = 1;
    EXPECT_EQ(Call("Tovro_PaternMatching", {handle_, sub, W(&r)}), satisfied);
  }
  Call("Tovro_ParserClose", {handle_, sub});
  // The footnote term has no content to match, so its hit is reported from outside: entry 1
  // becomes matched at 7 until AllClear takes the mark away.
  Call("Tovro_IdSet", {handle_, parser, 2, 0, 1, 7, 0});
  EXPECT_EQ(table->entries[1].flags & kTermMatched, kTermMatched);
  EXPECT_EQ(table->entries[1].start, 7);
  Call("Tovro_AllClear", {handle_, parser});
  EXPECT_EQ(table->entries[1].flags & kTermMatched, 0u);
  Call("Tovro_ParserClose", {handle_, parser});
}

// An unknown number must be answered with 0 and never followed as an address. For ParserOpen the 0
// is also what First takes as a refusal.
TEST_F(SearchRuleLibrary, UnknownHandlesAndParsersAnswerNothing) {
  EXPECT_EQ(Call("Tovro_VersionGet", {999}), 0);
  EXPECT_EQ(Call("Tovro_TableGet", {handle_, 999}), 0);
  EXPECT_EQ(Call("Tovro_TextGet", {handle_, 999, 1}), 0);
  SearchTextRecord r;
  EXPECT_EQ(Call("Tovro_PaternMatching", {handle_, 999, W(&r)}), 0);
  EXPECT_EQ(Call("Tovro_ParserOpen", {999, W(u"a")}), 0);
}

}  // namespace
}  // namespace mavo::platform
