#pragma once
// The line feedbacks of ruled-line drawing: one straight line from point to
// point, split over the layout areas it crosses as if they were laid end to
// end along the flow (kind 1); the same with an optional cross marker (kind
// 2); and a chain of segments through vertices, split at area borders, with
// a rubber-band last segment (kind 5).

#include <cstdint>
#include <memory>
#include <vector>

#include "editor-control/views/feedback/view_feedback.h"

namespace mavo::ovmavo {

class CGciLine;

class CViewFeedbackLine : public CViewFeedback {
 public:
  CViewFeedbackLine(CTileManager* tiles, std::int32_t sheetId) : CViewFeedback(tiles, sheetId, {}) {}

  // The line from A to B over the areas in flow order; 0 unless one end lies
  // in the first area and the other in the last, or when a line cannot be made.
  [[nodiscard]] int SetLine(const HintedPoint& a, const HintedPoint& b, const CReverseRectList& areas);
  // The line's segments, marker lines aside.
  [[nodiscard]] virtual std::int32_t GetLineCount() const { return ItemCount(); }

  std::unique_ptr<CGciPrimitive> MakeItem() override;
  void PreparePen(const ViewSettings& settings) override;
};

class CViewFeedback1 final : public CViewFeedbackLine {
 public:
  using CViewFeedbackLine::CViewFeedbackLine;
};

class CViewFeedback2 final : public CViewFeedbackLine {
 public:
  using CViewFeedbackLine::CViewFeedbackLine;
  // A cross of 2 mm at the point, kept as the last two items; 0 when one is shown already.
  [[nodiscard]] int ShowMarker(const HintedPoint& point);
  // 0 when no marker is shown.
  [[nodiscard]] int HideMarker();
  [[nodiscard]] bool IsMarkerShown() const { return markerShown_; }
  [[nodiscard]] std::int32_t GetLineCount() const override { return ItemCount() - (markerShown_ ? 2 : 0); }

 private:
  bool markerShown_ = false;
};

class CViewFeedback5 final : public CViewFeedback {
 public:
  // What an item is of its segment.
  static constexpr std::int32_t kWhole = 0;
  static constexpr std::int32_t kFirstPiece = 1;
  static constexpr std::int32_t kLastPiece = 2;
  static constexpr std::int32_t kMiddlePiece = 3;

  CViewFeedback5(CTileManager* tiles, std::int32_t sheetId) : CViewFeedback(tiles, sheetId, {}) {}

  // The chain through the vertices; 0 without areas, or when a vertex of two or more lies in none.
  [[nodiscard]] int SetPolyline(const std::vector<HintedPoint>& vertices, const CReverseRectList& areas);
  // A new rubber-band segment from the point; 0 when the band cannot reach it first.
  [[nodiscard]] int AddVertex(const HintedPoint& point, const HintedRect& area);
  // The rubber band's end to the point; 0 when the point or the start lies outside the area.
  [[nodiscard]] int MoveLastVertex(const HintedPoint& point, const HintedRect& area);
  // 0 without a segment, or when the one before lies in another area.
  [[nodiscard]] int RemoveLastVertex();
  [[nodiscard]] std::int32_t GetPieceFlag(std::int32_t index) const;
  // The first item of the split segment holding index; -1 when it is a whole segment.
  [[nodiscard]] std::int32_t FindSegmentStart(std::int32_t index) const;
  const HintedPoint& StartPoint() const { return start_; }
  const HintedPoint& CurrentPoint() const { return current_; }

  std::unique_ptr<CGciPrimitive> MakeItem() override;
  void PreparePen(const ViewSettings& settings) override;
  void RemoveItems(std::int32_t first, std::int32_t count) override;

 private:
  [[nodiscard]] int AddPiece(platform::WindowPoint from, platform::WindowPoint to, const HintedRect& area,
                             std::int32_t flag);
  CGciLine* LineAt(std::int32_t i) const;

  HintedPoint start_;
  HintedPoint current_;
  std::vector<std::int32_t> flags_;
};

}  // namespace mavo::ovmavo
