#pragma once
// The caret's rectangle unit of the width designation: the stretch of a line
// an evenly-spacing element, a variable space or a field takes, as a box
// whose far edge sets the element's width. Widths run along the line in page
// units; the relative width is in tenths of a character, the absolute one in
// page units, and at most one of them is set.

#include <cstdint>

#include "editor-control/caret/caret_view.h"
#include "editor-control/editing/edit_location.h"

namespace mavo::ovmavo {

class CEditCaret;
class CRangeUnit;
class FrameUnitOverlay;

class CRectUnit {
 public:
  // Kinds of the element whose width is set.
  static constexpr int kEvenlySpacedRange = 1;
  static constexpr int kEvenlySpacing = 2;
  static constexpr int kVariableSpace = 3;
  static constexpr int kField = 4;
  static constexpr std::int32_t kUnset = -1;
  // Status flags set while a box is shown.
  static constexpr std::uint32_t kShownFlags[] = {42, 130, 137};

  // Unit states.
  static constexpr int kIdle = 0;
  static constexpr int kShown = 1;
  static constexpr int kDragging = 3;

  CRectUnit() = default;
  explicit CRectUnit(CEditCaret* owner) : owner_(owner) {}
  CRectUnit(const CRectUnit&) = delete;
  CRectUnit& operator=(const CRectUnit&) = delete;

  // The box of the element of the kind at the caret; 1, or 0 when the caret
  // stands on no such element (the unit keeps the kind and no box).
  int BeginAtCaret(int kind);
  // Holds a range (by its serial) for evenly spacing over it: the box runs
  // from the range's start at the top of its first line to its end at the
  // bottom of its last, and its width is the range's. 1; without a range
  // laid out there is no box and no width until one is set.
  int BeginWithRange(std::uint32_t rangeSerial);
  [[nodiscard]] int Kind() const { return kind_; }
  // 0 idle, 1 shown, 3 its width handle held by the pointer.
  [[nodiscard]] int UnitState() const { return state_; }
  // The pointer at the page point: on the box's width handle the drag
  // begins (state 3) and 1 is answered; elsewhere state 1 and 0.
  int HitTest(std::int32_t page, PagePoint point);
  [[nodiscard]] bool IsOverHandle() const { return overHandle_; }
  // The pointer's point: the box's far edge follows it along the line.
  void FollowPoint(PagePoint point);
  // The box on its page (page units); false while none is shown.
  [[nodiscard]] bool GetBox(std::int32_t& page, PageRect& out) const;
  // The unit's mode ends: the box and the shown flags go.
  void Leave();
  // Whether a page point may become the rectangle's next corner.
  [[nodiscard]] bool AcceptPoint(std::int32_t, std::int32_t, bool) const { return !refusePoints_; }
  void RefusePointsForTests(bool refuse) { refusePoints_ = refuse; }
  // A shown box on a line of the pitch (doubled) and length, from its start.
  void ShowOnLineForTests(int kind, std::int32_t twicePitch, std::int32_t lineEnd, std::int32_t minWidth) {
    kind_ = kind;
    twicePitch_ = twicePitch;
    lineEnd_ = lineEnd;
    lineChars_ = Pitch() > 0 ? lineEnd / Pitch() : 0;
    minWidth_ = minWidth;
    width_ = minWidth;
    state_ = 1;
  }

  [[nodiscard]] std::int32_t Width() const { return width_; }
  [[nodiscard]] std::int32_t MinWidth() const { return minWidth_; }
  [[nodiscard]] std::int32_t Height() const { return height_; }
  [[nodiscard]] std::int32_t RelativeWidth() const { return relative_; }
  [[nodiscard]] std::int32_t AbsoluteWidth() const { return absolute_; }
  // The width limited to [minimum, end of the start line]; the relative
  // width follows. Answers the width set.
  std::int32_t SetWidth(std::int32_t width);
  // Tenths of a character: the width follows, limited as by SetWidth.
  std::int32_t SetRelativeWidth(std::int32_t tenths);
  // Page units: the width follows, limited; answers the value unlimited.
  std::int32_t SetAbsoluteWidth(std::int32_t units);
  // Writes the width into the element; 1 when it took it.
  int Reflect();
  // The unit is abandoned: no box, state 0.
  void Abandon();
  // The box's far edge follows the caret moved along the line by delta
  // (page units): never under the least width, never past the line's end.
  void FollowAlong(std::int32_t delta);
  // The width handle taken without the pointer (state 3); 0 while no box is shown.
  int HoldHandle();
  // The pointer let go of the width handle (state 1) or gave it up (state 0); 1.
  int EndDrag();
  int CancelDrag();
  // Where the box begins in the text.
  [[nodiscard]] const CEditLocation& StartLocation() const { return start_; }

 private:
  [[nodiscard]] std::int32_t Pitch() const { return (twicePitch_ + 1) / 2; }
  // Tenths of a character from a length along the line.
  [[nodiscard]] std::int32_t Tenths(std::int32_t length) const;
  // The width the relative or absolute width gives.
  [[nodiscard]] std::int32_t DerivedWidth() const;
  void RecomputeRelative();
  std::int32_t Limit(std::int32_t width) const;
  [[nodiscard]] bool ReadElementWidths();
  void SetShownFlags(bool on) const;
  [[nodiscard]] int ReflectOverRange() const;
  [[nodiscard]] CRangeUnit* HeldRange() const;
  // The box of the held range; false when the range is not laid out.
  [[nodiscard]] bool MeasureRange(const CRangeUnit& range);
  [[nodiscard]] FrameUnitOverlay* Overlay() const;
  // The box drawn where the width puts its far edge.
  void Show();
  void Redraw();
  void DropFeedback();
  [[nodiscard]] PageRect BoxRect() const;

  CEditCaret* owner_ = nullptr;
  CEditLocation start_;
  std::int32_t startAlong_ = 0;  // area x of the start, along the line
  std::int32_t lineEnd_ = 0;     // area x of the start line's right end
  std::int32_t startOffset_ = 0;  // tenths from the line's left edge
  std::int32_t lineChars_ = 0;    // characters the line holds
  std::int32_t twicePitch_ = 0;
  std::int32_t minWidth_ = 0;
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  std::int32_t relative_ = kUnset;
  std::int32_t absolute_ = kUnset;
  std::uint32_t rangeSerial_ = 0;
  // Where the box begins on its page: the start column at the top of the line.
  PagePoint startPoint_;
  std::int32_t page_ = 0;
  bool vertical_ = false;
  bool hasBox_ = false;
  bool measured_ = false;  // a range's box was laid out
  bool overHandle_ = false;
  int kind_ = 0;
  int state_ = 0;
  bool refusePoints_ = false;
};

}  // namespace mavo::ovmavo
