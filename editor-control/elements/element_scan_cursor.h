#pragma once
// A scan over a text store for elements of given kinds, through a window of
// 255 units that is refilled as the scan moves: the field renewal and the
// other whole-text walks step from element to element with it.

#include <array>
#include <cstdint>
#include <vector>

namespace mavo::ovmavo {

class CTextStore;

class CElementScanCursor {
 public:
  static constexpr std::int32_t kWindowUnits = 255;

  // kinds: the element kinds searched for; value: the caller's own.
  CElementScanCursor(std::vector<std::int16_t> kinds, std::int32_t value);

  // Takes the text and fills the window from its start.
  void Attach(CTextStore* store);
  void SetPosition(std::int32_t position) { position_ = position; }
  [[nodiscard]] std::int32_t GetPosition() const { return position_; }
  [[nodiscard]] std::int16_t FoundKind() const { return foundKind_; }
  [[nodiscard]] std::int32_t Value() const { return value_; }
  // The unit at a text position (0xFFFF past the text), refilling the
  // window there when it lies outside.
  [[nodiscard]] char16_t GetUnit(std::int32_t index);
  // Refills the window at a position; false without a text or past its end.
  [[nodiscard]] bool SetWindow(std::int32_t start);
  // From the position: 1 with the position at the next element of a kind
  // searched for; 0 at the end of the text (position -1). Tags are stepped
  // over whole, however long.
  [[nodiscard]] int FindNextElement();
  // The same walk, stopping at the next unit 14 outside tags.
  [[nodiscard]] int FindNextUnit14();

 private:
  // One step of the walk at the position: 1 found, 0 end, -1 go on.
  [[nodiscard]] int Step(bool elements);
  // Steps over the units of the window that a step would pass one by one
  // (neither a tag nor the end), refilling the window as it runs out.
  void SkipPlainUnits(bool elements);

  std::vector<std::int16_t> kinds_;
  std::int32_t value_ = 0;
  std::int32_t position_ = 0;
  std::int32_t windowStart_ = 0;
  std::int32_t windowCount_ = 0;
  std::array<char16_t, kWindowUnits> window_{};
  std::int16_t foundKind_ = 0;
  CTextStore* store_ = nullptr;
};

}  // namespace mavo::ovmavo
