#pragma once
// Filling a frame's text layout from what its laid-out text reports and from
// the document page style.

namespace mavo::ovmavo {

struct DocumentPageStyleRecord;
struct FrameLaidOutText;
struct FrameTextLayout;

// Resets the record to the frame defaults, then takes the frame's measures,
// line spacing, fonts and switches, and the unit codes and tab width of the
// document page style. 1, or 0 (record untouched) when the frame has no
// laid-out text.
[[nodiscard]] int FillFrameTextLayout(const FrameLaidOutText* text, const DocumentPageStyleRecord& documentStyle,
                        FrameTextLayout& record);

}  // namespace mavo::ovmavo
