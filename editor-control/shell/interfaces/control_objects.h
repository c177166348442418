#pragma once
// The control's own automation objects as its core sees them: each is
// handed out through its automation face and held with one reference, which
// the control lets go of when it goes. The Panes object also hears of pane
// windows coming and going, the SystemFile object closes its stores. The
// objects' folder implements them and makes them among the control's parts.

#include <cstdint>

#include "platform/window/window_types.h"

namespace mavo::automation {
class CUvraDispatch;
}  // namespace mavo::automation

namespace mavo::ovmavo {

class ControlObject {
 public:
  [[nodiscard]] virtual automation::CUvraDispatch* GetDispatch() = 0;
  // Lets the control's reference go; the object may be gone after it.
  virtual std::uint32_t ExternalRelease() = 0;

 protected:
  ~ControlObject() = default;
};

class ControlPanes : public ControlObject {
 public:
  // AddPane answers 0 when the pane object cannot be made.
  [[nodiscard]] virtual int AddPane(platform::HWND window) = 0;
  virtual void RemovePane(platform::HWND window) = 0;
  // The split in progress, if any, ends.
  virtual void EndSplit() = 0;

 protected:
  ~ControlPanes() = default;
};

class ControlSystemFile : public ControlObject {
 public:
  // The control is going: the collections let go of the store, and the
  // store of its texts, while the document's text stores still exist.
  virtual void CloseStores() = 0;

 protected:
  ~ControlSystemFile() = default;
};

}  // namespace mavo::ovmavo
