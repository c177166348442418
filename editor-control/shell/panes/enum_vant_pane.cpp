/*
 * Lets automation clients walk the pane collection: ItemCount and GetItem ask the live collection
 * rather than a snapshot, and the enumerator holds the collection from construction until its own
 * last reference goes.
 */
#include "editor-control/shell/panes/enum_vant_pane.h"

#include <new>

#include "editor-control/automation/macro_value.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/shell/panes/vantor_pane.h"
#include "editor-control/shell/vantor_panes.h"

namespace mavo::ovmavo {

// A failed allocation skips the constructor, so no reference on the collection is taken.
CEnumVantPane* CEnumVantPane::Create(CVantorPanes& panes) { return new (std::nothrow) CEnumVantPane(panes); }

CEnumVantPane::CEnumVantPane(CVantorPanes& panes) : panes_(panes) { panes_.ExternalAddRef(); }

CEnumVantPane::~CEnumVantPane() { panes_.ExternalRelease(); }

platform::HRESULT CEnumVantPane::QueryInterface(const platform::IID& iid, void** out) {
  if (!out) return platform::E_POINTER;
  if (iid == platform::IID_IUnknown || iid == platform::IID_IMacroEnum) {
    *out = static_cast<platform::IMacroEnum*>(this);
    AddRef();
    return platform::S_OK;
  }
  *out = nullptr;
  return platform::E_NOINTERFACE;
}

std::uint32_t CEnumVantPane::Release() {
  // The count is copied first because refs_ is gone after the delete.
  const std::uint32_t left = --refs_;
  if (left == 0) delete this;
  return left;
}

std::uint32_t CEnumVantPane::ItemCount() { return static_cast<std::uint32_t>(panes_.EntryCount()); }

void CEnumVantPane::GetItem(std::uint32_t i, platform::MacroValueRecord& out) {
  CVantorPane* pane = panes_.EntryAt(i);
  // An index without a pane leaves out as the caller passed it.
  if (!pane) return;
  panes::SetObjectResult(static_cast<automation::MacroValue&>(out), *pane);
}

}  // namespace mavo::ovmavo
