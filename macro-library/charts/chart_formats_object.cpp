#include "macro-library/charts/chart_formats_object.h"

#include <string>

#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/chart_object_cache.h"
#include "macro-library/appshell/settings_groups.h"
#include "macro-library/charts/chart_access.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/macro_call_values.h"
#include "platform/macro/uvra_object.h"

namespace mavo::mavolib {

namespace {
constexpr char16_t kFormatsClass[] = u"OV.ChartFormats.1";
constexpr char16_t kUserLibraryFolder[] = u"Ovlib32User";
}  // namespace

platform::IUvraObject* GetChartFormatsObject(automation::MacroObjectRef& holder) {
  platform::IUnknown*& held = ChartCache().formats;
  if (!held) {
    platform::IUvraObject* made = CreateEngineObject(kFormatsClass);
    if (!made) return nullptr;
    held = made;  // the engine's reference is the cache's
    std::u16string folder;
    GetCommonSetupFolder(automation::MacroStringRef(kUserLibraryFolder), folder);
    const std::u16string path = folder + GetTextProperty(made, u"FullPath");
    static_cast<void>(PutPropertyByName(made, u"FullPath", {MacroCallArg::Text(path.c_str())}));
  }
  return QueryCachedChartObject(held, holder);
}

}  // namespace mavo::mavolib
