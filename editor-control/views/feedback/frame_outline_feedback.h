#pragma once
// The preview of frames being moved or resized: per frame an outline, one
// piece per layout area it spans, with up to eight square handles, and an
// anchor mark for the whole; it also says which frame, edge or handle lies
// under a point. Made by the frame move and resize unit and the rectangle unit.

#include <cstdint>
#include <memory>
#include <vector>

#include "editor-control/views/feedback/box_feedback.h"

namespace mavo::ovmavo {

// One frame of the preview; owned by the feedback.
class CFrameOutline {
 public:
  CReverseRectList areas;  // the pieces, each cut to its area, with its page
  std::int32_t handleFlags = 0;
  platform::WindowRect savedRect;
  bool handlesFixed = false;
  bool outlineShown = true;
};

class CFrameUnitFeedback final : public CViewFeedback3 {
 public:
  static constexpr std::int32_t kHandles = 8;
  // Handle bits.
  static constexpr std::int32_t kLeftMiddle = 1;
  static constexpr std::int32_t kTopMiddle = 2;
  static constexpr std::int32_t kRightMiddle = 4;
  static constexpr std::int32_t kBottomMiddle = 8;
  static constexpr std::int32_t kTopLeft = 16;
  static constexpr std::int32_t kTopRight = 32;
  static constexpr std::int32_t kBottomLeft = 64;
  static constexpr std::int32_t kBottomRight = 128;
  // Hit codes of HitTest.
  static constexpr std::int32_t kHitNothingInParticular = 0;
  static constexpr std::int32_t kHitEdge = 2;
  static constexpr std::int32_t kHitInside = 3;
  static constexpr std::int32_t kHitHandle = 4;
  static constexpr std::int32_t kHitAnchor = 5;
  // Codes of HitTestCode: handles 4-11 in bit order, the anchor 12, anything else 1.
  static constexpr std::int32_t kCodeOther = 1;
  static constexpr std::int32_t kCodeFirstHandle = 4;
  static constexpr std::int32_t kCodeAnchor = 12;

  CFrameUnitFeedback(CTileManager* tiles, std::int32_t sheetId) : CViewFeedback3(tiles, sheetId) {}
  ~CFrameUnitFeedback() override;

  // A frame from A to B on A's page with the handles of flags; null without a
  // sheet canvas or when an item cannot be made.
  CFrameOutline* AddFrame(const HintedPoint& a, const HintedPoint& b, std::int32_t flags);
  [[nodiscard]] int RemoveFrame(CFrameOutline* frame);
  // The frame's pieces from A to B over the areas; 0 for no frame.
  [[nodiscard]] int SetFrameBox(CFrameOutline* frame, const HintedPoint& a, const HintedPoint& b,
                                const CReverseRectList& areas);
  // 0 for no frame or fixed handles.
  [[nodiscard]] int SetHandleFlags(CFrameOutline* frame, std::int32_t flags);
  [[nodiscard]] int FixHandles(CFrameOutline* frame);
  // 0 for no frame or no change.
  [[nodiscard]] int SetOutlineShown(CFrameOutline* frame, int shown);
  // The handle of bit shown as the one being dragged (0: none); 0 when it cannot be.
  [[nodiscard]] int SetActiveHandle(CFrameOutline* frame, std::int32_t bit);
  // 0 when already shown (Show) or not shown (Hide).
  [[nodiscard]] int ShowAnchor(const HintedPoint& point);
  [[nodiscard]] int HideAnchor();
  [[nodiscard]] int HitTest(const HintedPoint& point, FeedbackHit& hit) override;
  // 0 when nothing is hit; else the frame and the code.
  [[nodiscard]] int HitTestCode(const HintedPoint& point, CFrameOutline*& frame, std::int32_t& code);
  // HitTestCode with the point on the active pane's current page.
  [[nodiscard]] int HitTestAtCurrentPage(std::int32_t x, std::int32_t y, CFrameOutline*& frame, std::int32_t& code);
  CFrameOutline* GetFrame(std::int32_t index) const;
  [[nodiscard]] std::int32_t FrameCount() const { return static_cast<std::int32_t>(frames_.size()); }
  [[nodiscard]] int SetSavedRect(CFrameOutline* frame, const platform::WindowRect& rect);
  [[nodiscard]] int GetSavedRect(const CFrameOutline* frame, platform::WindowRect& rect) const;
  // The item of a frame's handle bit; -1 for another bit or frame.
  [[nodiscard]] std::int32_t HandleItem(const CFrameOutline* frame, std::int32_t bit) const;

  void Hide() override;
  int SetClip(CGciCanvas& canvas, const platform::WindowRect* itemClip) override;
  void PreparePen(const ViewSettings& settings) override;
  [[nodiscard]] std::int32_t GetPieceCount() const override;

 protected:
  [[nodiscard]] int FinishBox(std::int32_t done, std::int32_t total, std::int32_t old) override;
  [[nodiscard]] int SetPiece(std::int32_t index, std::int32_t old, platform::WindowPoint start, platform::WindowPoint end,
                             const HintedRect& area) override;

 private:
  [[nodiscard]] std::int32_t FirstItem(const CFrameOutline* frame) const;
  CGciCanvas* SheetCanvas() const;
  std::unique_ptr<CGciPrimitive> MakeHandle(bool active);
  // Puts the eight handles of a frame on its pieces at the canvas's scale.
  void PlaceHandles(const CFrameOutline& frame, CGciCanvas& canvas);
  void PlaceHandle(const CFrameOutline& frame, std::int32_t bitIndex, std::int32_t size);
  // The anchor's square on every pane's sheet is painted again by the sheet.
  void InvalidateAnchor();

  std::vector<std::unique_ptr<CFrameOutline>> frames_;
  std::unique_ptr<CGciPen> normalHandlePen_;
  std::unique_ptr<CGciPen> activeHandlePen_;
  std::unique_ptr<CGciBrush> solidHandleBrush_;
  std::unique_ptr<CGciBrush> hollowHandleBrush_;
  bool anchorShown_ = false;
  HintedPoint anchor_;
  CFrameOutline* activeFrame_ = nullptr;
  std::int32_t activeHandle_ = 0;
  std::int32_t cachedScale_ = 0;
  CFrameOutline* current_ = nullptr;
};

}  // namespace mavo::ovmavo
