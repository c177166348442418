#pragma once
// The live caret's side of a ruled-line pen: what a press and a release in
// the pane need of the caret and its control, with the drawing defaults the
// user last chose read afresh for every press.

#include <cstdint>

#include "editor-control/caret/caret_keisen_entries.h"
#include "editor-control/rulelines/keisen_draw_defaults.h"

namespace mavo::ovmavo {

class CEditCaret;
class KeisenControlSide;

class CCaretKeisenPen final : public KeisenPenHost {
 public:
  // Without a control side there is no pen and the mode cannot change.
  CCaretKeisenPen(CEditCaret& caret, KeisenControlSide* control) : caret_(caret), control_(control) {}

  int GetPen() override;
  void ResetPen() override;
  int GetCaretMode() override;
  void CancelRanges() override;
  void SetStartOption(int option) override;
  bool SetFunctionMode(int mode) override;
  CKeisenEditController* GetController() override;
  std::int32_t SettingStyle() override { return defaults_.LineStyle(); }
  std::int32_t SettingColour() override { return defaults_.LineColour(); }
  std::int32_t SettingLinePosition() override { return defaults_.LinePosition(); }
  std::int32_t SettingColumnPosition() override { return defaults_.ColumnPosition(); }
  void RedisplayCaret() override;
  void RefreshBars() override;
  void ClearStatusFlag(std::uint32_t n) override;
  void FollowUpOperationTwo() override;

 private:
  CEditCaret& caret_;
  KeisenControlSide* control_;
  const KeisenDrawDefaults defaults_;
};

}  // namespace mavo::ovmavo
