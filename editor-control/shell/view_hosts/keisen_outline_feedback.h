#pragma once
// The outline of a ruled-line operation as an overlay feedback of the kind
// the controller asked for: each draw call becomes the shape of that kind
// (a line, a box with its cross points, a chain of segments) over the areas
// last given. The control's ruled-line side owns it; the feedback stays the
// overlay list's.

#include <cstdint>
#include <vector>

#include "editor-control/editing/keisen_edit_controller.h"
#include "editor-control/editing/reverse_rect_list.h"

namespace mavo::ovmavo {

class CFeedbackManager;
class CViewFeedback;
struct HintedPoint;

class CKeisenOutlineFeedback final : public KeisenOutline {
 public:
  CKeisenOutlineFeedback(CFeedbackManager& list, CViewFeedback& feedback) : list_(list), feedback_(&feedback) {}

  void SetAlternateStyle(bool on) override;
  void SetClip(const std::vector<KeisenOutlineArea>& areas) override;
  bool DrawLine(const std::vector<KeisenOutlinePoint>& points, bool withBends) override;
  bool DrawPointArray(const std::vector<KeisenOutlinePoint>& points) override;
  bool DrawRectangle(KeisenOutlinePoint a, KeisenOutlinePoint b) override;
  bool DrawBrace(KeisenOutlinePoint a, KeisenOutlinePoint b) override;
  void Show() override;

  // Takes the feedback off the screen and out of the overlay list.
  void Erase();
  // Null once the overlay list no longer holds the feedback.
  [[nodiscard]] CViewFeedback* Feedback() const;

 private:
  enum class Shape { kLine, kPoints, kRectangle };
  [[nodiscard]] bool Draw(const std::vector<KeisenOutlinePoint>& points, Shape shape);

  CFeedbackManager& list_;
  CViewFeedback* feedback_;
  CReverseRectList areas_;
};

}  // namespace mavo::ovmavo
