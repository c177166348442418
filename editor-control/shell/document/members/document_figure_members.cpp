// The document's figure members: figure editing (edit mode 10) through the
// frame controller's figure host.

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/frames/figure_host.h"
#include "editor-control/frames/frame_controller.h"
#include "editor-control/frames/frame_controller_host.h"
#include "editor-control/automation/automation_target.h"
#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/shell/document/frames/figure_paste_offset.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/layout/area_ref.h"
#include "editor-control/layout/layout_area.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/views/draw_hint.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/tile_windows.h"
#include "editor-control/views/view_settings.h"
#include "platform/window/window_system.h"

#include <algorithm>

namespace mavo::ovmavo {
namespace {

using automation::MacroArgList;
using automation::MacroValue;

constexpr std::int32_t kModeNormal = 1;
constexpr std::int32_t kModeFigure = 10;
constexpr std::uint32_t kFlagFigureShown = 41;
constexpr int kDisplayModePage = 1;
constexpr int kPaneSettingFigure = 2;

const MacroValue& Arg(MacroArgList& args, std::uint32_t i) {
  return i < args.GetCount() ? *args.GetArg(i) : MacroValue::SharedEmpty();
}

CFrameController* FrameController(CVantorControl& control) {
  CEditPublic* edit = control.GetEditPublic();
  return edit ? CFrameController::Of(edit->GetFrameController()) : nullptr;
}

CFigureHost* FigureHost(CVantorControl& control) {
  CFrameController* frames = FrameController(control);
  return frames ? frames->GetFigureHost() : nullptr;
}

}  // namespace

void CVantorDocument::MemberGetFigure(Args&, Value& result) {
  CFigureHost* host = FigureHost(control_);
  automation::CAutomationTarget* drawing = host ? host->FirstDrawingObject() : nullptr;
  if (!drawing) return;
  drawing->GetDispatch()->AddRef();
  result.SetObject(drawing->GetDispatch(), automation::kObjectHandOver);
}

void CVantorDocument::MemberGetFigureExist(Args&, Value& result) {
  CFigureHost* host = FigureHost(control_);
  result.SetBool(host && host->FirstDrawingObject());
}

namespace {
// The figure page of the caret's area: the page itself for the page kinds,
// the area's own number for kind 3, else the first.
// Display mode 3 while the pane's page-image display word carries its bit, else 1.
int FigureDisplayMode(CVantorControl& control) {
  constexpr std::uint32_t kFigureDisplayBit = 1u << 12;
  constexpr int kDisplayModeWhole = 3;
  CTileManager* tiles = control.GetTileManager();
  const ViewSettings* settings = tiles ? tiles->ActivePaneSettings() : nullptr;
  if (!settings) return kDisplayModePage;
  return (settings->image.displayWord & kFigureDisplayBit) != 0 ? kDisplayModeWhole : kDisplayModePage;
}

std::int32_t FigurePageOf(const AreaRef& area, std::int32_t pageIndex) {
  if (area.kind == 1 || area.kind == AreaRef::kBodyColumn) return pageIndex + 1;
  if (area.kind == 3) return area.owner + 1;
  return 1;
}
}  // namespace

// The figure is drawn in the caret's area of its page. The drawing control
// covers the view window.
void CVantorDocument::MemberFigureStart(Args& args, Value&) {
  CFrameController* frames = FrameController(control_);
  CFigureHost* host = frames ? frames->GetFigureHost() : nullptr;
  if (!host || control_.EditMode() == kModeFigure) return;
  if (frames->IsFrameSelectionActive()) frames->EndFrameSelection();
  if (!host->CanStart() || !control_.SetEditMode(kModeFigure)) return;
  CEditCaret* caret = control_.GetEditCaret();
  const AreaRef ref = caret ? caret->GetArea() : AreaRef{};
  const std::int32_t pageIndex = caret ? std::max(caret->GetPage(), 0) : 0;
  const std::int32_t page = FigurePageOf(ref, pageIndex);
  platform::WindowRect area{0, 0, 0, 0};
  CALayoutManager* layout = control_.GetLayoutManager();
  if (const CLayoutArea* laid = layout && !ref.IsEmpty() ? layout->FindArea(ref) : nullptr) {
    const AreaRect r = laid->GetAbsoluteRect();
    area = {r.left, r.top, r.right, r.bottom};
  }
  host->SetArea(ref.kind, page, area);
  CTileSheet* sheet = control_.ActiveSheet();
  platform::WindowRect viewArea = area;
  if (sheet) {
    const DrawHint paper{0, layout ? layout->GetPaperOfPage(pageIndex) : 0};
    const platform::WindowPoint a = sheet->PageToClient(paper, area.left, area.top);
    const platform::WindowPoint b = sheet->PageToClient(paper, area.right, area.bottom);
    viewArea = {a.x, a.y, b.x, b.y};
  }
  // The figure window draws at once: a redraw the host held off is let go.
  if (args.GetCount() >= 1 && args.GetArg(0)->ToLong() == 1) {
    if (CTileManager* tiles = control_.GetTileManager()) tiles->SetRedrawLock(false);
  }
  platform::HWND view = frames->Host() ? frames->Host()->ViewWindow() : platform::HWND{};
  if (!view) view = control_.Window();
  platform::WindowRect rect{0, 0, 0, 0};
  if (view) static_cast<void>(platform::GetClientRect(view, rect));  // a window just found has its rectangle
  if (!host->Attach(host->CreateControl(view, rect, true))) {
    // Without the drawing control figure editing stays off.
    host->EndEditing();
    static_cast<void>(control_.SetEditMode(kModeNormal));  // the mode just entered is left as it came
    return;
  }
  host->SetPage(page);
  // The control's zoom in per cent from the sheet's scale in thousandths.
  std::int32_t scale[2] = {1000, 1000};
  if (sheet) sheet->GetZoomScale(scale);
  host->SetDisplay(FigureDisplayMode(control_), kPaneSettingFigure, (scale[0] + 5) / 10, viewArea);
  if (FigureControlItem* item = host->CurrentItem()) {
    item->SetViewPage(static_cast<std::int16_t>(page));
    item->SetZoom(host->Zoom());
  }
  control_.SetStatusFlag(kFlagFigureShown);
}

void CVantorDocument::MemberFigureEnd(Args&, Value&) {
  CFigureHost* host = FigureHost(control_);
  if (control_.EditMode() != kModeFigure || !host) return;
  host->ClearSelection();
  host->EndEditing();
  // the figure mode that is on had an engine to switch it, so the switch back is not refused
  static_cast<void>(control_.SetEditMode(kModeNormal));
  if (CEditCaret* caret = control_.GetEditCaret()) caret->Redisplay();
  control_.SetStatusFlag(kFlagFigureShown);
}

void CVantorDocument::MemberEnterEditMode(Args& args, Value&) {
  CFigureHost* host = FigureHost(control_);
  if (control_.EditMode() != kModeFigure || !host) return;
  host->SetEditType(Arg(args, 0).ToLong());
  // the control stays in its mode when it does not take the new one
  if (FigureControlItem* item = host->CurrentItem()) static_cast<void>(item->EnterEditMode(Arg(args, 0).ToLong()));
}

void CVantorDocument::MemberPartsCallStart(Args&, Value&) {
  CFigureHost* host = FigureHost(control_);
  if (control_.EditMode() != kModeFigure && host) host->MarkPartsCall();
}

void CVantorDocument::MemberGetFigurePastePage(Args&, Value& result) {
  CFigureHost* host = FigureHost(control_);
  const bool open = control_.EditMode() == kModeFigure && host && host->HasFigureWindow();
  result.SetLong(open ? host->Page() : 1);
}

// The figure window's place is read off the view: its corners on the
// sheet's page, against the area the layout finds under its top-left corner.
std::int32_t CVantorDocument::FigurePaste(bool horizontal) {
  CFigureHost* host = FigureHost(control_);
  if (control_.EditMode() != kModeFigure || !host || !host->HasFigureWindow()) return 0;
  CTileSheet* sheet = control_.ActiveSheet();
  CALayoutManager* layout = control_.GetLayoutManager();
  const platform::HWND figureWindow = host->CurrentItem()->Window();
  platform::WindowRect onScreen;
  if (!sheet || !layout || !figureWindow || !platform::GetWindowRect(figureWindow, onScreen)) return 0;
  const DrawHint shown = sheet->GetCurrentPage();
  const std::int32_t sheetPage = shown.paper >= 0 ? layout->GetPaperFirstPage(shown.paper) : -1;
  const std::int32_t page = std::max(sheetPage, 0);
  if (horizontal) host->SetPage(page + 1);
  platform::WindowPoint corners[2] = {{onScreen.left, onScreen.top}, {onScreen.right, onScreen.bottom}};
  for (platform::WindowPoint& c : corners) {
    // the sheet was found live a moment ago
    static_cast<void>(platform::ScreenToClient(sheet->Window(), c));
    c = sheet->ClientToPage(shown, c.x, c.y);
  }
  platform::WindowPoint& lead = corners[0];
  const platform::WindowPoint& trail = corners[1];
  if (lead.x < 0 && trail.x > 0) lead.x = 0;
  if (lead.y < 0 && trail.y > 0) lead.y = 0;
  AreaRect a{0, 0, 0, 0};
  if (const CLayoutArea* hit = layout->HitTestPage(page, lead.x, lead.y)) a = hit->GetAbsoluteRect();
  return horizontal ? FigurePasteOffset(lead.x, trail.x, a.left, a.right) : FigurePasteOffset(lead.y, trail.y, a.top, a.bottom);
}

void CVantorDocument::MemberGetFigurePasteX(Args&, Value& result) { result.SetLong(FigurePaste(true)); }

void CVantorDocument::MemberGetFigurePasteY(Args&, Value& result) { result.SetLong(FigurePaste(false)); }

void CVantorDocument::MemberExistDrawingObject(Args& args, Value& result) {
  CFrameController* frames = FrameController(control_);
  result.SetBool(frames && frames->HasDrawingObject(Arg(args, 0).ToLong()) != 0);
}

}  // namespace mavo::ovmavo
