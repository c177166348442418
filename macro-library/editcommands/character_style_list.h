#pragma once
// The character styles of the document offered in a host dialog's list with
// the wanted one focused, the sample control painted with a style's
// attributes, and the "%" marks taken out of a text.

#include <string>

namespace mavo::mavolib {

// Each single "%" dropped, a "%%" kept as one "%", a "%" at the end kept.
[[nodiscard]] std::u16string RemoveSpecialCharacters(const std::u16string& text);

void BindCharacterStyleListFunctions();

}  // namespace mavo::mavolib
