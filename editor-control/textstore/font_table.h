#pragma once
// The document's font table, as far as the style comparisons need it so far:
// the 104-byte information block of a font id. Owned by the document model.

#include <array>
#include <cstdint>
#include <map>

namespace mavo::ovmavo {

class CFontTable {
 public:
  static constexpr std::size_t kFontInfoSize = 104;
  using FontInfo = std::array<std::uint8_t, kFontInfoSize>;

  // Stand-in for font registration: puts an information block under an id.
  void SetFontInfo(std::uint16_t id, const FontInfo& info) { fonts_[id] = info; }
  // False when the id names no font of the table.
  bool GetFontInfoBlock(std::uint16_t id, FontInfo& out) const;

 private:
  std::map<std::uint16_t, FontInfo> fonts_;
};

}  // namespace mavo::ovmavo
