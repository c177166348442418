#pragma once
// The document structure of a fixed form shown in a tree window: every tree
// item carries the id of a StructureNode record this view owns. Records are
// made with their items and freed only on purpose: the copies made while a
// node is replaced share the records of the originals, and deleting those
// originals frees nothing.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/window/dialogs/tree_view_control.h"
#include "sgml-ui/fixedform/structure_info_list.h"

namespace mavo::sgml {

using TreeNode = platform::HTREEITEM;

// How records are freed before their items go: the item's own, the whole
// subtree's releasing each bound field's cell, the whole subtree's.
enum class FreeMode { kOwn = 1, kSubtreeAndCells = 2, kSubtree = 3 };

class StructureTreeView {
 public:
  explicit StructureTreeView(platform::HWND tree) : tree_(tree) {}

  // Replaces the tree by the items of list, each under the last node of the
  // level above; selects the first node.
  void Fill(const StructureInfoList& list);
  // A node of record under parent (0: at the root) at the end, or first.
  TreeNode Insert(StructureNode record, TreeNode parent, bool first = false);
  [[nodiscard]] StructureNode* Record(TreeNode node) const;
  [[nodiscard]] TreeNode Root() const { return Next(platform::TVGN_ROOT, 0); }
  [[nodiscard]] TreeNode Selected() const { return Next(platform::TVGN_CARET, 0); }
  [[nodiscard]] TreeNode Parent(TreeNode n) const { return Next(platform::TVGN_PARENT, n); }
  [[nodiscard]] TreeNode FirstChild(TreeNode n) const { return Next(platform::TVGN_CHILD, n); }
  [[nodiscard]] TreeNode NextSibling(TreeNode n) const { return Next(platform::TVGN_NEXT, n); }
  void Select(TreeNode node) const;
  void Expand(TreeNode node) const;
  [[nodiscard]] std::u16string Text(TreeNode node) const;
  // The item goes with its subtree; records stay unless freed first.
  void Delete(TreeNode node) const;
  // Frees the records the mode names; release is told each bound field's region.
  void FreeRecords(TreeNode node, FreeMode mode, const std::function<void(std::int32_t)>& release);
  // new takes old's place among its parent's children (old must be selected).
  TreeNode Replace(TreeNode old, StructureNode replacement);
  // The node whose record has region, its ancestors expanded and it selected.
  TreeNode SelectRegion(std::int32_t region);
  // The STRUCTUREINFO text from the root; none when a node cannot be written.
  [[nodiscard]] std::optional<std::u16string> Write() const;
  // The texts as the tree shows them.
  [[nodiscard]] static std::u16string DisplayText(const StructureNode& node);

 private:
  [[nodiscard]] TreeNode Next(platform::WPARAM code, TreeNode n) const;
  [[nodiscard]] std::uintptr_t RecordId(TreeNode node) const;
  TreeNode InsertWithId(std::uintptr_t id, TreeNode parent, bool first);
  void CopySubtree(TreeNode from, TreeNode parent);
  bool WriteFrom(TreeNode node, std::u16string& out) const;

  platform::HWND tree_;
  std::map<std::uintptr_t, std::unique_ptr<StructureNode>> records_;
  std::uintptr_t nextId_ = 1;
  std::vector<TreeNode> lastAtLevel_;  // grows with the deepest level read
};

}  // namespace mavo::sgml
