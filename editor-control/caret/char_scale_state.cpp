/*
 * Works out which of eight scale types an attribute's percentages and position bits amount to,
 * writes a type back into an attribute, and walks through the types. Follow reads the attribute at
 * the caret and, when it fits no other type, remembers its scale and the type held before. Step
 * then passes through that scale beside that type, until leaving it, EndCycling or Enter ends the
 * passing.
 */
#include "editor-control/caret/char_scale_state.h"

#include <array>

namespace mavo::ovmavo {
namespace {

struct ScaleType {
  std::u16string_view name;
  std::uint8_t horizontal;
  std::uint8_t vertical;
};

// The index is the type number used by Classify, Apply and the walk, so row order matters. Apply
// takes row 0's scale from custom_ instead.
constexpr std::array<ScaleType, 8> kTypes{{
    {u"任意倍率", 0, 0},
    {u"半角", 50, 100},
    {u"全角", 100, 100},
    {u"横２倍", 200, 100},
    {u"縦２倍", 100, 200},
    {u"正方拡大", 200, 200},
    {u"上1/4角", 50, 50},
    {u"下1/4角", 50, 50},
}};

constexpr std::uint16_t kPositionUpper = 3 << 10;
constexpr std::uint16_t kPositionLowerBits = 0x400;

// A byte of 0 counts as full size, so 0 by 0 classifies as type 2.
int Percent(std::uint8_t v) { return v == 0 ? 100 : v; }

}  // namespace

std::u16string_view CCharScaleState::Name(int type) {
  return type >= 0 && type < int(kTypes.size()) ? kTypes[type].name : kTypes[kCharScaleFullWidth].name;
}

int CCharScaleState::Classify(const CharScaleBytes& attr) {
  const int h = Percent(attr.horizontal), v = Percent(attr.vertical);
  // Rows 6 and 7 are both 50 by 50, so the loop stops at 5 and the position bits decide; without
  // such bits the scale is custom.
  for (int t = 1; t <= 5; ++t) {
    if (h == kTypes[t].horizontal && v == kTypes[t].vertical) return t;
  }
  if (h == 50 && v == 50) {
    const std::uint16_t pos = attr.position & kCharScalePositionMask;
    if (pos == kPositionLowerBits) return 7;
    if (pos != 0) return 6;
  }
  return kCharScaleCustom;
}

int CCharScaleState::NextType(int type) {
  if (type >= 2 && type <= 6) return type + 1;
  if (type == 7) return 1;
  return 2;
}

int CCharScaleState::PreviousType(int type) {
  switch (type) {
    case 1: return 7;
    case 2: return 1;
    case 4: return 3;
    case 5: return 4;
    case 6: return 5;
    case 7: return 6;
    default: return 2;
  }
}

void CCharScaleState::Apply(CharScaleBytes& attr) const {
  if (disabled_) {
    attr.horizontal = attr.vertical = 0;
    return;
  }
  // Old bits must go first: stepping from 6 to 7 would otherwise leave 0xC00, which classifies as
  // 6 again.
  attr.position &= ~kCharScalePositionMask;
  attr.scaleSet = true;
  if (type_ == kCharScaleCustom) {
    attr.horizontal = custom_.horizontal;
    attr.vertical = custom_.vertical;
    return;
  }
  attr.horizontal = kTypes[type_].horizontal;
  attr.vertical = kTypes[type_].vertical;
  // The quarter sizes sit at the top or the bottom of the cell: base
  // position 2 or 0, kept as the switch values 3 and 1.
  if (type_ == 6) attr.position |= kPositionUpper;
  if (type_ == 7) attr.position |= kPositionLowerBits;
}

int CCharScaleState::Step(bool backward, bool toggle, const CharScaleBytes& pending) {
  if (toggle) {
    type_ = type_ == 2 ? 1 : 2;
    return type_;
  }
  if (!customRemembered_) {
    type_ = backward ? PreviousType(type_) : NextType(type_);
    return type_;
  }
  // The custom scale sits between the type it was met at and that type's
  // neighbour in the walking direction; leaving it keeps what it became.
  if (type_ == kCharScaleCustom) {
    custom_ = pending;
    customRemembered_ = false;
    type_ = backward ? MetAt() : NextType(MetAt());
    return type_;
  }
  const int next = backward ? PreviousType(type_) : NextType(type_);
  // With the custom scale met at 3, forward runs 3, custom, 4 and backward runs 4, custom, 3.
  const bool passesCustom = backward ? type_ == NextType(MetAt()) : type_ == MetAt();
  type_ = passesCustom ? kCharScaleCustom : next;
  return type_;
}

bool CCharScaleState::EndCycling() {
  if (!customRemembered_) return false;
  customRemembered_ = false;
  if (type_ == kCharScaleCustom) type_ = MetAt();
  return true;
}

void CCharScaleState::Enter(CharScaleBytes& attr) {
  custom_ = attr;
  customRemembered_ = false;
  customType_ = kCharScaleCustom;
  type_ = kCharScaleFullWidth;
  Apply(attr);
}

bool CCharScaleState::Follow(const CharScaleBytes& attr) {
  const int type = Classify(attr);
  if (type == kCharScaleCustom) {
    // Already on custom, the earlier type is kept, so MetAt still names a real place in the walk.
    customType_ = type_ == kCharScaleCustom ? customType_ : type_;
    custom_ = attr;
    customRemembered_ = true;
  }
  const bool changed = type != type_;
  type_ = type;
  return changed;
}

}  // namespace mavo::ovmavo
