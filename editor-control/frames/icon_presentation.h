#pragma once
// How an object shown as an icon is drawn: the file the icon comes from, its
// index there, the label under it and the iconic metafile made of them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mavo::ovmavo {

struct IconPresentation {
  std::optional<std::u16string> file;
  std::optional<std::u16string> label;
  std::int32_t index = 0;
  std::vector<std::uint8_t> metafile;

  void Clear() { *this = IconPresentation{}; }
};

}  // namespace mavo::ovmavo
