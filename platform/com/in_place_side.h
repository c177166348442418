#pragma once
// The in-place side of an embedded object that draws without a window of
// its own: the site and frame it holds while it is active in place, and
// whether it has its user interface up. The object forwards its
// IOleInPlaceObject members here.

#include "platform/com/ole_object.h"

namespace mavo::platform {

class InPlaceSide {
 public:
  InPlaceSide() = default;
  InPlaceSide(const InPlaceSide&) = delete;
  InPlaceSide& operator=(const InPlaceSide&) = delete;
  ~InPlaceSide() { Leave(); }

  // Active in place in the client site's in-place site, announcing active
  // to its frame under name when withUi; false when the site refuses.
  [[nodiscard]] bool Activate(IOleClientSite& clientSite, bool withUi, IOleInPlaceActiveObject& active,
                              const char16_t* name);
  // Down from the user interface and out of place, telling the site each.
  HRESULT InPlaceDeactivate();
  HRESULT UIDeactivate();
  // Lets go of the site and frame without telling them (the object goes).
  void Leave();
  [[nodiscard]] IOleInPlaceSite* Site() const { return site_; }
  // 0 not in place, 1 active in place, 2 with its user interface.
  [[nodiscard]] int State() const { return site_ ? (uiActive_ ? 2 : 1) : 0; }

 private:
  IOleInPlaceSite* site_ = nullptr;
  IOleInPlaceFrame* frame_ = nullptr;
  bool uiActive_ = false;
};

}  // namespace mavo::platform
