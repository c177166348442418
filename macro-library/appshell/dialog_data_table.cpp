#include "macro-library/appshell/dialog_data_table.h"

#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/dialog_data_defaults_data.h"
#include "macro-library/appshell/settings_values.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/library_names.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroArray;
using automation::MacroStringRef;
using automation::MacroValue;
using namespace platform;

namespace {

MacroValue& Cache() { return KeptSettingValue(KeptSetting::kDialogData); }

void SetDefault(MacroValue& out, const DialogDataValue& value) {
  switch (value.kind) {
    case DialogDataKind::kEmpty: out.SetEmptyTag(); return;
    case DialogDataKind::kBool: out.SetBool(value.number); return;
    case DialogDataKind::kLong: out.SetLong(value.number); return;
    case DialogDataKind::kText: {
      const std::u16string text(value.text);
      MacroStringRef s(text.c_str());
      out.SetString(s);
      return;
    }
  }
}

// The groups whose reading repairs them, in the order they are read.
constexpr const char16_t* kGroupsReadAtInit[] = {u"GETREGFILEHISTORY", u"GETREGFILEOPTION", u"GETREGGENERALFILES",
                                                 u"GETREGEDITSETUP"};

void InitAppVariableFunction(MacroArgList&, MacroValue&) { InitAppVariable(); }

}  // namespace

MacroValueRecord& DialogDataCache() { return Cache(); }

void BuildDialogDataDefaults() {
  MacroValue work;
  work.MakeArray();
  for (const DialogDataRow& row : kDialogDataRows) {
    MacroValue entry;
    entry.MakeArray();
    MacroValue first;
    first.SetBool(row.readsRegistry ? 1 : 0);
    MacroArray::SetByIndex(entry, 1, first);
    if (row.hasInitialValues) {
      MacroValue second;
      second.MakeArray();
      std::int32_t index = 1;
      for (std::uint16_t i = 0; i < row.valueCount; ++i) {
        const DialogDataValue& value = kDialogDataValues[row.firstValue + i];
        MacroValue element;
        SetDefault(element, value);
        if (value.key.empty()) {
          MacroArray::SetByIndex(second, index++, element);
        } else {
          MacroArray::SetByKey(second, std::u16string(value.key).c_str(), element);
        }
      }
      MacroArray::SetByIndex(entry, 2, second);
    }
    MacroArray::SetByKey(work, std::u16string(row.name).c_str(), entry);
  }
  MacroValue& cache = Cache();
  cache.Reset();
  MacroCopyValue(cache, work);
}

void InitAppVariable() {
  BuildDialogDataDefaults();
  for (const char16_t* getter : kGroupsReadAtInit) {
    MacroValue scratch;
    CallLibraryFunction(getter, scratch, {MacroCallArg::Empty(), MacroCallArg::Empty()});
  }
}

void ReleaseDialogDataCache() { Cache().Reset(); }

void BindDialogDataFunctions() {
  static_cast<void>(BindLibraryFunction(u"INITAPPVARIABLE", &InitAppVariableFunction));
}

}  // namespace mavo::mavolib
