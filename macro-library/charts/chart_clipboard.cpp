/*
 * Edits the drawn figures of the active chart and tells what a paste could bring into it. Both
 * entry points start from the chart in the shared cache and answer 0 or -1 when there is none.
 * Editing acts on the Range of the held figure, while the clipboard query only reads properties.
 */
#include "macro-library/charts/chart_clipboard.h"

#include "editor-control/automation/macro_value.h"
#include "macro-library/charts/chart_access.h"
#include "macro-library/charts/chart_figure_holder.h"
#include "macro-library/charts/datasheet/sheet_addressing.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/macro_call_values.h"

namespace mavo::mavolib {

using automation::MacroObjectRef;

namespace {

constexpr char16_t kClipboardProgId[] = u"OV.Clipboard.1";

}  // namespace

std::int32_t EditChartFigure(std::int32_t operation) {
  MacroObjectRef chartHolder;
  IUvraObject* chart = GetActiveChartObject(chartHolder);
  if (!chart || !GetBoolProperty(chart, u"FigureExist")) return 0;
  MacroObjectRef figure;
  if (!GetChartFigure(figure)) return 0;
  MacroObjectRef range;
  GetObjectProperty(figure.Get(), u"Range", range);
  ShowChartWaitCursor(true);
  switch (operation) {
    case kChartFigureCopy:
      static_cast<void>(CallMethodByName(chart, u"xovUndoStart", nullptr));
      static_cast<void>(CallMethodByName(range.Get(), u"Copy", nullptr));
      break;
    case kChartFigureCut:
      static_cast<void>(CallMethodByName(range.Get(), u"Cut", nullptr));
      break;
    case kChartFigureDelete:
      static_cast<void>(CallMethodByName(chart, u"xovUndoStart", nullptr));
      static_cast<void>(CallMethodByName(range.Get(), u"Delete", nullptr));
      break;
    // An unknown operation changes no figure, yet the function still answers 1, since that result
    // only says a figure was there to work on.
    default: break;
  }
  ShowChartWaitCursor(false);
  return 1;
}

std::int32_t GetChartClipboardState() {
  MacroObjectRef clipboard;
  clipboard.Attach(CreateEngineObject(kClipboardProgId), false);
  if (!clipboard.Get()) return kClipboardNothing;
  MacroObjectRef chartHolder;
  IUvraObject* chart = GetActiveChartObject(chartHolder);
  if (!chart) return kClipboardNothing;
  // The chart's own test outranks the format names: when it holds, the formats are never walked.
  if (GetBoolProperty(chart, u"xovIsOUGraphOnClipBoard")) {
    return GetBoolProperty(chart, u"FigureExist") ? kClipboardDrawing : kClipboardChart;
  }
  MacroObjectRef formats;
  GetObjectProperty(clipboard.Get(), u"Formats", formats);
  std::int32_t last = kClipboardNothing;
  bool text = false;
  bool drawing = false;
  // A failure ends the walk; what was read until then stands.
  static_cast<void>(WalkItems(formats.Get(), [&](IUvraObject* format) {
    // Later formats are still visited after a drawing is found, but skipped, so the find stands.
    if (drawing) return;
    last = ClassifyClipboardFormatName(GetTextProperty(format, u"Name"));
    text = text || last == kClipboardText;
    drawing = last == kClipboardDrawing;
  }));
  // Drawing beats text, and text beats whatever came last: a text format followed by one
  // classified as -1 still gives 1. An empty list gives -1.
  if (drawing) return kClipboardDrawing;
  return text ? kClipboardText : last;
}

}  // namespace mavo::mavolib
