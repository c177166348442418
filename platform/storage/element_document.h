#pragma once
// A temporary document of the maker's document library: elements named by
// four identifier words, kept in memory, whose byte image can be taken and
// read back. The image: "MVDA", element count, then for each element its four
// words, its length and its bytes.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace mavo::platform {

using ElementId = std::array<std::uint16_t, 4>;
// A first word of this value matches any.
inline constexpr std::uint16_t kAnyElementWord = 0xFFFF;

class ElementDocument {
 public:
  // Replaces an element of the same identifier.
  void Write(const ElementId& id, std::span<const std::uint8_t> bytes);
  // The first element whose second word is id[1] and whose first is id[0]
  // unless that is kAnyElementWord; null when none.
  [[nodiscard]] const std::vector<std::uint8_t>* Find(const ElementId& id) const;

  [[nodiscard]] std::vector<std::uint8_t> Image() const;
  // False when the image is not one, or a length runs past it.
  [[nodiscard]] static bool FromImage(std::span<const std::uint8_t> image, ElementDocument& out);

 private:
  struct Element {
    ElementId id;
    std::vector<std::uint8_t> bytes;
  };
  std::vector<Element> elements_;
};

}  // namespace mavo::platform
