#pragma once
// One pane of a control: its window, the view packet it shows and the tile
// windows (sheet, rulers, bars) the packet asks for, kept in line with the
// packet; its scroll links to other panes. Owned by the tile manager.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editor-control/views/bar_painting.h"
#include "platform/window/window_types.h"

namespace mavo::ovmavo {

class CBarIndicator;
class CDragTip;
class CTilePane;
class CTileSheet;
class CVantViewPacket;
class ViewSettings;

// The window class of pane windows; the control knows its panes by it.
inline constexpr char kTileChildClassName[] = "OVTileChild";

// Where a pane's sheet stood when it went, so a sheet made again comes back there.
struct SavedSheetPosition {
  std::int32_t page = 0;
  std::int32_t cross = 0;  // percent across the body
  std::int32_t along = 0;  // percent along it
  std::int32_t caretInView = 1;
};

// Where the main draft sheet stood when it went: its top line, how far into
// that line the window began (percent of the line), its horizontal position
// and whether the caret was in view.
struct SavedDraftPosition {
  bool kept = false;
  std::int32_t line = 0;
  std::int32_t percent = 0;
  std::int32_t x = 0;
  bool caretInView = false;
};

class CTileChild {
 public:
  CTileChild();
  ~CTileChild();
  CTileChild(const CTileChild&) = delete;
  CTileChild& operator=(const CTileChild&) = delete;

  // The pane of a pane window; null for any other window.
  static CTileChild* FromWindow(platform::HWND window);
  // Makes the window (control client coordinates) and the tiles the packet asks for.
  [[nodiscard]] bool Create(const platform::WindowRect& rect, platform::HWND parent);
  platform::HWND Window() const { return window_; }

  // The pane keeps a clone with itself as owner and builds its tile list; 0 when no clone was made.
  [[nodiscard]] int SetPacket(const CVantViewPacket& packet);
  const CVantViewPacket& Packet() const { return *packet_; }
  CVantViewPacket* MutablePacket() { return packet_.get(); }
  [[nodiscard]] bool HasPacket() const { return static_cast<bool>(packet_); }
  // The packet's settings; a default record while the packet has none.
  const ViewSettings& Settings() const;
  const std::vector<std::int32_t>& TileList() const { return tiles_; }

  // ---- Tiles -------------------------------------------------------------------
  // 1 when the kind's rectangle (pane client coordinates) is empty.
  [[nodiscard]] int GetTileRect(std::int32_t kind, platform::WindowRect& rect) const;
  // Nonzero when a tile window was made.
  [[nodiscard]] int CreateTile(std::int32_t kind);
  void PositionTile(std::int32_t kind);
  void PositionAllTiles();
  [[nodiscard]] int CreateMissingTiles();
  void RebuildTiles(int rebuildList);
  void DestroyTiles();
  // Takes the packet's settings: rebuilds the tiles when their set changes,
  // else moves them and tells every tile what the settings were.
  void ApplyViewPacket(const CVantViewPacket& packet);
  [[nodiscard]] int PacketApplies() const { return applies_; }
  // Settings a tile already shows (a zoom it fitted) go into the packet without telling the tiles.
  void StoreSettings(const ViewSettings& settings);

  // While deferred, packets are recorded and the last one applied on leaving.
  [[nodiscard]] bool IsUpdateDeferred() const;
  [[nodiscard]] int BeginDeferredUpdate();
  [[nodiscard]] int EndDeferredUpdate();

  // The editing sheet; null once the pane's window is gone.
  CTileSheet* GetSheet() const;
  void SetCachedSheet(CTileSheet* sheet) { cachedSheet_ = sheet; }
  [[nodiscard]] std::int32_t SheetId() const { return sheetId_; }
  // 0 the horizontal ruler, 1 the vertical one, other values the footnote part's.
  CTilePane* GetRuler(int which) const;
  SavedSheetPosition& SavedPosition() { return saved_; }
  SavedDraftPosition& SavedDraft() { return savedDraft_; }
  [[nodiscard]] bool RestoreSheetPosition() const { return restoreSheetPosition_ != 0; }

  // The pane holds a draft sheet while it shows the draft, a page-image sheet otherwise.
  [[nodiscard]] bool HasDraftSheet() const;
  [[nodiscard]] bool HasImageSheet() const { return !HasDraftSheet(); }
  // Client height of the editing sheet: the pane's own client height.
  [[nodiscard]] std::int32_t SheetClientHeight() const;

  // Scroll link chains: chain 1 (direction 1) and chain 0 (direction 2).
  platform::HWND LinkPrev(int chain) const { return linkPrev_[chain & 1]; }
  platform::HWND LinkNext(int chain) const { return linkNext_[chain & 1]; }
  void SetLinkPrev(int chain, platform::HWND w) { linkPrev_[chain & 1] = w; }
  void SetLinkNext(int chain, platform::HWND w) { linkNext_[chain & 1] = w; }
  [[nodiscard]] bool IsLinked(int chain) const { return static_cast<bool>(LinkPrev(chain)) || static_cast<bool>(LinkNext(chain)); }

  // Redisplays the pane with every tile in it.
  void Refresh();
  // The layout appended papers: the sheets update their page positions and
  // scroll ranges once they are built; until then the pane counts the calls.
  // The layout laid pages out again: the page-image sheets' pictures of them go.
  void UpdatePagePositions();
  [[nodiscard]] int PageUpdates() const { return pageUpdates_; }

  // ---- The bottom bar's status items, in display order --------------------------
  // The font the pane's labels and bar items are drawn in, made with its packet.
  const BarTextFont& LabelFont() const { return labelFont_; }
  [[nodiscard]] int GetIndicatorCount() const { return static_cast<int>(indicators_.size()); }
  // Null outside the list.
  CBarIndicator* GetIndicatorAt(int index) const;
  // The first index holding the id; -1 for none.
  [[nodiscard]] int FindIndicatorIndex(std::int32_t id) const;
  // The item shows in the pane's bottom bar; the bar lays itself out again.
  void InsertIndicator(std::unique_ptr<CBarIndicator> item, int index);
  void AppendIndicator(std::unique_ptr<CBarIndicator> item);
  // 0 when no item has the id.
  int RemoveIndicator(std::int32_t id);
  void ClearIndicators();
  // A pane made by a split shows what the pane it came from showed.
  void CopyIndicatorsFrom(const CTileChild& other);
  // The tiles lay themselves out again (the bottom bar; the others do nothing).
  void RefreshTiles();
  // A number item takes the value (redraw 1 repaints it); nothing for an id not shown.
  void SetIndicator(std::int32_t id, std::int32_t value, int redraw = 1);
  // The value of a number item; -1 for an item not shown.
  [[nodiscard]] std::int32_t Indicator(std::int32_t id) const;
  // The caret's position items (a number: no text) replace those shown.
  struct BarItem {
    std::int32_t id = 0;
    std::int32_t width = 0;
    std::int32_t alignment = 0;
    std::u16string text;
  };
  void SetBarItems(const std::vector<BarItem>& items);

  // ---- The drag tip ---------------------------------------------------------------
  // Kind 1 lines, 2 columns, 3 both (a part of 0 left out); 0 (both 0) hides
  // the tip and destroys it.
  void ShowDragTip(std::int32_t kind, std::uint32_t value, std::uint32_t value2 = 0);
  // Made on first use.
  CDragTip* GetDragTip();
  // Null while none is shown.
  const CDragTip* DragTip() const { return dragTip_.get(); }

 private:
  friend class TileChildClass;
  std::vector<std::unique_ptr<CBarIndicator>> indicators_;
  BarTextFont labelFont_;
  void OnSize(std::int32_t cx, std::int32_t cy);
  void Paint();

  platform::HWND window_;
  std::unique_ptr<CVantViewPacket> packet_;
  std::vector<std::int32_t> tiles_;
  std::int32_t sheetId_ = 404;
  CTileSheet* cachedSheet_ = nullptr;
  std::int32_t restoreSheetPosition_ = 1;
  std::int32_t deferred_ = 0;
  std::unique_ptr<CVantViewPacket> deferredPacket_;
  std::unique_ptr<CVantViewPacket> packetAtDeferral_;
  SavedSheetPosition saved_;
  SavedDraftPosition savedDraft_;
  platform::HWND linkPrev_[2];
  platform::HWND linkNext_[2];
  int applies_ = 0;
  int pageUpdates_ = 0;
  std::unique_ptr<CDragTip> dragTip_;
};

}  // namespace mavo::ovmavo
