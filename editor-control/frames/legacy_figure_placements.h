#pragma once
// The two figure placement tables of an older-format document: where each
// figure of the old drawing data stood on its page, for the conversion to
// place it again. Only the reading that tells whether a file has figures is
// here so far.

#include <cstdint>
#include <vector>

namespace mavo::platform {
class Storage;
}

namespace mavo::ovmavo {

class CLegacyFigurePlacements {
 public:
  // Table codes of the two streams.
  static constexpr std::uint32_t kFirstTable = 0x25;
  static constexpr std::uint32_t kSecondTable = 0x29;

  struct Placement {
    std::int16_t page = 0;
    std::int16_t column = 0;
    std::int16_t vertical = 0;
    std::int16_t horizontal = 0;
    std::int16_t figure = 0;
    std::int16_t width = 0;
    std::int16_t height = 0;
    std::uint8_t flag = 0;
    std::uint8_t extra = 0;
  };

  // Both tables from the storage; a missing stream is an empty table. False
  // when a stream cannot be read or its length does not add up.
  [[nodiscard]] bool Read(platform::Storage& storage);
  [[nodiscard]] const std::vector<Placement>& Table(int which) const { return tables_[which == 0 ? 0 : 1]; }
  [[nodiscard]] std::size_t Count() const { return tables_[0].size() + tables_[1].size(); }

 private:
  std::vector<Placement> tables_[2];
};

}  // namespace mavo::ovmavo
