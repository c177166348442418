// Rows carried along when lines are inserted into or deleted from a table.

#include "editor-control/rulelines/keisen_grid.h"

namespace mavo::ovmavo {

namespace {
// These count a column's looks in the order of the side bits: index 0 goes with kSide0, index 3
// with kSide3.
constexpr int kUpperIndex = 0;
constexpr int kLowerIndex = 1;
constexpr int kBoundaryIndex = 3;
constexpr int kBoundaryLeftByte = 2;
constexpr int kBoundaryRightByte = 3;
}  // namespace

// Takes the other row's columns but keeps this row's width: 40 columns copied from 30 end in 10
// empty ones, and a wider source is cut.
void CKeisenGrid::CopyRowFrom(const CKeisenGrid& other) {
  const std::size_t count = flags_.size();
  flags_ = other.flags_;
  records_ = other.records_;
  flags_.resize(count, 0);
  records_.resize(count, Record{});
}

// Columns without the source half lose the target half as well, so a line left from before does
// not survive the copy.
void CKeisenGrid::CopyHalf(int from, int to) {
  const std::uint16_t source = from == kUpperIndex ? kSide0 : kSide1;
  const std::uint16_t target = to == kUpperIndex ? kSide0 : kSide1;
  for (std::int32_t x = 0; x < Count(); ++x) {
    if (Flags(x) & source) {
      // The line keeps the room it takes from the text.
      SetVerticalAt(x, to == kUpperIndex ? 1 : 2, StyleOf(x, from), static_cast<std::uint16_t>(Flags(x) & kRoom));
    } else {
      ClearLineBit(x, target, false);
    }
  }
}

void CKeisenGrid::CopyUpperToLower() { CopyHalf(kUpperIndex, kLowerIndex); }

void CKeisenGrid::CopyLowerToUpper() { CopyHalf(kLowerIndex, kUpperIndex); }

// Adds no line: a column keeps its upper half just where the other row has one too, and then takes
// that row's look.
void CKeisenGrid::KeepUpperHalvesFrom(const CKeisenGrid& other) {
  for (std::int32_t x = 0; x < Count(); ++x) {
    if ((Flags(x) & kSide0) == 0) continue;
    if (other.Flags(x) & kSide0) {
      SetLook(x, kUpperIndex, other.StyleOf(x, kUpperIndex));
    } else {
      ClearLineBit(x, kSide0, false);
    }
  }
}

void CKeisenGrid::TakeBoundaryLine(const CKeisenGrid& saved) {
  constexpr std::uint16_t kTaken = 0x0C38;
  for (std::int32_t x = 0; x < Count(); ++x) {
    std::uint16_t& f = flags_[static_cast<std::size_t>(x)];
    Record& r = records_[static_cast<std::size_t>(x)];
    const std::uint16_t s = saved.Flags(x);
    // Where the saved row has no boundary line, this row's line goes together with both its
    // corners, so no corner is left without a line.
    if ((s & kSide3) == 0) {
      ClearLineBit(x, kSide3, false);
      ClearCornerAt(x, kBoundaryLeftByte);
      ClearCornerAt(x, kBoundaryRightByte);
      f &= static_cast<std::uint16_t>(~(kBoundaryLeftCorner | kBoundaryRightCorner));
      continue;
    }
    SetLook(x, kBoundaryIndex, saved.StyleOf(x, kBoundaryIndex));
    f = static_cast<std::uint16_t>((f & ~kTaken) | (s & kTaken));
    // A rounded end bends into a vertical only where this row has one below it.
    const bool leftMeets = (f & kSide1) != 0;
    // The right end depends on the next column; at the last column there is none to ask, so the
    // saved corner is kept.
    const bool rightMeets = x + 1 == Count() || (Flags(x + 1) & kSide1) != 0;
    r[12 + kBoundaryLeftByte] = leftMeets ? saved.CornerByte(x, kBoundaryLeftByte) : 0;
    r[12 + kBoundaryRightByte] = rightMeets ? saved.CornerByte(x, kBoundaryRightByte) : 0;
    SyncCornerFlags(x);
  }
}

}  // namespace mavo::ovmavo
