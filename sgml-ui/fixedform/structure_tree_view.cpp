#include "sgml-ui/fixedform/structure_tree_view.h"

#include "platform/window/window_system.h"

namespace mavo::sgml {
namespace {

constexpr std::size_t kShownLimit = 20;

// The picture of a node kind: elements 0, required attribute 1, optional 2,
// the bound kinds and a node without kind 3, 4, 6, 7, unbound fields 5.
std::int32_t ImageOf(std::uint32_t kind) {
  switch (kind) {
    case kNodeElement: return 0;
    case kNodeRequiredAttribute: return 1;
    case kNodeOptionalAttribute: return 2;
    case 0x05: return 4;
    case kNodeUnboundField: return 5;
    case 0x06: return 6;
    case 0x07: return 7;
    default: return 3;
  }
}

}  // namespace

std::u16string StructureTreeView::DisplayText(const StructureNode& node) {
  return DisplayOfNode(node).text.substr(0, kShownLimit);
}

TreeNode StructureTreeView::Next(platform::WPARAM code, TreeNode n) const {
  return static_cast<TreeNode>(platform::SendMessage(tree_, platform::TVM_GETNEXTITEM, code, static_cast<platform::LPARAM>(n)));
}

std::uintptr_t StructureTreeView::RecordId(TreeNode node) const {
  platform::TreeItemInfo info;
  info.item = node;
  if (!node || !platform::SendMessage(tree_, platform::TVM_GETITEMW, 0, reinterpret_cast<platform::LPARAM>(&info))) return 0;
  return info.param;
}

StructureNode* StructureTreeView::Record(TreeNode node) const {
  const auto it = records_.find(RecordId(node));
  return it == records_.end() ? nullptr : it->second.get();
}

TreeNode StructureTreeView::InsertWithId(std::uintptr_t id, TreeNode parent, bool first) {
  const StructureNode& r = *records_.at(id);
  platform::TreeInsert in;
  in.parent = parent ? parent : platform::TVI_ROOT;
  in.after = first ? platform::TVI_FIRST : platform::TVI_LAST;
  in.text = DisplayText(r);
  in.image = in.selectedImage = ImageOf(r.NodeKind());
  in.param = id;
  return static_cast<TreeNode>(platform::SendMessage(tree_, platform::TVM_INSERTITEMW, 0, reinterpret_cast<platform::LPARAM>(&in)));
}

TreeNode StructureTreeView::Insert(StructureNode record, TreeNode parent, bool first) {
  const std::uintptr_t id = nextId_++;
  records_[id] = std::make_unique<StructureNode>(std::move(record));
  const TreeNode made = InsertWithId(id, parent, first);
  if (!made) records_.erase(id);
  return made;
}

void StructureTreeView::Fill(const StructureInfoList& list) {
  Delete(platform::TVI_ROOT);
  records_.clear();
  lastAtLevel_.clear();
  for (std::int32_t i = 0; i < list.Count(); ++i) {
    const StructureItem& item = *list.Item(i);
    const auto level = static_cast<std::size_t>(item.level);
    // an item deeper than the level above it has no parent: the rest is unreadable
    if (level > lastAtLevel_.size()) break;
    const TreeNode parent = level == 0 ? 0 : lastAtLevel_[level - 1];
    const TreeNode made = Insert(NodeOfItem(item), parent, i == 0);
    if (!made) break;
    lastAtLevel_.resize(level + 1);
    lastAtLevel_[level] = made;
  }
  Select(Root());
}

void StructureTreeView::Select(TreeNode node) const {
  static_cast<void>(platform::SendMessage(tree_, platform::TVM_SELECTITEM, platform::TVGN_CARET, static_cast<platform::LPARAM>(node)));
}

void StructureTreeView::Expand(TreeNode node) const {
  static_cast<void>(platform::SendMessage(tree_, platform::TVM_EXPAND, platform::TVE_EXPAND, static_cast<platform::LPARAM>(node)));
}

std::u16string StructureTreeView::Text(TreeNode node) const {
  platform::TreeItemInfo info;
  info.item = node;
  if (!platform::SendMessage(tree_, platform::TVM_GETITEMW, 0, reinterpret_cast<platform::LPARAM>(&info))) return {};
  return info.text;
}

void StructureTreeView::Delete(TreeNode node) const {
  static_cast<void>(platform::SendMessage(tree_, platform::TVM_DELETEITEM, 0, static_cast<platform::LPARAM>(node)));
}

void StructureTreeView::FreeRecords(TreeNode node, FreeMode mode, const std::function<void(std::int32_t)>& release) {
  if (!node) return;
  if (mode != FreeMode::kOwn) {
    for (TreeNode c = FirstChild(node); c; c = NextSibling(c)) FreeRecords(c, mode, release);
  }
  const std::uintptr_t id = RecordId(node);
  const auto it = records_.find(id);
  if (it == records_.end()) return;
  if (mode == FreeMode::kSubtreeAndCells && it->second->IsBoundKind() && it->second->region > 0 && release) {
    release(it->second->region);
  }
  records_.erase(it);
}

void StructureTreeView::CopySubtree(TreeNode from, TreeNode parent) {
  const TreeNode copy = InsertWithId(RecordId(from), parent, false);
  for (TreeNode c = FirstChild(from); c; c = NextSibling(c)) CopySubtree(c, copy);
}

TreeNode StructureTreeView::Replace(TreeNode old, StructureNode replacement) {
  const TreeNode parent = Parent(old);
  const TreeNode made = Insert(std::move(replacement), parent);
  if (!made) return 0;
  Select(old);
  Delete(old);
  // the tree hands the selection to the deleted node's next sibling
  for (TreeNode s = Selected(); s && s != made; s = Selected()) {
    CopySubtree(s, parent);
    Delete(s);
  }
  Select(made);
  return made;
}

TreeNode StructureTreeView::SelectRegion(std::int32_t region) {
  std::function<TreeNode(TreeNode)> find = [&](TreeNode n) -> TreeNode {
    for (; n; n = NextSibling(n)) {
      const StructureNode* r = Record(n);
      if (r && r->region == region) return n;
      if (const TreeNode inner = find(FirstChild(n))) return inner;
    }
    return 0;
  };
  const TreeNode found = find(Root());
  if (!found) return 0;
  for (TreeNode p = Parent(found); p; p = Parent(p)) Expand(p);
  Select(found);
  return found;
}

bool StructureTreeView::WriteFrom(TreeNode node, std::u16string& out) const {
  for (; node; node = NextSibling(node)) {
    const StructureNode* r = Record(node);
    if (!r || !WriteStructureNode(*r, out)) return false;
    if (!WriteFrom(FirstChild(node), out)) return false;
  }
  return true;
}

std::optional<std::u16string> StructureTreeView::Write() const {
  std::u16string out;
  if (!WriteFrom(Root(), out)) return std::nullopt;
  return out;
}

}  // namespace mavo::sgml
