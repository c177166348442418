#pragma once
// The names under which outline-rank formats travel in files: "ランク" and the
// rank in full-width digits.

#include <string>
#include <string_view>

namespace mavo::ovmavo {

// The rank n of "ランク" followed by one or two full-width digits without a
// leading zero, n at most 32; -1 for any other name.
[[nodiscard]] int ParseRankStyleName(std::u16string_view name);
// "ランク" and rank (1 or more) in full-width digits.
[[nodiscard]] std::u16string MakeRankStyleName(int rank);

}  // namespace mavo::ovmavo
