#include "sgml-ui/common/dsf_tokens.h"

#include <iterator>

namespace mavo::sgml {

namespace {

bool EndsBareToken(char16_t c) {
  return c == 0 || c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'#' || c == u'(' || c == u')' ||
         c == u'=' || c == u'+' || c == u',';
}

int DigitOf(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  return -1;
}

constexpr const char16_t* kKeywords[] = {u"Name", u"DTD", u"DTDFile", u"Init", u"Form",
                                         u"Alias", u"Note", u"Search", u"XChr", u"YChr"};

char16_t Fold(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

}  // namespace

std::int32_t NextDsfToken(const char16_t*& pos) {
  if (!pos) return -1;
  while (*pos == u' ' || *pos == u'\t') ++pos;
  if (pos[0] == u'\r' && pos[1] == u'\n') ++pos;
  const char16_t c = *pos;
  // A lone CR ends its line as LF does: no token runs on into the next line.
  if (c == 0 || c == u'\r' || c == u'\n' || c == u'#' || c == u'\\') return 0;
  if (c == u'(' || c == u')' || c == u'=' || c == u'+' || c == u',') return 1;
  const char16_t* p = pos + 1;
  if (c == u'"' || c == u'\'') {
    for (;;) {
      if (*p == 0) break;
      if (*p == u'\\') {
        if (p[1] == 0 || p[1] == u'\r' || p[1] == u'\n') {
          ++p;
          break;
        }
        p += 2;
        continue;
      }
      if (*p == c) {
        ++p;
        break;
      }
      if (*p == u'\r' || *p == u'\n') {
        ++p;
        break;
      }
      ++p;
    }
    return static_cast<std::int32_t>(p - pos);
  }
  while (!EndsBareToken(*p)) ++p;
  return static_cast<std::int32_t>(p - pos);
}

std::int32_t DsfValueLength(const char16_t* pos) {
  if (!pos) return 0;
  const char16_t* p = pos;
  if (*p == u'"') {
    const char16_t* q = pos;
    return NextDsfToken(q);
  }
  while (*p && *p != u'\r' && *p != u'\n') ++p;
  return static_cast<std::int32_t>(p - pos);
}

std::u16string UnquoteDsfValue(const char16_t* value, std::int32_t n) {
  if (!value || n <= 0) return {};
  const char16_t quote = value[0];
  if (quote != u'"' && quote != u'\'') return std::u16string(value, static_cast<std::size_t>(n));
  std::u16string out;
  for (std::int32_t i = 1; i < n; ++i) {
    const char16_t c = value[i];
    if (c == quote) break;
    if (c != u'\\' || i + 1 >= n) {
      out.push_back(c);
      continue;
    }
    const char16_t e = value[++i];
    if (e == u'r') {
      out.push_back(u'\r');
    } else if (e == u'n') {
      out.push_back(u'\n');
    } else if (e == u't') {
      out.push_back(u'\t');
    } else {
      // An escaped quote of either kind stands for itself, as every other
      // escaped character does: 'it\'s' reads it's.
      out.push_back(e);
    }
  }
  return out;
}

std::int32_t ReadDsfInteger(const char16_t* text, std::int32_t n, bool strict) {
  if (!text || n <= 0) return 0;
  std::int32_t i = 0;
  bool negative = false;
  if (text[i] == u'-' || text[i] == u'+') negative = text[i++] == u'-';
  int base = 10;
  if (i < n && text[i] == u'0') {
    if (i + 1 < n && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
      base = 16;
      i += 2;
    } else {
      base = 8;
      ++i;
    }
  }
  std::int64_t value = 0;
  for (; i < n; ++i) {
    const int d = DigitOf(text[i]);
    if (d < 0) break;
    if (d >= base) {
      if (strict) return -1;
      break;
    }
    value = (value * base + d) & 0xFFFFFFFF;
  }
  const auto v = static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
  return negative ? -v : v;
}

void SkipDsfLine(const char16_t*& pos) {
  if (!pos) return;
  while (*pos && *pos != u'\r' && *pos != u'\n') ++pos;
  if (*pos == u'\r') ++pos;
  if (*pos == u'\n') ++pos;
}

std::int32_t DsfKeywordOf(std::u16string_view token) {
  for (std::int32_t k = 0; k < static_cast<std::int32_t>(std::size(kKeywords)); ++k) {
    const std::u16string_view word = kKeywords[k];
    if (word.size() != token.size()) continue;
    bool same = true;
    for (std::size_t i = 0; same && i < word.size(); ++i) same = Fold(word[i]) == Fold(token[i]);
    if (same) return k;
  }
  return -1;
}

bool ExpectDsfChar(const char16_t*& pos, char16_t c) {
  if (NextDsfToken(pos) != 1 || *pos != c) return false;
  ++pos;
  return true;
}

bool ReadDsfParenthesised(const char16_t*& pos, std::u16string* inner) {
  if (!ExpectDsfChar(pos, u'(')) return false;
  const std::int32_t n = NextDsfToken(pos);
  if (n <= 0) return false;
  inner->assign(pos, static_cast<std::size_t>(n));
  pos += n;
  return ExpectDsfChar(pos, u')') && ExpectDsfChar(pos, u'=');
}

bool SkipDsfToPlus(const char16_t*& pos) {
  for (;;) {
    const std::int32_t n = NextDsfToken(pos);
    if (n <= 0) return false;
    const bool plus = n == 1 && *pos == u'+';
    pos += n;
    if (plus) return true;
  }
}

std::u16string ReadDsfValue(const char16_t*& pos) {
  while (*pos == u' ' || *pos == u'\t') ++pos;
  const std::int32_t n = DsfValueLength(pos);
  std::u16string value = UnquoteDsfValue(pos, n);
  pos += n;
  return value;
}

std::u16string DsfUnrecognisedLine(const char16_t* pos) {
  const char16_t* end = pos;
  while (*end >= 0x20) ++end;
  return UnquoteDsfValue(pos, static_cast<std::int32_t>(end - pos));
}

}  // namespace mavo::sgml
