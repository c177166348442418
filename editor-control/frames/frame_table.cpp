#include "editor-control/frames/frame_table.h"

#include "editor-control/textstore/undo_manager.h"
#include "editor-control/textstore/undo_types.h"

namespace mavo::ovmavo {

// No frame keeps undo data yet; the record's data entries are taken so that
// the log stays framed.
bool CFrameTable::ReplayUndo(CUndoManager& log, std::uint32_t type) {
  const bool first = type >= undo::kFrameFirst && type <= undo::kFrameLast;
  const bool second = type >= undo::kFrameSecondFirst && type <= undo::kFrameSecondLast;
  if (!first && !second) return false;
  log.DropRecordData();
  return true;
}

bool CFrameTable::AddTextFrame(const TextFrame& frame) {
  if (frame.id < 0) return false;
  for (TextFrame& f : frames_) {
    if (f.id != frame.id) continue;
    f = frame;
    return true;
  }
  frames_.push_back(frame);
  return true;
}

const CFrameTable::TextFrame* CFrameTable::Find(std::int32_t id) const {
  if (id < 0) return nullptr;
  for (const TextFrame& f : frames_) {
    if (f.id == id) return &f;
  }
  return nullptr;
}

std::uint16_t CFrameTable::GetTextLinkId(std::int32_t id) const {
  const TextFrame* f = Find(id);
  return f ? f->textStore : kNoTextStore;
}

bool CFrameTable::GetFrameSize(std::int32_t id, std::int32_t& width, std::int32_t& height) const {
  const TextFrame* f = Find(id);
  if (!f) return false;
  width = f->width;
  height = f->height;
  return true;
}

const FrameTextLayoutRecord* CFrameTable::GetFrameSettings(std::int32_t id) const {
  const TextFrame* f = Find(id);
  return f ? &f->settings : nullptr;
}

const FrameTextLayoutRecord* CFrameTable::GetTextLayout(std::size_t index) const {
  return index < frames_.size() ? &frames_[index].settings : nullptr;
}

}  // namespace mavo::ovmavo
