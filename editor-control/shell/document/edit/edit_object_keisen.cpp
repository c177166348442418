// The Edit object's ruled-line members: the maker and the modifier it hands
// out, and whether either is active.

#include <optional>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/shell/document/edit/edit_object.h"
#include "editor-control/shell/edit_hosts/keisen_control_side.h"
#include "editor-control/shell/core/vantor_control.h"

namespace mavo::ovmavo {
namespace {

// The creation reference goes to the caller; a refusal is raised.
template <class T>
void Answer(CVantorControl& control, const CKeisenObjectSlots::Created<T>& made, automation::MacroValue& result) {
  // The two checks are independent: with error 0 and no object, the result stays untouched and the
  // macro gets neither an error nor an object.
  if (made.error != 0) control.ThrowAutomationError(made.error);
  if (made.object) result.SetObject(made.object->GetDispatch(), automation::kObjectHandOver);
}

}  // namespace

// Asks the slots for the maker they hold. When there is none the result is left unset, and no
// error is raised as it is by way of Answer in the create members.
void CEditObject::MemberGetKeisenMake(Args&, Value& result) {
  Context c;
  if (!Resolve(c)) return;
  if (CKeisenMake* maker = KeisenSideOf(*c.control).Slots().KeisenMake()) {
    result.SetObject(maker->GetDispatch(), automation::kObjectHandOver);
  }
}

void CEditObject::MemberGetKeisenModify(Args&, Value& result) {
  Context c;
  if (!Resolve(c)) return;
  if (CKeisenModify* modifier = KeisenSideOf(*c.control).Slots().KeisenModify()) {
    result.SetObject(modifier->GetDispatch(), automation::kObjectHandOver);
  }
}

void CEditObject::MemberGetKeisenMakeExist(Args&, Value& result) {
  Context c;
  if (!Resolve(c)) return;
  // Answers existence as a plain Bool, so a macro can ask without being handed an object
  // reference.
  result.SetBool(KeisenSideOf(*c.control).Slots().KeisenMakeExist());
}

void CEditObject::MemberGetKeisenModifyExist(Args&, Value& result) {
  Context c;
  if (!Resolve(c)) return;
  result.SetBool(KeisenSideOf(*c.control).Slots().KeisenModifyExist());
}

void CEditObject::MemberCreateKeisenMake(Args& args, Value& result) {
  Context c;
  if (!Resolve(c)) return;
  // Keeps an omitted operation apart from a given 0: the optional stays empty for the first and
  // holds 0 for the second.
  std::optional<std::int32_t> operation;
  if (!args.IsOmitted(0)) operation = args.GetArg(0)->ToLong();
  Answer(*c.control, KeisenSideOf(*c.control).Slots().CreateKeisenMake(operation), result);
}

void CEditObject::MemberCreateKeisenModify(Args& args, Value& result) {
  Context c;
  if (!Resolve(c)) return;
  // Both numbers are read outright; unlike the maker's operation, neither is passed on as omitted.
  const std::int32_t operation = args.GetArg(0)->ToLong();
  const std::int32_t execMode = args.GetArg(1)->ToLong();
  Answer(*c.control, KeisenSideOf(*c.control).Slots().CreateKeisenModify(operation, execMode), result);
}

}  // namespace mavo::ovmavo
