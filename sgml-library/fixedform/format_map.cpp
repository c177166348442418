/*
 * Links SGML elements to character formatting in both directions through a flag word in which bit
 * n stands for rule type n. The constructor parses the rule text once; later lookups scan that
 * list in text order, so the first fitting rule wins. One path runs from an element key through
 * Match to ApplyRuleFlags, which fills a character record. The way back runs from a record through
 * FlagsFromCharAttributes to TagTextsForFlags, which builds tag text. Tag text needs the tag query
 * set beforehand, while the host is optional and supplies default attributes and the page's size.
 */
#include "sgml-library/fixedform/format_map.h"

#include <cstdlib>
#include <cstring>

#include "editor-control/converters/sgml_interfaces.h"
#include "editor-control/converters/sgml_records.h"

namespace mavo::sgml {
namespace {

constexpr std::size_t kRubyNameLimit = 127;

// Byte places in the character-attribute record.
constexpr std::size_t kSizeAt = 2, kRotationAt = 6, kByte13 = 13, kByte14 = 14, kFillAt = 15, kLinesAt = 16,
                      kColourAt = 28, kFlagsAt = 36;
constexpr std::uint32_t kChangedFlag = 0x80000000u;

// The low byte comes first whatever the machine's byte order; Put16 writes the same layout.
std::uint16_t Get16(const ovmavo::SGMLCharAttributes& r, std::size_t at) {
  return static_cast<std::uint16_t>(r.bytes[at] | (r.bytes[at + 1] << 8));
}
std::uint32_t Get32(const ovmavo::SGMLCharAttributes& r, std::size_t at) {
  return static_cast<std::uint32_t>(r.bytes[at]) | (static_cast<std::uint32_t>(r.bytes[at + 1]) << 8) |
         (static_cast<std::uint32_t>(r.bytes[at + 2]) << 16) | (static_cast<std::uint32_t>(r.bytes[at + 3]) << 24);
}
void Put16(ovmavo::SGMLCharAttributes& r, std::size_t at, std::uint16_t v) {
  r.bytes[at] = static_cast<std::uint8_t>(v);
  r.bytes[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void Put32(ovmavo::SGMLCharAttributes& r, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) r.bytes[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
// A two-bit field of the flags word set to value.
std::uint32_t WithField(std::uint32_t flags, int shift, std::uint32_t value) {
  // The value must be 0 to 3, since a larger one would spill into the neighbouring field. With
  // shift 26 and value 1, bits 26 and 27 are cleared and bit 26 is set.
  return (flags & ~(3u << shift)) | (value << shift);
}
std::uint32_t Field(std::uint32_t flags, int shift) { return (flags >> shift) & 3u; }

// Only A to Z are folded; other letters must match exactly.
char16_t Folded(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }
bool EqualNoCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Folded(a[i]) != Folded(b[i])) return false;
  return true;
}

// Reads the words of one group's body; never past its end.
class BodyReader {
 public:
  // Only a view is kept, so the text must outlive the reader.
  explicit BodyReader(std::u16string_view body) : body_(body) {}
  bool AtEnd() const { return pos_ >= body_.size(); }
  // Up to the next blank, stepping over it.
  std::u16string Word() {
    // Leading blanks are not skipped: called on a blank, this returns an empty word and consumes
    // that one blank.
    const std::size_t start = pos_;
    while (pos_ < body_.size() && body_[pos_] != u' ') ++pos_;
    std::u16string w(body_.substr(start, pos_ - start));
    if (pos_ < body_.size()) ++pos_;
    return w;
  }
  void SkipBlanks() {
    while (pos_ < body_.size() && body_[pos_] == u' ') ++pos_;
  }
  // count conditions: attribute name, blank, the value between double quotes.
  std::vector<FormatCondition> Conditions(std::int32_t count) {
    std::vector<FormatCondition> out;
    // The count is only an upper limit, because the end of the body stops the loop too; zero or a
    // negative count gives no conditions.
    for (std::int32_t i = 0; i < count && !AtEnd(); ++i) {
      SkipBlanks();
      FormatCondition c;
      c.attribute = Word();
      // An attribute name with no quote after it keeps an empty value.
      if (pos_ < body_.size() && body_[pos_] == u'"') {
        const std::size_t start = ++pos_;
        while (pos_ < body_.size() && body_[pos_] != u'"') ++pos_;
        c.value.assign(body_.substr(start, pos_ - start));
        // Passes the closing quote but not the blank behind it, which is why callers skip blanks
        // before they read on.
        if (pos_ < body_.size()) ++pos_;
      }
      out.push_back(std::move(c));
    }
    return out;
  }

 private:
  std::u16string_view body_;
  std::size_t pos_ = 0;
};

// A word that does not start with a number gives 0, so a missing count reads as no conditions.
// Units outside ASCII become '?', which ends the number there.
std::int32_t Decimal(const std::u16string& w) {
  std::string narrow;
  for (char16_t c : w) narrow.push_back(c < 128 ? static_cast<char>(c) : '?');
  return static_cast<std::int32_t>(std::strtol(narrow.c_str(), nullptr, 10));
}
double Points(const std::u16string& w) {
  std::string narrow;
  for (char16_t c : w) narrow.push_back(c < 128 ? static_cast<char>(c) : '?');
  return std::strtod(narrow.c_str(), nullptr);
}

// Parses what follows the type number. For type 0, "b 0 9 12 10.5" gives element b, no conditions,
// the range 9 to 12 and size 10.5. For type 20, "ruby 0 1 rb 0 1 rt 0" gives element ruby, base
// element rb and text element rt, both modes being 1.
FormatRule ParseFormatRule(std::int32_t type, std::u16string_view body) {
  FormatRule rule;
  rule.type = type;
  BodyReader r(body);
  rule.element = r.Word();
  rule.conditions = r.Conditions(Decimal(r.Word()));
  // Ending here is valid: the fields of the type keep their defaults, such as -1 for both ruby
  // modes.
  if (r.AtEnd()) return rule;
  // After a quoted condition value the reader stands on a blank. Without this step the next word
  // would be empty and read as 0.
  r.SkipBlanks();
  if (type >= 0 && type <= 5) {
    rule.minimum = Points(r.Word());
    rule.maximum = Points(r.Word());
    rule.size = Points(r.Word());
  } else if (type == kRubyRuleType) {
    rule.baseMode = Decimal(r.Word());
    // The base element and its conditions stand in the text only for mode 1; with another mode the
    // next word is already the text mode.
    if (rule.baseMode == 1) {
      // A longer name is cut, not refused.
      rule.baseElement = r.Word().substr(0, kRubyNameLimit);
      rule.baseConditions = r.Conditions(Decimal(r.Word()));
      r.SkipBlanks();
    }
    if (!r.AtEnd()) rule.textMode = Decimal(r.Word());
    if (rule.textMode == 1) {
      rule.textElement = r.Word().substr(0, kRubyNameLimit);
      rule.textConditions = r.Conditions(Decimal(r.Word()));
    }
  } else if (type == kRepeatRuleType) {
    rule.value = r.Word();
  }
  return rule;
}

std::u16string TagText(const std::u16string& element, const std::vector<FormatCondition>& conditions) {
  // Builds the inside of a start tag: element b with condition class and value x gives b class
  // ="x". RuleKey leaves out the equals sign and quotes, so the two forms are not interchangeable.
  std::u16string out = element;
  for (const FormatCondition& c : conditions) out += u" " + c.attribute + u" =\"" + c.value + u"\"";
  return out;
}

bool InRange(const FormatRule& rule, std::int32_t size) {
  // The upper end is excluded, so ranges that meet at one size, such as 9 to 12 and 12 to 15,
  // never both fit.
  return size >= SizeOfPoints(rule.minimum) && size < SizeOfPoints(rule.maximum);
}

}  // namespace

std::int32_t SizeOfPoints(double points) {
  // Cuts to tenths of a point, then converts to hundredths of a millimetre in whole numbers. 10.5
  // points become 105 * 254 / 72 = 370, with the remainder dropped.
  return static_cast<std::int32_t>(static_cast<std::int64_t>(points * 10) * 254 / 72);
}

std::uint32_t FlagOfType(std::int32_t type) { return type >= 0 && type <= 21 ? 1u << type : 0; }

std::int32_t TypeOfFlag(std::uint32_t flag) {
  // Only a single flag has a type; zero or a combination of flags falls through to -1.
  for (std::int32_t t = 0; t <= 21; ++t)
    if (flag == (1u << t)) return t;
  return -1;
}

std::u16string RuleKey(const std::u16string& element, const std::vector<FormatCondition>& conditions) {
  std::u16string key = element;
  for (const FormatCondition& c : conditions) key += u" " + c.attribute + u" " + c.value;
  return key;
}

FormatMap::FormatMap(std::u16string_view ruleText) : ruleText_(ruleText) {
  std::size_t pos = 0;
  // The view is taken from the member copy, not from the caller's text.
  const std::u16string_view text(ruleText_);
  // A new group must begin right after the previous closing slash; anything else there ends the
  // parsing, and the rules read so far stay.
  while (pos < text.size() && text[pos] == u'/') {
    const std::size_t close = text.find(u'/', pos + 1);
    const std::size_t end = close == std::u16string_view::npos ? text.size() : close;
    std::u16string_view group = text.substr(pos + 1, end - pos - 1);
    const std::size_t blank = group.find(u' ');
    // A group without a blank has no body and adds no rule.
    if (blank != std::u16string_view::npos) {
      const std::int32_t type = Decimal(std::u16string(group.substr(0, blank)));
      rules_.push_back(ParseFormatRule(type, group.substr(blank + 1)));
    }
    // A last group without its closing slash has been accepted above, and nothing can follow it.
    if (close == std::u16string_view::npos) break;
    pos = close + 1;
  }
}

const FormatRule* FormatMap::GetRule(std::int32_t index) const {
  return index >= 0 && index < GetRuleCount() ? &rules_[static_cast<std::size_t>(index)] : nullptr;
}

// The pointer leads into rules_, which only the constructor fills, so it holds as long as the map
// does.
const FormatRule* FormatMap::FirstOfType(std::int32_t type) const {
  for (const FormatRule& r : rules_)
    if (r.type == type) return &r;
  return nullptr;
}

// Writes an out pointer only when a rule of that kind matched, so callers set both to null first
// if they mean to test them.
std::uint32_t FormatMap::Match(std::u16string_view key, const FormatRule** sizeRule, const FormatRule** rubyRule) const {
  if (key.empty()) return 0;
  for (const FormatRule& r : rules_) {
    if (!EqualNoCase(RuleKey(r.element, r.conditions), key)) continue;
    if (r.type >= 0 && r.type <= 5 && sizeRule) *sizeRule = &r;
    if (r.type == kRubyRuleType && rubyRule) *rubyRule = &r;
    // The first equal key ends the search, even if a later rule of another type has the same key.
    return FlagOfType(r.type);
  }
  return 0;
}

bool FormatMap::HasRepeatRule() const {
  for (const FormatRule& r : rules_)
    if (r.value == u"1") return true;
  return false;
}

bool FormatMap::HasType(std::int32_t type) const { return type >= 6 && type <= 20 && FirstOfType(type); }

bool FormatMap::HasSizeRule() const {
  for (const FormatRule& r : rules_)
    if (r.type >= 0 && r.type <= 5) return true;
  return false;
}

bool FormatMap::HasNoFormattingRule() const {
  // Ruby and type 19 count as formatting here; only type 21 and numbers outside the range do not.
  // An empty map gives true.
  for (const FormatRule& r : rules_)
    if (r.type >= 0 && r.type <= 20) return false;
  return true;
}

std::uint32_t FormatMap::SizeFlag(std::int32_t size) const {
  for (const FormatRule& r : rules_)
    if (r.type >= 0 && r.type <= 5 && InRange(r, size)) return FlagOfType(r.type);
  return 0;
}

// Only types 0 to 18 change the record; the ruby and type 19 flags have no effect on it.
void FormatMap::ApplyRuleFlags(std::uint32_t flags, const FormatRule* sizeRule, const FormatRule*,
                               ovmavo::SGMLCharAttributes* record) const {
  // Without a host: every byte field unset, no size, rotation, lines or flags.
  std::memset(record->bytes, 0xFF, sizeof record->bytes);
  Put16(*record, kSizeAt, 0);
  Put16(*record, kRotationAt, 0);
  Put16(*record, kLinesAt, 0);
  Put32(*record, kFlagsAt, 0);
  if (host_) host_->GetDefaultCharAttributes(record);
  // Read after the host has filled the record, so that its own flag bits survive.
  std::uint32_t word = Get32(*record, kFlagsAt);
  auto line = [&](int shift, std::uint32_t bit) {
    std::uint16_t lines = Get16(*record, kLinesAt);
    lines = static_cast<std::uint16_t>((lines & ~(0xF << shift)) | (1 << shift));
    Put16(*record, kLinesAt, lines);
    word |= bit;
  };
  for (std::int32_t type = 0; type <= 18; ++type) {
    if (!(flags & FlagOfType(type))) continue;
    if (type <= 5) {
      // The flag alone carries no size, so without the rule the record stays as it is and is not
      // marked as changed.
      if (!sizeRule) continue;
      Put16(*record, kSizeAt, static_cast<std::uint16_t>(SizeOfPoints(sizeRule->size)));
      word = WithField(word, 0, 2);
    } else if (type == 6) {
      word = WithField(word, 26, 1);
    } else if (type == 7) {
      word = WithField(word, 28, 1);
    } else if (type == 8) {
      line(0, 0x10);
    } else if (type == 9) {
      line(8, 0x40);
    } else if (type == 10) {
      line(4, 0x20);
    } else if (type == 11) {
      line(12, 0x80);
    } else if (type == 12) {
      record->bytes[kFillAt] = 103;
      Put32(*record, kColourAt, 0);
    } else if (type == 13) {
      word = WithField(word, 24, 3);
    } else if (type == 14) {
      record->bytes[kByte13] = 17;
      record->bytes[kByte14] = 0;  // any value but "unset" marks the type
    } else if (type == 15) {
      word = WithField(word, 2, 2);
    } else {
      // Types 16, 17 and 18 give 90, 180 and 270 degrees; if several are set, the highest type
      // wins.
      Put16(*record, kRotationAt, static_cast<std::uint16_t>((type - 15) * 90));
    }
    // Types 12, 14 and 16 to 18 set no other bit in this word. Without this one,
    // FlagsFromCharAttributes could find zero and stop before it looks at them.
    word |= kChangedFlag;
  }
  Put32(*record, kFlagsAt, word);
}

std::uint32_t FormatMap::FlagsFromCharAttributes(const ovmavo::SGMLCharAttributes& record) const {
  std::uint32_t out = 0;
  if (HasSizeRule()) {
    std::int32_t size = Get16(record, kSizeAt);
    // A size of 0 means none of its own, so the size of the current page style, its first two
    // bytes, stands in.
    if (size == 0 && host_) {
      ovmavo::SGMLPageStyle style{};
      if (host_->GetCurrentPageStyle(&style) >= 0) size = style.bytes[0] | (style.bytes[1] << 8);
    }
    out |= SizeFlag(size);
  }
  const std::uint32_t word = Get32(record, kFlagsAt);
  // The size flag found above is still returned when no attribute flag is set.
  if (word == 0) return out;
  const std::uint16_t rotation = Get16(record, kRotationAt);
  for (std::int32_t type = 6; type <= 18; ++type) {
    // Formatting the map has no rule for is not reported, since no tag could express it.
    if (!FirstOfType(type)) continue;
    bool on = false;
    switch (type) {
      case 6: on = Field(word, 26) == 1; break;
      case 7: on = Field(word, 28) == 1; break;
      case 8: on = (word & 0x10) != 0; break;
      case 9: on = (word & 0x40) != 0; break;
      case 10: on = (word & 0x20) != 0; break;
      case 11: on = (word & 0x80) != 0; break;
      case 12: on = record.bytes[kFillAt] != 0xFF; break;
      // Accepts 2 as well as the 3 that ApplyRuleFlags writes.
      case 13: on = Field(word, 24) >= 2; break;
      case 14: on = record.bytes[kByte14] != 0xFF; break;
      case 15: on = Field(word, 2) == 2; break;
      default: on = rotation == (type - 15) * 90; break;
    }
    if (on) out |= FlagOfType(type);
  }
  return out;
}

// Nests the tags by rising type. With b for type 6 and i for type 7 the query sees "<b", then
// "<b<i", and the texts become "<b><i>" and "</i></b>".
std::uint32_t FormatMap::TagTextsForFlags(std::uint32_t flags, std::optional<std::u16string>* starts,
                                          std::optional<std::u16string>* ends) const {
  std::u16string path, startText, endText;
  std::uint32_t kept = flags;
  for (std::int32_t type = 0; type <= 21; ++type) {
    const std::uint32_t flag = FlagOfType(type);
    if (!(flags & flag)) continue;
    const std::optional<std::u16string> open = GetOpenTagOfType(type);
    std::u16string list;
    // A refused tag loses its flag and does not join the path, so later types are tried as if it
    // were absent. Without a query every type is refused.
    if (!open || !query_ || query_->QueryAvailTag(path + *open, &list) == -1) {
      kept &= ~flag;
      continue;
    }
    path += *open;
    startText += GetStartTagOfType(type).value_or(u"");
    endText.insert(0, GetEndTagOfType(type).value_or(u""));
  }
  if (!startText.empty() && !endText.empty()) {
    if (starts) *starts = std::move(startText);
    if (ends) *ends = std::move(endText);
  } else {
    if (starts) starts->reset();
    if (ends) ends->reset();
  }
  return kept;
}

FormatMap::RubyTags FormatMap::GetRubyTagTexts() const {
  RubyTags tags;
  // The kept flags are not needed: a refused ruby tag shows as an empty start and end, while the
  // base and text tags below do not depend on the query.
  static_cast<void>(TagTextsForFlags(kRubyFlag, &tags.rubyStart, &tags.rubyEnd));
  const FormatRule* rule = FirstOfType(kRubyRuleType);
  if (!rule) return tags;
  if (rule->baseMode == 1 && !rule->baseElement.empty()) {
    tags.baseStart = u"<" + TagText(rule->baseElement, rule->baseConditions) + u">";
    tags.baseEnd = u"</" + rule->baseElement + u">";
  }
  if (rule->textMode == 1 && !rule->textElement.empty()) {
    tags.textStart = u"<" + TagText(rule->textElement, rule->textConditions) + u">";
    tags.textEnd = u"</" + rule->textElement + u">";
  }
  return tags;
}

std::optional<std::u16string> FormatMap::GetStartTagOfType(std::int32_t type) const {
  const FormatRule* r = type < 0 ? nullptr : FirstOfType(type);
  if (!r) return std::nullopt;
  return u"<" + TagText(r->element, r->conditions) + u">";
}

std::optional<std::u16string> FormatMap::GetOpenTagOfType(std::int32_t type) const {
  const FormatRule* r = type < 0 ? nullptr : FirstOfType(type);
  if (!r) return std::nullopt;
  // The closing ">" is left off because the tag query takes paths in this form.
  return u"<" + r->element;
}

std::optional<std::u16string> FormatMap::GetEndTagOfType(std::int32_t type) const {
  const FormatRule* r = type < 0 ? nullptr : FirstOfType(type);
  if (!r) return std::nullopt;
  return u"</" + r->element + u">";
}

}  // namespace mavo::sgml
