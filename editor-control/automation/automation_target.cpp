#include "editor-control/automation/automation_target.h"

#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_errors.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_tables.h"

namespace mavo::automation {

using namespace platform;

CAutomationTarget::CAutomationTarget(const UvraClassInfo* info) { m_dispatch.Attach(info, this); }

std::uint32_t CAutomationTarget::ExternalAddRef() { return ++m_refs; }

std::uint32_t CAutomationTarget::ExternalRelease() {
  if (m_refs == 0) return 0;  // released once too often: keep the object dead, not freed twice
  const std::uint32_t left = --m_refs;
  if (left == 0) OnFinalRelease();
  return left;
}

HRESULT CAutomationTarget::ExternalQueryInterface(const IID& iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  const UvraClassInfo* info = m_dispatch.Info();
  const bool own = info && info->iid && *info->iid == iid;
  if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IUvraObject || own) {
    *out = static_cast<IUvraObject*>(&m_dispatch);
    ExternalAddRef();
    return S_OK;
  }
  return E_NOINTERFACE;
}

void CAutomationTarget::InvokeMember(std::int32_t member, const char16_t*, std::uint32_t flags, MacroArgFrame& args,
                                     MacroValueRecord& result) {
  if (!m_dispatch.Info()) MacroRaise(DISP_E_MEMBERNOTFOUND);
  UvraInvoke(this, *m_dispatch.Info(), member, flags, args, result);
}

}  // namespace mavo::automation
