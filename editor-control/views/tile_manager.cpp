#include "editor-control/views/tile_manager.h"

#include "editor-control/views/vant_view_packet.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

constexpr char kTileManagerClass[] = "OVTileManager";
constexpr std::uint32_t WS_CLIPCHILDREN = 0x02000000;
constexpr std::uint32_t kDraftCommentLineBit = 1u << 10;
constexpr std::uint32_t kDraftPageDivideBit = 1u << 5;

void SetBit(std::uint32_t& word, std::uint32_t bit, bool on) { word = on ? (word | bit) : (word & ~bit); }

}  // namespace

CTileManager::CTileManager(CVantorControl& control) : control_(control) {}

CTileManager::~CTileManager() {
  if (platform::IsWindow(window_)) platform::DestroyWindow(window_);
}

bool CTileManager::Create(const platform::WindowRect& rect, platform::HWND parent) {
  // Registered once per process; a second registration is refused and harmless.
  platform::RegisterWindowClass(kTileManagerClass, &platform::DefWindowProc);
  platform::CreateWindowParams params;
  params.className = kTileManagerClass;
  params.style = platform::WS_CHILD | platform::WS_VISIBLE | WS_CLIPCHILDREN;
  params.rect = rect;
  params.parent = parent;
  window_ = platform::CreateWindow(params);
  return static_cast<bool>(window_);
}

void CTileManager::Resize(std::uint32_t, const platform::WindowRect& rect) {
  if (!platform::IsWindow(window_)) return;
  platform::MoveWindow(window_, rect.left, rect.top, rect.Width(), rect.Height());
}

void CTileManager::TakePacket(const CVantViewPacket& packet) {
  if (packet.Settings()) settings_ = *packet.Settings();
}

void CTileManager::SetPacket(const CVantViewPacket& packet, int mode) {
  if (packet.Settings()) paneSettings_ = *packet.Settings();
  if (mode == 0 && paneCount_ == 0) paneCount_ = 1;
}

void CTileManager::DestroyPanes() { paneCount_ = 0; }

bool CTileManager::OnMouseWheel(std::uintptr_t, std::intptr_t) {
  if (paneCount_ == 0) return false;
  ++wheels_;
  return true;
}

void CTileManager::SetCommentLineDisplay(bool on, int) {
  SetBit(settings_.draft.flags, kDraftCommentLineBit, on);
  SetBit(paneSettings_.draft.flags, kDraftCommentLineBit, on);
}

void CTileManager::SetPageDivideLine(bool on) {
  SetBit(settings_.draftFlags, kDraftPageDivideBit, on);
  SetBit(paneSettings_.draftFlags, kDraftPageDivideBit, on);
}

void CTileManager::SetScreenType(std::int32_t type) {
  settings_.screenType = type;
  paneSettings_.screenType = type;
}

}  // namespace mavo::ovmavo
