#pragma once
// The container of the embedded objects the control's document holds: the
// items, and what the control itself asks of them. The folder of the control's
// embedding makes it (handed to the control among its part makers); the core
// and the hosts beside it reach the items through here.

#include "editor-control/frames/item_activation_manager.h"
#include "editor-control/frames/ole_client_doc.h"

namespace mavo::platform {
class Storage;
}

namespace mavo::ovmavo {

class ControlContainer : public COvClientDoc, public ItemActivationHost {
 public:
  // The items with the document's storage; document result codes (kDocOk, kDocReadError, kDocWriteError).
  [[nodiscard]] virtual int LoadWithDocument(platform::Storage& document) = 0;
  [[nodiscard]] virtual int SaveWithDocument(platform::Storage& document) = 0;
  // The document is gone: its items and the storages kept for them.
  virtual void ForgetItems() = 0;

 protected:
  explicit ControlContainer(IClientItemOwner* owner) : COvClientDoc(owner) {}
};

}  // namespace mavo::ovmavo
