/*
 * Takes punctuation space out of cells and runs the work line's cell array, where cell i sits at
 * element i + 1 behind a header. Reserve notes how far writers got, Clear resets just that
 * stretch, and Grow enlarges the array up to its limit.
 */
#include "editor-control/layout/line_box.h"

#include <algorithm>

namespace mavo::ovmavo {
std::int32_t LayoutCell::ReleasePunctuationSpace() {
  const std::int32_t a = (width + 1) / 2;
  if (punctuationSide == kSpaceBefore) {
    spaceBefore -= a;
  } else if (punctuationSide == kSpaceAfter) {
    spaceAfter -= a;
  } else if (punctuationSide == kSpaceBoth) {
    spaceBefore -= a / 2;
    spaceAfter -= a / 2;
  }
  punctuationState = kPunctuationReleased;
  // Leaves nothing for a later CompressPunctuationSpace to take.
  punctuationAmount = 0;
  return -a;
}

std::int32_t LayoutCell::CompressPunctuationSpace(std::int32_t n) {
  const std::int32_t taken = std::min(n, punctuationAmount);
  if (taken <= 0) return 0;
  if (punctuationSide == kSpaceBefore) {
    spaceBefore -= taken;
  } else if (punctuationSide == kSpaceAfter) {
    spaceAfter -= taken;
  } else {
    spaceBefore -= taken / 2;
    // The odd unit goes here: 5 splits into 2 before and 3 after, so both sum to the amount
    // answered.
    spaceAfter -= taken - taken / 2;
  }
  punctuationState = kPunctuationCompressed;
  punctuationAmount -= taken;
  return taken;
}

CLineBox::CLineBox(int growthMode, CLineComposer* owner) : growthMode_(growthMode), owner_(owner) {
  capacity_ = Step();
  cells_.resize(static_cast<std::size_t>(capacity_));
  Clear();
}

std::int32_t CLineBox::Step() const {
  switch (growthMode_) {
    case 1: return 128;
    case 2: return 16;
    default: return 256;
  }
}

// Positions must not fall from first on, as the search stops at the first larger one: looking for
// 12 in 10, 11, 14 ends at 14 with -1.
std::int32_t CLineBox::FindCellOfPosition(std::int32_t first, std::int32_t position) const {
  for (std::int32_t i = std::max(first, 0); i < cellCount_; ++i) {
    const std::int32_t p = cells_[static_cast<std::size_t>(i) + 1].position;
    if (p == position) return i;
    if (p > position) return -1;
  }
  return -1;
}

void CLineBox::Clear() {
  // Only what writers reached can hold anything.
  const std::size_t reached = std::min(cells_.size(), static_cast<std::size_t>(written_) + 1);
  // After Reserve(4) written_ is 5, so elements 0 to 5 are reset.
  std::fill(cells_.begin(), cells_.begin() + static_cast<std::ptrdiff_t>(reached), LayoutCell{});
  written_ = 0;
  counter_ = 0;
  cellCount_ = capacity_ - 1;
  textCellCount_ = 0;
  rubyCells_ = 0;
  contentCells_ = 0;
  loadKind_ = kLoadedLine;
  mergeRecord_ = -1;
  loadedLine_ = -1;
  loadFlags_ = -1;
  fill_ = false;
  relaid_ = false;
  smallestTop_ = 0;
  largestBottom_ = 0;
  obstacles_.clear();
}

bool CLineBox::Grow() {
  if (capacity_ > kMaxCapacity - 1) return false;
  // From 256 the default mode goes to 512, then 514, then fails.
  const std::int32_t grown = std::min(capacity_ + Step(), kMaxCapacity);
  // This may move the cells, so pointers from GetCell must be fetched again.
  cells_.resize(static_cast<std::size_t>(grown));
  capacity_ = grown;
  // Overwrites a count given to SetCellCount; set it after the last Reserve.
  cellCount_ = capacity_ - 1;
  return true;
}

}  // namespace mavo::ovmavo
