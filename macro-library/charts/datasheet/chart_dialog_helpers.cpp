/*
 * Serves chart dialog scripts with three independent functions, bound by name, that work on host
 * objects through named properties and methods. One fills a preview chart from a source, one turns
 * a range into reference text that depends on where the chart being edited lies, and one copies
 * border and interior settings from one element to another. The small copy helpers accept null
 * objects, so a part that can't be had is passed over and the rest is still copied. No state is
 * kept between calls.
 */
#include "macro-library/charts/datasheet/chart_dialog_helpers.h"

#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/charts/chart_access.h"
#include "macro-library/charts/datasheet/sheet_addressing.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_text.h"
#include "platform/com/unknown.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_enumerator.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

constexpr double kPreviewZoom = 0.7;
constexpr std::int32_t kPreviewDisplayMode = 3;
constexpr double kSampleBorderWeight = 3.0;
constexpr std::int32_t kCopyInterior = 2;
constexpr std::int32_t kOwnSheet = 1, kOtherSheet = 2, kOtherBook = 3;
constexpr int kNameComparison = 1;

// (source, preview chart)
void SetForVisualGuidanceFunction(MacroArgList& args, MacroValue&) {
  MacroObjectRef sourceHolder, previewHolder;
  IUvraObject* source = ArgumentObject(*args.GetArg(0), sourceHolder);
  IUvraObject* preview = ArgumentObject(*args.GetArg(1), previewHolder);
  if (!preview) return;
  // The source is passed on even when it is null; only a missing preview ends the call. ReadFrom
  // comes first so that the zoom, interaction and display settings below are laid over what it
  // brings.
  static_cast<void>(CallMethodByName(preview, u"ReadFrom", nullptr, {MacroCallArg::Object(source)}));
  static_cast<void>(PutPropertyByName(preview, u"Zoom", {MacroCallArg::Double(kPreviewZoom)}));
  static_cast<void>(PutPropertyByName(preview, u"Interactive", {MacroCallArg::Bool(false)}));
  static_cast<void>(PutPropertyByName(preview, u"DisplayMode", {MacroCallArg::Long(kPreviewDisplayMode)}));
}

// The name of a sheet and the full name of its book.
void SheetAndBook(IUvraObject* sheet, std::u16string& sheetName, std::u16string& bookName) {
  // Both outputs keep their value, empty at the callers here, when there is no sheet, and bookName
  // does so too when the sheet gives no parent.
  if (!sheet) return;
  sheetName = GetTextProperty(sheet, u"Name");
  MacroObjectRef bookHolder;
  if (IUvraObject* book = GetObjectProperty(sheet, u"Parent", bookHolder)) bookName = GetTextProperty(book, u"FullName");
}

// (range, absolute flag) -> "=" and the range's address of the kind its
// place asks: its own sheet, another sheet of the chart's book, another book.
void GetObjectAddressFunction(MacroArgList& args, MacroValue& result) {
  MacroObjectRef rangeHolder, chartHolder, chartSheetHolder, rangeSheetHolder;
  IUvraObject* range = ArgumentObject(*args.GetArg(0), rangeHolder);
  const bool absolute = args.GetArg(1)->ToBool();
  result.Reset();
  if (!range) return SetUtf16Text(result, u"=");
  std::u16string chartSheet, chartBook, rangeSheet, rangeBook;
  // Without a chart being edited the range counts as on the chart's own sheet.
  std::int32_t kind = kOwnSheet;
  if (IUvraObject* chart = GetActiveChartObject(chartHolder)) {
    SheetAndBook(GetObjectProperty(chart, u"Parent", chartSheetHolder), chartSheet, chartBook);
    SheetAndBook(GetObjectProperty(range, u"Parent", rangeSheetHolder), rangeSheet, rangeBook);
    // Books are compared before sheets because two books can each have a sheet of the same name. A
    // range on Sheet1 of one book, with the chart on Sheet1 of another, gives kind 3; within one
    // book, Sheet1 against Sheet2 gives kind 2.
    if (automation::CompareTextViews(chartBook, rangeBook, kNameComparison) != 0) {
      kind = kOtherBook;
    } else if (automation::CompareTextViews(chartSheet, rangeSheet, kNameComparison) != 0) {
      kind = kOtherSheet;
    }
  }
  MacroValue address;
  // The absolute flag goes in three times, negated in the first two places: true sends false,
  // false, true and the kind, while false sends true, true, false and the kind.
  static_cast<void>(CallMethodByName(range, u"Address", &address,
                                     {MacroCallArg::Bool(!absolute), MacroCallArg::Bool(!absolute),
                                      MacroCallArg::Bool(absolute), MacroCallArg::Long(kind)}));
  SetUtf16Text(result, u"=" + Utf16TextOf(address));
}

// A null object gives a null part, which lets a path such as Interior, Pattern be followed without
// a test at each step.
IUvraObject* Part(IUvraObject* object, const char16_t* name, MacroObjectRef& holder) {
  return object ? GetObjectProperty(object, name, holder) : nullptr;
}

// A property that can't be read leaves the target's value alone instead of writing a default.
// CopyShort and CopyLong keep the same rule and differ in the type the value is converted to and
// sent as.
void CopyBool(IUvraObject* to, IUvraObject* from, const char16_t* name) {
  if (!to || !from) return;
  MacroValue value;
  if (!GetPropertyByName(from, name, value)) return;
  static_cast<void>(PutPropertyByName(to, name, {MacroCallArg::Bool(value.ToBool())}));
}

void CopyShort(IUvraObject* to, IUvraObject* from, const char16_t* name) {
  if (!to || !from) return;
  MacroValue value;
  if (!GetPropertyByName(from, name, value)) return;
  static_cast<void>(PutPropertyByName(to, name, {MacroCallArg::Short(value.ToShort())}));
}

void CopyLong(IUvraObject* to, IUvraObject* from, const char16_t* name) {
  if (!to || !from) return;
  MacroValue value;
  if (!GetPropertyByName(from, name, value)) return;
  static_cast<void>(PutPropertyByName(to, name, {MacroCallArg::Long(value.ToLong())}));
}

// Each transition colour of the source added to the sample; a failure ends
// the walk quietly.
void CopyTransitionColors(IUvraObject* sample, IUvraObject* source) {
  if (!sample || !source) return;
  static_cast<void>(WalkItems(source, [&](IUvraObject* colour) {
    if (!colour) return;
    MacroValue position, value;
    static_cast<void>(GetPropertyByName(colour, u"Position", position));
    static_cast<void>(GetPropertyByName(colour, u"Color", value));
    static_cast<void>(CallMethodByName(sample, u"Add", nullptr,
                                       {MacroCallArg::Short(position.ToShort()), MacroCallArg::Long(value.ToLong())}));
  }));
}

// (sample element, source element, mode)
void CreateColorSampleFunction(MacroArgList& args, MacroValue&) {
  // The holders are declared together at the top so that each object reached below lasts until the
  // function returns, whichever exit is taken.
  MacroObjectRef sampleHolder, sourceHolder, fromBorder, toBorder, toInterior, fromInterior, fromPattern, toPattern,
      fromGradation, toGradation, fromColours, toColours;
  IUvraObject* sample = ArgumentObject(*args.GetArg(0), sampleHolder);
  IUvraObject* source = ArgumentObject(*args.GetArg(1), sourceHolder);
  const std::int32_t mode = args.GetArg(2)->ToLong();
  IUvraObject* sourceBorder = Part(source, u"Border", fromBorder);
  IUvraObject* sampleBorder = Part(sample, u"Border", toBorder);
  // The weight is fixed at 3.0 and the source's own is not read; the line style and colour below
  // do follow the source.
  if (sampleBorder) static_cast<void>(PutPropertyByName(sampleBorder, u"Weight", {MacroCallArg::Double(kSampleBorderWeight)}));
  CopyShort(sampleBorder, sourceBorder, u"LineStyle");
  CopyLong(sampleBorder, sourceBorder, u"Color");
  IUvraObject* sampleInterior = Part(sample, u"Interior", toInterior);
  // Any mode but 2 ends here with interior type 0, so the sample's pattern and gradation keep what
  // they had.
  if (mode != kCopyInterior) {
    if (sampleInterior) static_cast<void>(PutPropertyByName(sampleInterior, u"InteriorType", {MacroCallArg::Short(0)}));
    return;
  }
  IUvraObject* sourceInterior = Part(source, u"Interior", fromInterior);
  CopyShort(sampleInterior, sourceInterior, u"InteriorType");
  IUvraObject* sourcePattern = Part(sourceInterior, u"Pattern", fromPattern);
  IUvraObject* samplePattern = Part(sampleInterior, u"Pattern", toPattern);
  CopyShort(samplePattern, sourcePattern, u"PatternStyle");
  CopyLong(samplePattern, sourcePattern, u"Color");
  CopyLong(samplePattern, sourcePattern, u"BackgroundColor");
  CopyBool(samplePattern, sourcePattern, u"Transparent");
  IUvraObject* sourceGradation = Part(sourceInterior, u"Gradation", fromGradation);
  IUvraObject* sampleGradation = Part(sampleInterior, u"Gradation", toGradation);
  CopyLong(sampleGradation, sourceGradation, u"BorderColor");
  CopyLong(sampleGradation, sourceGradation, u"CenterColor");
  for (const char16_t* name : {u"CenterX", u"CenterY", u"GradationType", u"SlantAngle"}) {
    CopyShort(sampleGradation, sourceGradation, name);
  }
  // Either part may be null, when an interior gives no gradation for example, and then no colours
  // are walked or added.
  CopyTransitionColors(Part(sampleGradation, u"TransitionColors", toColours),
                       Part(sourceGradation, u"TransitionColors", fromColours));
}

}  // namespace

void BindChartDialogHelperFunctions() {
  static_cast<void>(BindLibraryFunction(u"GPH_SETFORVISUALGUIDANCE", &SetForVisualGuidanceFunction));
  static_cast<void>(BindLibraryFunction(u"GLB_GETOBJECTADDRESS", &GetObjectAddressFunction));
  static_cast<void>(BindLibraryFunction(u"GPH_CREATECOLORSAMPLE", &CreateColorSampleFunction));
}

}  // namespace mavo::mavolib
