#pragma once
// The fonts of a transferred fragment mapped onto the fonts of the document
// it goes into, filled while the fragment's font table is read.

#include <cstdint>
#include <map>

namespace mavo::ovmavo {

class CTransferFontMap {
 public:
  static constexpr std::uint16_t kStandardFont = 0xFFFF;

  void Add(std::uint16_t fragmentFont, std::uint16_t documentFont) { map_[fragmentFont] = documentFont; }
  // A font the fragment's table did not name shows in the standard font.
  [[nodiscard]] std::uint16_t Lookup(std::uint16_t fragmentFont) const {
    const auto it = map_.find(fragmentFont);
    return it == map_.end() ? kStandardFont : it->second;
  }
  // A font id of a text or a record: ids with the top bit set name no font
  // of a table and stay as they are.
  [[nodiscard]] std::uint16_t MapFontId(std::uint16_t id) const {
    constexpr std::uint16_t kNotATableFont = 0x8000;
    return (id & kNotATableFont) != 0 ? id : Lookup(id);
  }

 private:
  std::map<std::uint16_t, std::uint16_t> map_;
};

}  // namespace mavo::ovmavo
