#pragma once
// The caret's ruled-line entries: a press and a release in the pane (with
// the control's one-shot ruled-line pen), and the grid moves of the caret
// while it draws ruled lines.

#include <cstdint>
#include <functional>

#include "editor-control/editing/edit_location.h"
#include "editor-control/editing/keisen_edit_controller.h"

namespace mavo::ovmavo {

// The caret on the ruled-line grid as its moves see it. The column offset
// of the location carries the line half.
struct KeisenGridCaret {
  CEditLocation location;
  KeisenCaretGrid grid;
  std::uint16_t constraint = 0;
  bool stopLineEdge = false;
  bool extraColumn = false;  // state bit 15
  bool stayOnLine = false;   // state bit 17
  int v6Mode = 0;
  int operationKind = 1;
  std::int32_t status = 0;
};

// A line's grid length (2 x its columns); negative when there is no such line.
using KeisenLineGrid = std::function<std::int32_t(std::int32_t line)>;

// The ruled-line moves; 1 moved, 0 refused with the status set. Left and up
// mirror right and down.
[[nodiscard]] int KeisenGridRight(KeisenGridCaret& caret, const KeisenLineGrid& lineGrid);
[[nodiscard]] int KeisenGridDown(KeisenGridCaret& caret, const KeisenLineGrid& lineGrid);
[[nodiscard]] int KeisenGridLeft(KeisenGridCaret& caret, const KeisenLineGrid& lineGrid);
[[nodiscard]] int KeisenGridUp(KeisenGridCaret& caret, const KeisenLineGrid& lineGrid);

// What a press and a release of the pane need of the caret and the control.
class KeisenPenHost {
 public:
  virtual ~KeisenPenHost() = default;
  // The control's pen setting: 1-4 a one-shot ruled-line pen, 0 none.
  [[nodiscard]] virtual int GetPen() = 0;
  virtual void ResetPen() = 0;
  [[nodiscard]] virtual int GetCaretMode() = 0;
  virtual void CancelRanges() = 0;
  virtual void SetStartOption(int option) = 0;
  // The control's function mode; false when refused.
  [[nodiscard]] virtual bool SetFunctionMode(int mode) = 0;
  // The caret's controller; null outside ruled-line drawing.
  virtual CKeisenEditController* GetController() = 0;
  // Two values of the control's current ruled-line settings (line style, colour).
  [[nodiscard]] virtual std::int32_t SettingStyle() = 0;
  [[nodiscard]] virtual std::int32_t SettingColour() = 0;
  // Grid line and column positions of the same settings, as a location's
  // halves: 0 the centre, 1 the boundary.
  [[nodiscard]] virtual std::int32_t SettingLinePosition() = 0;
  [[nodiscard]] virtual std::int32_t SettingColumnPosition() = 0;
  virtual void RedisplayCaret() = 0;
  virtual void RefreshBars() = 0;
  virtual void ClearStatusFlag(std::uint32_t n) = 0;
  // The caret engine's follow-up of operation 2 after a release of kind 1.
  virtual void FollowUpOperationTwo() = 0;
};

// Modifier bits passed to the engine as its three flags.
inline constexpr std::uint32_t kKeisenModifierFlag1 = 0x4;
inline constexpr std::uint32_t kKeisenModifierFlag2 = 0x8;
inline constexpr std::uint32_t kKeisenModifierFlag3 = 0x10;

[[nodiscard]] int KeisenPress(KeisenPenHost& host, std::uint32_t modifiers);
[[nodiscard]] int KeisenRelease(KeisenPenHost& host, int kind, std::uint32_t modifiers);

}  // namespace mavo::ovmavo
