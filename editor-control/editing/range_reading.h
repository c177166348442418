#pragma once
// What the range readers take out of a range: its text by lines, by pieces,
// by paragraphs or whole, and the visible characters of its lines with one
// attribute flag each. A block yields one piece per line, any other range
// one piece from its start to its end.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mavo::ovmavo {

class CEditText;
class CRangeUnit;
struct CharAttr;

namespace range_reading {

struct Piece {
  std::int32_t start = -1;
  std::int32_t end = -1;
};

struct FlaggedLine {
  std::u16string text;
  std::vector<std::int16_t> flags;
};

// The pieces of the range in the text's part (the text is put on it).
[[nodiscard]] std::vector<Piece> Pieces(CRangeUnit& range, CEditText& text);
// One text per line of every piece, each stopping at a line end.
[[nodiscard]] std::vector<std::u16string> Lines(CRangeUnit& range, CEditText& text);
// One text per piece that is not empty.
[[nodiscard]] std::vector<std::u16string> PieceTexts(CRangeUnit& range, CEditText& text);
// Per piece, its lines' visible characters and their flags.
[[nodiscard]] std::vector<std::vector<FlaggedLine>> FlaggedLines(CRangeUnit& range, CEditText& text);
// One text per paragraph of every piece, the paragraph end left out.
[[nodiscard]] std::vector<std::u16string> Paragraphs(CRangeUnit& range, CEditText& text);
// The text from start to end as shown; none when an end has no position.
[[nodiscard]] std::optional<std::u16string> Whole(CRangeUnit& range, CEditText& text);
// 0 for a character without attributes of its own, else 1.
[[nodiscard]] std::int16_t CharFlag(const CharAttr& record);

}  // namespace range_reading
}  // namespace mavo::ovmavo
