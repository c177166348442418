#pragma once
// The in-memory element tree behind storages and streams (internal to
// platform/storage). A parent owns its children; open handles share a node so
// that destroying or reverting it leaves them a node marked reverted, never a
// dangling one.

#include "platform/com/guid.h"
#include "platform/com/result.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mavo::platform::detail {

// Orders names as compound files do: shorter first, then unit by unit after
// upper-casing, so names differing only in case are the same element.
struct ElementNameLess {
  using is_transparent = void;
  bool operator()(std::u16string_view a, std::u16string_view b) const;
};

[[nodiscard]] bool SameElementName(std::u16string_view a, std::u16string_view b);

// S_OK or STG_E_INVALIDNAME.
[[nodiscard]] HRESULT ValidateElementName(std::u16string_view name);

struct Node;
using NodePtr = std::shared_ptr<Node>;

struct Node {
  bool is_storage = false;
  std::u16string name;
  CLSID clsid{};                        // storages
  std::vector<std::uint8_t> data;       // streams
  std::map<std::u16string, NodePtr, ElementNameLess> children;  // storages
  bool reverted = false;                // detached from its tree
  std::uint64_t generation = 0;         // bumped by each transacted commit into it

  static NodePtr NewStorage(std::u16string name);
  static NodePtr NewStream(std::u16string name);

  Node* Find(std::u16string_view child_name) const;
};

NodePtr CloneTree(const Node& node);

// Marks node and everything under it detached.
void MarkReverted(Node& node);

// Gives target the class and children of source (moved out of source); the
// children target had are marked reverted.
void ReplaceContents(Node& target, Node&& source);

// Puts child under parent, replacing (and reverting) any element of that name.
void PutChild(Node& parent, NodePtr child);

// Copies source's children, except the excluded names, into target: a storage
// meets a storage of the same name by merging, anything else replaces.
void MergeInto(Node& target, const Node& source, const std::vector<std::u16string>& exclude);

}  // namespace mavo::platform::detail
