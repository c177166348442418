#pragma once
// The storage's transfer service: files that are not used in place (kept
// elsewhere and reached through a cache) are copied in before a load and
// out after a save. The copy runs in the service's own time and reports its
// progress through a callback. No service is there until one is installed;
// every file is then used in place.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include "platform/com/result.h"

namespace mavo::platform {

// Attribute bits of a file.
inline constexpr std::uint32_t kTransferOnLoad = 1u << 0;
inline constexpr std::uint32_t kTransferOnSave = 1u << 1;

// Copy-in modes: whether a cached copy may stand in for the file.
inline constexpr std::uint32_t kCopyUseCache = 0x20000000;
inline constexpr std::uint32_t kCopyBypassCache = 0x20000010;

// Progress events.
inline constexpr std::uint32_t kTransferFinished = 1;   // finishCode says how
inline constexpr std::uint32_t kTransferProgress = 2;
inline constexpr std::uint32_t kTransferDone = 3;
inline constexpr std::uint32_t kTransferMoreProgress = 4;
inline constexpr std::uint32_t kTransferAllDone = 5;
// States of the amounts.
inline constexpr std::uint32_t kAmountsNothingYet = 0;
inline constexpr std::uint32_t kAmountsComplete = 15;

struct TransferEvent {
  std::uint32_t kind = 0;
  std::uint32_t state = kAmountsNothingYet;
  std::uint64_t total = 0;
  std::uint64_t copied = 0;
  HRESULT finishCode = 0;
};
// May be called from the service's own thread.
using TransferCallback = std::function<void(const TransferEvent&)>;

class StorageTransferService {
 public:
  virtual ~StorageTransferService() = default;
  // The file's attribute bits; a failure leaves them 0.
  virtual HRESULT Attributes(const std::filesystem::path& file, std::uint32_t& bits) = 0;
  // Starts a copy that reports through progress until it ends; a failure to start is answered at once.
  virtual HRESULT StartCopyIn(const std::filesystem::path& file, std::uint32_t mode, TransferCallback progress) = 0;
  virtual HRESULT StartCopyOut(const std::filesystem::path& file, std::uint32_t mode, TransferCallback progress) = 0;
  // Stops the running copy of the file; its callback is not called again.
  virtual void CancelCopyIn(const std::filesystem::path& file) = 0;
  virtual void CancelCopyOut(const std::filesystem::path& file) = 0;
};

// The service of the process (null takes it away); the previous one is answered.
std::shared_ptr<StorageTransferService> InstallStorageTransfer(std::shared_ptr<StorageTransferService> service);
// Null without a service.
std::shared_ptr<StorageTransferService> StorageTransfer();
// The file's attribute bits; 0 without a service or when it cannot tell.
[[nodiscard]] std::uint32_t FileTransferAttributes(const std::filesystem::path& file);

}  // namespace mavo::platform
