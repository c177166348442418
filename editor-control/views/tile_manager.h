#pragma once
// The manager of a control's pane windows: its own window over the control's
// client area, the panes inside it and the view settings they show.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "editor-control/views/vant_view_packet.h"
#include "editor-control/views/view_settings.h"
#include "platform/window/window_types.h"

namespace mavo::ovmavo {

class CPaneRedrawLock;
class CTileChild;
class CTileResizeBar;
class CTileSplitWnd;
class TileManagerHost;
class SplitMouseSink;

// An undo record of a pane link change: the two panes' windows, the
// direction and whether the change made (1) or released (0) the link.
struct PaneLinkRecord {
  std::uint32_t a = 0;
  std::uint32_t b = 0;
  std::int32_t direction = 0;
  std::int32_t linked = 0;
};

// The settings a pane shows (null for none); keeps this header free of the pane class.
const ViewSettings* PaneSettingsOf(const CTileChild& pane);

class CTileManager {
 public:
  CTileManager();
  ~CTileManager();
  CTileManager(const CTileManager&) = delete;
  CTileManager& operator=(const CTileManager&) = delete;

  // Creates the manager's window (it holds the panes; control coordinates are
  // its client coordinates) as a visible child of parent over rect, and the first pane.
  [[nodiscard]] bool Create(const platform::WindowRect& rect, platform::HWND parent);
  platform::HWND Window() const { return window_; }
  // The manager of its window; null for any other window.
  static CTileManager* FromWindow(platform::HWND window);
  // Moves the manager's window and lays out its children for the new size.
  void Resize(std::uint32_t sizeType, const platform::WindowRect& rect);
  // Lays out the children for a client size: the first column and row take
  // every change, keeping at least 240 by 140 by moving past the left or top edge.
  void Resize(std::int32_t cx, std::int32_t cy);
  platform::WindowPoint Origin() const { return {originX_, originY_}; }
  // The own packet becomes a clone of the descriptor.
  void TakePacket(const CVantViewPacket& packet);
  const CVantViewPacket& OwnPacket() const { return ownPacket_; }
  // Mode 0 creates the first pane from the descriptor; 4 re-creates every pane's views.
  void SetPacket(const CVantViewPacket& packet, int mode);
  void DestroyPanes();
  [[nodiscard]] int PaneCount() const { return static_cast<int>(panes_.size()); }

  // ---- Panes ----------------------------------------------------------------
  // Makes a pane from the source pane's packet (the own packet without one)
  // over rect (the whole area without one); null when the window cannot be made.
  CTileChild* CreatePane(const CTileChild* source, const platform::WindowRect* rect = nullptr);
  // The panes in window-list order, rebuilt from the manager's children.
  void RebuildPaneArray();
  CTileChild* GetFirstPane() const { return PaneAt(0); }
  CTileChild* GetNextPane(const CTileChild* pane) const;
  // Direction 2 the next pane of the array, any other the previous one.
  CTileChild* GetAdjacentPane(const CTileChild* pane, int direction) const;
  // The first visible pane whose rectangle holds the point (manager client coordinates).
  CTileChild* GetPaneAt(std::int32_t x, std::int32_t y) const;
  // Screen coordinates; null when there is none.
  CTileChild* FindPaneAbove(std::int32_t x, std::int32_t y) const;
  CTileChild* FindPaneBelow(std::int32_t x, std::int32_t y) const;
  CTileChild* FindPaneLeftOf(std::int32_t x, std::int32_t y) const;
  CTileChild* FindPaneRightOf(std::int32_t x, std::int32_t y) const;
  // Makes the pane holding window active; 1 when the active pane changed.
  [[nodiscard]] int ActivatePaneOf(platform::HWND window);
  // Group 0 every pane, 1 those linked with the active one, 2 the active
  // one, 3 all but it; the active pane comes first.
  std::vector<CTileChild*> CollectPanes(int group) const;
  // Group 4 the own packet, others every pane of the group.
  void SetViewPacket(const CVantViewPacket& packet, int group);
  // 0 for group 4, else 1 after every pane of the group began (ended) deferring.
  [[nodiscard]] int DeferPaneUpdates(int group);
  [[nodiscard]] int ResumePaneUpdates(int group);
  // rect (sheet units, null the whole tile) to every tile of the group's panes.
  void NotifyTiles(const platform::WindowRect* rect, std::int32_t hint, int group, int updateNow);
  void ScrollPanesVertically(int group, std::int32_t code);
  void ScrollPanesHorizontally(int group, std::int32_t code);
  // Removes the active pane by moving a bar over it (DeletePane).
  [[nodiscard]] int DeleteActivePane();
  // The pane whose window this is; null once that window is gone.
  CTileChild* FindPane(platform::HWND window) const;
  CTileChild* PaneAt(std::size_t i) const { return i < panes_.size() ? panes_[i].get() : nullptr; }
  CTileChild* ActivePane() const { return active_; }
  void ActivatePane(CTileChild* pane) { active_ = pane; }

  // ---- Splitting and joining ----------------------------------------------------
  // The control's undo log, edit mode and events; null leaves them out.
  void SetHost(TileManagerHost* host) { host_ = host; }
  TileManagerHost* Host() const { return host_; }
  // Splits the pane at x (y) in control client coordinates: the new pane
  // takes the left (upper) part; null outside 240 (140) pixels of either edge.
  CTileChild* SplitAtX(CTileChild* pane, std::int32_t x);
  CTileChild* SplitAtY(CTileChild* pane, std::int32_t y);
  // A bar between panes side by side when vertical is nonzero, else one above the other.
  CTileResizeBar* CreateResizeBar(const platform::WindowRect& rect, int vertical);
  // The new pane starts at the old pane's document point; the old pane's
  // text stays where it was on the screen.
  void SyncSplitPanes(CTileChild& newPane, CTileChild& oldPane, std::int32_t dx, std::int32_t dy,
                      platform::WindowPoint origin);
  // Moves the best bar along the pane over it; 0 when no bar borders it.
  [[nodiscard]] int DeletePane(CTileChild* pane);
  // The bar goes to its far limit, removing the panes beyond it; 1.
  [[nodiscard]] int CollapseBar(CTileResizeBar& bar);
  // 1 when the bar moved, 0 when refused.
  [[nodiscard]] int MoveBar(CTileResizeBar& bar, std::int32_t x, std::int32_t y);
  void DestroyHiddenBars();
  // Destroys the windows a layout restore does not keep, keeping the caret in
  // a pane that stays; the pane events go round it when the caret's pane goes
  // in edit mode 10.
  void DestroyLayoutWindows(const std::vector<platform::HWND>& windows);
  // Edit mode 1 (or no control to ask).
  [[nodiscard]] bool IsSplitAllowed() const;
  CTileSplitWnd* DraggingWindow() const { return dragging_; }
  // The interactive split that takes the mouse over the control; null when none runs.
  SplitMouseSink* SplitSink() const { return splitSink_; }
  void SetSplitSink(SplitMouseSink* sink) { splitSink_ = sink; }
  // Appends b's chain after a's without an undo record (a split's own links).
  void JoinChains(CTileChild& a, CTileChild& b, int direction);
  void SetDraggingWindow(CTileSplitWnd* window) { dragging_ = window; }
  // A window's rectangle in control client coordinates.
  platform::WindowRect RectInControl(platform::HWND window) const;
  // The control's children in window order, and the panes among them.
  std::vector<platform::HWND> ControlChildren() const;
  std::vector<CTileChild*> ControlPanes() const;
  // Invalidates the control and every window below it.
  void InvalidateAll();

  // ---- Pane links --------------------------------------------------------------
  // Joins b's chain after a's in the direction (0 or 1) and records it
  // (type 93); 1 also when already linked, 0 unless both are panes here.
  [[nodiscard]] int LinkPanes(CTileChild* a, CTileChild* b, int direction);
  // Takes the pane out of its chain, recorded with the pane before it; 0 for no pane here.
  [[nodiscard]] int ReleasePaneLink(CTileChild* pane, int direction);
  // Both directions of every pane, one record each.
  [[nodiscard]] int ReleaseAllLinks();
  // Undoes a recorded change through the same operations (which record the reverse).
  [[nodiscard]] int UndoPaneLink(const PaneLinkRecord& record);
  // Whether b lies in a's chain of the direction.
  [[nodiscard]] bool InSameChain(const CTileChild& a, const CTileChild& b, int direction) const;

  // One pane enlarged to the whole area, the others hidden.
  [[nodiscard]] bool IsZoomed() const { return zoomed_; }
  [[nodiscard]] int ZoomActivePane();
  [[nodiscard]] int RestoreZoomedPane();
  [[nodiscard]] bool ForbidJumpPane() const { return forbidJumpPane_; }
  void SetForbidJumpPane(bool on) { forbidJumpPane_ = on; }

  // The manager's current settings, and those of the active pane (null without one).
  const ViewSettings& Settings() const;
  const ViewSettings* ActivePaneSettings() const;

  // Applies settings to the manager, or to its active pane.
  void ApplySettings(const ViewSettings& settings) { ownPacket_.SetViewSettings(settings); }
  void ApplyPaneSettings(const ViewSettings& settings);
  // The settings a pane's settings record keeps (its image) put back on the
  // pane of that window id: 1 applied, 0 when no pane of this control has it.
  [[nodiscard]] int ApplyPaneSettings(std::uint32_t paneId, std::span<const std::uint8_t> image);
  // Copies the pane's packet with the settings and lets the pane take it.
  static void ApplyPaneViewSettings(CTileChild& pane, const ViewSettings& settings);
  // A view-setting command: changes the manager's settings and every pane's.
  template <class Change>
  void ChangeEveryPane(Change change) {
    ViewSettings copy = Settings();
    change(copy);
    ownPacket_.SetViewSettings(copy);
    for (auto& pane : panes_) ChangePane(*pane, change);
  }
  // Set while the host holds redraw off regardless of AutoRedraw.
  [[nodiscard]] bool RedrawLock() const { return redrawLock_; }
  void SetRedrawLock(bool on) { redrawLock_ = on; }
  // The pane redraw lock of a document-wide change: 1 when stored (only
  // while none is), else 0. Releasing answers 1 when one was stored and
  // clears it, whichever lock asks.
  [[nodiscard]] int RegisterRedrawLock(const CPaneRedrawLock* lock);
  [[nodiscard]] int ReleaseRedrawLock();
  const CPaneRedrawLock* RegisteredRedrawLock() const { return registeredLock_; }

  // Input passed on to the panes.
  void OnLeftButtonDown(std::uint32_t keys, platform::WindowPoint point) { clicks_.push_back({keys, point}); }
  struct Click {
    std::uint32_t keys;
    platform::WindowPoint point;
  };
  const std::vector<Click>& Clicks() const { return clicks_; }
  // The active pane's sheet takes the wheel; false without one.
  [[nodiscard]] bool OnMouseWheel(std::uintptr_t wParam, std::intptr_t lParam);
  [[nodiscard]] int Wheels() const { return wheels_; }
  void OnCommand(std::uint16_t command) { commands_.push_back(command); }
  const std::vector<std::uint16_t>& Commands() const { return commands_; }
  // Repaints the bottom bar (401) of every pane at once.
  void RefreshBottomBars();
  // The active pane with its first three tiles (the rulers and the sheet).
  void RefreshActivePaneTiles();
  // Every pane repainted; a page-image sheet sets its position map up again
  // for the document's writing direction first.
  void RefreshEveryPane();
  // Every pane laid out again (refit: the zoom is fitted again too) and
  // painted at once: its page-image sheets, its rulers, then the bottom bars.
  void RefreshAllPanes(std::int32_t lastPage, int refit);
  // The active pane of a shown control painted now: its corner and title
  // tiles and rulers in a fixed order, then its sheets; nothing while hidden.
  void PaintActivePaneNow(platform::HWND control);
  // Every pane window and the editing sheets in it.
  void EnablePaneWindows(bool enable);
  // Every sheet of every pane, the active pane first: the drawing objects'
  // markers shown or hidden, or the drawn lines of one area drawn plain.
  void ShowHighlightInAllPanes();
  void HideHighlightInAllPanes();
  void RedrawAreaInAllPanes(std::int32_t area, std::int32_t value, std::int32_t value2);
  [[nodiscard]] int BottomBarRefreshes() const { return bottomBarRefreshes_; }

  // ---- Operations the command handlers call --------------------------------
  // Makes or deletes panes until there are count.
  void SetPaneCountForTests(int count);
  // With exactly two panes, sends a scroll message with its code to the
  // scroll bar of the other one (the next in the list, else the previous);
  // 0 when there is no such pane or it shows no bar for the direction.
  [[nodiscard]] int ScrollOtherPane(std::uint32_t message, int code);
  // Toggles bit 0 of the active pane's display option word 2 and applies it;
  // answers the bit's new state.
  [[nodiscard]] bool TogglePaneDisplayOption();
  // The active pane's input-method display around an edit at the caret: the
  // composition leaves the sheet, then shows again at the caret.
  void SuspendInputDisplay();
  void RefreshInputDisplay();
  // Cancels the active pane's ruler drags without a drop; true when one had a drag.
  [[nodiscard]] bool CancelRulerDrags();
  // View-setting commands on every pane.
  void SetCommentLineDisplay(bool on, int screen);
  void SetPageDivideLine(bool on);
  void SetScreenType(std::int32_t type);

 private:
  platform::HWND window_;
  template <class Change>
  static void ChangePane(CTileChild& pane, Change& change);
  void RemovePane(CTileChild* pane);
  // Joins the pane's neighbours in a chain and clears its own links there.
  void TakeOutOfChain(CTileChild& pane, int chain);
  void RecordPaneLink(const CTileChild* a, const CTileChild* b, int direction, int linked);
  CTileChild* FindPaneById(std::uint32_t id) const;

  void ScrollPanes(int group, std::int32_t code, std::uint32_t message);
  // Record 92 after ending the open step: 1 zoomed, 0 restored.
  void WriteZoomRecord(std::int32_t zoomed);
  // Moves every child of the manager's window by the rule of Resize.
  void MoveChildren(std::int32_t cx, std::int32_t cy);

  CVantViewPacket ownPacket_;
  std::vector<std::unique_ptr<CTileChild>> panes_;
  std::int32_t lastWidth_ = -1;
  std::int32_t lastHeight_ = -1;
  std::int32_t originX_ = 0;
  std::int32_t originY_ = 0;
  platform::WindowRect zoomRect_;
  CTileChild* active_ = nullptr;
  bool zoomed_ = false;
  std::uint32_t savedSplitButton_ = 0;
  bool forbidJumpPane_ = false;
  bool redrawLock_ = false;
  const CPaneRedrawLock* registeredLock_ = nullptr;
  std::vector<Click> clicks_;
  std::vector<std::uint16_t> commands_;
  int wheels_ = 0;
  int bottomBarRefreshes_ = 0;
  TileManagerHost* host_ = nullptr;
  CTileSplitWnd* dragging_ = nullptr;
  SplitMouseSink* splitSink_ = nullptr;
};

template <class Change>
void CTileManager::ChangePane(CTileChild& pane, Change& change) {
  const ViewSettings* current = PaneSettingsOf(pane);
  if (!current) return;
  ViewSettings copy = *current;
  change(copy);
  ApplyPaneViewSettings(pane, copy);
}

}  // namespace mavo::ovmavo
