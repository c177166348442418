/*
 * Implements the node tree that storage and stream handles share: name ordering and checking,
 * cloning, replacing and merging. Child maps are ordered by CompareNames, so lookup, duplicate
 * detection and exclusion agree on which names are equal. Nodes that leave a tree here are marked
 * reverted with everything below them, which is how open handles learn of it.
 */
#include "platform/storage/storage_tree.h"

#include "platform/storage/storage_result.h"
#include "platform/storage/storage_types.h"

#include <unicode/uchar.h>

#include <algorithm>

namespace mavo::platform::detail {

namespace {

// Compound files upper-case each 16-bit unit on its own; surrogates stay.
char16_t UpperUnit(char16_t c) {
  if (c < 0x80) return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 0x20) : c;
  if (c >= 0xD800 && c <= 0xDFFF) return c;
  UChar32 up = u_toupper(static_cast<UChar32>(c));
  // A result that does not fit one 16-bit unit is dropped and the original unit kept.
  return up <= 0xFFFF ? static_cast<char16_t>(up) : c;
}

int CompareNames(std::u16string_view a, std::u16string_view b) {
  // Length decides first, so "b" sorts before "aa".
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char16_t x = UpperUnit(a[i]), y = UpperUnit(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

}  // namespace

bool ElementNameLess::operator()(std::u16string_view a, std::u16string_view b) const {
  return CompareNames(a, b) < 0;
}

bool SameElementName(std::u16string_view a, std::u16string_view b) { return CompareNames(a, b) == 0; }

HRESULT ValidateElementName(std::u16string_view name) {
  if (name.empty() || name.size() > kMaxElementNameLength) return STG_E_INVALIDNAME;
  for (std::size_t i = 0; i < name.size(); ++i) {
    char16_t c = name[i];
    if (c == 0 || c == u'/' || c == u'\\' || c == u':' || c == u'!') return STG_E_INVALIDNAME;
    // A lone surrogate cannot be stored faithfully, so it is refused here
    // rather than mangled on save.
    if (c >= 0xD800 && c <= 0xDBFF) {
      // A high surrogate needs a low one right after it. The pair is then skipped as a whole,
      // otherwise its second half would be refused as a lone one.
      if (i + 1 >= name.size() || name[i + 1] < 0xDC00 || name[i + 1] > 0xDFFF) return STG_E_INVALIDNAME;
      ++i;
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
      return STG_E_INVALIDNAME;
    }
  }
  return S_OK;
}

NodePtr Node::NewStorage(std::u16string name) {
  auto n = std::make_shared<Node>();
  n->is_storage = true;
  n->name = std::move(name);
  return n;
}

NodePtr Node::NewStream(std::u16string name) {
  auto n = std::make_shared<Node>();
  n->name = std::move(name);
  return n;
}

// The pointer is borrowed from the map and stays valid only while the child remains in the tree or
// is held elsewhere.
Node* Node::Find(std::u16string_view child_name) const {
  auto it = children.find(child_name);
  return it == children.end() ? nullptr : it->second.get();
}

// The copy is deep and shares no node with the source. It starts unreverted and at generation 0,
// whatever the source had.
NodePtr CloneTree(const Node& node) {
  auto copy = std::make_shared<Node>();
  copy->is_storage = node.is_storage;
  copy->name = node.name;
  copy->clsid = node.clsid;
  copy->data = node.data;
  for (const auto& [key, child] : node.children) copy->children.emplace(key, CloneTree(*child));
  return copy;
}

void MarkReverted(Node& node) {
  node.reverted = true;
  for (auto& [key, child] : node.children) MarkReverted(*child);
}

// Target itself is not marked and keeps its name and generation, so handles on it go on working;
// only handles on its old children are cut off.
void ReplaceContents(Node& target, Node&& source) {
  for (auto& [key, child] : target.children) MarkReverted(*child);
  target.children = std::move(source.children);
  target.clsid = source.clsid;
}

void PutChild(Node& parent, NodePtr child) {
  auto it = parent.children.find(child->name);
  if (it != parent.children.end()) {
    MarkReverted(*it->second);
    parent.children.erase(it);
  }
  std::u16string key = child->name;
  parent.children.emplace(std::move(key), std::move(child));
}

void MergeInto(Node& target, const Node& source, const std::vector<std::u16string>& exclude) {
  for (const auto& entry : source.children) {
    const std::u16string& key = entry.first;
    const auto& child = entry.second;
    bool excluded = std::any_of(exclude.begin(), exclude.end(),
                                [&](const std::u16string& x) { return SameElementName(x, key); });
    if (excluded) continue;
    Node* existing = target.Find(key);
    if (child->is_storage && existing && existing->is_storage) {
      existing->clsid = child->clsid;
      // Exclusions are not passed down: excluding "A" skips a top-level "A" but still copies an
      // "A" inside a storage being merged.
      MergeInto(*existing, *child, {});
    } else {
      PutChild(target, CloneTree(*child));
    }
  }
}

}  // namespace mavo::platform::detail
