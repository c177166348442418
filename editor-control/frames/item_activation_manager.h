#pragma once
// Keeps the embedded objects that ask to be active whenever they are shown
// (misc status 0x100) active in place while their frames are on screen in
// the text editing modes, and deactivates them when they leave the screen,
// when the view stops showing objects or while other work holds the screen.

#include <cstdint>

namespace mavo::ovmavo {

class COvClientDoc;
class COvClientItem;

// What the manager asks of the control.
class ItemActivationHost {
 public:
  virtual ~ItemActivationHost() = default;
  [[nodiscard]] virtual std::int32_t EditMode() const = 0;
  // The item numbered so has its frame on a page shown in the control's pane.
  [[nodiscard]] virtual bool IsItemOnScreen(std::uint32_t number) = 0;
};

class CItemActivationManager {
 public:
  static constexpr std::uint32_t kActivateWhenVisible = 0x100;

  CItemActivationManager(COvClientDoc* items, ItemActivationHost* host) : items_(items), host_(host) {}

  [[nodiscard]] bool CanActivate() const;
  // Whether the view shows embedded objects: hidden deactivates them all.
  void SetDisplay(bool shown);
  [[nodiscard]] bool DisplayShown() const { return display_; }
  void Refresh();
  // Told of every edit-mode change, once the new mode is the control's.
  void OnEditModeChanged(std::int32_t oldMode, std::int32_t newMode);
  void Suspend();
  void Resume();
  [[nodiscard]] bool IsSuspended() const { return suspended_; }
  void SetBlocked(bool blocked) { blocked_ = blocked; }
  // Every item active in place but without its user interface; whether any was.
  bool DeactivateAll();
  [[nodiscard]] bool HasActiveItem() const;
  [[nodiscard]] bool IsCandidate(COvClientItem& item) const;
  [[nodiscard]] bool IsOnScreen(const COvClientItem& item) const;
  // A frame's item first takes its frame's size, then is activated in place.
  void ActivateItem(COvClientItem& item);
  // The item activated in place when objects are shown, it asks to be active
  // while shown, may come up shown and its frame is on screen.
  void ActivateIfVisible(COvClientItem& item);

 private:
  void ActivatePass();
  static void Deactivate(COvClientItem& item);

  COvClientDoc* items_;
  ItemActivationHost* host_;
  bool display_ = true;
  bool suspended_ = false;
  bool blocked_ = false;
};

}  // namespace mavo::ovmavo
