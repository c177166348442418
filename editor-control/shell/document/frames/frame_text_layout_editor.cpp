#include "editor-control/shell/document/frames/frame_text_layout_editor.h"

#include "editor-control/frames/frame.h"
#include "editor-control/frames/frame_controller.h"
#include "editor-control/frames/frame_controller_host.h"
#include "editor-control/frames/frame_redisplay_scope.h"
#include "editor-control/frames/frame_table.h"

namespace mavo::ovmavo {

CFrameTextLayoutEditor::CFrameTextLayoutEditor(CFrameController& controller, std::int32_t index)
    : controller_(&controller), index_(index) {}

FrameTextLayout* CFrameTextLayoutEditor::GetWorkingCopy() {
  const CFrameTable* table = controller_->GetFrameTable();
  const FrameTextLayout* layout = table ? table->GetFrameTextLayout(index_) : nullptr;
  if (!layout) return nullptr;
  working_ = *layout;
  return &working_;
}

bool CFrameTextLayoutEditor::GetFrameSize(std::int32_t& width, std::int32_t& height) const {
  const CFrameTable* table = controller_->GetFrameTable();
  return table && table->GetFrame(index_) && table->GetFrameSize(index_, width, height);
}

// Room for text is at least one half-width character along the lines and
// one character's height across them, inside the margins.
bool TextLayoutFits(const FrameTextLayout& layout, std::int32_t width, std::int32_t height) {
  const std::int64_t across = std::int64_t(height) - layout.TopMargin - layout.BottomMargin;
  const std::int64_t along = std::int64_t(width) - layout.LeftMargin - layout.RightMargin;
  const bool vertical = layout.TextFlow != 0;
  const std::int64_t charHeight = (std::int64_t(layout.CharVRatio) * layout.CharSize + 50) / 100;
  const std::int64_t halfWidth = (std::int64_t(layout.CharHRatio) * layout.CharSize + 50) / 200;
  const std::int64_t lineRoom = vertical ? along : across;
  const std::int64_t charRoom = vertical ? across : along;
  return charRoom > 0 && lineRoom > 0 && charRoom >= halfWidth && lineRoom >= charHeight;
}

bool CFrameTextLayoutEditor::Apply(bool check) {
  if (FrameControllerHost* host = controller_->Host()) host->EndUndoStep();
  CFrameTable* table = controller_->GetFrameTable();
  CFrameBase* frame = table ? table->GetFrame(index_) : nullptr;
  FrameTextLayout* layout = table ? table->GetFrameTextLayout(index_) : nullptr;
  std::int32_t width = 0, height = 0;
  if (!frame || !layout || !table->GetFrameSize(index_, width, height)) return false;
  if (check && frame->GetKind() == CFrameBase::kLayoutBox && controller_->EndIsCut(index_)) return false;
  if (!TextLayoutFits(working_, width, height)) return false;
  if (!frame->RecordUndo(CFrameBase::kUndoTextLayout)) return false;
  *layout = working_;
  CFrameRedisplayScope(*controller_, index_).End(true, true);
  static_cast<void>(controller_->RefreshAnchor(index_, false));  // an anchor not laid out yet is placed with its line
  return true;
}

}  // namespace mavo::ovmavo
