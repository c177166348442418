#include "editor-control/frames/frame_controller.h"

#include "editor-control/frames/figure_host.h"

namespace mavo::ovmavo {

CFrameController::CFrameController() : figureHost_(std::make_unique<CFigureHost>()) {}
CFrameController::~CFrameController() = default;

}  // namespace mavo::ovmavo
