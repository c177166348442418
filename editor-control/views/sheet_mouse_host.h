#pragma once
// What a sheet's mouse handlers need of the control: the pass-through of a
// button or move to the control window, the focus, whether the sheet's pane
// may take input, the edit view's mouse handler of the caret engine, the
// interactive split, and the facts the cursor is chosen by. The control
// implements it; the sheets reach it through their packet.

#include <cstdint>
#include <string>

#include "platform/window/window_types.h"

namespace mavo::ovmavo {

class CTileSheet;
class SheetDropHost;

// The events of the pass-through, each the control window's message of that name.
namespace sheet_mouse_events {
inline constexpr int kLeftDown = 1;
inline constexpr int kLeftDoubleClick = 2;
inline constexpr int kLeftUp = 3;
inline constexpr int kRightDown = 4;
inline constexpr int kRightDoubleClick = 5;
inline constexpr int kRightUp = 6;
inline constexpr int kMove = 7;
}  // namespace sheet_mouse_events

// What lies under the pointer on a paper, as the caret engine and the frame
// controller find it; the cursor rules of the sheet read it.
struct SheetCursorFacts {
  std::int32_t editMode = 0;
  bool draftScreen = false;
  // The caret's select-and-drag is allowed (the document's move protection bits are clear).
  bool moveAllowed = true;
  // The layout area under the point: its kind (-1 none), sub-kind, and whether
  // it has a border detail and is laid out in vertical writing.
  std::int32_t areaKind = -1;
  std::int32_t areaSubKind = 0;
  bool areaHasBorder = false;
  bool areaVertical = false;
  // The caret engine reports a selected object, a draggable point, a marked object.
  bool selectedObject = false;
  bool draggable = false;
  bool objectMarked = false;
  // The point lies on the current selection.
  bool overSelection = false;
  // A hyperlink of a frame under the pointer (its text), found by the frame controller.
  bool frameLink = false;
  std::u16string frameLinkText;
  // The hover hit test: a draggable boundary of kind 1 or 2 (0 none), else
  // the kind character of an element starting there (0 none; 72 a hyperlink
  // with its text, 34 a quote element).
  std::int32_t boundary = 0;
  std::int32_t element = 0;
  std::u16string linkText;
  // Edit mode 13, and edit mode 6 with one frame selected: the handle bit under the pointer (0 none).
  std::int32_t handle = 0;
  // Edit mode 6: the caret in its locked state; a frame operation runs; the
  // frame selection holds the frame under the point.
  bool caretLocked = false;
  bool frameOperation = false;
  bool frameSelected = false;
  // Edit mode 2: the frame insertion state.
  bool frameInsertion = false;
};

class SheetMouseHost {
 public:
  virtual ~SheetMouseHost() = default;
  // The event as the control window's message (point in the sheet's client
  // coordinates); true when it was taken there.
  [[nodiscard]] virtual bool PassToControl(int event, CTileSheet& sheet, platform::WindowPoint point,
                                           std::uint32_t flags) = 0;
  // The control window, which takes the right buttons.
  [[nodiscard]] virtual platform::HWND ControlWindow() = 0;
  virtual void TakeFocus() = 0;
  // The tile manager's forbid-jump-pane flag is clear and no macro is
  // recorded, or the sheet's pane is the active pane.
  [[nodiscard]] virtual bool MayTakeInput(const CTileSheet& sheet) = 0;
  [[nodiscard]] virtual std::int32_t EditMode() = 0;
  // The sheet's pane becomes the active pane, as the caret engine makes it.
  virtual void ActivatePane(CTileSheet& sheet) = 0;

  // ---- The edit view's mouse handler (client point of the sheet) ----
  // 1 when the caret engine handled the press, release or double click.
  [[nodiscard]] virtual int ButtonDown(CTileSheet& sheet, platform::WindowPoint point, std::uint32_t flags) = 0;
  [[nodiscard]] virtual int ButtonUp(CTileSheet& sheet, platform::WindowPoint point, std::uint32_t flags) = 0;
  [[nodiscard]] virtual int DoubleClick(CTileSheet& sheet, platform::WindowPoint point, std::uint32_t flags) = 0;
  // The caret engine's pointer move; it sets the cursor through the sheet's UpdateCursor.
  virtual void MouseMove(CTileSheet& sheet, platform::WindowPoint point, std::uint32_t flags) = 0;
  // A drag scroll step: the drag moves to the point (key flags Shift 4, Ctrl 8) and its pending work is flushed.
  virtual void DragTo(CTileSheet& sheet, platform::WindowPoint point, std::uint32_t keys) = 0;

  // ---- The interactive split (edit mode 15) ----
  // The control's current split mode takes a move with the left button; false without one.
  [[nodiscard]] virtual bool MoveSplit(CTileSheet& sheet, platform::WindowPoint point) = 0;

  // ---- Drag and drop ----
  // The drop side of the control; null when it takes no drops.
  [[nodiscard]] virtual SheetDropHost* DropHost() { return nullptr; }

  // ---- Cursor ----
  // What lies under a client point that is on a paper.
  virtual void GetCursorFacts(CTileSheet& sheet, platform::WindowPoint point, std::uint32_t flags,
                              SheetCursorFacts& out) = 0;
};

}  // namespace mavo::ovmavo
