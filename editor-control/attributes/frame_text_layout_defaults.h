#pragma once
// The defaults a layout box or merge-field frame gives its text layout.

namespace mavo::ovmavo {

struct FrameTextLayout;

// Horizontal text without margins that grows with its text; counts follow
// from the pitches (12 half characters when given); the page-format defaults
// with tab stops every 4 units.
void ResetFrameTextLayout(FrameTextLayout& record);

}  // namespace mavo::ovmavo
