#include "sgml-ui/common/entity_names.h"

#include "platform/text/codepage.h"

namespace mavo::sgml {
namespace {

bool InKanaOrIdeographs(char16_t ch) {
  return (ch >= 0x3400 && ch <= 0x9FFF) || (ch >= 0x3041 && ch <= 0x309F) || (ch >= 0x30A1 && ch <= 0x30FF);
}

}  // namespace

bool IsEntityNameStart(char16_t ch) { return platform::IsLetterUnit(ch) || InKanaOrIdeographs(ch); }

bool IsEntityNameChar(char16_t ch) {
  return IsEntityNameStart(ch) || platform::IsDigitUnit(ch) || ch == u'-' || ch == u'.';
}

bool IsValidEntityName(std::u16string_view name) {
  if (name.empty() || !IsEntityNameStart(name.front())) return false;
  for (char16_t ch : name.substr(1)) {
    if (!IsEntityNameChar(ch)) return false;
  }
  return true;
}

bool HasConsistentQuotes(std::u16string_view text) {
  char16_t quote = 0;
  for (char16_t ch : text) {
    if (ch != u'"' && ch != u'\'') continue;
    if (!quote) {
      quote = ch;
    } else if (ch != quote) {
      return false;
    }
  }
  return true;
}

char16_t ChooseQuote(std::u16string_view text) {
  for (char16_t ch : text) {
    if (ch == u'"') return u'\'';
    if (ch == u'\'') return u'"';
  }
  return u'"';
}

}  // namespace mavo::sgml
