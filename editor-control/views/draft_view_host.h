#pragma once
// What the draft tiles need of the control: the document's default text
// size, the draft lines of the main and footnote text, the macro recorder
// and undo log for a footnote-area drag, and the caret's range operations
// for the selection bar. The control implements it; a tile without one
// keeps its defaults and changes nothing it cannot record.

#include <cstdint>
#include <vector>

#include "platform/window/window_types.h"

namespace mavo::ovmavo {

class CGciCanvas;
class DraftLineSource;
class ViewSettings;

// A draft line and its top on the sheet (sheet units).
struct DraftLinePlace {
  std::int32_t line = 0;
  std::int32_t top = 0;
};

class DraftViewHost {
 public:
  virtual ~DraftViewHost() = default;
  // The size of the document's default style (layout units); 0 unknown.
  [[nodiscard]] virtual std::int32_t DefaultFontSize() = 0;
  // The draft lines of the main (false) or footnote (true) text; null for none.
  virtual DraftLineSource* DraftLines(bool footnote) = 0;
  // Draws the lines of the main (false) or footnote text at their places on
  // the canvas, within rect (sheet units); answers the widest line drawn.
  virtual std::int32_t PaintDraftLines(CGciCanvas& canvas, const ViewSettings& settings,
                                       const std::vector<DraftLinePlace>& lines, const platform::WindowRect& rect,
                                       bool footnote) = 0;
  // Draws the line-number (pitch false) or line-pitch labels of the lines in
  // a column, left-aligned at rect's left (sheet units).
  virtual void PaintLineLabels(CGciCanvas& canvas, const ViewSettings& settings,
                               const std::vector<DraftLinePlace>& lines, const platform::WindowRect& rect,
                               bool footnote, bool pitch) = 0;
  // The text width of the document page style (page width less margins).
  [[nodiscard]] virtual std::int32_t PageTextWidth() = 0;
  // The extent along the lines of the layout area holding the caret (its
  // height when it is written vertically, else its width); false for none.
  [[nodiscard]] virtual bool CaretAreaExtent(std::int32_t& extent) = 0;
  // Records macro function with one 16-bit argument while recording.
  virtual void RecordMacro16(std::int32_t function, std::int16_t value) = 0;
  // Closes the current undo step and writes the footnote-area record
  // {pane, state, old height}; nothing without an undo log.
  virtual void RecordFootnoteArea(platform::HWND pane, std::int32_t state, std::int32_t oldHeight) = 0;

  // The caret takes the lines of the screen the panes now show (the main
  // draft sheet came or went) and is shown there again.
  virtual void PrepareCaret() = 0;
  // The caret's line when it stands in the notes; false in any other text.
  [[nodiscard]] virtual bool CaretNoteLine(std::int32_t& line) = 0;

  // ---- The selection bar ------------------------------------------------------------
  [[nodiscard]] virtual std::int32_t EditMode() = 0;
  // 1 immediate selection, else a pending range with a drag.
  [[nodiscard]] virtual std::int32_t SelectionScheme() = 0;
  [[nodiscard]] virtual bool HasOpenRange() = 0;
  [[nodiscard]] virtual std::uint32_t SelectMode() = 0;
  // The caret to the draft line under a point of the text sheet, keeping its
  // remembered x; false when no line is there.
  [[nodiscard]] virtual bool MoveCaretToLine(platform::HWND sheet, platform::WindowPoint point) = 0;
  virtual void SetRangeUnit(std::int32_t unit) = 0;
  virtual void StartRange(std::int32_t unit) = 0;
  // The range drag overlay on, as a plain click's range start does.
  virtual void ShowRangeDrag() = 0;
  // Closes the open range into the range list.
  virtual void CloseRangeIntoList() = 0;
  // Cancels the selection as a plain click on the text does.
  virtual void CancelSelection() = 0;
  // Prepares and starts the range drag with a unit (scheme other than 1).
  virtual void StartRangeDrag(std::int32_t unit) = 0;
  // Ends the range drag; mode 4 answers whether it took the release.
  [[nodiscard]] virtual bool EndRangeDrag(std::uint32_t keys) = 0;
  virtual void FireEnterRangeMode(std::int32_t unit) = 0;
  virtual void FireRangeUnitChanged(std::int32_t unit) = 0;
  virtual void FireRangeStatusChanged(std::int32_t type, std::int32_t status) = 0;
};

}  // namespace mavo::ovmavo
