/*
 * Copies header texts so that null leaves no value, distinct from empty, and overlong lengths stop
 * at the terminator.
 */
#include "sgml-ui/dsf/dsf_header.h"

namespace mavo::sgml {

bool CDSFHeader::Set(Field& field, const char16_t* text, std::int32_t n) {
  if (!text) {
    field.reset();
    return true;
  }
  const std::u16string_view all(text);
  field = std::u16string(n < 0 ? all : all.substr(0, static_cast<std::size_t>(n)));
  return true;
}

}  // namespace mavo::sgml
