/*
 * Turns a unit and a pixel measure into tick spacings, then answers positions, label numbers and
 * snapped lengths from them. Update picks the finest step that is wide enough on screen and stores
 * the spacings as lengths in tenths of a layout unit. LabelNumber and SnapToMinor read that stored
 * state, so they follow the latest accepted Update, while TickPositions works from its arguments
 * alone.
 */
#include "editor-control/views/ruler_scale.h"

#include <cstdlib>

namespace mavo::ovmavo {
namespace {

constexpr std::int32_t kDecimalCandidates[] = {1, 2, 5, 10, 20, 50, 100, 200, 500};
// Runs parallel to the rows of kInchSteps: the index of the accepted candidate selects the row.
constexpr std::int32_t kInchCandidates[] = {1, 2, 4, 8, 16};
struct InchSteps {
  std::int32_t minor, middle, label;
};
constexpr InchSteps kInchSteps[] = {{1, 4, 8}, {2, 8, 16}, {4, 40, 40}, {8, 40, 80}, {16, 80, 80}};
// Past 16 eighths the minor step is 32; the middle and label steps are ours
// (whole multiples of it, twenty inches).
constexpr InchSteps kInchFallback = {32, 160, 160};
constexpr std::int32_t kNumberLimit = 999;

std::int32_t Mul(std::int32_t a, std::int32_t b) {
  // The product is formed in 64 bits and clamped, because a large character unit times a fallback
  // step of 50000 can exceed 32 bits.
  const std::int64_t v = static_cast<std::int64_t>(a) * b;
  return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : static_cast<std::int32_t>(v);
}

}  // namespace

bool RulerScale::Update(std::int32_t unitMode, const DeviceLength& pixels, std::int32_t charUnit, bool vertical) {
  if (unitMode < kRulerUnitMillimetre || unitMode > kRulerUnitCharacter) return false;
  const std::int32_t oldLengths[4] = {minorLength_, middleLength_, thirdLength_, labelLength_};
  const std::int32_t oldCharUnit = charUnit_;
  unitMode_ = unitMode;
  // Held in tenths like the fixed unit lengths. A character unit of zero or less makes every
  // length 0.
  charUnit_ = unitMode == kRulerUnitCharacter ? Mul(charUnit > 0 ? charUnit : 0, 10) : 0;
  switch (unitMode) {
    case kRulerUnitMillimetre: ChooseDecimalSteps(kMillimetreLength, pixels, vertical); break;
    case kRulerUnitPoint: ChooseDecimalSteps(kPointLength, pixels, vertical); break;
    case kRulerUnitCharacter: ChooseDecimalSteps(charUnit_, pixels, vertical); break;
    default: ChooseInchSteps(pixels); break;
  }
  minorLength_ = Mul(unitLength_, minor_);
  middleLength_ = Mul(unitLength_, middle_);
  labelLength_ = Mul(unitLength_, label_);
  thirdLength_ = Mul(unitLength_, label2_);
  return oldLengths[0] != minorLength_ || oldLengths[1] != middleLength_ || oldLengths[2] != thirdLength_ ||
         oldLengths[3] != labelLength_ || oldCharUnit != charUnit_;
}

void RulerScale::ChooseDecimalSteps(std::int32_t unitLength, const DeviceLength& pixels, bool vertical) {
  unitLength_ = unitLength;
  subdivisions_ = 1;
  for (std::int32_t step : kDecimalCandidates) {
    // Candidates ascend, so the first to pass is the finest; exactly 4 pixels is still refused.
    if (pixels(Mul(unitLength, step) / 10) <= kLeastStepPixels) continue;
    const std::int32_t decade = step >= 100 ? 100 : step >= 10 ? 10 : 1;
    // The leading digit picks the pattern: step 20 has decade 10 and lead 2, giving middle and
    // label 100; step 50 has lead 5, giving 500.
    const std::int32_t lead = step / decade;
    minor_ = step;
    if (lead == 1) {
      middle_ = 5 * decade;
      label_ = unitMode_ == kRulerUnitCharacter && vertical ? 5 * decade : 10 * decade;
    } else if (lead == 2) {
      middle_ = label_ = 10 * decade;
    } else {
      middle_ = label_ = 50 * decade;
    }
    label2_ = label_;
    return;
  }
  minor_ = 5000;
  middle_ = label_ = label2_ = 50000;
}

void RulerScale::ChooseInchSteps(const DeviceLength& pixels) {
  unitLength_ = kEighthInchLength;
  subdivisions_ = 8;
  for (std::size_t i = 0; i < std::size(kInchCandidates); ++i) {
    // If an eighth spans 3 pixels and two span 6, row 1 is taken: minor 2, middle 8, a label every
    // 16 eighths.
    if (pixels(Mul(kEighthInchLength, kInchCandidates[i]) / 10) <= kLeastStepPixels) continue;
    minor_ = kInchSteps[i].minor;
    middle_ = kInchSteps[i].middle;
    label_ = label2_ = kInchSteps[i].label;
    return;
  }
  minor_ = kInchFallback.minor;
  middle_ = kInchFallback.middle;
  label_ = label2_ = kInchFallback.label;
}

std::vector<std::int64_t> RulerScale::TickPositions(std::int64_t s, std::int64_t e, std::int64_t a, std::int64_t b,
                                                    bool forwards) {
  std::vector<std::int64_t> out;
  if (b <= 0 || e <= s) return out;
  const std::int64_t r = a % b;
  if (forwards) {
    // With s = 0, a = 30 and b = 100 the first tick is 70, a full step from the zero at -30.
    for (std::int64_t p = s + b - r; p < e; p += b) out.push_back(p);
  } else {
    for (std::int64_t p = e + r - b; p >= s; p -= b) out.push_back(p);
  }
  return out;
}

std::int32_t RulerScale::LabelNumber(std::int64_t distance) const {
  // For inches 3175 * 8 = 25400 tenths, so a distance of 50800 on either side gives 2.
  const std::int64_t per = static_cast<std::int64_t>(unitLength_) * subdivisions_;
  if (per <= 0) return -1;
  const std::int64_t n = std::llabs(distance) / per;
  return n > kNumberLimit ? -1 : static_cast<std::int32_t>(n);
}

std::int32_t RulerScale::SnapToMinor(std::int32_t position) const {
  if (minorLength_ <= 0) return position;
  // With a minor length of 1000, position 1234 becomes 12 whole steps and returns 1200; -1234
  // returns -1200.
  const std::int64_t tenths = static_cast<std::int64_t>(position) * 10 / minorLength_;
  return static_cast<std::int32_t>(tenths * minorLength_ / 10);
}

}  // namespace mavo::ovmavo
