// What typed input needs of the control: the message queue's next key, the
// input method, macro recording, the pane's outline display, its sheet's
// repaints and its bottom-bar indicators.

#include <algorithm>
#include <string>
#include <vector>

#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/shell/interfaces/control_events.h"
#include "editor-control/caret/caret_records.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/common/checked_math.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/macro_record_info.h"
#include "editor-control/editing/text_input.h"
#include "editor-control/layout/layout_area.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/line_box.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/editing/edit_children.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/views/ruler_gauge.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/tile_windows.h"
#include "editor-control/views/draft_sheet.h"
#include "editor-control/views/vant_sheet.h"
#include "editor-control/views/view_settings.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {

int CVantorControl::InputControl(int kind) {
  CTextInput* input = edit_ ? edit_->GetTextInput() : nullptr;
  CEditCaret* caret = edit_ ? edit_->GetCaret() : nullptr;
  if (!input || !caret) return 0;
  CMacroRecordInfo info = CMacroRecordInfo::ForControlInput(kind);
  if (!input->InsertControl(*caret, kind, &info)) return 0;
  if (info.IsRecorded()) RecordInputMacro(info.function, static_cast<std::uint32_t>(info.count), info.args.data());
  return 1;
}

std::uint32_t CVantorControl::PeekPendingKeyDown() {
  platform::MSG message;
  if (!platform::IsWindow(window_) ||
      !platform::PeekMessage(message, window_, platform::WM_KEYDOWN, platform::WM_KEYDOWN, platform::PM_NOREMOVE)) {
    return 0;
  }
  return static_cast<std::uint32_t>(message.wParam);
}

bool CVantorControl::IsModifierKeyHeld() {
  for (int key : {platform::VK_SHIFT, platform::VK_CONTROL, platform::VK_MENU}) {
    if (platform::GetKeyState(key) < 0) return true;
  }
  return false;
}

void CVantorControl::CompleteComposition() {
  if (inputMethod_) static_cast<void>(inputMethod_->CompleteComposition());  // none open is fine
}

void CVantorControl::CancelComposition() {
  if (inputMethod_) inputMethod_->CancelComposition();
}

bool CVantorControl::HasPendingComposition() { return inputMethod_ && inputMethod_->HasComposition(); }

void CVantorControl::FirePresentStyleChanged(bool font, bool point, bool paragraphStyle) {
  automation::MacroValue args[3];
  args[0].SetBool(font);
  args[1].SetBool(point);
  args[2].SetBool(paragraphStyle);
  static_cast<void>(FireEvent(kEventPresentStyleChanged, args, 3));  // no sink is no failure of the caret
}

// Only a control with its window tells the host.
void CVantorControl::FireInputStyleChanged(std::uint16_t items) {
  if (!windowCreated_) return;
  automation::MacroValue args[CInputStyle::kEventItems];
  for (int i = 0; i < CInputStyle::kEventItems; ++i) args[i].SetBool(((items >> i) & 1u) != 0);
  static_cast<void>(FireEvent(kEventInputStyleChanged, args, CInputStyle::kEventItems));  // as above
}

void CVantorControl::FireCursorOnUnknownTag(std::u16string_view text) {
  const std::u16string copy(text);
  automation::MacroStringRef s(copy.c_str());
  automation::MacroValue arg;
  arg.SetString(s);
  static_cast<void>(FireEvent(kEventCursorOnUnknownTag, &arg, 1));  // as above
}

void CVantorControl::RecordInputMacro(std::int32_t function, std::uint32_t count, const std::int32_t* args) {
  static_cast<void>(RecordMacroCall(function, count, args));  // nothing is reported while recording is off
}

void CVantorControl::RecordInputMacroText(std::int32_t function, std::u16string_view text) {
  constexpr std::int32_t kStringArg = 8;
  MacroCallArg arg;
  arg.kind = kStringArg;
  arg.text = text;
  static_cast<void>(RecordMacroCallTyped(function, 1, &arg));  // nothing is reported while recording is off
}

bool CVantorControl::GetOutlineDisplay(std::int32_t& rankLevel, bool& pickOut) {
  const ViewSettings* settings = tiles_ ? tiles_->ActivePaneSettings() : nullptr;
  if (!settings) return false;
  rankLevel = settings->draft.rankDisplayLevel;
  pickOut = settings->draft.pickOutContents == 1;
  return true;
}

namespace {
// Body columns are repainted a little wider on the right, where a line's
// end mark and hanging punctuation stand outside the column.
constexpr std::int32_t kColumnEndMargin = 500;

// The box of a line in its area, in page units; from a column to the line's
// end when the column has a cell.
bool LineBoxOnPage(CTextFlow& flow, const CLayoutArea& area, std::int32_t line, std::int32_t fromColumn,
                   AreaRect& out) {
  const CLayoutLine* l = flow.GetLine(line);
  if (!l) return false;
  const AreaRect content = area.GetContentRect();
  const std::int32_t extent = std::max(ClampedAdd(l->SpaceBefore(), l->height), l->GetLineSpan() - 1);
  const bool vertical = area.IsVerticalArea();
  out = content;
  if (vertical) {
    out.right = ClampedSub(content.right, l->top);
    out.left = ClampedSub(out.right, extent);
  } else {
    out.top = ClampedAdd(content.top, l->top);
    out.bottom = ClampedAdd(out.top, extent);
  }
  CLineBox* box = fromColumn >= 0 ? flow.GetLineBox() : nullptr;
  bool atLineEnd = false;
  if (box && box->LoadLine(line, 0, 0) == 1) {
    const LayoutCell* cell = box->GetCell(fromColumn);
    if (cell) (vertical ? out.top : out.left) = ClampedAdd(vertical ? content.top : content.left, cell->x);
    // A column at or past the line's end also clears the end-of-line mark beyond it.
    atLineEnd = !cell || !box->GetCell(ClampedAdd(fromColumn, 1));
  }
  if (area.Kind() == CLayoutArea::kTextColumn || atLineEnd) out.right = ClampedAdd(out.right, kColumnEndMargin);
  return true;
}

// Invalidates the boxes of the lines on the page sheet, area by area, as far
// as the lines are laid out; false when none of them is.
bool InvalidateLineBoxes(CALayoutManager& layout, CVantSheet& sheet, CTextFlow& flow, std::int32_t first,
                         std::int32_t last, std::int32_t fromColumn) {
  const std::int32_t end = last < 0 ? flow.GetLastLineIndex() : last;
  // Lines to the text's end: papers past the view are painted when they come
  // into it. The first area past it still widens the repaint beyond the view's edge.
  std::int32_t lastInView = -1;
  if (last < 0) {
    std::vector<std::int32_t> papers;
    sheet.GetVisiblePages(papers);
    if (!papers.empty()) lastInView = *std::max_element(papers.begin(), papers.end());
  }
  bool any = false;
  for (std::int32_t line = first; line >= 0 && line <= end;) {
    CLayoutArea* area = layout.FindAreaOfLine(&flow, line);
    const std::int32_t page = area ? layout.GetPageIndexOfArea(area) : -1;
    if (page < 0) break;
    const bool pastView = lastInView >= 0 && layout.GetPaperOfPage(page) > lastInView;
    const std::int32_t areaEnd = std::clamp(area->GetLastLine(), line, end);
    AreaRect span{};
    bool found = false;
    for (std::int32_t l = line; l <= areaEnd; ++l) {
      AreaRect box;
      if (!LineBoxOnPage(flow, *area, l, first == last ? fromColumn : -1, box)) continue;
      span = found ? AreaRect{std::min(span.left, box.left), std::min(span.top, box.top),
                              std::max(span.right, box.right), std::max(span.bottom, box.bottom)}
                   : box;
      found = true;
    }
    AreaRect pageRect;
    if (found && layout.GetPageRect(page, pageRect)) {
      const platform::WindowRect onPaper{ClampedAdd(span.left, pageRect.left), ClampedAdd(span.top, pageRect.top),
                                         ClampedAdd(span.right, pageRect.left),
                                         ClampedAdd(span.bottom, pageRect.top)};
      const DrawHint hint{0, layout.GetPaperOfPage(page)};
      sheet.InvalidatePageRect(&onPaper, &hint, 0);
      any = true;
    }
    if (pastView) break;
    line = areaEnd + 1;
  }
  return any;
}
// The draft screen stacks the lines at their draft positions; a line runs as
// far as its area is wide, a little more for its end mark.
constexpr std::int32_t kDraftEndMargin = 400;

// Invalidates the lines' band on a draft sheet, from a column when one line
// changed from there; false when the first line is not in the flow.
bool InvalidateDraftLines(CALayoutManager& layout, CTileSheet& sheet, CTextFlow& flow, std::int32_t first,
                          std::int32_t last, std::int32_t fromColumn) {
  const std::int32_t end = last < 0 ? flow.GetLastLineIndex() : std::min(last, flow.GetLastLineIndex());
  if (first < 0 || first > end || !flow.GetLine(first)) return false;
  platform::WindowRect band{0, flow.GetDraftPosition(first), 0, 0};
  const std::int32_t endTop = flow.GetDraftPosition(end);
  band.bottom = std::max(flow.GetDraftPosition(ClampedAdd(end, 1)), ClampedAdd(endTop, flow.GetDraftAdvance(end)));
  CLineBox* box = fromColumn >= 0 && first == last ? flow.GetLineBox() : nullptr;
  if (box && box->LoadLine(first, 0, 0) == 1) {
    if (const LayoutCell* cell = box->GetCell(fromColumn)) band.left = std::max(cell->x, 0);
  }
  std::int32_t width = 0;
  for (std::int32_t line = first; line <= end && width == 0; ++line) {
    if (const CLayoutArea* area = layout.FindAreaOfLine(&flow, line)) {
      const AreaRect content = area->GetContentRect();
      width = area->IsVerticalArea() ? ClampedSub(content.bottom, content.top) : ClampedSub(content.right, content.left);
    }
  }
  if (width <= 0) width = ClampedAdd(sheet.GetScrollPosition().x, sheet.GetClientExtent().x);
  band.right = ClampedAdd(width, kDraftEndMargin);
  sheet.InvalidateSheetRect(&band, 0, 0);
  return true;
}

}  // namespace

// The panes keep no partial refresh: every kind repaints them whole.
void CVantorControl::RefreshViews(int) {
  if (tiles_) tiles_->RefreshEveryPane();
}

// Every pane shows the text: each sheet repaints the changed lines.
void CVantorControl::RepaintLines(std::uint16_t part, std::int32_t first, std::int32_t last,
                                  std::int32_t fromColumn) {
  if (!tiles_) return;
  CTextFlow* flow = model_ ? GetPartFlow(part) : nullptr;
  CALayoutManager& layout = *GetLayoutManager();
  for (CTileChild* pane : tiles_->CollectPanes(0)) {
    CTileSheet* sheet = pane ? pane->GetSheet() : nullptr;
    if (!sheet) continue;
    auto* pages = dynamic_cast<CVantSheet*>(sheet);
    sheet->RepaintLines({part, first, last, fromColumn});
    if (!platform::IsWindow(sheet->Window())) continue;
    // The draft sheets map their lines again from the changed layout.
    if (!pages) {
      for (std::int32_t id : {kTileDraftSheet, kTileFootnoteSheet}) {
        auto* draft = dynamic_cast<CADraftSheet*>(CTilePane::FromWindow(platform::GetDlgItem(pane->Window(), id)));
        if (draft && draft->PositionMap()) draft->PositionMap()->Reset();
      }
    }
    const bool shown = flow && (pages ? InvalidateLineBoxes(layout, *pages, *flow, first, last, fromColumn)
                                      : InvalidateDraftLines(layout, *sheet, *flow, first, last, fromColumn));
    if (!shown) sheet->InvalidateSheetRect(nullptr, 0, 0);
  }
}

void CVantorControl::SetPaneIndicator(std::int32_t id, std::int32_t value) {
  CTileChild* pane = tiles_ ? tiles_->ActivePane() : nullptr;
  if (!pane) return;
  // The caret's position display has not chosen the pane's items yet: in the main text they are
  // page, line and column with their words; the column word says whether grid columns are counted.
  const CEditCaret* caret = GetEditCaret();
  if (pane->FindIndicatorIndex(id) < 0 && caret && caret->GetPartNumber() == 0) {
    const bool grid = caret->GetCaretKind() == CEditCaret::kGridCaret;
    const CaretBarItem main[] = {{20, 25, 2, 0}, {21, 20, 0, kStrPage}, {22, 25, 2, 0},
                                 {23, 20, 0, kStrLine}, {24, 25, 2, 0},
                                 {25, 20, 0, grid ? kStrGridColumn : kStrTextColumn}};
    SetPaneBarItems(main);
  }
  pane->SetIndicator(id, value);
  // The caret sets its column last after every move: the rulers follow it.
  constexpr std::int32_t kColumnItem = 24;
  if (id != kColumnItem) return;
  for (CVantRulerGauge* ruler : GetPaneRulers(pane->Window())) ruler->OnCaretMoved();
}

}  // namespace mavo::ovmavo
