#pragma once
// Which characters of an outside text the plain-text import leaves out: the
// control characters (C0, DEL and C1) other than the tab, the line ends and
// the page break, and U+FFFF, which names no character. Header only, so that a host can tell
// its user what a text will lose before the control reads it.

namespace mavo::ovmavo {

inline constexpr char32_t kPlainTextTab = 9;
inline constexpr char32_t kPlainTextLineFeed = 10;
inline constexpr char32_t kPlainTextPageBreak = 12;
inline constexpr char32_t kPlainTextReturn = 13;
inline constexpr char32_t kPlainTextNotACharacter = 0xFFFF;

inline constexpr char32_t kPlainTextDelete = 0x7F;
inline constexpr char32_t kPlainTextLastControl = 0x9F;

[[nodiscard]] constexpr bool IsLeftOutOfPlainText(char32_t c) {
  if (c == kPlainTextNotACharacter) return true;
  if (c >= kPlainTextDelete && c <= kPlainTextLastControl) return true;
  return c < 0x20 && c != kPlainTextTab && c != kPlainTextLineFeed && c != kPlainTextPageBreak &&
         c != kPlainTextReturn;
}

}  // namespace mavo::ovmavo
