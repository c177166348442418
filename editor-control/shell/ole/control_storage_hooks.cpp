// The editor control's side of its persistence: the document goes through the
// document file into and out of the container's storage.

#include "editor-control/docfile/doc_file.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/interfaces/control_document.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_types.h"
#include "platform/storage/stream.h"

namespace mavo::ovmavo {

// Save writes this name as the format mark and Load compares against it, so changing it leaves
// storages marked with the old name unrecognised by their mark.
std::u16string CVantorControl::GetStorageClipboardFormat() { return kStorageClipboardFormat; }

platform::CLSID CVantorControl::GetStorageClassId() { return kDocumentClassId; }

// A storage without a matching mark still counts as own when it has the document's class id and no
// native stream. One with a native stream is left to the other load path.
bool CVantorControl::IsOwnFormatStorage(platform::Storage& storage) {
  if (COvControl::IsOwnFormatStorage(storage)) return true;
  platform::ElementStat stat;
  if (platform::Failed(storage.Stat(&stat)) || !(stat.clsid == kDocumentClassId)) return false;
  std::shared_ptr<platform::Stream> native;
  return platform::Failed(
      storage.OpenStream(kNativeStreamName, platform::STGM_READ | platform::STGM_SHARE_EXCLUSIVE, &native));
}

bool CVantorControl::LoadDocumentFromStorage(platform::Storage& storage) {
  // No document, or one without a document file, makes the load answer false, which Load turns
  // into E_FAIL. The save and native data hooks below follow the same pattern.
  CDocFile* file = document_ ? document_->GetDocFile() : nullptr;
  return file && file->LoadFromStorage(storage);
}

bool CVantorControl::SaveDocumentToStorage(platform::Storage& storage) {
  CDocFile* file = document_ ? document_->GetDocFile() : nullptr;
  return file && file->SaveToStorage(storage);
}

// Load tries this on the container's storage first; LoadFromNativeStream calls it again on a
// storage opened from the stream's bytes.
bool CVantorControl::LoadStorageAsDocument(platform::Storage& storage) {
  CDocFile* file = document_ ? document_->GetDocFile() : nullptr;
  return file && file->LoadNativeStream(storage);
}

bool CVantorControl::GetNativeData(std::vector<std::uint8_t>& block) {
  CDocFile* file = document_ ? document_->GetDocFile() : nullptr;
  return file && file->GetNativeData(block);
}

// A fresh state holds a fresh document.
void CVantorControl::OnResetState() {
  if (document_) document_->SetStateFlags(0);
}

}  // namespace mavo::ovmavo
