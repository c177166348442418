#include "platform/window/dialogs/tree_view_control.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "platform/window/dialogs/dialog_controls.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"

namespace mavo::platform {
namespace {

struct Node {
  HTREEITEM parent = 0;
  std::vector<HTREEITEM> children;
  TreeItemInfo info;
};

struct TreeState {
  std::map<HTREEITEM, Node> nodes;
  std::vector<HTREEITEM> roots;
  HTREEITEM selection = 0;
  HTREEITEM next = 1;
};

struct Trees {
  std::mutex lock;
  std::map<std::uint32_t, TreeState> byWindow;
};

Trees& TheTrees() {
  static Trees t;
  return t;
}

TreeState* StateOf(HWND hwnd) {
  auto& t = TheTrees();
  std::lock_guard g(t.lock);
  const auto it = t.byWindow.find(hwnd.id());
  return it == t.byWindow.end() ? nullptr : &it->second;
}

std::vector<HTREEITEM>& SiblingsOf(TreeState& s, HTREEITEM parent) {
  return parent ? s.nodes[parent].children : s.roots;
}

void NotifySelection(HWND tree, HTREEITEM item) {
  const HWND parent = GetParent(tree);
  if (!parent) return;
  NotifyHeader header{tree, GetDlgCtrlID(tree), TVN_SELCHANGEDW, static_cast<std::int32_t>(item)};
  static_cast<void>(SendMessage(parent, WM_NOTIFY, static_cast<WPARAM>(header.id), reinterpret_cast<LPARAM>(&header)));
}

void Select(HWND tree, TreeState& s, HTREEITEM item) {
  if (item && !s.nodes.count(item)) return;
  s.selection = item;
  NotifySelection(tree, item);
}

HTREEITEM Insert(TreeState& s, const TreeInsert& in) {
  const HTREEITEM parent = in.parent == TVI_ROOT ? 0 : in.parent;
  if (parent && !s.nodes.count(parent)) return 0;
  const HTREEITEM item = s.next++;
  Node node;
  node.parent = parent;
  node.info = {item, in.text, in.image, in.selectedImage, in.param, false};
  s.nodes[item] = std::move(node);
  std::vector<HTREEITEM>& list = SiblingsOf(s, parent);
  if (in.after == TVI_FIRST) {
    list.insert(list.begin(), item);
  } else {
    const auto at = std::find(list.begin(), list.end(), in.after);
    list.insert(at == list.end() ? list.end() : at + 1, item);
  }
  return item;
}

bool Contains(const TreeState& s, HTREEITEM root, HTREEITEM item) {
  for (HTREEITEM i = item; i; i = s.nodes.at(i).parent) {
    if (i == root) return true;
  }
  return false;
}

void Erase(TreeState& s, HTREEITEM item) {
  const std::vector<HTREEITEM> children = s.nodes[item].children;
  for (HTREEITEM c : children) Erase(s, c);
  s.nodes.erase(item);
}

void Delete(HWND tree, TreeState& s, HTREEITEM item) {
  if (item == TVI_ROOT) {
    s.nodes.clear();
    s.roots.clear();
    if (s.selection) Select(tree, s, 0);
    return;
  }
  if (!s.nodes.count(item)) return;
  const HTREEITEM parent = s.nodes[item].parent;
  std::vector<HTREEITEM>& list = SiblingsOf(s, parent);
  const auto at = std::find(list.begin(), list.end(), item);
  HTREEITEM heir = 0;
  const bool selected = s.selection && Contains(s, item, s.selection);
  if (selected) {
    if (at + 1 != list.end()) heir = *(at + 1);
    else if (at != list.begin()) heir = *(at - 1);
    else heir = parent;
  }
  if (at != list.end()) list.erase(at);
  Erase(s, item);
  if (selected) Select(tree, s, heir);
}

HTREEITEM NextOf(const TreeState& s, WPARAM code, HTREEITEM item) {
  const auto found = s.nodes.find(item);
  switch (code) {
    case TVGN_ROOT: return s.roots.empty() ? 0 : s.roots.front();
    case TVGN_CARET: return s.selection;
    case TVGN_CHILD:
      if (!item || item == TVI_ROOT) return s.roots.empty() ? 0 : s.roots.front();
      return found == s.nodes.end() || found->second.children.empty() ? 0 : found->second.children.front();
    case TVGN_PARENT: return found == s.nodes.end() ? 0 : found->second.parent;
    case TVGN_NEXT:
    case TVGN_PREVIOUS: {
      if (found == s.nodes.end()) return 0;
      const HTREEITEM parent = found->second.parent;
      const std::vector<HTREEITEM>& list = parent ? s.nodes.at(parent).children : s.roots;
      const auto at = std::find(list.begin(), list.end(), item);
      if (code == TVGN_NEXT) return at + 1 < list.end() ? *(at + 1) : 0;
      return at != list.begin() && at != list.end() ? *(at - 1) : 0;
    }
    default: return 0;
  }
}

void PreOrder(const TreeState& s, const std::vector<HTREEITEM>& list, std::int32_t depth, bool shownOnly,
              std::vector<std::pair<HTREEITEM, std::int32_t>>& out) {
  for (HTREEITEM i : list) {
    const Node& n = s.nodes.at(i);
    out.emplace_back(i, depth);
    if (!shownOnly || n.info.expanded) PreOrder(s, n.children, depth + 1, shownOnly, out);
  }
}

LRESULT TreeProc(HWND hwnd, std::uint32_t message, WPARAM w, LPARAM l) {
  if (message == WM_NCCREATE) {
    auto& t = TheTrees();
    std::lock_guard g(t.lock);
    t.byWindow[hwnd.id()] = TreeState{};
    return 1;
  }
  if (message == WM_NCDESTROY) {
    auto& t = TheTrees();
    std::lock_guard g(t.lock);
    t.byWindow.erase(hwnd.id());
    return 0;
  }
  TreeState* s = StateOf(hwnd);
  if (!s) return DefWindowProc(hwnd, message, w, l);
  switch (message) {
    case TVM_INSERTITEMW: return l ? static_cast<LRESULT>(Insert(*s, *reinterpret_cast<const TreeInsert*>(l))) : 0;
    case TVM_DELETEITEM: Delete(hwnd, *s, static_cast<HTREEITEM>(l)); return 1;
    case TVM_GETCOUNT: return static_cast<LRESULT>(s->nodes.size());
    case TVM_SETIMAGELIST: return 0;
    case TVM_GETNEXTITEM: return static_cast<LRESULT>(NextOf(*s, w, static_cast<HTREEITEM>(l)));
    case TVM_SELECTITEM:
      if (w != TVGN_CARET) return 0;
      Select(hwnd, *s, static_cast<HTREEITEM>(l));
      return 1;
    case TVM_EXPAND: {
      const auto it = s->nodes.find(static_cast<HTREEITEM>(l));
      if (it == s->nodes.end()) return 0;
      it->second.info.expanded = (w & TVE_EXPAND) != 0;
      return 1;
    }
    case TVM_GETITEMW: {
      auto* info = reinterpret_cast<TreeItemInfo*>(l);
      const auto it = info ? s->nodes.find(info->item) : s->nodes.end();
      if (it == s->nodes.end()) return 0;
      *info = it->second.info;
      return 1;
    }
    case TVM_SETITEMW: {
      const auto* info = reinterpret_cast<const TreeItemInfo*>(l);
      const auto it = info ? s->nodes.find(info->item) : s->nodes.end();
      if (it == s->nodes.end()) return 0;
      const bool expanded = it->second.info.expanded;
      it->second.info = *info;
      it->second.info.expanded = expanded;
      return 1;
    }
    case WM_RBUTTONUP: {
      // as on a screen: the owner hears of the right click as a context menu
      WindowPoint at{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
      static_cast<void>(ClientToScreen(hwnd, at));
      const HWND parent = GetParent(hwnd);
      if (parent) {
        static_cast<void>(SendMessage(parent, WM_CONTEXTMENU, hwnd.ToParam(),
                                      MAKELPARAM(static_cast<std::uint16_t>(at.x), static_cast<std::uint16_t>(at.y))));
      }
      return 0;
    }
    case TVM_HITTEST: {
      auto* hit = reinterpret_cast<TreeHitTest*>(l);
      if (!hit) return 0;
      std::vector<std::pair<HTREEITEM, std::int32_t>> rows;
      PreOrder(*s, s->roots, 0, true, rows);
      const std::int32_t row = hit->y >= 0 ? hit->y / kTreeRowHeight : -1;
      hit->item = row >= 0 && row < static_cast<std::int32_t>(rows.size()) ? rows[static_cast<std::size_t>(row)].first : 0;
      return static_cast<LRESULT>(hit->item);
    }
    default: return DefWindowProc(hwnd, message, w, l);
  }
}

}  // namespace

void RegisterTreeViewClass() { static_cast<void>(RegisterWindowClass(kTreeViewClass, &TreeProc)); }

std::vector<std::u16string> TreeViewItems(HWND tree) {
  std::vector<std::u16string> out;
  const TreeState* s = StateOf(tree);
  if (!s) return out;
  std::vector<std::pair<HTREEITEM, std::int32_t>> all;
  PreOrder(*s, s->roots, 0, false, all);
  for (const auto& [item, depth] : all) out.push_back(std::u16string(static_cast<std::size_t>(depth) * 2, u' ') + s->nodes.at(item).info.text);
  return out;
}

bool SelectTreeViewItem(HWND tree, std::int32_t index, std::u16string_view text) {
  TreeState* s = StateOf(tree);
  if (!s || !IsWindowEnabled(tree) || !IsWindowVisible(tree)) return false;
  std::vector<std::pair<HTREEITEM, std::int32_t>> all;
  PreOrder(*s, s->roots, 0, false, all);
  HTREEITEM chosen = 0;
  if (index >= 0 && index < static_cast<std::int32_t>(all.size())) chosen = all[static_cast<std::size_t>(index)].first;
  for (std::size_t i = 0; index < 0 && !chosen && i < all.size(); ++i) {
    if (s->nodes.at(all[i].first).info.text == text) chosen = all[i].first;
  }
  if (!chosen) return false;
  static_cast<void>(SetFocus(tree));
  Select(tree, *s, chosen);
  return true;
}

std::int32_t TreeViewSelectedIndex(HWND tree) {
  const TreeState* s = StateOf(tree);
  if (!s || !s->selection) return -1;
  std::vector<std::pair<HTREEITEM, std::int32_t>> all;
  PreOrder(*s, s->roots, 0, false, all);
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i].first == s->selection) return static_cast<std::int32_t>(i);
  }
  return -1;
}

}  // namespace mavo::platform
