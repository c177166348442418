#pragma once
// A line composed for drawing: its segments of equal attributes in line
// coordinates (x along the line, y down from the line's top), the lines
// attached to it and its inline boxes, its marked ranges and summary ranges.
// The layout cursor fills one per line asked; painters only read it.

#include <cstdint>
#include <vector>

#include "platform/fonts/text_library.h"

namespace mavo::ovmavo {

// The character decorations a segment's attributes ask for (0: none).
struct SegmentDecorations {
  std::int32_t underline = 0;
  std::int32_t upperLine = 0;
  std::int32_t centerLine = 0;
  std::int32_t boundLine = 0;
  std::int32_t reverse = 0;
  std::int32_t pattern = 0;
  std::int32_t density = 0;
  std::int32_t macroButton = 0;
  std::int32_t overflow = 0;
  std::int32_t ruledOverflow = 0;
  std::uint32_t colour = 0;
};

struct ComposedSegment {
  // Kinds 1, 2 and 6 are not drawn as text; 3 and 5 are leaders; 6 an inline box.
  std::int32_t kind = 0;
  // 0x400 no decorations, the top bit: decorations only extend over it.
  std::uint32_t attributeFlags = 0;
  std::int32_t attributeCode = 0;
  std::int32_t elementCode = 0;
  std::int32_t textPosition = -1;
  std::int32_t colourIndex = 0;
  std::uint32_t colour = 0;
  std::int32_t dotKind = 0;
  std::int32_t rotation = 0;  // tenths of a degree
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t leading = 0;
  std::int32_t trailing = 0;
  std::int32_t spacing = 0;
  std::int32_t extraSpacing = 0;
  std::int32_t extraDisplay[3] = {};
  std::uint32_t layoutFlags = 0;
  char16_t code = 0;
  bool alwaysDrawn = false;
  // 1 ends the drawable text of the line.
  std::int32_t state = 0;
  // Leaders: the element's code, value and type and the attribute's leader option.
  std::int32_t leaderCode = 0;
  std::int32_t leaderValue = 0;
  std::int32_t leaderType = 0;
  std::int32_t leaderOption = 0;
  // The summary level of the character (0 none, 1-3), drawn in its colour
  // while the summary is highlighted.
  std::int32_t summaryLevel = 0;
  platform::TexFontBlock font;
  SegmentDecorations decorations;
};

struct ComposedRange {
  std::int32_t start = 0;
  std::int32_t end = 0;
};

struct ComposedLine {
  std::vector<ComposedSegment> segments;
  std::vector<ComposedLine> subLines;
  std::vector<ComposedLine> boxes;
  std::vector<ComposedRange> ranges;
  std::vector<ComposedRange> summaryRanges;
  bool hasAttributeDisplay = true;
  // Line feeds take the alternative mark.
  bool alternativeForm = false;
  bool vertical = false;
  std::int32_t top = 0;
  std::int32_t height = 0;
  std::int32_t referenceSize = 0;

  [[nodiscard]] bool HasDrawableText() const {
    for (const ComposedSegment& s : segments) {
      if (s.state == 1) return false;
      if (s.kind != 1 && s.kind != 2) return true;
    }
    return false;
  }
};

}  // namespace mavo::ovmavo
