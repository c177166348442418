#pragma once
// The drawing's objects as scripts reach them by name (internal to the
// chart module): one object model serves a chart's Figure and the
// standalone drawing object "OV.Drawing.1".
//
// The drawing: ArrowStyle, Border and Interior (the defaults new figures
// take), EditSetup (SelectMethod, RoundCorners, CircleShape, EllipseShape),
// EnterEditMode(mode 0-10), GetEditMode, Range (the selected figures), and
// for scripts AddFigure (a figure drawn in the current edit mode with the
// defaults, answering its number; refused in a mode that draws nothing) and
// Figures (Count, Item: Kind, Shape, Selected, Locked, BehindText and the
// figure's own ArrowStyle, Border, Interior).
// ArrowStyle: HeadStyle, ArrowSide, HeadLength, HeadAngle1, HeadAngle2,
// HeadSide. Border: LineStyle, Weight, Color. Interior: InteriorType,
// DisplayFrame, ArcFillMode, FillStyle, Pattern (PatternStyle, Color,
// BackgroundColor, Transparent), Gradation (BorderColor, CenterColor,
// CenterX, CenterY, GradationType, SlantAngle, TransitionColors: Count,
// Item/default (Position, Color), Add(position, colour), Delete(index)).
// A put of an empty value changes nothing.
// Range: Count, Border (the first selected figure's; the defaults' with
// none; a put goes to every selected figure), ClearSelect (1, or 0 and
// nothing changed while a selected figure is locked), SetArrowStyle,
// SetBorder, SetInterior (each taking such an object of any drawing; only
// lines take arrows, and the defaults' ArrowSide reads -1 afterwards while
// the selected figures' sides differ; E_ACCESSDENIED while a selected
// figure is Locked), BringToFront, SendToBack,
// BringInFrontOfText, SendBehindText and Delete (each 1, or 0 with nothing
// selected), Copy (the selected figures onto the clipboard in the drawing
// format) and Cut (copied, then deleted), each 1, or 0 with nothing selected.

#include <functional>
#include <memory>

#include "platform/chart/drawing_model.h"

namespace mavo::platform {
class IUvraObject;
class ModuleLifetime;
}  // namespace mavo::platform

namespace mavo::platform::chart {

struct DrawingDocument {
  DrawingModel model;
  // While a chart's figure mode runs (FigureStart to FigureEnd).
  bool figureMode = false;
  // Told after every change a script makes.
  std::function<void()> changed;
  void Changed() const {
    if (changed) changed();
  }
};

// The drawing's own object (adds a reference to the module's lifetime).
[[nodiscard]] IUvraObject* NewDrawingObject(const std::shared_ptr<DrawingDocument>& drawing, ModuleLifetime& module);

}  // namespace mavo::platform::chart
