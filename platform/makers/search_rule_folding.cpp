/*
 * Turns text into a list of folded units, so that spellings the option bits treat as alike come
 * out as the same units. FoldSearchText runs the passes in a fixed order: joining and splitting
 * kana, folding single units, rewriting syllables, enlarging small kana, rewriting English words,
 * and last marking what may be skipped. Later passes rely on what earlier ones made. Each unit
 * carries the first and last index of the source text it stands for, both inclusive, and passes
 * that merge or shorten must carry that range along. The only state kept between calls is a sorted
 * kanji table built on first use.
 */
#include "platform/makers/search_rule_folding.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

#include "platform/makers/search_rule_records.h"

namespace mavo::platform {
namespace {

// An option made of several bits counts as on only when all of them are set. A mask of 0 would
// hold for any options.
bool All(std::uint32_t options, std::uint32_t bits) { return (options & bits) == bits; }

using Units = std::vector<FoldedUnit>;

// ---- Kana helpers ---------------------------------------------------------------------

bool IsHiragana(char16_t u) { return u >= 0x3041 && u <= 0x3096; }
// The two kana blocks lie 0x60 apart, so 0x304B (hiragana ka) gives 0x30AB and back. Katakana from
// 0x30F7 on have no hiragana partner and pass through ToHiragana unchanged.
char16_t ToKatakana(char16_t u) { return IsHiragana(u) ? static_cast<char16_t>(u + 0x60) : u; }
char16_t ToHiragana(char16_t u) { return (u >= 0x30A1 && u <= 0x30F6) ? static_cast<char16_t>(u - 0x60) : u; }

// Half-width katakana and signs, U+FF61 to U+FF9F, as their full-width forms.
constexpr char16_t kHalfWidthKana[] = {
    0x3002, 0x300C, 0x300D, 0x3001, 0x30FB, 0x30F2, 0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30E3, 0x30E5,
    0x30E7, 0x30C3, 0x30FC, 0x30A2, 0x30A4, 0x30A6, 0x30A8, 0x30AA, 0x30AB, 0x30AD, 0x30AF, 0x30B1, 0x30B3,
    0x30B5, 0x30B7, 0x30B9, 0x30BB, 0x30BD, 0x30BF, 0x30C1, 0x30C4, 0x30C6, 0x30C8, 0x30CA, 0x30CB, 0x30CC,
    0x30CD, 0x30CE, 0x30CF, 0x30D2, 0x30D5, 0x30D8, 0x30DB, 0x30DE, 0x30DF, 0x30E0, 0x30E1, 0x30E2, 0x30E4,
    0x30E6, 0x30E8, 0x30E9, 0x30EA, 0x30EB, 0x30EC, 0x30ED, 0x30EF, 0x30F3, 0x309B, 0x309C};
// Compose indexes this table with u - 0xFF61 after checking only the range of u, so a missing or
// extra entry must stop the build.
static_assert(std::size(kHalfWidthKana) == 0xFF9F - 0xFF61 + 1);
// Both marks also have table entries, used when a mark stands alone or follows a kana that cannot
// take it.
constexpr char16_t kHalfVoicedMark = 0xFF9E;
constexpr char16_t kHalfSemiVoicedMark = 0xFF9F;

// The voiced form of a kana (ka to ga, u to vu), 0 for none.
char16_t Voiced(char16_t u) {
  // The work is done on katakana, and the result is moved back for a hiragana argument.
  const char16_t k = ToKatakana(u);
  char16_t v = 0;
  // The pairs from ka to chi alternate plain and voiced, so only even offsets from 0x30AB qualify.
  // Small tsu at 0x30C3 breaks that rhythm, hence tsu, te and to by name. The h row runs in threes
  // (ha, ba, pa), and vu is not next to u at all.
  if (k == 0x30A6) v = 0x30F4;
  else if (k >= 0x30AB && k <= 0x30C1 && (k - 0x30AB) % 2 == 0) v = static_cast<char16_t>(k + 1);
  else if (k == 0x30C4 || k == 0x30C6 || k == 0x30C8) v = static_cast<char16_t>(k + 1);
  else if (k >= 0x30CF && k <= 0x30DB && (k - 0x30CF) % 3 == 0) v = static_cast<char16_t>(k + 1);
  // This must come before the shift below, which would turn "none" into a nonzero unit for
  // hiragana.
  if (v == 0) return 0;
  // k differs from u only for hiragana. For 0x304B, k is 0x30AB, v is 0x30AC and the result is
  // 0x304C.
  return k != u ? static_cast<char16_t>(v - 0x60) : v;
}

// The semi-voiced form of a kana of the h row (ha to pa), 0 for none.
char16_t SemiVoiced(char16_t u) {
  const char16_t k = ToKatakana(u);
  if (!(k >= 0x30CF && k <= 0x30DB && (k - 0x30CF) % 3 == 0)) return 0;
  // Pa sits two after ha in both scripts, so adding to u itself keeps the script without a shift
  // back.
  return static_cast<char16_t>(u + 2);
}

// The large form of a small kana; the unit itself for any other.
char16_t LargeKana(char16_t u) {
  // Most small kana stand right before their large form. Small ka and ke do not and get their own
  // cases.
  switch (u) {
    case 0x3041: case 0x3043: case 0x3045: case 0x3047: case 0x3049: case 0x3063: case 0x3083: case 0x3085:
    case 0x3087: case 0x308E: case 0x30A1: case 0x30A3: case 0x30A5: case 0x30A7: case 0x30A9: case 0x30C3:
    case 0x30E3: case 0x30E5: case 0x30E7: case 0x30EE:
      return static_cast<char16_t>(u + 1);
    case 0x3095: return 0x304B;
    case 0x3096: return 0x3051;
    case 0x30F5: return 0x30AB;
    case 0x30F6: return 0x30B1;
    default: break;
  }
  // The small katakana of the extension block.
  static constexpr char16_t kSmallExtension[] = {0x30AF, 0x30B7, 0x30B9, 0x30C8, 0x30CC, 0x30CF, 0x30D2, 0x30D5,
                                                 0x30D8, 0x30DB, 0x30E0, 0x30E9, 0x30EA, 0x30EB, 0x30EC, 0x30ED};
  // The range holds 16 units, one for each table entry, so the index stays in bounds.
  if (u >= 0x31F0 && u <= 0x31FF) return kSmallExtension[u - 0x31F0];
  // Half-width small kana stay half width.
  if (u >= 0xFF67 && u <= 0xFF6B) return static_cast<char16_t>(u - 0xFF67 + 0xFF71);
  if (u >= 0xFF6C && u <= 0xFF6E) return static_cast<char16_t>(u - 0xFF6C + 0xFF94);
  if (u == 0xFF6F) return 0xFF82;
  return u;
}

// Decides which units an ideograph repeat mark may copy. It sees one UTF-16 unit at a time, so
// ideographs written as surrogate pairs do not count.
bool IsIdeograph(char16_t u) {
  return (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0x3400 && u <= 0x4DBF) || (u >= 0xF900 && u <= 0xFAFF);
}
// The upper end leaves out the middle dot, the long-sound mark and the katakana repeat marks, so a
// repeat mark following one of those is not replaced.
bool IsKana(char16_t u) { return (u >= 0x3041 && u <= 0x3096) || (u >= 0x30A1 && u <= 0x30FA); }

// ---- Kanji forms ----------------------------------------------------------------------

// Old form, new form.
constexpr std::u16string_view kKanjiPairs =
    u"亞亜惡悪壓圧圍囲爲為醫医壹壱稻稲飮飲隱隠營営榮栄衞衛驛駅圓円鹽塩緣縁艷艶應応歐欧毆殴櫻桜奧奥假仮價価"
    u"畫画會会囘回壞壊懷懐繪絵擴拡殼殻覺覚學学嶽岳樂楽勸勧卷巻歡歓罐缶觀観關関陷陥巖巌顏顔歸帰氣気龜亀僞偽"
    u"戲戯犧犠舊旧據拠擧挙峽峡挾挟狹狭曉暁區区驅駆勳勲徑径惠恵溪渓經経繼継莖茎螢蛍輕軽鷄鶏藝芸缺欠儉倹劍剣"
    u"圈圏檢検權権獻献縣県險険顯顕驗験嚴厳效効廣広恆恒鑛鉱號号國国濟済碎砕齋斎劑剤雜雑參参慘惨棧桟蠶蚕贊賛"
    u"殘残絲糸齒歯兒児辭辞濕湿實実舍舎寫写釋釈壽寿收収從従澁渋獸獣縱縦肅粛處処緖緒敍叙將将稱称燒焼證証奬奨"
    u"條条狀状乘乗淨浄剩剰疊畳孃嬢讓譲釀醸觸触囑嘱愼慎眞真寢寝盡尽粹粋醉酔穗穂隨随髓髄數数樞枢聲声靜静齊斉"
    u"攝摂竊窃專専戰戦淺浅潛潜纖繊踐践錢銭禪禅雙双壯壮搜捜插挿爭争總総聰聡莊荘裝装騷騒增増藏蔵臟臓卽即屬属"
    u"續続墮堕體体對対帶帯滯滞臺台瀧滝擇択澤沢單単擔担膽胆團団彈弾斷断癡痴遲遅晝昼蟲虫鑄鋳廳庁徵徴聽聴敕勅"
    u"鎭鎮遞逓鐵鉄轉転點点傳伝黨党盜盗燈灯當当鬭闘德徳獨独讀読屆届繩縄貳弐惱悩腦脳霸覇廢廃拜拝賣売麥麦發発"
    u"髮髪拔抜蠻蛮祕秘濱浜甁瓶拂払佛仏竝並變変邊辺辨弁瓣弁辯弁舖舗步歩寶宝豐豊沒没飜翻每毎萬万滿満默黙彌弥"
    u"譯訳藥薬與与豫予餘余譽誉搖揺樣様謠謡來来賴頼亂乱覽覧畧略龍竜兩両獵猟綠緑壘塁淚涙勵励禮礼隸隷靈霊齡齢"
    u"戀恋爐炉勞労樓楼祿禄錄録灣湾髙高﨑崎邉辺濵浜黑黒"
    // compatibility ideographs of the code page and the characters they stand for
    u"\uF929\u6717\uF9DC\u9686\uFA10\u585A\uFA12\u6674\uFA15\u51DE\uFA16\u732A\uFA17\u76CA\uFA18\u793C\uFA19\u795E\uFA1A\u7965\uFA1B\u798F\uFA1C\u9756\uFA1D\u7CBE\uFA1E\u7FBD\uFA20\u8612\uFA22\u8AF8\uFA25\u9038\uFA26\u90FD\uFA2A\u98EF\uFA2B\u98FC\uFA2C\u9928\uFA2D\u9DB4";

char16_t NewKanjiForm(char16_t u) {
  // The source string is flat, old form at even positions and new form right after, so one
  // character too many or too few would mispair everything behind it. The table is sorted because
  // the lookup below is a binary search.
  static const std::vector<std::pair<char16_t, char16_t>> table = [] {
    std::vector<std::pair<char16_t, char16_t>> t;
    for (std::size_t i = 0; i + 1 < kKanjiPairs.size(); i += 2) t.emplace_back(kKanjiPairs[i], kKanjiPairs[i + 1]);
    std::sort(t.begin(), t.end());
    return t;
  }();
  // Pairing u with 0 sorts before any real entry for u, so the search lands on its first one. The
  // found form is looked up again. That ends only while the pairs form no loop: an entry naming
  // itself is caught, but two characters naming each other would recurse without end.
  const auto it = std::lower_bound(table.begin(), table.end(), std::make_pair(u, char16_t{0}));
  if (it == table.end() || it->first != u) return u;
  // a compatibility form may stand for an old form
  return it->second != u ? NewKanjiForm(it->second) : u;
}

// ---- Unit foldings --------------------------------------------------------------------

char16_t FoldWidth(char16_t u) {
  // Full-width ASCII lies at a fixed distance: 0xFF21 gives 0x21 + 0x20 = 0x41, the letter A.
  // Half-width katakana are left to Compose, because a following voiced mark can change the
  // result.
  if (u >= 0xFF01 && u <= 0xFF5E) return static_cast<char16_t>(u - 0xFF01 + 0x21);
  if (u == 0x3000) return u' ';
  switch (u) {
    case 0xFFE0: return 0x00A2;
    case 0xFFE1: return 0x00A3;
    case 0xFFE2: return 0x00AC;
    case 0xFFE3: return 0x00AF;
    case 0xFFE4: return 0x00A6;
    case 0xFFE5: return 0x00A5;
    case 0xFFE6: return 0x20A9;
    default: return u;
  }
}

char16_t FoldCase(char16_t u) {
  if (u >= u'A' && u <= u'Z') return static_cast<char16_t>(u + 32);
  // Full-width capitals are handled here too, since case folding may be on while width folding is
  // off.
  if (u >= 0xFF21 && u <= 0xFF3A) return static_cast<char16_t>(u + 32);
  // 0x00D7 is the multiplication sign, which sits among the capitals but has no lower case.
  if (u >= 0x00C0 && u <= 0x00DE && u != 0x00D7) return static_cast<char16_t>(u + 32);
  // 0x03A2 is unassigned; adding 32 would turn it into the final sigma.
  if (u >= 0x0391 && u <= 0x03A9 && u != 0x03A2) return static_cast<char16_t>(u + 32);
  if (u >= 0x0410 && u <= 0x042F) return static_cast<char16_t>(u + 32);
  // This Cyrillic group has its small letters 80 further on, not 32: 0x0401 gives 0x0451.
  if (u >= 0x0400 && u <= 0x040F) return static_cast<char16_t>(u + 80);
  return u;
}

bool IsMinusLike(char16_t u) {
  return u == u'-' || (u >= 0x2010 && u <= 0x2015) || u == 0x2212 || u == 0xFF0D;
}

// The foldings that look at one unit alone, but the small-kana one.
char16_t FoldAlone(char16_t u, std::uint32_t options) {
  if (All(options, kRuleFoldWidth)) u = FoldWidth(u);
  if (All(options, kRuleFoldCase)) u = FoldCase(u);
  if (All(options, kRuleFoldOldKana)) {
    switch (u) {
      case 0x3090: u = 0x3044; break;
      case 0x3091: u = 0x3048; break;
      case 0x30F0: u = 0x30A4; break;
      case 0x30F1: u = 0x30A8; break;
      default: break;
    }
  }
  if (All(options, kRuleFoldHiraKata)) {
    u = ToHiragana(u);
    // The katakana repeat marks lie outside the range of ToHiragana and are shifted here to 0x309D
    // and 0x309E. FoldSyllables accepts the marks of both scripts.
    if (u == 0x30FD || u == 0x30FE) u = static_cast<char16_t>(u - 0x60);
  }
  if (All(options, kRuleFoldDiZi)) {
    if (u == 0x3062) u = 0x3058;
    if (u == 0x3065) u = 0x305A;
    if (u == 0x30C2) u = 0x30B8;
    if (u == 0x30C5) u = 0x30BA;
  }
  // Skippable runs on the folded unit, so with this option and kRuleSkipLongSound both set, a
  // hyphen becomes 0x30FC and is then skippable as well.
  if (All(options, kRuleFoldMinusLong) && IsMinusLike(u)) u = 0x30FC;
  if (All(options, kRuleFoldKanjiForms)) u = NewKanjiForm(u);
  return u;
}

// Judges a unit after folding. Both widths are listed because width folding may be off. A
// skippable unit stays in the list and is only flagged.
bool Skippable(char16_t u, std::uint32_t options) {
  if (All(options, kRuleSkipSpace) && (u == u' ' || u == 0x3000)) return true;
  if (All(options, kRuleSkipLongSound) && (u == 0x30FC || u == 0xFF70)) return true;
  if (All(options, kRuleSkipDelimiter)) {
    static constexpr char16_t kDelimiters[] = {0x3001, 0x3002, 0xFF0C, 0xFF0E, 0x30FB, u',', u'.', 0xFF61, 0xFF64};
    return std::find(std::begin(kDelimiters), std::end(kDelimiters), u) != std::end(kDelimiters);
  }
  return false;
}

// ---- Foldings of a unit and its neighbours --------------------------------------------

// Half-width katakana with their voiced marks as one full-width kana; the
// old kana that stand for two as those two.
Units Compose(std::u16string_view text, std::uint32_t options) {
  Units out;
  out.reserve(text.size());
  const bool width = All(options, kRuleFoldWidth);
  const bool oldKana = All(options, kRuleFoldOldKana);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto at = static_cast<std::int32_t>(i);
    char16_t u = text[i];
    if (width && u >= 0xFF61 && u <= 0xFF9F) {
      const char16_t full = kHalfWidthKana[u - 0xFF61];
      // At the end of the text the mark is 0, which equals neither mark, so nothing past the end
      // is read.
      const char16_t mark = i + 1 < text.size() ? text[i + 1] : char16_t{0};
      const char16_t marked =
          mark == kHalfVoicedMark ? Voiced(full) : mark == kHalfSemiVoicedMark ? SemiVoiced(full) : char16_t{0};
      // 0xFF76 followed by 0xFF9E becomes the single unit 0x30AC covering both source indexes, and
      // the extra step of i consumes the mark. If the kana has no such form, marked is 0 and the
      // mark goes through the loop as a unit of its own.
      if (marked != 0) {
        out.push_back({marked, at, at + 1, false});
        ++i;
        continue;
      }
      u = full;
    }
    // wa, wi, we and wo with the voiced mark: vu and the vowel
    if (oldKana && u >= 0x30F7 && u <= 0x30FA) {
      static constexpr char16_t kVowels[] = {0x30A1, 0x30A3, 0x30A7, 0x30A9};
      // Both made units point at the same source index. The pair is spelled just as the first rows
      // of kSyllableRules expect, so with kRuleFoldVaBa also on, 0x30F7 ends up as バ.
      out.push_back({0x30F4, at, at, false});
      out.push_back({kVowels[u - 0x30F7], at, at, false});
      continue;
    }
    out.push_back({u, at, at, false});
  }
  return out;
}

struct SyllableRule {
  std::u16string_view from;  // katakana
  std::u16string_view to;
  std::uint32_t bits;
};

// The first matching row wins, so the lone ヴ must stay below the longer rows that begin with it;
// above them it would turn ヴァ into ブァ.
constexpr SyllableRule kSyllableRules[] = {
    {u"ヴァ", u"バ", kRuleFoldVaBa},   {u"ヴィ", u"ビ", kRuleFoldVaBa},   {u"ヴェ", u"ベ", kRuleFoldVaBa},
    {u"ヴォ", u"ボ", kRuleFoldVaBa},   {u"ヴュ", u"ビュ", kRuleFoldVaBa}, {u"ヴャ", u"ビャ", kRuleFoldVaBa},
    {u"ヴョ", u"ビョ", kRuleFoldVaBa}, {u"ヴ", u"ブ", kRuleFoldVaBa},     {u"ティ", u"チ", kRuleFoldTliTi},
    {u"ディ", u"ジ", kRuleFoldDliZi},  {u"フュ", u"ヒュ", kRuleFoldFyuHyu}, {u"シェ", u"セ", kRuleFoldSheSe},
    {u"ジェ", u"ゼ", kRuleFoldSheSe},  {u"フォ", u"ホ", kRuleFoldFoHo},
};

// The list holds large katakana only, as does the one in IsSRowKana, so callers pass units that
// went through key().
bool IsEOrIKana(char16_t k) {
  static constexpr std::u16string_view kEOrI = u"イキシチニヒミリギジヂビピヰエケセテネヘメレゲゼデベペヱ";
  return kEOrI.find(k) != std::u16string_view::npos;
}
bool IsSRowKana(char16_t k) {
  static constexpr std::u16string_view kSRow = u"サシスセソザジズゼゾ";
  return kSRow.find(k) != std::u16string_view::npos;
}

Units FoldSyllables(const Units& in, std::uint32_t options) {
  const bool small = All(options, kRuleFoldSmallKana);
  // Rules compare in katakana, and with the small-kana option small and
  // large forms alike.
  auto key = [small](char16_t u) {
    const char16_t k = ToKatakana(u);
    return small ? LargeKana(k) : k;
  };
  // Writes the made kana in the script of the source: ゔぁ gives ば, while ヴァ gives バ.
  auto as = [](char16_t source, char16_t made) { return IsHiragana(source) ? ToHiragana(made) : made; };
  const bool repeat = All(options, kRuleFoldRepeat);
  Units out;
  out.reserve(in.size());
  for (std::size_t i = 0; i < in.size(); ++i) {
    const FoldedUnit& t = in[i];
    bool done = false;
    for (const SyllableRule& r : kSyllableRules) {
      // The length check keeps the comparison below from reading past the end of the input.
      if (!All(options, r.bits) || i + r.from.size() > in.size()) continue;
      bool same = true;
      for (std::size_t k = 0; k < r.from.size() && same; ++k) same = key(in[i + k].unit) == key(r.from[k]);
      if (!same) continue;
      // When two units become one, the result must cover both: ティ at 4 and 5 gives one チ running
      // from 4 to 5. Otherwise the second source unit would belong to nothing.
      const std::int32_t last = in[i + r.from.size() - 1].last;
      for (std::size_t k = 0; k < r.to.size(); ++k) {
        // the made units share the source: the last one ends where it ends
        const bool end = k + 1 == r.to.size();
        out.push_back({as(t.unit, r.to[k]), in[i + std::min(k, r.from.size() - 1)].first,
                       end ? last : in[i + std::min(k, r.from.size() - 1)].last, false});
      }
      // The loop's own increment adds the remaining one.
      i += r.from.size() - 1;
      done = true;
      break;
    }
    if (done) continue;
    // From here on one unit is replaced by one unit, and its source range stays as it was.
    FoldedUnit u = t;
    const char16_t k = key(t.unit);
    // Looks back at the output, not the input, so it sees syllables already rewritten: ダイヤ gives
    // ダイア, and ティヤ with kRuleFoldTliTi gives チア. The ku rule below looks ahead and must use the
    // input: テキスト gives テクスト.
    if (All(options, kRuleFoldYaA) && k == 0x30E4 && !out.empty() && IsEOrIKana(key(out.back().unit))) {
      u.unit = as(t.unit, 0x30A2);
    } else if (All(options, kRuleFoldKuKi) && k == 0x30AD && i + 1 < in.size() && IsSRowKana(key(in[i + 1].unit))) {
      u.unit = as(t.unit, 0x30AF);
    } else if (repeat && !out.empty()) {
      // Reading from the output lets a run of marks copy the same character on, and an ideograph
      // is already in its new form: 國々 with kRuleFoldKanjiForms gives 国国. A mark at the very start
      // has nothing to copy and stays.
      const char16_t before = out.back().unit;
      if ((t.unit == 0x3005 || t.unit == 0x303B) && IsIdeograph(before)) u.unit = before;
      if ((t.unit == 0x309D || t.unit == 0x30FD) && IsKana(before)) u.unit = before;
      // かゞ gives かが. Voiced returns 0 for a kana that is already voiced, and then the kana itself
      // is repeated.
      if ((t.unit == 0x309E || t.unit == 0x30FE) && IsKana(before)) u.unit = Voiced(before) ? Voiced(before) : before;
    }
    out.push_back(u);
  }
  return out;
}

// ---- English words --------------------------------------------------------------------

struct WordPair {
  std::string_view from;
  std::string_view to;
};

// Matched as whole lower-case words before any tail rule, so a plural needs its own row.
constexpr WordPair kSpellingWords[] = {
    {"aluminium", "aluminum"}, {"programme", "program"}, {"programmes", "programs"}, {"cheque", "check"},
    {"cheques", "checks"},     {"grey", "gray"},         {"tyre", "tire"},           {"tyres", "tires"},
    {"plough", "plow"},        {"mould", "mold"},        {"draught", "draft"},       {"kerb", "curb"},
    {"pyjamas", "pajamas"},    {"storey", "story"},      {"manoeuvre", "maneuver"},  {"jewellery", "jewelry"},
    {"defence", "defense"},    {"offence", "offense"},   {"licence", "license"},     {"pretence", "pretense"},
    {"sceptic", "skeptic"},    {"cosy", "cozy"},         {"ageing", "aging"},        {"judgement", "judgment"},
};

// BaseForm still drops a final e from the base found here: "took" gives "take" and then "tak", the
// same stem as "taking" and "takes".
constexpr WordPair kIrregularWords[] = {
    {"went", "go"},        {"gone", "go"},         {"goes", "go"},        {"ran", "run"},       {"came", "come"},
    {"saw", "see"},        {"seen", "see"},        {"took", "take"},      {"taken", "take"},    {"gave", "give"},
    {"given", "give"},     {"made", "make"},       {"got", "get"},        {"gotten", "get"},    {"wrote", "write"},
    {"written", "write"},  {"ate", "eat"},         {"eaten", "eat"},      {"knew", "know"},     {"known", "know"},
    {"thought", "think"},  {"brought", "bring"},   {"bought", "buy"},     {"caught", "catch"},  {"taught", "teach"},
    {"found", "find"},     {"told", "tell"},       {"said", "say"},       {"paid", "pay"},      {"left", "leave"},
    {"felt", "feel"},      {"kept", "keep"},       {"slept", "sleep"},    {"meant", "mean"},    {"met", "meet"},
    {"sat", "sit"},        {"stood", "stand"},     {"understood", "understand"}, {"spoke", "speak"},
    {"spoken", "speak"},   {"broke", "break"},     {"broken", "break"},   {"chose", "choose"},  {"chosen", "choose"},
    {"drove", "drive"},    {"driven", "drive"},    {"rode", "ride"},      {"ridden", "ride"},   {"rose", "rise"},
    {"risen", "rise"},     {"fell", "fall"},       {"fallen", "fall"},    {"flew", "fly"},      {"flown", "fly"},
    {"drew", "draw"},      {"drawn", "draw"},      {"grew", "grow"},      {"grown", "grow"},    {"threw", "throw"},
    {"thrown", "throw"},   {"began", "begin"},     {"begun", "begin"},    {"drank", "drink"},   {"drunk", "drink"},
    {"sang", "sing"},      {"sung", "sing"},       {"swam", "swim"},      {"swum", "swim"},     {"won", "win"},
    {"sold", "sell"},      {"sent", "send"},       {"spent", "spend"},    {"built", "build"},   {"lost", "lose"},
    {"held", "hold"},      {"led", "lead"},        {"heard", "hear"},     {"was", "be"},        {"were", "be"},
    {"been", "be"},        {"is", "be"},           {"are", "be"},         {"am", "be"},         {"has", "have"},
    {"had", "have"},       {"did", "do"},          {"done", "do"},        {"does", "do"},       {"better", "good"},
    {"best", "good"},      {"worse", "bad"},       {"worst", "bad"},      {"children", "child"}, {"men", "man"},
    {"women", "woman"},    {"feet", "foot"},       {"teeth", "tooth"},    {"mice", "mouse"},    {"geese", "goose"},
};

bool EndsWith(const std::string& w, std::string_view tail) {
  return w.size() >= tail.size() && std::string_view(w).substr(w.size() - tail.size()) == tail;
}
bool IsVowel(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u' || c == 'y'; }
bool HasVowel(std::string_view w) { return std::any_of(w.begin(), w.end(), IsVowel); }

// Returns a pointer into the static table, or null when the word is not listed.
const std::string_view* Lookup(const WordPair* begin, const WordPair* end, const std::string& w) {
  for (const WordPair* p = begin; p != end; ++p) {
    if (p->from == w) return &p->to;
  }
  return nullptr;
}

// British spellings as the American ones.
std::string AmericanSpelling(std::string w) {
  if (const auto* to = Lookup(std::begin(kSpellingWords), std::end(kSpellingWords), w)) return std::string(*to);
  static constexpr std::string_view kIseTails[] = {"isations", "isation", "ising", "ised", "ises", "isers", "iser", "ise"};
  for (const std::string_view tail : kIseTails) {
    // The s is the second letter of every tail: "organised" less 4 plus 1 is index 6, giving
    // "organized". At least three letters must come before the tail, which spares "rise" and
    // "noise". Nothing checks for a real verb, so "advise" gives "advize", which still equals
    // itself when both sides are folded with the same options.
    if (EndsWith(w, tail) && w.size() - tail.size() >= 3) {
      w[w.size() - tail.size() + 1] = 'z';
      return w;
    }
  }
  static constexpr std::string_view kYseTails[] = {"ysing", "ysed", "yses", "yse"};
  for (const std::string_view tail : kYseTails) {
    if (EndsWith(w, tail) && w.size() - tail.size() >= 3) {
      w[w.size() - tail.size() + 1] = 'z';
      return w;
    }
  }
  static constexpr std::string_view kOurTails[] = {"ourites", "ourable", "ouring", "ourite", "ourful", "oured",
                                                   "ourer",   "ours",    "our"};
  for (const std::string_view tail : kOurTails) {
    // The three-letter minimum keeps "hour" and "flour" whole, while "colours" loses index 4 and
    // gives "colors".
    if (EndsWith(w, tail) && w.size() - tail.size() >= 3) {
      w.erase(w.size() - tail.size() + 1, 1);  // the u
      return w;
    }
  }
  for (const std::string_view tail : {std::string_view("tres"), std::string_view("bres"), std::string_view("tre"),
                                      std::string_view("bre")}) {
    if (EndsWith(w, tail) && w.size() >= 5) {
      // Points at the r, which trades places with the e: in "centre" indexes 4 and 5 are swapped,
      // giving "center".
      const std::size_t at = w.size() - tail.size() + 1;
      std::swap(w[at], w[at + 1]);
      return w;
    }
  }
  // The length limits keep "vogue" and "rogues" as they are; "catalogue" gives "catalog".
  if (w.size() >= 6 && EndsWith(w, "ogue")) return w.substr(0, w.size() - 2);
  if (w.size() >= 7 && EndsWith(w, "ogues")) return w.substr(0, w.size() - 3) + "s";
  for (const std::string_view tail : {std::string_view("llers"), std::string_view("lling"), std::string_view("ller"),
                                      std::string_view("lled")}) {
    // Eight letters or more lets "travelled" become "traveled" but leaves "calling" alone.
    if (EndsWith(w, tail) && w.size() >= 8) {
      w.erase(w.size() - tail.size(), 1);
      return w;
    }
  }
  return w;
}

// An inflected form as its base, cut to a stem that the base and its forms share.
std::string BaseForm(std::string w) {
  bool irregular = false;
  if (const auto* to = Lookup(std::begin(kIrregularWords), std::end(kIrregularWords), w)) {
    w = std::string(*to);
    irregular = true;
  }
  // Undoes the doubling before a suffix: "runn" gives "run". Double l, s, z and f are kept because
  // they often belong to the base, as in "fall" and "miss".
  auto undouble = [](std::string& s) {
    const std::size_t n = s.size();
    if (n >= 3 && s[n - 1] == s[n - 2] && !IsVowel(s[n - 1]) && std::string_view("lszf").find(s[n - 1]) == std::string_view::npos) {
      s.pop_back();
    }
  };
  // Changes w only when it succeeds. The rest must have three letters and a vowel, so "sing" and
  // "string" do not lose their ending.
  auto cut = [&](std::size_t tail) {
    const std::string rest = w.substr(0, w.size() - tail);
    if (rest.size() < 3 || !HasVowel(rest)) return false;
    w = rest;
    undouble(w);
    return true;
  };
  // A table hit is a base already, so the suffix rules are passed over. In the chain below cut()
  // does its work inside the condition, which is why two branches are empty; when it refuses, the
  // later tests still run.
  if (!irregular) {
    // "studies" gives "study". The length limit sends "dies" on to the plain s rule, which gives
    // "die".
    if (w.size() >= 5 && (EndsWith(w, "ies") || EndsWith(w, "ied"))) {
      w = w.substr(0, w.size() - 3) + "y";
    } else if (EndsWith(w, "ing") && cut(3)) {
    } else if (EndsWith(w, "ed") && !EndsWith(w, "eed") && cut(2)) {
    } else if (w.size() >= 4 && EndsWith(w, "es") &&
               (EndsWith(w, "ses") || EndsWith(w, "xes") || EndsWith(w, "zes") || EndsWith(w, "ches") ||
                EndsWith(w, "shes") || EndsWith(w, "oes"))) {
      w.resize(w.size() - 2);
    } else if (w.size() >= 4 && EndsWith(w, "s") && !EndsWith(w, "ss") && !EndsWith(w, "us") && !EndsWith(w, "is")) {
      w.pop_back();
    }
  }
  // Applies to irregular bases as well. It brings "make" and "making" together as "mak", and
  // "house" and "houses" as "hous". Words in "ee" and two-letter words such as "be" keep their
  // ending.
  if (w.size() >= 3 && EndsWith(w, "e") && !EndsWith(w, "ee")) w.pop_back();
  return w;
}

// ASCII letters only, so full-width letters form words only after width folding, and an accented
// letter ends a word.
bool IsLetter(char16_t u) { return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z'); }

Units FoldWords(const Units& in, std::uint32_t options) {
  const bool spelling = All(options, kRuleFoldSpelling);
  const bool inflection = All(options, kRuleFoldInflection);
  Units out;
  out.reserve(in.size());
  std::size_t i = 0;
  while (i < in.size()) {
    if (!IsLetter(in[i].unit)) {
      out.push_back(in[i++]);
      continue;
    }
    std::size_t end = i;
    std::string word;
    while (end < in.size() && IsLetter(in[end].unit)) {
      word.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(in[end].unit))));
      ++end;
    }
    std::string made = word;
    // Spelling must come first, as its rules need the full ending: "organised" gives "organized"
    // and then "organiz", the stem of "organize". Cut first, it would be "organis", which no
    // spelling rule matches.
    if (spelling) made = AmericanSpelling(made);
    if (inflection) made = BaseForm(made);
    const std::size_t n = end - i;
    if (made == word) {
      for (std::size_t k = i; k < end; ++k) out.push_back(in[k]);
    } else {
      // Each made letter takes its source's place and case; the last one
      // stands for the rest of the word.
      for (std::size_t k = 0; k < made.size(); ++k) {
        // The made word can be longer than its source, as "met" gives "meet", so extra letters
        // share the last source unit. When it is shorter, the last letter takes the rest:
        // "running" at 10 to 16 gives r at 10, u at 11 and n from 12 to 16.
        const FoldedUnit& source = in[i + std::min(k, n - 1)];
        char16_t c = static_cast<char16_t>(made[k]);
        if (k < n && source.unit >= u'A' && source.unit <= u'Z') c = static_cast<char16_t>(c - 32);
        const bool last = k + 1 == made.size();
        out.push_back({c, source.first, last ? in[end - 1].last : source.last, false});
      }
    }
    i = end;
  }
  return out;
}

}  // namespace

std::vector<FoldedUnit> FoldSearchText(std::u16string_view text, std::uint32_t options) {
  // Must see the raw text, since the source indexes are taken from it here.
  Units units = Compose(text, options);
  for (FoldedUnit& u : units) u.unit = FoldAlone(u.unit, options);
  constexpr std::uint32_t kSyllableBits = kRuleFoldVaBa | kRuleFoldTliTi | kRuleFoldDliZi | kRuleFoldFyuHyu |
                                          kRuleFoldSheSe | kRuleFoldFoHo | kRuleFoldYaA | kRuleFoldKuKi |
                                          kRuleFoldRepeat;
  // Any one of these bits is enough to run the pass, which then tests each rule's own option
  // again.
  if (options & kSyllableBits) units = FoldSyllables(units, options);
  // Comes after the syllable rules because they can make small kana themselves: ヴュ gives ビュ, whose
  // ュ still has to be enlarged.
  if (All(options, kRuleFoldSmallKana)) {
    for (FoldedUnit& u : units) u.unit = LargeKana(u.unit);
  }
  if (All(options, kRuleFoldSpelling) || All(options, kRuleFoldInflection)) units = FoldWords(units, options);
  // Comes last because the earlier passes create units with the flag off and may still change
  // their values.
  for (FoldedUnit& u : units) u.skippable = Skippable(u.unit, options);
  return units;
}

// The options whose result for a unit depends on its neighbours. Under them, text folded in pieces
// can differ from text folded whole, for instance when キ ends one piece and ス begins the next.
std::uint32_t ContextualSearchOptions() {
  return kRuleFoldVaBa | kRuleFoldTliTi | kRuleFoldDliZi | kRuleFoldFyuHyu | kRuleFoldSheSe | kRuleFoldFoHo |
         kRuleFoldYaA | kRuleFoldKuKi | kRuleFoldRepeat | kRuleFoldInflection | kRuleFoldSpelling;
}

// The union of the option bits acted on above; a new folding needs its bit added here too.
std::uint32_t KnownSearchOptions() {
  return kRuleFoldCase | kRuleFoldWidth | kRuleFoldSmallKana | kRuleFoldDiZi | kRuleFoldHiraKata |
         kRuleSkipLongSound | kRuleSkipSpace | kRuleSkipDelimiter | ContextualSearchOptions() | kRuleFoldMinusLong |
         kRuleFoldKanjiForms | kRuleFoldOldKana;
}

// A view of static data, old and new forms alternating. The pairs are raw: a form that itself has
// a newer form is not resolved, as NewKanjiForm would do.
std::u16string_view KanjiFormPairs() { return kKanjiPairs; }

}  // namespace mavo::platform
