#pragma once
// The ruled lines of one line row as drawable pieces: vertical half lines and
// horizontal runs, with the style, colour, back flag, room and corner marks
// a painter needs. Built from the row's flag words and position records by
// whoever paints or repaints a line, and read out record by record.

#include <cstdint>
#include <span>
#include <vector>

#include "editor-control/textstore/char_attr.h"

namespace mavo::ovmavo {

struct KeisenVerticalRecord {
  std::int32_t kind = 0;  // 1 the upper half, 2 the lower half
  std::int32_t position = 0;
  std::int32_t style = 0;
  std::uint32_t colour = 0;
  std::int32_t back = 0;
  std::int32_t room = 0;
  friend bool operator==(const KeisenVerticalRecord&, const KeisenVerticalRecord&) = default;
};

struct KeisenHorizontalRecord {
  std::int32_t kind = 0;  // 1 the centre line, 2 the lower boundary line
  std::int32_t first = 0;
  std::int32_t end = 0;  // after the run's last position
  std::int32_t style = 0;
  std::uint32_t colour = 0;
  std::int32_t back = 0;
  std::uint16_t startMarks = 0;
  std::uint16_t endMarks = 0;
  std::uint8_t leftCorner = 0;
  std::uint8_t rightCorner = 0;
  friend bool operator==(const KeisenHorizontalRecord&, const KeisenHorizontalRecord&) = default;
};

class CKeisenRowSegments {
 public:
  // Flag bits of a row position.
  static constexpr std::uint16_t kUpperHalf = 0x0001;
  static constexpr std::uint16_t kLowerHalf = 0x0002;
  static constexpr std::uint16_t kCentreLine = 0x0004;
  static constexpr std::uint16_t kBoundaryLine = 0x0008;
  static constexpr std::uint16_t kRoomOne = 0x0010;
  static constexpr std::uint16_t kRoomTwo = 0x0020;
  static constexpr std::uint16_t kCentreLeftCorner = 0x0100;
  static constexpr std::uint16_t kCentreRightCorner = 0x0200;
  static constexpr std::uint16_t kBoundaryLeftCorner = 0x0400;
  static constexpr std::uint16_t kBoundaryRightCorner = 0x0800;

  // One side of a position record: style, back flag and colour.
  struct Side {
    std::int32_t style = 0;
    std::int32_t back = 0;
    std::uint32_t colour = 0;
  };
  [[nodiscard]] static Side SideOf(const CharAttr& record, int side);
  // Corner byte 0-3 of a position record (centre left, centre right, boundary left, boundary right).
  [[nodiscard]] static std::uint8_t CornerOf(const CharAttr& record, int corner);

  // Replaces the lists with those of the row; false when the row has no position.
  [[nodiscard]] bool Build(std::span<const std::uint16_t> flags, std::span<const CharAttr> records);
  void Release();
  [[nodiscard]] bool NextVertical(KeisenVerticalRecord& out);
  [[nodiscard]] bool NextHorizontal(KeisenHorizontalRecord& out);
  const std::vector<KeisenVerticalRecord>& Verticals() const { return verticals_; }
  const std::vector<KeisenHorizontalRecord>& Horizontals() const { return horizontals_; }

 private:
  void ExtractVerticals(std::span<const std::uint16_t> flags, std::span<const CharAttr> records);
  void ExtractRuns(std::span<const std::uint16_t> flags, std::span<const CharAttr> records, int kind);

  std::vector<KeisenVerticalRecord> verticals_;
  std::vector<KeisenHorizontalRecord> horizontals_;
  std::size_t nextVertical_ = 0;
  std::size_t nextHorizontal_ = 0;
};

}  // namespace mavo::ovmavo
