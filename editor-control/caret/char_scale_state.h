#pragma once
// The character-scale state of the compatibility mode, hung off the editing
// engine's caret: which of eight scale types the input attribute has, and a
// custom scale the walk passes through once it was met.

#include <cstdint>
#include <string_view>

namespace mavo::ovmavo {

// The scale part of a character attribute: percentages (0 read as 100) and
// the position bits (mask 0xC00).
struct CharScaleBytes {
  std::uint8_t horizontal = 0;
  std::uint8_t vertical = 0;
  std::uint16_t position = 0;
  bool scaleSet = false;  // bit 31 of the attribute's switch word
};

inline constexpr std::uint16_t kCharScalePositionMask = 0xC00;
inline constexpr int kCharScaleCustom = 0;
inline constexpr int kCharScaleFullWidth = 2;

class CCharScaleState {
 public:
  static std::u16string_view Name(int type);
  [[nodiscard]] static int Classify(const CharScaleBytes& attr);
  [[nodiscard]] static int NextType(int type);
  [[nodiscard]] static int PreviousType(int type);

  [[nodiscard]] int Type() const { return type_; }
  [[nodiscard]] bool HasCustom() const { return customRemembered_; }
  void SetDisabled(bool on) { disabled_ = on; }
  // Makes a type current as it is, whatever the attribute holds.
  void Select(int type) { type_ = type >= 0 && type <= 7 ? type : kCharScaleCustom; }

  // Writes the type's scale into the attribute.
  void Apply(CharScaleBytes& attr) const;
  // One step of the character-scale commands; answers the new type. Leaving
  // the custom scale while the walk passes through it remembers `pending`
  // as the custom scale and ends the passing.
  [[nodiscard]] int Step(bool backward, bool toggle, const CharScaleBytes& pending);
  // The input was taken from the caret again: the walk no longer passes the
  // custom scale, whose place the type it was met at takes. True when it
  // passed it (the type is reported again).
  [[nodiscard]] bool EndCycling();
  // The compatibility mode is switched on: the attribute's bytes are
  // remembered, the type becomes full width and is applied.
  void Enter(CharScaleBytes& attr);
  // Follows the attribute at the caret; true when the type changed.
  [[nodiscard]] bool Follow(const CharScaleBytes& attr);

 private:
  // The type the custom scale was met at; full width when none.
  [[nodiscard]] int MetAt() const { return customType_ != kCharScaleCustom ? customType_ : kCharScaleFullWidth; }

  int type_ = kCharScaleFullWidth;
  bool customRemembered_ = false;
  CharScaleBytes custom_;
  int customType_ = kCharScaleCustom;  // current when the custom scale was remembered; custom: none
  bool disabled_ = false;
};

}  // namespace mavo::ovmavo
