#include "macro-library/charts/chart_figure_holder.h"

#include <array>
#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/activation.h"
#include "macro-library/appshell/chart_object_cache.h"
#include "macro-library/charts/chart_access.h"
#include "macro-library/commandui/status_bar.h"
#include "macro-library/commandui/toolbox_control_table.h"
#include "macro-library/core/library_names.h"
#include "platform/macro/uvra_object.h"

namespace mavo::mavolib {

namespace {

constexpr std::array<std::int32_t, 7> kFigureButtons{791, 792, 793, 794, 795, 798, 799};
constexpr std::array<std::u16string_view, 10> kModeDisplay{u"直線", u"長方形", u"円", u"楕円", u"連続直線",
                                                           u"",     u"",       u"",   u"",     u"ﾎﾞｯｸｽ掛"};

void HideModeFunction(automation::MacroArgList&, automation::MacroValue&) { HideDrawingModeDisplay(); }

}  // namespace

platform::IUvraObject* GetChartFigure(automation::MacroObjectRef& holder) {
  return QueryCachedChartObject(ChartCache().figure, holder);
}

void SetChartFigure(platform::IUvraObject* figure) {
  platform::IUnknown*& held = ChartCache().figure;
  static_cast<void>(ReleaseInterfaceSlot(held));
  if (!figure) return;
  figure->AddRef();
  held = figure;
}

void ResetChartDrawingButtons() {
  for (const std::int32_t command : kFigureButtons) SetToolBoxControlValue(command, 0, nullptr);
}

void HideDrawingModeDisplay() {
  StoreGuidanceText(std::u16string());
  static_cast<void>(HideStatusBarControlChecked(u"Func2_2"));
  static_cast<void>(HideStatusBarControlChecked(u"Func2_1"));
}

std::u16string_view ChartModeDisplayText(std::int32_t kind) {
  return kind >= 1 && kind <= static_cast<std::int32_t>(kModeDisplay.size()) ? kModeDisplay[static_cast<std::size_t>(kind - 1)]
                                                                            : std::u16string_view();
}

void ShowChartModeDisplay(std::int32_t kind) {
  HideDrawingModeDisplay();
  SetStatusControlText(u"Func2_1", std::u16string(ChartModeDisplayText(kind)));
}

std::int32_t ClassifyClipboardFormatName(std::u16string_view name) {
  if (name == u"テキスト") return 1;
  if (name == u"OVDrawing" || name == u"Peltaドキュメント") return 3;
  return -1;
}

void BindChartFigureFunctions() { static_cast<void>(BindLibraryFunction(u"HIDEMODE_SAKUZU", &HideModeFunction)); }

}  // namespace mavo::mavolib
