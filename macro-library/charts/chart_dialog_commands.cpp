/*
 * Puts the chart dialogs behind macro functions. The plain commands come from one table, each with
 * its own instantiation of PlainDialogFunction that finds the active chart, builds the dialog's
 * values and runs it. The other functions choose their dialog from the selection, from the
 * gallery's answer or from a numeric code. Values travel in a macro array indexed by row, or by
 * row and column, which a dialog can read and change. BindChartDialogCommands makes the functions
 * known by name.
 */
#include "macro-library/charts/chart_dialog_commands.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/charts/chart_access.h"
#include "macro-library/charts/chart_dialog_routines.h"
#include "macro-library/charts/chart_dialog_runner.h"
#include "macro-library/charts/chart_form.h"
#include "macro-library/charts/chart_figure_helpers.h"
#include "macro-library/charts/settings/chart_gallery.h"
#include "macro-library/charts/settings/chart_registry_settings.h"
#include "macro-library/charts/settings/chart_settings_apply.h"
#include "macro-library/charts/chart_tables.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

// One preset of a dialog's values: (row, column) or, with column 0, the
// element row alone; empty stores the runtime's empty value.
struct Preset {
  std::int32_t row;
  std::int32_t column;
  bool empty;
  std::int32_t value;
};

// With kNone the dialog gets a value that is not an array, with kEmptyArray an array without
// elements, and with kValues an array filled from the command's row.
enum class Presets : std::uint8_t { kNone, kEmptyArray, kValues };

struct PlainDialogCommand {
  const char16_t* name;
  bool screen;  // xovSetScreenUpdatingMode before the dialog
  Presets presets;
  const char16_t* dialog;
  bool remember;
  // Room for the longest preset list. Only the first count entries are written to the array; the
  // rest are zero-filled and must not be taken for presets.
  std::array<Preset, 6> values;
  std::size_t count;
};

constexpr Preset kEmpty(std::int32_t row, std::int32_t column) { return {row, column, true, 0}; }
constexpr Preset kSet(std::int32_t row, std::int32_t column, std::int32_t value) { return {row, column, false, value}; }

using P = Presets;
// Commands that share a dialog tell it apart by a single element: the SCM forms set (3, 5) to 2
// instead of 1, and the two GRAPHSERIES commands differ in (3, 4). The number closing each row
// must match its presets, as a smaller one silently drops the last of them.
constexpr PlainDialogCommand kPlainCommands[] = {
    {u"GRAPHDATALABEL", true, P::kValues, u"挿dlabel", false,
     {kEmpty(1, 0), kEmpty(3, 1), kEmpty(3, 2), kEmpty(3, 3), kEmpty(3, 4), kSet(3, 5, 1)}, 6},
    {u"SCMGRAPHDATALABEL", true, P::kValues, u"挿dlabel", false,
     {kEmpty(1, 0), kEmpty(3, 1), kEmpty(3, 2), kEmpty(3, 3), kEmpty(3, 4), kSet(3, 5, 2)}, 6},
    {u"GRAPHERRORBAR", true, P::kValues, u"挿誤差", false, {kSet(3, 5, 1)}, 1},
    {u"SCMGRAPHERRORBAR", true, P::kValues, u"挿誤差", false, {kSet(3, 5, 2)}, 1},
    {u"GRAPHAXIS", true, P::kNone, u"挿軸", false, {}, 0},
    {u"GRAPHSERIES1", true, P::kValues, u"挿系列", false,
     {kSet(3, 5, 1), kEmpty(3, 1), kEmpty(3, 2), kEmpty(3, 3), kSet(3, 4, 1)}, 5},
    {u"GRAPHSERIES2", true, P::kValues, u"挿系列", false,
     {kSet(3, 5, 1), kEmpty(3, 1), kEmpty(3, 2), kEmpty(3, 3), kSet(3, 4, 2)}, 5},
    {u"GRAPHSELECTCATEGORY", true, P::kNone, u"挿項目", false, {}, 0},
    {u"GRAPHDATASHEET", false, P::kValues, u"dsheet", false, {kSet(3, 5, 1)}, 1},
    {u"GRAPHTEXT", false, P::kNone, u"文字属性", false, {}, 0},
    {u"GRAPHATTRIBUTE", false, P::kNone, u"グ属性", false, {}, 0},
    {u"GRAPHFORMKIND", true, P::kNone, u"種類", false, {}, 0},
    {u"GRAPHFORMCHARTFORMAT", true, P::kEmptyArray, u"u定義", true, {}, 0},
    {u"GRAPHFORMDEPTHFREE", true, P::kNone, u"奥自由", false, {}, 0},
    {u"GRAPHFORMROUND", true, P::kNone, u"回転", false, {}, 0},
    {u"GRAPHFORMFIXSIZEFREE", true, P::kNone, u"固自由", false, {}, 0},
};
// This count also sizes the index sequence that binds the commands, so the assertion below stops
// the build when a row is added or removed without changing it.
constexpr std::size_t kPlainCommandCount = 16;
static_assert(std::size(kPlainCommands) == kPlainCommandCount);

// The chart dialogs by the codes of the chart scripts.
constexpr std::pair<std::int32_t, const char16_t*> kDialogCodes[] = {
    {1101, u"系列名"},  {1102, u"選択貼付"}, {1103, u"省略線"},  {1104, u"対話_複"}, {1105, u"系列"},
    {1107, u"u登録"},   {1108, u"u変更"},    {1109, u"貼付"},    {3004, u"sd形式sm"}, {4002, u"対話_絵"},
    {4003, u"対話_度"}, {4004, u"対話_箱"},  {4005, u"対話_株"}, {4006, u"対話_複"},
};
// This code and the next are missing from kDialogCodes on purpose of order: OpenDialogFunction
// tests for them before it looks up a dialog name.
constexpr std::int32_t kPaletteCode = 6005;
constexpr std::int32_t kGradationCode = 1106;
constexpr std::uint32_t kValuesViewMask = 0x3C0000;

// The gallery's special kinds and their set-up dialogs.
constexpr const char16_t* kSpecialKindDialogs[] = {u"対話_絵", u"対話_株", u"対話_箱", u"対話_度", u"対話_複"};

constexpr std::int32_t kSeriesType = 518;
constexpr std::int32_t kDataElementType = 520;
constexpr std::int32_t kProjectionType = 586;
constexpr std::int32_t kCallerOther = 1;

void ScreenUpdating(IUvraObject* chart) {
  static_cast<void>(CallMethodByName(chart, u"xovSetScreenUpdatingMode", nullptr));
}

void BuildPresets(const PlainDialogCommand& command, MacroValue& values) {
  values.Reset();
  if (command.presets == P::kNone) return;
  values.MakeArray();
  for (std::size_t i = 0; i < command.count; ++i) {
    const Preset& p = command.values[i];
    const MacroCallArg v = p.empty ? MacroCallArg::Empty() : MacroCallArg::Long(p.value);
    // Column 0 means a single index: the preset {1, 0} writes element (1), while {3, 5} writes
    // element (3, 5).
    if (p.column == 0) {
      SetArrayElement(values, v, {MacroCallArg::Long(p.row)});
    } else {
      SetArrayElement(values, v, {MacroCallArg::Long(p.row), MacroCallArg::Long(p.column)});
    }
  }
}

// A library function receives its arguments and result but not the name it was called by, so the
// table row is fixed at compile time: I = 4 is GRAPHAXIS. Without an active chart the command ends
// silently.
template <std::size_t I>
void PlainDialogFunction(MacroArgList&, MacroValue&) {
  const PlainDialogCommand& command = kPlainCommands[I];
  MacroObjectRef holder;
  IUvraObject* chart = GetActiveChartObject(holder);
  if (!chart) return;
  if (command.screen) ScreenUpdating(chart);
  MacroValue values;
  BuildPresets(command, values);
  static_cast<void>(RunChartDialog(command.dialog, values, command.remember));
}

// Values with the caller code alone.
void CallerValues(MacroValue& values) {
  values.MakeArray();
  SetArrayElement(values, MacroCallArg::Long(kCallerOther), {MacroCallArg::Long(3), MacroCallArg::Long(5)});
}

// The type text of the selected object is itself the name of the dialog to run, so an object
// without such a text opens nothing.
void FormObjectFunction(MacroArgList&, MacroValue&) {
  MacroObjectRef holder, selectionHolder;
  IUvraObject* chart = GetActiveChartObject(holder);
  if (!chart) return;
  ScreenUpdating(chart);
  IUvraObject* selection = GetObjectProperty(chart, u"Selection", selectionHolder);
  if (!selection) return;
  std::u16string key;
  GetChartObjectTypeText(selection, 3, key);
  if (key.empty()) return;
  MacroValue values;
  CallerValues(values);
  static_cast<void>(RunChartDialog(key.c_str(), values, false));
}

// The member-id lookup: -1 is no member of the name.
bool HasMember(IUvraObject* object, const char16_t* name) { return object->MemberNumberOfName(name) != -1; }

// Chooses the attribute dialog by what is selected. With no selection the chart itself is passed
// to the figure dialog.
void FormLineFunction(MacroArgList&, MacroValue&) {
  MacroObjectRef holder, selectionHolder;
  IUvraObject* chart = GetActiveChartObject(holder);
  if (!chart) return;
  IUvraObject* selection = GetObjectProperty(chart, u"Selection", selectionHolder);
  if (!selection) {
    static_cast<void>(RunFigureAttributeDialog(chart));
    return;
  }
  const std::int32_t type = GetLongProperty(selection, u"ObjectType");
  MacroObjectRef parent, group;
  IUvraObject* chartGroup = nullptr;
  // The chart group is one Parent step above a series (518) but two above a data element (520),
  // whose own Parent is the series. For other types the group stays null.
  if (type == kSeriesType) {
    chartGroup = GetObjectProperty(selection, u"Parent", group);
  } else if (type == kDataElementType) {
    if (IUvraObject* series = GetObjectProperty(selection, u"Parent", parent)) {
      chartGroup = GetObjectProperty(series, u"Parent", group);
    }
  }
  MacroValue none;
  // The order of these tests decides the dialog. Type 586 or a group of lines takes the first
  // branch even if the selection also has an Interior, and an object with both Interior and Border
  // gets the figure dialog. One with neither opens nothing.
  if (type == kProjectionType || ChartSeriesAreLines(chartGroup) != 0) {
    static_cast<void>(RunChartDialog(u"図属性3", none, false));
  } else if (HasMember(selection, u"Interior")) {
    static_cast<void>(RunFigureAttributeDialog(selection));
  } else if (HasMember(selection, u"Border")) {
    static_cast<void>(RunChartDialog(u"図属性1", none, false));
  }
}

void FormValueFunction(MacroArgList&, MacroValue&) {
  MacroObjectRef holder, selectionHolder;
  IUvraObject* chart = GetActiveChartObject(holder);
  if (!chart) return;
  IUvraObject* selection = GetObjectProperty(chart, u"Selection", selectionHolder);
  if (!selection) return;
  std::u16string format = GetTextProperty(selection, u"NumberFormat");
  // The dialog changes format in place. A nonzero end or an empty text leaves the selection as it
  // was, and because the test comes before xovUndoStart no undo step is opened for it.
  if (RunNumberFormatDialog(u"表示形式", format, false, false, chart) != 0 || format.empty()) return;
  static_cast<void>(CallMethodByName(chart, u"xovUndoStart", nullptr));
  static_cast<void>(PutPropertyByName(selection, u"NumberFormat", {MacroCallArg::Text(format.c_str())}));
}

void FormGalleryFunction(MacroArgList&, MacroValue&) {
  MacroObjectRef holder;
  if (!GetActiveChartObject(holder)) return;
  MacroValue values;
  static_cast<void>(RunChartDialog(u"gallery", values, false));
  MacroValue code, special;
  static_cast<void>(GetArrayElement(values, code, {MacroCallArg::Long(1)}));
  // Element (1) is read from what the gallery left in values; only 0 there leads on to a set-up
  // dialog.
  if (code.ToLong() != 0) return;
  static_cast<void>(GetArrayElement(values, special, {MacroCallArg::Long(3), MacroCallArg::Long(1)}));
  const std::int32_t kind = special.ToLong();
  // The kind in element (3, 1) counts from 1, the table from 0: kind 2 runs entry 1, 対話_株. With
  // five entries, 0 and 6 are both out of range and open nothing.
  if (kind < 1 || kind > static_cast<std::int32_t>(std::size(kSpecialKindDialogs))) return;
  // The same values go on to the second dialog, so it sees what the gallery left there.
  static_cast<void>(RunChartDialog(kSpecialKindDialogs[kind - 1], values, false));
}

// The palette is created through the host's Dialogs collection and run by its own DoModal, so it
// takes no values array and reports no end code.
void OpenPalette() {
  MacroObjectRef dialogs, palette;
  if (!TakeGlobalObject(kHostDialogs, dialogs)) return;
  MacroValue made;
  static_cast<void>(CallMethodByName(dialogs.Get(), u"Add", &made, {MacroCallArg::Text(u"COLPAL")}));
  if (!TakeObject(made, palette)) return;
  static_cast<void>(PutPropertyByName(palette.Get(), u"PARENT_FLG", {MacroCallArg::Long(1)}));
  static_cast<void>(CallMethodByName(palette.Get(), u"DoModal", nullptr));
}

const char16_t* DialogOfCode(std::int32_t code) {
  for (const auto& [c, name] : kDialogCodes) {
    if (c == code) return name;
  }
  // An unlisted code is not refused here: the empty name goes on to RunChartDialog. Codes can
  // share a dialog, as 1104 and 4006 do.
  return u"";
}

// Takes a code, then optionally an array of values and a flag for remembering. The dialog's end
// code becomes the result; the palette branch returns before any result is set.
void OpenDialogFunction(MacroArgList& args, MacroValue& result) {
  const std::int32_t code = args.GetArg(0)->ToLong();
  if (code == kPaletteCode) return OpenPalette();
  if (code == kGradationCode) return RunGradationEditor(args);
  // The dialog works on a copy: the caller's variable takes what it leaves.
  MacroValue values;
  if (args.GetCount() > 1) {
    MacroValue view;
    args.ViewArgChecked(view, 1, kValuesViewMask);
    // An argument may arrive as a reference to the caller's variable; one step is followed to
    // reach the value itself.
    const platform::MacroValueRecord& given =
        view.Type() == platform::kMacroReference && view.payload.ref.target ? *view.payload.ref.target : view;
    // Only an array is copied in. Given anything else, the dialog starts with an empty value.
    if (platform::MacroTypeOf(given.tag) == platform::kMacroArray) platform::MacroCopyValue(values, given);
  }
  const bool remember = args.GetCount() >= 3 && args.GetArg(2)->ToBool();
  const std::int32_t end = RunChartDialog(DialogOfCode(code), values, remember);
  result.SetLong(end);
  // The write-back does not depend on the end code, so the caller's argument is replaced however
  // the dialog ended, even if it held no array before.
  if (args.GetCount() > 1) args.CopyArg(1, values);
}

// Works with or without a chart being edited.
void OpenFileDialogFunction(automation::MacroArgList& args, automation::MacroValue&) {
  OpenChartFileDialog(*args.GetArg(0));
}

template <std::size_t... I>
void BindPlainCommands(std::index_sequence<I...>) {
  (static_cast<void>(BindLibraryFunction(kPlainCommands[I].name, &PlainDialogFunction<I>)), ...);
}

}  // namespace

void BindChartDialogCommands() {
  BindPlainCommands(std::make_index_sequence<kPlainCommandCount>{});
  static constexpr std::pair<const char16_t*, LibraryFunction> kFunctions[] = {
      {u"GRAPHFORMOBJECT", &FormObjectFunction},     {u"GRAPHFORMLINE", &FormLineFunction},
      {u"GRAPHFORMVALUE", &FormValueFunction},       {u"GRAPHFORMGYARARY", &FormGalleryFunction},
      {u"CVL_OPENDIALOG", &OpenDialogFunction},      {u"GPH_OPENDIALOGZUKEI", &OpenFileDialogFunction},
      {u"GPH_OPENDIALOGUSER", &OpenFileDialogFunction},
  };
  // Each result is dropped, so the loop goes on to the next name whatever a binding returns.
  for (const auto& [name, function] : kFunctions) static_cast<void>(BindLibraryFunction(name, function));
}

}  // namespace mavo::mavolib
