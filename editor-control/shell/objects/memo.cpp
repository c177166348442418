// The Memo automation object and its member table.

#include <exception>
#include <new>

#include "editor-control/shell/objects/memo.h"

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/automation/uvra_dispatch.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/common/member_table.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/view_settings.h"

namespace mavo::ovmavo {

using automation::MacroArgList;
using automation::MacroValue;

namespace {

using namespace platform;
using namespace panes;


constexpr UvraEntry kMemoParent{Fn<CMemo, &CMemo::MemberGetParent>, &kMin0, &kNoParams, kTypesObject};
constexpr UvraEntry kMemoGetInfo{Fn<CMemo, &CMemo::MemberGetDisplayCharInformation>, &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kMemoPutInfo{Fn<CMemo, &CMemo::MemberPutDisplayCharInformation>, &kMin0, &kOneValue,
                                 kTypesPutBool};
constexpr MemberSpec kMemoSpecs[] = {
    {u"Application", &kApplicationGet, nullptr, Prop},
    {u"Parent", &kMemoParent, nullptr, Prop},
    {u"DisplayCharInformation", &kMemoGetInfo, &kMemoPutInfo, Prop},
};
constexpr IID kMemoIid{0x1E5C7A93, 0x6D24, 0x4B71, {0x83, 0x0F, 0x2A, 0x9D, 0x46, 0xE1, 0x7C, 0x58}};
constexpr const UvraClassInfo& kMemoClass = MemberClass<kMemoSpecs, kMemoIid>::info;

}  // namespace

// ---- IMemo ---------------------------------------------------------------------------

ControlObject* MakeControlMemo(CVantorControl& control) { return new (std::nothrow) CMemo(control); }

CMemo::CMemo(const CVantorControl& control)
    : CAutomationTarget(&kMemoClass), controlNumber_(control.InstanceNumber()) {}

void CMemo::MemberGetParent(MacroArgList&, MacroValue& result) {
  if (CVantorControl* control = CVantorControl::FromInstanceNumber(controlNumber_)) SetObjectResult(result, *control);
}

void CMemo::MemberGetDisplayCharInformation(MacroArgList&, MacroValue& result) {
  CVantorControl* control = CVantorControl::FromInstanceNumber(controlNumber_);
  CTileManager* tiles = control ? control->GetTileManager() : nullptr;
  CTileChild* first = tiles ? tiles->PaneAt(0) : nullptr;
  if (first) result.SetBool(first->Settings().common.charInfoDisplay != 0);
}

void CMemo::MemberPutDisplayCharInformation(MacroArgList& args, MacroValue&) {
  CVantorControl* control = CVantorControl::FromInstanceNumber(controlNumber_);
  CTileManager* tiles = control ? control->GetTileManager() : nullptr;
  if (!tiles) return;
  const std::int32_t on = LastArg(args).ToBool() ? 1 : 0;
  for (std::size_t i = 0; CTileChild* pane = tiles->PaneAt(i); ++i) {
    // One pane failing leaves the others to go on.
    try {
      ViewSettings s = pane->Settings();
      s.common.charInfoDisplay = on;
      CTileManager::ApplyPaneViewSettings(*pane, s);
    } catch (const std::exception&) {
    }
  }
}

}  // namespace mavo::ovmavo
