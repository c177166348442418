/*
 * Keeps one box on a line of text whose length stands for the width of an element or a range, and
 * writes that width back. BeginAtCaret or BeginWithRange loads the geometry and shows the box. The
 * pointer and the setters then change width_, which is carried into whichever of relative_ and
 * absolute_ is in use, and Reflect hands that value to an accessor. A begin call must come first,
 * since Reflect, HoldHandle and the Follow methods do nothing while state_ is kIdle. EndDrag
 * removes the box but leaves kShown, so Reflect still works after it, while CancelDrag rules it
 * out.
 */
#include "editor-control/caret/rect_unit.h"

#include <algorithm>
#include <memory>

#include "editor-control/caret/caret_view.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/caret/frame_unit_overlay.h"
#include "editor-control/common/checked_math.h"
#include "editor-control/common/element_access.h"
#include "editor-control/editing/edit_command.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/range_list.h"
#include "editor-control/editing/range_spacing.h"
#include "editor-control/editing/range_unit.h"
#include "editor-control/elements/element_records.h"

namespace mavo::ovmavo {
namespace {

// In page units; also the floor for kinds without a rule of their own in BeginAtCaret.
constexpr std::int32_t kLeastSpaceWidth = 10;
// Reflect sends one of these two masks, and it must match the unit written beside it.
constexpr std::uint32_t kRelativeWidthMask = 0x20;
constexpr std::uint32_t kAbsoluteWidthMask = 0x08;
// Reading takes any other unit as absolute; Reflect writes this value plus one for an absolute
// width.
constexpr std::int16_t kRelativeUnit = 1;
// The width handle: the middle of the right side, of the bottom side in vertical writing.
constexpr std::int32_t kWidthHandle = 4;
constexpr std::int32_t kWidthHandleVertical = 8;
// The overlay's HitTest answers with these codes, which differ from the handle values given to
// AddItem.
constexpr int kWidthHandleCode = 6;
constexpr int kWidthHandleCodeVertical = 7;

// The caller owns the accessor; it is null when the host has no workers, so callers test it before
// Run.
std::unique_ptr<EditElementAccess> SpaceAccessor(CEditPublic& engine, const CEditLocation& at) {
  EditCommandWorkers* workers = engine.Host().GetCommandWorkers();
  return workers ? workers->MakeAccessor(AccessorKind::kVariableSpace, at, true) : nullptr;
}

}  // namespace

// Works in 64 bits so that length * 10 cannot overflow. With a pitch of 100, a length of 255 gives
// 25 (an exact half) and 256 gives 26. A pitch of zero or less gives 0 instead of a division by
// zero.
std::int32_t CRectUnit::Tenths(std::int32_t length) const {
  const std::int32_t p = Pitch();
  if (p <= 0) return 0;
  const std::int64_t q = static_cast<std::int64_t>(length) * 10;
  std::int64_t t = q / p;
  const std::int64_t r = q % p;
  // Nearest, an exact half truncated.
  if (2 * (r < 0 ? -r : r) > p) t += q < 0 ? -1 : 1;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(t, INT32_MIN, INT32_MAX));
}

// The absolute width wins when set. Otherwise tenths are turned into page units: at a pitch of
// 105, 25 tenths make 2625 / 10, remainder 5, so 262; at a pitch of 101, 26 tenths make 2626 / 10,
// remainder 6, so 263.
std::int32_t CRectUnit::DerivedWidth() const {
  if (absolute_ != kUnset) return absolute_;
  const std::int64_t q = static_cast<std::int64_t>(relative_) * Pitch();
  std::int64_t w = q / 10;
  const std::int64_t r = q % 10;
  // Remainders up to 5 truncate, 6 to 9 round away from zero.
  if ((r < 0 ? -r : r) >= 6) w += q < 0 ? -1 : 1;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(w, INT32_MIN, INT32_MAX));
}

// Carries width_ back into the one representation in use, so that Reflect writes the limited width
// and not the one asked for. width_ itself stays as it is, even when the tenths are cut below.
void CRectUnit::RecomputeRelative() {
  if (absolute_ != kUnset) {
    absolute_ = width_;
    relative_ = kUnset;
    return;
  }
  relative_ = Tenths(width_);
  // A width past the line's characters counts whole characters only.
  if (static_cast<std::int64_t>(lineChars_) * 10 < static_cast<std::int64_t>(relative_) + startOffset_) {
    // For a pitch of 100, a start at 300 and a line end at 1050, the line holds 10 characters and
    // the start offset is 30. A width of 750 gives 75 tenths; 75 + 30 exceeds 100, so 70 is kept.
    relative_ = relative_ / 10 * 10;
  }
}

std::int32_t CRectUnit::Limit(std::int32_t width) const {
  // Close to the line's end the room left can be less than the least width. Raising the upper
  // bound keeps it from falling below the lower one, which std::clamp requires.
  const std::int32_t most = std::max(ClampedSub(lineEnd_, startAlong_), minWidth_);
  return std::clamp(width, minWidth_, most);
}

bool CRectUnit::ReadElementWidths() {
  CEditPublic* engine = owner_ ? owner_->Engine() : nullptr;
  if (!engine) return false;
  // Both are cleared first, so a failed read leaves no width from an earlier element.
  relative_ = absolute_ = kUnset;
  if (kind_ == kVariableSpace) {
    std::unique_ptr<EditElementAccess> space = SpaceAccessor(*engine, start_);
    VariableSpaceRecord record;
    if (!space || space->Run(AccessorOperation::kRead, &record) == 0) return false;
    (record.unit == kRelativeUnit ? relative_ : absolute_) = record.width;
    return true;
  }
  if (kind_ == kEvenlySpacing) {
    // Built without widths, as this run is for reading; GetWidthAt fills the two members directly.
    CRectUnitAccessor run(engine, start_, kUnset, kUnset);
    return run.GetWidthAt(start_, absolute_, relative_) == 1;
  }
  // The field accessor reads no width yet.
  return false;
}

int CRectUnit::BeginAtCaret(int kind) {
  kind_ = kind;
  // Idle until everything has been read, so each early return below leaves a unit that Reflect
  // refuses.
  state_ = 0;
  CaretView* view = owner_ ? owner_->View() : nullptr;
  CEditPublic* engine = owner_ ? owner_->Engine() : nullptr;
  if (!view || !engine) return 0;
  start_ = owner_->GetLocation();
  // A field ends here, because ReadElementWidths has no way to read its width.
  if (!ReadElementWidths()) return 0;
  const std::uint16_t part = start_.PartNumber();
  CaretLineBox box;
  if (!view->GetLineBox(part, start_.line, box)) return 0;
  // The caret's own doubled pitch has priority; the line's pitch is doubled to match. Pitch()
  // rounds the half up, so a doubled pitch of 201 gives 101.
  twicePitch_ = owner_->CharPitchX2() > 0 ? owner_->CharPitchX2() : ClampedAdd(box.charPitch, box.charPitch);
  const std::int32_t p = Pitch();
  // Line coordinates run from the area's start edge; the line reaches its far edge.
  startAlong_ = view->GetColumnX(part, start_.line, std::max(start_.column, 0));
  // Without a known line length, the start of the next column serves as the line's end.
  lineEnd_ = box.length > 0 ? box.length : view->GetColumnX(part, start_.line, ClampedAdd(start_.column, 1));
  lineChars_ = p > 0 ? lineEnd_ / p : 0;
  startOffset_ = Tenths(startAlong_);
  switch (kind) {
    case kEvenlySpacing: minWidth_ = p; break;
    case kVariableSpace:
      // Doubled pitch over 20 is about a tenth of a character: 420 gives 421 / 20 = 21. An
      // absolute width has just the fixed floor.
      minWidth_ = relative_ == kUnset ? kLeastSpaceWidth : std::max(kLeastSpaceWidth, (twicePitch_ + 1) / 20);
      break;
    default: minWidth_ = std::max(p, kLeastSpaceWidth); break;
  }
  // The end stays on the line, and at least the least width from the start.
  const std::int32_t end = std::min(ClampedAdd(startAlong_, DerivedWidth()), lineEnd_);
  // The least width is applied last and so wins over the line's end. relative_ and absolute_ keep
  // the values read from the element, so a Reflect before any change writes those back, even if
  // the box was shortened here.
  width_ = std::max(ClampedSub(end, startAlong_), minWidth_);
  height_ = std::max(box.charHeight > 0 ? box.charHeight : box.advance, 1);
  page_ = start_.page;
  // The caret of the designation is a page point; the box stands on the text's line.
  startPoint_ = view->AreaToPage(owner_->GetArea(), page_, {startAlong_, box.top});
  vertical_ = owner_->IsVerticalWriting();
  state_ = kShown;
  Show();
  SetShownFlags(true);
  return 1;
}

FrameUnitOverlay* CRectUnit::Overlay() const {
  CaretView* view = owner_ ? owner_->View() : nullptr;
  return view ? view->FrameOverlay() : nullptr;
}

// width_ runs along the line and height_ across it. From (1000, 200) with width 300 and height 50,
// horizontal writing gives {1000, 200, 1300, 250} and vertical writing {950, 200, 1000, 500}.
PageRect CRectUnit::BoxRect() const {
  // Across a vertical line the box reaches to the left of its start.
  if (vertical_) return {startPoint_.x - height_, startPoint_.y, startPoint_.x, startPoint_.y + width_};
  return {startPoint_.x, startPoint_.y, startPoint_.x + width_, startPoint_.y + height_};
}

bool CRectUnit::GetBox(std::int32_t& page, PageRect& out) const {
  if (!hasBox_) return false;
  page = page_;
  out = BoxRect();
  return true;
}

void CRectUnit::Show() {
  FrameUnitOverlay* overlay = Overlay();
  if (!overlay || !overlay->Make()) return;
  // The overlay is emptied first so that the box becomes item 0, the index Redraw and HitTest rely
  // on; any other answer from AddItem counts as no box.
  overlay->RemoveItems();
  hasBox_ = overlay->AddItem(page_, BoxRect(), vertical_ ? kWidthHandleVertical : kWidthHandle) == 0;
  overlay->Show(true);
}

void CRectUnit::Redraw() {
  FrameUnitOverlay* overlay = Overlay();
  // Once an update fails the box counts as gone: GetBox answers false and HitTest finds no handle.
  if (hasBox_ && overlay && !overlay->SetItem(0, page_, BoxRect())) hasBox_ = false;
}

void CRectUnit::DropFeedback() {
  FrameUnitOverlay* overlay = Overlay();
  if (hasBox_ && overlay && overlay->Exists()) {
    overlay->RemoveItems();
    overlay->Drop();
  }
  hasBox_ = false;
  overHandle_ = false;
}

// Sets the state from where the pointer is now, so a call with the pointer off the handle also
// takes a held drag back to kShown. An idle unit stays idle.
int CRectUnit::HitTest(std::int32_t page, PagePoint point) {
  FrameUnitOverlay* overlay = Overlay();
  int item = -1;
  const int code = hasBox_ && overlay ? overlay->HitTest(page, point, item) : 0;
  overHandle_ = item == 0 && code == (vertical_ ? kWidthHandleCodeVertical : kWidthHandleCode);
  if (state_ != kIdle) state_ = overHandle_ ? kDragging : kShown;
  return overHandle_ && state_ == kDragging ? 1 : 0;
}

void CRectUnit::FollowPoint(PagePoint point) {
  if (state_ == kIdle || (kind_ == kEvenlySpacedRange && !measured_)) return;
  const std::int32_t along = vertical_ ? ClampedSub(point.y, startPoint_.y) : ClampedSub(point.x, startPoint_.x);
  if (along == width_) return;
  // Passes the difference from the present width, which FollowAlong adds back: with width_ 300 and
  // the pointer 340 from the start, the delta is 40.
  FollowAlong(ClampedSub(along, width_));
}

void CRectUnit::Leave() {
  DropFeedback();
  SetShownFlags(false);
}

// Earlier geometry is zeroed because the range may not be measurable. The unit still becomes
// kShown and answers 1, and SetWidth then takes its unlimited path.
int CRectUnit::BeginWithRange(std::uint32_t rangeSerial) {
  kind_ = kEvenlySpacedRange;
  rangeSerial_ = rangeSerial;
  start_ = owner_ ? owner_->GetLocation() : CEditLocation{};
  relative_ = absolute_ = kUnset;
  width_ = minWidth_ = height_ = 0;
  lineEnd_ = startAlong_ = startOffset_ = lineChars_ = twicePitch_ = 0;
  measured_ = false;
  state_ = kShown;
  const CRangeUnit* range = HeldRange();
  if (!range || !MeasureRange(*range)) return 1;
  measured_ = true;
  Show();
  SetShownFlags(true);
  return 1;
}

// Looks the range up by serial at each use instead of keeping a pointer, so a range removed since
// gives null. The caret's open range is tried when the list has no match.
CRangeUnit* CRectUnit::HeldRange() const {
  CEditPublic* engine = owner_ ? owner_->Engine() : nullptr;
  if (!engine) return nullptr;
  CEditRange* list = engine->GetRangeList();
  CRangeUnit* range = list ? list->FindBySerial(rangeSerial_) : nullptr;
  CRangeUnit* open = owner_->GetOpenRange();
  if (!range && open && open->Serial() == rangeSerial_) range = open;
  return range;
}

// Takes start, pitch and line length from the first line and the bottom edge from the last.
// measured_ is set by the caller, and only on success.
bool CRectUnit::MeasureRange(const CRangeUnit& range) {
  CaretView* view = owner_ ? owner_->View() : nullptr;
  if (!view) return false;
  const CEditLocation& from = range.NormalizedStart();
  const CEditLocation& to = range.NormalizedEnd();
  const std::uint16_t part = from.PartNumber();
  CaretLineBox first, last;
  if (!view->GetLineBox(part, from.line, first) || !view->GetLineBox(part, to.line, last)) return false;
  twicePitch_ = ClampedAdd(first.charPitch, first.charPitch);
  const std::int32_t p = Pitch();
  if (p <= 0) return false;
  start_ = from;
  startAlong_ = view->GetColumnX(part, from.line, std::max(from.column, 0));
  const std::int32_t endAlong = view->GetColumnX(part, to.line, std::max(to.column, 0));
  lineEnd_ = first.length > 0 ? first.length : std::max(endAlong, startAlong_);
  lineChars_ = lineEnd_ / p;
  startOffset_ = Tenths(startAlong_);
  minWidth_ = p;
  // A range that ends on a later line, left of its start, gives 0: a start at 600 and an end at
  // 200 would otherwise give -400.
  width_ = std::max(ClampedSub(endAlong, startAlong_), 0);
  const std::int32_t bottom = ClampedAdd(last.top, last.advance > 0 ? last.advance : last.charHeight);
  height_ = std::max(ClampedSub(bottom, first.top), 1);
  page_ = from.page;
  vertical_ = owner_->IsVerticalWriting();
  startPoint_ = view->AreaToPage(owner_->GetArea(), page_, {startAlong_, first.top});
  // No width is taken from the range itself: a Reflect before one is set spreads nothing.
  return true;
}

void CRectUnit::SetShownFlags(bool on) const {
  CEditPublic* engine = owner_ ? owner_->Engine() : nullptr;
  if (!engine) return;
  for (std::uint32_t flag : kShownFlags) on ? engine->Host().SetStatusFlag(flag) : engine->Host().ClearStatusFlag(flag);
}

// Unlike Leave, which keeps state_, this makes the unit idle, so a later Reflect answers 0.
void CRectUnit::Abandon() {
  DropFeedback();
  state_ = kIdle;
  SetShownFlags(false);
}

int CRectUnit::HoldHandle() {
  if (state_ != kShown) return 0;
  state_ = kDragging;
  return 1;
}

int CRectUnit::EndDrag() {
  DropFeedback();
  // Not idle: the width just dragged must still be accepted by Reflect.
  state_ = kShown;
  SetShownFlags(false);
  return 1;
}

int CRectUnit::CancelDrag() {
  DropFeedback();
  state_ = kIdle;
  SetShownFlags(false);
  return 1;
}

// Both ends are limited: with width_ 300, the start at 300 and the line end at 1050, a delta of
// 900 stops at 750, and a large negative one stops at minWidth_.
void CRectUnit::FollowAlong(std::int32_t delta) {
  if (state_ == 0 || (kind_ == kEvenlySpacedRange && !measured_)) return;
  const std::int32_t d = ClampedAdd(width_, delta);
  width_ = d < minWidth_ ? minWidth_ : std::min(d, std::max(ClampedSub(lineEnd_, startAlong_), minWidth_));
  RecomputeRelative();
  Redraw();
}

std::int32_t CRectUnit::SetWidth(std::int32_t width) {
  if (kind_ == kEvenlySpacedRange && !measured_) {
    // No line to limit it: a range's width is its absolute one.
    if (relative_ == kUnset) absolute_ = width;
    width_ = width;
    return width_;
  }
  width_ = Limit(width);
  RecomputeRelative();
  Redraw();
  return width_;
}

// absolute_ is cleared first, or DerivedWidth would answer with it. At a pitch of 100, a start at
// 300 and a line end at 1050, 80 tenths answer 800 while width_ becomes 750 and relative_ is
// recomputed to 70.
std::int32_t CRectUnit::SetRelativeWidth(std::int32_t tenths) {
  absolute_ = kUnset;
  relative_ = tenths;
  if (kind_ == kEvenlySpacedRange && !measured_) return tenths;
  const std::int32_t derived = DerivedWidth();
  static_cast<void>(SetWidth(derived));  // the width held is the limited one; the answer is the one asked
  return derived;
}

// Once SetWidth has run, absolute_ holds the limited width, which may differ from the units
// returned.
std::int32_t CRectUnit::SetAbsoluteWidth(std::int32_t units) {
  relative_ = kUnset;
  absolute_ = units;
  static_cast<void>(SetWidth(units));  // as above
  return units;
}

int CRectUnit::ReflectOverRange() const {
  CEditPublic* engine = owner_ ? owner_->Engine() : nullptr;
  // Without a width there is nothing to spread the range to.
  if (!engine || (absolute_ == kUnset && relative_ == kUnset)) return 0;
  CRangeUnit* range = HeldRange();
  if (!range) return 0;  // the range was let go since
  CRectUnitAccessor run(engine, range, absolute_, relative_);
  return run.Reflect();
}

int CRectUnit::Reflect() {
  CEditPublic* engine = owner_ ? owner_->Engine() : nullptr;
  if (!engine || state_ == 0) return 0;
  if (kind_ == kEvenlySpacedRange) return ReflectOverRange();
  if (kind_ == kEvenlySpacing) {
    CRectUnitAccessor run(engine, start_, absolute_, relative_);
    return run.ChangeWidth();
  }
  if (kind_ == kVariableSpace) {
    std::unique_ptr<EditElementAccess> space = SpaceAccessor(*engine, start_);
    VariableSpaceChangeRecord change;
    const bool relative = relative_ != kUnset;
    change.values.width = relative ? relative_ : absolute_;
    change.values.unit = relative ? kRelativeUnit : static_cast<std::int16_t>(kRelativeUnit + 1);
    change.mask = relative ? kRelativeWidthMask : kAbsoluteWidthMask;
    // Any nonzero result from the accessor is reduced to 1; a missing accessor gives 0.
    return space && space->Run(AccessorOperation::kChange, &change) != 0 ? 1 : 0;
  }
  return 0;
}

}  // namespace mavo::ovmavo
