#pragma once
// The list of a control's overlay objects, made on first use: the XOR
// feedbacks that show reverse displays on every sheet of the panes. The list
// owns each feedback from its request until it is given back.

#include <cstddef>
#include <memory>
#include <vector>

#include "editor-control/editing/reverse_feedback.h"
#include "editor-control/editing/reverse_rect_list.h"

namespace mavo::ovmavo {

class CTileManager;

class COverlayFeedback final : public ReverseFeedback {
 public:
  explicit COverlayFeedback(int kind) : kind_(kind) {}
  void SetRects(const CReverseRectList& rects) override;
  void Show() override { shown_ = true; }
  [[nodiscard]] bool Hide() override;
  [[nodiscard]] int Kind() const { return kind_; }
  [[nodiscard]] bool IsShown() const { return shown_; }
  const std::vector<ReverseRecord>& Rects() const { return rects_; }

 private:
  int kind_;
  bool shown_ = false;
  std::vector<ReverseRecord> rects_;
};

class COverlayList {
 public:
  explicit COverlayList(CTileManager* tiles) : tiles_(tiles) {}
  // A new feedback of a kind; null when it cannot be made.
  COverlayFeedback* Request(int kind);
  // Takes a feedback off the screen and deletes it; one the list does not hold is ignored.
  void Release(const ReverseFeedback* feedback);
  [[nodiscard]] std::size_t Count() const { return feedbacks_.size(); }
  COverlayFeedback* At(std::size_t i) const { return i < feedbacks_.size() ? feedbacks_[i].get() : nullptr; }

 private:
  CTileManager* tiles_;
  std::vector<std::unique_ptr<COverlayFeedback>> feedbacks_;
};

}  // namespace mavo::ovmavo
