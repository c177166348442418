#pragma once
// The words the attribute dialogs of both SGML modules show for a
// declaration: the declared value's keyword (empty for a name group) and the
// default's, "不明" for a kind the parser could not read; none for a kind
// outside the table (the field keeps what it showed).

#include <cstdint>
#include <optional>
#include <string_view>

namespace mavo::sgml {

[[nodiscard]] std::optional<std::u16string_view> DeclaredValueWord(std::int32_t kind);
[[nodiscard]] std::optional<std::u16string_view> DefaultKindWord(std::int32_t kind);

}  // namespace mavo::sgml
