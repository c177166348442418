#pragma once
// The hosts the control gives the layout, the frame list, the figures and the
// caret: each answers the engine it serves from the control's state and holds
// nothing else. The layout hosts' folder makes them among the control's parts;
// the control holds them for its life and hands them to every engine it makes.

namespace mavo::ovmavo {

class CFrameTableHost;
class CaretScrollSource;
class CaretView;
class FigureLayout;
class LayoutFrames;
class LayoutNotes;
class LayoutPagesSink;
class RuledTableFitter;

class ControlLayoutHosts {
 public:
  virtual ~ControlLayoutHosts() = default;

  // The frame list's host.
  virtual CFrameTableHost& FrameTable() = 0;
  // The layout's frames, notes and page changes, and the fitter it refits
  // ruled-line tables with.
  virtual LayoutFrames& Frames() = 0;
  virtual LayoutNotes& Notes() = 0;
  virtual LayoutPagesSink& PagesSink() = 0;
  virtual RuledTableFitter& TableFitter() = 0;
  // What the figure frames ask of the layout.
  virtual FigureLayout& Figures() = 0;
  // The caret's pages and the sheets' scroll rules.
  virtual CaretView& Caret() = 0;
  virtual CaretScrollSource& CaretScroll() = 0;
};

}  // namespace mavo::ovmavo
