#pragma once
// The keyboard ruled-line commands: with Ctrl and Shift held the arrow keys
// run one stretch of the ruled lines at the caret, each as an undo step of
// its own, with the caret on the half-cell grid for the duration.

#include <cstdint>
#include <memory>

#include "editor-control/common/geometry_helpers.h"
#include "editor-control/editing/edit_location.h"

namespace mavo::ovmavo {

class CKeisenStretch;

// What one keyboard operation needs of the caret, the undo log and the control.
class KeisenKeyHost {
 public:
  virtual ~KeisenKeyHost() = default;
  // ---- The caret ----
  [[nodiscard]] virtual int GetCaretMode() = 0;
  // Writes the caret mode word without the mode switch.
  virtual void SetCaretModeWord(int mode) = 0;
  [[nodiscard]] virtual Point GetCaretPoint() = 0;
  // Brings the caret's location and area up to date.
  virtual void UpdateArea() = 0;
  virtual void SetCaretKind(int kind, Point from) = 0;
  virtual CEditLocation GetLocation() = 0;
  virtual void SetLocation(const CEditLocation& at) = 0;
  // The page point of the middle of a column's cell on a line (half cells counted).
  [[nodiscard]] virtual Point MidCellPoint(std::int32_t line, std::int32_t column) = 0;
  virtual void RedisplayCaret() = 0;
  [[nodiscard]] virtual bool IsCaretBusy() = 0;
  virtual void SetCaretBusy(bool on) = 0;
  // ---- The undo log and the control ----
  [[nodiscard]] virtual bool HasUndoLog() = 0;
  virtual void EndUndoStep() = 0;
  virtual void RollbackUndoStep() = 0;
  // Shows an error number with button set 1; the answer is not used.
  virtual void ShowError(std::int32_t number) = 0;
  // The worker of one operation; null when it cannot be made.
  virtual std::unique_ptr<CKeisenStretch> MakeStretch() = 0;
};

// The four worker operations.
enum class KeisenKeyOperation { kBackward, kForward, kNextLine, kPreviousLine };

// Enters the grid for one operation; 0 outside caret mode 1.
[[nodiscard]] int BeginKeyboardKeisen(KeisenKeyHost& host);
// Back to the text caret, mid-cell on the caret's column; always 1.
int EndKeyboardKeisen(KeisenKeyHost& host);
// One keyboard operation as its own undo step; 1 done, 0 refused (rolled back).
[[nodiscard]] int RunKeisenKeyOperation(KeisenKeyHost& host, KeisenKeyOperation operation);

// What the control's handlers of commands 33186, 33189, 33192, 33193 need.
class KeisenKeyCommandHost {
 public:
  virtual ~KeisenKeyCommandHost() = default;
  // A caret and a document exist and the summarizer, the document state and
  // the function mode let the command run.
  [[nodiscard]] virtual bool MayRunKeisenKeys() = 0;
  virtual void SetSubMode(std::int32_t subMode) = 0;
  virtual void LeaveSubMode() = 0;
  [[nodiscard]] virtual bool AreShiftAndCtrlDown() = 0;
  [[nodiscard]] virtual bool IsVerticalWriting() = 0;
  [[nodiscard]] virtual int RunOperation(KeisenKeyOperation operation) = 0;
  // The ordinary command of the same arrow key (a caret move, recorded).
  virtual void RunArrowCommand(std::uint32_t command) = 0;
};

namespace keisen_keys {
inline constexpr std::uint32_t kLeft = 33186;
inline constexpr std::uint32_t kRight = 33189;
inline constexpr std::uint32_t kUp = 33192;
inline constexpr std::uint32_t kDown = 33193;
inline constexpr std::int32_t kSubMode = 5;
}  // namespace keisen_keys

// One of the four commands; false when the command is not one of them.
[[nodiscard]] bool HandleKeisenKeyCommand(KeisenKeyCommandHost& host, std::uint32_t command);

}  // namespace mavo::ovmavo
