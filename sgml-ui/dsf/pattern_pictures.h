#pragma once
// The pictures of the pattern choices in the DSF editor's value lists
// (bitmaps 146 and 147), made when the editor opens and freed with it: the
// fifteen line kinds of underline, over-line, strike-through and character
// box, and the seven fill patterns, each a strip of kPatternStripHeight
// pixels, one under the other, black on white.

#include <cstdint>
#include <memory>

namespace mavo::platform {
class DrawTarget;
}

namespace mavo::sgml {

inline constexpr std::int32_t kLinePatternBitmap = 146;
inline constexpr std::int32_t kFillPatternBitmap = 147;
inline constexpr std::int32_t kLinePatternCount = 15;
inline constexpr std::int32_t kFillPatternCount = 7;
inline constexpr std::int32_t kPatternStripWidth = 64;
inline constexpr std::int32_t kPatternStripHeight = 13;
// The line's width in its strip: wide enough for the double kinds to show two lines.
inline constexpr std::int32_t kPatternLineWidth = 3;
// The hatches' step in pixels.
inline constexpr std::int32_t kPatternHatchStep = 4;

// A new bitmap of id (146 or 147); null for another id or without memory.
[[nodiscard]] std::unique_ptr<platform::DrawTarget> MakePatternBitmap(std::int32_t id);

}  // namespace mavo::sgml
