#pragma once
// The host's menu bars and tool bars as trees: a menu bar's menus of items,
// separators and sub-menus, a tool bar's controls, each bar read from and
// written to a code object (a project element's contents, its "Definition"
// text), and a menu bar shown as a pop-up answering the choice a script
// queued. What changes a bar is journalled.

#include <string>

#include "host/script/host_object.h"
#include "host/script/host_registry.h"

namespace mavo::host {

// A text made one line (tab, line break and backslash escaped) and back.
[[nodiscard]] std::string EscapeField(const std::u16string& field);
[[nodiscard]] std::u16string UnescapeField(const std::string& field);

// MenuBars: IsExisted, Item and the default member (name or number), Add,
// Count; the main menu bar "ﾒｲﾝﾒﾆｭｰ" is there from the start. The test's
// own: QueuePopupChoice(n), the next TrackPopup's answer.
[[nodiscard]] Held<HostObject> MakeMenuBars(HostNote note);
// ToolBars: Count, Item and the default member (name or number), DemandAdd,
// GetEnableIndex, DemandStatus, RemoveInfo, Remove, UpdateState, ResetID.
[[nodiscard]] Held<HostObject> MakeToolBars(HostNote note);

}  // namespace mavo::host
