#pragma once
// Opening and creating root storages: compound files on disk, in memory and in
// the temp folder. A file is read whole on open and rewritten whole on commit
// (through a temporary file renamed over it, so a failed save keeps the old
// file; symbolic links stay and their target is replaced). A direct root that
// was changed is also written when released. Names holding NUL are refused
// (STG_E_INVALIDNAME), and only regular files are opened.

#include "platform/com/result.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

namespace mavo::platform {

class Storage;

// Without STGM_CREATE an existing file fails with STG_E_FILEALREADYEXISTS.
// STGM_DELETEONRELEASE removes the file when the root is released.
[[nodiscard]] HRESULT CreateCompoundFile(const std::filesystem::path& path, std::uint32_t mode,
                           std::shared_ptr<Storage>* out);
// A new, empty root for path that touches no file before its first commit,
// which writes it whole; until then a file at path stays as it was. For
// transacted modes only. A path through symbolic links names their target.
[[nodiscard]] HRESULT PrepareCompoundFile(const std::filesystem::path& path, std::uint32_t mode,
                            std::shared_ptr<Storage>* out);
[[nodiscard]] HRESULT OpenCompoundFile(const std::filesystem::path& path, std::uint32_t mode,
                         std::shared_ptr<Storage>* out);
// A new compound file in the temp folder, deleted when released.
[[nodiscard]] HRESULT CreateTemporaryCompoundFile(std::uint32_t mode, std::shared_ptr<Storage>* out);

[[nodiscard]] HRESULT CreateMemoryCompoundFile(std::uint32_t mode, std::shared_ptr<Storage>* out);
[[nodiscard]] HRESULT OpenMemoryCompoundFile(std::span<const std::uint8_t> bytes, std::uint32_t mode,
                               std::shared_ptr<Storage>* out);
// The compound file image of what storage holds now, as its root.
[[nodiscard]] HRESULT SaveToBytes(const Storage& storage, std::vector<std::uint8_t>* out);

}  // namespace mavo::platform
