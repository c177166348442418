#pragma once
// A box's or merge field's fill table as the older frame records keep it in
// their tail, and as the frame keeps it: its kind word, its colour, the
// table's style, three further values and stop count, and 104 stops of a
// position and a colour.

#include <array>
#include <cstddef>
#include <cstdint>

namespace mavo::ovmavo::oldformat {

class FixedRecord;

struct OldFillTable {
  static constexpr std::size_t kStopCount = 104;
  struct Stop {
    std::int32_t position = 0;
    std::int32_t colour = 0;
    friend bool operator==(const Stop&, const Stop&) = default;
  };
  std::int32_t kind = 0;
  std::int32_t colour = 0;
  std::int32_t style = 0;
  std::array<std::int32_t, 3> values{};
  std::int32_t stops = 0;
  std::array<Stop, kStopCount> stop{};

  friend bool operator==(const OldFillTable&, const OldFillTable&) = default;
};

// The record's table in the frame's terms: white and black exchanged, the
// style counted from 1, fewer than two stops made a run from black to white.
[[nodiscard]] OldFillTable ReadFillTable(const FixedRecord& record);
// The frame's table back into the record's tail.
void WriteFillTable(const OldFillTable& table, FixedRecord& record);

}  // namespace mavo::ovmavo::oldformat
