#include "editor-control/shell/layout_hosts/control_layout_hosts.h"

#include <algorithm>

#include "editor-control/editing/edit_public.h"
#include "editor-control/frames/figure_host.h"
#include "editor-control/frames/frame_controller.h"
#include "editor-control/shell/core/vantor_control.h"

namespace mavo::ovmavo {

CControlLayoutHosts::CControlLayoutHosts(CVantorControl& control)
    : frameHost_(control),
      links_(control),
      // Figures go on the page the figure host draws on (its pages count from 1).
      figureLayout_([&control] { return control.GetLayoutManager(); },
                    [&control] {
                      CEditPublic* edit = control.GetEditPublic();
                      CFrameController* now = edit ? CFrameController::Of(edit->GetFrameController()) : nullptr;
                      return now && now->GetFigureHost() ? std::max(now->GetFigureHost()->Page() - 1, 0) : 0;
                    }),
      caretView_(control),
      caretFacts_(control) {}

std::unique_ptr<ControlLayoutHosts> MakeControlLayoutHosts(CVantorControl& control) {
  return std::make_unique<CControlLayoutHosts>(control);
}

CControlCaretView* CaretViewOf(CVantorControl& control) {
  auto* hosts = static_cast<CControlLayoutHosts*>(control.GetLayoutHosts());
  return hosts ? &hosts->CaretViewHost() : nullptr;
}

}  // namespace mavo::ovmavo
