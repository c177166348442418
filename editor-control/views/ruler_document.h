#pragma once
// What a ruler asks of the document under the caret: where the caret's line
// and area lie, the paragraph's indents and tab stops, and the commits of a
// drop. The views own the interface; the control implements it over its
// caret, layout and paragraph engines. Page coordinates are layout units.

#include <cstdint>
#include <vector>

#include "editor-control/layout/area_ref.h"
#include "platform/window/window_types.h"

namespace mavo::ovmavo {

inline constexpr std::int32_t kRulerMostTabs = 32;

struct RulerCaretFacts {
  AreaRef area;                    // the caret's layout area
  std::int32_t page = -1;          // the caret's page
  std::int32_t paper = -1;         // the paper that holds it
  std::uint16_t part = 0;          // the caret's text part
  std::int32_t line = -1;          // the caret's line in the part
  bool vertical = false;           // the caret's area is written vertically
  platform::WindowRect pageRect;   // (0, 0, width, height)
  platform::WindowRect content;    // the area's content, page coordinates
  bool hasBody = false;            // the body band applies (text columns, notes, draft)
  platform::WindowRect body;       // the page's body, page coordinates
  platform::WindowPoint caret;     // the caret's point, page coordinates
};

// The caret line, in area coordinates along the line.
struct RulerLineFacts {
  std::int32_t head = 0;           // interval left of the first segment
  std::int32_t end = 0;            // interval end of the last segment
  bool showsIndents = false;       // no ruled-line line, page-control line of a hiding subtype, nor the last line
  std::int32_t columnWidth = 0;    // one character column of the line
  std::int32_t lineFeed = 0;       // character size plus line gap
};

// Indents: unit 1 layout units, 0 character columns; head indent, end
// indent, head shift, end shift, each from its side of the line.
struct RulerIndents {
  std::int32_t unit = 1;
  std::int32_t values[4] = {};
};

// The ruler's indent block of a drop: -1 keeps a value.
struct RulerIndentBlock {
  std::int32_t unit = 1;
  std::int32_t headIndent = -1;
  std::int32_t endIndent = -1;
  std::int32_t headShift = -1;
  std::int32_t endShift = -1;
};

// A paragraph's tab stops: unit 1 layout units (area coordinates), 0 columns.
struct RulerTabs {
  std::int32_t unit = 1;
  std::int32_t count = 0;
  std::uint8_t kinds[kRulerMostTabs] = {};
  std::int32_t positions[kRulerMostTabs] = {};
};

// A grid the ruler ticks: explicit positions (unit 1 layout units, 0
// columns) and the interval of the default ones after them (layout units, 0
// none).
struct RulerGrid {
  std::int32_t unit = 1;
  std::int32_t count = 0;
  std::int32_t positions[kRulerMostTabs] = {};
  std::int32_t interval = 0;
  friend bool operator==(const RulerGrid&, const RulerGrid&) = default;
};

// A horizontal border of a ruled row, as the ruler across the lines shows
// it: the line and the edge it runs on (1 the line's centre, 2 its lower
// boundary).
struct RulerRowBorder {
  std::int32_t line = 0;
  std::int32_t kind = 1;
  friend bool operator==(const RulerRowBorder&, const RulerRowBorder&) = default;
};

class RulerDocument {
 public:
  virtual ~RulerDocument() = default;
  // False without a caret or a laid-out area for it.
  [[nodiscard]] virtual bool GetCaretFacts(RulerCaretFacts& out) = 0;
  // False when the caret line cannot be reached.
  [[nodiscard]] virtual bool GetLineFacts(RulerLineFacts& out) = 0;
  // Columns of the caret line and their positions (area coordinates).
  [[nodiscard]] virtual std::int32_t ColumnToPosition(std::int32_t column) = 0;
  [[nodiscard]] virtual std::int32_t PositionToColumn(std::int32_t position) = 0;
  // The caret paragraph's formats; false when they cannot be read.
  [[nodiscard]] virtual bool GetIndents(RulerIndents& out) = 0;
  [[nodiscard]] virtual bool GetTabs(RulerTabs& out) = 0;
  // The tab grid (the stops in force and the page's tab width) and the
  // indent grid (the page style's indent positions and width) at the caret.
  [[nodiscard]] virtual bool GetTabGrid(RulerGrid& out) = 0;
  [[nodiscard]] virtual bool GetIndentGrid(RulerGrid& out) = 0;
  // The vertical borders of the ruled row the caret line crosses, in order:
  // half-column index plus one (2 x column + 1 at a column's start). Empty
  // off a ruled row.
  virtual void GetLineBorders(std::vector<std::int32_t>& out) = 0;
  // One of those borders dragged along the ruler: the borders, numbered
  // alike, between which it may go (segment: only its piece between the
  // horizontal lines that bound it moves); false when it cannot move.
  [[nodiscard]] virtual bool GetBorderRange(std::int32_t border, bool segment, std::int32_t& first,
                                            std::int32_t& last) = 0;
  // The border moved to another place in one undo step (copy: a new line is
  // drawn there and the old one stays); false when nothing was changed.
  [[nodiscard]] virtual bool MoveBorder(std::int32_t from, std::int32_t to, bool copy, bool segment) = 0;
  // The horizontal borders of the ruled rows among the lines of the caret's
  // area, line by line: the kind met first on a line, then the other when
  // the line has it too.
  virtual void GetRowBorders(std::vector<RulerRowBorder>& out) = 0;
  // Across the lines of the caret's area (area coordinates): where a line's
  // edge of a kind lies (-1 when the line is not laid out), and the line a
  // position falls on (the line before when it lies less than a quarter of
  // the line into it; -1 none).
  [[nodiscard]] virtual std::int32_t LineEdge(std::int32_t line, std::int32_t kind) = 0;
  [[nodiscard]] virtual std::int32_t LineAt(std::int32_t position) = 0;
  // A row border dragged across the lines: the lines it may reach (last
  // -1: to the text's end); false when it cannot move.
  [[nodiscard]] virtual bool GetRowRange(const RulerRowBorder& border, std::int32_t& first, std::int32_t& last) = 0;
  // The border moved to another line in one undo step: rows go in below it
  // going down and come out going up; false when nothing was changed.
  [[nodiscard]] virtual bool MoveRowBorder(const RulerRowBorder& from, std::int32_t toLine) = 0;
  // The drops, one undo step each, over the caret paragraph or every range
  // of the range list; false when the document was not changed.
  [[nodiscard]] virtual bool ApplyIndents(const RulerIndentBlock& block) = 0;
  [[nodiscard]] virtual bool ApplyTabs(const RulerTabs& tabs) = 0;
  // An edge of the caret's area (kind 7 start, 8 end) on a ruler: the range
  // its page style lets it move in, page coordinates along the axis (1; 0
  // when the limits cannot be read, -1 when the edge has no range), and the
  // page style changed for a drop there (false when nothing was stored).
  [[nodiscard]] virtual int GetEdgeRange(std::int32_t kind, bool verticalRuler, std::int32_t& from,
                                         std::int32_t& to) = 0;
  [[nodiscard]] virtual bool ApplyEdge(std::int32_t kind, bool verticalRuler, std::int32_t position) = 0;
  [[nodiscard]] virtual bool IsMacroRecording() = 0;
  [[nodiscard]] virtual bool IsStatusFlagSet(std::int32_t flag) = 0;
  // A range selection is being made (drawn by the pointer); a finished
  // selection leaves the markers free, and a drop applies over it.
  [[nodiscard]] virtual bool IsRangeBeingMade() = 0;
  // The pane window that holds the caret.
  [[nodiscard]] virtual platform::HWND CaretPane() = 0;
  // A pane becomes the active one, as a press in its sheet makes it, with
  // the host told before and after; false when the edit mode keeps the
  // active pane.
  [[nodiscard]] virtual bool ActivatePane(platform::HWND pane) = 0;
  virtual void RedisplayCaret() = 0;
  // The pane's line and column items show the caret's place again.
  virtual void ShowCaretIndicators() = 0;
  // The control's selection mode (edit mode) and the host's range-status event.
  [[nodiscard]] virtual std::int32_t EditMode() = 0;
  virtual void FireRangeStatus(std::int32_t kind, std::int32_t state) = 0;
  // The host is asked for a shortcut menu of a kind at a screen point.
  virtual void FireShortcutMenu(std::int32_t kind, platform::WindowPoint screen) = 0;
  // The host's xovOperationGuidance (a message number, 0 none) and
  // xovWaitGuidance (1 a wait begins, 0 it ends) events.
  virtual void FireOperationGuidance(std::int32_t message) = 0;
  virtual void FireWaitGuidance(std::int32_t mode) = 0;
};

}  // namespace mavo::ovmavo
