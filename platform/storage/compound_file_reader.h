#pragma once
// Our own reader of compound file images (internal to platform/storage). The
// container library keeps a storage's children in a list it sorts one
// insertion at a time and walks for every child asked by index, which makes a
// storage of many streams cost the square of their count; this reader indexes
// the directory once and builds each storage's children in one pass.

#include "platform/com/result.h"
#include "platform/storage/storage_tree.h"

#include <cstdint>
#include <span>

namespace mavo::platform::detail {

// The tree held in bytes whose header was already found sound:
// STG_E_DOCFILECORRUPT for anything inside that does not hold together (a
// chain that loops, runs off the file or falls short of its stream, a
// directory entry reached twice, a name the format cannot hold, two elements
// of one name).
[[nodiscard]] HRESULT ReadCompoundFileTree(std::span<const std::uint8_t> bytes, NodePtr* root);

}  // namespace mavo::platform::detail
