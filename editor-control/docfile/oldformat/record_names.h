#pragma once
// Names as the older format keeps them: at most 32 bytes of Shift-JIS, a
// longer name cut and made unique by a tilde and a number; and the outline
// rank formats a file's body asks for by rank.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mavo::ovmavo::oldformat {

class CRecordCodec;

inline constexpr std::size_t kMostRecordNameBytes = 32;

// The names shortened during one save, each with how often it was asked
// for. One list per table (page styles, style formats), dropped when the
// table's conversion ends.
class ShortNameList {
 public:
  // How many times the name was met before (0 the first time).
  [[nodiscard]] std::uint32_t Meet(const std::string& name);

 private:
  struct Entry {
    std::string name;
    std::uint32_t uses = 0;
  };
  std::vector<Entry> entries_;
};

// Shift-JIS bytes (no terminator) of name, at most 32: 0 when the name fits
// unchanged, 1 when it was cut and numbered, 2 when no character is left
// before the number.
[[nodiscard]] int MakeShortRecordName(ShortNameList& list, std::u16string_view name, std::string& out);

// The key of the style format of outline rank 1-7, made the first time it
// is asked for (0xFFFE - rank, with the indent and switch the file's outline
// block gives) and cached by the codec: 1, or 0 when the table is missing or
// gives another key.
[[nodiscard]] int CreateRankStyleFormat(CRecordCodec& codec, int rank, std::uint16_t& key);

}  // namespace mavo::ovmavo::oldformat
