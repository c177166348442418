#pragma once
// The in-memory shape of one settings root, shared by the store (which loads
// and saves it) and RegistryKey (which reads and changes it). Not for callers
// outside platform/settings/.

#include "platform/settings/registry_key.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace mavo::platform::settings_detail {

struct KeyValue {
  std::string name;  // as created; "" is the key's default value
  RegValueType type = RegValueType::String;
  std::uint64_t number = 0;          // Dword, Qword
  std::string bytes;                 // String, Binary
  std::vector<std::string> strings;  // MultiString
};

struct KeyNode {
  std::string name;  // as created
  // By folded name: subkeys enumerate in case-insensitive order.
  std::map<std::string, std::unique_ptr<KeyNode>> children;
  // In creation order; a rewritten value keeps its place.
  std::vector<KeyValue> values;
};

// The registry's limits, kept so every tree we write loads back.
constexpr std::size_t kMaxKeyNameLength = 255;
constexpr std::size_t kMaxValueNameLength = 16383;
constexpr std::size_t kMaxKeyDepth = 512;

// Every access to a tree holds this lock.
std::unique_lock<std::mutex> LockSettings();

// The root's tree, loaded on first use from the current settings folder.
KeyNode& RootNode(RegistryRoot root);

// ERROR_SUCCESS when the root may be changed; ERROR_ACCESS_DENIED when its
// damaged file could not be set aside.
[[nodiscard]] RegResult CheckWritable(RegistryRoot root);

// Writes the root's file after a change. When the write fails the tree is
// read back from the file, so memory never holds what the disk does not.
[[nodiscard]] RegResult CommitRoot(RegistryRoot root);

}  // namespace mavo::platform::settings_detail
