/*
 * Owns the feedbacks lent out by Request until Release hides and deletes them. Each has its own
 * allocation, so a lent pointer survives growth of the list.
 */
#include "editor-control/views/overlay_list.h"

#include <algorithm>
#include <new>

namespace mavo::ovmavo {

void COverlayFeedback::SetRects(const CReverseRectList& rects) {
  // The previous rectangles are dropped, so an empty list clears the feedback.
  rects_.clear();
  for (std::int32_t i = 0; i < rects.GetCount(); ++i) rects_.push_back(rects[i]);
}

bool COverlayFeedback::Hide() {
  const bool was = shown_;
  shown_ = false;
  return was;
}

COverlayFeedback* COverlayList::Request(int kind) {
  try {
    feedbacks_.push_back(std::make_unique<COverlayFeedback>(kind));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  return feedbacks_.back().get();
}

void COverlayList::Release(const ReverseFeedback* feedback) {
  // Matches by address, so null finds nothing.
  const auto it = std::find_if(feedbacks_.begin(), feedbacks_.end(), [feedback](const auto& f) { return f.get() == feedback; });
  if (it == feedbacks_.end()) return;
  static_cast<void>((*it)->Hide());  // given back: off the screen either way
  feedbacks_.erase(it);
}

}  // namespace mavo::ovmavo
