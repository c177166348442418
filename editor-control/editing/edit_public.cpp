#include "editor-control/editing/edit_public.h"

#include "editor-control/caret/edit_caret.h"
#include "editor-control/frames/frame_controller.h"

#include <new>

namespace mavo::ovmavo {
namespace {
bool gFailNextCreate = false;
}

CEditPublic::CEditPublic(CVantorControl& control) : control_(control), caret_(std::make_unique<CEditCaret>()) {}
CEditPublic::~CEditPublic() = default;

CEditPublic* CEditPublic::Create(CVantorControl& control, CViewCaret*, CTileManager*) {
  if (gFailNextCreate) {
    gFailNextCreate = false;
    return nullptr;
  }
  return new (std::nothrow) CEditPublic(control);
}

int CEditPublic::StartRangeBuild(std::int32_t) { return buildingRange_ ? 1 : 0; }

void CEditPublic::MakeFrameControllerForTests() { frameController_ = std::make_unique<CFrameController>(); }

void CEditPublic::Destroy(CEditPublic* engine) { delete engine; }
void CEditPublic::FailNextCreateForTests() { gFailNextCreate = true; }

int CEditPublic::ResetForDocument() { return 1; }
void CEditPublic::RefreshViewState() {}
int CEditPublic::RefreshAfterChange(int) { return 1; }

bool CEditPublic::HyperlinkInCaretColumn(std::u16string& address, std::u16string& subAddress) const {
  if (!hasHyperlink_) return false;
  address = hyperlink_;
  subAddress = hyperlinkSub_;
  return true;
}

void CEditPublic::SetHyperlinkForTests(std::u16string address, std::u16string subAddress) {
  hyperlink_ = std::move(address);
  hyperlinkSub_ = std::move(subAddress);
  hasHyperlink_ = !hyperlink_.empty();
}

// No clipboard format is pasted yet.
int CEditPublic::CanPaste(std::uint32_t*, std::uint32_t*) { return 0; }

}  // namespace mavo::ovmavo
