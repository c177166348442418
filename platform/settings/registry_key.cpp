#include "platform/settings/registry_key.h"

#include "platform/settings/ansi_name.h"
#include "platform/settings/key_tree.h"

#include <algorithm>
#include <cstring>

namespace mavo::platform {

using settings_detail::KeyNode;
using settings_detail::KeyValue;

namespace {

KeyNode* FindChild(KeyNode& node, std::string_view name) {
  auto it = node.children.find(FoldAnsiName(name));
  return it == node.children.end() ? nullptr : it->second.get();
}

KeyValue* FindValue(KeyNode& node, std::string_view name) {
  for (KeyValue& v : node.values) {
    if (AnsiNameEquals(v.name, name)) return &v;
  }
  return nullptr;
}

// Splits a subkey path and checks it against the registry's limits.
RegResult ParseSubPath(std::string_view path, std::size_t depth, std::vector<std::string_view>& parts) {
  parts = SplitKeyPath(path);
  if (depth + parts.size() > settings_detail::kMaxKeyDepth) return ERROR_INVALID_PARAMETER;
  for (std::string_view p : parts) {
    if (p.size() > settings_detail::kMaxKeyNameLength) return ERROR_INVALID_PARAMETER;
  }
  return ERROR_SUCCESS;
}

bool ValidValueName(std::string_view name) { return name.size() <= settings_detail::kMaxValueNameLength; }

void AppendLittleEndian(std::string& out, std::uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// The value in the registry's raw layout (see QueryValue).
std::string RawBytes(const KeyValue& v) {
  std::string out;
  switch (v.type) {
    case RegValueType::Dword: AppendLittleEndian(out, v.number, 4); break;
    case RegValueType::Qword: AppendLittleEndian(out, v.number, 8); break;
    case RegValueType::String: out = v.bytes; out.push_back('\0'); break;
    case RegValueType::Binary: out = v.bytes; break;
    case RegValueType::MultiString:
      for (const std::string& s : v.strings) {
        out += s;
        out.push_back('\0');
      }
      out.push_back('\0');
      break;
  }
  return out;
}

KeyValue NumberValue(RegValueType type, std::uint64_t number) {
  KeyValue v;
  v.type = type;
  v.number = number;
  return v;
}

KeyValue BytesValue(RegValueType type, std::string bytes) {
  KeyValue v;
  v.type = type;
  v.bytes = std::move(bytes);
  return v;
}

bool SameContent(const KeyValue& a, const KeyValue& b) {
  return a.type == b.type && a.number == b.number && a.bytes == b.bytes && a.strings == b.strings;
}

}  // namespace

RegistryKey RegistryKey::Root(RegistryRoot root) { return RegistryKey(root, {}); }

RegResult RegistryKey::Open(RegistryRoot root, std::string_view path, RegistryKey& out) {
  return Root(root).OpenSubKey(path, out);
}

RegResult RegistryKey::Create(RegistryRoot root, std::string_view path, RegistryKey& out, bool* created) {
  return Root(root).CreateSubKey(path, out, created);
}

void RegistryKey::Close() {
  open_ = false;
  path_.clear();
}

std::string RegistryKey::Path() const {
  std::string out;
  for (const std::string& p : path_) {
    if (!out.empty()) out.push_back('\\');
    out += p;
  }
  return out;
}

// The key's node, or null when the key was deleted. Caller holds the lock.
static KeyNode* Resolve(RegistryRoot root, const std::vector<std::string>& path) {
  KeyNode* node = &settings_detail::RootNode(root);
  for (const std::string& p : path) {
    node = FindChild(*node, p);
    if (!node) return nullptr;
  }
  return node;
}

#define MAVO_RESOLVE_OR_RETURN(node)                   \
  if (!open_) return ERROR_INVALID_HANDLE;             \
  auto lock = settings_detail::LockSettings();         \
  KeyNode* node = Resolve(root_, path_);               \
  if (!node) return ERROR_KEY_DELETED

RegResult RegistryKey::OpenSubKey(std::string_view path, RegistryKey& out) const {
  MAVO_RESOLVE_OR_RETURN(node);
  std::vector<std::string_view> parts;
  if (RegResult r = ParseSubPath(path, path_.size(), parts); r != ERROR_SUCCESS) return r;
  std::vector<std::string> full = path_;
  for (std::string_view p : parts) {
    node = FindChild(*node, p);
    if (!node) return ERROR_FILE_NOT_FOUND;
    full.push_back(node->name);
  }
  out = RegistryKey(root_, std::move(full));
  return ERROR_SUCCESS;
}

RegResult RegistryKey::CreateSubKey(std::string_view path, RegistryKey& out, bool* created) const {
  MAVO_RESOLVE_OR_RETURN(node);
  std::vector<std::string_view> parts;
  if (RegResult r = ParseSubPath(path, path_.size(), parts); r != ERROR_SUCCESS) return r;
  std::vector<std::string> full = path_;
  bool madeAny = false;
  for (std::string_view p : parts) {
    KeyNode* child = FindChild(*node, p);
    if (!child) {
      if (RegResult r = settings_detail::CheckWritable(root_); r != ERROR_SUCCESS) return r;
      auto fresh = std::make_unique<KeyNode>();
      fresh->name = std::string(p);
      child = fresh.get();
      node->children.emplace(FoldAnsiName(p), std::move(fresh));
      madeAny = true;
    }
    node = child;
    full.push_back(node->name);
  }
  if (madeAny) {
    if (RegResult r = settings_detail::CommitRoot(root_); r != ERROR_SUCCESS) return r;
  }
  if (created) *created = madeAny;
  out = RegistryKey(root_, std::move(full));
  return ERROR_SUCCESS;
}

RegResult RegistryKey::DeleteSubKey(std::string_view path) const {
  MAVO_RESOLVE_OR_RETURN(node);
  std::vector<std::string_view> parts;
  if (RegResult r = ParseSubPath(path, path_.size(), parts); r != ERROR_SUCCESS) return r;
  if (parts.empty()) return ERROR_INVALID_PARAMETER;
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    node = FindChild(*node, parts[i]);
    if (!node) return ERROR_FILE_NOT_FOUND;
  }
  auto it = node->children.find(FoldAnsiName(parts.back()));
  if (it == node->children.end()) return ERROR_FILE_NOT_FOUND;
  if (RegResult r = settings_detail::CheckWritable(root_); r != ERROR_SUCCESS) return r;
  node->children.erase(it);
  return settings_detail::CommitRoot(root_);
}

RegResult RegistryKey::GetValue(std::string_view name, RegValueType type, KeyValue& out) const {
  MAVO_RESOLVE_OR_RETURN(node);
  if (!ValidValueName(name)) return ERROR_INVALID_PARAMETER;
  const KeyValue* v = FindValue(*node, name);
  if (!v) return ERROR_FILE_NOT_FOUND;
  if (v->type != type) return ERROR_UNSUPPORTED_TYPE;
  out = *v;
  return ERROR_SUCCESS;
}

RegResult RegistryKey::GetDword(std::string_view name, std::uint32_t& out) const {
  KeyValue v;
  const RegResult r = GetValue(name, RegValueType::Dword, v);
  if (r == ERROR_SUCCESS) out = static_cast<std::uint32_t>(v.number);
  return r;
}

RegResult RegistryKey::GetQword(std::string_view name, std::uint64_t& out) const {
  KeyValue v;
  const RegResult r = GetValue(name, RegValueType::Qword, v);
  if (r == ERROR_SUCCESS) out = v.number;
  return r;
}

RegResult RegistryKey::GetString(std::string_view name, std::string& out) const {
  KeyValue v;
  const RegResult r = GetValue(name, RegValueType::String, v);
  if (r == ERROR_SUCCESS) out = std::move(v.bytes);
  return r;
}

RegResult RegistryKey::GetBinary(std::string_view name, std::vector<std::uint8_t>& out) const {
  KeyValue v;
  const RegResult r = GetValue(name, RegValueType::Binary, v);
  if (r == ERROR_SUCCESS) out.assign(v.bytes.begin(), v.bytes.end());
  return r;
}

RegResult RegistryKey::GetMultiString(std::string_view name, std::vector<std::string>& out) const {
  KeyValue v;
  const RegResult r = GetValue(name, RegValueType::MultiString, v);
  if (r == ERROR_SUCCESS) out = std::move(v.strings);
  return r;
}

RegResult RegistryKey::GetValueType(std::string_view name, RegValueType& out) const {
  return QueryValue(name, &out, nullptr, nullptr);
}

RegResult RegistryKey::QueryValue(std::string_view name, RegValueType* type, void* data,
                                  std::uint32_t* size) const {
  MAVO_RESOLVE_OR_RETURN(node);
  if (!ValidValueName(name) || (data && !size)) return ERROR_INVALID_PARAMETER;
  const KeyValue* v = FindValue(*node, name);
  if (!v) return ERROR_FILE_NOT_FOUND;
  if (type) *type = v->type;
  if (!size) return ERROR_SUCCESS;
  std::string raw = RawBytes(*v);
  if (raw.size() > UINT32_MAX) return ERROR_INVALID_PARAMETER;
  const auto needed = static_cast<std::uint32_t>(raw.size());
  if (data && *size < needed) {
    *size = needed;
    return ERROR_MORE_DATA;
  }
  if (data && needed > 0) std::memcpy(data, raw.data(), needed);
  *size = needed;
  return ERROR_SUCCESS;
}

namespace {

// Stores value under name (keeping an existing value's name and place) and
// writes the root; an unchanged value writes nothing.
RegResult StoreValue(RegistryRoot root, KeyNode& node, std::string_view name, KeyValue value) {
  if (!ValidValueName(name)) return ERROR_INVALID_PARAMETER;
  KeyValue* existing = FindValue(node, name);
  if (existing && SameContent(*existing, value)) return ERROR_SUCCESS;
  if (RegResult r = settings_detail::CheckWritable(root); r != ERROR_SUCCESS) return r;
  if (existing) {
    value.name = existing->name;
    *existing = std::move(value);
  } else {
    value.name = std::string(name);
    node.values.push_back(std::move(value));
  }
  return settings_detail::CommitRoot(root);
}

}  // namespace

RegResult RegistryKey::SetValue(std::string_view name, KeyValue value) const {
  MAVO_RESOLVE_OR_RETURN(node);
  return StoreValue(root_, *node, name, std::move(value));
}

RegResult RegistryKey::SetDword(std::string_view name, std::uint32_t value) const {
  return SetValue(name, NumberValue(RegValueType::Dword, value));
}

RegResult RegistryKey::SetQword(std::string_view name, std::uint64_t value) const {
  return SetValue(name, NumberValue(RegValueType::Qword, value));
}

RegResult RegistryKey::SetString(std::string_view name, std::string_view value) const {
  return SetValue(name, BytesValue(RegValueType::String, std::string(value)));
}

RegResult RegistryKey::SetBinary(std::string_view name, const void* data, std::size_t size) const {
  if (!data && size > 0) return ERROR_INVALID_PARAMETER;
  std::string bytes = size > 0 ? std::string(static_cast<const char*>(data), size) : std::string();
  return SetValue(name, BytesValue(RegValueType::Binary, std::move(bytes)));
}

RegResult RegistryKey::SetMultiString(std::string_view name, const std::vector<std::string>& value) const {
  KeyValue v;
  v.type = RegValueType::MultiString;
  v.strings = value;
  return SetValue(name, std::move(v));
}

RegResult RegistryKey::DeleteValue(std::string_view name) const {
  MAVO_RESOLVE_OR_RETURN(node);
  if (!ValidValueName(name)) return ERROR_INVALID_PARAMETER;
  auto it = std::find_if(node->values.begin(), node->values.end(),
                         [&](const KeyValue& v) { return AnsiNameEquals(v.name, name); });
  if (it == node->values.end()) return ERROR_FILE_NOT_FOUND;
  if (RegResult r = settings_detail::CheckWritable(root_); r != ERROR_SUCCESS) return r;
  node->values.erase(it);
  return settings_detail::CommitRoot(root_);
}

RegResult RegistryKey::EnumKey(std::uint32_t index, std::string& name) const {
  MAVO_RESOLVE_OR_RETURN(node);
  if (index >= node->children.size()) return ERROR_NO_MORE_ITEMS;
  auto it = node->children.begin();
  std::advance(it, index);
  name = it->second->name;
  return ERROR_SUCCESS;
}

RegResult RegistryKey::EnumValue(std::uint32_t index, std::string& name, RegValueType* type) const {
  MAVO_RESOLVE_OR_RETURN(node);
  if (index >= node->values.size()) return ERROR_NO_MORE_ITEMS;
  const KeyValue& v = node->values[index];
  name = v.name;
  if (type) *type = v.type;
  return ERROR_SUCCESS;
}

RegResult RegistryKey::QueryInfo(RegKeyInfo& info) const {
  MAVO_RESOLVE_OR_RETURN(node);
  info = RegKeyInfo{};
  info.subKeys = static_cast<std::uint32_t>(node->children.size());
  for (const auto& [folded, child] : node->children) {
    info.maxSubKeyLength = std::max(info.maxSubKeyLength, static_cast<std::uint32_t>(child->name.size()));
  }
  info.values = static_cast<std::uint32_t>(node->values.size());
  for (const KeyValue& v : node->values) {
    info.maxValueNameLength = std::max(info.maxValueNameLength, static_cast<std::uint32_t>(v.name.size()));
    info.maxValueLength = std::max(info.maxValueLength, static_cast<std::uint32_t>(RawBytes(v).size()));
  }
  return ERROR_SUCCESS;
}

#undef MAVO_RESOLVE_OR_RETURN

}  // namespace mavo::platform
