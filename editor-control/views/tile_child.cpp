#include "editor-control/views/tile_child.h"

#include "editor-control/views/vant_view_packet.h"
#include "editor-control/views/view_settings.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {

CTileChild::CTileChild(platform::HWND window, const CVantViewPacket& packet)
    : window_(window), packet_(packet.Clone()) {}

CTileChild::~CTileChild() {
  if (platform::IsWindow(window_)) platform::DestroyWindow(window_);
}

const ViewSettings& CTileChild::Settings() const {
  static const ViewSettings kDefault;
  return packet_->Settings() ? *packet_->Settings() : kDefault;
}

void CTileChild::ApplyViewPacket(const CVantViewPacket& packet) {
  packet_ = packet.Clone();
  ++applies_;
}

bool CTileChild::HasDraftSheet() const { return Settings().ScreenType() == kScreenDraft; }

std::int32_t CTileChild::SheetClientHeight() const {
  platform::WindowRect client;
  if (!platform::GetClientRect(window_, client)) return 0;
  return client.Height();
}

void CTileChild::Refresh() {
  platform::InvalidateRect(window_, nullptr, true);
  platform::EnumChildWindows(window_, [](platform::HWND child) {
    platform::InvalidateRect(child, nullptr, true);
    return true;
  });
}

}  // namespace mavo::ovmavo
