#pragma once
// A free ruled-line piece: a free line (with arrow heads) or a brace between
// two points of the ruled-line lattice, anchored to text positions of one
// text store, and its fixed-size record in the piece store.

#include <cstddef>
#include <cstdint>

namespace mavo::ovmavo {

// A lattice point: the row holding a text position, its centre (edge 1) or
// lower boundary (edge 2), and x in half columns.
struct KeisenPoint {
  static constexpr std::uint16_t kCentre = 1;
  static constexpr std::uint16_t kLower = 2;
  std::int32_t position = 0;
  std::uint16_t edge = kCentre;
  std::int32_t x = 0;
  friend bool operator==(const KeisenPoint&, const KeisenPoint&) = default;
};

struct CKeisenPiece {
  static constexpr std::uint16_t kFreeLine = 1;
  static constexpr std::uint16_t kBrace = 2;
  // Start mark of a brace.
  static constexpr std::uint8_t kBow = 0;
  static constexpr std::uint8_t kTipMidway = 1;
  static constexpr std::uint8_t kTipPlaced = 2;
  // Size of a piece's record in the store.
  static constexpr std::size_t kRecordSize = 48;

  std::uint32_t store = 0;
  std::int32_t tipOffset = 0;
  std::uint8_t direction = 0;
  std::uint8_t startMark = 0;
  std::uint16_t endMark = 0;
  KeisenPoint start;
  KeisenPoint end;
  std::uint16_t type = kFreeLine;
  std::uint16_t lineKind = 0;
  std::uint32_t colour = 0;
  std::uint32_t backColour = 0;

  // Any type but a brace is kept as a free line.
  void SetType(std::uint16_t t) { type = t == kBrace ? kBrace : kFreeLine; }
  [[nodiscard]] bool IsPointPiece() const { return start == end; }
  // A brace whose tip stands on a row of its own, given by the tip offset.
  [[nodiscard]] bool HasPlacedTip() const { return type == kBrace && startMark == kTipPlaced; }
  // Puts the positions in order (start not after end).
  void OrderPositions();

  // A free line as drawn from one point to another, with the arrows at the
  // end where it was begun and where it ended, stored in order with its direction.
  [[nodiscard]] static CKeisenPiece DrawnLine(const KeisenPoint& from, const KeisenPoint& to, std::uint8_t startArrow,
                                              std::uint8_t endArrow);

  void ToRecord(std::uint8_t* out) const;
  [[nodiscard]] static CKeisenPiece FromRecord(const std::uint8_t* in);
  friend bool operator==(const CKeisenPiece&, const CKeisenPiece&) = default;
};

}  // namespace mavo::ovmavo
