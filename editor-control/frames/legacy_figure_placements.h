#pragma once
// The two figure placement tables of an older-format document: where each
// figure of the old drawing data stood on its page, for the conversion to
// place it again, and where each figure written to the old format goes.

#include <cstdint>
#include <string>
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
  // The tables that have records, created and written (the first alone with
  // the flag); the number of records written, -1 on failure.
  [[nodiscard]] std::int32_t Write(platform::Storage& storage, bool firstTableOnly) const;
  [[nodiscard]] const std::vector<Placement>& Table(int which) const { return tables_[which == 0 ? 0 : 1]; }
  std::vector<Placement>& MutableTable(int which) { return tables_[which == 0 ? 0 : 1]; }
  [[nodiscard]] std::size_t Count() const { return tables_[0].size() + tables_[1].size(); }
  // The stream name of a table code: "OVSG_" and 1, the code, 1 and 1 in
  // upper-case hexadecimal digits (4, 4, 4 and 1).
  [[nodiscard]] static std::string StreamName(std::uint32_t code);

  // What the conversion asks of a page: its number, where its columns and
  // lines start, its stretch and the advance from one page to the next.
  struct PageGeometry {
    std::int32_t page = 0;
    std::int32_t columnPitch = 0;
    std::int32_t top = 0;
    std::int32_t stretchNumerator = 0;
    std::int32_t stretchDenominator = 1;
    std::int32_t pageAdvance = 0;
  };
  // Where a placement stands in 1/100 mm.
  struct Found {
    std::int32_t figure = 0;
    std::int32_t x = 0, y = 0, width = 0, height = 0;
    bool flag = false;
  };
  // Flag set: from the first table's count to the end; clear: from 0 to that count.
  void SetScanRange(bool second);
  // The first record of the scan range from position on whose page is the
  // page asked (FindFromPage: at or after it); position moves behind it and
  // the record takes the next serial. False when there is none.
  [[nodiscard]] bool FindOnPage(const PageGeometry& page, Found& out, std::int32_t& position);
  [[nodiscard]] bool FindFromPage(const PageGeometry& page, Found& out, std::int32_t& position);
  void AddConvertedFigure(std::int32_t figure);
  [[nodiscard]] std::int32_t GetConvertedFigure(std::int32_t reference) const;
  // The serial given to the record of that figure reference; -1 none.
  [[nodiscard]] std::int32_t FindSerial(std::int32_t reference) const;

 private:
  [[nodiscard]] bool Find(const PageGeometry& page, Found& out, std::int32_t& position, bool fromPage);
  // Records of both tables one after the other.
  [[nodiscard]] Placement* At(std::int32_t i);

  std::vector<Placement> tables_[2];
  std::vector<std::int32_t> serials_;
  std::vector<std::int32_t> converted_;
  std::int32_t scanStart_ = 0;
  std::int32_t scanEnd_ = 0;
  std::int32_t serial_ = 0;
};

}  // namespace mavo::ovmavo
