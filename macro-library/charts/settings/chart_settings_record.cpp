#include "macro-library/charts/settings/chart_settings_record.h"

#include <array>
#include <utility>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_text.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroStringRef;
using automation::MacroValue;
using platform::MacroTypeOf;

namespace {

// How a member is kept and handed out.
enum class Shape : std::uint8_t {
  kLong, kFlag, kObject, kString,
  kIndexed,     // element copies in and out
  kStockValue,  // elements stored and read as they are passed
  kStockName,   // elements kept as texts
  kPair,        // (first, second) in, a copy of the whole out
};

struct SettingRow {
  ChartSetting member;
  const char16_t* getter;
  const char16_t* setter;
  Shape shape;
  bool cleared;  // by GPH_CLEANVALUES
};

using S = ChartSetting;
constexpr std::array<SettingRow, kChartSettingCount> kRows{{
    {S::kChartObj, u"MW_GETCHARTOBJ", u"MW_SETCHARTOBJ", Shape::kObject, true},
    {S::kGallery, u"MW_GETGALLERY", u"MW_SETGALLERY", Shape::kLong, true},
    {S::kFormat, u"MW_GETFORMAT", u"MW_SETFORMAT", Shape::kLong, true},
    {S::kIndex, u"MW_GETINDEX", u"MW_SETINDEX", Shape::kLong, true},
    {S::kDirection, u"MW_GETDIRECTION", u"MW_SETDIRECTION", Shape::kLong, true},
    {S::kSeriesLabels, u"MW_GETSERIESLABELS", u"MW_SETSERIESLABELS", Shape::kLong, true},
    {S::kCategoryLabels, u"MW_GETCATEGORYLABELS", u"MW_SETCATEGORYLABELS", Shape::kLong, true},
    {S::kPaired, u"MW_GETPAIRED", u"MW_SETPAIRED", Shape::kLong, true},
    {S::kDetail, u"MW_GETDETAIL", u"MW_SETDETAIL", Shape::kIndexed, true},
    {S::kDetail1, u"MW_GETDETAIL1", u"MW_SETDETAIL1", Shape::kIndexed, false},
    {S::kChild, u"MW_GETCHILD", u"MW_SETCHILD", Shape::kFlag, true},
    {S::kCount, u"MW_GETCOUNT", u"MW_SETCOUNT", Shape::kLong, true},
    {S::kCount1, u"MW_GETCOUNT1", u"MW_SETCOUNT1", Shape::kLong, false},
    {S::kTitle, u"MW_GETTITLE", u"MW_SETTITLE", Shape::kPair, true},
    {S::kSubTitle, u"MW_GETSUBTITLE", u"MW_SETSUBTITLE", Shape::kPair, true},
    {S::kTitlePos, u"MW_GETTITLEPOS", u"MW_SETTITLEPOS", Shape::kString, true},
    {S::kLegend, u"MW_GETLEGEND", u"MW_SETLEGEND", Shape::kFlag, true},
    {S::kCategoryTitle, u"MW_GETCATEGORYTITLE", u"MW_SETCATEGORYTITLE", Shape::kPair, true},
    {S::kValueTitle, u"MW_GETVALUETITLE", u"MW_SETVALUETITLE", Shape::kPair, true},
    {S::kExtraTitle, u"MW_GETEXTRATITLE", u"MW_SETEXTRATITLE", Shape::kPair, true},
    {S::kStockCount, u"MW_GETSTOCKCOUNT", u"MW_SETSTOCKCOUNT", Shape::kLong, true},
    {S::kStockValue, u"MW_GETSTOCKVALUE", u"MW_SETSTOCKVALUE", Shape::kStockValue, true},
    {S::kStockName, u"MW_GETSTOCKNAME", u"MW_SETSTOCKNAME", Shape::kStockName, true},
    {S::kCateObj, u"MW_GETCATEOBJ", u"MW_SETCATEOBJ", Shape::kObject, true},
    {S::kValueObj, u"MW_GETVALUEOBJ", u"MW_SETVALUEOBJ", Shape::kObject, true},
    {S::kExtraObj, u"MW_GETEXTRAOBJ", u"MW_SETEXTRAOBJ", Shape::kObject, true},
    {S::kTheIndex, u"MW_GETTHEINDEX", u"MW_SETTHEINDEX", Shape::kIndexed, true},
    {S::kIndexCount, u"MW_GETINDEXCOUNT", u"MW_SETINDEXCOUNT", Shape::kLong, true},
}};

constexpr bool RowsInMemberOrder() {
  for (std::size_t i = 0; i < kRows.size(); ++i) {
    if (static_cast<std::size_t>(kRows[i].member) != i) return false;
  }
  return true;
}
static_assert(RowsInMemberOrder());

std::size_t At(ChartSetting member) { return static_cast<std::size_t>(member); }

// An array member becomes an empty array on first use.
MacroValue& ArrayOf(std::size_t i) {
  MacroValue& v = ChartSettingsRecord().values[i];
  if (v.Type() != platform::kMacroArray) {
    v.Reset();
    v.MakeArray();
  }
  return v;
}

void ClearMember(std::size_t i) {
  ChartSettings& s = ChartSettingsRecord();
  s.numbers[i] = 0;
  s.objects[i].Release();
  s.values[i].Reset();
  if (kRows[i].shape == Shape::kString) s.titlePos.clear();
}

// An owned copy of a value: a reference followed and checked, an array copied.
void OwnedCopy(const MacroValueRecord& source, MacroValue& out) {
  MacroValue view;
  view.ViewCheckedDeref(source);
  out.Reset();
  MacroCopyValue(out, view);
}

void Get(std::size_t i, MacroArgList& args, MacroValue& result) {
  ChartSettings& s = ChartSettingsRecord();
  switch (kRows[i].shape) {
    case Shape::kLong: return result.SetLong(s.numbers[i]);
    case Shape::kFlag: static_cast<void>(result.SetBool(s.numbers[i])); return;
    case Shape::kObject:
      if (s.objects[i].Get()) result.SetObject(s.objects[i].Get(), automation::kObjectAddRef);
      return;
    case Shape::kString: return SetUtf16Text(result, s.titlePos);
    case Shape::kPair:
      result.Reset();
      if (s.values[i].Type() == platform::kMacroArray) MacroCopyValue(result, s.values[i]);
      return;
    default: break;
  }
  const std::int32_t index = args.GetArg(0)->ToLong();
  result.Reset();
  const bool wasEmpty = s.values[i].Type() != platform::kMacroArray;
  MacroValue& array = ArrayOf(i);
  if (kRows[i].shape == Shape::kStockName) {
    MacroValue element;
    if (!wasEmpty && GetArrayElement(array, element, {MacroCallArg::Long(index)})) {
      MacroStringRef text;
      element.ToString(text);
      return result.SetString(text);
    }
    return SetUtf16Text(result, u"");
  }
  if (wasEmpty) return;
  if (kRows[i].shape == Shape::kStockValue) {
    static_cast<void>(GetArrayElement(array, result, {MacroCallArg::Long(index)}));
    return;
  }
  MacroValue element;
  if (GetArrayElement(array, element, {MacroCallArg::Long(index)})) OwnedCopy(element, result);
}

void Set(std::size_t i, MacroArgList& args) {
  ChartSettings& s = ChartSettingsRecord();
  const MacroValue& first = *args.GetArg(0);
  switch (kRows[i].shape) {
    case Shape::kLong: s.numbers[i] = first.ToLong(); return;
    case Shape::kFlag: s.numbers[i] = first.ToBool() ? 1 : 0; return;
    case Shape::kObject: {
      MacroObjectRef taken;
      IUvraObject* object = TakeObject(Dereferenced(first), taken);
      if (object && !object->IsValid()) object = nullptr;
      s.objects[i].Attach(object, true);
      return;
    }
    case Shape::kString: s.titlePos = Utf16TextOf(first); return;
    case Shape::kPair: {
      MacroValue a, b;
      OwnedCopy(first, a);
      OwnedCopy(*args.GetArg(1), b);
      MacroValue pair;
      pair.MakeArray();
      automation::MacroArray::SetByIndex(pair, 1, a);
      automation::MacroArray::SetByIndex(pair, 2, b);
      s.values[i].Reset();
      MacroMoveValue(s.values[i], pair);
      return;
    }
    default: break;
  }
  const std::int32_t index = first.ToLong();
  const MacroValue& given = *args.GetArg(1);
  MacroValue element;
  if (kRows[i].shape == Shape::kStockName) {
    SetUtf16Text(element, Utf16TextOf(given));
  } else if (kRows[i].shape == Shape::kStockValue) {
    MacroCopyValue(element, given);
  } else {
    OwnedCopy(given, element);
  }
  automation::MacroArray::SetByIndex(ArrayOf(i), index, element);
}

template <std::size_t I>
void GetterOf(MacroArgList& args, MacroValue& result) {
  Get(I, args, result);
}
template <std::size_t I>
void SetterOf(MacroArgList& args, MacroValue&) {
  Set(I, args);
}

template <std::size_t... I>
void BindRows(std::index_sequence<I...>) {
  (static_cast<void>(BindLibraryFunction(kRows[I].getter, &GetterOf<I>)), ...);
  (static_cast<void>(BindLibraryFunction(kRows[I].setter, &SetterOf<I>)), ...);
}

void CleanValuesFunction(MacroArgList&, MacroValue&) { ClearChartSettings(); }

}  // namespace

ChartSettings& ChartSettingsRecord() {
  static ChartSettings record;
  return record;
}

std::int32_t ChartSettingNumber(ChartSetting member) { return ChartSettingsRecord().numbers[At(member)]; }

IUvraObject* ChartSettingObject(ChartSetting member) { return ChartSettingsRecord().objects[At(member)].Get(); }

void ChartSettingElement(ChartSetting member, std::int32_t index, MacroValue& out) {
  out.Reset();
  const MacroValue& array = ChartSettingsRecord().values[At(member)];
  if (array.Type() != platform::kMacroArray) return;
  MacroValue element;
  if (GetArrayElement(array, element, {MacroCallArg::Long(index)})) OwnedCopy(element, out);
}

void ChartSettingPair(ChartSetting member, MacroValue& out) {
  out.Reset();
  const MacroValue& pair = ChartSettingsRecord().values[At(member)];
  if (pair.Type() == platform::kMacroArray) MacroCopyValue(out, pair);
}

void ClearChartSettings() {
  for (std::size_t i = 0; i < kRows.size(); ++i) {
    if (kRows[i].cleared) ClearMember(i);
  }
}

void ReleaseChartSettings() {
  for (MacroObjectRef& held : ChartSettingsRecord().objects) held.Release();
}

void ResetChartSettingsForTests() {
  for (std::size_t i = 0; i < kRows.size(); ++i) ClearMember(i);
}

void BindChartSettingsRecordFunctions() {
  BindRows(std::make_index_sequence<kChartSettingCount>());
  static_cast<void>(BindLibraryFunction(u"GPH_CLEANVALUES", &CleanValuesFunction));
}

}  // namespace mavo::mavolib
