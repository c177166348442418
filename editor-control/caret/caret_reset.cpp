// The caret made ready for another document, and for a page layout that
// started over.

#include <algorithm>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/caret/edit_work_text.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"

namespace mavo::ovmavo {
namespace {
// The caret area's status flags; the caret's display sets them again.
constexpr std::uint32_t kAreaFlags[] = {4, 5, 6};
}  // namespace

void CEditCaret::Reset() {
  replayedRanges_.clear();
  cancelledRanges_.clear();
  cancelledOpenSerial_ = 0;
  jumpBack_.reset();
  keisen_.reset();
  rectUnit_.reset();
  workText_.reset();
  stored_.reset();
  undoCaret_.reset();
  hasReturnPosition_ = false;
  range_.reset();
  frameUnit_.reset();
  zoom_.reset();
  holder_.reset();
  shape_ = kInitialShape;
  input_ = CaretInputState{};
  paneRecords_.Clear();
  point_ = PagePoint{};
  location_ = CEditLocation{};
  area_ = AreaRef{};
  pointFlag_ = false;
  placement_ &= ~kPendingOldFileCaret;
  goalX_ = -1;
  goalOffset_ = -1;
  trackedPosition_ = -1;
  pendingPosition_ = -1;
  if (!engine_) return;
  for (std::uint32_t flag : kAreaFlags) engine_->Host().ClearStatusFlag(flag);
  // The new document's lines are not laid out yet: the caret is placed on
  // them when next asked, and holds nothing of the old flows meanwhile.
  MarkLayoutStale();
}

void CEditCaret::MarkLayoutStale() {
  placement_ |= kStale;
  area_ = AreaRef{};
  // The walker's flow may be gone with the old pages; the layout is not asked
  // for the new one while it starts over, only when the caret is placed again.
  if (text_) text_->ForgetFlow();
}

}  // namespace mavo::ovmavo
