#pragma once
// Ruled-line rows of an older body. A row is a line of 0xFD cells, each a
// side byte carrying a 32-bit cell word; the document keeps a row as a flag
// word and a 40-byte side record per half position (paragraph record 144)
// and its texts as cell tags. These are the conversions both ways that need
// no text store: the row's items, the cells into the per-position arrays,
// vertical sides from line item 2, and a cell packed from its two halves.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace mavo::ovmavo::oldformat {

struct RuledRowArrays {
  static constexpr std::size_t kRecordSize = 40;
  using Record = std::array<std::uint8_t, kRecordSize>;
  std::int32_t width = 0;  // grid positions; the arrays hold two halves each
  std::vector<std::uint16_t> flags;
  std::vector<Record> records;

  // Zero-filled; memory exhaustion raises the codec file error.
  void Allocate(std::int32_t gridWidth);
  [[nodiscard]] bool Allocated() const { return !flags.empty(); }
  // A side of a half: its line kind, none mark and colour in slot.
  void SetSide(std::int32_t half, int slot, unsigned kind, unsigned code);
  [[nodiscard]] unsigned Kind(std::int32_t half, int slot) const;
  [[nodiscard]] std::uint8_t NoneMark(std::int32_t half, int slot) const;
  [[nodiscard]] std::uint32_t Colour(std::int32_t half, int slot) const;
  [[nodiscard]] std::uint8_t Corner(std::int32_t half, int set) const;
};

// One item of a row line: its old position, the cell's side byte or the
// row-end control's letter (0 for any other item), its decoration word and
// its grid column (-1 for items that are not cells or controls).
struct RuledRowEntry {
  std::int32_t position = 0;
  std::uint8_t code = 0;
  std::uint32_t value = 0;
  std::int32_t column = -1;
  bool control = false;
};

// The items of the line body bytes (decoration words beside them), old
// positions counted from base. width gets the row's grid width: the column
// of its end control, else the columns the line takes.
[[nodiscard]] std::vector<RuledRowEntry> RuledRowEntries(std::span<const std::uint8_t> bytes,
                                                         std::span<const std::uint32_t> words, std::int32_t base,
                                                         std::int32_t& width);
[[nodiscard]] bool HasRuledCells(std::span<const RuledRowEntry> entries);
// Whether the row's cells are of the half-width form.
[[nodiscard]] bool HalfWidthRow(std::span<const RuledRowEntry> entries);

// A cell at grid position e decoded into the arrays; a cell outside them is
// passed over.
void DecodeRuledCell(RuledRowArrays& arrays, std::int32_t e, std::uint8_t side, std::uint32_t word);
// The row's cells into the (allocated) arrays, with the marks of where
// horizontal lines begin and end.
void ReadRuledRowCells(std::span<const RuledRowEntry> entries, RuledRowArrays& arrays);
// Line item 2 (one side byte and decoration word per grid position): false
// when no byte gives a side (nothing is made); the arrays are allocated for
// width positions otherwise and positions past them are passed over.
[[nodiscard]] bool ReadRuledSideItem(std::span<const std::uint8_t> sides, std::span<const std::uint32_t> words,
                                     bool halfWidth, std::int32_t width, RuledRowArrays& arrays);

struct PackedRuledCell {
  std::uint8_t side = 0;
  std::uint32_t word = 0;
};
// The cell whose halves carry grid flags f1, f2 and side records r1, r2;
// nothing when no side is present. fileType 3 stores colour code 7 as 0.
[[nodiscard]] std::optional<PackedRuledCell> PackRuledCell(std::uint16_t f1, std::uint16_t f2,
                                                           const RuledRowArrays::Record& r1,
                                                           const RuledRowArrays::Record& r2, int fileType);

// The bytes and decoration words of a row's cells and its end control:
// each cell its 0xFD pair or spaces; spaceAt gets, for every space written,
// the half position of its cell.
struct RuledRowBytes {
  std::vector<std::uint8_t> bytes;
  std::vector<std::uint32_t> words;
  std::vector<std::int32_t> spaceHalf;  // per byte: the cell's half position for a space, else -1
};
[[nodiscard]] RuledRowBytes MakeRuledRowBytes(const RuledRowArrays& arrays, int fileType);

// n blank rows: 1F 00 07 00 01 01 03 FE 47 each.
[[nodiscard]] std::vector<std::uint8_t> BlankRows(int n);

}  // namespace mavo::ovmavo::oldformat
