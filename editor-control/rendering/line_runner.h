#pragma once
// The line runner: draws one composed line. It walks the line's segments
// once, feeds the text and edit-mark collectors, collects leaders and drives
// one prototype of every decoration so that runs open, extend and close at
// segment boundaries; at the end everything collected is drawn in a fixed
// order. Then the attached lines, the inline boxes and the indent marks.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "editor-control/layout/composed_line.h"
#include "editor-control/rendering/deco_tag.h"
#include "editor-control/rendering/decorations.h"
#include "editor-control/rendering/paint_context.h"

namespace mavo::ovmavo {

class CALayoutInterface;

// Where the line lies on the canvas: line points go through the cursor's
// mapping after the origin; box mode draws an inline box across its line.
struct SavedLinePosition {
  GciPoint origin;
  bool vertical = false;
  bool boxMode = false;
  GciPoint boxOffset;
};

struct LineRequest {
  PaintDocument* control = nullptr;
  CGciCanvas* canvas = nullptr;
  CALayoutInterface* cursor = nullptr;
  const ComposedLine* line = nullptr;
  PaintSettings* settings = nullptr;
  AreaRect clip;
  COLORREF charColour = 0;
  std::int32_t optionWord = -1;  // -1 page units, 0 the draft text painter, 15 the flowing painter
  std::int32_t outline = 0;
  SavedLinePosition position;
  const TagElementSource* elements = nullptr;
  // The document's colour table (option 256) by colour index; null without one.
  const std::vector<COLORREF>* colourTable = nullptr;
};

// Whether an escapement (tenths of a degree, taken unsigned) turns text
// near the vertical: 450 to 1350 or 2250 to 3150, both ends included. The
// width factor of a turned cell is its height over its advance.
[[nodiscard]] constexpr bool IsNearVerticalEscapement(std::uint32_t escapement) {
  return (escapement >= 450 && escapement <= 1350) || (escapement >= 2250 && escapement <= 3150);
}
[[nodiscard]] constexpr bool IsNearVerticalEscapement(const CharFontSpec& spec) {
  return IsNearVerticalEscapement(static_cast<std::uint32_t>(spec.font.escapement));
}

// Edit marks of control characters; -1 for a character drawn as text.
[[nodiscard]] std::int32_t EditMarkOf(char16_t code, bool alternative);
// Whether the settings show the edit mark of a control character: each kind
// of mark has its display bit, which the print screen keeps off.
[[nodiscard]] bool EditMarkShown(char16_t code, const PaintSettings& settings);

// What one segment is drawn with.
struct SegmentDrawRecord {
  CharFontSpec spec;
  std::int32_t width = 0;
  std::int32_t height = 0;
  COLORREF colour = 0;
  std::int32_t mark = -1;  // the edit mark, -1 for text
  std::int32_t extraDisplay[3] = {};
};
SegmentDrawRecord BuildSegmentRecord(const ComposedSegment& segment, const PaintSettings& settings, bool colourFlag,
                                     bool alternative, const std::vector<COLORREF>* colourTable,
                                     std::uint32_t documentOptions);

struct LeaderEntry {
  std::int32_t form = 0;  // 1 line leader, 2 character leader
  std::int32_t value = 0;
  std::int32_t alignment = 1;
  bool takesNext = false;
  char16_t character = 0;
  std::optional<CharFontSpec> spec;
  GciRect box;
  std::int32_t placement = 0;  // 24, 128 or 0
  std::int32_t lineKind = 0;
  COLORREF colour = 0;
};

class CLineRunner final : public LineDrawContext {
 public:
  CLineRunner(LineRequest request, std::int32_t markedText, std::int32_t content)
      : request_(request), markedText_(markedText), content_(content) {}

  void RunLine();
  void DrawLineText(bool colourFlag, std::vector<GciRect>* collector);
  // The leaders of the last pass, before they were drawn.
  const std::vector<LeaderEntry>& LastLeaders() const { return drawnLeaders_; }
  // A point of the current line (x along it, y down from its top) on the canvas.
  GciPoint LinePoint(GciPoint p) const;

  // LineDrawContext: characters reach the collectors already on the canvas.
  CGciCanvas& Canvas() const override { return *request_.canvas; }
  GciPoint MapPoint(GciPoint p) const override;
  [[nodiscard]] bool IsVertical() const override { return request_.position.vertical != request_.position.boxMode; }
  [[nodiscard]] std::int32_t ReferenceSize() const override;
  COLORREF DefaultColour() const override { return request_.charColour; }
  COLORREF PaperColour() const override;
  [[nodiscard]] std::int32_t MaxLineOffset() const override { return -1; }
  [[nodiscard]] std::int32_t ViewMode() const override;
  [[nodiscard]] std::int32_t Baseline() const override { return request_.line ? request_.line->height : 0; }
  [[nodiscard]] std::int32_t CharacterCount() const override {
    return request_.line ? static_cast<std::int32_t>(request_.line->segments.size()) : 0;
  }

 private:
  class Pass;
  LineRequest request_;
  std::int32_t markedText_;
  std::int32_t content_;
  std::vector<LeaderEntry> lastLeaders_;
  std::vector<LeaderEntry> drawnLeaders_;
};

}  // namespace mavo::ovmavo
