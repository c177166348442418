#pragma once
// The tree-view control of the headless window system: items with a text,
// two image indexes and item data under a parent, expanded or not, one of
// them selected. The dialog that owns it hears of a changed selection by
// WM_NOTIFY (TVN_SELCHANGEDW, the header's item the new selection). A
// deleted selected item hands the selection to its next sibling, else its
// previous one, else its parent.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window/window_types.h"

namespace mavo::platform {

inline constexpr char kTreeViewClass[] = "SysTreeView32";

using HTREEITEM = std::uintptr_t;  // 0: none
inline constexpr HTREEITEM TVI_ROOT = 0xFFFF0000u;
inline constexpr HTREEITEM TVI_FIRST = 0xFFFF0001u;
inline constexpr HTREEITEM TVI_LAST = 0xFFFF0002u;

struct TreeInsert {
  HTREEITEM parent = TVI_ROOT;
  HTREEITEM after = TVI_LAST;
  std::u16string text;
  std::int32_t image = 0;
  std::int32_t selectedImage = 0;
  std::uintptr_t param = 0;
};
struct TreeItemInfo {
  HTREEITEM item = 0;
  std::u16string text;
  std::int32_t image = 0;
  std::int32_t selectedImage = 0;
  std::uintptr_t param = 0;
  bool expanded = false;
};
// TVM_HITTEST: a point of the client area; the item of its row, 0 when none.
struct TreeHitTest {
  std::int32_t x = 0;
  std::int32_t y = 0;
  HTREEITEM item = 0;
};

constexpr std::uint32_t TVM_INSERTITEMW = 0x1132;  // lParam a TreeInsert*; answers the item
constexpr std::uint32_t TVM_DELETEITEM = 0x1101;   // lParam the item (TVI_ROOT: all)
constexpr std::uint32_t TVM_EXPAND = 0x1102;       // wParam TVE_*, lParam the item
constexpr std::uint32_t TVM_GETCOUNT = 0x1105;
constexpr std::uint32_t TVM_SETIMAGELIST = 0x1109;
constexpr std::uint32_t TVM_GETNEXTITEM = 0x110A;  // wParam TVGN_*, lParam the item
constexpr std::uint32_t TVM_SELECTITEM = 0x110B;   // wParam TVGN_CARET, lParam the item
constexpr std::uint32_t TVM_HITTEST = 0x1111;      // lParam a TreeHitTest*
constexpr std::uint32_t TVM_GETITEMW = 0x113E;     // lParam a TreeItemInfo* with its item
constexpr std::uint32_t TVM_SETITEMW = 0x113F;     // lParam a TreeItemInfo*: text, images, param
constexpr WPARAM TVE_COLLAPSE = 1;
constexpr WPARAM TVE_EXPAND = 2;
constexpr WPARAM TVGN_ROOT = 0;
constexpr WPARAM TVGN_NEXT = 1;
constexpr WPARAM TVGN_PREVIOUS = 2;
constexpr WPARAM TVGN_PARENT = 3;
constexpr WPARAM TVGN_CHILD = 4;
constexpr WPARAM TVGN_CARET = 9;
constexpr std::int32_t TVN_SELCHANGEDW = -451;
constexpr std::int32_t kTreeRowHeight = 16;

void RegisterTreeViewClass();
// What the user sees and does: every item's text in pre-order, two blanks
// before it for each level; a click on the item of that pre-order index (or,
// index -1, of that text). False when there is none or the tree is disabled.
[[nodiscard]] std::vector<std::u16string> TreeViewItems(HWND tree);
bool SelectTreeViewItem(HWND tree, std::int32_t index, std::u16string_view text);
// The pre-order index of the selected item, -1 when none is.
[[nodiscard]] std::int32_t TreeViewSelectedIndex(HWND tree);

}  // namespace mavo::platform
