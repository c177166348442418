/*
 * Keeps one process-wide transfer service behind a mutex and lets callers swap it or take a share
 * of it.
 */
#include "platform/storage/storage_transfer.h"

#include <mutex>
#include <utility>

namespace mavo::platform {
namespace {

std::mutex gMutex;
std::shared_ptr<StorageTransferService> gService;

}  // namespace

std::shared_ptr<StorageTransferService> InstallStorageTransfer(std::shared_ptr<StorageTransferService> service) {
  std::lock_guard<std::mutex> lock(gMutex);
  // The previous service leaves through the return value, so it is not destroyed while the mutex
  // is held.
  std::swap(gService, service);
  return service;
}

std::shared_ptr<StorageTransferService> StorageTransfer() {
  std::lock_guard<std::mutex> lock(gMutex);
  return gService;
}

std::uint32_t FileTransferAttributes(const std::filesystem::path& file) {
  // This share keeps the service alive during the call, which runs without the lock.
  const std::shared_ptr<StorageTransferService> service = StorageTransfer();
  std::uint32_t bits = 0;
  if (!service || Failed(service->Attributes(file, bits))) return 0;
  return bits;
}

}  // namespace mavo::platform
