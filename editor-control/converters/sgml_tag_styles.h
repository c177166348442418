#pragma once
// The looks of the SGML tag marks: colours and outlines the SGML extension's
// set-up stores machine-wide, read once a process for every document and
// read by the page painter's tag marks.

#include <cstdint>

namespace mavo::ovmavo {

inline constexpr char kTagStyleKey[] = "Software\\orvane\\SGML\\2.0\\Env\\TagStyle";
inline constexpr int kTagStyleCount = 6;
inline constexpr int kTagStyleMaxPoints = 32;
// Entries: 0 the text of tag marks, 1-5 the five kinds of mark (4 also the
// text of entity references).
inline constexpr int kTagStyleText = 0;
inline constexpr int kTagStyleEntity = 4;

struct TagShapeRect {
  std::int32_t left, top, right, bottom;
};
struct TagShapePoint {
  std::int32_t x, y;
};

namespace sgml_tag_styles {
// Reads the values unless some were read already (force reads again).
void LoadTagStyles(bool force);
// True with the stored colour; false with the default for index.
[[nodiscard]] bool GetTagTextColor(int index, std::uint32_t& colour);
[[nodiscard]] bool GetTagFillColor(int index, std::uint32_t& colour);
// Points written to out (room for 32); 32 without out; 0 when the entry is
// unusable or gives fewer than 3 points.
[[nodiscard]] int GetTagShape(int index, const TagShapeRect& rect, TagShapePoint* out);
// Forgets what was read, as at the start of the process.
void ResetTagStylesForTests();
}  // namespace sgml_tag_styles

}  // namespace mavo::ovmavo
