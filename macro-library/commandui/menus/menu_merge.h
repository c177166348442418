#pragma once
// One menu record of the merge table carried out on the host's live menu
// bar: a command item, a separator or a sub-menu added or removed along a
// path of up to three sub-menus, at a position given by its neighbours.
// Records of a run share the merge state: the insertion mode, whether this
// run added a separator, and (for the tool-bar side) the controls cut away.

#include <cstdint>
#include <string>
#include <vector>

#include "editor-control/automation/macro_value.h"

namespace mavo::platform {
class IUvraObject;
}

namespace mavo::mavolib {

class MergeRecord;

// "AddMenu", "AddItem" and "AddSeparator" modes: after or before "Current".
inline constexpr std::int16_t kMergeAfterCurrent = 1;
inline constexpr std::int16_t kMergeBeforeCurrent = 2;

struct SavedControl {
  std::int32_t type = 0;
  std::u16string name;
  std::int32_t tag = 0, space = 0, width = 0;
  bool useDefaultWidth = false, useDefaultHeight = false;
  std::u16string caption, iconName;
  bool drawText = false;
};

struct MergeState {
  std::int16_t mode = kMergeAfterCurrent;
  std::int32_t separatorAdded = 0;
  automation::MacroObjectRef menus;
  std::vector<SavedControl> saved;
  automation::MacroObjectRef controls;
  std::int32_t spacePending = 0;
};
MergeState& GetMergeState();
// The library's release: the state's objects and saved controls go.
void ReleaseMergeState();

// 0, -1 (no such menu bar), -3, -255, or the item addition's code.
std::int32_t ApplyMenuMergeEntry(const MergeRecord& record, std::int32_t operation, platform::IUvraObject* root);

struct MenuPathLevel {
  std::u16string name, caption;
};
// levels null: the one level "Tool" captioned "ﾂｰﾙ(&T)".
std::int32_t WalkMenuPath(automation::MacroObjectRef& out, std::int32_t& created, platform::IUvraObject* root,
                          const std::vector<MenuPathLevel>* levels, std::int32_t operation);
// 1-based position of the first item whose member equals text (the item in
// holder), -1 when none; an empty text finds nothing.
std::int32_t FindMenuItemBy(automation::MacroObjectRef& holder, platform::IUvraObject* menus, const char16_t* member,
                            const std::u16string& text);
std::int32_t AddMergeMenuItem(platform::IUvraObject* menus, const std::u16string& caption, const std::u16string& name,
                              std::int32_t mode, std::int32_t kind, const std::u16string* message, bool byCommandName);
std::int32_t DeleteMenuItem(platform::IUvraObject* item, platform::IUvraObject* menus);
[[nodiscard]] bool HasBuiltInMember(platform::IUvraObject* object);

}  // namespace mavo::mavolib
