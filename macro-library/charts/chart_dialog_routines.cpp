/*
 * Fills the value arrays that dialogs of the chart macro project work on, opens the dialogs, and
 * reads their answers back. The two dialogs that return values go through RunChartDialog, which
 * replaces the array it is given with the dialog's result, so entries put in beforehand must not
 * be expected afterwards. The file dialog is opened directly through OpenDialog, after its object
 * has been handed over. MoveControlToFirstTab stands apart from these and rewrites only TabIndex
 * values.
 */
#include "macro-library/charts/chart_dialog_routines.h"

#include <vector>

#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/chart_object_cache.h"
#include "macro-library/charts/chart_dialog_runner.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/macro_call_values.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using platform::IUvraObject;

namespace {
constexpr char16_t kFileDialog[] = u"FileS01";
constexpr char16_t kFigureAttributes[] = u"図属性2";
constexpr char16_t kNumberFormat[] = u"sd形式";

MacroCallArg Row3(std::int32_t k) { return MacroCallArg::Long(k); }
}  // namespace

std::int32_t RunFigureAttributeDialog(IUvraObject* object) {
  // A reference into the chart cache, so the assignments below are what the next run starts from.
  std::int32_t(&kept)[2] = ChartCache().figureAttributes2;
  automation::MacroValue values;
  values.MakeArray();
  SetArrayElement(values, MacroCallArg::Object(object), {Row3(3), MacroCallArg::Long(1)});
  SetArrayElement(values, MacroCallArg::Long(kept[0]), {Row3(3), MacroCallArg::Long(2)});
  SetArrayElement(values, MacroCallArg::Long(kept[1]), {Row3(3), MacroCallArg::Long(3)});
  const std::int32_t code = RunChartDialog(kFigureAttributes, values, false);
  automation::MacroValue which, second, first;
  // From here on values holds the result, not what was put in. Element (3, 5) decides: (3, 3) is
  // kept in either case, (3, 2) only when (3, 5) reads as zero.
  static_cast<void>(GetArrayElement(values, which, {Row3(3), MacroCallArg::Long(5)}));
  static_cast<void>(GetArrayElement(values, second, {Row3(3), MacroCallArg::Long(3)}));
  kept[1] = second.ToLong();
  if (which.ToLong() == 0) {
    static_cast<void>(GetArrayElement(values, first, {Row3(3), MacroCallArg::Long(2)}));
    kept[0] = first.ToLong();
  }
  return code;
}

std::int32_t RunNumberFormatDialog(const char16_t* caption, std::u16string& format, bool selectButton, bool tagButton,
                                   IUvraObject* document) {
  automation::MacroValue values;
  values.MakeArray();
  const MacroCallArg code = MacroCallArg::Text(format.c_str());
  SetArrayElement(values, code, {MacroCallArg::Long(2), MacroCallArg::Long(1)});
  SetArrayElement(values, code, {Row3(3), MacroCallArg::Long(1)});
  // The options form a keyed array below (3, 2), so the caption ends up at (3, 2, "Caption").
  const auto option = [&values](const char16_t* key, const MacroCallArg& value) {
    SetArrayElement(values, value, {Row3(3), MacroCallArg::Long(2), MacroCallArg::Text(key)});
  };
  option(u"Caption", MacroCallArg::Text(caption));
  option(u"NumberFormat", code);
  option(u"RegBtn", MacroCallArg::Long(0));
  option(u"SelBtn", MacroCallArg::Bool(selectButton));
  option(u"TagBtn", MacroCallArg::Bool(tagButton));
  option(u"Document", MacroCallArg::Object(document));
  option(u"ShtChk", MacroCallArg::Bool(false));
  SetArrayElement(values, MacroCallArg::Empty(), {Row3(3), MacroCallArg::Long(4)});
  // Leaving here comes before format is assigned, so a cancelled dialog keeps the caller's text.
  if (RunChartDialog(kNumberFormat, values, false) != 0) return 1;
  automation::MacroValue chosen, flag;
  static_cast<void>(GetArrayElement(values, chosen, {Row3(3), MacroCallArg::Long(1)}));
  format = ValueText(chosen);
  static_cast<void>(GetArrayElement(values, flag, {Row3(3), MacroCallArg::Long(3)}));
  // Both answers mean accepted; 1 is already taken by the cancelled case.
  return flag.ToBool() ? 2 : 0;
}

void OpenChartFileDialog(const platform::MacroValueRecord& value) {
  automation::MacroObjectRef holder;
  platform::IUvraObject* object = ArgumentObject(value, holder);
  automation::MacroValue ignored;
  // Must come before OpenDialog. The call is made even without an object, with an empty value in
  // its place.
  CallLibraryFunction(u"MAVO_SETDIALOGOBJECT", ignored, {object ? MacroCallArg::Object(object) : MacroCallArg::Empty()});
  CallGlobalFunction(u"OpenDialog", nullptr, {MacroCallArg::Text(kFileDialog), MacroCallArg::Empty()});
}

namespace {

// The tab index of the control at position k of the collection; false when
// it has none.
bool TabIndexAt(IUvraObject* controls, std::int32_t k, automation::MacroObjectRef& control, std::int32_t& index) {
  automation::MacroValue item;
  if (!CallMethodByName(controls, u"Item", &item, {MacroCallArg::Long(k)})) return false;
  if (!TakeObject(item, control)) return false;
  automation::MacroValue tab;
  // The control is already filled when this fails, so only the return value tells whether index
  // can be used.
  if (!GetPropertyByName(control.Get(), u"TabIndex", tab)) return false;
  index = tab.ToLong();
  return true;
}

}  // namespace

void MoveControlToFirstTab(IUvraObject* control) {
  try {
    automation::MacroObjectRef formHolder, controlsHolder;
    IUvraObject* form = GetObjectProperty(control, u"Parent", formHolder);
    if (!form) return;
    automation::MacroValue first;
    if (!GetPropertyByName(control, u"TabIndex", first)) return;
    const std::int32_t t = first.ToLong();
    IUvraObject* controls = GetObjectProperty(form, u"Controls", controlsHolder);
    if (!controls) return;
    const std::int32_t n = GetLongProperty(controls, u"Count");
    // The first pass collects every new index before the second writes one, so a control without a
    // tab index leaves the form as it was.
    std::vector<std::int32_t> renumbered;
    for (std::int32_t k = 1; k <= n; ++k) {
      automation::MacroObjectRef each;
      std::int32_t i = 0;
      if (!TabIndexAt(controls, k, each, i)) return;
      // A rotation to 1..n. With n = 5 and t = 3, index 3 becomes 1, 4 becomes 2, 5 becomes 3, 1
      // becomes 5 + 1 - 3 + 1 = 4 and 2 becomes 5.
      renumbered.push_back(i == t ? 1 : i > t ? i - t + 1 : n + i - t + 1);
    }
    for (std::int32_t k = 1; k <= n; ++k) {
      automation::MacroObjectRef each;
      std::int32_t i = 0;
      // Fetches the control again, as the first pass kept no references; the index read here is
      // not used.
      if (!TabIndexAt(controls, k, each, i)) return;
      static_cast<void>(
          PutPropertyByName(each.Get(), u"TabIndex", {MacroCallArg::Long(renumbered[static_cast<std::size_t>(k - 1)])}));
    }
  } catch (const platform::MacroRuntimeError&) {
    // Clears the recorded error, so the caller sees an ordinary return.
    platform::MacroClearLastError();
  }
}

}  // namespace mavo::mavolib
