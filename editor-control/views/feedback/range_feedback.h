#pragma once
// The reverse display of a range: per page one set of rectangles shown
// inverted. A change inverts only the symmetric difference of the old and
// the new rectangles, so a growing selection does not flicker. Made by the
// feedback manager for the range display of the editing engine.

#include <cstdint>
#include <memory>
#include <vector>

#include "editor-control/editing/reverse_feedback.h"
#include "editor-control/views/feedback/view_feedback.h"

namespace mavo::ovmavo {

class CRangeFeedback final : public CViewFeedback, public ReverseFeedback {
 public:
  // Hit code of a point inside the range.
  static constexpr std::int32_t kHitRange = 1;

  CRangeFeedback(CTileManager* tiles, std::int32_t sheetId) : CViewFeedback(tiles, sheetId, {}) {}

  // The range's rectangles in page coordinates, consecutive ones of a page
  // together; 0 when a page already shown gets only empty rectangles.
  [[nodiscard]] int SetRange(const CReverseRectList& range);
  // The rectangles of the item for a page (empty for a page not shown).
  [[nodiscard]] std::vector<platform::WindowRect> RectsOfPage(const RectHint& page) const;

  // The range display's view of it.
  void SetRects(const CReverseRectList& rects) override;
  void Show() override { CViewFeedback::Show(); }
  void Hide() override { CViewFeedback::Hide(); }

  int RedrawAfterPaint(CTileSheet* sheet, platform::DeviceContext* dc, const platform::WindowRect* paint) override;
  [[nodiscard]] int HitTest(const HintedPoint& point, FeedbackHit& hit) override;
  std::unique_ptr<CGciPrimitive> MakeItem() override;
  int SetClip(CGciCanvas& canvas, const platform::WindowRect* itemClip) override;
  void RemoveItems(std::int32_t first, std::int32_t count) override;
  void PreparePen(const ViewSettings& settings) override;

 private:
  // Inverts, in every pane, what lies in one of the two rectangle sets of item i but not in both.
  void DrawDifference(std::int32_t i, const std::vector<platform::WindowRect>& before);

  std::vector<std::vector<platform::WindowRect>> rects_;  // per item
};

}  // namespace mavo::ovmavo
