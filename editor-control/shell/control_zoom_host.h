#pragma once
// The control's side of the page-image sheet's zoom: its edit mode, the
// host's confirmation and the caret engine. Owned by the control for its life.

#include <cstdint>

#include "editor-control/views/sheet_zoom_host.h"

namespace mavo::ovmavo {

class CEditCaret;
class CVantorControl;

class CControlZoomHost final : public SheetZoomHost {
 public:
  explicit CControlZoomHost(CVantorControl& control) : control_(control) {}

  [[nodiscard]] std::int32_t EditMode() override;
  [[nodiscard]] int InquireInstructionAccepted(std::int32_t messageId, std::int32_t buttonSet) override;
  void UpdateCaretPosition() override;
  void RedisplayCaret() override;
  [[nodiscard]] bool IsCaretAreaVertical() override;
  // The caret engine's zoom frame is not built: 0, and the view stays.
  [[nodiscard]] int StartZoomFrame(CTileSheet& sheet, const platform::WindowRect* rect, const DrawHint* hint) override;

 private:
  CEditCaret* Caret() const;
  CVantorControl& control_;
};

}  // namespace mavo::ovmavo
