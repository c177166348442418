#pragma once
// One pane window of a control: its window, the view packet it shows, its
// scroll links to other panes and the sheets it holds. Owned by the tile manager.

#include <cstdint>
#include <memory>

#include "editor-control/editing/engine_request_log.h"
#include "platform/window/window_types.h"

namespace mavo::ovmavo {

class CVantViewPacket;
struct ViewSettings;

// The window class of pane windows; the control knows its panes by it.
inline constexpr char kTileChildClassName[] = "OVTileChild";

class CTileChild {
 public:
  CTileChild(platform::HWND window, const CVantViewPacket& packet);
  ~CTileChild();
  CTileChild(const CTileChild&) = delete;
  CTileChild& operator=(const CTileChild&) = delete;

  platform::HWND Window() const { return window_; }
  const CVantViewPacket& Packet() const { return *packet_; }
  // The packet's settings; a default record while the packet has none.
  const ViewSettings& Settings() const;
  // Adopts a copy of the packet's settings and redisplays.
  void ApplyViewPacket(const CVantViewPacket& packet);
  int PacketApplies() const { return applies_; }

  // The pane holds a draft sheet while it shows the draft, a page-image sheet otherwise.
  bool HasDraftSheet() const;
  bool HasImageSheet() const { return !HasDraftSheet(); }
  // Client height of the editing sheet: the pane's own client height.
  std::int32_t SheetClientHeight() const;

  // Scroll link chains: chain 1 (direction 1) and chain 0 (direction 2).
  platform::HWND LinkPrev(int chain) const { return linkPrev_[chain & 1]; }
  platform::HWND LinkNext(int chain) const { return linkNext_[chain & 1]; }
  void SetLinkPrev(int chain, platform::HWND w) { linkPrev_[chain & 1] = w; }
  void SetLinkNext(int chain, platform::HWND w) { linkNext_[chain & 1] = w; }
  bool IsLinked(int chain) const { return static_cast<bool>(LinkPrev(chain)) || static_cast<bool>(LinkNext(chain)); }

  // Redisplays the pane with every tile in it.
  void Refresh();
  // The layout appended papers: the sheets update their page positions and
  // scroll ranges once they are built; until then the pane counts the calls.
  void UpdatePagePositions() { ++pageUpdates_; }
  int PageUpdates() const { return pageUpdates_; }

  // Scrolls and sheet requests, kept until the sheets are built.
  CEngineRequestLog& Requests() { return requests_; }

 private:
  platform::HWND window_;
  std::unique_ptr<CVantViewPacket> packet_;
  platform::HWND linkPrev_[2];
  platform::HWND linkNext_[2];
  int applies_ = 0;
  int pageUpdates_ = 0;
  CEngineRequestLog requests_;
};

}  // namespace mavo::ovmavo
