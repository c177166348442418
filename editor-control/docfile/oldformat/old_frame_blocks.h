#pragma once
// The attribute blocks a box or merge field keeps, as the older frame
// records carry them in their tail: the text block (a word and four runs of
// bytes, taken as they stand), the fill table (its kind word, its colour,
// the table's style, three further values and stop count, and 104 stops of
// a position and a colour) and the line settings (the line layout's values
// in the frame's units, with the link value and flags of the tail).

#include <array>
#include <cstddef>
#include <cstdint>

namespace mavo::ovmavo {
struct FrameLineSettings;
}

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

struct OldTextBlock {
  static constexpr std::size_t kRunBytes = 240;
  std::int16_t word = 0;
  std::array<std::uint8_t, kRunBytes> runs{};

  friend bool operator==(const OldTextBlock&, const OldTextBlock&) = default;
};

[[nodiscard]] OldTextBlock ReadTextBlock(const FixedRecord& record);
void WriteTextBlock(const OldTextBlock& block, FixedRecord& record);

// The record's table in the frame's terms: white and black exchanged, the
// style counted from 1, fewer than two stops made a run from black to white.
[[nodiscard]] OldFillTable ReadFillTable(const FixedRecord& record);
// The frame's table back into the record's tail.
void WriteFillTable(const OldFillTable& table, FixedRecord& record);

// The record's line layout in the frame's terms: its lengths scaled to the
// frame's units, the older line kinds 4, 5 and 9-11 taken apart into the
// kind, its extra length and its second style.
[[nodiscard]] FrameLineSettings ReadLineSettings(const FixedRecord& record);
// The frame's line settings back into the record's tail, the older kinds
// put together again; the tail's link value and first flag follow them.
void WriteLineSettings(const FrameLineSettings& settings, FixedRecord& record);

}  // namespace mavo::ovmavo::oldformat
