#pragma once
// Reading and writing the compound file (OLE2) format, whole trees at a time
// (internal to platform/storage).

#include "platform/com/result.h"
#include "platform/storage/storage_tree.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace mavo::platform::detail {

// The bytes a file must show before the rest of it is worth reading.
inline constexpr std::size_t kCompoundHeaderSize = 512;
// Whether the first bytes of a file carry a compound file header we can read.
[[nodiscard]] bool LooksLikeCompoundFile(std::span<const std::uint8_t> header);

// Builds the tree held in a compound file image. STG_E_INVALIDHEADER when the
// bytes are not a compound file, STG_E_DOCFILECORRUPT when its insides are
// damaged.
[[nodiscard]] HRESULT ParseCompoundFile(std::span<const std::uint8_t> bytes, NodePtr* root);

// The compound file image of a storage tree (512-byte sectors).
[[nodiscard]] HRESULT SerializeCompoundFile(const Node& root, std::vector<std::uint8_t>* out);

}  // namespace mavo::platform::detail
