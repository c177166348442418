#pragma once
// The control's container of embedded objects: the document's items, read
// with the document and written with each save. Items that did not load keep
// their storages in a copy of the "EmbedItems" the document was read from,
// so a save copies them unchanged.

#include <memory>

#include "editor-control/frames/ole_client_doc.h"

namespace mavo::platform {
class Storage;
}

namespace mavo::ovmavo {

class CVantorControl;

class CVantClientDoc final : public COvClientDoc, private IClientItemOwner {
 public:
  explicit CVantClientDoc(CVantorControl& control);
  // The items go while this owner still answers them.
  ~CVantClientDoc() override { DeleteContents(); }

  // Document result codes (kDocOk, kDocReadError, kDocWriteError).
  [[nodiscard]] int LoadWithDocument(platform::Storage& document);
  [[nodiscard]] int SaveWithDocument(platform::Storage& document);
  // The document is gone: its items and the storages kept for them.
  void ForgetItems();

 private:
  [[nodiscard]] bool SuppressesNotifications() const override { return false; }
  [[nodiscard]] bool HasWindow() const override;
  void RepaintWindow() override;
  void MarkChanged() override;

  CVantorControl& control_;
  // A storage holding a copy of the read document's "EmbedItems".
  std::shared_ptr<platform::Storage> source_;
};

}  // namespace mavo::ovmavo
