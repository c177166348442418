#pragma once
// Finding the inline element a place stands on: the units of the place's
// cell, read through an edit text attached to the place's page area.

#include <cstdint>
#include <initializer_list>

namespace mavo::ovmavo {

struct CharAttr;
class CEditPublic;
class CEditText;
class CTextStore;
struct CEditLocation;

namespace caret_element {

enum class CellWalk {
  kLastUnit,      // only the cell's last unit
  kHeadersBack,   // from the last unit back while the units are element headers
  kEveryUnit,     // every unit, last first; elements with flag bit 24 do not count
};

// Element flag of an element the caret lookups pass over (a page number in a decoration).
inline constexpr std::uint32_t kNotAtCaret = 0x01000000;

[[nodiscard]] CTextStore* StoreOf(CEditText& text);
// The position of the element of the kind in the cell of at; -1 when none.
// The text's current line becomes at's line.
[[nodiscard]] std::int32_t FindInCell(CEditText& text, const CEditLocation& at, std::uint16_t kind, CellWalk walk);

// Whether an element of the kind stands in the cell of at, any of its
// units, elements with flag bit 24 passed over.
[[nodiscard]] bool HasElementAt(CEditPublic& edit, const CEditLocation& at, std::uint16_t kind);

// Of the kinds given, the kind of the element header nearest the place in
// its cell (walking back over headers); 0 when the cell holds none of them.
[[nodiscard]] std::uint16_t NearestKindAt(CEditPublic& edit, const CEditLocation& at,
                                          std::initializer_list<std::uint16_t> kinds);

// The 32-bit identifier at the head of the payload of the element of the
// kind in the cell of at (walking back over headers); -1 when none.
[[nodiscard]] std::int64_t ReadIdAt(CEditPublic& edit, const CEditLocation& at, std::uint16_t kind);

// The input style's character record, its font unset where the input
// style's slots leave the font unset; the default record without one.
[[nodiscard]] CharAttr InputRecord(CEditPublic* edit);

}  // namespace caret_element
}  // namespace mavo::ovmavo
