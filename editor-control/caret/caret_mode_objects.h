#pragma once
// The objects the caret makes for its edit modes (the open range has its own
// header in the editing engine): the ruled-line edit controller, the frame and rectangle units, the zoom frame,
// the field work text and the point-designation holder. Each grows with the
// mode it serves; here each is made, started and deleted.

#include <cstdint>
#include <optional>

#include "editor-control/caret/caret_view.h"
#include "editor-control/caret/rect_unit.h"

#include "editor-control/editing/keisen_edit_controller.h"

namespace mavo::ovmavo {

// Kinds, for the start refusal a test can ask for.
enum class CaretModeObject { kRangeUnit, kKeisenController, kFrameUnit, kRectUnit, kZoomFrame, kWorkText, kLocationHolder };

// The next start of that kind fails, once.
void RefuseNextStartForTests(CaretModeObject kind);
[[nodiscard]] bool StartRefusedForTests(CaretModeObject kind);

class CFrameUnit {
 public:
  // Variant 1 frame operation, 2 frame selection.
  [[nodiscard]] bool Start(int variant) {
    variant_ = variant;
    return !StartRefusedForTests(CaretModeObject::kFrameUnit);
  }
  void Stop() { variant_ = 0; }
  [[nodiscard]] int GetVariant() const { return variant_; }
  // The operation under way: 1 select, 2 move, 3 resize, 4 zoom, 5 duplicate several.
  [[nodiscard]] int GetOperation() const { return operation_; }
  void SetOperation(int operation) { operation_ = operation; }
  // The frame that frame selection holds, as a box on its page; null when none is.
  struct SelectedFrame {
    std::int32_t page = -1;
    PageRect box;
  };
  [[nodiscard]] const SelectedFrame* GetSelectedFrame() const { return selected_ ? &*selected_ : nullptr; }
  void SelectFrame(std::int32_t page, PageRect box) { selected_ = SelectedFrame{page, box}; }

 private:
  int variant_ = 0;
  int operation_ = 0;
  std::optional<SelectedFrame> selected_;
};

class CZoomFrame {};

class CEditLocationHolder {
 public:
  [[nodiscard]] bool Start() { return !StartRefusedForTests(CaretModeObject::kLocationHolder); }
};

}  // namespace mavo::ovmavo
