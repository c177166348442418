#pragma once
// What Storage and Stream handles hold (internal to platform/storage).

#include "platform/com/result.h"
#include "platform/storage/storage_tree.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace mavo::platform {
class Storage;
}

namespace mavo::platform::detail {

// One per opened or created root; shared by every handle opened under it.
// A failure a test planned: writes into streams of the name fail once
// `passing` of them went through.
struct WriteFault {
  std::u16string stream;
  std::uint32_t passing = 0;
  std::uint32_t seen = 0;
};

struct RootState {
  std::filesystem::path path;  // empty for a memory root
  NodePtr tree;                // the committed tree; for a direct root also the working one
  bool flush_on_release = false;
  bool delete_on_release = false;
  bool dirty = false;
  std::optional<WriteFault> write_fault;

  RootState() = default;
  RootState(const RootState&) = delete;
  RootState& operator=(const RootState&) = delete;
  ~RootState();

  // Writes tree to the file (nothing for a memory root).
  [[nodiscard]] HRESULT Persist(const Node& tree) const;
  // True when the planned failure takes this write.
  [[nodiscard]] bool WriteFails(const std::u16string& stream);
};

struct StorageState {
  std::shared_ptr<RootState> root;
  NodePtr base;     // the element in its parent's tree (a root: root->tree)
  NodePtr working;  // base itself when direct, a private copy when transacted
  std::uint32_t mode = 0;
  bool is_root = false;
  std::uint64_t seen_generation = 0;
};

struct StreamState {
  std::shared_ptr<RootState> root;
  NodePtr node;
  std::uint32_t mode = 0;
  std::uint64_t position = 0;
};

[[nodiscard]] bool CanRead(std::uint32_t mode);
[[nodiscard]] bool CanWrite(std::uint32_t mode);
[[nodiscard]] bool IsTransacted(std::uint32_t mode);
// STG_E_INVALIDFLAG for unknown bits, access 3 or an unknown sharing value.
[[nodiscard]] HRESULT CheckModeBits(std::uint32_t mode);

// The root handle over root->tree.
std::shared_ptr<Storage> MakeRootStorage(const std::shared_ptr<RootState>& root, std::uint32_t mode);

}  // namespace mavo::platform::detail
