#pragma once
// The steps of a ruler's scale for its unit and zoom: which ticks are minor,
// which middle and which carry numbers, and the tick and number positions of
// one region of the scale. One per ruler gauge, owned by it.

#include <cstdint>
#include <functional>
#include <vector>

namespace mavo::ovmavo {

// Ruler units as the view settings keep them.
inline constexpr std::int32_t kRulerUnitMillimetre = 0;
inline constexpr std::int32_t kRulerUnitInch = 1;
inline constexpr std::int32_t kRulerUnitPoint = 2;
inline constexpr std::int32_t kRulerUnitCharacter = 3;

class RulerScale {
 public:
  // Unit lengths in tenths of a layout unit (0.001 mm).
  static constexpr std::int32_t kMillimetreLength = 1000;
  static constexpr std::int32_t kPointLength = 353;
  static constexpr std::int32_t kEighthInchLength = 3175;
  // A step is taken when it is longer than this many pixels.
  static constexpr std::int32_t kLeastStepPixels = 4;

  // Pixels of a length in layout units along the ruler's axis.
  using DeviceLength = std::function<std::int32_t(std::int32_t)>;

  // Chooses the steps; true when a length or the character unit changed.
  // charUnit: one character in layout units (characters only). A unit
  // outside 0-3 changes nothing and answers false.
  bool Update(std::int32_t unitMode, const DeviceLength& pixels, std::int32_t charUnit, bool vertical);

  [[nodiscard]] std::int32_t UnitMode() const { return unitMode_; }
  [[nodiscard]] std::int32_t MinorStep() const { return minor_; }
  [[nodiscard]] std::int32_t MiddleStep() const { return middle_; }
  [[nodiscard]] std::int32_t LabelStep() const { return label_; }
  [[nodiscard]] std::int32_t UnitLength() const { return unitLength_; }
  [[nodiscard]] std::int32_t Subdivisions() const { return subdivisions_; }
  // Tenths of a layout unit; 0 draws nothing and snaps nothing.
  [[nodiscard]] std::int32_t MinorLength() const { return minorLength_; }
  [[nodiscard]] std::int32_t MiddleLength() const { return middleLength_; }
  [[nodiscard]] std::int32_t LabelLength() const { return labelLength_; }
  [[nodiscard]] std::int32_t CharUnit() const { return charUnit_; }

  // Positions (tenths) of ticks of step b over [s, e) with the zero a tenths
  // before s (forwards) or after e (backwards); the zero itself has none.
  static std::vector<std::int64_t> TickPositions(std::int64_t s, std::int64_t e, std::int64_t a, std::int64_t b,
                                                 bool forwards);
  // A label's number for a distance from the zero (tenths); -1 when none is drawn.
  [[nodiscard]] std::int32_t LabelNumber(std::int64_t distance) const;
  // Snaps a layout length down to the minor step, toward zero; as it is
  // without a minor length.
  [[nodiscard]] std::int32_t SnapToMinor(std::int32_t position) const;

 private:
  void ChooseDecimalSteps(std::int32_t unitLength, const DeviceLength& pixels, bool vertical);
  void ChooseInchSteps(const DeviceLength& pixels);

  std::int32_t minor_ = 0, middle_ = 0, label_ = 0, label2_ = 0;
  std::int32_t unitMode_ = 0;
  std::int32_t unitLength_ = 0;
  std::int32_t subdivisions_ = 1;
  std::int32_t minorLength_ = 0, middleLength_ = 0, thirdLength_ = 0, labelLength_ = 0;
  std::int32_t charUnit_ = 0;
};

}  // namespace mavo::ovmavo
