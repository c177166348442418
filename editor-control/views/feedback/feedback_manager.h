#pragma once
// The control's overlay feedbacks: makes them by kind, tells them when a
// sheet paints (so they draw nothing into the page being painted and come
// back over it after), and asks them what lies under a point. One per
// control, made on first use; it owns every feedback it made.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "editor-control/views/feedback/view_feedback.h"
#include "platform/window/window_types.h"

namespace mavo::platform {
class DeviceContext;
}

namespace mavo::ovmavo {

class CTileManager;
class CTileSheet;
class ReverseFeedback;

class CFeedbackManager {
 public:
  explicit CFeedbackManager(CTileManager* tiles) : tiles_(tiles) {}
  ~CFeedbackManager();
  CFeedbackManager(const CFeedbackManager&) = delete;
  CFeedbackManager& operator=(const CFeedbackManager&) = delete;

  // A new feedback of kind 1-9 for the sheet with that id; null for another kind or when it cannot be made.
  CViewFeedback* Create(std::int32_t sheetId, std::int32_t kind);
  // The first feedback of a kind; null for kind 0 or none.
  CViewFeedback* FindByKind(std::int32_t kind) const;
  // Deletes a feedback the manager holds (without erasing it); 0 for any other pointer.
  [[nodiscard]] int Remove(CViewFeedback* feedback);
  // While set, feedback shown or hidden only changes its flag; answers the number of feedbacks.
  int SetDrawing(int flag);
  [[nodiscard]] bool IsDrawing() const { return drawing_; }
  // Every visible feedback of the sheet draws itself again clipped to paint (client pixels).
  void RedrawAfterPaint(platform::DeviceContext* dc, CTileSheet* sheet, const platform::WindowRect* paint);
  // 1 when a feedback reports a hit at a client point of the sheet; each hit is appended.
  [[nodiscard]] int HitTest(CTileSheet* sheet, platform::WindowPoint point, std::vector<FeedbackHit>& hits);

  // The range display's feedback (kind 6) on a sheet; null when none can be made.
  ReverseFeedback* RequestRange(std::int32_t sheetId);
  // Takes a range display's feedback off the screen and deletes it; one the manager does not hold is ignored.
  void Release(const ReverseFeedback* feedback);

  [[nodiscard]] std::size_t Count() const { return feedbacks_.size(); }
  CViewFeedback* At(std::size_t i) const { return i < feedbacks_.size() ? feedbacks_[i].get() : nullptr; }

 private:
  std::unique_ptr<CViewFeedback> Make(std::int32_t sheetId, std::int32_t kind) const;

  std::vector<std::unique_ptr<CViewFeedback>> feedbacks_;
  CTileManager* tiles_;
  bool drawing_ = false;
};

}  // namespace mavo::ovmavo
