/*
 * Lays a changed frame's text out again on request, then invalidates that frame or its chain from
 * the head onward. Kinds other than layout box and merge field are invalidated alone, whatever
 * wholeChain says.
 */
#include "editor-control/frames/frame_redisplay_scope.h"

#include "editor-control/frames/frame.h"
#include "editor-control/frames/frame_controller.h"
#include "editor-control/frames/frame_table.h"

namespace mavo::ovmavo {

void CFrameRedisplayScope::End(bool relayout, bool wholeChain) {
  CFrameTable* table = controller_.GetFrameTable();
  if (!table || !table->GetFrame(index_)) return;
  const std::int32_t kind = table->GetFrameKind(index_);
  const bool text = kind == CFrameBase::kLayoutBox || kind == CFrameBase::kMergeField;
  if (relayout && text) table->RelayoutFrame(index_);
  if (!wholeChain || !text) {
    static_cast<void>(controller_.InvalidateFrame(index_));  // nothing to redraw while busy or not laid out
    return;
  }
  std::int32_t at = index_;
  table->GetHeadLink(at);
  // The step count ends the walk even if the links should form a ring.
  for (std::int32_t steps = 0; at >= 0 && steps <= table->FrameCount(); ++steps) {
    static_cast<void>(controller_.InvalidateFrame(at));  // as above
    if (!table->StepToNextLink(at)) break;
  }
}

}  // namespace mavo::ovmavo
