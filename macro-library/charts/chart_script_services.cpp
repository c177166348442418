/*
 * Makes the chart tables, the dialog helpers and the number-format converters callable from
 * macros; each bound function unpacks its arguments, calls a routine and fills the result. The
 * larger part translates number formats. One way, a macro array is read key by key into a
 * FormatValueArray and written out as a format code; the other way, a code is parsed with the help
 * of two runtime functions and the values are stored in a new macro array. The only lasting object
 * is the pair of callbacks for those functions, built on first use.
 */
#include "macro-library/charts/chart_script_services.h"

#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/charts/chart_access.h"
#include "macro-library/charts/chart_dialog_routines.h"
#include "macro-library/charts/chart_form.h"
#include "macro-library/charts/chart_tables.h"
#include "macro-library/charts/datasheet/sheet_layout.h"
#include "macro-library/charts/number_format_language.h"
#include "macro-library/charts/number_format_reader.h"
#include "macro-library/charts/number_format_writer.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_text.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroValue;
using platform::MacroRuntimeError;
using platform::MacroTypeOf;

namespace {

// Every key a format value array may hold, as the dialog names them.
constexpr const char16_t* kFormatKeys[] = {
    u"Type",      u"Group",  u"DecPl",   u"Minus",     u"Plus",  u"SignPos", u"Zero",      u"Sep",
    u"FillChar",  u"IntPl",  u"EnableIntPl", u"Symbol", u"SymbolPos", u"Color", u"Unit", u"NumType",
    u"DateOrder", u"Year",   u"Month",   u"Week",      u"Period", u"DateSep", u"TimeOrder", u"AMPM",
    u"AMPMPos",   u"TimeSep", u"Order",  u"Sec",       u"Name",
};
// Applies to whichever key holds an array, and its elements are read at second index 1 to 3.
constexpr std::int32_t kPeriodElements = 3;

// What the runtime's conversions make of an element; one it refuses reads
// as 0, false or the empty text, so the writer never fails.
FormatValue Converted(const MacroValue& element) {
  FormatValue v;
  // The tag settles only the kind. Number, truth and text are then all tried for a single value,
  // so the writer can read whichever form it needs.
  switch (MacroTypeOf(element.tag)) {
    case platform::kMacroEmpty: return v;
    case platform::kMacroBool: v.kind = FormatValue::Kind::kBool; break;
    case platform::kMacroString: v.kind = FormatValue::Kind::kText; break;
    // An array has no single value to convert, so it returns early and ReadFormatArray fills its
    // items.
    case platform::kMacroArray: v.kind = FormatValue::Kind::kList; return v;
    default: v.kind = FormatValue::Kind::kNumber; break;
  }
  // Each conversion has its own try block, so one refusal does not cost the others: a text that is
  // no number keeps its text and merely leaves the number at its default. The last error is
  // cleared so that the swallowed failure does not stay behind in the runtime.
  try {
    v.number = element.ToLong();
  } catch (const MacroRuntimeError&) {
    platform::MacroClearLastError();
  }
  try {
    v.truth = element.ToBool();
  } catch (const MacroRuntimeError&) {
    platform::MacroClearLastError();
  }
  try {
    v.text = Utf16TextOf(element);
  } catch (const MacroRuntimeError&) {
    platform::MacroClearLastError();
  }
  return v;
}

FormatValueArray ReadFormatArray(const platform::MacroValueRecord& array) {
  FormatValueArray values;
  for (const char16_t* key : kFormatKeys) {
    MacroValue element;
    // A key the array lacks is left out of the values altogether, which differs from a key present
    // but Empty. Keys outside kFormatKeys are never asked for and so get lost.
    if (!GetArrayElement(array, element, {MacroCallArg::Text(key)})) continue;
    FormatValue v = Converted(element);
    if (v.kind == FormatValue::Kind::kList) {
      for (std::int32_t i = 1; i <= kPeriodElements; ++i) {
        MacroValue item;
        // A missing item still adds a default value, so the list has three entries and each keeps
        // its position.
        v.items.push_back(GetArrayElement(array, item, {MacroCallArg::Text(key), MacroCallArg::Long(i)})
                              ? Converted(item)
                              : FormatValue());
      }
    }
    values.Set(key, std::move(v));
  }
  return values;
}

MacroCallArg ArgOf(const FormatValue& v) {
  switch (v.kind) {
    case FormatValue::Kind::kNumber: return MacroCallArg::Long(v.number);
    case FormatValue::Kind::kBool: return MacroCallArg::Bool(v.truth);
    case FormatValue::Kind::kText: return MacroCallArg::Text(v.text.c_str());
    // Lists and empty values both become Empty; the items of a list are written separately by
    // WriteFormatArray.
    default: return MacroCallArg::Empty();
  }
}

void WriteFormatArray(const FormatValueArray& values, MacroValue& out) {
  out.Reset();
  out.MakeArray();
  for (const auto& [key, v] : values.Entries()) {
    // A list takes several writes: with three items under a key, the key's own element is set to
    // Empty, then [key, 1], [key, 2] and [key, 3] follow. ReadFormatArray uses the same indexes
    // from 1, so the two must be changed together.
    SetArrayElement(out, ArgOf(v), {MacroCallArg::Text(key.c_str())});
    for (std::size_t i = 0; i < v.items.size(); ++i) {
      SetArrayElement(out, ArgOf(v.items[i]),
                      {MacroCallArg::Text(key.c_str()), MacroCallArg::Long(static_cast<std::int32_t>(i + 1))});
    }
  }
}

// The reader's "FindElement" and "RGB" are the runtime's own.
const FormatRuntime& EngineFormatRuntime() {
  // Built once and handed out by reference. The callbacks capture nothing, so sharing them between
  // calls carries no state over.
  static const FormatRuntime runtime{
      [](std::u16string_view text, const std::vector<std::u16string_view>& list) {
        MacroValue array;
        array.MakeArray();
        for (std::size_t i = 0; i < list.size(); ++i) {
          // A string view need not end in a null character, while the argument is passed as a
          // plain pointer, so each entry is first copied into a string. Entry 0 of the list
          // becomes element 1 of the array.
          const std::u16string entry(list[i]);
          SetArrayElement(array, MacroCallArg::Text(entry.c_str()), {MacroCallArg::Long(static_cast<std::int32_t>(i + 1))});
        }
        const std::u16string sought(text);
        return CallGlobalLong(u"FindElement", {MacroCallArg::Text(sought.c_str()), MacroCallArg::Array(&array)});
      },
      [](std::int32_t r, std::int32_t g, std::int32_t b) {
        return CallGlobalLong(u"RGB", {MacroCallArg::Long(r), MacroCallArg::Long(g), MacroCallArg::Long(b)});
      },
  };
  return runtime;
}

void FormatArrayToStringFunction(MacroArgList& args, MacroValue& result) {
  // The argument may arrive as a reference to the macro's variable, so it is dereferenced before
  // its elements are read.
  const FormatValueArray values = ReadFormatArray(Dereferenced(*args.GetArg(0)));
  std::u16string code;
  FormatArrayToCode(values, code);
  result.Reset();
  SetUtf16Text(result, code);
}

void FormatStringToArrayFunction(MacroArgList& args, MacroValue& result) {
  const std::u16string code = Utf16TextOf(Dereferenced(*args.GetArg(0)));
  const std::optional<FormatValueArray> values = FormatCodeToArray(code, EngineFormatRuntime());
  // A code the reader can't parse gives no values; the result is then reset and holds no array,
  // which is how a macro can tell failure from a parsed format.
  if (!values) {
    result.Reset();
    return;
  }
  WriteFormatArray(*values, result);
}

// The kind table's entry keyed by a name or a TYPE code; a key no row has
// leaves the result as the runtime handed it over.
void TypeInfoFunction(MacroArgList& args, MacroValue& result) {
  LookupChartKind(*args.GetArg(0), args.GetArg(1)->ToLong(), result);
}

void TypeTableFunction(MacroArgList&, MacroValue& result) { GetChartKindTable(result); }

void SelectedChartTypeFunction(MacroArgList&, MacroValue& result) { result.SetLong(GetActiveChartType()); }

void ObjectInfoFunction(MacroArgList& args, MacroValue& result) {
  automation::MacroObjectRef holder;
  platform::IUvraObject* element = ArgumentObject(*args.GetArg(0), holder);
  const std::int32_t column = args.GetArg(1)->ToLong();
  std::u16string text;
  // The text stays empty when the argument holds no object, the column is neither 2 nor 3, or the
  // element's type has no row. The macro then receives an empty text.
  if (element) GetChartObjectTypeText(element, column, text);
  result.Reset();
  SetUtf16Text(result, text);
}

void TextOrientationFunction(MacroArgList&, MacroValue& result) { result.SetLong(GetChartTextOrientation()); }

// The spreadsheet application hosts the same chart macros under its own name.
void IsSpreadsheetFunction(MacroArgList&, MacroValue& result) { result.SetBool(IsCorvelHost()); }

void WaitCursorFunction(MacroArgList& args, MacroValue&) { ShowChartWaitCursor(args.GetArg(0)->ToBool()); }

void ChangeTabIndexFunction(MacroArgList& args, MacroValue&) {
  automation::MacroObjectRef holder;
  // An argument that holds no object is passed over silently.
  if (platform::IUvraObject* control = ArgumentObject(*args.GetArg(0), holder)) MoveControlToFirstTab(control);
}

}  // namespace

void BindChartScriptServices() {
  static_cast<void>(BindLibraryFunction(u"GPH_GETTYPEINFO", &TypeInfoFunction));
  // Both names lead to the same function, so a change to TypeInfoFunction shows under either one.
  static_cast<void>(BindLibraryFunction(u"CVL_GPH_GETTYPEINFO", &TypeInfoFunction));
  static_cast<void>(BindLibraryFunction(u"CVL_GPH_GETTYPETABLE", &TypeTableFunction));
  static_cast<void>(BindLibraryFunction(u"CVL_GETSELECTGRAPHTYPE", &SelectedChartTypeFunction));
  static_cast<void>(BindLibraryFunction(u"GPH_GETOBJECTINFO", &ObjectInfoFunction));
  static_cast<void>(BindLibraryFunction(u"CVL_GETGRAPHTEXTORIENTATION", &TextOrientationFunction));
  static_cast<void>(BindLibraryFunction(u"GPH_IS_CORVEL", &IsSpreadsheetFunction));
  static_cast<void>(BindLibraryFunction(u"CVL_DISPLAYWAITCURSOR", &WaitCursorFunction));
  static_cast<void>(BindLibraryFunction(u"CVL_CHANGETABINDEX", &ChangeTabIndexFunction));
  static_cast<void>(BindLibraryFunction(u"CVL_FORMATARRAYTOSTRING", &FormatArrayToStringFunction));
  static_cast<void>(BindLibraryFunction(u"CVL_FORMATSTRINGTOARRAY", &FormatStringToArrayFunction));
}

}  // namespace mavo::mavolib
