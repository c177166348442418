/*
 * Sets, clears and reads single character attributes on a CharAttr record, where each attribute
 * can also be unset, meaning not pending. Small switches and decoration presence bits share the
 * flags word, decoration kinds share a second word, and the other attributes have fields of their
 * own with a reserved unset value. Set and Clear change the record and answer a bit mask of
 * events, leaving the firing to the caller. A zero mask does not prove that the record is
 * unchanged, since several items have no event. Font items are not handled here: Holds and Read
 * answer false for them, Set and Clear answer 0.
 */
#include "editor-control/styles/input_style_items.h"

#include "editor-control/editing/edit_children.h"

namespace mavo::ovmavo {
namespace {

struct SwitchField {
  int shift;
  int event;  // -1 fires nothing
};

// Two-bit switches of the record's switch word.
constexpr int kAdjustmentShift = 0;
constexpr int kReverseShift = 2;
constexpr int kAsideDotShift = 24;
constexpr int kBoldShift = 26;
constexpr int kItalicShift = 28;
// Zero means unset in both encodings, but 1 means on for bold and italic and off for adjustment
// and reverse. Mixing up the two pairs would invert the attribute.
constexpr unsigned kSwitchOn = 1;   // bold and italic
constexpr unsigned kSwitchOff = 3;
constexpr unsigned kPlainOff = 1;   // adjustment and reverse
constexpr unsigned kPlainOn = 2;

unsigned Switch(const CharAttr& r, int shift) { return (r.flags >> shift) & 0x3u; }
// Clears both bits before writing, so the neighbouring switches and the presence bits in the same
// word survive. Bold off, for example, puts 3 at shift 26 and changes only bits 26 and 27.
void StoreSwitch(CharAttr& r, int shift, unsigned value) {
  r.flags = (r.flags & ~(0x3u << shift)) | ((value & 0x3u) << shift);
}

// Decoration items 11 and 13 to 15: the nibble of the decoration word and
// its presence bit 4 + which in the switch word.
int DecorationOf(int item) { return item == kItemUnderLine ? 0 : item - kItemUpperLine + 1; }
// Presence is kept apart from the kind so that an explicit kind 0 can be told from a decoration
// that was never set. Strike-through is which 2: presence bit 6, kind in bits 8 to 11.
bool DecorationPresent(const CharAttr& r, int which) { return (r.flags >> (4 + which)) & 1u; }
int DecorationKind(const CharAttr& r, int which) { return (r.decoration >> (4 * which)) & 0xF; }

// Maps "no event" to an empty mask, since shifting by -1 would be undefined.
std::uint16_t Bit(int event) { return event < 0 ? 0 : static_cast<std::uint16_t>(1u << event); }

// Adjustment, both ratios, open-face pattern, shadow colour and decoration colour fall to the
// default, so changing them is silent.
int EventOf(int item) {
  switch (item) {
    case kItemCharSize: return CInputStyle::kEvPoint;
    case kItemItalic: return CInputStyle::kEvItalic;
    case kItemBold: return CInputStyle::kEvBold;
    case kItemUnderLine: return CInputStyle::kEvUnderLine;
    case kItemPattern: return CInputStyle::kEvPattern;
    case kItemUpperLine: return CInputStyle::kEvUpperLine;
    case kItemStrikeThrough: return CInputStyle::kEvStrikeThrough;
    case kItemCharBorder: return CInputStyle::kEvCharBorder;
    case kItemOpenFaceEdge: return CInputStyle::kEvOpenFace;
    case kItemReverse: return CInputStyle::kEvReverse;
    case kItemRotateAngle: return CInputStyle::kEvRotateAngle;
    case kItemCharColor: return CInputStyle::kEvCharColor;
    case kItemShadow: return CInputStyle::kEvShadow;
    case kItemAsideDot: return CInputStyle::kEvAsideDot;
    default: return -1;
  }
}

// Stores `value` into a field whose `unset` value means "not pending"; the
// store is made when it is unset or differs, or always where `plain`.
template <class T>
bool StoreField(T& field, T unset, T value, bool plain) {
  // Equality counts only for a pending field. Returning false here is what keeps a repeated set of
  // the same value from firing its event again.
  if (!plain && field != unset && field == value) return false;
  field = value;
  return true;
}

}  // namespace

// Each test must match the unset value that Clear writes. Size and ratios use zero; patterns,
// angle, shadow and colours use all ones, which leaves zero free as a real value for them.
bool CInputStyleItems::Holds(const CharAttr& r, int item) {
  switch (item) {
    case kItemCharSize: return r.charSize != 0;
    case kItemCharAdjustment: return Switch(r, kAdjustmentShift) != 0;
    case kItemCharVRatio: return r.vertRatio != 0;
    case kItemCharHRatio: return r.horzRatio != 0;
    case kItemItalic: return Switch(r, kItalicShift) != 0;
    case kItemBold: return Switch(r, kBoldShift) != 0;
    case kItemUnderLine:
    case kItemUpperLine:
    case kItemStrikeThrough:
    case kItemCharBorder: return DecorationPresent(r, DecorationOf(item));
    case kItemPattern: return r.pattern != 0xFF;
    case kItemOpenFaceEdge: return r.openFaceEdge != 0xFF;
    case kItemOpenFacePattern: return r.openFacePattern != 0xFF;
    case kItemReverse: return Switch(r, kReverseShift) != 0;
    case kItemRotateAngle: return r.rotateAngle != 0xFFFF;
    case kItemCharColor: return r.charColor != 0xFFFFFFFFu;
    case kItemShadow: return r.shadow != 0xFFFF;
    case kItemShadowColor: return r.shadowColor != 0xFFFFFFFFu;
    case kItemAsideDot: return Switch(r, kAsideDotShift) != 0;
    case kItemDecoColor: return r.decoColor != 0xFFFFFFFFu;
    default: return false;
  }
}

// Does not tell whether the item is pending: an unset size reads as 0, an unset pattern as 255 and
// an unset colour as -1. A caller that needs the difference has to ask Holds as well.
bool CInputStyleItems::Read(const CharAttr& r, int item, std::int32_t& value) {
  switch (item) {
    case kItemCharSize: value = r.charSize; return true;
    case kItemCharAdjustment: value = Switch(r, kAdjustmentShift) == kPlainOn ? 1 : 0; return true;
    case kItemCharVRatio: value = r.vertRatio; return true;
    case kItemCharHRatio: value = r.horzRatio; return true;
    // An unset switch reads as off: only the text's effective value is "on".
    case kItemItalic: value = Switch(r, kItalicShift) != 0 && Switch(r, kItalicShift) != kSwitchOff ? 1 : 0; return true;
    case kItemBold: value = Switch(r, kBoldShift) != 0 && Switch(r, kBoldShift) != kSwitchOff ? 1 : 0; return true;
    case kItemUnderLine:
    case kItemUpperLine:
    case kItemStrikeThrough:
    case kItemCharBorder: {
      const int which = DecorationOf(item);
      value = DecorationPresent(r, which) ? DecorationKind(r, which) : 0;
      return true;
    }
    case kItemPattern: value = r.pattern; return true;
    case kItemOpenFaceEdge: value = r.openFaceEdge; return true;
    case kItemOpenFacePattern: value = r.openFacePattern; return true;
    case kItemReverse: value = Switch(r, kReverseShift) == kPlainOn ? 1 : 0; return true;
    case kItemRotateAngle: value = r.rotateAngle; return true;
    case kItemCharColor: value = static_cast<std::int32_t>(r.charColor); return true;
    case kItemShadow: value = r.shadow; return true;
    case kItemShadowColor: value = static_cast<std::int32_t>(r.shadowColor); return true;
    // The stored switch is the kind plus one, so 1 to 3 read back as 0 to 2. Unset also reads as
    // 0, the same as an explicit kind 0.
    case kItemAsideDot: value = Switch(r, kAsideDotShift) == 0 ? 0 : static_cast<std::int32_t>(Switch(r, kAsideDotShift)) - 1; return true;
    case kItemDecoColor: value = static_cast<std::int32_t>(r.decoColor); return true;
    default: return false;
  }
}

// Each case stores in its item's own encoding and notes whether a store was made; the shared tail
// then marks the record and picks the event. Setting an item to off or to kind 0 still makes it
// pending, and only Clear is meant for removing it.
std::uint16_t CInputStyleItems::Set(CharAttr& r, int item, std::int32_t value) {
  bool stored = false;
  const auto u8 = static_cast<std::uint8_t>(value);
  const auto u16 = static_cast<std::uint16_t>(value);
  const auto u32 = static_cast<std::uint32_t>(value);
  switch (item) {
    case kItemCharSize: stored = StoreField<std::uint16_t>(r.charSize, 0, u16, false); break;
    case kItemCharAdjustment:
      // Stored without comparing, which costs no needless event because adjustment has none.
      StoreSwitch(r, kAdjustmentShift, value != 0 ? kPlainOn : kPlainOff);
      stored = true;
      break;
    case kItemCharVRatio: stored = StoreField<std::uint8_t>(r.vertRatio, 0, u8, true); break;
    case kItemCharHRatio: stored = StoreField<std::uint8_t>(r.horzRatio, 0, u8, true); break;
    case kItemItalic:
    case kItemBold: {
      const int shift = item == kItemItalic ? kItalicShift : kBoldShift;
      // Only the value 1 turns these on; anything else, 2 included, stores an explicit off.
      // Reverse differs, taking any nonzero value as on.
      const unsigned want = value == 1 ? kSwitchOn : kSwitchOff;
      if (Switch(r, shift) != want) {
        StoreSwitch(r, shift, want);
        stored = true;
      }
      break;
    }
    case kItemUnderLine:
    case kItemUpperLine:
    case kItemStrikeThrough:
    case kItemCharBorder: {
      const int which = DecorationOf(item);
      const int kind = value & 0xF;
      // Presence is tested first because an unset decoration has kind 0 in its nibble, and setting
      // kind 0 must still be recorded.
      if (!DecorationPresent(r, which) || DecorationKind(r, which) != kind) {
        // Replaces one nibble and leaves the other three. Strike-through with kind 2 clears bits 8
        // to 11, adds 0x0200, and the next line raises flag bit 6.
        r.decoration = static_cast<std::uint16_t>((r.decoration & ~(0xFu << (4 * which))) | (kind << (4 * which)));
        r.flags |= 1u << (4 + which);
        stored = true;
      }
      break;
    }
    case kItemPattern: stored = StoreField<std::uint8_t>(r.pattern, 0xFF, u8, false); break;
    case kItemOpenFaceEdge: stored = StoreField<std::uint8_t>(r.openFaceEdge, 0xFF, u8, false); break;
    case kItemOpenFacePattern: stored = StoreField<std::uint8_t>(r.openFacePattern, 0xFF, u8, true); break;
    case kItemReverse: {
      const unsigned want = value != 0 ? kPlainOn : kPlainOff;
      if (Switch(r, kReverseShift) != want) {
        StoreSwitch(r, kReverseShift, want);
        stored = true;
      }
      break;
    }
    case kItemRotateAngle: stored = StoreField<std::uint16_t>(r.rotateAngle, 0xFFFF, u16, false); break;
    case kItemCharColor: stored = StoreField<std::uint32_t>(r.charColor, 0xFFFFFFFFu, u32, false); break;
    case kItemShadow: stored = StoreField<std::uint16_t>(r.shadow, 0xFFFF, u16, false); break;
    case kItemShadowColor: stored = StoreField<std::uint32_t>(r.shadowColor, 0xFFFFFFFFu, u32, true); break;
    case kItemAsideDot: {
      // Only the three aside-dot kinds have a switch value.
      if (value < 0 || value > 2) return 0;
      // The offset keeps kind 0 apart from the unset switch, which is zero; kind 2 becomes 3, the
      // most two bits can hold.
      const auto want = static_cast<unsigned>(value) + 1;
      if (Switch(r, kAsideDotShift) != want) {
        StoreSwitch(r, kAsideDotShift, want);
        stored = true;
      }
      break;
    }
    case kItemDecoColor: stored = StoreField<std::uint32_t>(r.decoColor, 0xFFFFFFFFu, u32, true); break;
    default: return 0;
  }
  if (!stored) return 0;
  // Reached by silent items too, so the mark is set even when the answer below is 0. A set that
  // changed nothing has already returned and leaves the flags alone.
  r.flags |= kCharAttrMayDiffer;
  return Bit(EventOf(item));
}

// Writes back the same unset values that Holds tests for, then answers the event only if the item
// was pending before. Character size is the exception.
std::uint16_t CInputStyleItems::Clear(CharAttr& r, int item, bool rured) {
  // Turns away font items and numbers outside the enumeration before the record is read or
  // changed.
  if (IsFontItem(item) || item < 0 || item >= kInputStyleItems) return 0;
  // Must be taken before the switch, which wipes the very state it looks at.
  const bool was = Holds(r, item);
  switch (item) {
    // Answers its event even when no size was pending, unlike the cases that end at the last line.
    case kItemCharSize: r.charSize = 0; return Bit(CInputStyle::kEvPoint);
    case kItemCharAdjustment: StoreSwitch(r, kAdjustmentShift, 0); break;
    case kItemCharVRatio:
    case kItemCharHRatio: {
      std::uint8_t& ratio = item == kItemCharVRatio ? r.vertRatio : r.horzRatio;
      // With rured the ratio becomes an explicit 100, so Holds still reports it as pending after
      // the removal, and the record is marked as it is after a set. Without it the ratio is truly
      // unset.
      ratio = rured ? 100 : 0;
      if (rured) r.flags |= kCharAttrMayDiffer;
      break;
    }
    case kItemItalic: StoreSwitch(r, kItalicShift, 0); break;
    case kItemBold: StoreSwitch(r, kBoldShift, 0); break;
    case kItemUnderLine:
    case kItemUpperLine:
    case kItemStrikeThrough:
    case kItemCharBorder: {
      const int which = DecorationOf(item);
      // The kind is wiped along with its presence bit, so no old kind is left in the word while
      // the decoration is unset.
      r.decoration = static_cast<std::uint16_t>(r.decoration & ~(0xFu << (4 * which)));
      r.flags &= ~(1u << (4 + which));
      break;
    }
    case kItemPattern: r.pattern = 0xFF; break;
    case kItemOpenFaceEdge: r.openFaceEdge = 0xFF; break;
    case kItemOpenFacePattern: r.openFacePattern = 0xFF; break;
    case kItemReverse: StoreSwitch(r, kReverseShift, 0); break;
    case kItemRotateAngle: r.rotateAngle = 0xFFFF; break;
    case kItemCharColor: r.charColor = 0xFFFFFFFFu; break;
    case kItemShadow: r.shadow = 0xFFFF; break;
    case kItemShadowColor: r.shadowColor = 0xFFFFFFFFu; break;
    case kItemAsideDot: StoreSwitch(r, kAsideDotShift, 0); break;
    case kItemDecoColor: r.decoColor = 0xFFFFFFFFu; break;
    default: return 0;
  }
  // Removing something that was not pending fires nothing, and items without an event give 0
  // either way.
  return was ? Bit(EventOf(item)) : 0;
}

}  // namespace mavo::ovmavo
