#include "editor-control/shell/objects/document_report.h"

#include <new>
#include <string_view>

#include "editor-control/automation/automation_target.h"
#include "platform/com/result.h"
#include "platform/window/registered_messages.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {

using platform::HRESULT;

CDocumentReport::~CDocumentReport() = default;

HRESULT CDocumentReport::QueryInterface(const platform::IID& iid, void** out) {
  return owner_.ExternalQueryInterface(iid, out);
}

std::uint32_t CDocumentReport::AddRef() { return owner_.ExternalAddRef(); }

std::uint32_t CDocumentReport::Release() { return owner_.ExternalRelease(); }

HRESULT CDocumentReport::SetReportTarget(const char16_t* target, std::int32_t id, std::uint32_t flags) {
  if (target_) {
    try {
      retired_.push_back(std::move(target_));
    } catch (const std::bad_alloc&) {
      return platform::E_OUTOFMEMORY;
    }
  }
  target_.reset();
  const std::u16string_view text = target ? std::u16string_view(target) : std::u16string_view();
  if (!text.empty()) {
    target_.reset(new (std::nothrow) char16_t[text.size() + 1]);
    if (!target_) return platform::E_OUTOFMEMORY;
    text.copy(target_.get(), text.size());
    target_[text.size()] = u'\0';
  }
  id_ = id;
  flags_ = flags;
  return platform::S_OK;
}

HRESULT CDocumentReport::SendReport(std::uint16_t code) {
  if (message_ == 0) message_ = platform::RegisterWindowMessage(kReportMessageName);
  if (message_ == 0) return platform::E_FAIL;
  if (!target_ || target_[0] == u'\0') return platform::E_FAIL;
  const std::u16string_view wanted(target_.get());
  // Every window with the exact title gets the message.
  platform::EnumWindows([&](platform::HWND window) {
    if (platform::GetWindowText(window) == wanted) {
      platform::PostMessage(window, message_, code, static_cast<platform::LPARAM>(id_));
    }
    return true;
  });
  return platform::S_OK;
}

HRESULT CDocumentReport::GetReportTarget(const char16_t** target, std::int32_t* id, std::uint32_t* flags) {
  if (target) *target = target_.get();
  if (id) *id = id_;
  if (flags) *flags = flags_;
  return platform::S_OK;
}

}  // namespace mavo::ovmavo
