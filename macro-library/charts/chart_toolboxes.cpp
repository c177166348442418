/*
 * Answers the host's calls for the chart tool boxes by turning a button position, counted from 1,
 * into an entry of one of two constant tables. The window functions walk a table and add its
 * buttons to the window they are given, the name functions read the same tables, and the macro
 * functions give a tool its hint and then the macros of a project library. The host reaches them
 * by the names bound in BindChartToolBoxFunctions, and nothing is kept between calls.
 */
#include "macro-library/charts/chart_toolboxes.h"

#include <cstdint>
#include <string>
#include <utility>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/shell_calls.h"
#include "macro-library/commandui/toolbox/toolbox_access.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "platform/macro/uvra_object.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

// The code is what the window's Add receives, while the name leaves through the command-set name
// functions, so the two halves of an entry have to stay together.
struct ToolBoxButton {
  const char16_t* code;
  std::u16string_view name;
};

constexpr ToolBoxButton kKindButtons[] = {
    {u"BDM", u"ｸﾞﾗﾌ種類(棒)"},         {u"BDN", u"ｸﾞﾗﾌ種類(積み立て棒)"},   {u"BDO", u"ｸﾞﾗﾌ種類(折線)"},
    {u"BDP", u"ｸﾞﾗﾌ種類(階段)"},       {u"BDQ", u"ｸﾞﾗﾌ種類(面)"},           {u"BDS", u"ｸﾞﾗﾌ種類(円)"},
    {u"BDR", u"ｸﾞﾗﾌ種類(多重円)"},     {u"BDT", u"ｸﾞﾗﾌ種類(ﾚｰﾀﾞｰﾁｬｰﾄ)"},   {u"BDV", u"ｸﾞﾗﾌ種類(散布度)"},
    {u"BDW", u"ｸﾞﾗﾌ種類(箱ひげ図)"},   {u"BDY", u"ｸﾞﾗﾌ種類(度数分布)"},     {u"BDX", u"ｸﾞﾗﾌ種類(株価)"},
    {u"BDZ", u"ｸﾞﾗﾌ種類(3D棒)"},       {u"BEA", u"ｸﾞﾗﾌ種類(3D折線)"},       {u"BEB", u"ｸﾞﾗﾌ種類(3D面)"},
    {u"BEC", u"ｸﾞﾗﾌ種類(3D散布図)"},
};
constexpr ToolBoxButton kTextDirectionButtons[] = {
    {u"BED", u"ｸﾞﾗﾌ文字方向(横)"},     {u"BEE", u"ｸﾞﾗﾌ文字方向(縦)"},       {u"BEF", u"ｸﾞﾗﾌ文字方向(尻下がり)"},
    {u"BEG", u"ｸﾞﾗﾌ文字方向(尻上がり)"}, {u"BEH", u"ｸﾞﾗﾌ文字方向(仰向け)"},
};
// The header promises callers positions 1 to 16 and 1 to 5, so a button added or dropped stops the
// build here until that promise is adjusted.
static_assert(std::size(kKindButtons) == 16 && std::size(kTextDirectionButtons) == 5);
// The text-direction buttons are added in this order, each at its own position.
constexpr int kTextDirectionAddOrder[] = {1, 2, 4, 3, 5};

template <std::size_t N>
std::u16string_view NameAt(const ToolBoxButton (&table)[N], int position) {
  // Position 1 is table[0] and position 16 of the kind table is table[15]; 0 and 17 fall outside
  // and give an empty view.
  return position >= 1 && position <= static_cast<int>(N) ? table[position - 1].name : std::u16string_view();
}

// No range check is made here, so callers pass 1 to N only. The result of Add is dropped, and the
// loops go on whatever it reports.
template <std::size_t N>
void AddButton(IUvraObject* window, const ToolBoxButton (&table)[N], int position) {
  static_cast<void>(CallMethodByName(window, u"Add", nullptr,
                                     {MacroCallArg::Long(position), MacroCallArg::Text(table[position - 1].code)}));
}

void KindCreateWindowFunction(MacroArgList& args, MacroValue&) {
  MacroObjectRef holder;
  IUvraObject* window = ArgumentObject(*args.GetArg(0), holder);
  if (!window) return;
  for (int position = 1; position <= static_cast<int>(std::size(kKindButtons)); ++position) {
    AddButton(window, kKindButtons, position);
  }
}

void CharCreateWindowFunction(MacroArgList& args, MacroValue&) {
  MacroObjectRef holder;
  IUvraObject* window = ArgumentObject(*args.GetArg(0), holder);
  if (!window) return;
  // The third call sends position 4 with BEG and the fourth position 3 with BEF: the order of the
  // calls differs from the table, not the pairing of position and code.
  for (const int position : kTextDirectionAddOrder) AddButton(window, kTextDirectionButtons, position);
}

template <std::u16string_view (*Name)(int)>
void CommandSetNameFunction(MacroArgList& args, MacroValue& result) {
  const std::u16string name(Name(args.GetArg(0)->ToLong()));
  result.SetString(automation::MacroStringRef(name.c_str()));
}

// The tool's hint from the status object and its macros from the named
// library of the current system project (an empty object when a step on
// the way gives none).
void AddToolMacros(MacroArgList& args, const char16_t* library) {
  MacroObjectRef holder;
  const std::u16string name = ValueText(*args.GetArg(0));
  IUvraObject* tool = ArgumentObject(*args.GetArg(1), holder);
  if (!tool) return;
  SetToolHint(tool, name);
  MacroObjectRef application, projects, system, elements, source;
  application.Attach(GetApplicationObject(), false);
  // Stays null unless all three properties are reached, and ReadFrom is called either way. The
  // holders are declared outside the nested tests so that they last until that call.
  IUvraObject* found = nullptr;
  if (IUvraObject* p = GetObjectProperty(application.Get(), kHostProjects, projects)) {
    if (IUvraObject* s = GetObjectProperty(p, u"SystemCurrent", system)) {
      if (IUvraObject* e = GetObjectProperty(s, u"Elements", elements)) found = ProjectElementObject(e, library, source);
    }
  }
  MacroObjectRef macros;
  static_cast<void>(CallMethodByName(GetObjectProperty(tool, u"Macros", macros), u"ReadFrom", nullptr,
                                     {MacroCallArg::Object23(found)}));
}

template <std::size_t I>
void AddToolMacrosFunction(MacroArgList& args, MacroValue&) {
  static constexpr const char16_t* kLibraries[] = {u"Gtbxkind", u"Gtbxchar", u"GTbxarrow"};
  AddToolMacros(args, kLibraries[I]);
}

}  // namespace

std::u16string_view ChartKindCommandSetName(int position) { return NameAt(kKindButtons, position); }
std::u16string_view ChartTextDirectionCommandSetName(int position) { return NameAt(kTextDirectionButtons, position); }

void BindChartToolBoxFunctions() {
  static constexpr std::pair<const char16_t*, LibraryFunction> kFunctions[] = {
      {u"G_KIND_TBXCREATEWINDOW", &KindCreateWindowFunction},
      {u"G_KIND_GETCOMMANDSETNAME", &CommandSetNameFunction<&ChartKindCommandSetName>},
      {u"ADDTOOLBOXMACROSGPHKIND", &AddToolMacrosFunction<0>},
      {u"G_CHAR_TBXCREATEWINDOW", &CharCreateWindowFunction},
      {u"G_CHAR_GETCOMMANDSETNAME", &CommandSetNameFunction<&ChartTextDirectionCommandSetName>},
      {u"ADDTOOLBOXMACROSGPHCHAR", &AddToolMacrosFunction<1>},
      {u"ADDTOOLBOXMACROSGPHARROW", &AddToolMacrosFunction<2>},
  };
  for (const auto& [name, function] : kFunctions) static_cast<void>(BindLibraryFunction(name, function));
}

}  // namespace mavo::mavolib
