/*
 * Keeps comment anchors in one flat list, searched from the front; Place asks NoteAt first, so a
 * part and position hold at most one anchor.
 */
#include "editor-control/styles/comment_anchors.h"

#include <algorithm>

namespace mavo::ovmavo {

int CCommentAnchors::Place(std::int16_t note, std::uint16_t part, std::int32_t position) {
  if (refuseNext_) {
    refuseNext_ = false;
    return 0;
  }
  // NoteAt answers -1 for an empty position, so a negative note number could not be told apart
  // from none.
  if (position < 0 || note < 0 || NoteAt(part, position) >= 0) return 0;
  anchors_.push_back({note, part, position});
  return 1;
}

std::int32_t CCommentAnchors::NoteAt(std::uint16_t part, std::int32_t position) const {
  for (const Anchor& a : anchors_) {
    if (a.part == part && a.position == position) return a.note;
  }
  return -1;
}

std::int32_t CCommentAnchors::RemoveAt(std::uint16_t part, std::int32_t position) {
  auto it = std::find_if(anchors_.begin(), anchors_.end(),
                         [&](const Anchor& a) { return a.part == part && a.position == position; });
  if (it == anchors_.end()) return -1;
  const std::int32_t note = it->note;
  anchors_.erase(it);
  return note;
}

}  // namespace mavo::ovmavo
