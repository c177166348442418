#include "macro-library/formatcommands/line_break.h"

namespace mavo::mavolib {

namespace {

constexpr std::u16string_view kOpening = u"（〔［｛〈《「『【([{｢";
constexpr std::u16string_view kClosing = u"、。，．？！）〕］｝〉》」』】､｡,.?!)]}｣ﾞﾟ";

}  // namespace

std::int32_t AdjustBreakForBrackets(std::u16string_view text, std::int32_t at, std::int32_t steps) {
  for (std::int32_t moves = 0; moves <= steps; ++moves) {
    if (at < 0 || static_cast<std::size_t>(at) >= text.size()) break;
    const char16_t c = text[static_cast<std::size_t>(at)];
    if (kOpening.find(c) != std::u16string_view::npos) {
      --at;
    } else if (kClosing.find(c) != std::u16string_view::npos) {
      ++at;
    } else {
      break;
    }
  }
  return at;
}

}  // namespace mavo::mavolib
