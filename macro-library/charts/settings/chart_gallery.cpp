/*
 * Answers macro calls about the chart gallery from constant tables, and applies a gallery choice
 * to a chart. The entries and the format lists are parallel: an entry gives a type's icon range,
 * and the list in the same row turns an icon's position into the number passed to the chart's
 * Gallery. The wrappers unpack macro arguments and build results, with arrays numbered from 1.
 * Axis names come from a separate table, except for one axis type whose name is built from its
 * group number.
 */
#include "macro-library/charts/settings/chart_gallery.h"

#include <array>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/settings_values.h"
#include "macro-library/charts/chart_tables.h"
#include "macro-library/commandui/argument_checks.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_text.h"
#include "platform/text/char_width.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

// Types must stay 1 to 14 in this order, because MapGalleryFormat uses type - 1 as the row in
// kFormats. The icon ranges run on without gaps from 16 to 102. Names are compared exactly, so the
// half-width letters in some of them matter to GalleryTypeFunction.
constexpr std::array<GalleryEntry, kGalleryEntryCount> kGallery{{
    {1, u"棒", 16, 25},
    {2, u"折線", 26, 33},
    {3, u"面", 34, 41},
    {4, u"円", 42, 48},
    {5, u"ﾄﾞｰﾅﾂ", 49, 55},
    {6, u"ﾚｰﾀﾞｰﾁｬｰﾄ", 56, 61},
    {7, u"XY", 62, 67},
    {8, u"XYZ", 68, 71},
    {9, u"箱ひげ", 72, 72},
    {10, u"度数分布", 73, 73},
    {11, u"株価", 74, 77},
    {12, u"3D", 78, 81},
    {13, u"複合", 82, 90},
    {14, u"絵", 91, 102},
}};

// The server's format numbers of each type's icons, in icon order.
constexpr std::array<std::array<std::int32_t, 12>, kGalleryEntryCount> kFormats{{
    {1, 10, 4, 13, 7, 15, 3, 11, 5, 14},
    {3, 9, 5, 11, 4, 10, 6, 12},
    {1, 5, 2, 6, 3, 7, 4, 8},
    {1, 4, 2, 3, 5, 8, 6},
    {1, 4, 2, 3, 5, 8, 6},
    {1, 2, 3, 4, 5, 6},
    {1, 2, 3, 4, 6, 7},
    {1, 2, 3, 4},
    {1},
    {1},
    {1, 2, 3, 4},
    {1, 2, 3, 4},
    {4, 1, 2, 6, 8, 3, 5, 7, 9},
    {2, 8, 4, 10, 6, 12, 1, 7, 3, 9, 5, 11},
}};

// Each list is as long as its type has icons.
constexpr bool FormatListsFitIcons() {
  for (std::size_t t = 0; t < kGallery.size(); ++t) {
    const std::size_t icons = static_cast<std::size_t>(kGallery[t].lastIcon - kGallery[t].firstIcon + 1);
    for (std::size_t i = 0; i < kFormats[t].size(); ++i) {
      // Rows shorter than twelve are filled with zeros, so a number must be nonzero exactly where
      // the type has an icon. Type 1 has 25 - 16 + 1 = 10 icons: positions 0 to 9 must be filled
      // and 10 and 11 must be zero.
      if ((kFormats[t][i] != 0) != (i < icons)) return false;
    }
  }
  return true;
}
// Checked at build time, so changing an icon range without its format list stops compilation.
static_assert(FormatListsFitIcons());

// The pointer leads into the constant table and stays valid; null means the type is unknown.
const GalleryEntry* EntryOfType(std::int32_t type) {
  for (const GalleryEntry& e : kGallery) {
    if (e.type == type) return &e;
  }
  return nullptr;
}

struct AxisName {
  std::int16_t type;
  const char16_t* name;
};
constexpr std::array<AxisName, 6> kAxisNames{{
    {1, u"Ｘ"}, {2, u"Ｙ"}, {3, u"Ｚ"}, {2028, u"項目"}, {2029, u"系列"}, {2030, u"階級"},
}};
// Left out of kAxisNames because its name is not fixed: GetAxisDisplayName builds it from the axis
// group.
constexpr std::int16_t kGroupedValueAxis = 2044;

// Converts one UTF-16 unit at a time and appends just the number of units the conversion reports,
// not the whole buffer.
std::u16string FullWidth(const std::u16string& text) {
  std::u16string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char16_t converted[2];
    const int n = platform::ConvertWidth(&text[i], 1, platform::kWidthToFull, converted);
    out.append(converted, static_cast<std::size_t>(n));
  }
  return out;
}

void NameArrayFunction(MacroArgList&, MacroValue& result) {
  result.Reset();
  result.MakeArray();
  for (std::size_t i = 0; i < kGallery.size(); ++i) {
    // A string_view does not promise a closing null, so the name is copied to get a terminated
    // string for Text.
    const std::u16string name(kGallery[i].name);
    SetArrayElement(result, MacroCallArg::Text(name.c_str()), {MacroCallArg::Long(static_cast<std::int32_t>(i + 1))});
  }
}

void GalleryTypeFunction(MacroArgList& args, MacroValue& result) {
  const std::u16string name = Utf16TextOf(*args.GetArg(0));
  for (const GalleryEntry& e : kGallery) {
    if (e.name == name) return result.SetLong(e.type);
  }
  // No entry has the name: a number that is no gallery type.
  result.SetLong(0);
}

// An unknown type gives an empty text.
void GalleryNameFunction(MacroArgList& args, MacroValue& result) {
  const GalleryEntry* e = EntryOfType(args.GetArg(0)->ToLong());
  SetUtf16Text(result, e ? e->name : std::u16string_view());
}

// Element 1 is the first icon and element 2 the last, so type 7 gives 62 and 67. For an unknown
// type the array stays without elements rather than holding zeros.
void IconRangeFunction(MacroArgList& args, MacroValue& result) {
  result.Reset();
  result.MakeArray();
  const GalleryEntry* e = EntryOfType(args.GetArg(0)->ToLong());
  if (!e) return;
  SetArrayElement(result, MacroCallArg::Long(e->firstIcon), {MacroCallArg::Long(1)});
  SetArrayElement(result, MacroCallArg::Long(e->lastIcon), {MacroCallArg::Long(2)});
}

void GalleryFunction(MacroArgList& args, MacroValue&) {
  MacroObjectRef holder;
  IUvraObject* chart = ArgumentObject(*args.GetArg(0), holder);
  ApplyChartGallery(chart, args.GetArg(1)->ToLong(), args.GetArg(2)->ToLong());
}

// The array follows the order of ChartKindTable, and these are chart types, not the fourteen
// gallery types.
void AllTypesFunction(MacroArgList&, MacroValue& result) {
  result.Reset();
  result.MakeArray();
  const auto& kinds = ChartKindTable();
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    SetArrayElement(result, MacroCallArg::Long(kinds[i].type), {MacroCallArg::Long(static_cast<std::int32_t>(i + 1))});
  }
}

void AxisNameFunction(MacroArgList& args, MacroValue& result) {
  MacroObjectRef holder;
  IUvraObject* axis = ArgumentObject(*args.GetArg(0), holder);
  std::u16string name;
  GetAxisDisplayName(axis, name);
  SetUtf16Text(result, name);
}

}  // namespace

std::span<const GalleryEntry, kGalleryEntryCount> GalleryTable() { return kGallery; }

// The icon is a position within the type, not a number from the entry's icon range. Type 3, icon 4
// reads row 2, column 3 and gives 6; icon 9 is past that type's eight icons and gives 1. The entry
// must be found before type - 1 is used as an index.
std::int32_t MapGalleryFormat(std::int32_t type, std::int32_t icon) {
  const GalleryEntry* e = EntryOfType(type);
  if (!e || icon < 1 || icon > e->lastIcon - e->firstIcon + 1) return 1;
  return kFormats[static_cast<std::size_t>(type - 1)][static_cast<std::size_t>(icon - 1)];
}

void ApplyChartGallery(IUvraObject* chart, std::int32_t type, std::int32_t icon) {
  // A null chart is raised as an error before any member is called on it.
  if (!chart) RaiseNotAvailable();
  static_cast<void>(CallMethodByName(chart, u"Gallery", nullptr,
                                     {MacroCallArg::Long(type), MacroCallArg::Long(MapGalleryFormat(type, icon))}));
}

void GetAxisDisplayName(IUvraObject* axis, std::u16string& out) {
  if (!axis) RaiseNotAvailable();
  // Set before the lookup, so a type that matches nothing below keeps this general name.
  out = u"軸";
  MacroValue type;
  static_cast<void>(GetPropertyByName(axis, u"Type", type));
  const std::int16_t code = type.ToShort();
  for (const AxisName& a : kAxisNames) {
    if (a.type == code) {
      out = a.name;
      return;
    }
  }
  if (code != kGroupedValueAxis) return;
  MacroValue group;
  static_cast<void>(GetPropertyByName(axis, u"axisgroup", group));
  MacroValue number;
  // The group number goes through a Long to become plain digits, which are then widened: group 1
  // gives "第１".
  number.SetLong(group.ToShort());
  out = FullWidth(u"第" + Utf16TextOf(number));
}

void BindChartGalleryFunctions() {
  static_cast<void>(BindLibraryFunction(u"GPH_GETGALLERYNAMEARRAY", &NameArrayFunction));
  static_cast<void>(BindLibraryFunction(u"GPH_GETGALLERYTYPE", &GalleryTypeFunction));
  static_cast<void>(BindLibraryFunction(u"GPH_GETGALLERYNAME", &GalleryNameFunction));
  static_cast<void>(BindLibraryFunction(u"GPH_GETICONRANGE", &IconRangeFunction));
  static_cast<void>(BindLibraryFunction(u"GPH_GALLERY", &GalleryFunction));
  static_cast<void>(BindLibraryFunction(u"GPH_GETALLTYPEARRAY", &AllTypesFunction));
  static_cast<void>(BindLibraryFunction(u"GPH_GETAXISNAME", &AxisNameFunction));
}

}  // namespace mavo::mavolib
