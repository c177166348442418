/*
 * Carries out the editing commands on the chart that GetActiveChartObject gives. Drawn figures are
 * handled by EditChartFigure; any other element is reached as the chart's Selection, and the
 * members it has decide whether it is deleted or hidden. An undo step is opened on the chart
 * before a selected element is changed or something is pasted. Deleting with nothing selected
 * works on the cached frame instead, the same slot that SetActiveChartItemForTests fills.
 */
#include "macro-library/charts/chart_edit_commands.h"

#include <utility>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/chart_object_cache.h"
#include "macro-library/charts/chart_access.h"
#include "macro-library/charts/chart_clipboard.h"
#include "macro-library/charts/chart_dialog_runner.h"
#include "macro-library/charts/chart_figure_helpers.h"
#include "macro-library/charts/chart_tables.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "platform/com/unknown.h"
#include "platform/macro/uvra_object.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

constexpr char16_t kPasteDialog[] = u"貼付";
constexpr char16_t kPasteSpecialDialog[] = u"選択貼付";
// The added text labels are deleted outright, never hidden.
constexpr std::int32_t kAddedTextType = 589;

// A negative member number means the name is unknown. Null has no members, so callers can pass a
// selection without testing it.
bool HasMember(IUvraObject* object, const char16_t* name) { return object && object->MemberNumberOfName(name) >= 0; }

void OpenUndoStep(IUvraObject* chart) { static_cast<void>(CallMethodByName(chart, u"xovUndoStart", nullptr)); }

void Hide(IUvraObject* element) {
  static_cast<void>(PutPropertyByName(element, u"Visible", {MacroCallArg::Bool(false)}));
}

void Call(IUvraObject* object, const char16_t* name) { static_cast<void>(CallMethodByName(object, name, nullptr)); }

void UndoFunction(MacroArgList&, MacroValue&) {
  MacroObjectRef holder;
  IUvraObject* chart = GetActiveChartObject(holder);
  if (!chart) return;
  // Read before xovUndo and written back inverted after it, so repeated runs alternate: true
  // becomes false, and the next run makes it true again.
  const bool status = GetBoolProperty(chart, u"xovUndoStatus");
  Call(chart, u"xovUndo");
  static_cast<void>(PutPropertyByName(chart, u"xovUndoStatus", {MacroCallArg::Bool(!status)}));
}

template <std::int32_t Operation>
void FigureFunction(MacroArgList&, MacroValue&) {
  static_cast<void>(EditChartFigure(Operation));
}

void PasteFunction(MacroArgList&, MacroValue&) {
  ShowChartWaitCursor(true);
  const std::int32_t state = GetChartClipboardState();
  MacroObjectRef holder;
  // With nothing on the clipboard the chart isn't even asked for; it stays null, and none of the
  // branches below is taken.
  IUvraObject* chart = state == kClipboardNothing ? nullptr : GetActiveChartObject(holder);
  // The wait cursor ends on every way out, also when the chart raises.
  struct EndWait {
    bool ended = false;
    void End() {
      // The flag lets the text branch end the cursor early while the destructor still runs,
      // without a second call.
      if (!ended) ShowChartWaitCursor(false);
      ended = true;
    }
    ~EndWait() { End(); }
  } endWait;
  if (state == kClipboardText) {
    // Ended by hand before the dialog opens; left to the destructor, the wait cursor would stay on
    // until the dialog closed.
    endWait.End();
    MacroValue none;
    static_cast<void>(RunChartDialog(kPasteDialog, none, false));
    return;
  }
  if (state == kClipboardChart) {
    OpenUndoStep(chart);
    Call(chart, u"Paste");
  } else if (state == kClipboardDrawing) {
    // Drawn figures need the tool switched to figure selection first, then the undo step, then a
    // paste member of their own.
    StartChartFigureDesignation();
    OpenUndoStep(chart);
    Call(chart, u"FigurePaste");
  }
}

void PasteSpecialFunction(MacroArgList&, MacroValue&) {
  MacroObjectRef holder;
  // The chart is only tested for here; the dialog is not given it.
  if (!GetActiveChartObject(holder)) return;
  MacroValue values;
  values.MakeArray();
  // One element is enough to make the array non-empty, so RunChartDialog passes it on to the
  // dialog.
  SetArrayElement(values, MacroCallArg::Long(1), {MacroCallArg::Long(3)});
  static_cast<void>(RunChartDialog(kPasteSpecialDialog, values, false));
}

// The frame of the chart edited in place, the editor's object for it.
IUvraObject* ActiveChartItem(MacroObjectRef& holder) { return QueryCachedChartObject(ChartCache().frame, holder); }

void DeleteFunction(MacroArgList&, MacroValue&) {
  MacroObjectRef holder;
  IUvraObject* chart = GetActiveChartObject(holder);
  if (!chart) return;
  // A nonzero answer means the drawn figures have taken the command, so the chart's selected
  // element must be left alone.
  if (EditChartFigure(kChartFigureDelete) != 0) return;
  MacroObjectRef selection;
  if (!GetObjectProperty(chart, u"Selection", selection)) {
    // Nothing selected: the whole chart leaves the document, which can undo it.
    MacroObjectRef item;
    Call(ActiveChartItem(item), u"Delete");
    return;
  }
  // Delete is preferred and hiding is the fallback. The undo step is opened inside each branch, so
  // an element with neither member leaves no empty step behind.
  if (HasMember(selection.Get(), u"Delete")) {
    OpenUndoStep(chart);
    Call(selection.Get(), u"Delete");
  } else if (HasMember(selection.Get(), u"Visible")) {
    OpenUndoStep(chart);
    Hide(selection.Get());
  }
}

// The selection hidden and released, or deleted when it cannot be hidden.
void HideOrDelete(IUvraObject* selection) {
  // The reverse order of DeleteFunction: an element with both members is hidden and stays in the
  // chart.
  if (HasMember(selection, u"Visible")) {
    Hide(selection);
    Call(selection, u"Release");
  } else if (HasMember(selection, u"Delete")) {
    Call(selection, u"Delete");
  }
}

// The selection of the chart being edited once an undo step is open on
// the chart; null without a chart or a selection.
IUvraObject* SelectionAfterUndoStep(MacroObjectRef& chartHolder, MacroObjectRef& selection) {
  IUvraObject* chart = GetActiveChartObject(chartHolder);
  if (!chart) return nullptr;
  // Opened before the selection is known, so the step exists even when null is returned for lack
  // of one. Both holders belong to the caller and must outlive the use of the returned pointer.
  OpenUndoStep(chart);
  return GetObjectProperty(chart, u"Selection", selection);
}

void ClearFunction(MacroArgList&, MacroValue&) {
  MacroObjectRef chart, selection;
  if (IUvraObject* element = SelectionAfterUndoStep(chart, selection)) HideOrDelete(element);
}

void ItemInvisibleFunction(MacroArgList&, MacroValue&) {
  MacroObjectRef chart, selection;
  IUvraObject* element = SelectionAfterUndoStep(chart, selection);
  if (!element) return;
  // Has to be tested before HideOrDelete, which would merely hide a label that has Visible.
  // ClearFunction makes no such distinction.
  if (GetLongProperty(element, u"ObjectType") == kAddedTextType) return Call(element, u"Delete");
  HideOrDelete(element);
}

void UndoStartFunction(MacroArgList&, MacroValue&) {
  MacroObjectRef holder;
  if (IUvraObject* chart = GetActiveChartObject(holder)) OpenUndoStep(chart);
}

}  // namespace

void BindChartEditCommands() {
  static constexpr std::pair<const char16_t*, LibraryFunction> kFunctions[] = {
      {u"GRAPHUNDO", &UndoFunction},
      {u"GRAPHCUT", &FigureFunction<kChartFigureCut>},
      {u"GRAPHCOPY", &FigureFunction<kChartFigureCopy>},
      {u"GRAPHPASTE", &PasteFunction},
      {u"GRAPHPASTESPECIAL", &PasteSpecialFunction},
      {u"GRAPHDELETE", &DeleteFunction},
      {u"GRAPHCLEAR", &ClearFunction},
      {u"GRAPHITEMINVISIBLE", &ItemInvisibleFunction},
      {u"CVL_UNDOSTART", &UndoStartFunction},
  };
  for (const auto& [name, function] : kFunctions) static_cast<void>(BindLibraryFunction(name, function));
}

void SetActiveChartItemForTests(platform::IUnknown* item) {
  // A reference to the cache's pointer itself, so the release and the assignment below act on the
  // slot and not on a copy.
  platform::IUnknown*& held = ChartCache().frame;
  static_cast<void>(ReleaseInterfaceSlot(held));
  if (!item) return;
  // The slot owns one reference, which the next call gives back through ReleaseInterfaceSlot.
  item->AddRef();
  held = item;
}

}  // namespace mavo::mavolib
