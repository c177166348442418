#include "editor-control/shell/vant_client_doc.h"

#include <new>

#include "editor-control/docfile/doc_stream_table.h"
#include "editor-control/shell/vantor_control.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {

CVantClientDoc::CVantClientDoc(CVantorControl& control) : COvClientDoc(this), control_(control) {}

bool CVantClientDoc::HasWindow() const { return control_.Window() != platform::HWND{}; }

void CVantClientDoc::RepaintWindow() { static_cast<void>(platform::InvalidateRect(control_.Window(), nullptr, true)); }

void CVantClientDoc::MarkChanged() { control_.SetModifiedFlag(true); }

void CVantClientDoc::ForgetItems() {
  DeleteContents();
  source_.reset();
}

int CVantClientDoc::LoadWithDocument(platform::Storage& document) {
  ForgetItems();
  std::shared_ptr<platform::Storage> items = OpenItemsStorage(document, kReadExclusive);
  if (!items) return kDocOk;
  std::shared_ptr<platform::Storage> kept;
  std::shared_ptr<platform::Storage> keptItems;
  if (platform::Failed(platform::CreateMemoryCompoundFile(kCreateReadWriteExclusive, &kept)) ||
      platform::Failed(kept->CreateStorage(kItemsStorageName, kCreateReadWriteExclusive, &keptItems)) ||
      platform::Failed(items->CopyTo(*keptItems)) || platform::Failed(keptItems->Commit())) {
    return kDocReadError;
  }
  keptItems.reset();
  items.reset();
  source_ = std::move(kept);
  try {
    LoadItems(*source_);
  } catch (const COleException&) {
    // The text stays readable; the items storage is kept for the next save.
  } catch (const CArchiveException&) {
  } catch (const std::bad_alloc&) {
    return kDocReadError;
  }
  return kDocOk;
}

int CVantClientDoc::SaveWithDocument(platform::Storage& document) {
  try {
    SaveItems(&document, source_.get());
  } catch (const COleException&) {
    return kDocWriteError;
  } catch (const CArchiveException&) {
    return kDocWriteError;
  } catch (const std::bad_alloc&) {
    return kDocWriteError;
  }
  return kDocOk;
}

}  // namespace mavo::ovmavo
