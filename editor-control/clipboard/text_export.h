#pragma once
// Plain text as it leaves the document: the clipboard's text media, the
// box-drawing characters that stand for ruled lines, and the text export
// writers (as it is, CSV, comma-separated from blank-separated, UTF-16).
// Failures raise CpErrorCode.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mavo::platform {
class Stream;
}

namespace mavo::ovmavo {

// CF_TEXT: the text in the code page with line ends as CR LF, then 0, 0, 0x1A.
[[nodiscard]] std::vector<std::uint8_t> AnsiClipboardText(std::u16string_view raw);
// CF_UNICODETEXT: the text with line ends as CR LF, little-endian, then a 0 unit.
[[nodiscard]] std::vector<std::uint8_t> UnicodeClipboardText(std::u16string_view raw);

// What the ruled-line cell buffer answers for one grid unit of a line.
class RuledLineCells {
 public:
  virtual ~RuledLineCells() = default;
  [[nodiscard]] virtual bool RunsUp(std::int32_t unit) const = 0;
  [[nodiscard]] virtual bool RunsDown(std::int32_t unit) const = 0;
  [[nodiscard]] virtual bool Horizontal(std::int32_t unit) const = 0;
};

inline constexpr std::int32_t kGridUnitsPerCell = 4;
// The character of a text cell by its bits: 1 a line runs down, 2 one runs
// up, 4 and 8 horizontal lines right and left of the vertical one.
[[nodiscard]] char16_t BoxCharacter(unsigned bits);
// One box character per text cell of four grid units from first to last.
[[nodiscard]] std::u16string BoxCharacters(const RuledLineCells& cells, std::int32_t first, std::int32_t last);

// Writes raw text into stream: kind 16 CSV with columns fields a row, 17
// comma-separated from blank-separated, 18 and 21 as they are (the code page,
// CR LF), or, with unicode, UTF-16 little-endian after its mark. Raises -26
// for another kind, -7 when the text cannot be converted, -3 when the stream
// refuses.
void WriteExportText(platform::Stream& stream, std::u16string_view raw, int kind, bool unicode, int columns);

}  // namespace mavo::ovmavo
