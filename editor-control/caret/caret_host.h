#pragma once
// What the caret needs of the control that holds it: the control's numbered
// status flags, its accelerator tables and its system-caret window. The
// control implements it; the caret and the editing engine reach the control
// only through it.

#include <cstdint>
#include <span>

namespace mavo::ovmavo {

struct CaretBarItem;

// The caret mark on its page, in page units: a cell's extent across the
// line and along it, turned with the line.
struct CaretMark {
  std::int32_t page = 0;
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  bool vertical = false;  // the line runs down the page
};

class CaretHost {
 public:
  virtual ~CaretHost() = default;

  virtual void SetStatusFlag(std::uint32_t n) = 0;
  virtual void ClearStatusFlag(std::uint32_t n) = 0;
  [[nodiscard]] virtual bool HasStatusFlag(std::uint32_t n) = 0;

  // The control's key assignment (IOVMavo.KeyAssign).
  [[nodiscard]] virtual std::int32_t GetKeyAssign() = 0;
  // The table the control's own rule picks for a caret mode, with the first
  // key assignment or the second; 0 when the mode has none.
  [[nodiscard]] virtual std::uint16_t PickAcceleratorTable(int caretMode, bool firstAssignment,
                                                           bool moveCursorState) = 0;
  // Loads a table (0: no translation); false when it cannot be loaded.
  [[nodiscard]] virtual bool LoadAccelerators(std::uint16_t id) = 0;

  // The system-caret window: hidden, and marked active or inactive. Showing
  // answers whether the caret shows now (false without a caret to show).
  [[nodiscard]] virtual bool ShowCaretWindow() = 0;
  virtual void HideCaretWindow() = 0;
  virtual void SetCaretWindowActive(bool active) = 0;
  [[nodiscard]] virtual bool IsCaretWindowActive() = 0;
  // Puts the caret window at the mark, hidden until shown; remake: the
  // system caret is made for the mark (again when its shape changed), else
  // only the place is kept.
  virtual void PlaceCaretWindow(const CaretMark& mark, bool remake) = 0;
  // True while the keyboard focus is on the control.
  [[nodiscard]] virtual bool HasFocus() = 0;
  // One number of the caret pane's bottom-bar indicators (20 page, 22 line, 24 column).
  virtual void SetPaneIndicator(std::int32_t id, std::int32_t value) = 0;
  // The items the caret pane's bottom bar shows, in order.
  virtual void SetPaneBarItems(std::span<const CaretBarItem> items) = 0;
  // The classical-text input mode (IOVMavo.RuredMode), and the report of the
  // current input size preset's name to the host while it is on.
  [[nodiscard]] virtual bool IsRuredInput() { return false; }
  virtual void ReportInputSize() {}
};

}  // namespace mavo::ovmavo
