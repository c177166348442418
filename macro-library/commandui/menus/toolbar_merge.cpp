#include "macro-library/commandui/menus/toolbar_merge.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "editor-control/automation/macro_value.h"
#include "macro-library/commandui/dialogs/dialog_controls.h"
#include "macro-library/commandui/library_utilities.h"
#include "macro-library/commandui/menus/menu_merge.h"
#include "macro-library/commandui/menus/merge_table.h"
#include "macro-library/commandui/toolbox/icon_table.h"
#include "macro-library/commandui/toolbox/record_values.h"
#include "macro-library/commandui/toolbox/toolbox_access.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/macro_call_values.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

constexpr char16_t kBitmapButton[] = u"BitmapButton";
constexpr char16_t kCascadeButton[] = u"OV.ToolBoxCascadeBtnCtrl.1";
constexpr char16_t kCellEdit[] = u"OV.VurCellEditCtrl.1";
constexpr const char16_t* kKindNames[] = {u"",
                                          kBitmapButton,
                                          u"OV.ToolBoxBitmapBtnCtrl.1",
                                          u"OV.DropDownListCtrl.1",
                                          u"OV.DropDownComboCtrl.1",
                                          u"OV.LineStyleSelectCtrl.1",
                                          u"OV.FontInformationComboCtrl.1",
                                          kCascadeButton,
                                          u"OV.IconSelectCtrl.1"};
constexpr std::int32_t kTypeWithLooks = 8;
constexpr std::int32_t kTypeIconOnlyA = 11;
constexpr std::int32_t kTypeIconOnlyB = 15;
constexpr std::int32_t kLeastTextWidth = 32;

struct ToolControlData {
  std::u16string kind, command;
  std::int32_t width = 0, height = 0;
  bool toggle = false;
  std::u16string library, hint;
  std::int32_t helpContext = 0;
  bool valid = false;
};

std::int32_t StatusLongAnswer(const MacroValue& array, const char16_t* key) { return KeyLong(array, key); }

std::int32_t GetToolControlData(const std::u16string& name, ToolControlData& data) {
  MacroObjectRef status;
  IUvraObject* s = TakeGlobalObject(kHostMavoStatus, status);
  MacroValue array;
  static_cast<void>(CallMethodByName(s, u"GetToolboxControlData", &array,
                                     {MacroCallArg::Text(name.c_str()), MacroCallArg::Long(1)}));
  if (!IsRecordArray(array)) return -1;
  data.command = GetCommandNameById(GetCommandIdByControlName(name));
  data.toggle = StatusLongAnswer(array, u"S") == 1;
  const std::int32_t kind = StatusLongAnswer(array, u"T");
  if (kind == 1 || kind == 7) {
    data.width = data.height = -1;
  } else {
    data.width = StatusLongAnswer(array, u"W");
    data.height = StatusLongAnswer(array, u"H");
  }
  data.kind = kind >= 0 && kind <= 8 ? kKindNames[kind] : u"";
  const auto text = [&](const char16_t* member) {
    MacroValue got;
    static_cast<void>(CallMethodByName(s, member, &got, {MacroCallArg::Text(name.c_str()), MacroCallArg::Long(1)}));
    return ValueText(got);
  };
  data.library = text(u"GetToolboxLibraryName");
  {
    MacroValue got;
    static_cast<void>(CallMethodByName(s, u"GetHelpContextID", &got, {MacroCallArg::Text(name.c_str()), MacroCallArg::Long(1)}));
    data.helpContext = got.ToLong();
  }
  data.hint = text(u"GetToolHint");
  data.valid = true;
  return 0;
}

IUvraObject* Controls(IUvraObject* bar, MacroObjectRef& holder) { return GetObjectProperty(bar, u"Controls", holder); }
std::int32_t Count(IUvraObject* controls) { return controls ? GetLongProperty(controls, u"Count") : 0; }

IUvraObject* ControlAt(IUvraObject* controls, std::int32_t i, MacroObjectRef& holder) {
  MacroValue got;
  CallDefaultMember(controls, got, {MacroCallArg::Long(i)});
  holder.Release();
  return TakeObject(got, holder);
}

std::int32_t FindControlByName(MacroObjectRef& holder, IUvraObject* controls, const std::u16string& name) {
  holder.Release();
  const std::int32_t n = Count(controls);
  for (std::int32_t i = 1; i <= n; ++i) {
    MacroObjectRef c;
    IUvraObject* p = ControlAt(controls, i, c);
    if (GetTextProperty(p, u"Name") == name) {
      holder.Attach(p, true);
      return i;
    }
  }
  return -1;
}

std::int32_t FindControlOrSaved(const MergeState& state, IUvraObject* controls, const std::u16string& name) {
  MacroObjectRef found;
  if (const std::int32_t at = FindControlByName(found, controls, name); at > 0) return at;
  for (std::size_t i = 0; i < state.saved.size(); ++i) {
    if (state.saved[i].name == name) return Count(controls) + static_cast<std::int32_t>(i) + 1;
  }
  return -1;
}

// A control's setting as a number: one never set (an empty text) reads 0,
// a truth written as text its value.
std::int32_t SettingOf(IUvraObject* control, const char16_t* name) {
  MacroValue v;
  static_cast<void>(GetPropertyByName(control, name, v));
  if (v.Type() != platform::kMacroString) return v.ToLong();
  const std::u16string text = ValueText(v);
  if (text.empty() || text == u"False" || text == u"false") return 0;
  if (text == u"True" || text == u"true") return 1;
  return v.ToLong();
}

void SaveControl(SavedControl& saved, IUvraObject* control) {
  saved.type = SettingOf(control, u"ControlType");
  saved.name = GetTextProperty(control, u"Name");
  saved.tag = SettingOf(control, u"TagNumber");
  saved.space = SettingOf(control, u"SpaceMode");
  saved.width = SettingOf(control, u"Width");
  saved.useDefaultWidth = SettingOf(control, u"UseDefaultWidth") != 0;
  saved.useDefaultHeight = SettingOf(control, u"UseDefaultHeight") != 0;
  if (saved.type == kTypeWithLooks) {
    saved.caption = GetTextProperty(control, u"Caption");
    saved.iconName = GetTextProperty(control, u"IconName");
    saved.drawText = SettingOf(control, u"DrawText") != 0;
  } else if (saved.type == kTypeIconOnlyA || saved.type == kTypeIconOnlyB) {
    saved.iconName = GetTextProperty(control, u"IconName");
  }
}

void ApplySavedControl(const SavedControl& saved, IUvraObject* control) {
  PutText(control, u"Name", saved.name);
  PutLong(control, u"SpaceMode", saved.space);
  if (saved.type == kTypeWithLooks) {
    PutLong(control, u"Width", saved.width);
    PutBool(control, u"UseDefaultWidth", saved.useDefaultWidth);
    PutBool(control, u"UseDefaultHeight", saved.useDefaultHeight);
    PutText(control, u"Caption", saved.caption);
    PutBool(control, u"DrawText", saved.drawText);
    PutText(control, u"IconName", saved.iconName);
  } else if (saved.type == kTypeIconOnlyA || saved.type == kTypeIconOnlyB) {
    PutText(control, u"IconName", saved.iconName);
  }
}

bool AddsAtEnd(const MergeRecord& r) {
  return r.Long(kMergeCommand) != kMergeNone && r.Long(kMergeToolAfter) == kMergeNone &&
         r.Long(kMergeToolBefore) == kMergeNone;
}

void CutControlsAfterPosition(const MergeRecord& r, IUvraObject* controls) {
  if (AddsAtEnd(r)) return;
  const std::int32_t n = Count(controls);
  if (n == 0) return;
  const std::int32_t after = r.Long(kMergeToolAfter);
  const std::int32_t before = r.Long(kMergeToolBefore);
  std::int32_t position = -1;
  MacroObjectRef found;
  if (after == kMergeEdge) {
    position = 1;
  } else if (after >= 0) {
    const std::int32_t at = FindControlByName(found, controls, GetCommandNameById(after));
    if (at > 0) position = at + 1;
  }
  if (position < 0) {
    if (before == kMergeEdge) {
      position = n + 1;
    } else if (before >= 0) {
      position = FindControlByName(found, controls, GetCommandNameById(before));
    }
  }
  if (position < 1 || n < position) return;
  MergeState& state = GetMergeState();
  const std::int32_t k = n - position + 1;
  state.controls.Release();
  state.controls.Attach(controls, true);
  state.saved.assign(static_cast<std::size_t>(k), SavedControl{});
  for (std::int32_t i = 0; i < k; ++i) {
    MacroObjectRef c;
    SaveControl(state.saved[static_cast<std::size_t>(i)], ControlAt(controls, position + i, c));
  }
  for (std::int32_t i = 0; i < k; ++i) {
    static_cast<void>(CallMethodByName(controls, u"Remove", nullptr, {MacroCallArg::Long(position)}));
  }
}

void RestoreSavedControls(const MergeRecord& r, IUvraObject* bar) {
  MergeState& state = GetMergeState();
  if (state.saved.empty() || AddsAtEnd(r)) return;
  for (const SavedControl& saved : state.saved) {
    MacroObjectRef made;
    const std::u16string control = GetControlNameById(GetCommandIdByName(saved.name));
    if (AddToolControl(made, bar, control, 1, false) != 0 || !made.Get()) continue;
    ApplySavedControl(saved, made.Get());
    if (state.spacePending) {
      PutLong(made.Get(), u"SpaceMode", 1);
      state.spacePending = 0;
    }
  }
  std::vector<SavedControl>().swap(state.saved);
  state.controls.Release();
}

std::int32_t AddToolControlFromRecord(const MergeRecord& r, IUvraObject* bar) {
  MacroObjectRef controlsHolder;
  IUvraObject* controls = Controls(bar, controlsHolder);
  const std::int32_t id = r.Long(kMergeCommand);
  if (id == kMergeNone && r.Long(kMergeToolAfter) == kMergeNone && r.Long(kMergeToolBefore) == kMergeNone) {
    RestoreSavedControls(r, bar);
  } else {
    CutControlsAfterPosition(r, controls);
  }
  if (id == kMergeNone) return 0;
  MergeState& state = GetMergeState();
  if (id == kMergeSeparatorId) {
    state.spacePending = 1;
  } else {
    const std::u16string control = GetControlNameById(id);
    const std::u16string command = GetCommandNameById(id);
    if (FindControlOrSaved(state, controls, command) > 0) {
      // Already there: a pending gap goes with it.
      state.spacePending = 0;
    } else {
      MacroObjectRef made;
      if (AddToolControl(made, bar, control, 1, true) == 0 && made.Get() &&
          (state.spacePending || r.Long(kMergeSpace) == 1)) {
        PutLong(made.Get(), u"SpaceMode", 1);
        state.spacePending = 0;
      }
    }
  }
  RestoreSavedControls(r, bar);
  return 0;
}

std::int32_t RemoveToolControlFromRecord(const MergeRecord& r, IUvraObject* bar) {
  MacroObjectRef controlsHolder;
  IUvraObject* controls = Controls(bar, controlsHolder);
  if (Count(controls) == 0) return -1;
  const std::int32_t id = r.Long(kMergeCommand);
  if (id >= 0) {
    const std::u16string command = GetCommandNameById(id);
    if (!command.empty()) static_cast<void>(RemoveControlsByName(controls, command, 1));
    return 0;
  }
  if (id == kMergeSeparatorId) {
    const std::int32_t before = r.Long(kMergeToolBefore);
    MacroObjectRef found;
    if (before >= 0 && FindControlByName(found, controls, GetCommandNameById(before)) > 0) {
      PutLong(found.Get(), u"SpaceMode", 0);
    }
    return 0;
  }
  return -1;
}

}  // namespace

std::int32_t RemoveControlsByName(IUvraObject* controls, const std::u16string& name, std::int32_t tag) {
  std::vector<std::int32_t> matching;
  const std::int32_t n = Count(controls);
  for (std::int32_t i = 1; i <= n; ++i) {
    MacroObjectRef c;
    IUvraObject* p = ControlAt(controls, i, c);
    std::int32_t t = SettingOf(p, u"TagNumber");
    if (t == 0) t = 1;
    if (GetTextProperty(p, u"Name") == name && t == tag) matching.push_back(i);
  }
  // From the highest position down, so that a removal moves none of the rest.
  for (auto it = matching.rbegin(); it != matching.rend(); ++it) {
    static_cast<void>(CallMethodByName(controls, u"Remove", nullptr, {MacroCallArg::Long(*it)}));
  }
  return static_cast<std::int32_t>(matching.size());
}

std::int32_t AddToolControl(MacroObjectRef& holder, IUvraObject* bar, const std::u16string& name, std::int32_t kind,
                            bool setUp) {
  holder.Release();
  MacroObjectRef controlsHolder;
  IUvraObject* controls = Controls(bar, controlsHolder);
  if (kind == 2) {
    MacroValue made;
    static_cast<void>(CallMethodByName(controls, u"Add", &made,
                                       {MacroCallArg::Text(kBitmapButton), MacroCallArg::Text(name.c_str()),
                                        MacroCallArg::Long(-1), MacroCallArg::Long(-1), MacroCallArg::Long(0)}));
    PutLong(TakeObject(made, holder), u"TagNumber", 2);
    return 0;
  }
  if (kind != 1) return -1;
  ToolControlData data;
  if (GetToolControlData(name, data) != 0) return -1;
  MacroValue made;
  static_cast<void>(CallMethodByName(controls, u"Add", &made,
                                     {MacroCallArg::Text(data.kind.c_str()), MacroCallArg::Text(data.command.c_str()),
                                      MacroCallArg::Long(data.width), MacroCallArg::Long(data.height),
                                      MacroCallArg::Long(0)}));
  IUvraObject* control = TakeObject(made, holder);
  if (data.toggle) PutBool(control, u"Switch", true);
  PutText(control, u"HintText", data.hint);
  if (!data.library.empty()) {
    CallGlobalFunction(data.library.c_str(), nullptr, {MacroCallArg::Text(name.c_str()), MacroCallArg::Object(control)});
  }
  if (data.kind != kBitmapButton && data.kind != kCascadeButton && data.kind != kCellEdit) PutLong(control, u"Ambient", 1);
  if (setUp && (data.kind == kBitmapButton || data.kind == kCascadeButton)) {
    PutText(control, u"IconName", data.command);
    MacroValue address;
    // An icon table that cannot tell reads as one without the icon.
    try {
      if (IUvraObject* icons = GetIconTableObject()) {
        static_cast<void>(CallMethodByName(icons, u"GetIconAddress", &address, {MacroCallArg::Text(data.command.c_str())}));
      }
    } catch (const platform::MacroRuntimeError&) {
      platform::MacroClearLastError();
      address.Reset();
    }
    if (data.kind == kBitmapButton && address.ToLong() == 0) {
      PutBool(control, u"DrawText", true);
      PutText(control, u"Caption", name);
      MacroValue width;
      static_cast<void>(CallMethodByName(control, u"GetDrawTextWidth", &width));
      PutLong(control, u"Width", std::max(width.ToLong(), kLeastTextWidth));
    }
  }
  PutLong(control, u"HelpContextID", data.helpContext);
  PutLong(control, u"TagNumber", 1);
  return 0;
}

std::int32_t ApplyToolBarMergeEntry(const MergeRecord& r, std::int32_t operation) {
  MacroObjectRef barsHolder, barHolder;
  IUvraObject* bar = nullptr;
  try {
    MacroValue got;
    const std::u16string name = r.Text(kMergeToolBar).value_or(u"");
    CallDefaultMember(GetApplicationToolBars(barsHolder), got, {MacroCallArg::Text(name.c_str())});
    bar = TakeObject(got, barHolder);
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    return -1;
  }
  if (!bar) return -1;
  return operation != 0 ? AddToolControlFromRecord(r, bar) : RemoveToolControlFromRecord(r, bar);
}

}  // namespace mavo::mavolib
