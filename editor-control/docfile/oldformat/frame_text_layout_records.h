#pragma once
// The text layout of layout boxes and merge-field frames in the older
// format's frame records: margins, the character and line grids, the size,
// fonts and switches, and the colours the records keep as RGB.

#include <cstddef>
#include <cstdint>
#include <span>

#include "editor-control/docfile/oldformat/page_layout_units.h"
#include "editor-control/docfile/oldformat/page_style_records.h"

namespace mavo::ovmavo {
class CFontTable;
struct FrameTextLayout;
}

namespace mavo::ovmavo::oldformat {

inline constexpr int kFrameSizeOutOfRange = -195;
inline constexpr int kFrameRatiosDiffer = -196;
inline constexpr int kFrameCountOutOfRange = -197;

// Where the text layout block lies in the decoded box and merge-field records.
inline constexpr std::size_t kBoxLayoutAt = 32;
inline constexpr std::size_t kMergeLayoutAt = 16;

// The frame's outer size (1/100 mm).
struct FrameExtent {
  std::int32_t width = 0;
  std::int32_t height = 0;
};

// RGB as the records keep it, red first: 0 and 0xFFFFFF stand for each
// other (white and black) both ways; model colours are 0x00BBGGRR.
[[nodiscard]] std::int32_t ReadFrameRgb(std::span<const std::uint8_t> rgb);
void WriteFrameRgb(std::int32_t colour, std::span<std::uint8_t> rgb);
// The code of black, white and the six full colours; false for any other.
[[nodiscard]] bool BasicColourCode(std::int32_t colour, std::uint8_t& code);

// The block at `at` into the layout (its other fields stay): 1, or -2 for a
// size under 2 or a pitch that would divide by 0.
[[nodiscard]] int ReadFrameTextLayout(const FixedRecord& record, std::size_t at, const FrameExtent& frame,
                                      const OldLayoutContext& context, FrameTextLayout& out);
// The layout into the block: 1, -195, -196, -197, -32, or -2 for a pitch of 0.
[[nodiscard]] int WriteFrameTextLayout(const FrameTextLayout& layout, const FrameExtent& frame,
                                       const OldLayoutContext& context, FixedRecord& record, std::size_t at);
// After the frame's size changed: a count gives the pitch ratio again, a
// ratio the count. A pair that would divide by 0 stays as it was.
void ResyncFrameCharacters(FrameTextLayout& layout, const FrameExtent& frame);

// The bold and italic flags a merge-field frame's fonts are read with.
struct FrameFaceFlags {
  bool bold = false;
  bool italic = false;
};
// The merge-field record's character attributes and text colours; each set
// font but the two defaults becomes its variant for the frame's flags.
// Another record kind is left alone.
void ReadMergeFieldAttributes(const FixedRecord& record, CFontTable* fonts, FrameTextLayout& out,
                              FrameFaceFlags& faces);
// A basic text colour goes as its code with the colour flag clear, any
// other as RGB with the flag set.
void WriteMergeFieldAttributes(const FrameTextLayout& layout, const FrameFaceFlags& faces,
                               FixedRecord& record);
// The layout box record's background colour.
[[nodiscard]] std::int32_t ReadBoxBackground(const FixedRecord& record);
void WriteBoxBackground(std::int32_t colour, FixedRecord& record);
// How a box of a chain takes its lines: the four flag bits of the layout
// block's flag byte, read as one number (2: one line a box).
[[nodiscard]] std::uint8_t ReadBoxFitMode(const FixedRecord& record);
void WriteBoxFitMode(std::uint8_t mode, FixedRecord& record);

}  // namespace mavo::ovmavo::oldformat
