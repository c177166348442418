#pragma once
// The base of every overlay feedback: a list of drawing items, each with the
// page it belongs to and its clip, drawn with the exclusive-or mix straight
// onto the editing sheets of every pane, so that drawing an item twice
// removes it. Owned by the control's feedback manager.

#include <cstdint>
#include <memory>
#include <vector>

#include "editor-control/editing/reverse_rect_list.h"
#include "editor-control/rendering/gci_primitives.h"
#include "platform/window/window_types.h"

namespace mavo::platform {
class DeviceContext;
}

namespace mavo::ovmavo {

class CFrameOutline;
class CTileManager;
class CTileSheet;
class ViewSettings;

// The kinds the manager makes.
inline constexpr std::int32_t kFeedbackLine = 1;
inline constexpr std::int32_t kFeedbackMarkedLine = 2;
inline constexpr std::int32_t kFeedbackBox = 3;
inline constexpr std::int32_t kFeedbackCutBox = 4;
inline constexpr std::int32_t kFeedbackPolyline = 5;
inline constexpr std::int32_t kFeedbackRange = 6;
inline constexpr std::int32_t kFeedbackFrames = 7;
inline constexpr std::int32_t kFeedbackWideBox = 8;
inline constexpr std::int32_t kFeedbackZoomFrame = 9;

// A rectangle in page coordinates with the page it lies on.
using HintedRect = ReverseRecord;

struct HintedPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
  RectHint hint;
  friend bool operator==(const HintedPoint&, const HintedPoint&) = default;
};

// Same page, and the rectangle empty or holding the point (edges included).
[[nodiscard]] bool HintedContains(const HintedRect& rect, const HintedPoint& point);

// What a hit test found; codes are the kinds' own.
struct FeedbackHit {
  std::int32_t code = 0;
  CFrameOutline* frame = nullptr;
  std::int32_t handle = 0;
};

// The pages a sheet shows, as hints, and the client pixel of a page's origin.
[[nodiscard]] std::vector<RectHint> SheetVisiblePages(CTileSheet& sheet);
[[nodiscard]] platform::WindowPoint SheetPageOrigin(CTileSheet& sheet, const RectHint& page);
// Whether a pane's settings turn off overlay drawing.
[[nodiscard]] bool OverlayOff(const ViewSettings& settings);

class CViewFeedback {
 public:
  // restrictedPane: the pane window the feedback is drawn in alone, or none.
  CViewFeedback(CTileManager* tiles, std::int32_t sheetId, platform::HWND restrictedPane);
  virtual ~CViewFeedback();
  CViewFeedback(const CViewFeedback&) = delete;
  CViewFeedback& operator=(const CViewFeedback&) = delete;

  virtual void Show();
  virtual void Hide();
  // Draws the items again clipped to paint (client pixels; null for none) when
  // visible and not drawing; 0 when nothing was drawn.
  virtual int RedrawAfterPaint(CTileSheet* sheet, platform::DeviceContext* dc, const platform::WindowRect* paint);
  [[nodiscard]] virtual int HitTest(const HintedPoint& point, FeedbackHit& hit);
  virtual int SetLineStyle(std::int32_t style);
  virtual int SetPageRepeat(std::int32_t mode);
  // Made on first use; null when they cannot be made.
  virtual CGciMode* GetMode();
  virtual CGciPen* GetPen();
  virtual CGciBrush* GetBrush();
  // A new item of the kind; null when it cannot be made.
  virtual std::unique_ptr<CGciPrimitive> MakeItem() = 0;
  virtual void ClampPoint(HintedPoint& out, std::int32_t x, std::int32_t y) const;
  // Pushes the clip of one item drawing; 0 when there is none to push.
  virtual int SetClip(CGciCanvas& canvas, const platform::WindowRect* itemClip);
  virtual void DrawItem(CTileSheet& sheet, std::int32_t index);
  void ResetClip(CGciCanvas& canvas);
  // Items first .. first+count-1 (count -1: to the end) on one sheet; 0 when nothing could be drawn.
  virtual int DrawInSheet(CTileSheet* sheet, platform::DeviceContext* dc, std::int32_t first, std::int32_t count);
  // Deletes items and their targets without erasing them.
  virtual void RemoveItems(std::int32_t first, std::int32_t count);
  virtual void PreparePen(const ViewSettings& settings) = 0;
  // The visible pages an item of hint's page is drawn on: 0 its own page, 1
  // the pages of the same parity, 2 all, others none.
  static void MatchPages(const std::vector<RectHint>& visible, const RectHint& hint, std::int32_t mode,
                         std::vector<RectHint>& out);

  // Items first .. first+count-1 in every pane (nothing while drawing).
  void DrawAll(std::int32_t first, std::int32_t count);

  [[nodiscard]] std::int32_t Kind() const { return kind_; }
  void SetKind(std::int32_t kind) { kind_ = kind; }
  [[nodiscard]] std::int32_t SheetId() const { return sheetId_; }
  [[nodiscard]] bool IsVisible() const { return visible_; }
  [[nodiscard]] bool IsDrawing() const { return drawing_; }
  void SetDrawingFlag(bool on) { drawing_ = on; }
  [[nodiscard]] std::int32_t LineStyle() const { return lineStyle_; }
  [[nodiscard]] std::int32_t PageRepeat() const { return pageRepeat_; }
  [[nodiscard]] bool IsVertical() const { return vertical_; }
  void SetVertical(bool on) { vertical_ = on; }
  void SetBounds(const platform::WindowRect& bounds) { bounds_ = bounds; }
  platform::HWND RestrictedPane() const { return restricted_; }
  [[nodiscard]] std::int32_t ItemCount() const { return static_cast<std::int32_t>(items_.size()); }
  CGciPrimitive* Item(std::int32_t i) const { return items_[static_cast<std::size_t>(i)].get(); }
  const HintedRect& Target(std::int32_t i) const { return targets_[i]; }

 protected:
  CTileManager* Tiles() const { return tiles_; }
  // The panes in order, as windows (so a pane that goes is noticed).
  [[nodiscard]] std::vector<platform::HWND> PaneWindows() const;
  // The window with the feedback's sheet id in a pane whose settings allow
  // overlay drawing; none otherwise.
  [[nodiscard]] platform::HWND SheetWindowOf(platform::HWND pane) const;
  void InsertItem(std::int32_t index, std::unique_ptr<CGciPrimitive> item, HintedRect target);
  void AppendItem(std::unique_ptr<CGciPrimitive> item, HintedRect target) {
    InsertItem(ItemCount(), std::move(item), target);
  }
  void ReplaceItem(std::int32_t index, std::unique_ptr<CGciPrimitive> item) {
    items_[static_cast<std::size_t>(index)] = std::move(item);
  }
  void SetTarget(std::int32_t index, HintedRect target) { targets_[index] = target; }
  void SetVisibleFlag(bool on) { visible_ = on; }
  const platform::WindowRect& PaintRect() const { return paintRect_; }
  void SetPaintRect(const platform::WindowRect& rect) { paintRect_ = rect; }

 private:
  CTileManager* tiles_;
  std::vector<std::unique_ptr<CGciPrimitive>> items_;
  std::int32_t sheetId_;
  std::int32_t kind_ = 0;
  std::unique_ptr<CGciMode> mode_;
  std::unique_ptr<CGciPen> pen_;
  std::unique_ptr<CGciBrush> brush_;
  bool visible_ = false;
  platform::WindowRect bounds_;
  platform::WindowRect paintRect_;
  bool clipSet_ = false;
  bool vertical_ = false;
  std::int32_t lineStyle_ = 0;
  std::int32_t pageRepeat_ = 0;
  platform::HWND restricted_;
  bool drawing_ = false;
  CReverseRectList targets_;
};

}  // namespace mavo::ovmavo
