#include "editor-control/frames/frame_decoration_editor.h"

#include "editor-control/frames/frame.h"
#include "editor-control/frames/frame_controller.h"
#include "editor-control/frames/frame_table.h"

namespace mavo::ovmavo {
namespace {
constexpr std::uint32_t kDecorationRecord = 53;
}  // namespace

bool CFrameDecorationEditor::Init(CFrameController& controller, std::int32_t index) {
  const CFrameTable* table = controller.GetFrameTable();
  const FrameDecoration* decoration = table ? table->GetDecoration(index) : nullptr;
  if (!decoration) return false;
  controller_ = &controller;
  index_ = index;
  working_ = *decoration;
  alongDecoration_ = static_cast<std::int16_t>(table->GetWrapAlongDecoration(index));
  return true;
}

bool CFrameDecorationEditor::Apply() {
  CFrameTable* table = controller_ ? controller_->GetFrameTable() : nullptr;
  CFrameBase* frame = table ? table->GetFrame(index_) : nullptr;
  FrameDecoration* decoration = frame ? frame->GetDecoration() : nullptr;
  if (!decoration) return false;
  static_cast<void>(frame->RecordUndo(kDecorationRecord));  // the change stands even when the log refuses it
  decoration->first = working_.first;
  decoration->third = working_.third;
  frame->DiscardDecorationShapes();
  const bool flagChanged = table->GetWrapAlongDecoration(index_) != alongDecoration_;
  if (flagChanged) table->SetWrapAlongDecoration(index_, alongDecoration_);
  // The outline counts for the text around the frame only with the flag.
  if (flagChanged || alongDecoration_ != 0) table->RelayoutFrame(index_);
  static_cast<void>(controller_->InvalidateFrame(index_));  // nothing to redraw while busy or not laid out
  return true;
}

}  // namespace mavo::ovmavo
