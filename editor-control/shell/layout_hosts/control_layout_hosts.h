#pragma once
// The control's layout hosts as one part: the frame list's host, the layout's
// links, the table fitter, the figures' layout and the caret's view.

#include <memory>

#include "editor-control/shell/interfaces/control_layout_hosts.h"
#include "editor-control/shell/layout_hosts/caret_view_host.h"
#include "editor-control/shell/layout_hosts/control_figure_layout.h"
#include "editor-control/shell/layout_hosts/control_frame_host.h"
#include "editor-control/shell/layout_hosts/control_layout_links.h"
#include "editor-control/shell/layout_hosts/control_table_fitter.h"

namespace mavo::ovmavo {

class CVantorControl;

class CControlLayoutHosts final : public ControlLayoutHosts {
 public:
  explicit CControlLayoutHosts(CVantorControl& control);

  CFrameTableHost& FrameTable() override { return frameHost_; }
  LayoutFrames& Frames() override { return links_; }
  LayoutNotes& Notes() override { return links_; }
  LayoutPagesSink& PagesSink() override { return links_; }
  RuledTableFitter& TableFitter() override { return tableFitter_; }
  FigureLayout& Figures() override { return figureLayout_; }
  CaretView& Caret() override { return caretView_; }
  CaretScrollSource& CaretScroll() override { return caretFacts_; }

  CControlCaretView& CaretViewHost() { return caretView_; }

 private:
  ControlFrameHost frameHost_;
  ControlLayoutLinks links_;
  ControlTableFitter tableFitter_;
  ControlFigureLayout figureLayout_;
  CControlCaretView caretView_;
  CControlCaretScrollFacts caretFacts_;
};

// The part maker.
[[nodiscard]] std::unique_ptr<ControlLayoutHosts> MakeControlLayoutHosts(CVantorControl& control);

// The control's caret view; null while the control has no layout hosts.
[[nodiscard]] CControlCaretView* CaretViewOf(CVantorControl& control);

}  // namespace mavo::ovmavo
