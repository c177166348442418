#pragma once
// The box feedbacks: a rectangle spanned by two points and continued over
// the layout areas it crosses, one piece per area, open where it crosses an
// area border (kind 3); the same drawn two pixels larger (kind 8); with cross
// markers and the cut lines through them (kind 4); and the zoom frame, a
// rectangle with both diagonals in the active pane only (kind 9).

#include <cstdint>
#include <memory>
#include <vector>

#include "editor-control/views/feedback/view_feedback.h"

namespace mavo::ovmavo {

class CGciLine;

class CViewFeedback3 : public CViewFeedback {
 public:
  CViewFeedback3(CTileManager* tiles, std::int32_t sheetId) : CViewFeedback(tiles, sheetId, {}) {}

  // The box from A (in the first area) to B (in the last) over the areas in
  // flow order; 0 when there are no areas or a piece cannot be made.
  [[nodiscard]] virtual int SetBox(const HintedPoint& a, const HintedPoint& b, const CReverseRectList& areas);
  [[nodiscard]] virtual std::int32_t GetPieceCount() const { return ItemCount(); }

  CGciBrush* GetBrush() override;
  std::unique_ptr<CGciPrimitive> MakeItem() override;
  void PreparePen(const ViewSettings& settings) override;

 protected:
  // Ends SetBox: 0 unless every piece was made.
  [[nodiscard]] virtual int FinishBox(std::int32_t done, std::int32_t total, std::int32_t old);
  // Makes or reuses piece index from start to end, clipped to area.
  [[nodiscard]] virtual int SetPiece(std::int32_t index, std::int32_t old, platform::WindowPoint start,
                                     platform::WindowPoint end, const HintedRect& area);
  // The box algorithm of kinds 3, 4 and 8.
  [[nodiscard]] int SetBoxPieces(const HintedPoint& a, const HintedPoint& b, const CReverseRectList& areas);
};

class CViewFeedback8 final : public CViewFeedback3 {
 public:
  using CViewFeedback3::CViewFeedback3;
  void DrawItem(CTileSheet& sheet, std::int32_t index) override;
};

class CViewFeedback4 final : public CViewFeedback3 {
 public:
  using CViewFeedback3::CViewFeedback3;

  [[nodiscard]] int SetBox(const HintedPoint& a, const HintedPoint& b, const CReverseRectList& areas) override {
    return SetBoxAndCut(a, b, areas, 1);
  }
  // The box, and with rebuild the cut lines through the cross points again.
  [[nodiscard]] int SetBoxAndCut(const HintedPoint& a, const HintedPoint& b, const CReverseRectList& areas, int rebuild);
  // Cross markers at the points; 0 without pieces or when an item cannot be made.
  [[nodiscard]] int SetCrossPoints(std::int32_t count, const HintedPoint* points, int rebuild);
  // The first piece holding the point on its page (edges included); -1 for none.
  [[nodiscard]] std::int32_t FindPiece(const HintedPoint& point) const;
  [[nodiscard]] int BuildCutLines();
  [[nodiscard]] std::int32_t GetPieceCount() const override { return pieces_.GetCount(); }
  [[nodiscard]] std::int32_t CrossPointCount() const { return crossCount_; }
  const HintedRect& PieceRect(std::int32_t i) const { return pieces_[i]; }

  void DrawItem(CTileSheet& sheet, std::int32_t index) override;

 protected:
  [[nodiscard]] int FinishBox(std::int32_t done, std::int32_t total, std::int32_t old) override;
  [[nodiscard]] int SetPiece(std::int32_t index, std::int32_t old, platform::WindowPoint start, platform::WindowPoint end,
                             const HintedRect& area) override;

 private:
  std::unique_ptr<CGciLine> MakeLine();
  // Appends one cut line with the target area; 0 when it cannot be made.
  [[nodiscard]] int AddCut(platform::WindowPoint from, platform::WindowPoint to, const HintedRect& area);

  std::int32_t crossCount_ = 0;
  std::vector<HintedPoint> crossPoints_;
  CReverseRectList pieces_;
};

class CZoomFrameFeedback final : public CViewFeedback {
 public:
  static constexpr std::int32_t kLines = 6;
  CZoomFrameFeedback(CTileManager* tiles, std::int32_t sheetId, platform::HWND activePane)
      : CViewFeedback(tiles, sheetId, activePane) {}

  // The four sides and both diagonals from A to B; 0 when they lie on different pages.
  [[nodiscard]] int SetFrame(const HintedPoint& a, const HintedPoint& b);

  std::unique_ptr<CGciPrimitive> MakeItem() override;
  void PreparePen(const ViewSettings& settings) override;
};

}  // namespace mavo::ovmavo
