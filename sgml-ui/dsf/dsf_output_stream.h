#pragma once
// The write-only stream a DSF is written through: UTF-16 text collected in
// a scratch file, written out at Commit in the text form the DSF was read in
// (UTF-16 with the mark FF FE, byte-swapped with FE FF, or the ANSI code
// page). The target is replaced only by a complete commit: the new file is
// written beside it and renamed over it, so a failed save keeps the old DSF.

#include <cstdint>
#include <memory>

#include "platform/com/guid.h"
#include "platform/com/result.h"
#include "platform/com/unknown.h"

namespace mavo::platform {
class ScratchFile;
}

namespace mavo::sgml {

// The standard stream interface, slot for slot.
class IStream : public platform::IUnknown {
 public:
  static constexpr platform::IID kIid{0x0000000C, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
  [[nodiscard]] virtual platform::HRESULT Read(void* buffer, std::uint32_t count, std::uint32_t* read) = 0;
  [[nodiscard]] virtual platform::HRESULT Write(const void* data, std::uint32_t count, std::uint32_t* written) = 0;
  [[nodiscard]] virtual platform::HRESULT Seek(std::int64_t move, std::uint32_t origin, std::uint64_t* position) = 0;
  [[nodiscard]] virtual platform::HRESULT SetSize(std::uint64_t size) = 0;
  [[nodiscard]] virtual platform::HRESULT CopyTo(IStream* to, std::uint64_t count, std::uint64_t* read,
                                                 std::uint64_t* written) = 0;
  [[nodiscard]] virtual platform::HRESULT Commit(std::uint32_t flags) = 0;
  [[nodiscard]] virtual platform::HRESULT Revert() = 0;
  [[nodiscard]] virtual platform::HRESULT LockRegion(std::uint64_t offset, std::uint64_t count, std::uint32_t type) = 0;
  [[nodiscard]] virtual platform::HRESULT UnlockRegion(std::uint64_t offset, std::uint64_t count,
                                                       std::uint32_t type) = 0;
  [[nodiscard]] virtual platform::HRESULT Stat(void* stat, std::uint32_t flags) = 0;
  [[nodiscard]] virtual platform::HRESULT Clone(IStream** out) = 0;

 protected:
  ~IStream() = default;
};

// The largest text a DSF may hold, in bytes of UTF-16.
inline constexpr std::uint64_t kDsfTextLimit = 0x100000;

class CDSFOutputStream final : public IStream {
 public:
  // A new stream with one reference on the target, in out; the failure of
  // Open otherwise (E_INVALIDARG also for a mark other than 0, 0xFEFF, 0xFFFE).
  [[nodiscard]] static platform::HRESULT Create(std::uint32_t mark, const char16_t* target, IStream** out);

  platform::HRESULT QueryInterface(const platform::IID& iid, void** out) override;
  std::uint32_t AddRef() override { return ++references_; }
  std::uint32_t Release() override;
  platform::HRESULT Read(void*, std::uint32_t, std::uint32_t*) override { return platform::E_NOTIMPL; }
  platform::HRESULT Write(const void* data, std::uint32_t count, std::uint32_t* written) override;
  platform::HRESULT Seek(std::int64_t, std::uint32_t, std::uint64_t*) override { return platform::E_NOTIMPL; }
  platform::HRESULT SetSize(std::uint64_t) override { return platform::E_NOTIMPL; }
  platform::HRESULT CopyTo(IStream*, std::uint64_t, std::uint64_t*, std::uint64_t*) override {
    return platform::E_NOTIMPL;
  }
  // Writes the target whole; the flags are not read.
  platform::HRESULT Commit(std::uint32_t flags) override;
  platform::HRESULT Revert() override { return platform::S_OK; }
  platform::HRESULT LockRegion(std::uint64_t, std::uint64_t, std::uint32_t) override { return platform::E_NOTIMPL; }
  platform::HRESULT UnlockRegion(std::uint64_t, std::uint64_t, std::uint32_t) override { return platform::E_NOTIMPL; }
  platform::HRESULT Stat(void*, std::uint32_t) override { return platform::E_NOTIMPL; }
  platform::HRESULT Clone(IStream**) override { return platform::E_NOTIMPL; }

  // A failed write's code for the errno that stopped it.
  [[nodiscard]] static platform::HRESULT MapWriteError(int err);

 private:
  explicit CDSFOutputStream(std::uint32_t mark);
  ~CDSFOutputStream();
  [[nodiscard]] platform::HRESULT Open(const char16_t* target);

  std::uint32_t references_ = 1;
  std::uint32_t mark_;
  std::u16string target_;
  std::unique_ptr<platform::ScratchFile> text_;
};

}  // namespace mavo::sgml
