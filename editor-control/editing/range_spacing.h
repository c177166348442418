#pragma once
// The evenly-spacing worker over a range or at one location: spreads each
// piece of a range into an evenly-spaced run (element kind 7) of a width,
// removes such runs, and reads or changes the width of the one in a column.
// Made on the stack for one operation; owns nothing.

#include <cstdint>

#include "editor-control/editing/edit_location.h"

namespace mavo::ovmavo {

class CEditPublic;
class CEditText;
class CRangeUnit;

// Whether the range workers' element accessor attaches at the caret: the
// caret stands in a text area that an edit text can take.
[[nodiscard]] bool RangeWorkerAttachesAtCaret(CEditPublic& engine);

class CRectUnitAccessor {
 public:
  // Over a range, with the widths of the evenly-spacing manager: an absolute
  // width, or -1 for the relative one.
  CRectUnitAccessor(CEditPublic* engine, CRangeUnit* range, std::int32_t absolute, std::int32_t relative)
      : engine_(engine), range_(range), absolute_(absolute), relative_(relative) {}
  // At a command's target location, with the widths a change gives it.
  CRectUnitAccessor(CEditPublic* engine, const CEditLocation& target, std::int32_t absolute, std::int32_t relative)
      : engine_(engine), target_(target), hasTarget_(true), absolute_(absolute), relative_(relative) {}

  // Spreads every piece of the range; 1 when the last piece walked was spread.
  [[nodiscard]] int Reflect();
  // Removes the evenly-spaced runs of the range, or the one at the target; 0 without either.
  [[nodiscard]] int Cancel();
  // 1 with the width (to absolute, or to relative for a relative one; the
  // other -1) of the run whose element the location's column holds.
  [[nodiscard]] int GetWidthAt(const CEditLocation& at, std::int32_t& absolute, std::int32_t& relative);
  // The shown width of the run whose element is the column's last unit; -1 when there is none.
  [[nodiscard]] std::int32_t GetShownWidthAt(const CEditLocation& at);
  // Gives the run at the target the accessor's width; 1 when it was changed
  // and the caret (when there is one) went to the run's end.
  [[nodiscard]] int ChangeWidth();

 private:
  // The run's element among the column's units, from the last; -1 when a
  // unit on the way begins no element or none is a run.
  [[nodiscard]] std::int32_t FindRunInColumn(CEditText& text, const CEditLocation& at);
  [[nodiscard]] bool Attach(CEditText& text, const CEditLocation& at);

  CEditPublic* engine_;
  CRangeUnit* range_ = nullptr;
  CEditLocation target_;
  bool hasTarget_ = false;
  std::int32_t absolute_;
  std::int32_t relative_;
};

}  // namespace mavo::ovmavo
