#include "platform/storage/document_management.h"

#include <mutex>
#include <utility>

namespace mavo::platform {
namespace {

std::mutex& LibraryLock() {
  static std::mutex lock;
  return lock;
}

std::shared_ptr<DocumentManagementLibrary>& Installed() {
  static std::shared_ptr<DocumentManagementLibrary> library;
  return library;
}

}  // namespace

std::shared_ptr<DocumentManagementLibrary> InstallDocumentManagement(
    std::shared_ptr<DocumentManagementLibrary> library) {
  const std::lock_guard<std::mutex> hold(LibraryLock());
  return std::exchange(Installed(), std::move(library));
}

std::shared_ptr<ManagedDocument> OpenManagedDocument(const std::filesystem::path& file) {
  std::shared_ptr<DocumentManagementLibrary> library;
  {
    const std::lock_guard<std::mutex> hold(LibraryLock());
    library = Installed();
  }
  if (!library || file.empty()) return nullptr;
  return library->Open(file);
}

}  // namespace mavo::platform
