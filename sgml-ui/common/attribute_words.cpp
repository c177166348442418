#include "sgml-ui/common/attribute_words.h"

namespace mavo::sgml {

std::optional<std::u16string_view> DeclaredValueWord(std::int32_t kind) {
  static constexpr std::u16string_view kWords[] = {u"",       u"CDATA",    u"ENTITY", u"ENTITIES", u"ID",      u"IDREF",
                                                   u"IDREFS", u"NAME",     u"NAMES",  u"NMTOKEN",  u"NMTOKENS",
                                                   u"NOTATION", u"NUMBER", u"NUMBERS", u"NUTOKEN", u"NUTOKENS"};
  if (kind == -1) return u"不明";
  if (kind >= 1 && kind <= 16) return kWords[kind - 1];
  return std::nullopt;
}

std::optional<std::u16string_view> DefaultKindWord(std::int32_t kind) {
  static constexpr std::u16string_view kWords[] = {u"値指定", u"#FIXED", u"#REQUIRED", u"#CURRENT", u"#IMPLIED", u"#CONREF"};
  if (kind == -1) return u"不明";
  if (kind >= 1 && kind <= 6) return kWords[kind - 1];
  return std::nullopt;
}

}  // namespace mavo::sgml
