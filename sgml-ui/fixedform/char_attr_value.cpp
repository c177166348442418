#include "sgml-ui/fixedform/char_attr_value.h"

#include <string>

#include "editor-control/converters/sgml_interfaces.h"
#include "sgml-ui/common/wide_strings.h"

namespace mavo::sgml {
namespace {

constexpr std::int32_t kDefaultFixed = 2;
constexpr std::int32_t kDefaultRequired = 3;

std::u16string Taken(char16_t* text) {
  if (!text) return {};
  std::u16string out(text);
  FreeWideString(text);
  return out;
}

std::u16string Decimal(std::int64_t n) {
  const std::string s = std::to_string(n);
  return std::u16string(s.begin(), s.end());
}

std::int32_t Number(std::u16string_view token) {
  std::int64_t n = 0;
  bool negative = false;
  std::size_t i = 0;
  if (!token.empty() && token[0] == u'-') {
    negative = true;
    i = 1;
  }
  for (; i < token.size() && token[i] >= u'0' && token[i] <= u'9' && n < 100000000; ++i) n = n * 10 + (token[i] - u'0');
  return static_cast<std::int32_t>(negative ? -n : n);
}

// A reader over one row's text; every read stops at the text's end.
class RowReader {
 public:
  explicit RowReader(std::u16string_view text) : text_(text) {}
  [[nodiscard]] bool AtEnd() const { return pos_ >= text_.size(); }
  void Skip(std::size_t n) { pos_ = std::min(text_.size(), pos_ + n); }
  void SkipBlanks() {
    while (pos_ < text_.size() && text_[pos_] == u' ') ++pos_;
  }
  std::u16string UpTo(char16_t stop) {
    const std::size_t from = pos_;
    while (pos_ < text_.size() && text_[pos_] != stop) ++pos_;
    return std::u16string(text_.substr(from, pos_ - from));
  }
  // The value pairs: " name \"value\"" each, given to the entries the DTD named.
  void Pairs(std::int32_t count, std::optional<CharAttrEntries>& entries) {
    for (std::int32_t i = 0; i < count && !AtEnd(); ++i) {
      Skip(1);
      const std::u16string name = UpTo(u' ');
      Skip(2);
      std::u16string value = UpTo(u'"');
      Skip(1);
      if (!entries) continue;
      for (CharAttrEntry& e : *entries) {
        if (e.name != name) continue;
        e.value = std::move(value);
        e.flags = kEntryGiven;
        break;
      }
    }
  }

 private:
  std::u16string_view text_;
  std::size_t pos_ = 0;
};

std::optional<CharAttrEntries> DtdEntries(ovmavo::ISGMLParserAccess* parser, std::u16string_view element) {
  CharAttrEntries list = EntriesFromDtd(parser, element);
  if (list.empty()) return std::nullopt;
  return list;
}

std::u16string Pairs(const std::optional<CharAttrEntries>& entries) {
  std::u16string out;
  std::int32_t n = 0;
  if (entries) {
    for (const CharAttrEntry& e : *entries) {
      if (e.flags != kEntryGiven) continue;
      ++n;
      out += u" " + e.name + u" \"" + e.value.value_or(u"") + u"\"";
    }
  }
  return Decimal(n) + out;
}

}  // namespace

CharAttrEntries EntriesFromDtd(ovmavo::ISGMLParserAccess* parser, std::u16string_view element, bool requiredGiven) {
  CharAttrEntries list;
  if (!parser) return list;
  const std::u16string tag(element);
  const std::int32_t n = parser->GetAttributeCount(tag.c_str());
  for (std::int32_t k = 1; k <= n; ++k) {
    CharAttrEntry e;
    e.name = Taken(parser->GetAttributeName(tag.c_str(), k));
    if (e.name.empty()) continue;
    e.defaultKind = parser->GetAttributeDefaultKind(tag.c_str(), e.name.c_str());
    e.declaredKind = parser->GetAttributeValueKind(tag.c_str(), e.name.c_str());
    if (e.defaultKind == kDefaultFixed) e.defaultValue = Taken(parser->GetAttributeDefaultValue(tag.c_str(), e.name.c_str()));
    if (requiredGiven && e.defaultKind == kDefaultRequired) e.flags = kEntryGiven;
    list.push_back(std::move(e));
  }
  return list;
}

std::u16string GivenAttributesText(const std::optional<CharAttrEntries>& entries) {
  std::u16string out;
  if (!entries) return out;
  for (const CharAttrEntry& e : *entries) {
    if (e.flags != kEntryGiven) continue;
    if (e.name.empty() || !e.value) break;
    out += e.name + u"=\"" + *e.value + u"\"";
  }
  return out;
}

bool CarriableValue(std::u16string_view value) { return value.find_first_of(u"\"/:") == std::u16string_view::npos; }

void CharAttrValue::SetSize(std::int32_t which, std::u16string_view text) {
  if (which < 0 || which > 2) return;
  sizes[which] = std::u16string(text.substr(0, kSizeLimit));
}

std::int32_t CharAttrValue::GivenCount() const {
  if (!entries) return -1;
  std::int32_t n = 0;
  for (const CharAttrEntry& e : *entries) n += e.flags == kEntryGiven ? 1 : 0;
  return n;
}

CharAttrEntry* CharAttrValue::Entry(std::int32_t index) {
  if (!entries || index < 0 || static_cast<std::size_t>(index) >= entries->size()) return nullptr;
  return &(*entries)[static_cast<std::size_t>(index)];
}

void CharAttrValue::Append(CharAttrEntry entry) {
  if (!entries) entries.emplace();
  entries->push_back(std::move(entry));
}

void CharAttrValue::ParseRow(std::int32_t row, std::u16string_view text, ovmavo::ISGMLParserAccess* parser) {
  RowReader r(text);
  elementName = r.UpTo(u' ');
  r.Skip(1);
  const std::int32_t count = Number(r.UpTo(u' '));
  entries = DtdEntries(parser, *elementName);
  r.Pairs(count, entries);
  r.SkipBlanks();
  if (r.AtEnd()) return;
  if (row >= 0 && row <= 5) {
    for (std::int32_t which = 0; which < 3; ++which) {
      r.SkipBlanks();
      SetSize(which, r.UpTo(u' '));
    }
  } else if (row == kRubyRow) {
    const auto part = [&](std::int32_t& kind, std::u16string& name, std::optional<CharAttrEntries>& list) {
      r.SkipBlanks();
      kind = Number(r.UpTo(u' '));
      if (kind != 1) return;
      r.SkipBlanks();
      name = r.UpTo(u' ').substr(0, kNameLimit);
      r.SkipBlanks();
      const std::int32_t n = Number(r.UpTo(u' '));
      list = DtdEntries(parser, name);
      r.Pairs(n, list);
    };
    part(parentKind, parentName, parentEntries);
    part(rubyKind, rubyName, rubyEntries);
  } else if (row == kParagraphRow) {
    paragraphFlag = r.UpTo(u' ');
  }
}

std::u16string CharAttrValue::RowText(std::int32_t row) const {
  std::u16string out = u"/" + Decimal(row) + u" " + elementName.value_or(u"") + u" " + Pairs(entries);
  if (row >= 0 && row <= 5) {
    if (!sizes[0].empty() && !sizes[1].empty() && !sizes[2].empty()) out += u" " + sizes[0] + u" " + sizes[1] + u" " + sizes[2];
  } else if (row == kRubyRow) {
    const auto part = [](std::int32_t kind, const std::u16string& name, const std::optional<CharAttrEntries>& list) {
      return kind == 1 ? u"1 " + name + u" " + Pairs(list) : std::u16string(u"0");
    };
    out += u" " + part(parentKind, parentName, parentEntries) + u" " + part(rubyKind, rubyName, rubyEntries);
  } else if (row == kParagraphRow) {
    out += u" " + paragraphFlag.value_or(u"0");
  }
  return out + u"/";
}

void SplitCharFormatText(std::u16string_view text, ovmavo::ISGMLParserAccess* parser, CharFormatRows& out) {
  std::size_t pos = 0;
  while (pos < text.size() && text[pos] == u'/') {
    const std::size_t blank = text.find(u' ', pos + 1);
    if (blank == std::u16string_view::npos) return;
    const std::size_t end = text.find(u'/', blank + 1);
    if (end == std::u16string_view::npos) return;
    const std::u16string_view number = text.substr(pos + 1, blank - pos - 1);
    const bool digits = !number.empty() && number.find_first_not_of(u"0123456789") == std::u16string_view::npos && number.size() < 4;
    if (!digits) return;
    const std::int32_t row = Number(number);
    if (row >= 0 && row < kCharAttrRows) {
      CharAttrValue v;
      v.ParseRow(row, text.substr(blank + 1, end - blank - 1), parser);
      out.rows[row] = std::move(v);
    }
    pos = end + 1;
  }
}

std::u16string CharFormatText(const CharFormatRows& rows) {
  std::u16string out;
  for (std::int32_t row = 0; row < kCharAttrRows; ++row) {
    if (rows.rows[row]) out += rows.rows[row]->RowText(row);
  }
  return out;
}

}  // namespace mavo::sgml
