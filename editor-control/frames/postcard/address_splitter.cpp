/*
 * Cuts a Japanese address into five consecutive pieces, moving through it from left to right.
 * SplitAddress calls PrefectureEnd, MunicipalityEnd, TownEnd and DistrictEnd in that order, and
 * each starts at the index the one before it returned, so moving an early cut shifts the later
 * parts. The scans look for suffix characters, while the word tables name places whose spelling
 * would mislead them. Those word tests look at the whole address, not just at the part being
 * scanned.
 */
#include "editor-control/frames/postcard/address_splitter.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>

namespace mavo::ovmavo {
namespace {

using Words = std::initializer_list<std::u16string_view>;

constexpr std::u16string_view kPrefectures[] = {
    u"北海道", u"青森県", u"岩手県", u"宮城県", u"秋田県", u"山形県",   u"福島県", u"茨城県", u"栃木県", u"群馬県",
    u"埼玉県", u"千葉県", u"東京都", u"神奈川県", u"山梨県", u"長野県", u"新潟県", u"富山県", u"石川県", u"福井県",
    u"岐阜県", u"静岡県", u"愛知県", u"三重県", u"滋賀県", u"京都府",   u"大阪府", u"兵庫県", u"奈良県", u"和歌山県",
    u"鳥取県", u"島根県", u"岡山県", u"広島県", u"山口県", u"徳島県",   u"香川県", u"愛媛県", u"高知県", u"福岡県",
    u"佐賀県", u"長崎県", u"熊本県", u"大分県", u"宮崎県", u"鹿児島県", u"沖縄県"};

// Each has 県, 道 or 府 as its third character, where PrefectureEnd would otherwise see the end of a
// prefecture.
constexpr std::u16string_view kNoPrefectureBeginnings[] = {u"北諸県郡", u"西諸県郡", u"東諸県郡",
                                                          u"四街道市", u"水海道市", u"太宰府市"};

constexpr std::u16string_view kDoubleSuffixNames[] = {
    u"大和郡山市", u"四日市市", u"八日市市", u"廿日市市", u"今市市",     u"蒲郡市",     u"高市郡",
    u"小郡市",     u"余市郡",   u"十日町市", u"東村山市", u"武蔵村山市", u"羽村市",     u"田村郡",
    u"大村市",     u"八日市場市", u"中村市", u"北村山郡", u"西村山郡",   u"東村山郡"};

// Here 原町市 arises only because a name ending in 原町 meets a 市 that follows it, so these must not
// count as the city 原町市.
constexpr std::u16string_view kHaramachiExclusions[] = {u"保原町市柳町", u"水原町市野山", u"藤原町市場",
                                                        u"中川原町市原", u"三原町市"};

constexpr std::u16string_view kDoubleTownNames[] = {u"鹿町町", u"大町町", u"二町町"};

bool Contains(std::u16string_view address, std::u16string_view word) {
  return address.find(word) != std::u16string_view::npos;
}

bool BeginsWith(std::u16string_view address, std::u16string_view word) { return address.starts_with(word); }

template <class List>
bool ContainsAny(std::u16string_view address, const List& words) {
  return std::any_of(std::begin(words), std::end(words), [&](std::u16string_view w) { return Contains(address, w); });
}

bool IsOneOf(char16_t c, std::u16string_view set) { return c != 0 && set.find(c) != std::u16string_view::npos; }

// The scans of the town and district steps look at a character and the one after it.
struct Cursor {
  std::u16string_view text;
  std::size_t pos;
  // Gives 0 past the end, so the scans can look ahead without a bounds test; IsOneOf does not take
  // 0 for a suffix.
  [[nodiscard]] char16_t At(std::size_t i) const { return i < text.size() ? text[i] : 0; }
  [[nodiscard]] char16_t Current() const { return At(pos); }
  [[nodiscard]] char16_t Next() const { return At(pos + 1); }
  [[nodiscard]] bool AtLastOrBeyond() const { return pos + 1 >= text.size(); }
  [[nodiscard]] bool Has(std::size_t ahead) const { return pos + ahead < text.size(); }
};

constexpr std::u16string_view kPrefectureSuffixes = u"都道府県";
constexpr std::u16string_view kMunicipalitySuffixes = u"市郡区町村ょ";
constexpr std::u16string_view kTownSuffixes = u"区町村";

// Where the next step starts.
std::size_t PrefectureEnd(std::u16string_view a) {
  for (const auto& w : kNoPrefectureBeginnings) {
    if (BeginsWith(a, w)) return 0;
  }
  if (!ContainsAny(a, kPrefectures)) return 0;
  // Prefecture names have three or four characters, so the suffix is at index 2 or 3. Starting at
  // 2 also passes over the 都 in 京都府, which ends at 府 and gives 3.
  for (std::size_t p = 2; p <= 3 && p < a.size(); ++p) {
    if (IsOneOf(a[p], kPrefectureSuffixes)) return p + 1;
  }
  return 0;
}

std::size_t MunicipalityEnd(std::u16string_view a, std::size_t s) {
  // The first character of the part does not count as a suffix, so 市川市 gives 3. A double-suffix
  // name needs two hits: 四日市市 passes the 市 at index 2 and gives 4, where a budget of 1 would give
  // 3. Running out of text gives s, which leaves the municipality empty.
  int budget = IsDoubleSuffixAddress(a) ? 2 : 1;
  for (std::size_t k = 0;; ++k) {
    const std::size_t pos = s + k;
    const bool stop = pos >= a.size() || (k > 0 && IsOneOf(a[pos], kMunicipalitySuffixes));
    if (stop && --budget == 0) return pos >= a.size() ? s : pos + 1;
  }
}

// Where the part after the town starts (s when there is no town part).
std::size_t TownEnd(std::u16string_view a, std::size_t s) {
  if (BeginsWith(a, u"中村本町")) return s;
  const bool doubleTown = ContainsAny(a, kDoubleTownNames);
  const bool allDoubleTowns = std::all_of(std::begin(kDoubleTownNames), std::end(kDoubleTownNames),
                                          [&](std::u16string_view w) { return Contains(a, w); });
  for (std::size_t k = 0;; ++k) {
    const Cursor c{a, s + k};
    const char16_t cur = c.Current();
    const char16_t next = c.Next();
    if (!((k > 0 && IsOneOf(cur, kTownSuffixes)) || c.AtLastOrBeyond())) continue;
    // In 大町町 the first 町 belongs to the name, so the scan goes on and cuts after the second.
    bool ending = !(cur == u'町' && next == u'町' && doubleTown);
    if (cur == u'町' && next == u'通') {
      // 町通り is cut after り; a plain 町通 is cut after 通, and only when at least two more characters
      // follow it.
      const bool streetRing = Contains(a, u"町通り");
      if (!Contains(a, u"能登島町通") && (streetRing || c.Has(3))) return c.pos + (streetRing ? 2 : 1) + 1;
      ending = true;
    }
    // A 村 directly before 区 or 町 is at first taken as part of a longer name: 中村町 is not cut at
    // index 1 but after 町, giving 3.
    const bool villageEnds = cur != u'村' || (next != u'区' && next != u'町') ||
                             ((Contains(a, u"島ヶ原村") || c.Has(2)) && k > 2) || Contains(a, u"東村町田");
    if ((ending && villageEnds) || (cur == u'町' && next != u'町' && !allDoubleTowns) || (cur == u'通' && k > 0)) {
      return c.pos + 1;
    }
    if (c.pos >= a.size()) return a.size();
  }
}

std::size_t DistrictEnd(std::u16string_view a, std::size_t s) {
  // With either name in the address, the suffix test below succeeds only at the last character, so
  // unless a 町通 cut comes first the district takes the whole rest and the remainder stays empty.
  const bool block = Contains(a, u"中村中町") || Contains(a, u"中村本町");
  for (std::size_t k = 0;; ++k) {
    const Cursor c{a, s + k};
    const char16_t cur = c.Current();
    const char16_t next = c.Next();
    if (!((k > 0 && IsOneOf(cur, kTownSuffixes)) || c.AtLastOrBeyond())) continue;
    const bool longStreet = Contains(a, u"町通り") || Contains(a, u"深草町通町");
    if (cur == u'町' && next == u'通' && (longStreet || c.Has(3))) return c.pos + (longStreet ? 2 : 1) + 1;
    const bool villageEnds = cur != u'村' || next != u'町' || (c.Has(2) && k > 2);
    if (villageEnds && next != u'区' && (!block || next == 0)) return c.pos + 1;
    if (c.pos >= a.size()) return a.size();
  }
}

// The clamps are needed: when the municipality reaches the end of the address, TownEnd can give
// one more than its size.
std::u16string Slice(std::u16string_view a, std::size_t from, std::size_t to) {
  from = std::min(from, a.size());
  to = std::min(to, a.size());
  return to > from ? std::u16string(a.substr(from, to - from)) : std::u16string();
}

}  // namespace

bool IsDoubleSuffixAddress(std::u16string_view a) {
  if (ContainsAny(a, kDoubleSuffixNames)) return true;
  if (Contains(a, u"原町市") && !ContainsAny(a, kHaramachiExclusions)) return true;
  if (Contains(a, u"大町市") || BeginsWith(a, u"新市町") || BeginsWith(a, u"小郡町")) return true;
  return ContainsAny(a, Words{u"鹿町町", u"二町町", u"大町町", u"中村中町", u"中村本町", u"深草町通町", u"町通り"});
}

// For 東京都千代田区丸の内1-1 the cuts fall at 3 and 7. No town suffix follows, so TownEnd runs to the end,
// the town is 丸の内1-1 and the last two parts stay empty.
AddressParts SplitAddress(std::u16string_view a) {
  AddressParts out;
  const std::size_t municipality = PrefectureEnd(a);
  out.parts[0] = Slice(a, 0, municipality);
  const std::size_t town = MunicipalityEnd(a, municipality);
  out.parts[1] = Slice(a, municipality, town);
  const std::size_t district = TownEnd(a, town);
  out.parts[2] = Slice(a, town, district);
  if (district >= a.size()) return out;
  const std::size_t rest = DistrictEnd(a, district);
  out.parts[3] = Slice(a, district, rest);
  out.parts[4] = Slice(a, rest, a.size());
  return out;
}

}  // namespace mavo::ovmavo
